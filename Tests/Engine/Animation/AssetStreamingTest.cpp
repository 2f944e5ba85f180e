// Montage assets from JSON files and asynchronous loads through the engine loop: a request
// completes in the asset-load phase of a later frame, in request order, bound weakly; missing,
// broken and wrong-class assets give null; class assets and notify properties load.
#include <gtest/gtest.h>

#include "Engine/Animation/AnimInstance.h"
#include "Engine/Animation/AnimMontage.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/World.h"
#include "AnimTestTypes.h"

namespace
{
	class UStreamTestListener : public UObject
	{
		AW_CLASS(UStreamTestListener, UObject)

	public:
		void OnLoaded(FString Tag) { Heard.push_back(Tag.GetStd() + "@" + std::to_string(FEngineLoop::Get()->GetFrameCounter())); }
		static inline std::vector<std::string> Heard;
	};

	class UAnimStreamTestInstance : public UAnimInstance
	{
		AW_CLASS(UAnimStreamTestInstance, UAnimInstance)

	public:
		int32 Level = 0;
		AW_REFLECT(Level)
	};

	class FAssetStreamingTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			UStreamTestListener::Heard.clear();
			AnimTestCalls().clear();
			Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": []})"));
			Harness.WriteFile("Content/Anim/AM_Attack.json", R"({"Class": "AnimMontage", "SequenceLength": 3.0, "RateScale": 2.0,
				"CompositeSections": [{"SectionName": "Default", "StartTime": 0}],
				"Notifies": [{"Time": 1.0, "Class": "AnimTestNotify", "Name": "Hit", "BranchingPoint": true, "Properties": {"Radius": 250}},
				             {"Time": 2.0, "Name": "Step"}, {"Time": 2.5, "Class": "NoSuchNotify"}, "junk"],
				"NotifyStates": [{"Start": 0.5, "End": 0.25}, {"Start": 0.5, "End": 1.5, "Class": "AnimTestNotifyState"}]})");
			Harness.WriteFile("Content/Anim/AM_Zero.json", R"({"Class": "AnimMontage", "SequenceLength": 0, "RateScale": 0})");
			Harness.WriteFile("Content/Anim/AM_Broken.json", R"({"Class": "AnimMontage", "SequenceLength": )");
			Harness.WriteFile("Content/Anim/NotAMontage.json", R"({"Class": "AnimSequence", "SequenceLength": 1})");
			Harness.WriteFile("Content/Anim/ABP_Test.json", R"({"Class": "BlueprintGeneratedClass", "ParentClass": "AnimStreamTestInstance",
				"Defaults": {"Level": 7}})");
			ASSERT_TRUE(Harness.Boot());
		}
		void TearDown() override { AwObjectAssets::UnloadAll(); }

		FEngineTestHarness Harness;
	};
}

