// Auto content: the switches of the contents' automatic runs, kept in the option manager's contents
// options and saved with the options as soon as one changes.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Manager/OptionManager.h"

namespace
{
	void Store(int32 FContentsOptions::*Switch, bool bOn)
	{
		UOptionManager* Options = UOptionManager::_Instance.Get();
		if (!Options)
		{
			UE_LOG(LogTemp, Warning, TEXT("Auto content: no option manager; the switch is not stored"));
			return;
		}
		Options->ContentsOptionData_.*Switch = bOn ? 1 : 0;
		Options->SaveOptionData();
	}

	bool Read(int32 FContentsOptions::*Switch)
	{
		const UOptionManager* Options = UOptionManager::_Instance.Get();
		return Options && Options->ContentsOptionData_.*Switch != 0;
	}
}

void UQVPlayerDataManager::SetAutoOccupation(bool bOn) { Store(&FContentsOptions::AutoOccupation, bOn); }
void UQVPlayerDataManager::SetAutoSubjugation(bool bOn) { Store(&FContentsOptions::AutoSubjugation, bOn); }
void UQVPlayerDataManager::SetAutoPvp(bool bOn) { Store(&FContentsOptions::AutoPvp, bOn); }
void UQVPlayerDataManager::SetAutoAdvancement(bool bOn) { Store(&FContentsOptions::AutoAdvancement, bOn); }
void UQVPlayerDataManager::SetAutoAwaken(bool bOn) { Store(&FContentsOptions::AutoAwaken, bOn); }
bool UQVPlayerDataManager::IsAutoOccupation() const { return Read(&FContentsOptions::AutoOccupation); }
bool UQVPlayerDataManager::IsAutoSubjugation() const { return Read(&FContentsOptions::AutoSubjugation); }
bool UQVPlayerDataManager::IsAutoPvp() const { return Read(&FContentsOptions::AutoPvp); }
bool UQVPlayerDataManager::IsAutoAdvancement() const { return Read(&FContentsOptions::AutoAdvancement); }
bool UQVPlayerDataManager::IsAutoAwaken() const { return Read(&FContentsOptions::AutoAwaken); }

// The battle controller is above the player data; until it answers through a seam the hero's
// automatic skill use reads off.
bool UQVPlayerDataManager::IsAutoSkill() const { return false; }
