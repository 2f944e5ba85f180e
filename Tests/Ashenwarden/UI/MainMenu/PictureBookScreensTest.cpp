// The picture book's screens on the game's sample content: the booty page (totals, tiles and their
// gauges, register-all and change-all going out in the idle sync, the effects the answer plays), the
// booty detail popup and the booty list, the equipment collection page and its stat popup, and the
// monster book with its detail panel. Requests are held by the proxy until the test answers them.
#include "Ashenwarden/UI/Popup/PopupTestFixture.h"
#include "Ashenwarden/UI/Summon/SummonTestFixture.h"

#include <filesystem>

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/Collection_EquipTable.h"
#include "Ashenwarden/UI/Controller/Data_Collection_Booty.h"
#include "Ashenwarden/UI/Controller/Data_Collection_Equip.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Collection.h"
#include "Ashenwarden/UI/Controller/Ctrl_MonsterPicture.h"
#include "Ashenwarden/UI/Kit/WS_AttrLine.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Ashenwarden/UI/MainMenu/Picture/WL_Collection.h"
#include "Ashenwarden/UI/MainMenu/Picture/WL_CollectionDetail.h"
#include "Ashenwarden/UI/MainMenu/Picture/WL_Collection_Equip_DetailStatPopup.h"
#include "Ashenwarden/UI/MainMenu/Picture/WL_MonsterPicture.h"
#include "Ashenwarden/UI/MainMenu/Picture/WL_Picture.h"
#include "Ashenwarden/UI/MainMenu/Picture/WS_Collection_Equip.h"
#include "Ashenwarden/UI/MainMenu/Picture/WS_btnCollection.h"
#include "Ashenwarden/UI/SmallSharedWidgets.h"
#include "Engine/UMG/NiagaraSystemWidget.h"

namespace
{
	// Both sample bootys add 2 % to their total per registered level, so five levels read 10 %.
	// The figure beside each ID is the amount one level needs: 30 held of the attack booty is a
	// 0.3 share. The top level is 50.
	constexpr int32 AttackBooty = 60001; // AttackPower_P, 100 a level
	constexpr int32 MagicBooty = 60002;  // MagicPower_P, 1000 a level

	// Tests write the player's state straight into the live record with Hold, then open a screen
	// or run frames so that the widgets read it again. Requests go to Proxy and stay unanswered
	// until a test calls Answer, so a test decides how long a sync is out.
	class FPictureBookTest : public FPopupTest
	{
	protected:
		// The order matters: content is copied first so that whatever the base SetUp loads finds
		// its files, then the proxy goes in, and only then is the player's state cleared.
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				// GTEST_SKIP returns from SetUp here, so the base SetUp is not run and Proxy stays
				// null. GoogleTest does not run the test body after a skip, and the same holds
				// when one of the ASSERT lines below fails.
				GTEST_SKIP() << "no game content";
			}
			namespace fs = std::filesystem;
			const fs::path Root = AwTest::GameContentDir();
			for (const char* Folder : {"Tavik/Table/jsons", "Tavik/Table/DataTable", "StringTables", "StringTables_NoLocal", "UI/Kit", "UI/MainMenu/Picture"})
			{
				// The iterator throws when a folder does not exist, so each name in the list must
				// be present under Root.
				for (const fs::directory_entry& Entry : fs::recursive_directory_iterator(Root / Folder))
				{
					if (Entry.is_regular_file())
					{
						// CopyContent gets the path relative to Root with forward slashes on every
						// platform, for example "UI/Kit/Name.json", the same form as the literal
						// paths below.
						CopyContent(fs::relative(Entry.path(), Root).generic_string());
					}
				}
			}
			for (const char* Path : {"UI/Common/WS_RewardItem.json", "UI/Common/WS_BefoNextButton.json"})
			{
				CopyContent(Path);
			}
			FPopupTest::SetUp();
			// A logged-in player's session: the idle sync goes out.
			Proxy = InstallTestProxy<UQVTestHoldingProxy>(1);
			ASSERT_NE(Proxy, nullptr);
			ASSERT_NE(Collection(), nullptr);
			// Nothing held to begin with, so each test says what the player has.
			Record().BootyInfos_.Empty();
			// Sapphire can make up what is missing for a registration, so it starts at 0. A test
			// that wants that cover sets its own amount.
			ASSERT_TRUE(Player()->Money_SetCount(EMoneyKind::SAPPHIRE, QVUnitCount(int64(0)), TEXT("test")));
		}

		static UQVPlayerDataManager* Player() { return UQVPlayerDataManager::Get(); }
		// A reference to the client's own data, not a copy: what a test writes through it is what
		// the screens read on their next refresh.
		static FGameData& Record() { return *UClientDataManager::GetGameData(); }
		static UCtrl_Collection* Collection() { return UClientDataManager::_Instance->CtrlCollection.Get(); }
		// Sets level and count directly, without a request or a notification, so an open screen
		// shows the change only after its next refresh. GetBootyInfo must hand out an entry even
		// though SetUp emptied the map, as its result is used unchecked.
		static void Hold(int32 ID, int32 Level, int64 Count)
		{
			FBootyInfo* Info = Record().GetBootyInfo(ID);
			Info->Level = Level;
			Info->Count = FBigInteger(Count);
		}
		// Finds the controller's record for an ID, or null when the controller has none. The loop
		// variable Record hides the Record() accessor inside the loop.
		static UData_Collection_Booty* Booty(int32 ID)
		{
			for (UData_Collection_Booty* Record : Collection()->GetDataCollection_Booty())
			{
				if (Record->GetID() == ID)
				{
					return Record;
				}
			}
			return nullptr;
		}

		// Makes the widget from its path and runs two frames, so that list entries exist before a
		// test looks for them. The result is null when no widget was made or when it is not a T,
		// hence the ASSERT_NE after each call.
		template <typename T>
		T* Open(const TCHAR* Path)
		{
			T* Screen = Cast<T>(UI()->MakeDefaultWidget(Path, nullptr, 0));
			Harness.RunFrames(2);
			return Screen;
		}
		UWL_Picture* OpenPicture() { return Open<UWL_Picture>(UWL_Picture::ResourcePath); }

		// Collects only the entry widgets the list displays at the moment, skipping those of
		// another class. An item scrolled out of view has no entry here, even though GetNumItems
		// counts it.
		template <typename T>
		static TArray<T*> Entries(const UListView* View)
		{
			TArray<T*> Found;
			for (UUserWidget* Entry : View->GetDisplayedEntryWidgets())
			{
				if (T* Typed = Cast<T>(Entry))
				{
					Found.Add(Typed);
				}
			}
			return Found;
		}
		static UWS_btnCollection* TileOf(const UListView* View, int32 ID)
		{
			for (UWS_btnCollection* Tile : Entries<UWS_btnCollection>(View))
			{
				// A tile can be without a record, as after being handed a foreign item, so the
				// pointer is tested before its ID is read.
				if (Tile->pData_Collection && Tile->pData_Collection->GetID() == ID)
				{
					return Tile;
				}
			}
			return nullptr;
		}

		// The idle syncs sent so far that carry the key.
		int32 SentWith(const char* Key) const
		{
			// Counts syncs, not occurrences, by plain substring search. A key that begins another
			// matches both: booty_reg is also found in booty_reg_all unless the closing quote is
			// part of the search text.
			int32 Count = 0;
			for (const FString& Json : Proxy->SentJson)
			{
				Count += Json.Contains(Key) ? 1 : 0;
			}
			return Count;
		}

		// Set by SetUp for each test, and it holds every request sent since then; SentWith
		// therefore counts from the start of the test.
		UQVTestHoldingProxy* Proxy = nullptr;
	};
}

