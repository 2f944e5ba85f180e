// Folder roots, path text helpers and whole-file reads and atomic writes.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
	// The "./" is taken out and a closing slash is added. From here on the saved folder no longer
	// follows the project folder, while the content folder still does. The roots are global, so
	// TearDown has to reset them for the next test.
	FPaths::SetProjectSavedDir(FString(Base + "Elsewhere/./Saves"));
	EXPECT_EQ(FPaths::ProjectSavedDir().GetStd(), Base + "Elsewhere/Saves/");
	EXPECT_EQ(FPaths::ProjectContentDir().GetStd(), Base + "Content/");
}

TEST(Paths, TextHelpers)
{
	// Parts are joined by a single slash even when both sides bring one, and empty parts add
	// nothing.
	EXPECT_EQ(FPaths::Combine(TEXT("a/"), TEXT("/b"), TEXT(""), TEXT("c.json")).GetStd(), "a/b/c.json");
	EXPECT_EQ(FPaths::Combine(TEXT(""), TEXT("b")).GetStd(), "b");
	EXPECT_EQ(FPaths::GetExtension(TEXT("d.x/name.tar.gz")).GetStd(), "gz");
	// The dot belongs to the folder d.x, so the file has no extension.
	EXPECT_EQ(FPaths::GetExtension(TEXT("d.x/name"), true).GetStd(), "");
	EXPECT_EQ(FPaths::GetExtension(TEXT("name.json"), true).GetStd(), ".json");
	EXPECT_EQ(FPaths::GetCleanFilename(TEXT("a/b\\c.txt")).GetStd(), "c.txt");
	EXPECT_EQ(FPaths::GetBaseFilename(TEXT("a.b/c.txt")).GetStd(), "c");
	// With false the folder part is kept, and the dot in a.b is not mistaken for the start of an
	// extension.
	EXPECT_EQ(FPaths::GetBaseFilename(TEXT("a.b/c"), false).GetStd(), "a.b/c");
	EXPECT_EQ(FPaths::GetPath(TEXT("a/b/c.txt")).GetStd(), "a/b");
	EXPECT_EQ(FPaths::ChangeExtension(TEXT("a/b.log"), TEXT("txt")).GetStd(), "a/b.txt");

	struct FCase
	{
		const char* In;
		bool bOk;
		const char* Out;
	};
	// A trailing slash survives and backslashes count as separators. A path that climbs above its
	// start fails: in "/a/../.." the first ".." uses up a and the second has nothing left to
	// remove.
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
		// What Path holds after a failure is left open here, so callers should not use it.
		if (Case.bOk)
		{
			EXPECT_EQ(Path.GetStd(), Case.Out) << Case.In;
		}
	}
	EXPECT_TRUE(FPaths::IsUnderDirectory(TEXT("/p/Content/x.json"), TEXT("/p/Content/")));
	EXPECT_TRUE(FPaths::IsUnderDirectory(TEXT("/p/Content"), TEXT("/p/Content")));
	// A shared prefix is not enough: it has to end at a folder boundary, and ContentX merely
	// begins with the same letters.
	EXPECT_FALSE(FPaths::IsUnderDirectory(TEXT("/p/ContentX/x.json"), TEXT("/p/Content")));
	// Dot segments are resolved before comparing, so this path counts as /p/x.json.
	EXPECT_FALSE(FPaths::IsUnderDirectory(TEXT("/p/Content/../x.json"), TEXT("/p/Content")));
}

