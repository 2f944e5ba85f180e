/*
 * Joins table rows with the player's live counters to give the texts, bar fill and state of each
 * assignment. Init wraps the enabled rows of the loop and daily tables in records, and each record
 * then answers from its row pointer. Progress and state are asked of the player data at every
 * call, so nothing here needs refreshing when a counter moves. Without a row the getters fall back
 * to fixed defaults.
 */
#include "Ashenwarden/UI/Controller/Ctrl_Assignment.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/AssignmentsTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	// Counters are kept per kind, not per row, so two rows of one kind show the same count. Reads
	// 0 while there is no player data.
	int32 CounterOf(EAssignmentKind Kind)
	{
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		return PlayerData ? PlayerData->Assignment_GetCount(Kind) : 0;
	}
}

// ---- UData_Assignment -------------------------------------------------------------------------------

UData_Assignment* UData_Assignment::SetData(const FAssignmentRow* Row)
{
	AssignmentRow_ = Row;
	TextAddRewardExp = Row ? Row->GetAddRewardExp() : FText();
	return this;
}

FText UData_Assignment::GetFTextExp() const
{
	return AssignmentRow_ ? AssignmentRow_->GetExp() : FText::FromString(TEXT("None"));
}

FText UData_Assignment::GetFTextAssignmentPercent() const
{
	if (!AssignmentRow_)
	{
		return FText::FromString(TEXT("0"));
	}
	// The counter may pass the goal: 7 of 5 reads "7/5" here, while the bar stops at 1.
	return FText::FromString(FString::Printf(TEXT("%d/%d"), CounterOf(AssignmentRow_->Kind), AssignmentRow_->Goal));
}

float UData_Assignment::GetAssignmentPercent() const
{
	// A goal of 0 or less has no share to show (and would divide by nothing).
	if (!AssignmentRow_ || AssignmentRow_->RewardItem.Count < 1 || AssignmentRow_->Goal <= 0)
	{
		return 0.f;
	}
	// Both sides become float first, as an integer division would give 0 until the goal is met. 3
	// of 4 gives 0.75, and 6 of 4 is capped to 1.
	return FMath::Min(float(CounterOf(AssignmentRow_->Kind)) / float(AssignmentRow_->Goal), 1.f);
}

EAssignmentState UData_Assignment::GetState() const
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	return AssignmentRow_ && PlayerData ? PlayerData->Assignment_GetState(AssignmentRow_->Kind) : EAssignmentState::Doing;
}

int32 UData_Assignment::GetID() const
{
	return AssignmentRow_ ? AssignmentRow_->nID : 0;
}

EAssignmentKind UData_Assignment::GetKind() const
{
	return AssignmentRow_ ? AssignmentRow_->Kind : EAssignmentKind::None;
}

int32 UData_Assignment::GetRewardItemID() const
{
	return AssignmentRow_ ? AssignmentRow_->RewardItem.ItemID : 0;
}

int64 UData_Assignment::GetRewardCount() const
{
	return AssignmentRow_ ? int64(AssignmentRow_->RewardItem.Count) : 0;
}

int32 UData_Assignment::GetAddRewardItemID() const
{
	return AssignmentRow_ ? AssignmentRow_->AddRewardItem.ItemID : 0;
}

int64 UData_Assignment::GetAddRewardCount() const
{
	return AssignmentRow_ ? int64(AssignmentRow_->AddRewardItem.Count) : 0;
}

// ---- UCtrl_Assignment -------------------------------------------------------------------------------

void UCtrl_Assignment::Init()
{
	// Both lists are built together once, so a second call can double neither of them.
	if (bBuilt_ || !LoopAssignments.IsEmpty() || !DailyAssignments.IsEmpty())
	{
		return;
	}
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables)
	{
		return;
	}
	// Set only once the tables are there, so a call made too early can be repeated. It also ends
	// the building when no row is enabled and both lists stay empty.
	bBuilt_ = true;
	auto Fill = [this](const TMap<EAssignmentKind, FAssignmentRow>& Rows, TArray<TObjectPtr<UData_Assignment>>& List) {
		// Pair must be a reference: the record keeps the address of the row inside the table's
		// map, and a copy would be gone after this pass. The map's rows must therefore stay in
		// place while the records live.
		for (const auto& Pair : Rows)
		{
			if (Pair.Value.Enable)
			{
				List.Add(NewObject<UData_Assignment>(this)->SetData(&Pair.Value));
			}
		}
	};
	Fill(Tables->GetLoopAssignments(), LoopAssignments);
	Fill(Tables->GetDailyAssignments(), DailyAssignments);
}

UData_Assignment* UCtrl_Assignment::FindAssignment(int32 ID) const
{
	// Loop records are searched first, so they win if an id is in both lists.
	for (const TArray<TObjectPtr<UData_Assignment>>* List : {&LoopAssignments, &DailyAssignments})
	{
		for (const TObjectPtr<UData_Assignment>& Record : *List)
		{
			if (Record && Record->GetID() == ID)
			{
				return Record.Get();
			}
		}
	}
	return nullptr;
}