// ---- The booty page ------------------------------------------------------------------------------

TEST_F(FPictureBookTest, BootyPageShowsTotalsTilesAndTheHeldAmountAndRemembersItsTab)
{
	// Together 30 + 1500 = 1530 held, which the page shows as "1.530a". Magic stays at level 0, so
	// its total must read 0% however much is held.
	Hold(AttackBooty, 5, 30);
	Hold(MagicBooty, 0, 1500);
	UWL_Picture* Picture = OpenPicture();
	ASSERT_NE(Picture, nullptr);
	EXPECT_EQ(FWidgetViewport::Get().GetZOrder(Picture), UILayer::MenuScreen);
	EXPECT_EQ(Picture->TileView_Collections->GetNumItems(), Collection()->GetDataCollection_Booty().Num());
	// Five levels of a 2 % booty; the totals carry no decimals.
	EXPECT_EQ(Picture->txt_AllAttackValue->GetText().ToString(), FString("10%"));
	EXPECT_EQ(Picture->txt_AllMagicValue->GetText().ToString(), FString("0%"));
	// The held amount in the game's big-number form.
	EXPECT_EQ(Picture->ws_BtnTypeB_Change->txt_vNeedCoinCount->GetText().ToString(), FString("1.530a"));
	EXPECT_EQ(Picture->WidgetSwitcher_0->GetActiveWidgetIndex(), 0);

	// The tiles: a partly held need fills the orange gauge by its share, a held count above the need fills it exactly.
	UWS_btnCollection* Attack = TileOf(Picture->TileView_Collections, AttackBooty);
	UWS_btnCollection* Magic = TileOf(Picture->TileView_Collections, MagicBooty);
	ASSERT_TRUE(Attack && Magic);
	EXPECT_EQ(Attack->img_Back->ColorAndOpacity, AwBootyGauge::Filling);
	// 30 held of the 100 needed gives 0.3. Magic holds 1500 of 1000, which would be 1.5 without
	// the cap at 1.0.
	EXPECT_DOUBLE_EQ(Attack->img_Back->RenderTransform.Scale.Y, 0.3);
	EXPECT_DOUBLE_EQ(Magic->img_Back->RenderTransform.Scale.Y, 1.0);

	// Tab 1 shows the equipment page and is kept for the next opening; the booty tiles wait.
	Hold(AttackBooty, 5, 60);
	ASSERT_TRUE(Picture->ws_BtnTabA_1->btn_Button->Click());
	EXPECT_EQ(Picture->WidgetSwitcher_0->GetActiveWidgetIndex(), 1);
	// Other tests here see a refresh within 70 frames, so 90 would be enough for the 60 now held
	// to reach the tile if the page still refreshed.
	Harness.RunFrames(90);
	EXPECT_DOUBLE_EQ(Attack->img_Back->RenderTransform.Scale.Y, 0.3) << "the booty page does not refresh on tab 1";
	Picture->ButtonBack_Clicked();
	Harness.RunFrames(2);
	// A newly made screen must come up on tab 1, which shows that the choice outlives the closed
	// widget.
	UWL_Picture* Again = OpenPicture();
	ASSERT_NE(Again, nullptr);
	EXPECT_EQ(Again->TabSelect_, 1);
	EXPECT_EQ(Again->WidgetSwitcher_0->GetActiveWidgetIndex(), 1);
	ASSERT_TRUE(Again->ws_BtnTabA_0->btn_Button->Click());
	Harness.RunFrames(2);
	// The tile is looked up again because the earlier pointer belongs to the closed screen. Back
	// on tab 0 it shows 60 of 100, so the waiting change was not lost.
	UWS_btnCollection* Refreshed = TileOf(Again->TileView_Collections, AttackBooty);
	ASSERT_NE(Refreshed, nullptr);
	EXPECT_DOUBLE_EQ(Refreshed->img_Back->RenderTransform.Scale.Y, 0.6);
}

