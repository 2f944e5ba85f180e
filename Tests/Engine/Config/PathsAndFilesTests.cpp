// Folder roots, path text helpers and whole-file reads and atomic writes.
#include <sys/stat.h>

#include "ConfigTestSupport.h"
#include "Engine/Config/FileHelper.h"

using FPathsAndFilesTest = FTempProjectTest;

TEST_F(FPathsAndFilesTest, RootsFollowTheProjectFolderUnlessSetOnTheirOwn)
{
	const std::string Base = Root.string() + "/";
	EXPECT_EQ(FPaths::ProjectDir().GetStd(), Base);
	EXPECT_EQ(FPaths::ProjectContentDir().GetStd(), Base + "Content/");
	EXPECT_EQ(FPaths::ProjectConfigDir().GetStd(), Base + "Config/");
	EXPECT_EQ(FPaths::ProjectSavedDir().GetStd(), Base + "Saved/");
	EXPECT_EQ(FPaths::ProjectLogDir().GetStd(), Base + "Saved/Logs/");
	EXPECT_EQ(FPaths::GeneratedConfigDir().GetStd(), Base + "Saved/Config/");
	FPaths::SetProjectSavedDir(FString(Base + "Elsewhere/./Saves"));
	EXPECT_EQ(FPaths::ProjectSavedDir().GetStd(), Base + "Elsewhere/Saves/");
	EXPECT_EQ(FPaths::ProjectContentDir().GetStd(), Base + "Content/");
}

TEST(Paths, TextHelpers)
{
	EXPECT_EQ(FPaths::Combine(TEXT("a/"), TEXT("/b"), TEXT(""), TEXT("c.json")).GetStd(), "a/b/c.json");
	EXPECT_EQ(FPaths::Combine(TEXT(""), TEXT("b")).GetStd(), "b");
	EXPECT_EQ(FPaths::GetExtension(TEXT("d.x/name.tar.gz")).GetStd(), "gz");
	EXPECT_EQ(FPaths::GetExtension(TEXT("d.x/name"), true).GetStd(), "");
	EXPECT_EQ(FPaths::GetExtension(TEXT("name.json"), true).GetStd(), ".json");
	EXPECT_EQ(FPaths::GetCleanFilename(TEXT("a/b\\c.txt")).GetStd(), "c.txt");
	EXPECT_EQ(FPaths::GetBaseFilename(TEXT("a.b/c.txt")).GetStd(), "c");
	EXPECT_EQ(FPaths::GetBaseFilename(TEXT("a.b/c"), false).GetStd(), "a.b/c");
	EXPECT_EQ(FPaths::GetPath(TEXT("a/b/c.txt")).GetStd(), "a/b");
	EXPECT_EQ(FPaths::ChangeExtension(TEXT("a/b.log"), TEXT("txt")).GetStd(), "a/b.txt");

	struct FCase
	{
		const char* In;
		bool bOk;
		const char* Out;
	};
	const FCase Cases[] = {
		{"a/./b/../c", true, "a/c"},
		{"/x/y/../../z/", true, "/z/"},
		{"a\\b\\..\\c", true, "a/c"},
		{"../a", false, ""},
		{"/a/../..", false, ""},
	};
	for (const FCase& Case : Cases)
	{
		FString Path = Case.In;
		EXPECT_EQ(FPaths::CollapseRelativeDirectories(Path), Case.bOk) << Case.In;
		if (Case.bOk)
		{
			EXPECT_EQ(Path.GetStd(), Case.Out) << Case.In;
		}
	}
	EXPECT_TRUE(FPaths::IsUnderDirectory(TEXT("/p/Content/x.json"), TEXT("/p/Content/")));
	EXPECT_TRUE(FPaths::IsUnderDirectory(TEXT("/p/Content"), TEXT("/p/Content")));
	EXPECT_FALSE(FPaths::IsUnderDirectory(TEXT("/p/ContentX/x.json"), TEXT("/p/Content")));
	EXPECT_FALSE(FPaths::IsUnderDirectory(TEXT("/p/Content/../x.json"), TEXT("/p/Content")));
}

