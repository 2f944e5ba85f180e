/*
 * Opens the game's messages through the UI manager and checks what then stands in the viewport:
 * toasts, line messages, result banners, the notice ticker, the level-up popup, the wait lock and
 * the back key. A test calls UI(), moves the harness clock with AdvanceSeconds and reads the
 * widget's members or the viewport entries. The toast, the notice, the wait lock and the message
 * box are reached through a static s_Instance, so a later step starts from what an earlier one
 * left; line messages and banners are new widgets and are found by walking the entries. Many waits
 * lie just before or just after a widget's time limit, so changing such a duration means working
 * the steps out again.
 */
#include "UITestFixture.h"

#include <functional>

#include "Ashenwarden/Core/QVDefine.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Engine/Text/StringTable.h"

namespace
{
	class FMessageWidgetsTest : public FUITest
	{
	protected:
		// Null until the first toast is opened. Afterwards the pointer stays valid while the toast
		// is out of the viewport, so the tests ask IsInViewport() and not for null to learn
		// whether it shows.
		USimpleMessageBoxWidget* Toast() const { return USimpleMessageBoxWidget::s_Instance.Get(); }
		UNoticeMsessageBox* Notice() const { return UNoticeMsessageBox::s_Instance.Get(); }

		// Banners have no shared instance and several can show at once, so they are collected from
		// the viewport. One that has been removed is no longer an entry, which makes the count the
		// number showing now.
		TArray<UResultMessageBoxWidget*> Banners() const
		{
			TArray<UResultMessageBoxWidget*> Found;
			for (const FWidgetViewport::FEntry& Entry : FWidgetViewport::Get().GetEntries())
			{
				if (UResultMessageBoxWidget* Banner = Cast<UResultMessageBoxWidget>(Entry.Widget.Get()))
				{
					Found.Add(Banner);
				}
			}
			return Found;
		}

		// Makes requesters on demand and keeps them, so the same index is the same object in every
		// step of a test; a close must name the very object that opened. Asking for index 2 first
		// also makes 0 and 1.
		UObject* Requester(int32 Index)
		{
			while (Requesters.Num() <= Index)
			{
				Requesters.Add(NewObject<UUITestPlainWidget>(GI()));
			}
			return Requesters[Index];
		}
		TArray<UObject*> Requesters;
	};
}

TEST_F(FMessageWidgetsTest, WaitLockStaysWhileAnyRequesterHoldsIt)
{
	EXPECT_FALSE(UWaitLockWidget::IsOpen());
	UI()->CloseWaitLock(Requester(0));
	EXPECT_FALSE(UWaitLockWidget::s_Instance.IsValid()) << "a close before the first open makes nothing";

	// Steps: requester index, open or close; then whether the overlay shows and who is listed.
	const struct
	{
		const char* Name;
		TArray<std::pair<int32, bool>> Steps;
		bool bOpen;
		int32 Listed;
	} Cases[] = {
		{"A, B, close A", {{0, true}, {1, true}, {0, false}}, true, 1},
		{"A, B, close A, close B", {{0, true}, {1, true}, {0, false}, {1, false}}, false, 0},
		{"A twice, close A", {{0, true}, {0, true}, {0, false}}, false, 0},
		{"A, close C", {{0, true}, {2, false}}, true, 1},
	};
	// The lock goes by who is listed, not by how often it was opened. In "A twice, close A" the
	// second open adds no entry, so one close leaves 0 listed and the overlay goes. In "A, close
	// C" requester 2 never opened it, so A stays listed and the overlay stays up.
	for (const auto& Case : Cases)
	{
		for (const auto& [Index, bOpen] : Case.Steps)
		{
			bOpen ? UI()->OpenWaitLock(Requester(Index)) : UI()->CloseWaitLock(Requester(Index));
		}
		EXPECT_EQ(UWaitLockWidget::IsOpen(), Case.bOpen) << Case.Name;
		// The overlay object outlives its closing, so it is valid here even with 0 listed, and the
		// list can still be read.
		ASSERT_TRUE(UWaitLockWidget::s_Instance.IsValid());
		EXPECT_EQ(UWaitLockWidget::s_Instance->WaitOwnerList.Num(), Case.Listed) << Case.Name;
		if (Case.bOpen)
		{
			EXPECT_EQ(FWidgetViewport::Get().GetZOrder(UWaitLockWidget::s_Instance.Get()), UILayer::WaitLock);
			EXPECT_EQ(ViewportNames().Num(), 1) << "added once however often it is opened";
		}
		// Empties the list for the next case by closing for each index the cases use. Some of them
		// hold nothing at this point, which a close has to bear without effect.
		for (int32 Index = 0; Index < 3; ++Index)
		{
			UI()->CloseWaitLock(Requester(Index));
		}
		EXPECT_FALSE(UWaitLockWidget::IsOpen());
	}
}

