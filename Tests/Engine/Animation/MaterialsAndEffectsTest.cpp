// The presentation stand-ins: material parameters through the parent chain and the event log,
// float curves, and effect components that finish on the world clock and return to their pool.
#include <gtest/gtest.h>

#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Framework/World.h"
#include "Engine/Platform/EngineEventLog.h"

namespace
{
	// Each test boots its own engine harness over a few small JSON assets, which are written under
	// Content/FX and loaded as /Game/FX paths. The event log is reached through a global getter,
	// so it is cleared in SetUp for the tests to count from zero, and the loaded assets are
	// dropped in TearDown.
	class FMaterialsAndEffectsTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": []})"));
			Harness.WriteFile("Content/FX/T_Hero.json", R"({"Class": "Texture2D"})");
			Harness.WriteFile("Content/FX/M_Base.json", R"({"Class": "MaterialInstanceConstant", "ScalarParameters": {"Dissolve": 0, "HitColorScale": 0.7},
				"TextureParameters": {"MainTex": "/Game/FX/T_Hero.T_Hero"}})");
			// Holds only a vector parameter, so that scalars and textures can be found only by
			// going up to M_Base.
			Harness.WriteFile("Content/FX/M_Child.json", R"({"Class": "MaterialInstanceConstant", "Parent": "/Game/FX/M_Base.M_Base",
				"VectorParameters": {"HitColor": {"R": 1, "G": 0, "B": 0, "A": 1}}})");
			Harness.WriteFile("Content/FX/M_Loop.json", R"({"Class": "MaterialInstanceConstant", "Parent": "/Game/FX/M_Loop.M_Loop"})");
			// The keys are stored latest first, so the curve gives the right values only if it
			// doesn't rely on file order.
			Harness.WriteFile("Content/FX/C_Hit.json", R"({"Class": "CurveFloat", "FloatCurve": {"Keys": [{"Time": 0.3, "Value": 0}, {"Time": 0, "Value": 1}]}})");
			// The tests advance the clock by exactly this half second to bring an effect to its
			// end.
			Harness.WriteFile("Content/FX/NS_Spawn.json", R"({"Class": "NiagaraSystem", "Duration": 0.5})");
			ASSERT_TRUE(Harness.Boot());
			// Comes after Boot, so that nothing logged while starting up counts in a test.
			FEngineEventLog::Get().Clear();
		}
		void TearDown() override { AwObjectAssets::UnloadAll(); }

		FEngineTestHarness Harness;
	};
}

TEST_F(FMaterialsAndEffectsTest, DynamicMaterialsReadTheirChainAndRecordWhatTheySet)
{
	UMaterialInterface* Child = LoadObject<UMaterialInterface>(nullptr, TEXT("/Game/FX/M_Child.M_Child"));
	ASSERT_NE(Child, nullptr);
	// Lookups now have three levels to climb: the dynamic material, M_Child, then M_Base.
	UMaterialInstanceDynamic* Dynamic = UMaterialInstanceDynamic::Create(Child, Harness.GetWorld(), FName("MID_Hero"));
	float Scale = 0.0f;
	EXPECT_TRUE(Dynamic->GetScalarParameterValue(FName("HitColorScale"), Scale));
	EXPECT_FLOAT_EQ(Scale, 0.7f);
	UTexture* Texture = nullptr;
	EXPECT_TRUE(Dynamic->GetTextureParameterValue(FName("MainTex"), Texture));
	ASSERT_NE(Texture, nullptr);
	EXPECT_EQ(Texture->GetName(), FString("T_Hero"));
	EXPECT_EQ(Dynamic->K2_GetVectorParameterValue(FName("HitColor")).R, 1.0f);
	Dynamic->SetScalarParameterValue(FName("Dissolve"), 0.5f);
	Dynamic->SetVectorParameterValue(FName("HitColor"), FLinearColor(0, 1, 0, 1));
	Dynamic->SetTextureParameterValue(FName("MainTex"), nullptr);
	// The dynamic material's own value wins over the 0 that M_Base gives for Dissolve.
	EXPECT_EQ(Dynamic->K2_GetScalarParameterValue(FName("Dissolve")), 0.5f);
	const TArray<FEngineEvent> Events = FEngineEventLog::Get().GetEvents();
	// Three sets make three events, so the reads above left none. The ASSERT also guards the
	// indexing below.
	ASSERT_EQ(Events.Num(), 3);
	EXPECT_EQ(Events[0].Category, FString("Material.Scalar"));
	EXPECT_EQ(Events[0].Detail, FString("Dissolve=0.5"));
	EXPECT_EQ(Events[1].Detail, FString("HitColor=(R=0,G=1,B=0,A=1)"));
	EXPECT_EQ(Events[2].Detail, FString("MainTex=None"));
	// A material that is its own parent ends the chain.
	UMaterialInterface* Loop = LoadObject<UMaterialInterface>(nullptr, TEXT("/Game/FX/M_Loop.M_Loop"));
	ASSERT_NE(Loop, nullptr);
	// M_Loop has no Dissolve, so the search has to turn to the parent, which is M_Loop again; it
	// must answer false and not go round forever.
	EXPECT_FALSE(Loop->GetScalarParameterValue(FName("Dissolve"), Scale));

	UCurveFloat* Curve = LoadObject<UCurveFloat>(nullptr, TEXT("/Game/FX/C_Hit.C_Hit"));
	ASSERT_NE(Curve, nullptr);
	// Outside the keys the nearest end value holds. Between them the curve is linear: 0.15 is
	// halfway from 0 to 0.3, so the value is halfway from 1 to 0.
	const std::pair<float, float> Cases[] = {{-1.0f, 1.0f}, {0.0f, 1.0f}, {0.15f, 0.5f}, {0.3f, 0.0f}, {5.0f, 0.0f}};
	for (auto [Time, Value] : Cases)
	{
		EXPECT_FLOAT_EQ(Curve->GetFloatValue(Time), Value) << Time;
	}
}

