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
	return Accounts.IsValidIndex(Index) ? Accounts[Index].Core.get() : nullptr;
}

FOfflineServer* FOfflineSessions::FindAccount(const FString& UserKey) const
{
	for (const FAccount& Account : Accounts)
	{
		if (!UserKey.IsEmpty() && Account.UserKey == UserKey)
		{
			return Account.Core.get();
		}
	}
	return nullptr;
}

int32 FOfflineSessions::NumAccounts() const
{
	return Accounts[0].UserKey.IsEmpty() ? Accounts.Num() - 1 : Accounts.Num();
}

int32 FOfflineSessions::AccountOfKey(const FString& UserKey)
{
	for (int32 Index = 0; Index < Accounts.Num(); ++Index)
	{
		if (Accounts[Index].UserKey == UserKey)
		{
			return Index;
		}
	}
	if (Accounts[0].UserKey.IsEmpty())
	{
		Accounts[0].UserKey = UserKey;
		return 0;
	}
	// Another player: a core of its own, drawing another stream.
	FOfflineServerOptions Own = Options;
	Own.Seed = Options.Seed + Accounts.Num();
	FAccount& Added = Accounts.AddDefaulted_GetRef();
	Added.UserKey = UserKey;
	Added.Core = MakeUnique<FOfflineServer>(Own);
	return Accounts.Num() - 1;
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

FOfflineSessions::FRouted FOfflineSessions::Handle(const FString& RequestText, std::optional<int64> Seq)
{
	TSharedPtr<FJsonObject> Request;
	if (RequestText.View().size() > MaxRequestBytes || !FJsonSerializer::DeserializeObject(RequestText, Request) || !Request)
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
		Index = OfflineDatabase::IsSafeUserKey(UserKey) ? AccountOfKey(UserKey) : 0;
	}
	else
	{
		FString Session;
		FOfflineServer::ReadText(*Request, TEXT("SessionID"), Session);
		if (const int32* Found = Session.IsEmpty() ? nullptr : BySession.Find(Session))
		{
			Index = *Found;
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
				if (Accounts[Revived].Session.IsEmpty() && Accounts[Revived].Core->ResumeSession(UserKey, Session))
				{
					SyncSession(Revived);
					Index = Revived;
				}
			}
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
	Routed.Result = Accounts[Index].Core->Handle(RequestText, Seq);
	SyncSession(Index);
	return Routed;
}

void FOfflineSessions::Tick(float DeltaTime)
{
	for (FAccount& Account : Accounts)
	{
		Account.Core->Tick(DeltaTime);
	}
}

bool FOfflineSessions::Flush()
{
	bool bAll = true;
	for (FAccount& Account : Accounts)
	{
		bAll &= Account.Core->Flush();
	}
	return bAll;
}

FString FOfflineSessions::SessionDigest(const FString& SessionID)
{
	return FString(FHmacSha256::ComputeHex("ashenwarden offline session", SessionID.View()));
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
		if (!FindAccount(Pair.Value) || FindAccount(Pair.Value)->GetSessionID().IsEmpty())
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
