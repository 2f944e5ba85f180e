#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/QVBattleSyncData.h"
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

void UQVPlayerDataManager::LevelUp_Equip(EEquipType Type, int32 ID, int32 AddLevel, int32 AddAwakenLevel,
	int32 AddUpgrade, const TMap<int32, FBigInteger>& Spend)
{
	if (bServer_)
	{
		return;
	}
	// A burst of presses keeps pushing an imminent idle sync back.
	if (NextIdleSyncTime_ < 3.0f)
	{
		NextIdleSyncTime_ += 1.0f;
	}
	FBattleSyncData* Batch = UClientDataManager::GetBattleSyncData();
	if (!Batch)
	{
		return;
	}
	const bool bLevelOrAwaken = AddLevel > 0 || AddAwakenLevel > 0;
	const bool bAny = bLevelOrAwaken || AddUpgrade > 0;
	switch (Type)
	{
	case EEquipType::Weapon: if (bAny) Batch->LevelUp_Weapon(ID, AddLevel, AddAwakenLevel, AddUpgrade, Spend); break;
	case EEquipType::Accessory: if (bAny) Batch->LevelUp_Accessory(ID, AddLevel, AddAwakenLevel, AddUpgrade, Spend); break;
	case EEquipType::Class: if (bAny) Batch->LevelUp_Class(ID, AddLevel, AddAwakenLevel, AddUpgrade, Spend); break;
	case EEquipType::Soul: if (bAny) Batch->LevelUp_Soul(ID, AddLevel, AddAwakenLevel, AddUpgrade, Spend); break;
	case EEquipType::Belt: if (bAny) Batch->LevelUp_Belt(ID, AddLevel, AddAwakenLevel, AddUpgrade, Spend); break;
	case EEquipType::Glove: if (bAny) Batch->LevelUp_Glove(ID, AddLevel, AddAwakenLevel, AddUpgrade, Spend); break;
	case EEquipType::Rune: if (bLevelOrAwaken) Batch->LevelUp_Rune(ID, AddLevel, AddAwakenLevel, Spend); break;
	case EEquipType::Skill:
	case EEquipType::Passive: if (bLevelOrAwaken) Batch->LevelUp_Skill(ID, AddLevel, AddAwakenLevel, Spend); break;
	case EEquipType::TreasureRing:
	case EEquipType::TreasureNecklace:
	case EEquipType::TreasureEarring: if (bLevelOrAwaken) Batch->LevelUp_Treasure(ID, AddLevel, AddAwakenLevel, Spend); break;
	default: break;
	}
}

void UQVPlayerDataManager::LevelUp_Stat(EEnhanceLevel Stat, int32 AddLevel, const TMap<int32, FBigInteger>& Spend)
{
	if (bServer_ || AddLevel < 1)
	{
		return;
	}
	if (FBattleSyncData* Batch = UClientDataManager::GetBattleSyncData())
	{
		Batch->LevelUp_Stat(Stat, AddLevel, Spend);
	}
	if (NextIdleSyncTime_ < 3.0f)
	{
		NextIdleSyncTime_ += 1.0f;
	}
}