TEST_F(FPictureBookTest, TileGaugesAndTextsFollowTheRegistrationLevel)
{
	// Scale is the expected height of the gauge, from 0 for empty to 1 for full. A null State
	// leaves the level text unchecked, as in the middle case, where the booty is registered but
	// not complete.
	struct FCase
	{
		const char* What;
		int32 Level;
		int64 Held;
		FLinearColor Colour;
		double Scale;
		const char* State;
	};
	// Half: 50 of the 100 needed gives 0.5. At level 50 the gauge is full and changes colour
	// whatever is held; by share alone, the 10 held would give 0.1.
	const FCase Cases[] = {
		{"unregistered, nothing held", 0, 0, AwBootyGauge::Filling, 0.0, "Unregistered"},
		{"half the need held", 3, 50, AwBootyGauge::Filling, 0.5, nullptr},
		{"at the top level", 50, 10, AwBootyGauge::Full, 1.0, "RegistrationCompleted"},
	};
	UWL_Picture* Picture = OpenPicture();
	ASSERT_NE(Picture, nullptr);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		Hold(AttackBooty, Case.Level, Case.Held);
		// The same screen stays open through all cases, so 70 frames are run to let its periodic
		// refresh pick up what Hold wrote.
		Harness.RunFrames(70);
		UWS_btnCollection* Tile = TileOf(Picture->TileView_Collections, AttackBooty);
		ASSERT_NE(Tile, nullptr);
		EXPECT_EQ(Tile->img_Back->ColorAndOpacity, Case.Colour);
		EXPECT_DOUBLE_EQ(Tile->img_Back->RenderTransform.Scale.Y, Case.Scale);
		// Compares the tile with the text its own record gives, so this checks that the tile shows
		// the record, not what the wording is.
		EXPECT_EQ(Tile->txt_tExp1->GetText().ToString(), Booty(AttackBooty)->GetFTextEffect(true).ToString());
		if (Case.State)
		{
			EXPECT_EQ(Booty(AttackBooty)->GetFTextLevel().ToString(), UStringMgr::GetStringShort(Case.State).ToString());
		}
	}
}

TEST_F(FPictureBookTest, RegisterAllGoesOutInTheIdleSyncOnlyWhenABootyCanBeRegisteredAndTheAnswerPlaysTheChangedTotals)
{
	UWL_Picture* Picture = OpenPicture();
	ASSERT_NE(Picture, nullptr);
	// Nothing to register: nothing sent.
	ASSERT_TRUE(Picture->ws_BtnTypeA_AllRegister->btn_Button->Click());
	EXPECT_EQ(SentWith("booty_reg_all"), 0);

	// Exactly the 100 one level needs. SetUp left no sapphire, so one less would not be enough to
	// register.
	Hold(AttackBooty, 0, 100);
	ASSERT_TRUE(Picture->ws_BtnTypeA_AllRegister->btn_Button->Click());
	EXPECT_EQ(SentWith("booty_reg_all"), 1);
	// A second tap while the idle sync is out sends nothing.
	ASSERT_TRUE(Picture->ws_BtnTypeA_AllRegister->btn_Button->Click());
	EXPECT_EQ(SentWith("booty_reg_all"), 1);

	// The answer raises the attack booty: only the attack effect plays and the page shows the new total.
	const int32 AttackBefore = Picture->fx_Up_Attack->GetNumActivations();
	const int32 MagicBefore = Picture->fx_Up_Magic->GetNumActivations();
	// In the answer, an entry starts with the booty's ID and then its new level: 60001:1:0 puts
	// the attack booty at level 1, which makes the total 2%.
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 0, "booty_reg": {"booty": "60001:1:0", "sapphire": "0"}})")));
	Harness.RunFrames(1);
	EXPECT_EQ(Record().GetBootyInfo(AttackBooty)->Level, 1);
	EXPECT_EQ(Picture->fx_Up_Attack->GetNumActivations() - AttackBefore, 1);
	EXPECT_EQ(Picture->fx_Up_Magic->GetNumActivations() - MagicBefore, 0);
	EXPECT_EQ(Picture->txt_AllAttackValue->GetText().ToString(), FString("2%"));
}

