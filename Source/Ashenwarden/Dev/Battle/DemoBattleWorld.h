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

// A demo's battle: its hero, and the health bar over its monsters (none by default).
class FDemoHeroServices : public IQVMonsterBattleServices
{
public:
	AQVCharacter* GetPlayerCharacter() const override { return Hero.Get(); }
	UClass* GetHpBarWidgetTemplate() const override { return HpBarClass; }
	TWeakObjectPtr<AQVCharacter> Hero;
	UClass* HpBarClass = nullptr;
};

// FDemoBattle: the test world most demos share. A level of the content in a FDemoBattleWorld with
// the demo's stage row and hero installed as the battle's services, begun and stepped once; the
// demo hands out its characters through the team manager and steps frames. The world ends with
// the object.
class FDemoBattle
{
public:
	FDemoBattle(UWorld* RunningWorld, const FLevelDesc& Level, const TCHAR* Name, const FStageRow& Row, float Delta = 1.0f / 60.0f);
	~FDemoBattle() { World.Finish(); }
	FDemoBattle(const FDemoBattle&) = delete;
	FDemoBattle& operator=(const FDemoBattle&) = delete;

	// Reads a level of the content; false, with a line to the report, when it cannot be read.
	static bool LoadLevel(const FString& LevelName, FLevelDesc& Out, const TFunction<void(const FString& Line)>& Report);
	// A stage row of the demo's own figures: monsters of HP health and AttackDamage attack, speed 1.
	static FStageRow MakeRow(int32 ID, int64 HP, int64 AttackDamage, EBattleKind Kind = EBattleKind::StoryStage);
	// "<class> <id> at (x, y, z)", or "none".
	static FString Place(const AQVCharacter* Character);

	// False when the spawn object could not be spawned.
	bool IsReady() const { return bReady; }
	// A character of the team manager at the place; null when none came.
	AQVCharacter* Spawn(int32 Team, ECharacterCategory Category, int32 CharacterID, const FVector& At, UClass* Class);
	// The hero (team 1, the player) at the place, the battle's player from then on; null when none came.
	AQVCharacter* SpawnHero(const FVector& At, UClass* Class, int32 CharacterID = 1);
	void Step() { World.Step(); }
	void StepFrames(int32 Frames);
	// Steps until Done answers true, at most MaxFrames frames; true when it did.
	bool StepUntil(const TFunction<bool()>& Done, int32 MaxFrames);
	// The world's simulated seconds.
	float Now() const;
	// The player start of the tag, or null.
	const AActor* FindPlayerStart(FName Tag) const;

	UTeamManager* GetTeams() const { return World.Teams; }

	FDemoStageServices Stage;
	FDemoHeroServices Heroes;

private:
	TScopedQVServices<IQVBattleStageServices> StageScope;
	FScopedMonsterBattleServices HeroScope;

public:
	FDemoBattleWorld World;

private:
	bool bReady = false;
};
