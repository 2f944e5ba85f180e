#include "Program/ServerFront/OfflineServerFront.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <unordered_map>

#include "Engine/Runtime/Async.h"

namespace
{
	// Resends remembered (a client has one request in flight, so a few per player).
	constexpr size_t MaxRemembered = 4096;
	// Addresses whose new-account allowance is kept before the whole ones are forgotten.
	constexpr size_t MaxAllowances = 4096;

	// A game that has had no answer yet sends "seq" 0: its first login after a start or a restart
	// looks like the last one of the same guest byte for byte, and is a new request all the same.
	bool IsResendable(const std::string& Seq) { return !Seq.empty() && Seq != "0"; }

	// What an account answered, handed from the thread that ran it to the HTTP thread.
	struct FSlot
	{
		std::mutex Mutex;
		std::condition_variable Done;
		bool bDone = false;
		FOfflineSessions::FRouted Routed;
		// Refused for the address's bound of new accounts (set by the thread that ran it).
		bool bTooManyAccounts = false;
	};
}

struct FOfflineServerFront::FNewAccounts
{
	struct FAllowance
	{
		double Left = 0.0;
		std::chrono::steady_clock::time_point Counted;
	};

	// Takes one of the address's new accounts (Most at once, Most a window); false when none is left.
	bool Take(const std::string& Address, int Most, double WindowSeconds)
	{
		const auto Now = std::chrono::steady_clock::now();
		const double Whole = double(Most);
		const double PerSecond = Whole / std::max(1.0, WindowSeconds);
		const auto Grown = [&](const FAllowance& Allowance)
			{ return std::min(Whole, Allowance.Left + std::chrono::duration<double>(Now - Allowance.Counted).count() * PerSecond); };
		std::lock_guard<std::mutex> Lock(Mutex);
		if (Allowances.size() > MaxAllowances)
		{
			// Addresses whose allowance has grown back whole are the same as addresses never seen.
			std::erase_if(Allowances, [&](const auto& Pair) { return Grown(Pair.second) >= Whole; });
		}
		FAllowance& Allowance = Allowances.try_emplace(Address, FAllowance{Whole, Now}).first->second;
		Allowance.Left = Grown(Allowance);
		Allowance.Counted = Now;
		if (Allowance.Left < 1.0)
		{
			return false;
		}
		Allowance.Left -= 1.0;
		return true;
	}

	std::mutex Mutex;
	std::unordered_map<std::string, FAllowance> Allowances;
};

namespace
{
	// Every account writes through one store, so that the writes of concurrent requests share it.
	FOfflineServerOptions WithStore(FOfflineServerOptions Options)
	{
		if (!Options.Store)
		{
			Options.Store = MakeShared<FOfflineFileStore>();
		}
		return Options;
	}
}

FOfflineServerFront::FOfflineServerFront(const FServerCipherKey& InCipher, const FOfflineServerOptions& InOptions)
	: Cipher(InCipher), Sessions(std::make_shared<FOfflineSessions>(WithStore(InOptions))), NewAccounts(std::make_shared<FNewAccounts>())
{
	Store = WithStore(InOptions).Store;
}

FOfflineServerFront::~FOfflineServerFront() = default;

std::string FOfflineServerFront::FormField(const std::string& Body, const std::string& Name)
{
	size_t Start = 0;
	while (Start <= Body.size())
	{
		size_t End = Body.find('&', Start);
		End = End == std::string::npos ? Body.size() : End;
		if (End - Start > Name.size() && Body.compare(Start, Name.size(), Name) == 0 && Body[Start + Name.size()] == '=')
		{
			return Body.substr(Start + Name.size() + 1, End - Start - Name.size() - 1);
		}
		Start = End + 1;
	}
	return std::string();
}

bool FOfflineServerFront::IsRepeat(const std::string& FormBody) const
{
	const std::string Seq = FormField(FormBody, "seq");
	if (!IsResendable(Seq))
	{
		return false;
	}
	std::lock_guard<std::mutex> Lock(Mutex);
	return Answered.count(Seq + '\n' + FormField(FormBody, "Msg")) > 0;
}

