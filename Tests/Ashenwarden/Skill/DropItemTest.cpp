/*
 * Takes dropped items and the effects that fly from them to a picker through their whole life in a
 * battle world: set up, hopping, locked, picked up and returned to the pool. Most tests get a drop
 * from Show, which spawns it and sets it up in one call. Tests that need their own lock duration
 * use TakeDrop, change DropItemSetting and only then call InitItemData. The stage manager's lists
 * tell whether a drop or effect is in play, and the recorder Drops holds what reached the log.
 * Time passes only in the harness's frames, so a check sees the state left by the last frame run.
 */
#include "Ashenwarden/Skill/DropTestWorld.h"

#include <cmath>

#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Framework/StreamableManager.h"

using namespace AwDropTest;

namespace
{
	// Distance on the ground plane; Z is left out so that the height of a hop does not count. From
	// (3, 4, 80) to the origin it is 5.
	double Horizontal(const FVector& A, const FVector& B) { return FVector(A.X - B.X, A.Y - B.Y, 0.0).Size(); }
}

// For equipment the key is the grade divided by four and rounded down, so grade 7 gives 1 and
// grade 15 gives 3. A soul's grade is its key unchanged, and the other categories give 0 at
// whatever grade is tried here. The key selects the entry of Grade_ParticleTemplate_ that a
// resting drop shows.
TEST(DropItemGradeKey, EquipmentByQuartersSoulsByGradeOthersNone)
{
	struct FCase
	{
		EItemCategory Category;
		int32 Grade;
		int32 Key;
	};
	// Grades 3 and 4, and 7 and 8, lie on the two sides of a quarter's edge, so rounding up or to
	// the nearest would fail here.
	const FCase Cases[] = {
		{EItemCategory::SOUL, 3, 3},
		{EItemCategory::WEAPON, 3, 0},
		{EItemCategory::WEAPON, 7, 1},
		{EItemCategory::ARMOR, 8, 2},
		{EItemCategory::ACCESSORY, 15, 3},
		{EItemCategory::GLOVE, 4, 1},
		{EItemCategory::BELT, 0, 0},
		{EItemCategory::EXPENDABLE, 9, 0},
		{EItemCategory::MONEY, 12, 0},
	};
	for (const FCase& Case : Cases)
	{
		FItemRow Row;
		Row.Category = Case.Category;
		Row.Grade = Case.Grade;
		EXPECT_EQ(ADropItem::GetGradeKey(Row), Case.Key) << int32(Case.Category) << " grade " << Case.Grade;
	}
}

TEST_F(DropWorldTest, SetUpNeedsAStageAnItemRowAndADropLook)
{
	struct FCase
	{
		const char* Name;
		bool bStage;
		int32 ItemID;
		bool bShown;
	};
	// Each refused case lacks exactly one need: the stage row, the item's row, or a drop look in a
	// row that does exist.
	const FCase Cases[] = {
		{"a weapon", true, Weapon1, true},
		{"a soul", true, Soul3, true},
		{"no stage", false, Weapon1, false},
		{"unknown item", true, 999999, false},
		{"an item without a drop look", true, Dice, false},
	};
	for (const FCase& Case : Cases)
	{
		// The fixture has registered this same Stage object, so the flag alone decides whether the
		// next drop finds a stage row.
		Stage.bHasRow = Case.bStage;
		ADropItem* Drop = Show(Case.ItemID);
		EXPECT_EQ(Drop != nullptr, Case.bShown) << Case.Name;
		if (Drop)
		{
			EXPECT_TRUE(Drop->bDataSetting) << Case.Name;
			EXPECT_TRUE(Listed(Drop)) << Case.Name;
			EXPECT_TRUE(Drop->IsActorTickEnabled()) << Case.Name << ": hopping";
			// The return takes effect without a frame in between: the listing, the set-up flag and
			// the item ID are cleared by the time the call ends. The pointer can still be read
			// because the pool keeps the object.
			Drop->ReturnToPool();
			EXPECT_FALSE(Listed(Drop));
			EXPECT_FALSE(Drop->bDataSetting);
			EXPECT_EQ(Drop->ItemID_, 0);
		}
		// A refused drop went straight back: nothing of it stays listed.
		EXPECT_TRUE(Stages->GetDropItems().IsEmpty()) << Case.Name;
	}
}

