// Mail, coupons, events, feedback and refresh: the mail list (4000) and receiving mails (4010), a
// coupon code (1040), an event board and its boxes (2800, 2810), the player's feedback (20000), the
// whole record again (1100) and the stat reset (2020).
#include "Ashenwarden/Server/ServerMgr.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/QVSDataConvert.h"
#include "Ashenwarden/Server/ServerServices.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonValue.h"
#include "Engine/Text/Regex.h"

namespace
{
	constexpr int64 TicksPerMinute = 600000000LL;

	FString StringField(const FJsonObject& Object, const TCHAR* Name)
	{
		FString Value;
		Object.TryGetStringField(Name, Value);
		return Value;
	}

	// One character that coupon codes never hold: braces, slash, question mark, full stop, comma,
	// semicolon, colon, vertical bar, parentheses, asterisk, tilde, grave accent, exclamation mark,
	// circumflex, hyphen, low line, plus sign, the box-drawing cross, angle brackets, commercial at,
	// number sign, dollar, percent, ampersand, apostrophe, equals sign, square brackets, white space.
	const FRegexPattern& CouponSpecialCharacter()
	{
		static const FRegexPattern Pattern(
			TEXT("[\\{\\}\\/\\?\\.\\,\\;\\:\\|\\(\\)\\*\\~\\`\\!\\^\\-\\_\\+\\u253C\\<\\>\\@\\#\\$\\%\\&\\'\\=\\[\\]\\s]"));
		return Pattern;
	}
}

// ---------------------------------------------------------------------------------------------
// Mail list (4000)

void UServerMgr::send_GetMailList()
{
	const FDateTime SendTime = GetServerServices().GetServerTime();
	const FString CheckTime = LastUpdateTime_Mail.GetTicks() != 0 ? LastUpdateTime_Mail.ToString(TEXT("%Y.%m.%d-%H.%M.%S")) : FString();
	SendRequest(EServerAction::GetMailList,
		[&CheckTime](FServerJsonWriter& Writer) { Writer.WriteValue(TEXT("check_time"), CheckTime); },
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_GetMailList, SendTime),
		FServerResponseDelegate());
}

void UServerMgr::resp_GetMailList(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback, FDateTime SendTime)
{
	if (Errors == EServerErrorCode::Success && Payload)
	{
		// The next list starts one minute before this request was sent.
		LastUpdateTime_Mail = FDateTime(SendTime.GetTicks() - TicksPerMinute);

		TArray<TSharedPtr<FJsonObject>> Mails;
		const TArray<TSharedPtr<FJsonValue>>* List = nullptr;
		TSharedPtr<FJsonObject> One;
		if (Payload->TryGetArrayField(TEXT("mail_list"), List) && List)
		{
			for (const TSharedPtr<FJsonValue>& Value : *List)
			{
				const TSharedPtr<FJsonObject>* Object = nullptr;
				if (Value && Value->TryGetObject(Object) && Object)
				{
					Mails.Add(*Object);
				}
			}
		}
		else if (Payload->TryGetObjectField(TEXT("mail_list"), One) && One)
		{
			Mails.Add(One);
		}
		if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
		{
			for (const TSharedPtr<FJsonObject>& Json : Mails)
			{
				const FMailInfo Mail = UQVSDataConvert::MailInfoFromJson(Json);
				if (Mail.MailID_ > 0)
				{
					PlayerData->Add_MailInfo(Mail);
				}
			}
		}
	}
	Callback.ExecuteIfBound(Errors, Payload);
}

// ---------------------------------------------------------------------------------------------
// Receiving mails (4010)

bool UServerMgr::send_Recv_Mail(const TArray<int64>& MailIDs, const FServerResponseDelegate& Callback)
{
	const FString Ids = UQVSDataConvert::GetStringByInt64Array(MailIDs, 0);
	const int32 All = MailIDs.Num() > 1 ? 1 : 0;
	return SendRequest(EServerAction::Recv_Mail,
		[&Ids, All](FServerJsonWriter& Writer)
		{
			Writer.WriteValue(TEXT("mail_id"), Ids);
			Writer.WriteValue(TEXT("mail_all"), All);
		},
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_Recv_Mail), Callback);
}

