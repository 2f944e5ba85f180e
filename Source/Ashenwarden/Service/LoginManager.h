// ULoginManager: the player's sign-in on the platform.
//
// It signs the player in as a guest (the device's anonymous platform user, which persists across
// runs), keeps the outcome and answers the questions of everybody else about the signed-in user:
// whether there is one, its id (the key the game server knows the player by) and the login type.
// A successful sign-in in the login game mode writes the account record of the client data and
// the account save; a failed one signs out and resets that record.
//
// Google and Apple sign-in are not offered headless: Login of those types fails.
// The user id and the refresh token are never logged. Game thread only.
#pragma once

#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"

DECLARE_DELEGATE_OneParam(FOnLoginComplete, bool);
DECLARE_DELEGATE(FOnLeaveAccountPending);

class ULoginManager : public UManagerBase
{
	AW_CLASS(ULoginManager, UManagerBase)

public:
	static TWeakObjectPtr<ULoginManager> _Instance;

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;

	// The Apple refresh token of the last Apple sign-in or link; sent with the server login.
	FString RefreshToken;
	// The type and key of the last Login call (the key becomes the user's id once signed in).
	ELoginType LoginType = ELoginType::None;
	FString LoginKey;
	// The result of a sign-in; one-shot (unbound after it ran).
	FOnLoginComplete OnLoginComplete;
	// Bound while an account deletion of the platform is under way; the server's deletion request
	// is not sent meanwhile.
	FOnLeaveAccountPending OnDeleteComplete;

	// True when the platform has a current user with a non-empty id.
	bool IsSign() const;
	// Guest whenever a platform user is signed in, else None.
	ELoginType GetLoginType() const;
	// The signed-in user's id; empty without a user.
	FString GetToken() const;
	static FString ConvertLoginTypeByProviderID(ELoginType Type);
	static ELoginType ConvertProviderIDByLoginType(const FString& ProviderId);

	// Starts a sign-in; the result arrives through OnLoginComplete on the game thread.
	void Login(ELoginType Type, FString Key);

	// The calls made, by name (tests and the program's report).
	const TArray<FString>& GetCalls() const { return Calls; }

private:
	// The single end of every sign-in.
	void LoginCompleteCallback(bool bSuccess);
	void FinishLogin(bool bSuccess);
	void WriteAccount(ELoginType Type, const FString& Key);

	TArray<FString> Calls;
};
