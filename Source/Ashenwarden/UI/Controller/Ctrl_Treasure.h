// UCtrl_Treasure: the treasures (rings, necklaces, earrings) by kind and id in the table's order,
// neighbours by consecutive id, the bag's treasure tab and the merge list: groups of four copies of
// one grade that the merge popup collects or fills automatically. A copy an equipped treasure wears
// is never put into a group. The merge itself is the popup's request; the held copies go down only
// when the server has answered it (TakeMergeAnswer). Game thread only.
#pragma once

#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Ashenwarden/UI/Controller/Data_Treasure.h"
#include "Engine/Object/Enum.h"

AW_ENUM(EBagTreasureTab, uint8, All, Ring, Necklace, Earring)

// One group of the merge list as the popup lists it.
class UData_TreasureSourceItems : public UObject
{
	AW_CLASS(UData_TreasureSourceItems, UObject)

public:
	TArray<int32> TreasureIDs;
};

class UCtrl_Treasure : public UObject
{
	AW_CLASS(UCtrl_Treasure, UObject)

public:
	static constexpr int32 GroupSize = 4;
	static constexpr int32 MaxAutoGroups = 20;

	TMap<int32, TObjectPtr<UData_Treasure>> MapTreasureRings_;
	TMap<int32, TObjectPtr<UData_Treasure>> MapTreasureNecklaces_;
	TMap<int32, TObjectPtr<UData_Treasure>> MapTreasureEarrings_;
	TArray<TObjectPtr<UData_Treasure>> TreasureRings_;
	TArray<TObjectPtr<UData_Treasure>> TreasureNecklaces_;
	TArray<TObjectPtr<UData_Treasure>> TreasureEarrings_;
	TArray<FMergeSources> MergeSources_;
	EBagTreasureTab BagTreasureTabSelect_ = EBagTreasureTab::Ring;

	void AddTreasure(const FTreasureInfoRow* Row);
	UData_Treasure* FindTreasure(int32 ID) const;
	UData_Treasure* GetNextTreasure(const UData_Treasure* Treasure) const;
	UData_Treasure* GetBeforeTreasure(const UData_Treasure* Treasure) const;
	// Adds one copy to the first open group of its grade (or a new group); false, nothing added,
	// when the treasure has no free copy left (held, less the worn one, less those in the list).
	bool Merge_AddSource(UData_Treasure* Treasure);
	void Merge_RemoveAllNotEnough(int32 MaxGroups);
	void Merge_Reset() { MergeSources_.Reset(); }
	const TArray<FMergeSources>& Merge_Get() const { return MergeSources_; }
	int32 Merge_GetCount(int32 ID) const;
	// Rebuilds the list from the free copies of the selected tab's kinds, then keeps at most 20 full groups.
	void Merge_AutoRegister();
	void Merge_AutoRegisterRing() { RegisterKind(TreasureRings_); }
	void Merge_AutoRegisterNecklace() { RegisterKind(TreasureNecklaces_); }
	void Merge_AutoRegisterEarring() { RegisterKind(TreasureEarrings_); }
	// The full groups as the merge request carries them (grade and four ids each).
	TArray<TPair<int32, TArray<int32>>> Merge_GetFullGroups() const;
	// After the server accepted the merge: one held copy less per source of each full group sent,
	// then the list is emptied. A refused merge changes no count.
	void TakeMergeAnswer(bool bAccepted);

private:
	TMap<int32, TObjectPtr<UData_Treasure>>* MapOf(EEquipType Type);
	const TMap<int32, TObjectPtr<UData_Treasure>>* MapOf(EEquipType Type) const;
	void RegisterKind(const TArray<TObjectPtr<UData_Treasure>>& Kind);
	void PlaceCopy(UData_Treasure* Treasure);
};