void UServerMgr::resp_Recv_Mail(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (Errors == EServerErrorCode::Success && Payload && PlayerData)
	{
		const TArray<int64> Received = UQVSDataConvert::GetInt64ArrayByString(StringField(*Payload, TEXT("mail_id")), TEXT(","));
		const TArray<FItemCount> Rewards = UQVSDataConvert::GetAttachmentArrayByString(StringField(*Payload, TEXT("reward")), TEXT("#"));
		if (Rewards.Num() > 0)
		{
			for (const FItemCount& Item : Rewards)
			{
				PlayerData->Item_AddCount(Item.ItemID, Item.Count, TEXT("mail_recv"));
			}
			GetUIServices().Reward_ShowItems(ERewardPopup::Mail_Receive, Rewards, true);
		}
		for (int64 MailID : Received)
		{
			PlayerData->Remove_MailInfo(MailID);
		}
	}
	Callback.ExecuteIfBound(Errors, Payload);
}

// ---------------------------------------------------------------------------------------------
// Coupon (1040)

bool UServerMgr::Coupon_HasSpecialCharacter(const FString& Code)
{
	FRegexMatcher Matcher(CouponSpecialCharacter(), Code);
	// A match that could not complete refuses the code as well: it is never sent unchecked.
	return Matcher.FindNext() || Matcher.HasError();
}

bool UServerMgr::send_Register_Coupon(const FString& Code, const FServerResponseDelegate& Callback)
{
	if (Code.IsEmpty())
	{
		return false;
	}
	if (Coupon_HasSpecialCharacter(Code))
	{
		GetUIServices().OpenPopupMessage(GetServerServices().GetStringMessageBox(TEXT("Text_NotUse_SpecialCharacter")), 0);
		return false;
	}
	return SendRequest(EServerAction::Register_Coupon, [&Code](FServerJsonWriter& Writer) { Writer.WriteValue(TEXT("Code"), Code); },
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_Register_Coupon), Callback);
}

void UServerMgr::resp_Register_Coupon(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback)
{
	if (Errors != EServerErrorCode::Success)
	{
		OpenErrorPopup(Errors);
	}
	Callback.ExecuteIfBound(Errors, Payload);
}

// ---------------------------------------------------------------------------------------------
// Event board (2800, 2810)

void UServerMgr::send_GetEventInfoDetail(int32 EventID, const FServerResponseDelegate& Callback)
{
	SendRequest(EServerAction::GetEventInfoDetail, [EventID](FServerJsonWriter& Writer) { Writer.WriteValue(TEXT("Event_ID"), EventID); },
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_GetEventInfoDetail, EventID), Callback);
}

void UServerMgr::resp_GetEventInfoDetail(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback, int32 EventID)
{
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	if (Errors == EServerErrorCode::Success && Payload && Client)
	{
		FEventInfo_Detail Detail;
		Detail.EventID = EventID;
		Detail.EventProgress = UQVSDataConvert::GetItemCountArrayByString(StringField(*Payload, TEXT("progress")), TEXT(","));
		Detail.Complete_Count = UQVSDataConvert::GetIntArrayByString(StringField(*Payload, TEXT("complete_count")), TEXT(","));
		Client->SetEventInfo_Detail(Detail);
	}
	Callback.ExecuteIfBound(Errors, Payload);
}

void UServerMgr::send_Open_EventBox(int32 EventID, bool bBoardReset, int32 BoardIndex, int32 CompleteReward, const FServerResponseDelegate& Callback)
{
	SendRequest(EServerAction::Open_EventBox,
		[EventID, bBoardReset, BoardIndex, CompleteReward](FServerJsonWriter& Writer)
		{
			Writer.WriteValue(TEXT("Event_ID"), EventID);
			Writer.WriteValue(TEXT("Board_Reset"), bBoardReset ? 1 : 0);
			Writer.WriteValue(TEXT("Board_Index"), BoardIndex);
			Writer.WriteValue(TEXT("Complete_Reward"), CompleteReward);
		},
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_Open_EventBox, EventID, BoardIndex, CompleteReward, bBoardReset), Callback);
}

