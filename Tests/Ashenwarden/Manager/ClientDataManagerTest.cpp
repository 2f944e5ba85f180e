// The client data manager: the set-up's order and once-only rule, the condition table, the events by
// the game clock and their drop entries, the notice lock, the entry stage and the team slots.
#include <gtest/gtest.h>

#include "Ashenwarden/PlayerData/PlayerDataTestFixture.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/ClientDataSetup.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Engine/UMG/UserWidget.h"

namespace
{
	// Records every set-up row run, and the flag as each row saw it; a row is built when it is
	// listed in Built (all when Built is empty).
	class FRecordingUI : public IQVClientDataUI
	{
	public:
		struct FRun
		{
			EClientDataStep Step;
			int32 Number;
			FString Field;
			bool bFlagSet;
		};
		TArray<FRun> Runs;
		TSet<FString> Built;
		bool bConditionMade = false;
		TArray<UDataTable*> ConditionTables;

		bool RunSetupRow(UClientDataManager& Manager, const FClientDataSetupRow& Row) override
		{
			// A refused row is not recorded. The false tells the manager that the row could not be
			// built, which it counts as waiting.
			if (!Built.IsEmpty() && !Built.Contains(FString(Row.Field)))
			{
				return false;
			}
			// The flag is copied at the moment the row runs; reading it after the set-up would
			// show the same value for every row.
			Runs.Add({Row.Step, Row.Number, FString(Row.Field), Manager.bInitUIData});
			return true;
		}
		void CreateConditionData(UClientDataManager&) override { bConditionMade = true; }
		void SetConditionInfoTable(UClientDataManager&, UDataTable* Table) override { ConditionTables.Add(Table); }
	};

	// The game clock at a set time.
	class FClock : public IQVGameServices
	{
	public:
		FDateTime Now = FDateTime(2026, 5, 1, 12, 0, 0);
		FDateTime GetServerTime() const override { return Now; }
	};

	// Puts the recording UI and the settable clock under the player data fixture, so every test
	// here sees the set-up rows and controls the game time.
	class ClientDataManagerTest : public AwPlayerDataTest::PlayerDataTest
	{
	protected:
		FRecordingUI UI;
		FClock Clock;
		TUniquePtr<TScopedQVServices<IQVClientDataUI>> UIScope;
		TUniquePtr<TScopedQVServices<IQVGameServices>> ClockScope;

		void SetUp() override
		{
			// Both scopes must stand before the base SetUp, because the manager already calls the
			// UI service while it starts up: it makes the condition controller and hands over its
			// table there.
			UIScope = MakeUnique<TScopedQVServices<IQVClientDataUI>>(UI);
			ClockScope = MakeUnique<TScopedQVServices<IQVGameServices>>(Clock);
			PlayerDataTest::SetUp();
		}
		void TearDown() override
		{
			// The reverse of SetUp: the base fixture is taken down while the services are still in
			// place, so nothing it ends can miss them.
			PlayerDataTest::TearDown();
			ClockScope.reset();
			UIScope.reset();
		}
		int32 RunsOf(EClientDataStep Step) const
		{
			int32 N = 0;
			for (const FRecordingUI::FRun& Run : UI.Runs)
			{
				N += Run.Step == Step ? 1 : 0;
			}
			return N;
		}
		static FEventInfo Event(int32 ID, FDateTime Start, FDateTime End)
		{
			FEventInfo Info;
			Info.EventID = ID;
			Info.StartDate = Start;
			Info.EndDate = End;
			return Info;
		}
	};

