// Montage playback on an anim instance ticked at 1/64 s: notify timing, sections and links, notify
// states, interruptions and their callbacks, rates, and the error fallbacks.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "Engine/Animation/AnimInstance.h"
#include "Engine/Animation/AnimMontage.h"
#include "Engine/Object/Object.h"
#include "AnimTestTypes.h"

namespace
{
	constexpr float Dt = 1.0f / 64.0f;

	class FMontageTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			AnimTestCalls().clear();
			Anim = NewObject<UAnimInstance>();
			Anim->OnMontageEnded.AddLambda([this](UAnimMontage* M, bool bInterrupted) {
				Ended.push_back(std::string(M ? M->GetName().GetStd() : "null") + (bInterrupted ? ":interrupted" : ":ended"));
			});
		}
		void TearDown() override
		{
			if (IsValid(Anim))
			{
				Anim->MarkAsGarbage();
			}
			FObjectSystem::CollectGarbage();
		}

		UAnimTestNotify* Notify(UAnimMontage* Montage, float Time, const char* Name, bool bBranching = false)
		{
			UAnimTestNotify* N = NewObject<UAnimTestNotify>(Montage);
			Montage->AddNotify(Time, N, FName(Name), bBranching);
			return N;
		}
		UAnimTestNotifyState* State(UAnimMontage* Montage, float Start, float End, const char* Name, bool bBranching = false)
		{
			UAnimTestNotifyState* S = NewObject<UAnimTestNotifyState>(Montage);
			Montage->AddNotifyState(Start, End, S, FName(Name), bBranching);
			return S;
		}
		void Frames(int32 Count)
		{
			for (int32 I = 0; I < Count; ++I)
			{
				Anim->Tick(Dt);
			}
		}

		UAnimInstance* Anim = nullptr;
		std::vector<std::string> Ended;
	};
}

// Length 3 at rate scale 2: 1/32 s of montage time per frame, 96 frames in all. Each notify fires
// once, in the frame where previous < t <= current (a notify at 0 fires in the first frame).
TEST_F(FMontageTest, NotifiesFireOnceWhenThePositionPassesThemAndTheMontageEndsOnTime)
{
	UAnimMontage* Montage = MakeMontage(3.0f, 2.0f);
	struct FCase
	{
		float Time;
		const char* Name;
		bool bBranching;
		int32 Frame;  // the frame (1-based) in which it fires
	};
	const FCase Cases[] = {
		{0.0f, "AtStart", false, 1},
		{1.0f / 32.0f, "EndOfFirstFrame", false, 1},
		{0.05f, "Between", false, 2},
		{1.0f, "Branch", true, 32},
		{3.0f, "AtEnd", false, 96},
	};
	for (const FCase& Case : Cases)
	{
		Notify(Montage, Case.Time, Case.Name, Case.bBranching);
	}
	EXPECT_FLOAT_EQ(Anim->Montage_Play(Montage, 1.0f), 3.0f);
	EXPECT_FLOAT_EQ(Anim->Montage_Play(Montage, 1.0f, EMontagePlayReturnType::Duration), 1.5f);
	AnimTestCalls().clear();
	Ended.clear();
	std::vector<int32> FiredAt;
	for (int32 Frame = 1; Frame <= 100; ++Frame)
	{
		const size_t Before = AnimTestCalls().size();
		Anim->Tick(Dt);
		for (size_t I = Before; I < AnimTestCalls().size(); ++I)
		{
			FiredAt.push_back(Frame);
		}
		if (Frame == 95)
		{
			EXPECT_TRUE(Anim->Montage_IsPlaying(Montage));
		}
	}
	ASSERT_EQ(AnimTestCalls().size(), std::size(Cases));
	for (size_t I = 0; I < std::size(Cases); ++I)
	{
		EXPECT_EQ(AnimTestCalls()[I].substr(0, AnimTestCalls()[I].find('@')), Cases[I].Name);
		EXPECT_EQ(FiredAt[I], Cases[I].Frame) << Cases[I].Name;
	}
	// The branching point sees the position at its own time; queued ones the frame's end.
	EXPECT_EQ(AnimTestCalls()[3], "Branch@1.0000");
	EXPECT_EQ(AnimTestCalls()[2], "Between@0.0625");
	ASSERT_EQ(Ended.size(), 1u);
	EXPECT_NE(Ended[0].find(":ended"), std::string::npos);
	EXPECT_FALSE(Anim->IsAnyMontagePlaying());
}

