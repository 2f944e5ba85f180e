// FPlatformAuth: the platform's authentication service, headless.
//
// It offers what the game's sign-in relies on: the current user (id and linked providers), an
// anonymous sign-in that always reuses the one user of the device, sign-in and linking with a
// provider's credential (SignInProviders.h), sign-out, unlinking a provider, deleting the user and
// the user's identity token. A credential whose provider user is linked to the device's user signs
// that user in; any other credential makes a new user, which becomes the device's user. The anonymous user and whether it is signed in persist
// across runs in the platform's secure store, so a second start finds the same user signed in.
//
// Every answer is delivered on the game thread through the task queue (never inside the call), and
// tests can script the outcome of the next calls (an error code, a number of frames to wait). Every
// call is recorded by name for assertions. Ids and tokens are never logged.
//
// Game thread only.
#pragma once

#include "Engine/Core/CoreMinimal.h"

// The platform's authentication error codes (None is success).
enum class EFirebaseAuthError : uint8
{
	None = 0,
	Unknown = 1,
	NetworkRequestFailed = 2,
	UserDisabled = 3,
	UserNotFound = 4,
	InvalidCredential = 5,
	NoSuchProvider = 7,
	// The credential's provider user belongs to another platform user.
	CredentialAlreadyInUse = 10,
	RequiresRecentLogin = 12,
	// The user already has a credential of that provider.
	ProviderAlreadyLinked = 15,
	// The device's stored user is there but could not be read: nobody is signed in, and no new
	// user is made over it (GetStoredUserError says why).
	StoredUserUnreadable = 20,
};

struct FCredential;

// One sign-in method linked to a user.
struct FPlatformUserInfo
{
	FString ProviderId;
	// The provider's own id of the user (empty for the anonymous provider).
	FString Uid;
};

// The signed-in user.
struct FPlatformUser
{
	FString Uid;
	TArray<FPlatformUserInfo> ProviderData;
};

class FPlatformAuth
{
public:
	// The provider id of an anonymous (guest) user.
	static constexpr const TCHAR* AnonymousProviderId = TEXT("firebase");
	// The secure-store names of the persisted state.
	static constexpr const TCHAR* UserSecretName = TEXT("PlatformAuthUser");
	static constexpr const TCHAR* SignedOutSecretName = TEXT("PlatformAuthSignedOut");
	static constexpr const TCHAR* ProvidersSecretName = TEXT("PlatformAuthProviders");

	using FSignInAnswer = TFunction<void(EFirebaseAuthError, const FPlatformUser*)>;
	using FTokenAnswer = TFunction<void(EFirebaseAuthError, const FString&)>;
	using FErrorAnswer = TFunction<void(EFirebaseAuthError)>;

	// What the next answers do (tests).
	struct FScript
	{
		EFirebaseAuthError Error = EFirebaseAuthError::None;
		// Frames the answer waits in the task queue before it is delivered.
		int32 DelayFrames = 0;
	};

	static FPlatformAuth& Get();

	// The signed-in user, or null. The persisted state is read on first use.
	const FPlatformUser* CurrentUser();
	// Why the device's stored user could not be read (empty when it could, or there is none). While
	// it is set every sign-in answers StoredUserUnreadable and the stored files stay as they are.
	const FString& GetStoredUserError();
	// Signs in the device's anonymous user (creating it on first use) and answers with it. A
	// scripted error signs nobody in and answers with a null user.
	void SignInAnonymously(FSignInAnswer Answer);
	// Signs in the user of a provider's credential (see above); an invalid credential or a scripted
	// error signs nobody in.
	void SignInWithCredential(const FCredential& Credential, FSignInAnswer Answer);
	// Adds the credential's provider to the current user: UserNotFound without one,
	// InvalidCredential, ProviderAlreadyLinked when it has that provider, or a scripted error
	// (CredentialAlreadyInUse, ...).
	void LinkWithCredential(const FCredential& Credential, FSignInAnswer Answer);
	// Deletes the current user (a scripted error such as RequiresRecentLogin keeps it).
	void Delete(FErrorAnswer Answer);
	// No current user afterwards; the anonymous user is kept for the next anonymous sign-in.
	void SignOut();
	// Removes a linked provider from the current user (no answer).
	void Unlink(const FString& ProviderId);
	// Refreshes the current user's data from the service; without a user the answer is an error.
	void ReloadUser(FErrorAnswer Answer);
	// The current user's identity token; without a user the answer is an error and an empty token.
	void GetToken(bool bForceRefresh, FTokenAnswer Answer);

	// The outcome of every later answer (until changed) and of the next one only.
	void SetScript(const FScript& InScript) { Script = InScript; }
	void PushNextAnswer(const FScript& Next) { NextAnswers.Add(Next); }
	// The calls made, by name ("CurrentUser" is not recorded).
	const TArray<FString>& GetCalls() const { return Calls; }
	// Forgets the state in memory, the script and the record; the persisted state is read again on
	// next use (a new run of the program, for tests).
	void ResetForTests();

private:
	FPlatformAuth() = default;
	void LoadIfNeeded();
	void SaveProviders();
	bool HasProvider(const FString& ProviderId, const FString& Uid) const;
	FScript TakeScript();
	// Runs Deliver on the game thread after the scripted delay.
	static void Post(int32 DelayFrames, TFunction<void()> Deliver);

	bool bLoaded = false;
	bool bSignedIn = false;
	FString StoredUserError;
	// The device's anonymous user (empty until first created).
	FPlatformUser AnonymousUser;
	int64 TokenSerial = 0;
	FScript Script;
	TArray<FScript> NextAnswers;
	TArray<FString> Calls;
};
