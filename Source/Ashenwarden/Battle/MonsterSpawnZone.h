// AMonsterSpawnZone: an area of a battle level that keeps monsters alive around itself. The battle
// game mode calls InitStage on every zone of its world when a run starts; the zone then spawns
// through the battle stage manager's routines and tracks the monsters it made until they die, topping
// up the missing count every regeneration period.
//
// The subclasses change how a zone spawns: growth and awaken zones spawn the whole stage once and do
// not tick; defence zones spawn the defence list in order on a ring between an inner and the outer
// radius. The battle mode marks its six story side zones as sub-zones, which stand aside in the
// occupation war.
//
// Game thread only.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"

class AQVCharacter;

class AMonsterSpawnZone : public AActor
{
	AW_CLASS(AMonsterSpawnZone, AActor)

public:
	AMonsterSpawnZone();
	void PostInitProperties() override;
	void Tick(float DeltaSeconds) override;

	// A run starts on the current stage: the tracking list is emptied (monsters already in the world
	// stay), the wanted count, period and radius are taken anew and the first regeneration comes at
	// the next tick.
	virtual void InitStage();
	// Records a monster made for this zone: it patrols around the zone and leaves the list when it
	// dies.
	void CreateMonster(AQVCharacter* Monster);
	// Bound to a recorded monster's death.
	void RemoveMonster(AQVCharacter* Monster);
	void SetSubSpawnZone(bool bSub) { bSubMonsterSpawnZone_ = bSub; }
	bool IsSubSpawnZone() const { return bSubMonsterSpawnZone_; }
	int32 GetInitStageCount() const { return InitStageCount; }

	// The placement all spawning uses: the root component's world location and rotation (identity
	// without a root).
	FTransform GetZoneTransform() const;
	// The zone's monsters that still exist (the list, in the order they came).
	TArray<AQVCharacter*> GetSpawnedMonsters() const;
	int32 GetSpawnedMonsterNum() const { return SpawnedMonsterList_.Num(); }

	// ---- Designer settings ----
	int32 MONSTER_SPAWN_OUTRANGE = 700;
	int32 MONSTER_SPAWN_INRANGE = 500;
	int32 SPAWN_RESEARCH_COUNT = 10;
	int32 MONSTER_SPAWN_NUM = 25;
	int32 SPAWN_RANGE = 500;
	float RegenTime_ = 0.0f;
	float RegenDuration_ = 5.0f;
	AW_REFLECT(MONSTER_SPAWN_OUTRANGE, MONSTER_SPAWN_INRANGE, SPAWN_RESEARCH_COUNT, MONSTER_SPAWN_NUM, SPAWN_RANGE, RegenDuration_)

	// ---- In use for the current run ----
	float WantRegenDuration_ = 5.0f;
	float WantSpawnRange_ = 500.0f;
	int32 WantSpawnNum_ = 25;
	bool bOccupationWar = false;

protected:
	virtual void OnInitStage();
	virtual void OnSpawnTick(float DeltaSeconds);
	// The missing count against the wanted one (entries whose monster is gone no longer count).
	int32 GetMissingNum();
	// The regeneration of the waves: once WantRegenDuration_ has passed (the clock restarts) and the
	// battle's managers are up, Spawn(Stages, Missing) tops the zone up by its missing count; a wave
	// that changed the count is logged as Kind.
	template <typename FSpawn>
	void SpawnMissingWhenDue(float DeltaSeconds, const TCHAR* Kind, FSpawn&& Spawn);

	// Weak: a monster destroyed with its level reads as gone.
	TArray<TWeakObjectPtr<AQVCharacter>> SpawnedMonsterList_;
	bool bSubMonsterSpawnZone_ = false;
	int32 InitStageCount = 0;
};

// Spawns the whole stage once at the run's start; does not tick.
class AMonsterSpawnZone_Grow : public AMonsterSpawnZone
{
	AW_CLASS(AMonsterSpawnZone_Grow, AMonsterSpawnZone)

public:
	AMonsterSpawnZone_Grow();

protected:
	void OnInitStage() override;
	void OnSpawnTick(float DeltaSeconds) override {}
};

// The awaken stages' zone: as the growth zone.
class AMonsterSpawnZone_Awaken : public AMonsterSpawnZone
{
	AW_CLASS(AMonsterSpawnZone_Awaken, AMonsterSpawnZone)

public:
	AMonsterSpawnZone_Awaken();

protected:
	void OnInitStage() override;
	void OnSpawnTick(float DeltaSeconds) override {}
};

// The defence stages' zone: tops up from the defence list in order, on a ring between
// WantSpawnInRange_ and the spawn radius, until the list is exhausted.
class AMonsterSpawnZone_Defence : public AMonsterSpawnZone
{
	AW_CLASS(AMonsterSpawnZone_Defence, AMonsterSpawnZone)

public:
	float WantSpawnInRange_ = 100.0f;

protected:
	void OnInitStage() override;
	void OnSpawnTick(float DeltaSeconds) override;
};
