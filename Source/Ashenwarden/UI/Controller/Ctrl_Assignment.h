// The assignments: UData_Assignment is the view record of one assignment row (its texts, progress
// and state, read from the player data at each call) and UCtrl_Assignment holds one record per
// enabled loop row and per enabled daily row, in the tables' order.
//
// The client data manager makes the one controller (CtrlAssignment) and calls Init once after
// login; the records live as long as the controller. Game thread only.
#pragma once

#include "Ashenwarden/Core/TableDefs.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

struct FAssignmentRow;

class UData_Assignment : public UObject
{
	AW_CLASS(UData_Assignment, UObject)

public:
	// Binds the row; with a row the additional-reward text is made once. Returns the record.
	UData_Assignment* SetData(const FAssignmentRow* Row);
	const FAssignmentRow* GetRow() const { return AssignmentRow_; }

	// The description ("None" without a row).
	FText GetFTextExp() const;
	// "counter/goal", the counter unclamped ("0" without a row).
	FText GetFTextAssignmentPercent() const;
	// The bar's fill: counter / goal capped at 1; 0 without a row, without a reward amount, or for a
	// goal of 0 or less.
	float GetAssignmentPercent() const;
	// The player data's state of the row's kind (Doing without a row).
	EAssignmentState GetState() const;

	int32 GetID() const;
	EAssignmentKind GetKind() const;
	int32 GetRewardItemID() const;
	int64 GetRewardCount() const;
	int32 GetAddRewardItemID() const;
	int64 GetAddRewardCount() const;
	FText GetFTextAddRewardExp() const { return TextAddRewardExp; }

private:
	const FAssignmentRow* AssignmentRow_ = nullptr;
	FText TextAddRewardExp;
};

class UCtrl_Assignment : public UObject
{
	AW_CLASS(UCtrl_Assignment, UObject)

public:
	// Builds both lists once: a later call changes neither.
	void Init();
	const TArray<TObjectPtr<UData_Assignment>>& GetLoopAssignments() const { return LoopAssignments; }
	const TArray<TObjectPtr<UData_Assignment>>& GetDailyAssignments() const { return DailyAssignments; }
	// The record of an assignment id in either list, or null.
	UData_Assignment* FindAssignment(int32 ID) const;

private:
	TArray<TObjectPtr<UData_Assignment>> LoopAssignments;
	TArray<TObjectPtr<UData_Assignment>> DailyAssignments;
	bool bBuilt_ = false;
};
