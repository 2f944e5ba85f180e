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

void UMissionPassesTable::RemoveFromGroup(const FMissionPassRow& Row)
{
	if (TArray<FMissionPassRow>* Group = GroupFor(Row.MissionKind, Row.Step, false))
	{
		Group->RemoveAll([&Row](const FMissionPassRow& Entry) { return Entry.ID == Row.ID; });
	}
}

void UMissionPassesTable::InitLoad()
{
	MissionPassesData_ = FMissionPassesData();
	Tables_.Empty();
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

	// A step given twice is kept once: the later row replaces the earlier one in the map and in its
	// group, so the screen never lists one step twice.
	if (const FMissionPassRow* Earlier = Tables_.Find(NewRow.ID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.ID);
		const FMissionPassRow Old = *Earlier;
		TArray<FMissionPassRow>* OldGroup = GroupFor(Old.MissionKind, Old.Step, false);
		TArray<FMissionPassRow>* NewGroup = GroupFor(NewRow.MissionKind, NewRow.Step, false);
		const int32 Index = OldGroup ? OldGroup->IndexOfByPredicate([&Old](const FMissionPassRow& R) { return R.ID == Old.ID; }) : INDEX_NONE;
		if (OldGroup && OldGroup == NewGroup && Index != INDEX_NONE)
		{
			(*OldGroup)[Index] = NewRow;
			Tables_.Add(NewRow.ID, NewRow);
			return;
		}
		RemoveFromGroup(Old);
	}
	Tables_.Add(NewRow.ID, NewRow);
	if (TArray<FMissionPassRow>* Group = GroupFor(NewRow.MissionKind, NewRow.Step, true))
	{
		Group->Add(NewRow);
	}
}
