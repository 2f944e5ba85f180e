// A fresh content and saved folder per test, the default culture and an empty string-table registry.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Support/TempDir.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Config/Paths.h"
#include "Engine/Text/Internationalization.h"
#include "Engine/Text/StringTable.h"

class FTextTestBase : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Root = AwTest::MakeTempDir("aw_text");
		// An empty root would make the folders below relative to the working directory. A fatal
		// failure in SetUp also keeps the test body from running.
		ASSERT_FALSE(Root.empty());
		FPaths::SetProjectContentDir(FString((Root / "Content").string()));
		FPaths::SetProjectSavedDir(FString((Root / "Saved").string()));
		FPaths::SetProjectConfigDir(FString((Root / "Config").string()));
		GConfig->Reset();
		FStringTableRegistry::Get().Reset();
		FInternationalization::Get().ResetForTests();
	}

	void TearDown() override
	{
		// These singletons outlive the test, so a table or culture left in them would reach the
		// next one. The folder goes last, once the roots no longer point into it.
		FStringTableRegistry::Get().Reset();
		FInternationalization::Get().ResetForTests();
		FPaths::ResetRoots();
		GConfig->Reset();
		AwTest::RemoveTempDir(Root);
	}

	// Writes a file under the content folder ("StringTables/Short.csv").
	void WriteContent(const std::string& RelativePath, const std::string& Text)
	{
		const std::filesystem::path Path = Root / "Content" / RelativePath;
		std::filesystem::create_directories(Path.parent_path());
		// Binary mode keeps "\n" as one byte on every platform, and the temporary stream closes
		// the file at the end of the statement.
		std::ofstream(Path, std::ios::binary) << Text;
	}

	std::filesystem::path Root;
};