TEST_F(DropWorldTest, TwoDropsOfOneKillHopApartAndComeToRest)
{
	// A fixed seed repeats the same directions and lengths on every run, which keeps the
	// inequality checks below from failing by chance.
	FMath::RandInit(7);
	const FVector Kill(100.0, 50.0, 300.0);
	ADropItem* A = Show(Weapon1, Kill);
	ADropItem* B = Show(Weapon1, Kill);
	ASSERT_TRUE(A && B);
	// The spawner puts drops on the ground.
	EXPECT_DOUBLE_EQ(A->FIrstOrigLocation_.Z, 0.0);
	// Each drop draws a flat unit direction and a length from 50 to 150, so it lands at most 150
	// units from where it started.
	for (ADropItem* Drop : {A, B})
	{
		EXPECT_GE(Drop->RandomMoveLength_, 50.0f);
		EXPECT_LE(Drop->RandomMoveLength_, 150.0f);
		EXPECT_NEAR(Drop->RandomDIr_.Size(), 1.0, 1e-6);
		EXPECT_DOUBLE_EQ(Drop->RandomDIr_.Z, 0.0);
	}
	EXPECT_NE(A->RandomDIr_, B->RandomDIr_);
	EXPECT_NE(A->RandomMoveLength_, B->RandomMoveLength_);

	// The hop lasts two seconds. After one second a drop that moves 100 units in all is 50 units
	// out and at its peak of 80; the tolerances allow for frame steps.
	Harness.AdvanceSeconds(1.0);
	EXPECT_NEAR(A->GetActorLocation().Z, 80.0, 1.5) << "at its height at half time";
	EXPECT_NEAR(Horizontal(A->GetActorLocation(), A->FIrstOrigLocation_), A->RandomMoveLength_ * 0.5, 2.0);
	// 2.1 seconds in total is past the end of the hop. The resting place is exact, not one frame's
	// approximation, hence the much tighter tolerances.
	Harness.AdvanceSeconds(1.1);
	for (ADropItem* Drop : {A, B})
	{
		EXPECT_FALSE(Drop->IsActorTickEnabled());
		EXPECT_NEAR(Drop->GetActorLocation().Z, 0.0, 1e-6);
		EXPECT_NEAR(Horizontal(Drop->GetActorLocation(), Drop->FIrstOrigLocation_), Drop->RandomMoveLength_, 1e-3);
		EXPECT_TRUE(Drop->IsLoad_StaticMesh) << "the mesh load completed";
	}
}

