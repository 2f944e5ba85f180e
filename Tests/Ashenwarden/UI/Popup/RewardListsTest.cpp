// The reward list popups, the offline and default reward popups and the boss result: titles by kind,
// rows and records, the days-left line, what their closes tell the reward-popup queue, and how each
// closes once.
#include "Ashenwarden/UI/Popup/RewardPopupsTestFixture.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/UI/Popup/Reward/WL_OfflineReward.h"
#include "Ashenwarden/UI/Popup/Reward/WL_RewardLists.h"
#include "Ashenwarden/UI/Popup/WL_BossResult.h"
#include "Ashenwarden/UI/Popup/WL_BossWarning.h"

namespace
{
	// The tests here fill the reward controller behind Rewards(), have it or UI() show a popup,
	// and then read the popup's own widgets and flags. This class adds just the menu text lookup;
	// the other helpers come from the fixtures it derives from.
	class FRewardListsTest : public FRewardPopupsTest
	{
	protected:
		// Expected titles are looked up by key like this, so the tests check which key a popup
		// picks and do not depend on the wording in the string table.
		FString Menu(const char* Key) const { return UStringMgr::GetStringMenu(Key).ToString(); }
	};
}

// Each kind's title in each list popup; a kind without one keeps "RewardAcquisition".
TEST_F(FRewardListsTest, EachListPopupTitlesTheKindsItKnows)
{
	const struct
	{
		ERewardPopup Kind;
		// The two popups map kinds separately, hence a key for each: Monthly_Buff has its own
		// title in the rows popup but the default in the common one, while Ranking is the default
		// in the rows popup and "MonthySapphire" in the common one.
		const char* All2Key;
		const char* CommonKey;
	} Cases[] = {
		{ERewardPopup::None, "RewardAcquisition", "RewardAcquisition"},
		{ERewardPopup::Offline, "RewardAcquisition", "RewardAcquisition"},
		{ERewardPopup::Monthly_Dungeon, "MonthyDungeon", "MonthyDungeon"},
		{ERewardPopup::Monthly_Sapphire, "MonthySapphire", "MonthySapphire"},
		{ERewardPopup::Monthly_RemoveAd, "MonthyRemoveAd", "MonthyRemoveAd"},
		{ERewardPopup::Monthly_Buff, "Monthly_Buff", "RewardAcquisition"},
		{ERewardPopup::Free7_Dungeon, "Free7_Dungeon", "RewardAcquisition"},
		{ERewardPopup::Free7_Buff, "Free7_Buff", "RewardAcquisition"},
		{ERewardPopup::RewardAcquisition, "RewardAcquisition", "RewardAcquisition"},
		{ERewardPopup::Purchase, "RewardAcquisition", "RewardAcquisition"},
		{ERewardPopup::Ranking, "RewardAcquisition", "MonthySapphire"},
		{ERewardPopup::Ratings, "RewardAcquisition", "RewardAcquisition"},
	};
	for (const auto& Case : Cases)
	{
		Collect(1);
		// The second argument is the number of days left. With -1 the days line stays collapsed,
		// whereas 0 is a real value and is shown.
		Rewards()->Result_Popup(Case.Kind, -1);
		UWL_RewardAll2* All2 = OpenPopup<UWL_RewardAll2>("WL_RewardAll2");
		ASSERT_NE(All2, nullptr);
		EXPECT_EQ(All2->TextTitle->GetText().ToString(), Menu(Case.All2Key)) << *EnumToString(Case.Kind);
		EXPECT_EQ(All2->TextTitle2->GetVisibility(), ESlateVisibility::Collapsed) << "no days without SetDaysAway";
		// Closed before the next kind, because a popup that is still open is reused rather than
		// made anew.
		All2->Close(true);
		Rewards()->Result_CommonPopup(Case.Kind, -1);
		UWL_CommonReward* Common = OpenPopup<UWL_CommonReward>("WL_CommonReward");
		ASSERT_NE(Common, nullptr);
		EXPECT_EQ(Common->txt_Title->GetText().ToString(), Menu(Case.CommonKey)) << *EnumToString(Case.Kind);
		Common->Close(true);
	}
}

