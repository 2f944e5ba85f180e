/*
 * Checks the full-screen wait overlay: its moving marks, the question it raises when a wait lasts
 * too long, and the code each ending hands back. The fixture makes one overlay per test and binds
 * two callbacks, one counting repeats and one collecting end codes. The tests start waits, advance
 * the harness clock and answer the message box, then compare those two records with the overlay's
 * lock and visibility. The second test runs its cases on one overlay, so each case first clears
 * the wait left by the one before.
 */
#include "Ashenwarden/UI/Popup/PopupTestFixture.h"

#include "Ashenwarden/UI/Popup/WL_WaitLock.h"

namespace
{
	class FWaitOverlayTest : public FPopupTest
	{
	protected:
		// A skip in SetUp also keeps the test body from running, so the bodies can use Overlay
		// without a null check. The layout is copied ahead of the base set-up and of the widget
		// made from it.
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			CopyContent("UI/Common/WL_WaitLock.json");
			FPopupTest::SetUp();
			Overlay = Cast<UWL_WaitLock>(UI()->MakeUserWidget(UWL_WaitLock::ResourcePath, nullptr, true, UILayer::WaitLock));
			ASSERT_NE(Overlay, nullptr);
			Overlay->SetEvents(FSimpleDelegate::CreateLambda([this] { ++Repeats; }),
				FOnWaitLockEnd::CreateLambda([this](int32 Code) { Ends.Add(Code); }));
		}

		// Gives the index of the first visible mark, or -1 when none is lit.
		int32 LitMark() const
		{
			for (int32 Index = 0; Index < Overlay->WaitMarks.Num(); ++Index)
			{
				if (Overlay->WaitMarks[Index]->GetVisibility() == ESlateVisibility::Visible)
				{
					return Index;
				}
			}
			return -1;
		}
		bool QuestionOpen() const { return UMessageBoxWidget::IsOpen(); }
		void AnswerQuestion(bool bOk)
		{
			// The message box instance is dereferenced next, so a closed question must end this
			// helper first; the assert returns from here, not from the calling test.
			ASSERT_TRUE(QuestionOpen());
			(bOk ? UMessageBoxWidget::s_Instance->Button_Ok : UMessageBoxWidget::s_Instance->Button_Cancel)->Click();
		}

		UWL_WaitLock* Overlay = nullptr;
		int32 Repeats = 0;
		TArray<int32> Ends;
	};
}