TEST_F(FMessageWidgetsTest, ToastReplacesTheShownOneAndRestartsItsTime)
{
	UI()->OpenPopupMessage(FText::FromString("One"), 0);
	ASSERT_NE(Toast(), nullptr);
	EXPECT_EQ(FWidgetViewport::Get().GetZOrder(Toast()), UILayer::Toast);
	// Page 0 is the plain toast and page 1 the one with an item; the item ID chooses between them,
	// with 0 meaning no item.
	EXPECT_EQ(Toast()->WidgetSwitcher_0->GetActiveWidgetIndex(), 0);
	Harness.AdvanceSeconds(0.5);

	// The second toast takes the first one's place at once; its fade-out (0.5 s) starts 1.5 s later.
	UI()->OpenPopupMessage(FText::FromString("Two"), 7);
	EXPECT_EQ(Toast()->txt_Message->GetText().ToString(), FString("Two"));
	EXPECT_EQ(Toast()->WidgetSwitcher_0->GetActiveWidgetIndex(), 1) << "an item toast";
	EXPECT_EQ(Toast()->ItemID_, 7);
	// Now 1.9 s after the first toast and 1.4 s after the second. Had the first one's 1.5 s gone
	// on running, the fade-out would already have begun; the further 0.2 s takes the second toast
	// to 1.6 s, just inside its own fade.
	Harness.AdvanceSeconds(1.4);
	EXPECT_TRUE(Toast()->IsInViewport());
	EXPECT_FALSE(Toast()->FadeOutPlayer.IsValid());
	Harness.AdvanceSeconds(0.2);
	EXPECT_TRUE(Toast()->FadeOutPlayer.IsValid()) << "fading out";

	// A toast during the fade-out stops it and stays its full time at full opacity.
	UI()->OpenPopupMessage(TEXT("GameQuit"), 0);
	// The fade had been running for about 0.1 s, so stopping it is not enough: the opacity has to
	// be put back to 1 as well, or the new text would stay partly faded.
	EXPECT_FALSE(Toast()->FadeOutPlayer.IsValid());
	EXPECT_FLOAT_EQ(Toast()->Overlay_Main->GetRenderOpacity(), 1.0f);
	// This overload takes a key of the message box table and not the text itself, so the expected
	// text is looked up by the same key.
	EXPECT_EQ(Toast()->txt_Message->GetText().ToString(), UStringMgr::GetStringMessageBox(TEXT("GameQuit")).ToString());
	// The toast's whole life is 1.5 s plus the 0.5 s fade, 2.0 s in all; the two steps look at 1.9
	// s and at 2.1 s.
	Harness.AdvanceSeconds(1.9);
	EXPECT_TRUE(Toast()->IsInViewport());
	Harness.AdvanceSeconds(0.2);
	EXPECT_FALSE(Toast()->IsInViewport()) << "gone after 1.5 s and its 0.5 s fade";

	// Shown again on the next toast; a combat-power toast without a change shows nothing.
	UI()->OpenPopupMessage(ESimpleMessageBoxType::BattlePower, FText::FromString("Power"), 0, QVUnitInt::Zero);
	EXPECT_FALSE(Toast()->IsInViewport());
	UI()->OpenPopupMessage(FText::FromString("Back"), 0);
	EXPECT_TRUE(Toast()->IsInViewport());
	EXPECT_EQ(Toast()->WidgetSwitcher_0->GetActiveWidgetIndex(), 0);
}