// The common popup merges one id's entries; the rows popup shows the entries as held, four a row.
TEST_F(FRewardListsTest, TheCommonPopupMergesAndTheRowsPopupListsAsHeld)
{
	// Three entries under two ids: 6005 with 3, 6005 again with 4, and 6007 with 1. The repeated
	// id is what tells the two popups apart.
	Rewards()->Reset(ERewardActionType::Single);
	Rewards()->AddItem(6005, QVUnitCount(int64(3)));
	Rewards()->AddItem(6005, QVUnitCount(int64(4)));
	Rewards()->AddItem(6007, QVUnitCount(int64(1)));
	Rewards()->Result_Popup(ERewardPopup::RewardAcquisition, -1);
	UWL_RewardAll2* All2 = OpenPopup<UWL_RewardAll2>("WL_RewardAll2");
	ASSERT_NE(All2, nullptr);
	// RowFill gives the number of filled slots in each row, so {3} is one row that still holds
	// both 6005 entries.
	EXPECT_EQ(RowFill(All2->VerticalBoxSlot), TArray<int32>({3}));
	Rewards()->Result_CommonPopup(ERewardPopup::Purchase, -1);
	UWL_CommonReward* Common = OpenPopup<UWL_CommonReward>("WL_CommonReward");
	ASSERT_NE(Common, nullptr);
	// The same three entries become two records here: 3 + 4 = 7 for 6005, then 6007, in the order
	// the ids were first added.
	ASSERT_EQ(Common->Records_.Num(), 2);
	EXPECT_EQ(Common->Records_[0]->ItemID, 6005);
	EXPECT_EQ(Common->Records_[0]->Count.ToString(), FString("7"));
	EXPECT_EQ(Common->Records_[1]->ItemID, 6007);
	EXPECT_EQ(Common->TileView_Reward->GetNumItems(), 2);

	// Collect replaces what the controller held, so the nine items fill rows of 4, 4 and 1 with
	// nothing left over from the three entries above. The rows popup has not been closed since,
	// which lets the next lines check its reuse.
	Collect(9);
	Rewards()->Result_Popup(ERewardPopup::Monthly_Buff, 0);
	EXPECT_EQ(OpenPopup<UWL_RewardAll2>("WL_RewardAll2"), All2) << "the open one is reused";
	EXPECT_EQ(RowFill(All2->VerticalBoxSlot), TArray<int32>({4, 4, 1})) << "with the new items";
	EXPECT_EQ(All2->TextTitle2->GetVisibility(), ESlateVisibility::HitTestInvisible);
	// Zero days still gives a line: the number, a space and the menu word.
	EXPECT_EQ(All2->TextTitle2->GetText().ToString(), "0 " + Menu("DaysAway"));
}

// The rows popup always frees the queue's open kind; the common one only for the monthly kinds.
TEST_F(FRewardListsTest, ClosesFreeTheQueueForTheirKinds)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	ASSERT_NE(PlayerData, nullptr);
	const struct
	{
		bool bCommon;
		ERewardPopup Kind;
		bool bFreed;
	} Cases[] = {
		{false, ERewardPopup::Free7_Dungeon, true},
		{false, ERewardPopup::Monthly_Sapphire, true},
		{true, ERewardPopup::Monthly_Sapphire, true},
		{true, ERewardPopup::Purchase, false},
		{true, ERewardPopup::Free7_Dungeon, false},
	};
	for (const auto& Case : Cases)
	{
		// The open kind is set by hand to the popup's own kind, so the close has something to
		// clear; a close that does not free the queue leaves this value in place.
		PlayerData->RewardOpenPopup_ = Case.Kind;
		Collect(2);
		UBaseUIWidget* Popup = nullptr;
		if (Case.bCommon)
		{
			Rewards()->Result_CommonPopup(Case.Kind, 3);
			Popup = OpenPopup<UWL_CommonReward>("WL_CommonReward");
		}
		else
		{
			Rewards()->Result_Popup(Case.Kind, 3);
			Popup = OpenPopup<UWL_RewardAll2>("WL_RewardAll2");
		}
		ASSERT_NE(Popup, nullptr);
		Popup->Close(true);
		EXPECT_EQ(PlayerData->RewardOpenPopup_ == ERewardPopup::None, Case.bFreed) << Case.bCommon << " " << *EnumToString(Case.Kind);
	}
	// The last case leaves Free7_Dungeon set, so the shared player data is put back to None here.
	PlayerData->RewardOpenPopup_ = ERewardPopup::None;
}

