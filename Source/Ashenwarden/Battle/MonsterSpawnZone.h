// AMonsterSpawnZone: an area of a battle level where monsters enter. Here only what the battle game
// mode calls: a run's start (InitStage) and the sub-zone switch of the story's six side zones. The
// spawning itself comes with the zones.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"

class AMonsterSpawnZone : public AActor
{
	AW_CLASS(AMonsterSpawnZone, AActor)

public:
	void PostInitProperties() override
	{
		Super::PostInitProperties();
		if (!IsTemplate() && !GetRootComponent())
		{
			CreateDefaultSubobject<UDefaultSceneRootComponent>(TEXT("Root"));
		}
	}
	// A run starts on the current stage.
	virtual void InitStage() { ++InitStageCount; }
	void SetSubSpawnZone(bool bSub) { bSubSpawnZone = bSub; }
	bool IsSubSpawnZone() const { return bSubSpawnZone; }
	int32 GetInitStageCount() const { return InitStageCount; }

private:
	bool bSubSpawnZone = false;
	int32 InitStageCount = 0;
};
