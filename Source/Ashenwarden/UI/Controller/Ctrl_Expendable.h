// UCtrl_Expendable and UData_Expendable: the expendables' controller and view records, in the least
// form the item tooltip needs: a list of records by item id, each with its explanation text. The
// client data manager's set-up makes the one controller (CtrlExpendable), registers it (Register)
// and gives it one record per consumable item row; until then there is none and callers take their
// own fallback.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

struct FItemRow;

class UData_Expendable : public UObject
{
	AW_CLASS(UData_Expendable, UObject)

public:
	int32 ItemID = 0;

	void SetData(int32 InItemID, const FText& Explanation)
	{
		ItemID = InItemID;
		Explanation_ = Explanation;
	}
	// Binds the item row and caches its id; the explanation is the row's description entry.
	UData_Expendable* SetData(const FItemRow* InRow);
	const FItemRow* GetRow() const { return Row_; }
	// The explanation shown for the expendable, as built for its kind.
	FText GetFTextExp() const { return Explanation_; }

private:
	FText Explanation_;
	const FItemRow* Row_ = nullptr;
};

class UCtrl_Expendable : public UObject
{
	AW_CLASS(UCtrl_Expendable, UObject)

public:
	// The registered controller, or null.
	static UCtrl_Expendable* Get() { return Registered_.Get(); }
	static void Register(UCtrl_Expendable* Controller) { Registered_ = Controller; }

	TArray<TObjectPtr<UData_Expendable>> DataList_;

	// A new record owned by the controller, appended to the list.
	UData_Expendable* AddData(int32 ItemID, const FText& Explanation);
	// Appends the record (null ignored).
	void AddExpendable(UData_Expendable* Data);
	// The first record of the item id in the list, or null.
	UData_Expendable* GetDataExpendable_ByItemID(int32 ItemID) const;

private:
	static inline TWeakObjectPtr<UCtrl_Expendable> Registered_;
};
