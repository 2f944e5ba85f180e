// The summon run screen and its result cells on the summon fixture: the grid of each summon size,
// the reveal counted in timer calls, the auto repeat's pause, the close button in every state, a
// failed or unsent summon, the re-summon buttons, the bonus cells, the UI manager's pending summon
// and pools, and the cell's badge, flash and sound rules.
#include "SummonTestFixture.h"

#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Kit/WS_CheckBar.h"
#include "Ashenwarden/UI/Kit/WS_ObjectBox.h"
#include "Ashenwarden/UI/Kit/WS_RSlot.h"
#include "Engine/UMG/NiagaraSystemWidget.h"

namespace
{
	// Twenty of one item and ten of another make exactly the 30 results of a WEAPON_30 summon; the
	// reveal tests count their timer calls from that total.
	constexpr const char* WeaponResults30 = "1001:20,1002:10";
}

// Runs each summon size on a screen of its own and checks the grid before any answer arrives. The
// cell count is results plus bonus cells rounded up to whole rows, so a single soul summon still
// lays out one full row of five.
TEST_F(FSummonTest, EachSummonSizeLaysOutItsGridAndSendsTheSummon)
{
	struct FCase
	{
		ESummonItemKind Family;
		ESummonKind Kind;
		// Counts the padding cells too, so it is always a multiple of PerRow.
		int32 Cells;
		int32 PerRow;
		// The number of cells the reveal goes through, which for WEAPON_300 is 24 and not the
		// number summoned.
		int32 Results;
	};
	const FCase Cases[] = {
		{ESummonItemKind::Weapon, ESummonKind::WEAPON_30, 35, 5, 30},  // 30 + 2 bonus: 7 rows of 5
		{ESummonItemKind::Weapon, ESummonKind::WEAPON_90, 99, 9, 90},  // 90 + 2 bonus: 11 rows of 9
		{ESummonItemKind::Weapon, ESummonKind::WEAPON_300, 30, 5, 24}, // 24 counted cells + 2 bonus: 6 rows of 5
		{ESummonItemKind::Artifact, ESummonKind::ARTIFACT_90, 90, 9, 90}, // no bonus cells: 10 rows of 9
		{ESummonItemKind::Soul, ESummonKind::SOUL_1, 5, 5, 1},
	};
	for (const FCase& Case : Cases)
	{
		UWL_SummonEquip* Screen = OpenScreen(Case.Family);
		ASSERT_NE(Screen, nullptr);
		// The proxy's list keeps growing from case to case, so each case compares against its own
		// starting count.
		const int32 SentBefore = Proxy->Sent.Num();
		Screen->Start_Summon(Case.Family, Case.Kind);
		const FString Name = EnumToString(Case.Kind);
		EXPECT_EQ(Screen->ArrayRBox_.Num(), Case.Cells) << *Name;
		EXPECT_EQ(Screen->SlotsPerRow_, Case.PerRow) << *Name;
		EXPECT_EQ(Screen->ResultCount_, Case.Results) << *Name;
		// The division is exact because rows are always full: 99 cells at 9 per row are 11 rows.
		EXPECT_EQ(Screen->vbox_Middle->GetChildrenCount(), Case.Cells / Case.PerRow) << *Name;
		EXPECT_EQ(VisibleCells(Screen), 0) << *Name;
		EXPECT_EQ(Screen->ServerState_, EServerState::WaitingRecv) << *Name;
		EXPECT_FALSE(Screen->btn_Close->GetIsEnabled()) << *Name << ": nothing is pressed while the summon is out";
		ASSERT_EQ(Proxy->Sent.Num(), SentBefore + 1) << *Name;
		EXPECT_EQ(Proxy->Sent.Last(), 2300);
		EXPECT_TRUE(Proxy->SentJson.Last().Contains(FString::Printf(TEXT("\"summon_kind\": \"%d\""), int32(Case.Kind)))) << *Proxy->SentJson.Last();
		// The request has to be answered before the next case, since a summon still queued keeps
		// another from being sent. A refusal is enough, as no reveal is needed here.
		Proxy->Answer(TEXT(R"({"errors": 7102})"));
		Screen->Close(true);
		Harness.RunFrames(1);
	}
}

