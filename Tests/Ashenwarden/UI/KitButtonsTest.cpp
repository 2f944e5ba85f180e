// The kit's buttons, tabs, check bars, attribute lines and stepper, driven by widget on the harness's
// simulated clock: the three repeat models, holds that end because the button left the screen, the
// tab selection rule, the check bars' report order, the stepper's acceleration and the value texts.
#include "KitTestFixture.h"

#include "Ashenwarden/UI/Kit/WS_AttrLine.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Kit/WS_BtnUpDown.h"
#include "Ashenwarden/UI/Kit/WS_Button.h"
#include "Ashenwarden/UI/Kit/WS_CheckBar.h"
#include "Ashenwarden/UI/Kit/WS_CostButton.h"
#include "Ashenwarden/UI/UICommonDef.h"

namespace
{
	using FBind = void (*)(UUserWidget*, UKitTestOwner*);
	using FButtonOf = UButton* (*)(UUserWidget*);

	// Lets a case table name the button of any kit type that calls it btn_Button. The cast is not
	// checked, so the type given here must match the layout path in the same row; another type
	// would give a null pointer.
	template <typename T>
	UButton* ButtonOf(UUserWidget* W) { return Cast<T>(W)->btn_Button.Get(); }
	// The stepper has two buttons and no btn_Button, so it needs a getter of its own.
	UButton* ButtonOf_Plus(UUserWidget* W) { return Cast<UWS_BtnUpDown>(W)->btn_Plus.Get(); }

	// The kit types name their click delegates differently and are cast one by one; these
	// functions give them one signature, so a table row can hold the right one. All of them lead
	// to OnReport, whose list of values and times the tests read.
	void BindButton(UUserWidget* W, UKitTestOwner* O) { Cast<UWS_Button>(W)->OnClickedDelegate.BindUObject(O, &UKitTestOwner::OnReport); }
	void BindDef(UUserWidget* W, UKitTestOwner* O) { Cast<UWS_Def_Btn>(W)->OnClickDelegate.BindUObject(O, &UKitTestOwner::OnReport); }
	void BindA(UUserWidget* W, UKitTestOwner* O) { Cast<UWS_BtnTypeA>(W)->OnClickDelegate.BindUObject(O, &UKitTestOwner::OnReport); }
	void BindC(UUserWidget* W, UKitTestOwner* O) { Cast<UWS_BtnTypeC>(W)->OnClickDelegate.BindUObject(O, &UKitTestOwner::OnReport); }
	void BindCost(UUserWidget* W, UKitTestOwner* O) { Cast<UWS_CostButton>(W)->OnClickedDelegate.BindUObject(O, &UKitTestOwner::OnReport); }
	void BindD(UUserWidget* W, UKitTestOwner* O) { Cast<UWS_BtnTypeD>(W)->OnClickDelegate.BindUObject(O, &UKitTestOwner::OnReport); }
	// What arrives here is the stepper's new count, where the buttons report a click.
	void BindStepper(UUserWidget* W, UKitTestOwner* O) { Cast<UWS_BtnUpDown>(W)->OnCountChangedDelegate.BindUObject(O, &UKitTestOwner::OnReport); }

	// "At release": the click that follows a release over the button.
	constexpr double AtRelease = -1.0;

	// One press and release with the reports it should give. The hold times that end among repeats
	// lie between two of them: 1.05 s falls after the repeat at 1.0 and before the one at 1.1, so
	// a frame more or less changes nothing.
	struct FRepeatCase
	{
		const char* Name;
		const TCHAR* Path;
		FBind Bind;
		FButtonOf Button;
		// Written to the widget's usePressButton: whether holding repeats at all.
		bool bUsePress;
		double HoldSeconds;
		// False lets go outside the button, which ends the hold without a click.
		bool bReleaseOver;
		// Seconds from the press in the order of the reports, or AtRelease for the click. An empty
		// list means that no report may come.
		std::vector<double> Expected;
	};
}

