// Asset paths resolve ignoring case to files under the content folder, and never outside it.
#include <filesystem>

#include "ConfigTestSupport.h"
#include "Engine/Config/AssetPaths.h"

namespace
{
	// Checks on a real folder tree that asset paths are split into parts, mapped to files and
	// listed by folder. SetUp writes the tree under Root, with two links that lead out of it, and
	// the fixture tests ask FAssetPaths about it. Expected names are built from the same Root, so
	// results are compared as full paths. The parse test works on text alone and needs no files.
	class AssetPathsTest : public FTempProjectTest
	{
	protected:
		void SetUp() override
		{
			// The base SetUp has to run first: it creates Root, and WriteFile and the links below
			// all build on it.
			FTempProjectTest::SetUp();
			WriteFile("Content/Tavik/Table/jsons/Items.json", "{}");
			WriteFile("Content/Tavik/Table/jsons/MissionPasses.json", "{}");
			WriteFile("Content/Tavik/Table/jsons/notes.txt", "x");
			WriteFile("Content/Tavik/Table/jsons/Old/Stages.json", "{}");
			WriteFile("Content/Tavik/Characters/Player/AI/BT_Player.json", "{}");
			WriteFile("Content/UI/Common/WL_MessageLine.json", "{}");
			WriteFile("Content/StringTables/ShortStrings.csv", "Key,SourceString\n");
			WriteFile("Secret.json", "{}");
			// Both links sit inside Content but lead out of it: Escape.json to a file beside
			// Content, Outside to the project folder itself. Their names look harmless as text, so
			// a refusal has to come from where the link leads. WriteFile has already made
			// Content/UI/Common, which create_symlink would not do.
			std::filesystem::create_symlink(Root / "Secret.json", Root / "Content/UI/Common/Escape.json");
			std::filesystem::create_directory_symlink(Root, Root / "Content/Outside");
		}

		std::string Content(const std::string& Relative) const { return (Root / "Content" / Relative).generic_string(); }
	};
}

TEST(AssetPathParse, Forms)
{
	struct FCase
	{
		const char* Path;
		const char* Type;
		const char* Package;
		const char* Asset;
		const char* Object;
		bool bClass;
	};
	// Without a dot the object takes the asset's name. A trailing _C marks a class and stays in
	// the object name. In " /Game//X/Y.Y:Sub " the outer spaces go, the double slash becomes one
	// and the part after the colon is dropped, which leaves package /Game/X/Y and object Y.
	const FCase Cases[] = {
		{"/Game/Tavik/Table/jsons/Items", "", "/Game/Tavik/Table/jsons/Items", "Items", "Items", false},
		{"/Game/UI/Common/WL_Box.WL_Box", "", "/Game/UI/Common/WL_Box", "WL_Box", "WL_Box", false},
		{"/Game/UI/Common/WL_Box.WL_Box_C", "", "/Game/UI/Common/WL_Box", "WL_Box", "WL_Box_C", true},
		{"WidgetBlueprint'/Game/Tavik/UI/Lobby/WL_Wait.WL_Wait_C'", "WidgetBlueprint", "/Game/Tavik/UI/Lobby/WL_Wait", "WL_Wait", "WL_Wait_C", true},
		{"/game/tavik/characters/player/ai/bt_player.bt_player", "", "/game/tavik/characters/player/ai/bt_player", "bt_player", "bt_player", false},
		{" /Game//X/Y.Y:Sub ", "", "/Game/X/Y", "Y", "Y", false},
		{"/Script/Engine.Actor", "", "/Script/Engine", "Engine", "Actor", false},
	};
	for (const FCase& Case : Cases)
	{
		FAssetPathParts Parts;
		ASSERT_TRUE(FAssetPaths::Parse(Case.Path, Parts)) << Case.Path;
		EXPECT_EQ(Parts.TypeName.GetStd(), Case.Type) << Case.Path;
		EXPECT_EQ(Parts.PackagePath.GetStd(), Case.Package) << Case.Path;
		EXPECT_EQ(Parts.AssetName.GetStd(), Case.Asset) << Case.Path;
		EXPECT_EQ(Parts.ObjectName.GetStd(), Case.Object) << Case.Path;
		EXPECT_EQ(Parts.bIsClass, Case.bClass) << Case.Path;
	}
	// In turn: empty, no leading slash, dot segments, a backslash, a final "..", a quote that is
	// never closed, the mount point with no asset, and a dot with no object name after it.
	const char* Refused[] = {"", "Game/X", "/Game/../X", "/Game/X/./Y", "/Game\\X", "/Game/X/..", "Type'/Game/X", "/Game", "/Game/X."};
	for (const char* Path : Refused)
	{
		FAssetPathParts Parts;
		FString Error;
		EXPECT_FALSE(FAssetPaths::Parse(Path, Parts, &Error)) << Path;
		EXPECT_FALSE(Error.IsEmpty()) << Path;
	}
	// The last segment is repeated as the object name.
	EXPECT_EQ(FAssetPaths::ToObjectPath(TEXT("/Game/X/Y")).GetStd(), "/Game/X/Y.Y");
}

