#include "Ashenwarden/Server/ProxyOnline.h"

#include <cstdio>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Server/ServerNetSettings.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/Http/IHttpRequest.h"
#include "Engine/Runtime/Async.h"

DEFINE_LOG_CATEGORY(QV_NetLog);

namespace
{
	// A log file that takes one category. The file opens on the first line written to it; a file
	// left by an earlier run is kept as a backup rather than appended to.
	class FNetLogFileDevice final : public FOutputDevice
	{
	public:
		FNetLogFileDevice(FString InFilename, FName InCategory) : Filename(MoveTemp(InFilename)), Category(InCategory) {}
		~FNetLogFileDevice() override
		{
			if (File)
			{
				std::fclose(File);
			}
		}

		void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName& InCategory) override
		{
			if (InCategory != Category || bFailed)
			{
				return;
			}
			if (!File && !Open())
			{
				return;
			}
			std::fprintf(File, "[%s]%s: %s\n", *FDateTime::UtcNow().ToString(), ELogVerbosity::ToString(Verbosity), Message);
			std::fflush(File);
		}

	private:
		bool Open()
		{
			IFileManager& Files = IFileManager::Get();
			if (Files.FileExists(Filename))
			{
				const FString Backup = Filename.LeftChop(4) + TEXT("-backup-") + FDateTime::UtcNow().ToString(TEXT("%Y.%m.%d-%H.%M.%S")) + TEXT(".log");
				Files.Move(Backup, Filename, true);
			}
			File = std::fopen(*Filename, "w");
			bFailed = File == nullptr;
			return File != nullptr;
		}

		FString Filename;
		FName Category;
		std::FILE* File = nullptr;
		bool bFailed = false;
	};
}

UProxyOnline::UProxyOnline()
{
	HttpModule_ = &FHttpModule::Get();
}

void UProxyOnline::Init()
{
	Super::Init();
	CreateLog();

	bStarted = false;
	if (!Cipher.IsSet())
	{
		StartError = TEXT("The game server's message key and IV are not set (CipherKey and CipherIV of [Server] in LocalGame.ini, or AW_GAME_SERVER_CIPHERKEY and AW_GAME_SERVER_CIPHERIV); the online proxy does not start.");
	}
	else if (!Cipher.IsValid())
	{
		StartError = TEXT("The game server's message key must be 32 characters and its IV 16; the online proxy does not start.");
	}
	else
	{
		StartError.Empty();
		bStarted = true;
	}
	// No key at all is the usual state of a machine without a game server: a warning. A key that
	// is set but unusable is a mistake in the settings: an error.
	if (!bStarted && !Cipher.IsSet())
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("%s"), *StartError);
	}
	else if (!bStarted)
	{
		UE_LOG(LogAshenwarden, Error, TEXT("%s"), *StartError);
	}
}

void UProxyOnline::CreateLog()
{
	if (HasAnyFlags(RF_ClassDefaultObject) || !GLog)
	{
		return;
	}
	RemoveLog();
	const FString Folder = FPaths::Combine(FPaths::ProjectLogDir(), TEXT("NetLogs"));
	IFileManager::Get().MakeDirectory(Folder, true);
	NetLogFilename = FPaths::Combine(Folder, TEXT("NLog.log"));
	NetLogDevice_ = MakeUnique<FNetLogFileDevice>(NetLogFilename, QV_NetLog.GetCategoryName());
	GLog->AddOutputDevice(NetLogDevice_.get());
}

void UProxyOnline::RemoveLog()
{
	if (NetLogDevice_)
	{
		GLog->RemoveOutputDevice(NetLogDevice_.get());
		NetLogDevice_.reset();
	}
}

void UProxyOnline::BeginDestroy()
{
	Super::BeginDestroy();
	RemoveLog();
}