TEST_F(DropWorldTest, TheSampleDropShowsAGradeEffectForEquipmentOnly)
{
	UClass* Sample = StaticLoadClass(ADropItem::StaticClass(), nullptr, FString(AwDropSpawn::DefaultDropItemClassPath));
	ASSERT_TRUE(Sample);
	// The spawner's class must be changed before Show, because the drop is taken from the spawner
	// inside that call.
	Spawner->DropItemClass = Sample;
	ADropItem* Weapon = Show(Weapon4);
	ADropItem* Soul = Show(Soul3);
	ADropItem* Gold = Show(6002, FVector::ZeroVector, 500);
	ASSERT_TRUE(Weapon && Soul && Gold);
	EXPECT_EQ(Weapon->Grade_ParticleTemplate_.Num(), 4) << "the class's grade effects";
	EXPECT_FLOAT_EQ(Weapon->DropItemSetting.AcquireLockDuration, 0.5f);
	Harness.AdvanceSeconds(2.1);
	ASSERT_TRUE(Weapon->Fx_);
	// Weapon4 has key 1 and Soul3 has key 3, the numbers at the end of the two asset names.
	EXPECT_EQ(Weapon->Fx_->GetFXSystemAsset(), StaticLoadObject(UObject::StaticClass(), FString(TEXT("/Game/Tavik/FX/Drop/NS_DropGrade_1.NS_DropGrade_1"))));
	ASSERT_TRUE(Soul->Fx_);
	EXPECT_EQ(Soul->Fx_->GetFXSystemAsset(), StaticLoadObject(UObject::StaticClass(), FString(TEXT("/Game/Tavik/FX/Drop/NS_DropGrade_3.NS_DropGrade_3"))));
	EXPECT_FALSE(Gold->Fx_) << "money shows no grade";
	// A use's grade effect ends with the use: drops shown again and again keep one each.
	const auto NumEffects = [] {
		TArray<UObject*> Effects;
		// Counts every effect component the object system knows, attached or not, so one left
		// behind by an earlier use would still show up.
		FObjectSystem::GetObjectsOfClass(UNiagaraComponent::StaticClass(), Effects);
		return Effects.Num();
	};
	const int32 Shown = NumEffects();
	// If each use left its effect behind, the count would end five above Shown.
	for (int32 Use = 0; Use < 5; ++Use)
	{
		Weapon->ReturnToPool();
		Weapon = Show(Weapon4);
		ASSERT_TRUE(Weapon);
		Harness.AdvanceSeconds(2.1);
		ASSERT_TRUE(Weapon->Fx_);
	}
	EXPECT_EQ(NumEffects(), Shown);

	// A missing key shows nothing.
	Weapon->ReturnToPool();
	EXPECT_FALSE(Weapon->Fx_);
	ADropItem* Again = Show(Weapon4);
	ASSERT_TRUE(Again);
	// The entry goes after Show has returned and the effect is still missing later, so the map is
	// looked up during the following frames and not at set-up.
	Again->Grade_ParticleTemplate_.Remove(1);
	Harness.AdvanceSeconds(2.1);
	EXPECT_FALSE(Again->Fx_);
}

// The hero's touch: at once without a lock, only once the lock ends with one; others never.
TEST_F(DropWorldTest, TheHeroPicksUpByTouchOnceTheLockEnds)
{
	struct FCase
	{
		const char* Name;
		float Lock;
		bool bHeroTag;
		double PickedAfter; // seconds; < 0: never
	};
	const FCase Cases[] = {
		{"no lock: the first frame, still hopping", 0.0f, true, 0.0},
		{"a lock of 1.5 s: when its timer fires", 1.5f, true, 1.5},
		{"a monster never", 0.0f, false, -1.0},
	};
	for (const FCase& Case : Cases)
	{
		Drops.Logged.Reset();
		// The drop is set up before it can touch anything: the class setting is the spawner's class.
		ADropItem* Drop = TakeDrop(FVector(0.0, 0.0, 0.0));
		ASSERT_TRUE(Drop) << Case.Name;
		// The lock has to be in place before InitItemData, which is why this test cannot use Show.
		Drop->DropItemSetting.AcquireLockDuration = Case.Lock;
		// The toucher starts 600 units away so that contact begins only inside the loop. Character
		// gives both kinds the same capsule profile and overlap events, so a monster is refused
		// for its missing tag or its team, not for want of an overlap.
		AQVCharacter* Toucher = Character(Case.bHeroTag ? 1 : 99, FVector(0.0, 600.0, 40.0), Case.bHeroTag);
		ASSERT_TRUE(Drop->InitItemData(Weapon1, 3)) << Case.Name;
		// From the first frame on the toucher stands on the drop as it hops.
		double Picked = -1.0;
		// At 1/64 s a frame this runs for about three seconds, twice the longest lock, before a
		// case counts as never picked up.
		for (int32 Frame = 0; Frame <= 64 * 3 && Picked < 0.0; ++Frame)
		{
			if (!Drop->bDataSetting)
			{
				// The flag is read before this pass runs its frame, so the pick-up happened in the
				// frame before. A drop taken in the very first frame is noticed at Frame 1 and
				// gives 0; one noticed at Frame 97 gives 96 / 64 = 1.5.
				Picked = double(Frame - 1) / 64.0;
				break;
			}
			// The drop moves as it hops, so the toucher is put back onto it before every frame.
			Toucher->SetActorLocation(Drop->GetActorLocation() + FVector(0.0, 0.0, 40.0));
			Harness.RunFrames(1);
		}
		if (Case.PickedAfter < 0.0)
		{
			EXPECT_LT(Picked, 0.0) << Case.Name;
			EXPECT_TRUE(Drops.Logged.IsEmpty()) << Case.Name;
			Drop->ReturnToPool();
		}
		else
		{
			EXPECT_NEAR(Picked, Case.PickedAfter, 1.0 / 32.0) << Case.Name;
			EXPECT_EQ(Drops.Logged, TArray<FLogged>({{Weapon1, 3}})) << Case.Name;
			EXPECT_FALSE(Listed(Drop)) << Case.Name;
		}
		// The old toucher must be gone before the next case places its drop, or it could touch
		// that one too.
		Toucher->Destroy();
		Harness.RunFrames(1);
	}
}

