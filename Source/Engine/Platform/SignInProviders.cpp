/*
 * Plays both sign-in sheets from scripts and shared in-memory state. A sign-in call locks the one
 * FProviders, records itself, settles the result and any new tokens at once, and then passes the
 * callback to Deliver, which queues it on the worker or the game thread, or drops it for a
 * time-out. The state has therefore already changed when an answer arrives. One mutex and one
 * worker serve both providers, and the mutex is not recursive, so code that holds it must not call
 * a library function that locks it again.
 */
#include "Engine/Platform/SignInProviders.h"

#include <mutex>

#include "Engine/Platform/PluginThread.h"
#include "Engine/Runtime/Async.h"

namespace
{
	// The device's accounts at the two providers.
	constexpr const TCHAR* GoogleSubject = TEXT("google-device-account");
	constexpr const TCHAR* AppleSubject = TEXT("apple-device-user");

	// What one sheet will answer and what it was asked. Script is the standing answer, Next holds
	// one-time answers that go first, and Calls grows with each request.
	struct FSheetState
	{
		FSignInSheetScript Script;
		TArray<FSignInSheetScript> Next;
		TArray<FString> Calls;

		// Uses up the oldest queued answer, or repeats Script once the queue is empty. With Next =
		// {fail, cancel} and Script = success, four calls give fail, cancel, success, success. The
		// caller holds the mutex.
		FSignInSheetScript Take()
		{
			if (Next.Num() > 0)
			{
				FSignInSheetScript First = Next[0];
				Next.RemoveAt(0);
				return First;
			}
			return Script;
		}
	};

	struct FProviders
	{
		std::mutex Mutex;
		FSheetState Google;
		FSheetState Apple;
		bool bGoogleSignedIn = false;
		// Outlives SignOut, unlike bGoogleSignedIn, and this is what lets a later restore succeed
		// without the sheet.
		bool bGoogleSignedInBefore = false;
		FString GoogleIdToken;
		FString GoogleAccessToken;
		FString LastServerClientID;
		FString LastNonce;
		// Shared by both providers and left alone by both resets, so token texts do not repeat
		// within a run: a first Google sign-in gets 1, and an Apple one after it gets 2.
		int64 Serial = 0;
	};

	// The single instance, created on first use. It comes back unlocked; callers take its Mutex
	// before touching the other members.
	FProviders& State()
	{
		static FProviders Providers;
		return Providers;
	}

	FPluginThread& Worker()
	{
		static FPluginThread Thread("SignInSheets");
		return Thread;
	}

	// Delivers the answer as scripted: once, twice, or never; from the worker or the game thread.
	void Deliver(const FSignInSheetScript& Script, TFunction<void()> Answer)
	{
		// Dropping the callback here is the whole time-out: nothing is queued, and the caller has
		// to cope with silence.
		if (Script.Outcome == ESignInSheetOutcome::TimedOut)
		{
			return;
		}
		const int32 Times = Script.Outcome == ESignInSheetOutcome::Duplicate ? 2 : 1;
		for (int32 Index = 0; Index < Times; ++Index)
		{
			if (Script.bOnGameThread)
			{
				AsyncTask(ENamedThreads::GameThread, Answer);
			}
			else
			{
				// Only the first copy carries the scripted delay; the second copy of a duplicate
				// is posted with none. Answer is copied into each post, so both can run.
				Worker().Post(Index == 0 ? Script.DelayMs : 0, Answer);
			}
		}
	}

	// A duplicate is a success that is delivered twice, so it must issue tokens as well. A
	// time-out counts as no success and leaves the sign-in state unchanged.
	bool Succeeds(const FSignInSheetScript& Script)
	{
		return Script.Outcome == ESignInSheetOutcome::Success || Script.Outcome == ESignInSheetOutcome::Duplicate;
	}
}

bool FSignInSheetScript::FromName(const FString& Name, ESignInSheetOutcome& Out)
{
	const struct
	{
		const TCHAR* Text;
		ESignInSheetOutcome Outcome;
	} Names[] = {{TEXT("success"), ESignInSheetOutcome::Success}, {TEXT("cancel"), ESignInSheetOutcome::Cancelled},
		{TEXT("fail"), ESignInSheetOutcome::Failed}, {TEXT("timeout"), ESignInSheetOutcome::TimedOut},
		{TEXT("duplicate"), ESignInSheetOutcome::Duplicate}};
	for (const auto& Entry : Names)
	{
		// Case does not matter, so "Cancel" matches "cancel". Out is written only on a match and
		// keeps its old value for an unknown name.
		if (Name.Equals(Entry.Text, ESearchCase::IgnoreCase))
		{
			Out = Entry.Outcome;
			return true;
		}
	}
	return false;
}

FCredential FAppleSignInCredential::ToCredential() const
{
	FCredential Credential;
	// Both parts are required. If either is empty the credential stays blank, and its IsValid() is
	// false.
	if (!IdentityToken.IsEmpty() && !User.IsEmpty())
	{
		Credential.ProviderId = SignInProviders::AppleProviderId;
		Credential.Subject = User;
		Credential.Token = IdentityToken;
	}
	return Credential;
}

