// UData_OtherPlayerInfo: the record behind the other player's info popup. It keeps the profile the
// server sent and turns every owned equipment, soul, rune, artifact, booty and pet into an item
// record the popup's lists find by id. The client data manager holds one (Cache_OtherPlayerInfo)
// and hands it every profile in turn.
//
// The profile comes from the server: an entry the tables do not know gets no record (with a
// warning), and a negative count, level or awaken level reads as 0 (with a warning).
#pragma once

#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Ashenwarden/UI/Controller/Data_BSkill_View.h"
#include "Ashenwarden/UI/Controller/Data_Item.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UData_OtherPlayerInfo : public UObject
{
	AW_CLASS(UData_OtherPlayerInfo, UObject)

public:
	FOtherPlayerInfo OtherPlayerInfo_;
	TMap<int32, TObjectPtr<UData_Item>> Data_ItemList;
	TMap<int32, TObjectPtr<UData_BSkill_View>> Data_SkillList;

	// Keeps the profile, drops the records of the last one and builds the new ones.
	void Init(const FOtherPlayerInfo& Info);
	// The item records, in the fixed order: weapons, armors, accessories, belts, gloves, souls, runes,
	// then artifacts, booties and pets; a later entry of the same id replaces an earlier one, and an id
	// the item table does not know gets no record; then one skill record per owned skill the skill
	// table knows.
	void MakeData();
	// The record of the id; without one a new blank record (not kept) when bMakeBlank, else null.
	UData_Item* GetItemData(int32 ItemID, bool bMakeBlank);
	// The same for the skill records.
	UData_BSkill_View* GetSkillData(int32 SkillID, bool bMakeBlank);
	const FOtherPlayerInfo& GetOtherPlayerInfo() const { return OtherPlayerInfo_; }
};
