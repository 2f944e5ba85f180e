/*
 * Resolves one skill of a soul in a chain of table lookups and writes the result to an icon and
 * two texts. The index picks a key from the row's map of skill to awaken level, that pair finds
 * the skill row, and the skill row's data name finds the row with the sprite. The widgets are
 * written only after the last lookup has succeeded.
 */
#include "Ashenwarden/UI/Aide/WS_SoulSkill.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Data_Soul.h"
#include "Ashenwarden/UI/UICommonDef.h"

void UWS_SoulSkill::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_SkillIcon, "img_SkillIcon");
	B.Bind(txt_Title, "txt_Title");
	B.Bind(txt_Desc, "txt_Desc");
}

bool UWS_SoulSkill::SetData(const UData_Soul* Soul, int32 Index)
{
	const FSoulInfoRow* Row = Soul ? Soul->GetRow() : nullptr;
	if (!Row)
	{
		return false;
	}
	TArray<int32> Keys;
	Row->Skill_ID_AwakenLevel.GetKeys(Keys);
	if (Index < 0 || Index >= Keys.Num())
	{
		return false;
	}
	// The index follows the order GetKeys returns. With the map {501: 1, 502: 3}, index 1 gives
	// skill 502 at awaken level 3.
	const int32 SkillID = Keys[Index];
	const int32 AwakenLevel = Row->Skill_ID_AwakenLevel.FindRef(SkillID);
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const UStringMgr* Strings = UStringMgr::_Instance.Get();
	if (AwakenLevel == 0 || !Tables || !Strings)
	{
		return false;
	}
	const FSkillRow* Skill = Tables->SkillTable_Find_BySkillID(SkillID, AwakenLevel);
	// A non-null Data also proves Skill non-null, which the description lines below rely on.
	const FSkillDTRow* Data = Skill ? Tables->SkillDataTable_Find(Skill->DataName) : nullptr;
	if (!Data)
	{
		return false;
	}
	UUICommonDef::SetBrush(img_SkillIcon.Get(), TSoftObjectPtr<UObject>(Data->Sprite), true);
	txt_Title->SetText(UStringMgr::GetSkillName(SkillID));
	const FText Desc = Strings->GetStringTableByText(FName(TEXT("/Game/StringTables/SkillDescStrings.SkillDescStrings")), Skill->DescStringID);
	txt_Desc->SetText(Skill->GetTextDataParser(Desc, 0));
	return true;
}

FString UWS_SoulSkill::DescribeForDump() const
{
	return FString::Printf(TEXT("skill \"%s\""), *txt_Title->GetText().ToString());
}
