/*
 * Lays each mission track out as two parallel lists, free rewards and paid rewards, filed under
 * neighbouring mission kinds. Init fills them from the table. The getters mark the records with
 * whether the pass is held and then hand out pointers into the lists, so the marks are only as
 * fresh as the last getter call. Pages are not stored: they are cut from a track by position,
 * counting from 0.
 */
#include "Ashenwarden/UI/Controller/Ctrl_MissionPass.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/MissionPassesTable.h"
#include "Ashenwarden/Table/MoniesTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	bool IsPassKind(EMissionKind Kind)
	{
		const int32 Value = int32(Kind);
		// Pass kinds are the even values from 2 to 24: 2 is one, 1 and 26 are not. Init files paid
		// records under Free + 1, so a free kind needs an odd value with its pass kind right after
		// it.
		return Value >= 2 && Value <= 24 && Value % 2 == 0;
	}

	EMoneyKind PassMoneyOf(EMissionKind Kind)
	{
		switch (Kind)
		{
		case EMissionKind::Battle_NeedPass: return EMoneyKind::BATTLE_PASS;
		case EMissionKind::Level_NeedPass: return EMoneyKind::LEVEL_PASS;
		case EMissionKind::Daily_NeedPass: return EMoneyKind::DAILY_PASS;
		case EMissionKind::Occupation_NeedPass: return EMoneyKind::OCCUPATION_PASS;
		case EMissionKind::Subjugate_NeedPass: return EMoneyKind::SUBJUGATE_PASS;
		case EMissionKind::Gold_NeedPass: return EMoneyKind::GOLD_PASS;
		case EMissionKind::WorldBoss_NeedPass: return EMoneyKind::WORLD_BOSS_PASS;
		case EMissionKind::Defense_NeedPass: return EMoneyKind::DEFENCE_PASS;
		case EMissionKind::Pvp_NeedPass: return EMoneyKind::PVP_PASS;
		case EMissionKind::PointWeapon_NeedPass: return EMoneyKind::ACHIEVEMENT_POINT_WEAPON_PASS;
		case EMissionKind::PointAccessory_NeedPass: return EMoneyKind::ACHIEVEMENT_POINT_ACCESSORY_PASS;
		case EMissionKind::PointSoul_NeedPass: return EMoneyKind::ACHIEVEMENT_POINT_SOUL_PASS;
		default: return EMoneyKind::None;
		}
	}

	bool IsPaged(EMissionKind Kind)
	{
		switch (Kind)
		{
		case EMissionKind::Level: case EMissionKind::Level_NeedPass:
		case EMissionKind::Occupation: case EMissionKind::Occupation_NeedPass:
		case EMissionKind::Subjugate: case EMissionKind::Subjugate_NeedPass:
			return true;
		default:
			return false;
		}
	}
}

void UCtrl_MissionPass::Init()
{
	// Every track is emptied in place and refilled: its storage stays where it is, so a record a
	// screen still holds reads the same mission of the rebuilt track (the table does not change).
	for (auto& Pair : MissionPassKinds_)
	{
		Pair.Value.MissionPasses.Reset();
	}
	LevelMaxPage_ = 1;
	OccupationMaxPage_ = 1;
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables)
	{
		return;
	}
	const FMissionPassesData& Data = Tables->GetMissionPasses();
	// One table row gives two records with the same id and goal: the free one carries no money
	// kind, the paid one the pass money and PassValue.
	auto AddPair = [this](const FMissionPassRow& Row, EMissionKind Free, EMoneyKind Pass, int32 PassValue) {
		FData_MissionPass Record;
		Record.SetData(Row.ID, Row.Goal, EMoneyKind::None, 1, Row.FreeRewardItem.ItemID, Row.FreeRewardItem.Count, Free, false);
		AddData(Record, Free);
		FData_MissionPass Paid;
		Paid.SetData(Row.ID, Row.Goal, Pass, PassValue, Row.PaidRewardItem.ItemID, Row.PaidRewardItem.Count, EMissionKind(int32(Free) + 1), false);
		AddData(Paid, EMissionKind(int32(Free) + 1));
	};
	auto AddList = [&](const TArray<FMissionPassRow>& Rows, EMissionKind Free) {
		// The first row's pass money is used for the whole list.
		const EMoneyKind Pass = Rows.Num() > 0 ? Rows[0].PaidMoneyKind : EMoneyKind::None;
		for (const FMissionPassRow& Row : Rows)
		{
			AddPair(Row, Free, Pass, 1);
		}
	};
	auto AddSteps = [&](const TMap<int32, FLevelMissionPass>& Steps, EMissionKind Free, EMoneyKind Pass, int32& MaxPage) {
		for (const auto& Step : Steps)
		{
			// The step's key is also the PassValue of its paid records; keys 1, 2 and 3 give a
			// maximum page of 3. Rows are appended in the order of Steps, and since pages are cut
			// by position, that order decides which step a page shows.
			MaxPage = FMath::Max(MaxPage, Step.Key);
			for (const FMissionPassRow& Row : Step.Value.Passes)
			{
				AddPair(Row, Free, Pass, Step.Key);
			}
		}
	};
	AddList(Data.Daily, EMissionKind::Daily);
	AddList(Data.Battles, EMissionKind::Battle);
	AddSteps(Data.Occupations, EMissionKind::Occupation, EMoneyKind::OCCUPATION_PASS, OccupationMaxPage_);
	AddSteps(Data.Levels, EMissionKind::Level, EMoneyKind::LEVEL_PASS, LevelMaxPage_);
	AddList(Data.PointWeapons, EMissionKind::PointWeapon);
	AddList(Data.PointAccessories, EMissionKind::PointAccessory);
	AddList(Data.PointSouls, EMissionKind::PointSoul);
}

