/*
 * Drives sound through an actor's audio component and through the gameplay statics, then reads
 * back what FAudioRecorder noted, so that no sound has to be heard. The fixture boots a harness
 * with an empty level, spawns the actor and clears the recorder, which is shared by the whole
 * process. Fades advance with the harness's frames, not with the wall clock.
 */
#include <gtest/gtest.h>

#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/FrameworkTestTypes.h"
#include "Engine/Framework/GameplayStatics.h"
#include "Engine/Framework/Sound.h"
#include "Engine/Platform/AudioRecorder.h"

namespace
{
	class AFrameworkAudioActor : public AActor
	{
		AW_CLASS(AFrameworkAudioActor, AActor)

	public:
		void PostInitProperties() override
		{
			Super::PostInitProperties();
			// Templates get no component, so Audio stays null on them; SetUp checks it on the
			// spawned actor.
			if (!IsTemplate())
			{
				Audio = CreateDefaultSubobject<UAudioComponent>(TEXT("Audio"));
			}
		}
		UAudioComponent* Audio = nullptr;
	};

	class AudioTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Harness.AddMap(TEXT("Login"), TEXT("{}"));
			ASSERT_TRUE(Harness.Boot());
			Actor = Harness.GetWorld()->SpawnActor<AFrameworkAudioActor>();
			ASSERT_NE(Actor, nullptr);
			ASSERT_NE(Actor->Audio, nullptr);
			Music = NewObject<USoundCue>(Harness.GetGameInstance(), FName(TEXT("BGM_Story01")));
			// Comes last so that calls made during boot and spawning don't count in the tests.
			FAudioRecorder::Get().Reset();
		}

		FEngineTestHarness Harness;
		AFrameworkAudioActor* Actor = nullptr;
		USoundCue* Music = nullptr;
	};
}

TEST_F(AudioTest, ComponentKeepsItsStateAndRecordsEveryCall)
{
	UAudioComponent* Audio = Actor->Audio;
	EXPECT_EQ(Actor->GetRootComponent(), Audio);
	// With no sound set, Play neither starts nor leaves a record: the four calls counted below are
	// SetSound, the second Play and both SetPaused calls.
	Audio->Play(0.0f);
	EXPECT_FALSE(Audio->IsPlaying());

	Audio->SetSound(Music);
	Audio->Play(2.0f);
	EXPECT_TRUE(Audio->IsPlaying());
	EXPECT_EQ(Audio->GetLastStartTime(), 2.0f);
	Audio->SetPaused(true);
	EXPECT_TRUE(Audio->IsPaused());
	Audio->SetPaused(false);

	const TArray<FAudioCallRecord> Calls = FAudioRecorder::Get().GetCalls();
	ASSERT_EQ(Calls.Num(), 4);
	EXPECT_EQ(Calls[0].Call, EAudioCall::ComponentSetSound);
	EXPECT_EQ(Calls[1].Call, EAudioCall::ComponentPlay);
	EXPECT_EQ(Calls[1].SoundName, TEXT("BGM_Story01"));
	EXPECT_EQ(Calls[1].StartTime, 2.0f);
	EXPECT_EQ(Calls[2].Call, EAudioCall::ComponentSetPaused);
	EXPECT_TRUE(Calls[2].bPaused);
}

TEST_F(AudioTest, FadeOutToSilenceStopsWhenTheFadeEnds)
{
	UAudioComponent* Audio = Actor->Audio;
	Audio->SetSound(Music);
	Audio->FadeIn(1.0f, 0.5f, 0.0f, EAudioFaderCurve::Linear);
	EXPECT_TRUE(Audio->IsPlaying());
	EXPECT_EQ(Audio->GetFadeVolume(), 0.0f);
	Harness.AdvanceSeconds(0.5);
	// Halfway through a linear fade of one second from 0 to 0.5 the volume is 0.25.
	EXPECT_NEAR(Audio->GetFadeVolume(), 0.25f, 1e-5f);
	Harness.AdvanceSeconds(0.5);
	EXPECT_FLOAT_EQ(Audio->GetFadeVolume(), 0.5f);
	EXPECT_FALSE(Audio->IsFading());

	Audio->FadeOut(0.25f, 0.0f, EAudioFaderCurve::Linear);
	// The component counts as playing until the fade has run out, not just until FadeOut is
	// called.
	EXPECT_TRUE(Audio->IsPlaying());
	Harness.AdvanceSeconds(0.25);
	EXPECT_FALSE(Audio->IsPlaying());
	// No test code calls Stop; the record comes from the fade reaching silence.
	EXPECT_EQ(FAudioRecorder::Get().Count(EAudioCall::ComponentStop), 1);
	const TArray<FAudioCallRecord> FadeOuts = FAudioRecorder::Get().GetCalls(EAudioCall::ComponentFadeOut);
	ASSERT_EQ(FadeOuts.Num(), 1);
	EXPECT_EQ(FadeOuts[0].Duration, 0.25f);
	EXPECT_EQ(FadeOuts[0].Volume, 0.0f);
}

TEST_F(AudioTest, PlaySoundFunctionsNeedASoundAndAWorld)
{
	UWorld* World = Harness.GetWorld();
	// The first two calls lack a sound or a world and are dropped without a record, which leaves
	// two.
	UGameplayStatics::PlaySound2D(World, nullptr);
	UGameplayStatics::PlaySound2D(nullptr, Music);
	UGameplayStatics::PlaySound2D(World, Music, 0.5f, 1.5f, 0.25f);
	UGameplayStatics::PlaySoundAtLocation(World, Music, FVector(1, 2, 3), 0.8f);
	const TArray<FAudioCallRecord> Calls = FAudioRecorder::Get().GetCalls();
	ASSERT_EQ(Calls.Num(), 2);
	EXPECT_EQ(Calls[0].Call, EAudioCall::Play2D);
	EXPECT_EQ(Calls[0].Volume, 0.5f);
	EXPECT_EQ(Calls[0].Pitch, 1.5f);
	EXPECT_EQ(Calls[0].StartTime, 0.25f);
	EXPECT_EQ(Calls[1].Call, EAudioCall::PlayAtLocation);
	EXPECT_EQ(Calls[1].Location, FVector(1, 2, 3));
	EXPECT_EQ(Calls[1].Volume, 0.8f);
}
