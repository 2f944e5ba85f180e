/*
 * Checks how popups are opened, listed, closed and refreshed through the UI manager and its popup
 * history. The tests open small test popups by path, often with one as the opener of the next, and
 * read the counters those popups keep for each hook. Closing runs through the history or the popup
 * itself, and the opener's counters show which message reached it. The last test leaves popups
 * aside and checks that count changes are collected until the manager's tick.
 */
#include "UITestFixture.h"

namespace
{
	class FPopupHistoryTest : public FUITest
	{
	protected:
		// Goes through the UI manager, so the popup is named, layered and listed as in the game.
		// The result is null when the manager returns null or the widget is of another class.
		UUITestPopup* Open(const char* Path, UBaseUIWidget* Before = nullptr, int32 Z = 0)
		{
			return Cast<UUITestPopup>(UI()->MakeDefaultWidget(Path, Before, Z));
		}
	};
}

TEST_F(FPopupHistoryTest, MakeDefaultWidgetNamesLayersLinksAndReusesTheOpenPopup)
{
	EXPECT_EQ(AwUI::WidgetNameFromPath("WidgetBlueprint'/Game/UI/MainMenu/Store/WL_SummonEquip.WL_SummonEquip_C'"), FString("WL_SummonEquip"));
	UUITestPopup* A = Open(PopupAPath);
	ASSERT_NE(A, nullptr);
	EXPECT_EQ(A->WidgetName, FName("WL_TestA"));
	EXPECT_EQ(FWidgetViewport::Get().GetZOrder(A), UILayer::Default) << "z-order 0 is the popup's own layer";
	UUITestPopup* B = Open(PopupBPath, A);
	ASSERT_NE(B, nullptr);
	EXPECT_EQ(FWidgetViewport::Get().GetZOrder(B), 8);
	EXPECT_EQ(B->GetBeforeWidget(), A);

	// A second request gives the same popup: not re-added, re-layered or re-linked.
	EXPECT_EQ(Open(PopupBPath, nullptr, 20), B);
	EXPECT_EQ(FWidgetViewport::Get().GetZOrder(B), 8);
	EXPECT_EQ(B->GetBeforeWidget(), A);
	EXPECT_EQ(History()->GetPopupCount(), 2);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName("WL_TestB")), B);
	EXPECT_TRUE(UI()->isPopupOpen());

	// A non-zero z-order wins; a user widget that is no screen, or a path that does not load, gives null.
	B->Close(true);
	// B was closed just before, so the same path now makes a new object, and the 12 passed here
	// replaces the popup's own layer 8.
	UUITestPopup* B2 = Open(PopupBPath, nullptr, 12);
	ASSERT_NE(B2, nullptr);
	EXPECT_NE(B2, B) << "a closed popup is not reopened";
	EXPECT_EQ(FWidgetViewport::Get().GetZOrder(B2), 12);
	EXPECT_EQ(UI()->MakeDefaultWidget(PlainPath, nullptr, 0), nullptr);
	EXPECT_EQ(UI()->MakeDefaultWidget("WidgetBlueprint'/Game/UI/Test/WL_None.WL_None_C'", nullptr, 0), nullptr);
	EXPECT_EQ(History()->GetPopupCount(), 2);
}

TEST_F(FPopupHistoryTest, StackOperations)
{
	UUITestPopup* A = Open(PopupAPath);
	UUITestPopup* B = Open(PopupBPath, A);
	ASSERT_TRUE(A && B);
	UCtrl_PopupHistory* H = History();
	struct FCase
	{
		int32 Index;
		UBaseUIWidget* Expected;
	};
	// With A and B listed, -1 means the last one, B. Other negative indices do not count back from
	// the end: -2 gives null, as does 2, one past the end.
	for (const FCase& Case : {FCase{-1, B}, FCase{0, A}, FCase{1, B}, FCase{2, nullptr}, FCase{-2, nullptr}})
	{
		EXPECT_EQ(H->GetWidget(Case.Index), Case.Expected) << Case.Index;
	}
	H->PushUIWidget(A);
	EXPECT_EQ(H->GetPopupCount(), 2) << "a popup is listed once, where it first was";
	EXPECT_EQ(H->GetWidget(0), A);

	// Two popups of one name: the lower is found. Remove in the middle keeps the order.
	UUITestPopup* A2 = NewObject<UUITestPopup>(GI());
	A2->SetWidgetName(FName("WL_TestA"));
	H->PushUIWidget(A2);
	EXPECT_EQ(H->GetWidgetByName(FName("WL_TestA")), A);
	H->Remove(B, false);
	EXPECT_TRUE(B->isClose);
	EXPECT_FALSE(B->IsInViewport());
	EXPECT_EQ(H->GetWidget(0), A);
	// A2 was at index 2 and moves down to 1 once B has left the middle.
	EXPECT_EQ(H->GetWidget(1), A2);
	UUITestPopup* Stray = NewObject<UUITestPopup>(GI());
	H->Remove(Stray, false);
	EXPECT_FALSE(Stray->isClose) << "a popup not listed is left alone";

	// Restart empties without closing.
	H->Restart(nullptr);
	EXPECT_EQ(H->GetPopupCount(), 0);
	EXPECT_TRUE(A->IsInViewport());
	EXPECT_EQ(H->GetWidget(-1), nullptr);
	// Popping an empty history must simply return; there is no popup to close or opener to tell.
	H->PopLast(ECloseWidgetMessage::Refresh);
}