TEST_F(FPathsAndFilesTest, LoadFileToStringHandlesByteOrderMarks)
{
	WriteFile("utf8.txt", "\xEF\xBB\xBFhi");
	WriteFile("utf16le.txt", std::string("\xFF\xFEh\0\x5C\xD5", 6));
	FString Text;
	EXPECT_TRUE(FFileHelper::LoadFileToString(Text, FString((Root / "utf8.txt").string())));
	EXPECT_EQ(Text.GetStd(), "hi");
	EXPECT_TRUE(FFileHelper::LoadFileToString(Text, FString((Root / "utf16le.txt").string())));
	EXPECT_EQ(Text.GetStd(), "h\xED\x95\x9C");
	EXPECT_FALSE(FFileHelper::LoadFileToString(Text, FString((Root / "missing.txt").string())));
	EXPECT_FALSE(FFileHelper::LoadFileToString(Text, FString(Root.string())));
}

TEST_F(FPathsAndFilesTest, AtomicWriteReplacesWholeFilesOnly)
{
	const FString Target((Root / "Saved/deep/file.txt").string());
	EXPECT_TRUE(FFileHelper::SaveStringToFile(TEXT("first"), Target));
	FString Text;
	EXPECT_TRUE(FFileHelper::LoadFileToString(Text, Target));
	EXPECT_EQ(Text.GetStd(), "first");

	// Stopped between the finished temporary file and the rename, as by a crash.
	FAtomicWriteOptions Interrupted;
	Interrupted.BeforeRename = [] { return false; };
	FString Error;
	EXPECT_FALSE(FFileHelper::WriteFileAtomically("second", Target, &Error, Interrupted));
	EXPECT_FALSE(Error.IsEmpty());
	EXPECT_TRUE(FFileHelper::LoadFileToString(Text, Target));
	EXPECT_EQ(Text.GetStd(), "first");

	FAtomicWriteOptions Private;
	Private.Mode = 0600;
	EXPECT_TRUE(FFileHelper::WriteFileAtomically("third", Target, &Error, Private));
	EXPECT_TRUE(FFileHelper::LoadFileToString(Text, Target));
	EXPECT_EQ(Text.GetStd(), "third");
	EXPECT_FALSE(Exists("Saved/deep/file.txt.tmp"));
	struct stat Info;
	ASSERT_EQ(::stat(*Target, &Info), 0);
	EXPECT_EQ(Info.st_mode & 0777, 0600u);

	// A target that cannot be written (a folder is in the way) fails cleanly.
	std::filesystem::create_directories(Root / "Saved/blocked");
	EXPECT_FALSE(FFileHelper::WriteFileAtomically("x", FString((Root / "Saved/blocked").string()), &Error));
	EXPECT_TRUE(std::filesystem::is_directory(Root / "Saved/blocked"));
}

TEST_F(FPathsAndFilesTest, FileManagerOperations)
{
	IFileManager& Files = IFileManager::Get();
	WriteFile("d/b.json", "1");
	WriteFile("d/a.json", "22");
	WriteFile("d/c.txt", "3");
	WriteFile("d/sub/e.json", "4");
	TArray<FString> Names;
	Files.FindFiles(Names, FString((Root / "d").string()), TEXT(".json"));
	EXPECT_EQ(Names, (TArray<FString>{TEXT("a.json"), TEXT("b.json")}));
	TArray<FString> All;
	Files.FindFilesRecursive(All, FString((Root / "d").string()), TEXT("*.JSON"), true, false);
	EXPECT_EQ(All.Num(), 3);
	EXPECT_EQ(Files.FileSize(FString((Root / "d/a.json").string())), 2);
	EXPECT_EQ(Files.FileSize(FString((Root / "d/none").string())), -1);
	EXPECT_TRUE(Files.Move(FString((Root / "e/moved.json").string()), FString((Root / "d/a.json").string())));
	EXPECT_TRUE(Exists("e/moved.json"));
	EXPECT_FALSE(Files.Move(FString((Root / "e/moved.json").string()), FString((Root / "d/b.json").string()), false));
	EXPECT_TRUE(Files.Delete(FString((Root / "d/b.json").string())));
	EXPECT_FALSE(Files.Delete(FString((Root / "d/b.json").string()), true));
	EXPECT_TRUE(Files.MakeDirectory(FString((Root / "x/y/z").string()), true));
	EXPECT_GT(Files.GetTimeStamp(FString((Root / "d/c.txt").string())).GetTicks(), FDateTime(2020, 1, 1).GetTicks());
}