TEST_F(FKitTest, HeldButtonsReportOnTheirOwnRepeatModel)
{
	// The state button held for 0.72 s shows the count: one report at the press, one at 0.5, then
	// 0.55, 0.6, 0.65 and 0.7, six in all. The next would be due at 0.75, after the release.
	const FRepeatCase Cases[] = {
		// 0.2 s then every 0.1 s; the tick after the release stops without a report.
		{"button hold released over", KitPath("WS_Button"), BindButton, ButtonOf<UWS_Button>, true, 1.05, true,
			{0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, AtRelease}},
		{"button tap", KitPath("WS_Button"), BindButton, ButtonOf<UWS_Button>, true, 0.1, true, {AtRelease}},
		{"button hold released outside", KitPath("WS_Button"), BindButton, ButtonOf<UWS_Button>, true, 0.45, false, {0.2, 0.3, 0.4}},
		{"button without hold", KitPath("WS_Button"), BindButton, ButtonOf<UWS_Button>, false, 1.0, true, {AtRelease}},
		{"button without hold outside", KitPath("WS_Button"), BindButton, ButtonOf<UWS_Button>, false, 1.0, false, {}},
		// The cost button repeats exactly as the plain one: nine repeats and the click.
		{"cost button", KitPath("WS_CostButton"), BindCost, ButtonOf<UWS_CostButton>, true, 1.05, true,
			{0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, AtRelease}},
		{"plain button", KitPath("WS_Def_Btn"), BindDef, ButtonOf<UWS_Def_Btn>, true, 0.45, true, {0.2, 0.3, 0.4, AtRelease}},
		{"price-icon button", KitPath("WS_BtnTypeD"), BindD, ButtonOf<UWS_BtnTypeD>, true, 0.45, true, {0.2, 0.3, 0.4, AtRelease}},
		{"count button", KitPath("WS_BtnTypeC"), BindC, ButtonOf<UWS_BtnTypeC>, true, 0.45, true, {0.2, 0.3, 0.4, AtRelease}},
		// At the press, 0.5 s, then every 0.05 s; the click after the release adds nothing.
		{"state button hold", KitPath("WS_BtnTypeA"), BindA, ButtonOf<UWS_BtnTypeA>, true, 0.72, true, {0.0, 0.5, 0.55, 0.6, 0.65, 0.7}},
		{"state button tap", KitPath("WS_BtnTypeA"), BindA, ButtonOf<UWS_BtnTypeA>, true, 0.1, true, {0.0}},
		{"state button without hold", KitPath("WS_BtnTypeA"), BindA, ButtonOf<UWS_BtnTypeA>, false, 0.8, true, {AtRelease}},
	};
	for (const FRepeatCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The flag is set by its name, so one line serves widget types that are handled here only
		// as UUserWidget.
		UUserWidget* W = MakeKit(Case.Path, [&](UUserWidget* Made) { SetBoolField(Made, "usePressButton", Case.bUsePress); });
		ASSERT_NE(W, nullptr);
		UKitTestOwner* Owner = NewOwner();
		Case.Bind(W, Owner);
		UButton* Button = Case.Button(W);

		const double PressTime = Now();
		ASSERT_TRUE(Button->Press());
		Harness.AdvanceSeconds(Case.HoldSeconds);
		const double ReleaseTime = Now();
		Button->Release(Case.bReleaseOver);
		// A second more than any repeat needs: a timer that outlived the release would add reports
		// and break the count below.
		Harness.AdvanceSeconds(1.0);

		// Has to be fatal, because the loop walks the reports and indexes Expected with the same
		// number.
		ASSERT_EQ(Owner->Reports.Num(), int32(Case.Expected.size()));
		for (int32 I = 0; I < Owner->Reports.Num(); ++I)
		{
			const double At = Owner->Reports[I].Time;
			// An exact comparison is enough, as the marker is copied into the list and never
			// calculated.
			if (Case.Expected[I] == AtRelease)
			{
				// The click runs inside Release, not on a timer, so its time must match without
				// the allowance of a frame.
				EXPECT_DOUBLE_EQ(At, ReleaseTime) << "report " << I;
				continue;
			}
			// A timer fires on the first frame that reaches its time.
			EXPECT_GE(At - PressTime, Case.Expected[I] - 1e-6) << "report " << I;
			EXPECT_LE(At - PressTime, Case.Expected[I] + FrameSeconds + 1e-6) << "report " << I;
		}
		W->RemoveFromParent();
	}
}

