// The flipbook asset, the curve sequence on the simulated clock and the flipbook widget playing one.
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/PaperFlipbook.h"
#include "Engine/Platform/PlatformClock.h"
#include "Engine/UMG/CurveSequence.h"
#include "Engine/UMG/Flipbook.h"
#include "Engine/UMG/UMGTestTypes.h"

// Counts presses handed to it.
class UUMGTestFlipbookOwner : public UObject
{
	AW_CLASS(UUMGTestFlipbookOwner, UObject)

public:
	int32 Presses = 0;
	FEventReply OnDown(FGeometry, const FPointerEvent&)
	{
		// The count shows that the handler ran, and the handled reply shows that its answer got
		// back to the caller.
		++Presses;
		return FEventReply::Handled();
	}
};

namespace
{
	// Moves the simulated clock on; no test here waits for real time.
	void Advance(double Seconds) { FPlatformClock::Get().Advance(Seconds); }

	class FFlipbookTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			FWidgetLayouts::Reset();
			Harness.AddMap("Login", R"({"Actors": []})");
			Harness.WriteFile("Content/UI/Fx/TX.json", R"({"Class": "Texture2D", "SizeX": 256, "SizeY": 256})");
			Harness.WriteFile("Content/UI/Fx/S_Big.json",
				R"({"Class": "PaperSprite", "SourceTexture": "/Game/UI/Fx/TX", "SourceDimension": {"X": 64, "Y": 32}})");
			// Starts at X 64, where the big sprite's area ends. The two sizes differ so that a
			// test can tell the frames apart by size as well as by name.
			Harness.WriteFile("Content/UI/Fx/S_Small.json",
				R"({"Class": "PaperSprite", "SourceTexture": "/Game/UI/Fx/TX", "SourceUV": {"X": 64, "Y": 0}, "SourceDimension": {"X": 16, "Y": 16}})");
			// Two key frames: the big sprite for 2 frames, the small one for 2; 4 frames at 4 per second.
			Harness.WriteFile("Content/UI/Fx/FB_Spark.json", R"({"Class": "PaperFlipbook", "FramesPerSecond": 4,
				"KeyFrames": [{"Sprite": "/Game/UI/Fx/S_Big", "FrameRun": 2}, {"Sprite": "/Game/UI/Fx/S_Small", "FrameRun": 2}]})");
			// The key frames leave out FrameRun, and the rate of 0 gives no time per frame.
			Harness.WriteFile("Content/UI/Fx/FB_Still.json", R"({"Class": "PaperFlipbook", "FramesPerSecond": 0,
				"KeyFrames": [{"Sprite": "/Game/UI/Fx/S_Small"}, {"Sprite": "/Game/UI/Fx/S_Big"}]})");
			ASSERT_TRUE(Harness.Boot());
			Spark = LoadObject<UPaperFlipbook>(nullptr, TEXT("/Game/UI/Fx/FB_Spark"));
			ASSERT_NE(Spark, nullptr);
		}
		void TearDown() override { FWidgetLayouts::Reset(); }

		// A flipbook widget as the root of a user widget in the viewport.
		UFlipbook* Show(UPaperFlipbook* Book)
		{
			Root = CreateWidget<UUserWidget>(Harness.GetWorld());
			UFlipbook* Widget = NewObject<UFlipbook>(Root);
			// Set directly on the field before the widget is shown; the Slate flipbook made on
			// showing picks it up from there.
			Widget->Animation = Book;
			Root->SetRootWidget(Widget);
			Root->AddToViewport(0);
			return Widget;
		}

		FEngineTestHarness Harness;
		UPaperFlipbook* Spark = nullptr;
		UUserWidget* Root = nullptr;
	};
}

TEST_F(FFlipbookTest, TheAssetCountsItsFramesAndAnswersTheSpriteOfATime)
{
	// Runs of 2 + 2 make 4 frames, and 4 frames at 4 per second last 1 second.
	EXPECT_EQ(Spark->GetNumFrames(), 4);
	EXPECT_FLOAT_EQ(Spark->GetTotalDuration(), 1.f);
	const struct
	{
		float Time;
		bool bClamp;
		const char* Sprite;
	} Cases[] = {
		{0.f, false, "S_Big"},
		{0.5f, false, "S_Big"},  // the end of the first run still shows it
		{0.51f, false, "S_Small"},
		{1.f, false, "S_Small"},
		{7.f, false, "S_Small"},  // past the end: the last key frame
		{-0.1f, false, nullptr},  // before the start, unclamped: none
		{-0.1f, true, "S_Big"},
	};
	for (const auto& Case : Cases)
	{
		const UPaperSprite* Sprite = Spark->GetSpriteAtTime(Case.Time, Case.bClamp);
		// A null sprite is compared as an empty name, so the cases that expect none need no branch
		// of their own.
		EXPECT_EQ(Sprite ? Sprite->GetName() : FString(), FString(Case.Sprite ? Case.Sprite : "")) << "at " << Case.Time;
	}
	// Counting by frame differs from asking by time: frames 0 and 1 are the big sprite, so frame 2
	// is already the small one, though time 0.5 still gives the big one. An index past the end
	// gives null, where a time past the end gives the last key frame.
	EXPECT_EQ(Spark->GetSpriteAtFrame(2)->GetName(), FString("S_Small"));
	EXPECT_EQ(Spark->GetSpriteAtFrame(4), nullptr);

	// A rate of 0: no length, the first key frame at every time; no key frames: no sprite.
	const UPaperFlipbook* Still = LoadObject<UPaperFlipbook>(nullptr, TEXT("/Game/UI/Fx/FB_Still"));
	ASSERT_NE(Still, nullptr);
	EXPECT_EQ(Still->GetTotalDuration(), 0.f);
	EXPECT_EQ(Still->GetSpriteAtTime(5.f)->GetName(), FString("S_Small"));
	EXPECT_EQ(NewObject<UPaperFlipbook>()->GetSpriteAtTime(0.f), nullptr);
}

