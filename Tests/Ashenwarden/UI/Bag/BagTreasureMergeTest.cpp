// The treasure merge popup: taps filling groups of four of a grade, the automatic registration by
// kind, the request of the full groups, and the copies taken only once the server has merged them
// (a failed answer, a refused request or a second tap while waiting takes nothing).
#include "Ashenwarden/UI/Bag/BagTestFixture.h"

#include "Ashenwarden/UI/Bag/WL_TreasureMerge.h"
#include "Ashenwarden/UI/Bag/WS_BagTreasure.h"
#include "Ashenwarden/UI/Bag/WS_TreasureObjectBox.h"
#include "Ashenwarden/UI/Controller/Ctrl_Treasure.h"
#include "Engine/Json/JsonObject.h"

// Records like the harness's proxy and keeps the last request, so that a test answers it.
class UMergeTestProxy : public UQVTestRecordingProxy
{
	AW_CLASS(UMergeTestProxy, UQVTestRecordingProxy)

public:
	// A copy of the request, kept after the send has returned, so that a test can check the
	// waiting state first and answer later.
	FNetMsgContainer Last;
	// Answers inside the send, as a server in the same process does.
	const char* AnswerAtOnce = nullptr;

	bool OnExecuteRequest(FNetMsgContainer& Container) override
	{
		// Stored before anything else, because Answer reads the handler and callback from Last.
		Last = Container;
		const bool bTaken = UQVTestRecordingProxy::OnExecuteRequest(Container);
		if (AnswerAtOnce)
		{
			// The base class has recorded the request by now, but the sender has not had control
			// back: its handler runs inside its own send.
			Answer(0, AnswerAtOnce);
		}
		return bTaken;
	}
	void Answer(int32 Result, const char* Treasures)
	{
		TSharedPtr<FJsonObject> Payload = MakeShared<FJsonObject>();
		// A null string leaves the field out altogether, which is how the refused case answers.
		if (Treasures)
		{
			Payload->SetStringField(TEXT("treasures"), FString(Treasures));
		}
		Last.ResponseHandler.ExecuteIfBound(Result, Payload, Last.Callback);
	}
};

namespace
{
	class FTreasureMergeTest : public FBagTest
	{
	protected:
		void SetUp() override
		{
			FBagTest::SetUp();
			// GTEST_SKIP returns just from the function it stands in, so the base SetUp may have
			// stopped early. Carrying on here would use a game that was not set up.
			if (IsSkipped())
			{
				return;
			}
			Proxy = InstallTestProxy<UMergeTestProxy>();
			ASSERT_NE(Proxy, nullptr);
			SetStage(2001);
		}

		UWL_TreasureMerge* OpenMerge()
		{
			UWL_TreasureMerge* Merge = Cast<UWL_TreasureMerge>(UI()->MakeDefaultWidget(UWL_TreasureMerge::GetResourcePath(), nullptr, 0));
			Harness.RunFrames(2);
			return Merge;
		}
		static UCtrl_Treasure& Treasures() { return *Client().Ctrl_Treasure; }
		static UData_Treasure* Treasure(int32 ID) { return Treasures().FindTreasure(ID); }
		static int32 Held(int32 ID) { return PlayerData().Treasure_GetCount(ID); }
		// Counts partial groups too; Merge_GetFullGroups gives the complete ones.
		static int32 Groups() { return Treasures().Merge_Get().Num(); }
		// Each row's shown icons, as the popup draws them.
		std::vector<int32> ShownIcons(UWL_TreasureMerge* Merge)
		{
			Harness.RunFrames(1);
			std::vector<int32> Out;
			for (int32 i = 0; i < Merge->ListView_Source->GetNumItems(); ++i)
			{
				// The list creates a row's widget when it draws it, so the lookup may give null.
				// Such a row is reported as -1 to tell it from a row with no icons.
				UWS_TreasureMergeListBar* Row = Merge->ListView_Source->GetEntryWidgetFromItem<UWS_TreasureMergeListBar>(Merge->ListView_Source->GetItemAt(i));
				int32 Shown = 0;
				for (UWS_TreasureObjectBox* Box : Row ? Row->WS_TreasureObjectBoxes : TArray<TObjectPtr<UWS_TreasureObjectBox>>())
				{
					Shown += Box->IsVisible() ? 1 : 0;
					EXPECT_FALSE(Box->IsVisible() && Box->txt_Level->IsVisible()) << "a source icon shows no level";
				}
				Out.push_back(Row ? Shown : -1);
			}
			return Out;
		}

