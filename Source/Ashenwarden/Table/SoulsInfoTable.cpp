/*
 * Reads soul rows from JSON into a map keyed by soul ID. InitLoad empties the map, and
 * LoadTableElement then fills one record per row, using the paired-number helpers for the skill
 * and item lists and the shared stat slot reader for the two stat maps. Problems in a row's pairs,
 * ID or uniqueness are reported, but the row is still stored.
 */
#include "Ashenwarden/Table/SoulsInfoTable.h"

#include "Ashenwarden/Core/QVConvert_IDUtil.h"
#include "Ashenwarden/Table/StatSlots.h"

namespace
{
	// "#"-joined numbers taken in pairs; a last number without partner is ignored (and said).
	TArray<int32> ReadPairedNumbers(const FJsonObject* Row, const FString& Key)
	{
		TArray<int32> Values = UQVTableBase::GetIntSplit(Row, Key);
		if (Values.Num() % 2 != 0)
		{
			UQVTableBase::ReportCellError(Key, FString::Printf(TEXT("the last number (%d) has no partner and is ignored"), Values.Last()));
			// An odd count means at least one value, so both Last and Pop have an element to work
			// on. Callers can therefore rely on an even count.
			Values.Pop();
		}
		return Values;
	}

	// Values 11, 5, 12, 3 become five of item 11 and three of item 12. The same layout serves the
	// upgrade and the awakening lists.
	TArray<FUpgradeNeedItem> ReadNeedItems(const FJsonObject* Row, const FString& Key)
	{
		const TArray<int32> Values = ReadPairedNumbers(Row, Key);
		TArray<FUpgradeNeedItem> Out;
		Out.Reserve(Values.Num() / 2);
		for (int32 I = 0; I + 1 < Values.Num(); I += 2)
		{
			Out.Add(FUpgradeNeedItem(Values[I], int64(Values[I + 1])));
		}
		return Out;
	}
}

void USoulsInfoTable::InitLoad()
{
	Tables_.Empty();
}

void USoulsInfoTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FSoulInfoRow NewRow;
	NewRow.nID = GetInt(Row, TEXT("nID"));
	NewRow.Kind = GetInt(Row, TEXT("nSoulKind"));
	NewRow.Grade = GetInt(Row, TEXT("nSoulGrade"));
	NewRow.NameKor = GetString(Row, TEXT("szNameKor"));
	NewRow.DataName = GetName2(Row, TEXT("szDataName"));
	NewRow.ItemID = GetInt(Row, TEXT("nItemID"));
	NewRow.CharacterID = GetInt(Row, TEXT("nCharacterID"));
	NewRow.MaxLevel = GetInt(Row, TEXT("nMaxLv"));
	NewRow.EquipCost = GetInt(Row, TEXT("nEquipCost"));
	NewRow.FollowType = GetInt(Row, TEXT("nFollowType"));
	NewRow.FollowRange = GetInt(Row, TEXT("nFollowRange"));
	NewRow.AttackRange = GetInt(Row, TEXT("nAttackRange"));
	NewRow.Desc = GetString(Row, TEXT("szDesc"));
	NewRow.MainSkillID = GetInt(Row, TEXT("nMainSkillID"));
	const TArray<int32> Skills = ReadPairedNumbers(Row, TEXT("szSkill_ID_Lvs"));
	for (int32 I = 0; I + 1 < Skills.Num(); I += 2)
	{
		// The skill ID is the map key, so a skill listed twice in the cell keeps only its last
		// awaken level.
		NewRow.Skill_ID_AwakenLevel.Add(Skills[I], Skills[I + 1]);
	}
	NewRow.UpgradeNeedItems = ReadNeedItems(Row, TEXT("szUpgradeNeedItems"));
	NewRow.MaxAwakeLevel = GetInt(Row, TEXT("MaxAwakeLevel"));
	NewRow.AwakeNeedItems = ReadNeedItems(Row, TEXT("szAwakeNeedItems"));
	NewRow.Sprite = GetString(Row, TEXT("szSpritePath"));
	// Owned and equipped stats go through the same reader and differ only in their value and type
	// columns and in the map they fill, with up to NumStatSlots slots each.
	AwStatSlots::ReadStatSlots(Row, TEXT("ESoulStat"), TEXT("nPossessValue"), TEXT("szPossessType"), NumStatSlots, NewRow.Possess_Stats);
	AwStatSlots::ReadStatSlots(Row, TEXT("ESoulStat"), TEXT("nEquipValue"), TEXT("szEquipType"), NumStatSlots, NewRow.Equip_Stats);

	// Kind and grade are also encoded in the ID: kind 3 with grade 5 belongs to ID 2305. A
	// mismatch is only reported, and a row whose kind is 0 or less is not compared.
	if (NewRow.Kind > 0 && NewRow.nID != UQVConvert_IDUtil::Soul_GetID(NewRow.Kind, NewRow.Grade))
	{
		ReportRowWarning(FString::Printf(TEXT("soul %d has kind %d and grade %d, whose id is %d; the game takes kind and grade from the id"),
			NewRow.nID, NewRow.Kind, NewRow.Grade, UQVConvert_IDUtil::Soul_GetID(NewRow.Kind, NewRow.Grade)));
	}
	if (Tables_.Contains(NewRow.nID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.nID);
	}
	// The row is moved into the map, so this has to stay the last use of NewRow.
	Tables_.Add(NewRow.nID, MoveTemp(NewRow));
}
