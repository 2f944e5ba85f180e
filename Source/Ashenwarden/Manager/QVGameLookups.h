// UQVGameLookups: the game-wide answers that read the tables and string tables: the colour of an
// item grade and the display titles of raid and story stages.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Text/Text.h"

class UQVGameLookups
{
public:
	// The colour of the grade's index in DT_StandardGrade (white without its row). Equipment grades
	// go by fours (up to 4 is index 0, 5-8 index 1 ... 25-28 index 6, 29 and above index 0 again);
	// souls use grade - 1; every other category index 0.
	static FLinearColor GetGradeColor(int32 Grade, EItemCategory Category);
	static int32 GetGradeColorIndex(int32 Grade, EItemCategory Category);
	// "ChapterName<chapter>" in the raid formats: stages above 100099 by name and step, the others by
	// chapter and name; the hard marker when asked and the stage is hard.
	static FText GetText_RaidStageName(int32 Chapter, int32 RaidStageID, bool bShowHard);
	// The story stage as chapter and step; empty for stage 0.
	static FText GetText_StoryStageName(int32 StageID);
};