// A drop returned before its lock ends and used again keeps its new lock for the whole duration.
TEST_F(DropWorldTest, AReusedDropKeepsItsOwnLock)
{
	Spawner->DropItemClass = ADropItem::StaticClass();
	ADropItem* Drop = TakeDrop(FVector(500.0, 0.0, 0.0));
	ASSERT_TRUE(Drop);
	// Set only once: the pool hands back the same object with its setting intact, and the second
	// use relies on that.
	Drop->DropItemSetting.AcquireLockDuration = 1.5f;
	ASSERT_TRUE(Drop->InitItemData(Weapon1, 1));
	Harness.AdvanceSeconds(0.5);
	// Returning must stop the timer. Left running, it would fire 1.5 s after the first start, one
	// second into the second use, and end the new lock early.
	Drop->ReturnToPool();
	EXPECT_FALSE(Drop->IsAcquireLockTimerActive());
	EXPECT_FLOAT_EQ(Drop->AcquireLockTime_, 0.0f);

	ADropItem* Reused = TakeDrop(FVector(500.0, 0.0, 0.0));
	ASSERT_EQ(Reused, Drop) << "the pool hands the same drop out again";
	ASSERT_TRUE(Reused->InitItemData(Weapon1, 1));
	// The lock's end is stored as a fixed time, not counted down, so it must read the same until
	// the timer resets it to 0.
	const float LockEnd = Reused->AcquireLockTime_;
	// Past the first use's lock end (1.5 s after its start): the new lock still holds.
	Harness.AdvanceSeconds(1.2);
	EXPECT_FLOAT_EQ(Reused->AcquireLockTime_, LockEnd);
	EXPECT_TRUE(Reused->IsAcquireLockTimerActive());
	// 1.2 + 0.4 = 1.6 seconds into the second use, just past its own lock of 1.5.
	Harness.AdvanceSeconds(0.4);
	EXPECT_FLOAT_EQ(Reused->AcquireLockTime_, 0.0f);
}

TEST_F(DropWorldTest, NobodyPickingItUpItGoesBackAfterTenSeconds)
{
	ADropItem* Drop = Show(Weapon1);
	ASSERT_TRUE(Drop);
	// No character is in the world, so only the life span can take the drop back; 9.9 and 10.1
	// seconds bracket its end.
	Harness.AdvanceSeconds(9.9);
	EXPECT_TRUE(Listed(Drop));
	Harness.AdvanceSeconds(0.2);
	EXPECT_FALSE(Listed(Drop));
	EXPECT_FALSE(Drop->IsSpawnedInPool());
}