TEST_F(FFlipbookTest, ACurveSequenceRunsOnTheSimulatedClock)
{
	FCurveSequence Sequence;
	// The curve starts at 0.5 and lasts 1 second, so the sequence is 1.5 seconds long.
	const FCurveHandle Fade = Sequence.AddCurve(0.5f, 1.f, ECurveEaseFunction::Linear);
	EXPECT_FLOAT_EQ(Sequence.GetLength(), 1.5f);
	EXPECT_FALSE(Sequence.IsPlaying());

	Sequence.Play();
	EXPECT_TRUE(Sequence.IsPlaying());
	Advance(0.25);
	EXPECT_FLOAT_EQ(Fade.GetLerp(), 0.f) << "before its start";
	// The sequence is now at 1.0, which is (1.0 - 0.5) / 1 = 0.5 of the curve.
	Advance(0.75);
	EXPECT_NEAR(Fade.GetLerp(), 0.5f, 1e-4);

	Sequence.Pause();
	Advance(10.0);
	EXPECT_FALSE(Sequence.IsPlaying());
	EXPECT_NEAR(Fade.GetLerp(), 0.5f, 1e-4) << "paused where it was";
	Sequence.Resume();
	// Goes on from 1.0, not from the clock's time: 1.25 gives (1.25 - 0.5) / 1 = 0.75. The 10
	// paused seconds do not count.
	Advance(0.25);
	EXPECT_NEAR(Fade.GetLerp(), 0.75f, 1e-4);

	Sequence.Reverse();
	// Runs back from 1.25 to 0.75, which is a quarter of the curve.
	Advance(0.5);
	EXPECT_NEAR(Fade.GetLerp(), 0.25f, 1e-4) << "back the way it came";
	Advance(5.0);
	EXPECT_FLOAT_EQ(Fade.GetLerp(), 0.f);
	EXPECT_FALSE(Sequence.IsPlaying()) << "a reversed run ends at the start";

	// Looping wraps; not looping stays at the end.
	Sequence.Play(true);
	// 2.5 seconds into a loop of 1.5 is 1.0 into the second round, so the curve is at 0.5 again.
	Advance(1.5 + 1.0);
	EXPECT_NEAR(Fade.GetLerp(), 0.5f, 1e-4);
	EXPECT_TRUE(Sequence.IsPlaying());
	// Play starts over from the beginning, and 3 seconds are more than the 1.5 it needs to finish.
	Sequence.Play(false);
	Advance(3.0);
	EXPECT_TRUE(Sequence.IsAtEnd());
	EXPECT_FALSE(Sequence.IsPlaying());
	EXPECT_FLOAT_EQ(Fade.GetLerp(), 1.f);

	const FCurveSequence Eased(0.f, 1.f, ECurveEaseFunction::CubicIn);
	// Cubic ease-in is the cube of the time: 0.5 * 0.5 * 0.5 = 0.125.
	EXPECT_FLOAT_EQ(FCurveSequence::ApplyEasing(0.5f, ECurveEaseFunction::CubicIn), 0.125f);
	EXPECT_FLOAT_EQ(Eased.GetLerp(), 0.f) << "not started";
}

