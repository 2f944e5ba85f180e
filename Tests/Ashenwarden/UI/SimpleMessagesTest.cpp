// The fading and tap-to-close messages: each close path closes once; the tap-to-close kinds close on
// the next touch anywhere unless another widget took it first; the toast waits for a size, pops in,
// holds 3 s and fades in 51 steps of 0.02 s.
#include "UITestFixture.h"

#include "Ashenwarden/Control/Input/PreInputProcessor.h"
#include "Ashenwarden/UI/MW_SimpleMessages.h"
#include "Engine/Framework/SlateApplication.h"

namespace
{
	const char* BasePath = "/Game/UI/Common/MW_BaseSimpleMessage.MW_BaseSimpleMessage_C";
	const char* SimplePath = "/Game/UI/Common/MW_SimpleMessage.MW_SimpleMessage_C";
	const char* ExpSkillSimplePath = "/Game/UI/Common/MW_SimpleExpSkill.MW_SimpleExpSkill_C";
	const char* ExpSkillPath = "/Game/UI/Common/MW_ExpSkill.MW_ExpSkill_C";
	const char* ToastPath = "/Game/UI/Common/MW_SimpleMessageB.MW_SimpleMessageB_C";

	class FSimpleMessagesTest : public FUITest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			for (const char* Path : {"UI/Common/MW_BaseSimpleMessage.json", "UI/Common/MW_SimpleMessage.json", "UI/Common/MW_SimpleExpSkill.json",
					 "UI/Common/MW_ExpSkill.json", "UI/Common/MW_SimpleMessageB.json"})
			{
				CopyContent(Path);
			}
			FUITest::SetUp();
		}

		template <typename T>
		T* Show(const char* Path)
		{
			return Cast<T>(UI()->MakeUserWidget(Path, nullptr, true, 6));
		}

		void TouchDown() { FSlateApplication::Get().ProcessMouseButtonDownEvent(FPointerEvent(0, FVector2D(5.0, 5.0), true)); }
		void TouchUp() { FSlateApplication::Get().ProcessMouseButtonUpEvent(FPointerEvent(0, FVector2D(5.0, 5.0), true)); }
		// A touch that goes down, stays for one frame and lifts.
		void Tap()
		{
			TouchDown();
			Harness.RunFrames(1);
			TouchUp();
		}
	};
}

TEST_F(FSimpleMessagesTest, EachClosePathClosesOnceAndTheBackgroundPressIsHandled)
{
	enum class EPath { Background, Button, Touch };
	const struct
	{
		const char* Path;
		EPath First;
		bool bTouchCloses;
	} Cases[] = {
		{BasePath, EPath::Background, false},
		{BasePath, EPath::Button, false},
		{SimplePath, EPath::Background, true},
		{SimplePath, EPath::Touch, true},
		{ExpSkillSimplePath, EPath::Touch, true},
		{ExpSkillSimplePath, EPath::Button, true},
	};
	for (const auto& Case : Cases)
	{
		UMW_BaseSimpleMessage* Message = Show<UMW_BaseSimpleMessage>(Case.Path);
		ASSERT_NE(Message, nullptr) << Case.Path;
		EXPECT_TRUE(Message->bIsOpen);
		Harness.RunFrames(1);
		ASSERT_TRUE(Message->IsInViewport());
		switch (Case.First)
		{
		case EPath::Background: EXPECT_TRUE(Message->img_Back->MouseButtonDown().IsEventHandled()) << "handled"; break;
		case EPath::Button: EXPECT_TRUE(Message->btn_Back->Click()); break;
		case EPath::Touch: Tap(); break;
		}
		EXPECT_FALSE(Message->IsInViewport()) << Case.Path;
		EXPECT_FALSE(Message->bIsOpen);

		// Shown again by other code: the message stays closed for every later close path.
		Message->AddToViewport(6);
		Message->btn_Back->Click();
		Tap();
		EXPECT_TRUE(Message->IsInViewport()) << "closes once: " << Case.Path;
		Message->RemoveFromParent();
	}

	// Without a touch nothing closes; the plain message ignores touches.
	UMW_BaseSimpleMessage* Plain = Show<UMW_BaseSimpleMessage>(BasePath);
	Harness.RunFrames(1);
	Tap();
	EXPECT_TRUE(Plain->IsInViewport());
}