TEST_F(FPopupHistoryTest, CloseWidgetTellsTheOpenerAfterLeavingAndCloseHappensOnce)
{
	// Each message reaches one hook of the opener at most: Refresh its update, OK and Cancel their
	// own, and None no hook at all.
	const struct
	{
		ECloseWidgetMessage Message;
		int32 Updates, Oks, Cancels;
	} Cases[] = {
		{ECloseWidgetMessage::Refresh, 1, 0, 0},
		{ECloseWidgetMessage::OK, 0, 1, 0},
		{ECloseWidgetMessage::Cancel, 0, 0, 1},
		{ECloseWidgetMessage::None, 0, 0, 0},
	};
	UUITestPopup* A = Open(PopupAPath);
	ASSERT_NE(A, nullptr);
	for (const auto& Case : Cases)
	{
		// A stays open through the loop, so its counters are cleared before each close to count
		// that close alone.
		A->UpdateCount = A->OkCount = A->CancelCount = 0;
		UUITestPopup* B = Open(PopupBPath, A);
		ASSERT_NE(B, nullptr);
		FAudioRecorder::Get().Reset();
		History()->PopLast(Case.Message);
		EXPECT_EQ(A->UpdateCount, Case.Updates) << *EnumToString(Case.Message);
		EXPECT_EQ(A->OkCount, Case.Oks) << *EnumToString(Case.Message);
		EXPECT_EQ(A->CancelCount, Case.Cancels) << *EnumToString(Case.Message);
		EXPECT_FALSE(B->IsInViewport());
		EXPECT_EQ(B->OnCloseCount, 1);
		EXPECT_EQ(History()->GetWidget(-1), A);
		EXPECT_EQ(CountSounds("UI_Close"), 0) << "CloseWidget plays no sound";
	}

	// Close(true): once, with "UI_Close"; Exit after it and Exit under the lock do nothing.
	UUITestPopup* B = Open(PopupBPath, A);
	// While the lock is set, Exit leaves the popup in the viewport; the same call works as soon as
	// the lock is cleared.
	B->isLock = true;
	B->Exit();
	EXPECT_TRUE(B->IsInViewport());
	B->isLock = false;
	B->Exit();
	B->Exit();
	B->CloseWidget(ECloseWidgetMessage::Refresh);
	EXPECT_FALSE(B->IsInViewport());
	EXPECT_EQ(B->OnCloseCount, 1);
	// The recorder was last reset in the final table case, which played no closing sound, so this
	// one sound belongs to the first unlocked Exit.
	EXPECT_EQ(CountSounds("UI_Close"), 1);
	EXPECT_EQ(History()->GetPopupCount(), 1);
}

TEST_F(FPopupHistoryTest, TheBaseScreenNeitherAnimatesNorRedrawsItsOpenerOnLeaving)
{
	// A screen of the base class whose layout has a window named "canvas_Window": the base binds
	// nothing and moves nothing.
	Harness.WriteFile("Content/UI/Test/WL_TestW.json",
		R"({"Class": "UITestPopup", "Root": {"Type": "CanvasPanel", "Name": "Root", "Children": [{"Type": "CanvasPanel", "Name": "canvas_Window"}]}})");
	UUITestPopup* A = Open(PopupAPath);
	ASSERT_NE(A, nullptr);
	UUITestPopup* W = Open("WidgetBlueprint'/Game/UI/Test/WL_TestW.WL_TestW_C'", A);
	ASSERT_NE(W, nullptr);
	W->Tween_Appear();
	W->Tween_Disappear();
	EXPECT_FALSE(W->isLock) << "the base's leaving tween does not lock";
	EXPECT_FALSE(UBUITween::GetIsTweening(W)) << "the base's tweens do nothing";
	A->UpdateCount = 0;
	// Called directly, as if a leaving tween had ended. Unlike a close with Refresh, it must leave
	// the opener's update count at 0.
	W->Tween_DisappearOnComplete(nullptr);
	EXPECT_FALSE(W->IsInViewport());
	EXPECT_EQ(A->UpdateCount, 0) << "the end of a leaving tween only closes";

	// Exit closes at once, with no tween.
	UUITestPopup* W2 = Open("WidgetBlueprint'/Game/UI/Test/WL_TestW.WL_TestW_C'", A);
	ASSERT_NE(W2, nullptr);
	W2->Exit();
	EXPECT_FALSE(W2->IsInViewport());
	EXPECT_EQ(A->UpdateCount, 0);
}

