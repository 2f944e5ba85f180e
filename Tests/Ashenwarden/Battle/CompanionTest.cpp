// The team manager's companions: souls filed by slot and swapped, the pet kept, swapped and removed,
// their places beside the hero without navigation, the stage teleport onto the navigation, and the
// push-apart rule between souls, heroes and bosses.
#include <gtest/gtest.h>

#include <cmath>

#include "Ashenwarden/Character/QVPlayerCharacterTestWorld.h"

#include "Ashenwarden/Battle/ObjectPool/ObjectPool.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVPetCharacter.h"
#include "Ashenwarden/Character/QVSoulCharacter.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Physics/PrimitiveComponent.h"

// Two fixtures exercise the team manager from opposite ends. The first boots a bare level with a
// floor and one navigable square, builds plain characters by hand and checks exact positions after
// a push or a teleport. The second starts the hero world on the sample tables, adds a spawn object
// whose pools supply souls and pets, and checks which actor each slot holds. There a hero must be
// registered for the team before a spawn call can return a companion. The character class below
// lets a test choose whether it counts as a boss.
class ACompanionTestCharacter : public AQVCharacter
{
	AW_CLASS(ACompanionTestCharacter, AQVCharacter)

public:
	bool IsBoss() const override { return bTestBoss; }
	bool bTestBoss = false;
};

namespace
{
	// ---- Push-apart and teleport: plain characters on a level with a navigable square ----------

	class CompanionPushTest : public ::testing::Test
	{
	protected:
		// The navigable square covers X 500 to 1500 and Y -500 to 500, so characters made near the
		// origin start outside it. The teleport test relies on that to tell a companion that moved
		// from one that stayed.
		void SetUp() override
		{
			Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": [
				{"Class": "StaticFloor", "Name": "Floor", "Location": [0, 0, 0]},
				{"Class": "NavMeshPolygon", "Name": "Nav", "Location": [0, 0, 0],
				 "Points": [[500, -500, 0], [1500, -500, 0], [1500, 500, 0], [500, 500, 0]]}]})"));
			ASSERT_TRUE(Harness.Boot());
			World = Harness.GetWorld();
			Teams = NewObject<UTeamManager>(World, UTeamManager::StaticClass(), FName(TEXT("TeamManager")));
			Teams->Init();
		}

		void TearDown() override { Teams->MarkAsGarbage(); }

		// The character stands at height 0 and is not registered with the team manager. A test
		// either hands it over in a list or files it with SetCharacter or SetPlayerCharacter after
		// setting the fields that filing reads.
		ACompanionTestCharacter* Make(ECharacterCategory Category, int32 TeamID, double X, double Y, float PushRadius, bool bBoss = false)
		{
			ACompanionTestCharacter* Character = World->SpawnActor<ACompanionTestCharacter>(FVector(X, Y, 0.0), FRotator::ZeroRotator);
			Character->CharacterCategory_ = Category;
			Character->TeamID_ = TeamID;
			Character->PushRadius_ = PushRadius;
			Character->bTestBoss = bBoss;
			return Character;
		}

		FEngineTestHarness Harness;
		UWorld* World = nullptr;
		UTeamManager* Teams = nullptr;
	};

	// ---- Spawning: the sample tables and a spawn object --------------------------------------------

	class CompanionSpawnTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			if (!World.bHasContent)
			{
				GTEST_SKIP() << "no game content";
			}
			ASSERT_TRUE(World.Start());
			FActorSpawnParameters Params;
			// The spawn object sits far below the play area. The tests read its soul and pet pools
			// to count the companions that are out.
			Spawner = World.GetWorld()->SpawnActor<AQVSpawnObject>(nullptr, FVector(0.0, 0.0, -5000.0), FRotator::ZeroRotator, Params);
			ASSERT_NE(Spawner, nullptr);
		}

		void TearDown() override
		{
			// GoogleTest runs TearDown after a skipped or failed SetUp too, and the pointer is
			// still null then.
			if (Spawner)
			{
				Spawner->Destroy();
			}
		}

		// The team's hero: a plain character of the player category at the place, facing +Y.
		AQVCharacter* Owner(int32 TeamID, FVector Location = FVector(100.0, 200.0, 90.0))
		{
			ACompanionTestCharacter* Hero = World.GetWorld()->SpawnActor<ACompanionTestCharacter>(Location, FRotator(0.0, 90.0, 0.0));
			Hero->CharacterCategory_ = ECharacterCategory::Player;
			// This registration is what lets Soul_Spawn and PetSpawn succeed for the team; before
			// it they return null. The hero's yaw of 90 is what the companion's facing is compared
			// with later.
			World.Teams->SetPlayerCharacter(TeamID, Hero);
			return Hero;
		}

		// Counts the characters a pool has out at the moment. A count of 1 after a swap shows that
		// the old companion went back rather than staying out beside the new one.
		static int32 SpawnedIn(UCharacterPool* Pool)
		{
			TArray<APooledCharacter*> Spawned;
			Pool->GetSpawnedObjects(Spawned);
			return Spawned.Num();
		}

		AwHeroTest::FHeroWorld World;
		AQVSpawnObject* Spawner = nullptr;
	};
}

