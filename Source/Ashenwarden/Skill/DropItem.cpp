#include "Ashenwarden/Skill/DropItem.h"

#include "Ashenwarden/Battle/BattleStageManager.h"

void ADropItem::PoolBeginPlay()
{
	Super::PoolBeginPlay();
	if (UBattleStageManager* Stages = UBattleStageManager::_Instance.Get())
	{
		Stages->DropItemList_.Add(this);
	}
}

void ADropItem::PoolEndPlay()
{
	if (UBattleStageManager* Stages = UBattleStageManager::_Instance.Get())
	{
		Stages->RemoveDropItem(this);
	}
	Super::PoolEndPlay();
}

void ADropAcquireEffect::PoolBeginPlay()
{
	Super::PoolBeginPlay();
	if (UBattleStageManager* Stages = UBattleStageManager::_Instance.Get())
	{
		Stages->DropEffectList_.Add(this);
	}
}

void ADropAcquireEffect::PoolEndPlay()
{
	if (UBattleStageManager* Stages = UBattleStageManager::_Instance.Get())
	{
		Stages->RemoveDropEffect(this);
	}
	Super::PoolEndPlay();
}

void ADropItem::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UBattleStageManager* Stages = UBattleStageManager::_Instance.Get())
	{
		Stages->RemoveDropItem(this);
	}
	Super::EndPlay(EndPlayReason);
}

void ADropAcquireEffect::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UBattleStageManager* Stages = UBattleStageManager::_Instance.Get())
	{
		Stages->RemoveDropEffect(this);
	}
	Super::EndPlay(EndPlayReason);
}