TEST_F(FKitTest, ASecondPressRestartsTheFirstDelayOfThePlainRepeatButNotOfTheStateButton)
{
	// Both repeat on hold; they differ in what a second press does to a hold already begun.
	UWS_Button* Plain = Cast<UWS_Button>(MakeKit(KitPath("WS_Button"), [](UUserWidget* W) { SetBoolField(W, "usePressButton", true); }));
	UWS_BtnTypeA* State = Cast<UWS_BtnTypeA>(MakeKit(KitPath("WS_BtnTypeA"), [](UUserWidget* W) { SetBoolField(W, "usePressButton", true); }));
	ASSERT_TRUE(Plain && State);
	UKitTestOwner* PlainOwner = NewOwner();
	UKitTestOwner* StateOwner = NewOwner();
	Plain->OnClickedDelegate.BindUObject(PlainOwner, &UKitTestOwner::OnReport);
	State->OnClickDelegate.BindUObject(StateOwner, &UKitTestOwner::OnReport);

	// Tap, then press again before the stopping tick: the earlier release no longer stops anything.
	Plain->btn_Button->Click();
	// Half of the 0.2 s first delay, so the timer started by the tap is still waiting when the
	// second press comes.
	Harness.AdvanceSeconds(0.1);
	const double SecondPress = Now();
	Plain->btn_Button->Press();
	Harness.AdvanceSeconds(0.25);
	// The tap's click and one repeat. Had the first timer run on, the repeat would come about 0.1
	// s after the second press and fail the next check.
	ASSERT_EQ(PlainOwner->Reports.Num(), 2);
	EXPECT_GE(PlainOwner->Reports[1].Time - SecondPress, 0.2 - 1e-6);

	// The state button ignores a press while it is pressed.
	State->SetAction_PressButton();
	State->SetAction_PressButton();
	// The first press reports at once and the second adds nothing.
	EXPECT_EQ(StateOwner->Reports.Num(), 1);
}

TEST_F(FKitTest, AHoldEndsWhenTheButtonLeavesTheScreenOrIsDisabled)
{
	struct FCase
	{
		const char* Name;
		const TCHAR* Path;
		FBind Bind;
		FButtonOf Button;
		// Called while the button is still held down.
		void (*Interrupt)(UUserWidget*);
	};
	// These lambdas capture nothing, which is what lets them convert to the plain function pointer
	// in FCase.
	const auto Remove = [](UUserWidget* W) { W->RemoveFromParent(); };
	const auto Hide = [](UUserWidget* W) { W->SetVisibility(ESlateVisibility::Collapsed); };
	const auto Disable = [](UUserWidget* W) { W->SetIsEnabled(false); };
	const FCase Cases[] = {
		{"button removed", KitPath("WS_Button"), BindButton, ButtonOf<UWS_Button>, Remove},
		{"button hidden", KitPath("WS_Button"), BindButton, ButtonOf<UWS_Button>, Hide},
		{"plain button removed", KitPath("WS_Def_Btn"), BindDef, ButtonOf<UWS_Def_Btn>, Remove},
		{"state button removed", KitPath("WS_BtnTypeA"), BindA, ButtonOf<UWS_BtnTypeA>, Remove},
		{"state button hidden", KitPath("WS_BtnTypeA"), BindA, ButtonOf<UWS_BtnTypeA>, Hide},
		{"state button disabled", KitPath("WS_BtnTypeA"), BindA, ButtonOf<UWS_BtnTypeA>, Disable},
		{"count button disabled", KitPath("WS_BtnTypeC"), BindC, ButtonOf<UWS_BtnTypeC>, Disable},
		{"stepper removed", KitPath("WS_BtnUpDown"), BindStepper, ButtonOf_Plus, Remove},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UUserWidget* W = MakeKit(Case.Path, [](UUserWidget* Made) { SetBoolField(Made, "usePressButton", true); });
		ASSERT_NE(W, nullptr);
		if (UWS_BtnUpDown* Stepper = Cast<UWS_BtnUpDown>(W))
		{
			// The count speeds up and reaches 999 within two seconds, as the stepper's own test
			// shows. A maximum this high keeps the hold from ending by itself before or after the
			// cut.
			Stepper->SetData(1000000, 0);
		}
		UKitTestOwner* Owner = NewOwner();
		Case.Bind(W, Owner);
		ASSERT_TRUE(Case.Button(W)->Press());
		// Longer than the state button's first delay of 0.5 s, so its repeats are running, and not
		// merely waiting, when the cut comes.
		Harness.AdvanceSeconds(0.75);
		ASSERT_FALSE(Owner->Reports.IsEmpty());
		Case.Interrupt(W);
		const double Cut = Now();
		// The button is never released, so nothing but the interruption can have ended the hold.
		Harness.AdvanceSeconds(2.0);
		// The frame of the cut may still hold a due repeat; nothing comes after it.
		for (const FKitReport& Report : Owner->Reports)
		{
			EXPECT_LE(Report.Time, Cut + FrameSeconds + 1e-6);
		}
		// Needed for the hidden and disabled cases, which are still in place; the removed ones are
		// already out.
		W->RemoveFromParent();
	}
}