		UMergeTestProxy* Proxy = nullptr;
	};
}

TEST_F(FTreasureMergeTest, TapsFillGroupsOfFourOfAGradeAndTheWornCopyStays)
{
	PlayerData().Treasure_SetCount(50101, 6);
	// One of the six rings is worn, which leaves five to merge.
	ASSERT_TRUE(PlayerData().Treasure_SetEquipItemIDs(50101, EEquipType::TreasureRing));
	PlayerData().Treasure_SetCount(50201, 1);
	PlayerData().Treasure_SetCount(50102, 1);
	// A source is registered before the popup opens. The list lives in the controller, so without
	// clearing at opening it would still be there.
	Treasures().Merge_AddSource(Treasure(50102));
	UWL_TreasureMerge* Merge = OpenMerge();
	ASSERT_NE(Merge, nullptr);
	EXPECT_EQ(Groups(), 0) << "every opening starts with an empty list";
	EXPECT_EQ(Treasures().BagTreasureTabSelect_, EBagTreasureTab::All);
	EXPECT_TRUE(Shown(Merge->ScaleBox_Empty));

	// Rings and necklaces of one grade share a group, so 50201 joins 50101. The fourth copy fills
	// the row and the next starts a new one. 50102 is of another grade and gets a third row
	// although the second has room. The two refused steps find no free copy: all five rings are
	// used, and then the single 50102.
	const struct
	{
		int32 ID;
		bool bAdded;
		std::vector<int32> Icons;
	} Steps[] = {
		{50101, true, {1}},
		{50201, true, {2}},
		{50101, true, {3}},
		{50101, true, {4}},
		{50101, true, {4, 1}},
		{50101, true, {4, 2}},
		{50101, false, {4, 2}},
		{50102, true, {4, 2, 1}},
		{50102, false, {4, 2, 1}},
	};
	for (const auto& Step : Steps)
	{
		SCOPED_TRACE(Step.ID);
		const int32 Before = Treasures().Merge_GetCount(Step.ID);
		Merge->SelectTreasure(Treasure(Step.ID));
		EXPECT_EQ(Treasures().Merge_GetCount(Step.ID), Before + (Step.bAdded ? 1 : 0)) << "five free rings: the sixth is worn";
		EXPECT_EQ(ShownIcons(Merge), Step.Icons);
		EXPECT_FALSE(Shown(Merge->ScaleBox_Empty));
	}
	EXPECT_EQ(Treasure(50101)->GetCount(), 0) << "the tiles show no free ring left";

	// A null selection must be accepted without harm.
	Merge->SelectTreasure(nullptr);
	Merge->ButtonReset_Clicked();
	EXPECT_EQ(Groups(), 0);
	EXPECT_TRUE(Shown(Merge->ScaleBox_Empty));
	Merge->ButtonMerge();
	EXPECT_EQ(Proxy->CountSent(2120), 0) << "nothing to merge: no request";
}

