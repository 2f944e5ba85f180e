#include "Ashenwarden/Server/ProxyServer.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Server/ServerNetSettings.h"
#include "Ashenwarden/Server/ServerServices.h"
#include "Engine/Crypto/Aes256Cbc.h"
#include "Engine/Crypto/Base64.h"
#include "Engine/Http/IHttpRequest.h"

void UProxyServer::Init()
{
	NetMsgQueue_.Empty();
	NetMsgQueue_.Reserve(20);
	ReConnectCount = 0;
	DeliveringSerial = 0;
	const FServerNetSettings& Settings = FServerNetSettings::Get();
	Cipher = Settings.Cipher;
	TimeOut_ = Settings.GameServerTimeout;
}

bool UProxyServer::ExecuteRequest(int32 ProtocolID, const FString& Msg, const FServerResponseHandler& Handler, const FServerResponseDelegate& Callback)
{
	if (EServerAction::IsDeveloperAction(ProtocolID) && !FServerNetSettings::Get().bAllowDeveloperRequests)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Developer request %d refused: developer requests are switched off"), ProtocolID);
		return false;
	}

	if (!IsReady())
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Request %d refused: the server connection did not start"), ProtocolID);
		return false;
	}

	FNetMsgContainer Entry;
	if (!ServerMessageCodec::EncodeRequest(Msg, Cipher, Entry.strMsg))
	{
		// Never queue or send a request in the clear.
		UE_LOG(LogAshenwarden, Error, TEXT("Request %d refused: it could not be enciphered (is the message key set?)"), ProtocolID);
		return false;
	}
	Entry.Callback = Callback;
	Entry.ResponseHandler = Handler;
	Entry.ProtocolID = ProtocolID;
	Entry.Serial = NextSerial++;
	LastQueuedText = Entry.strMsg;
	NetMsgQueue_.Add(MoveTemp(Entry));

	if (NetMsgQueue_.Num() == 1)
	{
		ReConnectCount = 0;
		FNetMsgContainer Head = NetMsgQueue_[0];
		return OnExecuteRequest(Head);
	}
	return true;
}

bool UProxyServer::Check_UsableProtocol(int32 ProtocolID) const
{
	if (ProtocolID == EServerAction::RankingList)
	{
		return true;
	}
	for (const FNetMsgContainer& Entry : NetMsgQueue_)
	{
		// The head whose answer is being handled is done: a request of its action made from its
		// handler or callback is queued behind it instead of being dropped.
		if (Entry.ProtocolID == ProtocolID && (DeliveringSerial == 0 || Entry.Serial != DeliveringSerial))
		{
			return false;
		}
	}
	return true;
}

FString UProxyServer::Make_FinalMsg(const FString& strMsg) const
{
	return ServerMessageCodec::MakeFormBody(strMsg, SessionKey_, GetServerServices().GetServerTime());
}

void UProxyServer::OpenReconnectBox(const FString& MessageKey, bool bOfferResend, const FHttpRequestPtr& Request)
{
	FSimpleDelegate Restart;
	Restart.BindLambda([]() { GetServerServices().ReStartGame(); });
	FSimpleDelegate First = Restart;
	if (bOfferResend)
	{
		// The very same request again: same URL, headers and body.
		FHttpRequestPtr Same = Request;
		First.BindLambda([Same]()
			{
				if (Same && Same->GetStatus() != EHttpRequestStatus::Processing)
				{
					Same->ProcessRequest();
				}
			});
	}
	GetUIServices().OpenNet_MessageBox(EMessageBoxType::NetReConnectRestartButton, GetServerServices().GetStringMessageBox(MessageKey), First, Restart);
}

