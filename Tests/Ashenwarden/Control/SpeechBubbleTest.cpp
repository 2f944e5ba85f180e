// The speech bubble's timing: the first-look delays of the dungeon and magic hints, a shown line's
// ten seconds and its cool-down, and silence without a hero.
#include "FeedbackTestFixture.h"

#include "Ashenwarden/Control/Feedback/SpeechBubble.h"
#include "Engine/Core/DateTime.h"
#include "Engine/Core/Timespan.h"

namespace
{
	// Builds the bubble without a widget layout, so the text block is assigned by hand, and before
	// NativeOnInitialized runs, since the first delays are set by then.
	class SpeechBubbleTest : public FeedbackTest
	{
	protected:
		void SetUp() override
		{
			FeedbackTest::SetUp();
			Bubble = NewObject<USpeechBubble>(World);
			Bubble->TextDesc = NewObject<UTextBlock>(Bubble);
			Bubble->NativeOnInitialized();
		}
		// Gives the real UTC seconds left until a state's end time. The result is negative once
		// that time has passed.
		double SecondsUntil(ESpeechState State) const
		{
			return double(Bubble->GetEndStateTicks(State) - FDateTime::UtcNow().GetTicks()) / double(ETimespan::TicksPerSecond);
		}
		USpeechBubble* Bubble = nullptr;
	};
}

TEST_F(SpeechBubbleTest, TheDungeonAndMagicHintsWaitTheirFirstDelaysWhileTheOthersMayComeAtOnce)
{
	const ESpeechState Dungeons[] = {ESpeechState::SubjugationChallenge, ESpeechState::Dungeon_Gold, ESpeechState::Dungeon_Defense,
		ESpeechState::Dungeon_Dragon, ESpeechState::Dungeon_PVP};
	for (ESpeechState State : Dungeons)
	{
		// The delay has been running since SetUp, so the lower bound leaves a tenth of a second
		// for the time that has gone by since.
		EXPECT_GE(SecondsUntil(State), 9.9) << int32(State);
		EXPECT_LE(SecondsUntil(State), 500.0) << int32(State);
	}
	EXPECT_GE(SecondsUntil(ESpeechState::MagicPowerExplanation), 9.9);
	EXPECT_LE(SecondsUntil(ESpeechState::MagicPowerExplanation), 50.0);
	const ESpeechState AtOnce[] = {ESpeechState::NeedToAccuracy, ESpeechState::NeedToAttackPower, ESpeechState::NeedToMP, ESpeechState::EquipSkill,
		ESpeechState::NeedToHP, ESpeechState::OccupationSuccess};
	for (ESpeechState State : AtOnce)
	{
		// An end time of 0 ticks lies far in the past, so nothing holds these lines back.
		EXPECT_EQ(Bubble->GetEndStateTicks(State), 0) << int32(State);
	}
	EXPECT_EQ(Bubble->GetState(), ESpeechState::None);
	EXPECT_FLOAT_EQ(Bubble->GetRenderOpacity(), 0.0f);
}

TEST_F(SpeechBubbleTest, AShownLineStaysTenSecondsAndStartsItsCoolDown)
{
	struct FCase
	{
		ESpeechState State;
		int32 CoolDown;
	};
	const FCase Cases[] = {{ESpeechState::NeedToAccuracy, 60}, {ESpeechState::NeedToAttackPower, 600}, {ESpeechState::NeedToMP, 120},
		{ESpeechState::EquipSkill, 120}, {ESpeechState::OccupationSuccess, 60}, {ESpeechState::Dungeon_PVP, 600}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(int32(Case.State));
		// SetState does not ask whether the state's end time has passed: Dungeon_PVP is still
		// inside its first delay here and is shown all the same.
		Bubble->SetState(Case.State);
		EXPECT_EQ(Bubble->GetState(), Case.State);
		EXPECT_FLOAT_EQ(Bubble->GetRenderOpacity(), 1.0f);
		EXPECT_NEAR(SecondsUntil(Case.State), double(Case.CoolDown), 0.01);
		// Nine ticks of 1 s leave the line up; 1.5 s more makes 10.5 and takes it down. The
		// display time counts tick lengths, while the cool-down counts the real clock and so
		// hardly moves during this loop.
		for (int32 I = 0; I < 9; ++I)
		{
			Bubble->NativeTick(FGeometry(), 1.0f);
		}
		EXPECT_EQ(Bubble->GetState(), Case.State);
		Bubble->NativeTick(FGeometry(), 1.5f);
		EXPECT_EQ(Bubble->GetState(), ESpeechState::None);
		EXPECT_FLOAT_EQ(Bubble->GetRenderOpacity(), 0.0f);
	}
	EXPECT_EQ(FEngineEventLog::Get().Count(USpeechBubble::RecordCategory), 6);
	Bubble->SetState(ESpeechState::None);
	EXPECT_FLOAT_EQ(Bubble->GetRenderOpacity(), 0.0f);
}

TEST_F(SpeechBubbleTest, WithoutAHeroTheBubbleStaysSilent)
{
	EXPECT_EQ(Bubble->GetSuggestion(), ESpeechState::None);
	for (int32 I = 0; I < 25; ++I)
	{
		// Twenty-five seconds of ticks is well over the ten a line stays, and no line may have
		// come up by the end.
		Bubble->NativeTick(FGeometry(), 1.0f);
	}
	EXPECT_EQ(Bubble->GetState(), ESpeechState::None);
}
