// Assignments: the counted daily and loop tasks, their claims and the daily reset.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Table/AssignmentsTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	// Keeps two pieces of saved state per player: a counter for each assignment kind and the set
	// of daily kinds already claimed. Game events raise the counters, the assignment rows supply
	// goal, category and rewards, and the state query compares the two. A claim pays the rewards
	// first, then either marks the daily kind finished or leaves a loop kind its remainder. The
	// new day clears the finished set and the daily counters, while loop counters carry on.
	const FString AssignmentReason(TEXT("assignment"));

	// The daily kinds that the new day sets back to 0.
	constexpr uint8 FirstDailyKind = uint8(EAssignmentKind::Daily_Hunt);
	constexpr uint8 LastDailyKind = uint8(EAssignmentKind::Daily_Complete);
	// The last kind a take-all claims.
	constexpr uint8 LastClaimableKind = uint8(EAssignmentKind::TreasureEarring_Merge);

	const FAssignmentRow* FindRow(EAssignmentKind Kind)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		return Tables ? Tables->Assignments_Find(Kind) : nullptr;
	}

	// Counters stay within 0 and the int32 maximum, whatever is added.
	int32 ClampCount(int64 Value)
	{
		// The sum arrives as int64, so it cannot wrap before the clamp: 2147483647 + 1 stays at
		// 2147483647, and 3 - 5 becomes 0.
		return int32(FMath::Clamp<int64>(Value, 0, MAX_int32));
	}

	// Grants Count x Times of the item; a reward without item or with a count below 1 grants nothing.
	void GrantTimes(UQVPlayerDataManager& PlayerData, const FUpgradeNeedItem& Reward, int32 Times)
	{
		if (Reward.ItemID == 0 || Reward.Count <= 0)
		{
			return;
		}
		// Multiplied as big integers because the product can outgrow int32: 2,000,000 items paid
		// 2,000 times are 4,000,000,000.
		const QVUnitCount Amount(FBigInteger(Reward.Count) * FBigInteger(Times));
		PlayerData.Item_AddCount(Reward.ItemID, Amount, AssignmentReason);
	}

	bool AnyCanTake(const UQVPlayerDataManager& PlayerData, const TMap<EAssignmentKind, FAssignmentRow>& Rows)
	{
		for (const auto& Pair : Rows)
		{
			if (PlayerData.Assignment_GetState(Pair.Key) == EAssignmentState::CanTake)
			{
				return true;
			}
		}
		return false;
	}
}

// Returns the stored count after the change, or 0 for a kind without a row, which also leaves no
// entry in the map. N may be negative.
int32 UQVPlayerDataManager::Assignment_AddCount(EAssignmentKind Kind, int32 N)
{
	const FAssignmentRow* Row = FindRow(Kind);
	if (!Row)
	{
		return 0;
	}
	int32& Count = GetGameData().Assignments_.Counts.FindOrAdd(Kind);
	Count = ClampCount(int64(Count) + N);
	if (Row->Category == EAssignmentCategory::DAILY)
	{
		// Progress past a daily goal is dropped: with goal 30, a count of 28 plus 5 is stored as
		// 30. Loop kinds keep the surplus because a claim can pay several times.
		Count = FMath::Min(Count, FMath::Max(Row->Goal, 0));
	}
	return Count;
}

void UQVPlayerDataManager::Assignment_EnhanceLevel_AddCount(EEnhanceLevel Stat, int32 N)
{
	static const TMap<EEnhanceLevel, EAssignmentKind> StatKinds = {
		{EEnhanceLevel::AttackPower, EAssignmentKind::EnhanceLevel_AttackPower},
		{EEnhanceLevel::MagicPower, EAssignmentKind::EnhanceLevel_MagicPower},
		{EEnhanceLevel::HP, EAssignmentKind::EnhanceLevel_HP},
		{EEnhanceLevel::HPRegen, EAssignmentKind::EnhanceLevel_HPRegen},
		{EEnhanceLevel::MP, EAssignmentKind::EnhanceLevel_MP},
		{EEnhanceLevel::CriticalChance_P, EAssignmentKind::EnhanceLevel_CriticalChance_P},
		{EEnhanceLevel::CriticalDamage_P, EAssignmentKind::EnhanceLevel_CriticalDamage_P},
		{EEnhanceLevel::MPRegen, EAssignmentKind::EnhanceLevel_MPRegen},
		{EEnhanceLevel::FatalAttackPower_P, EAssignmentKind::EnhanceLevel_FatalAttackPower_P},
		{EEnhanceLevel::FatalMagicPower_P, EAssignmentKind::EnhanceLevel_FatalMagicPower_P},
	};
	// A stat outside the map has no assignment and is ignored.
	if (const EAssignmentKind* Kind = StatKinds.Find(Stat))
	{
		Assignment_AddCount(*Kind, N);
	}
}

// Overwrites the counter instead of adding to it. A negative value is stored as 0, and no goal cap
// applies here, unlike in Assignment_AddCount. bFinish has an effect on daily kinds only.
void UQVPlayerDataManager::Assignment_SetCount(EAssignmentKind Kind, int32 Value, bool bFinish)
{
	const FAssignmentRow* Row = FindRow(Kind);
	if (!Row)
	{
		return;
	}
	FAssignmentInfo& Info = GetGameData().Assignments_;
	Info.Counts.Add(Kind, FMath::Max(Value, 0));
	if (bFinish && Row->Category == EAssignmentCategory::DAILY)
	{
		Info.DailyFinish.Add(Kind, true);
	}
}