TEST_F(FPictureBookTest, RegistrationAnswersPlayTheEffectsOfTheTotalsTheyChange)
{
	struct FCase
	{
		const char* What;
		const TCHAR* Booty;
		int32 Attack;
		int32 Magic;
	};
	// The order counts, as levels carry over from case to case. The first raises attack to 2 and
	// magic to 1, and the second repeats them, so no total moves. The third must leave attack at
	// 2: its entries have a level that is no number, a field too many, an unknown ID, a level
	// above the top of 50 and a negative level.
	const FCase Cases[] = {
		{"attack and magic raised", TEXT("60001:2:0,60002:1:0"), 1, 1},
		{"the same levels again", TEXT("60001:2:0,60002:1:0"), 0, 0},
		// Garbled and unknown entries are skipped: nothing changes, no effect.
		{"garbled entries", TEXT("60001:x:0,60002:1:0:9,99999:3:0,60001:51:0,60001:-1:0"), 0, 0},
	};
	UWL_Picture* Picture = OpenPicture();
	ASSERT_NE(Picture, nullptr);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		// Showing the screen can start an effect by itself, and earlier cases have played some, so
		// each case compares with the count taken just before its click.
		const int32 AttackBefore = Picture->fx_Up_Attack->GetNumActivations();
		const int32 MagicBefore = Picture->fx_Up_Magic->GetNumActivations();
		// Keeps the level the earlier cases reached and refills the count to 100. Without
		// something to register the click would send nothing, and there would be no request to
		// answer.
		Hold(AttackBooty, Record().GetBootyInfo(AttackBooty)->Level, 100);
		ASSERT_TRUE(Picture->ws_BtnTypeA_AllRegister->btn_Button->Click());
		ASSERT_TRUE(Proxy->Answer(FString::Printf(TEXT(R"({"errors": 0, "booty_reg": {"booty": "%s", "sapphire": ""}})"), Case.Booty)));
		Harness.RunFrames(1);
		EXPECT_EQ(Picture->fx_Up_Attack->GetNumActivations() - AttackBefore, Case.Attack);
		EXPECT_EQ(Picture->fx_Up_Magic->GetNumActivations() - MagicBefore, Case.Magic);
		EXPECT_EQ(Record().GetBootyInfo(AttackBooty)->Level, 2);
		// Looks into the map itself rather than calling GetBootyInfo, which Hold relies on to
		// supply entries after the map was emptied, so the check cannot add the entry it is
		// looking for.
		EXPECT_FALSE(Record().BootyInfos_.Contains(99999)) << "an unknown booty gets no entry";
	}
}

TEST_F(FPictureBookTest, ChangeAllSendsAtOncePlaysItsEffectAndDropsTheAmountInEveryCase)
{
	UWL_Picture* Picture = OpenPicture();
	ASSERT_NE(Picture, nullptr);
	// The effect's own start when the screen is shown is not a change.
	const int32 Shown = Picture->fx_Up_Change->GetNumActivations();
	// Nothing held: nothing sent, no effect, the amount shows 0.
	ASSERT_TRUE(Picture->ws_BtnTypeB_Change->GetButton()->Click());
	EXPECT_FALSE(UMessageBoxWidget::IsOpen());
	EXPECT_EQ(SentWith("booty_change_money_all"), 0);
	EXPECT_EQ(Picture->fx_Up_Change->GetNumActivations(), Shown);
	EXPECT_EQ(Picture->ws_BtnTypeB_Change->txt_vNeedCoinCount->GetText().ToString(), FString("0"));

	// While another idle sync is out nothing goes out, but the effect plays and the amount drops
	// to 0 until the next refresh shows it again.
	Hold(AttackBooty, 2, 40);
	Hold(MagicBooty, 0, 1000);
	// Lets the page refresh so that it shows the held 1040 before the clicks; the later drop to 0
	// is then a real change.
	Harness.RunFrames(70);
	// Register-all is used here to keep a sync out. Attack's 40 of 100 is too little, but magic
	// holds exactly its 1000, so there is something to register and the request is sent.
	ASSERT_TRUE(Picture->ws_BtnTypeA_AllRegister->btn_Button->Click());
	ASSERT_EQ(SentWith("booty_reg_all"), 1);
	ASSERT_TRUE(Picture->ws_BtnTypeB_Change->GetButton()->Click());
	EXPECT_FALSE(UMessageBoxWidget::IsOpen()) << "no confirmation box";
	EXPECT_EQ(SentWith("booty_change_money_all"), 0);
	EXPECT_EQ(Picture->fx_Up_Change->GetNumActivations(), Shown + 1);
	EXPECT_EQ(Picture->ws_BtnTypeB_Change->txt_vNeedCoinCount->GetText().ToString(), FString("0"));
	Harness.RunFrames(70);
	// Nothing was converted, so the 1040 is still held and the refresh brings the amount back. The
	// 0 after the click was only on display.
	EXPECT_NE(Picture->ws_BtnTypeB_Change->txt_vNeedCoinCount->GetText().ToString(), FString("0"));

	// With the way clear: sent at once, the effect plays, the amount drops to 0; the answer empties the booty.
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 0})")));
	// An answer without booty data ends the pending sync and leaves levels and counts as they
	// were, so the 1040 is still there for the next click.
	Harness.RunFrames(1);
	ASSERT_TRUE(Picture->ws_BtnTypeB_Change->GetButton()->Click());
	EXPECT_EQ(SentWith("booty_change_money_all"), 1);
	EXPECT_EQ(Picture->fx_Up_Change->GetNumActivations(), Shown + 2);
	EXPECT_EQ(Picture->ws_BtnTypeB_Change->txt_vNeedCoinCount->GetText().ToString(), FString("0"));
	// The 1040 matches the 40 and 1000 held before. After this answer no booty is held and the
	// player's growth stones stand at 1040.
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 0, "booty_change_money_all": {"all_growth_stone": "1040"}})")));
	Harness.RunFrames(70);
	EXPECT_TRUE(Player()->Booty_GetGrowthStoneAll().isZero());
	EXPECT_EQ(Player()->Money_GetSaturated(EMoneyKind::GROWTH_STONE), 1040);
}

