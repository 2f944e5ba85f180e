// The guide quest on the sample quests: making a quest current, counting progress, the step of each
// kind, completion, the speech box cycle on a timer manager the test advances, the tab groups and
// the match count-down.
#include "PlayerDataRowOverride.h"
#include "PlayerDataTestFixture.h"

#include <functional>

#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Core/QVPlayerDataViews.h"
#include "Ashenwarden/Table/GuideQuestsInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Runtime/TimerManager.h"

namespace
{
	// Records every state it is given.
	class UTestSpeechBox : public UObject, public IQVSpeechBoxView, public IQVCountDownView
	{
		// One object stands in for both views, so the speech box tests and the count-down test
		// share it and each reads its own array.
		AW_CLASS(UTestSpeechBox, UObject)

	public:
		// 1 shown, 0 collapsed.
		TArray<int32> Shown;
		// Values are kept in call order, so a test can check the whole sequence and notice an
		// extra or missing update.
		TArray<float> Counts;
		void SetSpeechBoxShown(bool bShown) override { Shown.Add(bShown ? 1 : 0); }
		void SetCount(float Seconds) override { Counts.Add(Seconds); }
	};

	class FTimerServices : public IQVGameServices
	{
	public:
		FTimerManager* FindTimerManager() const override { return &Timers; }
		// Mutable because FindTimerManager is const but has to hand out a pointer that can be
		// changed.
		mutable FTimerManager Timers;
	};

	class PlayerDataGuideQuestTest : public AwPlayerDataTest::PlayerDataTest
	{
	protected:
		// The base set-up comes first. A failed assertion here keeps the test body from running
		// with a null Tables, which Quest would dereference.
		void SetUp() override
		{
			PlayerDataTest::SetUp();
			Tables = UseSampleTables();
			ASSERT_NE(Tables, nullptr);
		}

		FGameData& Record() { return PlayerData->GetGameData(); }
		// Returns the row of the table itself, not a copy, so a test that edits it wraps it in
		// TScopedRowOverride.
		FGuideQuestInfoRow* Quest(int32 ID) { return Tables->GuideQuestInfo_Find(ID, 0); }
		void Advance(float Seconds)
		{
			// Time passes in frames of 0.1 s. The added 0.5 rounds to the nearest frame, so that
			// 9.9 s gives 99 frames even if the float product falls just below 99.
			for (int32 Frame = 0; Frame < int32(Seconds * 10.0f + 0.5f); ++Frame)
			{
				Services.Timers.Tick(0.1f);
			}
		}

		UTableManager* Tables = nullptr;
		// Must be declared before Installed, which takes a reference to it; members are destroyed
		// in reverse order, so the services outlive their installation.
		FTimerServices Services;
		TScopedQVServices<IQVGameServices> Installed{Services};
	};

	// One row of the step table: Arrange puts the record into the state under test, and Step is
	// the progress expected from it.
	struct FStepCase
	{
		const char* Name;
		EGuideQuestKind Kind;
		int32 Param;
		std::function<void(FGameData&)> Arrange;
		int32 Step;
	};
}

TEST_F(PlayerDataGuideQuestTest, SetMakesTheQuestCurrentAndStoresItInTheRecord)
{
	EXPECT_EQ(PlayerData->GuideQuest_GetState(), EGuideQuestState::None);
	PlayerData->GuideQuest_Set(9, 0, 40);
	ASSERT_NE(PlayerData->GuideQuest_GetCurrent(), nullptr);
	EXPECT_EQ(PlayerData->GuideQuest_GetCurrent()->GuideQuestKind, EGuideQuestKind::Hunt);
	EXPECT_EQ(PlayerData->GuideQuest_GetState(), EGuideQuestState::Progressing);
	// The three values are the id, the loop and the counter. The extra parentheses keep the commas
	// in the braces from splitting the macro's arguments.
	EXPECT_EQ(Record().GuideQuest_, (FGuideQuestInfo{9, 0, 40}));
	EXPECT_EQ(PlayerData->GuideQuest_GetCurrentRow(), PlayerData->GuideQuest_GetCurrent());
	EXPECT_EQ(PlayerData->GuideQuest_GetStepString(), FString("(40 / 100)"));

	// The next quest of the answer: the record's id, a new loop, a zero counter.
	Record().GuideQuest_.ID = 10;
	// The state is set by hand with the counter at 40 of 100, so the red dot follows the state and
	// not the count.
	PlayerData->GuideQuest_SetState(EGuideQuestState::Complete);
	EXPECT_TRUE(PlayerData->GuideQuest_CheckIndicate());
	// The id is not passed in: it is taken from the record, so the record must hold the new id
	// before this call.
	PlayerData->GuideQuest_New(2);
	EXPECT_EQ(Record().GuideQuest_, (FGuideQuestInfo{10, 2, 0}));
	EXPECT_EQ(PlayerData->GuideQuest_GetState(), EGuideQuestState::Progressing);
	EXPECT_FALSE(PlayerData->GuideQuest_CheckIndicate());

	// Init restores the record's quest.
	Record().GuideQuest_ = FGuideQuestInfo{18, 0, 2};
	// Init reads the record, so replacing the record's quest changes the current row only after
	// this call.
	PlayerData->GuideQuest_Init();
	EXPECT_EQ(PlayerData->GuideQuest_GetCurrent(), Quest(18));
	EXPECT_EQ(PlayerData->GuideQuest_GetStepString(), FString("(2 / 3)"));

	PlayerData->GuideQuest_SetServerState(EServerState::ResultSuccess);
	EXPECT_EQ(PlayerData->GuideQuest_GetServerState(), EServerState::ResultSuccess);
}

