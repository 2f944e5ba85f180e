// UQVAutoGrowUp: the balance-test simulation. Switched on, it plays the game by itself at
// accelerated time: it kills monsters an hour at a time, runs raids, collects rewards, summons,
// crafts and grows every kind of equipment and stat, through the same operations the screens use,
// so that designers can watch how fast a player progresses.
//
// Only development builds can switch it on (the qv.Dev.GrowUp command); elsewhere it stays
// off for the whole run, every entry point returns at once and the time dilation stays 1.0.
#pragma once

#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/Core/QVServices.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Core/Transform.h"
#include "Engine/Framework/DataAsset.h"
#include "Engine/Object/Enum.h"
#include "Engine/SaveGame/SaveGame.h"

AW_ENUM(EAutoGrowUpState, uint8,
	CS_GET_DEAD_MONSTERS_COUNT = 0,
	CS_KILL_MONSTERS = 1,
	CS_RAID = 2,
	CS_GET_PASS = 3,
	CS_GUIDE_QUEST = 4,
	CS_SUMMON = 5,
	CS_MAKING = 6,
	CS_GROW_UP = 7)

// What the simulation asks of the world (above the model): the game installs it while it is up;
// without it the neutral answers stand (no world to dilate, no hero).
class FJsonObject;

class IQVAutoGrowUpServices
{
public:
	virtual ~IQVAutoGrowUpServices() = default;
	// The world settings' time dilation.
	virtual void SetWorldTimeDilation(float Dilation) {}
	// The hero's transform; false without a hero.
	virtual bool GetHeroTransform(FTransform& Out) const { return false; }
	// The hero reloads its skill data after the skill slots changed.
	virtual void RefreshHeroSkills() {}
	// The guide-quest controller: a Complete quest moves on; true when that finished the quest.
	virtual bool AdvanceGuideQuest() { return false; }
	// The mission-pass controller checks its passes' open conditions.
	virtual void CheckMissionPasses() {}
	// The skill hot-key controller reloads its slots from the record.
	virtual void ReloadSkillHotKeys() {}
};

// What the simulation grew, for the developer's summary.
struct FAutoGrowUpTotals
{
	int64 Cycles = 0;
	int64 SimulatedHours = 0;
	int64 Days = 0;
	int64 Kills = 0;
	int64 StagesAdvanced = 0;
	int64 Summons = 0;
	int64 Crafts = 0;
	int64 StatLevels = 0;
	int64 EquipLevels = 0;
	int64 Upgrades = 0;
	int64 SkillLevels = 0;
	int64 SkillAwakens = 0;
	int64 GuideQuests = 0;
};

class UQVAutoGrowUp : public UManagerBase
{
	AW_CLASS(UQVAutoGrowUp, UManagerBase)

public:
	static TWeakObjectPtr<UQVAutoGrowUp> _Instance;

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;

	// The battle mode's console command of the same name hands its value here: it switches nothing.
	void AutoGrowUp(int32 On);
	// The development layer's switch (qv.Dev.GrowUp): on starts the cycle over, off logs what it
	// grew. Only development builds switch; elsewhere it does nothing.
	void SwitchSimulation(bool bOn);
	bool IsAutoGrowUp() const { return bAutoGrowUp; }
	// Stores the state; entering CS_GET_DEAD_MONSTERS_COUNT also applies the time dilation and starts
	// the cycle again (no kills counted, the cycle's start at the game clock).
	void SetState(EAutoGrowUpState InState);
	EAutoGrowUpState GetState() const { return State; }
	// The world's time dilation: TimeDilation while on, else 1.0.
	float GetWantedTimeDilation() const { return bAutoGrowUp ? TimeDilation : 1.0f; }
	void SetTimeDilation();
	// The day clock: every 86400 simulated seconds both player data instances reset their day.
	void Process(float Seconds);
	// One step of the cycle (the battle game mode calls it every frame).
	void Tick(float DeltaSeconds);
	// Real monster deaths, counted while the cycle waits in its first step.
	void MonsterDeath(int32 Count);
	int32 GetDeadMonsterCount() const { return DeadMonsterCount; }
	// A lost raid: the raid progress steps one stage back and the cycle goes on with the rewards.
	void Raid_Defeat();
	// The raid stage before Stage on the raid ladder (10101 stays).
	static int32 PreviousRaidStage(int32 Stage);

	// ---- The growth steps ----
	void Weapon_LevelUpAll();
	void Accessory_LevelUpAll();
	void Armor_LevelUpAll();
	void Soul_UpgradeAll();
	void Soul_AutoEquip();
	void Soul_LevelupAll();

	const FAutoGrowUpTotals& GetTotals() const { return Totals; }
	// The summary line of what the simulation grew.
	FString DescribeTotals() const;

private:
	void KillMonsters();
	void Raid();
	// The raid enter's answer: a refusal lets the cycle go on instead of asking again.
	void OnRaidEntered(int32 Result, const TSharedPtr<FJsonObject>& Answer);
	void GetPass();
	void GuideQuest();
	void Summon();
	void Making();
	void GrowUp();
	// The summon families; each returns after its spends, false when a summon could not be sent
	// (one is still on its way): the step then waits for the next tick.
	bool SummonFamily();
	// The growth pass's skill steps: the auto-grow table's skills awakened and levelled, then the
	// skill slots of the selected preset filled from them.
	void GrowSkills();
	void FillSkillSlots();
	// The nine active slots' mana cost at the skills' awaken levels.
	int64 SlotsManaCost() const;
	void GiveBonusItems(bool bAccessory);
	void LevelUpRange(int32 Type, int32 First, int32 Last);
	void EquipBest(int32 Type, int32 First, int32 Last);

	EAutoGrowUpState State = EAutoGrowUpState::CS_GET_DEAD_MONSTERS_COUNT;
	uint8 SummonStep = 0;
	bool bAutoGrowUp = false;
	int32 DeadMonsterCount = 0;
	int64 CycleStartTicks = 0;
	int32 SummonCount = 0;
	int32 SoulSummonCount = 0;
	int32 LastShownDay = 0;
	float TimeDilation = 5.0f;
	float DaySeconds = 0.0f;
	// The booty wait of the kill step: the stage it waits at, the count last seen, and the hours
	// waited; a wait that brings no booty, or a simulated day of it, goes on with the cycle.
	int32 BootyWaitStage = 0;
	QVUnitCount BootyWaitCount;
	int32 BootyWaitHours = 0;
	bool bRaidRefused = false;
	FAutoGrowUpTotals Totals;
};

// The simulation's play-time asset and save: kept for the tools, they hold and store nothing yet.
class UQVAutoGrowUpSaveDataAsset : public UPrimaryDataAsset
{
	AW_CLASS(UQVAutoGrowUpSaveDataAsset, UPrimaryDataAsset)

public:
	FDateTime PlayTime_;
	AW_REFLECT(PlayTime_)
};

class UQVAutoGrowUpSave : public USaveGame
{
	AW_CLASS(UQVAutoGrowUpSave, USaveGame)

public:
	void Save() {}
	void Load() {}
};
