/*
 * Signs the player in as a guest or through Google or Apple, links a provider to the current user,
 * signs out and deletes the account. A flow typically opens the wait lock, asks a plug-in and gets
 * the answer through OnGameThread in a member callback, which leads to a completion function that
 * runs the caller's delegate once. Bind that delegate before starting a flow, because some flows
 * end inside the starting call. Apple sign-in and linking first fetch a client secret from the
 * game server and trade the authorization code for a refresh token. The current flow's type, key
 * and delegates are members, so flows of one kind share them.
 */
#include "Ashenwarden/Service/LoginManager.h"

#include <atomic>
#include <cstdio>
#include <memory>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/SaveGameManager.h"
#include "Ashenwarden/Server/HttpMgr.h"
#include "Ashenwarden/Server/ProxyOffline.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Core/Guid.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Platform/PlatformAuth.h"
#include "Engine/Platform/PlatformMisc.h"
#include "Engine/Platform/SignInProviders.h"
#include "Engine/Runtime/Async.h"

TWeakObjectPtr<ULoginManager> ULoginManager::_Instance;

namespace
{
	// These names go into the logs and the Calls list, and ParseType compares console words with
	// them, so renaming one changes the console commands too.
	const TCHAR* TypeName(ELoginType Type)
	{
		switch (Type)
		{
		case ELoginType::Guest: return TEXT("Guest");
		case ELoginType::Google: return TEXT("Google");
		case ELoginType::Apple: return TEXT("Apple");
		default: return TEXT("None");
		}
	}

	// One answer of a plug-in request, wherever the plug-in delivers it: the first delivery is
	// handed to the game thread and runs there while the manager lives; a repeated delivery of the
	// same answer is dropped.
	template <typename FnType>
	auto OnGameThread(ULoginManager* Manager, FnType Fn)
	{
		// The flag sits behind a shared_ptr because a plug-in may copy the callable, and the
		// copies must agree on whether the answer was already delivered.
		return [Weak = TWeakObjectPtr<ULoginManager>(Manager), Answered = std::make_shared<std::atomic<bool>>(false), Fn](auto... Args)
		{
			// exchange sets the flag and returns its old value in one step. Of two deliveries
			// racing on different threads, one reads false and goes on, and the other reads true
			// and stops.
			if (Answered->exchange(true))
			{
				return;
			}
			// On the game thread the callback runs straight away, possibly before the request that
			// caused it has returned. Set any state the callback reads before making the request.
			if (IsInGameThread())
			{
				if (ULoginManager* Alive = Weak.Get())
				{
					Fn(Alive, Args...);
				}
				return;
			}
			// The arguments are copied into the task, but a pointer among them is copied only as a
			// pointer. The user callbacks therefore leave their User argument alone and ask for
			// CurrentUser again.
			AsyncTask(ENamedThreads::GameThread, [Weak, Fn, Args...]()
				{
					if (ULoginManager* Alive = Weak.Get())
					{
						Fn(Alive, Args...);
					}
				});
		};
	}

	template <typename DelegateType, typename... ArgTypes>
	void ExecuteOnce(DelegateType& Delegate, ArgTypes... Args)
	{
		// Unbinding before the run lets the handler start the next flow and bind the same delegate
		// again; unbinding afterwards would remove that new binding. The arguments are taken by
		// value, so a handler that changes the member they came from does not change them.
		DelegateType Taken = Delegate;
		Delegate.Unbind();
		Taken.ExecuteIfBound(Args...);
	}
}

void ULoginManager::Initialize(FSubsystemCollectionBase& Collection)
{
	_Instance = this;
	GConfig->GetString(ConfigSection, TEXT("GooglerServerClientID"), GooglerServerClientID_, GGameIni);
	// An endpoint left empty in the settings is looked up later by ResolveAppleEndpoint.
	GConfig->GetString(ConfigSection, TEXT("AppleTokenEndpoint"), AppleTokenEndpoint, GGameIni);
	GConfig->GetString(ConfigSection, TEXT("AppleRevokeEndpoint"), AppleRevokeEndpoint, GGameIni);
}

void ULoginManager::Deinitialize()
{
	// Cleared only while it still points to this manager.
	if (_Instance == this)
	{
		_Instance = nullptr;
	}
}

void ULoginManager::OnPostInitialize()
{
	// A returning Google player's Google sign-in is restored in the background.
	if (IsSign() && UGoogleServicesLibrary::IsSignedIn())
	{
		// Needs the client id that Initialize read from the settings. No callback is passed, so
		// nothing waits for the result.
		UGoogleServicesLibrary::SignIn(GooglerServerClientID_, true, true, nullptr);
	}
}

