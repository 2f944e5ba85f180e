// The tree and blackboard assets: every sample tree and blackboard of the game's content loads and
// passes its checks (node classes, keys and key types); a broken one gives one error naming the
// asset and the node, and the character that would run it gets no tree.
#include <filesystem>
#include <string>

#include "Ashenwarden/AI/MonsterAIController.h"
#include "Ashenwarden/AI/Service/BTGameServices.h"
#include "Engine/Config/Paths.h"
#include "Engine/Core/Logging.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/StreamableManager.h"
#include "Support/SourceTree.h"

namespace
{
	// The error lines logged while it lives.
	class FErrorCapture final : public FOutputDevice
	{
	public:
		// The log keeps a pointer to this device from here until the destructor takes it out, so a
		// capture covers exactly its own scope and the log is never left pointing at a dead
		// object.
		FErrorCapture() { GLog->AddOutputDevice(this); }
		~FErrorCapture() override { GLog->RemoveOutputDevice(this); }
		void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			// A lower verbosity value is more severe, so this keeps errors and fatal lines and
			// drops warnings and plain logging.
			if (Verbosity <= ELogVerbosity::Error)
			{
				Lines.push_back(Message);
			}
		}
		std::vector<std::string> Lines;
	};

	// "/Game/X/BT_Y.BT_Y" for Content/X/BT_Y.json.
	FString AssetPathOf(const std::filesystem::path& File, const std::filesystem::path& Content)
	{
		// Tavik/AI/BT_X.json under the content folder becomes "/Game/Tavik/AI/BT_X.BT_X": the path
		// without its extension, then the file's stem again as the object name. generic_string
		// keeps the slashes forward on every platform.
		std::filesystem::path Relative = std::filesystem::relative(File, Content);
		const std::string Stem = Relative.stem().string();
		Relative.replace_extension();
		return FString(("/Game/" + Relative.generic_string() + "." + Stem).c_str());
	}
}

TEST(TreeAssets, EverySampleTreeAndBlackboardLoadsWithoutAnError)
{
	if (!AwTest::HasGameContent())
	{
		GTEST_SKIP() << "no game content";
	}
	const std::filesystem::path Content = AwTest::GameContentDir();
	// The content root is shared by the whole process, so it is reset at the end of the test.
	// Assets already loaded are dropped before the capture starts, so that the loads below happen
	// under it.
	FPaths::SetProjectContentDir(FString(Content.string().c_str()));
	AwObjectAssets::UnloadAll();
	FErrorCapture Errors;
	int32 Trees = 0;
	int32 Boards = 0;
	for (const char* Folder : {"Tavik/AI", "Tavik/Characters/Player/AI"})
	{
		for (const auto& Entry : std::filesystem::directory_iterator(Content / Folder))
		{
			const std::string Name = Entry.path().filename().string();
			const FString Path = AssetPathOf(Entry.path(), Content);
			// rfind with position 0 matches only at the start of the name, so this is a prefix
			// test; files with neither prefix are passed over.
			if (Name.rfind("BT_", 0) == 0)
			{
				UBehaviorTree* Tree = AwAITreeAssets::LoadTree(Path);
				ASSERT_NE(Tree, nullptr) << *Path;
				// The streamed message is evaluated only when the check fails, so LoadErrors[0] is
				// read only when there is an entry. The check of the captured lines at the end
				// relies on the same.
				EXPECT_TRUE(Tree->LoadErrors.IsEmpty()) << *Path << ": " << *Tree->LoadErrors[0];
				EXPECT_TRUE(Tree->GetUseError().IsEmpty()) << *Path << ": " << *Tree->GetUseError();
				++Trees;
			}
			else if (Name.rfind("BB_", 0) == 0)
			{
				EXPECT_NE(AwAITreeAssets::LoadBlackboard(Path), nullptr) << *Path;
				++Boards;
			}
		}
	}
	// Without these lower bounds an empty folder or a changed file prefix would let the loop check
	// nothing and still pass.
	EXPECT_GE(Trees, 5) << "the hero's, the monsters', the pet's and the soul's trees";
	EXPECT_GE(Boards, 5);
	// The hero's assets by the paths the controller uses (lower case).
	EXPECT_NE(AwAITreeAssets::LoadTree(TEXT("/game/tavik/characters/player/ai/bt_player.bt_player")), nullptr);
	// The folders are walked above in mixed case ("Tavik/Characters/Player/AI"), so these two
	// loads also need a lookup that ignores case.
	UBlackboardData* Player = AwAITreeAssets::LoadBlackboard(TEXT("/game/tavik/characters/player/ai/bb_player.bb_player"));
	ASSERT_NE(Player, nullptr);
	for (const TCHAR* Key : {TEXT("FirstSpawnWait"), TEXT("Target"), TEXT("EnemyPresent"), TEXT("AttackRange"), TEXT("RunRange"),
			 TEXT("SkillRange"), TEXT("RunPlayerNearPoint")})
	{
		EXPECT_NE(Player->GetKeyID(FName(Key)), FBlackboard::InvalidKey) << *FString(Key);
	}
	EXPECT_TRUE(Errors.Lines.empty()) << Errors.Lines.front();
	AwObjectAssets::UnloadAll();
	FPaths::ResetRoots();
}

