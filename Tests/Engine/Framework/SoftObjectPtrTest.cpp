// Object assets by path and soft references to them: loading once, finding without loading, the
// refusals (bad paths, missing or broken files, other classes) and reloading after destruction.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Support/TempDir.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/AssetRegistry.h"
#include "Engine/Framework/PaperSprite.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Framework/Sound.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Platform/EngineEventLog.h"

namespace
{
	// Gives each test a temporary content folder holding one sprite asset, T_Hero, and loads from
	// it by game path. Loaded objects, the content root and the asset registry are process-wide,
	// so the fixture points the root at its folder first and undoes everything afterwards. Tests
	// add further JSON files through Write and then compare object addresses to tell a cached
	// object from a newly loaded one. Where an asset must be refused, direct loading and a soft
	// reference are both expected to give null.
	class FObjectAssetTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Root = AwTest::MakeTempDir("aw_assets");
			// With an empty root, the paths below would be relative to the working directory. A
			// failed ASSERT here also keeps the test body from running.
			ASSERT_FALSE(Root.empty());
			// Maps /Game onto this folder: /Game/UI/T_Hero is read from Content/UI/T_Hero.json.
			FPaths::SetProjectContentDir(FString((Root / "Content").string()));
			// No file exists for the texture path. The sprite loads all the same, because
			// SourceTexture is kept as text.
			Write("UI/T_Hero.json", R"({"Class": "PaperSprite", "SourceTexture": "/Game/UI/TX.TX", "SourceUV": {"X": 128, "Y": 0},
				"SourceDimension": {"X": 64, "Y": 32}})");
		}

		void TearDown() override
		{
			// Unloading comes before the collection, so that objects held only as loaded assets
			// can be collected. The content root is reset before its folder is deleted.
			AwObjectAssets::UnloadAll();
			FObjectSystem::CollectGarbage();
			FPaths::ResetRoots();
			AwTest::RemoveTempDir(Root);
		}

		void Write(const std::string& RelativePath, const std::string& Text)
		{
			const std::filesystem::path Path = Root / "Content" / RelativePath;
			std::filesystem::create_directories(Path.parent_path());
			// The stream is a temporary, closed at the end of this statement, so the text is on
			// disk before a test loads it. An existing file is replaced.
			std::ofstream(Path, std::ios::binary) << Text;
		}

		std::filesystem::path Root;
	};
}

TEST_F(FObjectAssetTest, AnAssetLoadsOnceWithItsFieldsAndIsFoundByEitherPathForm)
{
	// Has to come before the first load; afterwards the same call finds the sprite.
	EXPECT_EQ(FindObject<UPaperSprite>(TEXT("/Game/UI/T_Hero.T_Hero")), nullptr) << "finding never loads";
	UPaperSprite* Sprite = LoadObject<UPaperSprite>(nullptr, TEXT("/Game/UI/T_Hero.T_Hero"));
	ASSERT_NE(Sprite, nullptr);
	EXPECT_EQ(Sprite->GetFName(), FName(TEXT("T_Hero")));
	EXPECT_EQ(Sprite->SourceTexture, FString("/Game/UI/TX.TX"));
	EXPECT_EQ(Sprite->SourceUV, FVector2D(128.0, 0.0));
	EXPECT_EQ(Sprite->GetSourceSize(), FVector2D(64.0, 32.0));
	// The same object by the package path, another letter case or a type in front.
	for (const TCHAR* Path : {TEXT("/Game/UI/T_Hero"), TEXT("/game/ui/t_hero.T_HERO"), TEXT("PaperSprite'/Game/UI/T_Hero.T_Hero'")})
	{
		// Comparing addresses proves that no spelling of the path creates a second object.
		EXPECT_EQ(FindObject<UPaperSprite>(Path), Sprite) << *FString(Path);
		EXPECT_EQ(LoadObject<UPaperSprite>(nullptr, Path), Sprite) << *FString(Path);
	}
	// The sprite is loaded at this point, so the null comes from the class filter and not from a
	// missing object.
	EXPECT_EQ(StaticFindObject(USoundCue::StaticClass(), TEXT("/Game/UI/T_Hero.T_Hero")), nullptr) << "of another class";
}

