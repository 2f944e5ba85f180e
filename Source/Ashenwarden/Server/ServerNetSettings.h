// The settings of the game's network code, read from the section [Server] of the Game settings:
//   CipherKey, CipherIV        the message cipher (secrets: LocalGame.ini or the environment,
//                              AW_GAME_SERVER_CIPHERKEY / AW_GAME_SERVER_CIPHERIV; never shipped)
//   Server_Dev, Server_Korea, Server_Office   the endpoints
//   GameServerTimeout, HttpMgrTimeout         seconds (30 and 10 when unset or not positive)
//   bAllowDeveloperRequests    false unless set
// Tests set them directly.
#pragma once

#include "Ashenwarden/Server/ServerMessageCodec.h"
#include "Engine/Core/CoreMinimal.h"

struct FServerNetSettings
{
	static constexpr const TCHAR* ConfigSection = TEXT("Server");

	// The message cipher shared with the game server. Never logged.
	FServerCipherKey Cipher;
	// Time-out of one game-server request, in seconds.
	float GameServerTimeout = 30.f;
	// Time-out of one request of the generic HTTP manager, in seconds.
	float HttpMgrTimeout = 10.f;
	// Whether the developer requests (actions 10000 to 10020) may be sent.
	bool bAllowDeveloperRequests = false;
	// Whether the game waits for each answer in the frame that sent its request, as the in-process
	// server answers. For headless replays, so that the network road runs frame for frame like the
	// offline one; off on devices, where the frame loop never waits for the network.
	bool bAnswerInSendingFrame = false;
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
