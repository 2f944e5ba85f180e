// The character data assets: the upgrade cost table, prepared hits and effects.
#include <gtest/gtest.h>

#include "Ashenwarden/Character/CharacterDataAssets.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "CharacterComponentTestHost.h"

using namespace AwCharacterTest;

namespace
{
	// The table by the big integer's two-decimal rule, in whole hundredths per band.
	int64 Hundredths(int32 Level)
	{
		if (Level <= 50) return 102;   // 1.03f
		if (Level <= 100) return 103;  // 1.04f
		if (Level <= 199) return 102;  // 1.025f
		if (Level <= 299) return 101;  // 1.015f
		return 100;                    // 1.01f, 1.009f, 1.0011f
	}
}

TEST(CostDataAssetTest, TableFollowsTheTwoDecimalRuleOfItsBands)
{
	UCostDataAsset* Cost = NewObject<UCostDataAsset>();
	const TArray<FBigInteger>& T = Cost->EnhanceLevel_UpgradeCost_;
	ASSERT_EQ(T.Num(), 100010);
	for (int32 I = 0; I <= 10; ++I)
	{
		EXPECT_EQ(T[I], FBigInteger(I + 1));
	}
	// Exact multiplication would give 13 for level 11; 1.03f counts as 1.02.
	EXPECT_EQ(T[11], FBigInteger(12));
	EXPECT_EQ(T[12], FBigInteger(14));

	FBigInteger Running(110);
	for (int32 I = 11; I <= 1200; ++I)
	{
		Running = Running * FBigInteger(Hundredths(I)) / FBigInteger(100);
		ASSERT_EQ(T[I], Running - FBigInteger(100)) << I;
	}
	// The table stops growing at level 300.
	EXPECT_EQ(T[300], T[299]);
	EXPECT_EQ(T[100000], T[300]);
	for (int32 I = 100001; I < 100010; ++I)
	{
		EXPECT_EQ(T[I], FBigInteger(0));
	}
	// The band edges.
	const TPair<int32, double> Edges[] = {{50, double(1.03f)}, {51, double(1.04f)}, {100, double(1.04f)}, {101, double(1.025f)},
		{199, double(1.025f)}, {200, double(1.015f)}, {300, double(1.01f)}, {500, double(1.009f)}, {1000, double(1.0011f)}};
	for (const auto& [Level, Factor] : Edges)
	{
		EXPECT_EQ(UCostDataAsset::GetBandFactor(Level), Factor) << Level;
	}
	// Rebuilding gives the same table.
	const FBigInteger Before = T[250];
	Cost->InitEnhanceLevel_UpgradeCost();
	EXPECT_EQ(T[250], Before);
	Cost->MarkAsGarbage();
	FObjectSystem::CollectGarbage();
}

TEST(HitDataAssetTest, EachHitEventGetsANewIdAndNeedsACharacter)
{
	ATestHost* Host = NewObject<ATestHost>();
	Host->Build();
	USceneComponent* Mesh = NewObject<USceneComponent>(Host);
	UHitDataAsset* Hit = NewObject<UHitDataAsset>();

	Hit->Apply_HitEvent(Mesh);
	Hit->bRange = true;
	Hit->UseImpulse = true;
	Hit->Apply_HitEvent(Mesh);
	ASSERT_EQ(Host->HitUIDs.Num(), 2);
	EXPECT_NE(Host->HitUIDs[0], Host->HitUIDs[1]);
	EXPECT_TRUE(Hit->ImpulseData_.UseImpulse);

	// Not a character: nothing, whatever the causer.
	AActor* Plain = NewObject<AActor>();
	Hit->Apply_HitEvent_ByActor(Host, Plain);
	Hit->Apply_HitEvent_ByActor(nullptr, Host);
	Hit->Apply_HitEvent(nullptr);
	Hit->Apply_HitEvent(NewObject<USceneComponent>(Plain));
	EXPECT_EQ(Host->HitUIDs.Num(), 2);

	UEffectDataAsset* Effect = NewObject<UEffectDataAsset>();
	EXPECT_EQ(Effect->SpawnParticleSystem(Mesh), nullptr);
	EXPECT_EQ(Effect->SpawnParticleSystem(nullptr), nullptr);

	for (UObject* O : {static_cast<UObject*>(Host), static_cast<UObject*>(Plain), static_cast<UObject*>(Hit), static_cast<UObject*>(Effect)})
	{
		O->MarkAsGarbage();
	}
	FObjectSystem::CollectGarbage();
}