TEST_F(FSimpleMessagesTest, ATouchReachesTheFirstAskerOnly)
{
	FPreInputProcessor* Processor = FPreInputProcessor::Get();
	ASSERT_NE(Processor, nullptr) << "the game instance's pre-processor";
	UMW_SimpleMessage* Message = Show<UMW_SimpleMessage>(SimplePath);
	ASSERT_NE(Message, nullptr);
	Harness.RunFrames(1);

	TouchDown();
	EXPECT_TRUE(Processor->isTouchDown()) << "another widget asks first";
	Harness.RunFrames(1);
	TouchUp();
	EXPECT_TRUE(Message->IsInViewport()) << "the touch was taken";

	// Two messages, one touch: only the one that ticks first closes.
	UMW_SimpleMessage* Second = Show<UMW_SimpleMessage>(SimplePath);
	Harness.RunFrames(1);
	Tap();
	EXPECT_EQ(int32(Message->IsInViewport()) + int32(Second->IsInViewport()), 1);
	Tap();
	EXPECT_FALSE(Message->IsInViewport() || Second->IsInViewport());
}

TEST_F(FSimpleMessagesTest, ExpSkillClosesOnItsBackButtonEveryTimeItIsShown)
{
	UMW_ExpSkill* Exp = Show<UMW_ExpSkill>(ExpSkillPath);
	ASSERT_NE(Exp, nullptr);
	for (int32 Round = 0; Round < 3; ++Round)
	{
		Harness.RunFrames(1);
		ASSERT_TRUE(Exp->IsInViewport());
		EXPECT_TRUE(Exp->btn_Back->Click());
		EXPECT_FALSE(Exp->IsInViewport()) << Round;
		EXPECT_EQ(Exp->btn_Back->OnClicked.Num(), 1) << "one binding however often it is constructed";
		Exp->AddToViewport(6);
	}
}

TEST_F(FSimpleMessagesTest, ToastWaitsForASizeThenPopsInHoldsAndFadesIn51Steps)
{
	UMW_SimpleMessageB* Toast = Show<UMW_SimpleMessageB>(ToastPath);
	ASSERT_NE(Toast, nullptr);
	EXPECT_EQ(Toast->GetRenderOpacity(), 0.f);
	Harness.RunFrames(10);
	EXPECT_FALSE(Toast->bPositioned) << "no text: no size yet";
	EXPECT_EQ(Toast->GetRenderOpacity(), 0.f);

	Toast->txt_Message->SetText(FText::FromString(TEXT("Saved")));
	Harness.RunFrames(2);
	ASSERT_TRUE(Toast->bPositioned);
	EXPECT_EQ(Toast->GetRenderOpacity(), 1.f);
	EXPECT_EQ(Toast->FadeOpacity, 1.f);
	EXPECT_LT(Toast->RenderTransform.Scale.X, 1.0) << "popping in";
	Harness.AdvanceSeconds(0.25);
	EXPECT_EQ(Toast->RenderTransform.Scale, FVector2D(1.0, 1.0));

	// Hold: 3 s from placement (about 2.7 s left), then one step per 0.02 s.
	Harness.AdvanceSeconds(2.6);
	EXPECT_EQ(Toast->GetRenderOpacity(), 1.f) << "still holding";
	Harness.AdvanceSeconds(0.5);
	EXPECT_LT(Toast->GetRenderOpacity(), 1.f) << "fading";
	EXPECT_TRUE(Toast->IsInViewport());
	Harness.AdvanceSeconds(1.2);
	EXPECT_FALSE(Toast->IsInViewport()) << "gone after about one second of fade";
	EXPECT_EQ(Toast->FadeOpacity, 0.f);

	// The single-precision ladder reaches 0 on the 51st step, not the 50th.
	UMW_SimpleMessageB* Steps = NewObject<UMW_SimpleMessageB>(GI());
	Steps->FadeOpacity = 1.f;
	int32 Count = 0;
	while (Steps->FadeOpacity > 0.f && Count < 100)
	{
		Steps->RunFadeOut();
		++Count;
	}
	EXPECT_EQ(Count, 51);
}

TEST_F(FSimpleMessagesTest, ToastPositionIsKeptOnScreen)
{
	const FVector2D Screen(1000.0, 600.0);
	const struct
	{
		FVector2D Target;
		FVector2D Size;
		FVector2D Expected;
	} Cases[] = {
		{{0, 0}, {200, 100}, {0, 0}},
		{{-450, 0}, {200, 100}, {-400, 0}},     // the left edge comes back
		{{450, 280}, {200, 100}, {400, 250}},   // the right and bottom edges come back
		{{0, -400}, {200, 100}, {0, -250}},
		{{0, 0}, {1200, 100}, {-100, 0}},       // wider than the screen: the far edge wins
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(UMW_SimpleMessageB::ClampToScreen(Case.Target, Case.Size, Screen), Case.Expected)
			<< Case.Target.X << "," << Case.Target.Y << " size " << Case.Size.X;
	}
}
