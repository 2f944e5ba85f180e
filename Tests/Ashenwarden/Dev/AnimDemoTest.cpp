// The console's montage playback: the trace it prints for a montage, a path that gives none, and no
// world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ashenwarden/Dev/Engine/AnimDemo.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Framework/World.h"

TEST(FAnimDemoTest, PlayingAMontageReportsItsLoadNotifiesAndEnd)
{
	FEngineTestHarness Harness;
	Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": []})"));
	Harness.WriteFile("Content/Anim/AM_Demo.json", R"({"Class": "AnimMontage", "SequenceLength": 2.0, "RateScale": 2.0,
		"Notifies": [{"Time": 0.5, "Name": "Hit"}], "NotifyStates": [{"Start": 1.0, "End": 1.5, "Name": "Window"}]})");
	ASSERT_TRUE(Harness.Boot());
	struct FCase
	{
		const char* Name;
		bool bWorld;
		const char* Path;
		// True even for a path that gives no montage: that failure shows only in the lines. An
		// empty path or a null world returns false.
		bool bStarts;
		std::vector<std::string> Lines;
	};
	// Play rate 1 times rate scale 2 halves the montage's times: 2.0 s plays in 1.000 s, and the
	// notify at 0.5 comes at 0.250 s.
	const FCase Cases[] = {
		{"a montage at rate 1 (rate scale 2)", true, "/Game/Anim/AM_Demo.AM_Demo", true,
			{"0.000 s loaded AM_Demo, plays 1.000 s", "0.250 s notify Hit (montage at 0.500)",
				"0.500 s notify Window begins (montage at 1.000)", "0.750 s notify Window ends (montage at 1.500)",
				"1.000 s montage AM_Demo ended"}},
		{"a path that gives no montage", true, "/Game/Anim/AM_None.AM_None", true, {"\"/Game/Anim/AM_None.AM_None\" gives no montage"}},
		{"no path", true, "", false, {"no montage path given"}},
		{"no world", false, "/Game/Anim/AM_Demo.AM_Demo", false, {"no world"}},
	};
	for (const FCase& Case : Cases)
	{
		std::vector<std::string> Lines;
		const int32 ActorsBefore = Harness.GetWorld()->GetNumActors();
		EXPECT_EQ(AwAnimDemo::PlayMontageAsync(Case.bWorld ? Harness.GetWorld() : nullptr, FString(Case.Path), 1.0f,
					  [&Lines](const FString& Line) { Lines.push_back(Line.GetStd()); }),
			Case.bStarts)
			<< Case.Name;
		// Outlasts the 1 s montage, so its end is reported while this case's Lines still exists.
		Harness.AdvanceSeconds(1.5);
		EXPECT_EQ(Lines, Case.Lines) << Case.Name;
		EXPECT_EQ(Harness.GetWorld()->GetNumActors(), ActorsBefore) << Case.Name << ": the player's actor goes with its montage";
	}
	AwObjectAssets::UnloadAll();
}
