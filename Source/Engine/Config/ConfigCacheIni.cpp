/*
 * Reads ini text into ordered sections of keys and value lists, lays the files of a branch over
 * each other and answers reads from the merged result. Value reads go through FindValuesLocked,
 * which tries overrides, then the environment, then the cached branch, loaded by GetBranchLocked
 * on first use. Setters go through SetValuesLocked, which changes both the merged sections and the
 * separate Saved sections; Flush writes Saved alone. One mutex guards Branches and Overrides, and
 * the methods whose names end in Locked expect the caller to hold it.
 */
#include "Engine/Config/ConfigCacheIni.h"

#include <cstdlib>

#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"

DEFINE_LOG_CATEGORY(LogConfig);

FString GEngineIni = TEXT("Engine");
FString GGameIni = TEXT("Game");
FString GGameUserSettingsIni = TEXT("GameUserSettings");
FString GInputIni = TEXT("Input");

namespace
{
	// Works on the half-open range from Begin to End and also drops '\r', so files with Windows
	// line ends parse the same.
	FString Trimmed(const std::string& S, size_t Begin, size_t End)
	{
		while (Begin < End && (S[Begin] == ' ' || S[Begin] == '\t' || S[Begin] == '\r'))
		{
			++Begin;
		}
		while (End > Begin && (S[End - 1] == ' ' || S[End - 1] == '\t' || S[End - 1] == '\r'))
		{
			--End;
		}
		return FString(S.substr(Begin, End - Begin));
	}

	// Undoes Quote. Text without a double quote at both ends comes back unchanged, backslashes
	// included.
	FString Unquote(const FString& Value)
	{
		const std::string& S = Value.GetStd();
		if (S.size() < 2 || S.front() != '"' || S.back() != '"')
		{
			return Value;
		}
		std::string Out;
		for (size_t Index = 1; Index + 1 < S.size(); ++Index)
		{
			// The Index + 2 check keeps the closing quote from being taken as an escaped one: in
			// "a\" the backslash is the last inner character, so it stays and the result is a\.
			if (S[Index] == '\\' && Index + 2 < S.size() && (S[Index + 1] == '"' || S[Index + 1] == '\\'))
			{
				++Index;
			}
			Out += S[Index];
		}
		return FString(std::move(Out));
	}

	// Adds quotes where reading the line back would otherwise lose something, since the parser
	// trims outer blanks and strips a pair of quotes. The value "hi", quotes included, is written
	// as "\"hi\"" and reads back the same.
	FString Quote(const FString& Value)
	{
		const std::string& S = Value.GetStd();
		const bool bNeedsQuotes = !S.empty() && (S.front() == ' ' || S.back() == ' ' || S.front() == '"' || S.front() == '\t' || S.back() == '\t');
		if (!bNeedsQuotes)
		{
			return Value;
		}
		std::string Out = "\"";
		for (const char C : S)
		{
			if (C == '"' || C == '\\')
			{
				Out += '\\';
			}
			Out += C;
		}
		Out += '"';
		return FString(std::move(Out));
	}

	bool ParseBool(const FString& Text)
	{
		const char* S = *Text;
		if (FCString::Stricmp(S, "true") == 0 || FCString::Stricmp(S, "yes") == 0 || FCString::Stricmp(S, "on") == 0)
		{
			return true;
		}
		if (FCString::Stricmp(S, "false") == 0 || FCString::Stricmp(S, "no") == 0 || FCString::Stricmp(S, "off") == 0)
		{
			return false;
		}
		return FCString::Atoi(S) != 0;
	}
}

FConfigCacheIni& FConfigCacheIni::Get()
{
	// A function-local static is built on the first call, so code running during static
	// initialisation can already use it.
	static FConfigCacheIni Instance;
	return Instance;
}

// Sections ------------------------------------------------------------------------------------

FConfigCacheIni::FEntry* FConfigCacheIni::FSection::Find(const FString& Key)
{
	return Entries.FindByPredicate([&Key](const FEntry& E) { return E.Key == Key; });
}

