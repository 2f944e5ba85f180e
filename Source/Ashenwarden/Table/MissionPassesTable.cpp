#include "Ashenwarden/Table/MissionPassesTable.h"

TArray<FMissionPassRow>* UMissionPassesTable::GroupFor(EMissionKind Kind, int32 Step, bool bCreate)
{
	FMissionPassesData& Data = MissionPassesData_;
	switch (Kind)
	{
	case EMissionKind::Battle:
		return &Data.Battles;
	case EMissionKind::Daily:
		return &Data.Daily;
	case EMissionKind::PointWeapon:
		return &Data.PointWeapons;
	case EMissionKind::PointAccessory:
		return &Data.PointAccessories;
	case EMissionKind::PointSoul:
		return &Data.PointSouls;
	case EMissionKind::Level:
	case EMissionKind::Occupation:
	{
		TMap<int32, FLevelMissionPass>& Pages = Kind == EMissionKind::Level ? Data.Levels : Data.Occupations;
		if (bCreate)
		{
			return &Pages.FindOrAdd(Step).Passes;
		}
		FLevelMissionPass* Page = Pages.Find(Step);
		return Page ? &Page->Passes : nullptr;
	}
	default:
		return nullptr;
	}
}

void UMissionPassesTable::InitLoad()
{
	// The rows by id stay: a second import replaces those it gives again and keeps the others.
	MissionPassesData_ = FMissionPassesData();
}

void UMissionPassesTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FMissionPassRow NewRow;
	NewRow.ID = GetInt(Row, TEXT("nID"));
	NewRow.MissionKind = GetEnum<EMissionKind>(Row, TEXT("EMissionKind"), TEXT("szMissionKind"));
	NewRow.Step = GetInt(Row, TEXT("nStep"));
	NewRow.Goal = GetInt(Row, TEXT("nGoal"));
	NewRow.FreeRewardItem = GetItemPair(Row, TEXT("szFree"));
	NewRow.PaidMoneyKind = GetEnum<EMoneyKind>(Row, TEXT("EMoneyKind"), TEXT("PaidMoneyKind"));
	NewRow.PaidRewardItem = GetItemPair(Row, TEXT("szPaid"));
	NewRow.PaidMissionKind = EMissionKind(uint8(uint8(NewRow.MissionKind) + 1));

	// A step given twice is stored once by id, with the later values, and listed in its group as
	// often as it is given.
	if (Tables_.Contains(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
	}
	Tables_.Add(NewRow.ID, NewRow);
	if (TArray<FMissionPassRow>* Group = GroupFor(NewRow.MissionKind, NewRow.Step, true))
	{
		Group->Add(NewRow);
	}
}
