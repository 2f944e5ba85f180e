/*
 * Runs the page on which a skill is learned. SetData stores the record and UpdateData rebuilds the
 * material list, then picks the button that fits the player data's answer on whether the skill can
 * be awakened. Learning itself is left to the owner through OnLearnClicked, while merging
 * equipment is done here and followed by another UpdateData.
 */
#include "Ashenwarden/UI/Reinforce/WS_SkillLearn.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/UI/HUD/HUDWidgets.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"

namespace
{
	// Learning is taking awaken level 1.
	constexpr int32 LearnLevel = 1;
}

void UWS_SkillLearn::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ListView_Materials, "ListView_Materials");
	B.Bind(btn_Learn, "btn_Learn");
	B.Bind(btn_UpgradeAll, "btn_UpgradeAll");
	B.Bind(WS_QuestGuideDepth, "WS_QuestGuideDepth", false);
}

void UWS_SkillLearn::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Learn->OnClickDelegate.BindUObject(this, &UWS_SkillLearn::OnLearnButtonClicked);
	btn_UpgradeAll->OnClickDelegate.BindUObject(this, &UWS_SkillLearn::OnUpgradeAllButtonClicked);
}

void UWS_SkillLearn::SetData(UData_Skill_AwakenIndex* Data)
{
	pData_Skill = Data;
	UpdateData();
}

bool UWS_SkillLearn::UpdateData()
{
	MaterialList_.Reset();
	const UData_Skill_AwakenIndex* Record = pData_Skill.Get();
	const FSkillRow* Row = Record ? Record->GetRow() : nullptr;
	// False means there is no row to show; the list view and the buttons are then left untouched.
	if (!Row)
	{
		return false;
	}
	if (WS_QuestGuideDepth)
	{
		WS_QuestGuideDepth->SetSkillID(Row->SkillID);
	}
	for (UData_Skill_AwakenMaterialIndex* Material : AwSkillAwaken::MakeMaterials(this, *Record, *Row, LearnLevel))
	{
		MaterialList_.Add(Material);
	}
	ListView_Materials->SetListItems(MaterialList_);

	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// The answer decides which button has the place, and the two are never both shown by these
	// cases. Without player data, or with a code not listed, the buttons keep the state they had.
	switch (PlayerData ? PlayerData->Skill_IsAbleToAwakeLevelUp2(Row->SkillID) : ECommonErrCode::None)
	{
	case ECommonErrCode::Success:
		btn_Learn->SetVisibility(ESlateVisibility::Visible);
		// Enabling is explicit because an earlier pass may have ended in the case below, which
		// disables the same button.
		btn_Learn->SetButtonEnable(true);
		btn_UpgradeAll->SetVisibility(ESlateVisibility::Collapsed);
		break;
	case ECommonErrCode::NotMaxLevel:
	case ECommonErrCode::LackMoney:
		btn_Learn->SetVisibility(ESlateVisibility::Visible);
		btn_Learn->SetButtonEnable(false);
		btn_UpgradeAll->SetVisibility(ESlateVisibility::Collapsed);
		break;
	case ECommonErrCode::LackMaterial:
		btn_Learn->SetVisibility(ESlateVisibility::Collapsed);
		btn_UpgradeAll->SetVisibility(ESlateVisibility::Visible);
		break;
	default: break;
	}
	return true;
}

void UWS_SkillLearn::OnLearnButtonClicked(int32 ButtonIndex)
{
	if (pData_Skill)
	{
		OnLearnClicked.ExecuteIfBound(LearnLevel);
	}
}

void UWS_SkillLearn::OnUpgradeAllButtonClicked(int32 ButtonIndex)
{
	const UData_Skill_AwakenIndex* Record = pData_Skill.Get();
	// The row is taken at level 1 and not at the record's own AwakenLv, since learning is what the
	// materials are merged for.
	const FSkillRow* Row = Record ? Record->GetRowAt(LearnLevel) : nullptr;
	if (!Row)
	{
		return;
	}
	AwSkillAwaken::UpgradeAllMaterials(*Row);
	// The merge may have changed what the player holds, so the held amounts and the choice of
	// button are worked out again.
	UpdateData();
}