TEST_F(PlayerDataGuideQuestTest, WithoutARowEverythingAnswersAsWithoutAQuest)
{
	// Without a table manager no row can be found, though the quest can still be stored in the
	// record.
	UTableManager::_Instance = nullptr;
	PlayerData->GuideQuest_Set(9, 1, 7);
	EXPECT_EQ(PlayerData->GuideQuest_GetCurrent(), nullptr);
	EXPECT_EQ(PlayerData->GuideQuest_GetState(), EGuideQuestState::Progressing);
	EXPECT_EQ(Record().GuideQuest_, (FGuideQuestInfo{9, 1, 7}));
	// Without a row there is no kind to match, so the 5 is dropped and the counter stays at 7
	// instead of reaching 12.
	PlayerData->GuideQuest_AddComplete(EGuideQuestKind::Hunt, 5, 0);
	EXPECT_EQ(Record().GuideQuest_.CompleteCount, 7);
	EXPECT_EQ(PlayerData->GuideQuest_GetStep(), 0);
	EXPECT_FALSE(PlayerData->GuideQuest_IsComplete());
	EXPECT_EQ(PlayerData->GuideQuest_GetStepString(), FString());
	UTestSpeechBox* Box = NewObject<UTestSpeechBox>();
	PlayerData->GuideQuest_SpeechBoxSet(Box);
	// Thirty seconds is longer than a full cycle of ten hidden and ten shown, so a running cycle
	// would have left a 1 in the list.
	Advance(30.0f);
	EXPECT_EQ(Box->Shown, TArray<int32>({0}));
}

TEST_F(PlayerDataGuideQuestTest, AddCompleteCountsOnlyMatchingActions)
{
	PlayerData->GuideQuest_Set(9, 0, 0);
	// The row as it stands accepts any target, so 777 counts. The summon on the next line is of
	// another kind and adds nothing.
	PlayerData->GuideQuest_AddComplete(EGuideQuestKind::Hunt, 3, 777);
	PlayerData->GuideQuest_AddComplete(EGuideQuestKind::Summon_Weapon, 5, 0);
	EXPECT_EQ(PlayerData->GuideQuest_GetStep(), 3);

	TScopedRowOverride<FGuideQuestInfoRow> Row(Quest(9));
	// With a target in the row, 1006 is ignored and 1005 adds 2, taking the counter from 3 to 5.
	// The edit takes effect without setting the quest again.
	Row->Param = 1005;
	PlayerData->GuideQuest_AddComplete(EGuideQuestKind::Hunt, 1, 1006);
	PlayerData->GuideQuest_AddComplete(EGuideQuestKind::Hunt, 2, 1005);
	EXPECT_EQ(PlayerData->GuideQuest_GetStep(), 5);
	// The counter stays within 32 bits.
	PlayerData->GuideQuest_AddComplete(EGuideQuestKind::Hunt, MAX_int32, 1005);
	// 5 plus MAX_int32 must stop at the maximum; a wrapped, negative counter would make a finished
	// quest look unfinished.
	EXPECT_EQ(PlayerData->GuideQuest_GetStep(), MAX_int32);
	EXPECT_TRUE(PlayerData->GuideQuest_IsComplete());
}