const FConfigCacheIni::FEntry* FConfigCacheIni::FSection::Find(const FString& Key) const
{
	return Entries.FindByPredicate([&Key](const FEntry& E) { return E.Key == Key; });
}

FConfigCacheIni::FSection* FConfigCacheIni::FBranch::Find(const FString& Name)
{
	return Sections.FindByPredicate([&Name](const FSection& S) { return S.Name == Name; });
}

const FConfigCacheIni::FSection* FConfigCacheIni::FBranch::Find(const FString& Name) const
{
	return Sections.FindByPredicate([&Name](const FSection& S) { return S.Name == Name; });
}

FConfigCacheIni::FSection& FConfigCacheIni::FBranch::FindOrAdd(const FString& Name)
{
	if (FSection* Existing = Find(Name))
	{
		return *Existing;
	}
	FSection& Added = Sections.AddDefaulted_GetRef();
	Added.Name = Name;
	return Added;
}

// Applies the text on top of whatever InOutSections already holds, which is how one layer
// overrides another: the lowest priority has to be parsed first. A section that appears twice
// continues the earlier one.
void FConfigCacheIni::ParseIniText(const FString& Text, TArray<FSection>& InOutSections)
{
	const std::string& S = Text.GetStd();
	FString CurrentName;
	bool bInSection = false;
	// Looks the section up by name each time instead of keeping a reference, since adding a
	// section can move the array's storage.
	auto CurrentSection = [&]() -> FSection&
	{
		FSection* Found = InOutSections.FindByPredicate([&](const FSection& Sec) { return Sec.Name == CurrentName; });
		if (Found)
		{
			return *Found;
		}
		FSection& Added = InOutSections.AddDefaulted_GetRef();
		Added.Name = CurrentName;
		return Added;
	};

	size_t LineStart = 0;
	while (LineStart < S.size())
	{
		size_t LineEnd = S.find('\n', LineStart);
		if (LineEnd == std::string::npos)
		{
			LineEnd = S.size();
		}
		const FString Line = Trimmed(S, LineStart, LineEnd);
		LineStart = LineEnd + 1;
		if (Line.IsEmpty() || Line[0] == ';' || Line[0] == '#')
		{
			continue;
		}
		if (Line[0] == '[' && Line[Line.Len() - 1] == ']')
		{
			CurrentName = Line.Mid(1, Line.Len() - 2).TrimStartAndEnd();
			bInSection = true;
			CurrentSection();
			continue;
		}
		// Keys ahead of the first section header belong to no section and are dropped.
		if (!bInSection)
		{
			continue;
		}
		// The first '=' divides the line, so a value may hold more of them: "Url=a?b=c" gives the
		// key Url and the value a?b=c. Position 0 means nothing stands before it, and such a line
		// is skipped like one without '='.
		const int32 Equals = Line.Find(TEXT("="), ESearchCase::CaseSensitive);
		if (Equals <= 0)
		{
			continue;
		}
		FString Key = Line.Left(Equals).TrimStartAndEnd();
		const FString Value = Unquote(Line.RightChop(Equals + 1).TrimStartAndEnd());
		char Op = '=';
		if (!Key.IsEmpty() && (Key[0] == '+' || Key[0] == '-' || Key[0] == '.' || Key[0] == '!'))
		{
			Op = Key[0];
			Key = Key.RightChop(1).TrimStartAndEnd();
		}
		if (Key.IsEmpty())
		{
			continue;
		}
		FSection& Section = CurrentSection();
		FEntry* Entry = Section.Find(Key);
		// Starting from a list holding a, "+Key=a" changes nothing, ".Key=a" makes it a, a and
		// "-Key=a" then removes both. Values match only in the same case. '-' and '!' do not
		// create a missing key.
		switch (Op)
		{
		case '=':
			if (!Entry)
			{
				Entry = &Section.Entries.AddDefaulted_GetRef();
				Entry->Key = Key;
			}
			Entry->Values.Reset();
			Entry->Values.Add(Value);
			break;
		case '+':
		case '.':
			if (!Entry)
			{
				Entry = &Section.Entries.AddDefaulted_GetRef();
				Entry->Key = Key;
			}
			if (Op == '.' || !Entry->Values.ContainsByPredicate([&Value](const FString& V) { return V.Equals(Value, ESearchCase::CaseSensitive); }))
			{
				Entry->Values.Add(Value);
			}
			break;
		case '-':
			if (Entry)
			{
				Entry->Values.RemoveAll([&Value](const FString& V) { return V.Equals(Value, ESearchCase::CaseSensitive); });
			}
			break;
		case '!':
			if (Entry)
			{
				Entry->Values.Reset();
			}
			break;
		}
	}
}