TEST_F(FPathsAndFilesTest, LoadFileToStringHandlesByteOrderMarks)
{
	WriteFile("utf8.txt", "\xEF\xBB\xBFhi");
	// The length is given because the text contains a zero byte, at which a plain C string would
	// end. After the byte order mark come h and U+D55C, low byte first, and the loader returns
	// them as UTF-8.
	WriteFile("utf16le.txt", std::string("\xFF\xFEh\0\x5C\xD5", 6));
	FString Text;
	EXPECT_TRUE(FFileHelper::LoadFileToString(Text, FString((Root / "utf8.txt").string())));
	EXPECT_EQ(Text.GetStd(), "hi");
	EXPECT_TRUE(FFileHelper::LoadFileToString(Text, FString((Root / "utf16le.txt").string())));
	EXPECT_EQ(Text.GetStd(), "h\xED\x95\x9C");
	EXPECT_FALSE(FFileHelper::LoadFileToString(Text, FString((Root / "missing.txt").string())));
	// Root is a folder, which must fail and not load as an empty file.
	EXPECT_FALSE(FFileHelper::LoadFileToString(Text, FString(Root.string())));

	// Why a read failed.
	ASSERT_EQ(::mkfifo((Root / "pipe").c_str(), 0600), 0);
	struct FCase
	{
		const char* Name;
		int32 Errno;
	};
	// The empty name leaves Root itself, a folder, hence EISDIR. The last case uses a plain file
	// as a folder, hence ENOTDIR.
	for (const FCase Case : {FCase{"missing.txt", ENOENT}, FCase{"", EISDIR}, FCase{"pipe", EINVAL}, FCase{"utf8.txt/below", ENOTDIR}})
	{
		int32 Errno = 0;
		EXPECT_FALSE(FFileHelper::LoadFileToString(Text, FString((Root / Case.Name).string()), Errno)) << Case.Name;
		EXPECT_EQ(Errno, Case.Errno) << Case.Name;
	}
	// Starting from -1 shows that a successful read sets the value to 0 and does not just leave it
	// alone.
	int32 Errno = -1;
	EXPECT_TRUE(FFileHelper::LoadFileToString(Text, FString((Root / "utf8.txt").string()), Errno));
	EXPECT_EQ(Errno, 0);
	EXPECT_EQ(Text.GetStd(), "hi");
}

TEST_F(FPathsAndFilesTest, AtomicWriteReplacesWholeFilesOnly)
{
	const FString Target((Root / "Saved/deep/file.txt").string());
	// Saved/deep does not exist yet, so saving has to create the missing folders.
	EXPECT_TRUE(FFileHelper::SaveStringToFile(TEXT("first"), Target));
	FString Text;
	EXPECT_TRUE(FFileHelper::LoadFileToString(Text, Target));
	EXPECT_EQ(Text.GetStd(), "first");

	// Stopped between the finished temporary file and the rename, as by a crash.
	FAtomicWriteOptions Interrupted;
	// Returning false stops the write after the temporary file is complete and before it takes the
	// target's name. The target must keep its old text, and the temporary file stays behind, to be
	// counted below.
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
	// The folder holds the file and the one temporary file the interrupted write left.
	int32 Temporary = 0;
	for (const auto& Entry : std::filesystem::directory_iterator(Root / "Saved/deep"))
	{
		const std::string Name = Entry.path().filename().string();
		// The condition covers both tests: the name must have the temporary form and also begin
		// with the target's own file name.
		Temporary += FFileHelper::IsTemporaryFilename(FString(Name)) && Name.rfind("file.txt.awtmp-", 0) == 0 ? 1 : 0;
		EXPECT_TRUE(Name == "file.txt" || FFileHelper::IsTemporaryFilename(FString(Name))) << Name;
	}
	EXPECT_EQ(Temporary, 1);
	struct stat Info;
	ASSERT_EQ(::stat(*Target, &Info), 0);
	// The mask removes the file type bits and leaves the permissions, which must be those asked
	// for and not those of the replaced file.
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
	// The names come back sorted and without their folder, and sub/e.json is missing because this
	// search stays in one folder.
	EXPECT_EQ(Names, (TArray<FString>{TEXT("a.json"), TEXT("b.json")}));
	TArray<FString> All;
	Files.FindFilesRecursive(All, FString((Root / "d").string()), TEXT("*.JSON"), true, false);
	// The pattern ignores case and the search goes into sub, so a.json, b.json and e.json are
	// found.
	EXPECT_EQ(All.Num(), 3);
	EXPECT_EQ(Files.FileSize(FString((Root / "d/a.json").string())), 2);
	// A missing file gives -1, which keeps it apart from an empty file with size 0.
	EXPECT_EQ(Files.FileSize(FString((Root / "d/none").string())), -1);
	// The destination comes first and the source second. The folder e does not exist before, so
	// Move has to create it.
	EXPECT_TRUE(Files.Move(FString((Root / "e/moved.json").string()), FString((Root / "d/a.json").string())));
	EXPECT_TRUE(Exists("e/moved.json"));
	// The last argument forbids replacing, and moved.json already exists.
	EXPECT_FALSE(Files.Move(FString((Root / "e/moved.json").string()), FString((Root / "d/b.json").string()), false));
	EXPECT_TRUE(Files.Delete(FString((Root / "d/b.json").string())));
	// The file is already gone, and with true as the second argument that counts as a failure.
	EXPECT_FALSE(Files.Delete(FString((Root / "d/b.json").string()), true));
	EXPECT_TRUE(Files.MakeDirectory(FString((Root / "x/y/z").string()), true));
	EXPECT_GT(Files.GetTimeStamp(FString((Root / "d/c.txt").string())).GetTicks(), FDateTime(2020, 1, 1).GetTicks());
}