TEST_F(FMessageWidgetsTest, ToastKindsFromTheManager)
{
	const FStringTableConstPtr Errors = FStringTableRegistry::Get().FindOrLoadStringTable(StringTable_ErrorMsg);
	ASSERT_NE(Errors, nullptr);
	// Every error code but the two that are no error has its text in the error table.
	for (int32 Value = 0; Value < int32(ECommonErrCode::Chance_Fail) + 1; ++Value)
	{
		// Walking the codes by number needs an enum without gaps that ends at Chance_Fail. A code
		// added after that one is not checked until the loop's end is moved.
		const ECommonErrCode Code = ECommonErrCode(Value);
		const bool bIsError = Code != ECommonErrCode::Success && Code != ECommonErrCode::None;
		EXPECT_EQ(Errors->HasEntry(EnumToString(Code)), bIsError) << *EnumToString(Code);
	}
	// The name matters because it is the key of the error text. The value 15 fixes the loop above
	// at 16 codes, so a code put in before Chance_Fail that shifts it fails on the next line.
	EXPECT_EQ(EnumToString(ECommonErrCode::Chance_Fail), FString("Chance_Fail"));
	EXPECT_EQ(int32(ECommonErrCode::Chance_Fail), 15);

	const struct
	{
		const char* Name;
		// A callable for each case, as the cases go through different overloads and also through
		// ViewLineMessage.
		std::function<void(UUIManager*)> Open;
		bool bShown;
		int32 Page;
		const char* Text;
	} Cases[] = {
		{"error code", [](UUIManager* UI) { UI->OpenPopupMessage(ECommonErrCode::LackSkillPoint); }, true, 0, "Not enough skill points."},
		{"code without an error text", [](UUIManager* UI) { UI->OpenPopupMessage(ECommonErrCode::Success); }, false, 0, ""},
		{"text with an item", [](UUIManager* UI) { UI->OpenPopupMessage(FText::FromString("Sword"), 5001); }, true, 1, "Sword"},
		{"text alone", [](UUIManager* UI) { UI->OpenPopupMessage(FText::FromString("Hello"), 0); }, true, 0, "Hello"},
		{"line with item 0", [](UUIManager* UI) { UI->ViewLineMessage(FText::FromString("Line"), 0); }, true, 0, "Line"},
	};
	for (const auto& Case : Cases)
	{
		// Takes down the toast of the case before. Without this the case that shows nothing would
		// find the "error code" toast still in the viewport and read it as its own.
		if (Toast())
		{
			Toast()->RemoveFromParent();
		}
		Case.Open(UI());
		EXPECT_EQ(Toast() && Toast()->IsInViewport(), Case.bShown) << Case.Name;
		if (Case.bShown)
		{
			EXPECT_EQ(Toast()->WidgetSwitcher_0->GetActiveWidgetIndex(), Case.Page) << Case.Name;
			EXPECT_EQ(Toast()->txt_Message->GetText().ToString(), FString(Case.Text)) << Case.Name;
		}
	}
	// The last case called ViewLineMessage with item 0, which is shown as a toast. The half-second
	// guard belongs to real lines, such as those with item -1 in the next test, so it must still
	// be down here.
	EXPECT_FALSE(UI()->bLineMessageShow_) << "a toast line leaves the guard alone";
}

