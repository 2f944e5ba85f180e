#include "Ashenwarden/Table/TestOpponentPlayersTable.h"

const FTestOpponentPlayerRow* UTestOpponentPlayersTable::FindNearRank(int32 Rank) const
{
	if (RankMap.IsEmpty())
	{
		return nullptr;
	}
	if (const FTestOpponentPlayerRow* Row = RankMap.Find(Rank))
	{
		return Row;
	}
	// The bottom rank, so that the weakest opponent is met first and a one-row ladder still has an
	// opponent.
	return RankMap.Find(RankMap.Num());
}

void UTestOpponentPlayersTable::InitLoad()
{
	TableMap.Empty();
	RankMap.Empty();
}

void UTestOpponentPlayersTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FTestOpponentPlayerRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	NewRow.PlayerName = GetString(Row, TEXT("PlayerName"));
	NewRow.Level = GetInt(Row, TEXT("Level"));
	NewRow.WeaponID = GetInt(Row, TEXT("WeaponID"));
	NewRow.ArmorID = GetInt(Row, TEXT("ArmorID"));
	NewRow.PetID = GetInt(Row, TEXT("PetID"));
	NewRow.SoulID01 = GetInt(Row, TEXT("SoulID01"));
	NewRow.SoulID02 = GetInt(Row, TEXT("SoulID02"));
	NewRow.SoulID03 = GetInt(Row, TEXT("SoulID03"));
	NewRow.SoulID04 = GetInt(Row, TEXT("SoulID04"));
	NewRow.HP = GetBigInteger(Row, TEXT("HP"));
	NewRow.MP = GetInt64(Row, TEXT("MP"));
	NewRow.HP_Regen = GetFloat(Row, TEXT("HP_Regen"));
	NewRow.MP_Regen = GetFloat(Row, TEXT("MP_Regen"));
	NewRow.AttackPower = GetBigInteger(Row, TEXT("AttackPower"));
	NewRow.MagicPower = GetBigInteger(Row, TEXT("MagicPower"));
	NewRow.AttackSpeed = GetFloat(Row, TEXT("AttackSpeed"));
	NewRow.CriticalChance = GetFloat(Row, TEXT("CriticalChance"));
	NewRow.CriticalDamage = GetFloat(Row, TEXT("CriticalDamage"));
	NewRow.FatalChance = GetFloat(Row, TEXT("FatalChance"));
	NewRow.FatalDamage = GetFloat(Row, TEXT("FatalDamage"));
	NewRow.Accuracy = GetInt64(Row, TEXT("Accuracy"));
	NewRow.Dodge = GetInt64(Row, TEXT("Dodge"));
	NewRow.Skills = AwOpponentSkills::ReadSkills(Row, 1);
	if (TableMap.Contains(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
	}
	TableMap.Add(NewRow.ID, MoveTemp(NewRow));
}

void UTestOpponentPlayersTable::EndLoad()
{
	RankMap.Empty();
	const int32 NumRows = TableMap.Num();
	RankMap.Reserve(NumRows);
	int32 Position = 0;
	for (TPair<int32, FTestOpponentPlayerRow>& Pair : TableMap)
	{
		const int32 Rank = NumRows - Position++;
		Pair.Value.ID = Rank;
		RankMap.Add(Rank, Pair.Value);
	}
}