FString ULoginManager::ResolveAppleEndpoint(bool bRevoke) const
{
	// The setting wins, then the endpoint UProxyOffline offers. An empty result means there is
	// none, and both senders then end their request as failed without sending it.
	const FString& Setting = bRevoke ? AppleRevokeEndpoint : AppleTokenEndpoint;
	if (!Setting.IsEmpty())
	{
		return Setting;
	}
	const FAppleAuthEndpoints* StandIn = UProxyOffline::FindAppleEndpoints();
	return StandIn ? FString(bRevoke ? StandIn->GetRevokeUrl() : StandIn->GetTokenUrl()) : FString();
}

void ULoginManager::OpenWaitLock()
{
	// The lock is opened and closed under this manager as its owner. A new way for a flow to end
	// must go through a function that closes it, or the screen stays locked.
	GetUIServices().OpenWaitLock(this);
}

void ULoginManager::CloseWaitLock()
{
	GetUIServices().CloseWaitLock(this);
}

// ---- Queries -----------------------------------------------------------------------------------

bool ULoginManager::IsSign() const
{
	const FPlatformUser* User = FPlatformAuth::Get().CurrentUser();
	// A user without a uid does not count as signed in.
	return User && !User->Uid.IsEmpty();
}

ELoginType ULoginManager::GetLoginType() const
{
	// Tells only whether there is a user: one signed in through Google or Apple gives Guest as
	// well. GetLoginTypeList names the providers.
	return FPlatformAuth::Get().CurrentUser() ? ELoginType::Guest : ELoginType::None;
}

FString ULoginManager::GetToken() const
{
	const FPlatformUser* User = FPlatformAuth::Get().CurrentUser();
	// This is the user's uid, available at once. The platform's token is fetched through
	// GetPlatformToken and arrives in OnPlatformToken.
	return User ? User->Uid : FString();
}

TArray<ELoginType> ULoginManager::GetLoginTypeList() const
{
	TArray<ELoginType> Types;
	if (const FPlatformUser* User = FPlatformAuth::Get().CurrentUser())
	{
		for (const FPlatformUserInfo& Info : User->ProviderData)
		{
			const ELoginType Type = ConvertProviderIDByLoginType(Info.ProviderId);
			// Providers this game does not know convert to None and are left out, so a signed-in
			// user can still give an empty list.
			if (Type != ELoginType::None)
			{
				Types.Add(Type);
			}
		}
	}
	return Types;
}

bool ULoginManager::HasLoginType(ELoginType Type) const
{
	const FPlatformUser* User = FPlatformAuth::Get().CurrentUser();
	if (!User)
	{
		return false;
	}
	for (const FPlatformUserInfo& Info : User->ProviderData)
	{
		// An unknown provider converts to None, so asking for None is true for a user who has one.
		// Link_Login rules None out before it asks.
		if (ConvertProviderIDByLoginType(Info.ProviderId) == Type)
		{
			return true;
		}
	}
	return false;
}

// Takes the type and returns the provider id; ConvertProviderIDByLoginType goes the other way.
FString ULoginManager::ConvertLoginTypeByProviderID(ELoginType Type)
{
	switch (Type)
	{
	case ELoginType::Guest: return FPlatformAuth::AnonymousProviderId;
	case ELoginType::Google: return SignInProviders::GoogleProviderId;
	case ELoginType::Apple: return SignInProviders::AppleProviderId;
	default: return FString();
	}
}

ELoginType ULoginManager::ConvertProviderIDByLoginType(const FString& ProviderId)
{
	// Searches the mapping above instead of keeping a second one. A new login type needs its case
	// there and an entry in this list.
	for (ELoginType Type : {ELoginType::Guest, ELoginType::Google, ELoginType::Apple})
	{
		if (ProviderId.Equals(ConvertLoginTypeByProviderID(Type), ESearchCase::CaseSensitive))
		{
			return Type;
		}
	}
	return ELoginType::None;
}

FString ULoginManager::NewNonce()
{
	// 32 hexadecimal digits without hyphens, new for each Apple request.
	return FGuid::NewGuid().ToString(EGuidFormats::Digits);
}

// ---- Sign-in -----------------------------------------------------------------------------------