// The menu bar's toggle slides the book down without locking it, then closes it.
TEST_F(FPictureBookTest, TheDisappearSlideDoesNotLockTheBookAndClosesIt)
{
	UWL_Picture* Picture = OpenPicture();
	ASSERT_NE(Picture, nullptr);
	Picture->Tween_Disappear();
	EXPECT_FALSE(Picture->isLock);
	// The lock is checked while the slide is still under way. After 0.3 seconds the slide is over
	// and the book has closed itself.
	Harness.AdvanceSeconds(0.3);
	EXPECT_TRUE(Picture->isClose);
}

// ---- The booty detail popup and the booty list -------------------------------------------------

TEST_F(FPictureBookTest, DetailPopupShowsTheBootyAndRegistersOrChangesIt)
{
	Hold(AttackBooty, 0, 60);
	// 60 held plus 50 sapphire is 110, enough for the attack booty's 100, while for the magic
	// booty, with nothing held, the 50 fall short of 1000. One setup thus gives both an enabled
	// and a disabled button.
	ASSERT_TRUE(Player()->Money_SetCount(EMoneyKind::SAPPHIRE, QVUnitCount(int64(50)), TEXT("test")));
	UWL_Picture* Picture = OpenPicture();
	ASSERT_NE(Picture, nullptr);
	UWS_btnCollection* Tile = TileOf(Picture->TileView_Collections, AttackBooty);
	ASSERT_NE(Tile, nullptr);
	ASSERT_TRUE(Tile->btn_Button->Click());
	Harness.RunFrames(2);
	UWL_CollectionDetail* Detail = Cast<UWL_CollectionDetail>(UI()->GetPopupWidgetByName(FName(TEXT("WL_CollectionDetail"))));
	ASSERT_NE(Detail, nullptr);
	EXPECT_EQ(Detail->txt_tState->GetText().ToString(), UStringMgr::GetStringShort(TEXT("Unregistered")).ToString());
	EXPECT_EQ(Detail->txt_vNeedCount->GetText().ToString(), FString("100"));
	EXPECT_EQ(Detail->txt_vCurrCount->GetText().ToString(), FString("60"));
	EXPECT_TRUE(Detail->VerticalBox_Reg->IsVisible());
	EXPECT_FALSE(Detail->txt_Finish->IsVisible());
	EXPECT_TRUE(Detail->btn_Registration->bIsEnabled) << "60 held and 50 sapphire cover the 100";

	// A second tile reuses the open popup.
	UWS_btnCollection* Other = TileOf(Picture->TileView_Collections, MagicBooty);
	ASSERT_NE(Other, nullptr);
	ASSERT_TRUE(Other->btn_Button->Click());
	// The same widget must come back, now pointing at the other record. Everything read from
	// Detail after this describes the magic booty.
	EXPECT_EQ(Cast<UWL_CollectionDetail>(UI()->GetPopupWidgetByName(FName(TEXT("WL_CollectionDetail")))), Detail);
	EXPECT_EQ(Detail->DataCollection.Get(), Booty(MagicBooty));
	EXPECT_FALSE(Detail->btn_Registration->bIsEnabled) << "nothing held and 50 sapphire do not cover 1000";
	// Nothing held to change: the popup closes and sends nothing.
	ASSERT_TRUE(Detail->btn_Change->Click());
	// Closing takes some frames after the click, so the popup is looked up only once 30 have run.
	Harness.RunFrames(30);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_CollectionDetail"))), nullptr);
	// This key is also the start of booty_change_money_all, so 0 rules out both requests.
	EXPECT_EQ(SentWith("booty_change_money"), 0);

	ASSERT_TRUE(Tile->btn_Button->Click());
	Harness.RunFrames(2);
	Detail = Cast<UWL_CollectionDetail>(UI()->GetPopupWidgetByName(FName(TEXT("WL_CollectionDetail"))));
	ASSERT_NE(Detail, nullptr);
	ASSERT_TRUE(Detail->btn_Registration->Click());
	// The closing quote belongs to the search text, so that a booty_reg_all request would not
	// count as the single registration expected here.
	EXPECT_EQ(SentWith("booty_reg\""), 1);
	Harness.RunFrames(30);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_CollectionDetail"))), nullptr);
}

