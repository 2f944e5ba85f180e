// The spawn object's kinds that need their class fields: drop items and their pick-up effects on
// the ground, and the floating texts, each of its own class, set up through their interface.
#include "PoolTestFixture.h"

#include "Ashenwarden/Battle/Spawn/QVFloatingTextSetup.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Control/Feedback/FloatingText.h"
#include "Ashenwarden/Skill/DropItem.h"

namespace AwSpawnKindsTest
{
	// A damage text and a status text that keep what they were set up with.
	class ATestDamageText : public AFloatingTextDamage
	{
		AW_CLASS(ATestDamageText, AFloatingTextDamage)

	public:
		// Keeps the arguments for the test to read and counts the call; Bits is not kept. SetUps
		// tells a single set-up from none or a repeated one.
		void SetDamage(const QVUnitInt& Damage, const FLinearColor& Color, const FLinearColor& Outline, EDamageStatusBits Bits) override
		{
			LastDamage = Damage;
			LastColor = Color;
			LastOutline = Outline;
			++SetUps;
		}
		QVUnitInt LastDamage;
		FLinearColor LastColor;
		// Starts white so that the black outline the test expects can only have come from a
		// SetDamage call.
		FLinearColor LastOutline = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
		int32 SetUps = 0;
	};

	class ATestStatusText : public AFloatingTextStatus
	{
		AW_CLASS(ATestStatusText, AFloatingTextStatus)

	public:
		// Keeps the colour and counts the call, but drops Bits, so the tests say nothing about
		// which status was passed.
		void SetStatusText(EDamageStatusBits Bits, const FLinearColor& Color) override
		{
			LastColor = Color;
			++SetUps;
		}
		FLinearColor LastColor;
		int32 SetUps = 0;
	};
}

using namespace AwSpawnKindsTest;

namespace
{
	class SpawnObjectKindsTest : public FPoolTestBase
	{
	protected:
		// Makes the native class, not the blueprint one, so each test fills in the class fields
		// and registers the pooled classes itself.
		AQVSpawnObject* Spawner()
		{
			AQVSpawnObject* Spawn = Cast<AQVSpawnObject>(World->SpawnActor(AQVSpawnObject::StaticClass()));
			return Spawn;
		}
	};
}

TEST_F(SpawnObjectKindsTest, DropsLandOnTheGroundAndWriteItBack)
{
	AQVSpawnObject* Spawn = Spawner();
	ASSERT_NE(Spawn, nullptr);
	// Starts at Z 250 so that a write-back of 0 shows. The refused spawns come first, while the
	// height is still there to be lost; after the first success Where reads 0 and could no longer
	// prove anything.
	FTransform Where(FRotator::ZeroRotator, FVector(10.0, 20.0, 250.0));
	EXPECT_EQ(Spawn->SpawnDropItem(Where), nullptr) << "no class configured";
	EXPECT_EQ(Where.GetLocation().Z, 250.0) << "the transform stays as it was";
	EXPECT_EQ(Spawn->SpawnDropAcquireEffect(Where), nullptr);
	EXPECT_EQ(Where.GetLocation().Z, 250.0);
	// A class is configured now, but of the wrong kind. The refusal has to come before the
	// transform is touched, or a caller would go on with a lowered position and no item.
	Spawn->DropItemClass = APoolTestActor::StaticClass();
	EXPECT_EQ(Spawn->SpawnDropItem(Where), nullptr) << "a class that is no drop item is refused";
	EXPECT_EQ(Where.GetLocation().Z, 250.0);

	Spawn->DropItemClass = ADropItem::StaticClass();
	Spawn->DropAcquireEffectClass_ = ADropAcquireEffect::StaticClass();
	// Two of each class go into the shared pool, which the spawns below draw on.
	Spawn->GetSharedObjectPool()->AddNewClass(ADropItem::StaticClass(), 2);
	Spawn->GetSharedObjectPool()->AddNewClass(ADropAcquireEffect::StaticClass(), 2);
	// The counts are read through the class and not through this spawner, so earlier spawns may
	// already be in them. The test compares with the value before the call, not with 1.
	const int64 Before = AQVSpawnObject::GetSpawnCounts().DropItems;
	ADropItem* Item = Spawn->SpawnDropItem(Where);
	ASSERT_NE(Item, nullptr);
	EXPECT_EQ(Where.GetLocation(), FVector(10.0, 20.0, 0.0)) << "the caller's transform reads Z 0";
	EXPECT_EQ(Item->GetActorLocation().Z, 0.0);
	EXPECT_EQ(Item->GetOwner(), Spawn);
	EXPECT_EQ(AQVSpawnObject::GetSpawnCounts().DropItems, Before + 1);
	// A second transform with a height of its own is needed, since the drop has already set Where
	// to Z 0.
	FTransform Effect(FRotator::ZeroRotator, FVector(0.0, 0.0, 90.0));
	ADropAcquireEffect* Pickup = Spawn->SpawnDropAcquireEffect(Effect);
	ASSERT_NE(Pickup, nullptr);
	EXPECT_EQ(Effect.GetLocation().Z, 0.0);
}

