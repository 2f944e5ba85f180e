// UProxyServer: the request queue between the server manager's request builders and a transport.
//
// It enciphers each request, keeps the requests in a queue of which only the head is in flight,
// builds the form body the transport posts, sorts each outcome (transport failures, server error
// codes), opens the network message boxes and hands good answers to the request's answer
// handler. Transports are subclasses: UProxyOnline posts over HTTP; the offline server answers
// in-process.
#pragma once

#include "Ashenwarden/Server/ServerMessageCodec.h"
#include "Ashenwarden/Server/ServerTypes.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Http/HttpTypes.h"
#include "Engine/Object/Object.h"
#include "Engine/Runtime/Tickable.h"

// One queued request.
struct FNetMsgContainer
{
	// The caller's callback, handed to the handler.
	FServerResponseDelegate Callback;
	// The answer handler of the action.
	FServerResponseHandler ResponseHandler;
	// The action number.
	int32 ProtocolID = 0;
	// The enciphered, Base64 and URL-encoded request text.
	FString strMsg;
	// Tells queue entries apart (a late answer of a request that is gone is not delivered).
	uint64 Serial = 0;
};

class UProxyServer : public UObject, public FTickableGameObject
{
	AW_CLASS(UProxyServer, UObject)

public:
	// Endpoint the transport posts to.
	FString SourceURL_;
	// Sequence number sent as "seq"; replaced by every answer's "SessionSeq".
	int32 SessionKey_ = 0;
	// The player id written as "PlayerID" (from the login answer).
	int32 UserID_ = 0;
	// The session id written as "SessionID" (from the login answer).
	FString SessionID_;
	// Request time-out in seconds (a setting; 30 by default).
	float TimeOut_ = 30.f;
	// The queue; entry 0 is the request in flight.
	TArray<FNetMsgContainer> NetMsgQueue_;
	// Resends of the request in flight.
	int32 ReConnectCount = 0;

	// Empties the queue (room for 20 entries), resets the reconnect count and takes the cipher
	// key and time-out from the settings.
	virtual void Init();
	void Tick(float DeltaTime) override {}
	bool IsTickable() const override { return !HasAnyFlags(RF_ClassDefaultObject); }
	TStatId GetStatId() const override { return TStatId(); }
	// Sends one request; the transport's job.
	virtual bool OnExecuteRequest(FNetMsgContainer& Container) { return false; }
	// Whether the transport can send at all; requests are refused while it cannot.
	virtual bool IsReady() const { return true; }

	// Enciphers and queues a request, and sends it when the queue was empty. Refuses (false,
	// nothing queued) a request that does not encipher, and a developer request unless the
	// developer setting allows it.
	bool ExecuteRequest(int32 ProtocolID, const FString& Msg, const FServerResponseHandler& Handler, const FServerResponseDelegate& Callback);
	// Whether a request of this action may be queued now: the ranking list always; any other
	// action only while none of it is queued (the one in flight included, except while its own
	// answer is being handled).
	bool Check_UsableProtocol(int32 ProtocolID) const;
	// The form body for a queued entry's text.
	FString Make_FinalMsg(const FString& strMsg) const;
	// The single entry for every outcome of the request in flight. Request is the transport's
	// request object (null for a transport without one); a resend runs it again. A transport
	// failure keeps the request at the head behind the reconnect box; every server answer but a
	// duplicate access reaches the handler (a code the net-error table has no text for with the
	// "request failed" toast), so the queue moves on.
	void RecvRespon(int32 ProtocolID, ENetErrorCode Code, int32 Errors, const TSharedPtr<FJsonObject>& Payload, const FHttpRequestPtr& Request);
	// Delivers to the head's handler, removes the head and sends the next one.
	void Call_MsgQueue(ENetErrorCode Code, int32 Errors, const TSharedPtr<FJsonObject>& Payload);
	// Server codes that reach their handler silently before any table lookup, because the
	// handler gives them their meaning: 1005 and 1010.
	static bool IsHandledByAnswer(int32 Errors)
	{
		return Errors == EServerErrorCode::RefreshRequired || Errors == EServerErrorCode::LoginAlreadyDone ||
			Errors == EServerErrorCode::ProofRefused || Errors == EServerErrorCode::AdSummonCoolDown;
	}
	// The toast of a server error code; true when the code has a text. The server manager's
	// OpenErrorPopup shows it the same way.
	static bool OpenErrorPopup(int32 Code);
	// A debug hook; it writes nothing (answers may hold session ids and tokens).
	void Debug_MsgLog(int32 Errors, const TSharedPtr<FJsonObject>& Payload, int32 ProtocolID) {}

	// The message cipher. False (and an empty result) on any failure.
	static bool aes_256_encrypt(const FString& Plain, const FServerCipherKey& Cipher, FString& OutBase64);
	static bool aes_256_decrypt(const FString& Text, const FServerCipherKey& Cipher, FString& OutPlain);

	// What became of a request, for the developer console: the last request queued (its serial
	// and enciphered text) and the last outcome the transport reported for the request at the head.
	struct FRequestOutcome
	{
		uint64 Serial = 0;
		int32 ProtocolID = 0;
		ENetErrorCode Code = ENetErrorCode::Success;
		int32 Errors = 0;
	};
	uint64 GetLastQueuedSerial() const { return NextSerial - 1; }
	const FString& GetLastQueuedText() const { return LastQueuedText; }
	const FRequestOutcome& GetLastOutcome() const { return LastOutcome; }

	const FServerCipherKey& GetCipher() const { return Cipher; }
	// Replaces the cipher key (the offline server and tests).
	void SetCipher(const FServerCipherKey& InCipher) { Cipher = InCipher; }

protected:
	// Opens the network message box for a transport failure (the request stays at the head).
	void OpenReconnectBox(const FString& MessageKey, bool bOfferResend, const FHttpRequestPtr& Request);

	FServerCipherKey Cipher;
	uint64 NextSerial = 1;
	// The queue entry whose handler is running (0: none).
	uint64 DeliveringSerial = 0;
	FString LastQueuedText;
	FRequestOutcome LastOutcome;
};
