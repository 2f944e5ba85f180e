/*
 * Imports the treasure stages and resolves their monster names to character ids as the rows load.
 * InitLoad comes first, because it fills the name map the monster readers use. ReloadData comes
 * after the rows, because it collects pointers into Tables, which adding a row may move.
 */
#include "Ashenwarden/Table/TreasureStagesTable.h"

#include "Ashenwarden/Table/CharactersTable.h"

void UTreasureStagesTable::InitLoad()
{
	Tables.Empty();
	// The list is emptied with the map, as its pointers would otherwise outlive their rows.
	TableList_.Empty();
	// Names resolve only against the characters table of this import, never an earlier one's.
	CharacterIDs_.Empty();
	UCharactersTable* Characters = nullptr;
	AwStageRows::LoadCharacterIDs(UStagesTable::CharactersTablePath(), Characters, CharacterIDs_);
	CharactersTable_ = Characters;
}

void UTreasureStagesTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FTreasureStageInfoRow R;
	R.ID = GetInt(Row, TEXT("nID"));
	R.TimeLimit = float(GetInt(Row, TEXT("nTimeLimit")));
	R.HuntCount = float(GetInt(Row, TEXT("HuntCount")));
	AwStageRows::ReadMonsterStats(Row, R);
	R.Clear_RewardItems = AwStageRows::ReadItemPairs(Row, TEXT("szReward_ClearItems"));

	R.StageMonsters = AwStageRows::ReadStageMonsters(Row, CharacterIDs_, NumMonsterSlots);
	R.BossMonster = AwStageRows::ReadBossMonster(Row, CharacterIDs_);

	if (Tables.Contains(R.ID))
	{
		ReportDuplicateKey(TEXT("nID"), R.ID);
	}
	// A repeated nID is reported above, and the later row then replaces the earlier one.
	Tables.Add(R.ID, MoveTemp(R));
}

void UTreasureStagesTable::ReloadData()
{
	TableList_.Empty();
	TableList_.Reserve(Tables.Num());
	for (const TPair<int32, FTreasureStageInfoRow>& Pair : Tables)
	{
		TableList_.Add(&Pair.Value);
	}
}
