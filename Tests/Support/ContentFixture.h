// The fixture of the tests over the game's own content: the source tree's Content folder with a
// table manager started on it. Skipped where the content is not there.
#pragma once

#include "Support/SourceTree.h"
#include "Support/TableTestFixture.h"

class FGameContentTest : public FTableTestBase
{
protected:
	void SetUp() override
	{
		FTableTestBase::SetUp();
		if (!AwTest::HasGameContent())
		{
			GTEST_SKIP() << "no game content at " << AwTest::GameContentDir().string();
		}
		FPaths::SetProjectContentDir(FString(AwTest::GameContentDir().string()));
		StartManager();
	}

	// Each named table file is there, imports without an error or a warning, has rows and was not
	// missed by the manager. Call through ASSERT_NO_FATAL_FAILURE.
	template <size_t N>
	void ExpectTablesLoadClean(const TCHAR* const (&Names)[N])
	{
		TMap<FName, const FTableAsset*> Assets;
		for (const FTableAsset* Asset : FTableAssetLoader::LoadTablesInPath(UTableManager::JsonTablePath()))
		{
			Assets.Add(Asset->AssetName, Asset);
		}
		for (const TCHAR* Name : Names)
		{
			const FTableAsset* const* Asset = Assets.Find(FName(Name));
			ASSERT_TRUE(Asset) << Name;
			ASSERT_TRUE((*Asset)->Table.IsValid()) << Name;
			EXPECT_GT((*Asset)->Table->GetNumRows(), 0) << Name;
			EXPECT_FALSE((*Asset)->Report.HasProblems()) << Name << ": " << *FString::Join((*Asset)->Report.Errors, TEXT("\n"))
				<< *FString::Join((*Asset)->Report.Warnings, TEXT("\n"));
			EXPECT_FALSE(Manager->GetLoadSummary().MissingTables.Contains(FName(Name))) << Name;
		}
	}
};