	TEST(ClientDataSetupTable, EachStepIsNumberedInItsOrderAndTheControllersAreTheThirtySevenOfTheirOrder)
	{
		// Checks the table by itself, without a manager. The set-up runs the rows from top to
		// bottom, so an order that is wrong here is wrong in the game.
		const TArray<FClientDataSetupRow>& Table = GetClientDataSetupTable();
		// The fields CreateUIController makes, in their order.
		const TArray<FString> Made = {TEXT("CtrlHotKey"), TEXT("CtrlSkillHotKey"), TEXT("CtrlInfoView"), TEXT("CtrlStats"),
			TEXT("CtrlSummonPrize"), TEXT("CtrlSummonWeapon"), TEXT("CtrlSummonArmor"), TEXT("CtrlSummonAccessory"),
			TEXT("CtrlSummonGlove"), TEXT("CtrlSummonBelt"), TEXT("CtrlSummonSoul"), TEXT("CtrlSummonArtifact"), TEXT("CtrlPet"),
			TEXT("CtrlExpendable"), TEXT("CtrlPassive"), TEXT("CtrlAdvancement"), TEXT("CtrlBSkill"), TEXT("CtrlPortal"),
			TEXT("CtrlBattleGrow"), TEXT("CtrlDungeon"), TEXT("CtrlWeapon"), TEXT("CtrlClass"), TEXT("CtrlAccessory"),
			TEXT("CtrlGlove"), TEXT("CtrlBelt"), TEXT("CtrlMaking"), TEXT("CtrlArtifact"), TEXT("CtrlMonsterPicture"),
			TEXT("CtrlMissionPass"), TEXT("CtrlAssignment"), TEXT("CtrlMail"), TEXT("CtrlRanking"), TEXT("CtrlActionReward"),
			TEXT("Ctrl_Money"), TEXT("CtrlGuideQuest"), TEXT("CtrlCollection"), TEXT("Ctrl_ItemDropLog")};
		TArray<FString> Fields;
		// Starts below the first step, so the first row counts as a change of step and begins its
		// numbering afresh.
		int32 LastStep = -1;
		int32 LastNumber = 0;
		for (const FClientDataSetupRow& Row : Table)
		{
			ASSERT_GE(int32(Row.Step), LastStep) << "the steps run in order";
			if (int32(Row.Step) != LastStep)
			{
				LastNumber = 0;
			}
			// Rows of one step may share a number but may not go back. The controller rows are
			// held to more below: they count 1, 2, 3 and so on without a gap.
			EXPECT_GE(Row.Number, LastNumber) << Row.Field << ": the rows of a step run in their numbers' order";
			LastStep = int32(Row.Step);
			LastNumber = Row.Number;
			if (Row.Step == EClientDataStep::CreateUIController)
			{
				EXPECT_EQ(Row.Number, Fields.Num() + 1);
				EXPECT_NE(Row.Class[0], 0) << Row.Field << ": every controller row makes its object";
				Fields.Add(Row.Field);
			}
		}
		EXPECT_EQ(Fields, Made);
		// The artifact summon reads the artifact records, so it comes after them.
		int32 Artifacts = INDEX_NONE;
		int32 ArtifactSummon = INDEX_NONE;
		for (int32 i = 0; i < Table.Num(); ++i)
		{
			if (Table[i].Step == EClientDataStep::InitUIData)
			{
				// Only rows of the InitUIData step are compared, since both fields also have a row
				// in CreateUIController, where their order is a different one.
				Artifacts = FString(Table[i].Field) == TEXT("CtrlArtifact") ? i : Artifacts;
				ArtifactSummon = FString(Table[i].Field) == TEXT("CtrlSummonArtifact") ? i : ArtifactSummon;
			}
		}
		EXPECT_LT(Artifacts, ArtifactSummon);
	}

