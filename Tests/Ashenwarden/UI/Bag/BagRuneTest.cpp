// The bag's rune page: the held runes listed in table order with one marked as shown (the first
// held one when none is), the shown rune's chance, level band and buttons, a held level-up button
// that steps per repeat and sends once on release, and the highlight that follows a click.
#include "Ashenwarden/UI/Bag/BagTestFixture.h"

#include "Ashenwarden/Table/RunesInfoTable.h"
#include "Ashenwarden/UI/Bag/WS_Rune.h"
#include "Ashenwarden/UI/Bag/WS_RuneBox.h"
#include "Ashenwarden/UI/Controller/Ctrl_Rune.h"
#include "Ashenwarden/UI/Kit/WS_AttrLine.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"

namespace
{
	// Runes are written straight into the player's record with Hold, then the bag is opened on its
	// rune page and the widgets are compared with that record. The page draws when it is opened or
	// told to update, so a test calls Hold first and opens the page afterwards, or asks for a
	// redraw. Which rune is marked is kept by the controller and not by the page, so it is still
	// there when the bag is closed and opened again. The last test presses the real button through
	// the viewport, because the repeat while held and the single sync on release depend on it.
	class FBagRuneTest : public FBagTest
	{
	protected:
		void SetUp() override
		{
			FBagTest::SetUp();
			// A skip in the base SetUp only returns from the base, so this one has to check for it
			// before it touches the player data.
			if (!IsSkipped())
			{
				SetStage(501);
			}
		}
		static void Hold(int32 ID, int32 Level, int32 Awaken)
		{
			// Holding the same ID again overwrites its levels instead of adding a second rune,
			// which the table of levels below relies on.
			FRuneInfo& Info = Record().RuneInfos_.FindOrAdd(ID);
			Info.ID = ID;
			Info.Count = 1;
			Info.Level = Level;
			Info.AwakenLevel = Awaken;
		}
		static UCtrl_Rune& Runes() { return *Client().CtrlRune; }
		UWS_Rune* OpenRunes()
		{
			UWL_Bag* Bag = OpenBag();
			if (!Bag)
			{
				return nullptr;
			}
			Bag->ButtonTabRune_Clicked();
			Harness.RunFrames(1);
			return Bag->WS_Rune;
		}
		static FString Text(const UTextBlock* Block) { return Block->GetText().ToString(); }
		int32 Highlighted(UWS_Rune* Page, int32& YellowNames)
		{
			// A click changes the rows on the next update, so a frame runs before they are
			// counted. The overlay and the name's colour are counted apart, so that a row with
			// only one of the two signs is noticed. Rows without a widget are left out.
			Harness.RunFrames(1);
			int32 Count = 0;
			YellowNames = 0;
			for (int32 i = 0; i < Page->ListView_Rune->GetNumItems(); ++i)
			{
				UWS_RuneListBar* Row = Page->ListView_Rune->GetEntryWidgetFromItem<UWS_RuneListBar>(Page->ListView_Rune->GetItemAt(i));
				if (Row && Row->Overlay_Select->IsVisible())
				{
					++Count;
				}
				if (Row && Row->txt_Name->ColorAndOpacity == UWS_RuneListBar::SelectedColor)
				{
					++YellowNames;
				}
			}
			return Count;
		}
	};
}

TEST_F(FBagRuneTest, WithoutRunesThePageSaysSoAndItsButtonsDoNothing)
{
	UWS_Rune* Page = OpenRunes();
	ASSERT_NE(Page, nullptr);
	EXPECT_TRUE(Shown(Page->txt_NoRune));
	EXPECT_FALSE(Shown(Page->VerticalBox_Main));
	EXPECT_EQ(Page->ListView_Rune->GetVisibility(), ESlateVisibility::Hidden);
	// The handlers are called with no rune selected, and the list callback with a null item; each
	// must return without choosing one.
	Page->ButtonLevelup_Clicked(0);
	Page->ButtonGradeUp_Clicked(0);
	Page->ListClickedCallback(nullptr);
	EXPECT_EQ(Page->SelectedRune.Get(), nullptr);

	// A rune crafted while the bag is open: the craft's answer redraws the page.
	Hold(40011, 1, 0);
	// This call both refills the list and selects a rune, since none was selected before.
	UI()->Rune_UpdateAndCheckSelected();
	EXPECT_EQ(Page->ListView_Rune->GetNumItems(), 1);
	EXPECT_TRUE(Page->ListView_Rune->IsVisible());
	EXPECT_FALSE(Shown(Page->txt_NoRune));
	ASSERT_NE(Page->SelectedRune.Get(), nullptr);
	EXPECT_EQ(Page->SelectedRune->GetItemID(), 40011);
}