// The UI manager makes new rows for every layout, so the screen frees the rows it lets go: a new
// layout those of the one before, a close its own; the pooled cells in them live on.
TEST_F(FSummonTest, ALayoutAndACloseFreeTheRowsTheyLetGo)
{
	UWL_SummonEquip* Screen = OpenScreen(ESummonItemKind::Weapon);
	ASSERT_NE(Screen, nullptr);
	// Collects the current rows as weak pointers, so the test can see them freed without keeping
	// them alive itself.
	const auto Rows = [Screen]
	{
		TArray<TWeakObjectPtr<UWidget>> Out;
		for (UWidget* Child : Screen->vbox_Middle->GetAllChildren())
		{
			Out.Add(Child);
		}
		return Out;
	};
	Screen->Start_Summon(ESummonItemKind::Weapon, ESummonKind::WEAPON_30);
	const TArray<TWeakObjectPtr<UWidget>> First = Rows();
	ASSERT_EQ(First.Num(), 7);
	// Settles the first summon; with it still queued the second would not be sent.
	Proxy->Answer(TEXT(R"({"errors": 7102})"));
	Screen->Start_Summon(ESummonItemKind::Weapon, ESummonKind::WEAPON_90);
	const TArray<TWeakObjectPtr<UWidget>> Second = Rows();
	ASSERT_EQ(Second.Num(), 11);
	ASSERT_FALSE(Screen->ArrayRBox_.IsEmpty());
	// Taken from the second layout and held weakly, to tell a pooled cell that survives the close
	// from one that merely has not been looked at again.
	const TWeakObjectPtr<UWS_ObjectRBox> Cell = Screen->ArrayRBox_[0].Get();
	for (const TWeakObjectPtr<UWidget>& Row : First)
	{
		EXPECT_FALSE(Row.IsValid()) << "a row of the 30-summon's layout";
	}
	Proxy->Answer(TEXT(R"({"errors": 7102})"));
	Screen->Close(true);
	Harness.RunFrames(1);
	for (const TWeakObjectPtr<UWidget>& Row : Second)
	{
		EXPECT_FALSE(Row.IsValid()) << "a row of the closed screen";
	}
	EXPECT_TRUE(Cell.IsValid()) << "the cells stay in the pool";
	// The grid's first cell came from pool index 0, so asking for that index again must give the
	// same object.
	EXPECT_EQ(UI()->Summon_ObjectRBox_FindOrAdd(0), Cell.Get());
}

// Drives the reveal by single timer calls to pin down its exact boundaries, once at normal and
// once at fast speed. A run goes from the reveal to the bonus step, then to the auto pause, and
// the pause's last call sends the summon again.
TEST_F(FSummonTest, TheRevealCountsTimerCallsAndTheAutoPauseCountsWholeCalls)
{
	struct FCase
	{
		bool bFast;
		// Timer calls needed to reveal one result: 4 at normal speed, 1 at fast speed.
		int32 CallsPerCell;
		int32 PauseCalls;
	};
	for (const FCase& Case : {FCase{false, 4, 175}, FCase{true, 1, 150}})
	{
		UData_SummonPrize* Weapon = Family(ESummonItemKind::Weapon);
		// Both switches are stored in the family's record and must be set before Start_Summon,
		// because a run keeps the speed it started with.
		Weapon->SetFlag_FastSummon(Case.bFast);
		Weapon->SetFlag_AutoSummon(true);
		UWL_SummonEquip* Screen = OpenScreen(ESummonItemKind::Weapon);
		Screen->Start_Summon(ESummonItemKind::Weapon, ESummonKind::WEAPON_30);
		ASSERT_TRUE(AnswerSummon(ESummonItemKind::Weapon, WeaponResults30, "6001:50,6002:7"));
		EXPECT_EQ(Screen->ServerState_, EServerState::ResultSuccess);
		EXPECT_EQ(Screen->SummonState_, ESummonState::Start);

		// One call short of the end: at normal speed 30 * 4 - 1 = 119 calls leave the index at 29,
		// and the 120th takes it to 30. At fast speed the same step falls between calls 29 and 30.
		Calls(Screen, 30 * Case.CallsPerCell - 1);
		EXPECT_EQ(Screen->RevealIndex_, 29) << "fast " << Case.bFast;
		EXPECT_FALSE(Screen->btn_Close->GetIsEnabled()) << "locked while revealing";
		Calls(Screen, 1);
		EXPECT_EQ(Screen->RevealIndex_, 30);
		// The call after the last result fills the bonus cells and starts the pause.
		Calls(Screen, Case.CallsPerCell);
		EXPECT_EQ(Screen->SummonState_, ESummonState::Auto);
		EXPECT_EQ(VisibleCells(Screen), 32) << "30 results and 2 bonus items";
		EXPECT_TRUE(Screen->btn_Close->GetIsEnabled());
		const int32 Sent = Proxy->Sent.Num();
		// Stops one call before the pause runs out, 174 calls at normal speed and 149 at fast, to
		// show that the repeat is not sent early.
		Calls(Screen, Case.PauseCalls - 1);
		EXPECT_EQ(Proxy->Sent.Num(), Sent) << "still pausing";
		Calls(Screen, 1);
		EXPECT_EQ(Proxy->Sent.Num(), Sent + 1) << "the same summon again on the pause's last call";
		EXPECT_EQ(Screen->SummonKind_, ESummonKind::WEAPON_30);
		EXPECT_EQ(VisibleCells(Screen), 0) << "the reused grid starts collapsed";
		// Answers the repeated summon so that the next case can send its own.
		Proxy->Answer(TEXT(R"({"errors": 7102})"));
		Screen->Close(true);
		Harness.RunFrames(1);
	}
}