	TEST_F(ClientDataManagerTest, TheSetUpRunsInTableOrderOnceWithTheFlagSetFirst)
	{
		// Start-up runs the Pre step alone. The flag stays clear, so the later InitUIData isn't
		// taken for a repeat.
		Client->OnPostInitialize();
		EXPECT_EQ(RunsOf(EClientDataStep::CreateUIController_Pre), 1) << "the shop at start-up";
		EXPECT_FALSE(Client->bInitUIData);
		EXPECT_FALSE(Client->bInitPlayerInfo);

		Client->GetGameData()->PlayerInfo_.NickName = TEXT("Hero");
		Client->LoadPlayerInfo();
		// The runs since start-up add up to exactly one pass over the table, so the Pre row is not
		// run a second time by LoadPlayerInfo.
		ASSERT_EQ(UI.Runs.Num(), GetClientDataSetupTable().Num());
		for (int32 i = 0; i < UI.Runs.Num(); ++i)
		{
			const FClientDataSetupRow& Row = GetClientDataSetupTable()[i];
			EXPECT_EQ(UI.Runs[i].Field, FString(Row.Field)) << "row " << i << " in table order";
			// The Pre row ran at start-up with the flag clear; the rest saw it set. A row that
			// calls back into InitUIData therefore finds the set-up already begun and can't start
			// it again.
			EXPECT_EQ(UI.Runs[i].bFlagSet, UI.Runs[i].Step != EClientDataStep::CreateUIController_Pre) << "set before anything is made";
		}
		EXPECT_TRUE(Client->bInitPlayerInfo);
		EXPECT_EQ(Analytics->GetUserID(), TEXT("Hero"));

		// Again, from a later battle level or straight: nothing more is built.
		const int32 Runs = UI.Runs.Num();
		// The first call alone would cover a repeated load, the second the direct way in. Neither
		// may add a run or send the user id again.
		Client->LoadPlayerInfo();
		Client->InitUIData();
		EXPECT_EQ(UI.Runs.Num(), Runs);
		EXPECT_EQ(Analytics->GetUserIDSets(), 1);
		EXPECT_EQ(Client->GetSetupCount(EClientDataStep::CreateUIController).Built, 37);
	}

	TEST_F(ClientDataManagerTest, RowsWithoutTheirClassesWaitAndTheOthersStillRun)
	{
		// Each of these fields has a row in the create step and one in a later step. With only the
		// two built, four runs are expected: both creations first, then both later rows.
		UI.Built = {TEXT("CtrlExpendable"), TEXT("Ctrl_ItemDropLog")};
		Client->InitUIData();
		// The flag is set although most rows could not be built, so a later InitUIData does not
		// try the waiting rows again.
		EXPECT_TRUE(Client->bInitUIData);
		TArray<FString> Ran;
		for (const FRecordingUI::FRun& Run : UI.Runs)
		{
			Ran.Add(Run.Field);
		}
		EXPECT_EQ(Ran, (TArray<FString>{TEXT("CtrlExpendable"), TEXT("Ctrl_ItemDropLog"), TEXT("CtrlExpendable"), TEXT("Ctrl_ItemDropLog")}));
		EXPECT_EQ(Client->GetSetupCount(EClientDataStep::CreateUIController).Built, 2);
		// 37 controller rows less the 2 built leave 35 waiting. A waiting row doesn't stop the
		// ones after it, as Ctrl_ItemDropLog is the last of the 37 and still ran.
		EXPECT_EQ(Client->GetSetupCount(EClientDataStep::CreateUIController).Waiting, 35);
		EXPECT_TRUE(Client->Describe().StartsWith(TEXT("InitUIData: "))) << *Client->Describe();
	}

	TEST_F(ClientDataManagerTest, StartUpMadeThePlayerDataSubobjectAndHandedTheConditionTableOn)
	{
		ASSERT_TRUE(Client->PlayerDataManager_);
		EXPECT_EQ(Client->PlayerDataManager_->GetName(), TEXT("QVPlayerDataManager"));
		EXPECT_EQ(Client->PlayerDataManager_->GetOuter(), Client);
		// The static getter and the member must give the same object, or callers would work on two
		// sets of player data.
		EXPECT_EQ(UQVPlayerDataManager::Get(), Client->PlayerDataManager_.Get());
		EXPECT_TRUE(Client->CtrlStringData);
		// The controller is made, then told the table (whatever this content holds).
		EXPECT_TRUE(UI.bConditionMade);
		// The expected value is the manager's own pointer, so the check asks for exactly one
		// hand-over and also holds when the table is null.
		EXPECT_EQ(UI.ConditionTables, (TArray<UDataTable*>{Client->DT_ConditionInfoTable.Get()}));
		EXPECT_FALSE(Client->bInitUIData);
	}

