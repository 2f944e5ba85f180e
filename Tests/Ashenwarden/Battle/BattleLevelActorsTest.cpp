// The battle level's own actors: the risk manager's danger areas (life times, hidden and gone
// owners, the pool event), the weather manager's flashes on a post-process volume, the portal box
// and the phase ladder of the damage races.
#include <gtest/gtest.h>

#include "Ashenwarden/Battle/BattlePortalBox.h"
#include "Ashenwarden/Battle/BattleRiskManager.h"
#include "Ashenwarden/Battle/Modes/ContentGameModes.h"
#include "Ashenwarden/Battle/ObjectPool/PooledActor.h"
#include "Ashenwarden/Battle/WeatherManager.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/PrimitiveComponent.h"

namespace
{
	class BattleLevelActorsTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Harness.AddMap(TEXT("Arena"), TEXT(R"({"Actors": [{"Class": "StaticFloor", "Location": [0, 0, 0]}]})"));
			Harness.Settings.DefaultMap = TEXT("Arena");
			ASSERT_TRUE(Harness.Boot());
		}

		template <typename T>
		T* Spawn(const FVector& At = FVector::ZeroVector)
		{
			return Harness.GetWorld()->SpawnActor<T>(At, FRotator::ZeroRotator);
		}

		double Now() const { return Harness.GetWorld()->GetTimeSeconds(); }

		FEngineTestHarness Harness;
	};

	FBigInteger Big(int64 V) { return FBigInteger(V); }
}

TEST_F(BattleLevelActorsTest, RiskEntriesLiveWhileTheirOwnerIsVisibleAndUntilTheirTime)
{
	ABattleRiskManager* Risks = Spawn<ABattleRiskManager>();
	AActor* Lasting = Spawn<AActor>();
	AActor* Timed = Spawn<AActor>();
	AActor* Hidden = Spawn<AActor>();
	Risks->AddRiskData(nullptr, FVector::ZeroVector, 50.0f, QVUnitInt(), 0.0f, nullptr);
	EXPECT_TRUE(Risks->GetRiskDataList().IsEmpty()) << "a null owner adds nothing";

	Risks->AddRiskData(Lasting, FVector(1, 2, 3), 50.0f, QVUnitInt(), 0.0f, nullptr);
	const double Added = Now();
	Risks->AddRiskData(Timed, FVector::ZeroVector, 10.0f, QVUnitInt(), 2.0f, nullptr);
	Risks->AddRiskData(Hidden, FVector::ZeroVector, 10.0f, QVUnitInt(), 0.0f, nullptr);
	ASSERT_EQ(Risks->GetRiskDataList().Num(), 3);
	EXPECT_FLOAT_EQ(Risks->GetRiskDataList()[0].DestroyTime, 0.0f);
	EXPECT_FLOAT_EQ(Risks->GetRiskDataList()[1].DestroyTime, float(Added) + 2.0f);

	// A hidden owner (a pooled actor back in its pool) ends its entry on the next tick.
	Hidden->SetActorHiddenInGame(true);
	Harness.RunFrames(1);
	ASSERT_EQ(Risks->GetRiskDataList().Num(), 2);

	// The timed entry stays up to its time and goes on the first tick after it.
	while (Now() <= Added + 2.0)
	{
		EXPECT_EQ(Risks->GetRiskDataList().Num(), 2) << Now();
		Harness.RunFrames(1);
	}
	Harness.RunFrames(1);
	ASSERT_EQ(Risks->GetRiskDataList().Num(), 1);
	EXPECT_EQ(Risks->GetRiskDataList()[0].OwnerActor.Get(), Lasting);

	// A destroyed owner leaves no dangling entry.
	Lasting->Destroy();
	Harness.RunFrames(2);
	EXPECT_TRUE(Risks->GetRiskDataList().IsEmpty());
}

