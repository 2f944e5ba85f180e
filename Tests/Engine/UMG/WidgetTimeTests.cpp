/*
 * Checks how tweens and widget animations move as time passes. SetUp puts a popup in the viewport
 * and takes its title as the tween target; the tests then move time through Advance, one Pass per
 * step. After a known number of steps they compare render values, player time and callback counts,
 * so the expected numbers follow from durations counted in eighths of a second. Callbacks write to
 * locals by reference, so cases that share the popup reset or unbind before the next one.
 */
#include "Engine/UMG/UMGTestTypes.h"

namespace
{
	class FWidgetTimeTest : public FUMGTest
	{
	protected:
		void SetUp() override
		{
			FUMGTest::SetUp();
			Popup = CreateWidget<UUMGTestPopup>(World, UUMGTestPopup::StaticClass(), FName("Popup"));
			Popup->AddToViewport(0);
			Target = Popup->txt_Title;
		}
		// Steps of 1/8 s: exact in float.
		void Advance(int32 Eighths)
		{
			for (int32 I = 0; I < Eighths; ++I)
			{
				Pass(0.125f);
			}
		}

		UUMGTestPopup* Popup = nullptr;
		UWidget* Target = nullptr;
	};

	struct FCompletionLog
	{
		TArray<FString> Events;
	};
}

TEST_F(FWidgetTimeTest, TweensEaseFromTheCurrentValueAfterTheirDelay)
{
	const struct
	{
		EBUIEasingType Easing;
		// X halfway through the one-second move to 100: Linear gives 50, InCubic 100 * 0.5^3 =
		// 12.5, OutCubic 100 * (1 - 0.5^3) = 87.5, OutCirc 100 * sqrt(1 - 0.5^2) = 86.60254.
		float AtHalf;
	} Cases[] = {{EBUIEasingType::Linear, 50.f}, {EBUIEasingType::InCubic, 12.5f}, {EBUIEasingType::OutCubic, 87.5f},
		{EBUIEasingType::OutCirc, 86.60254f}};
	for (const auto& Case : Cases)
	{
		// A tween starts from the value it finds, so the 100 left by the case before must be put
		// back to 0 first.
		Target->SetRenderTranslation(FVector2D(0.0, 0.0));
		Target->SetRenderOpacity(0.25f);
		UBUITween::Create(Target, 1.f, 0.25f).ToTranslation(FVector2D(100.0, 0.0)).ToOpacity(1.f).Easing(Case.Easing).Begin();
		Advance(2);
		EXPECT_EQ(Target->RenderTransform.Translation.X, 0.0) << "still in its delay";
		Advance(4);
		EXPECT_FLOAT_EQ(float(Target->RenderTransform.Translation.X), Case.AtHalf) << *EnumToString(Case.Easing);
		Advance(4);
		EXPECT_EQ(Target->RenderTransform.Translation.X, 100.0);
		EXPECT_EQ(Target->GetRenderOpacity(), 1.f);
		EXPECT_FALSE(UBUITween::GetIsTweening(Target));
	}
}

TEST_F(FWidgetTimeTest, CompletionRunsOnceAfterTheTargetAndDroppedTweensRunNone)
{
	enum class EDrop { None, Clear, NonAdditiveCreate, AdditiveCreate, WidgetGone };
	const struct
	{
		EDrop Drop;
		int32 Completions;
	} Cases[] = {{EDrop::None, 1}, {EDrop::Clear, 0}, {EDrop::NonAdditiveCreate, 0}, {EDrop::AdditiveCreate, 1}, {EDrop::WidgetGone, 0}};
	for (const auto& Case : Cases)
	{
		UImage* Image = NewObject<UImage>(Popup);
		int32 Completions = 0;
		float ScaleAtCompletion = 0.f;
		UBUITween::Create(Image, 0.5f).ToScale(FVector2D(2.0, 2.0))
			.OnComplete(FBUITweenSignature::CreateLambda([&](UWidget* W) { ++Completions; ScaleAtCompletion = float(W->RenderTransform.Scale.X); }))
			.Begin();
		Advance(1);
		switch (Case.Drop)
		{
		case EDrop::Clear: EXPECT_EQ(UBUITween::Clear(Image), 1); break;
		// A plain Create drops the running tween and its completion; the additive one below leaves
		// it running beside the new tween.
		case EDrop::NonAdditiveCreate: UBUITween::Create(Image, 0.5f).ToOpacity(0.f).Begin(); break;
		case EDrop::AdditiveCreate: UBUITween::Create(Image, 0.5f, 0.f, true).ToOpacity(0.f).Begin(); break;
		case EDrop::WidgetGone: Image->MarkAsGarbage(); break;
		default: break;
		}
		// One second: enough for the 0.375 s left of the first tween and for the whole 0.5 s of a
		// second one.
		Advance(8);
		EXPECT_EQ(Completions, Case.Completions) << int(Case.Drop);
		if (Completions > 0)
		{
			// The scale was read inside the callback, so 2 shows that the end value is set before
			// the completion runs.
			EXPECT_EQ(ScaleAtCompletion, 2.f);
		}
		UBUITween::Reset();
	}
}

