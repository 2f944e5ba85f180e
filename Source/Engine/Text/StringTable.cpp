/*
 * Keeps string tables read from CSV files and turns a table id and a key into the text to show.
 * The registry finds or loads the table, EnsureTranslationsLoaded adds the translation files of
 * the current culture and its parents, and FindDisplayString picks the most specific translation
 * or else the source string. Source and translation files go through the same ParseCsv. The
 * registry and each table have their own non-recursive mutex, so a method holding one must not
 * call another method that takes the same one.
 */
#include "Engine/Text/StringTable.h"

#include <algorithm>
#include <string_view>

#include "Engine/Config/AssetPaths.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/Text/Internationalization.h"

DEFINE_LOG_CATEGORY_STATIC(LogStringTable, Log, All);

namespace
{
	// --- CSV --------------------------------------------------------------------------------------

	FString Unescape(std::string_view Text)
	{
		std::string Out;
		Out.reserve(Text.size());
		for (size_t Pos = 0; Pos < Text.size(); ++Pos)
		{
			const char C = Text[Pos];
			// Works in a single pass, so an escaped backslash followed by n gives a backslash and
			// an n, not a line break. An unknown escape such as \q and a lone backslash at the end
			// stay as written.
			if (C == '\\' && Pos + 1 < Text.size())
			{
				const char Next = Text[Pos + 1];
				char Replacement = 0;
				switch (Next)
				{
				case 'n': Replacement = '\n'; break;
				case 'r': Replacement = '\r'; break;
				case 't': Replacement = '\t'; break;
				case '\\': Replacement = '\\'; break;
				case '"': Replacement = '"'; break;
				default: break;
				}
				if (Replacement != 0)
				{
					Out += Replacement;
					++Pos;
					continue;
				}
			}
			Out += C;
		}
		return FString(std::move(Out));
	}

	// Splits CSV text into records of fields. Returns false at an unterminated quote; the records
	// before it are kept.
	bool SplitCsv(std::string_view Text, std::vector<std::vector<std::string>>& OutRecords, size_t& OutErrorLine)
	{
		// Skips a UTF-8 byte order mark, which would otherwise become part of the first column
		// name and keep it from matching "Key".
		if (Text.size() >= 3 && uint8(Text[0]) == 0xEF && uint8(Text[1]) == 0xBB && uint8(Text[2]) == 0xBF)
		{
			Text.remove_prefix(3);
		}
		std::vector<std::string> Record;
		std::string Field;
		size_t Pos = 0;
		size_t Line = 1;
		// Tells a blank line, which yields no record, from a line such as "," or a quoted empty
		// field, which yields one with empty fields.
		bool bRecordHasContent = false;
		while (Pos < Text.size())
		{
			const char C = Text[Pos];
			// A quote opens a quoted field only at the field's start; in 5" nail it is an ordinary
			// character.
			if (C == '"' && Field.empty())
			{
				// A quoted field.
				const size_t StartLine = Line;
				++Pos;
				bool bClosed = false;
				while (Pos < Text.size())
				{
					const char Q = Text[Pos];
					if (Q == '"')
					{
						// A doubled quote stands for one: "say ""hi""" gives say "hi".
						if (Pos + 1 < Text.size() && Text[Pos + 1] == '"')
						{
							Field += '"';
							Pos += 2;
							continue;
						}
						++Pos;
						bClosed = true;
						break;
					}
					// Line breaks inside quotes belong to the field but still count, so that later
					// error lines are right.
					if (Q == '\n')
					{
						++Line;
					}
					Field += Q;
					++Pos;
				}
				if (!bClosed)
				{
					// Reports where the quote was opened, since the scan itself has run to the end
					// of the text. The unfinished record is not added.
					OutErrorLine = StartLine;
					return false;
				}
				bRecordHasContent = true;
				// Anything up to the next separator is kept as written.
				continue;
			}
			if (C == ',')
			{
				Record.push_back(std::move(Field));
				// A moved-from string has an unspecified value, and the quote test relies on Field
				// being empty at the start of a field.
				Field.clear();
				bRecordHasContent = true;
				++Pos;
				continue;
			}
			if (C == '\r' || C == '\n')
			{
				if (bRecordHasContent || !Field.empty())
				{
					Record.push_back(std::move(Field));
					OutRecords.push_back(std::move(Record));
				}
				Record.clear();
				Field.clear();
				bRecordHasContent = false;
				// CRLF is one line end; counting it as two would put later line numbers off.
				if (C == '\r' && Pos + 1 < Text.size() && Text[Pos + 1] == '\n')
				{
					++Pos;
				}
				++Pos;
				++Line;
				continue;
			}
			Field += C;
			++Pos;
		}
		// The last record needs no line end after it.
		if (bRecordHasContent || !Field.empty())
		{
			Record.push_back(std::move(Field));
			OutRecords.push_back(std::move(Record));
		}
		return true;
	}