TEST_F(SpawnObjectKindsTest, FloatingTextsAreSetUpOnlyWhenTheyAreTexts)
{
	AQVSpawnObject* Spawn = Spawner();
	ASSERT_NE(Spawn, nullptr);
	const FTransform Where(FRotator::ZeroRotator, FVector(0.0, 0.0, 100.0));
	const FLinearColor Red(1.0f, 0.0f, 0.0f, 1.0f);
	EXPECT_EQ(Spawn->SpawnFloatingDamage(Spawn, Where, QVUnitInt::FromInt64(5), Red, EDamageStatusBits::EDB_Default), nullptr) << "no class";

	Spawn->FloatingTextDamageClass_ = APoolTestActor::StaticClass();
	// One actor is registered, so the null answer below comes from the actor's kind and not from a
	// pool with nothing to give.
	Spawn->GetSharedObjectPool()->AddNewClass(APoolTestActor::StaticClass(), 1);
	EXPECT_EQ(Spawn->SpawnFloatingDamage(Spawn, Where, QVUnitInt::FromInt64(5), Red, EDamageStatusBits::EDB_Default), nullptr)
		<< "a pooled actor that is no text is neither set up nor handed out";

	// Each text kind takes only its own class: a status text is no damage text, nor the reverse,
	// and neither is set up.
	Spawn->FloatingTextDamageClass_ = ATestStatusText::StaticClass();
	// The classes are crossed on purpose: the damage field holds a status text, while the status
	// and level-up fields hold a damage text. All of them are floating texts, so a check for a
	// common base alone would let them through.
	Spawn->FloatingTextStatusClass_ = ATestDamageText::StaticClass();
	Spawn->FloatingLevelUpClass_ = ATestDamageText::StaticClass();
	Spawn->GetSharedObjectPool()->AddNewClass(ATestStatusText::StaticClass(), 2);
	// With both classes registered, an idle object exists for each of the three calls, and only
	// the check of the kind can turn them down.
	Spawn->GetSharedObjectPool()->AddNewClass(ATestDamageText::StaticClass(), 2);
	EXPECT_EQ(Spawn->SpawnFloatingDamage(Spawn, Where, QVUnitInt::FromInt64(5), Red, EDamageStatusBits::EDB_Default), nullptr);
	EXPECT_EQ(Spawn->SpawnFloatingStatus(Spawn, Where, Red, EDamageStatusBits::EDB_Default), nullptr);
	EXPECT_EQ(Spawn->SpawnFloatingLevelUp(Spawn, Where), nullptr) << "a damage text is no level-up text";

	Spawn->FloatingTextDamageClass_ = ATestDamageText::StaticClass();
	Spawn->FloatingTextStatusClass_ = ATestStatusText::StaticClass();
	// From here the fields hold matching classes. The earlier refused calls used the same pooled
	// classes, so a SetUps of 1 also guards against a refused text having been set up before it
	// was rejected, should the pool hand out that same object.
	ATestDamageText* Text = Cast<ATestDamageText>(Spawn->SpawnFloatingDamage(Spawn, Where, QVUnitInt::FromInt64(1234), Red, EDamageStatusBits::EDB_Default));
	ASSERT_NE(Text, nullptr);
	EXPECT_EQ(Text->SetUps, 1);
	// The amount is compared as plain digits: 1234 goes in and "1234" comes out, with no unit
	// shortening.
	EXPECT_EQ(Text->LastDamage.ToString(ENumberViewType::None), FString(TEXT("1234")));
	EXPECT_EQ(Text->LastColor, Red);
	EXPECT_EQ(Text->LastOutline, FLinearColor(0.0f, 0.0f, 0.0f, 1.0f)) << "black outline whatever the colour";
	EXPECT_EQ(Text->GetOwner(), Spawn);
	// The status text goes through its own interface, which takes a colour but no amount or
	// outline, so only the colour and the count are checked.
	ATestStatusText* Status = Cast<ATestStatusText>(Spawn->SpawnFloatingStatus(Spawn, Where, Red, EDamageStatusBits::EDB_Default));
	ASSERT_NE(Status, nullptr);
	EXPECT_EQ(Status->SetUps, 1);
	EXPECT_EQ(Status->LastColor, Red);
}
