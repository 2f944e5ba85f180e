/*
 * Formats log messages into timestamped lines and writes them to one file, with a single mutex
 * guarding the stream, the category set and the open state. A message first passes the category
 * filter, then OpenLocked readies the stream if it is closed, and only then is the line built and
 * written. TearDown closes the stream but leaves the device usable, since the next accepted line
 * goes through OpenLocked again.
 */
#include "Engine/Config/OutputDeviceFile.h"

#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"

FOutputDeviceFile::FOutputDeviceFile(const FString& InFilename, bool bInDisableBackup, bool bInAppendIfExists, bool bCreateWriterLazily)
	: Filename(InFilename)
	, bDisableBackup(bInDisableBackup)
	, bAppendIfExists(bInAppendIfExists)
{
	FPaths::NormalizeFilename(Filename);
	if (!bCreateWriterLazily)
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		OpenLocked();
	}
}

FOutputDeviceFile::~FOutputDeviceFile()
{
	TearDown();
}

void FOutputDeviceFile::IncludeCategory(const FName& InCategoryName)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	Categories.Add(InCategoryName);
}

FString FOutputDeviceFile::CreateBackupCopy(const FString& InFilename)
{
	IFileManager& Files = IFileManager::Get();
	if (!Files.FileExists(InFilename))
	{
		return FString();
	}
	const FString Stamp = Files.GetTimeStamp(InFilename).ToString();
	const FString Base = FPaths::GetBaseFilename(InFilename, false);
	const FString Extension = FPaths::GetExtension(InFilename, true);
	// With stamp 2024.05.01-12.00.00, "Logs/Game.log" becomes
	// "Logs/Game-backup-2024.05.01-12.00.00.log"; if that is taken, the stamp is followed by "_1".
	FString Backup = Base + TEXT("-backup-") + Stamp + Extension;
	// Two runs within the same second would share a name; number the later ones.
	for (int32 Index = 1; Files.FileExists(Backup) && Index < 1000; ++Index)
	{
		Backup = FString::Printf(TEXT("%s-backup-%s_%d%s"), *Base, *Stamp, Index, *Extension);
	}
	return Files.Move(Backup, InFilename, false) ? Backup : FString();
}

// The caller must hold Mutex. A failed open is remembered in bOpenFailed, so later calls return
// false without trying again.
bool FOutputDeviceFile::OpenLocked()
{
	if (File)
	{
		return true;
	}
	if (bOpenFailed || Filename.IsEmpty())
	{
		return false;
	}
	IFileManager::Get().MakeDirectory(FPaths::GetPath(Filename), true);
	// A reopen after TearDown must append, or "wb" would erase the lines this device has already
	// written.
	const bool bAppend = bAppendIfExists || bOpenedOnce;
	if (!bAppend && !bDisableBackup)
	{
		BackupFilename = CreateBackupCopy(Filename);
	}
	File = std::fopen(*Filename, bAppend ? "ab" : "wb");
	if (!File)
	{
		// Report once; lines for this device are dropped from here on.
		bOpenFailed = true;
		std::fprintf(stderr, "Could not open the log file %s\n", *Filename);
		return false;
	}
	bOpenedOnce = true;
	return true;
}

void FOutputDeviceFile::Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName& Category)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	// An empty set lets every category through. Filtering before OpenLocked means a rejected line
	// never creates the file.
	if (Categories.Num() > 0 && !Categories.Contains(Category))
	{
		return;
	}
	if (!OpenLocked())
	{
		return;
	}
	const FDateTime Now = FDateTime::RealUtcNow();
	FString Line = FString::Printf(TEXT("[%s:%03d]%s: "), *Now.ToString(), Now.GetMillisecond(), *Category.ToString());
	if (Verbosity != ELogVerbosity::Log)
	{
		Line += ELogVerbosity::ToString(Verbosity);
		Line += TEXT(": ");
	}
	Line += Message ? Message : "";
	Line += TEXT("\n");
	std::fwrite(Line.GetStd().data(), 1, Line.GetStd().size(), File);
}

void FOutputDeviceFile::Flush()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	if (File)
	{
		std::fflush(File);
	}
}

void FOutputDeviceFile::TearDown()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	if (File)
	{
		std::fclose(File);
		// OpenLocked takes a non-null File as open, so the closed stream must be cleared here.
		File = nullptr;
	}
}
