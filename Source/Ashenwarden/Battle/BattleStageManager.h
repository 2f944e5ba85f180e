// UBattleStageManager: the stage the player is in.
//
// It decides the battle kind of a stage id (the row's StageType, except that the story stage that
// follows the player's occupation stage is the occupation war), enters stages through SetStage
// (opening the stage's level with the game mode of its kind, or restarting the running battle in
// place), runs the content automations' "next" steps, sends the dungeon enter, keeps the
// offline-reward stage, the stage's kill counter, the damage log of a content run and the live drop
// items and acquire effects. It builds the stage's spawn list and spawns the monsters, the boss and
// the defence symbol for the spawn zones and the game modes (BattleStageManager_Spawn.cpp). It serves the model through IQVBattleStageServices while it is up.
//
// Game thread only.
#pragma once

#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Runtime/TimerManager.h"

struct FStageRow;
class UQVPlayerDataManager;
struct FBattleStageDTRow;
struct FDamageParam;
class AQVCharacter;
class AMonsterSpawnZone;
class ADropItem;
class ADropAcquireEffect;
class AGameModeBase;
class APawn;
class UWorld;
class FJsonObject;

class UBattleStageManager : public UManagerBase, public IQVBattleStageServices, public IQVCharacterSpawnListener
{
	AW_CLASS(UBattleStageManager, UManagerBase)

public:
	static TWeakObjectPtr<UBattleStageManager> _Instance;

	// The level options of a stage move: "MoveStage" tells the new level's battle game mode that the
	// stage is already set.
	static constexpr const TCHAR* MoveStageOption = TEXT("MoveStage");

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;
	void OnPostInitialize() override {}

	// ---- Entering stages ----

	// The first set-up when a battle level opens without "MoveStage": the stage, its spawn and patrol
	// ranges and its monsters. Clears neither the drops nor the damage log.
	void InitStage(int32 StageID) override;
	// Stores a row as the current stage (null: only the kind goes back to StoryStage).
	void SetStageRow(const FStageRow* Row);
	// Enters a stage: true when its level is being opened or the battle restarted in place. False,
	// changing nothing, for 0, a stage without a row, the current stage again (unless forced; a
	// forced occupation war neither), or a level or game mode that does not exist.
	bool SetStage(int32 StageID, bool bForce) override;
	// SetStage to the current row's NextStageID (true) or PreStageID (false), not forced; when that
	// neighbour is 0, the stage itself or cannot be entered, the current stage again, forced (a
	// restart). False without a current stage.
	bool MoveStage(bool bNext);
	// The options a stage move opens the level with: "MoveStage" then the kind's "?game=" path.
	static FString GetLevelOptions(EBattleKind Kind);
	// The "?game=" class path of a kind's game mode; empty for kinds that keep the level's own.
	static FString GetGameModePath(EBattleKind Kind);

	// ---- Stage and kind ----

	const FStageRow* GetStageRow() const override;
	const FStageRow* GetOfflineStageRow() const override;
	EBattleKind GetBattleKind(int32 StageID) const override;
	EBattleKind GetCurrentBattleKind() const override { return StageType_; }
	EBattleKind GetStageType() const { return StageType_; }
	bool IsOccupationWar() const;
	int32 GetCurrentStageID() const { return StageID_; }
	const FString& GetStageName() const { return StageName_; }
	const FString& GetStartPlayerTag() const { return StartPlayerTag_; }
	// The offline-reward stage: the lower of the client record's LastPlayStageID and
	// OpenOfflineStageID; without a record the one RefreshOfflineStage stored.
	int32 GetOfflineStageID() const;
	int64 GetStageKillCount() const { return StageKillCount_; }
	// The chapter's theme index for screens: N modulo 8 (sign of N), 0 read as 8.
	static int32 ChapterLevel(int32 N);

	// ---- Automations ----

