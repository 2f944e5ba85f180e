// ULoginManager: the player's account on the platform: sign-in (guest, Google or Apple), linking a
// provider to the signed-in user, sign-out, deleting the user, and the two Sign in with Apple
// requests that go with an Apple account (a refresh token at every Apple sign-in and link, its
// revocation before an Apple user is deleted).
//
// It answers everybody else's questions about the signed-in user: whether there is one, its id
// (the key the game server knows the player by), its login type and its linked providers. A
// successful sign-in in the login game mode writes the account record of the client data and the
// account save; a failed one signs everything out and resets that record.
//
// The providers' sheets answer on the plug-in's thread; every answer is handed to the game thread
// first, and an answer that arrives twice is taken once. Result delegates are one-shot: executed
// once if bound, then unbound. The user id, the tokens, the authorization code and the client
// secret are never logged or stored by this class (the refresh token lives in memory only).
//
// Settings ([/Script/Ashenwarden.LoginManager] of the game configuration): GooglerServerClientID,
// AppleTokenEndpoint and AppleRevokeEndpoint; none has a value in the repository. While the
// offline server answers, empty Apple endpoints are its stand-in's.
#pragma once

#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"

class FJsonObject;
struct FAppleSignInCredential;
struct FPlatformUser;
enum class EFirebaseAuthError : uint8;

DECLARE_DELEGATE_OneParam(FOnLoginComplete, bool);
DECLARE_DELEGATE_OneParam(FOnLogOutComplete, bool);
DECLARE_DELEGATE_OneParam(FOnLinkComplete, int32);
DECLARE_DELEGATE(FOnDeleteComplete);
DECLARE_DELEGATE_OneParam(FOnPlatformToken, const FString&);
DECLARE_DELEGATE_OneParam(FOnLoginText, const FString&);
DECLARE_DELEGATE_OneParam(FOnRevokeComplete, bool);

class ULoginManager : public UManagerBase
{
	AW_CLASS(ULoginManager, UManagerBase)

public:
	static TWeakObjectPtr<ULoginManager> _Instance;
	static constexpr const TCHAR* ConfigSection = TEXT("/Script/Ashenwarden.LoginManager");

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;
	void OnPostInitialize() override;

	// The Google server client id given to every Google sign-in (a setting).
	FString GooglerServerClientID_;
	// The Apple refresh token of the last Apple sign-in or link; sent with the server login and
	// the link request. Memory only.
	FString RefreshToken;
	// The type and key of the last Login call (the key becomes the user's id once signed in).
	ELoginType LoginType = ELoginType::None;
	FString LoginKey;
	// The type of the last Link_Login call.
	ELoginType LinkLoginType = ELoginType::None;
	FOnLoginComplete OnLoginComplete;
	FOnLogOutComplete OnLogOutComplete;
	FOnLinkComplete OnLinkComplete;
	FOnDeleteComplete OnDeleteComplete;
	FOnPlatformToken OnPlatformToken;
	FOnLoginText OnClientSecret;
	FOnLoginText OnRefreshToken;
	FOnRevokeComplete OnRevokeComplete;
	// The nonce of the current Apple credential request: 32 uppercase hexadecimal digits.
	FString AppleNonce;
	// The Sign in with Apple endpoints (settings).
	FString AppleTokenEndpoint;
	FString AppleRevokeEndpoint;
	// The platform's error of the last account deletion (None when it worked).
	EFirebaseAuthError LastDeleteError{};

	// ---- Queries ----
	// True when the platform has a current user with a non-empty id.
	bool IsSign() const;
	// Guest whenever a platform user is signed in, else None.
	ELoginType GetLoginType() const;
	// The signed-in user's id; empty without a user.
	FString GetToken() const;
	// The login types of the user's linked providers, in the platform's order (others left out).
	TArray<ELoginType> GetLoginTypeList() const;
	bool HasLoginType(ELoginType Type) const;
	static FString ConvertLoginTypeByProviderID(ELoginType Type);
	static ELoginType ConvertProviderIDByLoginType(const FString& ProviderId);

	// ---- Sign-in ----
	// Starts a sign-in; the result arrives through OnLoginComplete on the game thread.
	void Login(ELoginType Type, FString Key);
	// The current user's identity token through OnPlatformToken (nothing without a user).
	void GetPlatformToken(bool bForceRefresh);

	// ---- Linking: -1 nothing started, 0 started, 10 already linked ----
	int32 Link_Login(ELoginType Type);

	// ---- Sign-out and deletion ----
	void LogOut(ELoginType Type);
	void LogOutComplete(bool bSuccess);
	// Deletes the platform user, revoking the Apple token first when Apple is linked.
	void AccountDelete(const FString& ClientSecret, const FString& AppleRefreshToken);
	void OnAccountDelete();
	void DeleteCallback(EFirebaseAuthError Error);
	void Apple_AccountDeleate(const FString& ClientSecret, const FString& AppleRefreshToken);
	void send_RevokeAccount(const FString& Token, const FString& ClientSecret);

	// ---- The Apple refresh-token chain ----
	void Make_RefreshToken(const FString& AuthorizationCode, TDelegate<void()> OnSuccess, TDelegate<void()> OnFailure);
	void send_GetClientSecret();
	void resp_GetClientSecret(int32 Result, const TSharedPtr<FJsonObject>& Answer);
	void send_GetRefreshToken(const FString& AuthorizationCode, const FString& ClientSecret);

	// ---- Platform answers (on the game thread) ----
	void GoogleSignInCallback(bool bSuccess, FString ErrorText);
	void NativeAppleSignInCredentialCallback(bool bSuccess, const FAppleSignInCredential& Credential, int32 ErrorCode, FString ErrorText);
	void SignInUserCallback(EFirebaseAuthError Error, const FPlatformUser* User);
	void GetTokenCallback(EFirebaseAuthError Error, const FString& Token);
	void LoginCompleteCallback(bool bSuccess);
	void GoogleSignIn_LinkCallback(bool bSuccess, FString ErrorText);
	void NativeAppleSignIn_LinkCallback(bool bSuccess, const FAppleSignInCredential& Credential, int32 ErrorCode, FString ErrorText);
	void LinkInUserCallback(EFirebaseAuthError Error, const FPlatformUser* User);
	void LinkCompleteCallback(int32 Code);
	void resp_LinkAccount(int32 Result, const TSharedPtr<FJsonObject>& Answer);

	// A new nonce: a fresh GUID as 32 uppercase hexadecimal digits.
	static FString NewNonce();

	// The calls made, by name (tests and the program's report; never a value).
	const TArray<FString>& GetCalls() const { return Calls; }

	// Developer console: login.link, login.logout, login.delete, login.script, login.status.
	static void Console_Link(const TArray<FString>& Args);
	static void Console_LogOut(const TArray<FString>& Args);
	static void Console_Delete(const TArray<FString>& Args);
	static void Console_Script(const TArray<FString>& Args);
	static void Console_Status(const TArray<FString>& Args);

private:
	void FinishLogin(bool bSuccess);
	void WriteAccount(ELoginType Type, const FString& Key);
	void OpenWaitLock();
	void CloseWaitLock();
	// The endpoint a Sign in with Apple request goes to: the setting, or, where it is empty and
	// the offline server answers, its stand-in's on the loopback interface.
	FString ResolveAppleEndpoint(bool bRevoke) const;

	TArray<FString> Calls;
	// The last sign-in failed because the device's stored user could not be read: the account
	// record and its save are left as they are (they hold the only other copy of the user's id).
	bool bStoredUserUnreadable = false;
	bool bToldStoredUserUnreadable = false;
};