// Lets the real timer run through long frames instead of calling it by hand. Fast speed without
// auto repeat makes each call one result and lets the run stop at End.
TEST_F(FSummonTest, TheRevealTimerRunsSeveralCallsInOneLongFrameAndStopsOnClose)
{
	UData_SummonPrize* Weapon = Family(ESummonItemKind::Weapon);
	Weapon->SetFlag_FastSummon(true);
	Weapon->SetFlag_AutoSummon(false);
	UWL_SummonEquip* Screen = OpenScreen(ESummonItemKind::Weapon);
	Screen->Start_Summon(ESummonItemKind::Weapon, ESummonKind::WEAPON_30);
	ASSERT_TRUE(AnswerSummon(ESummonItemKind::Weapon, WeaponResults30));
	Harness.RunFrames(1, 0.1f);
	// About ten results in a 0.1 second frame mean that the timer catches up on all its missed
	// calls, one per 0.01 second or so. The range leaves room for rounding at the frame's edges.
	EXPECT_GE(Screen->RevealIndex_, 9);
	EXPECT_LE(Screen->RevealIndex_, 11);
	// Half a second is worth about 50 calls, more than the 20 or so results left and the bonus
	// step after them, so the run is over within this frame.
	Harness.RunFrames(1, 0.5f);
	EXPECT_EQ(Screen->SummonState_, ESummonState::End);
	EXPECT_EQ(Screen->RevealIndex_, 30);
	Screen->CloseButton_Clicked(0);
	EXPECT_FALSE(UI()->GetPopupWidgetByName(FName(TEXT("WL_SummonEquip"))));
	// A handle left valid would mean the reveal timer outlived the close.
	EXPECT_FALSE(Screen->TimerHandle_.IsValid());
}