TEST_F(FPopupHistoryTest, ScreenHooksAndTheAutoRunMessage)
{
	UUITestPopup* A = Open(PopupAPath);
	ASSERT_NE(A, nullptr);
	// This level does not reach the counted full update, while ReflashAll, sent to the top popup
	// through the manager, does.
	A->UpdateData_Level(EUpdateData_Level::Simple2);
	EXPECT_EQ(A->UpdateCount, 0);
	UI()->TopBaseUIWidget_UpdateData(EUpdateData_Level::ReflashAll);
	EXPECT_EQ(A->UpdateCount, 1);
	A->TabSelect_ = 1;
	A->SetTabCursor(3);
	// SetTabCursor passes 3 to the hook but does not store it: GetTabCursor still answers with
	// TabSelect_, which is 1.
	EXPECT_EQ(A->LastTab, 3);
	EXPECT_EQ(A->GetTabCursor(), 1);

	EXPECT_TRUE(A->isAutoRunFinish());
	EXPECT_EQ(A->RunMessage, ERunWidgetMessage::None);
	A->RunMessage = ERunWidgetMessage::AutoRun_05;
	A->CheckRunWidgetMessage();
	// The auto-run finishes after about one second. The steps are exact binary fractions, so the
	// checks fall at 0.96875 s and 1.03125 s without rounding.
	Harness.AdvanceSeconds(0.96875);
	EXPECT_FALSE(A->isAutoRunFinish());
	Harness.AdvanceSeconds(0.0625);
	EXPECT_EQ(A->RunMessage, ERunWidgetMessage::Finish);
	// Reading a finished run also clears it: the message goes from Finish back to None, and None
	// counts as finished too.
	EXPECT_TRUE(A->isAutoRunFinish());
	EXPECT_EQ(A->RunMessage, ERunWidgetMessage::None);
	EXPECT_TRUE(A->isAutoRunFinish());
}

TEST_F(FPopupHistoryTest, MoneyAndItemChangesAreMergedPerFrame)
{
	TArray<FString> Heard;
	UI()->MoneyCountChangeEvent_.AddLambda([&](EMoneyKind Kind) { Heard.Add("money " + EnumToString(Kind)); });
	UI()->ItemCountChangeEvent_.AddLambda([&](int32 Item) { Heard.Add(FString::Printf("item %d", Item)); });
	for (int32 Step = 0; Step < 10; ++Step)
	{
		UI()->OnUpdate_MoneyCountChange(EMoneyKind::GOLD);
	}
	for (int32 Step = 0; Step < 3; ++Step)
	{
		UI()->OnUpdate_ItemCountChange(1001);
	}
	UI()->OnUpdate_ItemCountChange(7);
	UI()->OnUpdate_MoneyCountChange(EMoneyKind::SAPPHIRE);
	UI()->Tick(0.f);
	// Ten gold changes give one call. Money comes before items although the sapphire change was
	// reported last, and item 1001 stays ahead of 7, so items are not sorted by id.
	EXPECT_EQ(Heard, TArray<FString>({"money GOLD", "money SAPPHIRE", "item 1001", "item 7"}));
	Heard.Empty();
	UI()->Tick(0.f);
	EXPECT_EQ(Heard.Num(), 0) << "nothing changed since";
	EXPECT_EQ(UI()->GetGradeText(1).ToString(), FString("D"));
	EXPECT_EQ(UI()->GetGradeText(7).ToString(), FString("SSS"));
	// Grades run from 1 to 7; a number on either side gives an empty text.
	EXPECT_TRUE(UI()->GetGradeText(0).IsEmpty());
	EXPECT_TRUE(UI()->GetGradeText(8).IsEmpty());
}