// Writes text that ParseIniText can lay over the lower layers. For the values a, a it writes
// "!Key=ClearArray", ".Key=a" and ".Key=a": the first line clears what lower layers gave, and '.'
// keeps the duplicate that '+' would drop.
FString FConfigCacheIni::WriteIniText(const TArray<FSection>& Sections)
{
	FString Out;
	bool bFirst = true;
	for (const FSection& Section : Sections)
	{
		if (!bFirst)
		{
			Out += TEXT("\n");
		}
		bFirst = false;
		Out += TEXT("[") + Section.Name + TEXT("]\n");
		for (const FEntry& Entry : Section.Entries)
		{
			if (Entry.Values.Num() == 1)
			{
				Out += Entry.Key + TEXT("=") + Quote(Entry.Values[0]) + TEXT("\n");
				continue;
			}
			// The parser skips lines without '=', so the clearing line carries a value whose text
			// is ignored.
			Out += TEXT("!") + Entry.Key + TEXT("=ClearArray\n");
			for (const FString& Value : Entry.Values)
			{
				Out += TEXT(".") + Entry.Key + TEXT("=") + Quote(Value) + TEXT("\n");
			}
		}
	}
	return Out;
}

// Branches ------------------------------------------------------------------------------------

FString FConfigCacheIni::BranchName(const FString& Filename)
{
	// "Config/DefaultGame.ini" becomes "Game". The length check below leaves "Default.ini" with
	// the name "Default" instead of an empty one.
	FString Name = FPaths::GetCleanFilename(Filename);
	if (Name.EndsWith(TEXT(".ini")))
	{
		Name = Name.LeftChop(4);
	}
	if (Name.StartsWith(TEXT("Default"), ESearchCase::CaseSensitive) && Name.Len() > 7)
	{
		Name = Name.RightChop(7);
	}
	return Name;
}

FString FConfigCacheIni::EnvironmentVariableName(const FString& Branch, const FString& Section, const FString& Key)
{
	// For the branch Engine, section /Script/Demo and key Max.Size the result is
	// AW_ENGINE__SCRIPT_DEMO_MAX_SIZE; the double underscore is the separator followed by the
	// replaced slash. Names that differ just in punctuation, such as A.B and A_B, share one
	// variable.
	FString Name = TEXT("AW_");
	auto Append = [&Name](const FString& Part)
	{
		for (const char C : Part.GetStd())
		{
			const char Upper = AwString::ToUpperAscii(C);
			Name.AppendChar(((Upper >= 'A' && Upper <= 'Z') || (Upper >= '0' && Upper <= '9')) ? Upper : '_');
		}
	};
	Append(BranchName(Branch));
	Name.AppendChar('_');
	Append(Section);
	Name.AppendChar('_');
	Append(Key);
	return Name;
}

