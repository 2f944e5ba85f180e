#include "Ashenwarden/Table/TableAssetLoader.h"

#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>
#include <system_error>

#include "Engine/Config/FileHelper.h"
#include "Engine/Framework/DataTable.h"
#include "Engine/Config/Paths.h"
#include "Engine/Json/JsonSerializer.h"

namespace
{
	// Where the rows of a table file are: the text of the file with its row list emptied (the
	// "skeleton", which holds the class and any other entries) and the span of each row in the text.
	struct FRowSpan
	{
		size_t Begin = 0;
		size_t End = 0;
	};

	class FTableTextScanner
	{
	public:
		explicit FTableTextScanner(const std::string& InText) : Text(InText) {}

		// Finds the row list of a file of the form { ..., "Rows": [ row, row, ... ], ... }. False when
		// the text has another shape, or a fault the scan can see; the whole-document reader then
		// reads (and reports) it. What lies inside the rows and outside the list is checked by the
		// JSON reader afterwards: the scan only needs to find where each row starts and ends.
		bool Scan(std::string& OutSkeleton, std::vector<FRowSpan>& OutRows)
		{
			// The JSON reader takes a zero byte for the end of the text: a row read on its own could
			// then pass where the file as a whole does not.
			if (Text.find('\0') != std::string::npos)
			{
				return false;
			}
			Pos = 0;
			SkipSpace();
			if (!Take('{'))
			{
				return false;
			}
			size_t ListBegin = std::string::npos;
			size_t ListEnd = std::string::npos;
			SkipSpace();
			if (!Take('}'))
			{
				while (true)
				{
					SkipSpace();
					const size_t KeyBegin = Pos;
					if (!SkipString())
					{
						return false;
					}
					const bool bRows = Text.compare(KeyBegin, Pos - KeyBegin, "\"Rows\"") == 0;
					SkipSpace();
					if (!Take(':'))
					{
						return false;
					}
					SkipSpace();
					if (bRows)
					{
						if (ListBegin != std::string::npos || Peek() != '[')
						{
							return false;
						}
						ListBegin = Pos;
						if (!ScanRows(OutRows))
						{
							return false;
						}
						ListEnd = Pos;
					}
					else if (!SkipValue())
					{
						return false;
					}
					SkipSpace();
					if (Take(','))
					{
						continue;
					}
					if (Take('}'))
					{
						break;
					}
					return false;
				}
			}
			SkipSpace();
			if (Pos != Text.size() || ListBegin == std::string::npos)
			{
				return false;
			}
			OutSkeleton.reserve(Text.size() - (ListEnd - ListBegin) + 2);
			OutSkeleton.assign(Text, 0, ListBegin);
			OutSkeleton += "[]";
			OutSkeleton.append(Text, ListEnd, std::string::npos);
			return true;
		}

	private:
		char Peek() const { return Pos < Text.size() ? Text[Pos] : '\0'; }
		bool Take(char C)
		{
			if (Peek() != C)
			{
				return false;
			}
			++Pos;
			return true;
		}
		void SkipSpace()
		{
			while (Pos < Text.size() && (Text[Pos] == ' ' || Text[Pos] == '\n' || Text[Pos] == '\r' || Text[Pos] == '\t'))
			{
				++Pos;
			}
		}
		bool SkipString()
		{
			if (!Take('"'))
			{
				return false;
			}
			const char* const Data = Text.data();
			const size_t Size = Text.size();
			while (Pos < Size)
			{
				const char C = Data[Pos];
				if (C == '"')
				{
					++Pos;
					return true;
				}
				// An escape takes the next character with it ("\"" does not end the string).
				Pos += C == '\\' ? 2 : 1;
			}
			return false;
		}
		bool SkipValue()
		{
			const char C = Peek();
			if (C == '"')
			{
				return SkipString();
			}
			if (C == '{' || C == '[')
			{
				int32 Depth = 0;
				while (Pos < Text.size())
				{
					const char D = Text[Pos];
					if (D == '"')
					{
						if (!SkipString())
						{
							return false;
						}
						continue;
					}
					++Pos;
					if (D == '{' || D == '[')
					{
						// As deep as the whole-document reader allows a row to be (inside the file
						// object and its row list); deeper rows go to that reader, which refuses them.
						if (++Depth > FJsonSerializer::MaxDepth - 2)
						{
							return false;
						}
					}
					else if (D == '}' || D == ']')
					{
						if (--Depth == 0)
						{
							return true;
						}
					}
				}
				return false;
			}
			// A number or a literal: only the characters these are made of, so nothing the reader
			// would skip or take differently on its own (a byte-order mark) gets into a row.
			const size_t Begin = Pos;
			while (Pos < Text.size() && (std::isalnum(static_cast<unsigned char>(Text[Pos])) || Text[Pos] == '-' || Text[Pos] == '+' || Text[Pos] == '.'))
			{
				++Pos;
			}
			return Pos > Begin;
		}
		bool ScanRows(std::vector<FRowSpan>& OutRows)
		{
			Take('[');
			SkipSpace();
			if (Take(']'))
			{
				return true;
			}
			while (true)
			{
				SkipSpace();
				FRowSpan Span;
				Span.Begin = Pos;
				if (!SkipValue())
				{
					return false;
				}
				Span.End = Pos;
				OutRows.push_back(Span);
				SkipSpace();
				if (Take(','))
				{
					continue;
				}
				return Take(']');
			}
		}