TEST_F(FPathsAndFilesTest, AtomicWriteNeverFollowsALinkAtItsTemporaryName)
{
	WriteFile("victim.txt", "precious");
	const FString Target((Root / "Saved/file.txt").string());
	// The name has the form that IsTemporaryFilename accepts and lies beside the target, where the
	// write puts its temporary file.
	const std::filesystem::path Planted = Root / "Saved/file.txt.awtmp-1-1-00000000";
	std::filesystem::create_directories(Planted.parent_path());
	// A link to an existing file, and a dangling one (which O_CREAT alone would create through).
	for (const std::filesystem::path& To : {Root / "victim.txt", Root / "created-through-link.txt"})
	{
		// This removes the link itself and not the file it points to, so victim.txt is still there
		// for the check after the loop. In the first round there is nothing to remove.
		std::filesystem::remove(Planted);
		std::filesystem::create_symlink(To, Planted);
		FAtomicWriteOptions Options;
		Options.TemporaryFilenameForTesting = FString(Planted.string());
		FString Error;
		EXPECT_FALSE(FFileHelper::WriteFileAtomically("attacker's bytes", Target, &Error, Options)) << To;
		// The write has to stop at creating the temporary file because the name is taken. Opening
		// it instead would send the bytes through the link.
		EXPECT_TRUE(Error.Contains(TEXT("Cannot create"))) << *Error;
		EXPECT_TRUE(std::filesystem::is_symlink(Planted)) << To;
		EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(Target.GetStd()))) << To;
	}
	EXPECT_EQ(ReadFile("victim.txt"), "precious");
	EXPECT_FALSE(Exists("created-through-link.txt"));
	// Without a forced name the write takes a fresh name of its own and succeeds.
	EXPECT_TRUE(FFileHelper::SaveStringToFile(TEXT("mine"), Target));
	EXPECT_EQ(ReadFile("Saved/file.txt"), "mine");
	EXPECT_EQ(ReadFile("victim.txt"), "precious");
}

