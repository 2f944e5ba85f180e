/*
 * Answers the game's queued requests inside the process. Init settles the cipher and the options
 * and makes the sessions; from then on OnExecuteRequest deciphers a request, routes its text
 * through Sessions and delivers the answer through RecvRespon, all in one call. ClientAccount
 * follows the game's own logins and decides which core GetServer shows. The developer command
 * enters at Sessions directly, so it passes neither the cipher nor the delivery.
 */
#include "Ashenwarden/Server/ProxyOffline.h"

#include <cstdio>
#include <random>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Manager/SaveGameManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Server/ServerNetSettings.h"
#include "Ashenwarden/Server/ServerServices.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Json/JsonSerializer.h"

namespace
{
	FString RandomDigits(int32 Count)
	{
		std::random_device Device;
		std::uniform_int_distribution<int> Digit(0, 9);
		FString Text;
		for (int32 I = 0; I < Count; ++I)
		{
			Text += FString::Printf(TEXT("%d"), Digit(Device));
		}
		return Text;
	}
}

void UProxyOffline::Init()
{
	UProxyServer::Init();
	// Checked after the base start, so a pair that is already valid by then is kept.
	if (!Cipher.IsValid())
	{
		// Requests never leave the process: a pair made for this run does.
		FServerCipherKey Made;
		Made.Key = RandomDigits(32);
		Made.IV = RandomDigits(16);
		SetCipher(Made);
	}
	FOfflineServerOptions Options;
	Options.bAllowDeveloperActions = FServerNetSettings::Get().bAllowDeveloperRequests;
	int32 Seed = 0;
	if (GConfig)
	{
		GConfig->GetInt(FServerNetSettings::ConfigSection, TEXT("OfflineServerSeed"), Seed, GGameIni);
	}
	Options.Seed = Seed;
	Options.StartTime = FDateTime::UtcNow();
	Options.VerifyKeys = PurchaseVerification::ProcessKeys();
	// Kept in the proxy as well as in the options, because GetAppleEndpoints later needs the same
	// key the server signs with.
	AppleSignIn = OfflineAppleSignIn::ProcessSettings();
	Options.AppleSignIn = AppleSignIn;
	Options.GameClock = [] { return GetServerServices().GetServerTime(); };
	ResetServer(Options);
}

void UProxyOffline::ResetServer(const FOfflineServerOptions& Options)
{
	// The old sessions go first; the assignment alone would build the new ones while the old still
	// exist. ClientAccount goes back to 0 because its index belonged to the old list.
	Sessions.reset();
	Sessions = MakeUnique<FOfflineSessions>(Options);
	ClientAccount = 0;
}

FOfflineServer* UProxyOffline::GetServer() const
{
	if (!Sessions)
	{
		return nullptr;
	}
	// The game's account may have been unloaded while idle; the primary, which UnloadIdle leaves
	// loaded, then stands in.
	FOfflineServer* Own = Sessions->GetAccount(ClientAccount);
	return Own ? Own : &Sessions->GetPrimary();
}

FAppleAuthEndpoints* UProxyOffline::GetAppleEndpoints(bool bStart)
{
	// One attempt only: after a failed bind, later calls return null without trying again.
	// Incomplete settings do not use up the attempt.
	if (bStart && !bAppleEndpointsTried && AppleSignIn.IsComplete())
	{
		bAppleEndpointsTried = true;
		FAppleAuthEndpoints::FOptions EndpointOptions;
		EndpointOptions.ClientSecretKey = AppleSignIn.ClientSecretKey;
		EndpointOptions.ClientID = std::string(AppleSignIn.ClientID.View());
		AppleEndpoints = std::make_unique<FAppleAuthEndpoints>(EndpointOptions);
		if (AppleEndpoints->IsListening())
		{
			UE_LOG(LogAshenwarden, Log, TEXT("Offline server: Sign in with Apple's endpoints answer on the loopback interface"));
		}
		else
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: no loopback port for Sign in with Apple's endpoints"));
			AppleEndpoints.reset();
		}
	}
	return AppleEndpoints.get();
}

FAppleAuthEndpoints* UProxyOffline::FindAppleEndpoints(bool bStart)
{
	const UServerMgr* ServerMgr = UServerMgr::_Instance.Get();
	UProxyOffline* Proxy = ServerMgr ? Cast<UProxyOffline>(ServerMgr->GetServerProxy()) : nullptr;
	return Proxy ? Proxy->GetAppleEndpoints(bStart) : nullptr;
}

