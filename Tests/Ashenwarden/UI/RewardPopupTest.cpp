// The reward collector on the booted game: how it gathers, merges and makes its records, what each
// show leaves behind, and its popups: the common reward popup lists what was collected and a
// second one replaces the first, an open reward list popup is retitled and lists the new items, a
// delivery's popup frees the reward-popup queue, and the content result's popup closes with its
// timer or its button, and the UI tells the reward queue whether the popup it opened is still on
// the screen.
#include "UITestFixture.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Kit/WS_RSlot.h"
#include "Ashenwarden/UI/Popup/Reward/WL_ContentResult.h"
#include "Ashenwarden/UI/Popup/Reward/WL_RewardLists.h"
#include "Engine/UMG/WidgetViewport.h"

namespace
{
	// Each test gets a new instance of this fixture, so the collector starts from a fresh boot and
	// no test relies on what another collected.
	class FRewardPopupTest : public FUITest
	{
	protected:
		// The layouts and the item table are put in place before the base set-up, and the manager
		// and its collector are looked up after it. A layout needed by a newly tested popup
		// belongs in the list here.
		void SetUp() override
		{
			for (const char* Path : {"UI/MainMenu/Common/Message/WL_CommonReward.json", "UI/MainMenu/Common/Message/WL_RewardAll2.json",
					 "UI/MainMenu/Common/Message/WL_ExitMessage.json", "UI/Kit/WS_BtnTypeA.json",
					 "UI/MainMenu/Common/ContentReward/WL_ContentResult.json", "UI/MainMenu/Common/ContentReward/WS_ContentRewards.json",
					 "UI/MainMenu/Common/ContentReward/WS_DefeatReward.json", "UI/MainMenu/Common/ContentReward/WS_PVPRanking.json",
					 "UI/MainMenu/Common/ContentReward/WS_RewardItemBox.json", "UI/MainMenu/Common/ContentReward/WS_RSlot4x1.json",
					 "UI/Common/WS_RewardItem.json", "UI/Kit/WS_IconGrade.json", "UI/Kit/WS_IconStar.json"})
			{
				CopyContent(Path);
			}
			// The table written here has a single row, 6002. The other ids used in the tests, such
			// as 3001 or 5, have no row in it, and the collector is expected to carry them all the
			// same.
			Harness.WriteFile("Content/Tavik/Table/jsons/Items.json", R"({"Class": "ItemsTable", "Rows": [
				{"nID": 6002, "szName": "Gold", "szCategory": "MONEY", "szMoneyKind": "GOLD", "szRowName": "GOLD", "szDropItemRowName": "gold", "szType": "", "nValue": 0, "Desc_StringID": "", "Desc_Params": ""}]})");
			FUITest::SetUp();
			UClientDataManager* Client = UClientDataManager::_Instance.Get();
			ASSERT_NE(Client, nullptr);
			Client->LoadPlayerInfo();
			Collector = Client->CtrlActionReward.Get();
			// A fatal failure in SetUp keeps GoogleTest from running the test body, which is why
			// the tests use Collector without checking it again.
			ASSERT_NE(Collector, nullptr);
		}
		// Looks a widget up by name in the UI's history. Null can mean no history, no widget of
		// that name, or one of another class, so a test that expects a popup asserts the result
		// before reading it.
		template <typename T>
		T* Open(const char* Name) const
		{
			return History() ? Cast<T>(History()->GetWidgetByName(FName(Name))) : nullptr;
		}
		// The items of the reward icons in the rows of the box, in order.
		static TArray<FItemCount> Shown(const UPanelWidget* Box)
		{
			// A null box gives an empty list, just like a box without rows. Tests that expect
			// items therefore also catch a missing box.
			TArray<FItemCount> Items;
			for (int32 Index = 0; Box && Index < Box->GetChildrenCount(); ++Index)
			{
				const UWS_RSlot* Row = Cast<UWS_RSlot>(Box->GetChildAt(Index));
				// Only the first Count places of a row are read, and a place whose content is not
				// a reward icon is skipped. The result is thus a flat list, whatever the number of
				// places in a row.
				for (int32 Place = 0; Row && Place < Row->Count; ++Place)
				{
					if (const UWS_RewardItem* Icon = Cast<UWS_RewardItem>(Row->SlotScaleBoxes[Place]->GetContent()))
					{
						Items.Add(Icon->GetItemInfo());
					}
				}
			}
			return Items;
		}
		// Borrowed from the client data manager, which holds it; the fixture never deletes it.
		UCtrl_ActionReward* Collector = nullptr;
	};

	// Mode All adds equal ids together, so 300 and 200 make one record of 500. The second round
	// must show 7 and not 507, which proves that Reset emptied the collection in between.
	TEST_F(FRewardPopupTest, TheCommonRewardListsTheCollectedItemsAndASecondReplacesIt)
	{
		Collector->Reset(ERewardActionType::All);
		Collector->AddItem(6002, QVUnitCount(int64(300)));
		Collector->AddItem(6002, QVUnitCount(int64(200)));
		Collector->Result_CommonPopup(ERewardPopup::RewardAcquisition, -1);
		UWL_CommonReward* First = Open<UWL_CommonReward>("WL_CommonReward");
		ASSERT_NE(First, nullptr);
		ASSERT_EQ(First->Records_.Num(), 1);
		EXPECT_EQ(First->Records_[0]->Count.ToString(), FString("500"));

		Collector->Reset(ERewardActionType::All);
		Collector->AddItem(6002, QVUnitCount(int64(7)));
		Collector->Result_CommonPopup(ERewardPopup::RewardAcquisition, -1);
		UWL_CommonReward* Second = Open<UWL_CommonReward>("WL_CommonReward");
		ASSERT_NE(Second, nullptr);
		// Both popups answer to the same name, so only the differing pointers show that a new one
		// was made and the first was not reused.
		EXPECT_NE(Second, First) << "the open one closed first";
		EXPECT_FALSE(First->IsInViewport());
		ASSERT_EQ(Second->Records_.Num(), 1);
		EXPECT_EQ(Second->Records_[0]->Count.ToString(), FString("7"));
	}

	// Nobody presses the button here: running frames is the only thing that can close the popup,
	// so the single follow-up must come from the timer.
	TEST_F(FRewardPopupTest, TheContentResultClosesWithItsTimerAndRunsTheFollowUp)
	{
		// The delegate captures this local by reference, so it has to run, or be dropped, before
		// the test returns.
		int32 FollowUps = 0;
		Collector->Reset(ERewardActionType::All);
		Collector->Result_Content(false, ERewardKind::GoldStage, FSimpleDelegate::CreateLambda([&FollowUps] { ++FollowUps; }), FSimpleDelegate());
		UWL_ContentResult* Result = Open<UWL_ContentResult>("WL_ContentResult");
		ASSERT_NE(Result, nullptr);
		const UWS_ContentRewards* Block = Cast<UWS_ContentRewards>(Result->WidgetSwitcher_Page->GetChildAt(UWL_ContentResult::RewardPage));
		ASSERT_NE(Block, nullptr);
		EXPECT_EQ(Block->VerticalBoxSlot->GetChildrenCount(), 0) << "a defeat gained nothing";
		// A weak pointer is taken because the popup is expected to be destroyed while the frames
		// run. Result must not be read after that point.
		const TWeakObjectPtr<UWL_ContentResult> Made(Result);
		// The popup's time has to run out within these 90 frames; a longer display time would need
		// more of them.
		Harness.RunFrames(90);
		EXPECT_EQ(FollowUps, 1);
		EXPECT_EQ(Open<UWL_ContentResult>("WL_ContentResult"), nullptr);
		EXPECT_FALSE(Made.IsValid()) << "closed, it went with its tree";
	}

	using FItems = TArray<FItemCount>;
	FItemCount It(int32 ID, int64 Count) { return FItemCount(ID, QVUnitCount(Count)); }

	// Checks the two steps apart: what adding leaves in the collection under each mode, then what
	// folding makes of it. Array equality also compares the order of the entries.
	TEST_F(FRewardPopupTest, ItemsMergeByModeAndOrganizeFoldsLaterEntriesIntoTheFirst)
	{
		struct FCase
		{
			const char* Name;
			ERewardActionType Mode;
			FItems Added;
			// The expected collection right after adding, before any folding; Organized is the
			// expectation after it.
			FItems Collected;
			FItems Organized;
		};
		// In the second case 10 and 2 of item 5 stay apart in mode Single, then fold to 12 in the
		// first place. In the third, 9 becomes 2 in front while 3 and 1 keep their order behind
		// it. The amounts 0 and -1 show that neither step drops an entry for its amount.
		const FCase Cases[] = {
			{"all merges into the first", ERewardActionType::All, {It(5, 10), It(7, 1), It(5, 2)}, {It(5, 12), It(7, 1)}, {It(5, 12), It(7, 1)}},
			{"single keeps duplicates", ERewardActionType::Single, {It(5, 10), It(7, 1), It(5, 2)}, {It(5, 10), It(7, 1), It(5, 2)},
				{It(5, 12), It(7, 1)}},
			{"first appearance keeps its place", ERewardActionType::Single, {It(9, 1), It(3, 1), It(9, 1), It(1, 1)},
				{It(9, 1), It(3, 1), It(9, 1), It(1, 1)}, {It(9, 2), It(3, 1), It(1, 1)}},
			{"no repeats stay as they were", ERewardActionType::Single, {It(8, 3), It(2, 0), It(4, -1)}, {It(8, 3), It(2, 0), It(4, -1)},
				{It(8, 3), It(2, 0), It(4, -1)}},
			{"nothing", ERewardActionType::All, {}, {}, {}},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			// One call with the list, and the same entries one by one, gather alike.
			for (bool bOneByOne : {false, true})
			{
				// Both passes need an empty collection. Without the reset, the second pass of the
				// first case would add to the folded result and item 5 would reach 24 instead of
				// 12.
				Collector->Reset(Case.Mode);
				if (bOneByOne)
				{
					for (const FItemCount& Item : Case.Added)
					{
						Collector->AddItem(Item.ItemID, Item.Count);
					}
				}
				else
				{
					Collector->AddItem(Case.Added);
				}
				EXPECT_EQ(Collector->GetRewardItems(), Case.Collected);
				Collector->Calc_RewardItems_Organize();
				EXPECT_EQ(Collector->GetRewardItems(), Case.Organized);
			}
		}
	}

	TEST_F(FRewardPopupTest, RecordsHoldOneItemEachAndStayTheSameUntilTheNextCollection)
	{
		// Mode Single keeps the two entries of 6002 apart, so three entries make three records,
		// and the one with amount 0 still takes an index.
		Collector->Reset(ERewardActionType::Single);
		Collector->AddItem({It(6002, 40), It(3001, 0), It(6002, 2)});
		// This copies the array, so the old record pointers are still at hand for comparison after
		// the collector has built new ones.
		const TArray<TObjectPtr<UData_Reward>> First = Collector->GetRewards();
		ASSERT_EQ(First.Num(), 3);
		for (int32 i = 0; i < First.Num(); ++i)
		{
			const UData_Reward* Record = First[i].Get();
			ASSERT_NE(Record, nullptr);
			EXPECT_EQ(Record->GetOuter(), Collector);
			EXPECT_EQ(Record->ListIndex, i);
			EXPECT_EQ(Record->RewardID, i);
			EXPECT_EQ(Record->RewardLevel, 0);
			EXPECT_EQ(Record->EventLabel_, TEXT("making"));
			EXPECT_EQ(Record->GetRewardState(), ERewardState::ING);
		}
		EXPECT_EQ(First[0]->GetItems(), (FItems{It(6002, 40)}));
		EXPECT_TRUE(First[1]->GetItems().IsEmpty()) << "an amount of 0 enters no record";
		EXPECT_EQ(Collector->GetRewards(), First) << "the same objects until a rebuild";

		Collector->Reset(ERewardActionType::All);
		Collector->AddItem(6002, QVUnitCount(int64(1)));
		const TArray<TObjectPtr<UData_Reward>> Second = Collector->GetRewards();
		ASSERT_EQ(Second.Num(), 1);
		// Comparing addresses is meaningful only while the old record still exists, since a freed
		// one could give its address to the new one.
		EXPECT_NE(Second[0].Get(), First[0].Get());
		// A screen that still lists the dropped records reads them as they were.
		ASSERT_NE(First[0].Get(), nullptr);
		EXPECT_EQ(First[0]->GetItems(), (FItems{It(6002, 40)}));
	}

	// Runs each way of showing rewards with and without items, and compares what opened, what is
	// left in the collection, and the mode and popup kind afterwards.
	TEST_F(FRewardPopupTest, EachShowLeavesTheCollectorAsItsKindSays)
	{
		enum class EShow
		{
			Popup,
			Common,
			Action,
			Content,
			ContentUp,
			Exit
		};
		struct FCase
		{
			const char* Name;
			EShow Show;
			bool bItems;
			const TCHAR* Opens;	 // null: nothing opens
			bool bCleared;		 // emptied and in mode All
		};
		const FCase Cases[] = {
			{"reward popup keeps the collection", EShow::Popup, true, TEXT("WL_RewardAll2"), false},
			{"reward popup of nothing opens nothing", EShow::Popup, false, nullptr, false},
			{"common popup keeps the collection", EShow::Common, true, TEXT("WL_CommonReward"), false},
			{"common popup of nothing opens nothing", EShow::Common, false, nullptr, false},
			{"an action shows and clears", EShow::Action, true, TEXT("WL_RewardAll2"), true},
			{"an action of nothing changes nothing", EShow::Action, false, nullptr, false},
			{"content result clears", EShow::Content, true, TEXT("WL_ContentResult"), true},
			{"a defeat's empty content result still opens", EShow::Content, false, TEXT("WL_ContentResult"), true},
			{"content result above the popups clears", EShow::ContentUp, true, TEXT("WL_ContentResult"), true},
			{"the exit question clears", EShow::Exit, true, TEXT("WL_ExitMessage"), true},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.Name);
			Collector->SetGrade(7);
			// Starting in mode Single lets the later check tell a cleared collector, which is back
			// in All, from an untouched one, even when nothing was collected.
			Collector->Reset(ERewardActionType::Single);
			EXPECT_EQ(Collector->GetGrade(), 7) << "a reset keeps the grade";
			if (Case.bItems)
			{
				Collector->AddItem({It(6002, 5), It(6002, 6)});
			}
			// Opened keeps growing through the whole table, so each case compares with the count
			// taken just before its show.
			const int32 Openings = Collector->Opened.Num();
			switch (Case.Show)
			{
			case EShow::Popup: Collector->Result_Popup(ERewardPopup::RewardAcquisition, -1); break;
			case EShow::Common: Collector->Result_CommonPopup(ERewardPopup::Purchase, -1); break;
			case EShow::Action: Collector->Result_Action(); break;
			case EShow::Content: Collector->Result_Content(true, ERewardKind::GoldStage, FSimpleDelegate(), FSimpleDelegate()); break;
			case EShow::ContentUp: Collector->Result_ContentUp(true, ERewardKind::RaidStage, FSimpleDelegate(), FSimpleDelegate()); break;
			case EShow::Exit: Collector->Open_ExitWindow(FSimpleDelegate(), FSimpleDelegate()); break;
			}
			if (Case.Opens)
			{
				EXPECT_NE(History()->GetWidgetByName(FName(Case.Opens)), nullptr);
			}
			// The exit question is left out of this count; for it only the open widget and the
			// state of the collector are checked.
			if (Case.Show != EShow::Exit)
			{
				EXPECT_EQ(Collector->Opened.Num(), Openings + (Case.Opens ? 1 : 0));
			}
			// Empty is expected for two reasons: the show cleared the collection, or the case
			// never added anything.
			EXPECT_EQ(Collector->GetRewardItems().IsEmpty(), Case.bCleared || !Case.bItems);
			EXPECT_EQ(Collector->GetReactionType(), Case.bCleared ? ERewardActionType::All : ERewardActionType::Single);
			// The common popup records its kind even when it opens nothing. The reward popup is
			// given RewardAcquisition, yet the current kind stays None.
			EXPECT_EQ(Collector->GetCurRewardPopup(), Case.Show == EShow::Common ? ERewardPopup::Purchase : ERewardPopup::None);
			Collector->CloseContentResult();
			// Widgets are looked up by name, so one left open could satisfy a later case. The
			// limit of 8 turns a popup that refuses to close into a failed assertion below instead
			// of an endless loop.
			for (int32 Guard = 0; Guard < 8 && History()->GetWidget(-1); ++Guard)
			{
				History()->GetWidget(-1)->Close(true);
			}
			ASSERT_EQ(History()->GetWidget(-1), nullptr);
		}
	}

	// The first show passes 0 days and the second -1, because 0 is a real number of days and -1
	// means there is none to show.
	TEST_F(FRewardPopupTest, AnOpenRewardPopupIsRetitledAndListsTheNewItems)
	{
		const FString DaysLine = "0 " + UStringMgr::GetStringMenu(TEXT("DaysAway")).ToString();
		Collector->Reset(ERewardActionType::All);
		Collector->AddItem(6002, QVUnitCount(int64(30)));
		Collector->Result_Popup(ERewardPopup::Monthly_Dungeon, 0);
		UWL_RewardAll2* Popup = Open<UWL_RewardAll2>("WL_RewardAll2");
		ASSERT_NE(Popup, nullptr);
		EXPECT_EQ(Popup->RewardPopup_, ERewardPopup::Monthly_Dungeon);
		EXPECT_EQ(Popup->TextTitle2->GetVisibility(), ESlateVisibility::HitTestInvisible) << "0 days is a days line";
		EXPECT_EQ(Popup->TextTitle2->GetText().ToString(), DaysLine);
		EXPECT_EQ(Shown(Popup->VerticalBoxSlot), (FItems{It(6002, 30)}));
		EXPECT_EQ(Collector->Opened.Last().DaysAway, 0);

		// The reward popup leaves the collection as it was, so without this reset the 30 from the
		// first show would be added to the 99.
		Collector->Reset(ERewardActionType::All);
		Collector->AddItem(6002, QVUnitCount(int64(99)));
		Collector->AddItem(3001, QVUnitCount(int64(1)));
		Collector->Result_Popup(ERewardPopup::Free7_Buff, -1);
		EXPECT_EQ(Open<UWL_RewardAll2>("WL_RewardAll2"), Popup) << "the open one is reused";
		EXPECT_EQ(Popup->RewardPopup_, ERewardPopup::Free7_Buff);
		EXPECT_EQ(Popup->TextTitle->GetText().ToString(), UStringMgr::GetStringMenu(TEXT("Free7_Buff")).ToString());
		EXPECT_EQ(Popup->TextTitle2->GetText().ToString(), DaysLine) << "-1 sets no days line";
		EXPECT_EQ(Shown(Popup->VerticalBoxSlot), (FItems{It(6002, 99), It(3001, 1)})) << "its rows are the new items'";
		EXPECT_EQ(Collector->Opened.Last().DaysAway, -1);
	}

	// The kind and the closing of the old popup do not depend on there being items: the second
	// call has none, yet it closes the first popup and records Ranking.
	TEST_F(FRewardPopupTest, ACommonPopupOfNothingStillClosesTheOpenOne)
	{
		Collector->Reset(ERewardActionType::Single);
		Collector->AddItem({It(6002, 1), It(6002, 2)});
		Collector->Result_CommonPopup(ERewardPopup::Mail_Receive, -1);
		UWL_CommonReward* First = Open<UWL_CommonReward>("WL_CommonReward");
		ASSERT_NE(First, nullptr);
		ASSERT_EQ(First->Records_.Num(), 1) << "one tile per item id, whatever the mode";
		EXPECT_EQ(First->Records_[0]->Count.ToString(), FString("3"));
		// Opening the popup changes the collector itself: the entries 1 and 2 are now one entry of
		// 3, although the mode is Single.
		EXPECT_EQ(Collector->GetRewardItems(), (FItems{It(6002, 3)})) << "the popup folded the collection";

		Collector->Reset(ERewardActionType::All);
		Collector->Result_CommonPopup(ERewardPopup::Ranking, -1);
		EXPECT_EQ(Open<UWL_CommonReward>("WL_CommonReward"), nullptr);
		EXPECT_FALSE(First->IsInViewport());
		EXPECT_EQ(Collector->GetCurRewardPopup(), ERewardPopup::Ranking);
	}

	TEST_F(FRewardPopupTest, TheContentResultListsTheMergedCollectionAndItsButtonRunsTheFollowUpOnce)
	{
		int32 FollowUps = 0;
		Collector->Reset(ERewardActionType::All);
		// The grade may be set before or after the reset, since a reset keeps it. It is read back
		// below from the entry in Opened.
		Collector->SetGrade(12);
		Collector->AddItem({It(6002, 500), It(3001, 2), It(6002, 1)});
		Collector->Result_ContentUp(true, ERewardKind::WorldBoss, FSimpleDelegate::CreateLambda([&FollowUps] { ++FollowUps; }), FSimpleDelegate());
		UWL_ContentResult* Result = Open<UWL_ContentResult>("WL_ContentResult");
		ASSERT_NE(Result, nullptr);
		EXPECT_EQ(Collector->Opened.Last().Layer, 3);
		EXPECT_EQ(Collector->Opened.Last().Grade, 12);
		EXPECT_TRUE(Collector->IsContentResultOpen());
		const UWS_ContentRewards* Block = Cast<UWS_ContentRewards>(Result->WidgetSwitcher_Page->GetChildAt(UWL_ContentResult::RewardPage));
		ASSERT_NE(Block, nullptr);
		// 500 and 1 merge to 501. The rows keep their items although the collection is already
		// empty, so the popup does not depend on it once open.
		EXPECT_EQ(Shown(Block->VerticalBoxSlot), (FItems{It(6002, 501), It(3001, 2)}));
		EXPECT_TRUE(Collector->GetRewardItems().IsEmpty()) << "the result cleared the collection";

		Result->ButtonOK->OnClicked.Broadcast();
		EXPECT_EQ(FollowUps, 1);
		EXPECT_FALSE(Collector->IsContentResultOpen());
		// The same 90 frames in which the timer closes an untouched popup in the earlier test, so
		// a timer still running would raise the count to 2 here.
		Harness.RunFrames(90);
		EXPECT_EQ(FollowUps, 1) << "the timer was cleared with the popup";
	}

	// Sets the waiting popup kind by hand, then presses the button, which must put it back to
	// None. The second round does so after another reward has changed the popup's title.
	TEST_F(FRewardPopupTest, ClosingADeliverysRewardPopupLetsTheNextQueuedPopupOpen)
	{
		UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		ASSERT_NE(PlayerData, nullptr);
		for (bool bRetitled : {false, true})
		{
			SCOPED_TRACE(bRetitled ? "retitled by a later reward" : "as opened");
			PlayerData->RewardOpenPopup_ = ERewardPopup::Monthly_Sapphire;
			Collector->Reset(ERewardActionType::All);
			Collector->AddItem(6002, QVUnitCount(int64(100)));
			ASSERT_TRUE(Collector->Result_Popup(ERewardPopup::Monthly_Sapphire, 12));
			if (bRetitled)
			{
				// No items are added again: the first show left the collection in place, and on an
				// empty one this call would return false.
				ASSERT_TRUE(Collector->Result_Popup(ERewardPopup::RewardAcquisition, -1));
			}
			UWL_RewardAll2* Popup = Open<UWL_RewardAll2>("WL_RewardAll2");
			ASSERT_NE(Popup, nullptr);
			Popup->ButtonOK->OnClicked.Broadcast();
			EXPECT_EQ(Open<UWL_RewardAll2>("WL_RewardAll2"), nullptr);
			EXPECT_EQ(PlayerData->RewardOpenPopup_, ERewardPopup::None);
		}
		Collector->Reset(ERewardActionType::All);
		EXPECT_FALSE(Collector->Result_Popup(ERewardPopup::Monthly_Sapphire, 1)) << "nothing collected shows nothing";
	}

	TEST_F(FRewardPopupTest, TheLastOpenedPopupIsShownUntilItClosesOrALevelChangeTakesItAway)
	{
		UUIManager* Manager = UI();
		// Resets, collects and shows on each call, so it can be used again while the popup is open
		// or after it has closed. It returns null if nothing was shown.
		const auto OpenDelivery = [this]
		{
			Collector->Reset(ERewardActionType::All);
			Collector->AddItem(6002, QVUnitCount(int64(5)));
			return Collector->Result_Popup(ERewardPopup::Monthly_Dungeon, 3) ? Open<UWL_RewardAll2>("WL_RewardAll2") : nullptr;
		};
		UWL_RewardAll2* First = OpenDelivery();
		ASSERT_NE(First, nullptr);
		EXPECT_EQ(Manager->GetLastOpenedPopup(), First);
		EXPECT_TRUE(Manager->IsPopupShown(First));
		EXPECT_EQ(OpenDelivery(), First) << "handed back open";
		EXPECT_EQ(Manager->GetLastOpenedPopup(), First);
		First->ButtonOK->OnClicked.Broadcast();
		// The popup may still be remembered as the last one opened, so being shown has to be
		// judged by the screen and not by that memory.
		EXPECT_FALSE(Manager->IsPopupShown(First)) << "closed";

		UWL_RewardAll2* Second = OpenDelivery();
		ASSERT_NE(Second, nullptr);
		EXPECT_NE(Second, First);
		EXPECT_EQ(Manager->GetLastOpenedPopup(), Second);
		// Takes the widgets off the screen without a press of the popup's button, the other way in
		// which a popup can disappear.
		FWidgetViewport::Get().RemoveAllForTravel();
		EXPECT_FALSE(Manager->IsPopupShown(Second)) << "taken off the screen by a level change";
		EXPECT_FALSE(Manager->IsPopupShown(nullptr));
		EXPECT_FALSE(Manager->IsPopupShown(Collector)) << "no popup";
	}

	// Goes through the UI manager's own calls instead of the collector's, in one running sequence,
	// so each step also shows that the items of the step before do not leak into it.
	TEST_F(FRewardPopupTest, TheModelsGrantsShowThroughTheCollector)
	{
		// Taken mail, merging: one line per item in the common popup.
		UI()->Reward_ShowItems(ERewardPopup::Mail_Receive, {It(6002, 4), It(6002, 6)}, true);
		UWL_CommonReward* Mail = Open<UWL_CommonReward>("WL_CommonReward");
		ASSERT_NE(Mail, nullptr);
		ASSERT_EQ(Mail->Records_.Num(), 1);
		EXPECT_EQ(Mail->Records_[0]->Count.ToString(), FString("10"));
		EXPECT_EQ(Collector->GetCurRewardPopup(), ERewardPopup::Mail_Receive);
		Mail->Close(true);

		// A bought product keeps its entries apart in the collection; the popup still folds them.
		UI()->Reward_ShowItems(ERewardPopup::Purchase, {It(6002, 1), It(6002, 2)}, false);
		EXPECT_EQ(Collector->GetReactionType(), ERewardActionType::Single);
		UWL_CommonReward* Bought = Open<UWL_CommonReward>("WL_CommonReward");
		ASSERT_NE(Bought, nullptr);
		EXPECT_EQ(Bought->Records_.Num(), 1);
		Bought->Close(true);

		// Collected for the screen that shows it: nothing opens.
		UI()->Reward_CollectItems({It(6002, 9)});
		// The purchase left 6002 with 3 in the collection, so finding 9 and not 12 shows that
		// collecting starts afresh.
		EXPECT_EQ(Collector->GetRewardItems(), (FItems{It(6002, 9)}));
		EXPECT_EQ(Open<UWL_RewardAll2>("WL_RewardAll2"), nullptr);

		// One item at once: an acquisition, then the collector is empty.
		UI()->Reward_ShowItemAtOnce(It(6002, 3));
		UWL_RewardAll2* AtOnce = Open<UWL_RewardAll2>("WL_RewardAll2");
		ASSERT_NE(AtOnce, nullptr);
		// 3 and not 12: the 9 collected just before is dropped, not shown along with the new item.
		EXPECT_EQ(Shown(AtOnce->VerticalBoxSlot), (FItems{It(6002, 3)}));
		EXPECT_TRUE(Collector->GetRewardItems().IsEmpty());
	}
}
