// The console's tree run: the trace it prints while a monster tree finds, walks to and attacks its
// target, and drops the fight when the target dies; and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ashenwarden/Dev/Engine/AIDemo.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Framework/World.h"

// Boots a harness world on an empty map with a blackboard and two trees written as JSON, then runs
// one tree through AwAIDemo::RunTree, which hands its trace to a callback line by line. RunTree
// only starts the run, so the harness has to be advanced before the later lines exist. The
// refusals reuse the cleared vector and are held to the same actor count, taken before the first
// run.
TEST(FAIDemoTest, RunningATreeReportsEachBranchItEntersAndCleansUp)
{
	FEngineTestHarness Harness;
	Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": []})"));
	Harness.WriteFile("Content/AI/BB_Demo.json", R"({"Class": "BlackboardData", "Keys": [{"EntryName": "Target", "KeyType": "Object"}]})");
	// The root's service looks for the tagged actor every 0.25 s and writes it to Target, which
	// the decorator on Fight tests. FlowAbortMode Both lets a change of Target stop Fight as well
	// as interrupt Idle.
	Harness.WriteFile("Content/AI/BT_Demo.json", R"({"Class": "BehaviorTree", "BlackboardAsset": "/Game/AI/BB_Demo.BB_Demo",
		"Root": {"Class": "BTComposite_Selector", "Name": "Root",
		  "Services": [{"Class": "BTService_FindNearestActorWithTag", "Properties": {"ActorTag": "Player", "Radius": 1000,
		                "BlackboardKey": {"SelectedKeyName": "Target"}, "Interval": 0.25}}],
		  "Children": [
		    {"Class": "BTComposite_Sequence", "Name": "Fight",
		     "Decorators": [{"Class": "BTDecorator_Blackboard", "Properties": {"BlackboardKey": {"SelectedKeyName": "Target"}, "FlowAbortMode": "Both"}}],
		     "Children": [
		       {"Class": "BTTask_MoveDirectlyToward", "Name": "Move", "Properties": {"BlackboardKey": {"SelectedKeyName": "Target"}, "AcceptableRadius": 100, "Speed": 500}},
		       {"Class": "BTTask_Wait", "Name": "Attack", "Properties": {"WaitTime": 5}}]},
		    {"Class": "BTTask_Wait", "Name": "Idle", "Properties": {"WaitTime": 0.5}}]}})");
	Harness.WriteFile("Content/AI/BT_Empty.json", R"({"Class": "BehaviorTree", "Root": {"Class": "BTComposite_Selector"}})");
	ASSERT_TRUE(Harness.Boot());
	UWorld* World = Harness.GetWorld();
	const int32 ActorsBefore = World->GetNumActors();
	std::vector<std::string> Lines;
	// Captures Lines by reference and is called while the harness advances, so Lines has to
	// outlive the run.
	auto Report = [&Lines](const FString& Line) { Lines.push_back(Line.GetStd()); };

	ASSERT_TRUE(AwAIDemo::RunTree(World, TEXT("/Game/AI/BT_Demo.BT_Demo"), 3.0f, 3, Report));
	// Goes 0.5 s past the 3 s run so that its closing line is in the trace.
	Harness.AdvanceSeconds(3.5);
	ASSERT_GE(Lines.size(), 5u);
	EXPECT_NE(Lines[0].find("runs BT_Demo on"), std::string::npos) << Lines[0];
	// 500 units out at 500 a second with 100 to spare: the attack starts after 1 s (+ the first frame).
	EXPECT_NE(Lines[1].find("Root > Fight > Move (pawn at X 0.0, Target"), std::string::npos) << Lines[1];
	// The match begins after the number, which leaves the exact start time, first frame included,
	// unchecked.
	EXPECT_NE(Lines[2].find("s Root > Fight > Attack (pawn at X 500.0"), std::string::npos) << Lines[2];
	EXPECT_NE(Lines[3].find("1.500 s the target"), std::string::npos) << Lines[3];
	// Attack waits 5 s from about 1 s on, so it could not have finished by itself within the run.
	EXPECT_NE(Lines[4].find("Root > Idle (pawn at X 500.0, Target none)"), std::string::npos) << Lines[4] << ": the death aborts the fight";
	EXPECT_NE(Lines.back().find("3.000 s done"), std::string::npos) << Lines.back();
	Harness.RunFrames(2);
	EXPECT_EQ(World->GetNumActors(), ActorsBefore) << "the pawn, its controller and the target go";

	Lines.clear();
	EXPECT_FALSE(AwAIDemo::RunTree(World, TEXT("/Game/AI/BT_None.BT_None"), 1.0f, 1, Report));
	EXPECT_FALSE(AwAIDemo::RunTree(World, TEXT("/Game/AI/BT_Empty.BT_Empty"), 1.0f, 1, Report));
	EXPECT_FALSE(AwAIDemo::RunTree(nullptr, TEXT("/Game/AI/BT_Demo.BT_Demo"), 1.0f, 1, Report));
	// Comparing the whole vector also shows that each refusal reports exactly one line.
	EXPECT_EQ(Lines, (std::vector<std::string>{"\"/Game/AI/BT_None.BT_None\" gives no tree that can run",
						 "\"/Game/AI/BT_Empty.BT_Empty\" gives no tree that can run", "no world"}));
	EXPECT_EQ(World->GetNumActors(), ActorsBefore);
	AwObjectAssets::UnloadAll();
}