class TreeAssetErrors : public ::testing::Test
{
protected:
	// The assets are written before the boot, and whatever is loaded by then is unloaded after it,
	// so each test starts from the files. A failed boot is fatal here, and the test body is then
	// not run.
	void SetUp() override
	{
		AwGameAINodes::RegisterAllNodeClasses();
		Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": []})"));
		Write("BB_Good", R"({"Class": "BlackboardData", "Keys": [{"EntryName": "Target", "KeyType": "Object"}, {"EntryName": "Where", "KeyType": "Vector"}]})");
		Write("BB_BadType", R"({"Class": "BlackboardData", "Keys": [{"EntryName": "Target", "KeyType": "Objekt"}]})");
		Tree("BT_Good", "BB_Good", R"({"Class": "BTS_Character_FindEnemy", "Name": "Seek", "Properties": {"ResultActor": {"SelectedKeyName": "Target"}}})");
		Tree("BT_UnknownClass", "BB_Good", R"({"Class": "BTS_NoSuchService", "Name": "Ghost"})");
		Tree("BT_UnknownKey", "BB_Good", R"({"Class": "BTS_Character_FindEnemy", "Name": "Seek", "Properties": {"ResultActor": {"SelectedKeyName": "Nobody"}}})");
		// "Target" exists in BB_Good but is an Object key, where this service's result is a
		// location. The key's name is found, so only the type check can reject the tree; "Nobody"
		// above fails on the name instead.
		Tree("BT_WrongType", "BB_Good", R"({"Class": "BTS_FindPatrolLocation", "Name": "Wander", "Properties": {"ResultLocation": {"SelectedKeyName": "Target"}}})");
		Tree("BT_BadBoard", "BB_BadType", R"({"Class": "BTS_Character_FindEnemy", "Name": "Seek", "Properties": {"ResultActor": {"SelectedKeyName": "Target"}}})");
		ASSERT_TRUE(Harness.Boot());
		AwObjectAssets::UnloadAll();
	}
	void TearDown() override { AwObjectAssets::UnloadAll(); }

	void Write(const std::string& Name, const std::string& Json) { Harness.WriteFile("Content/Test/AI/" + Name + ".json", Json); }
	// The service is the only node that differs between the trees and sits on the root, above one
	// plain wait. With BB_Good as the board, a failed load can therefore only come from the
	// service.
	void Tree(const std::string& Name, const std::string& Board, const std::string& Service)
	{
		Write(Name, R"({"Class": "BehaviorTree", "BlackboardAsset": "/Game/Test/AI/)" + Board + "." + Board +
				R"(", "Root": {"Class": "BTComposite_Selector", "Name": "Root", "Services": [)" + Service +
				R"(], "Children": [{"Class": "BTTask_Wait", "Properties": {"WaitTime": 5}}]}})");
	}
	static FString PathOf(const char* Name) { return FString::Printf(TEXT("/Game/Test/AI/%s.%s"), *FString(Name), *FString(Name)); }

	FEngineTestHarness Harness;
};

