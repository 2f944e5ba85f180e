/*
 * Resolves a copied skill entry to the table row of its awaken level, then uses that cached row to
 * find the skill's icon.
 */
#include "Ashenwarden/UI/Controller/Data_BSkill_View.h"

#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"

bool UData_BSkill_View::SetData(const FSkillInfo& Info)
{
	if (Info.ID == 0)
	{
		return false;
	}
	SkillInfo = Info;
	const UTableManager* Tables = UTableManager::_Instance.Get();
	// A miss stores null here, so the previous skill's row is not kept beside the new SkillInfo.
	Row_ = Tables ? Tables->SkillTable_Find_BySkillID(Info.ID, Info.AwakenLevel) : nullptr;
	return Row_ != nullptr;
}

TSoftObjectPtr<UPaperSprite> UData_BSkill_View::GetIcon_Sprite() const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FSkillDTRow* Row = Row_ && Tables ? Tables->SkillDataTable_Find(Row_->DataName) : nullptr;
	return Row ? TSoftObjectPtr<UPaperSprite>(Row->Sprite) : TSoftObjectPtr<UPaperSprite>();
}