void ULoginManager::Login(ELoginType Type, FString Key)
{
	Calls.Add(FString::Printf(TEXT("Login(%s)"), TypeName(Type)));
	// Kept for FinishLogin, which runs only after the answers are in and writes the account with
	// this type.
	LoginType = Type;
	// Only provisional: LoginCompleteCallback replaces it with the uid when the platform has a
	// user.
	LoginKey = Key;
	OpenWaitLock();
	switch (Type)
	{
	case ELoginType::Guest:
		// The key is not the platform's business: every guest sign-in reuses the anonymous user.
		FPlatformAuth::Get().SignInAnonymously(OnGameThread(this, [](ULoginManager* M, EFirebaseAuthError Error, const FPlatformUser* User) { M->SignInUserCallback(Error, User); }));
		break;
	case ELoginType::Google:
		UGoogleServicesLibrary::SignIn(GooglerServerClientID_, true, false,
			OnGameThread(this, [](ULoginManager* M, bool bOk, FString Error) { M->GoogleSignInCallback(bOk, Error); }));
		break;
	case ELoginType::Apple:
		AppleNonce = NewNonce();
		UCredentialLibrary::GetCredentialFromAppleSignIn(AppleNonce,
			OnGameThread(this, [](ULoginManager* M, bool bOk, FAppleSignInCredential Credential, int32 Code, FString Error)
				{ M->NativeAppleSignInCredentialCallback(bOk, Credential, Code, Error); }));
		break;
	default:
#if AW_DEVELOPMENT_TOOLS
		// The developer key box: a key without a platform sign-in.
		LoginCompleteCallback(!Key.IsEmpty());
#else
		// A typed key would sign in as whichever player owns it: not in shipping builds.
		UE_LOG(LogAshenwarden, Warning, TEXT("Sign-in: a key without a platform sign-in is refused in this build"));
		// Ends like other failed sign-ins, so FinishLogin also signs out and resets the saved
		// account.
		LoginCompleteCallback(false);
#endif
		break;
	}
}

void ULoginManager::GoogleSignInCallback(bool bSuccess, FString ErrorText)
{
	// The id token decides the outcome here: when it is empty the sign-in has failed, whatever
	// bSuccess says.
	const FString IdToken = UGoogleServicesLibrary::GetIdToken();
	if (IdToken.IsEmpty())
	{
		LoginCompleteCallback(false);
		return;
	}
	const FCredential Credential = UCredentialLibrary::GetCredentialFromGoogle(IdToken, UGoogleServicesLibrary::GetAccessToken());
	if (!Credential.IsValid())
	{
		LoginCompleteCallback(false);
		return;
	}
	FPlatformAuth::Get().SignInWithCredential(Credential,
		OnGameThread(this, [](ULoginManager* M, EFirebaseAuthError Error, const FPlatformUser* User) { M->SignInUserCallback(Error, User); }));
}

void ULoginManager::NativeAppleSignInCredentialCallback(bool bSuccess, const FAppleSignInCredential& Credential, int32 ErrorCode, FString ErrorText)
{
	if (!bSuccess || !Credential.ToCredential().IsValid())
	{
		LoginCompleteCallback(false);
		return;
	}
	// The platform sign-in starts only once the refresh token is there, and a failed exchange
	// fails the whole sign-in. The lambda copies the credential, because the reference may be gone
	// when the answers arrive.
	Make_RefreshToken(Credential.AuthorizationCode,
		TDelegate<void()>::CreateWeakLambda(this, [this, Credential]()
			{
				FPlatformAuth::Get().SignInWithCredential(Credential.ToCredential(),
					OnGameThread(this, [](ULoginManager* M, EFirebaseAuthError Error, const FPlatformUser* User) { M->SignInUserCallback(Error, User); }));
			}),
		TDelegate<void()>::CreateWeakLambda(this, [this]() { LoginCompleteCallback(false); }));
}

void ULoginManager::SignInUserCallback(EFirebaseAuthError Error, const FPlatformUser* User)
{
	// Set anew by each answer, so an earlier unreadable file does not affect a later attempt.
	// FinishLogin reads it to choose how a failure ends.
	bStoredUserUnreadable = Error == EFirebaseAuthError::StoredUserUnreadable;
	if (bStoredUserUnreadable && !bToldStoredUserUnreadable)
	{
		bToldStoredUserUnreadable = true;
		UE_LOG(LogAshenwarden, Error, TEXT("Sign-in refused: %s. Nothing of the account is changed; make the file readable, then start the game again"),
			*FPlatformAuth::Get().GetStoredUserError());
	}
	LoginCompleteCallback(Error == EFirebaseAuthError::None);
}

void ULoginManager::LoginCompleteCallback(bool bSuccess)
{
	// Every platform answer reaches this on the game thread already.
	CloseWaitLock();
	if (const FPlatformUser* User = FPlatformAuth::Get().CurrentUser())
	{
		// The platform's uid becomes the account key that WriteAccount stores, for Google and
		// Apple users as well as guests.
		LoginKey = User->Uid;
	}
	// FinishLogin is queued and not called, so the sign-out and the caller's handler run outside
	// the plug-in's callback. The task holds a weak pointer because the manager may be gone by
	// then.
	AsyncTask(ENamedThreads::GameThread, [Weak = TWeakObjectPtr<ULoginManager>(this), bSuccess]()
		{
			if (ULoginManager* Manager = Weak.Get())
			{
				Manager->FinishLogin(bSuccess);
			}
		});
}