TEST_F(CompanionPushTest, OverlappingPairsMoveApartByTheFramesStep)
{
	struct FCase
	{
		const char* Name;
		ECharacterCategory CategoryA;
		ECharacterCategory CategoryB;
		bool bBossA;
		bool bBossB;
		// Distance between the two centres along X. Its square is compared with the product of the
		// radii, 20 * 30 = 600, so a gap of 10 (100) overlaps and a gap of 30 (900) does not.
		double Gap;
		float DeltaSeconds;
		// How far each one moves along the line between them (positive: away from the other).
		double MovesA;
		double MovesB;
	};
	const float Dt = 1.0f / 60.0f;
	// 200 units per second over a sixtieth of a second is about 3.33 units. After one of the pair
	// has moved, the gap of 10 becomes 13.33, whose square of about 178 is still below 600, so the
	// second push also applies.
	const double Step = double(Dt * 200.0f);
	const FCase Cases[] = {
		{"two souls 10 apart, radii 20 and 30", ECharacterCategory::Soul, ECharacterCategory::Soul, false, false, 10.0, Dt, Step, Step},
		{"two souls 30 apart: 900 is not below 600", ECharacterCategory::Soul, ECharacterCategory::Soul, false, false, 30.0, Dt, 0.0, 0.0},
		{"a soul on its hero moves, the hero does not", ECharacterCategory::Soul, ECharacterCategory::Player, false, false, 10.0, Dt, Step, 0.0},
		{"a boss never moves; it pushes the soul", ECharacterCategory::Soul, ECharacterCategory::Monster, false, true, 10.0, Dt, Step, 0.0},
		{"two heroes push each other", ECharacterCategory::Player, ECharacterCategory::Player, false, false, 10.0, Dt, Step, Step},
		{"no time, no move", ECharacterCategory::Soul, ECharacterCategory::Soul, false, false, 10.0, 0.0f, 0.0, 0.0},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// B lies after A in the list; the movement of A comes from B's push (met as the pair B, A).
		ACompanionTestCharacter* A = Make(Case.CategoryA, 1, 0.0, 0.0, 20.0f, Case.bBossA);
		ACompanionTestCharacter* B = Make(Case.CategoryB, 1, Case.Gap, 0.0, 30.0f, Case.bBossB);
		// The null entry between the two checks that the tick steps over empty places in the list
		// and still pairs the characters around them.
		const TArray<AQVCharacter*> List = {A, nullptr, B};
		UTeamManager::Soul_Push_Tick(List, Case.DeltaSeconds);
		// A stands on the negative side, so moving away lowers its X: from 0 to about -3.33, while
		// B goes from 10 to about 13.33.
		EXPECT_NEAR(A->GetActorLocation().X, -Case.MovesA, 1e-3);
		EXPECT_NEAR(B->GetActorLocation().X, Case.Gap + Case.MovesB, 1e-3);
		// Both centres lie on Y 0, so the push has no sideways part and the comparison can be
		// exact.
		EXPECT_EQ(A->GetActorLocation().Y, 0.0);
		EXPECT_EQ(B->GetActorLocation().Z, 0.0) << "the height stays";
		A->Destroy();
		B->Destroy();
	}
}