		const std::string& Text;
		size_t Pos = 0;
	};

	// The import steps over a row source: GetRow(Index, OutValue) hands out row Index (false when it
	// cannot be read, which abandons the import: bOutComplete is then false and the table is
	// dropped).
	template <typename FGetRow>
	UQVTableBase* RunImport(UClass* Class, int32 NumRows, FGetRow&& GetRow, FName AssetName, FTableImportReport& OutReport,
		UObject* Outer, bool bDeferLog, bool& bOutComplete)
	{
		bOutComplete = true;
		if (!Class || !Class->IsChildOf(UQVTableBase::StaticClass()) || Class->IsAbstract())
		{
			return nullptr;
		}
		// Every import starts from a new table object, so nothing of an earlier import remains.
		UQVTableBase* Table = NewObject<UQVTableBase>(Outer ? Outer : GetTransientPackage(), Class, AssetName);
		if (!Table)
		{
			return nullptr;
		}

		FTableImportScope Scope(OutReport);
		Scope.SetDeferLogging(bDeferLog);
		Scope.SetQuiet(!Table->ReportsImportProblems());
		UQVTableBase::NoteRowsChanged();
		Table->InitLoad();
		for (int32 Index = 0; Index < NumRows; ++Index)
		{
			TSharedPtr<FJsonValue> Value;
			if (!GetRow(Index, Value))
			{
				bOutComplete = false;
				Table->MarkAsGarbage();
				return nullptr;
			}
			const TSharedPtr<FJsonObject>* Object = nullptr;
			if (!Value || !Value->TryGetObject(Object) || !Object || !*Object)
			{
				Scope.SetRow(Index, nullptr);
				UQVTableBase::ReportRowError(FString::Printf(TEXT("expected a row object, found %s; the row is skipped"),
					Value ? FJsonValue::GetTypeName(Value->Type) : TEXT("nothing")));
				++OutReport.NumSkippedRows;
				continue;
			}
			Scope.SetRow(Index, Object->get());
			Table->LoadTableElement(Object);
			++OutReport.NumRows;
		}
		Scope.Finish();
		if (NumRows == 0)
		{
			UQVTableBase::ReportTableWarning(TEXT("the table holds no rows"));
		}
		Table->EndLoad();
		if (!Table->CheckData())
		{
			UQVTableBase::ReportTableError(TEXT("the rows fail the table's data check (see the messages above)"));
		}
		Table->SetImportedRowCount(OutReport.NumRows);
		Table->PostLoad();
		Scope.FlushLog();
		return Table;
	}

	// The table class a file names, or null when it names none that can be imported.
	UClass* TableClassOf(const FJsonObject& Document)
	{
		FString ClassName;
		if (!Document.TryGetStringField(TEXT("Class"), ClassName) || ClassName.IsEmpty())
		{
			return nullptr;
		}
		UClass* Class = UClass::FindClass(ClassName);
		return Class && Class->IsChildOf(UQVTableBase::StaticClass()) && !Class->IsAbstract() ? Class : nullptr;
	}