TEST_F(PlayerDataGuideQuestTest, StepOfEachKind)
{
	// Some edges to keep: awaken level 1 means learnt, so level 3 is two awakenings and level 0
	// gives 0, not -1. A buff needs more than one second left, so exactly 1.0 s gives 0. The kinds
	// without a step ignore a counter of 9.
	const FStepCase Cases[] = {
		{"counted kind reads the counter", EGuideQuestKind::Weapon_Upgrade, 0, [](FGameData& R) { R.GuideQuest_.CompleteCount = 4; }, 4},
		{"stage reached", EGuideQuestKind::Stage_MoveTo, 105, [](FGameData& R) { R.ContentInfo_.OccupationStageID = 105; }, 1},
		{"stage not reached", EGuideQuestKind::Stage_MoveTo, 105, [](FGameData& R) { R.ContentInfo_.OccupationStageID = 104; }, 0},
		{"skill level", EGuideQuestKind::Skill_Level, 1001, [](FGameData& R) { R.SkillInfos_.FindOrAdd(1001).Level = 7; }, 7},
		{"skill level of a skill not held", EGuideQuestKind::Skill_Level, 4242, [](FGameData&) {}, 0},
		{"skill learnt", EGuideQuestKind::Skill_Learn, 1001, [](FGameData& R) { R.SkillInfos_.FindOrAdd(1001).AwakenLevel = 1; }, 1},
		{"skill not learnt", EGuideQuestKind::Skill_Learn, 1001, [](FGameData& R) { R.SkillInfos_.FindOrAdd(1001).AwakenLevel = 0; }, 0},
		{"skill awakened twice", EGuideQuestKind::Skill_Awake, 1001, [](FGameData& R) { R.SkillInfos_.FindOrAdd(1001).AwakenLevel = 3; }, 2},
		{"skill never awakened", EGuideQuestKind::Skill_Awake, 1001, [](FGameData& R) { R.SkillInfos_.FindOrAdd(1001).AwakenLevel = 0; }, 0},
		{"skill on a short cut", EGuideQuestKind::Skill_RegShortCut, 1001, [](FGameData& R) { R.EquipInfo_.SetActiveSkillSlot(2, 1001); }, 1},
		{"skill on another set", EGuideQuestKind::Skill_RegShortCut, 1001,
			[](FGameData& R) { R.EquipInfo_.SetActiveSkillSlot(2, 1001); R.EquipInfo_.Select_ActiveSkillSlot = 1; }, 0},
		{"short set read as far as it holds", EGuideQuestKind::Skill_RegShortCut, 1001,
			[](FGameData& R) { R.EquipInfo_.ActiveSkillSlot1_ = {0, 1001}; }, 1},
		{"rune level", EGuideQuestKind::Rune_AddLevel, 5001, [](FGameData& R) { R.RuneInfos_.FindOrAdd(5001).Level = 6; }, 6},
		{"rune awakening", EGuideQuestKind::Rune_AddAwakenLevel, 5001, [](FGameData& R) { R.RuneInfos_.FindOrAdd(5001).AwakenLevel = 2; }, 2},
		{"pet equipped", EGuideQuestKind::Pet_Equip, 9001, [](FGameData& R) { R.EquipInfo_.Equip_PetID = 9001; }, 1},
		{"another pet", EGuideQuestKind::Pet_Equip, 9001, [](FGameData& R) { R.EquipInfo_.Equip_PetID = 9002; }, 0},
		{"gold buff with 1.5 s left", EGuideQuestKind::Item_Use, 3007,
			[](FGameData& R) { R.ExpendableBuffInfo_.SetRemainBuffTime(EExpendableType::BUFF_GOLD_ADD, 1.5f); }, 1},
		{"gold buff with 1 s left", EGuideQuestKind::Item_Use, 3007,
			[](FGameData& R) { R.ExpendableBuffInfo_.SetRemainBuffTime(EExpendableType::BUFF_GOLD_ADD, 1.0f); }, 0},
		{"other item used today", EGuideQuestKind::Item_Use, 3001, [](FGameData& R) { R.ContentInfo_.Item_UsedToday.Add(3001, 4); }, 4},
		{"item without a row", EGuideQuestKind::Item_Use, 424242, [](FGameData& R) { R.ContentInfo_.Item_UsedToday.Add(424242, 4); }, 0},
		{"bought item not held reads its use", EGuideQuestKind::Item_Buy, 3001, [](FGameData& R) { R.ContentInfo_.Item_UsedToday.Add(3001, 2); }, 2},
		{"battle pass free and paid", EGuideQuestKind::MissionPass_Battle, 0,
			[](FGameData& R)
			{
				// Only Finish counts: one free and one paid make 2, while the free mission in
				// Complete is left out.
				R.MissionPasses_.Battle_Free_MissionStates = {{1, EMissionState::Finish}, {2, EMissionState::Complete}};
				R.MissionPasses_.Battle_Paid_MissionStates = {{1, EMissionState::Finish}};
			}, 2},
		{"level pass free only", EGuideQuestKind::MissionPass_Level, 0,
			[](FGameData& R)
			{
				// Both tracks hold a finished mission, yet the step is 1, because the paid track
				// of this pass is not counted.
				R.MissionPasses_.Level_Free_MissionStates = {{1, EMissionState::Finish}};
				R.MissionPasses_.Level_Paid_MissionStates = {{1, EMissionState::Finish}};
			}, 1},
		{"advancement", EGuideQuestKind::Advancement, 0, [](FGameData& R) { R.ContentInfo_.AdvancementLevel = 3; }, 3},
		{"penetration training has no step", EGuideQuestKind::EnhanceLevel_PenetrationArmor, 0, [](FGameData& R) { R.GuideQuest_.CompleteCount = 9; }, 0},
		{"wings have no step", EGuideQuestKind::Wing_Equip, 0, [](FGameData& R) { R.GuideQuest_.CompleteCount = 9; }, 0},
		{"treasure has no step", EGuideQuestKind::TreasureRing_AddLevel, 0, [](FGameData& R) { R.GuideQuest_.CompleteCount = 9; }, 0},
	};
	for (const FStepCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// A fresh record for each case, so that skills, buffs or passes arranged by an earlier one
		// cannot leak into this step.
		Record() = FGameData();
		Record().Init();
		// The override lives for one turn of the loop, so the row is restored before the next case
		// changes it again.
		TScopedRowOverride<FGuideQuestInfoRow> Row(Quest(1));
		Row->GuideQuestKind = Case.Kind;
		Row->Param = Case.Param;
		PlayerData->GuideQuest_Set(1, 0, 0);
		// Has to come after GuideQuest_Set, which stores a counter of 0 and would wipe the one
		// some cases arrange.
		Case.Arrange(Record());
		EXPECT_EQ(PlayerData->GuideQuest_GetStep(), Case.Step);
	}
}