FOfflineServerFront::FReply FOfflineServerFront::Answer(const std::string& FormBody, const std::string& Address)
{
	FReply Reply;
	const std::string Seq = FormField(FormBody, "seq");
	const std::string Msg = FormField(FormBody, "Msg");
	// A resend carries the same message and "seq"; another player's request with the same "seq"
	// carries another message.
	const std::string Repeat = Seq + '\n' + Msg;
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		if (const auto Found = Answered.find(Repeat); IsResendable(Seq) && Found != Answered.end())
		{
			Reply.Body = Found->second;
			Reply.bRepeat = true;
			return Reply;
		}
	}

	FString Json;
	TSharedPtr<FJsonObject> Request;
	// A message of another key deciphers, once in some hundred tries, with padding that reads as
	// valid: its text is then no JSON object, and it was answered as a refused request of this
	// cipher. It is refused as what it is, a message this server cannot read.
	if (Msg.empty() || !ServerMessageCodec::DecodeRequest(FString(Msg), Cipher, Json) || !(Request = FOfflineSessions::ReadRequest(Json)))
	{
		Reply.Status = 400;
		Reply.Body = "bad request";
		Reply.ContentType = "text/plain";
		Reply.Refusal = "not a request of this server's cipher";
		return Reply;
	}

	// The account checks the number against the last one it accepted (a "seq" that is no number
	// passes as -1, which no request of a session is taken with).
	int64 SeqNumber = -1;
	if (const auto [End, Error] = std::from_chars(Seq.data(), Seq.data() + Seq.size(), SeqNumber);
		Seq.empty() || Error != std::errc() || End != Seq.data() + Seq.size())
	{
		SeqNumber = -1;
	}
	auto Slot = std::make_shared<FSlot>();
	const std::weak_ptr<FOfflineSessions> Weak = Sessions;
	TFunction<bool()> MayAddAccount;
	if (NewAccountsPerAddress > 0)
	{
		MayAddAccount = [Slot, Limit = NewAccounts, Address, Most = NewAccountsPerAddress, Window = NewAccountsWindowSeconds]
			{
				Slot->bTooManyAccounts = !Limit->Take(Address, Most, Window);
				return !Slot->bTooManyAccounts;
			};
	}
	// (The request was read above, before the accounts are held.)
	auto Work = [Slot, Weak, Json, Request = MoveTemp(Request), SeqNumber, MayAddAccount = MoveTemp(MayAddAccount)]()
		{
			FOfflineSessions::FRouted Routed;
			if (const std::shared_ptr<FOfflineSessions> Locked = Weak.lock())
			{
				Routed = Locked->HandleRead(Json, Request, SeqNumber, MayAddAccount);
			}
			std::lock_guard<std::mutex> Lock(Slot->Mutex);
			Slot->Routed = std::move(Routed);
			Slot->bDone = true;
			Slot->Done.notify_all();
		};
	bool bNotWritten = false;
	if (bCoreOnServerThread)
	{
		// The change is made in memory and its text prepared while no other account answers; it
		// reaches the disk after the lock is given back, beside the writes of other requests, and
		// the answer leaves only once it is durable.
		TArray<FOfflineDeferredWrite> Writes;
		{
			std::lock_guard<std::mutex> CoreLock(CoreMutex);
			Store->BeginDeferred();
			Work();
			Writes = Store->TakeDeferred();
		}
		bNotWritten = !Store->Commit(Writes);
		if (bNotWritten)
		{
			// The change is in memory only: the account is forgotten, and its next request loads its
			// last durable record again.
			std::lock_guard<std::mutex> CoreLock(CoreMutex);
			std::lock_guard<std::mutex> Lock(Slot->Mutex);
			Sessions->Drop(Slot->Routed.Account);
		}
	}
	else
	{
		FGameThreadTaskQueue::Get().Enqueue(MoveTemp(Work));
	}
	FOfflineSessions::FRouted Routed;
	bool bTooManyAccounts = false;
	{
		std::unique_lock<std::mutex> Wait(Slot->Mutex);
		if (!Slot->Done.wait_for(Wait, std::chrono::milliseconds(AnswerWaitMs), [&] { return Slot->bDone; }))
		{
			Reply.Status = 503;
			Reply.Body = "busy";
			Reply.ContentType = "text/plain";
			Reply.Refusal = "no answer in time";
			return Reply;
		}
		Routed = std::move(Slot->Routed);
		bTooManyAccounts = Slot->bTooManyAccounts;
	}
	Reply.Action = Routed.Result.Action;
	Reply.Code = Routed.Result.Code;
	Reply.Account = Routed.Account;
	if (bNotWritten)
	{
		Reply.Status = 500;
		Reply.Body = "server error";
		Reply.ContentType = "text/plain";
		Reply.Refusal = "the change could not be written";
		return Reply;
	}

	std::lock_guard<std::mutex> Lock(Mutex);
	int32 SessionSeq = 0;
	if (Routed.Account >= 0)
	{
		SessionSeq = Routed.Result.SessionSeq;
		++Applied;
	}
	else
	{
		++Unrouted;
		Reply.Refusal = bTooManyAccounts ? "too many new accounts from this address" : "no open session";
	}
	FString Out;
	if (!ServerMessageCodec::EncodeAnswer(Routed.Result.Code, SessionSeq, Routed.Result.Answer, Cipher, Out))
	{
		Reply.Status = 500;
		Reply.Body = "server error";
		Reply.ContentType = "text/plain";
		Reply.Refusal = "the answer could not be enciphered";
		return Reply;
	}
	Reply.Body = Out.GetStd();
	// A login is never taken for a resend: its message is the same at every login of the player,
	// and each login starts its session's count afresh, so an earlier one's "seq" comes again.
	if (Routed.Account >= 0 && IsResendable(Seq) && Routed.Result.Action != EServerAction::Login)
	{
		if (Answered.emplace(Repeat, Reply.Body).second)
		{
			AnsweredOrder.push_back(Repeat);
		}
		while (AnsweredOrder.size() > MaxRemembered)
		{
			Answered.erase(AnsweredOrder.front());
			AnsweredOrder.pop_front();
		}
	}
	return Reply;
}

FOfflineServer* FOfflineServerFront::GetCore(const FString& UserKey) const
{
	if (UserKey.IsEmpty())
	{
		return Sessions->NumAccounts() > 0 ? &Sessions->GetPrimary() : nullptr;
	}
	return Sessions->FindAccount(UserKey);
}

int FOfflineServerFront::GetNumUsers() const
{
	return Sessions->NumAccounts();
}

int FOfflineServerFront::GetApplied() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Applied;
}

int FOfflineServerFront::GetUnrouted() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Unrouted;
}

void FOfflineServerFront::Tick(float DeltaTime)
{
	std::lock_guard<std::mutex> CoreLock(CoreMutex);
	Sessions->Tick(DeltaTime);
}
