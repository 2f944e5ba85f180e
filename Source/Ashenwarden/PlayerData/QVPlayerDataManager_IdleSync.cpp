#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"

void UQVPlayerDataManager::SendIdleSync(const FServerResponseDelegate& Callback)
{
	UServerMgr* Server = UServerMgr::_Instance.Get();
	if (!Server || !Server->CanSendIdleSync())
	{
		return;
	}
	Server->send_IdleSync(Callback);
	++IdleSyncSendCount;
	NextIdleSyncTime_ = IdleSyncInterval;
}

void UQVPlayerDataManager::IdleSyncProcess(float) {}

namespace
{
	FBattleSyncData* ClientBatch(bool bServer)
	{
		UClientDataManager* Client = UClientDataManager::_Instance.Get();
		return !bServer && Client ? &Client->BattleSyncData_ : nullptr;
	}
}

void UQVPlayerDataManager::LevelUp_Equip(EEquipType Type, int32 ID, int32 AddLevel, int32 AddAwake, int32 AddUpgrade,
	const TMap<int32, FBigInteger>& Spend)
{
	FBattleSyncData* Batch = ClientBatch(bServer_);
	if (!Batch)
	{
		return;
	}
	switch (Type)
	{
	case EEquipType::Weapon: Batch->LevelUp_Weapon(ID, AddLevel, AddAwake, AddUpgrade, Spend); break;
	case EEquipType::Accessory: Batch->LevelUp_Accessory(ID, AddLevel, AddAwake, AddUpgrade, Spend); break;
	case EEquipType::Class: Batch->LevelUp_Class(ID, AddLevel, AddAwake, AddUpgrade, Spend); break;
	case EEquipType::Glove: Batch->LevelUp_Glove(ID, AddLevel, AddAwake, AddUpgrade, Spend); break;
	case EEquipType::Belt: Batch->LevelUp_Belt(ID, AddLevel, AddAwake, AddUpgrade, Spend); break;
	case EEquipType::Soul: Batch->LevelUp_Soul(ID, AddLevel, AddAwake, AddUpgrade, Spend); break;
	case EEquipType::Rune: Batch->LevelUp_Rune(ID, AddLevel, AddAwake, Spend); break;
	case EEquipType::Skill: Batch->LevelUp_Skill(ID, AddLevel, AddAwake, Spend); break;
	case EEquipType::TreasureRing:
	case EEquipType::TreasureNecklace:
	case EEquipType::TreasureEarring: Batch->LevelUp_Treasure(ID, AddLevel, AddAwake, Spend); break;
	default: break;
	}
}

void UQVPlayerDataManager::LevelUp_Pet(int32 ID, int32 AddLevel, int32 AddAwake, const TMap<int32, FBigInteger>& Spend)
{
	if (FBattleSyncData* Batch = ClientBatch(bServer_))
	{
		Batch->LevelUp_Pet(ID, AddLevel, AddAwake, Spend);
	}
}

void UQVPlayerDataManager::Skill_AddAbility_SelectGroup(int32 Group)
{
	if (FBattleSyncData* Batch = ClientBatch(bServer_))
	{
		Batch->Skill_AddAbility_SelectGroup(Group);
	}
}

void UQVPlayerDataManager::Skill_AddAbility_Reset(int32 Group, int32 Slot, const FAddAbility& Entry)
{
	if (FBattleSyncData* Batch = ClientBatch(bServer_))
	{
		Batch->Skill_AddAbility_Reset(Group, Slot, Entry.Kind, Entry.Value, Entry.GradeIndex, Entry.Lock);
	}
}

void UQVPlayerDataManager::Advancement_AddAbility_SelectGroup(int32 Group)
{
	if (FBattleSyncData* Batch = ClientBatch(bServer_))
	{
		Batch->Advancement_AddAbility_SelectGroup(Group);
	}
}

void UQVPlayerDataManager::Advancement_AddAbility_Reset(int32 Group, int32 Slot, const FAddAbility& Entry)
{
	if (FBattleSyncData* Batch = ClientBatch(bServer_))
	{
		Batch->Advancement_AddAbility_Reset(Group, Slot, Entry.Kind, Entry.Value, Entry.GradeIndex, Entry.Lock);
	}
}