void UServerMgr::resp_Open_EventBox(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback,
	int32 EventID, int32 BoardIndex, int32 CompleteReward, bool bBoardReset)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (Errors == EServerErrorCode::Success && Payload)
	{
		UClientDataManager* Client = UClientDataManager::_Instance.Get();
		FEventInfo_Detail* Detail = Client ? Client->GetEventInfo_DetailPtr(EventID) : nullptr;
		const TArray<FItemCount> Rewards = UQVSDataConvert::GetItemCountArrayByString(StringField(*Payload, TEXT("Reward")), TEXT(","));
		int32 Index = BoardIndex;
		if (Index == -1)
		{
			Payload->TryGetNumberField(TEXT("OpenIndex"), Index);
		}
		// A line reward taken is recorded whatever it paid: one that pays nothing would else be
		// claimable for ever and keep the board from its reset.
		if (Detail && CompleteReward != 0 && !Detail->Complete_Count.Contains(CompleteReward))
		{
			Detail->Complete_Count.Add(CompleteReward);
		}
		if (Rewards.Num() > 0)
		{
			if (PlayerData)
			{
				for (const FItemCount& Item : Rewards)
				{
					PlayerData->Item_AddCount(Item.ItemID, Item.Count, TEXT("EventReward"));
				}
			}
			GetUIServices().Reward_ShowItems(ERewardPopup::RewardAcquisition, Rewards, true);
			if (Detail && Detail->EventProgress.IsValidIndex(Index))
			{
				Detail->EventProgress[Index] = Rewards[0];
			}
		}
		if (Detail && bBoardReset)
		{
			for (FItemCount& Cell : Detail->EventProgress)
			{
				Cell = FItemCount(0, QVUnitCount(0));
			}
			Detail->Complete_Count.Empty();
		}
	}
	Callback.ExecuteIfBound(Errors, Payload);
}

// ---------------------------------------------------------------------------------------------
// Feedback (20000), refresh (1100), stat reset (2020)

bool UServerMgr::send_UserFeedBack(const FText& MainText, const FText& Email)
{
	const FString Main = MainText.ToString();
	const FString Address = Email.ToString();
	return SendRequest(EServerAction::UserFeedBack,
		[&Main, &Address](FServerJsonWriter& Writer)
		{
			Writer.WriteValue(TEXT("main_text"), Main);
			Writer.WriteValue(TEXT("email"), Address);
		},
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_UserFeedBack), FServerResponseDelegate());
}

void UServerMgr::send_RefreshPlayerData(bool bSendGatheredFirst)
{
	// The whole record that comes back replaces the client's. What the client gathered since the
	// last idle sync is counted here already but not yet on the server: it goes first, so that the
	// record brought back holds it (else the refresh would drop it here while the server still
	// adds it with the next idle sync).
	if (bSendGatheredFirst && CanSendIdleSync())
	{
		UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		if (PlayerData)
		{
			PlayerData->SendIdleSync(FServerResponseDelegate());
		}
		else
		{
			send_IdleSync(FServerResponseDelegate());
		}
	}
	SendRequest(EServerAction::RefreshPlayerData, nullptr,
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_RefreshPlayerData), FServerResponseDelegate());
}

void UServerMgr::resp_RefreshPlayerData(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback)
{
	if ((Errors == EServerErrorCode::Success || Errors == EServerErrorCode::LoginAlreadyDone) && Payload)
	{
		RespAllPlayerData(Payload);
	}
	Callback.ExecuteIfBound(Errors, Payload);
}

void UServerMgr::send_ResetStat(const FServerResponseDelegate& Callback)
{
	SendRequest(EServerAction::ResetStat, nullptr, FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_ResetStat), Callback);
}

void UServerMgr::resp_ResetStat(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback)
{
	Callback.ExecuteIfBound(Errors, Payload);
}