// The branch is cached even when none of its files could be read, so a file created later is not
// seen until the branch leaves the cache. The reference points into Branches and must not outlive
// the lock.
FConfigCacheIni::FBranch& FConfigCacheIni::GetBranchLocked(const FString& Filename)
{
	const FString Name = BranchName(Filename);
	if (FBranch* Existing = Branches.Find(Name))
	{
		return *Existing;
	}
	FBranch Loaded;
	const FString ConfigDir = FPaths::ProjectConfigDir();
	const FString Layers[] = {
		ConfigDir + TEXT("Default") + Name + TEXT(".ini"),
		ConfigDir + TEXT("Local") + Name + TEXT(".ini"),
	};
	for (const FString& Layer : Layers)
	{
		FString Text;
		if (FFileHelper::LoadFileToString(Text, Layer))
		{
			ParseIniText(Text, Loaded.Sections);
		}
	}
	FString SavedText;
	if (FFileHelper::LoadFileToString(SavedText, FPaths::GeneratedConfigDir() + Name + TEXT(".ini")))
	{
		// The same text is parsed twice: over the other layers for reading, and alone into Saved,
		// so that Flush writes the game's own values without copying in shipped or local ones.
		ParseIniText(SavedText, Loaded.Sections);
		ParseIniText(SavedText, Loaded.Saved);
	}
	return Branches.Add(Name, MoveTemp(Loaded));
}

void FConfigCacheIni::LoadBranch(const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	GetBranchLocked(Filename);
}

// Stops at the first source that has the key; an override or environment value replaces the entire
// list with one value. True with an empty list is possible, because a key cleared by '!' still has
// its entry.
bool FConfigCacheIni::FindValuesLocked(const FString& Filename, const FString& Section, const FString& Key, TArray<FString>& OutValues)
{
	const FString Branch = BranchName(Filename);
	// Command line first: the last matching override wins.
	for (int32 Index = Overrides.Num() - 1; Index >= 0; --Index)
	{
		const FOverride& O = Overrides[Index];
		if ((O.Branch.IsEmpty() || O.Branch == Branch) && O.Section == Section && O.Key == Key)
		{
			OutValues = {O.Value};
			return true;
		}
	}
	const FString EnvName = EnvironmentVariableName(Branch, Section, Key);
	if (const char* EnvValue = std::getenv(*EnvName))
	{
		OutValues = {FString(EnvValue)};
		return true;
	}
	const FBranch& Data = GetBranchLocked(Filename);
	const FSection* Sec = Data.Find(Section);
	const FEntry* Entry = Sec ? Sec->Find(Key) : nullptr;
	if (!Entry)
	{
		return false;
	}
	OutValues = Entry->Values;
	return true;
}

void FConfigCacheIni::SetValuesLocked(const FString& Filename, const FString& Section, const FString& Key, const TArray<FString>& Values)
{
	FBranch& Data = GetBranchLocked(Filename);
	// Sections serves reads and Saved serves Flush, so a value put in one alone would be either
	// unreadable now or gone after a reload. An override or environment variable still wins over
	// the value set here.
	for (TArray<FSection>* Layer : {&Data.Sections, &Data.Saved})
	{
		FSection* Sec = Layer->FindByPredicate([&Section](const FSection& S) { return S.Name == Section; });
		if (!Sec)
		{
			Sec = &Layer->AddDefaulted_GetRef();
			Sec->Name = Section;
		}
		FEntry* Entry = Sec->Find(Key);
		if (!Entry)
		{
			Entry = &Sec->Entries.AddDefaulted_GetRef();
			Entry->Key = Key;
		}
		Entry->Values = Values;
	}
	Data.bDirty = true;
}

// Reading -------------------------------------------------------------------------------------

bool FConfigCacheIni::GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	TArray<FString> Values;
	// The emptiness check covers a key whose list was cleared: it is found but has no first value.
	if (!Section || !Key || !FindValuesLocked(Filename, Section, Key, Values) || Values.IsEmpty())
	{
		return false;
	}
	Value = Values[0];
	return true;
}

bool FConfigCacheIni::GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename))
	{
		return false;
	}
	// True tells that the key has a value, not that its text was a valid number; the other typed
	// getters work the same way.
	Value = FCString::Atoi(*Text);
	return true;
}

bool FConfigCacheIni::GetInt64(const TCHAR* Section, const TCHAR* Key, int64& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename))
	{
		return false;
	}
	Value = FCString::Atoi64(*Text);
	return true;
}

bool FConfigCacheIni::GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename))
	{
		return false;
	}
	Value = FCString::Atof(*Text);
	return true;
}

