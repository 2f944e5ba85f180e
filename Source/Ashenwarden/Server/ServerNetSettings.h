// The settings of the game's network code. Values come from the game's configuration (and, for
// the message key and IV, from the local secrets file or the environment; the repository holds
// none). Tests set them directly.
#pragma once

#include "Ashenwarden/Server/ServerMessageCodec.h"
#include "Engine/Core/CoreMinimal.h"

struct FServerNetSettings
{
	// The message cipher shared with the game server. Never logged.
	FServerCipherKey Cipher;
	// Time-out of one game-server request, in seconds.
	float GameServerTimeout = 30.f;
	// Time-out of one request of the generic HTTP manager, in seconds.
	float HttpMgrTimeout = 10.f;
	// Whether the developer requests (actions 10000 to 10020) may be sent.
	bool bAllowDeveloperRequests = false;
	// The endpoints (each ends in "/Main.php").
	FString Server_Dev;
	FString Server_Korea;
	FString Server_Office;

	// The settings in force (read from the configuration on first use).
	static FServerNetSettings& Get();
	// Reads them again from the configuration.
	static void Reload();
	// Puts values in place (tests).
	static void Set(const FServerNetSettings& Settings);
};
