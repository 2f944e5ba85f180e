// The login (1010) and the refresh of the whole record (5040).
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/SDKManager.h"

#include <algorithm>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/Server/ProxyServer.h"
#include "Ashenwarden/Server/QVSDataConvert.h"
#include "Ashenwarden/Server/ServerServices.h"
#include "Ashenwarden/Server/ServerSettings.h"
#include "Ashenwarden/Service/LoginManager.h"
#include "Ashenwarden/Table/NoticesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Json/JsonObject.h"

namespace
{
	// Before the first login has a session, whatever the idle-sync batches gathered was made on the
	// record the login replaces: it is dropped (and said so), so that it never lands on the server's
	// record.
	void DropBatchOfNoSession(const UProxyServer* Proxy)
	{
		UClientDataManager* Client = UClientDataManager::_Instance.Get();
		if (!Proxy || !Proxy->SessionID_.IsEmpty() || !Client)
		{
			return;
		}
		FIdleSyncBatches& Batches = Client->GetIdleSyncBatches();
		FBattleSyncData Unchanged = Batches.Batch();
		Unchanged.Reset();
		if (Batches.HasKept() || !(Batches.Batch() == Unchanged))
		{
			UE_LOG(LogAshenwarden, Warning,
				TEXT("Idle sync: the changes gathered before the login are dropped; the login's record replaces the one they were made on"));
		}
		Batches.DropKept();
		Batches.Batch().Reset();
	}
}

void UServerMgr::send_Login()
{
	const ULoginManager* Login = ULoginManager::_Instance.Get();
	const ELoginType Type = Login ? Login->GetLoginType() : ELoginType::None;
	// The platform user id is the key the server knows the player by (the server's format).
	const FString UserKey = Login ? Login->GetToken() : FString();
	const FString RefreshToken = Login ? Login->RefreshToken : FString();
	const FString LayerCode = ServerSettings::Convert_SelectServer_To_String(ServerSettings::SelectServer);
	const bool bQueued = SendRequest(EServerAction::Login,
		[&](FServerJsonWriter& Writer)
		{
			Writer.WriteValue(TEXT("LoginType"), FString::FromInt(Convert_LoginType(uint8(Type))));
			Writer.WriteValue(TEXT("DeviceType"), 1);
			Writer.WriteValue(TEXT("UserKey"), UserKey);
			Writer.WriteValue(TEXT("IOSToken"), RefreshToken);
			Writer.WriteValue(TEXT("LayerCode"), LayerCode);
		},
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_Login), FServerResponseDelegate(), false);
	UE_LOG(LogAshenwarden, Log, TEXT("Login request %s (%s)"), bQueued ? TEXT("queued") : TEXT("not sent"), *LayerCode);
}