TEST_F(FTreasureMergeTest, AutoRegisterKeepsFullGroupsOfTheChosenKindAtMostTwenty)
{
	// 87 rings make 21 full groups and 3 left over, so the limit of twenty is what stops them.
	// Nine necklaces make two groups with one left over, and three earrings make none.
	PlayerData().Treasure_SetCount(50101, 4 * 21 + 3);
	PlayerData().Treasure_SetCount(50201, 9);
	PlayerData().Treasure_SetCount(50301, 3);
	UWL_TreasureMerge* Merge = OpenMerge();
	ASSERT_NE(Merge, nullptr);
	const struct
	{
		const char* Why;
		void (UWS_BagTreasure::*Tab)();
		int32 Groups;
		int32 FirstID;
	} Cases[] = {
		{"all kinds: the first twenty, rings first", nullptr, 20, 50101},
		{"the necklace tab: necklaces only, the partial group dropped", &UWS_BagTreasure::ButtonTabNecklace_Clicked, 2, 50201},
		{"the earring tab: three copies make no group", &UWS_BagTreasure::ButtonTabEarring_Clicked, 0, 0},
		{"back to all", &UWS_BagTreasure::ButtonTabAll_Clicked, 20, 50101},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Why);
		if (Case.Tab)
		{
			(Merge->WS_BagTreasure.Get()->*Case.Tab)();
		}
		// Each registration replaces the last instead of adding to it: the counts go 20, 2, 0, 20.
		Merge->ButtonAutoRegister();
		ASSERT_EQ(Groups(), Case.Groups);
		EXPECT_EQ(Treasures().Merge_GetFullGroups().Num(), Case.Groups);
		EXPECT_EQ(Shown(Merge->ScaleBox_Empty), Case.Groups == 0);
		if (Case.Groups > 0)
		{
			// Checking both ends shows that one kind fills the list. With all kinds allowed, the
			// 21 ring groups use up the twenty places before a necklace gets one.
			EXPECT_EQ(Treasures().Merge_Get()[0].Sources[0]->GetID(), Case.FirstID);
			EXPECT_EQ(Treasures().Merge_Get().Last().Sources.Last()->GetID(), Case.FirstID);
		}
	}
}

TEST_F(FTreasureMergeTest, MergeSendsTheFullGroupsAndTheCopiesGoOnlyWhenTheServerMerged)
{
	// A refusal keeps all 8 rings. In the garbled answer just the first entry counts: the negative
	// count, the ID that is no number and 3001 are passed over, so 50102 still ends at 2.
	const struct
	{
		const char* Why;
		int32 Result;
		const char* Answer;
		bool bCloseFirst;
		int32 RingsAfter;
		int32 NextAfter;
	} Cases[] = {
		{"merged", 0, "50102:2", false, 0, 2},
		{"merged after the popup closed", 0, "50102:2", true, 0, 2},
		{"refused by the server", 1005, nullptr, false, 8, 0},
		{"merged with a garbled answer entry", 0, "50102:2,50102:-4,abc:1,3001:1", false, 0, 2},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Why);
		// The counts are set again for each case, because a merged case has used up the rings.
		PlayerData().Treasure_SetCount(50101, 8);
		PlayerData().Treasure_SetCount(50102, 0);
		PlayerData().Treasure_SetCount(50201, 1);
		UWL_TreasureMerge* Merge = OpenMerge();
		ASSERT_NE(Merge, nullptr);
		for (int32 i = 0; i < 8; ++i)
		{
			Merge->SelectTreasure(Treasure(50101));
		}
		// The eight rings fill two groups, so this necklace starts a third, partial one.
		Merge->SelectTreasure(Treasure(50201));
		const int32 SentBefore = Proxy->CountSent(2120);
		Merge->ButtonMerge();
		ASSERT_EQ(Proxy->CountSent(2120), SentBefore + 1);
		const FString Body = Proxy->SentJson.Last();
		// The quotes at both ends are part of the match, so the two full groups must be the whole
		// value.
		EXPECT_TRUE(Body.Contains(TEXT("\"1:50101:50101:50101:50101,1:50101:50101:50101:50101\""))) << "two runs of a grade and four ids, one comma: " << *Body;
		EXPECT_FALSE(Body.Contains(TEXT("50201"))) << *Body;
		EXPECT_EQ(Held(50101), 8) << "nothing is taken before the answer";
		EXPECT_EQ(Groups(), 3) << "every group stays listed while waiting";
		EXPECT_FALSE(Merge->btn_ButtonMerge->GetIsEnabled());
		// The handlers are called directly, past the disabled button, so it is their own waiting
		// check that holds them back.
		Merge->ButtonMerge();
		Merge->ButtonReset_Clicked();
		EXPECT_EQ(Proxy->CountSent(2120), SentBefore + 1) << "a second tap while waiting sends nothing";
		EXPECT_EQ(Groups(), 3) << "the sent list stays until the answer";

		if (Case.bCloseFirst)
		{
			// The popup closes with its request still out. The answer must still reach the
			// player's counts, and Merge is not used after this in the closed case.
			Merge->ButtonClose_Clicked();
			Harness.RunFrames(1);
			EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_TreasureMerge"))), nullptr);
		}
		Proxy->Answer(Case.Result, Case.Answer);
		EXPECT_EQ(Held(50101), Case.RingsAfter);
		EXPECT_EQ(Held(50102), Case.NextAfter);
		EXPECT_EQ(Held(50201), 1) << "the partial group is never sent";
		if (!Case.bCloseFirst)
		{
			// This holds for the refusal too: the list is emptied although the rings are kept.
			EXPECT_EQ(Groups(), 0) << "the answer empties the list";
			EXPECT_TRUE(Merge->btn_ButtonMerge->GetIsEnabled());
			Merge->ButtonClose_Clicked();
		}
		Harness.RunFrames(2);
	}
}