	// Loaded files by full path. Game thread only, like every asset load.
	TMap<FString, TUniquePtr<FTableAsset>>& Cache()
	{
		static TMap<FString, TUniquePtr<FTableAsset>> Assets;
		return Assets;
	}

	// The entry of Directory whose name equals Name ignoring case (the exact name first).
	bool FindEntryIgnoringCase(const std::filesystem::path& Directory, const FString& Name, bool bWantDirectory,
		std::filesystem::path& OutPath)
	{
		std::error_code Error;
		const std::filesystem::path Exact = Directory / std::string(Name.GetStd());
		const bool bExactExists = bWantDirectory ? std::filesystem::is_directory(Exact, Error) : std::filesystem::is_regular_file(Exact, Error);
		if (bExactExists)
		{
			OutPath = Exact;
			return true;
		}
		std::filesystem::directory_iterator It(Directory, Error);
		if (Error)
		{
			return false;
		}
		// Several spellings of one name: take the first in name order, so the choice is stable.
		bool bFound = false;
		std::string Best;
		for (const std::filesystem::directory_entry& Entry : It)
		{
			const std::string EntryName = Entry.path().filename().string();
			if (!AwString::EqualsIgnoreCase(EntryName, Name.View()))
			{
				continue;
			}
			const bool bKind = bWantDirectory ? Entry.is_directory(Error) : Entry.is_regular_file(Error);
			if (bKind && (!bFound || EntryName < Best))
			{
				Best = EntryName;
				bFound = true;
			}
		}
		if (bFound)
		{
			OutPath = Directory / Best;
		}
		return bFound;
	}

	TMap<FString, TUniquePtr<FDataTableAsset>>& DataTableCache()
	{
		static TMap<FString, TUniquePtr<FDataTableAsset>> Assets;
		return Assets;
	}

	FString ToFString(const std::filesystem::path& Path)
	{
		FString Out(Path.generic_string());
		return Out;
	}
}

bool FTableAssetLoader::ResolveGameDirectory(const FString& GamePath, FString& OutDirectory)
{
	TArray<FString> Parts;
	GamePath.Replace(TEXT("\\"), TEXT("/")).ParseIntoArray(Parts, TEXT("/"), true);
	if (Parts.Num() == 0 || !Parts[0].Equals(TEXT("Game"), ESearchCase::IgnoreCase))
	{
		return false;
	}
	FString ContentDir = FPaths::ProjectContentDir();
	FPaths::NormalizeDirectoryName(ContentDir);
	std::filesystem::path Current(std::string(ContentDir.GetStd()));
	for (int32 I = 1; I < Parts.Num(); ++I)
	{
		const FString& Part = Parts[I];
		if (Part == TEXT(".") || Part == TEXT(".."))
		{
			return false;
		}
		std::filesystem::path Next;
		if (!FindEntryIgnoringCase(Current, Part, true, Next))
		{
			return false;
		}
		Current = Next;
	}
	OutDirectory = ToFString(Current);
	return true;
}

FString FTableAssetLoader::DisplayNameOf(const FString& FilePath)
{
	FString ContentDir = FPaths::ProjectContentDir();
	FPaths::NormalizeDirectoryName(ContentDir);
	ContentDir += TEXT("/");
	if (FilePath.StartsWith(ContentDir, ESearchCase::CaseSensitive))
	{
		return FilePath.RightChop(ContentDir.Len());
	}
	return FilePath;
}

TArray<const FTableAsset*> FTableAssetLoader::LoadTablesInPath(const FString& GamePath)
{
	TArray<const FTableAsset*> Out;
	FString Directory;
	if (!ResolveGameDirectory(GamePath, Directory))
	{
		UE_LOG(LogTable, Error, TEXT("The table folder %s does not exist under %s: no tables are loaded from it"),
			*GamePath, *FPaths::ProjectContentDir());
		return Out;
	}
	TArray<FString> Names;
	IFileManager::Get().FindFiles(Names, Directory, TEXT(".json"));
	Names.Sort([](const FString& A, const FString& B) { return A.Compare(B, ESearchCase::IgnoreCase) < 0; });
	for (const FString& Name : Names)
	{
		if (const FTableAsset* Asset = LoadFile(FPaths::Combine(Directory, Name)))
		{
			Out.Add(Asset);
		}
	}
	return Out;
}

