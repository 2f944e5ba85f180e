// The save games of the device: USaveDataBase and the account and device saves.
//
// A save object of a USaveDataBase class chooses its slot (GetSlotName), fills a new save with
// defaults (CreateData), repairs a loaded one (Check_Data), copies the live game state in before
// every write (Save) and out after every load or creation (Load). The save-game manager does the
// loading and writing; its fields are stored by name, so a field a file lacks keeps its default
// and a field the class no longer has is dropped.
//
// The account save keeps a guest account's key out of its slot file: the key goes to the
// platform's secure store under "AccountSaveData.GuestKey" and the slot stores an empty key. A slot
// written before (with the key in it) still loads; its key moves to the store at the next write.
#pragma once

#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Ashenwarden/Server/ServerSettings.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/SaveGame/SaveGame.h"

class USaveDataBase : public USaveGame
{
	AW_CLASS(USaveDataBase, USaveGame)

public:
	// Seconds between two auto-saves of an object in the manager's auto-save list; 0: none.
	float AutoSaveInterval = 10.0f;

	AW_REFLECT(AutoSaveInterval)

	FString GetSlotName() const { return GetSlotName_Detail(); }

	virtual FString GetSlotName_Detail() const { return TEXT("BaseSlot"); }
	virtual void CreateData() {}
	virtual void Check_Data() {}
	virtual void Save() {}
	virtual void Load() {}
};

class UAccountSaveData : public USaveDataBase
{
	AW_CLASS(UAccountSaveData, USaveDataBase)

public:
	UAccountSaveData() { AutoSaveInterval = 0.0f; }

	FAccountInfo AccountInfo_;
	bool TermsOfUse_ = false;
	bool PrivacyPolicy_ = false;
	ESelectServer SelectServer_ = ESelectServer::None;

	AW_REFLECT_DERIVED(USaveDataBase, AccountInfo_, TermsOfUse_, PrivacyPolicy_, SelectServer_)

	FString GetSlotName_Detail() const override { return TEXT("AccountSaveData"); }
	void CreateData() override;
	// From the game instance's consents, the client's account record and the chosen shard.
	void Save() override;
	// Consents to the game instance, the account record to the client data and the stored shard
	// back to the server settings (when one was chosen).
	void Load() override;

	// The secure-store name of the guest key.
	static FString GetGuestKeySecretName() { return TEXT("AccountSaveData.GuestKey"); }
	// Stores the guest key in the secure store (or removes it when empty). False when it could not
	// be stored.
	bool StoreGuestKey() const;
	// Takes the guest key from the secure store when the store has one (a key stored in the slot
	// by an older version stays otherwise). False with the reason when the store has one that
	// could not be read: the account must then not be written over it.
	bool RestoreGuestKey(FString* OutError = nullptr);
};

class UDeviceSaveData : public USaveDataBase
{
	AW_CLASS(UDeviceSaveData, USaveDataBase)

public:
	UDeviceSaveData() { AutoSaveInterval = 0.0f; }

	bool bFirstInstall_ = true;
	bool bTempPushTokenCheck_ = true;

	AW_REFLECT_DERIVED(USaveDataBase, bFirstInstall_, bTempPushTokenCheck_)

	FString GetSlotName_Detail() const override { return TEXT("DeviceInfoSaveData"); }
	void CreateData() override
	{
		bFirstInstall_ = true;
		bTempPushTokenCheck_ = true;
	}
};