TEST_F(FPictureBookTest, DetailPopupAtTheTopLevelAndWithANeedOfNothing)
{
	Hold(AttackBooty, 50, 10);
	UWL_CollectionDetail* Detail = Open<UWL_CollectionDetail>(UWL_CollectionDetail::GetResourcePath());
	ASSERT_NE(Detail, nullptr);
	// Fills the popup directly with a record instead of going through a tile, so no book has to be
	// open; the first argument may be null.
	Detail->SetCollectionInfo(nullptr, Booty(AttackBooty));
	EXPECT_EQ(Detail->txt_tState->GetText().ToString(), UStringMgr::GetStringShort(TEXT("RegistrationCompleted")).ToString());
	// Hidden, not Collapsed: in UMG a hidden widget still takes up its space, so the rest of the
	// popup does not move.
	EXPECT_EQ(Detail->VerticalBox_Reg->GetVisibility(), ESlateVisibility::Hidden);
	EXPECT_TRUE(Detail->txt_Finish->IsVisible());
	EXPECT_FALSE(Detail->btn_Registration->bIsEnabled);
	EXPECT_EQ(Detail->img_ItemBack_Prog->ColorAndOpacity, AwBootyGauge::Full);

	// A need of nothing: an empty gauge on a tile, a full one in the popup.
	EXPECT_DOUBLE_EQ(AwBootyGauge::Share(FBigInteger(0), FBigInteger(5), 0.0), 0.0);
	// The last argument is the share returned when the need is 0, where 5 held over 0 has no
	// quotient. It lets the tile and the popup choose different results.
	EXPECT_DOUBLE_EQ(AwBootyGauge::Share(FBigInteger(0), FBigInteger(5), 1.0), 1.0);

	// Without a record the popup is not filled and its buttons send nothing.
	Detail->SetCollectionInfo(nullptr, nullptr);
	Detail->UpdateData();
	ASSERT_TRUE(Detail->btn_Change->Click());
	EXPECT_EQ(SentWith("booty_change_money"), 0);
	// The button's shrink locks the popup against the back key; on an open popup the key closes it
	// at once.
	EXPECT_TRUE(Detail->isLock);
	Detail->Exit();
	// The click above has locked the popup, so this Exit has no immediate effect.
	EXPECT_FALSE(Detail->isClose);
	Harness.RunFrames(30);
	// The lock check needs a popup whose buttons have not been clicked, so a new one is opened
	// after the old click has run its course.
	Detail = Open<UWL_CollectionDetail>(UWL_CollectionDetail::GetResourcePath());
	ASSERT_NE(Detail, nullptr);
	Detail->Exit();
	EXPECT_TRUE(Detail->isClose);
}

TEST_F(FPictureBookTest, BootyListShowsEveryBootyWithItsTotalsAndEitherButtonCloses)
{
	// Expected below: 7 + 5 = 12 held, one level of attack for 2% and two of magic for 4%.
	Hold(AttackBooty, 1, 7);
	Hold(MagicBooty, 2, 5);
	// Each button closes the list, so it is opened anew for each pass. The "close" pass clicks
	// btn_Chaos.
	for (const char* Button : {"back", "close"})
	{
		SCOPED_TRACE(Button);
		UWL_Collection* List = Cast<UWL_Collection>(UWL_Picture::OpenBootyList(nullptr));
		ASSERT_NE(List, nullptr);
		Harness.RunFrames(2);
		EXPECT_EQ(List->TileView_Collections->GetNumItems(), Collection()->GetDataCollection_Booty().Num());
		EXPECT_EQ(List->txt_AllCount->GetText().ToString(), FString("12"));
		EXPECT_EQ(List->txt_AllAttackValue->GetText().ToString(), FString("2%"));
		EXPECT_EQ(List->txt_AllMagicValue->GetText().ToString(), FString("4%"));
		EXPECT_EQ(List->TileView_Collections->ScrollBarVisibility, ESlateVisibility::Hidden);
		ASSERT_TRUE((FString(Button) == "back" ? List->btn_Back : List->btn_Chaos)->Click());
		Harness.RunFrames(2);
		EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_Collection"))), nullptr);
	}
}

TEST_F(FPictureBookTest, ATileWithoutABootyRecordShowsTheMessageBoxWhenTapped)
{
	UWL_Collection* List = Cast<UWL_Collection>(UWL_Picture::OpenBootyList(nullptr));
	ASSERT_NE(List, nullptr);
	Harness.RunFrames(2);
	TArray<UWS_btnCollection*> Tiles = Entries<UWS_btnCollection>(List->TileView_Collections);
	ASSERT_FALSE(Tiles.IsEmpty());
	// A foreign item leaves the tile without a record.
	Tiles[0]->NativeOnListItemObjectSet(NewObject<UData_RewardItem>());
	EXPECT_EQ(Tiles[0]->pData_Collection.Get(), nullptr);
	// Taken just before the tap, so the single added viewport entry can only come from the tap
	// itself.
	const int32 Before = FWidgetViewport::Get().GetEntries().Num();
	ASSERT_TRUE(Tiles[0]->btn_Button->Click());
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_CollectionDetail"))), nullptr);
	EXPECT_EQ(FWidgetViewport::Get().GetEntries().Num(), Before + 1) << "the common message box";
}