TEST_F(TreeAssetErrors, ABrokenTreeGivesOneErrorNamingTheAssetAndTheNode)
{
	struct FCase
	{
		const char* Asset;
		const char* Mentions; // a part of the error naming the node or the key
	};
	const FCase Cases[] = {
		{"BT_UnknownClass", "BTS_NoSuchService"},
		{"BT_UnknownKey", "Seek"},
		{"BT_WrongType", "Wander"},
		{"BT_BadBoard", "Objekt"},
	};
	// The good tree goes through the same fixture first, so a null result below comes from the
	// broken part and not from the paths or the set-up.
	ASSERT_NE(AwAITreeAssets::LoadTree(PathOf("BT_Good")), nullptr);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Asset);
		// A fresh capture for each case keeps the count to that asset's own errors.
		FErrorCapture Errors;
		EXPECT_EQ(AwAITreeAssets::LoadTree(PathOf(Case.Asset)), nullptr);
		// The second request must fail again without logging again, which the count of one below
		// proves.
		EXPECT_EQ(AwAITreeAssets::LoadTree(PathOf(Case.Asset)), nullptr);
		// This has to be fatal, because the next checks index Lines[0]. For BT_BadBoard that
		// single line must name both the tree and the bad key type of its blackboard.
		ASSERT_EQ(Errors.Lines.size(), 1u) << "one error, however often the tree is asked for";
		EXPECT_NE(Errors.Lines[0].find(Case.Asset), std::string::npos) << Errors.Lines[0];
		EXPECT_NE(Errors.Lines[0].find(Case.Mentions), std::string::npos) << Errors.Lines[0];
	}
	EXPECT_EQ(AwAITreeAssets::LoadBlackboard(PathOf("BB_BadType")), nullptr);
	EXPECT_NE(AwAITreeAssets::LoadBlackboard(PathOf("BB_Good")), nullptr);
}

TEST_F(TreeAssetErrors, AMonsterWithABrokenTreeGetsNoTreeAndOneWithAGoodTreeRunsIt)
{
	UWorld* World = Harness.GetWorld();
	// Both controllers take this one pawn in turn, which is why each lets go of it and is
	// destroyed before the next is spawned.
	APawn* Pawn = World->SpawnActor<APawn>(FVector::ZeroVector, FRotator::ZeroRotator);
	for (const char* Asset : {"BT_UnknownKey", "BT_Good"})
	{
		SCOPED_TRACE(Asset);
		AMonsterAIController* Controller = World->SpawnActor<AMonsterAIController>(FVector::ZeroVector, FRotator::ZeroRotator);
		Controller->BTAsset = TSoftObjectPtr<UBehaviorTree>(PathOf(Asset));
		// The blackboard is the good one in both rounds, leaving the tree as the only difference.
		Controller->BBAsset = TSoftObjectPtr<UBlackboardData>(PathOf("BB_Good"));
		Controller->Possess(Pawn);
		Controller->RunAI();
		UBehaviorTreeComponent* Brain = Controller->GetBehaviorTreeComponent();
		// A controller that never made a brain counts as not running, so the broken tree may end
		// either way.
		const bool bRunning = Brain && Brain->IsRunning();
		EXPECT_EQ(bRunning, FString(Asset) == TEXT("BT_Good"));
		Controller->UnPossess();
		Controller->Destroy();
	}
}

TEST_F(TreeAssetErrors, TheMonsterControllerClassAssetSetsItsTreesByPath)
{
	Harness.WriteFile("Content/Test/AI/BP_AI_Test.json", R"({"Class": "BlueprintGeneratedClass", "ParentClass": "MonsterAIController",
		"Defaults": {"BTAsset": "/Game/Test/AI/BT_Good.BT_Good", "BBAsset": "/Game/Test/AI/BB_Good.BB_Good",
		"StageTypeOverride_BTAssetPaths": {"RaidStage": "/Game/Test/AI/BT_WrongType.BT_WrongType"}}})");
	// The "_C" suffix names the class generated from the asset, not the asset itself.
	UClass* Class = StaticLoadClass(AMonsterAIController::StaticClass(), nullptr, TEXT("/Game/Test/AI/BP_AI_Test.BP_AI_Test_C"));
	ASSERT_NE(Class, nullptr);
	AMonsterAIController* Controller = Cast<AMonsterAIController>(Harness.GetWorld()->SpawnActor<AController>(Class, FVector::ZeroVector, FRotator::ZeroRotator));
	ASSERT_NE(Controller, nullptr);
	// StoryStage has no entry in the override map, so the class's BTAsset is used. Comparing
	// pointers also shows that both routes give the same loaded object.
	EXPECT_EQ(Controller->GetTreeForStage(EBattleKind::StoryStage), AwAITreeAssets::LoadTree(PathOf("BT_Good")));
	// LoadTree answers null for this same asset, but here the tree object itself comes back. A
	// caller must therefore check IsValidForUse and not rely on null alone.
	UBehaviorTree* Raid = Controller->GetTreeForStage(EBattleKind::RaidStage);
	ASSERT_NE(Raid, nullptr);
	EXPECT_FALSE(Raid->IsValidForUse()) << "the raid tree is the broken one, and would not be run";
}