TEST_F(FBagRuneTest, TheFirstHeldRuneIsMarkedOnceAndAClickMovesTheHighlight)
{
	// The runes are added against the table's order, so that the order of adding cannot pass for
	// it.
	Hold(40011, 1, 0);
	Hold(40001, 1, 0);
	UWS_Rune* Page = OpenRunes();
	ASSERT_NE(Page, nullptr);
	ASSERT_EQ(Page->ListView_Rune->GetNumItems(), 2);
	ASSERT_NE(Page->SelectedRune.Get(), nullptr);
	EXPECT_EQ(Page->SelectedRune->GetItemID(), 40001) << "table order, not the order they were got";
	// The rune chosen by default is also marked in the controller, not just shown on the page.
	EXPECT_EQ(Runes().GetEquipRune(), Page->SelectedRune.Get());
	int32 Yellow = 0;
	EXPECT_EQ(Highlighted(Page, Yellow), 1);
	EXPECT_EQ(Yellow, 1);

	UData_Rune* Other = Runes().GetDataRuneByItemID(40011);
	Page->ListClickedCallback(Other);
	EXPECT_EQ(Page->SelectedRune.Get(), Other);
	EXPECT_EQ(Highlighted(Page, Yellow), 1) << "exactly one row highlighted";
	EXPECT_EQ(Yellow, 1);
	UWS_RuneListBar* Row = Page->ListView_Rune->GetEntryWidgetFromItem<UWS_RuneListBar>(Other);
	ASSERT_NE(Row, nullptr);
	EXPECT_TRUE(Row->Overlay_Select->IsVisible());

	// The bag is closed fully and opened again, so the second page has to get its selection from
	// outside the first one.
	UI()->GetPopupWidgetByName(FName(TEXT("WL_Bag")))->Close(true);
	Harness.RunFrames(1);
	UWS_Rune* Again = OpenRunes();
	ASSERT_NE(Again, nullptr);
	EXPECT_EQ(Again->SelectedRune.Get(), Other) << "the mark outlives the bag";

	UWS_RuneBox* Box = Again->ws_RuneBox_Selected;
	// The box is emptied first; otherwise a rune kept from before could not be told from one set
	// by the call. The page itself then serves as an object of the wrong class.
	Box->SetRuneData(nullptr);
	Box->NativeOnListItemObjectSet(Again);
	EXPECT_EQ(Box->pData_Rune.Get(), nullptr) << "an object that is no rune record is kept by no box";
}

TEST_F(FBagRuneTest, ABoxRedrawnForARuneWithoutAnIconShowsNoIcon)
{
	Hold(40001, 1, 0);
	UWS_Rune* Page = OpenRunes();
	ASSERT_NE(Page, nullptr);
	UWS_RuneBox* Box = Page->ws_RuneBox_Selected;
	ASSERT_NE(Box->pData_Rune.Get(), nullptr);
	// The icon of the rune the box showed before (any object stands in for its sprite here).
	Box->img_Rune->SetBrushResourceObject(Box->pData_Rune.Get());

	// This rune's sprite cannot be had.
	FRuneInfoRow* Row = const_cast<FRuneInfoRow*>(Box->pData_Rune->GetRow());
	const FString Kept = Row->Sprite;
	Row->Sprite = TEXT("");
	Box->UpdateData();
	Row->Sprite = Kept;
	EXPECT_EQ(Box->img_Rune->Brush.GetResourceObject(), nullptr) << "the previous icon is cleared";
}

