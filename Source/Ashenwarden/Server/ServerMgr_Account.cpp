// The account requests: creation with a nickname (1000), linking (1020), deletion (1030) and the
// server-signed token of a platform deletion (1060).
#include "Ashenwarden/Server/ServerMgr.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Server/ServerServices.h"
#include "Ashenwarden/Server/ServerSettings.h"
#include "Ashenwarden/Service/LoginManager.h"
#include "Ashenwarden/Service/Service_AnalyticsMgr.h"
#include "Engine/Platform/PlatformAuth.h"

// Sends the account requests and handles their answers: each send method gathers its values from
// the login manager or its arguments, hands SendRequest a writer for the fields, and binds the
// resp method that receives the answer. Creation drives the login screen's state itself, while
// linking and leaving hand the result to the caller's delegate. An empty nickname is refused
// before anything is sent.
bool UServerMgr::send_CreateAccount(const FString& NickName)
{
	if (NickName.IsEmpty())
	{
		return false;
	}
	// Without a login manager the request still goes out, with login type None and an empty user
	// key.
	const ULoginManager* Login = ULoginManager::_Instance.Get();
	const ELoginType Type = Login ? Login->GetLoginType() : ELoginType::None;
	const FString UserKey = Login ? Login->GetToken() : FString();
	const FString Loc = ServerSettings::Convert_SelectServer_To_String(ServerSettings::SelectServer);
	// The writer captures the locals by reference, so it has to run before this method returns.
	return SendRequest(EServerAction::CreateAccount,
		[&](FServerJsonWriter& Writer)
		{
			Writer.WriteValue(TEXT("NickName"), NickName);
			// The login type travels as text here; the link and leave requests write it as a
			// number.
			Writer.WriteValue(TEXT("LoginType"), FString::FromInt(Convert_LoginType(uint8(Type))));
			Writer.WriteValue(TEXT("UserKey"), UserKey);
			Writer.WriteValue(TEXT("Loc"), Loc);
		},
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_CreateAccount), FServerResponseDelegate());
}

void UServerMgr::resp_CreateAccount(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback)
{
	IQVBattleStageServices& Stage = GetBattleStageServices();
	if (Errors != EServerErrorCode::Success)
	{
		// The account-creation failure text (code 100), whatever code the server returned.
		UE_LOG(LogAshenwarden, Log, TEXT("Account creation refused with %d"), Errors);
		OpenErrorPopup(100);
		if (Stage.IsLoginMode())
		{
			// In login mode a refusal leads back to the nickname step, so the player can try
			// another name.
			Stage.LoginMode_SetState(IQVBattleStageServices::LoginState_CreateNickName, true);
		}
		return;
	}
	UE_LOG(LogAshenwarden, Log, TEXT("Account created"));
	if (Stage.IsLoginMode())
	{
		UService_AnalyticsMgr::CreateAccount();
		Stage.LoginMode_SetState(IQVBattleStageServices::LoginState_ServerLogin, false);
	}
	// Runs after every successful creation, in login mode or not; the refusal branch has already
	// returned.
	GetServerServices().SaveAccountData();
}

void UServerMgr::send_Link_Account(ELoginType Type, const FServerResponseDelegate& Callback)
{
	const ULoginManager* Login = ULoginManager::_Instance.Get();
	const FString Token = Login ? Login->RefreshToken : FString();
	const int32 WireType = Convert_LoginType(uint8(Type));
	SendRequest(EServerAction::Link_Account,
		[&](FServerJsonWriter& Writer)
		{
			Writer.WriteValue(TEXT("Type"), WireType);
			Writer.WriteValue(TEXT("Token"), Token);
			Writer.WriteValue(TEXT("IOSToken"), Type == ELoginType::Apple ? Token : FString());
		},
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_Link_Account, Type), Callback);
}

// Type is not read from the answer: it was bound when the request was sent, so the undo concerns
// the provider that request was for.
void UServerMgr::resp_Link_Account(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback, ELoginType Type)
{
	if (Errors != EServerErrorCode::Success && Type != ELoginType::Guest)
	{
		// The server refused: the platform link made for it is undone.
		const FString ProviderId = ULoginManager::ConvertLoginTypeByProviderID(Type);
		if (FPlatformAuth::Get().CurrentUser() && !ProviderId.IsEmpty())
		{
			FPlatformAuth::Get().Unlink(ProviderId);
		}
	}
	// The caller hears of the result after any unlink, with the server's code unchanged.
	Callback.ExecuteIfBound(Errors, Payload);
}

void UServerMgr::send_Leave_Account(const FServerResponseDelegate& Callback)
{
	const ULoginManager* Login = ULoginManager::_Instance.Get();
	// While a delete-complete handler is bound, nothing is sent from here and Callback is not
	// called.
	if (Login && Login->OnDeleteComplete.IsBound())
	{
		return;
	}
	send_Leave_Account_Native(Login ? Login->GetToken() : FString(), ELoginType::None, Callback);
}

void UServerMgr::send_Leave_Account_Native(const FString& Token, ELoginType Type, const FServerResponseDelegate& Callback)
{
	const int32 WireType = Convert_LoginType(uint8(Type));
	SendRequest(EServerAction::Leave_Account_Native,
		[&](FServerJsonWriter& Writer)
		{
			Writer.WriteValue(TEXT("Type"), WireType);
			Writer.WriteValue(TEXT("Token"), Token);
		},
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_Leave_Account), Callback);
}

void UServerMgr::resp_Leave_Account(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback)
{
	Callback.ExecuteIfBound(Errors, Payload);
}

void UServerMgr::send_GetIOSJWT(const FServerResponseDelegate& Callback)
{
	// The empty writer function adds no fields. resp_Leave_Account serves here too because it only
	// forwards code and payload, which leaves the caller to read the token.
	SendRequest(EServerAction::GetIOSJWT, TFunction<void(FServerJsonWriter&)>(),
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_Leave_Account), Callback);
}