TEST_F(FSummonTest, AnAdSummonNeverRepeatsAndTheSwitchesTakeEffectAsTheyShould)
{
	UData_SummonPrize* Weapon = Family(ESummonItemKind::Weapon);
	Weapon->SetFlag_FastSummon(false);
	// The saved switch is on here, so the run itself has to drop the repeat for an ad summon.
	Weapon->SetFlag_AutoSummon(true);
	Record().PlayerInfo_.Money.SetMoney(EMoneyKind::AD_SUMMON_WEAPON, QVUnitCount(int64(5)));
	UWL_SummonEquip* Screen = OpenScreen(ESummonItemKind::Weapon);
	int32 Updates = 0;
	Screen->OnDataUpdate.AddLambda([&Updates]() { ++Updates; });
	Screen->Start_Summon(ESummonItemKind::Weapon, ESummonKind::WEAPON_AD);
	EXPECT_FALSE(Screen->SummonAuto_) << "an ad summon never repeats";
	ASSERT_TRUE(AnswerSummon(ESummonItemKind::Weapon, "1001:10"));

	// The fast switch during a reveal is saved for the next run, not this one.
	Screen->ws_Check_FastSummon->Button_Clicked();
	EXPECT_TRUE(Weapon->GetFlag_FastSummon());
	EXPECT_FALSE(Screen->SummonFast_);
	EXPECT_EQ(Updates, 1);
	// Ten results at 4 calls each take 40 calls, and 4 more reach the bonus step. The run then
	// goes to End, where a repeating one would go to Auto.
	Calls(Screen, 10 * 4 + 4);
	EXPECT_EQ(Screen->SummonState_, ESummonState::End);
	Screen->Close(true);
	Harness.RunFrames(1);

	// The auto switch turned off during the pause ends the run when the pause runs out.
	Weapon->SetFlag_AutoSummon(true);
	Screen = OpenScreen(ESummonItemKind::Weapon);
	Screen->Start_Summon(ESummonItemKind::Weapon, ESummonKind::WEAPON_30);
	ASSERT_TRUE(AnswerSummon(ESummonItemKind::Weapon, WeaponResults30));
	// The click made during the first run saved the fast switch, so this second run is the one
	// that uses it.
	EXPECT_TRUE(Screen->SummonFast_);
	// At one call per result, 30 calls reveal everything and the 31st starts the pause.
	Calls(Screen, 31);
	ASSERT_EQ(Screen->SummonState_, ESummonState::Auto);
	EXPECT_TRUE(Screen->ws_Check_AutoSummon->GetCheckFlag());
	Screen->ws_Check_AutoSummon->Button_Clicked();
	EXPECT_FALSE(Weapon->GetFlag_AutoSummon());
	const int32 Sent = Proxy->Sent.Num();
	// Exactly the length of the fast pause: with the switch still on, the last of these calls
	// would have sent the summon again.
	Calls(Screen, UWL_SummonEquip::FastPauseCalls);
	EXPECT_EQ(Screen->SummonState_, ESummonState::End);
	EXPECT_EQ(Proxy->Sent.Num(), Sent);
}

// Follows one button through each state of a run: it closes an idle screen, is ignored while the
// answer is out, skips to the end during the reveal, and closes again once the run has ended.
TEST_F(FSummonTest, TheCloseButtonActsByTheRunsState)
{
	UData_SummonPrize* Weapon = Family(ESummonItemKind::Weapon);
	Weapon->SetFlag_FastSummon(false);
	Weapon->SetFlag_AutoSummon(true);
	const FName Name(TEXT("WL_SummonEquip"));

	// Before any summon it closes at once.
	UWL_SummonEquip* Screen = OpenScreen(ESummonItemKind::Weapon);
	Screen->CloseButton_Clicked(0);
	EXPECT_FALSE(UI()->GetPopupWidgetByName(Name));
	Harness.RunFrames(1);

	Screen = OpenScreen(ESummonItemKind::Weapon);
	Screen->Start_Summon(ESummonItemKind::Weapon, ESummonKind::WEAPON_30);
	Screen->CloseButton_Clicked(0);
	EXPECT_EQ(UI()->GetPopupWidgetByName(Name), Screen) << "waiting for the answer: nothing";
	ASSERT_TRUE(AnswerSummon(ESummonItemKind::Weapon, WeaponResults30, "6001:50"));
	// Eight calls at 4 per result reveal two cells, which leaves the run in the middle of its
	// reveal for the next click.
	Calls(Screen, 8);
	ASSERT_EQ(Screen->RevealIndex_, 2);
	// During the reveal: every result and the bonus at once, the run ended, the screen stays.
	Screen->CloseButton_Clicked(0);
	EXPECT_EQ(Screen->SummonState_, ESummonState::End);
	EXPECT_EQ(Screen->RevealIndex_, 30);
	// The 30 results plus the single bonus item of this answer.
	EXPECT_EQ(VisibleCells(Screen), 31);
	// Skipping cancels the repeat for this run only; the flag on the screen is cleared and the one
	// in the record is kept.
	EXPECT_FALSE(Screen->SummonAuto_);
	EXPECT_TRUE(Weapon->GetFlag_AutoSummon()) << "the saved switch stays";
	EXPECT_EQ(UI()->GetPopupWidgetByName(Name), Screen);
	Screen->CloseButton_Clicked(0);
	EXPECT_FALSE(UI()->GetPopupWidgetByName(Name)) << "after the end it closes";
}