TEST_F(FAssetStreamingTest, AMontageAssetLoadsWithItsNotifiesAndMendsWhatItCan)
{
	UAnimMontage* Montage = LoadObject<UAnimMontage>(nullptr, TEXT("/Game/Anim/AM_Attack.AM_Attack"));
	ASSERT_NE(Montage, nullptr);
	EXPECT_FLOAT_EQ(Montage->CalculateSequenceLength(), 3.0f);
	EXPECT_FLOAT_EQ(Montage->RateScale, 2.0f);
	ASSERT_EQ(Montage->Notifies.Num(), 4) << "the bad window and the non-object are left out";
	const FAnimNotifyEvent& Hit = Montage->Notifies[1];
	EXPECT_EQ(Hit.NotifyName, FName("Hit"));
	EXPECT_TRUE(Hit.IsBranchingPoint());
	ASSERT_NE(Cast<UAnimTestNotify>(Hit.Notify.Get()), nullptr);
	EXPECT_FLOAT_EQ(Cast<UAnimTestNotify>(Hit.Notify.Get())->Radius, 250.0f);
	EXPECT_EQ(Montage->Notifies[3].Notify.Get(), nullptr) << "an unknown class leaves a named notify";
	EXPECT_EQ(Montage->Notifies[3].NotifyName, FName("NoSuchNotify"));

	UAnimMontage* Zero = LoadObject<UAnimMontage>(nullptr, TEXT("/Game/Anim/AM_Zero.AM_Zero"));
	ASSERT_NE(Zero, nullptr);
	EXPECT_FALSE(Zero->IsPlayable());
	EXPECT_EQ(Zero->RateScale, 1.0f);
	EXPECT_EQ(Zero->GetSectionName(0), UAnimMontage::DefaultSectionName);
	// Broken, missing, empty and wrong-class paths give null.
	for (const TCHAR* Path : {TEXT("/Game/Anim/AM_Broken.AM_Broken"), TEXT("/Game/Anim/AM_None.AM_None"), TEXT(""),
			 TEXT("/Game/Anim/NotAMontage.NotAMontage"), TEXT("/Game/../Anim/AM_Attack.AM_Attack")})
	{
		EXPECT_EQ(LoadObject<UAnimMontage>(nullptr, Path), nullptr) << Path;
		EXPECT_EQ(TSoftObjectPtr<UAnimMontage>(FString(Path)).LoadSynchronous(), nullptr) << Path;
	}
	// Class assets: loaded once, with their defaults; the wrong base gives null.
	UClass* AnimClass = StaticLoadClass(UAnimInstance::StaticClass(), nullptr, TEXT("/Game/Anim/ABP_Test.ABP_Test_C"));
	ASSERT_NE(AnimClass, nullptr);
	EXPECT_EQ(TSoftClassPtr<UAnimInstance>(FString(TEXT("/Game/Anim/ABP_Test.ABP_Test_C"))).Get(), AnimClass);
	auto* Instance = Cast<UAnimStreamTestInstance>(NewObject<UObject>(GetTransientPackage(), AnimClass));
	ASSERT_NE(Instance, nullptr);
	EXPECT_EQ(Instance->Level, 7);
	EXPECT_EQ(StaticLoadClass(AActor::StaticClass(), nullptr, TEXT("/Game/Anim/ABP_Test.ABP_Test_C")), nullptr);
	EXPECT_EQ(StaticLoadClass(UAnimInstance::StaticClass(), nullptr, TEXT("/Game/Anim/AM_Broken.AM_Broken_C")), nullptr);
}

