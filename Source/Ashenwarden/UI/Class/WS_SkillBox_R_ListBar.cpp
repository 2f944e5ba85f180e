/*
 * Shows one skill of another player in a reusable list row. Each assigned item is kept in pData,
 * and Update_Data redraws the row from it, either filled or empty.
 */
#include "Ashenwarden/UI/Class/WS_SkillBox_R_ListBar.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/UI/Controller/Data_BSkill_View.h"
#include "Ashenwarden/UI/UICommonDef.h"

void UWS_SkillBox_R_ListBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_SkillIcon, "img_SkillIcon");
	B.Bind(txt_Awaken, "txt_Awaken");
	B.Bind(txt_Level, "txt_Level");
}

void UWS_SkillBox_R_ListBar::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	pData = Cast<UData_BSkill_View>(Item);
	Update_Data();
}

void UWS_SkillBox_R_ListBar::Update_Data()
{
	const UData_BSkill_View* Skill = pData.Get();
	if (!Skill || Skill->SkillInfo.ID == 0)
	{
		// The row may still show an earlier skill, so the empty case has to reset all three
		// widgets; returning early without this would leave old data visible.
		img_SkillIcon->SetVisibility(ESlateVisibility::Collapsed);
		txt_Level->SetText(FText::GetEmpty());
		txt_Awaken->SetText(FText::GetEmpty());
		return;
	}
	// Undoes the collapse of an earlier empty row. This visibility draws the icon but keeps it out
	// of hit testing, so it takes no clicks itself.
	img_SkillIcon->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	UUICommonDef::SetBrush(img_SkillIcon, TSoftObjectPtr<UObject>(Skill->GetIcon_Sprite().ToSoftObjectPath()), false);
	txt_Level->SetText(FText::Format(UStringMgr::GetStringShort(TEXT("Lv.{0}")), FText::AsNumber(Skill->SkillInfo.Level)));
	txt_Awaken->SetText(FText::Format(UStringMgr::GetStringShort(TEXT("{0}_Awaken")), FText::AsNumber(Skill->SkillInfo.AwakenLevel)));
}

FString UWS_SkillBox_R_ListBar::DescribeForDump() const
{
	// Uses the same test for an empty row as Update_Data, so the dump agrees with what is drawn.
	if (!pData || pData->SkillInfo.ID == 0)
	{
		return TEXT("empty");
	}
	return FString::Printf(TEXT("skill %d \"%s\" \"%s\""), pData->SkillInfo.ID, *txt_Level->GetText().ToString(),
		*txt_Awaken->GetText().ToString());
}