TEST_F(AssetPathsTest, ResolvesIgnoringCase)
{
	struct FCase
	{
		const char* Path;
		const char* Extension;
		const char* File;
	};
	// The extension may come with or without its dot and in any case. The result carries the
	// spelling found on disk, so missionpasses gives MissionPasses.json, a name that also opens on
	// a case-sensitive file system.
	const FCase Cases[] = {
		{"/Game/Tavik/Table/jsons/Items", ".json", "Tavik/Table/jsons/Items.json"},
		{"/game/tavik/table/JSONS/missionpasses.missionpasses", "json", "Tavik/Table/jsons/MissionPasses.json"},
		{"/game/tavik/characters/player/ai/bt_player.bt_player", ".json", "Tavik/Characters/Player/AI/BT_Player.json"},
		{"WidgetBlueprint'/Game/UI/Common/WL_MessageLine.WL_MessageLine_C'", ".json", "UI/Common/WL_MessageLine.json"},
		{"/Game/StringTables/ShortStrings.ShortStrings", ".CSV", "StringTables/ShortStrings.csv"},
	};
	for (const FCase& Case : Cases)
	{
		FString File;
		FString Error;
		EXPECT_TRUE(FAssetPaths::ResolveFile(Case.Path, Case.Extension, File, &Error)) << Case.Path << ": " << *Error;
		EXPECT_EQ(File.GetStd(), Content(Case.File)) << Case.Path;
	}
	FString Folder;
	EXPECT_TRUE(FAssetPaths::ResolveFolder(TEXT("/game/TAVIK/table/jsons"), Folder));
	EXPECT_EQ(Folder.GetStd(), Content("Tavik/Table/jsons"));
}

TEST_F(AssetPathsTest, RefusesPathsThatLeaveTheContentFolder)
{
	const char* Paths[] = {
		"/Game/../Secret",                    // climbs out
		"/Game/Tavik/../../Secret.Secret",    // climbs out further down
		"/Secret",                            // no mount point
		"/Game/UI/Common/Escape.Escape",      // a link to a file outside
		"/Game/Outside/Secret.Secret",        // a folder link to outside
		"/etc/passwd",
		"/Engine/Secret",
		"/Game/Tavik/Table/jsons/Nope",       // simply missing
		"/Game/Tavik/Table/jsons/notes",      // wrong extension
	};
	for (const char* Path : Paths)
	{
		// The marker text shows that a refused path leaves the output as the caller had it.
		FString File = TEXT("unchanged");
		FString Error;
		EXPECT_FALSE(FAssetPaths::ResolveFile(Path, ".json", File, &Error)) << Path;
		EXPECT_EQ(File.GetStd(), "unchanged") << Path;
		EXPECT_FALSE(Error.IsEmpty()) << Path;
	}
	FString Folder;
	// Content/Outside does lead to an existing folder, so this refusal is about its place and not
	// about a missing folder.
	EXPECT_FALSE(FAssetPaths::ResolveFolder(TEXT("/Game/Outside"), Folder));
	EXPECT_FALSE(FAssetPaths::ResolveFolder(TEXT("/Game/.."), Folder));
}

TEST_F(AssetPathsTest, ObjectLibraryOfAFolder)
{
	TArray<FAssetFileInfo> Assets;
	ASSERT_TRUE(FAssetPaths::ListAssets(TEXT("/Game/tavik/table/jsons"), TEXT(".json"), Assets));
	// Old/Stages.json is left out because the listing does not go into subfolders by default, and
	// notes.txt because of its extension.
	ASSERT_EQ(Assets.Num(), 2);
	EXPECT_EQ(Assets[0].AssetName.ToString().GetStd(), "Items");
	EXPECT_EQ(Assets[0].ObjectPath.GetStd(), "/Game/Tavik/Table/jsons/Items.Items");
	EXPECT_EQ(Assets[0].Filename.GetStd(), Content("Tavik/Table/jsons/Items.json"));
	EXPECT_EQ(Assets[1].AssetName, FName(TEXT("missionpasses")));

	ASSERT_TRUE(FAssetPaths::ListAssets(TEXT("/Game/Tavik/Table/jsons"), TEXT("json"), Assets, true));
	// Assets still held two entries before this call, so a count of 3 and not 5 shows that the
	// list is replaced, not extended.
	ASSERT_EQ(Assets.Num(), 3);
	EXPECT_EQ(Assets[2].ObjectPath.GetStd(), "/Game/Tavik/Table/jsons/Old/Stages.Stages");

	// Links that lead outside are not listed.
	ASSERT_TRUE(FAssetPaths::ListAssets(TEXT("/Game/UI/Common"), TEXT(".json"), Assets));
	ASSERT_EQ(Assets.Num(), 1);
	EXPECT_EQ(Assets[0].AssetName.ToString().GetStd(), "WL_MessageLine");

	EXPECT_FALSE(FAssetPaths::ListAssets(TEXT("/Game/NoSuchFolder"), TEXT(".json"), Assets));
	// Unlike ResolveFile, a failed listing changes its output: the one entry from the call before
	// is gone.
	EXPECT_EQ(Assets.Num(), 0);
}