TEST_F(FAssetStreamingTest, RequestsCompleteInALaterFrameInOrderAndSkipDestroyedListeners)
{
	FStreamableManager& Streamable = UAssetManager::GetStreamableManager();
	UStreamTestListener* Alive = NewObject<UStreamTestListener>();
	UStreamTestListener* Doomed = NewObject<UStreamTestListener>();
	const uint64 Frame = Harness.Loop.GetFrameCounter();
	TArray<FSoftObjectPath> Both = {FSoftObjectPath(TEXT("/Game/Anim/AM_Attack.AM_Attack")), FSoftObjectPath(TEXT("/Game/Anim/AM_None.AM_None"))};
	TSharedPtr<FStreamableHandle> Array = Streamable.RequestAsyncLoad(Both, FStreamableDelegate::CreateUObject(Alive, &UStreamTestListener::OnLoaded, FString("array")));
	TSharedPtr<FStreamableHandle> Single = Streamable.RequestAsyncLoad(FSoftObjectPath(TEXT("/Game/Anim/AM_Attack.AM_Attack")),
		FStreamableDelegate::CreateUObject(Alive, &UStreamTestListener::OnLoaded, FString("single")));
	Streamable.RequestAsyncLoad(FSoftObjectPath(TEXT("/Game/Anim/AM_Zero.AM_Zero")),
		FStreamableDelegate::CreateUObject(Doomed, &UStreamTestListener::OnLoaded, FString("doomed")));
	// The only path empty: it completes too, with nothing loaded.
	TSharedPtr<FStreamableHandle> Empty = Streamable.RequestAsyncLoad(FSoftObjectPath(),
		FStreamableDelegate::CreateUObject(Alive, &UStreamTestListener::OnLoaded, FString("empty")));
	EXPECT_EQ(Array->GetDebugName(), FString("ArrayDelegate"));
	EXPECT_EQ(Single->GetDebugName(), FString("SingleDelegate"));
	EXPECT_EQ(FindObject<UAnimMontage>(TEXT("/Game/Anim/AM_Attack.AM_Attack")), nullptr) << "nothing loads inside the call";
	Doomed->MarkAsGarbage();
	Harness.RunFrames(1);
	const std::string Next = std::to_string(Frame + 1);
	EXPECT_EQ(UStreamTestListener::Heard, (std::vector<std::string>{"array@" + Next, "single@" + Next, "empty@" + Next}));
	EXPECT_TRUE(Array->HasLoadCompleted());
	TArray<UObject*> Loaded;
	Array->GetLoadedAssets(Loaded);
	ASSERT_EQ(Loaded.Num(), 1) << "the missing path is left out";
	EXPECT_EQ(Loaded[0], Single->GetLoadedAsset());
	EXPECT_EQ(Empty->GetLoadedAsset(), nullptr);

	// A class path loads its class in the same phase (and is not listed as an object).
	Harness.WriteFile("Content/Anim/ABP_Streamed.json", R"({"Class": "BlueprintGeneratedClass", "ParentClass": "AnimStreamTestInstance"})");
	const FString ClassPath = TEXT("/Game/Anim/ABP_Streamed.ABP_Streamed_C");
	Streamable.RequestAsyncLoad(FSoftObjectPath(ClassPath));
	EXPECT_EQ(StaticFindClass(UAnimInstance::StaticClass(), ClassPath), nullptr);
	Harness.RunFrames(1);
	EXPECT_NE(StaticFindClass(UAnimInstance::StaticClass(), ClassPath), nullptr);

	// An already loaded asset still completes a frame later; held requests wait for the release.
	UStreamTestListener::Heard.clear();
	Streamable.SetHold(true);
	Streamable.RequestAsyncLoad(FSoftObjectPath(TEXT("/Game/Anim/AM_Attack.AM_Attack")),
		FStreamableDelegate::CreateUObject(Alive, &UStreamTestListener::OnLoaded, FString("held")));
	Harness.RunFrames(3);
	EXPECT_TRUE(UStreamTestListener::Heard.empty());
	Streamable.SetHold(false);
	Harness.RunFrames(1);
	EXPECT_EQ(UStreamTestListener::Heard.size(), 1u);
	EXPECT_EQ(Streamable.GetNumPending(), 0);
}

