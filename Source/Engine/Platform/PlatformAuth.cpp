/*
 * Keeps the device's one user in memory, mirrors it in the secure store and answers sign-in
 * requests against it. Each public request first loads the stored state and records its own name;
 * those that take an answer also use up one scripted outcome. State changes happen inside the
 * call, while the answer goes through Post and arrives later on the game thread. Three secrets
 * hold the persisted state: the user's id, the linked providers and a signed-out mark.
 */
#include "Engine/Platform/PlatformAuth.h"

#include <random>

#include "Engine/Core/Guid.h"
#include "Engine/Core/Logging.h"
#include "Engine/Platform/SecureStore.h"
#include "Engine/Platform/SignInProviders.h"
#include "Engine/Runtime/Async.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlatformAuth, Log, All);

namespace
{
	// The anonymous user's id is all the game server knows the guest by, so it comes straight from
	// the system's random source (not from a seeded generator whose outputs tell the next ones).
	FString NewAnonymousUid()
	{
		std::random_device Device;
		const FGuid Guid{uint32{Device()}, uint32{Device()}, uint32{Device()}, uint32{Device()}};
		return Guid.ToString(EGuidFormats::Digits);
	}
}

FPlatformAuth& FPlatformAuth::Get()
{
	static FPlatformAuth Auth;
	return Auth;
}

void FPlatformAuth::LoadIfNeeded()
{
	if (bLoaded)
	{
		return;
	}
	// Set before the reads, so a failed read is not tried again until ResetForTests clears the
	// flag.
	bLoaded = true;
	// A stored user that cannot be read is not a missing one: making a new user would write over
	// the only key to the player's account. Sign-in stays stopped until it can be read.
	auto Unreadable = [this](const TCHAR* Name, const FString& Why)
	{
		// A non-empty StoredUserError is what both sign-in methods test before they touch the
		// store.
		StoredUserError = FString::Printf(TEXT("the device's stored user (%s) could not be read: %s"),
			*FPlatformSecureStore::GetSecretFilename(Name), *Why);
		UE_LOG(LogPlatformAuth, Error, TEXT("Sign-in is stopped: %s. The file is left as it is; make it readable for this user, then start the game again"),
			*StoredUserError);
	};
	FString Uid, Why;
	switch (FPlatformSecureStore::Read(UserSecretName, Uid, &Why))
	{
	case FPlatformSecureStore::ESecretRead::Missing:
		return;
	case FPlatformSecureStore::ESecretRead::Unreadable:
		Unreadable(UserSecretName, Why);
		return;
	case FPlatformSecureStore::ESecretRead::Found:
		break;
	}
	// An empty id counts as no user, without an error, so the next sign-in may create one.
	if (Uid.IsEmpty())
	{
		return;
	}
	// The linked providers: "provider=uid" entries joined by ";". Lost ones would be written over
	// at the next link, so they stop the sign-in the same way.
	FString Linked;
	// Missing is fine here and means no linked providers. AnonymousUser is filled only after both
	// reads have passed, so a failure leaves its Uid empty and CurrentUser null.
	if (FPlatformSecureStore::Read(ProvidersSecretName, Linked, &Why) == FPlatformSecureStore::ESecretRead::Unreadable)
	{
		Unreadable(ProvidersSecretName, Why);
		return;
	}
	AnonymousUser.Uid = Uid;
	// SaveProviders leaves the anonymous entry out of the stored list, so it is put back here.
	AnonymousUser.ProviderData = {FPlatformUserInfo{AnonymousProviderId, FString()}};
	TArray<FString> Entries;
	Linked.ParseIntoArray(Entries, TEXT(";"), true);
	for (const FString& Entry : Entries)
	{
		FString Provider, ProviderUid;
		// "p=1;q=2" gives the entries {p, 1} and {q, 2}. A piece without "=" or without a provider
		// name is skipped.
		if (Entry.Split(TEXT("="), &Provider, &ProviderUid) && !Provider.IsEmpty())
		{
			AnonymousUser.ProviderData.Add(FPlatformUserInfo{Provider, ProviderUid});
		}
	}
	// Only the presence of the mark counts, not its content: a stored user without it starts
	// signed in.
	bSignedIn = !FPlatformSecureStore::Exists(SignedOutSecretName);
}