TEST_F(PlayerDataGuideQuestTest, CompleteWhenTheStepReachesTheGoal)
{
	// Weapon level-up, goal 3; while something is left to level up the counter decides, and asking
	// every frame changes nothing.
	TScopedRowOverride<FGuideQuestInfoRow> Row(Quest(18));
	// Only the kind is replaced; the goal of 3 still comes from row 18.
	Row->GuideQuestKind = EGuideQuestKind::Weapon_AddLevel;
	PlayerData->GuideQuest_Set(18, 0, 2);
	for (int32 Frame = 0; Frame < 3; ++Frame)
	{
		EXPECT_FALSE(PlayerData->GuideQuest_IsComplete());
	}
	// Asking whether the quest is complete must not count as progress: three questions leave the
	// counter at 2.
	EXPECT_EQ(Record().GuideQuest_.CompleteCount, 2);
	PlayerData->GuideQuest_AddComplete(EGuideQuestKind::Weapon_AddLevel, 1, 0);
	EXPECT_TRUE(PlayerData->GuideQuest_IsComplete());
	EXPECT_EQ(PlayerData->GuideQuest_GetStepString(), FString("(3 / 3)"));
}

TEST_F(PlayerDataGuideQuestTest, SpeechBoxShowsTenSecondsAfterTenHidden)
{
	UTestSpeechBox* Box = NewObject<UTestSpeechBox>();
	PlayerData->GuideQuest_Set(1, 0, 0);
	// Handing over the box collapses it at once, which is the first 0, and the ten hidden seconds
	// run from there.
	PlayerData->GuideQuest_SpeechBoxSet(Box);
	EXPECT_EQ(Box->Shown, TArray<int32>({0}));
	Advance(9.9f);
	EXPECT_EQ(Box->Shown.Num(), 1);
	// This is the hundredth frame, the one that brings the time to 10 s and shows the box.
	Advance(0.1f);
	EXPECT_EQ(Box->Shown, TArray<int32>({0, 1}));
	// Collapsed again at 20 s and shown again at 30 s, which gives the second pair of 0 and 1.
	Advance(10.0f);
	Advance(10.0f);
	EXPECT_EQ(Box->Shown, TArray<int32>({0, 1, 0, 1}));

	// Complete: collapsed, and the cycle stops.
	PlayerData->GuideQuest_SetState(EGuideQuestState::Complete);
	// A fatal check, because with an empty list the next line would read index -1.
	ASSERT_FALSE(Box->Shown.IsEmpty());
	EXPECT_EQ(Box->Shown[Box->Shown.Num() - 1], 0);
	const int32 Seen = Box->Shown.Num();
	// Forty seconds would hold four changes of a running cycle, so an unchanged length proves that
	// the timer is stopped.
	Advance(40.0f);
	EXPECT_EQ(Box->Shown.Num(), Seen);
}