	// Used for the header names only; keys and texts keep their outer spaces.
	std::string_view TrimView(std::string_view S)
	{
		while (!S.empty() && (S.front() == ' ' || S.front() == '\t'))
		{
			S.remove_prefix(1);
		}
		while (!S.empty() && (S.back() == ' ' || S.back() == '\t'))
		{
			S.remove_suffix(1);
		}
		return S;
	}
}

// --- FStringTable -------------------------------------------------------------------------------

std::string FStringTable::CultureKey(const FString& Culture)
{
	// Translations and LoadedCultures are both keyed by this lower-case form, so "zh-Hans" and
	// "zh-hans" mean the same culture.
	return Culture.ToLower().GetStd();
}

bool FStringTable::HasEntry(const FString& Key) const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Source.find(Key.GetStd()) != Source.end();
}

bool FStringTable::FindSourceString(const FString& Key, FString& OutSourceString) const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	auto Found = Source.find(Key.GetStd());
	if (Found == Source.end())
	{
		return false;
	}
	OutSourceString = Found->second;
	return true;
}

void FStringTable::SetSourceString(const FString& Key, const FString& SourceString)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	// Order lists each key of Source exactly once, in the order first added. Replacing a string
	// therefore keeps the key's place.
	auto [It, bInserted] = Source.insert_or_assign(Key.GetStd(), SourceString);
	if (bInserted)
	{
		Order.push_back(Key.GetStd());
	}
}

void FStringTable::RemoveSourceString(const FString& Key)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	// Translations of the key stay behind, but FindDisplayString looks in Source first and so no
	// longer shows them.
	if (Source.erase(Key.GetStd()) > 0)
	{
		Order.erase(std::find(Order.begin(), Order.end(), Key.GetStd()));
	}
}

void FStringTable::ClearSourceStrings()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	// Translations and the list of loaded cultures are kept, so filling the table again does not
	// reread the translation files.
	Source.clear();
	Order.clear();
}

int32 FStringTable::Num() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return int32(Source.size());
}

void FStringTable::EnumerateSourceStrings(const TFunction<bool(const FString&, const FString&)>& Visitor) const
{
	// A copy, so that the visitor may use the table.
	std::vector<std::pair<FString, FString>> Entries;
	{
		// The lock ends with this block, before the visitor runs; a visitor that calls the table
		// would otherwise deadlock. at() relies on every key in Order being in Source.
		std::lock_guard<std::mutex> Lock(Mutex);
		Entries.reserve(Order.size());
		for (const std::string& Key : Order)
		{
			Entries.emplace_back(FString(Key), Source.at(Key));
		}
	}
	for (const auto& [Key, Value] : Entries)
	{
		if (!Visitor(Key, Value))
		{
			break;
		}
	}
}

void FStringTable::SetTranslation(const FString& Culture, const FString& Key, const FString& Translation)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	Translations[CultureKey(Culture)].insert_or_assign(Key.GetStd(), Translation);
}

// Looks at exactly this culture; only FindDisplayString falls back to parent cultures.
bool FStringTable::FindTranslation(const FString& Culture, const FString& Key, FString& OutTranslation) const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	auto Culture_ = Translations.find(CultureKey(Culture));
	if (Culture_ == Translations.end())
	{
		return false;
	}
	auto Found = Culture_->second.find(Key.GetStd());
	if (Found == Culture_->second.end())
	{
		return false;
	}
	OutTranslation = Found->second;
	return true;
}

bool FStringTable::HasTranslationsFor(const FString& Culture) const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	// Tells whether loading was attempted, not whether a translation exists: a culture without a
	// file is marked too, and SetTranslation alone marks nothing.
	return std::find(LoadedCultures.begin(), LoadedCultures.end(), CultureKey(Culture)) != LoadedCultures.end();
}