TEST_F(FFlipbookTest, TheWidgetPlaysItsFlipbookFrameByFrameAndRestartsAsItsSettersSay)
{
	UFlipbook* Widget = Show(Spark);
	SFlipbook* Slate = Widget->GetSlateFlipbook();
	ASSERT_NE(Slate, nullptr);
	EXPECT_TRUE(Widget->IsPlaying());
	EXPECT_TRUE(Widget->IsLooping());
	EXPECT_FLOAT_EQ(Widget->GetDuration(), 1.f);
	EXPECT_EQ(Widget->ComputeDesiredSize(), FVector2D(64.0, 32.0));

	// 0.75 seconds at 4 frames per second is frame 3, in the small sprite's run.
	Advance(0.75);
	EXPECT_EQ(Slate->GetCurrentSprite()->GetName(), FString("S_Small"));
	EXPECT_EQ(Slate->GetCurrentSpriteSize(), FVector2D(16.0, 16.0)) << "each frame at its own size";
	EXPECT_EQ(Widget->ComputeDesiredSize(), FVector2D(64.0, 32.0)) << "the desired size stays frame 0's";

	// The same flipbook again does not restart it; null always clears and restarts.
	Widget->SetAnimation(Spark);
	// A restart would show S_Big here, since the clock has not moved since the call.
	EXPECT_EQ(Slate->GetCurrentSprite()->GetName(), FString("S_Small"));
	Widget->SetAnimation(nullptr);
	EXPECT_EQ(Slate->GetCurrentSprite(), nullptr);
	EXPECT_FLOAT_EQ(Widget->GetDuration(), 0.f);
	EXPECT_FLOAT_EQ(Slate->GetSequence().GetLength(), 1.f) << "a 1-second curve without a flipbook";
	EXPECT_EQ(Widget->ComputeDesiredSize(), FVector2D(0.0, 0.0));

	// Play after Pause goes on from the paused frame; Play while playing restarts.
	Widget->SetAnimation(Spark);
	Advance(0.75);
	// Pausing in the small sprite's run makes the two cases distinct: going on shows S_Small,
	// starting over shows S_Big.
	Widget->Pause();
	Advance(0.5);
	EXPECT_FALSE(Widget->IsPlaying());
	Widget->Play();
	EXPECT_EQ(Slate->GetCurrentSprite()->GetName(), FString("S_Small"));
	Widget->Play();
	EXPECT_EQ(Slate->GetCurrentSprite()->GetName(), FString("S_Big"));

	// SetLooping restarts without changing Loop: the next show applies Loop again.
	Widget->SetLooping(false);
	EXPECT_FALSE(Widget->IsLooping());
	// Three seconds are several times the 1-second run, so a flipbook that still looped would be
	// playing.
	Advance(3.0);
	EXPECT_FALSE(Widget->IsPlaying());
	EXPECT_EQ(Slate->GetCurrentSprite()->GetName(), FString("S_Small")) << "a finished run stays at its end";
	// Removal drops the Slate flipbook. The playing state and source are read from it, so without
	// it they answer false and null even though the widget still exists.
	Root->RemoveFromParent();
	EXPECT_EQ(Widget->GetSlateFlipbook(), nullptr);
	EXPECT_FALSE(Widget->IsPlaying());
	EXPECT_EQ(Widget->GetSourceFlipbook(), nullptr);
	// Showing the widget again makes a new Slate flipbook from the widget's own fields, and Loop
	// was never changed from true.
	Root->AddToViewport(0);
	EXPECT_TRUE(Widget->IsLooping());
}

TEST_F(FFlipbookTest, ALayoutNamesTheFlipbookByPathAndPressesReachOnlyABoundHandler)
{
	Harness.WriteFile("Content/UI/Test/WS_Fx.json",
		R"({"Class": "UserWidget", "Root": {"Type": "Flipbook", "Name": "fb_Spark", "AnimationAsset": "/Game/UI/Fx/FB_Spark", "Loop": false}})");
	UClass* Class = FWidgetLayouts::LoadWidgetClass(TEXT("/Game/UI/Test/WS_Fx"));
	ASSERT_NE(Class, nullptr);
	UUserWidget* Widget = CreateWidget<UUserWidget>(Harness.GetWorld(), Class);
	ASSERT_NE(Widget, nullptr);
	Widget->AddToViewport(0);
	UFlipbook* Flipbook = Cast<UFlipbook>(Widget->GetRootWidget());
	ASSERT_NE(Flipbook, nullptr);
	// The path resolves to the very object the fixture loaded, not to a second copy.
	EXPECT_EQ(Flipbook->GetSourceFlipbook(), Spark);
	EXPECT_FALSE(Flipbook->IsLooping());

	EXPECT_FALSE(Flipbook->MouseButtonDown().IsEventHandled()) << "unbound: the press goes on below";
	UUMGTestFlipbookOwner* Owner = NewObject<UUMGTestFlipbookOwner>(Harness.GetWorld());
	Flipbook->OnMouseButtonDownEvent.BindUObject(Owner, &UUMGTestFlipbookOwner::OnDown);
	EXPECT_TRUE(Flipbook->MouseButtonDown().IsEventHandled());
	EXPECT_EQ(Owner->Presses, 1);
	// The delegate is still bound, but its object is marked as garbage, so the press must come
	// back unhandled, as it did before binding.
	Owner->MarkAsGarbage();
	EXPECT_FALSE(Flipbook->MouseButtonDown().IsEventHandled()) << "the handler's object is gone";
}