int32 UQVPlayerDataManager::Assignment_GetCount(EAssignmentKind Kind) const
{
	const FAssignmentInfo& Info = GetGameData().Assignments_;
	// The count of this kind is the number of finished daily kinds, so whatever Counts holds for
	// it is not read.
	if (Kind == EAssignmentKind::Daily_Complete)
	{
		return Info.DailyFinish.Num();
	}
	return Info.Counts.FindRef(Kind);
}

EAssignmentState UQVPlayerDataManager::Assignment_GetState(EAssignmentKind Kind) const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables)
	{
		return EAssignmentState::Doing;
	}
	// A goal below 1 can never be paid, so such a row is never offered.
	const auto Reached = [this, Kind](const FAssignmentRow& Row)
	{ return Row.Goal > 0 && Assignment_GetCount(Kind) >= Row.Goal; };
	if (const FAssignmentRow* Row = Tables->GetLoopAssignments().Find(Kind))
	{
		return Row->Enable && Reached(*Row) ? EAssignmentState::CanTake : EAssignmentState::Doing;
	}
	if (const FAssignmentRow* Row = Tables->GetDailyAssignments().Find(Kind))
	{
		// Tested before the goal, because a claimed daily kind keeps a full counter and would
		// otherwise be offered again.
		if (GetGameData().Assignments_.DailyFinish.Contains(Kind))
		{
			return EAssignmentState::DailyFinish;
		}
		return Reached(*Row) ? EAssignmentState::CanTake : EAssignmentState::Doing;
	}
	return EAssignmentState::Doing;
}

// Returns how many times the reward was paid, 0 when nothing was claimed. It checks the goal
// itself rather than relying on Assignment_GetState.
int32 UQVPlayerDataManager::Assignment_TakeItem(EAssignmentKind Kind)
{
	if (GetGameData().Assignments_.DailyFinish.Contains(Kind))
	{
		return 0;
	}
	const FAssignmentRow* Row = FindRow(Kind);
	// A negative goal would pay a negative number of times (taking the reward items): a row whose
	// goal is not above 0 pays nothing and changes nothing.
	if (!Row || !Row->Enable || Row->Goal <= 0)
	{
		return 0;
	}
	const int32 Count = Assignment_GetCount(Kind);
	if (Count < Row->Goal)
	{
		return 0;
	}
	// Whole goals only: a loop count of 25 with goal 10 pays twice, and the 5 left over go back
	// into the counter below.
	const int32 Times = Count / Row->Goal;
	GrantTimes(*this, Row->RewardItem, Times);
	GrantTimes(*this, Row->AddRewardItem, Times);
	if (Row->Category == EAssignmentCategory::DAILY)
	{
		GetGameData().Assignments_.DailyFinish.Add(Kind, true);
		// bFinish is false because the line above has already recorded the finish.
		Assignment_SetCount(Kind, Row->Goal, false);
	}
	else
	{
		Assignment_SetCount(Kind, Count % Row->Goal, false);
	}
	return Times;
}

bool UQVPlayerDataManager::Assignment_TakeItemAll()
{
	// Kinds are claimed in ascending order. Daily_Complete closes the daily range, so claims made
	// just before it in this pass already count towards it.
	for (uint8 Kind = 0; Kind <= LastClaimableKind; ++Kind)
	{
		Assignment_TakeItem(EAssignmentKind(Kind));
	}
	return true;
}

// Collects the table IDs of the kinds that can be taken and sends them in one request. Nothing is
// paid or marked here, and the request goes out even when the list is empty.
TArray<int32> UQVPlayerDataManager::Assignment_SendTakeAll()
{
	TArray<int32> IDs;
	const UTableManager* Tables = UTableManager::_Instance.Get();
	for (uint8 Kind = 0; Tables && Kind <= LastClaimableKind; ++Kind)
	{
		const int32 ID = Assignment_GetState(EAssignmentKind(Kind)) == EAssignmentState::CanTake ? Tables->Assignment_FindID(EAssignmentKind(Kind)) : 0;
		if (ID > 0)
		{
			IDs.Add(ID);
		}
	}
	SendAssignmentsReq(IDs);
	return IDs;
}

void UQVPlayerDataManager::Assignment_NewDay()
{
	FAssignmentInfo& Info = GetGameData().Assignments_;
	// This also brings Daily_Complete back to 0, since its count is the size of this set.
	Info.DailyFinish.Reset();
	for (uint8 Kind = FirstDailyKind; Kind <= LastDailyKind; ++Kind)
	{
		Info.Counts.Add(EAssignmentKind(Kind), 0);
	}
}

bool UQVPlayerDataManager::Assignment_Daily_CheckIndicate() const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	return Tables && AnyCanTake(*this, Tables->GetDailyAssignments());
}

bool UQVPlayerDataManager::Assignment_Loop_CheckIndicate() const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	return Tables && AnyCanTake(*this, Tables->GetLoopAssignments());
}