TEST_F(FMontageTest, SectionsFollowTheirLinksAndThePlaysOverrides)
{
	// Start [0,1) -> Loop [1,2) -> Loop ...; Finish [2,3) ends.
	UAnimMontage* Montage = MakeMontage(3.0f, 1.0f, {Section("Start", 0.0f, "Loop"), Section("Loop", 1.0f, "Loop"), Section("Finish", 2.0f)});
	Notify(Montage, 1.5f, "InLoop");
	Notify(Montage, 2.5f, "InFinish");
	Anim->Montage_Play(Montage);
	EXPECT_EQ(Anim->Montage_GetCurrentSection(), FName("Start"));
	Frames(64 * 4);
	EXPECT_EQ(Anim->Montage_GetCurrentSection(), FName("Loop"));
	EXPECT_EQ(AnimTestCalls().size(), 3u) << "the loop passed 1.5 three times in 4 s";
	EXPECT_TRUE(Anim->Montage_SetNextSection(FName("Loop"), FName("Finish")));
	EXPECT_FALSE(Anim->Montage_SetNextSection(FName("Loop"), FName("Nowhere")));
	Frames(64 * 2 + 1);
	EXPECT_EQ(AnimTestCalls().back().substr(0, 8), "InFinish");
	EXPECT_FALSE(Anim->Montage_IsActive(Montage));
	ASSERT_EQ(Ended.size(), 1u);

	// A jump moves to the section's start; a notify exactly there fires on the way out.
	AnimTestCalls().clear();
	Notify(Montage, 2.0f, "FinishStart");
	Anim->Montage_Play(Montage);
	Frames(4);
	EXPECT_TRUE(Anim->Montage_JumpToSection(FName("Finish")));
	EXPECT_FALSE(Anim->Montage_JumpToSection(FName("Nowhere")));
	EXPECT_FLOAT_EQ(Anim->Montage_GetPosition(Montage), 2.0f);
	EXPECT_EQ(Anim->Montage_GetCurrentSection(Montage), FName("Finish"));
	Frames(1);
	ASSERT_EQ(AnimTestCalls().size(), 1u);
	EXPECT_EQ(AnimTestCalls()[0], "FinishStart@2.0156");
}

// The decision: an interruption runs the interrupted play's callbacks inside the interrupting call,
// with bInterrupted, while the play is no longer active; its plain windows end, branching ones not.
TEST_F(FMontageTest, AnInterruptionCallsTheEndCallbacksInsideTheInterruptingCall)
{
	UAnimMontage* First = MakeMontage(2.0f, 1.0f);
	UAnimMontage* Second = MakeMontage(2.0f, 1.0f);
	State(First, 0.0f, 1.0f, "Plain");
	State(First, 0.0f, 1.0f, "Window", true);
	std::vector<std::string> Log;
	for (const char* Call : {"Play", "Stop", "StopAll"})
	{
		Log.clear();
		AnimTestCalls().clear();
		Anim->Montage_Play(First, 1.0f);
		FOnMontageEnded OnEnd;
		OnEnd.BindLambda([&](UAnimMontage* M, bool bInterrupted) {
			Log.push_back(std::string("end:") + (bInterrupted ? "interrupted" : "ended") + (Anim->Montage_IsActive(First) ? ":active" : ":gone"));
		});
		Anim->Montage_SetEndDelegate(OnEnd, First);
		Frames(8);
		Log.push_back("call");
		if (std::string(Call) == "Play")
		{
			Anim->Montage_Play(Second, 1.0f);
		}
		else if (std::string(Call) == "Stop")
		{
			Anim->Montage_Stop(0.0f, nullptr);
		}
		else
		{
			Anim->StopAllMontages(0.0f);
		}
		Log.push_back("returned");
		EXPECT_EQ(Log, (std::vector<std::string>{"call", "end:interrupted:gone", "returned"})) << Call;
		EXPECT_EQ(AnimTestCalls(), (std::vector<std::string>{"Window.Begin", "Plain.Begin", "Plain.End"})) << Call;
		Anim->StopAllMontages(0.0f);
	}
}