TEST_F(FMessageWidgetsTest, LineMessagesAreOnePerHalfSecond)
{
	// The toast lines in the viewport, plain and item lines alike: their layer, widget and text.
	struct FLineSeen
	{
		int32 ZOrder;
		UUserWidget* Widget;
		UTextBlock* txt_Message;
	};
	// The item line is not a UWL_MessageLine, so each entry is tried as both types. The result
	// keeps the order of the viewport's entries, and the checks below read index 1 as the newer
	// line.
	const auto Lines = [] {
		TArray<FLineSeen> Found;
		for (const FWidgetViewport::FEntry& Entry : FWidgetViewport::Get().GetEntries())
		{
			if (UWL_MessageLine* Line = Cast<UWL_MessageLine>(Entry.Widget.Get()))
			{
				Found.Add({Entry.ZOrder, Line, Line->txt_Message.Get()});
			}
			else if (UWL_MessageLineB* ItemLine = Cast<UWL_MessageLineB>(Entry.Widget.Get()))
			{
				Found.Add({Entry.ZOrder, ItemLine, ItemLine->txt_Message.Get()});
			}
		}
		return Found;
	};
	UI()->ViewLineMessage(FText::FromString("First"), -1);
	EXPECT_TRUE(UI()->bLineMessageShow_);
	Harness.AdvanceSeconds(0.3);
	UI()->ViewLineMessage(FText::FromString("Dropped"), -1);
	ASSERT_EQ(Lines().Num(), 1) << "a second line within 0.5 s is dropped";
	EXPECT_EQ(Lines()[0].ZOrder, UILayer::LineMessage);
	EXPECT_EQ(Lines()[0].txt_Message->GetText().ToString(), FString("First"));
	// This makes 0.6 s since "First" and 0.3 s since "Dropped". A dropped line must not restart
	// the guard: if it did, 0.2 s of it would still be left here.
	Harness.AdvanceSeconds(0.3);
	EXPECT_FALSE(UI()->bLineMessageShow_) << "the guard ends 0.5 s after the first line";

	// An item line, and one by key on the higher layer: each a new widget; old ones fade by themselves.
	UI()->ViewLineMessage(FText::FromString("Found {0}"), 5001);
	ASSERT_EQ(Lines().Num(), 2);
	UWL_MessageLineB* Item = Cast<UWL_MessageLineB>(Lines()[1].Widget);
	ASSERT_NE(Item, nullptr);
	EXPECT_FALSE(Item->IsA<UWL_MessageLine>()) << "the item line is a line of its own";
	EXPECT_TRUE(Item->txt_Message->GetText().ToString().StartsWith(TEXT("Found ")));
	EXPECT_FALSE(Item->txt_Message->GetText().ToString().Contains(TEXT("{0}"))) << "formatted with the item's name";
	// The first line is now 2.1 s old and gone, while the item line is 1.5 s old and still fading.
	// With the line opened next that makes two again, not three.
	Harness.AdvanceSeconds(1.5);
	UI()->ViewLineMessageByStringID(TEXT("Quit"), 5001);
	ASSERT_EQ(Lines().Num(), 2) << "the first line has faded (about 2.02 s)";
	EXPECT_EQ(Lines()[1].ZOrder, UILayer::LineMessageByStringID);
	EXPECT_EQ(Lines()[1].txt_Message->GetText().ToString(), UStringMgr::GetStringMenu(TEXT("Quit")).ToString());
	Harness.AdvanceSeconds(2.1);
	EXPECT_EQ(Lines().Num(), 0);
}