TEST_F(FSummonTest, AFailedOrUnsentSummonLeavesAnEmptyGridAndAWorkingCloseButton)
{
	// The server refuses: the handler tells the open screen.
	UWL_SummonEquip* Screen = OpenScreen(ESummonItemKind::Weapon);
	Screen->Start_Summon(ESummonItemKind::Weapon, ESummonKind::WEAPON_30);
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 7102})")));
	EXPECT_EQ(Screen->ServerState_, EServerState::ResultError);
	EXPECT_EQ(VisibleCells(Screen), 0);
	EXPECT_TRUE(Screen->btn_Close->GetIsEnabled());
	EXPECT_TRUE(Screen->ws_BtnTypeB_1->GetIsEnabled());
	Screen->CloseButton_Clicked(0);
	EXPECT_FALSE(UI()->GetPopupWidgetByName(FName(TEXT("WL_SummonEquip"))));
	Harness.RunFrames(1);

	// A summon still queued: the second is not sent and the screen does not wait for it.
	Screen = OpenScreen(ESummonItemKind::Weapon);
	// Sent past the screen and left unanswered, so the queue is already occupied when the screen
	// tries its own summon.
	UServerMgr::_Instance->send_Summon(ESummonItemKind::Weapon, ESummonKind::WEAPON_30, FServerResponseDelegate());
	// Read after the direct send, so an unchanged count means that the screen's request never went
	// out.
	const int32 Sent = Proxy->Sent.Num();
	Screen->Start_Summon(ESummonItemKind::Weapon, ESummonKind::WEAPON_30);
	EXPECT_EQ(Proxy->Sent.Num(), Sent);
	// An unsent summon must end in the same state as a refused one. Left at WaitingRecv, the
	// screen would wait for an answer that never comes, with its close button disabled.
	EXPECT_EQ(Screen->ServerState_, EServerState::ResultError);
	EXPECT_TRUE(Screen->btn_Close->GetIsEnabled());
}

// Checks that the buttons offer the three paid sizes in order, then presses one without and one
// with enough sapphires.
TEST_F(FSummonTest, TheReSummonButtonsOfferThePaidKindsAndRefuseWhatCannotBePaid)
{
	UWL_SummonEquip* Screen = OpenScreen(ESummonItemKind::Weapon);
	const char* Labels[] = {"Summon x30", "Summon x90", "Summon x300"};
	for (int32 i = 0; i < UWL_SummonEquip::ButtonCount; ++i)
	{
		const UWS_BtnTypeB* Button = Screen->SummonBtn_List[i];
		EXPECT_EQ(Button->GetVisibility(), ESlateVisibility::SelfHitTestInvisible) << i;
		EXPECT_EQ(Button->txt_tName->GetText().ToString(), FString(Labels[i])) << "no ad kind among them";
		EXPECT_EQ(Button->SelectColor, EMenuColor::SkyBlue);
	}
	// Too few sapphires: the message, nothing sent.
	SetSapphires(100);
	const int32 Sent = Proxy->Sent.Num();
	Screen->SummonButton_Clicked(0, ESummonKind::WEAPON_30);
	EXPECT_EQ(Proxy->Sent.Num(), Sent);
	// The state is still None, so the refusal came before the summon started and the screen has
	// nothing to wait for.
	EXPECT_EQ(Screen->ServerState_, EServerState::None);
	ASSERT_FALSE(UI()->GetToasts().IsEmpty());
	EXPECT_EQ(UI()->GetToasts().Last().Text, FString("Not enough currency."));
	SetSapphires(100000);
	Screen->SummonButton_Clicked(1, ESummonKind::WEAPON_90);
	EXPECT_EQ(Proxy->Sent.Num(), Sent + 1);
	EXPECT_EQ(Screen->SummonKind_, ESummonKind::WEAPON_90);
}