// A pick-up sends an acquire effect to the picker, logs the item and hands the drop back; it takes a
// locked drop at once (the pet's way).
TEST_F(DropWorldTest, APickUpFliesToThePickerAndLogsTheItem)
{
	ADropItem* Drop = TakeDrop(FVector(200.0, 0.0, 0.0));
	ASSERT_TRUE(Drop);
	Drop->DropItemSetting.AcquireLockDuration = 5.0f;
	// The shift binds before the or, giving 8589934599. Its low 32 bits are 7, which tells a full
	// count from a cut one.
	ASSERT_TRUE(Drop->InitItemData(Weapon1, int64(1) << 33 | 7));
	// The picker has no hero tag and stands far from the drop: a direct PickUp needs neither touch
	// nor tag, nor the end of the lock.
	AQVCharacter* Picker = Character(1, FVector(-400.0, 0.0, 100.0), false);
	Drop->PickUp(Picker);
	EXPECT_FALSE(Listed(Drop));
	ASSERT_EQ(Drops.Logged.Num(), 1);
	EXPECT_EQ(Drops.Logged[0].Count, (int64(1) << 33) | 7) << "the log gets the whole count";
	ASSERT_EQ(Stages->GetDropEffects().Num(), 1);
	ADropAcquireEffect_V2* Effect = Cast<ADropAcquireEffect_V2>(Stages->GetDropEffects()[0]);
	ASSERT_TRUE(Effect);
	EXPECT_EQ(Effect->ItemID, Weapon1);
	EXPECT_EQ(Effect->ItemCount, 7) << "the effect's count is cut to 32 bits";
	EXPECT_EQ(Effect->TargetActor_.Get(), Picker);
	EXPECT_NEAR(Effect->GetLifeSpanPool(), Effect->TotalDuration_ + 1.0f, 1e-3);

	// Halfway the effect is halfway to a picker that moved.
	const FVector Start = Effect->StartLocation_;
	Picker->SetActorLocation(FVector(-400.0, 300.0, 100.0));
	Harness.AdvanceSeconds(0.5);
	// Measured towards where the picker stands now, so an effect that flew to its position at the
	// pick-up would miss by about 150 units.
	const FVector Expected = Start + (Picker->GetActorLocation() - Start) * 0.5;
	EXPECT_NEAR((Effect->GetActorLocation() - Expected).Size(), 0.0, 12.0);
	// At 1.1 seconds the flight is over but the life span, one second longer, is not, so the
	// arrival itself returns the effect.
	Harness.AdvanceSeconds(0.6);
	EXPECT_FALSE(Listed(Effect));
}

TEST_F(DropWorldTest, AcquireEffectsWithoutAPathGoBackAtOnceAndRowlessOnesAtTheEndOfTheirLifeSpan)
{
	FDropItemDTRow Row;
	Row.StaticMesh_DropItem = TEXT("/Game/Tavik/Item/SM_Drop_Weapon.SM_Drop_Weapon");
	AQVCharacter* Picker = Character(1, FVector(0.0, 0.0, 100.0), true);
	auto Effect = [&](UClass* Class) {
		// The class is set before every take, since the spawner hands out whichever class it holds
		// at that moment.
		Spawner->DropAcquireEffectClass_ = Class;
		return TakeEffect(FVector(100.0, 0.0, 0.0));
	};

	ADropAcquireEffect* Rowless = Effect(ADropAcquireEffect_V2::StaticClass());
	ASSERT_TRUE(Rowless);
	EXPECT_FALSE(Rowless->InitData(Weapon1, 1, nullptr, Picker));
	EXPECT_TRUE(Listed(Rowless)) << "a rowless effect stays out of its pool until its life span ends";
	Harness.AdvanceSeconds(4.9);
	EXPECT_TRUE(Listed(Rowless));
	Harness.AdvanceSeconds(0.2);
	EXPECT_FALSE(Listed(Rowless)) << "back after its 5-second life span";

	ADropAcquireEffect* NoTarget = Effect(ADropAcquireEffect_V2::StaticClass());
	EXPECT_FALSE(NoTarget->InitData(Weapon1, 1, &Row, nullptr));
	EXPECT_FALSE(Listed(NoTarget));

	// The screen-space effect needs the HUD's gold counter.
	ADropAcquireEffect* NoHud = Effect(ADropAcquireEffect::StaticClass());
	// The recorder's gold position is still (0, 0) here, which counts as having no counter to fly
	// to.
	EXPECT_FALSE(NoHud->InitData(Weapon1, 1, &Row, Picker));
	EXPECT_FALSE(Listed(NoHud));

	Drops.Gold = FVector2D(900.0, 40.0);
	ADropAcquireEffect* ToHud = Effect(ADropAcquireEffect::StaticClass());
	ASSERT_TRUE(ToHud->InitData(Weapon1, 1, &Row, Picker));
	// The path is start, middle and end in screen space, with Z at 0 for the end.
	ASSERT_EQ(ToHud->GetPathPoints().Num(), 3);
	const FVector StartPoint = ToHud->GetPathPoints()[0];
	const FVector End = ToHud->GetPathPoints()[2];
	const FVector Middle = ToHud->GetPathPoints()[1];
	EXPECT_EQ(End, FVector(900.0, 40.0, 0.0));
	const FVector ToEnd = (End - StartPoint).GetSafeNormal();
	const FVector ToMiddle = Middle - StartPoint;
	// The middle point lies half the direct distance from the start, turned by at most one radian
	// from the straight line. For a path of 400 units it is 200 from the start, and the dot
	// product of the directions is at least cos(1), about 0.54.
	EXPECT_NEAR(ToMiddle.Size(), (End - StartPoint).Size() * 0.5, 1e-3);
	EXPECT_GE(FVector::DotProduct(ToMiddle.GetSafeNormal(), ToEnd), std::cos(1.0) - 1e-6) << "within the cone";
	EXPECT_TRUE(Listed(ToHud));
	Harness.AdvanceSeconds(1.1);
	EXPECT_FALSE(Listed(ToHud)) << "after its flight";
}