TEST_F(FMessageWidgetsTest, ResultBannerByCode)
{
	const struct
	{
		ECommonErrCode Code;
		const char* Text; // empty: no banner
		const char* Animation;
	} Cases[] = {
		{ECommonErrCode::Success, "Success", "SuccessAnimation"},
		{ECommonErrCode::Level_Max, "Level_Max", "FailureAnimation"},
		{ECommonErrCode::LackMaterial, "LackMoney", "FailureAnimation"},
		{ECommonErrCode::LackMoney, "LackMoney", "FailureAnimation"},
		{ECommonErrCode::Chance_Fail, "Failure", "FailureAnimation"},
		{ECommonErrCode::NotMaxLevel, "", ""},
		{ECommonErrCode::None, "", ""},
	};
	for (const auto& Case : Cases)
	{
		UI()->ResultMessageBox(Case.Code);
		const TArray<UResultMessageBoxWidget*> Shown = Banners();
		// The banner of an earlier case has run out by the end of that case, so a count of 0
		// speaks for this call alone.
		if (Case.Text[0] == 0)
		{
			EXPECT_EQ(Shown.Num(), 0) << *EnumToString(Case.Code);
			continue;
		}
		ASSERT_EQ(Shown.Num(), 1) << *EnumToString(Case.Code);
		UResultMessageBoxWidget* Banner = Shown[0];
		// LackMoney is the one key here that is read from the error table; the others are in the
		// short one. The codes LackMaterial and LackMoney share that key and so show the same
		// text.
		const FName Table = FString(Case.Text) == "LackMoney" ? StringTable_ErrorMsg : StringTable_Short;
		EXPECT_EQ(Banner->txt_Message->GetText().ToString(), UStringMgr::_Instance->GetStringTableByText(Table, Case.Text).ToString());
		EXPECT_EQ(FWidgetViewport::Get().GetZOrder(Banner), UILayer::LineMessage);
		ASSERT_TRUE(Banner->AnimationPlayer.IsValid());
		EXPECT_EQ(Banner->AnimationPlayer->GetAnimation()->GetName(), FString(Case.Animation));
		// A second play of the same animation does not bind the end a second time.
		Banner->StartAnimation(Case.Code == ECommonErrCode::Success);
		EXPECT_EQ(Banner->AnimationPlayer->OnSequenceFinishedPlaying.Num(), 1);
		Harness.AdvanceSeconds(1.6);
		EXPECT_EQ(Banners().Num(), 0) << "removed at the end of its animation";
	}
	// Two reports in a row give two banners.
	UI()->ResultMessageBox(ECommonErrCode::Success);
	UI()->ResultMessageBox(ECommonErrCode::LackMoney);
	EXPECT_EQ(Banners().Num(), 2);
}

TEST_F(FMessageWidgetsTest, ResultBannerWithoutItsTextShowsNothing)
{
	// A report whose key the table lacks shows no banner rather than the missing-entry text.
	Harness.WriteFile("Content/StringTables/ShortStrings.csv", "Key,SourceString\nSuccess,Done!\n");
	// The table may already be in memory with all its keys. Unless it is unregistered first, the
	// load below would hand back that one and the file just written would not be read.
	FStringTableRegistry::Get().UnregisterStringTable(StringTable_Short);
	ASSERT_TRUE(FStringTableRegistry::Get().FindOrLoadStringTable(StringTable_Short));
	UI()->ResultMessageBox(ECommonErrCode::Chance_Fail);
	EXPECT_EQ(Banners().Num(), 0);
	UI()->ResultMessageBox(ECommonErrCode::Success);
	ASSERT_EQ(Banners().Num(), 1);
	EXPECT_EQ(Banners()[0]->txt_Message->GetText().ToString(), FString("Done!"));
}