TEST_F(FKitTest, ReportsRunOnlyWhenBoundAfterInitialisationAndTheOwnerIsAlive)
{
	// A binding made before initialisation is gone after it.
	UWS_BtnTypeA* Early = NewObject<UWS_BtnTypeA>(GI());
	// Early is made with NewObject, which leaves room to bind both delegates before Initialize is
	// called.
	UKitTestOwner* Owner = NewOwner();
	Early->OnClickDelegate.BindUObject(Owner, &UKitTestOwner::OnReport);
	Early->OnPressDelegate.BindUObject(Owner, &UKitTestOwner::OnReport);
	ASSERT_TRUE(Early->Initialize());
	// Callers must therefore bind OnClickDelegate after Initialize, or their binding is lost
	// without notice.
	EXPECT_FALSE(Early->OnClickDelegate.IsBound());
	// Its press delegate keeps what was bound earlier.
	EXPECT_TRUE(Early->OnPressDelegate.IsBound());

	UWS_Button* Button = Cast<UWS_Button>(MakeKit(KitPath("WS_Button")));
	ASSERT_NE(Button, nullptr);
	UKitTestOwner* Gone = NewOwner();
	Button->OnClickedDelegate.BindUObject(Gone, &UKitTestOwner::OnReport);
	// BindUObject keeps a weak reference, so the delegate counts as unbound once its owner is
	// garbage. The click must still go through without calling the dead owner.
	Gone->MarkAsGarbage();
	EXPECT_TRUE(Button->btn_Button->Click());

	// The sound plays on every release, with a click or without.
	FAudioRecorder::Get().Reset();
	// A press let go outside plays one sound without a click, and the full click plays the second.
	Button->btn_Button->Press();
	Button->btn_Button->Release(false);
	Button->btn_Button->Click();
	EXPECT_EQ(CountSounds("UI_BtnClick"), 2);
}

TEST_F(FKitTest, TheStateButtonsLooksAndEnabledFlag)
{
	UWS_BtnTypeA* A = Cast<UWS_BtnTypeA>(MakeKit(KitPath("WS_BtnTypeA"), [](UUserWidget* W) {
		SetBoolField(W, "usePressButton", true);
		// A scale other than 1 tells a factor from a fixed value: pressed must give 2 x 0.95 =
		// 1.9, not 0.95.
		W->SetRenderScale(FVector2D(2.0, 2.0));
	}));
	ASSERT_NE(A, nullptr);
	UKitTestOwner* Clicks = NewOwner();
	UKitTestOwner* Disabled = NewOwner();
	A->OnClickDelegate.BindUObject(Clicks, &UKitTestOwner::OnReport);
	A->OnDisabledClickDelegate.BindUObject(Disabled, &UKitTestOwner::OnReport);
	// The reports carry this index as their value, on the disabled delegate as well.
	A->ButtonIndex = 7;

	// Pressed: 0.95 of the scale it had at initialisation.
	A->btn_Button->Press();
	EXPECT_FLOAT_EQ(float(A->RenderTransform.Scale.X), 2.f * 0.95f);
	A->btn_Button->Release();
	// Compared exactly: the release has to bring back 2.0 itself, not a value near it.
	EXPECT_EQ(A->RenderTransform.Scale.X, 2.0);

	// Disabled: the press fires nothing and starts nothing, the click goes to the other report.
	Clicks->Reports.Empty();
	A->SetButtonEnable(false);
	EXPECT_EQ(A->img_Back->ColorAndOpacity, UUICommonDef::GetMenuColor(EMenuColor::Gray));
	// With repeat on hold switched on, an enabled button would report at the press and again from
	// 0.5 s on; here the whole second must stay silent.
	A->btn_Button->Press();
	Harness.AdvanceSeconds(1.0);
	A->btn_Button->Release();
	EXPECT_TRUE(Clicks->Reports.IsEmpty());
	// One report, from the click at the release; the press and the hold add none.
	ASSERT_EQ(Disabled->Reports.Num(), 1);
	EXPECT_EQ(Disabled->Reports[0].Value, 7);

	A->SetButtonEnable(true);
	// The look follows the index, not the enabled flag: the button is enabled again, yet turns
	// grey for index 3 because its own is 7.
	A->SetDefaultColor_CompareButtonIndex(3);
	EXPECT_EQ(A->img_Back->ColorAndOpacity, UUICommonDef::GetMenuColor(EMenuColor::Gray));
	A->SetDefaultColor_CompareButtonIndex(7);
	EXPECT_EQ(A->img_Back->ColorAndOpacity, UUICommonDef::GetMenuColor(A->SelectColor));
}