UQVTableBase* FTableAssetLoader::LoadTable(const FString& ObjectPath)
{
	FString Path = ObjectPath.Replace(TEXT("\\"), TEXT("/"));
	FString Folder;
	FString Leaf;
	if (!Path.Split(TEXT("/"), &Folder, &Leaf, ESearchCase::CaseSensitive, ESearchDir::FromEnd) || Leaf.IsEmpty())
	{
		return nullptr;
	}
	// "name.name" (an object path) or "name" (a package path).
	FString AssetName = Leaf;
	int32 Dot = INDEX_NONE;
	if (Leaf.FindChar('.', Dot))
	{
		AssetName = Leaf.Left(Dot);
	}
	FString Directory;
	if (AssetName.IsEmpty() || !ResolveGameDirectory(Folder, Directory))
	{
		return nullptr;
	}
	std::filesystem::path File;
	if (!FindEntryIgnoringCase(std::filesystem::path(std::string(Directory.GetStd())), AssetName + TEXT(".json"), false, File))
	{
		return nullptr;
	}
	const FTableAsset* Asset = LoadFile(ToFString(File));
	return Asset ? Asset->Table.Get() : nullptr;
}

const FTableAsset* FTableAssetLoader::LoadFile(const FString& FilePath)
{
	TMap<FString, TUniquePtr<FTableAsset>>& Assets = Cache();
	if (TUniquePtr<FTableAsset>* Found = Assets.Find(FilePath))
	{
		FTableAsset& Asset = **Found;
		// A table destroyed since (the object system was shut down) is read again.
		if (!Asset.Table.IsStale())
		{
			return &Asset;
		}
	}

	TUniquePtr<FTableAsset> Asset = MakeUnique<FTableAsset>();
	Asset->FilePath = FilePath;
	Asset->AssetName = FName(FPaths::GetBaseFilename(FilePath));
	const FString DisplayName = DisplayNameOf(FilePath);

	FString Text;
	if (!FFileHelper::LoadFileToString(Text, FilePath))
	{
		Asset->Report.File = DisplayName;
		const FString Line = DisplayName + TEXT(": the file cannot be read");
		Asset->Report.Errors.Add(Line);
		UE_LOG(LogTable, Error, TEXT("%s"), *Line);
	}
	else
	{
		Asset->Table = ImportText(Text, DisplayName, Asset->AssetName, Asset->Report);
		if (UQVTableBase* Table = Asset->Table.Get())
		{
			// Loaded assets stay for the whole run.
			Table->SetFlags(RF_Standalone);
		}
	}
	const FTableAsset* Result = Asset.get();
	Assets.Add(FilePath, MoveTemp(Asset));
	return Result;
}