TEST_F(FMessageWidgetsTest, NoticeTickerPassesAndTiming)
{
	// The starting place of the line, measured from the viewport's left edge. It is taken from the
	// real viewport size, so the test does not depend on one resolution.
	const float X0 = float(FWidgetViewport::Get().GetViewportGeometry().GetLocalSize().X) - UNoticeMsessageBox::StartInset;
	const struct
	{
		const char* Text;
		// A count of 0 or less stands for the default of 3 passes, as the first two cases show; a
		// positive count is used as given.
		int32 Count;
		float Velocity;
		int32 Passes;
	} Cases[] = {
		{"Maintenance tonight", 0, 300.f, 3},
		{"Maintenance tonight", -2, 300.f, 3},
		{"Short", 1, 300.f, 1},
		{"Fast line", 2, 20000.f, 2},
	};
	for (const auto& Case : Cases)
	{
		if (Notice())
		{
			Notice()->MessageMoveVelocity = Case.Velocity;
		}
		UI()->OpenNoticeMessage(Case.Text, Case.Count);
		ASSERT_NE(Notice(), nullptr);
		// Before the first case there is no notice yet, so its velocity can only be set here. That
		// is still early enough, since no pass begins until 0.1 s after the open.
		Notice()->MessageMoveVelocity = Case.Velocity;
		EXPECT_EQ(FWidgetViewport::Get().GetZOrder(Notice()), UILayer::Notice);
		EXPECT_EQ(Notice()->RepeatCount, Case.Passes);
		EXPECT_FLOAT_EQ(float(Notice()->txt_Message->RenderTransform.Translation.X), X0) << "starts at the right edge";
		// 0.1 s after the start the first pass begins (the text has been laid out by then).
		Harness.AdvanceSeconds(0.15);
		// RepeatCount is the number of passes still to begin, not to end: it falls when a pass
		// starts. A notice of 3 passes shows 2 during the first one and 0 during the last.
		EXPECT_EQ(Notice()->RepeatCount, Case.Passes - 1) << Case.Text;
		const float Width = float(Notice()->txt_Message->GetDesiredSize().X);
		ASSERT_GE(Width, 1.0f);
		// The text moves from X0 to -Width, a path of Width + X0, at Velocity units a second.
		// MessageMinTime is the lower bound for fast lines: a path of 2000 at 20000 would take 0.1
		// s, and a greater minimum replaces that.
		const float Duration = FMath::Max((Width + X0) / Case.Velocity, Notice()->MessageMinTime);
		// Pass p ends p durations after the first began; the next one starts at once.
		double Elapsed = 0.05; // the first pass began 0.1 s after the open
		// Takes times counted from the start of the first pass and advances by the difference, so
		// the probes below can be written as multiples of Duration.
		const auto AdvanceTo = [&](double Time) {
			Harness.AdvanceSeconds(Time - Elapsed);
			Elapsed = Time;
		};
		// Looks 0.1 s before and after each change of pass. With 3 passes the count is 2 before
		// the first change and 1 after it; a single pass skips the loop. Duration has to be at
		// least 0.2 s, or a probe would lie earlier than the one before it, which matters when
		// MessageMinTime is lowered.
		for (int32 Pass = 1; Pass < Case.Passes; ++Pass)
		{
			AdvanceTo(Pass * Duration - 0.1);
			EXPECT_EQ(Notice()->RepeatCount, Case.Passes - Pass) << Case.Text << " pass " << Pass;
			AdvanceTo(Pass * Duration + 0.1);
			EXPECT_EQ(Notice()->RepeatCount, Case.Passes - Pass - 1) << Case.Text << " pass " << Pass;
		}
		AdvanceTo(Case.Passes * Duration + 0.1);
		EXPECT_NEAR(Notice()->txt_Message->RenderTransform.Translation.X, -Width, 0.01) << "off the left edge";
		EXPECT_TRUE(Notice()->IsInViewport()) << "idle until an empty notice";
	}
	// The server's notices come through the UI seam.
	TQVServices<IQVUIServices>::Get().OpenNoticeMessage(FText::FromString(TEXT("Again")), 4);
	EXPECT_TRUE(Notice()->IsInViewport());
	EXPECT_EQ(Notice()->RepeatCount, 4);
	Harness.AdvanceSeconds(1.0);
	// Read and not written as a number: the high velocity of the last case still applies, so how
	// many passes fit into 1.0 s depends on MessageMinTime.
	const int32 Left = Notice()->RepeatCount;
	UI()->OpenNoticeMessage(FString(), 0);
	EXPECT_FALSE(Notice()->IsInViewport()) << "an empty notice takes it down mid-pass";
	EXPECT_EQ(Notice()->RepeatCount, Left);
	Harness.AdvanceSeconds(5.0);
	EXPECT_EQ(Notice()->RepeatCount, Left) << "its timers and tween went with it";
}