TEST_F(FKitTest, TheStepperAcceleratesAndStopsAtItsEnds)
{
	// Counts lists the reported values in order, ending with the count the stepper finally shows.
	struct FCase
	{
		const char* Name;
		int32 Max;
		int32 Start;
		bool bPlus;
		double HoldSeconds;
		std::vector<int32> Counts;
	};
	// The minus row runs the same steps downwards: 600 less 1, 2, 4 and 8 gives 599, 597, 593 and
	// 585, and the click at the release takes one more, 584. A tap of 0.1 s ends before the first
	// tick, so its click alone makes 2 into 3. A press at either end still gives one report, with
	// the count unchanged.
	const FCase Cases[] = {
		// Steps 1, 2, 4, 8, 16, 33, 69, 144, then the click after the release.
		{"plus held a second", 999, 0, true, 1.05, {1, 3, 7, 15, 31, 64, 133, 277, 278}},
		// 277 + 302, then 579 + 634 is held at the maximum and the hold stops; the click finds plus spent.
		{"plus held to the maximum", 999, 0, true, 2.0, {1, 3, 7, 15, 31, 64, 133, 277, 579, 999}},
		{"minus held", 999, 600, false, 0.65, {599, 597, 593, 585, 584}},
		{"plus at the maximum", 5, 5, true, 0.5, {5}},
		{"minus at zero", 5, 0, false, 0.5, {0}},
		// Above the maximum both are grey; the first tick holds it at the maximum.
		{"above the maximum", 10, 12, true, 0.5, {10}},
		{"tap", 5, 2, true, 0.1, {3}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UWS_BtnUpDown* S = Cast<UWS_BtnUpDown>(MakeKit(KitPath("WS_BtnUpDown")));
		ASSERT_NE(S, nullptr);
		UKitTestOwner* Owner = NewOwner();
		S->OnCountChangedDelegate.BindUObject(Owner, &UKitTestOwner::OnReport);
		S->SetData(Case.Max, Case.Start);
		UButton* Button = Case.bPlus ? S->btn_Plus.Get() : S->btn_Minus.Get();
		ASSERT_TRUE(Button->Press());
		Harness.AdvanceSeconds(Case.HoldSeconds);
		Button->Release();
		// Time for a tick that wrongly survived the release to show up as an extra count.
		Harness.AdvanceSeconds(0.5);
		std::vector<int32> Got;
		for (const FKitReport& Report : Owner->Reports)
		{
			Got.push_back(Report.Value);
		}
		EXPECT_EQ(Got, Case.Counts);
		// back() needs at least one entry, so a case without any report can't be written in this
		// table.
		EXPECT_EQ(S->txt_vCount->GetText().ToString(), FString::Printf("%d", Case.Counts.back()));
		S->RemoveFromParent();
	}
}

TEST_F(FKitTest, TheStepperTintsItsButtonsByTheStepsLeft)
{
	UWS_BtnUpDown* S = Cast<UWS_BtnUpDown>(MakeKit(KitPath("WS_BtnUpDown")));
	ASSERT_NE(S, nullptr);
	// Mask says which buttons have a step left: minus needs a count above zero, plus one below the
	// maximum. A count outside the range, -1 or 12 of 10, lights neither. Bar is the count divided
	// by the maximum, 5 / 10 = 0.5, held between 0 and 1; a maximum of 0 gives an empty bar
	// instead of a division by zero.
	const struct
	{
		int32 Max;
		int32 Count;
		int32 Mask;
		double Bar;
	} Cases[] = {
		{10, -1, 0, 0.0},
		{10, 0, UWS_BtnUpDown::PlusBit, 0.0},
		{0, 0, 0, 0.0},
		{10, 5, UWS_BtnUpDown::MinusBit | UWS_BtnUpDown::PlusBit, 0.5},
		{10, 10, UWS_BtnUpDown::MinusBit, 1.0},
		{10, 12, 0, 1.0},
	};
	// Read from the widget, so the check follows the colour set in the layout.
	const FLinearColor Can = UUICommonDef::GetMenuColor(S->CanColor);
	const FLinearColor Gray = UUICommonDef::GetMenuColor(EMenuColor::Gray);
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << Case.Count << "/" << Case.Max);
		S->SetData(Case.Max, Case.Count);
		EXPECT_EQ(S->CheckUpDown(), Case.Mask);
		EXPECT_EQ(S->img_MinusBack->ColorAndOpacity, (Case.Mask & UWS_BtnUpDown::MinusBit) ? Can : Gray);
		EXPECT_EQ(S->img_PlusBack->ColorAndOpacity, (Case.Mask & UWS_BtnUpDown::PlusBit) ? Can : Gray);
		// The bar is drawn by stretching the image sideways, so its share is the horizontal scale.
		EXPECT_NEAR(S->Img_CountProg->RenderTransform.Scale.X, Case.Bar, 1e-6);
	}

	// The other button while one is held only turns the step's sign; the timer runs on.
	S->SetData(999, 500);
	UKitTestOwner* Owner = NewOwner();
	S->OnCountChangedDelegate.BindUObject(Owner, &UKitTestOwner::OnReport);
	S->btn_Plus->Press();
	Harness.AdvanceSeconds(0.2);
	// Called directly, because btn_Plus is still down at this point.
	S->ButtonMinus_Pressed();
	Harness.AdvanceSeconds(0.15);
	// The 0.2 s with plus brought no tick, or 501 would be the first report. A timer started anew
	// by minus could not have ticked in the 0.15 s since, so this report comes from the timer that
	// plus started. The step is still 1: 500 - 1 = 499.
	ASSERT_EQ(Owner->Reports.Num(), 1);
	EXPECT_EQ(Owner->Reports[0].Value, 499);
}

