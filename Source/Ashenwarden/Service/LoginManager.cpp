#include "Ashenwarden/Service/LoginManager.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/SaveGameManager.h"
#include "Engine/Platform/PlatformAuth.h"
#include "Engine/Runtime/Async.h"

TWeakObjectPtr<ULoginManager> ULoginManager::_Instance;

void ULoginManager::Initialize(FSubsystemCollectionBase& Collection)
{
	_Instance = this;
}

void ULoginManager::Deinitialize()
{
	if (_Instance == this)
	{
		_Instance = nullptr;
	}
}

bool ULoginManager::IsSign() const
{
	const FPlatformUser* User = FPlatformAuth::Get().CurrentUser();
	return User && !User->Uid.IsEmpty();
}

ELoginType ULoginManager::GetLoginType() const
{
	return FPlatformAuth::Get().CurrentUser() ? ELoginType::Guest : ELoginType::None;
}

FString ULoginManager::GetToken() const
{
	const FPlatformUser* User = FPlatformAuth::Get().CurrentUser();
	return User ? User->Uid : FString();
}

FString ULoginManager::ConvertLoginTypeByProviderID(ELoginType Type)
{
	switch (Type)
	{
	case ELoginType::Guest: return FPlatformAuth::AnonymousProviderId;
	case ELoginType::Google: return TEXT("google.com");
	case ELoginType::Apple: return TEXT("apple.com");
	default: return FString();
	}
}

ELoginType ULoginManager::ConvertProviderIDByLoginType(const FString& ProviderId)
{
	for (ELoginType Type : {ELoginType::Guest, ELoginType::Google, ELoginType::Apple})
	{
		if (ProviderId.Equals(ConvertLoginTypeByProviderID(Type), ESearchCase::CaseSensitive))
		{
			return Type;
		}
	}
	return ELoginType::None;
}

void ULoginManager::Login(ELoginType Type, FString Key)
{
	Calls.Add(FString::Printf(TEXT("Login(%s)"), *StaticEnum<ELoginType>()->GetNameStringByValue(int64(Type))));
	LoginType = Type;
	LoginKey = Key;
	switch (Type)
	{
	case ELoginType::Guest:
		// The key is not the platform's business: every guest sign-in reuses the anonymous user.
		FPlatformAuth::Get().SignInAnonymously(
			[Weak = TWeakObjectPtr<ULoginManager>(this)](EFirebaseAuthError Error, const FPlatformUser*)
			{
				if (ULoginManager* Manager = Weak.Get())
				{
					Manager->LoginCompleteCallback(Error == EFirebaseAuthError::None);
				}
			});
		break;
	case ELoginType::Google:
	case ELoginType::Apple:
		UE_LOG(LogAshenwarden, Warning, TEXT("Sign-in: %s sign-in is not available on this device"),
			*StaticEnum<ELoginType>()->GetNameStringByValue(int64(Type)));
		LoginCompleteCallback(false);
		break;
	default:
		LoginCompleteCallback(!Key.IsEmpty());
		break;
	}
}

void ULoginManager::LoginCompleteCallback(bool bSuccess)
{
	if (const FPlatformUser* User = FPlatformAuth::Get().CurrentUser())
	{
		LoginKey = User->Uid;
	}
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
	UE_LOG(LogAshenwarden, Log, TEXT("Sign-in %s (%s)"), bSuccess ? TEXT("succeeded") : TEXT("failed"),
		*StaticEnum<ELoginType>()->GetNameStringByValue(int64(LoginType)));
	if (bSuccess)
	{
		if (GetBattleStageServices().IsLoginMode())
		{
			WriteAccount(LoginType, LoginKey);
		}
	}
	else
	{
		FPlatformAuth::Get().SignOut();
		WriteAccount(ELoginType::None, FString());
	}
	FOnLoginComplete Complete = OnLoginComplete;
	OnLoginComplete.Unbind();
	Complete.ExecuteIfBound(bSuccess);
}

void ULoginManager::WriteAccount(ELoginType Type, const FString& Key)
{
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	if (!Client)
	{
		return;
	}
	FAccountInfo Info = Client->GetAccountInfo();
	Info.LoginType = Type;
	Info.GuestKey = Key;
	Client->ResetAccountInfo(Info);
	if (USaveGameManager* Saves = USaveGameManager::_Instance.Get())
	{
		Saves->Save_AccountData();
	}
}
