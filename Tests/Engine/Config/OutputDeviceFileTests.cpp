// The file log device: backup of the previous file, category filter, and use through UE_LOG.
#include <filesystem>

#include "ConfigTestSupport.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/OutputDeviceFile.h"

// Sends log lines to file devices in a temporary project, through UE_LOG or straight to Serialize,
// and reads the files back. The first test follows one device from the old file through its first
// line and the backup to its removal from GLog. Two categories are defined so that one can be let
// through and the other filtered out.
DEFINE_LOG_CATEGORY_STATIC(QV_NetLog, Log, All);
DEFINE_LOG_CATEGORY_STATIC(LogOther, Log, All);

using OutputDeviceFileTest = FTempProjectTest;

TEST_F(OutputDeviceFileTest, KeepsThePreviousFileAsABackupAndFiltersCategories)
{
	WriteFile("Saved/Logs/NetLogs/NLog.log", "old run\n");
	const FString LogFile = FPaths::ProjectLogDir() + TEXT("NetLogs/NLog.log");
	{
		FOutputDeviceFile Device(LogFile);
		// Once a category is included, the others are left out, which is why the LogOther line
		// below never reaches the file.
		Device.IncludeCategory(QV_NetLog.GetCategoryName());
		// Lazily opened: the old file stays until the first line.
		EXPECT_EQ(ReadFile("Saved/Logs/NetLogs/NLog.log"), "old run\n");
		GLog->AddOutputDevice(&Device);
		UE_LOG(QV_NetLog, Log, TEXT("request %d"), 2000);
		UE_LOG(QV_NetLog, Warning, TEXT("time-out"));
		UE_LOG(LogOther, Log, TEXT("not for this file"));
		// GLog was given the address of a local object, so it has to be removed before the block
		// ends and Device is destroyed.
		GLog->RemoveOutputDevice(&Device);
		UE_LOG(QV_NetLog, Log, TEXT("after removal"));
		Device.Flush();
		// The first line opened the file and moved the old text to a backup, so the backup has a
		// name by now.
		ASSERT_FALSE(Device.GetBackupFilename().IsEmpty());
		FString Backup;
		EXPECT_TRUE(FFileHelper::LoadFileToString(Backup, Device.GetBackupFilename()));
		EXPECT_EQ(Backup.GetStd(), "old run\n");
		EXPECT_TRUE(FPaths::GetCleanFilename(Device.GetBackupFilename()).StartsWith(TEXT("NLog-backup-")));
		EXPECT_TRUE(Device.GetBackupFilename().EndsWith(TEXT(".log")));
	}
	const std::string Text = ReadFile("Saved/Logs/NetLogs/NLog.log");
	EXPECT_NE(Text.find("]QV_NetLog: request 2000\n"), std::string::npos) << Text;
	EXPECT_NE(Text.find("]QV_NetLog: Warning: time-out\n"), std::string::npos) << Text;
	EXPECT_EQ(Text.find("not for this file"), std::string::npos);
	EXPECT_EQ(Text.find("after removal"), std::string::npos);
	EXPECT_EQ(Text.find("old run"), std::string::npos);
}

TEST_F(OutputDeviceFileTest, AppendsWhenAskedAndSurvivesAnUnwritableFile)
{
	WriteFile("Saved/Logs/app.log", "kept\n");
	{
		FOutputDeviceFile Device(FPaths::ProjectLogDir() + TEXT("app.log"), false, true, false);
		Device.Serialize("more", ELogVerbosity::Error, FName(TEXT("LogX")));
	}
	const std::string Text = ReadFile("Saved/Logs/app.log");
	// Searching backwards from position 0 can match just at the start, so this proves that the old
	// text still comes first.
	EXPECT_EQ(Text.rfind("kept\n", 0), 0u);
	EXPECT_NE(Text.find("LogX: Error: more\n"), std::string::npos);

	std::filesystem::create_directories(Root / "Saved/Logs/dir.log");
	// A folder already has this name, so the file cannot be opened. The second call checks that
	// the device also copes after a failed attempt.
	FOutputDeviceFile Blocked(FPaths::ProjectLogDir() + TEXT("dir.log"), true);
	Blocked.Serialize("dropped", ELogVerbosity::Log, FName(TEXT("LogX")));
	Blocked.Serialize("dropped again", ELogVerbosity::Log, FName(TEXT("LogX")));
	EXPECT_TRUE(std::filesystem::is_directory(Root / "Saved/Logs/dir.log"));
}