// ---- The equipment collection ------------------------------------------------------------------

TEST_F(FPictureBookTest, EquipmentPageListsTheSetsOfEachTabWithTheirTotalsAndStatPopup)
{
	UWL_Picture* Picture = OpenPicture();
	ASSERT_NE(Picture, nullptr);
	ASSERT_TRUE(Picture->ws_BtnTabA_1->btn_Button->Click());
	Harness.RunFrames(2);
	UWS_Collection_Equip* Page = Picture->ws_Collection_Equip.Get();
	ASSERT_NE(Page, nullptr);
	struct FCase
	{
		UWS_BtnTab* Tab;
		int32 Index;
		ECollection_EquipMainCategory Category;
		UListView* List;
	};
	// Equip has to come last: the check after the loop clicks it as the tab already selected. It
	// also could not come first while it is the selected tab, since such a click makes no sound
	// and two are expected.
	const FCase Cases[] = {
		{Page->ws_BtnTabB_Class, 1, ECollection_EquipMainCategory::ClassSet, Page->ListView_Class},
		{Page->ws_BtnTabB_Soul, 2, ECollection_EquipMainCategory::SoulSet, Page->ListView_Soul},
		{Page->ws_BtnTabB_Equip, 0, ECollection_EquipMainCategory::EquipSet, Page->ListView_Equip},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Index);
		// Clears earlier sounds so that the count below covers this tab's click alone.
		FAudioRecorder::Get().Reset();
		ASSERT_TRUE(Case.Tab->btn_Button->Click());
		Harness.RunFrames(2);
		EXPECT_EQ(CountSounds("UI_BtnClick"), 2) << "the page's click and the tab's release";
		EXPECT_EQ(Page->WidgetSwitcher_Equip->GetActiveWidgetIndex(), Case.Index);
		EXPECT_EQ(Page->CurrentCategory, Case.Category);
		EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Collection_Equip), Case.Index);
		EXPECT_EQ(Case.List->GetNumItems(), Collection()->GetDataCollection_EquipList(Case.Category).Num());
		// The title holds more than the category's name, so the name is only searched for within
		// it; the popup's own heading must equal it.
		const FString Name = UStringMgr::GetStringMenu(AwCollectionEquip::CategoryNameKey(Case.Category)).ToString();
		EXPECT_TRUE(Page->txt_Title->GetText().ToString().Contains(*Name)) << *Page->txt_Title->GetText().ToString();
		// The stat popup lists the category's bonuses above 0, one line each.
		Page->ButtonDetailStat_Click(0);
		Harness.RunFrames(2);
		auto* Popup = Cast<UWL_Collection_Equip_DetailStatPopup>(UI()->GetPopupWidgetByName(FName(TEXT("WL_Collection_Equip_DetailStatPopup"))));
		ASSERT_NE(Popup, nullptr);
		EXPECT_EQ(Popup->txt_CategoryName->GetText().ToString(), Name);
		for (const UData_AttributeObject* Line : Popup->AttrDataList)
		{
			EXPECT_GT(Line->Percent2, 0.f);
		}
		ASSERT_TRUE(Popup->btn_Back->Click());
		// The popup is found by name, so the old one has to be gone before the next category looks
		// for its own.
		Harness.RunFrames(30);
	}
	// Clicking the selected tab plays nothing and refreshes nothing.
	FAudioRecorder::Get().Reset();
	Page->ButtonTab_Equip_Click();
	EXPECT_EQ(CountSounds("UI_BtnClick"), 0);
}

TEST_F(FPictureBookTest, SetRowsGreyMissingPiecesAndShowTheirBonusesAndAwakenLevel)
{
	UWL_Picture* Picture = OpenPicture();
	ASSERT_NE(Picture, nullptr);
	ASSERT_TRUE(Picture->ws_BtnTabA_1->btn_Button->Click());
	Harness.RunFrames(3);
	UWS_Collection_Equip* Page = Picture->ws_Collection_Equip.Get();
	TArray<UWS_Collection_Equip_ListBar*> Rows = Entries<UWS_Collection_Equip_ListBar>(Page->ListView_Equip);
	ASSERT_FALSE(Rows.IsEmpty());
	for (UWS_Collection_Equip_ListBar* Row : Rows)
	{
		// The expected look of each row is worked out from its table row and the player's state,
		// so the test does not depend on which sets the sample content has.
		const FCollection_EquipInfoRow* Set = Row->pData_Item->EquipRow_;
		SCOPED_TRACE(Set->ID);
		const bool bActive = Row->pData_Item->CollectionActivate;
		EXPECT_EQ(Row->wg_AttributeGroup->bIsEnabled, bActive);
		EXPECT_EQ(Row->CollectionItems.Num(), Set->CollectionList.Num());
		for (const UData_RewardItem* Piece : Row->CollectionItems)
		{
			// A piece is greyed only when the set is inactive and the player does not have that
			// piece. In an active set no piece is grey.
			EXPECT_EQ(Piece->DisableFlag, !bActive && !Player()->Common_IsEnable(EEquipType::Weapon, Piece->ItemID));
		}
		for (int32 Index = 0; Index < 4; ++Index)
		{
			const bool bShown = Index < Set->StatTypeList.Num() && Set->StatTypeList[Index] != ECollectionEquip_Stat::None;
			EXPECT_EQ(Row->AttrLineWidget_List[Index]->IsVisible(), bShown) << Index;
		}
		EXPECT_EQ(Row->txt_Awaken->IsVisible(), Set->AwakenLevel != 0);
	}
	// A row handed something that is not a set collapses.
	Rows[0]->NativeOnListItemObjectSet(NewObject<UData_RewardItem>());
	// Done after the loop because the collapsed row no longer represents a set.
	EXPECT_EQ(Rows[0]->GetVisibility(), ESlateVisibility::Collapsed);
}