void UServerMgr::resp_Login(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback)
{
	if (Errors == EServerErrorCode::Success || Errors == EServerErrorCode::LoginAlreadyDone)
	{
		DropBatchOfNoSession(GetServerProxy());
		RespAllPlayerData(Payload);
		// Purchases the store charged but the server never confirmed go to the server again.
		USDKManager::OnServerLogin();
	}
	UE_LOG(LogAshenwarden, Log, TEXT("Login answered with %d"), Errors);
	IQVBattleStageServices& Stage = GetBattleStageServices();
	if (!Stage.IsLoginMode())
	{
		return;
	}

	// The running event.
	TSharedPtr<FJsonObject> EventJson;
	if (Payload)
	{
		Payload->TryGetObjectField(TEXT("event_info"), EventJson);
	}
	const FEventInfo Event = UQVSDataConvert::EventInfoFromJson(EventJson);
	LoginEventInfos_.Empty();
	if (Event.EventID > 0)
	{
		LoginEventInfos_.Add(Event.EventID, Event);
	}
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	if (Client)
	{
		Client->SetEventInfo(Event);
		Client->Update_EventInfo_State();
	}

	// The notices: posts newest first, unless the player asked not to see them until a later time.
	TSharedPtr<FJsonObject> NoticeJson;
	if (Payload)
	{
		Payload->TryGetObjectField(TEXT("notice_info"), NoticeJson);
	}
	FNoticeInfo Notice = UQVSDataConvert::NoticeInfoFromJson(NoticeJson);
	NoticePostInfo_List_.Empty();
	bWantNoticePost = false;
	UOptionManager* Options = UOptionManager::_Instance.Get();
	const FDateTime LockTime = Options ? Options->ContentsOptionData_.NoticeLockDateTime : FDateTime();
	if (LockTime < FDateTime::UtcNow())
	{
		std::sort(Notice.NoticePost_List.begin(), Notice.NoticePost_List.end(),
			[](const FNoticePostInfo& A, const FNoticePostInfo& B) { return B.DateTime < A.DateTime; });
		NoticePostInfo_List_ = Notice.NoticePost_List;
		bWantNoticePost = true;
	}
	if (Client)
	{
		Client->NoticePostInfo_List_ = NoticePostInfo_List_;
		Client->bWantNoticePost = bWantNoticePost;
	}
	// The ticker runs at the first battle level after the login.
	NoticeTickerMessage_ = Notice.NoticeMessage;
	NoticeTickerInterval_ = Notice.NoticeInterval < 1 ? 3 : Notice.NoticeInterval;
	if (!Notice.NoticeMessage.IsEmpty())
	{
		const FText Ticker = FText::FromString(Notice.NoticeMessage);
		const int32 Times = NoticeTickerInterval_;
		GetGameServices().AddBattlePostLoginAction(FSimpleDelegate::CreateLambda([Ticker, Times]() {
			UE_LOG(LogAshenwarden, Log, TEXT("Notice ticker shown %d times: %s"), Times, *Ticker.ToString());
			GetUIServices().OpenNoticeMessage(Ticker, Times);
		}));
	}

	// A notice template (maintenance, opening) is shown first; the login waits for its OK.
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FNoticeTemplateRow* Template = Tables ? Tables->NoticeTemplate_Find(Notice.NoticeTemplateID) : nullptr;
	if (Template)
	{
		const FText Text = Tables->NoticeTemplate_GetNoticeText(Notice.NoticeTemplateID, Notice.NoticeTemplateArgs);
		if (!Text.IsEmpty())
		{
			const bool bQuits = Template->NoticeTemplateType == ENoticeTemplateType::Server_Check_2
				|| Template->NoticeTemplateType == ENoticeTemplateType::Server_Open
				|| Template->NoticeTemplateType == ENoticeTemplateType::Server_Check;
			FSimpleDelegate Ok;
			if (bQuits)
			{
				Ok.BindLambda([]() { GetServerServices().QuitGame(); });
			}
			else
			{
				Ok.BindLambda([Errors]()
					{
						IQVBattleStageServices& Mode = GetBattleStageServices();
						if (Mode.IsLoginMode())
						{
							Mode.LoginMode_ServerLoginComplete(Errors);
						}
					});
			}
			if (GetUIServices().OpenConfirmMessageBox(Text, Ok))
			{
				return;
			}
			// No box can open here (headless): its OK is taken as given.
			UE_LOG(LogAshenwarden, Warning, TEXT("Login notice %d could not be shown; it is taken as confirmed"), Notice.NoticeTemplateID);
			Ok.ExecuteIfBound();
			return;
		}
	}
	Stage.LoginMode_ServerLoginComplete(Errors);
}

void UServerMgr::send_RefreshPlayerInfo(const FServerResponseDelegate& Callback)
{
	SendRequest(EServerAction::RefreshPlayerInfo, TFunction<void(FServerJsonWriter&)>(),
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_RefreshPlayerInfo), Callback);
}

void UServerMgr::resp_RefreshPlayerInfo(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback)
{
	if ((Errors == EServerErrorCode::Success || Errors == EServerErrorCode::LoginAlreadyDone) && Payload)
	{
		RespAllPlayerData(Payload);
	}
}