void FStringTable::MarkTranslationsLoaded(const FString& Culture)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	const std::string Key = CultureKey(Culture);
	if (std::find(LoadedCultures.begin(), LoadedCultures.end(), Key) == LoadedCultures.end())
	{
		LoadedCultures.push_back(Key);
	}
}

bool FStringTable::FindDisplayString(const FString& Key, const TArray<FString>& PrioritizedCultures, FString& OutDisplayString) const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	auto Found = Source.find(Key.GetStd());
	if (Found == Source.end())
	{
		return false;
	}
	// The first culture that has the key wins. For "zh-Hans-CN", "zh-Hans", "zh" with a text only
	// under "zh", the first two are passed over and that one is shown. An empty translation counts
	// as found.
	for (const FString& Culture : PrioritizedCultures)
	{
		auto Culture_ = Translations.find(CultureKey(Culture));
		if (Culture_ != Translations.end())
		{
			auto Translated = Culture_->second.find(Key.GetStd());
			if (Translated != Culture_->second.end())
			{
				OutDisplayString = Translated->second;
				return true;
			}
		}
	}
	OutDisplayString = Found->second;
	return true;
}

// OutRows can hold rows even when this returns false: those before an unterminated quote are kept,
// and the loaders use them.
bool FStringTable::ParseCsv(const FString& CsvText, TArray<TPair<FString, FString>>& OutRows, FString& OutError, int32* OutSkippedRows)
{
	OutRows.Reset();
	OutError.Empty();
	if (OutSkippedRows)
	{
		*OutSkippedRows = 0;
	}
	std::vector<std::vector<std::string>> Records;
	size_t ErrorLine = 0;
	const bool bSplitOk = SplitCsv(CsvText.View(), Records, ErrorLine);
	if (Records.empty())
	{
		OutError = bSplitOk ? FString("no header row") : FString::Printf("unterminated quote starting on line %d", int32(ErrorLine));
		return false;
	}
	int32 KeyColumn = -1;
	int32 SourceColumn = -1;
	const std::vector<std::string>& Header = Records.front();
	for (size_t Index = 0; Index < Header.size(); ++Index)
	{
		const std::string_view Name = TrimView(Header[Index]);
		// The columns may stand in any order among others, which are ignored; of two with the same
		// name the first counts.
		if (KeyColumn < 0 && AwString::EqualsIgnoreCase(Name, "Key"))
		{
			KeyColumn = int32(Index);
		}
		else if (SourceColumn < 0 && AwString::EqualsIgnoreCase(Name, "SourceString"))
		{
			SourceColumn = int32(Index);
		}
	}
	if (KeyColumn < 0 || SourceColumn < 0)
	{
		OutError = "the header row does not name the columns Key and SourceString";
		return false;
	}
	// With Key in column 0 and SourceString in column 2, a record needs at least 3 fields.
	const size_t Needed = size_t(FMath::Max(KeyColumn, SourceColumn)) + 1;
	for (size_t Row = 1; Row < Records.size(); ++Row)
	{
		const std::vector<std::string>& Record = Records[Row];
		// Skips rows that are too short or have an empty key. A row whose SourceString field is
		// present but empty is kept.
		if (Record.size() < Needed || Record[size_t(KeyColumn)].empty())
		{
			if (OutSkippedRows)
			{
				++*OutSkippedRows;
			}
			continue;
		}
		// Escapes are resolved only after splitting, so they cannot act as separators or quotes.
		OutRows.Add(TPair<FString, FString>(Unescape(Record[size_t(KeyColumn)]), Unescape(Record[size_t(SourceColumn)])));
	}
	if (!bSplitOk)
	{
		OutError = FString::Printf("unterminated quote starting on line %d", int32(ErrorLine));
		return false;
	}
	return true;
}

// --- FStringTableRegistry -----------------------------------------------------------------------

FStringTableRegistry& FStringTableRegistry::Get()
{
	static FStringTableRegistry Registry;
	return Registry;
}

const FString& FStringTableRegistry::MissingEntryText()
{
	static const FString Text("<MISSING STRING TABLE ENTRY>");
	return Text;
}

