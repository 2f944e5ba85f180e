// FOutputDeviceFile: a log device that writes lines to a file.
//
// The file is opened on the first line written (or at once when not lazy). Opening a file that
// already exists keeps the old one as a backup, "<name>-backup-<YYYY.MM.DD-HH.MM.SS>.<ext>" after
// its last modification time, and starts a new file (unless appending was asked for). The folder
// is made when missing. A device can be limited to some categories. Lines look like
//   [2024.05.01-12.00.00:123]QV_NetLog: Warning: text
// (the verbosity is left out for plain Log lines). Safe to use from any thread.
#pragma once

#include <cstdio>
#include <mutex>

#include "Engine/Core/CoreMinimal.h"

class FOutputDeviceFile : public FOutputDevice
{
public:
	explicit FOutputDeviceFile(const FString& InFilename, bool bInDisableBackup = false, bool bInAppendIfExists = false,
		bool bCreateWriterLazily = true);
	~FOutputDeviceFile() override;

	FOutputDeviceFile(const FOutputDeviceFile&) = delete;
	FOutputDeviceFile& operator=(const FOutputDeviceFile&) = delete;

	// After the first call only the included categories are written.
	void IncludeCategory(const FName& InCategoryName);

	void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName& Category) override;
	void Flush() override;
	// Closes the file; a later line opens it again (appending).
	void TearDown();

	const FString& GetFilename() const { return Filename; }
	// The backup made when the file was opened ("" when none was needed).
	const FString& GetBackupFilename() const { return BackupFilename; }

	// Renames an existing file to its backup name; returns the backup's name or "".
	static FString CreateBackupCopy(const FString& Filename);

private:
	bool OpenLocked();

	FString Filename;
	FString BackupFilename;
	bool bDisableBackup;
	bool bAppendIfExists;
	bool bOpenedOnce = false;
	bool bOpenFailed = false;
	std::FILE* File = nullptr;
	TSet<FName> Categories;
	std::mutex Mutex;
};
