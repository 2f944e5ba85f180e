#include "Engine/Platform/PlatformAuth.h"

#include <random>

#include "Engine/Core/Guid.h"
#include "Engine/Core/Logging.h"
#include "Engine/Platform/SecureStore.h"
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
	bLoaded = true;
	FString Uid;
	if (FPlatformSecureStore::Get(UserSecretName, Uid) && !Uid.IsEmpty())
	{
		AnonymousUser.Uid = Uid;
		AnonymousUser.ProviderData = {FPlatformUserInfo{AnonymousProviderId}};
		bSignedIn = !FPlatformSecureStore::Exists(SignedOutSecretName);
	}
}

const FPlatformUser* FPlatformAuth::CurrentUser()
{
	LoadIfNeeded();
	return bSignedIn && !AnonymousUser.Uid.IsEmpty() ? &AnonymousUser : nullptr;
}

FPlatformAuth::FScript FPlatformAuth::TakeScript()
{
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
	const FScript Outcome = TakeScript();
	if (Outcome.Error == EFirebaseAuthError::None)
	{
		if (AnonymousUser.Uid.IsEmpty())
		{
			AnonymousUser.Uid = NewAnonymousUid();
			AnonymousUser.ProviderData = {FPlatformUserInfo{AnonymousProviderId}};
			if (!FPlatformSecureStore::Set(UserSecretName, AnonymousUser.Uid))
			{
				UE_LOG(LogPlatformAuth, Warning, TEXT("The anonymous user could not be stored: the next run signs in a new one"));
			}
			UE_LOG(LogPlatformAuth, Log, TEXT("A new anonymous user was created"));
		}
		bSignedIn = true;
		FPlatformSecureStore::Delete(SignedOutSecretName);
	}
	Post(Outcome.DelayFrames, [Error = Outcome.Error, Answer = MoveTemp(Answer)]()
		{
			if (Answer)
			{
				Answer(Error, Error == EFirebaseAuthError::None ? FPlatformAuth::Get().CurrentUser() : nullptr);
			}
		});
}

void FPlatformAuth::SignOut()
{
	LoadIfNeeded();
	Calls.Add(TEXT("SignOut"));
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
	AnonymousUser.ProviderData.RemoveAll([&ProviderId](const FPlatformUserInfo& Info) { return Info.ProviderId == ProviderId; });
}

void FPlatformAuth::ReloadUser(FErrorAnswer Answer)
{
	LoadIfNeeded();
	Calls.Add(TEXT("ReloadUser"));
	const FScript Outcome = TakeScript();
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
	Calls.Add(bForceRefresh ? TEXT("GetToken(force)") : TEXT("GetToken"));
	const FScript Outcome = TakeScript();
	EFirebaseAuthError Error = Outcome.Error;
	FString Token;
	if (Error == EFirebaseAuthError::None)
	{
		if (const FPlatformUser* User = CurrentUser())
		{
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
	bLoaded = false;
	bSignedIn = false;
	AnonymousUser = FPlatformUser();
	TokenSerial = 0;
	Script = FScript();
	NextAnswers.Empty();
	Calls.Empty();
}