TEST_F(FTreasureMergeTest, ARowStopsAtTheFirstIdWithoutARecord)
{
	PlayerData().Treasure_SetCount(50101, 2);
	UWL_TreasureMerge* Merge = OpenMerge();
	ASSERT_NE(Merge, nullptr);
	Merge->SelectTreasure(Treasure(50101));
	Harness.RunFrames(1);
	UWS_TreasureMergeListBar* Row = Merge->ListView_Source->GetEntryWidgetFromItem<UWS_TreasureMergeListBar>(Merge->ListView_Source->GetItemAt(0));
	ASSERT_NE(Row, nullptr);
	// 999 has no record. The row stops there instead of skipping it, so {50101, 999, 50101} shows
	// one icon and not two.
	const struct
	{
		std::vector<int32> IDs;
		int32 Shown;
	} Cases[] = {
		{{50101, 50101}, 2},
		{{999, 50101}, 0},
		{{50101, 999, 50101}, 1},
		{{}, 0},
	};
	for (const auto& Case : Cases)
	{
		UData_TreasureSourceItems* Item = NewObject<UData_TreasureSourceItems>(Merge);
		for (const int32 ID : Case.IDs)
		{
			Item->TreasureIDs.Add(ID);
		}
		// One row widget serves all the cases, as a list reuses its rows. Icons from the case
		// before have to be hidden: the second case must go from two to none.
		Row->NativeOnListItemObjectSet(Item);
		int32 Shown = 0;
		for (UWS_TreasureObjectBox* Box : Row->WS_TreasureObjectBoxes)
		{
			Shown += Box->IsVisible() ? 1 : 0;
		}
		EXPECT_EQ(Shown, Case.Shown);
	}
	// Clearing the row with a null item must not crash; nothing is checked afterwards.
	Row->NativeOnListItemObjectSet(nullptr);
}

TEST_F(FTreasureMergeTest, AnAnswerInsideTheSendLeavesThePopupReady)
{
	PlayerData().Treasure_SetCount(50101, 4);
	UWL_TreasureMerge* Merge = OpenMerge();
	ASSERT_NE(Merge, nullptr);
	Merge->ButtonAutoRegister();
	ASSERT_EQ(Groups(), 1);
	// The answer now arrives before ButtonMerge's send returns. A waiting flag raised after the
	// send would stay up, with no further answer to lower it.
	Proxy->AnswerAtOnce = "50102:1";
	Merge->ButtonMerge();
	Proxy->AnswerAtOnce = nullptr;
	EXPECT_EQ(Held(50101), 0);
	EXPECT_EQ(Held(50102), 1);
	EXPECT_EQ(Groups(), 0);
	EXPECT_FALSE(Merge->bMergeWaiting_) << "answered already: nothing to wait for";
	EXPECT_TRUE(Merge->btn_ButtonMerge->GetIsEnabled());
}
