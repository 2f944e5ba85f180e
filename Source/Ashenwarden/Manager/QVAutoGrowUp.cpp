#include "Ashenwarden/Manager/QVAutoGrowUp.h"

TWeakObjectPtr<UQVAutoGrowUp> UQVAutoGrowUp::_Instance;

void UQVAutoGrowUp::Initialize(FSubsystemCollectionBase& Collection)
{
	Super::Initialize(Collection);
	_Instance = this;
	bAutoGrowUp = false;
}

void UQVAutoGrowUp::Deinitialize()
{
	if (_Instance.Get() == this)
	{
		_Instance.Reset();
	}
	Super::Deinitialize();
}

void UQVAutoGrowUp::SetState(EAutoGrowUpState InState)
{
	State = InState;
	if (InState == EAutoGrowUpState::CS_GET_DEAD_MONSTERS_COUNT)
	{
		DeadMonsterCount = 0;
	}
}

void UQVAutoGrowUp::Process(float Seconds)
{
	if (!bAutoGrowUp)
	{
		return;
	}
	DaySeconds += Seconds;
}

void UQVAutoGrowUp::Tick(float DeltaSeconds)
{
	if (!bAutoGrowUp)
	{
		return;
	}
}

void UQVAutoGrowUp::MonsterDeath(int32 Count)
{
	if (bAutoGrowUp && State == EAutoGrowUpState::CS_GET_DEAD_MONSTERS_COUNT)
	{
		DeadMonsterCount += Count;
	}
}
