// Developer requests: resetting the purchase periods (10000), the full test set (10010) and copying
// another player's character (10020). They leave only while the developer setting allows them
// (Check_UsableProtocol refuses them otherwise); the server decides whether the account may use
// them.
#include "Ashenwarden/Server/ServerMgr.h"

#include <cstdio>

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ProxyServer.h"
#include "Ashenwarden/Server/ServerMessageCodec.h"
#include "Ashenwarden/Server/ServerNetSettings.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonSerializer.h"

// Sends the developer requests and offers a console command that can fire these and the ranking,
// shop, mail and similar requests by action number. The send methods pass their fields to
// SendRequest, and the period reset also empties local counters first. The console command checks
// session, permission and queue, calls the matching send method, then compares the proxy's queue
// serial before and after to learn whether anything was queued. Finally it prints the queued
// request with private fields masked, together with the outcome known so far.
void UServerMgr::send_CheatResetDay(EDateKind Kind, const FServerResponseDelegate& Callback)
{
	// The protocol check comes before the local reset, so a request refused here leaves the
	// counters untouched. The return is silent: Callback is not called.
	if (Kind < EDateKind::Day || Kind > EDateKind::Forever || !Check_UsableProtocol(EServerAction::CheatResetDay))
	{
		return;
	}
	// The local purchase counters of the period are emptied before the request goes, whatever the
	// server answers.
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		switch (Kind)
		{
		case EDateKind::Week: PlayerData->ResetWeek(); break;
		case EDateKind::Month: PlayerData->ResetMonth(); break;
		case EDateKind::Forever: PlayerData->ResetForever(); break;
		// Day ends up here: no local counter is touched, yet the request is still sent.
		default: break;
		}
	}
	SendRequest(EServerAction::CheatResetDay, [Kind](FServerJsonWriter& Writer) { Writer.WriteValue(TEXT("kind"), int32(Kind)); },
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_CheatResetDay, Kind), Callback);
}

// The unnamed last parameter takes the kind bound at sending; the handler needs it only to match
// that binding. The full test set shares this handler and binds None.
void UServerMgr::resp_CheatResetDay(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback, EDateKind)
{
	Callback.ExecuteIfBound(Errors, Payload);
}

void UServerMgr::send_CheatFullSet(const FServerResponseDelegate& Callback)
{
	SendRequest(EServerAction::CheatFullSet, nullptr,
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_CheatResetDay, EDateKind::None), Callback);
}

void UServerMgr::send_CopyCharacter(int32 TargetPlayerID)
{
	// No caller delegate is taken, so the answer reaches only resp_CopyCharacter.
	SendRequest(EServerAction::CopyCharacter,
		[TargetPlayerID](FServerJsonWriter& Writer) { Writer.WriteValue(TEXT("TargetPlayerID"), TargetPlayerID); },
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_CopyCharacter), FServerResponseDelegate());
}

// ---------------------------------------------------------------------------------------------
// Developer console: qv.Server.Send <action> [values...]

namespace
{
	// Default stands in only for a missing argument. Text that is no number reads 0: with a
	// default of 1, leaving the value out gives 1, but typing "x" gives 0.
	int32 ConsoleArg(const TArray<FString>& Args, int32 Index, int32 Default = 0)
	{
		return Args.IsValidIndex(Index) ? FCString::Atoi(*Args[Index]) : Default;
	}

	FString ConsoleText(const TArray<FString>& Args, int32 Index)
	{
		return Args.IsValidIndex(Index) ? Args[Index] : FString();
	}
}