bool UProxyOnline::OnExecuteRequest(FNetMsgContainer& Container)
{
	if (!bStarted || !HttpModule_)
	{
		return false;
	}
	const FString Body = Make_FinalMsg(Container.strMsg);
	FHttpRequestRef Request = HttpModule_->CreateRequest();
	Request->OnProcessRequestComplete().BindUObject(this, &UProxyOnline::HttpRequestFinishDelegate, Container.ProtocolID, Container.Serial);
	Request->OnRequestWillRetry().BindUObject(this, &UProxyOnline::HttpRetryDelegate);
	Request->SetURL(SourceURL_);
	Request->SetVerb(TEXT("POST"));
	Request->SetHeader(TEXT("User-Agent"), TEXT("X-UnrealEngine-Agent"));
	Request->SetHeader(TEXT("Content-Type"), TEXT("application/x-www-form-urlencoded; charset=UTF-8"));
	Request->SetContentAsString(Body);
	// This request's own time-out: nothing else changes it.
	Request->SetTimeout(TimeOut_);
	Request->ProcessRequest();
	if (FServerNetSettings::Get().bAnswerInSendingFrame)
	{
		// The answer is handled before this call returns, as the in-process server's is. The
		// request's own time-out ends the wait when the server does not answer. The game thread's
		// queued tasks run meanwhile: a server in this process answers through them.
		const uint64 Serial = Container.Serial;
		while (LastFinishedSerial_ != Serial && HttpModule_->GetNumPendingRequests() > 0)
		{
			FGameThreadTaskQueue::Get().ProcessTasks();
			HttpModule_->WaitForActivity(2);
			HttpModule_->Tick();
		}
	}
	return true;
}

ENetErrorCode UProxyOnline::ClassifyTransport(const FHttpRequestPtr& Request, const FHttpResponsePtr& Response, bool bConnectedSuccessfully, float DefaultTimeout)
{
	if (!Request)
	{
		return ENetErrorCode::DontKnow;
	}
	const TOptional<float> OwnTimeout = Request->GetTimeout();
	const float Timeout = OwnTimeout.IsSet() ? OwnTimeout.GetValue() : DefaultTimeout;
	const EHttpRequestStatus::Type Status = Request->GetStatus();
	// A time-out is also a failed request: look at it first so that the player is told.
	if (!bConnectedSuccessfully && (Request->GetFailureReason() == EHttpFailureReason::TimedOut || Request->GetElapsedTime() > Timeout))
	{
		return ENetErrorCode::TimeOut;
	}
	if (Status == EHttpRequestStatus::Failed)
	{
		return ENetErrorCode::DontKnow;
	}
	if (Status == EHttpRequestStatus::Failed_ConnectionError)
	{
		return ENetErrorCode::ConnectionTimeOut;
	}
	if (!Response)
	{
		return ENetErrorCode::DontKnow;
	}
	return ENetErrorCode::Success;
}

void UProxyOnline::HttpRequestFinishDelegate(FHttpRequestPtr Request, FHttpResponsePtr Response, bool bConnectedSuccessfully, int32 ProtocolID, uint64 Serial)
{
	LastFinishedSerial_ = Serial;
	if (NetMsgQueue_.Num() == 0 || NetMsgQueue_[0].Serial != Serial)
	{
		// The request is no longer in flight (the game restarted meanwhile).
		UE_LOG(LogAshenwarden, Log, TEXT("Dropping a late answer of request %d"), ProtocolID);
		return;
	}

	const ENetErrorCode Transport = ClassifyTransport(Request, Response, bConnectedSuccessfully, TimeOut_);
	if (Transport != ENetErrorCode::Success)
	{
		RecvRespon(ProtocolID, Transport, -1, nullptr, Request);
		return;
	}

	// Any status code: a body that deciphers and parses is an answer.
	FServerAnswer Answer;
	EServerAnswerError Error = EServerAnswerError::None;
	if (!ServerMessageCodec::DecodeAnswer(Response->GetContentAsString(), Cipher, Answer, &Error))
	{
		Debug_MsgLog(-100, nullptr, ProtocolID);
		UE_LOG(LogAshenwarden, Warning, TEXT("Answer of request %d (HTTP %d) rejected: %s"), ProtocolID, Response->GetResponseCode(), ServerMessageCodec::LexToString(Error));
		RecvRespon(ProtocolID, ENetErrorCode::DecodeFail, -1, nullptr, Request);
		return;
	}
	SessionKey_ = Answer.SessionSeq;
	Debug_MsgLog(Answer.Errors, Answer.Payload, ProtocolID);
	RecvRespon(ProtocolID, ENetErrorCode::Success, Answer.Errors, Answer.Payload, Request);
}