	TEST_F(ClientDataManagerTest, EventsRunFromTheirStartUntilTheirEndByTheGameClock)
	{
		const FDateTime Now = Clock.Now;
		const FTimespan Second = FTimespan::FromSeconds(1);
		struct FCase
		{
			const char* Name;
			FEventInfo Info;
			bool bRunning;
		};
		// Start and end both belong to the event: one that ends at this very moment still runs,
		// and one that begins at it already does. A default start date counts as long begun. Ids
		// below 1 are refused even when their dates would fit.
		const FCase Cases[] = {
			{"ends now", Event(1, Now - FTimespan::FromDays(1), Now), true},
			{"ended a second ago", Event(2, Now - FTimespan::FromDays(1), Now - Second), false},
			{"not begun yet", Event(3, Now + FTimespan::FromDays(1), Now + FTimespan::FromDays(2)), false},
			{"begins now", Event(5, Now, Now + FTimespan::FromDays(2)), true},
			{"no start given", Event(6, FDateTime(), Now + FTimespan::FromDays(2)), true},
			{"id 0", Event(0, Now, Now + FTimespan::FromDays(1)), false},
			{"negative id", Event(-4, Now, Now + FTimespan::FromDays(1)), false},
		};
		for (const FCase& Case : Cases)
		{
			Client->SetEventInfo(Case.Info);
		}
		EXPECT_EQ(Client->GetEventIDs_ActivityEvents(), (TArray<int32>{1, 5, 6}));
		// Seven events were set and the two with ids 0 and -4 dropped. The ended and the future
		// event are kept, because being stored and being active are separate things.
		EXPECT_EQ(Client->EventInfos_.Num(), 5) << "ids below 1 are not kept";
		for (const FCase& Case : Cases)
		{
			EXPECT_EQ(Client->GetEventIDs_ActivityEvents().Contains(Case.Info.EventID), Case.bRunning) << Case.Name;
		}

		// A stored id is replaced in its place; a second later the event that ended now has ended,
		// and a day later the one that had not begun runs.
		Client->SetEventInfo(Event(2, Now, Now + FTimespan::FromDays(3)));
		EXPECT_EQ(Client->GetEventInfoPtr(2)->EndDate, Now + FTimespan::FromDays(3));
		// One second past its end event 1 drops out, while event 2 runs with its new dates. No
		// event is set again: the active list follows the clock alone.
		Clock.Now = Now + Second;
		EXPECT_EQ(Client->GetEventIDs_ActivityEvents(), (TArray<int32>{2, 5, 6}));
		// This is exactly the start of event 3, so it joins at once. Events 5 and 6 end a day
		// later and event 2 two days later.
		Clock.Now = Now + FTimespan::FromDays(1);
		EXPECT_EQ(Client->GetEventIDs_ActivityEvents(), (TArray<int32>{2, 3, 5, 6}));
		EXPECT_EQ(Client->GetEventInfoPtr(9), nullptr);
	}

