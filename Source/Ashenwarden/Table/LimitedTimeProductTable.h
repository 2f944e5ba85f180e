// The limited-time product table: offers that open for a few hours when the player reaches a
// threshold of some progress. Besides the map by id it keeps one list per kind in the order read;
// the import extends the story, advancement, gold-stage and world-boss lists with generated rows up
// to fixed ceilings, so offers go on far beyond the last authored threshold.
#pragma once

#include "Ashenwarden/Table/ItemEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FLimitedTimeProductRow : public FRowBase
{
	int32 ID = 0;
	FString MenuStringID;
	ELimitedTimeProductKind Kind = ELimitedTimeProductKind::None;
	// The threshold of the kind's progress at which the offer opens.
	int32 Target = 0;
	int32 Hours = 0;
	int32 ProductID = 0;
	// While the player holds some of this item the offer sells Then_ProductID with Then_MenuStringID.
	int32 IfExist_ItemID = 0;
	int32 Then_ProductID = 0;
	FString Then_MenuStringID;
};

class ULimitedTimeProductTable : public UQVTableBase
{
	AW_CLASS(ULimitedTimeProductTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("LimitedTimeProduct")); }

	// The generators' ceilings.
	static constexpr int32 StoryStageCeiling = 9049;
	static constexpr int32 MaxStoryBlocks = 300;
	static constexpr int32 AdvancementCeiling = 1000;
	static constexpr int32 GoldStageCeiling = 5000;
	static constexpr int32 WorldBossCeiling = 5000;

	using UQVTableBase::Find;
	const void* Find(int32 ID) const override { return Tables.Find(ID); }
	const FLimitedTimeProductRow* FindRow(int32 ID) const { return Tables.Find(ID); }

	// The list of a kind (generated rows after the authored ones); an empty list for None, MAX and
	// any other value.
	const TArray<FLimitedTimeProductRow>& GetKindAll(ELimitedTimeProductKind Kind) const;
	// Appends the rows of B's kind whose id is above A and at most B, in list order.
	void FindMore(TArray<const FLimitedTimeProductRow*>& Out, int32 A, int32 B) const;

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	void ReloadData() override {}
	void EndLoad() override;
	int32 GetNumRows() const override { return Tables.Num(); }

	void MakeStoryStage();
	void MakeAdvancement();
	void MakeGold();
	void MakeWorldBoss();

	const TMap<int32, FLimitedTimeProductRow>& GetTables() const { return Tables; }

private:
	TArray<FLimitedTimeProductRow>* KindList(ELimitedTimeProductKind Kind);
	// Appends a generated row after the list's last one; false (nothing added) when the ids have
	// run out.
	bool AddGenerated(TArray<FLimitedTimeProductRow>& List, ELimitedTimeProductKind Kind, const FLimitedTimeProductRow& First,
		int64& NextID, int32 Target);
	// One row per target from the last row's target + 1 up to Ceiling.
	void MakeUpTo(TArray<FLimitedTimeProductRow>& List, ELimitedTimeProductKind Kind, int32 Ceiling);

	TArray<FLimitedTimeProductRow> StoryStages;
	TArray<FLimitedTimeProductRow> RaidStages;
	TArray<FLimitedTimeProductRow> WorldBosses;
	TArray<FLimitedTimeProductRow> GoldStages;
	TArray<FLimitedTimeProductRow> DefenceStages;
	TArray<FLimitedTimeProductRow> Advancements;
	TArray<FLimitedTimeProductRow> LevelMap;
	TArray<FLimitedTimeProductRow> Frees;
	TMap<int32, FLimitedTimeProductRow> Tables;
	// Stays empty: the list of a kind without one.
	TArray<FLimitedTimeProductRow> Null;
	// Ids of the authored rows, to report a generated row that replaces one.
	TSet<int32> AuthoredIDs;
};