TEST_F(CompanionPushTest, TheFramesStepGathersSoulsHeroesAndBossesButNotMonsters)
{
	ACompanionTestCharacter* Hero = Make(ECharacterCategory::Player, 1, 0.0, 0.0, 50.0f);
	Teams->SetPlayerCharacter(1, Hero);
	ACompanionTestCharacter* Soul = Make(ECharacterCategory::Soul, 1, 5.0, 0.0, 50.0f);
	// The id decides the slot and so must be set before SetCharacter: 2101 is found in slot 1, and
	// 2305 in the next test in slot 3.
	Soul->CharacterID_ = 2101;
	Teams->SetCharacter(Soul);
	ACompanionTestCharacter* Boss = Make(ECharacterCategory::Monster, 99, 0.0, 10.0, 50.0f, true);
	Teams->SetCharacter(Boss);
	ACompanionTestCharacter* Monster = Make(ECharacterCategory::Monster, 99, -5.0, 0.0, 50.0f);
	Teams->SetCharacter(Monster);
	ASSERT_EQ(Teams->Soul_Get(1, 1), Soul);

	Teams->Souls_Push_Tick(1.0f / 60.0f);
	EXPECT_GT(Soul->GetActorLocation().X, 5.0) << "the hero pushes its soul away";
	EXPECT_EQ(Boss->GetActorLocation(), FVector(0.0, 10.0, 0.0)) << "bosses stay";
	EXPECT_EQ(Monster->GetActorLocation(), FVector(-5.0, 0.0, 0.0)) << "ordinary monsters are not in the rule";
	EXPECT_LT(Hero->GetActorLocation().Y, 0.0) << "the boss pushes the hero";
	// The soul and the monster stand on the X axis and the boss on the Y axis. An X of exactly 0
	// therefore proves that neither of the first two moved the hero, while the negative Y shows
	// the boss's push.
	EXPECT_EQ(Hero->GetActorLocation().X, 0.0) << "but the soul does not";
}

TEST_F(CompanionPushTest, TheStageTeleportPlacesCompanionsOnTheNavigationOrLeavesThem)
{
	ACompanionTestCharacter* Pet = Make(ECharacterCategory::Pet, 1, -300.0, 0.0, 50.0f);
	Teams->SetCharacter(Pet);
	ACompanionTestCharacter* Soul = Make(ECharacterCategory::Soul, 1, -300.0, 100.0, 50.0f);
	Soul->CharacterID_ = 2305;
	Teams->SetCharacter(Soul);
	ACompanionTestCharacter* Opponent = Make(ECharacterCategory::Soul, 2, -300.0, 200.0, 50.0f);
	Opponent->CharacterID_ = 2105;
	Teams->SetCharacter(Opponent);
	ASSERT_EQ(Teams->Soul_Get(1, 3), Soul);

	// Around a centre on the navigable square: within the radius of the centre, 30 above it.
	const FTransform Centre(FRotator(0.0, 180.0, 0.0), FVector(1000.0, 0.0, 0.0));
	Teams->Pet_TeleportStage(Centre);
	Teams->Soul_TeleportStage(Centre);
	for (AQVCharacter* Companion : {static_cast<AQVCharacter*>(Pet), static_cast<AQVCharacter*>(Soul)})
	{
		const FVector At = Companion->GetActorLocation();
		// The distance is measured flat because the height above the ground is checked separately
		// on the next line.
		EXPECT_LE(FVector::Dist2D(At, Centre.GetLocation()), double(Teams->SpawnPointRadius) + 1e-3);
		EXPECT_NEAR(At.Z, 30.0, 1e-3);
		// Yaw 180 and -180 are the same direction, so the sign is dropped before comparing.
		EXPECT_NEAR(std::abs(Companion->GetActorRotation().Yaw), 180.0, 1e-3);
	}
	EXPECT_EQ(Opponent->GetActorLocation(), FVector(-300.0, 200.0, 0.0)) << "only the player's souls follow";

	// A centre off the navigation: every try fails and the companions stay.
	const FVector PetBefore = Pet->GetActorLocation();
	const FVector SoulBefore = Soul->GetActorLocation();
	const FTransform Off(FRotator::ZeroRotator, FVector(-2000.0, 0.0, 0.0));
	Teams->Pet_TeleportStage(Off);
	Teams->Soul_TeleportStage(Off);
	EXPECT_EQ(Pet->GetActorLocation(), PetBefore);
	EXPECT_EQ(Soul->GetActorLocation(), SoulBefore);
}

