// TCtrl_EquipFamily: what the five equipment controllers (weapons, classes, accessories, gloves,
// belts) share over their list of records: the dense list in grade order (the record of
// base + g at position g - 1), the one-shot copy of the saved level and count, the records made
// from an identifier for the summon results, the neighbours by grade and the all-upgrade.
//
// Records handed out stay valid while the controller lives (they belong to it or to the client
// data manager). Game thread only.
#pragma once

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Def_Equip.h"

template <typename TRecord>
class TCtrl_EquipFamily : public UCtrl_Def_Equip
{
public:
	static constexpr int32 IDBase = TRecord::IDBase;
	static constexpr int32 FamilySize = 31;

	void AddRecord(TRecord* Record) { Records_.Add(Record); }
	const TArray<TObjectPtr<TRecord>>& GetRecords() const { return Records_; }

	// Hands each record the player's saved level and count, once (only when the list is filled).
	void InitSetData()
	{
		UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
		if (bInitSetData_ || Records_.IsEmpty() || !Records_[0] || !Data || !Data->Common_GetInfo(TRecord::EquipType, IDBase + 1))
		{
			return;
		}
		for (int32 i = 0; i < FamilySize; ++i)
		{
			const FCommonInfo* Info = Data->Common_GetInfo(TRecord::EquipType, IDBase + 1 + i);
			if (i < Records_.Num() && Info && Records_[i])
			{
				const int32 Level = Info->Level;
				const int32 Count = Info->Count;
				bInitSetData_ = true;
				Records_[i]->SetLevel(Level);
				Records_[i]->SetCount(Count);
			}
		}
	}

	// A new record of the identifier, owned by the controller, or null when no list record has it.
	TRecord* MakeFromID(int32 ID)
	{
		const TRecord* Source = FindGradeRecord(ID);
		if (!Source)
		{
			return nullptr;
		}
		TRecord* Record = NewObject<TRecord>(this);
		Record->CopyDefault(const_cast<TRecord*>(Source));
		return Record;
	}
	// Re-points an existing record to the identifier; nothing for a null record or an unknown id.
	void MakeFromID(TRecord* Record, int32 ID)
	{
		const TRecord* Source = FindGradeRecord(ID);
		if (Record && Source)
		{
			Record->CopyDefault(const_cast<TRecord*>(Source));
		}
	}
	// Whether a record of the list answers the identifier (with a row at its grade).
	bool HasID(int32 ID) const { return FindGradeRecord(ID) != nullptr; }
	// The record of the next grade (null at the last grade and for null).
	TRecord* GetNext(const TRecord* Record) const { return Record ? At(Record->GetID() - IDBase) : nullptr; }
	// The record of the previous grade (null at the first grade and for null).
	TRecord* GetBefore(const TRecord* Record) const { return Record ? At(Record->GetID() - IDBase - 2) : nullptr; }

	TArray<UData_EquipBase*> GetDataEquips() const override
	{
		TArray<UData_EquipBase*> Out;
		Out.Reserve(Records_.Num());
		for (const TObjectPtr<TRecord>& Record : Records_)
		{
			Out.Add(Record.Get());
		}
		return Out;
	}

protected:
	bool IsFamilyRecord(const UData_EquipBase* Record) const override { return Cast<TRecord>(Record) != nullptr; }
	bool MergeFamily(int32 ID, int32 N) override
	{
		UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
		return Data && Data->EquipFamily_Upgrade(TRecord::EquipType, ID, N, true);
	}

	TRecord* At(int32 Position) const { return Position >= 0 && Position < Records_.Num() ? Records_[Position].Get() : nullptr; }
	// The list record of the identifier's grade, when some list record answers the identifier.
	const TRecord* FindGradeRecord(int32 ID) const
	{
		for (const TObjectPtr<TRecord>& Record : Records_)
		{
			if (Record && Record->GetID() == ID)
			{
				const TRecord* Grade = At(((ID - IDBase) % 256) - 1);
				return Grade && Grade->GetRow() ? Grade : nullptr;
			}
		}
		return nullptr;
	}

	TArray<TObjectPtr<TRecord>> Records_;
	bool bInitSetData_ = false;
};