const FString& FPlatformAuth::GetStoredUserError()
{
	LoadIfNeeded();
	return StoredUserError;
}

const FPlatformUser* FPlatformAuth::CurrentUser()
{
	LoadIfNeeded();
	// The pointer leads to the member itself, so a later sign-in, Unlink or Delete changes what a
	// holder of it sees.
	return bSignedIn && !AnonymousUser.Uid.IsEmpty() ? &AnonymousUser : nullptr;
}

FPlatformAuth::FScript FPlatformAuth::TakeScript()
{
	// Queued outcomes go first, oldest first, one per call. With one queued error and a default
	// Script, the first call fails and the next succeeds.
	if (NextAnswers.Num() > 0)
	{
		FScript Next = NextAnswers[0];
		NextAnswers.RemoveAt(0);
		return Next;
	}
	return Script;
}

void FPlatformAuth::Post(int32 DelayFrames, TFunction<void()> Deliver)
{
	// Even a delay of 0 passes through the queue, so the answer never runs inside the caller's own
	// call. A delay of 2 queues Post(1), then Post(0), then Deliver: three trips in all.
	if (DelayFrames <= 0)
	{
		AsyncTask(ENamedThreads::GameThread, MoveTemp(Deliver));
		return;
	}
	AsyncTask(ENamedThreads::GameThread, [DelayFrames, Deliver = MoveTemp(Deliver)]() mutable { Post(DelayFrames - 1, MoveTemp(Deliver)); });
}

void FPlatformAuth::SignInAnonymously(FSignInAnswer Answer)
{
	LoadIfNeeded();
	Calls.Add(TEXT("SignInAnonymously"));
	FScript Outcome = TakeScript();
	// Overrides the scripted outcome, which has been used up all the same.
	if (!StoredUserError.IsEmpty())
	{
		Outcome.Error = EFirebaseAuthError::StoredUserUnreadable;
	}
	if (Outcome.Error == EFirebaseAuthError::None)
	{
		if (AnonymousUser.Uid.IsEmpty())
		{
			AnonymousUser.Uid = NewAnonymousUid();
			AnonymousUser.ProviderData = {FPlatformUserInfo{AnonymousProviderId, FString()}};
			// Removed before the new id is stored; a list left from an earlier user would be
			// attached to the new one at the next load.
			FPlatformSecureStore::Delete(ProvidersSecretName);
			if (!FPlatformSecureStore::Set(UserSecretName, AnonymousUser.Uid))
			{
				UE_LOG(LogPlatformAuth, Warning, TEXT("The anonymous user could not be stored: the next run signs in a new one"));
			}
			UE_LOG(LogPlatformAuth, Log, TEXT("A new anonymous user was created"));
		}
		bSignedIn = true;
		// Needed for an existing user too: with the mark left in place the next run would start
		// signed out.
		FPlatformSecureStore::Delete(SignedOutSecretName);
	}
	Post(Outcome.DelayFrames, [Error = Outcome.Error, Answer = MoveTemp(Answer)]()
		{
			if (Answer)
			{
				// The user is looked up at delivery, not at the call. A SignOut or Delete during
				// the delay therefore gives None with a null user.
				Answer(Error, Error == EFirebaseAuthError::None ? FPlatformAuth::Get().CurrentUser() : nullptr);
			}
		});
}

void FPlatformAuth::SaveProviders()
{
	FString Linked;
	for (const FPlatformUserInfo& Info : AnonymousUser.ProviderData)
	{
		if (Info.ProviderId != AnonymousProviderId)
		{
			Linked += (Linked.IsEmpty() ? TEXT("") : TEXT(";")) + Info.ProviderId + TEXT("=") + Info.Uid;
		}
	}
	// An empty list is deleted instead of stored; LoadIfNeeded reads a missing one as no linked
	// providers.
	if (Linked.IsEmpty())
	{
		FPlatformSecureStore::Delete(ProvidersSecretName);
	}
	else if (!FPlatformSecureStore::Set(ProvidersSecretName, Linked))
	{
		UE_LOG(LogPlatformAuth, Warning, TEXT("The user's linked providers could not be stored"));
	}
}