TEST_F(FKitTest, TabsFollowTheSelectionRule)
{
	// Four different colours, so a part painted with another part's colour is noticed.
	const FLinearColor S(1.f, 0.f, 0.f, 1.f), U(0.f, 1.f, 0.f, 1.f), Frame(0.f, 0.f, 1.f, 1.f), Back(1.f, 1.f, 0.f, 1.f);
	const struct
	{
		const char* Name;
		bool bUnselectFrameView;
		bool bSelect;
		ESlateVisibility Back;
		ESlateVisibility Frame;
		// An unselected tab gives its frame the unselected text colour, not FrameColor; that is
		// why both columns hold U in those rows.
		FLinearColor Caption;
		FLinearColor FrameColor;
	} Cases[] = {
		{"selected", false, true, ESlateVisibility::Visible, ESlateVisibility::Visible, S, Frame},
		{"unselected", false, false, ESlateVisibility::Collapsed, ESlateVisibility::Collapsed, U, U},
		// The frame keeps the layout's visibility (Visible in the kit's layout).
		{"unselected keeping the frame", true, false, ESlateVisibility::Collapsed, ESlateVisibility::Visible, U, U},
	};
	for (const TCHAR* Path : {KitPath("WS_BtnTab"), UWS_BtnTabC::ResourcePath})
	{
		for (const auto& Case : Cases)
		{
			SCOPED_TRACE(testing::Message() << *FString(Path) << " " << Case.Name);
			// A new tab for each case: the one that keeps its frame relies on the visibility from
			// the layout, which an earlier SetSelect could have changed.
			UUserWidget* W = MakeKit(Path, [&](UUserWidget* Made) { SetBoolField(Made, "UnselectFrameView", Case.bUnselectFrameView); });
			ASSERT_NE(W, nullptr);
			// Each layout matches one of the two casts and leaves the other null; the code below
			// chooses by Tab.
			UWS_BtnTab* Tab = Cast<UWS_BtnTab>(W);
			UWS_BtnTabC* TabC = Cast<UWS_BtnTabC>(W);
			// The colours are set before SetSelect, because that call paints with them.
			auto Apply = [&](bool bSelect) {
				if (Tab)
				{
					Tab->TextColorS = S, Tab->TextColorU = U, Tab->FrameColor = Frame, Tab->BackColor = Back;
					Tab->SetSelect(bSelect);
				}
				else
				{
					TabC->TextColorS = S, TabC->TextColorU = U, TabC->FrameColor = Frame, TabC->BackColor = Back;
					TabC->SetSelect(bSelect);
				}
			};
			// Twice gives the same look as once.
			Apply(Case.bSelect);
			Apply(Case.bSelect);
			UBorder* BackBorder = Tab ? Tab->Border_Back.Get() : TabC->Border_Back.Get();
			UBorder* FrameBorder = Tab ? Tab->Border_Frame.Get() : TabC->Border_Frame.Get();
			UTextBlock* Caption = Tab ? Tab->txt_Name.Get() : TabC->txt_Name.Get();
			EXPECT_EQ(BackBorder->GetVisibility(), Case.Back);
			EXPECT_EQ(FrameBorder->GetVisibility(), Case.Frame);
			EXPECT_EQ(Caption->ColorAndOpacity, Case.Caption);
			EXPECT_EQ(FrameBorder->BrushColor, Case.FrameColor);
			// The background is collapsed when unselected, so its colour matters for a selected
			// tab alone.
			if (Case.bSelect)
			{
				EXPECT_EQ(BackBorder->BrushColor, Back);
			}
			W->RemoveFromParent();
		}
	}

	// The run-time tab: its own indexed report; the colour setters act at once.
	UWS_BtnTabC* TabC = Cast<UWS_BtnTabC>(MakeKit(UWS_BtnTabC::ResourcePath));
	ASSERT_NE(TabC, nullptr);
	UKitTestOwner* Owner = NewOwner();
	TabC->OnClickedDelegate.BindUObject(Owner, &UKitTestOwner::OnReport);
	TabC->ButtonIndex = 4;
	TabC->btn_Button->Click();
	ASSERT_EQ(Owner->Reports.Num(), 1);
	EXPECT_EQ(Owner->Reports[0].Value, 4);
	TabC->SetSelect(false);
	// SetSelect(false) has just painted the frame in the unselected text colour; this call
	// replaces it with Frame without another SetSelect.
	TabC->SetBorderColor(Back, Frame);
	EXPECT_EQ(TabC->Border_Frame->BrushColor, Frame);
	TabC->SetTextColor(S, U);
	// The tab is still unselected, so of the two colours passed in the second one shows.
	EXPECT_EQ(TabC->txt_Name->ColorAndOpacity, U);
	// Class defaults: a selected tab is fully transparent.
	UWS_BtnTab* Plain = Cast<UWS_BtnTab>(MakeKit(KitPath("WS_BtnTab")));
	ASSERT_NE(Plain, nullptr);
	// Without colours of its own a selected tab can't be seen, so whoever makes one must set them.
	Plain->SetSelect(true);
	EXPECT_EQ(Plain->txt_Name->ColorAndOpacity.A, 0.f);
	EXPECT_EQ(Plain->Border_Back->BrushColor.A, 0.f);
}