void ULoginManager::FinishLogin(bool bSuccess)
{
	UE_LOG(LogAshenwarden, Log, TEXT("Sign-in %s (%s)"), bSuccess ? TEXT("succeeded") : TEXT("failed"), TypeName(LoginType));
	if (bSuccess)
	{
		// Outside login mode a successful sign-in leaves the saved account as it is, but the
		// caller is still told.
		if (GetBattleStageServices().IsLoginMode())
		{
			WriteAccount(LoginType, LoginKey);
		}
	}
	else if (bStoredUserUnreadable)
	{
		// Signing out and resetting the account would write over what the player still has.
		bStoredUserUnreadable = false;
	}
	else
	{
		// LoginCompleteCallback has already closed the lock and LogOutComplete closes it again, so
		// it is opened here to keep the pair. LogOutComplete also runs OnLogOutComplete, so a
		// handler bound there hears of the failed sign-in before OnLoginComplete does.
		OpenWaitLock();
		UGoogleServicesLibrary::SignOut();
		FPlatformAuth::Get().SignOut();
		LogOutComplete(true);
	}
	ExecuteOnce(OnLoginComplete, bSuccess);
}

void ULoginManager::GetPlatformToken(bool bForceRefresh)
{
	// Without a user nothing is requested and OnPlatformToken does not run, so do not wait on it
	// unless someone is signed in.
	if (!FPlatformAuth::Get().CurrentUser())
	{
		return;
	}
	FPlatformAuth::Get().GetToken(bForceRefresh, OnGameThread(this, [](ULoginManager* M, EFirebaseAuthError Error, FString Token) { M->GetTokenCallback(Error, Token); }));
}

void ULoginManager::GetTokenCallback(EFirebaseAuthError Error, const FString& Token)
{
	// The handler gets no error code; an empty token is the sign of failure.
	ExecuteOnce(OnPlatformToken, Error == EFirebaseAuthError::None ? Token : FString());
}

void ULoginManager::WriteAccount(ELoginType Type, const FString& Key)
{
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	if (!Client)
	{
		return;
	}
	// Works on a copy of the current record, so the other account fields survive when it is set
	// back. GuestKey holds the key for every login type, and signing out stores None with an empty
	// key.
	FAccountInfo Info = Client->GetAccountInfo();
	Info.LoginType = Type;
	Info.GuestKey = Key;
	Client->ResetAccountInfo(Info);
	// Saved after the client's record is updated. Without a save manager the change lasts only in
	// memory.
	if (USaveGameManager* Saves = USaveGameManager::_Instance.Get())
	{
		Saves->Save_AccountData();
	}
}

// ---- Linking -----------------------------------------------------------------------------------

int32 ULoginManager::Link_Login(ELoginType Type)
{
	Calls.Add(FString::Printf(TEXT("Link_Login(%s)"), TypeName(Type)));
	LinkLoginType = Type;
	// Here -1 is only returned and OnLinkComplete does not run, so the caller must look at the
	// return value.
	if (Type == ELoginType::Guest || Type == ELoginType::None || !FPlatformAuth::Get().CurrentUser())
	{
		return -1;
	}
	if (HasLoginType(Type))
	{
		// For a provider already linked, the handler runs inside this call and the same code is
		// returned as well.
		LinkCompleteCallback(int32(EFirebaseAuthError::CredentialAlreadyInUse));
		return int32(EFirebaseAuthError::CredentialAlreadyInUse);
	}
	OpenWaitLock();
	if (Type == ELoginType::Apple)
	{
		AppleNonce = NewNonce();
		UCredentialLibrary::GetCredentialFromAppleSignIn(AppleNonce,
			OnGameThread(this, [](ULoginManager* M, bool bOk, FAppleSignInCredential Credential, int32 Code, FString Error)
				{ M->NativeAppleSignIn_LinkCallback(bOk, Credential, Code, Error); }));
		// Zero says only that the request was started; the outcome arrives in OnLinkComplete.
		return 0;
	}
	UGoogleServicesLibrary::SignIn(GooglerServerClientID_, false, false,
		OnGameThread(this, [](ULoginManager* M, bool bOk, FString Error) { M->GoogleSignIn_LinkCallback(bOk, Error); }));
	return 0;
}