TEST_F(DropWorldTest, AWorldFlightEndsWhenItsPickerIsDestroyedButFollowsAPooledOne)
{
	FDropItemDTRow Row;
	Row.StaticMesh_DropItem = TEXT("/Game/Tavik/Item/SM_Drop_Weapon.SM_Drop_Weapon");
	auto Fly = [&](AActor* Target) {
		ADropAcquireEffect* Effect = TakeEffect(FVector(0.0, 0.0, 0.0));
		// EXPECT is used because ASSERT returns no value and cannot stand in a lambda that returns
		// the effect. The && keeps InitData from being called on a null effect.
		EXPECT_TRUE(Effect && Effect->InitData(Weapon1, 1, &Row, Target));
		return Effect;
	};
	AQVCharacter* Gone = Character(1, FVector(300.0, 0.0, 100.0), true);
	ADropAcquireEffect* ToGone = Fly(Gone);
	AQVCharacter* Pooled = Character(1, FVector(-300.0, 0.0, 100.0), true);
	ADropAcquireEffect* ToPooled = Fly(Pooled);
	Harness.AdvanceSeconds(0.25);
	Gone->Destroy();
	// Hidden and out of play, as a pooled character is, but still there.
	Pooled->SetActorHiddenInGame(true);
	Harness.RunFrames(2);
	EXPECT_FALSE(Listed(ToGone));
	EXPECT_TRUE(Listed(ToPooled));
	// A quarter of the way to X = -300 is about -75, so only a flight that really heads for this
	// picker is beyond -50.
	EXPECT_LT(ToPooled->GetActorLocation().X, -50.0);
}