	bool AutoOccupationNext() override;
	bool AutoSubjugationNext() override;
	bool AutoAwakenNext() override;
	bool AutoPvpNext() override;
	bool AutoAdvancementNext() override;
	// Asks the server to enter a content stage; nothing for 0 or a stage without a row. The server
	// manager enters the stage when the server accepts.
	void SendDungeonEnter(int32 StageID, int32 SkillEquipIndex, int32 SkillAddAbilityIndex, int32 AdvancementAddAbilityIndex);
	void resp_DungeonEnter(int32 Result, const TSharedPtr<FJsonObject>& Answer) {}
	// The next run of a repeating content (raid, awaken, PvP, advancement): the dungeon enter of that
	// stage with its content setting, whose refusal returns to the story stage. False when nothing
	// was sent (no such stage, no server manager, or a request the server manager could not queue).
	bool SendRepeatEnter(const UQVPlayerDataManager& PlayerData, int32 StageID);

	// ---- Offline stage and kills ----

	// The offline-reward stage: the lower of the record's LastPlayStageID and OpenOfflineStageID.
	void RefreshOfflineStage() override;
	// Counts kills of a story stage beyond the record's open offline stage (saturating; N <= 0 counts
	// nothing).
	void Monster_Death(int32 N) override;
	void CharacterSpawnComplete(AQVCharacter* Character) override {}

	// ---- Content runs ----

	bool SetContentAutoNext(EBattleKind Kind) override;
	void KillAllMonsters() override;

	// ---- Damage log ----

	// One resolved hit: logged only in content stages, for the player's side, not heals, positive
	// amounts, by the hero (PlayerDamageLog) or a soul (SoulDamageLog by character id).
	void AddDamageLog(AQVCharacter* Attacker, const FDamageParam& Param, const QVUnitInt& Damage);
	// Empties the logs; the player's hero gets id 1, every equipped soul an empty entry.
	void ResetDamageLog();
	const FDamageLogInfo& GetDamageLogInfo_Player() const { return PlayerDamageLog; }
	const TMap<int32, FDamageLogInfo>& GetDamageLogInfo_Souls() const { return SoulDamageLog; }

	// ---- Live drop lists ----

	// Every live drop item and acquire effect goes back to its pool; the pet forgets its target item.
	void ClearDropItems();
	// The battle of the old stage ends: the projectile manager's projectiles and gimmicks, the team
	// manager's monsters and the live drops.
	void ClearBattle();
	void RemoveDropItem(ADropItem* Item);
	void RemoveDropEffect(ADropAcquireEffect* Effect);
	const TArray<ADropItem*>& GetDropItems() const { return DropItemList_; }
	const TArray<ADropAcquireEffect*>& GetDropEffects() const { return DropEffectList_; }

	// ---- Enemy spawning ----

	// Rebuilds the stage's spawn list and boss id: a defence stage's list in wave order, nothing for
	// a treasure stage, otherwise each entry's monster as many times as its Chance (a weight).
	// Entries whose monster has no character row are left out, with a warning each.
	void SetMonsters();
	// The defence list from the first EntryCount entries: blocks of every monster in proportion to
	// its weight, each block shuffled, then the shuffled rest.
	void DefenceStage_SetMonster(int32 EntryCount);
	// Num random picks from the spawn list, each at a navigable point in the disc around the zone.
	void EnemySpawn(int32 Num, const FTransform& ZoneTransform, float Radius, AMonsterSpawnZone* Zone);
	// The whole stage at once: every entry's Count (the first entry five more), in entry order.
	void EnemySpawn_OccupationWar(const FTransform& ZoneTransform, float Radius, AMonsterSpawnZone* Zone);
	// The next Num monsters of the defence list, on the ring between the radii; none past its end.
	void EnemySpawn_DefenceMode(int32 Num, const FTransform& ZoneTransform, float InnerRadius, float OuterRadius, AMonsterSpawnZone* Zone);
	// The stage's boss (team 99) and the defence symbol (team 1) at the transform, with the class
	// of their DT_Characters row; without one, from the pool, with a warning.
	AQVCharacter* BossSpawn(const FTransform& Transform) const;
	AQVCharacter* DefenceSymbolSpawn(const FTransform& Transform) const;
	// Defence: the whole list has entered (and it is not empty); raid: always; otherwise never.
	bool SpawnComplete() const;
	// Swaps each position i, first to last, with min(int(U * n), n - 1) for a uniform U.
	static void ShuffleSpawnList(TArray<FSpawnEnemyInfo>& List);
	// What the manager serves of its current stage to the spawn zones and screens: kept before work
	// that serves another stage for a while (InitStage) and given back after it.
	struct FServedStage
	{
		int32 StageID = 0;
		FString StageName;
		EBattleKind StageType = EBattleKind::None;
		const FBattleStageDTRow* DTRow = nullptr;
		FString StartTag;
		int32 Rank = 0, SpawnRange = 0, PatrolRange = 0, StepIndex = 0, BossID = 0;
		float RegenTime = 0.0f;
		TArray<FSpawnEnemyInfo> List;
	};
	FServedStage GetServedStage() const;
	void RestoreServedStage(const FServedStage& Served);

