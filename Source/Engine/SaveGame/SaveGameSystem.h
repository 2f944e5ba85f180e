// FSaveGameSystem: save slots on the device.
//
// A slot is the file Saved/SaveGames/<Slot>.sav (under FPaths::ProjectSavedDir()), a JSON
// document naming the object's class and holding its reflected fields by name:
//   {
//   	"format": 1,
//   	"class": "AccountSaveData",
//   	"fields":
//   	{
//   		"AutoSaveInterval": 0,
//   		...
//   	}
//   }
// Loading makes a new object of the stored class (with its constructor defaults) and applies the
// stored fields on top: a stored field the class no longer has is dropped, a field the file lacks
// keeps its default. The user index is accepted and does not change the file.
//
// Writes are synchronous and atomic (FFileHelper::WriteFileAtomically): the text goes to a fresh
// temporary file next to the slot, is flushed to disk and renamed over the slot, so a crash or a
// second writer leaves one complete save, never a mix. Slot files are readable by the user only. A
// failed write is logged and reported (false).
//
// What a load finds is told apart (TryLoadGameFromSlot):
// - a slot that is missing: nothing to load, no message;
// - a slot that was read and holds no valid save (not JSON, not a save, an unknown class): it is
//   logged and moved aside to "<Slot>.sav.corrupt" (".corrupt.1", ... when that exists), never
//   deleted, and the slot is free for a fresh save;
// - a slot that could not be read (permissions, an I/O error, too many open files, no memory, a
//   folder in its place): it is logged and left exactly where it is, for a later run to read;
// - a slot written by a newer version of the game ("format" above FormatVersion): it is refused,
//   logged and left untouched, so that this version never loads it and then writes it back in its
//   older form.
// In the last two cases (and when an invalid slot could not be moved aside) the slot still holds
// the player's data: callers must not write over it.
//
// Slot names are file names: a name that is empty, longer than 200 bytes, starts with '.', or
// holds '/', '\' or control characters is refused (logged; false or null).
//
// One game process at a time owns the saved folder: AcquireSavedDirLock takes the lock file
// "<Saved>/.lock" (flock, held until released or the process ends) and, the first time, removes
// the temporary files that interrupted writes left there.
#pragma once

#include "Engine/SaveGame/SaveGame.h"

struct FJsonReadReport;

DECLARE_LOG_CATEGORY_EXTERN(LogSaveGame, Log, All);

enum class ESaveGameLoadStatus : uint8
{
	// No slot file: a first run.
	Missing,
	Loaded,
	// The file was read and holds no valid save; it was moved aside (MovedAsideTo), or, when even
	// that failed, it stays in place (MovedAsideTo empty).
	Invalid,
	// The file could not be read; it stays in place.
	ReadFailed,
	// The file was written by a newer version of the game; it stays in place.
	NewerFormat,
};

struct FSaveGameLoadResult
{
	ESaveGameLoadStatus Status = ESaveGameLoadStatus::Missing;
	// The loaded object (Loaded only).
	USaveGame* Object = nullptr;
	// Why the slot gave no object (Invalid, ReadFailed, NewerFormat).
	FString Error;
	// Where an invalid slot was kept.
	FString MovedAsideTo;

	// True when the slot's file is still there holding data that was not loaded: writing the slot
	// would destroy it.
	bool MustNotOverwrite() const
	{
		return Status == ESaveGameLoadStatus::ReadFailed || Status == ESaveGameLoadStatus::NewerFormat ||
			(Status == ESaveGameLoadStatus::Invalid && MovedAsideTo.IsEmpty());
	}
};

// The lock file of a saved folder, held while the object lives (or until Release). Two holders,
// in two processes or in one, exclude each other (flock on separate opens).
class FSavedDirLock
{
public:
	FSavedDirLock() = default;
	~FSavedDirLock() { Release(); }
	FSavedDirLock(const FSavedDirLock&) = delete;
	FSavedDirLock& operator=(const FSavedDirLock&) = delete;