// One record per item (an item of no count gives an empty record); OK closes at once, the base's
// exit shrinks first; either close frees the queue's Offline entry once.
TEST_F(FRewardListsTest, TheOfflinePopupListsItsRecordsAndClosesOnce)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	for (const bool bOk : {true, false})
	{
		PlayerData->RewardOpenPopup_ = ERewardPopup::Offline;
		// Reset before the popup is made, because its opening sound is counted too.
		FAudioRecorder::Get().Reset();
		UWL_OfflineReward* Popup = Cast<UWL_OfflineReward>(UI()->MakeDefaultWidget(UWL_OfflineReward::ResourcePath, nullptr, 0));
		ASSERT_NE(Popup, nullptr);
		EXPECT_EQ(CountSounds("UI_Reward"), 1);
		// The middle item has a count of zero. It keeps its place in the list, so the records
		// still number 0, 1, 2 and RewardID follows the position, not the item id.
		Popup->SetRewardData(FText::FromString("2h 15min"), FText::FromString("1-3"),
			{FItemCount(6002, QVUnitCount(int64(500))), FItemCount(6030, QVUnitCount(int64(0))), FItemCount(6001, QVUnitCount(int64(7)))});
		ASSERT_EQ(Popup->ArrayReward_.Num(), 3);
		for (int32 Index = 0; Index < 3; ++Index)
		{
			EXPECT_EQ(Popup->ArrayReward_[Index]->ListIndex, Index);
			EXPECT_EQ(Popup->ArrayReward_[Index]->RewardID, Index);
		}
		EXPECT_TRUE(Popup->ArrayReward_[1]->RewardItems.IsEmpty()) << "no count, no item";
		EXPECT_EQ(Popup->TileView_Item->GetNumItems(), 3);
		EXPECT_EQ(Popup->txt_vTime->GetText().ToString(), FString("2h 15min"));
		if (bOk)
		{
			// The button's delegate is run directly, without a hit test. ExecuteIfBound does
			// nothing when no handler is bound, and the isClose check below would then fail.
			Popup->ws_BtnTypeA_Ok->OnClickDelegate.ExecuteIfBound(0);
			EXPECT_TRUE(Popup->isClose) << "OK closes at once";
		}
		else
		{
			Popup->Exit();
			// A second exit during the shrink must not lead to a second close; the single
			// "UI_Close" counted below covers this.
			Popup->Exit();
			EXPECT_FALSE(Popup->isClose) << "the exit shrinks first";
			Harness.AdvanceSeconds(0.25);
			EXPECT_TRUE(Popup->isClose);
		}
		EXPECT_EQ(PlayerData->RewardOpenPopup_, ERewardPopup::None);
		EXPECT_TRUE(Popup->SendOn_);
		EXPECT_EQ(CountSounds("UI_Close"), 1);
	}
}