bool FConfigCacheIni::GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename))
	{
		return false;
	}
	Value = FCString::Atod(*Text);
	return true;
}

bool FConfigCacheIni::GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename))
	{
		return false;
	}
	Value = ParseBool(Text);
	return true;
}

int32 FConfigCacheIni::GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Values, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	// Unlike the single-value getters, this clears the output first, so a missing key and a
	// cleared one both give 0 and an empty array.
	Values.Reset();
	if (Section && Key)
	{
		FindValuesLocked(Filename, Section, Key, Values);
	}
	return Values.Num();
}

bool FConfigCacheIni::GetSection(const TCHAR* Section, TArray<FString>& Result, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	Result.Reset();
	if (!Section)
	{
		return false;
	}
	const FSection* Sec = GetBranchLocked(Filename).Find(Section);
	if (!Sec)
	{
		return false;
	}
	for (const FEntry& Entry : Sec->Entries)
	{
		TArray<FString> Values;
		// The entry supplies the key name, but its values are looked up again so that overrides
		// and environment variables show here too. The branch is already cached, so the lookup
		// adds nothing to Branches and Sec stays valid.
		FindValuesLocked(Filename, Section, Entry.Key, Values);
		for (const FString& Value : Values)
		{
			Result.Add(Entry.Key + TEXT("=") + Value);
		}
	}
	return true;
}

bool FConfigCacheIni::DoesSectionExist(const TCHAR* Section, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	return Section && GetBranchLocked(Filename).Find(Section) != nullptr;
}

void FConfigCacheIni::GetSectionNames(const FString& Filename, TArray<FString>& OutSectionNames)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	OutSectionNames.Reset();
	for (const FSection& Section : GetBranchLocked(Filename).Sections)
	{
		OutSectionNames.Add(Section.Name);
	}
}

// Writing -------------------------------------------------------------------------------------

void FConfigCacheIni::SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename)
{
	if (!Section || !Key)
	{
		return;
	}
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	SetValuesLocked(Filename, Section, Key, {FString(Value)});
}

void FConfigCacheIni::SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename)
{
	// The temporary string lives until the end of the full expression, so the pointer stays valid
	// for the whole call.
	SetString(Section, Key, *FString::Printf(TEXT("%d"), Value), Filename);
}

void FConfigCacheIni::SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename)
{
	SetString(Section, Key, *FString::SanitizeFloat(Value), Filename);
}

void FConfigCacheIni::SetDouble(const TCHAR* Section, const TCHAR* Key, double Value, const FString& Filename)
{
	SetString(Section, Key, *FString::SanitizeFloat(Value), Filename);
}

void FConfigCacheIni::SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename)
{
	SetString(Section, Key, Value ? TEXT("True") : TEXT("False"), Filename);
}

void FConfigCacheIni::SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Values, const FString& Filename)
{
	if (!Section || !Key)
	{
		return;
	}
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	SetValuesLocked(Filename, Section, Key, Values);
}

bool FConfigCacheIni::RemoveKey(const TCHAR* Section, const TCHAR* Key, const FString& Filename)
{
	if (!Section || !Key)
	{
		return false;
	}
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	FBranch& Data = GetBranchLocked(Filename);
	bool bRemoved = false;
	// Left in Saved, the key would return with the next load; left in Sections, reads would still
	// find it.
	for (TArray<FSection>* Layer : {&Data.Sections, &Data.Saved})
	{
		for (FSection& Sec : *Layer)
		{
			if (Sec.Name == FString(Section))
			{
				bRemoved |= Sec.Entries.RemoveAll([Key](const FEntry& E) { return E.Key == FString(Key); }) > 0;
			}
		}
	}
	Data.bDirty |= bRemoved;
	return bRemoved;
}