TEST_F(FMessageWidgetsTest, LevelUpPopupShowsTheGrantsAndClosesAfterTheLastFill)
{
	ASSERT_TRUE(UI()->OpenPopup_LevelUp(UWL_LevelUp::GetResourcePath(), 4, 7));
	UWL_LevelUp* Popup = Cast<UWL_LevelUp>(UI()->GetPopupWidgetByName(FName("WL_LevelUp")));
	ASSERT_NE(Popup, nullptr);
	EXPECT_EQ(FWidgetViewport::Get().GetZOrder(Popup), UILayer::LevelUp);
	EXPECT_EQ(Popup->txt_SkillPoint->GetText().ToString(), FString("3"));
	EXPECT_EQ(Popup->txt_SoulCost->GetText().ToString(), FString("1"));
	// The first fill would close the popup at 2.0 s, so the second one at 1.5 s has to move that
	// on. The check 1.9 s later is 3.4 s after the first fill and still finds the popup up.
	Harness.AdvanceSeconds(1.5);
	ASSERT_TRUE(UI()->OpenPopup_LevelUp(UWL_LevelUp::GetResourcePath(), 7, 8));
	EXPECT_EQ(History()->GetPopupCount(), 1) << "the same popup is refilled";
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName("WL_LevelUp")), Popup);
	Harness.AdvanceSeconds(1.9);
	EXPECT_TRUE(Popup->IsInViewport());
	// A closed notice is destroyed with its tree: a long run keeps none of those it showed.
	const TWeakObjectPtr<UWL_LevelUp> First(Popup);
	const TWeakObjectPtr<UTextBlock> FirstText(Popup->txt_SkillPoint.Get());
	Harness.AdvanceSeconds(0.2);
	EXPECT_FALSE(First.IsValid()) << "closed 2.0 s after the second fill";
	EXPECT_FALSE(FirstText.IsValid());
	EXPECT_EQ(History()->GetPopupCount(), 0);
	EXPECT_EQ(CountSounds("UI_Close"), 1);

	// Closed some other way first: the timer finds nothing to do.
	ASSERT_TRUE(UI()->OpenPopup_LevelUp(UWL_LevelUp::GetResourcePath(), 8, 9));
	UWL_LevelUp* Second = Cast<UWL_LevelUp>(UI()->GetPopupWidgetByName(FName("WL_LevelUp")));
	ASSERT_NE(Second, nullptr);
	const TWeakObjectPtr<UWL_LevelUp> SecondWeak(Second);
	EXPECT_TRUE(SecondWeak.IsValid()) << "a closed popup is not reopened: this one is new";
	Second->Close(true);
	Harness.AdvanceSeconds(2.5);
	EXPECT_FALSE(SecondWeak.IsValid());
	// One sound from the first popup and one from the Close call above. The 2.5 s run past the 2.0
	// s timer, so a timer that closed the popup again would make it 3.
	EXPECT_EQ(CountSounds("UI_Close"), 2);
}

