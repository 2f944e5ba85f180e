// The spawn object: its blueprint class from the game's content, its six pools, and the shared
// pools' spawns the battle calls (characters of each kind, projectiles with their default life span, any pooled actor).
#include <fstream>
#include <sstream>

#include "PoolTestFixture.h"

#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Character/QVMonsterCharacter.h"
#include "Ashenwarden/Character/QVPetCharacter.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Character/QVSoulCharacter.h"
#include "Ashenwarden/Skill/ProjectileBase.h"
#include "Engine/Framework/StreamableManager.h"
#include "Support/SourceTree.h"

namespace
{
	// Loads the spawner's blueprint from the game's content and checks what it hands out from its
	// pools. SetUp copies the blueprint file into the harness, and SpawnSpawner then loads the
	// class from it and puts one spawner in the world, so each test begins with that call and an
	// assert on its result. The tests fill the pools themselves, then spawn through the spawner
	// and compare the answer with what the pool held. Time moves only through the harness, which
	// is how the projectile test watches a life span run out.
	class SpawnObjectTest : public FPoolTestBase
	{
	protected:
		void SetUp() override
		{
			FPoolTestBase::SetUp();
			// A missing file is not noticed on opening: the stream just yields no text, and the
			// assert on the empty string below stops the test with a clear message.
			std::ifstream In(AwTest::GameContentDir() / "Tavik" / "Scene" / "BP_SpawnObj.json");
			std::stringstream Text;
			Text << In.rdbuf();
			ASSERT_FALSE(Text.str().empty()) << "the spawner blueprint is in the game's content";
			Harness.WriteFile("Content/Tavik/Scene/BP_SpawnObj.json", Text.str());
		}

		AQVSpawnObject* SpawnSpawner()
		{
			// The _C suffix names the class generated from the blueprint, not the blueprint asset.
			// If the load fails the answer is null, and nothing is spawned.
			UClass* Class = StaticLoadClass(AQVSpawnObject::StaticClass(), nullptr, TEXT("/Game/Tavik/Scene/BP_SpawnObj.BP_SpawnObj_C"));
			return Class ? Cast<AQVSpawnObject>(World->SpawnActor(Class)) : nullptr;
		}
	};
}

TEST_F(SpawnObjectTest, TheBlueprintSpawnerHasItsSixPools)
{
	AQVSpawnObject* Spawner = SpawnSpawner();
	ASSERT_NE(Spawner, nullptr);
	// Guards against a spawner of the plain native class, which would say nothing about the
	// blueprint.
	EXPECT_NE(Spawner->GetClass(), AQVSpawnObject::StaticClass());
	EXPECT_EQ(AQVSpawnObject::Find(World), Spawner);
	// The pools are held as plain components, so character pools and object pools fit in one
	// table; only the name and the owner are compared.
	const struct
	{
		UActorComponent* Pool;
		const TCHAR* Name;
	} Pools[] = {
		{Spawner->GetMonstersPool(), TEXT("MonstersPooler")},
		{Spawner->GetPetsPool(), TEXT("PetsPooler")},
		{Spawner->GetSoulPool(), TEXT("SoulPooler")},
		{Spawner->GetPlayersPool(), TEXT("PlayersPooler")},
		{Spawner->GetSharedPawnPool(), TEXT("SharedPawnPooler")},
		{Spawner->GetSharedObjectPool(), TEXT("SharedPooler")},
	};
	for (const auto& Entry : Pools)
	{
		ASSERT_NE(Entry.Pool, nullptr) << Entry.Name;
		EXPECT_EQ(Entry.Pool->GetName(), FString(Entry.Name));
		EXPECT_EQ(Entry.Pool->GetOwner(), Spawner);
	}
	EXPECT_EQ(Spawner->SpawnActor(nullptr, FTransform::Identity), nullptr) << "no class: no pool is touched";
	EXPECT_EQ(Spawner->GetSharedObjectPool()->GetObjectArray().Num(), 0);
}