void UProxyOffline::Developer_Request(const TArray<FString>& Args)
{
	const UServerMgr* ServerMgr = UServerMgr::_Instance.Get();
	const UProxyOffline* Proxy = ServerMgr ? Cast<UProxyOffline>(ServerMgr->GetServerProxy()) : nullptr;
	FOfflineSessions* Sessions = Proxy ? Proxy->GetSessions() : nullptr;
	if (!Sessions)
	{
		std::printf("offline server: not in use (the online proxy answers)\n");
		return;
	}
	FString Text;
	for (const FString& Word : Args)
	{
		Text += (Text.IsEmpty() ? TEXT("") : TEXT(" ")) + Word;
	}
	// A request without a session of its own goes as the game's requests do: in the game's session
	// and as its player.
	TSharedPtr<FJsonObject> Request;
	// Text that does not parse, or that names its own session, goes on unchanged.
	if (FJsonSerializer::DeserializeObject(Text, Request) && Request && !Request->HasField(TEXT("SessionID")) && !Proxy->SessionID_.IsEmpty())
	{
		Request->SetStringField(TEXT("SessionID"), Proxy->SessionID_);
		if (!Request->HasField(TEXT("PlayerID")))
		{
			Request->SetStringField(TEXT("PlayerID"), FString::FromInt(Proxy->UserID_));
		}
		Text = FJsonSerializer::ToPrettyString(Request);
	}
	// Checked against its session as every request is: it reaches only the account it names.
	const FOfflineSessions::FRouted Routed = Sessions->Handle(Text);
	const FOfflineServerResult& Result = Routed.Result;
	// A request that no account answered carries -1, which GetAccount turns into null.
	const FOfflineServer* Offline = Sessions->GetAccount(Routed.Account);
	if (!Offline)
	{
		std::printf("offline server: action %d answered %d: no open session of it\n", Result.Action, Result.Code);
		return;
	}
	std::printf("offline server: action %d answered %d (%d bytes); database %s %s\n", Result.Action, Result.Code, int32(Result.Answer.View().size()),
		Offline->GetDatabaseSlot().IsEmpty() ? "(no login yet)" : *Offline->GetDatabaseSlot(), LexToString(Offline->GetDatabaseState()));
}

void UProxyOffline::BeginDestroy()
{
	// From here on IsReady is false and OnExecuteRequest takes nothing.
	Sessions.reset();
	AppleEndpoints.reset();
	UProxyServer::BeginDestroy();
}

void UProxyOffline::Tick(float DeltaTime)
{
	if (Sessions)
	{
		Sessions->Tick(DeltaTime);
	}
}

bool UProxyOffline::OnExecuteRequest(FNetMsgContainer& Container)
{
	if (!Sessions)
	{
		return false;
	}
	// The copy keeps the request readable whatever the delivery does to the queue, which can move
	// on before this call returns.
	const FNetMsgContainer Request = Container;
	OfflineServerProcess(Request);
	return true;
}

void UProxyOffline::OfflineServerProcess(const FNetMsgContainer& Request)
{
	FString Json;
	FOfflineServerResult Result;
	if (ServerMessageCodec::DecodeRequest(Request.strMsg, Cipher, Json))
	{
		const FOfflineSessions::FRouted Routed = Sessions->Handle(Json);
		Result = Routed.Result;
		// Only a creation or login that reached an account moves the game's account; one that no
		// account answered leaves it as it was.
		if (Routed.Account >= 0 && (Request.ProtocolID == EServerAction::CreateAccount || Request.ProtocolID == EServerAction::Login))
		{
			ClientAccount = Routed.Account;
		}
	}
	else
	{
		// A request that cannot be deciphered never reaches the sessions, yet it still gets an
		// answer so that the queue moves on.
		Result.Code = EOfflineResult::Refused;
		Result.Answer = TEXT("{}");
	}
	OfflineServerFinish(Result.Code, Result.Answer, Request.ProtocolID);
}

void UProxyOffline::OfflineServerFinish(int32 ResultCode, const FString& AnswerText, int32 Action)
{
	if (USaveGameManager* Saves = USaveGameManager::_Instance.Get())
	{
		// Saved before the delivery, since RecvRespon can start the next request from inside
		// itself.
		Saves->Save_V2_PlayerDBData();
	}
	// The server has already handled the request here, so a simulated time-out hides the answer
	// but does not undo its effects.
	if (Test_IsTimeOut())
	{
		RecvRespon(Action, ENetErrorCode::TimeOut, EOfflineResult::Refused, MakeShared<FJsonObject>(), nullptr);
		return;
	}
	TSharedPtr<FJsonObject> Payload;
	int32 Code = ResultCode;
	if (!FJsonSerializer::DeserializeObject(AnswerText, Payload) || !Payload)
	{
		// Never leave the request at the head of the queue.
		Payload = MakeShared<FJsonObject>();
		Code = EOfflineResult::Refused;
	}
	RecvRespon(Action, ENetErrorCode::Success, Code, Payload, nullptr);
}