TEST_F(FMessageWidgetsTest, BackKeyOrder)
{
	// The common box takes the key first: an OK/cancel box stays, a quit box closes.
	UI()->OpenMessageBox(EMessageBoxType::OkCancelButton, FText::FromString("Sure?"));
	UI()->Call_AndroidBackButton();
	EXPECT_TRUE(UMessageBoxWidget::IsOpen());
	UI()->OpenMessageBox(EMessageBoxType::GameQuitButton, FText::FromString("Quit?"));
	UI()->Call_AndroidBackButton();
	EXPECT_TRUE(UMessageBoxWidget::IsOpen()) << "a replacing message keeps the box for one key";
	UI()->Call_AndroidBackButton();
	EXPECT_FALSE(UMessageBoxWidget::IsOpen());

	// The wait lock or the power-saving screen swallows the key, even with popups open.
	UUITestPopup* A = Cast<UUITestPopup>(UI()->MakeDefaultWidget(PopupAPath, nullptr, 0));
	// A is given as the opener, which is why closing B later refreshes A and brings its
	// UpdateCount to 1.
	UUITestPopup* B = Cast<UUITestPopup>(UI()->MakeDefaultWidget(PopupBPath, A, 0));
	ASSERT_TRUE(A && B);
	UI()->OpenWaitLock(A);
	UI()->Call_AndroidBackButton();
	EXPECT_EQ(History()->GetPopupCount(), 2);
	UI()->CloseWaitLock(A);
	// Stands for the power-saving screen. Made with MakeUserWidget it does not join the popup
	// history, so the count stays at 2 and only A and B are counted.
	UUITestPopup* PowerSaving = Cast<UUITestPopup>(UI()->MakeUserWidget(PopupAPath, nullptr, true, 43));
	ASSERT_NE(PowerSaving, nullptr);
	UI()->PowerSavingUI_ = PowerSaving;
	UI()->Call_AndroidBackButton_LoginMode();
	EXPECT_EQ(History()->GetPopupCount(), 2);
	// PowerSavingUI_ still points to the widget after this. The next key reaches the popups all
	// the same, because the screen swallows keys only while it is in the viewport.
	PowerSaving->RemoveFromParent();

	// Then the topmost popup closes and its opener refreshes.
	UI()->Call_AndroidBackButton();
	EXPECT_FALSE(B->IsInViewport());
	EXPECT_TRUE(A->IsInViewport());
	EXPECT_EQ(A->UpdateCount, 1);
	EXPECT_EQ(CountSounds("UI_Close"), 1) << "only the quit box's close sounded";
	UI()->Call_AndroidBackButton();
	EXPECT_FALSE(A->IsInViewport());

	// With nothing open: the exit prompt outside a story stage, the quit box on the title level.
	const int32 ExitBefore = UI()->GetExitWindowRequestCount();
	UI()->Call_AndroidBackButton();
	EXPECT_EQ(UI()->GetExitWindowRequestCount(), ExitBefore + 1);
	EXPECT_FALSE(UMessageBoxWidget::IsOpen());
	UI()->Call_AndroidBackButton_LoginMode();
	ASSERT_TRUE(UMessageBoxWidget::IsOpen());
	EXPECT_EQ(UMessageBoxWidget::s_Instance->MessageBoxType, EMessageBoxType::GameQuitButton);
	EXPECT_EQ(UMessageBoxWidget::s_Instance->txt_Description->GetText().ToString(),
		UStringMgr::GetStringMessageBox(TEXT("GameQuit")).ToString());
	UMessageBoxWidget::s_Instance->Button_Cancel->Click();
	EXPECT_FALSE(UMessageBoxWidget::IsOpen());
}

TEST_F(FMessageWidgetsTest, NoticeWithoutAWidthRunsNoPassAndRestartsWhenShownAgain)
{
	// A line that still has no width one tick after the start runs no pass and keeps its count.
	UI()->OpenNoticeMessage("Unmeasured", 2);
	ASSERT_NE(Notice(), nullptr);
	FSlateFontInfo NoSize = Notice()->txt_Message->GetFont();
	// A copy by value, so setting the size to 0 below leaves it as designed and it can be put back
	// later.
	const FSlateFontInfo Designed = NoSize;
	NoSize.Size = 0;
	// Done before the clock moves: with its normal font the line would have a width and its first
	// pass would begin 0.1 s after the open.
	Notice()->txt_Message->SetFont(NoSize);
	Harness.AdvanceSeconds(1.0);
	EXPECT_EQ(Notice()->RepeatCount, 2);
	const float X0 = float(FWidgetViewport::Get().GetViewportGeometry().GetLocalSize().X) - UNoticeMsessageBox::StartInset;
	EXPECT_FLOAT_EQ(float(Notice()->txt_Message->RenderTransform.Translation.X), X0) << "the line waits at the right edge";

	// Taken down by other code and shown again: the remaining passes start over from the right edge.
	Notice()->txt_Message->SetFont(Designed);
	Notice()->RemoveFromParent();
	Notice()->AddToViewport(UILayer::Notice);
	EXPECT_FLOAT_EQ(float(Notice()->txt_Message->RenderTransform.Translation.X), X0);
	// Being shown again brings back the 0.1 s wait before the first pass. After 0.15 s the first
	// of the 2 remaining passes has begun, which leaves 1.
	Harness.AdvanceSeconds(0.15);
	EXPECT_EQ(Notice()->RepeatCount, 1);
}
