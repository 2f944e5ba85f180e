// The pet's drop-item search: the only item, the nearest (simple version), the fullest of the
// direction sectors with its centre or its farthest item along the way, the empty cluster, and a
// target already set; and the sector search under it.
#include "Ashenwarden/AI/Service/BTS_Pet_FindDropItem.h"
#include "Ashenwarden/Core/QVUtil.h"
#include "Engine/Framework/AISystem.h"
#include "ServiceTestWorld.h"

using AwServiceTest::FServiceWorld;

class ServiceDropSearch : public FServiceWorld
{
protected:
	// A stand-in for a drop item: any actor with a place.
	AActor* Item(double X, double Y, double Z = 0.0) { return World->SpawnActor<AServiceTestCharacter>(FVector(X, Y, Z), FRotator::ZeroRotator); }

	UBTS_Pet_FindDropItem* Search(bool bSimple = false, int32 Mode = 0)
	{
		UBTS_Pet_FindDropItem* Service = NewObject<UBTS_Pet_FindDropItem>(World);
		Service->bSimpleVersion = bSimple;
		Service->DetailSearchMode = Mode;
		return Service;
	}
};

TEST_F(ServiceDropSearch, TheFullestSectorWinsAndTheFirstByYawOfEquals)
{
	AActor* East1 = Item(100.0, 5.0);
	AActor* East2 = Item(200.0, -5.0);
	AActor* North = Item(0.0, 300.0);
	AActor* West1 = Item(-100.0, 0.0);
	AActor* West2 = Item(-200.0, 10.0);
	AActor* West3 = Item(-300.0, -10.0);
	EXPECT_EQ(UQVUtil::GetBestTarget_SectorSearch(FVector::ZeroVector, 8, {East1, North, West1, East2, West2, West3}),
		(TArray<AActor*>{West1, West2, West3}));
	// Two against two: the sector on +X comes before the one on -X.
	EXPECT_EQ(UQVUtil::GetBestTarget_SectorSearch(FVector::ZeroVector, 8, {West1, West2, East1, East2}), (TArray<AActor*>{East1, East2}));
	// The second sector turns toward +Y: a pair at 45 degrees beats a pair at -45 listed first.
	AActor* SouthEast1 = Item(100.0, -100.0);
	AActor* SouthEast2 = Item(200.0, -200.0);
	AActor* NorthEast1 = Item(100.0, 100.0);
	AActor* NorthEast2 = Item(200.0, 200.0);
	EXPECT_EQ(UQVUtil::GetBestTarget_SectorSearch(FVector::ZeroVector, 8, {SouthEast1, SouthEast2, NorthEast1, NorthEast2}),
		(TArray<AActor*>{NorthEast1, NorthEast2}));
	// Nulls dropped; below two sectors or two actors the list comes back as it is.
	EXPECT_EQ(UQVUtil::GetBestTarget_SectorSearch(FVector::ZeroVector, 1, {East1, nullptr, West1}), (TArray<AActor*>{East1, West1}));
	EXPECT_EQ(UQVUtil::GetBestTarget_SectorSearch(FVector::ZeroVector, 8, {nullptr, North}), (TArray<AActor*>{North}));
}