TEST_F(FWidgetTimeTest, ACompletionThatStartsATweenOnTheSameWidgetKeepsIt)
{
	int32 Second = 0;
	UBUITween::Create(Target, 0.25f).ToOpacity(0.f)
		.OnComplete(FBUITweenSignature::CreateLambda([&](UWidget* W) {
			UBUITween::Create(W, 0.25f).ToOpacity(1.f).OnComplete(FBUITweenSignature::CreateLambda([&](UWidget*) { ++Second; })).Begin();
		}))
		.Begin();
	Advance(2);
	// The callback has already started the next tween, and 0 shows that it has not yet moved the
	// opacity.
	EXPECT_EQ(Target->GetRenderOpacity(), 0.f);
	EXPECT_TRUE(UBUITween::GetIsTweening(Target));
	Advance(2);
	EXPECT_EQ(Target->GetRenderOpacity(), 1.f);
	EXPECT_EQ(Second, 1);
	Advance(4);
	EXPECT_EQ(Second, 1);
}

TEST_F(FWidgetTimeTest, AnimationsPlayWithLoopsModesAndSpeedAndStopRaisesFinished)
{
	UWidgetAnimation* Anim = NewObject<UWidgetAnimation>(Popup, FName("FadeIn"));
	Anim->SetLength(0.5f);
	Popup->AddAnimation(Anim);
	const struct
	{
		int32 Loops;
		EUMGSequencePlayMode Mode;
		float Speed;
		// The animation lasts four steps: two loops take eight, double speed takes two, and
		// PingPong counts the way back as its second loop.
		int32 EighthsToFinish;  // 0: still playing after 16
		// Two steps are 0.25 s. Reverse has come down from 0.5 to 0.25 by then, and double speed
		// has reached the end at 0.5.
		float TimeAfterTwo;
	} Cases[] = {
		{1, EUMGSequencePlayMode::Forward, 1.f, 4, 0.25f},
		{2, EUMGSequencePlayMode::Forward, 1.f, 8, 0.25f},
		{1, EUMGSequencePlayMode::Forward, 2.f, 2, 0.5f},
		{1, EUMGSequencePlayMode::Reverse, 1.f, 4, 0.25f},
		{2, EUMGSequencePlayMode::PingPong, 1.f, 8, 0.25f},
		{0, EUMGSequencePlayMode::Forward, 1.f, 0, 0.25f},
	};
	for (const auto& Case : Cases)
	{
		int32 Finished = 0;
		Popup->BindToAnimationFinished(Anim, FWidgetAnimationDynamicEvent::CreateLambda([&] { ++Finished; }));
		UUMGSequencePlayer* Player = Popup->PlayAnimation(Anim, 0.f, Case.Loops, Case.Mode, Case.Speed);
		ASSERT_NE(Player, nullptr);
		Advance(2);
		EXPECT_FLOAT_EQ(Player->GetCurrentTime(), Case.TimeAfterTwo) << *EnumToString(Case.Mode) << Case.Loops;
		int32 Steps = 2;
		while (Finished == 0 && Steps < 16)
		{
			Advance(1);
			++Steps;
		}
		EXPECT_EQ(Finished == 0 ? 0 : Steps, Case.EighthsToFinish) << *EnumToString(Case.Mode) << Case.Loops;
		if (Finished == 0)
		{
			Popup->StopAnimation(Anim);
			EXPECT_EQ(Finished, 1) << "stopping raises the finished event";
		}
		EXPECT_FALSE(Popup->IsAnimationPlaying(Anim));
		// The bound lambda refers to this iteration's Finished, so it must be gone before the next
		// playback ends.
		Popup->UnbindAllFromAnimationFinished(Anim);
	}
	// Animations advance only while the widget ticks.
	UUMGSequencePlayer* Player = Popup->PlayAnimation(Anim);
	Popup->SetVisibility(ESlateVisibility::Collapsed);
	Advance(8);
	EXPECT_TRUE(Player->IsPlaying());
	EXPECT_EQ(Player->GetCurrentTime(), 0.f);
	EXPECT_EQ(Popup->PlayAnimation(nullptr), nullptr);
}
