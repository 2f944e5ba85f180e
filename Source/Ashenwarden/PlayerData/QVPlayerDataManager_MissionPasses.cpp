// Mission passes: the step states of the pass ladders, their progress, claims, red dots and resets.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Manager/ClientDataManager.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Table/MissionPassesTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	using FStateMap = TMap<int32, EMissionState>;

	constexpr uint8 FirstKind = uint8(EMissionKind::Battle);
	constexpr uint8 LastKind = uint8(EMissionKind::PointSoul_NeedPass);

	// The state map of each kind, kind K at index K - 1.
	constexpr FStateMap FMissionPassesInfo::* KindMaps[] = {
		&FMissionPassesInfo::Battle_Free_MissionStates,
		&FMissionPassesInfo::Battle_Paid_MissionStates,
		&FMissionPassesInfo::Level_Free_MissionStates,
		&FMissionPassesInfo::Level_Paid_MissionStates,
		&FMissionPassesInfo::Daily_Free_MissionStates,
		&FMissionPassesInfo::Daily_Paid_MissionStates,
		&FMissionPassesInfo::Occupation_Free_MissionStates,
		&FMissionPassesInfo::Occupation_Paid_MissionStates,
		&FMissionPassesInfo::Subjugate_Free_MissionStates,
		&FMissionPassesInfo::Subjugate_Paid_MissionStates,
		&FMissionPassesInfo::Gold_Free_MissionStates,
		&FMissionPassesInfo::Gold_Paid_MissionStates,
		&FMissionPassesInfo::WorldBoss_Free_MissionStates,
		&FMissionPassesInfo::WorldBoss_Paid_MissionStates,
		&FMissionPassesInfo::Defense_Free_MissionStates,
		&FMissionPassesInfo::Defense_Paid_MissionStates,
		&FMissionPassesInfo::Pvp_Free_MissionStates,
		&FMissionPassesInfo::Pvp_Paid_MissionStates,
		&FMissionPassesInfo::PointWeapon_Free_MissionStates,
		&FMissionPassesInfo::PointWeapon_Paid_MissionStates,
		&FMissionPassesInfo::PointAccessory_Free_MissionStates,
		&FMissionPassesInfo::PointAccessory_Paid_MissionStates,
		&FMissionPassesInfo::PointSoul_Free_MissionStates,
		&FMissionPassesInfo::PointSoul_Paid_MissionStates,
	};
	static_assert(std::size(KindMaps) == LastKind);

	bool IsStoredKind(EMissionKind Kind)
	{
		return uint8(Kind) >= FirstKind && uint8(Kind) <= LastKind;
	}

	// Odd kinds are free tracks; so are None and the values above the last kind.
	bool IsFreeKind(EMissionKind Kind)
	{
		return !IsStoredKind(Kind) || (uint8(Kind) % 2) == 1;
	}

	FStateMap* FindStates(FMissionPassesInfo& Info, EMissionKind Kind)
	{
		return IsStoredKind(Kind) ? &(Info.*KindMaps[uint8(Kind) - 1]) : nullptr;
	}

	const FStateMap* FindStates(const FMissionPassesInfo& Info, EMissionKind Kind)
	{
		return IsStoredKind(Kind) ? &(Info.*KindMaps[uint8(Kind) - 1]) : nullptr;
	}

	const UTableManager* Tables()
	{
		return UTableManager::_Instance.Get();
	}

	const FMissionPassRow* FindRow(int32 Id)
	{
		const UTableManager* Manager = Tables();
		return Manager ? Manager->MissionPass_Find(Id) : nullptr;
	}

	const FMissionPassesData& PassRows()
	{
		static const FMissionPassesData Empty;
		const UTableManager* Manager = Tables();
		return Manager ? Manager->GetMissionPasses() : Empty;
	}

	const FString FreePassReason(TEXT("mission_free_pass"));
	const FString PaidLevelPassReason(TEXT("mission_paid_level_pass"));
	const FString PaidPassReason(TEXT("mission_paid_pass"));

	// The three achievement point passes: their free and paid kinds, their rows and flag money.
	struct FPointPass
	{
		EMissionKind FreeKind;
		EMissionKind PaidKind;
		TArray<FMissionPassRow> FMissionPassesData::* Rows;
		EMoneyKind PassMoney;
		const TCHAR* Reason;
	};
	const FPointPass PointPasses[] = {
		{EMissionKind::PointWeapon, EMissionKind::PointWeapon_NeedPass, &FMissionPassesData::PointWeapons,
			EMoneyKind::ACHIEVEMENT_POINT_WEAPON_PASS, TEXT("point_weapon_pass")},
		{EMissionKind::PointAccessory, EMissionKind::PointAccessory_NeedPass, &FMissionPassesData::PointAccessories,
			EMoneyKind::ACHIEVEMENT_POINT_ACCESSORY_PASS, TEXT("point_accessory_pass")},
		{EMissionKind::PointSoul, EMissionKind::PointSoul_NeedPass, &FMissionPassesData::PointSouls,
			EMoneyKind::ACHIEVEMENT_POINT_SOUL_PASS, TEXT("point_soul_pass")},
	};
}

