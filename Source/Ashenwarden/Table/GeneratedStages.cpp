/*
 * Estimates the memory of the generated stage cache and supplies the fixed values of generated
 * chapters: level, music and boss gold. Both theme lookups share one eight-entry table and clamp
 * the chapter level, so out-of-range levels get the first or last theme.
 */
#include "Ashenwarden/Table/GeneratedStages.h"

SIZE_T FGeneratedStageCache::GetAllocatedSize() const
{
	SIZE_T Bytes = Rows.size() * sizeof(FStageRow);
	for (const FStageRow& Row : Rows)
	{
		// sizeof covers only the array headers inside a row; their heap blocks are added here.
		Bytes += Row.Reward_AbrasivePerMonster.GetAllocatedSize() + Row.Clear_RewardItems.GetAllocatedSize()
			+ Row.Defeat_RewardItems.GetAllocatedSize() + Row.StageMonsters.GetAllocatedSize();
	}
	// The index: one key, one pointer and the hash links per entry.
	Bytes += SIZE_T(Index.Num()) * (sizeof(int32) + sizeof(FStageRow*) + 2 * sizeof(int32));
	return Bytes;
}

namespace
{
	struct FTheme
	{
		const TCHAR* LevelName;
		const TCHAR* BGM;
	};
	const FTheme Themes[8] = {
		{TEXT("stage_Forest"), TEXT("BGM_Story02")},
		{TEXT("stage_RuinedForest"), TEXT("BGM_Story03")},
		{TEXT("stage_Yellow"), TEXT("BGM_Story04")},
		{TEXT("stage_DarkWood"), TEXT("BGM_Story05")},
		{TEXT("stage_Blue"), TEXT("BGM_Story06")},
		{TEXT("stage_Desert"), TEXT("BGM_Story07")},
		{TEXT("stage_Snow"), TEXT("BGM_Story08")},
		{TEXT("stage_deathValley"), TEXT("BGM_Story01")},
	};
}

FName AwStoryStages::ThemeLevelName(int32 ChapterLevel)
{
	// Built on the first call and then reused, so later calls construct no names from text.
	static const FName Names[8] = {FName(Themes[0].LevelName), FName(Themes[1].LevelName), FName(Themes[2].LevelName), FName(Themes[3].LevelName),
		FName(Themes[4].LevelName), FName(Themes[5].LevelName), FName(Themes[6].LevelName), FName(Themes[7].LevelName)};
	// Level 1 maps to index 0; level 0 also gives stage_Forest, and level 9 gives
	// stage_deathValley.
	return Names[FMath::Clamp(ChapterLevel, 1, 8) - 1];
}

FName AwStoryStages::ThemeBGM(int32 ChapterLevel)
{
	static const FName Names[8] = {FName(Themes[0].BGM), FName(Themes[1].BGM), FName(Themes[2].BGM), FName(Themes[3].BGM),
		FName(Themes[4].BGM), FName(Themes[5].BGM), FName(Themes[6].BGM), FName(Themes[7].BGM)};
	return Names[FMath::Clamp(ChapterLevel, 1, 8) - 1];
}

int64 AwStoryStages::BossGoldRewardCount(const FBigInteger& GoldPerMonster)
{
	// Multiplies as a big number before narrowing, so the product cannot wrap: 25 gives 250, and a
	// result beyond int64 is held at the limit.
	return (GoldPerMonster * FBigInteger(10)).ToInt64Saturated();
}