void ULoginManager::GoogleSignIn_LinkCallback(bool bSuccess, FString ErrorText)
{
	if (!bSuccess)
	{
		LinkCompleteCallback(-1);
		return;
	}
	const FString IdToken = UGoogleServicesLibrary::GetIdToken();
	if (IdToken.IsEmpty())
	{
		LinkCompleteCallback(-1);
		return;
	}
	const FCredential Credential = UCredentialLibrary::GetCredentialFromGoogle(IdToken, UGoogleServicesLibrary::GetAccessToken());
	// The player may have been signed out while the sheet was open, and then there is no user to
	// link to.
	if (!Credential.IsValid() || !FPlatformAuth::Get().CurrentUser())
	{
		LinkCompleteCallback(-1);
		return;
	}
	FPlatformAuth::Get().LinkWithCredential(Credential,
		OnGameThread(this, [](ULoginManager* M, EFirebaseAuthError Error, const FPlatformUser* User) { M->LinkInUserCallback(Error, User); }));
}

void ULoginManager::NativeAppleSignIn_LinkCallback(bool bSuccess, const FAppleSignInCredential& Credential, int32 ErrorCode, FString ErrorText)
{
	if (!bSuccess || !Credential.ToCredential().IsValid())
	{
		LinkCompleteCallback(-1);
		return;
	}
	Make_RefreshToken(Credential.AuthorizationCode,
		TDelegate<void()>::CreateWeakLambda(this, [this, Credential]()
			{
				// Checked again because a game server request and a token request have passed
				// since the sheet closed.
				if (!FPlatformAuth::Get().CurrentUser())
				{
					LinkCompleteCallback(-1);
					return;
				}
				FPlatformAuth::Get().LinkWithCredential(Credential.ToCredential(),
					OnGameThread(this, [](ULoginManager* M, EFirebaseAuthError Error, const FPlatformUser* User) { M->LinkInUserCallback(Error, User); }));
			}),
		TDelegate<void()>::CreateWeakLambda(this, [this]() { LinkCompleteCallback(-1); }));
}

void ULoginManager::LinkInUserCallback(EFirebaseAuthError Error, const FPlatformUser* User)
{
	// Zero is success and a platform error keeps its own number, while -1 marks failures found by
	// this class.
	LinkCompleteCallback(Error != EFirebaseAuthError::None ? int32(Error) : 0);
}

void ULoginManager::LinkCompleteCallback(int32 Code)
{
	CloseWaitLock();
	UE_LOG(LogAshenwarden, Log, TEXT("Link of %s: platform part ended with %d"), TypeName(LinkLoginType), Code);
	// The platform's success is only half of a link, as the game server must record it too. The
	// handler then waits for resp_LinkAccount: a server result of 5 reaches the caller as -1, and
	// the platform's link is not undone here.
	if (Code == 0)
	{
		if (UServerMgr* Server = UServerMgr::_Instance.Get())
		{
			Server->send_Link_Account(LinkLoginType, FServerResponseDelegate::CreateUObject(this, &ULoginManager::resp_LinkAccount));
			return;
		}
		Code = -1;
	}
	ExecuteOnce(OnLinkComplete, Code);
}

void ULoginManager::resp_LinkAccount(int32 Result, const TSharedPtr<FJsonObject>& Answer)
{
	ExecuteOnce(OnLinkComplete, Result == 0 ? 0 : -1);
}

// ---- Sign-out and deletion ---------------------------------------------------------------------

void ULoginManager::LogOut(ELoginType Type)
{
	Calls.Add(FString::Printf(TEXT("LogOut(%s)"), TypeName(Type)));
	OpenWaitLock();
	// Only None signs out of Google and the platform. With any other type just the saved account
	// is cleared, and the platform user stays signed in.
	if (Type == ELoginType::None)
	{
		UGoogleServicesLibrary::SignOut();
		FPlatformAuth::Get().SignOut();
	}
	LogOutComplete(true);
}

void ULoginManager::LogOutComplete(bool bSuccess)
{
	CloseWaitLock();
	if (bSuccess)
	{
		// Clears the saved type and key, so the next start does not find the old account in the
		// save.
		WriteAccount(ELoginType::None, FString());
	}
	ExecuteOnce(OnLogOutComplete, bSuccess);
}

void ULoginManager::AccountDelete(const FString& ClientSecret, const FString& AppleRefreshToken)
{
	Calls.Add(TEXT("AccountDelete"));
	OpenWaitLock();
	// The revocation comes first, and its handler carries on with OnAccountDelete. That handler
	// must be bound before the request, because the revocation can end inside the call.
	if (FPlatformAuth::Get().CurrentUser() && HasLoginType(ELoginType::Apple))
	{
		// The user is deleted whatever the revocation's result.
		OnRevokeComplete.BindWeakLambda(this, [this](bool bRevoked)
			{
				UE_LOG(LogAshenwarden, Log, TEXT("Account deletion: the Apple token was %s"), bRevoked ? TEXT("revoked") : TEXT("not revoked"));
				OnAccountDelete();
			});
		Apple_AccountDeleate(ClientSecret, AppleRefreshToken);
		return;
	}
	OnAccountDelete();
}