FStringTableConstPtr FStringTableRegistry::FindStringTable(FName TableId) const
{
	return FindMutableStringTable(TableId);
}

FStringTablePtr FStringTableRegistry::FindMutableStringTable(FName TableId) const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	const FStringTablePtr* Found = Tables.Find(TableId);
	// The caller gets a share of the table, which stays valid if the table is unregistered
	// meanwhile.
	return Found ? *Found : nullptr;
}

// Looks only at registered tables and loads nothing.
bool FStringTableRegistry::HasEntry(FName TableId, const FString& Key) const
{
	const FStringTableConstPtr Table = FindStringTable(TableId);
	return Table && Table->HasEntry(Key);
}

void FStringTableRegistry::RegisterStringTable(FName TableId, FStringTablePtr Table)
{
	// This comes before the lock because UnregisterStringTable takes the same mutex.
	if (!Table)
	{
		UnregisterStringTable(TableId);
		return;
	}
	std::lock_guard<std::mutex> Lock(Mutex);
	Tables.Add(TableId, std::move(Table));
	// Forgets an earlier failure, so that the id can be loaded from its file again once this table
	// is unregistered.
	FailedLoads.Remove(TableId);
}

void FStringTableRegistry::UnregisterStringTable(FName TableId)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	Tables.Remove(TableId);
}

TArray<FName> FStringTableRegistry::GetRegisteredTableIds() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	TArray<FName> Ids;
	for (const auto& Pair : Tables)
	{
		Ids.Add(Pair.Key);
	}
	return Ids;
}

void FStringTableRegistry::Reset()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	Tables.Empty();
	FailedLoads.Empty();
	FailedLoadsRoot.Empty();
}

bool FStringTableRegistry::GetSourceFilePath(FName TableId, FString& OutPath) const
{
	return FAssetPaths::ResolveFile(TableId.ToString(), TEXT("csv"), OutPath);
}

bool FStringTableRegistry::GetTranslationFilePath(FName TableId, const FString& Culture, FString& OutPath) const
{
	FAssetPathParts Parts;
	// An unknown culture is refused before its name becomes part of a path.
	if (!FAssetPaths::Parse(TableId.ToString(), Parts) || FInternationalization::CanonicalizeCultureName(Culture).IsEmpty())
	{
		return false;
	}
	// "/Game/StringTables/ShortStrings" -> "/Game/Localization/ko/StringTables/ShortStrings".
	FString Translated = Parts.MountPoint + TEXT("/Localization/") + Culture;
	for (const FString& Folder : Parts.Folders)
	{
		Translated += TEXT("/") + Folder;
	}
	Translated += TEXT("/") + Parts.AssetName;
	return FAssetPaths::ResolveFile(Translated, TEXT("csv"), OutPath);
}

FStringTablePtr FStringTableRegistry::LoadFromFile(FName TableId, const FString& Path)
{
	FString Text;
	if (!FFileHelper::LoadFileToString(Text, Path))
	{
		UE_LOG(LogStringTable, Error, "String table %s: cannot read %s", *TableId.ToString(), *Path);
		return nullptr;
	}
	TArray<TPair<FString, FString>> Rows;
	FString Error;
	int32 Skipped = 0;
	if (!FStringTable::ParseCsv(Text, Rows, Error, &Skipped))
	{
		UE_LOG(LogStringTable, Error, "String table %s (%s): %s", *TableId.ToString(), *Path, *Error);
		// A damaged file still gives a table of the rows before the fault. A file with just a
		// valid header is no failure and gives an empty table.
		if (Rows.IsEmpty())
		{
			return nullptr;
		}
	}
	if (Skipped > 0)
	{
		UE_LOG(LogStringTable, Warning, "String table %s (%s): %d row(s) without a key or a source string were skipped",
			*TableId.ToString(), *Path, Skipped);
	}
	FStringTablePtr Table = std::make_shared<FStringTable>(TableId);
	for (const TPair<FString, FString>& Row : Rows)
	{
		// When a key occurs twice, the later string wins but the key keeps its first place.
		Table->SetSourceString(Row.Key, Row.Value);
	}
	return Table;
}

