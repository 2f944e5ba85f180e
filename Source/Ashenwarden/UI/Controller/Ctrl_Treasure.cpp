/*
 * Files treasures into one map and one array per kind, and builds the merge list from the player's
 * free copies. Manual picks and automatic filling both end in PlaceCopy, which groups by grade
 * alone, so one group may mix rings, necklaces and earrings. A record's count depends on its mode,
 * so the merge mode is set before the count is read. The list must stay as it is from sending the
 * groups until TakeMergeAnswer, which reads the ids back from it.
 */
#include "Ashenwarden/UI/Controller/Ctrl_Treasure.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

TMap<int32, TObjectPtr<UData_Treasure>>* UCtrl_Treasure::MapOf(EEquipType Type)
{
	// The cast to a const this selects the const overload below; without it the function would
	// call itself without end.
	return const_cast<TMap<int32, TObjectPtr<UData_Treasure>>*>(static_cast<const UCtrl_Treasure*>(this)->MapOf(Type));
}

const TMap<int32, TObjectPtr<UData_Treasure>>* UCtrl_Treasure::MapOf(EEquipType Type) const
{
	switch (Type)
	{
	case EEquipType::TreasureRing: return &MapTreasureRings_;
	case EEquipType::TreasureNecklace: return &MapTreasureNecklaces_;
	case EEquipType::TreasureEarring: return &MapTreasureEarrings_;
	default: return nullptr;
	}
}

void UCtrl_Treasure::AddTreasure(const FTreasureInfoRow* Row)
{
	TMap<int32, TObjectPtr<UData_Treasure>>* Map = Row ? MapOf(Row->Type) : nullptr;
	if (!Map)
	{
		return;
	}
	UData_Treasure* Treasure = NewObject<UData_Treasure>(this)->SetData(Row);
	// Call once per row: the map replaces an entry with the same id, while the array below appends
	// another.
	Map->Add(Row->nID, Treasure);
	TArray<TObjectPtr<UData_Treasure>>& List =
		Row->Type == EEquipType::TreasureRing ? TreasureRings_ : Row->Type == EEquipType::TreasureNecklace ? TreasureNecklaces_ : TreasureEarrings_;
	List.Add(Treasure);
}

UData_Treasure* UCtrl_Treasure::FindTreasure(int32 ID) const
{
	// The id alone gives the kind, so only one map is searched; a kind outside the three has no
	// map and yields null.
	const TMap<int32, TObjectPtr<UData_Treasure>>* Map = MapOf(FGameData::Treasure_GetID2Type(ID));
	const TObjectPtr<UData_Treasure>* Found = Map ? Map->Find(ID) : nullptr;
	return Found ? Found->Get() : nullptr;
}

UData_Treasure* UCtrl_Treasure::GetNextTreasure(const UData_Treasure* Treasure) const
{
	const TMap<int32, TObjectPtr<UData_Treasure>>* Map = Treasure ? MapOf(Treasure->GetEquipType()) : nullptr;
	// The search stays within the treasure's own kind, so the last id of a kind, or a gap in the
	// ids, ends the chain with null.
	const TObjectPtr<UData_Treasure>* Found = Map ? Map->Find(Treasure->GetID() + 1) : nullptr;
	return Found ? Found->Get() : nullptr;
}

UData_Treasure* UCtrl_Treasure::GetBeforeTreasure(const UData_Treasure* Treasure) const
{
	const TMap<int32, TObjectPtr<UData_Treasure>>* Map = Treasure ? MapOf(Treasure->GetEquipType()) : nullptr;
	const TObjectPtr<UData_Treasure>* Found = Map ? Map->Find(Treasure->GetID() - 1) : nullptr;
	return Found ? Found->Get() : nullptr;
}

// Fills the first group of the grade that has room before opening another. Six copies of one grade
// placed into an empty list make a group of four and a group of two.
void UCtrl_Treasure::PlaceCopy(UData_Treasure* Treasure)
{
	for (FMergeSources& Group : MergeSources_)
	{
		if (Group.Sources.Num() < GroupSize && Group.Grade == Treasure->GetGrade())
		{
			Group.Sources.Add(Treasure);
			return;
		}
	}
	FMergeSources Group;
	Group.Grade = Treasure->GetGrade();
	Group.Sources.Add(Treasure);
	MergeSources_.Add(MoveTemp(Group));
}