TEST_F(FObjectAssetTest, WhatGivesNoObjectGivesNullNeverACrash)
{
	Write("UI/Broken.json", "{\"Class\": \"PaperSprite\", ");
	Write("UI/NoClass.json", R"({"SourceTexture": "/Game/UI/TX.TX"})");
	Write("UI/Unknown.json", R"({"Class": "NoSuchClass"})");
	Write("UI/Abstract.json", R"({"Class": "Subsystem"})");
	Write("UI/Sound.json", R"({"Class": "SoundCue"})");
	Write("UI/Array.json", R"([1, 2])");
	// This file really exists one level above UI. The "/Game/UI/../Outside" case therefore gets
	// null because the path is refused, not because nothing is there.
	Write("Outside.json", R"({"Class": "PaperSprite"})");
	struct FCase
	{
		const TCHAR* Path;
		const char* Why;
	};
	// Several cases name the existing T_Hero file on purpose, so that only the path can be the
	// reason for the refusal: a wrong object name, the _C suffix of a class, another mount point
	// or none.
	const FCase Cases[] = {
		{TEXT("/Game/UI/Missing.Missing"), "no file"},
		{TEXT("/Game/UI/Broken.Broken"), "not JSON"},
		{TEXT("/Game/UI/Array.Array"), "not an object"},
		{TEXT("/Game/UI/NoClass.NoClass"), "no class"},
		{TEXT("/Game/UI/Unknown.Unknown"), "unknown class"},
		{TEXT("/Game/UI/Abstract.Abstract"), "abstract class"},
		{TEXT("/Game/UI/Sound.Sound"), "another class"},
		{TEXT("/Game/UI/T_Hero.Other"), "an object the asset does not hold"},
		{TEXT("/Game/UI/T_Hero.T_Hero_C"), "a class path"},
		{TEXT("/Game/UI/../Outside.Outside"), "leaves its folder"},
		{TEXT("/Engine/UI/T_Hero.T_Hero"), "another mount point"},
		{TEXT("UI/T_Hero.T_Hero"), "no mount point"},
		{TEXT(""), "empty"},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(LoadObject<UPaperSprite>(nullptr, Case.Path), nullptr) << Case.Why;
		// The same path goes through a soft reference, which must refuse just as quietly and stay
		// invalid after the attempt.
		const TSoftObjectPtr<UPaperSprite> Soft{FString(Case.Path)};
		EXPECT_EQ(Soft.LoadSynchronous(), nullptr) << Case.Why;
		EXPECT_FALSE(Soft.IsValid()) << Case.Why;
	}
	// The sound asset did load, as what it is.
	EXPECT_NE(LoadObject<USoundCue>(nullptr, TEXT("/Game/UI/Sound.Sound")), nullptr);
}

TEST_F(FObjectAssetTest, AFieldThatDoesNotFitKeepsItsDefault)
{
	Write("UI/Odd.json", R"({"Class": "PaperSprite", "SourceTexture": 5, "SourceDimension": {"X": "wide", "Y": 8}, "Extra": 1})");
	UPaperSprite* Sprite = LoadObject<UPaperSprite>(nullptr, TEXT("/Game/UI/Odd.Odd"));
	ASSERT_NE(Sprite, nullptr);
	// Each component is judged alone: "wide" is no number, so X stays 0, while Y takes its 8. The
	// numeric SourceTexture and the unknown Extra field do not stop the load either.
	EXPECT_EQ(Sprite->SourceDimension, FVector2D(0.0, 8.0));
}