void UProxyServer::RecvRespon(int32 ProtocolID, ENetErrorCode Code, int32 Errors, const TSharedPtr<FJsonObject>& Payload, const FHttpRequestPtr& Request)
{
	LastOutcome = FRequestOutcome{NetMsgQueue_.Num() > 0 ? NetMsgQueue_[0].Serial : 0, ProtocolID, Code, Errors};
	if (Code != ENetErrorCode::Success)
	{
		// The request stays at the head; everything behind it waits.
		switch (Code)
		{
		case ENetErrorCode::DecodeFail:
			OpenReconnectBox(TEXT("NetErrorMsg_DecodeFail"), false, Request);
			break;
		case ENetErrorCode::TimeOut:
			OpenReconnectBox(TEXT("NetErrorMsg_TimeOut"), true, Request);
			break;
		case ENetErrorCode::ConnectionTimeOut:
			OpenReconnectBox(TEXT("NetErrorMsg_ConnectionTimeOut"), true, Request);
			break;
		default:
			OpenReconnectBox(TEXT("NetErrorMsg_DontKnow"), true, Request);
			break;
		}
		return;
	}

	if (Errors == EServerErrorCode::Success)
	{
		Call_MsgQueue(Code, Errors, Payload);
		return;
	}
	// Codes with a meaning of their own for their handlers go there without a toast or a box,
	// whatever the net-error table holds: 1005 (the idle sync wants a refresh) and 1010 (the login
	// and the refresh read it like success).
	if (IsHandledByAnswer(Errors))
	{
		Call_MsgQueue(Code, Errors, Payload);
		return;
	}
	if (OpenErrorPopup(Errors))
	{
		Call_MsgQueue(Code, Errors, Payload);
		return;
	}
	if (Errors == EServerErrorCode::SilentDeliver701 || Errors == EServerErrorCode::SilentDeliver1000 || Errors == EServerErrorCode::NoNickName)
	{
		Call_MsgQueue(Code, Errors, Payload);
		return;
	}
	if (Errors == EServerErrorCode::DuplicateAccess)
	{
		// Another device took the account: the only way on is to quit.
		FText Text = GetServerServices().GetStringMessageBox(TEXT("NetErrorMsg_DuplicateAccess"));
		if (Text.IsEmpty())
		{
			Text = GetServerServices().GetStringMessageBox(TEXT("NetErrorMsg_Fail_Quit"));
		}
		FSimpleDelegate Quit;
		Quit.BindLambda([]() { GetServerServices().QuitGame(); });
		GetUIServices().OpenNet_MessageBox(EMessageBoxType::ConfirmButton, Text, Quit, FSimpleDelegate());
		GetUIServices().Net_MessageBoxButtonTextOverwrite(GetServerServices().GetStringMenu(TEXT("Quit")));
		return;
	}
	// A refusal the table has no words for (an unknown or server-specific code) is still the
	// server's answer: a resend would be refused the same way. The player reads that the request
	// failed, the screen that sent it hears the code (and lets go of its wait lock), and the queue
	// moves on.
	UE_LOG(LogAshenwarden, Warning, TEXT("Request %d refused with code %d"), ProtocolID, Errors);
	GetUIServices().OpenPopupMessage(GetServerServices().GetStringMessageBox(TEXT("NetErrorMsg_Fail")), 0);
	Call_MsgQueue(Code, Errors, Payload);
}

void UProxyServer::Call_MsgQueue(ENetErrorCode Code, int32 Errors, const TSharedPtr<FJsonObject>& Payload)
{
	if (NetMsgQueue_.Num() == 0)
	{
		return;
	}
	// The handler runs while its request is still the head.
	const FNetMsgContainer Head = NetMsgQueue_[0];
	{
		const uint64 Outer = DeliveringSerial;
		DeliveringSerial = Head.Serial;
		Head.ResponseHandler.ExecuteIfBound(Errors, Payload, Head.Callback);
		DeliveringSerial = Outer;
	}

	// The handler may have restarted the game and emptied (or refilled) the queue.
	if (NetMsgQueue_.Num() == 0 || NetMsgQueue_[0].Serial != Head.Serial)
	{
		return;
	}
	NetMsgQueue_.RemoveAt(0);
	if (NetMsgQueue_.Num() > 0)
	{
		ReConnectCount = 0;
		FNetMsgContainer Next = NetMsgQueue_[0];
		OnExecuteRequest(Next);
	}
}

bool UProxyServer::OpenErrorPopup(int32 Code)
{
	if (Code == 0)
	{
		return false;
	}
	const FText Text = GetServerServices().FindNetErrorMessage(Code);
	if (Text.IsEmpty())
	{
		return false;
	}
	GetUIServices().OpenPopupMessage(Text, 0);
	return true;
}

bool UProxyServer::aes_256_encrypt(const FString& Plain, const FServerCipherKey& InCipher, FString& OutBase64)
{
	OutBase64.Empty();
	std::string Enciphered;
	if (!FAes256Cbc::Encrypt(Plain.View(), InCipher.Key.View(), InCipher.IV.View(), Enciphered))
	{
		return false;
	}
	OutBase64 = FString(FBase64::Encode(Enciphered));
	return true;
}

bool UProxyServer::aes_256_decrypt(const FString& Text, const FServerCipherKey& InCipher, FString& OutPlain)
{
	return ServerMessageCodec::DecipherAnswer(Text, InCipher, OutPlain);
}
