/*
 * Boots the game for each test and drives its background music through the game instance, then
 * reads the outcome from the music actor's component and from the recorder's log of audio calls.
 * The recorder is shared by the process, so the fixture clears it after each boot and the counts
 * start at zero. The game instance holds the current name apart from the actor, and several cases
 * turn on the two getting out of step. The last case leaves the music and checks the per-frame
 * limits on battle sounds.
 */
#include <gtest/gtest.h>

#include "Ashenwarden/Core/QVAudio.h"
#include "Ashenwarden/Core/QVGameUtil.h"
#include "Support/QVGameTestHarness.h"
#include "Engine/Platform/AudioRecorder.h"

namespace
{
	class MusicTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// A fatal failure here keeps the test body from running, so the tests use GI() without
			// a null check.
			ASSERT_TRUE(Harness.BootGame());
			FAudioRecorder::Get().Reset();
		}

		UQVGameInstance* GI() const { return Harness.GetQVGameInstance(); }
		// Looked up afresh on each call, because the actor is made late and does not survive
		// travel; null while there is none.
		UAudioComponent* MusicComponent() const
		{
			AQVAudio* Audio = GI()->Audio.Get();
			return Audio ? Audio->AudioComponent.Get() : nullptr;
		}
		int32 Plays() const { return FAudioRecorder::Get().Count(EAudioCall::ComponentPlay); }

		FQVGameTestHarness Harness;
	};
}

TEST_F(MusicTest, TheMusicActorIsMadeWhenFirstNeeded)
{
	EXPECT_EQ(GI()->Audio.Get(), nullptr);
	GI()->BGM_Play(TEXT("BGM_Story01"));
	AQVAudio* Audio = GI()->Audio.Get();
	ASSERT_NE(Audio, nullptr);
	EXPECT_EQ(Audio->GetWorld(), Harness.GetWorld());
	ASSERT_NE(MusicComponent(), nullptr);
	EXPECT_EQ(MusicComponent()->GetName(), TEXT("Audio"));
	EXPECT_EQ(MusicComponent()->GetAttachParent(), Audio->GetRootComponent());
	EXPECT_TRUE(MusicComponent()->IsPlaying());
	ASSERT_NE(MusicComponent()->GetSound(), nullptr);
	EXPECT_EQ(MusicComponent()->GetSound()->GetName(), TEXT("BGM_Story01"));
	EXPECT_EQ(MusicComponent()->GetLastStartTime(), 0.0f);
}

TEST_F(MusicTest, TheSameNameDoesNotRestartAndAnotherReplacesIt)
{
	GI()->BGM_Play(TEXT("BGM_Story01"));
	const int32 AfterFirst = FAudioRecorder::Get().GetCalls().Num();
	GI()->BGM_Play(TEXT("BGM_Story01"));
	// Names match regardless of case, as FName compares them. The unchanged total shows that no
	// recorded call of any kind was made, not just no play.
	GI()->BGM_Play(TEXT("bgm_story01"));
	EXPECT_EQ(FAudioRecorder::Get().GetCalls().Num(), AfterFirst);
	EXPECT_EQ(Plays(), 1);
	GI()->BGM_Play(TEXT("BGM_Story02"));
	const TArray<FAudioCallRecord> PlayCalls = FAudioRecorder::Get().GetCalls(EAudioCall::ComponentPlay);
	ASSERT_GE(PlayCalls.Num(), 2);
	EXPECT_EQ(PlayCalls.Last().SoundName, TEXT("BGM_Story02"));
	EXPECT_EQ(PlayCalls.Last().StartTime, 0.0f);
	EXPECT_TRUE(MusicComponent()->IsPlaying());
	EXPECT_EQ(MusicComponent()->GetSound()->GetName(), TEXT("BGM_Story02"));
	EXPECT_EQ(GI()->CurrentBGMName, FName(TEXT("BGM_Story02")));
}

TEST_F(MusicTest, AnUnknownNameStopsNothingAndIsStillRemembered)
{
	GI()->BGM_Play(TEXT("BGM_Story01"));
	GI()->BGM_Play(TEXT("BGM_NoSuchSound"));
	// From here the remembered name and the sound being heard differ, so CurrentBGMName does not
	// tell what is playing.
	EXPECT_EQ(GI()->CurrentBGMName, FName(TEXT("BGM_NoSuchSound")));
	EXPECT_TRUE(MusicComponent()->IsPlaying());
	EXPECT_EQ(MusicComponent()->GetSound()->GetName(), TEXT("BGM_Story01"));
	EXPECT_EQ(Plays(), 1);
	// A second call with that name does nothing either.
	GI()->BGM_Play(TEXT("BGM_NoSuchSound"));
	EXPECT_EQ(Plays(), 1);
	EXPECT_EQ(FAudioRecorder::Get().Count(EAudioCall::ComponentStop), 0);
}

