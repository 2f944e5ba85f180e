// A fresh project folder per test: Content/, Config/ and Saved/ under a new temporary folder,
// with FPaths and GConfig pointed at it for the test's duration.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Support/TempDir.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Config/Paths.h"

class FTempProjectTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		const ::testing::TestInfo* Info = ::testing::UnitTest::GetInstance()->current_test_info();
		Root = AwTest::MakeTempDir(std::string("aw_") + Info->test_suite_name());
		ASSERT_FALSE(Root.empty());
		FPaths::SetProjectDir(FString(Root.string()));
		GConfig->Reset();
		GConfig->ClearOverrides();
	}

	void TearDown() override
	{
		GConfig->Reset();
		GConfig->ClearOverrides();
		FPaths::ResetRoots();
		AwTest::RemoveTempDir(Root);
	}

	// Writes a file relative to the project folder, making its folders.
	void WriteFile(const std::string& Relative, const std::string& Text) const
	{
		const std::filesystem::path Path = Root / Relative;
		std::filesystem::create_directories(Path.parent_path());
		std::ofstream(Path, std::ios::binary) << Text;
	}

	std::string ReadFile(const std::string& Relative) const
	{
		std::ifstream File(Root / Relative, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
	}

	bool Exists(const std::string& Relative) const { return std::filesystem::exists(Root / Relative); }

	std::filesystem::path Root;
};