bool FPlatformAuth::HasProvider(const FString& ProviderId, const FString& Uid) const
{
	// An empty Uid matches any account of the provider. LinkWithCredential asks that way, while
	// SignInWithCredential asks for one exact account.
	return AnonymousUser.ProviderData.ContainsByPredicate([&](const FPlatformUserInfo& Info)
		{ return Info.ProviderId == ProviderId && (Uid.IsEmpty() || Info.Uid == Uid); });
}

void FPlatformAuth::SignInWithCredential(const FCredential& Credential, FSignInAnswer Answer)
{
	LoadIfNeeded();
	Calls.Add(TEXT("SignInWithCredential"));
	const FScript Outcome = TakeScript();
	EFirebaseAuthError Error = Outcome.Error;
	if (!StoredUserError.IsEmpty())
	{
		// A new user would be stored over the one that could not be read.
		Error = EFirebaseAuthError::StoredUserUnreadable;
	}
	if (Error == EFirebaseAuthError::None && !Credential.IsValid())
	{
		Error = EFirebaseAuthError::InvalidCredential;
	}
	if (Error == EFirebaseAuthError::None)
	{
		// Tests the device's user even while signed out. If it holds {p, 1}, a credential for p
		// with subject 1 keeps its Uid, and one with subject 2 replaces the user.
		if (AnonymousUser.Uid.IsEmpty() || !HasProvider(Credential.ProviderId, Credential.Subject))
		{
			// A provider user the device's user does not hold: a new platform user.
			AnonymousUser.Uid = NewAnonymousUid();
			// Replaces the whole list, so no provider of the former user passes to the new one.
			AnonymousUser.ProviderData = {FPlatformUserInfo{Credential.ProviderId, Credential.Subject}};
			FPlatformSecureStore::Set(UserSecretName, AnonymousUser.Uid);
			SaveProviders();
			UE_LOG(LogPlatformAuth, Log, TEXT("A new user was created for a %s credential"), *Credential.ProviderId);
		}
		bSignedIn = true;
		FPlatformSecureStore::Delete(SignedOutSecretName);
	}
	Post(Outcome.DelayFrames, [Error, Answer = MoveTemp(Answer)]()
		{
			if (Answer)
			{
				Answer(Error, Error == EFirebaseAuthError::None ? FPlatformAuth::Get().CurrentUser() : nullptr);
			}
		});
}

void FPlatformAuth::LinkWithCredential(const FCredential& Credential, FSignInAnswer Answer)
{
	LoadIfNeeded();
	Calls.Add(TEXT("LinkWithCredential"));
	const FScript Outcome = TakeScript();
	EFirebaseAuthError Error = Outcome.Error;
	if (Error == EFirebaseAuthError::None)
	{
		// The order decides which error is reported. A signed-out user and an unreadable stored
		// one both end as UserNotFound, because CurrentUser is null for either.
		if (!CurrentUser())
		{
			Error = EFirebaseAuthError::UserNotFound;
		}
		else if (!Credential.IsValid())
		{
			Error = EFirebaseAuthError::InvalidCredential;
		}
		else if (HasProvider(Credential.ProviderId, FString()))
		{
			Error = EFirebaseAuthError::ProviderAlreadyLinked;
		}
	}
	if (Error == EFirebaseAuthError::None)
	{
		AnonymousUser.ProviderData.Add(FPlatformUserInfo{Credential.ProviderId, Credential.Subject});
		SaveProviders();
	}
	Post(Outcome.DelayFrames, [Error, Answer = MoveTemp(Answer)]()
		{
			if (Answer)
			{
				// Unlike the sign-ins, this passes the current user along with an error too, so
				// the caller must test the code and not the pointer.
				Answer(Error, FPlatformAuth::Get().CurrentUser());
			}
		});
}