bool UCtrl_Treasure::Merge_AddSource(UData_Treasure* Treasure)
{
	if (!Treasure)
	{
		return false;
	}
	// Only a free copy goes in: unchecked, taps beyond the copies held put treasures the player
	// does not have into a group and sent them to the merge.
	const EBagTreasureMode Mode = Treasure->BagTreasureMode_;
	// The mode is switched for this one reading and put back before either return, so a refused
	// copy leaves the record as it was.
	Treasure->SetMode(EBagTreasureMode::Merge);
	const int32 Free = Treasure->GetCount();
	Treasure->SetMode(Mode);
	if (Free < 1)
	{
		return false;
	}
	PlaceCopy(Treasure);
	return true;
}

void UCtrl_Treasure::Merge_RemoveAllNotEnough(int32 MaxGroups)
{
	TArray<FMergeSources> Kept;
	for (FMergeSources& Group : MergeSources_)
	{
		// Full groups stay in list order up to the limit: sizes 4, 2, 4, 4 with MaxGroups 2 keep
		// the first and the third.
		if (Group.Sources.Num() >= GroupSize && Kept.Num() < MaxGroups)
		{
			Kept.Add(MoveTemp(Group));
		}
	}
	MergeSources_ = MoveTemp(Kept);
}

int32 UCtrl_Treasure::Merge_GetCount(int32 ID) const
{
	int32 Count = 0;
	for (const FMergeSources& Group : MergeSources_)
	{
		for (const UData_Treasure* Source : Group.Sources)
		{
			Count += Source && Source->GetID() == ID ? 1 : 0;
		}
	}
	return Count;
}

void UCtrl_Treasure::RegisterKind(const TArray<TObjectPtr<UData_Treasure>>& Kind)
{
	for (const TObjectPtr<UData_Treasure>& Treasure : Kind)
	{
		if (!Treasure)
		{
			continue;
		}
		Treasure->SetMode(EBagTreasureMode::Merge);
		// The count is read once, before anything is placed. It already leaves out copies in the
		// list, so comparing against a fresh count on each pass would stop halfway, after 2 of 4
		// copies.
		for (int32 Copies = Treasure->GetCount(); Copies > 0; --Copies)
		{
			PlaceCopy(Treasure.Get());
		}
	}
}

void UCtrl_Treasure::Merge_AutoRegister()
{
	// Copies still listed would lower the free counts, so the list is emptied before any kind is
	// registered.
	Merge_Reset();
	switch (BagTreasureTabSelect_)
	{
	case EBagTreasureTab::All:
		Merge_AutoRegisterRing();
		Merge_AutoRegisterNecklace();
		Merge_AutoRegisterEarring();
		break;
	case EBagTreasureTab::Ring: Merge_AutoRegisterRing(); break;
	case EBagTreasureTab::Necklace: Merge_AutoRegisterNecklace(); break;
	case EBagTreasureTab::Earring: Merge_AutoRegisterEarring(); break;
	default: break;
	}
	// Trimming waits until all chosen kinds are placed: three rings and one necklace of the same
	// grade fill a group only together.
	Merge_RemoveAllNotEnough(MaxAutoGroups);
}

TArray<TPair<int32, TArray<int32>>> UCtrl_Treasure::Merge_GetFullGroups() const
{
	TArray<TPair<int32, TArray<int32>>> Out;
	for (const FMergeSources& Group : MergeSources_)
	{
		if (Group.Sources.Num() != GroupSize)
		{
			continue;
		}
		TArray<int32> IDs;
		for (const UData_Treasure* Source : Group.Sources)
		{
			IDs.Add(Source ? Source->GetID() : 0);
		}
		Out.Add(TPair<int32, TArray<int32>>(Group.Grade, MoveTemp(IDs)));
	}
	return Out;
}

void UCtrl_Treasure::TakeMergeAnswer(bool bAccepted)
{
	UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	if (bAccepted && Data)
	{
		for (const TPair<int32, TArray<int32>>& Group : Merge_GetFullGroups())
		{
			// An id that stands twice in a group is taken off twice, one copy each time.
			for (int32 ID : Group.Value)
			{
				Data->Treasure_SubCount(ID, 1);
			}
		}
	}
	Merge_Reset();
}