TEST_F(FMontageTest, NotifyStatesBeginTickAndEndWithTheirWindow)
{
	UAnimMontage* Montage = MakeMontage(2.0f, 1.0f, {Section("A", 0.0f), Section("B", 1.5f)});
	UAnimTestNotifyState* S = State(Montage, 0.25f, 0.5f, "W");
	UAnimTestNotifyState* Late = State(Montage, 1.0f, 1.75f, "Late");
	Anim->Montage_Play(Montage);
	Frames(16);
	EXPECT_EQ(AnimTestCalls(), (std::vector<std::string>{"W.Begin"}));
	EXPECT_EQ(S->Ticks, 1);
	Frames(16);
	EXPECT_EQ(AnimTestCalls(), (std::vector<std::string>{"W.Begin", "W.End"}));
	EXPECT_EQ(S->Ticks, 16) << "ticks while open: frames 16..31";
	// Section A ends at 1.5 with no link: the montage ends there, and the open window with it.
	AnimTestCalls().clear();
	Frames(64);
	EXPECT_EQ(AnimTestCalls(), (std::vector<std::string>{"Late.Begin", "Late.End"}));
	EXPECT_GT(Late->Ticks, 0);
	ASSERT_EQ(Ended.size(), 1u);
	EXPECT_NE(Ended[0].find(":ended"), std::string::npos);
	// A jump into a window's middle begins it; a jump out of it ends it.
	AnimTestCalls().clear();
	Anim->Montage_Play(Montage);
	Anim->Montage_SetPosition(Montage, 0.3f);
	EXPECT_EQ(AnimTestCalls(), (std::vector<std::string>{"W.Begin"}));
	Anim->Montage_JumpToSection(FName("B"));
	EXPECT_EQ(AnimTestCalls(), (std::vector<std::string>{"W.Begin", "W.End", "Late.Begin"}));
}

TEST_F(FMontageTest, RatesScaleTheAdvanceAndTheGlobalRateFreezes)
{
	struct FCase
	{
		float RateScale;
		float PlayRate;
		float Global;
		float Expected;  // position after 32 frames (0.5 s)
	};
	const FCase Cases[] = {
		{1.0f, 1.0f, 1.0f, 0.5f},
		{2.0f, 1.0f, 1.0f, 1.0f},
		{2.0f, 0.5f, 1.0f, 0.5f},
		{1.0f, 1.0f, 0.5f, 0.25f},
		{1.0f, 1.0f, 0.0f, 0.0f},
		{1.0f, 0.0f, 1.0f, 0.5f},   // rate 0 refused: plays at 1
		{1.0f, -2.0f, 1.0f, 0.5f},  // so is a negative one
	};
	for (const FCase& Case : Cases)
	{
		UAnimMontage* Montage = MakeMontage(10.0f, Case.RateScale);
		Anim->SetGlobalAnimRateScale(Case.Global);
		Anim->Montage_Play(Montage, Case.PlayRate);
		Frames(32);
		EXPECT_FLOAT_EQ(Anim->Montage_GetPosition(Montage), Case.Expected) << Case.RateScale << " " << Case.PlayRate << " " << Case.Global;
	}
	Anim->SetGlobalAnimRateScale(1.0f);
}