// One mark at a time, moving on after more than 0.5 s; the question at the first frame past 5.0 s,
// with the count; a repeat while waiting keeps the time.
TEST_F(FWaitOverlayTest, MarksMoveAndTheQuestionComesPastFiveSeconds)
{
	EXPECT_EQ(Overlay->GetVisibility(), ESlateVisibility::Collapsed);
	Overlay->WaitRepeat();
	EXPECT_EQ(Overlay->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_EQ(LitMark(), 0);
	EXPECT_EQ(Repeats, 1);
	const struct
	{
		double Until; // seconds since the start
		int32 Lit;
	} Marks[] = {{0.45, 0}, {0.55, 1}, {1.1, 2}, {1.65, 3}, {2.2, 0}};
	double At = 0.0;
	for (const auto& Case : Marks)
	{
		// Until counts from the start, so each step advances by the difference: 0.45 to 0.55 is
		// 0.1 s. Mark 3 is followed by mark 0, as the marks go round in a ring.
		Harness.AdvanceSeconds(Case.Until - At);
		At = Case.Until;
		EXPECT_EQ(LitMark(), Case.Lit) << Case.Until;
	}
	Overlay->WaitRepeat();
	EXPECT_EQ(Repeats, 2);
	EXPECT_GT(Overlay->WaitTime, 2.0f) << "a repeat keeps the wait's time";
	// At is 2.2 here, so this brings the wait to 4.9 s and the next 0.2 s carries it past 5.0.
	Harness.AdvanceSeconds(4.9 - At);
	EXPECT_FALSE(QuestionOpen());
	EXPECT_TRUE(Overlay->IsLocked());
	Harness.AdvanceSeconds(0.2);
	ASSERT_TRUE(QuestionOpen());
	EXPECT_EQ(UMessageBoxWidget::s_Instance->txt_Description->GetText().ToString(), FString("Waiting Repeat Count = 2"));
	EXPECT_FALSE(Overlay->IsLocked());
	EXPECT_EQ(Overlay->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_TRUE(Ends.IsEmpty());
}

// How a wait ends, and the code its end callback gets.
TEST_F(FWaitOverlayTest, EachEndingAndItsCode)
{
	enum class EAct { Start, Stop, EndOk, Button, TimeOut, RetryOk, RetryCancel };
	const struct
	{
		const char* Name;
		TArray<EAct> Acts;
		TArray<int32> Ends;
		int32 Repeats;
		bool bLocked;
	} Cases[] = {
		{"stopped", {EAct::Start, EAct::Stop}, {UWL_WaitLock::WaitCancelled}, 1, false},
		{"ended by the caller", {EAct::Start, EAct::EndOk}, {0}, 1, false},
		{"full-screen button: silent", {EAct::Start, EAct::Button}, {}, 1, false},
		{"timed out, cancelled", {EAct::Start, EAct::TimeOut, EAct::RetryCancel}, {UWL_WaitLock::WaitCancelled}, 1, false},
		{"timed out, waits again", {EAct::Start, EAct::TimeOut, EAct::RetryOk}, {}, 2, true},
		{"five waits, then gives up",
			{EAct::Start, EAct::TimeOut, EAct::RetryOk, EAct::TimeOut, EAct::RetryOk, EAct::TimeOut, EAct::RetryOk, EAct::TimeOut,
				EAct::RetryOk, EAct::TimeOut, EAct::RetryOk},
			{UWL_WaitLock::WaitGaveUp}, 5, false},
		// The sixth start is a new wait: it runs (no give-up); the end unbound the repeat callback.
		{"a new wait after an end counts afresh",
			{EAct::Start, EAct::Start, EAct::Start, EAct::Start, EAct::Start, EAct::Stop, EAct::Start}, {UWL_WaitLock::WaitCancelled}, 5, true},
	};
	for (const auto& Case : Cases)
	{
		Repeats = 0;
		Ends.Reset();
		// The button ends a wait without an end code, so a case that was left locked adds nothing
		// to Ends. The callbacks are bound again because other endings drop them.
		Overlay->Button_Clicked();
		Overlay->SetEvents(FSimpleDelegate::CreateLambda([this] { ++Repeats; }),
			FOnWaitLockEnd::CreateLambda([this](int32 Code) { Ends.Add(Code); }));
		for (EAct Act : Case.Acts)
		{
			switch (Act)
			{
			case EAct::Start:
				Overlay->WaitRepeat();
				break;
			case EAct::Stop:
				Overlay->WaitStop();
				break;
			case EAct::EndOk:
				Overlay->WaitEnd(0);
				break;
			case EAct::Button:
				EXPECT_EQ(Tap(Overlay->btn_Button), "released and clicked") << Case.Name;
				break;
			case EAct::TimeOut:
				Harness.AdvanceSeconds(5.1);
				break;
			case EAct::RetryOk:
				AnswerQuestion(true);
				break;
			case EAct::RetryCancel:
				AnswerQuestion(false);
				break;
			}
		}
		EXPECT_EQ(Ends, Case.Ends) << Case.Name;
		// In the five-wait case the start and four retries each call the repeat callback; the
		// fifth retry gives up without calling it, hence 5 and not 6.
		EXPECT_EQ(Repeats, Case.Repeats) << Case.Name;
		EXPECT_EQ(Overlay->IsLocked(), Case.bLocked) << Case.Name;
		EXPECT_EQ(Overlay->GetVisibility() == ESlateVisibility::Visible, Case.bLocked) << Case.Name;
		if (Case.Acts.Last() == EAct::Button)
		{
			EXPECT_TRUE(Overlay->EndEvent.IsBound()) << Case.Name << ": the button unbinds nothing";
		}
	}
}
