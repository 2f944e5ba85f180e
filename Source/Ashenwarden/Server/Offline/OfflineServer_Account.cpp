// The offline server's account actions: linking a platform account (1020), deleting the account
// (1030) and Sign in with Apple's client secret (1060).
//
// The Apple refresh token that the login (1010) and the link hand over is kept in memory for the
// open account, and the leave-account answer gives it back with a fresh client secret, so the
// app can revoke it at Apple before it deletes the platform user. Neither is logged.
#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"

void FOfflineServer::KeepAppleRefreshToken(const FJsonObject& Request)
{
	FString Token;
	if (ReadText(Request, TEXT("IOSToken"), Token) && !Token.IsEmpty())
	{
		State.AppleRefreshToken = Token;
	}
}

void FOfflineServer::Update_LinkAccount(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	int32 Type = 0;
	if (!IsDatabaseUsable() || State.SessionID.IsEmpty() || !ReadInt32(Request, TEXT("Type"), Type))
	{
		Code = EOfflineResult::Refused;
		return;
	}
	KeepAppleRefreshToken(Request);
}

void FOfflineServer::Update_LeaveAccount(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	// Only the logged-in player's own account: its platform user id is the key it logged in with.
	FString Token;
	if (!IsDatabaseUsable() || State.SessionID.IsEmpty() || !ReadText(Request, TEXT("Token"), Token) || Token != State.UserKey)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: an account deletion that is not the logged-in player's own is refused"));
		Code = EOfflineResult::Refused;
		return;
	}
	if (!State.AppleRefreshToken.IsEmpty())
	{
		const FString Secret = OfflineAppleSignIn::MakeClientSecret(AppleSignIn, State.ServerTime);
		if (!Secret.IsEmpty())
		{
			Writer.WriteValue(TEXT("JWT"), Secret);
			Writer.WriteValue(TEXT("IOSToken"), State.AppleRefreshToken);
		}
	}
	if (!Store->Remove(State.Slot))
	{
		UE_LOG(LogAshenwarden, Error, TEXT("Offline server: the account's database could not be removed; the account is kept"));
		Code = EOfflineResult::Refused;
		return;
	}
	UE_LOG(LogAshenwarden, Log, TEXT("Offline server: the account was deleted"));
	// Nothing of the account is left open: the next login starts from scratch.
	State.Record = FGameData();
	State.Record.Init();
	State.UserKey.Empty();
	State.Slot.Empty();
	State.SessionID.Empty();
	State.bSendLoginData = false;
	State.DatabaseState = EOfflineDatabaseState::NotOpen;
	State.AppleRefreshToken.Empty();
}

void FOfflineServer::Update_GetAppleClientSecret(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	// An Apple sign-in asks before any login: the secret is the app's, not a player's.
	const FString Secret = OfflineAppleSignIn::MakeClientSecret(AppleSignIn, State.ServerTime);
	if (Secret.IsEmpty())
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: no Apple client secret can be issued (no key or client id)"));
		Code = EOfflineResult::Refused;
		return;
	}
	Writer.WriteValue(TEXT("JWT"), Secret);
}
