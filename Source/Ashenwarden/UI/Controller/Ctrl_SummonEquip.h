// TCtrl_SummonEquip: what the five equipment summon controllers share. A summon of fewer than 300
// pieces becomes one record per piece, each with summon count 1, shuffled; one of 300 or more
// becomes the family's whole collection in identifier order, each record carrying how many of it
// were obtained (0 for the rest). The records are made by the family's equipment controller and
// reused in place when the next summon has as many as before, and destroyed when it has not.
//
// The player's summon level of the family and the summons each level needs come from the family's
// own chance rows (the rows the server rolls from), so that the level and its gauge always agree;
// a level without a row is skipped. Game thread only.
#pragma once

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Table/SummonTables.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Def_Summon.h"

namespace AwSummonLevel
{
	static constexpr int32 MaxLevel = 20;
	using FFindChance = const FSummonChanceRow* (UTableManager::*)(int32) const;

	// The highest level 1..20 whose row's SummonCount the counter reaches; 0 below every row.
	int32 CurrentLevel(int64 Counter, FFindChance Find);
	// The SummonCount of the level's row; 0 without one.
	int32 MinCount(int32 Level, FFindChance Find);
	// The client game record's summon counters, or null.
	FContentInfo* ContentInfo();
}

template <typename TRecord, typename TCtrl>
class TCtrl_SummonEquip : public UCtrl_Def_Summon
{
public:
	static constexpr int32 MaxPiecesPerCard = CollectionThreshold - 1;

	void Init() override
	{
		if (LevelPercents.IsEmpty())
		{
			Init_GradePercent(GradeKind());
			Init_LevelPercent(40.0f, 30.0f, 20.0f, 10.0f);
		}
	}
	void resp_MakeSummonEquip(const TMap<int32, int32>& ItemIDs, int32 Count) override
	{
		if (&ItemIDs != &ItemIDs_)
		{
			ItemIDs_ = ItemIDs;
		}
		MakeResults(Count);
	}
	UData_EquipBase* GetDataEquip(int32 Index) override { return Index >= 0 && Index < Results_.Num() ? Results_[Index].Get() : nullptr; }
	bool IsKnownResultID(int32 ID) const override
	{
		const TCtrl* Equip = GetEquipCtrl();
		return Equip && Equip->HasID(ID);
	}
	const TArray<TObjectPtr<TRecord>>& GetResults() const { return Results_; }

	// Builds the result list from ItemIDs_ (records reused when their number repeats).
	void MakeResults(int32 Count)
	{
		TCtrl* Equip = GetEquipCtrl();
		TArray<int32> IDs;
		TArray<int32> Counts;
		const bool bCollection = Count >= CollectionThreshold;
		if (Equip && bCollection)
		{
			// The collection is the controller's own list, so that every obtained id has its card.
			for (const TObjectPtr<TRecord>& Record : Equip->GetRecords())
			{
				IDs.Add(Record ? Record->GetID() : 0);
				Counts.Add(0);
			}
			for (const auto& Pair : ItemIDs_)
			{
				const int32 Position = IDs.Find(Pair.Key);
				if (Pair.Key != 0 && Position != INDEX_NONE)
				{
					Counts[Position] = Pair.Value;
				}
			}
		}
		else if (Equip)
		{
			for (const auto& Pair : ItemIDs_)
			{
				for (int32 n = 0; Pair.Key != 0 && n < Pair.Value && Equip->HasID(Pair.Key); ++n)
				{
					if (IDs.Num() >= MaxPiecesPerCard)
					{
						UE_LOG(LogAshenwarden, Warning, TEXT("summon answer: more pieces than a card summon shows, the rest skipped"));
						break;
					}
					IDs.Add(Pair.Key);
					Counts.Add(1);
				}
			}
		}
		const bool bRecycle = Count > 0 && Count == Results_.Num() && IDs.Num() == Results_.Num();
		if (!bRecycle)
		{
			ReleaseRecords(Results_);
		}
		for (int32 i = 0; Equip && i < IDs.Num(); ++i)
		{
			TRecord* Record = bRecycle ? Results_[i].Get() : Equip->MakeFromID(IDs[i]);
			if (bRecycle)
			{
				Equip->MakeFromID(Record, IDs[i]);
			}
			if (!Record)
			{
				continue;
			}
			Record->SetSummonCount(Counts[i]);
			if (!bRecycle)
			{
				Results_.Add(Record);
			}
		}
		if (!bCollection)
		{
			Shuffle(Results_);
		}
	}

protected:
	virtual TCtrl* GetEquipCtrl() const = 0;
	virtual ESummonItemKind GradeKind() const = 0;

	TArray<TObjectPtr<TRecord>> Results_;
};
