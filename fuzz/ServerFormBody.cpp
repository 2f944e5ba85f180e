// Fuzzes the game server's HTTP form: any bytes as the body of one POST /Main.php ("Msg", "seq"
// and "sendTime", the message deciphered with the game's codec) answered by the server program's
// front over the sample content, its databases in memory. Half the inputs are raw bodies; the
// other half carry their rest as a request enciphered the game's way, with the first bytes as
// "seq" and "sendTime", so that the accounts behind the codec are reached too. Every answer is
// one the front gives (200, 400, 500 or 503); a 200 deciphers with the same key, and the same
// body sent again with a "seq" of its own gets the stored answer, byte for byte (but a login's,
// which opens a session of its own each time).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGame.h"
#include "Ashenwarden/Server/Offline/OfflineDatabase.h"
#include "Ashenwarden/Server/ServerMessageCodec.h"
#include "Program/ServerFront/OfflineServerFront.h"

namespace
{
	using AwFuzz::Check;

	FServerCipherKey Cipher()
	{
		FServerCipherKey Made;
		Made.Key = TEXT("01234567890123456789012345678901");
		Made.IV = TEXT("0123456789012345");
		return Made;
	}

	struct FWorld : AwFuzz::FServerWorld
	{
		TUniquePtr<FOfflineServerFront> Front;
		int64 Runs = 0;
	};

	FWorld* GWorld = nullptr;

	// A fresh front, with the program's bound on new accounts.
	void StartFront(FWorld& World)
	{
		World.Front.reset();
		FOfflineServerOptions Options;
		Options.Store = MakeShared<FOfflineMemoryStore>();
		Options.StartTime = AwFuzz::FuzzNow;
		World.Front = MakeUnique<FOfflineServerFront>(Cipher(), Options);
		World.Front->bCoreOnServerThread = true;
		World.Front->NewAccountsPerAddress = 20;
	}

	std::string Enciphered(const std::string& Json, const std::string& Seq, const std::string& SendTime)
	{
		FString Msg;
		ServerMessageCodec::EncodeRequest(FString(Json), Cipher(), Msg);
		// The game's own body, with the fuzzer's "seq" and "sendTime" in place of its numbers.
		return "Msg=" + Msg.GetStd() + "&seq=" + Seq + "&sendTime=" + SendTime;
	}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	GWorld = new FWorld();
	GWorld->Start();
	StartFront(*GWorld);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Bytes, size_t Size)
{
	FWorld& World = *GWorld;
	// A fresh front now and then, so that accounts and stored answers do not pile up.
	if (++World.Runs % 1000 == 0)
	{
		StartFront(World);
		FObjectSystem::CollectGarbage();
	}
	const std::string Input(reinterpret_cast<const char*>(Bytes), Size);
	std::string Body = Input;
	if (!Input.empty() && (Input[0] & 1))
	{
		// "<seq>\n<sendTime>\n<request JSON>"
		const size_t SeqEnd = Input.find('\n', 1);
		const size_t TimeEnd = SeqEnd == std::string::npos ? std::string::npos : Input.find('\n', SeqEnd + 1);
		if (TimeEnd != std::string::npos)
		{
			Body = Enciphered(Input.substr(TimeEnd + 1), Input.substr(1, SeqEnd - 1), Input.substr(SeqEnd + 1, TimeEnd - SeqEnd - 1));
		}
	}

	const FOfflineServerFront::FReply Reply = World.Front->Answer(Body, "127.0.0.1");
	Check(Reply.Status == 200 || Reply.Status == 400 || Reply.Status == 500 || Reply.Status == 503);
	if (Reply.Status != 200)
	{
		return 0;
	}
	FServerAnswer Answer;
	Check(ServerMessageCodec::DecodeAnswer(FString(Reply.Body), Cipher(), Answer));
	const std::string Seq = FOfflineServerFront::FormField(Body, "seq");
	// A login is never a resend: each one opens its session afresh.
	if (Reply.Account >= 0 && !Seq.empty() && Seq != "0" && Reply.Action != int32(EServerAction::Login))
	{
		const FOfflineServerFront::FReply Again = World.Front->Answer(Body, "127.0.0.1");
		Check(Again.bRepeat && Again.Body == Reply.Body);
	}
	return 0;
}
