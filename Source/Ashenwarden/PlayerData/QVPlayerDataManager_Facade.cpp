// Small records of the facade: the worn costume, the current opponent, skill MP costs, the story
// stage's saved content setting and the pending speech hints.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include <cmath>

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Table/SkillsTable.h"

int32 UQVPlayerDataManager::Costume_GetID(ECostumeKind Kind) const
{
	return Kind == ECostumeKind::Dress ? GetGameData().EquipInfo_.Equip_CostumeBody_ID : 0;
}

void UQVPlayerDataManager::ResetOpponentPlayer(const FOpponentPlayer& Opponent)
{
	OpponentPlayer_ = Opponent;
}

int32 UQVPlayerDataManager::Calcul_SkillUseMp(const FSkillRow* Row, int32 Level)
{
	if (!Row || Level == 0)
	{
		return 0;
	}
	// A row without a maximum level costs its minimum rather than dividing by zero.
	if (Row->MaxLevel == 0)
	{
		return Row->MinUseMP;
	}
	const float Cost = float(Level) / float(Row->MaxLevel) * float(Row->UseMP - Row->MinUseMP) + float(Row->MinUseMP);
	if (!std::isfinite(Cost))
	{
		return 0;
	}
	return int32(FMath::Clamp<double>(std::trunc(double(Cost)), double(MIN_int32), double(MAX_int32)));
}

void UQVPlayerDataManager::BackupStoryStage_ContentSetting()
{
	const FGameData& Record = GetGameData();
	StoryStage_ContentSetting.SkillEquipIndex = Record.EquipInfo_.Select_ActiveSkillSlot;
	StoryStage_ContentSetting.SkillAddAbilityIndex = Record.SkillAddAbilityGroups_.SelectGroupIndex;
	StoryStage_ContentSetting.AdvancementAddAbilityIndex = Record.AdvancementFAddAbilityGroups_.SelectGroupIndex;
}

void UQVPlayerDataManager::RestoreStoryStage_ContentSetting()
{
	// The skill hot-key bar follows the record's slot when it is next shown.
	FGameData& Record = GetGameData();
	Skill_SelectGroup(Record.SkillAddAbilityGroups_.StoryModeIndex);
	Advancement_SelectGroup(Record.AdvancementFAddAbilityGroups_.StoryModeIndex);
	Record.EquipInfo_.Select_ActiveSkillSlot = StoryStage_ContentSetting.SkillEquipIndex;
}

void UQVPlayerDataManager::SomethingToSay_Add(ESpeechState State)
{
	SomethingToSay_.Add(State);
}

bool UQVPlayerDataManager::SomethingToSay_HaveAndRemove(ESpeechState State)
{
	return SomethingToSay_.Remove(State) > 0;
}