TEST_F(BattleLevelActorsTest, RemovingAnEntryMovesTheLastIntoItsPlaceAndThePoolEventRemovesAtOnce)
{
	ABattleRiskManager* Risks = Spawn<ABattleRiskManager>();
	AActor* A = Spawn<AActor>();
	AActor* B = Spawn<AActor>();
	APooledActor* C = Spawn<APooledActor>();
	for (AActor* Owner : {A, B, static_cast<AActor*>(C)})
	{
		Risks->AddRiskData(Owner, FVector::ZeroVector, 1.0f, QVUnitInt(), 0.0f, Owner == C ? &C->OnPoolEndPlay : nullptr);
	}
	// The pool event is bound once however many entries name it.
	Risks->AddRiskData(C, FVector::ZeroVector, 1.0f, QVUnitInt(), 0.0f, &C->OnPoolEndPlay);
	Risks->RemoveRiskData(A);
	ASSERT_EQ(Risks->GetRiskDataList().Num(), 3);
	EXPECT_EQ(Risks->GetRiskDataList()[0].OwnerActor.Get(), C) << "the last entry took the freed place";
	C->OnPoolEndPlay.Broadcast(C);
	ASSERT_EQ(Risks->GetRiskDataList().Num(), 1);
	EXPECT_EQ(Risks->GetRiskDataList()[0].OwnerActor.Get(), B);
}

TEST_F(BattleLevelActorsTest, WeatherFlashesJumpToThePeakFadeBackAndRestTheVolume)
{
	APostProcessVolume* Volume = Spawn<APostProcessVolume>();
	Volume->Settings.ColorContrast = FVector4(1.0, 1.0, 1.0, 1.0);
	Volume->Settings.AutoExposureBias = 0.5f;
	AWeatherManager* Weather = Spawn<AWeatherManager>();
	Weather->PostProcess_ = Volume;
	Weather->ThunderActiveProbability_ = 100.0f;
	Weather->BeginPlay();
	EXPECT_FLOAT_EQ(Weather->Exposer_, 0.5f) << "the normal look is read at begin-play";

	// The first check starts a flash at its peak, without a curve the fixed maximum.
	Weather->Tick(0.1f);
	ASSERT_TRUE(Weather->IsThunderOn());
	EXPECT_TRUE(Volume->Settings.ColorContrast.Equals(FVector4(2.0, 2.0, 2.0, 1.0)));
	EXPECT_FLOAT_EQ(Volume->Settings.AutoExposureBias, 3.0f);
	// Half way through the 0.5 s the look is half way back.
	Weather->Tick(0.25f);
	EXPECT_TRUE(Volume->Settings.ColorContrast.Equals(FVector4(1.5, 1.5, 1.5, 1.0))) << *Volume->Settings.ColorContrast.ToString();
	EXPECT_NEAR(Volume->Settings.AutoExposureBias, 1.75f, 1e-4);
	// At its end the volume is as it was, and the next check comes after the quiet second.
	Weather->Tick(0.25f);
	EXPECT_FALSE(Weather->IsThunderOn());
	EXPECT_TRUE(Volume->Settings.ColorContrast.Equals(FVector4(1.0, 1.0, 1.0, 1.0)));
	EXPECT_FLOAT_EQ(Volume->Settings.AutoExposureBias, 0.5f);
	Weather->Tick(0.95f);
	EXPECT_FALSE(Weather->IsThunderOn());
	Weather->Tick(0.05f);
	Weather->Tick(0.1f);
	EXPECT_TRUE(Weather->IsThunderOn());
	EXPECT_EQ(Weather->GetFlashCount(), 2);

	// A curve up to 4 scales the peak by 4 and drives the blend by its value over 4.
	UCurveFloat* Curve = NewObject<UCurveFloat>();
	Curve->FloatCurve.Keys = {{0.0f, 4.0f}, {1.0f, 0.0f}};
	AWeatherManager* Shaped = Spawn<AWeatherManager>();
	Shaped->PostProcess_ = Volume;
	Shaped->ThunderActiveProbability_ = 100.0f;
	Shaped->WeatherVariList.Add({1.0f, Curve});
	Volume->Settings.ColorContrast = FVector4(1.0, 1.0, 1.0, 1.0);
	Shaped->BeginPlay();
	Shaped->Tick(0.1f);
	EXPECT_TRUE(Shaped->TargetWhiteBalanceContrast_.Equals(FVector4(8.0, 8.0, 8.0, 4.0)));
	EXPECT_FLOAT_EQ(Shaped->TargetExposer_, 12.0f);
	EXPECT_TRUE(Volume->Settings.ColorContrast.Equals(FVector4(8.0, 8.0, 8.0, 4.0)));
}

