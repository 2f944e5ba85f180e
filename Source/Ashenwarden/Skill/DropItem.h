// ADropItem and ADropAcquireEffect: the pooled drop of a killed monster and the effect that flies
// from it to whoever picks it up. While either is out of its pool it is listed with the battle stage
// manager (DropItemList_, DropEffectList_), so that a stage change can hand every live one back and
// the pet's drop search can see them. A drop destroyed with its level leaves the lists too.
#pragma once

#include "Ashenwarden/Battle/ObjectPool/PooledActor.h"

class ADropItem : public APooledActor
{
	AW_CLASS(ADropItem, APooledActor)

public:
	void PoolBeginPlay() override;
	void PoolEndPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	int32 ItemID = 0;
};

class ADropAcquireEffect : public APooledActor
{
	AW_CLASS(ADropAcquireEffect, APooledActor)

public:
	void PoolBeginPlay() override;
	void PoolEndPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
};
