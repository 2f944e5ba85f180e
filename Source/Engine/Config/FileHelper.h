// Files: the engine's file manager and whole-file helpers.
//
// Nothing here throws or aborts: every operation reports failure through its result.
// FFileHelper::SaveStringToFile writes through a temporary file that is flushed to disk and then
// renamed over the target, so a crash leaves either the old file or the new one, never half of
// one. Each write has a temporary file of its own ("<name>.awtmp-<pid>-<n>-<random>", created
// exclusively and never through a symbolic link), so two writers of one file never mix their
// bytes: the file is always one of the complete writes.
#pragma once

#include <string_view>

#include "Engine/Core/CoreMinimal.h"

class IFileManager
{
public:
	static IFileManager& Get();

	bool FileExists(const FString& Filename) const;
	bool DirectoryExists(const FString& Directory) const;
	// With bTree every missing parent is made too. True when the folder exists afterwards.
	bool MakeDirectory(const FString& Path, bool bTree = false) const;
	// True when the file is gone afterwards (or, with bRequireExists, only when it existed).
	bool Delete(const FString& Filename, bool bRequireExists = false, bool bEvenReadOnly = false, bool bQuiet = false) const;
	// Renames Src to Dest (replacing Dest when bReplace), making Dest's folder when needed.
	bool Move(const FString& Dest, const FString& Src, bool bReplace = true) const;
	bool Copy(const FString& Dest, const FString& Src, bool bReplace = true) const;
	// Clean names of the files directly in Directory whose name ends with Extension (e.g. ".json";
	// empty for all), sorted by name.
	void FindFiles(TArray<FString>& OutNames, const FString& Directory, const FString& Extension) const;
	// Full paths of the files (and/or folders) under StartDirectory whose clean name matches
	// Wildcard ("*" and "?" patterns, "*.json"), sorted.
	void FindFilesRecursive(TArray<FString>& OutPaths, const FString& StartDirectory, const FString& Wildcard,
		bool bFiles, bool bDirectories, bool bClearFileNames = true) const;
	// -1 when the file does not exist.
	int64 FileSize(const FString& Filename) const;
	// The last modification time in UTC; FDateTime::MinValue() when the file does not exist.
	FDateTime GetTimeStamp(const FString& Filename) const;
};

// Options of an atomic write.
struct FAtomicWriteOptions
{
	// Called after the temporary file is complete and flushed, before it replaces the target.
	// Returning false stops there and leaves the temporary file behind, as a crash at that point
	// would (tests use this); the write then reports failure.
	TFunction<bool()> BeforeRename;
	// Permission bits of the new file (0600 keeps it private to the user).
	uint32 Mode = 0644;
	// Tests: the temporary file's name instead of a fresh unique one (it must not exist yet).
	FString TemporaryFilenameForTesting;
	// Flushes the folder after the rename in place of a flush of its own (a writer that shares one
	// flush among concurrent writes); false, with the reason, when the folder could not be flushed.
	TFunction<bool(const FString& Directory, FString* OutError)> SyncDirectory;
};

struct FFileHelper
{
	// Reads the whole file as text; a UTF-8 byte order mark is dropped and UTF-16 text (with a
	// byte order mark) becomes UTF-8.
	static bool LoadFileToString(FString& Result, const TCHAR* Filename);
	static bool LoadFileToString(FString& Result, const FString& Filename) { return LoadFileToString(Result, *Filename); }
	// As LoadFileToString, telling why it failed: OutErrno is ENOENT for a missing file, EISDIR or
	// EINVAL when the name is a folder or not a regular file (a pipe is never waited on), else the
	// error of the open or the read (EACCES, EIO, EMFILE, ENOMEM ...).
	static bool LoadFileToString(FString& Result, const FString& Filename, int32& OutErrno);
	static bool LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename);
	// The file's lines without their line ends.
	static bool LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename);

	// Writes the text as UTF-8 (no byte order mark) atomically; makes the folder when missing.
	static bool SaveStringToFile(const FString& String, const TCHAR* Filename);
	static bool SaveStringToFile(const FString& String, const FString& Filename) { return SaveStringToFile(String, *Filename); }
	static bool SaveArrayToFile(const TArray<uint8>& Bytes, const TCHAR* Filename);

	// The atomic write itself: a new temporary file next to the target (see IsTemporaryFilename),
	// created with O_EXCL and O_NOFOLLOW, flushed and synced, renamed over the target, then the
	// folder synced. On failure before the rename the target is untouched, the temporary file is
	// removed and OutError says why; when only the folder's sync fails the new file is in place but
	// may not survive a power loss, and the write reports failure too.
	static bool WriteFileAtomically(std::string_view Bytes, const FString& Filename, FString* OutError = nullptr,
		const FAtomicWriteOptions& Options = FAtomicWriteOptions());

	// Flushes a folder's entries (a rename or a new file in it) to disk. False with the reason when
	// the folder cannot be opened or synced.
	static bool SyncDirectory(const FString& Directory, FString* OutError = nullptr);

	// Whether a file name (without its folder) has the form of an atomic write's temporary file.
	static bool IsTemporaryFilename(const FString& CleanFilename);
	// Removes the temporary files that interrupted atomic writes left in Directory and the folders
	// below it (regular files of that form only; links are not followed). Call it only while no
	// other process may be writing there (FSaveGameSystem holds the saved folder's lock). Returns
	// how many were removed.
	static int32 RemoveStaleTemporaryFiles(const FString& Directory);
};
