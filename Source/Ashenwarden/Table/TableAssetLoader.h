// FTableAssetLoader: turns the table files under the content folder into table assets.
//
// A table asset is a JSON file "<Content>/<path>/<AssetName>.json" holding an object with the class
// of the table and its rows in the table's own row format:
//
//     { "Class": "MissionPassesTable", "Rows": [ { "nID": 1, "szMissionKind": "Battle", ... }, ... ] }
//
// Loading one creates a table object of that class named after the file and runs the import steps
// of UQVTableBase on the rows (InitLoad, LoadTableElement per row, EndLoad, CheckData), then its
// PostLoad. Like an engine asset, a table is loaded once per file and then kept for the whole run: a
// second request (a reload of the table manager, a restart of the game) answers with the same
// object, so pointers into its rows stay valid.
//
// The rows of a file are parsed one at a time and imported as they come, so loading a large table
// never holds its whole text as one JSON document; a file whose shape the row scan does not
// recognise is read as one document instead, with the same result.
//
// Bad files never stop the game. A file that is not valid JSON, names no table class or an unknown
// one, or has no row list is reported (file and reason) and gives no table; bad rows and cells are
// reported by the readers and skipped or read as their defaults.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

// One table file and what loading it gave.
struct FTableAsset
{
	// The asset's name: the file name without its extension ("missionpasses").
	FName AssetName;
	// The file's full path.
	FString FilePath;
	// Null when the file gave no table (or once the table has been destroyed).
	TWeakObjectPtr<UQVTableBase> Table;
	FTableImportReport Report;
};

class UDataTable;

// One DataTable file and what loading it gave.
struct FDataTableAsset
{
	// The file name without its extension ("DT_Sounds").
	FName AssetName;
	FString FilePath;
	// Null when the file gave no DataTable.
	TWeakObjectPtr<UDataTable> Table;
	TArray<FString> Errors;
	TArray<FString> Warnings;
};

class FTableAssetLoader
{
public:
	// Every table file directly in the content folder GamePath ("/Game/Tavik/Table/jsons"), in the
	// order of their names; files that gave no table are listed too (with a null table).
	static TArray<const FTableAsset*> LoadTablesInPath(const FString& GamePath);

	// One table by object path ("/Game/Tavik/Table/jsons/guidequestloop.guidequestloop") or by
	// package path ("/Game/Tavik/Table/jsons/GuideQuestLoop"). Null when there is no such file or
	// it gives no table.
	static UQVTableBase* LoadTable(const FString& ObjectPath);
	template <typename T>
	static T* LoadTable(const FString& ObjectPath)
	{
		return Cast<T>(LoadTable(ObjectPath));
	}

	// Imports the text of a table file. DisplayName names the file in messages; AssetName names the
	// object. Null when the text gives no table (OutReport says why). The table belongs to Outer
	// (the transient package when null) and is not cached.
	static UQVTableBase* ImportText(const FString& JsonText, const FString& DisplayName, FName AssetName,
		FTableImportReport& OutReport, UObject* Outer = nullptr);

	// Runs the import steps of a new table of Class over Rows (JSON objects; other values are
	// reported and skipped). Null for a class that is not a table class.
	static UQVTableBase* ImportRows(UClass* Class, const TArray<TSharedPtr<FJsonValue>>& Rows, const FString& DisplayName,
		FName AssetName, FTableImportReport& OutReport, UObject* Outer = nullptr);

	// The folder of a "/Game/..." path under the content root, matching each part of the path
	// without regard to letter case. False for a path outside "/Game/", one with "." or ".." parts,
	// or one with no such folder.
	static bool ResolveGameDirectory(const FString& GamePath, FString& OutDirectory);

	// Every DataTable file directly in the content folder GamePath, in the order of their names. A
	// DataTable file is an object with the name of its row struct and its rows:
	//     { "RowStruct": "SoundDTRow", "Rows": [ { "Name": "UI_BtnClick", ... }, ... ] }
	// A row struct that no code registers gives a DataTable without a row struct (its rows unread).
	static TArray<const FDataTableAsset*> LoadDataTablesInPath(const FString& GamePath);
	// Reads the text of a DataTable file into a new DataTable (not cached); null when the text is
	// not a DataTable file.
	static UDataTable* ImportDataTableText(const FString& JsonText, const FString& DisplayName, FName AssetName,
		FDataTableAsset& OutAsset, UObject* Outer = nullptr);

	// Destroys every cached table and forgets the files (tests that change the content).
	static void UnloadAll();

	// The file of a table as messages name it: its path under the content root.
	static FString DisplayNameOf(const FString& FilePath);

private:
	static const FTableAsset* LoadFile(const FString& FilePath);
	static const FDataTableAsset* LoadDataTableFile(const FString& FilePath);
};