TEST_F(CompanionSpawnTest, SoulsAreFiledBySlotKeptWhenIdenticalAndSwappedOtherwise)
{
	EXPECT_EQ(World.Teams->Soul_Spawn(1, 2301), nullptr) << "no hero yet";
	Owner(1);
	AQVCharacter* First = World.Teams->Soul_Spawn(1, 2301);
	ASSERT_NE(First, nullptr);
	EXPECT_TRUE(First->IsA(AQVSoulCharacter::StaticClass()));
	EXPECT_EQ(World.Teams->Soul_Get(1, 3), First);
	EXPECT_EQ(World.Teams->Soul_Spawn(1, 2301), First) << "the same soul stays";
	World.RunLoads();

	// The old soul goes back to its pool first (which may hand the same actor out again).
	AQVCharacter* Second = World.Teams->Soul_Spawn(1, 2302);
	ASSERT_NE(Second, nullptr);
	EXPECT_EQ(World.Teams->Soul_Get(1, 3), Second);
	// The id is compared rather than the pointer, since First and Second may be one reused actor.
	EXPECT_EQ(Second->GetCharacterID(), 2302);
	EXPECT_EQ(SpawnedIn(Spawner->GetSoulPool()), 1);

	// A soul id without a row empties its slot.
	EXPECT_EQ(World.Teams->Soul_Spawn(1, 2399), nullptr);
	EXPECT_EQ(World.Teams->Soul_Get(1, 3), nullptr);
	EXPECT_FALSE(Second->IsSpawned());
	// Unspawning a slot that is already empty has to pass without effect.
	World.Teams->Soul_Unspawn(1, 3);

	// The opponent's souls have their own slots.
	Owner(2, FVector(800.0, 0.0, 90.0));
	AQVCharacter* Theirs = World.Teams->Soul_Spawn(2, 2101);
	ASSERT_NE(Theirs, nullptr);
	// Soul 2101 belongs in slot 1, and the same slot of team 1 must remain empty.
	EXPECT_EQ(World.Teams->Soul_Get(2, 1), Theirs);
	EXPECT_EQ(World.Teams->Soul_Get(1, 1), nullptr);
	EXPECT_EQ(World.Teams->Soul_Spawn(0, 2101), nullptr) << "team 0 has no souls";
}

TEST_F(CompanionSpawnTest, WithoutNavigationCompanionsStandAtTheirOwnerRaisedByTheirCapsule)
{
	AQVCharacter* Hero = Owner(1);
	AQVCharacter* Soul = World.Teams->Soul_Spawn(1, 2201);
	ASSERT_NE(Soul, nullptr);
	const UCapsuleComponent* Capsule = Soul->GetCapsuleComponent();
	// The expected height is the scaled capsule half height plus 5; a half height of 40 at scale
	// 1.5 would give 65. Reading it from the spawned soul keeps the test independent of the
	// table's sizes.
	const double Lift = double(Capsule->GetUnscaledCapsuleHalfHeight() * float(Capsule->GetComponentScale().Z) + 5.0f);
	EXPECT_NEAR(Soul->GetActorLocation().X, Hero->GetActorLocation().X, 1e-3);
	EXPECT_NEAR(Soul->GetActorLocation().Y, Hero->GetActorLocation().Y, 1e-3);
	EXPECT_NEAR(Soul->GetActorLocation().Z, Hero->GetActorLocation().Z + Lift, 1e-3);
	EXPECT_NEAR(Soul->GetActorRotation().Yaw, 90.0, 1e-3) << "facing the owner's way";
}