// Bonus items are aligned to the end of the grid: with n items in 35 cells, item i goes to cell 35
// - n + i, and one that would land on a result is dropped.
TEST_F(FSummonTest, BonusItemsTakeTheLastCellsOfTheGridAndNeverAResult)
{
	struct FCase
	{
		const char* Bonus;
		// First cell expected to show a bonus item; Counts[0] belongs to it and the rest follow
		// cell by cell.
		int32 FirstCell;
		TArray<int64> Counts;
	};
	// A 30-summon lays out 35 cells: two bonus items take cells 33 and 34; of six, the first would
	// fall on result 29 and is left out.
	const FCase Cases[] = {
		{"6001:50,6002:7", 33, {50, 7}},
		{"6001:50,6002:7,6003:9,6004:1,6005:2,6006:3", 30, {7, 9, 1, 2, 3}},
	};
	UData_SummonPrize* Weapon = Family(ESummonItemKind::Weapon);
	Weapon->SetFlag_FastSummon(true);
	Weapon->SetFlag_AutoSummon(false);
	for (const FCase& Case : Cases)
	{
		UWL_SummonEquip* Screen = OpenScreen(ESummonItemKind::Weapon);
		Screen->Start_Summon(ESummonItemKind::Weapon, ESummonKind::WEAPON_30);
		ASSERT_TRUE(AnswerSummon(ESummonItemKind::Weapon, WeaponResults30, Case.Bonus));
		// Thirty fast calls reveal the results and one more fills the bonus cells.
		Calls(Screen, 31);
		ASSERT_EQ(Screen->ArrayRBox_.Num(), 35);
		for (int32 Cell = 30; Cell < 35; ++Cell)
		{
			const bool bBonus = Cell >= Case.FirstCell;
			// The padding between the results and the bonus stays collapsed: with two items, cells
			// 30 to 32 are hidden while 33 and 34 are shown.
			EXPECT_EQ(Screen->ArrayRBox_[Cell]->GetVisibility() != ESlateVisibility::Collapsed, bBonus) << Case.Bonus << " cell " << Cell;
			if (bBonus)
			{
				EXPECT_TRUE(Screen->ArrayRBox_[Cell]->txt_ItemCount->IsVisible()) << Cell;
				EXPECT_EQ(Screen->ArrayRBox_[Cell]->ItemCount, Case.Counts[Cell - Case.FirstCell]) << Case.Bonus << " cell " << Cell;
			}
		}
		for (int32 Cell = 0; Cell < 30; ++Cell)
		{
			EXPECT_FALSE(Screen->ArrayRBox_[Cell]->txt_ItemCount->IsVisible()) << Cell;
		}
		// Further calls after the end must neither fill the bonus cells again nor add to their
		// counts.
		Calls(Screen, 5);
		EXPECT_EQ(Screen->ArrayRBox_[34]->ItemCount, Case.Counts.Last()) << "filled once";
		Screen->Close(true);
		Harness.RunFrames(1);
	}
}