TEST_F(SpawnObjectTest, ProjectilesRegisterTwentyAndGetTheirDefaultLifeSpan)
{
	AQVSpawnObject* Spawner = SpawnSpawner();
	ASSERT_NE(Spawner, nullptr);
	Spawner->AddNewProjectile(APoolTestActor::StaticClass());
	// An actor, a pawn and a null class are all passed over without a failure, and the pool stays
	// empty.
	Spawner->AddNewProjectile(APoolTestPawn::StaticClass());
	Spawner->AddNewProjectile(nullptr);
	EXPECT_EQ(Spawner->GetSharedObjectPool()->GetObjectArray().Num(), 0) << "only projectile classes register";
	Spawner->AddNewProjectile(AProjectileBase::StaticClass());
	EXPECT_EQ(Spawner->GetSharedObjectPool()->GetObjectArray().Num(), 20);
	// Registering the same class again must leave 20 objects, not 40, so callers may repeat the
	// call.
	Spawner->AddNewProjectile(AProjectileBase::StaticClass());
	EXPECT_EQ(Spawner->GetSharedObjectPool()->GetObjectArray().Num(), 20);

	struct FCase
	{
		const char* Name;
		float LifeSpan;
		float Expected;
	};
	// A life span of 0 stands for none and is replaced by the default of 3 seconds; a value of its
	// own, here 5, is kept.
	const FCase Cases[] = {{"no life span of its own", 0.0f, 3.0f}, {"its own five seconds", 5.0f, 5.0f}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The life span is set on the idle object before the spawn, so the spawn has to hand out
		// this very object. The assert on Shot and Idle checks that; with another object the case
		// would test nothing.
		APooledActor* Idle = Spawner->GetSharedObjectPool()->GetInactiveObject(AProjectileBase::StaticClass());
		ASSERT_NE(Idle, nullptr);
		Idle->LifeSpanPool = Case.LifeSpan;
		APooledActor* Shot = Spawner->SpawnProjectile(AProjectileBase::StaticClass(), Spawner, FTransform::Identity);
		ASSERT_EQ(Shot, Idle);
		EXPECT_FLOAT_EQ(Shot->LifeSpanPool, Case.Expected);
		// Time stops just short of the end and then goes just past it: 2.9 and 3.1 seconds for the
		// default, 4.9 and 5.1 for the projectile's own five.
		Harness.AdvanceSeconds(Case.Expected - 0.1);
		EXPECT_TRUE(Shot->IsSpawnedInPool());
		Harness.AdvanceSeconds(0.2);
		EXPECT_FALSE(Shot->IsSpawnedInPool()) << "back in the pool when the life span ran out";
	}

	// A pooled actor that is no projectile is handed back as nothing.
	Spawner->GetSharedObjectPool()->AddNewClass(APoolTestActor::StaticClass(), 1);
	EXPECT_EQ(Spawner->SpawnProjectile(APoolTestActor::StaticClass(), Spawner, FTransform::Identity), nullptr);
}

TEST_F(SpawnObjectTest, EachCharacterSpawnAnswersWithItsOwnKind)
{
	AQVSpawnObject* Spawner = SpawnSpawner();
	ASSERT_NE(Spawner, nullptr);
	const FTransform Where(FRotator::ZeroRotator, FVector(40.0, -30.0, 0.0));
	// Every pool first holds a character of the next kind, then one of its own.
	struct FCase
	{
		const char* Name;
		UCharacterPool* Pool;
		UClass* Own;
		UClass* Other;
		TFunction<AQVCharacter*()> Spawn;
	};
	// Each kind stands once as a pool's own and once as the wrong one. The lambdas cast to the
	// common base so that they share one signature, and they hold Spawner and Where by reference,
	// so they must not outlive this test.
	const FCase Cases[] = {
		{"monster", Spawner->GetMonstersPool(), AQVMonsterCharacter::StaticClass(), AQVPetCharacter::StaticClass(),
			[&] { return static_cast<AQVCharacter*>(Spawner->SpawnMonsterCharacter(Where)); }},
		{"player", Spawner->GetPlayersPool(), AQVPlayerCharacter::StaticClass(), AQVMonsterCharacter::StaticClass(),
			[&] { return static_cast<AQVCharacter*>(Spawner->SpawnPlayerCharacter(Where)); }},
		{"pet", Spawner->GetPetsPool(), AQVPetCharacter::StaticClass(), AQVSoulCharacter::StaticClass(),
			[&] { return static_cast<AQVCharacter*>(Spawner->SpawnPetCharacter(Where)); }},
		{"soul", Spawner->GetSoulPool(), AQVSoulCharacter::StaticClass(), AQVPlayerCharacter::StaticClass(),
			[&] { return static_cast<AQVCharacter*>(Spawner->SpawnSoulCharacter(Where)); }},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ASSERT_NE(Case.Pool, nullptr);
		// Just one character of the wrong kind is put in, and the spawn must answer null instead
		// of passing it on as its own kind. The pool is then set up again with the right class, so
		// the same call has to succeed.
		Case.Pool->InitializeObjectPoolWithNewTemplateClass(Case.Other, 1);
		EXPECT_EQ(Case.Spawn(), nullptr) << "a pooled character of another kind is no answer";
		Case.Pool->InitializeObjectPoolWithNewTemplateClass(Case.Own, 1);
		AQVCharacter* Character = Case.Spawn();
		ASSERT_NE(Character, nullptr);
		EXPECT_TRUE(Character->IsA(Case.Own));
		EXPECT_EQ(Character->GetOwner(), Spawner);
		// At the transform's place on the ground plane (a soul floats at a height of its own).
		EXPECT_EQ(Character->GetActorLocation().X, Where.GetLocation().X);
		EXPECT_EQ(Character->GetActorLocation().Y, Where.GetLocation().Y);
	}
}