// ---- The monster book ----------------------------------------------------------------------------

TEST_F(FPictureBookTest, MonsterBookStepsThroughEveryMonsterWithoutWrapping)
{
	UWL_MonsterPicture* Book = Cast<UWL_MonsterPicture>(UWL_Picture::OpenMonsterBook(nullptr));
	ASSERT_NE(Book, nullptr);
	Harness.RunFrames(2);
	const UCtrl_MonsterPicture* Monsters = UClientDataManager::_Instance->CtrlMonsterPicture.Get();
	// At least two monsters are needed, otherwise the first panel would have no next button to
	// show.
	ASSERT_TRUE(Monsters && Monsters->ArrayMonster.Num() > 1);
	EXPECT_EQ(Book->TileView_Monsters->GetNumItems(), Monsters->ArrayMonster.Num());
	EXPECT_EQ(Book->TileView_Monsters->ScrollBarVisibility, ESlateVisibility::Hidden);
	TArray<UWS_btnMonster*> Tiles = Entries<UWS_btnMonster>(Book->TileView_Monsters);
	ASSERT_FALSE(Tiles.IsEmpty());
	for (const UImage* Star : Tiles[0]->Stars)
	{
		EXPECT_FALSE(Star->IsVisible());
	}
	ASSERT_TRUE(Tiles[0]->btn_Button->Click());
	// The panels are searched for by class in the viewport, as several can be open at once.
	TArray<UWL_MonsterDetail*> Panels = InViewport<UWL_MonsterDetail>();
	ASSERT_EQ(Panels.Num(), 1);
	UWL_MonsterDetail* Panel = Panels[0];
	EXPECT_EQ(FWidgetViewport::Get().GetZOrder(Panel), UWS_btnMonster::DetailZOrder);
	EXPECT_EQ(Panel->pData_Monster.Get(), Monsters->ArrayMonster[0].Get());
	EXPECT_FALSE(Panel->ws_BefoNextButton->btn_Befo->IsVisible());
	EXPECT_TRUE(Panel->ws_BefoNextButton->btn_Next->IsVisible());
	// The first sample monster drops no soul stone.
	EXPECT_EQ(Panel->txt_vSoulStone->GetText().ToString(), FString("X"));

	TArray<const UData_Monster*> Visited = {Panel->pData_Monster.Get()};
	// The second condition ends the loop even if the next button never hides. With three monsters
	// a correct book stops at three visits; one that wraps stops at four and fails the count check
	// below.
	while (Panel->ws_BefoNextButton->btn_Next->IsVisible() && Visited.Num() <= Monsters->ArrayMonster.Num())
	{
		Panel->ButtonBefoOrNext_Clicked(1);
		Visited.Add(Panel->pData_Monster.Get());
	}
	ASSERT_EQ(Visited.Num(), Monsters->ArrayMonster.Num());
	for (int32 Index = 0; Index < Visited.Num(); ++Index)
	{
		EXPECT_EQ(Visited[Index], Monsters->ArrayMonster[Index].Get());
	}
	EXPECT_FALSE(Panel->ws_BefoNextButton->btn_Next->IsVisible());
	EXPECT_TRUE(Panel->ws_BefoNextButton->btn_Befo->IsVisible());
	// At the end another next keeps the last monster.
	Panel->ButtonBefoOrNext_Clicked(1);
	EXPECT_EQ(Panel->pData_Monster.Get(), Monsters->ArrayMonster.Last().Get());
	// 1 steps forward and 0 steps back, so this leads from the last monster to the one before it.
	Panel->ButtonBefoOrNext_Clicked(0);
	EXPECT_EQ(Panel->pData_Monster.Get(), Monsters->ArrayMonster[Monsters->ArrayMonster.Num() - 2].Get());

	// Each tap makes a new panel; back removes it.
	ASSERT_TRUE(Tiles[0]->btn_Button->Click());
	EXPECT_EQ(InViewport<UWL_MonsterDetail>().Num(), 2);
	ASSERT_TRUE(Panel->btn_Back->Click());
	// Only the panel whose back button was clicked goes away: two open panels become one.
	EXPECT_EQ(InViewport<UWL_MonsterDetail>().Num(), 1);
}
