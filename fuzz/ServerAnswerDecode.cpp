// Fuzzes the game server's answer path: Base64, AES-256-CBC, UTF-8 JSON envelope and the
// "message" payload, then the same body through the online proxy's queue.
//
// The first byte picks how deep the rest reaches: 0 uses it as the HTTP body; 1 enciphers it
// first (so it reaches the envelope reader); 2 wraps it as the "message" text of an enciphered
// envelope (so it reaches the payload reader). Whatever the body, the proxy must either deliver
// the answer (and empty its queue) or keep the request at the head with a message box open.
// The rest is also read as envelope text by the engine's reader and the JSON library's, which must agree.
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/Server/ProxyOnline.h"
#include "Ashenwarden/Server/ServerMessageCodec.h"
#include "Ashenwarden/Server/ServerNetSettings.h"
#include "Engine/Config/Paths.h"
#include "Engine/Crypto/Aes256Cbc.h"
#include "Engine/Crypto/Base64.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Http/HttpModule.h"
#include "Engine/Http/ScriptedHttpBackend.h"
#include "Engine/Json/JsonSerializer.h"

namespace
{
	struct FFuzzWorld
	{
		FServerCipherKey Cipher;
		FSubsystemCollection<UManagerBase> Collection;
		UUIManager* UI = nullptr;
		UProxyOnline* Proxy = nullptr;
		FScriptedHttpBackend* Backend = nullptr;
		int32 Delivered = 0;

		FFuzzWorld()
		{
			GLog->SetConsoleVerbosity(ELogVerbosity::Fatal);
			FPaths::SetProjectSavedDir(FString((std::filesystem::temp_directory_path() / "aw_fuzz_saved").string()));
			// A key made up for the fuzzer; the game's own key is a setting.
			Cipher.Key = TEXT("31415926535897932384626433832795");
			Cipher.IV = TEXT("2718281828459045");
			FServerNetSettings Settings;
			Settings.Cipher = Cipher;
			FServerNetSettings::Set(Settings);

			auto Owned = MakeUnique<FScriptedHttpBackend>();
			Backend = Owned.get();
			FHttpModule::Get().SetBackend(MoveTemp(Owned));

			UI = NewObject<UUIManager>(nullptr);
			UI->Initialize(Collection);
			Proxy = NewObject<UProxyOnline>(nullptr);
			Proxy->Init();
			Proxy->SourceURL_ = TEXT("http://127.0.0.1:9/Main.php");
		}
	};

	FFuzzWorld& World()
	{
		static FFuzzWorld* Instance = new FFuzzWorld();
		return *Instance;
	}

	FString Encipher(std::string_view Plain, const FServerCipherKey& Cipher)
	{
		std::string Bytes;
		if (!FAes256Cbc::Encrypt(Plain, Cipher.Key.View(), Cipher.IV.View(), Bytes))
		{
			std::abort();
		}
		return FString(FBase64::Encode(Bytes));
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size == 0 || Size > 64 * 1024)
	{
		return 0;
	}
	FFuzzWorld& W = World();
	const std::string_view Rest(reinterpret_cast<const char*>(Data + 1), Size - 1);

	FString Body;
	switch (Data[0] % 3)
	{
	case 0:
		Body = FString(Rest);
		break;
	case 1:
		Body = Encipher(Rest, W.Cipher);
		break;
	default:
	{
		TSharedPtr<FJsonObject> Envelope = MakeShared<FJsonObject>();
		Envelope->SetNumberField(TEXT("errors"), 0);
		Envelope->SetNumberField(TEXT("SessionSeq"), 1);
		Envelope->SetStringField(TEXT("message"), FString(Rest));
		Body = Encipher(FJsonSerializer::ToCondensedString(Envelope).View(), W.Cipher);
		break;
	}
	}

	FServerAnswer Answer;
	EServerAnswerError Error = EServerAnswerError::None;
	const bool bDecoded = ServerMessageCodec::DecodeAnswer(Body, W.Cipher, Answer, &Error);
	if (bDecoded != (Error == EServerAnswerError::None))
	{
		std::abort();
	}

	// The envelope reading must agree with the JSON library's on any text.
	{
		const FString Plain(Rest);
		FServerAnswer Quick;
		FServerAnswer Reference;
		const bool bQuick = ServerMessageCodec::ParseEnvelope(Plain, Quick);
		const bool bReference = ServerMessageCodec::ParseEnvelopeReference(Plain, Reference);
		if (bQuick != bReference || Quick.Errors != Reference.Errors || Quick.SessionSeq != Reference.SessionSeq
			|| (Quick.Payload != nullptr) != (Reference.Payload != nullptr))
		{
			std::abort();
		}
		if (Quick.Payload && FJsonSerializer::ToCondensedString(Quick.Payload).GetStd() != FJsonSerializer::ToCondensedString(Reference.Payload).GetStd())
		{
			std::abort();
		}
	}

	// The same body through the queue.
	W.Proxy->Init();
	W.UI->ClearRecords();
	W.Backend->ClearHistory();
	const int32 DeliveredBefore = W.Delivered;
	FServerResponseHandler Handler;
	Handler.BindLambda([&W](int32, const TSharedPtr<FJsonObject>&, FServerResponseDelegate) { ++W.Delivered; });
	if (!W.Proxy->ExecuteRequest(4000, TEXT("{\"action\": 4000}"), Handler, FServerResponseDelegate()))
	{
		std::abort();
	}
	TArray<FHttpRequestPtr> Pending = W.Backend->GetPendingRequests();
	if (Pending.Num() != 1 || !W.Backend->Respond(Pending[0], 200, Body))
	{
		std::abort();
	}
	FHttpModule::Get().Tick(0.f);
	const bool bDelivered = W.Delivered == DeliveredBefore + 1;
	const bool bHeldWithBox = W.Proxy->NetMsgQueue_.Num() == 1 && W.UI->GetNetMessageBox().bOpen;
	if (bDelivered == bHeldWithBox || (bDelivered && W.Proxy->NetMsgQueue_.Num() != 0))
	{
		std::abort();
	}
	if (!bDecoded && bDelivered)
	{
		// An answer that does not decode must never be delivered.
		std::abort();
	}
	return 0;
}