// ---- Google sign-in ----------------------------------------------------------------------------

void UGoogleServicesLibrary::SignIn(const FString& ServerClientID, bool bUseCurrentUser, bool bRestorePrevious, FSignInAnswer Answer)
{
	FProviders& S = State();
	std::lock_guard<std::mutex> Lock(S.Mutex);
	S.Google.Calls.Add(FString::Printf(TEXT("SignIn(%s,%s)"), bUseCurrentUser ? TEXT("current") : TEXT("-"), bRestorePrevious ? TEXT("restore") : TEXT("-")));
	S.LastServerClientID = ServerClientID;
	FSignInSheetScript Script;
	// Either shortcut answers with a default script, which means success without delay, and leaves
	// the queued answers for the next real sheet. After a sign-in and a SignOut, bUseCurrentUser
	// alone shows the sheet, while bRestorePrevious still succeeds here.
	if ((bUseCurrentUser && S.bGoogleSignedIn) || (bRestorePrevious && S.bGoogleSignedInBefore))
	{
		// No sheet: the answer comes at once from the plug-in.
		Script.bOnGameThread = false;
	}
	else
	{
		Script = S.Google.Take();
	}
	bool bSuccess = Succeeds(Script);
	// Applies to the shortcuts above too. Changing the outcome in Script, and not just bSuccess,
	// matters because Deliver reads it: a scripted duplicate turned into a failure is answered
	// once, with "Sign-in failed with code 10".
	if (ServerClientID.IsEmpty() && bSuccess)
	{
		// Without the server client id the sheet cannot issue an id token for the game's backend.
		Script.Outcome = ESignInSheetOutcome::Failed;
		Script.ErrorCode = 10;
		bSuccess = false;
	}
	FString ErrorText;
	if (bSuccess)
	{
		// Only a success touches the signed-in state, so a cancelled or failed attempt leaves an
		// earlier user and their tokens in place. Every success issues new tokens, the shortcuts
		// included.
		++S.Serial;
		S.bGoogleSignedIn = true;
		S.bGoogleSignedInBefore = true;
		// The subject sits inside the token, for example "google-id.google-device-account.3".
		// GetCredentialFromGoogle recognises the token by this prefix, so the two formats must
		// change together.
		S.GoogleIdToken = FString::Printf(TEXT("google-id.%s.%lld"), GoogleSubject, static_cast<long long>(S.Serial));
		S.GoogleAccessToken = FString::Printf(TEXT("google-access.%lld"), static_cast<long long>(S.Serial));
	}
	else if (Script.Outcome == ESignInSheetOutcome::Cancelled)
	{
		ErrorText = TEXT("The user canceled the sign-in flow.");
	}
	else
	{
		ErrorText = FString::Printf(TEXT("Sign-in failed with code %d"), Script.ErrorCode);
	}
	// A caller without a callback still gets the state change above; only the delivery is skipped.
	if (!Answer)
	{
		return;
	}
	// The mutex is still held here. That works because Deliver queues the callback instead of
	// running it, so an answer may itself call GetIdToken or SignIn. The result is captured by
	// value, as the locals are gone by then.
	Deliver(Script, [Answer = MoveTemp(Answer), bSuccess, ErrorText]() { Answer(bSuccess, ErrorText); });
}

void UGoogleServicesLibrary::SignOut()
{
	FProviders& S = State();
	std::lock_guard<std::mutex> Lock(S.Mutex);
	S.Google.Calls.Add(TEXT("SignOut"));
	// bGoogleSignedInBefore is deliberately not cleared here; see SignIn's restore case.
	S.bGoogleSignedIn = false;
	S.GoogleIdToken.Reset();
	S.GoogleAccessToken.Reset();
}

bool UGoogleServicesLibrary::IsSignedIn()
{
	FProviders& S = State();
	std::lock_guard<std::mutex> Lock(S.Mutex);
	return S.bGoogleSignedIn;
}

FString UGoogleServicesLibrary::GetIdToken()
{
	FProviders& S = State();
	std::lock_guard<std::mutex> Lock(S.Mutex);
	return S.GoogleIdToken;
}

FString UGoogleServicesLibrary::GetAccessToken()
{
	FProviders& S = State();
	std::lock_guard<std::mutex> Lock(S.Mutex);
	return S.GoogleAccessToken;
}

void UGoogleServicesLibrary::SetScript(const FSignInSheetScript& Script)
{
	std::lock_guard<std::mutex> Lock(State().Mutex);
	// Replaces only the standing answer. Answers already pushed to Next are still used first.
	State().Google.Script = Script;
}

void UGoogleServicesLibrary::PushNextAnswer(const FSignInSheetScript& Next)
{
	std::lock_guard<std::mutex> Lock(State().Mutex);
	State().Google.Next.Add(Next);
}