void FPlatformAuth::Delete(FErrorAnswer Answer)
{
	LoadIfNeeded();
	Calls.Add(TEXT("Delete"));
	const FScript Outcome = TakeScript();
	EFirebaseAuthError Error = Outcome.Error;
	if (Error == EFirebaseAuthError::None && !CurrentUser())
	{
		Error = EFirebaseAuthError::UserNotFound;
	}
	if (Error == EFirebaseAuthError::None)
	{
		// Memory and all three secrets go together, so the next anonymous sign-in makes a new Uid.
		AnonymousUser = FPlatformUser();
		bSignedIn = false;
		FPlatformSecureStore::Delete(UserSecretName);
		FPlatformSecureStore::Delete(ProvidersSecretName);
		FPlatformSecureStore::Delete(SignedOutSecretName);
		UE_LOG(LogPlatformAuth, Log, TEXT("The user was deleted"));
	}
	Post(Outcome.DelayFrames, [Error, Answer = MoveTemp(Answer)]()
		{
			if (Answer)
			{
				Answer(Error);
			}
		});
}

void FPlatformAuth::SignOut()
{
	LoadIfNeeded();
	Calls.Add(TEXT("SignOut"));
	// AnonymousUser stays filled, which lets SignInAnonymously bring back the same Uid. Without a
	// signed-in user no mark is written.
	if (bSignedIn)
	{
		bSignedIn = false;
		FPlatformSecureStore::Set(SignedOutSecretName, TEXT("1"));
	}
}

void FPlatformAuth::Unlink(const FString& ProviderId)
{
	LoadIfNeeded();
	Calls.Add(TEXT("Unlink"));
	if (!bSignedIn)
	{
		return;
	}
	// The user and its Uid remain even when the last provider goes.
	AnonymousUser.ProviderData.RemoveAll([&ProviderId](const FPlatformUserInfo& Info) { return Info.ProviderId == ProviderId; });
	SaveProviders();
}

void FPlatformAuth::ReloadUser(FErrorAnswer Answer)
{
	LoadIfNeeded();
	Calls.Add(TEXT("ReloadUser"));
	const FScript Outcome = TakeScript();
	// A scripted error wins over the check for a user; nothing in AnonymousUser changes.
	const EFirebaseAuthError Error = Outcome.Error != EFirebaseAuthError::None ? Outcome.Error
		: (CurrentUser() ? EFirebaseAuthError::None : EFirebaseAuthError::UserNotFound);
	Post(Outcome.DelayFrames, [Error, Answer = MoveTemp(Answer)]()
		{
			if (Answer)
			{
				Answer(Error);
			}
		});
}

void FPlatformAuth::GetToken(bool bForceRefresh, FTokenAnswer Answer)
{
	LoadIfNeeded();
	// The flag changes only the recorded name; a token is made anew at each successful call.
	Calls.Add(bForceRefresh ? TEXT("GetToken(force)") : TEXT("GetToken"));
	const FScript Outcome = TakeScript();
	EFirebaseAuthError Error = Outcome.Error;
	FString Token;
	if (Error == EFirebaseAuthError::None)
	{
		if (const FPlatformUser* User = CurrentUser())
		{
			// The serial is raised first, so a user "ab" gets "idtoken.ab.1", then "idtoken.ab.2".
			// A failed call uses up no number.
			Token = FString::Printf(TEXT("idtoken.%s.%lld"), *User->Uid, static_cast<long long>(++TokenSerial));
		}
		else
		{
			Error = EFirebaseAuthError::UserNotFound;
		}
	}
	Post(Outcome.DelayFrames, [Error, Token, Answer = MoveTemp(Answer)]()
		{
			if (Answer)
			{
				Answer(Error, Token);
			}
		});
}

void FPlatformAuth::ResetForTests()
{
	// Answers already queued are still delivered, and those that look up the user then load it
	// from the store again.
	bLoaded = false;
	bSignedIn = false;
	StoredUserError.Empty();
	AnonymousUser = FPlatformUser();
	TokenSerial = 0;
	Script = FScript();
	NextAnswers.Empty();
	Calls.Empty();
}
