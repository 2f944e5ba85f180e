// The HUD's guide quest controller over the sample guide quests: the description with its
// parameters filled in per quest kind, the state steps and the record's quest id, and the reward.
#include "SampleControllersFixture.h"

#include "Ashenwarden/PlayerData/PlayerDataRowOverride.h"
#include "Ashenwarden/Table/GuideQuestsInfoTable.h"
#include "Ashenwarden/Table/GuideQuestsTextInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_GuideQuest.h"

namespace
{
	// Holds the shared start state for the tests: the record stands on quest 1, and Quest points
	// at the controller that Client holds. The tests change the quest's row or the player data and
	// then read the controller back.
	class GuideQuestControllerTest : public FSampleControllersTest
	{
	protected:
		// Clears the whole quest record before setting its id, so nothing the sample record held
		// reaches the tests. The id has to match the key in FirstQuest(), because the first test
		// expects both to lead to the same row.
		void BeforeInitUIData() override
		{
			Record().GuideQuest_ = FGuideQuestInfo();
			Record().GuideQuest_.ID = 1;
		}
		void SetUp() override
		{
			FSampleControllersTest::SetUp();
			// A skip or fatal failure in the base SetUp returns only from that function, so it is
			// checked here before Client is dereferenced.
			if (IsSkipped() || HasFatalFailure())
			{
				return;
			}
			Quest = Client->CtrlGuideQuest.Get();
			// A fatal failure in SetUp keeps the test body from running, so the tests use Quest
			// without checking it.
			ASSERT_NE(Quest, nullptr);
		}
		FGameData& Record() const { return PlayerData->GetGameData(); }
		const FGuideQuestInfoRow* FirstQuest() const { return Tables->GuideQuestInfo_Find(1, 0); }

		UCtrl_GuideQuest* Quest = nullptr;
	};

	TEST_F(GuideQuestControllerTest, TheSetUpMakesOneControllerAndStartsTheRecordsQuest)
	{
		EXPECT_EQ(Quest->GetOuter(), Client);
		EXPECT_EQ(Quest->GetQuestState(), EGuideQuestState::Progressing);
		EXPECT_EQ(PlayerData->GuideQuest_GetCurrent(), FirstQuest());
		Client->InitUIData();
		EXPECT_EQ(Client->CtrlGuideQuest.Get(), Quest) << "a second call makes nothing";
	}

