// UQVAutoGrowUp: the balance-test simulation that would play the game by itself at accelerated
// time. Initialize switches it off and nothing switches it on (AutoGrowUp does nothing), so every
// entry point returns at once and the world's time dilation stays 1.0.
#pragma once

#include "Ashenwarden/Core/ManagerBase.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Enum.h"

AW_ENUM(EAutoGrowUpState, uint8,
	CS_GET_DEAD_MONSTERS_COUNT = 0,
	CS_KILL_MONSTERS = 1,
	CS_RAID = 2,
	CS_GET_PASS = 3,
	CS_GUIDE_QUEST = 4,
	CS_SUMMON = 5,
	CS_MAKING = 6,
	CS_GROW_UP = 7)

class UQVAutoGrowUp : public UManagerBase
{
	AW_CLASS(UQVAutoGrowUp, UManagerBase)

public:
	static TWeakObjectPtr<UQVAutoGrowUp> _Instance;

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;

	// The developer command of the same name; does nothing.
	void AutoGrowUp(int32 Value) {}
	bool IsAutoGrowUp() const { return bAutoGrowUp; }
	void SetState(EAutoGrowUpState InState);
	EAutoGrowUpState GetState() const { return State; }
	// The world's time dilation: TimeDilation while on, else 1.0.
	float GetWantedTimeDilation() const { return bAutoGrowUp ? TimeDilation : 1.0f; }
	void Process(float Seconds);
	void Tick(float DeltaSeconds);
	void MonsterDeath(int32 Count);
	int32 GetDeadMonsterCount() const { return DeadMonsterCount; }

private:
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
};