	// ---- Developer console ----

	// The last level a stage move opened and its options (empty before any).
	FName GetLastTravelLevel() const { return LastTravelLevel_; }
	const FString& GetLastTravelOptions() const { return LastTravelOptions_; }
	// qv.Dev.Stage <stage id | next | pre> [force 0/1]: SetStage or MoveStage, then the stage, its
	// kinds, the level travel or in-place restart and the damage log, one report line each.
	static const TCHAR* const ConsoleHelp;
	static void Console_Stage(const TArray<FString>& Args, const TFunction<void(const FString& Line)>& Report);

	// ---- Fields ----

	int32 SPAWN_RESEARCH_COUNT = 10;
	bool bDropItem_AllClear = false;
	FTimerHandle SyncDataTimeHandler_;
	FDamageLogInfo PlayerDamageLog;
	TMap<int32, FDamageLogInfo> SoulDamageLog;
	int32 Default_MONSTER_SPAWN_RANGE = 500;
	int32 Default_MONSTER_PATROL_RANGE = 400;
	int32 MONSTER_SPAWN_RANGE = 500;
	int32 MONSTER_PATROL_RANGE = 400;
	float RegenTime_ = 0.0f;
	float RegenDuration_ = 5.0f;
	TArray<FSpawnEnemyInfo> SpawnEnemyList_;
	int32 StepByStepSpawnIndex_ = 0;
	int32 BossMonsterID_ = 0;
	int32 StageRank = 0;
	// Live drop actors; they list themselves when they leave their pool.
	TArray<ADropItem*> DropItemList_;
	TArray<ADropAcquireEffect*> DropEffectList_;

private:
	static const FStageRow* FindRow(int32 StageID);
	// One monster's spawn point: up to SPAWN_RESEARCH_COUNT random candidates projected onto the
	// navigation of the world; the first that lands becomes InOutPoint, facing the zone. When none
	// lands InOutPoint keeps its value.
	bool FindSpawnPoint(UWorld* World, const FTransform& ZoneTransform, float InnerRadius, float OuterRadius, bool bRing,
		FTransform& InOutPoint) const;
	// Creates one monster of the team manager at the point, raised by its capsule, and records it
	// with the zone; null when the team manager made none.
	AQVCharacter* SpawnOne(UTeamManager& Teams, int32 CharacterID, float Factor, const FTransform& Point, AMonsterSpawnZone* Zone) const;
	AQVCharacter* SpawnStageCharacter(int32 TeamID, ECharacterCategory Category, const FTransform& Transform) const;
	// Whether the level of a row and the game mode of a kind exist; the error names what is missing.
	static bool CanOpenLevel(const FStageRow& Row, EBattleKind Kind, FString& OutError);
	bool RestartInPlace(const FStageRow& NewRow, EBattleKind NewKind, int32 OldID);
	UWorld* FindWorld() const;

	FString StageName_;
	int32 StageID_ = 0;
	// None until a stage is set, as the model's neutral answer (the screens and the back key read it).
	EBattleKind StageType_ = EBattleKind::None;
	int32 OfflineStageID_ = 0;
	const FBattleStageDTRow* BattleStageDTRow_ = nullptr;
	FString StartPlayerTag_;
	int64 StageKillCount_ = 0;
	FName LastTravelLevel_;
	FString LastTravelOptions_;
};
