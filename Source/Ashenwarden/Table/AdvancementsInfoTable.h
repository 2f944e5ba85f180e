// The advancement info table ("AdvancementsInfo"): the class advancement track. The row under n is
// advancement level n: the story stage the player must have reached, the stat multiplier it gives,
// its icon and the items granted on reaching it. The import keeps the authored levels and adds ten
// levels per story chapter after them, up to level MaxLevel.
#pragma once

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FAdvancementInfoRow : public FRowBase
{
	// The advancement level; also the key.
	int32 nID = 0;
	FString Name;
	// The player level the balance simulation waits for.
	int32 OpenLevel = 0;
	// The story stage (chapter x 100 + step) that opens the level.
	int32 OpenStage = 0;
	// The stat multiplier of the level.
	int32 Value = 0;
	// The icon: the sprite's object path.
	FString Sprite;
	TArray<FInventoryItemInfo> RewardItems;
};

class UAdvancementsInfoTable : public UQVTableBase
{
	AW_CLASS(UAdvancementsInfoTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("AdvancementsInfo")); }
	// The last level the import adds.
	static constexpr int32 MaxLevel = 1500;
	// The steps of a chapter that open the added levels.
	static constexpr int32 StepsPerChapter = 10;
	static constexpr int32 StepSpacing = 5;
	// At most this many chapters are added in one import.
	static constexpr int32 MaxChapterPasses = 1000;

	using UQVTableBase::Find;
	void* Find(int32 Level) override { return Tables_.Find(Level); }
	const FAdvancementInfoRow* FindRow(int32 Level) const { return Tables_.Find(Level); }
	const TMap<int32, FAdvancementInfoRow>& GetTables() const { return Tables_; }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	// Adds the levels after the largest authored level: one per fifth step of each following chapter.
	void EndLoad() override;
	int32 GetNumRows() const override { return Tables_.Num(); }

private:
	TMap<int32, FAdvancementInfoRow> Tables_;
};