TEST(EffectDataAssetTest, TheEffectSpawnsOnAnyActorWhereAndHowTheAssetSays)
{
	// A plain actor (no character): a weapon, a floor decal or a floater carries effects too.
	AActor* Plain = NewObject<AActor>();
	USceneComponent* Root = NewObject<USceneComponent>(Plain);
	Root->SetWorldLocation(FVector(100.0, 0.0, 0.0));
	UEffectDataAsset* Effect = NewObject<UEffectDataAsset>();
	Effect->SocketName = FName(TEXT("Root"));
	Effect->LocationOffset = FVector(0.0, 0.0, 50.0);
	Effect->Scale = FVector(2.0, 2.0, 2.0);
	Effect->ParticlePoolType = EPSCPoolMethod::ManualRelease;
	TArray<UObject*> Made = {Plain, Effect};
	struct FCase
	{
		bool bNiagara;
		bool bAttached;
		bool bAbsoluteRotation;
	};
	for (const FCase& C : {FCase{true, true, true}, FCase{false, true, false}, FCase{true, false, false}})
	{
		SCOPED_TRACE(::testing::Message() << "niagara " << C.bNiagara << ", attached " << C.bAttached);
		Effect->PSTemplate = C.bNiagara ? static_cast<UFXSystemAsset*>(NewObject<UNiagaraSystem>()) : NewObject<UParticleSystem>();
		Made.Add(Effect->PSTemplate.Get());
		Effect->Attached = C.bAttached;
		Effect->bAbsoluteRotation = C.bAbsoluteRotation;
		UFXSystemComponent* Spawned = Effect->SpawnParticleSystem(Root);
		ASSERT_NE(Spawned, nullptr);
		EXPECT_EQ(Spawned->GetOwner(), Plain);
		EXPECT_EQ(Spawned->IsA<UNiagaraComponent>(), C.bNiagara);
		EXPECT_EQ(Spawned->GetFXSystemAsset(), Effect->PSTemplate.Get());
		EXPECT_TRUE(Spawned->IsActive());
		EXPECT_TRUE(Spawned->bAutoDestroy);
		EXPECT_EQ(Spawned->PoolingMethod, ENCPoolMethod::ManualRelease);
		EXPECT_EQ(Spawned->bAbsoluteRotation, C.bAbsoluteRotation);
		EXPECT_EQ(Spawned->GetRelativeScale3D(), FVector(2.0, 2.0, 2.0));
		// Attached: at the socket with the offset kept relative; otherwise placed in the frame.
		EXPECT_EQ(Spawned->GetAttachParent(), C.bAttached ? Root : nullptr);
		EXPECT_EQ(Spawned->GetAttachSocketName(), C.bAttached ? FName(TEXT("Root")) : FName());
		EXPECT_EQ(C.bAttached ? Spawned->GetRelativeLocation() : Spawned->GetComponentLocation(), C.bAttached ? FVector(0.0, 0.0, 50.0) : FVector(100.0, 0.0, 50.0));
	}

	// Without a template nothing spawns.
	Effect->PSTemplate = nullptr;
	EXPECT_EQ(Effect->SpawnParticleSystem(Root), nullptr);
	for (UObject* O : Made)
	{
		O->MarkAsGarbage();
	}
	FObjectSystem::CollectGarbage();
}
