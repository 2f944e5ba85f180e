// UQVServerData: the offline server's data object. It owns the server-side player data manager,
// bound to the record of the server that made it (never to the client's), and the summon state:
// the roll tables built from constants and the summon-chance table, the last roll batch and the
// bonus goals.
//
// Rolls draw from the stream the server hands in (SetStream), never from the game's streams.
// A grade is drawn with one uniform draw against the cumulative chances of the grades, so the
// table's percentages are the real odds (the chance popup shows them); what is left above the
// table's total falls to the first grade.
#pragma once

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Core/Math.h"
#include "Engine/Object/Object.h"

struct FGameData;

// One bonus goal of a summon family: one bonus item per MaxSummon summons.
struct FSummonBonusItem
{
	int32 ItemID = 0;
	// Bonus items waiting (the record's count).
	int32 Count = 0;
	int32 MaxSummon = 0;
	// Summons counted towards the next one (the record's progress).
	int32 CurrSummon = 0;
};

class UQVServerData : public UObject
{
	AW_CLASS(UQVServerData, UObject)

public:
	// Creates the server-side player data manager (outer: this object) bound to the record.
	void InitData(FGameData* Record);
	UQVPlayerDataManager* GetPlayerDataManager() const { return PlayerDataManager_.Get(); }
	// The stream the rolls draw from (kept by the caller, alive as long as this object).
	void SetStream(FRandomStream* Stream) { Stream_ = Stream; }
	// Destroys the manager with the object.
	void BeginDestroy() override;

	// ---- Summons --------------------------------------------------------------------------------

	// Builds the roll tables and the bonus list once.
	void InitSummon();
	void Init_LevelPercent(ESummonItemKind Kind, float A, float B, float C, float D);
	void Init_GradePercent(ESummonItemKind Kind);
	void Read_BonusItems();
	// The summon level 0 to 5 of a family from its total summons (Weapon, Accessory, Class; else 0).
	static int32 GetCurrentSummonLevel(const FGameData& Record, ESummonItemKind Kind);
	// Rebuilds the cumulative grade chances of the family's current level.
	void SetSummonLevel(ESummonItemKind Kind);
	// One roll: an item id, 0 for a family without a roll (or no artifact left to obtain).
	int32 GetRandomID(ESummonItemKind Kind);
	// A batch of Count rolls (ids in the order each first came up), then the bonus goals.
	const TMap<int32, int32>& MakeSummonItems(ESummonItemKind Kind, int32 Count);
	void AddBonusItemsCount(ESummonItemKind Kind, int32 Count);
	int32 AddBonusSummonCount(ESummonItemKind Kind, int32 Index, int32 N);
	int32 AddBonusItemCount(ESummonItemKind Kind, int32 Index, int32 N);
	void SetBonusSummonCount(ESummonItemKind Kind, int32 Index, int32 Value);

	const TMap<int32, int32>& GetItemIDs() const { return ItemIDs; }
	const TArray<float>& GetGradePercents() const { return GradePercents; }

private:
	FGameData& Record() const;
	// A draw in [0, 100] from 24 bits of the stream, in single precision.
	float DrawPercent();
	bool HasBonus(ESummonItemKind Kind) const
	{
		return Kind == ESummonItemKind::Weapon || Kind == ESummonItemKind::Accessory || Kind == ESummonItemKind::Class ||
			Kind == ESummonItemKind::Glove || Kind == ESummonItemKind::Belt;
	}

	TObjectPtr<UQVPlayerDataManager> PlayerDataManager_;
	FRandomStream* Stream_ = nullptr;
	FRandomStream OwnStream;

	TMap<int32, int32> ItemIDs;
	TArray<float> GradePercents;
	TArray<float> GradePercents_SoulOnly;
	TArray<TArray<float>> LevelPercent;
	TMap<ESummonItemKind, TArray<TArray<float>>> GradePercent;
	TMap<ESummonItemKind, TArray<FSummonBonusItem>> BonusItems;
};
