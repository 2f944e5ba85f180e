/*
 * Fills the header from whichever skill record is set, with the active skill tried before the
 * passive. Setting a record runs UpdateData, which draws the icon and the name and then goes on to
 * RefreshData for the two level texts. RefreshData also stands alone, so a host can call it after
 * a level change without loading the sprite again. The two Fx methods play their effect and leave
 * the texts as they are.
 */
#include "Ashenwarden/UI/Reinforce/WS_SkillBoxDetail.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Data_BSkill.h"
#include "Ashenwarden/UI/Controller/Data_Passive.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Engine/UMG/BUITween.h"

void UWS_SkillBox_Detail::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Skill, "img_Skill");
	B.Bind(txt_SkillName, "txt_SkillName");
	B.Bind(txt_Level, "txt_Level");
	B.Bind(txt_Awaken, "txt_Awaken");
	B.Bind(fx_Up, "fx_Up");
}

void UWS_SkillBox_Detail::SetData(UData_BSkill* Skill)
{
	pData_BSkill = Skill;
	UpdateData();
}

void UWS_SkillBox_Detail::SetData(UData_Passive* Passive)
{
	pData_Passive = Passive;
	UpdateData();
}

void UWS_SkillBox_Detail::UpdateData()
{
	// GetRow-style lookups with 0 need no level here, because the icon and the name come from the
	// skill's row alone. Without a row or its display row the method stops before RefreshData, so
	// the level texts are not touched either.
	const FSkillRow* Row = pData_BSkill ? pData_BSkill->GetBSkillTable(0) : pData_Passive ? pData_Passive->GetSkillTable(0) : nullptr;
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FSkillDTRow* DTRow = Row && Tables ? Tables->SkillDataTable_Find(Row->DataName) : nullptr;
	if (!DTRow)
	{
		return;
	}
	UUICommonDef::SetBrush(img_Skill, TSoftObjectPtr<UObject>(DTRow->Sprite), false);
	txt_SkillName->SetText(UStringMgr::GetSkillName(Row->SkillID));
	RefreshData();
}

void UWS_SkillBox_Detail::RefreshData()
{
	const FSkillRow* Row = nullptr;
	int32 Level = 0;
	int32 AwakenLevel = 0;
	if (const UData_BSkill* Skill = pData_BSkill.Get())
	{
		Row = Skill->GetBSkillTable(0);
		Level = Skill->GetSkillLevel();
		AwakenLevel = Skill->GetSkillAwakenLevel();
	}
	else if (const UData_Passive* Passive = pData_Passive.Get())
	{
		Row = Passive->GetSkillTable(0);
		Level = Passive->GetSkillLevel();
		AwakenLevel = Passive->GetSkillAwakenLevel();
	}
	if (!Row)
	{
		return;
	}
	txt_Level->SetText(FText::Format(UStringMgr::GetStringShort(TEXT("Lv.{0}")), FText::AsNumber(Level)));
	// Awaken level 0 has a text of its own; from level 1 on the number goes into the format
	// string, so level 3 fills its {0} with 3.
	txt_Awaken->SetText(AwakenLevel != 0 ? FText::Format(UStringMgr::GetStringShort(TEXT("{0}_Awaken")), FText::AsNumber(AwakenLevel))
										 : UStringMgr::GetStringShort(TEXT("NoneAwaken")));
}

void UWS_SkillBox_Detail::Fx_LevelUp()
{
	fx_Up->ActivateSystem(true);
}

void UWS_SkillBox_Detail::Fx_Awaken()
{
	// With the default values the text jumps to 1.5 times its size and shrinks back to normal
	// within 0.1 seconds. The remaining targets are the resting state: no offset, white, opaque
	// and unrotated.
	UBUITween::Create(txt_Awaken.Get(), TextAni_Duration, 0.f, false)
		.FromScale(FVector2D(TextAni_Scale, TextAni_Scale))
		.ToScale(FVector2D(1.0, 1.0))
		.ToTranslation(FVector2D(0.0, 0.0))
		.ToColor(FLinearColor(1.f, 1.f, 1.f, 1.f))
		.ToOpacity(1.f)
		.ToRotation(0.f)
		.Easing(EBUIEasingType::Linear)
		.Begin();
}