TEST_F(MusicTest, PauseAndFadesDriveTheComponent)
{
	GI()->BGM_Play(TEXT("BGM_Story01"));
	GI()->BGM_SetPaused(true);
	EXPECT_TRUE(MusicComponent()->IsPaused());
	GI()->BGM_SetPaused(false);
	GI()->BGM_FadeOut(2.0f, 0.3f);
	EXPECT_FLOAT_EQ(MusicComponent()->GetFadeTargetVolume(), 0.3f);
	GI()->BGM_FadeIn(1.0f, 0.8f);
	const TArray<FAudioCallRecord> FadeIns = FAudioRecorder::Get().GetCalls(EAudioCall::ComponentFadeIn);
	ASSERT_EQ(FadeIns.Num(), 1);
	EXPECT_EQ(FadeIns[0].Duration, 1.0f);
	EXPECT_EQ(FadeIns[0].Volume, 0.8f);
	EXPECT_EQ(FadeIns[0].StartTime, 0.0f);
	// The fade lasts 1.0 second, so advancing that long brings the volume to its target of 0.8.
	Harness.AdvanceSeconds(1.0);
	EXPECT_FLOAT_EQ(MusicComponent()->GetFadeVolume(), 0.8f);
}

TEST_F(MusicTest, TheNameSurvivesALevelChangeButTheActorDoesNot)
{
	GI()->BGM_Play(TEXT("BGM_Story01"));
	// A weak pointer does not keep the actor alive, so it can show that travel destroyed it.
	const TWeakObjectPtr<AQVAudio> OldActor(GI()->Audio.Get());
	Harness.TravelTo(TEXT("Battle_Test"));
	EXPECT_FALSE(OldActor.IsValid());
	EXPECT_EQ(GI()->Audio.Get(), nullptr);
	EXPECT_EQ(GI()->CurrentBGMName, FName(TEXT("BGM_Story01")));
	// The same name again plays nothing; the pause makes a new actor in the new world.
	GI()->BGM_Play(TEXT("BGM_Story01"));
	// The kept name still matches, so the call ends without making an actor, and the new level has
	// no music from it.
	EXPECT_EQ(GI()->Audio.Get(), nullptr);
	GI()->BGM_SetPaused(true);
	ASSERT_NE(GI()->Audio.Get(), nullptr);
	EXPECT_EQ(GI()->Audio->GetWorld(), Harness.GetWorld());

	// CreateAudio always makes a new one.
	const TWeakObjectPtr<AQVAudio> Before(GI()->Audio.Get());
	GI()->CreateAudio();
	// Audio now points at the new actor, but the earlier one is not destroyed by the call.
	EXPECT_NE(GI()->Audio.Get(), Before.Get());
	EXPECT_TRUE(Before.IsValid());
}

TEST_F(MusicTest, BattleSoundLimitsCountPerFrameAlsoOutsideBattleLevels)
{
	// The title level has no battle mode: the limits must still start over with each frame.
	USoundWave* Hit = NewObject<USoundWave>(GI(), USoundWave::StaticClass(), FName(TEXT("SFX_Hit")));
	// A second sound shows that the limit is held for each sound and not for both together.
	USoundWave* Other = NewObject<USoundWave>(GI(), USoundWave::StaticClass(), FName(TEXT("SFX_Other")));
	auto PlayBoth = [&](int32 Times)
	{
		for (int32 I = 0; I < Times; ++I)
		{
			UQVGameUtil::PlayBattleSound(Harness.GetWorld(), Hit, FVector::ZeroVector, 1.0f, 1.0f, false);
			UQVGameUtil::PlayBattleSound(Harness.GetWorld(), Other, FVector::ZeroVector, 1.0f, 1.0f, false);
		}
	};
	// Three rounds of two sounds are six requests; the third of each is dropped, which leaves 2 +
	// 2 = 4.
	PlayBoth(3);
	// Two plays per sound and frame.
	EXPECT_EQ(UQVGameUtil::GetTotalSoundPlay(), 4);
	Harness.RunFrames(1);
	EXPECT_EQ(UQVGameUtil::GetTotalSoundPlay(), 0);
	// Both sounds had used up their two plays, so a total of 2 here shows that their own counts
	// started over too, not just the sum.
	PlayBoth(1);
	EXPECT_EQ(UQVGameUtil::GetTotalSoundPlay(), 2);
}