TEST_F(FPathsAndFilesTest, TwoWritersOfOneFileNeverTearIt)
{
	// Two processes write distinct large payloads to one file over and over while this one reads
	// it: every read sees one whole payload.
	const FString Target((Root / "Saved/slot.sav").string());
	const size_t Size = 1 << 20;
	// The payloads differ in letter and in length, so a mixture or a shortened file cannot equal
	// either of them.
	const std::string Payloads[2] = {std::string(Size, 'A'), std::string(Size + 4096, 'B')};
	// The file must exist before the writers start, since the reader treats a failed load as an
	// error from its first round.
	ASSERT_TRUE(FFileHelper::WriteFileAtomically(Payloads[0], Target));
	pid_t Writers[2];
	for (int32 Index = 0; Index < 2; ++Index)
	{
		Writers[Index] = ::fork();
		ASSERT_GE(Writers[Index], 0);
		// The child does nothing but write and leaves through _exit. If it returned into the test
		// it would run TearDown and delete the folder that the other processes still use.
		if (Writers[Index] == 0)
		{
			bool bOk = true;
			for (int32 Round = 0; Round < 60; ++Round)
			{
				// The write stands before the && so that it still runs after an earlier round has
				// failed.
				bOk = FFileHelper::WriteFileAtomically(Payloads[Index], Target) && bOk;
			}
			::_exit(bOk ? 0 : 1);
		}
	}
	int32 Reads = 0;
	int32 Live = 2;
	while (Live > 0)
	{
		FString Text;
		ASSERT_TRUE(FFileHelper::LoadFileToString(Text, Target));
		EXPECT_TRUE(Text.GetStd() == Payloads[0] || Text.GetStd() == Payloads[1]) << "a torn file of " << Text.GetStd().size() << " bytes";
		++Reads;
		// Counted afresh in each round. With WNOHANG, waitpid returns 0 while a child is running,
		// its id once when it has ended and -1 after that, so just the running children add to
		// Live.
		Live = 0;
		for (const pid_t Writer : Writers)
		{
			Live += ::waitpid(Writer, nullptr, WNOHANG) == 0 ? 1 : 0;
		}
	}
	for (const pid_t Writer : Writers)
	{
		int Status = 0;
		::waitpid(Writer, &Status, 0);
	}
	EXPECT_GT(Reads, 0);
	FString Last;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Last, Target));
	// Either payload may be the last one, as the order of the two writers is not fixed.
	EXPECT_TRUE(Last.GetStd() == Payloads[0] || Last.GetStd() == Payloads[1]);
	// Each write cleaned up after itself.
	for (const auto& Entry : std::filesystem::directory_iterator(Root / "Saved"))
	{
		// After 121 writes, one before the fork and 60 in each child, a leftover temporary file
		// would show up here.
		EXPECT_EQ(Entry.path().filename().string(), "slot.sav");
	}
}

TEST_F(FPathsAndFilesTest, FolderSyncFailuresAreReported)
{
	FString Error;
	EXPECT_TRUE(FFileHelper::SyncDirectory(FString(Root.string()), &Error)) << *Error;
	WriteFile("plain.txt", "x");
	// One path does not exist and the other is a plain file. Both must fail with a message that
	// names the path.
	for (const std::filesystem::path& Bad : {Root / "no/such/folder", Root / "plain.txt"})
	{
		// Emptied so that the message from the first path cannot satisfy the check for the second.
		Error.Empty();
		EXPECT_FALSE(FFileHelper::SyncDirectory(FString(Bad.string()), &Error)) << Bad;
		EXPECT_TRUE(Error.Contains(FString(Bad.string()))) << *Error;
	}
}

TEST(FileHelper, TemporaryNamesAreRecognisedExactly)
{
	struct FCase
	{
		const char* Name;
		bool bTemporary;
	};
	// A match needs some text before ".awtmp-", then two decimal numbers and exactly eight hex
	// digits, with nothing after them. Seven digits, nine digits, a "g", a missing number or an
	// added ".bak" each break it. Upper-case hex is accepted.
	const FCase Cases[] = {
		{"AccountSaveData.sav.awtmp-123-1-0a1b2c3d", true},
		{"x.awtmp-1-99999-FFFFFFFF", true},
		{".awtmp-1-1-00000000", false},
		{"a.sav.tmp", false},
		{"a.awtmp-1-1-0a1b2c3", false},
		{"a.awtmp-1-1-0a1b2c3d0", false},
		{"a.awtmp--1-0a1b2c3d", false},
		{"a.awtmp-1-1-0a1b2c3g", false},
		{"a.awtmp-1-1-0a1b2c3d.bak", false},
		{"a.awtmp-x-1-0a1b2c3d", false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FFileHelper::IsTemporaryFilename(FString(Case.Name)), Case.bTemporary) << Case.Name;
	}
}