	TEST_F(ClientDataManagerTest, DropEventsFollowTheRunningEvents)
	{
		ASSERT_TRUE(UseSampleTables());
		const FDateTime Now = Clock.Now;
		// 1001 drops coin 9001 (1 per drop); 1002 gives its coin by achievement; 77 has no row.
		Client->SetEventInfo(Event(1001, Now, Now + FTimespan::FromDays(1)));
		Client->SetEventInfo(Event(1002, Now, Now + FTimespan::FromDays(1)));
		Client->SetEventInfo(Event(77, Now, Now + FTimespan::FromDays(1)));
		// The player data's drop list is filled by this update. An event without a row, such as
		// 77, and one without a monster drop, such as 1002, add no entry.
		Client->Update_EventInfo_State();
		const TArray<FEvent_DropInfo>& Drops = PlayerData->Event_MonsterDropInfo_Get();
		ASSERT_EQ(Drops.Num(), 1);
		EXPECT_EQ(Drops[0].EventID, 1001);
		EXPECT_EQ(Drops[0].ItemID, 9001);

		// Two running events and one drop entry: every update rebuilds the list from the table.
		PlayerData->Event_MonsterDropInfo_Set(1001, 5, 5);
		// The entry with item 5 was put in by hand. It must give way to the table's 9001, so an
		// update may not skip its work just because an entry for 1001 is already there.
		Client->Update_EventInfo_State();
		ASSERT_EQ(PlayerData->Event_MonsterDropInfo_Get().Num(), 1);
		EXPECT_EQ(PlayerData->Event_MonsterDropInfo_Get()[0].ItemID, 9001);

		// Once the drop event ends, the list is rebuilt without it.
		Client->SetEventInfo(Event(1001, Now - FTimespan::FromDays(2), Now - FTimespan::FromDays(1)));
		// The same id with past dates replaces the running event, which ends it without moving the
		// clock.
		Client->Update_EventInfo_State();
		EXPECT_TRUE(PlayerData->Event_MonsterDropInfo_Get().IsEmpty());
	}

	TEST_F(ClientDataManagerTest, AnIdleSyncAnswerHandsItsEventToTheClientWhateverItsResult)
	{
		ASSERT_TRUE(UseSampleTables());
		TSharedPtr<FJsonObject> Payload;
		ASSERT_TRUE(FJsonSerializer::DeserializeObject(FString(TEXT(
			R"({"event_info": {"event_id": 1001, "start_date": "2026.04.01-00.00.00", "end_date": "2026.06.01-00.00.00"}})")), Payload));
		// The handler does the whole chain itself: it reads the dates, stores the event and
		// updates the drops. The test calls neither SetEventInfo nor the update. The fixture's
		// clock, 1 May 2026, lies between the two dates.
		Server->resp_IdleSync(701, Payload, FServerResponseDelegate());
		ASSERT_TRUE(Client->GetEventInfoPtr(1001));
		EXPECT_EQ(Client->GetEventIDs_ActivityEvents(), (TArray<int32>{1001}));
		ASSERT_EQ(PlayerData->Event_MonsterDropInfo_Get().Num(), 1);
		EXPECT_EQ(PlayerData->Event_MonsterDropInfo_Get()[0].EventID, 1001);
	}

	TEST_F(ClientDataManagerTest, EventBoardsOfIdsBelowOneAreNotKept)
	{
		FEventInfo_Detail Detail;
		Detail.EventID = 5;
		Detail.Complete_Count = {1, 2};
		Client->SetEventInfo_Detail(Detail);
		// The second board for id 5 replaces the first as a whole; the counts are not merged, so
		// {3} remains and not {1, 2, 3}.
		Detail.Complete_Count = {3};
		Client->SetEventInfo_Detail(Detail);
		// The same board with id 0 must leave the stored one alone and add nothing, hence the
		// single entry at the end.
		Detail.EventID = 0;
		Client->SetEventInfo_Detail(Detail);
		ASSERT_TRUE(Client->GetEventInfo_DetailPtr(5));
		EXPECT_EQ(Client->GetEventInfo_DetailPtr(5)->Complete_Count, (TArray<int32>{3}));
		EXPECT_EQ(Client->EventInfo_Details_.Num(), 1);
	}

