// FOfflineSessions: the offline server's accounts and their sessions, in front of one core per
// account.
//
// A core holds one account at a time. The account creation (1000) and the login (1010) are routed
// by their "UserKey": the first key takes the core made at once (so that the first player rolls as
// a lone core of the same options would), every other key gets a core of its own whose seed is
// moved on by its number. Every other request is routed by its "SessionID", the session the
// account's last login answered, and reaches no other account: a request without a session that
// is open is refused (-1, applied nowhere), and one whose session was replaced by a later login of
// the same account is answered as a duplicate access (7001). A login therefore never moves another
// player's session. Sign in with Apple's client secret (1060) comes before any login and needs no
// session.
//
// A server that is stopped and started again can take its open sessions back (TakeBackSessions):
// they are kept only as digests, and a session comes back to life with the first request that
// names it. A server that was killed has no such list: a session names its account's user key,
// and the account's database keeps the digest of the session its last login opened, so the first
// request of that session brings it back (any other session of the key stays refused). In the same way an account idle for a while can be unloaded (UnloadIdle): its record
// is on disk, its session stays open, and its next request loads it again.
#pragma once

#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Engine/Core/CoreMinimal.h"

class FOfflineSessions
{
public:
	explicit FOfflineSessions(const FOfflineServerOptions& Options);
	~FOfflineSessions();
	FOfflineSessions(const FOfflineSessions&) = delete;
	FOfflineSessions& operator=(const FOfflineSessions&) = delete;

	struct FRouted
	{
		FOfflineServerResult Result;
		// The account that answered (-1: none).
		int32 Account = -1;
	};
	// Seq: the request's "seq" where its transport carries one (see FOfflineServer::Handle).
	// MayAddAccount, when given, is asked before a key that has no account yet (in memory or on
	// disk) makes one: a false refuses the request (-1) and adds nothing.
	FRouted Handle(const FString& RequestText, std::optional<int64> Seq = std::nullopt, const TFunction<bool()>& MayAddAccount = nullptr);
	// The same with the request already read by ReadRequest (which may run on any thread, outside
	// whatever lock the accounts are held by).
	FRouted HandleRead(const FString& RequestText, const TSharedPtr<FJsonObject>& Request, std::optional<int64> Seq = std::nullopt,
		const TFunction<bool()>& MayAddAccount = nullptr);
	// A request's text read (null for one that is too long or no JSON object).
	static TSharedPtr<FJsonObject> ReadRequest(const FString& RequestText);

	// Moves every account's clock. The step is counted once here, and an account's core takes the
	// steps it missed when it is next reached (a request, a write, a look at it): a tick costs the
	// same with ten accounts as with ten thousand, and each clock reads as if every step had
	// reached it.
	void Tick(float DeltaTime);
	// Writes and unloads every account (but the first) that no request has reached for IdleSeconds
	// of the clock; the number unloaded. An account whose record cannot be written stays.
	int32 UnloadIdle(float IdleSeconds);
	// Forgets an account's core without writing it (a change whose write failed) and loads its last
	// durable record again, with the session that record names: a failed login replaces nothing.
	void Drop(int32 Index);
	// Accounts whose core is in memory.
	int32 NumLoaded() const;
	// Writes every account with an open session to its database; false when one could not be.
	bool Flush();

	// The first account's core (made at once; it has no user key before the first login).
	FOfflineServer& GetPrimary() const { return *CaughtUp(Accounts[0]); }
	// An account's core (null for an index out of range or an account unloaded).
	FOfflineServer* GetAccount(int32 Index) const;
	// The core of a user key (null before the key was seen, or while it is unloaded).
	FOfflineServer* FindAccount(const FString& UserKey) const;
	// Accounts that a key has taken.
	int32 NumAccounts() const;

	// The open sessions, each as "<digest> <user key>" (the session itself is never kept).
	TArray<FString> DescribeOpenSessions() const;
	// Takes back the lines DescribeOpenSessions gave; each session revives with its first
	// request. Returns the number of lines taken.
	int32 TakeBackSessions(const TArray<FString>& Lines);
	// A session's digest.
	static FString SessionDigest(const FString& SessionID);

private:
	struct FAccount
	{
		FString UserKey;
		TUniquePtr<FOfflineServer> Core;
		FString Session;
		// Sessions a later login replaced (the newest last; a few are remembered).
		TArray<FString> Replaced;
		// The sessions' clock (seconds) at its last request or its unload, and its server time when
		// it was unloaded.
		double IdleSince = 0.0;
		FDateTime UnloadedTime;
		// The sessions' clock (ticks) its core has taken.
		mutable int64 ClockTaken = 0;
	};

	// The account of a key, made when new (-1 when MayAddAccount refuses a new one).
	int32 AccountOfKey(const FString& UserKey, const TFunction<bool()>& MayAddAccount = nullptr);
	const FAccount* FindEntry(const FString& UserKey) const;
	// Loads an unloaded account again, its open session resumed; false (the session closed) when
	// the session cannot be resumed.
	bool EnsureLoaded(int32 Index);
	// Lets an account's core go (unloaded or dropped); its next request loads it again.
	void ForgetCore(FAccount& Account);
	// The account's core with the clock's steps it missed taken (null while it is unloaded).
	FOfflineServer* CaughtUp(const FAccount& Account) const;
	// A core made now has missed nothing.
	void MadeNow(FAccount& Account) const { Account.ClockTaken = ClockTicks; }
	double IdleSecondsOf(const FAccount& Account) const { return ClockSeconds - Account.IdleSince; }
	FOfflineServerOptions OptionsOf(int32 Index) const;
	// The account of a session its database names as its last login's (a server killed and
	// started again); -1 when none takes it.
	int32 ReviveFromDatabase(const FString& Session);
	// Brings the session map up to date after a request of the account.
	void SyncSession(int32 Index);
	FRouted Refuse(int32 Action, int32 Code) const;

	FOfflineServerOptions Options;
	// Every step of the clock so far, in the cores' ticks and in seconds.
	int64 ClockTicks = 0;
	double ClockSeconds = 0.0;
	TArray<FAccount> Accounts;
	TMap<FString, int32> BySession;
	// Sessions taken back from before a stop: digest to user key.
	TMap<FString, FString> Dormant;
};
