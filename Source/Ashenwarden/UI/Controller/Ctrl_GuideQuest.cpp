/*
 * Turns the current guide quest into what the HUD shows and moves its state on. Each getter
 * fetches the current row afresh through CurrentRow, and GetFTextQuestExp fills the description's
 * placeholders with GetParam, which reads the row's two numbers according to the quest kind. The
 * name helpers go through the client data manager's skill controllers or the player data, and a
 * missing link on the way yields an empty string or null rather than an error.
 */
#include "Ashenwarden/UI/Controller/Ctrl_GuideQuest.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/GuideQuestsInfoTable.h"
#include "Ashenwarden/Table/GuideQuestsTextInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_BSkill.h"
#include "Ashenwarden/UI/Controller/Ctrl_Passive.h"
#include "Ashenwarden/UI/Controller/Data_BSkill.h"
#include "Ashenwarden/UI/Controller/Data_Passive.h"

namespace
{
	// Null stands both for no player data and for no current quest, so callers need a single
	// check.
	const FGuideQuestInfoRow* CurrentRow()
	{
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		return PlayerData ? PlayerData->GuideQuest_GetCurrentRow() : nullptr;
	}

	FString ActiveSkillName(int32 SkillID)
	{
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		const UCtrl_BSkill* Skills = Client ? Client->CtrlBSkill.Get() : nullptr;
		const UData_BSkill* Skill = Skills ? Skills->FindBSkill(SkillID) : nullptr;
		return Skill ? Skill->GetName_Text(false).ToString() : FString();
	}

	FString PassiveSkillName(int32 SkillID)
	{
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		const UCtrl_Passive* Passives = Client ? Client->CtrlPassive.Get() : nullptr;
		const UData_Passive* Passive = Passives ? Passives->FindDataPassive(SkillID) : nullptr;
		return Passive ? Passive->GetName_Text(false).ToString() : FString();
	}

	FString ItemName(int32 ItemID)
	{
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		return PlayerData ? PlayerData->Item_GetName(ItemID).ToString() : FString();
	}
}

void UCtrl_GuideQuest::Init()
{
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		PlayerData->GuideQuest_Init();
	}
}

EGuideQuestState UCtrl_GuideQuest::GetQuestState() const
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	return PlayerData ? PlayerData->GuideQuest_GetState() : EGuideQuestState::None;
}

bool UCtrl_GuideQuest::SetNextQuestState()
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!PlayerData)
	{
		return false;
	}
	// Two calls are needed to get through a quest: the first turns Progressing into Complete, the
	// second turns Complete into Finish. With quest id 7, the id becomes 8 on the second call
	// only, and only that call returns true.
	switch (PlayerData->GuideQuest_GetState())
	{
	case EGuideQuestState::Progressing:
		PlayerData->GuideQuest_SetState(EGuideQuestState::Complete);
		return false;
	case EGuideQuestState::Complete:
		if (FGameData* Record = UClientDataManager::GetGameData())
		{
			// The id moves on before the state is set, so whatever GuideQuest_SetState reads from
			// the record is already the next quest's id.
			Record->GuideQuest_.ID += 1;
		}
		PlayerData->GuideQuest_SetState(EGuideQuestState::Finish);
		return true;
	// Finish lands here too, so further calls leave the id alone until something else sets the
	// state.
	default:
		return false;
	}
}

FText UCtrl_GuideQuest::GetFTextQuestExp() const
{
	const FGuideQuestInfoRow* Row = CurrentRow();
	if (!Row)
	{
		return FText();
	}
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FGuideQuestTextInfoRow* Text = Tables ? Tables->GuideQuestTextInfo_Find(Row->GuideQuestKind) : nullptr;
	// Only Param chooses the text. When it is 0, the second text is returned as it stands,
	// whatever Param2 holds.
	if (Row->Param == 0)
	{
		return Text ? Text->GetExp2() : FText();
	}
	FString Line = Text ? Text->GetExp1().ToString() : FString();
	// This is plain string replacement, so an empty parameter simply removes its placeholder and
	// other braces in the text stay untouched.
	Line = Line.Replace(TEXT("{0}"), *GetParam(0), ESearchCase::CaseSensitive);
	Line = Line.Replace(TEXT("{1}"), *GetParam(1), ESearchCase::CaseSensitive);
	return FText::FromString(Line);
}

FString UCtrl_GuideQuest::GetParam(int32 Index) const
{
	const FGuideQuestInfoRow* Row = CurrentRow();
	if (!Row || (Index != 0 && Index != 1))
	{
		return FString();
	}
	const int32 P = Row->Param;
	const int32 P2 = Row->Param2;
	const bool bFirst = Index == 0;
	// Only the number asked for is tested: Param 0 with Param2 5 is empty for index 0 but goes on
	// to the switch for index 1.
	if (bFirst ? P == 0 : P2 == 0)
	{
		return FString();
	}
	switch (Row->GuideQuestKind)
	{
	case EGuideQuestKind::Skill_Level:
	case EGuideQuestKind::Skill_AddLevel:
	case EGuideQuestKind::Skill_RegShortCut:
		return bFirst ? ActiveSkillName(P) : FString();
	case EGuideQuestKind::Skill_Learn:
	case EGuideQuestKind::Skill_Awake:
		// For these kinds the second number is an item id, not a skill id.
		return bFirst ? ActiveSkillName(P) : ItemName(P2);
	case EGuideQuestKind::Passive_Level:
	case EGuideQuestKind::Passive_AddLevel:
		return bFirst ? PassiveSkillName(P) : FString();
	case EGuideQuestKind::Rune_AddLevel:
	case EGuideQuestKind::Rune_AddAwakenLevel:
	case EGuideQuestKind::Pet_Equip:
	case EGuideQuestKind::Item_Exist:
	case EGuideQuestKind::Item_Use:
	case EGuideQuestKind::Item_Buy:
	case EGuideQuestKind::Make_Item:
		return ItemName(bFirst ? P : P2);
	case EGuideQuestKind::Stage_MoveTo:
		// The stage is packed as chapter times 100 plus number, so 1203 reads "12-3" and 1210
		// reads "12-10", without zero padding.
		return bFirst ? FString::Printf(TEXT("%d-%d"), P / 100, P % 100) : FString();
	case EGuideQuestKind::Advancement:
		return bFirst ? FString::Printf(TEXT("%d"), P) : FString();
	default:
		return FString();
	}
}

int32 UCtrl_GuideQuest::GetRewardItemID() const
{
	const FGuideQuestInfoRow* Row = CurrentRow();
	// Reads the same first entry as GetRewardItemCount, so the id and the count belong together;
	// further rewards of the row are not reported.
	return Row && Row->RewardItems.Num() > 0 ? Row->RewardItems[0].ItemID : 0;
}

int64 UCtrl_GuideQuest::GetRewardItemCount() const
{
	const FGuideQuestInfoRow* Row = CurrentRow();
	return Row && Row->RewardItems.Num() > 0 ? int64(Row->RewardItems[0].Count) : 0;
}
