#include "Ashenwarden/Server/Offline/OfflineSessions.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Server/ServerTypes.h"
#include "Engine/Crypto/HmacSha256.h"
#include "Engine/Json/JsonSerializer.h"

namespace
{
	// Replaced sessions remembered per account (each answered as a duplicate access).
	constexpr int32 MaxReplaced = 8;
	// Requests longer than this are not read (the core refuses them too).
	constexpr size_t MaxRequestBytes = 4 * 1024 * 1024;
}

FOfflineSessions::FOfflineSessions(const FOfflineServerOptions& InOptions) : Options(InOptions)
{
	FAccount& First = Accounts.AddDefaulted_GetRef();
	First.Core = MakeUnique<FOfflineServer>(Options);
}

FOfflineSessions::~FOfflineSessions() = default;

FOfflineServer* FOfflineSessions::GetAccount(int32 Index) const
{
	return Accounts.IsValidIndex(Index) ? CaughtUp(Accounts[Index]) : nullptr;
}

FOfflineServer* FOfflineSessions::FindAccount(const FString& UserKey) const
{
	const FAccount* Entry = FindEntry(UserKey);
	return Entry ? CaughtUp(*Entry) : nullptr;
}

FOfflineServer* FOfflineSessions::CaughtUp(const FAccount& Account) const
{
	if (Account.Core && Account.ClockTaken != ClockTicks)
	{
		Account.Core->AdvanceClock(ClockTicks - Account.ClockTaken);
		Account.ClockTaken = ClockTicks;
	}
	return Account.Core.get();
}

const FOfflineSessions::FAccount* FOfflineSessions::FindEntry(const FString& UserKey) const
{
	for (const FAccount& Account : Accounts)
	{
		if (!UserKey.IsEmpty() && Account.UserKey == UserKey)
		{
			return &Account;
		}
	}
	return nullptr;
}

int32 FOfflineSessions::NumAccounts() const
{
	return Accounts[0].UserKey.IsEmpty() ? Accounts.Num() - 1 : Accounts.Num();
}

int32 FOfflineSessions::NumLoaded() const
{
	int32 Loaded = 0;
	for (const FAccount& Account : Accounts)
	{
		Loaded += Account.Core ? 1 : 0;
	}
	return Loaded;
}

FOfflineServerOptions FOfflineSessions::OptionsOf(int32 Index) const
{
	// Another player: a core of its own, drawing another stream.
	FOfflineServerOptions Own = Options;
	Own.Seed = Options.Seed + Index;
	return Own;
}

int32 FOfflineSessions::AccountOfKey(const FString& UserKey, const TFunction<bool()>& MayAddAccount)
{
	for (int32 Index = 0; Index < Accounts.Num(); ++Index)
	{
		if (Accounts[Index].UserKey == UserKey)
		{
			return Index;
		}
	}
	// A key with a database is a player coming back (after a restart), not a new account.
	if (MayAddAccount && !GetPrimary().GetStore().Exists(OfflineDatabase::SlotForUserKey(UserKey)) && !MayAddAccount())
	{
		return -1;
	}
	if (Accounts[0].UserKey.IsEmpty())
	{
		Accounts[0].UserKey = UserKey;
		return 0;
	}
	FAccount& Added = Accounts.AddDefaulted_GetRef();
	Added.UserKey = UserKey;
	Added.Core = MakeUnique<FOfflineServer>(OptionsOf(Accounts.Num() - 1));
	MadeNow(Added);
	Added.IdleSince = ClockSeconds;
	// A player who comes later starts at the server's time of now, not at the program's start.
	Added.Core->SetServerTime(GetPrimary().GetServerTime());
	return Accounts.Num() - 1;
}

bool FOfflineSessions::EnsureLoaded(int32 Index)
{
	FAccount& Account = Accounts[Index];
	if (CaughtUp(Account))
	{
		return true;
	}
	Account.Core = MakeUnique<FOfflineServer>(OptionsOf(Index));
	MadeNow(Account);
	Account.Core->SetServerTime(Account.UnloadedTime + FTimespan::FromSeconds(IdleSecondsOf(Account)));
	if (Account.Session.IsEmpty() || Account.Core->ResumeSession(Account.UserKey, Account.Session))
	{
		return true;
	}
	UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: an account loaded again could not resume its session"));
	BySession.Remove(Account.Session);
	Account.Session.Empty();
	return false;
}

