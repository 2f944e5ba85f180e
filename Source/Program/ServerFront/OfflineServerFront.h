// FOfflineServerFront: the offline server's accounts answering the game's HTTP requests.
//
// Answer takes the body of one POST /Main.php with the form fields "Msg" and "seq": the request
// is deciphered with the game's codec and handed to the accounts (FOfflineSessions: an account
// per user key, every request checked against its session), and the answer goes back in the
// enciphered envelope with that account's next "SessionSeq" (an answer that reached no account
// carries 0); the account refuses an old or repeated "seq" (FOfflineServer::Handle). A repeated
// "seq" with the same message gets the stored answer again instead of being applied twice (the
// last answers are remembered here; the account keeps its last change's answer with its database
// too, for a resend that reaches a server started again); "seq" 0, which a game sends before its
// first answer, and a login are never taken for a resend.
//
// The accounts run on the game thread (each request a task of its queue, run by the frames) or,
// with bCoreOnServerThread, on the HTTP thread that took the request: one request at a time
// changes the accounts in memory (its JSON read before), and the text of its record is made and
// written outside that lock, beside those of concurrent requests: each is appended to the store's
// log, and the appends of concurrent requests share one flush; an answer leaves only once its
// change is on disk.
// A change that could not be written is answered 500 and its account's core is forgotten, so that
// its next request loads the last durable record again (no answer ever reflects a change that was
// lost). An HTTP thread waits a bounded time for its answer.
//
// New accounts are bounded per client address: each address has NewAccountsPerAddress of them at
// once, and takes one back every NewAccountsWindowSeconds / NewAccountsPerAddress; past that a
// request that would make one is refused (-1) and nothing is made. A player coming back (a key with
// a database) never counts.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Ashenwarden/Server/Offline/OfflineSessions.h"
#include "Ashenwarden/Server/ServerMessageCodec.h"

class FOfflineServerFront
{
public:
	FOfflineServerFront(const FServerCipherKey& InCipher, const FOfflineServerOptions& InOptions);
	~FOfflineServerFront();
	FOfflineServerFront(const FOfflineServerFront&) = delete;
	FOfflineServerFront& operator=(const FOfflineServerFront&) = delete;

	// One answered request, with what its log line says.
	struct FReply
	{
		int Status = 200;
		std::string Body;
		std::string ContentType = "text/html; charset=UTF-8";
		// The action read from the request (0 when none could be read) and the server's code.
		int32 Action = 0;
		int32 Code = 0;
		// The account that answered (-1: none).
		int32 Account = -1;
		// The stored answer of a resend.
		bool bRepeat = false;
		// Why no account answered ("" when one did).
		const char* Refusal = "";
	};
	// One POST body from a client address (any thread).
	FReply Answer(const std::string& FormBody, const std::string& Address = std::string());
	// Whether a body is the resend of a request already answered (any thread).
	bool IsRepeat(const std::string& FormBody) const;

	// Where the accounts answer (see above). Set before the first request.
	bool bCoreOnServerThread = false;
	// How long an HTTP thread waits for the game thread's answer.
	int AnswerWaitMs = 3000;
	// The bound of new accounts per address (0: none; see above). Set before the first request.
	int NewAccountsPerAddress = 0;
	double NewAccountsWindowSeconds = 3600.0;

	// The core of a user key (null before the key was seen); without a key, the first account's
	// (null before any login). Game thread, or with the cores held.
	FOfflineServer* GetCore(const FString& UserKey = FString()) const;
	FOfflineSessions& GetSessions() const { return *Sessions; }
	int GetNumUsers() const;
	// Requests an account answered (any code).
	int GetApplied() const;
	// Requests answered -1 or 7001 because no open session of theirs was known.
	int GetUnrouted() const;

	// Brings the database files up to every durable write (a stop, a test reading the files).
	bool Checkpoint() { return Store->Checkpoint(); }
	// Moves every account's clock (game thread, or with the cores held).
	void Tick(float DeltaTime);
	// Runs Work while no account answers (the program's clock, garbage pass and stop).
	template <typename F>
	void WithCoresHeld(F&& Work)
	{
		std::lock_guard<std::mutex> CoreLock(CoreMutex);
		Work(*Sessions);
	}

	// A form field of a body ("" when absent).
	static std::string FormField(const std::string& Body, const std::string& Name);

private:
	FServerCipherKey Cipher;
	// Shared with the answers waiting in the game thread's queue, which hold it weakly.
	std::shared_ptr<FOfflineSessions> Sessions;
	// Where every account writes.
	TSharedPtr<IOfflineDatabaseStore> Store;
	// Held while an account answers or ticks.
	std::mutex CoreMutex;
	mutable std::mutex Mutex;
	// The last answers, by "seq" and message, oldest first.
	std::map<std::string, std::string> Answered;
	std::deque<std::string> AnsweredOrder;
	int Applied = 0;
	int Unrouted = 0;
	// The new accounts each address has left (shared with the answers waiting in the queue).
	struct FNewAccounts;
	std::shared_ptr<FNewAccounts> NewAccounts;
};
