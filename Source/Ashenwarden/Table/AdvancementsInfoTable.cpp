#include "Ashenwarden/Table/AdvancementsInfoTable.h"

#include "Ashenwarden/Table/StagesTable.h"

#include <limits>

void UAdvancementsInfoTable::InitLoad()
{
	Tables_.Empty();
}

void UAdvancementsInfoTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FAdvancementInfoRow NewRow;
	NewRow.nID = GetInt(Row, TEXT("nID"));
	NewRow.Name = GetString(Row, TEXT("Name"));
	NewRow.OpenLevel = GetInt(Row, TEXT("nOpenLevel"));
	NewRow.OpenStage = GetInt(Row, TEXT("OpenStage"));
	NewRow.Value = GetInt(Row, TEXT("Value"));
	NewRow.Sprite = GetString(Row, TEXT("szSpritePath"));
	NewRow.RewardItems = AwStageRows::ReadItemPairs(Row, TEXT("RewardItems"));
	if (Tables_.Contains(NewRow.nID))
	{
		ReportDuplicateKey(TEXT("nID"), NewRow.nID);
	}
	Tables_.Add(NewRow.nID, MoveTemp(NewRow));
}

void UAdvancementsInfoTable::EndLoad()
{
	// Growing from the row keyed by the row count less one overwrote the authored levels after it,
	// losing their names and rewards: the levels grow from the largest authored level, and stop at
	// MaxLevel (a table already past it adds nothing).
	const FAdvancementInfoRow* Seed = nullptr;
	for (const TPair<int32, FAdvancementInfoRow>& Pair : Tables_)
	{
		if (!Seed || Pair.Key > Seed->nID)
		{
			Seed = &Pair.Value;
		}
	}
	if (!Seed || Seed->nID >= MaxLevel)
	{
		return;
	}
	const FString Sprite = Seed->Sprite;
	int32 Level = Seed->nID + 1;
	int32 Value = Seed->Value + 1;
	const int64 SeedChapter = Seed->OpenStage / 100;
	for (int32 Pass = 1; Pass <= MaxChapterPasses && Level <= MaxLevel; ++Pass)
	{
		const int64 Chapter = SeedChapter + Pass;
		for (int32 Step = StepSpacing; Step <= StepsPerChapter * StepSpacing && Level <= MaxLevel; Step += StepSpacing)
		{
			FAdvancementInfoRow NewRow;
			NewRow.nID = Level;
			NewRow.OpenLevel = Value;
			NewRow.Value = Value;
			NewRow.OpenStage = int32(FMath::Clamp<int64>(Chapter * 100 + Step, 0, std::numeric_limits<int32>::max()));
			NewRow.Sprite = Sprite;
			Tables_.Add(Level, MoveTemp(NewRow));
			++Level;
			Value = int32(FMath::Min<int64>(int64(Value) + 1, std::numeric_limits<int32>::max()));
		}
	}
}