UQVTableBase* FTableAssetLoader::ImportText(const FString& JsonText, const FString& DisplayName, FName AssetName,
	FTableImportReport& OutReport, UObject* Outer)
{
	OutReport.File = DisplayName;

	// A well-formed file is read row by row: each row is parsed, imported and let go before the
	// next, which keeps the working set small and the start-up load fast. Anything the scan does
	// not recognise goes to the whole-document reader below, which also says what is wrong.
	{
		std::string Skeleton;
		std::vector<FRowSpan> Spans;
		const std::string& Source = JsonText.GetStd();
		TSharedPtr<FJsonObject> Document;
		if (FTableTextScanner(Source).Scan(Skeleton, Spans) && FJsonSerializer::DeserializeObject(FString(MoveTemp(Skeleton)), Document)
			&& Document)
		{
			if (UClass* Class = TableClassOf(*Document))
			{
				FTableImportReport Attempt;
				Attempt.File = DisplayName;
				bool bComplete = false;
				UQVTableBase* Table = RunImport(Class, int32(Spans.size()),
					[&Source, &Spans](int32 Index, TSharedPtr<FJsonValue>& OutValue)
					{
						const FRowSpan& Span = Spans[size_t(Index)];
						return FJsonSerializer::DeserializeValue(FString(std::string_view(Source).substr(Span.Begin, Span.End - Span.Begin)), OutValue);
					},
					AssetName, Attempt, Outer, true, bComplete);
				if (bComplete)
				{
					OutReport = MoveTemp(Attempt);
					return Table;
				}
			}
		}
	}

	auto Fail = [&OutReport](const FString& Reason) -> UQVTableBase*
	{
		const FString Line = FString::Printf(TEXT("%s: %s; the table is not loaded"), *OutReport.File, *Reason);
		OutReport.Errors.Add(Line);
		UE_LOG(LogTable, Error, TEXT("%s"), *Line);
		return nullptr;
	};

	TSharedPtr<FJsonObject> Document;
	FString ParseError;
	if (!FJsonSerializer::DeserializeObject(JsonText, Document, &ParseError) || !Document)
	{
		return Fail(FString::Printf(TEXT("not a valid table file (%s)"),
			ParseError.IsEmpty() ? TEXT("the text is not a JSON object") : *ParseError));
	}
	FString ClassName;
	if (!Document->TryGetStringField(TEXT("Class"), ClassName) || ClassName.IsEmpty())
	{
		return Fail(TEXT("the file names no table class (\"Class\")"));
	}
	UClass* Class = UClass::FindClass(ClassName);
	if (!Class)
	{
		return Fail(FString::Printf(TEXT("there is no class named \"%s\""), *ClassName));
	}
	if (!Class->IsChildOf(UQVTableBase::StaticClass()) || Class->IsAbstract())
	{
		return Fail(FString::Printf(TEXT("the class \"%s\" is not a table class"), *ClassName));
	}
	const TArray<TSharedPtr<FJsonValue>>* Rows = nullptr;
	if (!Document->TryGetArrayField(TEXT("Rows"), Rows) || !Rows)
	{
		return Fail(TEXT("the file has no row list (\"Rows\")"));
	}
	return ImportRows(Class, *Rows, DisplayName, AssetName, OutReport, Outer);
}

UQVTableBase* FTableAssetLoader::ImportRows(UClass* Class, const TArray<TSharedPtr<FJsonValue>>& Rows, const FString& DisplayName,
	FName AssetName, FTableImportReport& OutReport, UObject* Outer)
{
	OutReport.File = DisplayName;
	bool bComplete = false;
	return RunImport(Class, Rows.Num(),
		[&Rows](int32 Index, TSharedPtr<FJsonValue>& OutValue)
		{
			OutValue = Rows[Index];
			return true;
		},
		AssetName, OutReport, Outer, false, bComplete);
}

TArray<const FDataTableAsset*> FTableAssetLoader::LoadDataTablesInPath(const FString& GamePath)
{
	TArray<const FDataTableAsset*> Out;
	FString Directory;
	if (!ResolveGameDirectory(GamePath, Directory))
	{
		UE_LOG(LogTable, Error, TEXT("The DataTable folder %s does not exist under %s: no DataTables are loaded from it"),
			*GamePath, *FPaths::ProjectContentDir());
		return Out;
	}
	TArray<FString> Names;
	IFileManager::Get().FindFiles(Names, Directory, TEXT(".json"));
	Names.Sort([](const FString& A, const FString& B) { return A.Compare(B, ESearchCase::IgnoreCase) < 0; });
	for (const FString& Name : Names)
	{
		if (const FDataTableAsset* Asset = LoadDataTableFile(FPaths::Combine(Directory, Name)))
		{
			Out.Add(Asset);
		}
	}
	return Out;
}

