// UCtrl_Def_Summon: the base of the summon controllers. One controller per summon family keeps the
// outcome of the player's last summon as the summon screen reveals it (the identifiers obtained
// with their counts, in the order the server listed them, the records made of them, the bonus
// money and its item records) and the client-side chance data (cumulative level percents, grade
// percents, the built-in grade table). The server decides every real summon: the random picks
// here are never used to make a result.
//
// The summon screen drives it on every answer: resp_Reset, resp_SetBonusMoney (when the answer
// lists bonus money), resp_MakeSummonEquip (when it lists results), then GetDataEquip(0), (1), ...
// until null, and GetBonusMoney. TakeAnswer runs that order, skipping entries no catalogue can
// show. Records handed out stay valid until a later answer replaces them: a replaced result's
// records are destroyed then (they belong to the family's controllers, which would otherwise keep
// every one made). Game thread only.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/UI/Controller/Data_EquipBase.h"
#include "Ashenwarden/UI/Controller/Data_ObjItem.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UCtrl_Def_Summon : public UObject
{
	AW_CLASS(UCtrl_Def_Summon, UObject)

public:
	// From this many pieces a summon shows the family's whole collection instead of one card a piece.
	static constexpr int32 CollectionThreshold = 300;
	static const float GradePercentRows[7][6];

	// The engine's uniform draw over the seeded C-library stream: (rand() & 0xFFFFFF) / 16777215.
	static float FRand();
	// The shuffle the result lists use: for each position j, k = min(trunc(FRand() x m), m - 1) with
	// m the records from j on, and positions j and j + k swapped when k is not 0.
	template <typename T>
	static void Shuffle(TArray<T>& List)
	{
		const int32 Num = List.Num();
		for (int32 j = 0; j < Num; ++j)
		{
			const int32 m = Num - j;
			const int32 k = FMath::Min(int32(FRand() * float(m)), m - 1);
			if (k != 0)
			{
				List.Swap(j, j + k);
			}
		}
	}

	virtual int32 GetRandomLevel();
	virtual int32 GetRandomGrade();
	virtual int32 GetRandomID();
	virtual void SetSummonLevel() {}
	virtual void Init() {}
	// The bonus-money records of the last result (records reused while their number stays).
	virtual TArray<UData_ObjItem*> GetBonusMoney();
	// Forgets the bonus money of the previous result.
	virtual void resp_Reset();
	virtual void resp_MakeSummonEquip(const TMap<int32, int32>& ItemIDs, int32 Count) {}
	// The Index-th result record, or null past the end.
	virtual UData_EquipBase* GetDataEquip(int32 Index) { return nullptr; }
	// Whether the family's catalogue can show the identifier (results naming others are skipped).
	virtual bool IsKnownResultID(int32 ID) const { return false; }

	void Init_LevelPercent(float A, float B, float C, float D);
	void Init_GradePercent(ESummonItemKind Kind);
	void resp_SetBonusMoney(const TMap<int32, int64>& BonusMoney);

	// One summon answer in the screen's order. Results naming an identifier the catalogue does not
	// know, or a count below 1, are skipped with a warning; bonus entries of a non-positive amount
	// too. Count is the pieces of the summon's row.
	void TakeAnswer(const TMap<int32, int64>& BonusMoney, const TMap<int32, int32>& Results, int32 Count);

	const TMap<int32, int32>& GetItemIDs() const { return ItemIDs_; }
	const TMap<int32, int64>& GetBonusMoneyMap() const { return BonusMoney_; }
	const TArray<float>& GetLevelPercents() const { return LevelPercents; }
	const TArray<TArray<float>>& GetGradePercentTable() const { return GradePercentTable; }
	int32 GetSummonGradeMax() const { return SummonGradeMax; }

protected:
	// One card a piece from ItemIDs_ (at most CollectionThreshold - 1), shuffled; the records are
	// reused in place when their number repeats. Make(Id) makes a record, Remake(Record, Id)
	// re-points one, Known(Id) tells the ids the catalogue has.
	template <typename TRecord, typename FMake, typename FRemake, typename FKnown>
	void MakeCards(TArray<TObjectPtr<TRecord>>& Results, int32 Count, FMake&& Make, FRemake&& Remake, FKnown&& Known)
	{
		TArray<int32> IDs;
		for (const auto& Pair : ItemIDs_)
		{
			for (int32 n = 0; Pair.Key != 0 && n < Pair.Value && IDs.Num() < CollectionThreshold - 1 && Known(Pair.Key); ++n)
			{
				IDs.Add(Pair.Key);
			}
		}
		const bool bRecycle = Count > 0 && Count == Results.Num() && IDs.Num() == Results.Num();
		if (!bRecycle)
		{
			ReleaseRecords(Results);
		}
		for (int32 i = 0; i < IDs.Num(); ++i)
		{
			TRecord* Record = bRecycle ? Results[i].Get() : Make(IDs[i]);
			if (bRecycle)
			{
				Remake(Record, IDs[i]);
			}
			if (Record)
			{
				Record->SetSummonCount(1);
				if (!bRecycle)
				{
					Results.Add(Record);
				}
			}
		}
		Shuffle(Results);
	}

	// Destroys the records of a replaced result and empties the list.
	template <typename TRecord>
	static void ReleaseRecords(TArray<TObjectPtr<TRecord>>& Records)
	{
		for (const TObjectPtr<TRecord>& Record : Records)
		{
			if (TRecord* Live = Record.Get())
			{
				Live->MarkAsGarbage();
			}
		}
		Records.Reset();
	}

	TMap<int32, int32> ItemIDs_;
	TArray<float> LevelPercents;
	TArray<float> GradePercents_;
	TArray<TObjectPtr<UData_ObjItem>> BonusMoneyItems;
	TArray<TArray<float>> GradePercentTable;
	float TotalLevelPercent = 100.0f;
	float TotalGradePercent_ = 100.0f;
	int32 SummonGradeMax = 0;
	int32 MinGrade = 1;
	int32 MaxGrade = 24;
	TMap<int32, int64> BonusMoney_;
};
