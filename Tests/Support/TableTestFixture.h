// Fixtures of the table tests: a fresh content folder per test, tables imported from inline rows,
// and a table manager over the fixture's content.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Support/TempDir.h"
#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Table/TableAssetLoader.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Internationalization.h"
#include "Engine/Text/StringTable.h"

class FTableTestBase : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Root = AwTest::MakeTempDir("aw_tables");
		ASSERT_FALSE(Root.empty());
		FPaths::SetProjectContentDir(FString((Root / "Content").string()));
		FPaths::SetProjectSavedDir(FString((Root / "Saved").string()));
		std::filesystem::create_directories(Root / "Content" / "Tavik" / "Table" / "jsons");
		std::filesystem::create_directories(Root / "Content" / "Tavik" / "Table" / "DataTable");
		FStringTableRegistry::Get().Reset();
		FInternationalization::Get().ResetForTests();
	}

	void TearDown() override
	{
		DestroyManager();
		FTableAssetLoader::UnloadAll();
		AwObjectAssets::UnloadAll();
		FObjectSystem::CollectGarbage();
		FStringTableRegistry::Get().Reset();
		FInternationalization::Get().ResetForTests();
		FPaths::ResetRoots();
		AwTest::RemoveTempDir(Root);
	}

	// Writes a file under the content folder ("Tavik/Table/jsons/abuse.json").
	void WriteContent(const std::string& RelativePath, const std::string& Text)
	{
		const std::filesystem::path Path = Root / "Content" / RelativePath;
		std::filesystem::create_directories(Path.parent_path());
		std::ofstream(Path, std::ios::binary) << Text;
	}

	// A table file of the class with the rows (the JSON text of the row list's entries).
	static std::string TableText(const std::string& ClassName, const std::string& Rows)
	{
		return "{ \"Class\": \"" + ClassName + "\", \"Rows\": [" + Rows + "] }";
	}

	void WriteTable(const std::string& AssetName, const std::string& ClassName, const std::string& Rows)
	{
		WriteContent("Tavik/Table/jsons/" + AssetName + ".json", TableText(ClassName, Rows));
	}

	void WriteStrings(const std::string& TableName, const std::string& Rows)
	{
		WriteContent("StringTables/" + TableName + ".csv", "Key,SourceString\n" + Rows);
	}

	// Imports rows into a new table of T (not cached).
	template <typename T>
	T* Import(const std::string& Rows, FTableImportReport* OutReport = nullptr)
	{
		FTableImportReport Local;
		FTableImportReport& Report = OutReport ? *OutReport : Local;
		const FString Text(TableText(T::StaticClass()->GetName().GetStd(), Rows));
		UQVTableBase* Table = FTableAssetLoader::ImportText(Text, TEXT("test.json"), FName(TEXT("test")), Report);
		return Cast<T>(Table);
	}

	// A table manager over the fixture's content, initialised (its tables loaded).
	UTableManager* StartManager()
	{
		DestroyManager();
		Manager = NewObject<UTableManager>();
		Manager->Initialize(Collection);
		return Manager;
	}

	void DestroyManager()
	{
		if (Manager)
		{
			Manager->Deinitialize();
			Manager->MarkAsGarbage();
			Manager = nullptr;
		}
	}

	std::filesystem::path Root;
	UTableManager* Manager = nullptr;
	FSubsystemCollection<UGameInstanceSubsystem> Collection;
};
