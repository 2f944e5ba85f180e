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
// Writes are synchronous and atomic: the text goes to "<Slot>.sav.tmp", is flushed to disk and
// renamed over the slot, so a crash leaves the previous save or the new one, never a mix. Slot
// files are readable by the user only. A failed write is logged and reported (false).
//
// A slot that cannot be read (not JSON, not a save, an unknown class) is logged, moved aside to
// "<Slot>.sav.corrupt" (".corrupt.1", ... when that exists) and never deleted; the load returns
// null and the slot no longer exists, so the caller goes on with defaults.
//
// Slot names are file names: a name that is empty, longer than 200 bytes, starts with '.', or
// holds '/', '\' or control characters is refused (logged; false or null).
#pragma once

#include "Engine/SaveGame/SaveGame.h"

DECLARE_LOG_CATEGORY_EXTERN(LogSaveGame, Log, All);

class FSaveGameSystem
{
public:
	// A new object of the class with its constructor defaults; null for a class that is not a
	// save game (or is abstract).
	static USaveGame* CreateSaveGameObject(UClass* SaveGameClass);
	static bool SaveGameToSlot(USaveGame* SaveGameObject, const FString& SlotName, int32 UserIndex);
	static USaveGame* LoadGameFromSlot(const FString& SlotName, int32 UserIndex);
	static bool DoesSaveGameExist(const FString& SlotName, int32 UserIndex);
	// True when the slot existed and is gone.
	static bool DeleteGameInSlot(const FString& SlotName, int32 UserIndex);

	// The slot's file ("" for a refused name).
	static FString GetSlotFilename(const FString& SlotName);
	static bool IsValidSlotName(const FString& SlotName);

	// The stored text of an object, and an object from stored text (null with a reason when the
	// text is not a save). Exposed for tools, tests and fuzzing; the object's outer is the
	// transient package.
	static FString SaveGameToText(const USaveGame* SaveGameObject);
	static USaveGame* SaveGameFromText(const FString& Text, FString* OutError = nullptr);

	// Tests: called between the finished temporary file and the rename; returning false stops the
	// write there, as a crash would.
	static void SetBeforeRenameHookForTesting(TFunction<bool()> Hook);

	static constexpr int32 FormatVersion = 1;
};