void FOfflineSessions::SyncSession(int32 Index)
{
	FAccount& Account = Accounts[Index];
	const FString& Now = Account.Core->GetSessionID();
	if (Now == Account.Session)
	{
		return;
	}
	if (!Account.Session.IsEmpty())
	{
		BySession.Remove(Account.Session);
		// Replaced by a login of the same account; an account's deletion ends it without a successor.
		if (!Now.IsEmpty())
		{
			Account.Replaced.Add(Account.Session);
			if (Account.Replaced.Num() > MaxReplaced)
			{
				Account.Replaced.RemoveAt(0);
			}
		}
	}
	Account.Session = Now;
	if (!Now.IsEmpty())
	{
		BySession.Add(Now, Index);
		// A session open again (its database's word for it after a failed change) is no longer one
		// that was replaced.
		Account.Replaced.Remove(Now);
	}
}

FOfflineSessions::FRouted FOfflineSessions::Refuse(int32 Action, int32 Code) const
{
	FRouted Routed;
	Routed.Result.Action = Action;
	Routed.Result.Code = Code;
	Routed.Result.Answer = TEXT("{}");
	return Routed;
}

TSharedPtr<FJsonObject> FOfflineSessions::ReadRequest(const FString& RequestText)
{
	TSharedPtr<FJsonObject> Request;
	if (RequestText.View().size() > MaxRequestBytes || !FJsonSerializer::DeserializeObject(RequestText, Request))
	{
		return nullptr;
	}
	return Request;
}

FOfflineSessions::FRouted FOfflineSessions::Handle(const FString& RequestText, std::optional<int64> Seq, const TFunction<bool()>& MayAddAccount)
{
	return HandleRead(RequestText, ReadRequest(RequestText), Seq, MayAddAccount);
}

FOfflineSessions::FRouted FOfflineSessions::HandleRead(const FString& RequestText, const TSharedPtr<FJsonObject>& Request, std::optional<int64> Seq,
	const TFunction<bool()>& MayAddAccount)
{
	if (!Request)
	{
		return Refuse(0, EOfflineResult::Refused);
	}
	const int32 Action = FOfflineServer::ReadAction(*Request);
	int32 Index = -1;
	if (Action == EServerAction::CreateAccount || Action == EServerAction::Login)
	{
		FString UserKey;
		FOfflineServer::ReadText(*Request, TEXT("UserKey"), UserKey);
		// A key that cannot name a database is refused by the core before it touches anything.
		Index = OfflineDatabase::IsSafeUserKey(UserKey) ? AccountOfKey(UserKey, MayAddAccount) : 0;
		if (Index < 0)
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: a request of action %d for a new account is refused: too many new accounts"), Action);
			return Refuse(Action, EOfflineResult::Refused);
		}
		EnsureLoaded(Index);
	}
	else
	{
		FString Session;
		FOfflineServer::ReadText(*Request, TEXT("SessionID"), Session);
		if (const int32* Found = Session.IsEmpty() ? nullptr : BySession.Find(Session))
		{
			Index = *Found;
			if (!EnsureLoaded(Index))
			{
				return Refuse(Action, EOfflineResult::Refused);
			}
		}
		else if (Session.IsEmpty() && Action == EServerAction::GetIOSJWT)
		{
			// The app's own secret, asked before any login.
			Index = 0;
		}
		else if (!Session.IsEmpty() && !Dormant.IsEmpty())
		{
			// A session from before the server's stop comes back with its first request.
			if (const FString* Key = Dormant.Find(SessionDigest(Session)))
			{
				const FString UserKey = *Key;
				Dormant.Remove(SessionDigest(Session));
				const int32 Revived = AccountOfKey(UserKey);
				EnsureLoaded(Revived);
				if (Accounts[Revived].Session.IsEmpty() && Accounts[Revived].Core->ResumeSession(UserKey, Session))
				{
					SyncSession(Revived);
					Index = Revived;
				}
			}
		}
		if (Index < 0 && !Session.IsEmpty())
		{
			Index = ReviveFromDatabase(Session);
		}
		if (Index < 0)
		{
			for (const FAccount& Account : Accounts)
			{
				if (!Session.IsEmpty() && Account.Replaced.Contains(Session))
				{
					UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: a request of action %d names a session a later login replaced"), Action);
					return Refuse(Action, EServerErrorCode::DuplicateAccess);
				}
			}
			UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: a request of action %d without an open session is refused"), Action);
			return Refuse(Action, EOfflineResult::Refused);
		}
	}
	FRouted Routed;
	Routed.Account = Index;
	Accounts[Index].IdleSince = ClockSeconds;
	Routed.Result = CaughtUp(Accounts[Index])->Handle(RequestText, Seq);
	SyncSession(Index);
	return Routed;
}

