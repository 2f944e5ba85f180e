// The two sign-in providers' sheets of the authentication plug-in, headless: Google sign-in
// (UGoogleServicesLibrary) and Sign in with Apple (UCredentialLibrary's Apple sheet), with the
// credential records the platform's authentication service (FPlatformAuth) takes.
//
// Each sheet answers from the plug-in's worker thread (FPluginThread), as the real plug-ins do, so
// whoever receives an answer must hand it to the game thread before touching game state; a script
// can ask for the game-thread task queue instead. Outcomes are scripted per call: success, the
// player cancelling the sheet, a failure with an error code, no answer at all (time-out) and the
// answer delivered twice (duplicate), each after a delay. The device's Google account and Apple id
// are fixed per device ("subjects"), so signing in again yields the same provider user.
//
// Every call is recorded by name; the server client id is recorded, tokens and codes never are and
// nothing here logs them.
#pragma once

#include "Engine/Core/CoreMinimal.h"

// A platform credential: which provider vouches for which of its users, with the provider's token.
struct FCredential
{
	FString ProviderId;
	// The provider's own id of the user (stable per device and provider).
	FString Subject;
	FString Token;
	bool IsValid() const { return !ProviderId.IsEmpty() && !Subject.IsEmpty() && !Token.IsEmpty(); }
};

// The Apple sheet's answer.
struct FAppleSignInCredential
{
	FString IdentityToken;
	FString AuthorizationCode;
	FString State;
	FString User;
	TArray<FString> AuthorizedScopes;
	FString FullName;
	FString Email;
	// The nonce the request carried, echoed.
	FString Nonce;

	// The platform credential of this answer (invalid without an identity token or a user).
	FCredential ToCredential() const;
};

// How a sheet answers.
enum class ESignInSheetOutcome : uint8
{
	Success,
	Cancelled,
	Failed,
	TimedOut,
	Duplicate,
};

struct FSignInSheetScript
{
	ESignInSheetOutcome Outcome = ESignInSheetOutcome::Success;
	// The error code of a failure (Apple's answer carries it; Google's error text names it).
	int32 ErrorCode = 1001;
	int32 DelayMs = 0;
	bool bOnGameThread = false;

	// "success", "cancel", "fail", "timeout", "duplicate" (false for any other text).
	static bool FromName(const FString& Name, ESignInSheetOutcome& Out);
};

namespace SignInProviders
{
	// The provider-id texts the platform gives the two providers.
	inline constexpr const TCHAR* GoogleProviderId = TEXT("google.com");
	inline constexpr const TCHAR* AppleProviderId = TEXT("apple.com");
}

class UGoogleServicesLibrary
{
public:
	using FSignInAnswer = TFunction<void(bool bSuccess, const FString& ErrorText)>;

	// Signs in the device's Google account. UseCurrentUser answers at once (success, no sheet)
	// when a Google user is already signed in; RestorePrevious restores an earlier sign-in without
	// the sheet when there was one. Otherwise the sheet shows and the script decides.
	static void SignIn(const FString& ServerClientID, bool bUseCurrentUser, bool bRestorePrevious, FSignInAnswer Answer);
	static void SignOut();
	static bool IsSignedIn();
	// The signed-in Google user's tokens (empty when nobody is signed in).
	static FString GetIdToken();
	static FString GetAccessToken();

	// ---- Tests and the developer console ----
	static void SetScript(const FSignInSheetScript& Script);
	static void PushNextAnswer(const FSignInSheetScript& Next);
	static TArray<FString> GetCalls();
	// The server client id of the last SignIn.
	static FString GetLastServerClientID();
	static void Flush();
	static void ResetForTests();
};

class UCredentialLibrary
{
public:
	using FAppleAnswer = TFunction<void(bool bSuccess, const FAppleSignInCredential& Credential, int32 ErrorCode, const FString& ErrorText)>;

	// The platform credential of the two Google tokens (invalid without an id token).
	static FCredential GetCredentialFromGoogle(const FString& IdToken, const FString& AccessToken);
	// Shows the Apple sheet for the nonce; the answer carries the credential (a fresh authorization
	// code every time) or the failure.
	static void GetCredentialFromAppleSignIn(const FString& Nonce, FAppleAnswer Answer);

	// ---- Tests and the developer console ----
	static void SetAppleScript(const FSignInSheetScript& Script);
	static void PushNextAppleAnswer(const FSignInSheetScript& Next);
	static TArray<FString> GetCalls();
	// The nonce of the last Apple request (tests check its form).
	static FString GetLastNonce();
	static void Flush();
	static void ResetForTests();
};
