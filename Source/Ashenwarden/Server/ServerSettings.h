// ServerSettings: which game server the client talks to.
//
// Two choices are kept apart: the endpoint (the server installation that receives the HTTP
// requests: live, development or office; URLs are settings) and the shard (ESelectServer, the
// player's server group, sent as a layer code at login and account creation). The shard is
// picked once from the device's locale, saved with the account, and can be changed by the
// player, by the store-review switch or when the server list marks it closed.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Enum.h"


class ServerSettings
{
public:
	// The player's shard; stored in and restored from the account save.
	static ESelectServer SelectServer;
	// The endpoint: 0 office, 2 live, 3 store review; every value but 0 and 2 selects development.
	static uint8 Locale_Server;
	// The endpoint URLs (settings).
	static FString Server_Dev;
	static FString Server_Korea;
	static FString Server_Office;
	// The endpoint URL in use.
	static FString Select_ServerIP;

	// Reads the endpoints from the settings, restores or picks the shard, and selects live.
	static void Init_ServerSetting();
	// The shard for the device's locale.
	static ESelectServer Find_Server();
	// Stores the shard and saves the account save.
	static void SetSelectServer(ESelectServer Server);
	// Sets Select_ServerIP from Locale_Server.
	static void Update_ServerIP();
	// Says in the log when Select_ServerIP is unset or plain http: a Warning when the transport in
	// use posts to it, a Log line when the offline server answers and it goes unused.
	static void LogEndpoint(bool bPostsToEndpoint);
	// Replaces a shard that the server list marks closed by Layer4.
	static void Update_ServerState();
	// The country part of the device's default locale ("US" for en_US, "BR" for pt-BR).
	static FString GetLocalLocale();
	// The shard for a country code (any case).
	static ESelectServer Find_ServerByCountry(const FString& Country);
	// The layer code of a shard: "layer00" for Dev, "layer01".."layer09", "layer04" otherwise.
	static FString Convert_SelectServer_To_String(ESelectServer Server);
	// Takes the endpoint URLs from the settings.
	static void LoadEndpoints();
};