TEST_F(ServiceDropSearch, TheChoiceByCaseOfItems)
{
	AActor* Near = Item(50.0, 0.0);
	AActor* WestA = Item(-200.0, 0.0);
	AActor* WestB = Item(-400.0, 20.0);
	AActor* WestC = Item(-300.0, -20.0);
	AActor* Chosen = nullptr;
	FVector Where;

	ASSERT_TRUE(Search()->ChooseTarget(FVector::ZeroVector, {}, Chosen, Where));
	EXPECT_EQ(Chosen, nullptr);
	EXPECT_EQ(Where, FAISystem::InvalidLocation) << "no item: the empty result";

	ASSERT_TRUE(Search()->ChooseTarget(FVector::ZeroVector, {WestB}, Chosen, Where));
	EXPECT_EQ(Chosen, WestB);
	EXPECT_EQ(Where, WestB->GetActorLocation());

	ASSERT_TRUE(Search(true)->ChooseTarget(FVector::ZeroVector, {WestA, Near, WestB}, Chosen, Where));
	EXPECT_EQ(Chosen, Near) << "the simple version takes the nearest";
	EXPECT_EQ(Where, Near->GetActorLocation());

	// The sector search: the west cluster (three) beats the single near item; its centre, and
	// the cluster item nearest to it.
	ASSERT_TRUE(Search()->ChooseTarget(FVector::ZeroVector, {Near, WestA, WestB, WestC}, Chosen, Where));
	EXPECT_EQ(Chosen, WestC);
	EXPECT_NEAR(Where.X, -300.0, 1e-9);
	EXPECT_NEAR(Where.Y, 0.0, 1e-9);

	// Mode 1: the farthest cluster item along the way, at its projection on the line to the centre.
	ASSERT_TRUE(Search(false, 1)->ChooseTarget(FVector(0.0, 0.0, 7.0), {Near, WestA, WestB, WestC}, Chosen, Where));
	EXPECT_EQ(Chosen, WestB);
	EXPECT_NEAR(Where.X, -400.0, 1e-9);
	EXPECT_NEAR(Where.Y, 0.0, 1e-9);
	EXPECT_EQ(Where.Z, 7.0);
}

TEST_F(ServiceDropSearch, ItemsOnThePetItselfWriteNothing)
{
	AActor* A = Item(10.0, 10.0);
	AActor* B = Item(10.0, 10.0, 50.0);
	AActor* Chosen = nullptr;
	FVector Where;
	EXPECT_FALSE(Search()->ChooseTarget(FVector(10.0, 10.0, 0.0), {A, B}, Chosen, Where)) << "an empty cluster";
	EXPECT_FALSE(Search(false, 1)->ChooseTarget(FVector(10.0, 10.0, 0.0), {A, B}, Chosen, Where));
}

TEST_F(ServiceDropSearch, ATargetAlreadySetIsKeptAndAnEmptyStageWritesTheEmptyResult)
{
	Board->AddKey(TEXT("TargetLoc"), EBlackboardKeyType::Vector);
	Board->AddKey(TEXT("TargetItem"), EBlackboardKeyType::Object);
	AServiceTestCharacter* Pet = Make(1, FVector::ZeroVector);
	for (const TCHAR* Key : {TEXT("TargetLoc"), TEXT("TargetItem")})
	{
		SCOPED_TRACE(*FString(Key));
		const FString Json = FString::Printf(TEXT(R"({"Class": "BTComposite_Selector", "Services": [{"Class": "BTS_Pet_FindDropItem",
			"Properties": {"ResultTarget": {"SelectedKeyName": "%s"}, "RandomDeviation": 0}}],
			"Children": [{"Class": "BTTask_Wait", "Properties": {"WaitTime": 1000}}]})"), Key);
		Run(Pet, *Json);
		AActor* Held = Item(500.0, 0.0);
		if (FString(Key) == TEXT("TargetLoc"))
		{
			BB()->SetValueAsVector(Key, FVector(1.0, 2.0, 3.0));
			Frames(30);
			EXPECT_EQ(BB()->GetValueAsVector(Key), FVector(1.0, 2.0, 3.0));
			BB()->SetValueAsVector(Key, FAISystem::InvalidLocation);
			Frames(30);
			EXPECT_EQ(BB()->GetValueAsVector(Key), FAISystem::InvalidLocation) << "no live drops: the invalid location";
		}
		else
		{
			BB()->SetValueAsObject(Key, Held);
			Frames(30);
			EXPECT_EQ(BB()->GetValueAsObject(Key), Held);
		}
		Brain->StopTree();
		Controller->UnPossess();
		Controller->Destroy();
	}
}