TEST_F(CompanionSpawnTest, ThePetIsKeptSwappedAndRemoved)
{
	EXPECT_EQ(World.Teams->PetSpawn(1, 401), nullptr) << "no hero yet";
	AQVCharacter* Hero = Owner(1);
	AQVCharacter* Cat = World.Teams->PetSpawn(1, 401);
	ASSERT_NE(Cat, nullptr);
	EXPECT_TRUE(Cat->IsA(AQVPetCharacter::StaticClass()));
	EXPECT_EQ(World.Teams->Pet_Get(1), Cat);
	const UCapsuleComponent* Capsule = Cat->GetCapsuleComponent();
	EXPECT_NEAR(Cat->GetActorLocation().Z,
		Hero->GetActorLocation().Z + double(Capsule->GetUnscaledCapsuleHalfHeight() * float(Capsule->GetComponentScale().Z) + 5.0f), 1e-3);
	EXPECT_EQ(World.Teams->PetSpawn(1, 401), Cat) << "the same pet stays";

	// The old pet goes back to its pool first (which may hand the same actor out again).
	AQVCharacter* Owl = World.Teams->PetSpawn(1, 402);
	ASSERT_NE(Owl, nullptr);
	EXPECT_EQ(Owl->GetCharacterID(), 402);
	EXPECT_EQ(World.Teams->Pet_Get(1), Owl);
	EXPECT_EQ(SpawnedIn(Spawner->GetPetsPool()), 1);

	// Without the hero nothing changes, even with a pet out.
	World.Teams->SetPlayerCharacter(2, Hero);
	EXPECT_EQ(World.Teams->PetSpawn(1, 0), nullptr);
	EXPECT_EQ(World.Teams->Pet_Get(1), Owl);
	World.Teams->SetPlayerCharacter(1, Hero);

	EXPECT_EQ(World.Teams->PetSpawn(1, 0), nullptr);
	EXPECT_EQ(World.Teams->Pet_Get(1), nullptr);
	EXPECT_FALSE(Owl->IsSpawned());
	EXPECT_EQ(World.Teams->PetSpawn(1, 9999), nullptr) << "a pet without a row";
}

TEST_F(CompanionSpawnTest, EquippingAnotherPetSwapsThePetOut)
{
	Owner(1);
	FGameData& Record = *World.Data();
	for (const int32 PetID : {401, 402})
	{
		// Both pets get an entry in the player's record before being equipped. The test never
		// calls PetSpawn, so the pet that appears comes from the equip call itself.
		Record.PetInfos_.FindOrAdd(PetID);
	}
	ASSERT_TRUE(World.PlayerData->Pet_SetEquipID(1, 401));
	AQVCharacter* Pet = World.Teams->Pet_Get(1);
	ASSERT_NE(Pet, nullptr);
	EXPECT_EQ(Pet->GetCharacterID(), 401);
	ASSERT_TRUE(World.PlayerData->Pet_SetEquipID(1, 402));
	// The pet is fetched again because the earlier pointer may refer to an actor that was returned
	// or reused in the swap.
	ASSERT_NE(World.Teams->Pet_Get(1), nullptr);
	EXPECT_EQ(World.Teams->Pet_Get(1)->GetCharacterID(), 402);
	// Equipping id 0 takes the current pet out and puts none in its place.
	ASSERT_TRUE(World.PlayerData->Pet_SetEquipID(1, 0));
	EXPECT_EQ(World.Teams->Pet_Get(1), nullptr);
}