void UCtrl_MissionPass::AddData(const FData_MissionPass& Data, EMissionKind Kind)
{
	MissionPassKinds_.FindOrAdd(Kind).MissionPasses.Add(Data);
}

int32 UCtrl_MissionPass::GetNeedPassCount(EMissionKind Kind) const
{
	// -1 means there is no pass to count, 0 that none is held. Callers test for more than 0 or
	// more than the page number, so both read as not held.
	if (!IsPassKind(Kind))
	{
		return -1;
	}
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FMoneyRow* Row = Tables ? Tables->MoneyTable_FindCategory(PassMoneyOf(Kind)) : nullptr;
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!Row || Row->ID == 0 || !PlayerData)
	{
		return -1;
	}
	QVUnitCount Held(int64(0));
	PlayerData->Item_GetCount(Held, Row->ID);
	// Clamped because a plain cast would garble a large count: 3000000000 becomes 2147483647.
	return int32(FMath::Clamp<int64>(Held.ToInt64Saturated(), MIN_int32, MAX_int32));
}

TArray<FData_MissionPass>* UCtrl_MissionPass::GetMissionsByMissionKind(EMissionKind Kind)
{
	FDataMissionPassKind* Track = MissionPassKinds_.Find(Kind);
	if (!Track)
	{
		return nullptr;
	}
	// A free kind gets -1 here, so this overload marks its records false, while the paged one
	// marks the records of its page true.
	const bool bHeld = GetNeedPassCount(Kind) > 0;
	for (FData_MissionPass& Record : Track->MissionPasses)
	{
		Record.SetPassFree(bHeld);
	}
	return &Track->MissionPasses;
}

TArray<FData_MissionPass*> UCtrl_MissionPass::GetMissionsByMissionKind(EMissionKind Kind, int32 Page)
{
	TArray<FData_MissionPass*> Result;
	FDataMissionPassKind* Track = MissionPassKinds_.Find(Kind);
	if (!Track || Page < 0)
	{
		return Result;
	}
	const int32 Held = GetNeedPassCount(Kind);
	for (FData_MissionPass& Record : Track->MissionPasses)
	{
		Record.SetPassFree(Held > 0);
	}
	const int32 Per = GetCountPerPage(Kind);
	// With 20 per page and 45 records, page 2 covers indices 40 to 44 and page 3 is empty. The
	// product is taken in 64 bits so that a huge page number cannot overflow.
	const int64 Start = int64(Per) * Page;
	const int64 End = FMath::Min<int64>(Start + Per, Track->MissionPasses.Num());
	// A free track is always open; a pass track only with more passes than the page's number. A pass
	// without a money row (-1) is not held.
	const bool bFlag = !IsPassKind(Kind) || Held > Page;
	for (int64 Index = Start; Index < End; ++Index)
	{
		FData_MissionPass& Record = Track->MissionPasses[int32(Index)];
		// Replaces the track-wide mark set above: with 2 passes held, pages 0 and 1 of a pass
		// track are open and page 2 is not.
		Record.SetPassFree(bFlag);
		// Points into the track's own array, so the pointer holds only until AddData makes that
		// array grow.
		Result.Add(&Record);
	}
	return Result;
}

int32 UCtrl_MissionPass::GetCountPerPage(EMissionKind Kind) const
{
	switch (Kind)
	{
	case EMissionKind::Level: case EMissionKind::Level_NeedPass: return LevelCountPerPage_;
	case EMissionKind::Occupation: case EMissionKind::Occupation_NeedPass: return OccupationCountPerPage_;
	case EMissionKind::Subjugate: case EMissionKind::Subjugate_NeedPass: return SubjugateCountPerPage_;
	default: return 1;
	}
}

int32 UCtrl_MissionPass::GetMaxPage(EMissionKind Kind) const
{
	switch (Kind)
	{
	case EMissionKind::Occupation: case EMissionKind::Occupation_NeedPass: return OccupationMaxPage_;
	case EMissionKind::Level: case EMissionKind::Level_NeedPass: return LevelMaxPage_;
	default: return 1;
	}
}

int32 UCtrl_MissionPass::GetTabCountPerMissionCount(EMissionKind Kind)
{
	const int32 Per = GetCountPerPage(Kind);
	if (Per < 1 && IsPaged(Kind))
	{
		return 0;
	}
	// Fetching the whole track marks all its records again, so ask for the page count before
	// fetching a page, not after.
	TArray<FData_MissionPass>* Track = GetMissionsByMissionKind(Kind);
	if (!Track || Per < 1)
	{
		return 0;
	}
	// Rounds up: 45 records at 20 per page give 2 + 1 = 3 pages, 40 records give 2.
	return Track->Num() / Per + (Track->Num() % Per != 0 ? 1 : 0);
}

// The result is true on both paths and does not tell whether anything was claimed.
bool UCtrl_MissionPass::CheckOpenCondition()
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!PlayerData)
	{
		return true;
	}
	// Each track completes by its own measure (the player data's progress checks): today's monster
	// kills for all completed level and stage goals by a kill count. The claims then follow the pass
	// the player holds.
	PlayerData->MissionPasses_Process();
	for (auto& Pair : MissionPassKinds_)
	{
		for (const FData_MissionPass& Record : Pair.Value.MissionPasses)
		{
			if (Record.CanTake())
			{
				Record.SetFinish(true, false);
			}
		}
	}
	return true;
}