void ULoginManager::Apple_AccountDeleate(const FString& ClientSecret, const FString& AppleRefreshToken)
{
	// Revoking takes both values. If either is empty, "not revoked" is reported at once, which
	// still lets the deletion go on.
	if (!ClientSecret.IsEmpty() && !AppleRefreshToken.IsEmpty())
	{
		send_RevokeAccount(AppleRefreshToken, ClientSecret);
		return;
	}
	ExecuteOnce(OnRevokeComplete, false);
}

void ULoginManager::send_RevokeAccount(const FString& Token, const FString& ClientSecret)
{
	Calls.Add(TEXT("send_RevokeAccount"));
	UHttpMgr* Http = UHttpMgr::Instance.Get();
	const FString Endpoint = ResolveAppleEndpoint(true);
	if (Endpoint.IsEmpty() || !Http)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Account deletion: no Apple revocation endpoint is set; the token is not revoked"));
		ExecuteOnce(OnRevokeComplete, false);
		return;
	}
	FString Form;
	UHttpMgr::SetDataParam(Form, TEXT("client_id"), FPlatformMisc::GetBundleIdentifier());
	UHttpMgr::SetDataParam(Form, TEXT("client_secret"), ClientSecret);
	UHttpMgr::SetDataParam(Form, TEXT("token"), Token);
	// Tells the endpoint that the token sent is the long-lived refresh token and not an access
	// token.
	UHttpMgr::SetDataParam(Form, TEXT("token_type_hint"), TEXT("refresh_token"));
	Http->Send_Request(Endpoint, Form, FServerResponseDelegate::CreateWeakLambda(this, [this](int32 Code, const TSharedPtr<FJsonObject>&)
		{
			// Only a 200 counts as revoked; the body of the answer is not read.
			ExecuteOnce(OnRevokeComplete, Code == 200);
		}));
}

void ULoginManager::OnAccountDelete()
{
	// The lock covers the revocation only and is already closed when the platform is asked to
	// delete the user.
	CloseWaitLock();
	if (!FPlatformAuth::Get().CurrentUser())
	{
		// Mends a deletion that never ended: the server's account is already gone, and without this
		// end the screen never restarted the game. The caller's end (the restart) runs all the same.
		UE_LOG(LogAshenwarden, Warning, TEXT("Account deletion: no platform user is signed in"));
		LastDeleteError = EFirebaseAuthError::UserNotFound;
		ExecuteOnce(OnDeleteComplete);
		return;
	}
	FPlatformAuth::Get().Delete(OnGameThread(this, [](ULoginManager* M, EFirebaseAuthError Error) { M->DeleteCallback(Error); }));
}

void ULoginManager::DeleteCallback(EFirebaseAuthError Error)
{
	// OnDeleteComplete takes no argument, so its handler reads the outcome from here.
	LastDeleteError = Error;
	if (Error != EFirebaseAuthError::None)
	{
		// The server's account is gone but the platform kept the user: sign it out, so the next
		// start asks for a sign-in instead of reaching the server with the deleted account's key.
		UE_LOG(LogAshenwarden, Warning, TEXT("Account deletion: the platform kept the user (error %d); it is signed out"), int32(Error));
		FPlatformAuth::Get().SignOut();
	}
	// Google keeps a sign-in of its own, so it is ended separately, whether or not the platform
	// deleted the user.
	if (UGoogleServicesLibrary::IsSignedIn())
	{
		UGoogleServicesLibrary::SignOut();
	}
	ExecuteOnce(OnDeleteComplete);
}

// ---- The Apple refresh-token chain -------------------------------------------------------------

void ULoginManager::Make_RefreshToken(const FString& AuthorizationCode, TDelegate<void()> OnSuccess, TDelegate<void()> OnFailure)
{
	Calls.Add(TEXT("Make_RefreshToken"));
	// Dropped first, so a token from an earlier sign-in cannot pass for the result of this one.
	RefreshToken.Reset();
	// Second half of the chain: an empty token from send_GetRefreshToken means failure, so each
	// run ends in either OnSuccess or OnFailure. Run one chain at a time, because a second call
	// rebinds both delegates.
	OnRefreshToken.BindLambda([OnSuccess, OnFailure](const FString& Token)
		{
			if (!Token.IsEmpty())
			{
				OnSuccess.ExecuteIfBound();
			}
			else
			{
				OnFailure.ExecuteIfBound();
			}
		});
	// First half: with a code and a secret it goes on to the token request, otherwise it fails
	// without contacting Apple. Both delegates are bound before send_GetClientSecret, which
	// answers inside the call when there is no server manager.
	OnClientSecret.BindWeakLambda(this, [this, AuthorizationCode, OnFailure](const FString& Secret)
		{
			if (!AuthorizationCode.IsEmpty() && !Secret.IsEmpty())
			{
				send_GetRefreshToken(AuthorizationCode, Secret);
			}
			else
			{
				OnFailure.ExecuteIfBound();
			}
		});
	send_GetClientSecret();
}