// Runs one request from the console. Args[0] is the action number and the values after it are read
// by position, so their order must match the case of that action.
void UServerMgr::Console_SendRequest(const TArray<FString>& Args)
{
	UServerMgr* Server = _Instance.Get();
	UProxyServer* Proxy = Server ? Server->GetServerProxy() : nullptr;
	if (!Proxy || Args.Num() < 1)
	{
		std::printf("qv.Server.Send: %s\n", Proxy ? "usage: qv.Server.Send <action> [values...]" : "no server proxy");
		return;
	}
	const int32 Action = ConsoleArg(Args, 0);
	const auto A = [&Args](int32 Index, int32 Default = 0) { return ConsoleArg(Args, Index, Default); };
	// The send methods get an empty delegate; the result is read back from the proxy further down
	// instead.
	const FServerResponseDelegate None;
	// Before the login the server knows no session: a request would only stand in the login's way.
	if (Proxy->SessionID_.IsEmpty())
	{
		std::printf("qv.Server.Send: %d %s refused: no session yet (the login has not completed)\n", Action, EServerAction::GetName(Action));
		return;
	}
	// Asked before Check_UsableProtocol, which refuses a switched-off developer action as well; in
	// the other order the console would blame the queue for it.
	if (EServerAction::IsDeveloperAction(Action) && !FServerNetSettings::Get().bAllowDeveloperRequests)
	{
		std::printf("qv.Server.Send: %d %s refused: developer requests are switched off\n", Action, EServerAction::GetName(Action));
		return;
	}
	if (!Proxy->Check_UsableProtocol(Action))
	{
		std::printf("qv.Server.Send: %d %s refused: a request of this action is already queued\n", Action, EServerAction::GetName(Action));
		return;
	}
	// Taken just before the send, because the switch ignores what the send methods return and the
	// serial alone shows whether one of them queued something.
	const uint64 Before = Proxy->GetLastQueuedSerial();
	// The numbers are cast to their enums without a range check here, so refusing a bad value is
	// left to the send method. A kind outside Day to Forever, for instance, makes
	// send_CheatResetDay return early, and the console then reports "not sent".
	switch (Action)
	{
	case EServerAction::RankingList: Server->send_RankingList(ERankContent(A(1, 1)), None); break;
	case EServerAction::Ranking_Reward_Confirm: Server->send_Ranking_Reward_Confirm(ERankContent(A(1, 1)), A(2, 1), None); break;
	case EServerAction::MyRankingList: Server->send_MyRankingList(); break;
	case EServerAction::GetOtherPlayerInfo: Server->send_GetOtherPlayerInfo(ConsoleText(Args, 1), ERankContent(A(2, 1))); break;
	case EServerAction::Summon: Server->send_Summon(ESummonItemKind(A(1, 1)), ESummonKind(A(2, 1)), None); break;
	case EServerAction::SummonGetBonusItem: Server->send_SummonGetBonusItem(ESummonItemKind(A(1, 1)), A(2), None); break;
	case EServerAction::LevelUpArtifact: Server->send_LevelUpArtifact(A(1), None); break;
	case EServerAction::LevelUpAllArtifact: Server->send_LevelUpAllArtifact(None); break;
	case EServerAction::SellArtifact: Server->send_SellArtifact(A(1), None); break;
	// One merge entry: the first value, then the four that go with it. Values left out read 0.
	case EServerAction::MergeTreasure: Server->send_MergeTreasure({{A(1), {A(2), A(3), A(4), A(5)}}}, None); break;
	case EServerAction::PurchaseProduct: Server->send_PurchaseProduct(A(1), A(2, 1), EDateKind(A(3)), None); break;
	case EServerAction::TakeAll_ADProduct: Server->send_TakeAll_ADProduct(None); break;
	case EServerAction::OpenRewardBox: Server->send_OpenRewardBox(A(1), A(2, 1), None); break;
	case EServerAction::GetMailList: Server->send_GetMailList(); break;
	case EServerAction::Recv_Mail:
	{
		TArray<int64> Ids;
		// Every argument after the action is a mail id, read as 64 bits; with none given the list
		// is empty.
		for (int32 I = 1; I < Args.Num(); ++I)
		{
			Ids.Add(FCString::Atoi64(*Args[I]));
		}
		Server->send_Recv_Mail(Ids, None);
		break;
	}
	case EServerAction::Register_Coupon: Server->send_Register_Coupon(ConsoleText(Args, 1), None); break;
	case EServerAction::GetEventInfoDetail: Server->send_GetEventInfoDetail(A(1), None); break;
	case EServerAction::Open_EventBox: Server->send_Open_EventBox(A(1), A(2) != 0, A(3, -1), A(4), None); break;
	case EServerAction::UserFeedBack:
		Server->send_UserFeedBack(FText::FromString(ConsoleText(Args, 1)), FText::FromString(ConsoleText(Args, 2)));
		break;
	case EServerAction::RefreshPlayerData: Server->send_RefreshPlayerData(); break;
	case EServerAction::ResetStat: Server->send_ResetStat(None); break;
	case EServerAction::CheatResetDay: Server->send_CheatResetDay(EDateKind(A(1)), None); break;
	case EServerAction::CheatFullSet: Server->send_CheatFullSet(None); break;
	case EServerAction::CopyCharacter: Server->send_CopyCharacter(A(1)); break;
	default:
		std::printf("qv.Server.Send: action %d is not one of the ranking, shop, mail or developer requests\n", Action);
		// Returns here because nothing was sent, so there is no serial or outcome to report.
		return;
	}
	const uint64 Serial = Proxy->GetLastQueuedSerial();
	FString Json;
	// If the serial was 41 before and is still 41, the send method queued nothing; 42 would mean
	// the request went into the queue.
	if (Serial == Before)
	{
		std::printf("qv.Server.Send: %d %s not sent (refused by its precondition)\n", Action, EServerAction::GetName(Action));
		return;
	}
	// The text shown is decoded from what was queued, not rebuilt from the arguments. If decoding
	// fails, the placeholder is not JSON either, so the masking below is skipped and the
	// placeholder is printed as it stands.
	if (!ServerMessageCodec::DecodeRequest(Proxy->GetLastQueuedText(), Proxy->GetCipher(), Json))
	{
		Json = TEXT("(not shown)");
	}
	TSharedPtr<FJsonObject> Body;
	if (FJsonSerializer::DeserializeObject(Json, Body) && Body)
	{
		// The session id and the feedback's mail address go to the server, never to the console.
		FString Session;
		if (Body->TryGetStringField(TEXT("SessionID"), Session) && !Session.IsEmpty())
		{
			Body->SetStringField(TEXT("SessionID"), TEXT("***"));
		}
		if (Action == EServerAction::UserFeedBack)
		{
			Body->SetStringField(TEXT("email"), TEXT("***"));
		}
		// The text is rebuilt from the masked body, so this has to follow both replacements.
		Json = FJsonSerializer::ToCondensedString(Body);
	}
	const UProxyServer::FRequestOutcome& Outcome = Proxy->GetLastOutcome();
	FString Result;
	// The last outcome may belong to an earlier request. With serial 42 just queued, an outcome of
	// serial 41 says nothing about it, so the answer counts as pending; Code and Errors are read
	// only when the serials match.
	if (Outcome.Serial != Serial)
	{
		Result = TEXT("sent; its answer is pending");
	}
	else if (Outcome.Code != ENetErrorCode::Success)
	{
		Result = FString::Printf(TEXT("sent; the transport failed (%s)"), *EnumToString(Outcome.Code));
	}
	else
	{
		// An answer is not necessarily a success: the code printed is the server's own and may be
		// a refusal.
		Result = FString::Printf(TEXT("sent and answered with code %d"), Outcome.Errors);
	}
	std::printf("qv.Server.Send: %d %s %s: %s\n", Action, EServerAction::GetName(Action), *Result, *Json);
}