TEST_F(FObjectAssetTest, ASoftReferenceRemembersItsObjectAndReloadsOnceItIsGone)
{
	const TSoftObjectPtr<UPaperSprite> Soft{FString(TEXT("/Game/UI/T_Hero.T_Hero"))};
	EXPECT_FALSE(Soft.IsNull());
	// Pending means that a path is set but its object is not loaded. Get only looks, so it answers
	// null here until LoadSynchronous has run.
	EXPECT_TRUE(Soft.IsPending());
	EXPECT_EQ(Soft.Get(), nullptr);
	EXPECT_EQ(Soft.GetAssetName(), FString("T_Hero"));
	UPaperSprite* Sprite = Soft.LoadSynchronous();
	ASSERT_NE(Sprite, nullptr);
	EXPECT_EQ(Soft.Get(), Sprite);
	// A copy, or another reference to the same path, finds the loaded object without loading.
	const TSoftObjectPtr<UPaperSprite> Copy = Soft;
	EXPECT_EQ(Copy.Get(), Sprite);
	// Built from the package path alone, without ".T_Hero", and still resolves to the same object.
	EXPECT_EQ(TSoftObjectPtr<UPaperSprite>(FString(TEXT("/Game/UI/T_Hero"))).Get(), Sprite);
	EXPECT_TRUE(Copy == Soft);

	Sprite->MarkAsGarbage();
	// The object is only marked and not yet collected, so the reference has to check its state and
	// not just whether it still remembers a pointer.
	EXPECT_EQ(Soft.Get(), nullptr) << "a destroyed object is not answered";
	FObjectSystem::CollectGarbage();
	UPaperSprite* Again = Soft.LoadSynchronous();
	ASSERT_NE(Again, nullptr);
	// Checked for validity and not compared with Sprite, which may have been freed by the
	// collection and whose address could be used again.
	EXPECT_TRUE(IsValid(Again));

	TSoftObjectPtr<UPaperSprite> Empty;
	EXPECT_TRUE(Empty.IsNull());
	// Without a path there is nothing to wait for, so an empty reference is null but not pending.
	EXPECT_FALSE(Empty.IsPending());
	EXPECT_EQ(Empty.LoadSynchronous(), nullptr);
}

TEST_F(FObjectAssetTest, AnotherContentFolderHasItsOwnObjects)
{
	UPaperSprite* First = LoadObject<UPaperSprite>(nullptr, TEXT("/Game/UI/T_Hero.T_Hero"));
	ASSERT_NE(First, nullptr);
	const std::filesystem::path Other = AwTest::MakeTempDir("aw_assets_other");
	std::filesystem::create_directories(Other / "UI");
	// Same game path, different size: 1 x 1 here against 64 x 32 in the fixture's file, so the
	// fields show which folder an object came from.
	std::ofstream(Other / "UI" / "T_Hero.json") << R"({"Class": "PaperSprite", "SourceDimension": {"X": 1, "Y": 1}})";
	FPaths::SetProjectContentDir(FString(Other.string()));
	// The first sprite was loaded under this very path, but from the other folder, so it must not
	// be found now.
	EXPECT_EQ(FindObject<UPaperSprite>(TEXT("/Game/UI/T_Hero.T_Hero")), nullptr);
	UPaperSprite* Second = LoadObject<UPaperSprite>(nullptr, TEXT("/Game/UI/T_Hero.T_Hero"));
	ASSERT_NE(Second, nullptr);
	// First is compared by address only; nothing reads through it after the switch.
	EXPECT_NE(Second, First);
	EXPECT_EQ(Second->SourceDimension, FVector2D(1.0, 1.0));
	// TearDown removes only Root, so this second folder is deleted here.
	AwTest::RemoveTempDir(Other);
}