TArray<FString> UGoogleServicesLibrary::GetCalls()
{
	std::lock_guard<std::mutex> Lock(State().Mutex);
	return State().Google.Calls;
}

FString UGoogleServicesLibrary::GetLastServerClientID()
{
	std::lock_guard<std::mutex> Lock(State().Mutex);
	return State().LastServerClientID;
}

void UGoogleServicesLibrary::Flush()
{
	// The worker is shared, so this waits for posted Apple answers as well as Google ones. Answers
	// sent to the game-thread queue are not covered.
	Worker().Flush();
}

void UGoogleServicesLibrary::ResetForTests()
{
	// Stopped before the mutex is taken: an answer running on the worker may want that mutex, and
	// waiting for it with the lock held could deadlock.
	Worker().Stop();
	FProviders& S = State();
	std::lock_guard<std::mutex> Lock(S.Mutex);
	S.Google = FSheetState();
	S.bGoogleSignedIn = false;
	S.bGoogleSignedInBefore = false;
	S.GoogleIdToken.Reset();
	S.GoogleAccessToken.Reset();
	S.LastServerClientID.Reset();
}

// ---- Credentials and the Apple sheet -----------------------------------------------------------

FCredential UCredentialLibrary::GetCredentialFromGoogle(const FString& IdToken, const FString& AccessToken)
{
	FCredential Credential;
	// The closing dot is part of the prefix, so a longer subject that merely begins with this one
	// does not match. An empty or foreign token gives an invalid credential. AccessToken has no
	// influence on the result.
	const FString Prefix = FString::Printf(TEXT("google-id.%s."), GoogleSubject);
	if (IdToken.StartsWith(Prefix, ESearchCase::CaseSensitive))
	{
		Credential.ProviderId = SignInProviders::GoogleProviderId;
		Credential.Subject = GoogleSubject;
		Credential.Token = IdToken;
	}
	return Credential;
}

void UCredentialLibrary::GetCredentialFromAppleSignIn(const FString& Nonce, FAppleAnswer Answer)
{
	FProviders& S = State();
	std::lock_guard<std::mutex> Lock(S.Mutex);
	S.Apple.Calls.Add(TEXT("GetCredentialFromAppleSignIn"));
	S.LastNonce = Nonce;
	// Apple has no shortcut for a known user: each request takes a script, so each one can be
	// cancelled or fail.
	const FSignInSheetScript Script = S.Apple.Take();
	const bool bSuccess = Succeeds(Script);
	FAppleSignInCredential Credential;
	int32 ErrorCode = 0;
	FString ErrorText;
	if (bSuccess)
	{
		// One serial numbers both texts of an answer, so "apple-id.5" comes with "apple-code.5".
		// User stays the same across sign-ins, which is how a returning player is recognised.
		++S.Serial;
		Credential.IdentityToken = FString::Printf(TEXT("apple-id.%lld"), static_cast<long long>(S.Serial));
		Credential.AuthorizationCode = FString::Printf(TEXT("apple-code.%lld"), static_cast<long long>(S.Serial));
		Credential.User = AppleSubject;
		Credential.AuthorizedScopes = {TEXT("email"), TEXT("fullName")};
		// Echoed in the answer so that the receiver can match it to its own request.
		Credential.Nonce = Nonce;
	}
	else
	{
		// The Apple sheet's own codes: 1001 is the player's cancel.
		ErrorCode = Script.Outcome == ESignInSheetOutcome::Cancelled ? 1001 : Script.ErrorCode;
		ErrorText = Script.Outcome == ESignInSheetOutcome::Cancelled ? TEXT("canceled") : TEXT("failed");
	}
	if (!Answer)
	{
		return;
	}
	Deliver(Script, [Answer = MoveTemp(Answer), bSuccess, Credential, ErrorCode, ErrorText]() { Answer(bSuccess, Credential, ErrorCode, ErrorText); });
}

void UCredentialLibrary::SetAppleScript(const FSignInSheetScript& Script)
{
	std::lock_guard<std::mutex> Lock(State().Mutex);
	State().Apple.Script = Script;
}

void UCredentialLibrary::PushNextAppleAnswer(const FSignInSheetScript& Next)
{
	std::lock_guard<std::mutex> Lock(State().Mutex);
	State().Apple.Next.Add(Next);
}

TArray<FString> UCredentialLibrary::GetCalls()
{
	std::lock_guard<std::mutex> Lock(State().Mutex);
	return State().Apple.Calls;
}

FString UCredentialLibrary::GetLastNonce()
{
	std::lock_guard<std::mutex> Lock(State().Mutex);
	return State().LastNonce;
}

void UCredentialLibrary::Flush()
{
	Worker().Flush();
}

void UCredentialLibrary::ResetForTests()
{
	// This is the same worker that Google answers use, so resetting the Apple side stops those
	// too. The Google state itself is kept.
	Worker().Stop();
	FProviders& S = State();
	std::lock_guard<std::mutex> Lock(S.Mutex);
	S.Apple = FSheetState();
	S.LastNonce.Reset();
}