int32 FOfflineSessions::ReviveFromDatabase(const FString& Session)
{
	// A session from before a server that was killed: the account it names takes it back when its
	// database names it as the one its last login opened.
	const FString UserKey = FOfflineServer::SessionUserKey(Session);
	if (UserKey.IsEmpty())
	{
		return -1;
	}
	const FAccount* Entry = FindEntry(UserKey);
	if ((Entry && !Entry->Session.IsEmpty()) || (!Entry && !GetPrimary().GetStore().Exists(OfflineDatabase::SlotForUserKey(UserKey))))
	{
		// The account has another session open (the one the request names was replaced), or none.
		return -1;
	}
	const int32 Index = AccountOfKey(UserKey);
	if (Index < 0 || !EnsureLoaded(Index) || !Accounts[Index].Session.IsEmpty() ||
		!Accounts[Index].Core->ResumeSession(UserKey, Session, true))
	{
		return -1;
	}
	SyncSession(Index);
	UE_LOG(LogAshenwarden, Display, TEXT("Offline server: a session from before the server's start comes back with its database's word for it"));
	return Index;
}

void FOfflineSessions::Tick(float DeltaTime)
{
	ClockTicks += FOfflineServer::ClockTicksOf(DeltaTime);
	ClockSeconds += DeltaTime;
}

int32 FOfflineSessions::UnloadIdle(float IdleSeconds)
{
	int32 Unloaded = 0;
	for (int32 Index = 1; Index < Accounts.Num(); ++Index)
	{
		FAccount& Account = Accounts[Index];
		if (!Account.Core || IdleSecondsOf(Account) < IdleSeconds)
		{
			continue;
		}
		if (!CaughtUp(Account)->Flush())
		{
			continue;
		}
		ForgetCore(Account);
		++Unloaded;
	}
	return Unloaded;
}

void FOfflineSessions::ForgetCore(FAccount& Account)
{
	Account.UnloadedTime = CaughtUp(Account)->GetServerTime();
	Account.IdleSince = ClockSeconds;
	Account.Core.reset();
}

void FOfflineSessions::Drop(int32 Index)
{
	if (Index < 0 || Index >= Accounts.Num() || !Accounts[Index].Core)
	{
		return;
	}
	// The session goes with the core: what the failed request changed in memory (a login's new
	// session in the old one's place) never was. The account is loaded again from its last durable
	// record, with the session that record names: the newest of the account's sessions that its
	// database vouches for (none for an account whose first write failed).
	FAccount& Account = Accounts[Index];
	TArray<FString> Candidates;
	if (!Account.Session.IsEmpty())
	{
		Candidates.Add(Account.Session);
		BySession.Remove(Account.Session);
		Account.Session.Empty();
	}
	for (int32 I = Account.Replaced.Num() - 1; I >= 0; --I)
	{
		Candidates.Add(Account.Replaced[I]);
	}
	ForgetCore(Account);
	EnsureLoaded(Index);
	for (const FString& Candidate : Candidates)
	{
		if (Account.Core->ResumeSession(Account.UserKey, Candidate, true))
		{
			SyncSession(Index);
			return;
		}
	}
	// None resumed (the database could not be read just now, or names none of them): nothing of
	// the attempt stays, and the session the database names comes back with its next request.
	ForgetCore(Account);
	if (Index == 0)
	{
		EnsureLoaded(0);
	}
}

bool FOfflineSessions::Flush()
{
	bool bAll = true;
	for (FAccount& Account : Accounts)
	{
		bAll &= !Account.Core || CaughtUp(Account)->Flush();
	}
	return bAll;
}

FString FOfflineSessions::SessionDigest(const FString& SessionID)
{
	return FOfflineServer::SessionDigest(SessionID);
}

TArray<FString> FOfflineSessions::DescribeOpenSessions() const
{
	TArray<FString> Lines;
	for (const FAccount& Account : Accounts)
	{
		if (!Account.Session.IsEmpty() && !Account.UserKey.IsEmpty())
		{
			Lines.Add(SessionDigest(Account.Session) + TEXT(" ") + Account.UserKey);
		}
	}
	// Sessions that have not come back since the last start stay open too.
	for (const auto& Pair : Dormant)
	{
		if (const FAccount* Entry = FindEntry(Pair.Value); !Entry || Entry->Session.IsEmpty())
		{
			Lines.Add(Pair.Key + TEXT(" ") + Pair.Value);
		}
	}
	return Lines;
}

int32 FOfflineSessions::TakeBackSessions(const TArray<FString>& Lines)
{
	int32 Taken = 0;
	for (const FString& Line : Lines)
	{
		FString Digest, UserKey;
		if (!Line.TrimStartAndEnd().Split(TEXT(" "), &Digest, &UserKey) || Digest.Len() != 64 || !OfflineDatabase::IsSafeUserKey(UserKey))
		{
			continue;
		}
		Dormant.Add(Digest, UserKey);
		++Taken;
	}
	return Taken;
}
