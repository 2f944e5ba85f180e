// The story chapters' controller over the sample stage table (chapters generated past the authored
// ones): building a chapter, the chapter on display, cursors, the stage to conquer next, runs of
// chapters and the chapter backgrounds.
#include "Ashenwarden/PlayerData/PlayerDataTestFixture.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Portal.h"

namespace
{
	// Runs the portal controller on the sample tables, with its own stage manager put in place as
	// a service for the length of a test. Client and PlayerData come from the base fixture, so the
	// base SetUp runs first.
	class PortalControllerTest : public AwPlayerDataTest::PlayerDataTest
	{
	protected:
		void SetUp() override
		{
			PlayerDataTest::SetUp();
			Tables = UseSampleTables();
			ASSERT_NE(Tables, nullptr);
			StageManager = NewObject<UBattleStageManager>();
			Scope.emplace(*StageManager);
			Controller = NewObject<UCtrl_Portal>(Client);
		}
		void TearDown() override
		{
			// The scope refers to the stage manager, so it ends before the manager is marked as
			// garbage and before the base fixture goes.
			Scope.reset();
			StageManager->MarkAsGarbage();
			PlayerDataTest::TearDown();
		}
		// Writes the two stage ids straight into the game data without telling the controller, so
		// the tests show what it picks up by itself when asked.
		void Progress(int32 Last, int32 Occupied)
		{
			PlayerData->GetGameData().ContentInfo_.LastPlayStageID = Last;
			PlayerData->GetGameData().ContentInfo_.OccupationStageID = Occupied;
		}
		static TArray<int32> Ids(const TArray<UData_Portal*>& List)
		{
			TArray<int32> Out;
			for (const UData_Portal* Data : List)
			{
				Out.Add(Data->GetStageID());
			}
			return Out;
		}
		// Both ends are included; the list is empty when From is greater than To.
		static TArray<int32> Range(int32 From, int32 To)
		{
			TArray<int32> Out;
			for (int32 Id = From; Id <= To; ++Id)
			{
				Out.Add(Id);
			}
			return Out;
		}
		UTableManager* Tables = nullptr;
		UBattleStageManager* StageManager = nullptr;
		std::optional<TScopedQVServices<IQVBattleStageServices>> Scope;
		UCtrl_Portal* Controller = nullptr;
	};

	TEST_F(PortalControllerTest, AChapterIsBuiltOnceAndReplacedWhole)
	{
		// A chapter's fifty stage ids start at chapter * 100 + 1, so chapter 2 holds 201 to 250.
		Controller->SetChapter(2);
		// Kept as a copy of the list, so the record pointers can be compared and used after the
		// controller has moved on to another chapter.
		const TArray<UData_Portal*> Two = Controller->GetDataPortal();
		EXPECT_EQ(Ids(Two), Range(201, 250));
		Controller->MakeChapter(2);
		EXPECT_EQ(Controller->GetDataPortal(), Two) << "the same records";
		Controller->SetChapter(3);
		EXPECT_EQ(Ids(Controller->GetDataPortal()), Range(301, 350));
		EXPECT_EQ(Two[0]->GetStageID(), 201) << "a dropped record a screen holds still answers";
		// A first chapter below 1 is raised to 1, so -7 to 1 gives chapter 1 once.
		EXPECT_EQ(Ids(Controller->GetStagePortal(-7, 1)), Range(101, 150));
		EXPECT_TRUE(Controller->GetStagePortal(5, 4).IsEmpty());
		TArray<int32> OneTwo = Range(101, 150);
		OneTwo.Append(Range(201, 250));
		EXPECT_EQ(Ids(Controller->GetStagePortal(1, 2)), OneTwo);
		EXPECT_EQ(Ids(Controller->GetDataPortal()), Range(301, 350)) << "a run of chapters leaves the chapter shown";
		// Stage ids for such a chapter number would not fit in int32 (2000000000 * 100), and an
		// int32 counter cannot step past 2147483647. The request must come back empty rather than
		// overflow or loop on.
		EXPECT_TRUE(Controller->GetStagePortal(2000000000, 2147483647).IsEmpty());
	}

	TEST_F(PortalControllerTest, TheLabelAndTheListAlwaysShowOneChapter)
	{
		// A player who has played nothing sees chapter 1, listed.
		Progress(0, 0);
		Controller->InitChapterCursor();
		EXPECT_EQ(Controller->GetChapterID(), 1);
		EXPECT_EQ(Ids(Controller->GetDataPortal()), Range(101, 150));

		Progress(210, 210);
		// No set-up call follows the new progress: asking is enough to move the controller to
		// chapter 2, since 210 / 100 is 2.
		EXPECT_EQ(Controller->GetChapterID(), 2);
		EXPECT_EQ(Ids(Controller->GetDataPortal()), Range(201, 250));
		// A chapter chosen by hand holds until the last played stage changes; the move to 305
		// below then overrides it.
		Controller->SetChapter(1);
		EXPECT_EQ(Controller->GetChapterID(), 1) << "paged back while the last stage is the same";
		Progress(305, 305);
		EXPECT_EQ(Controller->GetChapterID(), 3);
		EXPECT_EQ(Ids(Controller->GetDataPortal()), Range(301, 350)) << "the list follows the new label";
		Controller->MakeChapter(3);
		EXPECT_EQ(Controller->GetBuiltChapter(), 3);
	}