void ULoginManager::send_GetClientSecret()
{
	if (UServerMgr* Server = UServerMgr::_Instance.Get())
	{
		Server->send_GetIOSJWT(FServerResponseDelegate::CreateUObject(this, &ULoginManager::resp_GetClientSecret));
		return;
	}
	// A missing server manager is fed in as a failed answer, so the chain ends through OnFailure
	// and the wait lock is closed.
	resp_GetClientSecret(-1, nullptr);
}

void ULoginManager::resp_GetClientSecret(int32 Result, const TSharedPtr<FJsonObject>& Answer)
{
	// Stays empty on a failed result, a missing answer or an answer without "JWT"; the handler
	// treats all three alike.
	FString Secret;
	if (Result == 0 && Answer)
	{
		Answer->TryGetStringField(TEXT("JWT"), Secret);
	}
	ExecuteOnce(OnClientSecret, Secret);
}

void ULoginManager::send_GetRefreshToken(const FString& AuthorizationCode, const FString& ClientSecret)
{
	Calls.Add(TEXT("send_GetRefreshToken"));
	UHttpMgr* Http = UHttpMgr::Instance.Get();
	const FString Endpoint = ResolveAppleEndpoint(false);
	if (Endpoint.IsEmpty() || !Http)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Apple sign-in: no Apple token endpoint is set"));
		ExecuteOnce(OnRefreshToken, FString());
		return;
	}
	FString Form;
	UHttpMgr::SetDataParam(Form, TEXT("client_id"), FPlatformMisc::GetBundleIdentifier());
	UHttpMgr::SetDataParam(Form, TEXT("code"), AuthorizationCode);
	UHttpMgr::SetDataParam(Form, TEXT("client_secret"), ClientSecret);
	// The standard OAuth exchange of a one-time authorization code for tokens.
	UHttpMgr::SetDataParam(Form, TEXT("grant_type"), TEXT("authorization_code"));
	Http->Send_Request(Endpoint, Form, FServerResponseDelegate::CreateWeakLambda(this, [this](int32 Code, const TSharedPtr<FJsonObject>& Answer)
		{
			// The response code is not looked at: an answer that carries "refresh_token" gives the token.
			FString Token;
			if (Answer)
			{
				Answer->TryGetStringField(TEXT("refresh_token"), Token);
			}
			// Only logged. A 400 without the field leaves the token empty, and that is what makes
			// the chain fail.
			if (Code != 200)
			{
				UE_LOG(LogAshenwarden, Log, TEXT("Apple sign-in: the token endpoint answered %d"), Code);
			}
			RefreshToken = Token;
			ExecuteOnce(OnRefreshToken, RefreshToken);
		}));
}

// ---- Developer console -------------------------------------------------------------------------

namespace
{
	bool ParseType(const TArray<FString>& Args, ELoginType& Out)
	{
		const FString Name = Args.Num() > 0 ? Args[0] : FString();
		for (ELoginType Type : {ELoginType::None, ELoginType::Guest, ELoginType::Google, ELoginType::Apple})
		{
			// Case does not matter, so "google" and "Google" both match. With no argument the name
			// is empty, nothing matches, and Out is left alone.
			if (Name.Equals(TypeName(Type), ESearchCase::IgnoreCase))
			{
				Out = Type;
				return true;
			}
		}
		return false;
	}

	FString TypeList(const ULoginManager& Login)
	{
		FString Text;
		for (ELoginType Type : Login.GetLoginTypeList())
		{
			// A user with both providers gives "Guest,Google"; without any, the result is "-".
			Text += (Text.IsEmpty() ? TEXT("") : TEXT(",")) + FString(TypeName(Type));
		}
		return Text.IsEmpty() ? FString(TEXT("-")) : Text;
	}
}

void ULoginManager::Console_Status(const TArray<FString>& Args)
{
	ULoginManager* Login = _Instance.Get();
	if (!Login)
	{
		return;
	}
	// Shows only whether a refresh token is held, not the token itself.
	std::printf("  login: signed in %s, linked %s, refresh token %s\n", Login->IsSign() ? "yes" : "no", *TypeList(*Login),
		Login->RefreshToken.IsEmpty() ? "none" : "held");
	if (const FAppleAuthEndpoints* Apple = UProxyOffline::FindAppleEndpoints(false))
	{
		std::printf("  login: Apple's endpoints (offline stand-in): %d refresh tokens issued, %d revoked, %d requests refused\n",
			Apple->NumTokensIssued(), Apple->NumRevoked(), Apple->NumRefused());
	}
}