	TEST_F(GuideQuestControllerTest, TheDescriptionFillsEachKindsParameters)
	{
		struct FCase
		{
			EGuideQuestKind Kind;
			int32 P;
			int32 P2;
			const TCHAR* Param0;
			const TCHAR* Param1;
			const TCHAR* Text;
		};
		// A stage id splits into chapter and step by hundreds: 1203 / 100 = 12 and 1203 % 100 = 3
		// give "12-3". A Param of 0 selects a general sentence for Stage_MoveTo and Make_Item,
		// even though Make_Item still fills its second parameter. An unknown skill such as 99999
		// becomes an empty name, which leaves the double space in the sentence. Skill_RegShortCut
		// and Advancement ignore Param2.
		const FCase Cases[] = {
			{EGuideQuestKind::Stage_MoveTo, 1203, 0, TEXT("12-3"), TEXT(""), TEXT("Reach stage 12-3")},
			{EGuideQuestKind::Stage_MoveTo, 0, 0, TEXT(""), TEXT(""), TEXT("Advance through the stages")},
			{EGuideQuestKind::Skill_Learn, 201, 0, TEXT("Whirlwind"), TEXT(""), TEXT("Learn Whirlwind")},
			{EGuideQuestKind::Skill_Awake, 201, 0, TEXT("Whirlwind"), TEXT(""), TEXT("Awaken Whirlwind with ")},
			{EGuideQuestKind::Skill_Awake, 201, 6001, TEXT("Whirlwind"), TEXT("Sapphire"), TEXT("Awaken Whirlwind with Sapphire")},
			{EGuideQuestKind::Skill_RegShortCut, 201, 6001, TEXT("Whirlwind"), TEXT(""), TEXT("Put Whirlwind on a hot key")},
			{EGuideQuestKind::Skill_RegShortCut, 99999, 0, TEXT(""), TEXT(""), TEXT("Put  on a hot key")},
			{EGuideQuestKind::Advancement, 7, 0, TEXT("7"), TEXT(""), TEXT("Reach advancement step 7")},
			{EGuideQuestKind::Advancement, 7, 3, TEXT("7"), TEXT(""), TEXT("Reach advancement step 7")},
			{EGuideQuestKind::Hunt, 50, 2, TEXT(""), TEXT(""), TEXT("Defeat  monsters")},
			{EGuideQuestKind::Make_Item, 1001, 6001, TEXT("Rusty Sword"), TEXT("Sapphire"), TEXT("Craft Rusty Sword from Sapphire")},
			{EGuideQuestKind::Make_Item, 0, 6001, TEXT(""), TEXT("Sapphire"), TEXT("Craft an item")},
			{EGuideQuestKind::Item_Use, 6002, 0, TEXT("Gold"), TEXT(""), TEXT("")},
			// A passive skill's name from the passives' controller; one it does not list names nothing.
			{EGuideQuestKind::Passive_Level, 2001, 0, TEXT("Power"), TEXT(""), TEXT("")},
			{EGuideQuestKind::Passive_AddLevel, 2002, 6001, TEXT("Vitality"), TEXT(""), TEXT("")},
			{EGuideQuestKind::Passive_Level, 1001, 0, TEXT(""), TEXT(""), TEXT("")},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(testing::Message() << *EnumToString(Case.Kind) << " " << Case.P << " " << Case.P2);
			// The controller is not told about the edits, so these checks also need it to read the
			// row afresh on each call.
			TScopedRowOverride<FGuideQuestInfoRow> Row(FirstQuest());
			Row->GuideQuestKind = Case.Kind;
			Row->Param = Case.P;
			Row->Param2 = Case.P2;
			EXPECT_EQ(Quest->GetParam(0), FString(Case.Param0));
			EXPECT_EQ(Quest->GetParam(1), FString(Case.Param1));
			EXPECT_EQ(Quest->GetParam(2), FString()) << "only two placeholders";
			EXPECT_EQ(Quest->GetFTextQuestExp().ToString(), FString(Case.Text));
		}
	}

	TEST_F(GuideQuestControllerTest, TwoStepsFromProgressingClaimOnceAndMoveTheQuestOnByOne)
	{
		const int32 Start = Record().GuideQuest_.ID;
		// The return value reports the claim, not the change of state: Progressing to Complete
		// gives false, and Complete to Finish gives true and moves the id from 1 to 2.
		EXPECT_FALSE(Quest->SetNextQuestState());
		EXPECT_EQ(Quest->GetQuestState(), EGuideQuestState::Complete);
		EXPECT_EQ(Record().GuideQuest_.ID, Start);
		EXPECT_TRUE(Quest->SetNextQuestState());
		EXPECT_EQ(Quest->GetQuestState(), EGuideQuestState::Finish);
		EXPECT_EQ(Record().GuideQuest_.ID, Start + 1);
		for (EGuideQuestState Stay : {EGuideQuestState::Finish, EGuideQuestState::ResWait, EGuideQuestState::None})
		{
			// Sets the state through the player data, since stepping the controller does not lead
			// out of Finish.
			PlayerData->GuideQuest_SetState(Stay);
			EXPECT_FALSE(Quest->SetNextQuestState()) << *EnumToString(Stay);
			EXPECT_EQ(Quest->GetQuestState(), Stay);
			EXPECT_EQ(Record().GuideQuest_.ID, Start + 1) << "repeated taps skip no quest";
		}
	}

	TEST_F(GuideQuestControllerTest, TheRewardIsTheRowsFirstItemOrNothing)
	{
		TScopedRowOverride<FGuideQuestInfoRow> Row(FirstQuest());
		// The two items differ in both id and count, so reading the wrong entry fails either
		// check.
		Row->RewardItems = {FUpgradeNeedItem{6002, 20000}, FUpgradeNeedItem{6001, 5}};
		EXPECT_EQ(Quest->GetRewardItemID(), 6002);
		EXPECT_EQ(Quest->GetRewardItemCount(), 20000);
		// With no items, both getters must return 0 instead of reading a first element.
		Row->RewardItems.Reset();
		EXPECT_EQ(Quest->GetRewardItemID(), 0);
		EXPECT_EQ(Quest->GetRewardItemCount(), 0);
	}
}
