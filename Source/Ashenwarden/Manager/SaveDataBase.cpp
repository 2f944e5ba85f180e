/*
 * Moves the account data between its save object and the live game: Save pulls from the client
 * data, the consents and the chosen shard, and Load pushes back to them. The guest key travels
 * separately through the secure store, and RestoreGuestKey has to run before Load so that the
 * record handed on already carries the key.
 */
#include "Ashenwarden/Manager/SaveDataBase.h"

#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Engine/Platform/SecureStore.h"

void UAccountSaveData::CreateData()
{
	// SelectServer_ is not touched; on a new object it is None, which makes Load leave the current
	// shard alone.
	AccountInfo_ = FAccountInfo();
	TermsOfUse_ = false;
	PrivacyPolicy_ = false;
}

void UAccountSaveData::Save()
{
	if (UClientDataManager* ClientData = UClientDataManager::_Instance.Get())
	{
		AccountInfo_ = ClientData->GetAccountInfo();
	}
	GetGameServices().GetTermsAgreement(TermsOfUse_, PrivacyPolicy_);
	SelectServer_ = ServerSettings::SelectServer;
}

void UAccountSaveData::Load()
{
	GetGameServices().SetTermsAgreement(TermsOfUse_, PrivacyPolicy_);
	if (UClientDataManager* ClientData = UClientDataManager::_Instance.Get())
	{
		ClientData->ResetAccountInfo(AccountInfo_);
	}
	// The player's shard survives a restart (it used to be chosen anew from the locale each time).
	if (SelectServer_ != ESelectServer::None)
	{
		ServerSettings::SelectServer = SelectServer_;
	}
}

bool UAccountSaveData::StoreGuestKey() const
{
	if (AccountInfo_.GuestKey.IsEmpty())
	{
		return FPlatformSecureStore::Delete(GetGuestKeySecretName());
	}
	return FPlatformSecureStore::Set(GetGuestKeySecretName(), AccountInfo_.GuestKey);
}

bool UAccountSaveData::RestoreGuestKey(FString* OutError)
{
	FString Key;
	switch (FPlatformSecureStore::Read(GetGuestKeySecretName(), Key, OutError))
	{
	case FPlatformSecureStore::ESecretRead::Found:
		AccountInfo_.GuestKey = Key;
		return true;
	case FPlatformSecureStore::ESecretRead::Missing:
		return true;
	case FPlatformSecureStore::ESecretRead::Unreadable:
		// The record's key stays as it was, and the false return tells the caller to block
		// writing.
		break;
	}
	return false;
}