TEST_F(BattleLevelActorsTest, WeatherWithoutChanceNeverFlashesAndWeightsPickTheirCurve)
{
	AWeatherManager* Calm = Spawn<AWeatherManager>();
	Calm->ThunderActiveProbability_ = 0.0f;
	Calm->BeginPlay();
	for (int32 Tick = 0; Tick < 600; ++Tick)
	{
		Calm->Tick(0.1f);
	}
	EXPECT_EQ(Calm->GetFlashCount(), 0);

	APostProcessVolume* Volume = Spawn<APostProcessVolume>();
	UCurveFloat* First = NewObject<UCurveFloat>();
	UCurveFloat* Second = NewObject<UCurveFloat>();
	First->FloatCurve.Keys = {{0.0f, 1.0f}, {0.01f, 0.0f}};
	Second->FloatCurve.Keys = {{0.0f, 1.0f}, {0.01f, 0.0f}};
	AWeatherManager* Weather = Spawn<AWeatherManager>();
	Weather->PostProcess_ = Volume;
	Weather->ThunderActiveProbability_ = 100.0f;
	Weather->ThunderDisableDuration_ = 0.0f;
	Weather->ThunderActiveSearchDelay_ = 0.0f;
	Weather->WeatherVariList = {{1.0f, First}, {3.0f, Second}};
	Weather->BeginPlay();
	FMath::RandInit(5);
	int32 Picks[2] = {0, 0};
	for (int32 Flash = 0; Flash < 4000; ++Flash)
	{
		// A check at once (no search delay, no quiet time), then the flash's end.
		Weather->Tick(0.0f);
		ASSERT_TRUE(Weather->IsThunderOn());
		++Picks[Weather->SelectCurveData == Second ? 1 : 0];
		Weather->Tick(0.1f);
	}
	EXPECT_NEAR(double(Picks[1]) / double(Picks[0]), 3.0, 0.3);
}

TEST_F(BattleLevelActorsTest, APlayerWalkingThroughThePortalChangesNothing)
{
	ABattlePortalBox* Portal = Spawn<ABattlePortalBox>();
	EXPECT_TRUE(Portal->NextStage);
	AActor* Walker = Spawn<AActor>();
	Portal->OnActorBeginOverlap.Broadcast(Portal, Walker);
	Portal->OnActorEndOverlap.Broadcast(Portal, Walker);
	EXPECT_EQ(Portal->GetOverlapBeginCount(), 1);
	EXPECT_TRUE(IsValid(Portal));
	EXPECT_EQ(Harness.GetWorld()->GetName(), TEXT("Arena"));
}

TEST(PhaseLadderTest, StepsToTheFirstRowAboveTheDamage)
{
	struct FCase
	{
		const char* Name;
		TArray<int64> Thresholds;
		TArray<int64> Hits;
		int32 Phase;
		int64 Start;
		int64 End;
		bool bChangedLast;
	};
	const FCase Cases[] = {
		{"below the first end nothing moves", {100, 200, 400}, {100}, 1, 0, 100, false},
		{"one hit passing two thresholds", {100, 200, 400}, {250}, 3, 200, 400, true},
		{"two steps in one frame", {100, 200, 400}, {150, 250}, 3, 200, 400, true},
		{"past the last row the last phase stays", {100, 200, 400}, {150, 900}, 2, 100, 200, false},
		{"an empty table starts at 0 and ends at 1000", {}, {5000}, 1, 0, 1000, false},
		{"a table out of order is scanned from its first row", {500, 100, 900}, {600}, 3, 100, 900, true},
	};
	for (const FCase& Case : Cases)
	{
		FPhaseLadder Ladder;
		TArray<FBigInteger> Thresholds;
		TArray<int32> IDs;
		for (int32 Index = 0; Index < Case.Thresholds.Num(); ++Index)
		{
			Thresholds.Add(Big(Case.Thresholds[Index]));
			IDs.Add(Index + 1);
		}
		Ladder.Reset(Thresholds, IDs);
		bool bChanged = false;
		for (const int64 Damage : Case.Hits)
		{
			bChanged = Ladder.Update(Big(Damage));
		}
		EXPECT_EQ(Ladder.Cur_Phase_, Case.Phase) << Case.Name;
		EXPECT_EQ(Ladder.StartHp_, Big(Case.Start)) << Case.Name;
		EXPECT_EQ(Ladder.EndHp_, Big(Case.End)) << Case.Name;
		EXPECT_EQ(bChanged, Case.bChangedLast) << Case.Name;
		EXPECT_FALSE(Ladder.StartHp_ > Ladder.EndHp_) << Case.Name << ": the bar is never negative";
	}
}