TEST_F(FMaterialsAndEffectsTest, EffectsFinishOnTheWorldClockAndReturnToTheirPool)
{
	UNiagaraSystem* System = LoadObject<UNiagaraSystem>(nullptr, TEXT("/Game/FX/NS_Spawn.NS_Spawn"));
	ASSERT_NE(System, nullptr);
	AActor* Actor = Harness.GetWorld()->SpawnActor<AActor>();
	USceneComponent* Root = Actor->CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	UNiagaraComponent* Pooled = UNiagaraFunctionLibrary::SpawnSystemAttached(System, Root, FName("Head"), FVector(0, 0, 10), FRotator(),
		FVector(3.0), EAttachLocation::KeepRelativeOffset, false, ENCPoolMethod::AutoRelease);
	UNiagaraComponent* Placed = UNiagaraFunctionLibrary::SpawnSystemAtLocation(Actor, System, FVector(100, 0, 0));
	ASSERT_NE(Pooled, nullptr);
	ASSERT_NE(Placed, nullptr);
	// Placed is destroyed when it ends, so its raw pointer can't be used afterwards; the weak one
	// can still be asked.
	const TWeakObjectPtr<UNiagaraComponent> WeakPlaced = Placed;
	int32 Finished = 0;
	Pooled->OnSystemFinished.AddLambda([&](UFXSystemComponent*) { ++Finished; });
	// A null system gives no component and logs no spawn, which is why the count below stays at 2.
	EXPECT_EQ(UNiagaraFunctionLibrary::SpawnSystemAttached(nullptr, Root, NAME_None, FVector(), FRotator(), EAttachLocation::SnapToTarget, true), nullptr);
	Harness.AdvanceSeconds(0.5);
	EXPECT_EQ(Finished, 1);
	EXPECT_TRUE(Pooled->IsInPool());
	EXPECT_FALSE(WeakPlaced.IsValid()) << "auto-destroyed at its end";
	Pooled->Activate(true);
	EXPECT_FALSE(Pooled->IsInPool());
	EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("Effect.Spawn")), 2);
	EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("Effect.Finish")), 2);
	// Each of the two spawns activates its effect, and the explicit Activate above makes three.
	EXPECT_EQ(FEngineEventLog::Get().Count(TEXT("Effect.Activate")), 3);
	const TArray<FEngineEvent> Spawns = FEngineEventLog::Get().GetEvents(TEXT("Effect.Spawn"));
	EXPECT_EQ(Spawns[0].Detail, FString("Attached=Root:Head Offset=(X=0,Y=0,Z=10) Scale=(X=3,Y=3,Z=3) Pool=AutoRelease"));
}