// Setting a summon only stores it; the run call opens or reuses the screen, sends the summon and
// clears what was pending. The test goes through an empty run, a run without a record, a first run
// and a reuse.
TEST_F(FSummonTest, APendingSummonRunsOnTheSummonScreenAndAReusedScreenGetsItsCallbackOnceMore)
{
	int32 Updates = 0;
	// The same delegate is handed over for both summons, so Updates shows how many times the
	// screen has it bound.
	const FSimpleDelegate OnUpdate = FSimpleDelegate::CreateLambda([&Updates]() { ++Updates; });
	UData_SummonPrize* Weapon = Family(ESummonItemKind::Weapon);

	UI()->Summon_SetEquipRun();
	EXPECT_FALSE(UI()->isPopupOpen()) << "nothing pending";
	UI()->Summon_SetEquip(2, ESummonKind::WEAPON_30, nullptr, OnUpdate);
	UI()->Summon_SetEquipRun();
	EXPECT_FALSE(UI()->isPopupOpen()) << "no record";

	UI()->Summon_SetEquip(2, ESummonKind::WEAPON_30, Weapon, OnUpdate);
	UI()->Summon_SetEquipRun();
	UWL_SummonEquip* Screen = Cast<UWL_SummonEquip>(UI()->GetPopupWidgetByName(FName("WL_SummonEquip")));
	ASSERT_NE(Screen, nullptr);
	EXPECT_EQ(Screen->Data_SummPrize_.Get(), Weapon);
	EXPECT_EQ(Screen->SummonKind_, ESummonKind::WEAPON_30);
	EXPECT_EQ(Proxy->Sent.Num(), 1);
	// The pending kind is cleared by the run, but the kind kept for the refresh button stays until
	// it is reset explicitly.
	EXPECT_EQ(UI()->GetPendingSummonKind(), ESummonKind::None);
	EXPECT_EQ(UI()->Summon_GetKind_RefreshButton(), ESummonKind::WEAPON_30);
	UI()->Summon_SetEquipRun();
	EXPECT_EQ(Proxy->Sent.Num(), 1) << "the summon ran once";
	ASSERT_TRUE(AnswerSummon(ESummonItemKind::Weapon, WeaponResults30));
	// Clicked during the reveal, this ends the run and leaves the screen open, which the reuse
	// below depends on.
	Screen->CloseButton_Clicked(0);

	// A second summon on the open screen reuses it and adds the callback once more: a switch
	// click runs it twice.
	UI()->Summon_SetEquip(0, ESummonKind::WEAPON_90, Weapon, OnUpdate);
	UI()->Summon_SetEquipRun();
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName("WL_SummonEquip")), Screen);
	EXPECT_EQ(Screen->SummonKind_, ESummonKind::WEAPON_90);
	Screen->ws_Check_FastSummon->Button_Clicked();
	// One click on the switch, two bindings of the same delegate: 2.
	EXPECT_EQ(Updates, 2);
	UI()->Summon_ResetKind_RefreshButton();
	EXPECT_EQ(UI()->Summon_GetKind_RefreshButton(), ESummonKind::None);
}

// Every row call makes a new, empty row whatever its index; the cells are pooled and emptied for
// reuse.
TEST_F(FSummonTest, ResultRowsAreNewOnEveryCallAndCellsArePooledAndEmptiedForReuse)
{
	// Only types 1 to 3 have a row; a value on either side of that range gives null.
	for (int32 Type : {0, 4, -1})
	{
		EXPECT_EQ(UI()->Summon_RSlot_FindOrAdd(Type, 0), nullptr) << Type;
	}
	for (int32 Type : {1, 2, 3})
	{
		UWS_RSlot* First = UI()->Summon_RSlot_FindOrAdd(Type, 5);
		ASSERT_NE(First, nullptr) << Type;
		// Puts a cell in the first row so that its count differs from that of a new row. Indices
		// 901 to 903 stay clear of the pool entries checked further down.
		EXPECT_TRUE(First->AddWidget(UI()->Summon_ObjectRBox_FindOrAdd(900 + Type)));
		UWS_RSlot* Second = UI()->Summon_RSlot_FindOrAdd(Type, 5);
		ASSERT_NE(Second, nullptr) << Type;
		EXPECT_NE(Second, First) << "the same type and index: a second row";
		EXPECT_EQ(Second->Count, 0);
		EXPECT_EQ(First->Count, 1) << "the first row keeps what it holds";
		EXPECT_FALSE(First->IsInViewport());
		EXPECT_FALSE(Second->IsInViewport());
	}
	UWS_ObjectRBox* Box = UI()->Summon_ObjectRBox_FindOrAdd(3);
	ASSERT_NE(Box, nullptr);
	Box->SetItemCount(12);
	// This call does more than compare: fetching the cell again empties it, so it has to come
	// before the check that the count is hidden.
	EXPECT_EQ(UI()->Summon_ObjectRBox_FindOrAdd(3), Box);
	EXPECT_FALSE(Box->txt_ItemCount->IsVisible()) << "re-initialised when handed out again";
	EXPECT_NE(UI()->Summon_ObjectRBox_FindOrAdd(4), Box);
	EXPECT_FALSE(Box->IsInViewport());
}

namespace
{
	// Must name the sprite that FSummonCellTest writes to Content/Test, otherwise the cells'
	// records point at nothing.
	constexpr const char* CellSprite = "/Game/Test/S_Cell.S_Cell";