void ULoginManager::Console_Link(const TArray<FString>& Args)
{
	ULoginManager* Login = _Instance.Get();
	ELoginType Type = ELoginType::None;
	if (!Login || !ParseType(Args, Type))
	{
		std::printf("  login: login.link <google|apple>\n");
		return;
	}
	// Bound before Link_Login because a provider already linked ends inside that call; the "ended"
	// line then prints ahead of the one below.
	Login->OnLinkComplete.BindWeakLambda(Login, [Login, Type](int32 Code)
		{
			std::printf("  login: link of %s ended with %d (%s); linked %s\n", *FString(TypeName(Type)), Code,
				Code == 0 ? "linked" : Code == 10 ? "already in use" : Code == 15 ? "provider already linked" : "failed", *TypeList(*Login));
		});
	const int32 Started = Login->Link_Login(Type);
	std::printf("  login: link of %s: %d (%s)\n", *FString(TypeName(Type)), Started, Started == 0 ? "started" : Started == -1 ? "nothing to link" : "already linked");
}

void ULoginManager::Console_LogOut(const TArray<FString>& Args)
{
	ULoginManager* Login = _Instance.Get();
	if (!Login)
	{
		return;
	}
	// LogOut runs this handler before it returns, so it must be bound first.
	Login->OnLogOutComplete.BindWeakLambda(Login, [Login](bool bOk)
		{ std::printf("  login: signed out (%s); signed in now %s\n", bOk ? "ok" : "failed", Login->IsSign() ? "yes" : "no"); });
	Login->LogOut(ELoginType::None);
}

void ULoginManager::Console_Delete(const TArray<FString>& Args)
{
	ULoginManager* Login = _Instance.Get();
	UServerMgr* Server = UServerMgr::_Instance.Get();
	if (!Login || !Server)
	{
		return;
	}
	// As the options screen does it: the game server's account first, then the platform user
	// (with an Apple link, after the revocation of the token the server gives back).
	Server->send_Leave_Account(FServerResponseDelegate::CreateWeakLambda(Login, [Login](int32 Result, const TSharedPtr<FJsonObject>& Answer)
		{
			FString Secret, AppleToken;
			// The secret and token matter only for an Apple link. Left empty, they make
			// AccountDelete go on without a revocation.
			if (Result == 0 && Answer && Login->HasLoginType(ELoginType::Apple))
			{
				Answer->TryGetStringField(TEXT("JWT"), Secret);
				Answer->TryGetStringField(TEXT("IOSToken"), AppleToken);
			}
			std::printf("  login: the server's account deletion answered %d (client secret %s, Apple token %s)\n", Result,
				Secret.IsEmpty() ? "none" : "given", AppleToken.IsEmpty() ? "none" : "given");
			// When the server refuses, the platform user is kept, so the player can still sign in
			// to the account that remains.
			if (Result != 0)
			{
				return;
			}
			Login->OnDeleteComplete.BindWeakLambda(Login, [Login]()
				{
					// Looked up when the deletion ends, so the count includes a revocation made on
					// the way.
					const FAppleAuthEndpoints* Apple = UProxyOffline::FindAppleEndpoints(false);
					std::printf("  login: account deletion ended (platform error %d); signed in now %s; Apple tokens revoked %d\n",
						int32(Login->LastDeleteError), Login->IsSign() ? "yes" : "no", Apple ? Apple->NumRevoked() : 0);
				});
			Login->AccountDelete(Secret, AppleToken);
		}));
}

void ULoginManager::Console_Script(const TArray<FString>& Args)
{
	// login.script <google|apple> <success|cancel|fail|timeout|duplicate> [delay ms]
	ELoginType Type = ELoginType::None;
	FSignInSheetScript Script;
	// The argument count is tested first, since the later tests read Args[1]. Guest and None parse
	// as types but have no sign-in sheet to script, so they are refused.
	if (Args.Num() < 2 || !ParseType(Args, Type) || !FSignInSheetScript::FromName(Args[1], Script.Outcome) ||
		(Type != ELoginType::Google && Type != ELoginType::Apple))
	{
		std::printf("  login: login.script <google|apple> <success|cancel|fail|timeout|duplicate> [delay ms]\n");
		return;
	}
	Script.DelayMs = Args.Num() > 2 ? FCString::Atoi(*Args[2]) : 0;
	if (Type == ELoginType::Google)
	{
		UGoogleServicesLibrary::SetScript(Script);
	}
	else
	{
		UCredentialLibrary::SetAppleScript(Script);
	}
	std::printf("  login: the %s sheet answers %s\n", *FString(TypeName(Type)), *Args[1]);
}