TEST_F(FKitTest, CheckBarsFlipReportAndThenRedraw)
{
	UWS_CheckBar* Bar = Cast<UWS_CheckBar>(MakeKit(KitPath("WS_CheckBar")));
	ASSERT_NE(Bar, nullptr);
	UKitTestOwner* Owner = NewOwner();
	Bar->OnCheckedDelegate.BindUObject(Owner, &UKitTestOwner::OnReport);
	// The report runs while the mark still shows the old state.
	Owner->OnReportDo = [Bar, Owner]() { Owner->Seen.Add(Bar->img_check->GetVisibility()); };
	Bar->btn_Button->Click();
	Bar->btn_Button->Click();
	std::vector<int32> Values;
	for (const FKitReport& Report : Owner->Reports)
	{
		Values.push_back(Report.Value);
	}
	// The bar starts unchecked, and the report carries the new state: 1 for on, then 0 for off.
	EXPECT_EQ(Values, std::vector<int32>({1, 0}));
	// A handler must use the value it is given. While 1 is being reported the mark is still
	// hidden, and while 0 is being reported it still shows.
	EXPECT_EQ(Owner->Seen, TArray<ESlateVisibility>({ESlateVisibility::Hidden, ESlateVisibility::Visible}));
	EXPECT_EQ(Bar->img_check->GetVisibility(), ESlateVisibility::Hidden);
	EXPECT_EQ(CountSounds("UI_BtnClick"), 2);

	// Emptied so that the last check of this block proves that SetData draws without reporting.
	Owner->Reports.Empty();
	// The two flags are independent: the first picks the green or red coin, the second sets the
	// mark.
	Bar->SetData(true, false);
	EXPECT_EQ(Bar->img_CoinBack_Green->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_EQ(Bar->img_CoinBack_Red->GetVisibility(), ESlateVisibility::Hidden);
	EXPECT_EQ(Bar->img_check->GetVisibility(), ESlateVisibility::Hidden);
	EXPECT_TRUE(Owner->Reports.IsEmpty());

	// The second kind: a designer default shows from the first construction.
	UWS_CheckBar_TypeB* B = Cast<UWS_CheckBar_TypeB>(MakeKit(KitPath("WS_CheckBar_TypeB"), [](UUserWidget* W) { SetBoolField(W, "CheckFlag", true); }));
	ASSERT_NE(B, nullptr);
	EXPECT_EQ(B->img_Active->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
	EXPECT_EQ(B->img_check->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
	EXPECT_EQ(B->img_InActive->GetVisibility(), ESlateVisibility::Hidden);
	B->btn_Button->Click();
	// The click flips the designer's default as it would any other state, from true to false.
	EXPECT_FALSE(B->GetCheckFlag());
	EXPECT_EQ(B->img_Active->GetVisibility(), ESlateVisibility::Hidden);
}

TEST_F(FKitTest, AttributeLinesWriteTheirValues)
{
	// A negative value means there is none and leaves its text empty. The plain line puts " >> "
	// before the next value when there is a first one to lead from; TypeA writes the bare number.
	// A next value of 0 is written by the plain line, but TypeA treats it as nothing to show and
	// collapses the group. 999.999 keeps two decimals and so rounds to "1,000.00%", while 2500 is
	// written without any.
	const struct
	{
		float Value;
		float Next;
		const char* Line1;
		const char* Line2;
		const char* TypeA2;
		bool bTypeANext;
	} Cases[] = {
		{12.5f, 15.f, "12.50%", " >> 15.00%", "15.00%", true},
		{-1.f, 15.f, "", "15.00%", "15.00%", true},
		{12.5f, -1.f, "12.50%", "", "", false},
		{0.f, 0.f, "0.00%", " >> 0.00%", "", false},
		{999.999f, 2500.f, "1,000.00%", " >> 2,500%", "2,500%", true},
	};
	UWS_AttrLine* Line = Cast<UWS_AttrLine>(MakeKit(KitPath("WS_AttrLine")));
	UWS_AttrLine_TypeA* TypeA = Cast<UWS_AttrLine_TypeA>(MakeKit(KitPath("WS_AttrLine_TypeA")));
	ASSERT_TRUE(Line && TypeA);
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << Case.Value << " " << Case.Next);
		UData_AttributeObject* Item = NewObject<UData_AttributeObject>(GI());
		Item->Text_AttrName = FText::FromString("Attack");
		Item->Percent1 = Case.Value;
		Item->Percent2 = Case.Next;
		// Both lines get the same item, so a difference between them comes from the widgets and
		// not from the data.
		Line->NativeOnListItemObjectSet(Item);
		EXPECT_EQ(Line->txt_Exp->GetText().ToString(), "Attack");
		EXPECT_EQ(Line->txt_tValue1->GetText().ToString(), Case.Line1);
		EXPECT_EQ(Line->txt_tValue2->GetText().ToString(), Case.Line2);
		TypeA->NativeOnListItemObjectSet(Item);
		EXPECT_EQ(TypeA->txt_tValue1->GetText().ToString(), Case.Line1);
		EXPECT_EQ(TypeA->txt_tValue2->GetText().ToString(), Case.TypeA2);
		EXPECT_EQ(TypeA->next_Group->GetVisibility(), Case.bTypeANext ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
	}
	// Another item forgets the kept one; UpdateData keeps the line collapsed.
	TypeA->NativeOnListItemObjectSet(GI());
	// With an item of another type pData is null by now, so UpdateData has to cope without one.
	TypeA->UpdateData();
	EXPECT_EQ(TypeA->pData, nullptr);
	EXPECT_EQ(TypeA->HorizontalBox_0->GetVisibility(), ESlateVisibility::Collapsed);
	// Other items leave the plain line as it was; parts beyond 2 are the line image for colour and use.
	Line->NativeOnListItemObjectSet(nullptr);
	EXPECT_EQ(Line->txt_Exp->GetText().ToString(), "Attack");
	// Part 3 has no text of its own: the call must leave the name untouched, while SetUse with the
	// same number collapses the line image.
	Line->SetFTextValue(3, FText::FromString("x"));
	Line->SetUse(3, false);
	EXPECT_EQ(Line->img_Line->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Line->txt_Exp->GetText().ToString(), "Attack");
}
