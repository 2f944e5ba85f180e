// Power saving: the dark screen of a game left running, its totals, and the automatic switch-on
// after a while without a touch in a story stage.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Engine/Framework/EngineSettings.h"
#include "Engine/Framework/GameplayStatics.h"

void UQVPlayerDataManager::SetPowerSavingMode(bool bOn)
{
	bPowerSavingMode = bOn;
	UGameplayStatics::SetEnableWorldRendering(this, !bOn);
	GetGameServices().BGM_SetPaused(bOn);
	if (bOn)
	{
		FEngineSettings::SetMaxFPS(PowerSavingMaxFPS);
		PowerSavingStartTime_ = FDateTime::UtcNow();
		PowerSavingMoney_.Empty();
		PowerSavingItems_.Empty();
		PowerSavingDeaths_ = 0;
		return;
	}
	// The options bring their own frame-rate cap back.
	if (UOptionManager* Options = UOptionManager::_Instance.Get())
	{
		Options->ApplyOptions();
	}
}

void UQVPlayerDataManager::SetTouchEventOn(bool)
{
	if (!bPowerSavingMode)
	{
		PowerSavingIdleTime_ = 0.0;
	}
}

void UQVPlayerDataManager::AutoPowerSavingProcess(float DeltaTime)
{
	if (bPowerSavingMode || PowerSavingCheckTime_ <= 1.0)
	{
		return;
	}
	const UOptionManager* Options = UOptionManager::_Instance.Get();
	if (!Options || !Options->OptionData_.IsAutoPowerSavingMode || !GetGameServices().IsStoryBattle())
	{
		return;
	}
	// The idle time keeps growing past the threshold: the main menu is asked on every frame until
	// the mode is on, and only a touch starts the time again.
	PowerSavingIdleTime_ += DeltaTime;
	if (PowerSavingIdleTime_ >= PowerSavingCheckTime_)
	{
		GetUIServices().MainMenu_OpenPowerSavingMode();
	}
}

// ---- The totals of the screen ---------------------------------------------------------------------

void UQVPlayerDataManager::PowerSavingMode_AddDeath()
{
	if (bPowerSavingMode)
	{
		++PowerSavingDeaths_;
	}
}

bool UQVPlayerDataManager::PowerSavingMode_AddMoney(EMoneyKind Kind, const FBigInteger& Amount)
{
	if (!bPowerSavingMode)
	{
		return false;
	}
	if (!Amount.isZero())
	{
		PowerSavingMoney_.FindOrAdd(Kind) += Amount;
	}
	return true;
}

EMoneyKind UQVPlayerDataManager::PowerSavingMode_MoneyOfItem(int32 ItemID)
{
	switch (ItemID)
	{
	case 6002: return EMoneyKind::GOLD;
	case 6003: return EMoneyKind::ABRASIVE;
	case 6020: return EMoneyKind::GROWTH_STONE;
	case 6028: return EMoneyKind::AWAKENING_STONE;
	case 6030: return EMoneyKind::EXPERIENCE_POINT;
	default: return EMoneyKind::None;
	}
}

bool UQVPlayerDataManager::PowerSavingMode_AddItem(int32 ItemID, int64 N)
{
	if (!bPowerSavingMode)
	{
		return false;
	}
	if (N == 0)
	{
		return true;
	}
	const EMoneyKind Money = PowerSavingMode_MoneyOfItem(ItemID);
	if (Money != EMoneyKind::None)
	{
		return PowerSavingMode_AddMoney(Money, FBigInteger(N));
	}
	// Held in 32 bits: a total that would leave them stays at the bound.
	int32& Total = PowerSavingItems_.FindOrAdd(ItemID);
	Total = int32(FMath::Clamp<int64>(int64(Total) + FMath::Clamp<int64>(N, MIN_int32, MAX_int32), MIN_int32, MAX_int32));
	return true;
}

void UQVPlayerDataManager::PowerSavingMode_GetMoney(EMoneyKind Kind, FBigInteger& Out) const
{
	const FBigInteger* Total = PowerSavingMoney_.Find(Kind);
	Out = Total ? *Total : FBigInteger();
}