TEST_F(FMontageTest, BadMontagesAndEmptyLoopsFailSafely)
{
	EXPECT_EQ(Anim->Montage_Play(nullptr), 0.0f);
	UAnimMontage* Playing = MakeMontage(1.0f, 1.0f);
	Anim->Montage_Play(Playing);
	// Zero, negative and non-finite lengths: nothing plays, nothing stops.
	for (float Length : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
	{
		UAnimMontage* Bad = MakeMontage(Length, 1.0f);
		EXPECT_EQ(Bad->SequenceLength, 0.0f);
		EXPECT_EQ(Anim->Montage_Play(Bad), 0.0f);
		EXPECT_TRUE(Anim->Montage_IsPlaying(Playing));
	}
	// A rate scale of 0 is mended to 1 by the check.
	EXPECT_EQ(MakeMontage(1.0f, 0.0f)->RateScale, 1.0f);
	// A section linking to itself at the very end of the montage has no length: the frame ends.
	UAnimMontage* Loop = MakeMontage(1.0f, 1.0f, {Section("A", 0.0f, "Z"), Section("Z", 1.0f, "Z")});
	Anim->Montage_Play(Loop);
	Frames(128);
	EXPECT_TRUE(Anim->Montage_IsPlaying(Loop));
	EXPECT_EQ(Anim->Montage_GetCurrentSection(), FName("Z"));
	// Non-finite frame times advance nothing.
	Anim->Tick(std::numeric_limits<float>::quiet_NaN());
	Anim->Tick(-1.0f);
	EXPECT_FLOAT_EQ(Anim->Montage_GetPosition(Loop), 1.0f);
}

TEST_F(FMontageTest, ACallbackThatDestroysTheInstanceOrJumpsStopsTheRestOfTheFrame)
{
	// A branching point that jumps: the notifies after it in the same frame do not fire.
	UAnimMontage* Montage = MakeMontage(2.0f, 1.0f, {Section("A", 0.0f), Section("B", 1.0f)});
	UAnimTestNotify* Jump = Notify(Montage, 0.5f, "Jump", true);
	Notify(Montage, 0.5f + 1.0f / 128.0f, "Skipped");
	Notify(Montage, 1.25f, "InB");
	Jump->OnFire = [](const FAnimNotifyEventReference& Ref) {
		FAnimMontageInstance* Same = Ref.GetAnimInstance()->GetMontageInstanceForID(Ref.MontageInstanceID);
		ASSERT_NE(Same, nullptr);
		Ref.GetAnimInstance()->Montage_JumpToSection(FName("B"));
	};
	Anim->Montage_Play(Montage);
	Frames(64);
	EXPECT_EQ(AnimTestCalls(), (std::vector<std::string>{"Jump@0.5000", "InB@1.2500"}));

	// A notify that destroys the anim instance: nothing more runs, no end callback.
	AnimTestCalls().clear();
	Ended.clear();
	UAnimMontage* Other = MakeMontage(1.0f, 1.0f);
	UAnimTestNotify* Kill = Notify(Other, 0.1f, "Kill", true);
	Notify(Other, 0.1f, "After");
	Kill->OnFire = [](const FAnimNotifyEventReference& Ref) { Ref.GetAnimInstance()->MarkAsGarbage(); };
	Anim->Montage_Play(Other);
	Frames(64);
	EXPECT_EQ(AnimTestCalls(), (std::vector<std::string>{"Kill@0.1000"}));
	EXPECT_EQ(Ended.size(), 1u) << "only the interrupted first montage";
}

// Events a step crosses fire in time order (a window's end before what fires at the same time,
// equal times in track order) whether the step is one long frame or many short ones, and whether
// the montage plays alone or beside another play.
TEST_F(FMontageTest, EventsOfAStepFireInTimeOrderAloneOrBesideAnotherPlay)
{
	struct FCase
	{
		const char* Label;
		std::vector<std::tuple<float, float, const char*>> Track; // start, end (= start: a notify), name
		std::vector<std::string> Expected;
	};
	const std::vector<FCase> Cases = {
		{"a notify inside a window", {{0.1f, 0.6f, "W"}, {0.3f, 0.3f, "N"}}, {"W.Begin", "N", "W.End"}},
		{"a window ends where a notify fires", {{0.2f, 0.5f, "W"}, {0.5f, 0.5f, "N"}}, {"W.Begin", "W.End", "N"}},
		{"equal times keep the track's order", {{0.4f, 0.4f, "A"}, {0.4f, 0.4f, "B"}, {0.2f, 0.2f, "C"}}, {"C", "A", "B"}},
		{"nested windows", {{0.1f, 0.9f, "Outer"}, {0.2f, 0.4f, "Inner"}, {0.3f, 0.3f, "N"}},
			{"Outer.Begin", "Inner.Begin", "N", "Inner.End", "Outer.End"}},
	};
	const auto Names = [] {
		std::vector<std::string> Out;
		for (const std::string& Call : AnimTestCalls())
		{
			Out.push_back(Call.substr(0, Call.find('@')));
		}
		return Out;
	};
	for (const FCase& Case : Cases)
	{
		for (const bool bBeside : {false, true})
		{
			for (const float Step : {1.0f, Dt})
			{
				UAnimMontage* Montage = MakeMontage(1.0f, 1.0f);
				for (const auto& [Start, End, Name] : Case.Track)
				{
					if (End > Start)
					{
						State(Montage, Start, End, Name);
					}
					else
					{
						Notify(Montage, Start, Name);
					}
				}
				AnimTestCalls().clear();
				Anim->Montage_Play(Montage);
				if (bBeside)
				{
					Anim->Montage_Play(MakeMontage(2.0f, 1.0f), 1.0f, EMontagePlayReturnType::MontageLength, 0.0f, false);
				}
				for (float Time = 0.0f; Time < 1.0f; Time += Step)
				{
					Anim->Tick(Step);
				}
				EXPECT_EQ(Names(), Case.Expected) << Case.Label << (bBeside ? ", beside another play" : ", alone") << ", step " << Step;
				Anim->StopAllMontages(0.0f);
			}
		}
	}
}
