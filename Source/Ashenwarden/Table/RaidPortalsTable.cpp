/*
 * Queues chapter rows during the import, then turns them into one numbered run of portals. EndLoad
 * must come after the rows, because BuildPortals reads the whole queue together with the stage
 * table and fills the maps by portal ID and by stage ID. A chapter's number is its place in the
 * queue, not its nID, so row order matters.
 */
#include "Ashenwarden/Table/RaidPortalsTable.h"

#include "Ashenwarden/Core/QVConvert_IDUtil.h"
#include "Ashenwarden/Table/TableAssetLoader.h"

void URaidPortalsTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FRaidPortalRow R;
	R.ID = GetInt(Row, TEXT("nID"));
	R.Sprite = GetString(Row, TEXT("SpritePath"));
	if (ChapterRows_.Num() >= MaxChapters)
	{
		ReportRowError(FString::Printf(TEXT("the raid holds at most %d chapters; this chapter row is dropped"), MaxChapters));
		return;
	}
	ChapterRows_.Add(R);
}

void URaidPortalsTable::EndLoad()
{
	UStagesTable* Stages = FTableAssetLoader::LoadTable<UStagesTable>(StagesTablePath());
	if (!Stages)
	{
		ReportTableError(FString::Printf(TEXT("the stage table %s cannot be loaded; no raid portals are made"), StagesTablePath()));
		return;
	}
	BuildPortals(Stages);
}

void URaidPortalsTable::BuildPortals(UStagesTable* Stages)
{
	if (!Stages || ChapterRows_.Num() == 0)
	{
		return;
	}
	int32 Next = 1;
	for (int32 Index = 0; Index < ChapterRows_.Num(); ++Index)
	{
		const FRaidPortalRow& Chapter = ChapterRows_[Index];
		const int32 C = Index + 1;
		FRaidPortalRow Portal;
		Portal.ID = Next;
		Portal.PortalKind = EBattleKind::RaidChapter;
		Portal.ChapterIndex = C;
		Portal.StageID = UQVConvert_IDUtil::RaidStageIDBase + Index;
		Portal.Sprite = Chapter.Sprite;
		Portal.StageRank = Chapter.StageRank;
		Tables_.Add(Portal.ID, Portal);

		int32 K = 0;
		for (int32 D = 0; D <= 1; ++D)
		{
			for (int32 S = 1; S <= MaxSteps; ++S)
			{
				const int32 StageID = UQVConvert_IDUtil::RaidStage_Chapter_To_ID(C, S, D);
				const FStageRow* Stage = Stages->FindRow(StageID);
				if (!Stage)
				{
					// Steps must run from 1 without a gap: the first missing one ends this
					// difficulty, while a gap in difficulty 0 does not stop difficulty 1.
					break;
				}
				++K;
				FRaidPortalRow StagePortal;
				StagePortal.ID = Next + K;
				StagePortal.PortalKind = EBattleKind::RaidStage;
				StagePortal.ChapterIndex = C;
				StagePortal.Difficult = D;
				StagePortal.StageID = StageID;
				StagePortal.BossCharacterID = Stage->BossMonster.MonsterID > 0 ? Stage->BossMonster.MonsterID : 0;
				if (Stage->StageMonsters.Num() > 0)
				{
					StagePortal.Monster = Stage->StageMonsters[0];
				}
				StagePortal.Sprite = Chapter.Sprite;
				Tables_.Add(StagePortal.ID, StagePortal);
				// Only stage portals are entered here; chapter portals go into Tables_ alone.
				TablesStageID_.Add(StagePortal.StageID, StagePortal);
			}
		}
		// K counts the stages of both difficulties. With Next at 1, three stages and then two take
		// IDs 2 to 6, so the next chapter starts at 1 + 5 + 1 = 7.
		Next = Next + K + 1;
	}
}
