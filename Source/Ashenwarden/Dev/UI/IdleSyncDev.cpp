/*
 * Forces an idle sync, then reads back the request just queued, decoded with the proxy's own
 * cipher, so the printed values are those of the message and not of the live player data. The
 * console command only passes the lines on to standard output.
 */
#include "Ashenwarden/Dev/UI/IdleSyncDev.h"

#include <cstdio>

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ProxyServer.h"
#include "Ashenwarden/Server/ServerMessageCodec.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Json/Json.h"

namespace AwIdleSyncDev
{
	const TCHAR* Help = TEXT("qv.Dev.IdleSync: sends an idle sync now and prints the status snapshot its body carries");

	bool IdleSyncCommand(const TFunction<void(const FString&)>& Print)
	{
		UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		UServerMgr* Server = UServerMgr::_Instance.Get();
		UProxyServer* Proxy = Server ? Server->GetServerProxy() : nullptr;
		if (!PlayerData || !Proxy)
		{
			Print(TEXT("the player data and the server connection are needed"));
			return false;
		}
		// Taken before the send, because a changed serial is the proof that a message was queued.
		// If it is 41 before and 41 after, the last queued text belongs to an earlier request.
		const uint64 Before = Proxy->GetLastQueuedSerial();
		if (!PlayerData->SendIdleSync(FServerResponseDelegate()) || Proxy->GetLastQueuedSerial() == Before)
		{
			Print(TEXT("no idle sync went out (one is under way, or there is no session)"));
			return false;
		}
		FString Json;
		TSharedPtr<FJsonObject> Body;
		if (!ServerMessageCodec::DecodeRequest(Proxy->GetLastQueuedText(), Proxy->GetCipher(), Json)
			|| !FJsonSerializer::DeserializeObject(Json, Body) || !Body)
		{
			// The sync has already gone out here, so a body that cannot be decoded or parsed still
			// counts as success.
			Print(TEXT("sent; its body cannot be shown"));
			return true;
		}
		bool bAny = false;
		for (const TCHAR* Key : {TEXT("stats"), TEXT("stats2"), TEXT("stats3"), TEXT("stats4"), TEXT("mm")})
		{
			FString Value;
			if (Body->TryGetStringField(Key, Value))
			{
				Print(FString::Printf(TEXT("%s = %s"), Key, *Value));
				bAny = true;
			}
		}
		if (!bAny)
		{
			Print(TEXT("sent without a status snapshot (no hero's status is held)"));
		}
		return true;
	}

	void Register()
	{
		static FAutoConsoleCommand GIdleSync(TEXT("qv.Dev.IdleSync"), Help, FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>&) {
			IdleSyncCommand([](const FString& Line) { std::printf("  idle sync: %s\n", *Line); });
		}));
	}
}