TEST_F(FBagRuneTest, ChanceLevelBandAndButtonsFollowTheRunesLevels)
{
	// The chances fit 100 minus the levels above 150, with 1 as the lowest: 200 gives 50, 249
	// gives 1, and 300 stays at 1. The level cap is 50 for each awaken step plus 50, so step 4
	// gives 250. At the cap the level-up button goes; the awaken button goes only in the last
	// case, at step 5.
	const struct
	{
		int32 Level;
		int32 Awaken;
		const char* Chance;
		const char* Progress;
		bool bLevelUp;
		bool bGradeUp;
	} Cases[] = {
		{1, 0, "100.0%", "1/50", true, true},
		{149, 4, "100.0%", "149/250", true, true},
		{200, 4, "50.0%", "200/250", true, true},
		{249, 4, "1.0%", "249/250", true, true},
		{50, 0, "100.0%", "50/50", false, true},
		{300, 5, "1.0%", "300/300", false, false},
	};
	// With plenty of both currencies, the differences between the cases come from the rune's
	// levels and not from the price.
	PlayerData().Money_AddCount(EMoneyKind::ABRASIVE, QVUnitCount(int64(1000000000)), TEXT("test"));
	PlayerData().Money_AddCount(EMoneyKind::SHINING_STONE, QVUnitCount(int64(1000000000)), TEXT("test"));
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Progress);
		Hold(40001, Case.Level, Case.Awaken);
		UWS_Rune* Page = OpenRunes();
		ASSERT_NE(Page, nullptr);
		EXPECT_EQ(Text(Page->ws_AttrLine_Levelup1->txt_tValue2), FString(Case.Chance));
		EXPECT_EQ(Text(Page->txt_progPercent), FString(Case.Progress));
		EXPECT_EQ(Text(Page->ws_AttrLine_Awakening0->txt_Exp), FString(TEXT("Awaken step")));
		EXPECT_TRUE(Text(Page->ws_AttrLine_Awakening0->txt_tValue1).IsEmpty() && Text(Page->ws_AttrLine_Awakening0->txt_tValue2).IsEmpty())
			<< "the awaken line is a label only";
		EXPECT_EQ(Shown(Page->ws_BtnTypeB_0), Case.bLevelUp);
		EXPECT_EQ(Shown(Page->ws_BtnTypeB_1), Case.bGradeUp);
		EXPECT_EQ(Text(Page->ws_AttrLine_Levelup0->txt_tValue2).IsEmpty(), !Case.bLevelUp) << "a next value only below the cap";
		EXPECT_EQ(Text(Page->ws_RuneBox_Selected->txt_Level), FString::Printf(TEXT("Lv.%d"), Case.Level));
		if (Case.bLevelUp)
		{
			EXPECT_EQ(Page->ws_BtnTypeB_0->NeedCoinCount, QVUnitCount(Page->SelectedRune->GetLevelupCost()));
		}
		// The page is closed before the next case changes the rune, so each case is drawn from the
		// start.
		UI()->GetPopupWidgetByName(FName(TEXT("WL_Bag")))->Close(true);
		Harness.RunFrames(1);
	}
}

TEST_F(FBagRuneTest, AHeldLevelUpStepsPerRepeatAndSendsOneIdleSyncOnRelease)
{
	Hold(40001, 1, 0);
	PlayerData().Money_AddCount(EMoneyKind::ABRASIVE, QVUnitCount(int64(1000000000)), TEXT("test"));
	UWS_Rune* Page = OpenRunes();
	ASSERT_NE(Page, nullptr);
	UQVTestRecordingProxy* Proxy = Harness.GetProxy();
	ASSERT_NE(Proxy, nullptr);
	// A logged-in session, so that the idle sync goes out.
	Proxy->SessionID_ = TEXT("session");
	Proxy->UserID_ = 7;
	// Only the difference from this count is checked, so syncs sent earlier do not matter.
	const int32 SyncsBefore = Proxy->CountSent(2000);
	Harness.RunFrames(1);
	// The button has a usable position only after it has been laid out, which the frame before
	// this takes care of.
	const FGeometry& Geometry = Page->ws_BtnTypeB_0->btn_Button->GetCachedGeometry();
	const FVector2D Centre = Geometry.LocalToAbsolute(Geometry.GetLocalSize() * 0.5);
	FWidgetViewport::Get().PressAt(Centre);
	Harness.RunFrames(1);
	EXPECT_EQ(Page->SelectedRune->GetLevel(), 2) << "the press steps at once";
	// The time covers the first delay of 0.5 seconds, four repeats of 0.05 and a small margin. The
	// press gave level 2, so three repeats are enough for level 5; the check leaves one to spare
	// for where the frames fall.
	Harness.AdvanceSeconds(0.5f + 0.05f * 4 + 0.01f);
	const int32 Held = Page->SelectedRune->GetLevel();
	EXPECT_GE(Held, 5) << "then once per repeat (below level 150 every roll succeeds)";
	EXPECT_EQ(Proxy->CountSent(2000), SyncsBefore) << "nothing sent while held";
	FWidgetViewport::Get().ReleaseAt(Centre);
	Harness.RunFrames(1);
	EXPECT_EQ(Proxy->CountSent(2000), SyncsBefore + 1) << "one idle sync for the whole hold";
	// The sync was the last message sent, so its body must carry the level-ups of the whole hold.
	const FString Body = Proxy->SentJson.Last();
	EXPECT_TRUE(Body.Contains(TEXT("\"levelup_rune\""))) << *Body;
	EXPECT_TRUE(Body.Contains(TEXT("40001:"))) << "the rune's level-ups in one entry: " << *Body;
	EXPECT_EQ(Text(Page->ws_RuneBox_Selected->txt_Level), FString::Printf(TEXT("Lv.%d"), Held));

	// Awakening is sent at once.
	PlayerData().Money_AddCount(EMoneyKind::SHINING_STONE, QVUnitCount(int64(1000000000)), TEXT("test"));
	// There is no hold to wait for here: one click raises the awaken step and adds exactly one
	// more sync.
	Page->ButtonGradeUp_Clicked(0);
	EXPECT_EQ(Page->SelectedRune->GetAwakenLevel(), 1);
	EXPECT_EQ(Proxy->CountSent(2000), SyncsBefore + 2);
}
