// What the server code asks of the rest of the game: texts of the string and net-error tables,
// the game clock, restarting or quitting the game, the account save and the server list. One
// place, so the protocol code reads the same whichever of those managers is up (tests run the
// protocol with none of them, or install their own answers with TScopedQVServices).
//
// The bodies are the game's own answers; each degrades to a neutral one while its manager is
// missing (an empty text, the device clock, a logged warning, no timer manager).
#pragma once

#include "Ashenwarden/Core/QVServices.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Text/Text.h"

class FTimerManager;

class IQVServerServices
{
public:
	virtual ~IQVServerServices() = default;

	// The message-box string table's text of a key.
	virtual FText GetStringMessageBox(const FString& Key);
	// The menu string table's text of a key.
	virtual FText GetStringMenu(const FString& Key);
	// The net-error message table's text of a server error code; empty when it has none.
	virtual FText FindNetErrorMessage(int32 Code);
	// The game clock (UTC), and the server's time put on it.
	virtual FDateTime GetServerTime();
	virtual void SetServerTime(const FDateTime& Time);
	virtual void ReStartGame();
	virtual void QuitGame();
	// The game instance's timer manager; null while there is none.
	virtual FTimerManager* GetTimerManager();
	// The device's default locale text ("en_US", "pt-BR", "ko").
	virtual FString GetDefaultLocale();
	// Loads (creating when missing) and saves the account save, which holds the chosen shard.
	virtual void LoadAccountData();
	virtual void SaveAccountData();
	// The State of the shard's row in the server-info table; false when the shard has no row.
	virtual bool FindServerInfoState(uint8 SelectServer, int32& OutState);
};

inline IQVServerServices& GetServerServices() { return TQVServices<IQVServerServices>::Get(); }
