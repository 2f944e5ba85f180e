// Developer requests: resetting the purchase periods (10000), the full test set (10010) and copying
// another player's character (10020). They leave only while the developer setting allows them
// (Check_UsableProtocol refuses them otherwise); the server decides whether the account may use
// them.
#include "Ashenwarden/Server/ServerMgr.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

void UServerMgr::send_CheatResetDay(EDateKind Kind, const FServerResponseDelegate& Callback)
{
	if (Kind < EDateKind::Day || Kind > EDateKind::Forever)
	{
		return;
	}
	SendRequest(EServerAction::CheatResetDay, [Kind](FServerJsonWriter& Writer) { Writer.WriteValue(TEXT("kind"), int32(Kind)); },
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_CheatResetDay, Kind), Callback);
}

void UServerMgr::resp_CheatResetDay(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback, EDateKind Kind)
{
	// The local purchase counters follow the server once it has reset its own; a refused request
	// leaves them as they were.
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (Errors == EServerErrorCode::Success && PlayerData)
	{
		switch (Kind)
		{
		case EDateKind::Week: PlayerData->ResetWeek(); break;
		case EDateKind::Month: PlayerData->ResetMonth(); break;
		case EDateKind::Forever: PlayerData->ResetForever(); break;
		default: break;
		}
	}
	Callback.ExecuteIfBound(Errors, Payload);
}

void UServerMgr::send_CheatFullSet(const FServerResponseDelegate& Callback)
{
	SendRequest(EServerAction::CheatFullSet, nullptr,
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_CheatResetDay, EDateKind::None), Callback);
}

void UServerMgr::send_CopyCharacter(int32 TargetPlayerID)
{
	SendRequest(EServerAction::CopyCharacter,
		[TargetPlayerID](FServerJsonWriter& Writer) { Writer.WriteValue(TEXT("TargetPlayerID"), TargetPlayerID); },
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_CopyCharacter), FServerResponseDelegate());
}
