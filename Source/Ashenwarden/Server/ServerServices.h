// What the server code asks of the rest of the game: texts of the string and net-error tables,
// the game clock, and restarting or quitting the game. One place, so the protocol code reads the
// same whichever of those managers is up (tests run the protocol with none of them).
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Text/Text.h"

class FTimerManager;
class UObject;

namespace ServerServices
{
	// The message-box string table's text of a key.
	FText GetStringMessageBox(const FString& Key);
	// The menu string table's text of a key.
	FText GetStringMenu(const FString& Key);
	// The net-error message table's text of a server error code; empty when it has none.
	FText FindNetErrorMessage(int32 Code);
	// The game clock (UTC).
	FDateTime GetServerTime();
	void ReStartGame();
	void QuitGame();
	// The game instance's timer manager; null while there is none.
	FTimerManager* GetTimerManager();
	// The device's default locale text ("en_US", "pt-BR", "ko").
	FString GetDefaultLocale();
	// Loads (creating when missing) and saves the account save, which holds the chosen shard.
	void LoadAccountData();
	void SaveAccountData();
	// The State of the shard's row in the server-info table; false when the shard has no row.
	bool FindServerInfoState(uint8 SelectServer, int32& OutState);

	// Replacements for tests; an unbound function falls back to the game's own.
	struct FOverrides
	{
		TFunction<FText(const FString&)> StringMessageBox;
		TFunction<FText(const FString&)> StringMenu;
		TFunction<FText(int32)> NetErrorMessage;
		TFunction<FDateTime()> ServerTime;
		TFunction<void()> ReStartGame;
		TFunction<void()> QuitGame;
		TFunction<FTimerManager*()> TimerManager;
		TFunction<FString()> DefaultLocale;
		TFunction<void()> LoadAccountData;
		TFunction<void()> SaveAccountData;
		TFunction<bool(uint8, int32&)> ServerInfoState;
	};
	void SetOverrides(const FOverrides& Overrides);
	void ClearOverrides();
}