// Back twice during the shrink starts it again; the popup closes once.
TEST_F(FRewardListsTest, TheDefaultPopupClosesOnceAfterItsShrink)
{
	UBaseUIWidget* Opener = Cast<UBaseUIWidget>(UI()->MakeDefaultWidget(TEXT("/Game/UI/Test/WL_TestA.WL_TestA_C"), nullptr, 0));
	ASSERT_NE(Opener, nullptr);
	UWL_DefRewardPopup* Popup = Cast<UWL_DefRewardPopup>(UI()->MakeDefaultWidget(
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/Message/WL_DefRewardPopup.WL_DefRewardPopup_C'"), Opener, 0));
	ASSERT_NE(Popup, nullptr);
	FAudioRecorder::Get().Reset();
	Popup->ButtonBack_Clicked();
	Harness.AdvanceSeconds(0.1);
	Popup->ButtonBack_Clicked();
	Popup->Exit();
	EXPECT_FALSE(Popup->isClose);
	// Long enough for the shrink to finish even though it was started again 0.1 s in.
	Harness.AdvanceSeconds(0.5);
	EXPECT_TRUE(Popup->isClose);
	EXPECT_EQ(CountSounds("UI_Close"), 1);
	EXPECT_FALSE(Popup->IsInViewport());
}

// Rows of five (the short row up to five, the long one beyond), the step text, and the 10 s close.
TEST_F(FRewardListsTest, TheBossResultShowsRowsOfFiveAndClosesAfterTenSeconds)
{
	const struct
	{
		int32 Items;
		int32 Grade;
		TArray<int32> Rows;
		// The row class follows the total, not the fill of the single row: with 6 items the second
		// row holds one item and is still the long class. With 0 items there is no row to compare,
		// so the name is empty.
		const char* RowClass; // of every row
		bool bUpTabCollapsed;
	} Cases[] = {{0, 0, {}, "", false}, {5, 3, {5}, "WS_RSlot5x1_C", false}, {6, 0, {5, 1}, "WS_RSlot5x1L_C", true},
		{11, 1, {5, 5, 1}, "WS_RSlot5x1L_C", true}};
	for (const auto& Case : Cases)
	{
		Collect(Case.Items);
		Rewards()->SetGrade(Case.Grade);
		// No call hands the popup its data afterwards, so the items and the grade must be in the
		// controller before it is made.
		UWL_BossResult* Popup = Cast<UWL_BossResult>(UI()->MakeDefaultWidget(UWL_BossResult::ResourcePath, nullptr, 0));
		ASSERT_NE(Popup, nullptr);
		EXPECT_EQ(RowFill(Popup->vbox_SlotContainer), Case.Rows) << Case.Items;
		for (int32 Index = 0; Index < Popup->vbox_SlotContainer->GetChildrenCount(); ++Index)
		{
			EXPECT_EQ(Popup->vbox_SlotContainer->GetChildAt(Index)->GetClass()->GetName(), FString(Case.RowClass)) << Case.Items;
		}
		EXPECT_EQ(Popup->sbox_UpTab->GetVisibility() == ESlateVisibility::Collapsed, Case.bUpTabCollapsed) << Case.Items;
		EXPECT_EQ(Popup->txt_Rank->GetVisibility() == ESlateVisibility::Collapsed, Case.Grade == 0);
		if (Case.Grade != 0)
		{
			EXPECT_EQ(Popup->txt_Rank->GetText().ToString(), FText::Format(UStringMgr::GetStringShort("StepBreak"), Case.Grade).ToString());
		}
		Popup->Close(true);
	}

	// A negative value means no press, leaving the close to the timer. At 9.9 s OK is pressed
	// twice just before the timer is due, so the wait that follows runs past the 10 s mark with
	// the popup already closing.
	for (const double PressAt : {-1.0, 9.9})
	{
		FAudioRecorder::Get().Reset();
		UUITestPopup* Opener = Cast<UUITestPopup>(UI()->MakeDefaultWidget(TEXT("/Game/UI/Test/WL_TestA.WL_TestA_C"), nullptr, 0));
		ASSERT_NE(Opener, nullptr);
		UWL_BossResult* Popup = Cast<UWL_BossResult>(UI()->MakeDefaultWidget(UWL_BossResult::ResourcePath, Opener, 0));
		ASSERT_NE(Popup, nullptr);
		if (PressAt > 0)
		{
			Harness.AdvanceSeconds(PressAt);
			Popup->ButtonOk_Clicked(0);
			Popup->ButtonOk_Clicked(0);
		}
		Harness.AdvanceSeconds(10.5);
		EXPECT_TRUE(Popup->isClose) << PressAt;
		EXPECT_EQ(CountSounds("UI_Close"), 1) << PressAt;
		// The opener is passed in when the popup is made and is updated once per close, so a
		// second close would show up here as well as in the sound count.
		EXPECT_EQ(Opener->UpdateCount, 1) << PressAt;
		Opener->Close(true);
	}
}

// The boss warning plays its 2-second warning and closes itself at the end of it, once; made anew
// for every boss, it goes with its close.
TEST_F(FRewardListsTest, TheBossWarningClosesAtTheEndOfItsWarning)
{
	FAudioRecorder::Get().Reset();
	UWL_BossWarning* Warning = Cast<UWL_BossWarning>(UI()->MakeDefaultWidget(TEXT("/Game/UI/Common/WL_BossWarning.WL_BossWarning_C"), nullptr, 0));
	ASSERT_NE(Warning, nullptr);
	ASSERT_NE(Warning->WarningAnimation, nullptr);
	// The warning object is gone after its close, so what follows the close is checked through
	// this weak pointer; the raw one must not be used past that point.
	const TWeakObjectPtr<UWL_BossWarning> Shown = Warning;
	Harness.AdvanceSeconds(1.9);
	EXPECT_FALSE(Warning->isClose);
	EXPECT_NE(History()->GetWidgetByName(FName("WL_BossWarning")), nullptr);
	// This brings the total to 2.1 s, just past the end of the 2-second warning; the check at 1.9
	// s showed that it does not leave early.
	Harness.AdvanceSeconds(0.2);
	EXPECT_FALSE(Shown.IsValid());
	EXPECT_EQ(History()->GetWidgetByName(FName("WL_BossWarning")), nullptr);
	EXPECT_EQ(CountSounds("UI_Close"), 1);
}