// A pooled effect that ends, by its time or stopped before it, rests on its owner in the pool
// (inactive, hidden, without the listeners of its use), and the next pooled effect spawned there
// takes it again: an owner used over and over keeps as many effect components as it plays at
// once. An effect that is not pooled never takes a resting one.
TEST_F(FMaterialsAndEffectsTest, PooledEffectsTakeTheComponentsThatRestOnTheirOwner)
{
	UNiagaraSystem* System = LoadObject<UNiagaraSystem>(nullptr, TEXT("/Game/FX/NS_Spawn.NS_Spawn"));
	ASSERT_NE(System, nullptr);
	AActor* Actor = Harness.GetWorld()->SpawnActor<AActor>();
	USceneComponent* Root = Actor->CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	// Everything but the pool method is the same for each spawn, so only that method decides
	// whether a resting component is taken.
	const auto Spawn = [&](ENCPoolMethod Pool) {
		return UNiagaraFunctionLibrary::SpawnSystemAttached(System, Root, NAME_None, FVector(), FRotator(), FVector(1.0),
			EAttachLocation::KeepRelativeOffset, false, Pool);
	};
	// Counts the components on the actor whether they play or rest, so a growing number means that
	// reuse has failed.
	const auto NumEffects = [Actor] {
		TArray<UNiagaraComponent*> Effects;
		Actor->GetComponents(Effects);
		return Effects.Num();
	};
	UNiagaraComponent* First = Spawn(ENCPoolMethod::AutoRelease);
	UNiagaraComponent* Second = Spawn(ENCPoolMethod::AutoRelease);
	ASSERT_TRUE(First && Second);
	EXPECT_NE(First, Second) << "a playing effect is not taken";
	int32 Finished = 0;
	// The listener and the absolute rotation are left on First on purpose, to see that neither
	// survives into a later use.
	First->OnSystemFinished.AddLambda([&](UFXSystemComponent*) { ++Finished; });
	First->SetUsingAbsoluteRotation(true);
	Harness.AdvanceSeconds(0.5);
	EXPECT_EQ(Finished, 1);
	EXPECT_TRUE(First->IsInPool() && Second->IsInPool());

	UNiagaraComponent* Again = Spawn(ENCPoolMethod::AutoRelease);
	// Both components are resting, and the test doesn't depend on which of them is taken.
	EXPECT_TRUE(Again == First || Again == Second);
	EXPECT_TRUE(Again->IsActive());
	EXPECT_FALSE(Again->IsInPool());
	EXPECT_FALSE(Again->bAbsoluteRotation) << "nothing of the last use";
	// No time passes before the next check: stopping the effect puts it in the pool at once.
	Again->Deactivate();
	EXPECT_TRUE(Again->IsInPool()) << "stopped before its end";

	// Both effects end before the next round starts, so 40 spawns never have more than two playing
	// at once and the actor keeps two components.
	for (int32 Use = 0; Use < 20; ++Use)
	{
		Spawn(ENCPoolMethod::AutoRelease);
		Spawn(ENCPoolMethod::AutoRelease);
		Harness.AdvanceSeconds(0.5);
	}
	EXPECT_EQ(NumEffects(), 2);
	EXPECT_EQ(Finished, 1) << "the first use's listener went with it";

	// A manual pool's effect rests only once released; an effect without a pool is a new one.
	UNiagaraComponent* Manual = Spawn(ENCPoolMethod::ManualRelease);
	// The resting components were last used with AutoRelease, so a component isn't tied to the
	// pool method of its earlier use.
	EXPECT_TRUE(Manual == First || Manual == Second);
	Harness.AdvanceSeconds(0.5);
	// The effect's time is over, but with ManualRelease that alone doesn't return it.
	EXPECT_FALSE(Manual->IsInPool());
	Manual->ReleaseToPool();
	EXPECT_TRUE(Manual->IsInPool());
	UNiagaraComponent* Unpooled = Spawn(ENCPoolMethod::None);
	// First and Second are both resting by now, so a new component here shows that unpooled spawns
	// pass them by; it is the third one counted below.
	EXPECT_TRUE(Unpooled != First && Unpooled != Second);
	EXPECT_EQ(NumEffects(), 3);
}