const FDataTableAsset* FTableAssetLoader::LoadDataTableFile(const FString& FilePath)
{
	TMap<FString, TUniquePtr<FDataTableAsset>>& Assets = DataTableCache();
	if (TUniquePtr<FDataTableAsset>* Found = Assets.Find(FilePath))
	{
		if (!(*Found)->Table.IsStale())
		{
			return Found->get();
		}
	}
	TUniquePtr<FDataTableAsset> Asset = MakeUnique<FDataTableAsset>();
	Asset->FilePath = FilePath;
	Asset->AssetName = FName(FPaths::GetBaseFilename(FilePath));
	const FString DisplayName = DisplayNameOf(FilePath);
	FString Text;
	if (!FFileHelper::LoadFileToString(Text, FilePath))
	{
		const FString Line = DisplayName + TEXT(": the file cannot be read");
		Asset->Errors.Add(Line);
		UE_LOG(LogTable, Error, TEXT("%s"), *Line);
	}
	else if (UDataTable* Table = ImportDataTableText(Text, DisplayName, Asset->AssetName, *Asset))
	{
		Table->SetFlags(RF_Standalone);
		Asset->Table = Table;
	}
	const FDataTableAsset* Result = Asset.get();
	Assets.Add(FilePath, MoveTemp(Asset));
	return Result;
}

UDataTable* FTableAssetLoader::ImportDataTableText(const FString& JsonText, const FString& DisplayName, FName AssetName,
	FDataTableAsset& OutAsset, UObject* Outer)
{
	OutAsset.AssetName = AssetName;
	auto Report = [&OutAsset, &DisplayName](bool bError, const FString& Message)
	{
		const FString Line = DisplayName + TEXT(": ") + Message;
		if (bError)
		{
			OutAsset.Errors.Add(Line);
			UE_LOG(LogTable, Error, TEXT("%s"), *Line);
		}
		else
		{
			OutAsset.Warnings.Add(Line);
			UE_LOG(LogTable, Warning, TEXT("%s"), *Line);
		}
	};
	TSharedPtr<FJsonObject> Document;
	FString ParseError;
	if (!FJsonSerializer::DeserializeObject(JsonText, Document, &ParseError) || !Document)
	{
		Report(true, FString::Printf(TEXT("not a valid DataTable file (%s); the DataTable is not loaded"),
			ParseError.IsEmpty() ? TEXT("the text is not a JSON object") : *ParseError));
		return nullptr;
	}
	const TArray<TSharedPtr<FJsonValue>>* Rows = nullptr;
	if (!Document->TryGetArrayField(TEXT("Rows"), Rows) || !Rows)
	{
		Report(true, TEXT("the file has no row list (\"Rows\"); the DataTable is not loaded"));
		return nullptr;
	}
	UDataTable* Table = NewObject<UDataTable>(Outer ? Outer : GetTransientPackage(), UDataTable::StaticClass(), AssetName);
	FString StructName;
	Document->TryGetStringField(TEXT("RowStruct"), StructName);
	const UScriptStruct* RowStruct = StructName.IsEmpty() ? nullptr : UScriptStruct::FindStruct(StructName);
	if (!RowStruct)
	{
		Report(false, StructName.IsEmpty()
			? FString(TEXT("the file names no row struct (\"RowStruct\"); its rows are not read"))
			: FString::Printf(TEXT("the row struct \"%s\" is not known; its rows are not read"), *StructName));
		return Table;
	}
	Table->SetRowStruct(RowStruct);
	TArray<FString> Problems;
	Table->CreateTableFromJsonRows(*Rows, Problems);
	for (const FString& Problem : Problems)
	{
		Report(true, Problem);
	}
	if (Rows->Num() == 0)
	{
		Report(false, TEXT("the DataTable holds no rows"));
	}
	return Table;
}

void FTableAssetLoader::UnloadAll()
{
	for (TPair<FString, TUniquePtr<FDataTableAsset>>& Pair : DataTableCache())
	{
		if (UDataTable* Table = Pair.Value->Table.Get())
		{
			Table->ClearFlags(RF_Standalone);
			Table->MarkAsGarbage();
		}
	}
	DataTableCache().Empty();
	for (TPair<FString, TUniquePtr<FTableAsset>>& Pair : Cache())
	{
		if (UQVTableBase* Table = Pair.Value->Table.Get())
		{
			Table->ClearFlags(RF_Standalone);
			Table->MarkAsGarbage();
		}
	}
	Cache().Empty();
}