// The program's path: load a montage asynchronously, play it on an actor's component on the world
// clock, and hear its notifies in time order.
TEST_F(FAssetStreamingTest, ALoadedMontagePlaysOnTheWorldClock)
{
	AActor* Actor = Harness.GetWorld()->SpawnActor<AActor>();
	UAnimPlayerComponent* Player = Actor->CreateDefaultSubobject<UAnimPlayerComponent>(TEXT("Anim"));
	Actor->SetRootComponent(Player);
	UAnimInstance* Anim = Player->InitAnim(StaticLoadClass(UAnimInstance::StaticClass(), nullptr, TEXT("/Game/Anim/ABP_Test.ABP_Test_C")));
	ASSERT_NE(Cast<UAnimStreamTestInstance>(Anim), nullptr);
	std::vector<std::string> Fired;
	Anim->OnNotifyFired.AddLambda([&](const FAnimNotifyEventReference& Ref, EAnimNotifyPhase Phase) {
		Fired.push_back(Ref.GetNotify()->NotifyName.ToString().GetStd() + "@" + std::to_string(Harness.GetWorld()->GetTimeSeconds()));
	});
	TSoftObjectPtr<UAnimMontage> Soft(FString(TEXT("/Game/Anim/AM_Attack.AM_Attack")));
	UAssetManager::GetStreamableManager().RequestAsyncLoad(Soft.ToSoftObjectPath(), FStreamableDelegate::CreateWeakLambda(Anim, [Anim, Soft]() {
		Anim->Montage_Play(Soft.Get(), 1.0f);
	}));
	Harness.AdvanceSeconds(2.0);
	// Played from the asset-load phase of the next frame, before that frame's world tick, at rate
	// scale 2: montage time is twice the world time.
	EXPECT_EQ(Fired, (std::vector<std::string>{"AnimTestNotifyState@0.250000", "Hit@0.500000", "AnimTestNotifyState@0.750000",
						 "Step@1.000000", "NoSuchNotify@1.250000"}));
	Actor->Destroy();
	Harness.RunFrames(2);
}

// Latency and stalls: a request completes after the set number of frames; a stalled one waits for
// its start and then for the latency again; an anim instance whose owner is destroyed stops with no
// further callback.
TEST_F(FAssetStreamingTest, LatencyAndStalledRequestsWaitTheirFrames)
{
	FStreamableManager& Streamable = UAssetManager::GetStreamableManager();
	UStreamTestListener* Listener = NewObject<UStreamTestListener>();
	const uint64 Frame = Harness.Loop.GetFrameCounter();
	Streamable.SetLatencyFrames(3);
	Streamable.RequestAsyncLoad(FSoftObjectPath(TEXT("/Game/Anim/AM_Attack.AM_Attack")),
		FStreamableDelegate::CreateUObject(Listener, &UStreamTestListener::OnLoaded, FString("late")));
	TSharedPtr<FStreamableHandle> Stalled = Streamable.RequestAsyncLoad(FSoftObjectPath(TEXT("/Game/Anim/AM_Zero.AM_Zero")),
		FStreamableDelegate::CreateUObject(Listener, &UStreamTestListener::OnLoaded, FString("stalled")), 0, false, true);
	EXPECT_TRUE(Stalled->IsStalled());
	Harness.RunFrames(5);
	EXPECT_EQ(UStreamTestListener::Heard, (std::vector<std::string>{"late@" + std::to_string(Frame + 3)}));
	Streamable.StartStalledHandle(Stalled);
	Harness.RunFrames(3);
	EXPECT_EQ(UStreamTestListener::Heard.back(), "stalled@" + std::to_string(Frame + 8));
	EXPECT_TRUE(Stalled->HasLoadCompleted());
	Streamable.SetLatencyFrames(0);
	EXPECT_EQ(Streamable.GetLatencyFrames(), 1) << "never inside the call";
	Streamable.SetLatencyFrames(1);

	// The owner goes while a montage plays: the next frames tick nothing and call no end callback.
	AActor* Actor = Harness.GetWorld()->SpawnActor<AActor>();
	UAnimPlayerComponent* Player = Actor->CreateDefaultSubobject<UAnimPlayerComponent>(TEXT("Anim"));
	Actor->SetRootComponent(Player);
	UAnimInstance* Anim = Player->InitAnim();
	int32 Ended = 0;
	Anim->OnMontageEnded.AddLambda([&Ended](UAnimMontage*, bool) { ++Ended; });
	ASSERT_GT(Anim->Montage_Play(LoadObject<UAnimMontage>(nullptr, TEXT("/Game/Anim/AM_Attack.AM_Attack"))), 0.0f);
	Harness.RunFrames(4);
	Actor->Destroy();
	Harness.RunFrames(200);
	FObjectSystem::CollectGarbage();
	EXPECT_EQ(Ended, 0) << "nothing runs for an instance whose owner is gone";
}