	// Makes the folder when missing and takes "<Directory>/.lock". False with the reason
	// ("another Ashenwarden is already using <Directory>" when it is held elsewhere).
	bool Acquire(const FString& Directory, FString* OutError = nullptr);
	void Release();
	bool IsHeld() const { return Descriptor >= 0; }
	const FString& GetDirectory() const { return Directory; }

private:
	int Descriptor = -1;
	FString Directory;
};

class FSaveGameSystem
{
public:
	// A new object of the class with its constructor defaults; null for a class that is not a
	// save game (or is abstract).
	static USaveGame* CreateSaveGameObject(UClass* SaveGameClass);
	static bool SaveGameToSlot(USaveGame* SaveGameObject, const FString& SlotName, int32 UserIndex);
	// Writes a text SaveGameToText made (a caller that has the text already); SyncDirectory as in
	// FAtomicWriteOptions.
	static bool SaveTextToSlot(const FString& Text, const FString& SlotName,
		TFunction<bool(const FString& Directory, FString* OutError)> SyncDirectory = nullptr);
	// The loaded object, or null for every other outcome (see TryLoadGameFromSlot).
	static USaveGame* LoadGameFromSlot(const FString& SlotName, int32 UserIndex);
	// The load with its outcome; a refused slot name reads as ReadFailed.
	static FSaveGameLoadResult TryLoadGameFromSlot(const FString& SlotName, int32 UserIndex);
	// True when anything is at the slot's name (also a file that cannot be read).
	static bool DoesSaveGameExist(const FString& SlotName, int32 UserIndex);
	// True when the slot existed and is gone.
	static bool DeleteGameInSlot(const FString& SlotName, int32 UserIndex);

	// Moves a slot's file aside to "<file>.corrupt" (".corrupt.1" ... ".corrupt.999" when taken),
	// never replacing anything; returns where it went, "" (logged) when it could not be moved.
	static FString MoveSlotAside(const FString& SlotName);

	// The slot's file ("" for a refused name).
	static FString GetSlotFilename(const FString& SlotName);
	static bool IsValidSlotName(const FString& SlotName);

	// The stored text of an object, and an object from stored text (null with a reason when the
	// text is not a save, or is a save of a newer format: then OutStatus is NewerFormat, else
	// Invalid). Exposed for tools, tests and fuzzing; the object's outer is the transient package.
	// OutReport, when given, receives the stored fields that were dropped or kept their defaults.
	static FString SaveGameToText(const USaveGame* SaveGameObject);
	static USaveGame* SaveGameFromText(const FString& Text, FString* OutError = nullptr, ESaveGameLoadStatus* OutStatus = nullptr,
		FJsonReadReport* OutReport = nullptr);

	// Takes the lock of the saved folder (FPaths::ProjectSavedDir()) for Owner. The first owner in
	// the process opens "<Saved>/.lock" and takes flock(LOCK_EX | LOCK_NB) on it, then removes stale
	// temporary files; further owners of the same folder share it. False with "another Ashenwarden
	// is already using <dir>" when another process holds it (or the reason it could not be taken).
	static bool AcquireSavedDirLock(const void* Owner, FString* OutError = nullptr);
	// Gives Owner's share back; the lock is released with the last one. Nothing for an owner that
	// holds none.
	static void ReleaseSavedDirLock(const void* Owner);
	// Whether this process holds the lock of Directory.
	static bool HoldsSavedDirLock(const FString& Directory);

	// Tests: called between the finished temporary file and the rename; returning false stops the
	// write there, as a crash would.
	static void SetBeforeRenameHookForTesting(TFunction<bool()> Hook);
	// Tests: called before a slot is read; a non-zero errno makes the read fail with it.
	static void SetReadFailureHookForTesting(TFunction<int32(const FString& Filename)> Hook);

	static constexpr int32 FormatVersion = 1;
};