	TEST_F(PortalControllerTest, CursorOccupationAndEntry)
	{
		const FStageRow* Occupied = Tables->StageTable_FindOrAdd(1204);
		ASSERT_NE(Occupied, nullptr);
		// The cases below rest on 1205 following the occupied stage 1204, so the table is checked
		// for that first.
		ASSERT_EQ(Occupied->NextStageID, 1205);
		Progress(1203, 1204);
		Controller->SetChapter(12);
		const TArray<UData_Portal*> List = Controller->GetDataPortal();
		ASSERT_EQ(List.Num(), 50);
		struct FCase
		{
			int32 StageID;
			bool bCanGo;
			bool bOccupation;
		};
		// The stage to conquer is the one after the occupied stage, 1205. Stages up to and
		// including it can be entered; 1206 cannot yet.
		for (const FCase& Case : {FCase{1203, true, false}, FCase{1204, true, false}, FCase{1205, true, true}, FCase{1206, false, false}})
		{
			const UData_Portal* Data = List[Case.StageID - 1201];
			EXPECT_EQ(Data->CanGotoStage(), Case.bCanGo) << Case.StageID;
			EXPECT_EQ(Data->IsOccupation(), Case.bOccupation) << Case.StageID;
		}
		// Indices count from stage 1201: 1205 gives 4, and the last played stage 1203 gives 2.
		// Asking for another battle kind finds no cursor in this list.
		EXPECT_EQ(Controller->GetOccupationIndex(EBattleKind::StoryStage, List), 4);
		EXPECT_EQ(Controller->GetCursorIndex(EBattleKind::StoryStage, List), 2);
		EXPECT_EQ(Controller->GetCursorIndex(EBattleKind::RaidStage, List), -1);

		Controller->SetCursor(List[10]);
		EXPECT_FALSE(List[10]->IsCursor()) << "a story stage's cursor is the last played stage";
		EXPECT_TRUE(List[10]->bCursor_);
		UData_Portal* Stranger = NewObject<UData_Portal>(Client);
		// A record outside the list gets no mark, yet the old mark is still removed, so no record
		// is left marked.
		Controller->SetCursor(Stranger);
		EXPECT_FALSE(Stranger->bCursor_);
		EXPECT_FALSE(List[10]->bCursor_);
		Controller->SetCursorByStageID(1207);
		EXPECT_TRUE(List[6]->bCursor_);

		EXPECT_EQ(UCtrl_Portal::GetDataPortalAtIndex(-1, List), nullptr);
		EXPECT_EQ(UCtrl_Portal::GetDataPortalAtIndex(50, List), nullptr);
		EXPECT_TRUE(UCtrl_Portal::GetDataPortal_BootyItemID(-5, List).IsEmpty());
		const int32 Booty = List[0]->GetBootyItemID();
		for (const UData_Portal* Data : UCtrl_Portal::GetDataPortal_BootyItemID(Booty, List))
		{
			EXPECT_EQ(Data->GetBootyItemID(), Booty);
		}
	}

	TEST_F(PortalControllerTest, RecordsCopyTheirStageRow)
	{
		Controller->SetChapter(1);
		for (const UData_Portal* Data : Controller->GetDataPortal())
		{
			const FStageRow* Row = Tables->StageTable_FindOrAdd(Data->GetStageID());
			EXPECT_EQ(Data->GetStageRank(), Row->StageRank);
			EXPECT_EQ(Data->GetBootyItemID(), Row->Reward_BootyItemID);
			// Monster entries with id 0 must not reach the record, but each stage still needs at
			// least one real monster.
			for (const FStageMonster& Monster : Data->PortalInfo.Monsters)
			{
				EXPECT_NE(Monster.MonsterID, 0) << Data->GetStageID();
			}
			EXPECT_EQ(Data->PortalInfo.Monsters.Num() > 0, true) << Data->GetStageID();
		}
		FFormatNamedArguments Fifty;
		Fifty.Add(TEXT("0"), 50);
		// Stage 150 is shown by its number within the chapter, 50. The expected text is formatted
		// from the same string entry, so the check does not depend on the wording.
		EXPECT_EQ(Controller->GetDataPortal().Last()->GetFTextName().ToString(),
			FText::Format(UStringMgr::GetStringShort(TEXT("Stage_{0}")), Fifty).ToString());
	}

	TEST_F(PortalControllerTest, ChapterBackgroundsRepeatEveryEightChapters)
	{
		struct FCase
		{
			int32 Chapter;
			const TCHAR* Name;
		};
		// The background depends on the chapter modulo 8: 1, 9 and 17 share one, and 0 shares that
		// of 8 and 16. A negative chapter gives a null sprite.
		for (const FCase& Case : {FCase{1, TEXT("thum_map_000")}, FCase{9, TEXT("thum_map_000")}, FCase{17, TEXT("thum_map_000")},
				 FCase{3, TEXT("thum_map_003")}, FCase{4, TEXT("thum_map_002")}, FCase{8, TEXT("thum_map_deathvally")},
				 FCase{16, TEXT("thum_map_deathvally")}, FCase{0, TEXT("thum_map_deathvally")}})
		{
			EXPECT_EQ(Controller->GetSprite(Case.Chapter).GetAssetName(), FString(Case.Name)) << Case.Chapter;
		}
		EXPECT_TRUE(Controller->GetSprite(-3).IsNull());
	}
}