bool FConfigCacheIni::Flush(bool bRemoveFromCache, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const FString Only = Filename.IsEmpty() ? FString() : BranchName(Filename);
	bool bAllWritten = true;
	TArray<FString> Flushed;
	for (auto& Pair : Branches)
	{
		if (!Only.IsEmpty() && !(Pair.Key == Only))
		{
			continue;
		}
		if (Pair.Value.bDirty)
		{
			const FString Path = FPaths::GeneratedConfigDir() + Pair.Key + TEXT(".ini");
			FString Error;
			const FString Text = WriteIniText(Pair.Value.Saved);
			// A failed write leaves bDirty set, so a later Flush tries again while the branch is
			// cached, and the loop goes on to the other branches.
			if (FFileHelper::WriteFileAtomically(Text.View(), Path, &Error))
			{
				Pair.Value.bDirty = false;
			}
			else
			{
				UE_LOG(LogConfig, Error, TEXT("Could not save the settings %s: %s"), *Path, *Error);
				bAllWritten = false;
			}
		}
		Flushed.Add(Pair.Key);
	}
	if (bRemoveFromCache)
	{
		// Done after the loop, because taking entries out of Branches while iterating over it
		// would break the iteration.
		for (const FString& Name : Flushed)
		{
			Branches.Remove(Name);
		}
	}
	return bAllWritten;
}

// Overrides -----------------------------------------------------------------------------------

void FConfigCacheIni::AddOverride(const FString& Branch, const FString& Section, const FString& Key, const FString& Value)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	// Stored in the same reduced form that FindValuesLocked compares with; empty stays empty as
	// the mark for every branch. Entries are appended, so a later override of the same key wins.
	Overrides.Add(FOverride{Branch.IsEmpty() ? FString() : BranchName(Branch), Section, Key, Value});
}

void FConfigCacheIni::ClearOverrides()
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	Overrides.Reset();
}

void FConfigCacheIni::SetCommandLineOverrides(const TArray<FString>& Arguments)
{
	for (const FString& Argument : Arguments)
	{
		if (!Argument.StartsWith(TEXT("-ini:")))
		{
			continue;
		}
		const FString Spec = Argument.RightChop(5);
		const int32 Equals = Spec.Find(TEXT("="), ESearchCase::CaseSensitive);
		if (Equals <= 0)
		{
			UE_LOG(LogConfig, Warning, TEXT("Ignoring the setting override \"%s\": it has no value"), *Argument);
			continue;
		}
		const FString Path = Spec.Left(Equals);
		const FString Value = Unquote(Spec.RightChop(Equals + 1));
		FString Branch;
		FString Section;
		FString Key;
		// For "Game:[Server]:Port", Open is 5 and Close is 12: Left(4) drops the ':' and gives
		// Game, Mid(6, 6) gives Server and RightChop(14) gives Port. With '[' at 0 the branch
		// stays empty and the override applies to every branch.
		const int32 Open = Path.Find(TEXT("["), ESearchCase::CaseSensitive);
		const int32 Close = Path.Find(TEXT("]:"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
		if (Open != INDEX_NONE && Close > Open)
		{
			// Branch:[Section]:Key, where the section may hold ':'.
			Branch = Open > 0 ? Path.Left(Open - 1) : FString();
			Section = Path.Mid(Open + 1, Close - Open - 1);
			Key = Path.RightChop(Close + 2);
		}
		else
		{
			TArray<FString> Parts;
			// Empty pieces are kept, so ":Server:Port" has three parts and an empty branch. A
			// count other than two or three leaves Section and Key empty, which is refused below.
			Path.ParseIntoArray(Parts, TEXT(":"), false);
			if (Parts.Num() == 3)
			{
				Branch = Parts[0];
				Section = Parts[1];
				Key = Parts[2];
			}
			else if (Parts.Num() == 2)
			{
				Section = Parts[0];
				Key = Parts[1];
			}
		}
		if (Section.IsEmpty() || Key.IsEmpty())
		{
			UE_LOG(LogConfig, Warning, TEXT("Ignoring the malformed setting override \"%s\""), *Argument);
			continue;
		}
		AddOverride(Branch, Section, Key, Value);
	}
}

void FConfigCacheIni::Reset()
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	// Overrides are kept; ClearOverrides drops those.
	Branches.Empty();
}