// The held amount of a money kind as an int32 (saturated, 0 without an entry).
static int32 HeldInt32(const UQVPlayerDataManager& PlayerData, EMoneyKind Kind)
{
	QVUnitCount Held;
	if (!PlayerData.Money_GetCount(Held, Kind))
	{
		return 0;
	}
	return int32(FMath::Clamp<int64>(Held.ToInt64Saturated(), MIN_int32, MAX_int32));
}

EMissionState UQVPlayerDataManager::MissionPasses_GetState(EMissionKind Kind, int32 Id) const
{
	const FStateMap* States = FindStates(GetGameData().MissionPasses_, Kind);
	const EMissionState* State = States ? States->Find(Id) : nullptr;
	return State ? *State : EMissionState::ING;
}

void UQVPlayerDataManager::MissionPasses_SetState(EMissionKind Kind, int32 Id, EMissionState State)
{
	const FMissionPassRow* Row = FindRow(Id);
	// A kind that is neither of the step's tracks would pay or store the step under another pass.
	if (!Row || uint8(State) > uint8(EMissionState::Finish) || (Kind != Row->MissionKind && Kind != Row->PaidMissionKind))
	{
		return;
	}
	const bool bFree = IsFreeKind(Kind);
	if (State == EMissionState::Finish && !bServer_)
	{
		MissionPass_TakeItem(Id, bFree, EMissionState::Finish);
	}
	// Paying every Finish would pay a repeated or replayed claim twice: a claim already paid is not
	// paid again.
	if (State == EMissionState::Finish && bServer_ && MissionPasses_GetState(Kind, Id) != EMissionState::Finish)
	{
		// A reward row's count below 1 would take the item instead of granting it.
		const auto Grant = [this](const FUpgradeNeedItem& Reward, const FString& Reason)
		{
			if (Reward.Count > 0)
			{
				Item_AddCount(Reward.ItemID, QVUnitCount(Reward.Count), Reason);
			}
		};
		if (bFree)
		{
			Grant(Row->FreeRewardItem, FreePassReason);
		}
		else
		{
			const bool bLevelPass = Kind == EMissionKind::Level_NeedPass;
			if (HeldInt32(*this, Row->PaidMoneyKind) < (bLevelPass ? Row->Step : 1))
			{
				return;
			}
			Grant(Row->PaidRewardItem, bLevelPass ? PaidLevelPassReason : PaidPassReason);
		}
	}
	if (FStateMap* States = FindStates(GetGameData().MissionPasses_, Kind))
	{
		States->Add(Id, State);
	}
}

// Advances the reached steps of the free tracks; the paid tracks are advanced by the pass screens'
// view records.
void UQVPlayerDataManager::MissionPasses_Process()
{
	const FMissionPassesData& Rows = PassRows();
	const auto Advance = [this](const TArray<FMissionPassRow>& List, int64 Value)
	{
		for (const FMissionPassRow& Row : List)
		{
			// The goal first: the red dots run this every frame, and most steps are not reached.
			if (Value < Row.Goal || !FindRow(Row.ID))
			{
				continue;
			}
			if (MissionPasses_GetState(Row.MissionKind, Row.ID) == EMissionState::ING)
			{
				MissionPasses_SetState(Row.MissionKind, Row.ID, EMissionState::Complete);
			}
		}
	};
	const auto AdvancePages = [&Advance](const TMap<int32, FLevelMissionPass>& Pages, int64 Value)
	{
		for (const auto& Page : Pages)
		{
			Advance(Page.Value.Passes, Value);
		}
	};
	Advance(Rows.Daily, GetGameData().ContentInfo_.AttendanceDate);
	Advance(Rows.Battles, DailyMonsterKill_Get());
	AdvancePages(Rows.Levels, GetLevel());
	AdvancePages(Rows.Occupations, GetOccupationStageID());
	Advance(Rows.PointWeapons, HeldInt32(*this, EMoneyKind::ACHIEVEMENT_POINT));
}

