/*
 * Shows one skill record in a small box and reports a click on it. SetItemData is the common way
 * in, called by a host directly or through the list's NativeOnListItemObjectSet; it stores the
 * record and redraws through Update_Data. Update_State redoes the equipped mark alone. The slot
 * group that mark tests is static and so shared by every box: after it changes, each visible box
 * needs an Update_State call.
 */
#include "Ashenwarden/UI/Reinforce/WS_SkillBoxName.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/HUD/HUDWidgets.h"
#include "Ashenwarden/UI/UICommonDef.h"

int32 UWS_SkillBox_Name::s_nFocus_SkillSlotID_ = 0;

void UWS_SkillBox_Name::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_SkillIcon, "img_SkillIcon");
	B.Bind(img_EquipOn, "img_EquipOn");
	B.Bind(txt_Level, "txt_Level");
	B.Bind(txt_SkillName, "txt_SkillName");
	B.Bind(btn_Button, "btn_Button");
	B.Bind(WS_QuestGuideDepth, "WS_QuestGuideDepth", false);
}

void UWS_SkillBox_Name::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// AddUnique keeps one binding even if this were to run again, so a click is reported once.
	btn_Button->OnClicked.AddUnique(this, &UWS_SkillBox_Name::Btn_Clicked);
}

void UWS_SkillBox_Name::Btn_Clicked()
{
	OnSkillBoxClicked.ExecuteIfBound(pData_.Get());
}

void UWS_SkillBox_Name::SetEquipSlot(bool bSlot)
{
	bEquipSlot_ = bSlot;
	// A slot box points at no skill for the guide quests.
	if (bSlot && WS_QuestGuideDepth)
	{
		WS_QuestGuideDepth->SetEnable(false);
	}
}

void UWS_SkillBox_Name::SetItemData(UData_BSkill* Skill)
{
	pData_ = Skill;
	// The guide pointer takes its skill ID here, before the redraw. A slot box is left out, which
	// is why a host calls SetEquipSlot before it hands over the first record.
	if (Skill && !bEquipSlot_ && WS_QuestGuideDepth)
	{
		WS_QuestGuideDepth->SetSkillID(Skill->GetSkillID());
	}
	Update_Data();
}

void UWS_SkillBox_Name::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	SetItemData(Cast<UData_BSkill>(Item));
}

void UWS_SkillBox_Name::Update_Data()
{
	UData_BSkill* Skill = pData_.Get();
	if (!Skill)
	{
		img_SkillIcon->SetVisibility(ESlateVisibility::Collapsed);
		img_EquipOn->SetVisibility(ESlateVisibility::Collapsed);
		txt_Level->SetText(FText::GetEmpty());
		txt_SkillName->SetText(FText::GetEmpty());
		return;
	}
	const FSkillRow* Row = Skill->GetBSkillTable(0);
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FSkillDTRow* DTRow = Row && Tables ? Tables->SkillDataTable_Find(Row->DataName) : nullptr;
	if (DTRow)
	{
		img_SkillIcon->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		UUICommonDef::SetBrush(img_SkillIcon, TSoftObjectPtr<UObject>(DTRow->Sprite), false);
	}
	txt_Level->SetText(FText::Format(UStringMgr::GetStringShort(TEXT("Lv.{0}")), FText::AsNumber(Skill->GetSkillLevel())));
	txt_SkillName->SetText(UStringMgr::GetSkillName(Skill->GetSkillID()));
	Update_State();
	// A skill that can't be used yet still shows its level and name, but its icon and name are
	// drawn disabled and its button takes no click, so OnSkillBoxClicked doesn't fire for it.
	const bool bOwned = Skill->IsCanUse();
	img_SkillIcon->SetIsEnabled(bOwned);
	btn_Button->SetIsEnabled(bOwned);
	txt_SkillName->SetIsEnabled(bOwned);
}

void UWS_SkillBox_Name::Update_State()
{
	const UData_BSkill* Skill = pData_.Get();
	// The tests run from left to right, so an empty box never reaches IsEquip and has its mark
	// hidden.
	const bool bShow = bShowEquipMark && Skill && Skill->IsEquip(s_nFocus_SkillSlotID_, pEquipInfo);
	img_EquipOn->SetVisibility(bShow ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
}