TEST_F(FObjectAssetTest, ASoftReferenceMadeFromALoadedAssetNamesItsPath)
{
	UPaperSprite* Sprite = LoadObject<UPaperSprite>(nullptr, TEXT("/Game/UI/T_Hero.T_Hero"));
	ASSERT_NE(Sprite, nullptr);
	const TSoftObjectPtr<UPaperSprite> FromObject(Sprite);
	EXPECT_EQ(FromObject.ToString(), FString("/Game/UI/T_Hero.T_Hero"));
	EXPECT_EQ(FromObject.Get(), Sprite);
	// Created directly and not read from a file, so there is no asset path for a soft reference to
	// take.
	UPaperSprite* NotAnAsset = NewObject<UPaperSprite>(GetTransientPackage());
	const TSoftObjectPtr<UPaperSprite> FromOther(NotAnAsset);
	EXPECT_TRUE(FromOther.IsNull()) << "an object that is no loaded asset has no path";
	EXPECT_EQ(FromOther.Get(), nullptr);
	// Leaves the object to the collection in TearDown.
	NotAnAsset->MarkAsGarbage();
}

TEST_F(FObjectAssetTest, TheAssetRegistryListsAFoldersObjectAssetsAfterAScan)
{
	Write("UI/Icons/T_Gold.json", R"({"Class": "PaperSprite"})");
	// A table file and a broken one sit in the scanned folder; both must be missing from every
	// result below.
	Write("UI/Table/Items.json", R"({"Class": "ItemsTable", "Rows": []})");
	Write("UI/Broken.json", "not json");
	IAssetRegistry& Registry = FModuleManager::LoadModuleChecked<FAssetRegistryModule>(FName("AssetRegistry")).Get();
	// The registry and the log are shared by the whole process. Scans from earlier tests are
	// dropped and the log emptied, so that the first query finds nothing and the final count is
	// exact.
	Registry.Reset();
	FEngineEventLog::Get().Clear();
	TArray<FAssetData> Before;
	Registry.GetAssetsByPath(FName("/Game/UI"), Before, true);
	EXPECT_TRUE(Before.IsEmpty()) << "nothing is known before a scan";
	Registry.ScanPathsSynchronous({TEXT("/Game/UI/")}, false, false);

	const struct
	{
		const char* Path;
		bool bRecursive;
		TArray<FString> Expected;
	} Cases[] = {
		{"/Game/UI/", true, {"/Game/UI/Icons/T_Gold.T_Gold", "/Game/UI/T_Hero.T_Hero"}},
		{"/Game/UI", false, {"/Game/UI/T_Hero.T_Hero"}},
		{"/Game/UI/Icons", false, {"/Game/UI/Icons/T_Gold.T_Gold"}},
		{"/Game/Other", true, {}},
	};
	for (const auto& Case : Cases)
	{
		TArray<FAssetData> Assets;
		Registry.GetAssetsByPath(FName(Case.Path), Assets, Case.bRecursive);
		TArray<FString> Paths;
		for (const FAssetData& Asset : Assets)
		{
			Paths.Add(Asset.ObjectPath);
		}
		// The registry's own order is not part of the check. Sorted, Icons/T_Gold comes before
		// T_Hero, as in the expected list.
		Paths.Sort();
		EXPECT_EQ(Paths, Case.Expected) << Case.Path << " (tables and broken files are not listed)";
	}
	TArray<FAssetData> Icons;
	Registry.GetAssetsByPath(FName("/Game/UI/Icons"), Icons);
	ASSERT_EQ(Icons.Num(), 1);
	EXPECT_EQ(Icons[0].AssetClass, FName("PaperSprite"));
	// Both calls must give one and the same object, so GetAsset shares the loaded assets with
	// LoadObject.
	EXPECT_EQ(Icons[0].GetAsset(), LoadObject<UPaperSprite>(nullptr, TEXT("/Game/UI/Icons/T_Gold.T_Gold"))) << "GetAsset loads it";
	// The six queries are the one before the scan, the four cases and the one for Icons; with the
	// scan that makes 7.
	EXPECT_EQ(FEngineEventLog::Get().Count("AssetRegistry"), 7) << "one scan and six queries recorded";
	// Forgets the scanned assets, whose files TearDown is about to delete.
	Registry.Reset();
}