void UQVPlayerDataManager::MissionPasses_NewDay()
{
	// The pass screen and its popup refresh themselves from the states when they are built.
	FMissionPassesInfo& Info = GetGameData().MissionPasses_;
	Info.Battle_Free_MissionStates.Reset();
	Info.Battle_Paid_MissionStates.Reset();
	Info.Daily_Free_MissionStates.Reset();
	Info.Daily_Paid_MissionStates.Reset();
	// The client's own player data has the mission-pass controller rebuild its tracks.
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	if (Client && Client->GetPlayerDataManager() == this)
	{
		GetClientDataUI().MissionPass_NewDay(*Client);
	}
}

void UQVPlayerDataManager::MissionPasses_Achievements_Reset()
{
	GetGameData().PlayerInfo_.Money.MoneyKindCount_.Add(EMoneyKind::ACHIEVEMENT_POINT, FBigInteger());
	OnMoneyChanged.Broadcast(EMoneyKind::ACHIEVEMENT_POINT);
	for (const FPointPass& Pass : PointPasses)
	{
		FindStates(GetGameData().MissionPasses_, Pass.FreeKind)->Reset();
		FindStates(GetGameData().MissionPasses_, Pass.PaidKind)->Reset();
		Money_SubCount(Pass.PassMoney, QVUnitCount(1), FString(Pass.Reason));
	}
}

bool UQVPlayerDataManager::MissionPasses_Achievements_IsTakeAll()
{
	const FMissionPassesData& Rows = PassRows();
	const FMissionPassesInfo& Info = GetGameData().MissionPasses_;
	for (const FPointPass& Pass : PointPasses)
	{
		if (FindStates(Info, Pass.FreeKind)->Num() < (Rows.*Pass.Rows).Num())
		{
			return false;
		}
	}
	for (const FPointPass& Pass : PointPasses)
	{
		for (const auto& Entry : *FindStates(Info, Pass.FreeKind))
		{
			if (Entry.Value != EMissionState::Finish)
			{
				return false;
			}
		}
		const int32 Held = HeldInt32(*this, Pass.PassMoney);
		for (const auto& Entry : *FindStates(Info, Pass.PaidKind))
		{
			const FMissionPassRow* Row = FindRow(Entry.Key);
			if (Row && Row->Step <= Held && Entry.Value != EMissionState::Finish)
			{
				return false;
			}
		}
	}
	return true;
}

// A free step to claim, or a paid one whose row's step the held pass money reaches.
bool UQVPlayerDataManager::MissionPasses_HasClaim(EMissionKind FreeKind) const
{
	const UQVPlayerDataManager& PlayerData = *this;
	const FMissionPassesInfo& Info = PlayerData.GetGameData().MissionPasses_;
	for (const auto& Entry : *FindStates(Info, FreeKind))
	{
		if (Entry.Value == EMissionState::Complete)
		{
			return true;
		}
	}
	for (const auto& Entry : *FindStates(Info, EMissionKind(uint8(FreeKind) + 1)))
	{
		if (Entry.Value != EMissionState::Complete)
		{
			continue;
		}
		const FMissionPassRow* Row = FindRow(Entry.Key);
		if (Row && HeldInt32(PlayerData, Row->PaidMoneyKind) >= Row->Step)
		{
			return true;
		}
	}
	return false;
}

// The checks that first bring the free tracks up to date.
static bool ProcessedPassHasClaim(UQVPlayerDataManager& PlayerData, EMissionKind FreeKind)
{
	PlayerData.MissionPasses_Process();
	return PlayerData.MissionPasses_HasClaim(FreeKind);
}

bool UQVPlayerDataManager::MissionPasses_Daily_CheckIndicate() { return ProcessedPassHasClaim(*this, EMissionKind::Daily); }

bool UQVPlayerDataManager::MissionPasses_Battle_CheckIndicate() { return ProcessedPassHasClaim(*this, EMissionKind::Battle); }

// The level pass advances only through the screens and the other checks.
bool UQVPlayerDataManager::MissionPasses_Level_CheckIndicate() { return MissionPasses_HasClaim(EMissionKind::Level); }

bool UQVPlayerDataManager::MissionPasses_Occupation_CheckIndicate()
{
	return ProcessedPassHasClaim(*this, EMissionKind::Occupation);
}

bool UQVPlayerDataManager::MissionPasses_AchievementsPointWeapon_CheckIndicate()
{
	return ProcessedPassHasClaim(*this, EMissionKind::PointWeapon);
}

bool UQVPlayerDataManager::MissionPasses_AchievementsPointAccessory_CheckIndicate()
{
	return ProcessedPassHasClaim(*this, EMissionKind::PointAccessory);
}

bool UQVPlayerDataManager::MissionPasses_AchievementsPointSoul_CheckIndicate()
{
	return ProcessedPassHasClaim(*this, EMissionKind::PointSoul);
}