FStringTableConstPtr FStringTableRegistry::FindOrLoadStringTable(FName TableId)
{
	// Held while the file is read, so two threads cannot load the same table twice. LoadFromFile
	// must therefore not call registry methods that lock.
	std::lock_guard<std::mutex> Lock(Mutex);
	if (const FStringTablePtr* Found = Tables.Find(TableId))
	{
		return *Found;
	}
	const FString Root = FPaths::ProjectContentDir();
	// Failures count only for the content root they happened under: after a change of root each
	// failed table gets another try, while tables already registered stay.
	if (!FailedLoadsRoot.Equals(Root, ESearchCase::CaseSensitive))
	{
		FailedLoads.Empty();
		FailedLoadsRoot = Root;
	}
	// Spares a file access and a log line every time a text of a missing table is shown.
	if (FailedLoads.Contains(TableId))
	{
		return nullptr;
	}
	FString Path;
	FString Error;
	FStringTablePtr Table;
	if (FAssetPaths::ResolveFile(TableId.ToString(), TEXT("csv"), Path, &Error))
	{
		Table = LoadFromFile(TableId, Path);
	}
	else
	{
		UE_LOG(LogStringTable, Error, "String table %s cannot be loaded: %s", *TableId.ToString(), *Error);
	}
	if (!Table)
	{
		FailedLoads.Add(TableId);
		return nullptr;
	}
	Tables.Add(TableId, Table);
	return Table;
}

void FStringTableRegistry::RequestLoad(FName TableId)
{
	// The result is dropped because a failure is already logged and remembered.
	FindOrLoadStringTable(TableId);
}

void FStringTableRegistry::EnsureTranslationsLoaded(const FStringTablePtr& Table, const TArray<FString>& Cultures)
{
	for (const FString& Culture : Cultures)
	{
		// Tested per culture, so a change from "zh-Hans" to "zh-Hant" reads only the new file and
		// not "zh" again.
		if (Table->HasTranslationsFor(Culture))
		{
			continue;
		}
		FString Path;
		// A culture without a translation file is normal and not logged; the texts fall back to a
		// parent culture or the source string.
		if (GetTranslationFilePath(Table->GetTableId(), Culture, Path))
		{
			FString Text;
			TArray<TPair<FString, FString>> Rows;
			FString Error;
			if (!FFileHelper::LoadFileToString(Text, Path))
			{
				UE_LOG(LogStringTable, Error, "String table %s: cannot read the %s translations %s",
					*Table->GetTableId().ToString(), *Culture, *Path);
			}
			else if (!FStringTable::ParseCsv(Text, Rows, Error))
			{
				UE_LOG(LogStringTable, Error, "String table %s, %s translations (%s): %s",
					*Table->GetTableId().ToString(), *Culture, *Path, *Error);
			}
			// Rows read before a fault in the file are still used.
			for (const TPair<FString, FString>& Row : Rows)
			{
				Table->SetTranslation(Culture, Row.Key, Row.Value);
			}
		}
		// Marked whatever the outcome, so a missing or broken file is not tried again for each
		// text. It comes after the rows are stored, so a thread that sees the mark also finds the
		// translations.
		Table->MarkTranslationsLoaded(Culture);
	}
}

FString FStringTableRegistry::ResolveDisplayString(FName TableId, const FString& Key, EStringTableLoadingPolicy LoadingPolicy)
{
	// Find keeps the table itself from being loaded; translations of a registered table are still
	// read from disk below.
	FStringTableConstPtr ConstTable = LoadingPolicy == EStringTableLoadingPolicy::Find ? FindStringTable(TableId) : FindOrLoadStringTable(TableId);
	if (!ConstTable)
	{
		return MissingEntryText();
	}
	// Translations are filled into the registered table as cultures are first shown.
	const FStringTablePtr Table = std::const_pointer_cast<FStringTable>(ConstTable);
	// The list is taken once and used for both loading and lookup, so a culture change in between
	// cannot make the two disagree.
	const TArray<FString> Cultures = FInternationalization::GetPrioritizedCultureNames(FInternationalization::Get().GetCurrentCultureName());
	EnsureTranslationsLoaded(Table, Cultures);
	FString Display;
	// A key absent from the source strings gives the same marker text as a missing table, even if
	// a translation file has it.
	if (!Table->FindDisplayString(Key, Cultures, Display))
	{
		return MissingEntryText();
	}
	return Display;
}