	// Adds a small sprite and its texture to the test content, written before the base SetUp so
	// that they exist when the fixture starts.
	class FSummonCellTest : public FSummonTest
	{
	protected:
		void SetUp() override
		{
			Harness.WriteFile("Content/Test/TX_Cell.json", R"({"Class": "Texture2D", "SizeX": 64, "SizeY": 64})");
			Harness.WriteFile("Content/Test/S_Cell.json",
				R"({"Class": "PaperSprite", "SourceTexture": "/Game/Test/TX_Cell", "SourceUV": {"X": 0, "Y": 0}, "SourceDimension": {"X": 64, "Y": 64}})");
			FSummonTest::SetUp();
		}
	};
}

// Walks one pooled cell through its appear animation, flash and splash for several grades. Flash
// and special sound need both a high enough grade and a count above zero: Rare4_12 flashes with
// the ordinary sound, Epic4_16 gets both, and Epic4_16 with a count of 0 gets neither.
TEST_F(FSummonCellTest, ACellsBadgeFlashAndSoundFollowGradeAndCount)
{
	struct FCase
	{
		EObjectGrade Grade;
		int32 Summoned;
		bool bCountView;
		// Shown only with the count view on: 3 reads "+3", 12000 is capped to "+9999", and 0 has
		// no plus sign.
		const char* Badge;  // null: no badge
		bool bFlash;
		const char* Sound;
	};
	const FCase Cases[] = {
		{EObjectGrade::Magic1_11, 1, false, nullptr, false, "UI_Summon"},
		{EObjectGrade::Rare4_12, 1, false, nullptr, true, "UI_Summon"},
		{EObjectGrade::Epic4_16, 1, false, nullptr, true, "UI_Summon_Special"},
		{EObjectGrade::Epic4_16, 0, true, "0", false, "UI_Summon"},
		{EObjectGrade::Hero4_20, 12000, true, "+9999", true, "UI_Summon_Special"},
		{EObjectGrade::Normal4_4, 3, true, "+3", false, "UI_Summon"},
	};
	for (const FCase& Case : Cases)
	{
		// Index 0 hands out the same cell for every case, so this also checks that nothing of the
		// previous grade is left on it.
		UWS_ObjectRBox* Box = UI()->Summon_ObjectRBox_FindOrAdd(0);
		ASSERT_NE(Box, nullptr);
		Box->AddToViewport(5);
		UKitTestEquip* Record = NewObject<UKitTestEquip>(GI());
		Record->Grade = Case.Grade;
		Record->SpritePath = CellSprite;
		Record->SetSummonCount(Case.Summoned);
		const FString What = EnumToString(Case.Grade) + FString::Printf(TEXT(" x%d"), Case.Summoned);
		Box->SetVisibility(ESlateVisibility::Visible);
		Box->SetEquipData(Record, Case.bCountView);
		EXPECT_EQ(Box->ws_ObjectBox->txt_BigCount->IsVisible(), Case.Badge != nullptr) << *What;
		if (Case.Badge)
		{
			EXPECT_EQ(Box->ws_ObjectBox->txt_BigCount->GetText().ToString(), FString(Case.Badge)) << *What;
		}
		// Emptied just before the cell appears, so the single sound counted below belongs to this
		// case.
		FAudioRecorder::Get().Reset();
		Box->Tween_Appear();
		// Before the appear ends no flash starts, however often it is asked.
		Box->ActionView_HighGrade();
		Box->ActionView_HighGrade();
		// The flag stays true while the flash has not been started and turns false when it starts,
		// which is why it is compared negated further down.
		EXPECT_TRUE(Box->fxFlag_) << *What;
		Harness.RunFrames(30);
		EXPECT_EQ(CountSounds(Case.Sound), 1) << *What;
		// The appear animation has finished by now, so this is the first request that can start
		// the flash.
		Box->ActionView_HighGrade();
		EXPECT_EQ(!Box->fxFlag_, Case.bFlash) << *What;
		EXPECT_EQ(Box->fx_Garde->IsActive(), Case.bFlash) << *What;
		// Ends the flash by hand; the next request then finds it over and moves on to the splash.
		// A cell that never flashed shows no splash either.
		Box->fx_Garde->DeactivateSystem();
		Box->ActionView_HighGrade();
		EXPECT_EQ(Box->SizeBox_Particle->IsVisible(), Case.bFlash) << *What << ": the splash after the flash";
		// The next case adds the same pooled cell to the viewport again, so it has to leave first.
		Box->RemoveFromParent();
	}
}