	TEST_F(ClientDataManagerTest, NoticesAreOfferedOnlyWhenHeldAndTheLockTimeHasCome)
	{
		UOptionManager* Options = NewObject<UOptionManager>();
		UOptionManager::_Instance = Options;
		// The lock times are set around the real UTC time and not the fixture's clock. Margins of
		// an hour and a day keep the time the test takes from changing a result.
		const FDateTime Now = FDateTime::UtcNow();
		struct FCase
		{
			const char* Name;
			int32 Notices;
			FDateTime Lock;
			bool bOffered;
		};
		const FCase Cases[] = {
			{"no notices, never locked", 0, FDateTime(), false},
			{"no notices, lock passed", 0, Now - FTimespan::FromHours(1), false},
			{"never locked", 2, FDateTime(), true},
			{"lock passed", 1, Now - FTimespan::FromHours(1), true},
			{"locked for a day", 1, Now + FTimespan::FromDays(1), false},
		};
		for (const FCase& Case : Cases)
		{
			// Only the number of notices matters here, so default entries will do. Both the list
			// and the lock are set for each row, which keeps the rows independent.
			Client->NoticePostInfo_List_.SetNum(Case.Notices);
			Options->ContentsOptionData_.NoticeLockDateTime = Case.Lock;
			EXPECT_EQ(Client->Can_NoticePost(), Case.bOffered) << Case.Name;
		}
		// The static pointer is cleared before the object is given up, so nothing later finds a
		// dead option manager.
		UOptionManager::_Instance = nullptr;
		Options->MarkAsGarbage();
	}

	TEST_F(ClientDataManagerTest, TheEntryStageIsTheLastPlayedOrStageOneOhOne)
	{
		ASSERT_TRUE(UseSampleTables());
		EXPECT_EQ(Client->CurStageID_, 0) << "0 until first set";
		struct FCase
		{
			int32 LastPlay;
			int32 Entered;
		};
		// 0 and an id without a stage row enter 101, which the record keeps.
		for (const FCase Case : {FCase{0, 101}, FCase{104, 104}, FCase{-3, 101}})
		{
			// The stage is taken from this field and written back to it. 104 has a row in the
			// sample tables and is kept; 0 and -3 have none, so both the record and CurStageID_
			// become 101.
			Client->GetGameData()->ContentInfo_.LastPlayStageID = Case.LastPlay;
			EXPECT_EQ(Client->TakeEntryStageID(), Case.Entered) << Case.LastPlay;
			EXPECT_EQ(Client->CurStageID_, Case.Entered);
			EXPECT_EQ(Client->GetGameData()->ContentInfo_.LastPlayStageID, Case.Entered);
		}
	}

	TEST_F(ClientDataManagerTest, TeamSetUpRemovesItsSlotOnly)
	{
		Client->PlayerInfos_.Add(1, FPlayerCharacterInfo());
		Client->PlayerInfos_.Add(2, FPlayerCharacterInfo());
		Client->Update_BattleTeamSet(1);
		// Slot 5 holds nobody, and removing it must leave the others as they are: of slots 1 and 2
		// only 2 is left.
		Client->Update_BattleTeamSet(5);
		EXPECT_EQ(Client->PlayerInfos_.Num(), 1);
		EXPECT_TRUE(Client->PlayerInfos_.Contains(2));
	}

	TEST_F(ClientDataManagerTest, WithoutTheUILayerNoMainScreenOrOtherPlayerIsHeldAndTheToggleStillFlips)
	{
		Client->SetMainUI(nullptr);
		EXPECT_FALSE(Client->pMainIU);
		// Must come back without a main screen to update; the test passes this point simply by not
		// crashing.
		Client->MainMenuUpdateData();
		FOtherPlayerInfo Info;
		Info.NickName = TEXT("Rival");
		Client->SetOtherPlayerInfo_Data(Info);
		// Without the UI layer the profile just passed in is not kept, and the getter still gives
		// a usable default with an empty name.
		EXPECT_EQ(Client->GetOtherPlayerInfo_Data().NickName, FString()) << "a default profile";
		Client->ToggleWS_BalanceTestEnable();
		EXPECT_TRUE(Client->IsBalanceTestEnabled());
	}
}