TEST_F(PlayerDataGuideQuestTest, SpeechBoxStaysCollapsedForLateHuntAndStageQuests)
{
	struct FCase
	{
		const char* Name;
		int32 ID;
	};
	// 2 is a stage quest, 9 a hunt, 21 and above are past the speech box.
	const FCase Cases[] = {{"stage", 2}, {"hunt", 9}, {"late", 21}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UTestSpeechBox* Box = NewObject<UTestSpeechBox>();
		// The box is handed over before the quest is set, the reverse of the test above, so
		// setting the quest must not start the cycle either.
		PlayerData->GuideQuest_SpeechBoxSet(Box);
		PlayerData->GuideQuest_Set(Case.ID, 0, 0);
		// Long enough to pass the 10 s mark at which a quest with a speech box would show it.
		Advance(25.0f);
		for (int32 Shown : Box->Shown)
		{
			// The number of collapses is left open; what matters is that the box is never shown.
			EXPECT_EQ(Shown, 0);
		}
	}
	// A widget that is gone is only skipped.
	UTestSpeechBox* Gone = NewObject<UTestSpeechBox>();
	PlayerData->GuideQuest_SpeechBoxSet(Gone);
	// Marked and collected before the quest is set, so the player data is left holding a box that
	// no longer exists.
	Gone->MarkAsGarbage();
	FObjectSystem::CollectGarbage();
	// Quest 1 does run the cycle, so the timer comes due while the box is gone; the test passes if
	// nothing crashes.
	PlayerData->GuideQuest_Set(1, 0, 0);
	Advance(25.0f);
}

TEST_F(PlayerDataGuideQuestTest, GroupsKeepTheTabsOfTheOpenScreen)
{
	EXPECT_EQ(PlayerData->GuideQuest_GetGroup(0), 0);
	PlayerData->GuideQuest_SetGroup(3, 1);
	// The arguments are tabs 0 and 1. A 0 leaves its tab as it was, so tab 0 keeps the 3 while tab
	// 1 changes from 1 to 2.
	PlayerData->GuideQuest_SetGroup(0, 2);
	EXPECT_EQ(PlayerData->GuideQuest_GetGroup(0), 3);
	EXPECT_EQ(PlayerData->GuideQuest_GetGroup(1), 2);
	// An index past the stored tabs answers 0 and does not read out of range.
	EXPECT_EQ(PlayerData->GuideQuest_GetGroup(5), 0);
}

TEST_F(PlayerDataGuideQuestTest, CountDownStopsAtZero)
{
	UTestSpeechBox* View = NewObject<UTestSpeechBox>();
	// The view is set before Init so that it also receives the starting value.
	PlayerData->PvpCountDown_SetViewCountDown(View);
	PlayerData->PvpCountDown_Init();
	EXPECT_FALSE(PlayerData->PvpCountDown_IsEnd());
	PlayerData->PvpCountDown_Tick(60.5f);
	EXPECT_FALSE(PlayerData->PvpCountDown_IsEnd());
	PlayerData->PvpCountDown_Tick(2.0f);
	EXPECT_TRUE(PlayerData->PvpCountDown_IsEnd());
	// The count starts at 61: 61 - 60.5 leaves 0.5, and the next 2 s are cut off at 0 instead of
	// giving -1.5.
	EXPECT_EQ(View->Counts, TArray<float>({0.0f, 61.0f, 0.5f, 0.0f}));
	PlayerData->PvpCountDown_SetViewCountDown(nullptr);
	// Init must work without a view, and it starts a finished count-down anew, so IsEnd is false
	// again.
	PlayerData->PvpCountDown_Init();
	EXPECT_FALSE(PlayerData->PvpCountDown_IsEnd());
}
