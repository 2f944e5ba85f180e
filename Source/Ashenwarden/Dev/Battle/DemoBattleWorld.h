// FDemoBattleWorld: the private battle world of a developer command. A copy of a level in a world of
// its own, with the spawn object (below the floor, as the battle mode places it) and a team manager,
// stepped by the command itself between two frames of the engine: each step completes the asset
// loads of one frame, ticks the world and the game instance's timers.
#pragma once

#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVMonsterBattleServices.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Engine/Core/CoreMinimal.h"

class AQVSpawnObject;
class UGameInstance;
class UTeamManager;
class UWorld;
struct FLevelDesc;

class FDemoBattleWorld
{
public:
	// Makes the world only; Begin adds the spawn object and the team manager (once the command's
	// stage and battle services are in place).
	FDemoBattleWorld(UWorld* RunningWorld, const FLevelDesc& Level, const TCHAR* Name, float InDelta = 1.0f / 60.0f);
	FDemoBattleWorld(const FDemoBattleWorld&) = delete;
	FDemoBattleWorld& operator=(const FDemoBattleWorld&) = delete;

	// Spawns the spawn object and makes the team manager; false when the spawn object could not be
	// spawned (the team manager is made all the same).
	bool Begin();
	// One frame of the private world.
	void Step();
	// Ends the world's play and lets the world, its team manager and its game instance go.
	void Finish();

	UWorld* World = nullptr;
	UGameInstance* Instance = nullptr;
	// Null when it could not be spawned.
	AQVSpawnObject* Spawner = nullptr;
	UTeamManager* Teams = nullptr;
	const float Delta;

private:
	FString Name;
	uint64 LoadFrame = 0;
};

// A demo's stage: the row its monsters take their numbers from.
class FDemoStageServices : public IQVBattleStageServices
{
public:
	FDemoStageServices() = default;
	// Story stage ID whose monsters have HP health and AttackDamage attack (attack speed 1).
	FDemoStageServices(int32 ID, int64 HP, int64 AttackDamage)
	{
		Row.ID = ID;
		Row.StageType = EBattleKind::StoryStage;
		Row.HP = FBigInteger(HP);
		Row.AttackDamage = FBigInteger(AttackDamage);
		Row.AttackSpeed = 1.0f;
	}
	const FStageRow* GetStageRow() const override { return &Row; }
	EBattleKind GetCurrentBattleKind() const override { return Row.StageType; }
	FStageRow Row;
};

// A demo's battle: its hero.
class FDemoHeroServices : public IQVMonsterBattleServices
{
public:
	AQVCharacter* GetPlayerCharacter() const override { return Hero.Get(); }
	TWeakObjectPtr<AQVCharacter> Hero;
};