// A story kill shows the drops its rows mark to be shown, at the kill on the ground; a silent kill
// shows nothing; a drop without a look goes back at once (the item was credited all the same).
TEST_F(DropWorldTest, AStoryKillShowsItsMarkedDropsAtTheKill)
{
	UTableManager* Tables = UTableManager::_Instance.Get();
	UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	ASSERT_TRUE(Tables && Player);
	const FStageRow* Story = Tables->StageTable_FindOrAdd(101);
	ASSERT_TRUE(Story);
	// The drops read their stage row from the Stage service, so the story stage's row is copied
	// there before any kill.
	Stage.Row = *Story;
	struct FShowing : FDrops
	{
		UWorld* World = nullptr;
		TArray<FLogged> Asked;
		int32 Shown = 0;
		// Notes the request before trying to show it, so refused drops are in Asked too, and
		// reports whether a drop really appeared.
		bool ShowDropItem(const UObject* WorldContext, const FTransform& Transform, int32 ItemID, int64 Count) override
		{
			Asked.Add({ItemID, Count});
			EXPECT_EQ(Transform.GetLocation(), FVector(300.0, -200.0, 120.0));
			const bool bShown = AwDropSpawn::ShowDrop(World, Transform, ItemID, Count) != nullptr;
			Shown += bShown ? 1 : 0;
			return bShown;
		}
	} Showing;
	Showing.World = World;
	// Declared after Showing and so destroyed before it: the registration never outlives the
	// object it points to.
	FScopedDropServices Scope(Showing);
	FMath::RandInit(11);
	// The rolls are random, so many kills are made; the same number follows with the silent flag
	// off to show that the flag makes the difference.
	for (int32 Kill = 0; Kill < 40; ++Kill)
	{
		ASSERT_TRUE(Player->Monster_Death(FTransform(FVector(300.0, -200.0, 120.0)), 1.0f, 103, true));
	}
	EXPECT_TRUE(Showing.Asked.IsEmpty()) << "silent kills show nothing";
	for (int32 Kill = 0; Kill < 40; ++Kill)
	{
		ASSERT_TRUE(Player->Monster_Death(FTransform(FVector(300.0, -200.0, 120.0)), 1.0f, 103, false));
	}
	// Without a single request the counts below would agree at zero and prove nothing.
	ASSERT_FALSE(Showing.Asked.IsEmpty());
	int32 Lookless = 0;
	for (const FLogged& Asked : Showing.Asked)
	{
		// An item without a row (the sample has souls of kinds 1 and 2 only) shows nothing either.
		const FItemRow* Row = Tables->ItemTable_Find(Asked.ItemID);
		// The conditional covers the whole || expression: it adds 1 for a missing row or a row
		// that names no look, otherwise 0.
		Lookless += !Row || Row->DropItemRowName.IsNone() ? 1 : 0;
		EXPECT_GE(Asked.Count, 1);
	}
	EXPECT_EQ(Showing.Shown, Showing.Asked.Num() - Lookless);
	// No frame has run since the kills, so no drop has been picked up or reached the end of its
	// life span.
	EXPECT_EQ(Stages->GetDropItems().Num(), Showing.Shown) << "the shown ones are out, the lookless went back";
	for (ADropItem* Drop : Stages->GetDropItems())
	{
		EXPECT_DOUBLE_EQ(Drop->FIrstOrigLocation_.Z, 0.0);
		EXPECT_DOUBLE_EQ(Horizontal(Drop->FIrstOrigLocation_, FVector(300.0, -200.0, 0.0)), 0.0);
	}
}

// The game's own hero touches drops (its capsule takes part in overlaps).
TEST_F(DropWorldTest, TheGamesHeroPicksUpByTouch)
{
	// Spawned directly and not through Character, which would overwrite the capsule's collision
	// settings that this test is about.
	AQVCharacter* Hero = World->SpawnActor<AQVPlayerCharacter>(AQVPlayerCharacter::StaticClass(), FVector(0.0, 900.0, 100.0), FRotator::ZeroRotator);
	ASSERT_TRUE(Hero);
	Hero->FinishSpawnFromPool(false, FTransform(FVector(0.0, 900.0, 100.0)));
	ADropItem* Drop = Show(Weapon1, FVector(0.0, 0.0, 0.0), 2);
	ASSERT_TRUE(Drop);
	// Waits out the two-second hop so that the drop lies still when the hero is put on it.
	Harness.AdvanceSeconds(2.1);
	Hero->SetActorLocation(Drop->GetActorLocation() + FVector(0.0, 0.0, 60.0));
	Harness.RunFrames(2);
	EXPECT_FALSE(Listed(Drop));
	EXPECT_EQ(Drops.Logged, TArray<FLogged>({{Weapon1, 2}}));
}
