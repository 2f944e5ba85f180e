// Hit records and the other common records: defaults, the hit id counter, the attacker snapshot,
// pooled character references, the skill row cache and the opponent's basic-attack weight.
#include <gtest/gtest.h>

#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Ashenwarden/Core/QVHitRecords.h"
#include "FakeRecordServices.h"

namespace
{
	// Characters are only passed around by pointer here; the fake services know their pool ids.
	AQVCharacter* SomeCharacter(int32 Index)
	{
		// Index must stay within 0 to 3. The slots hold ints, not characters, so the pointers
		// serve as distinct identities and must not be dereferenced.
		static int32 Storage[4] = {};
		return reinterpret_cast<AQVCharacter*>(&Storage[Index]);
	}

	TEST(HitRecords, CreateUIDCountsFromOneAndWraps)
	{
		// The counter is static and shared by the whole process, so the test puts the old value
		// back at the end.
		const int32 Saved = FHitParam::Cach_HitUID;
		FHitParam::Cach_HitUID = 0;
		EXPECT_EQ(FHitParam::CreateUID(), 1);
		EXPECT_EQ(FHitParam::CreateUID(), 2);
		// One step below the int32 maximum: the next id is the maximum itself, and the one after
		// goes to 1, skipping both the negative range and 0.
		FHitParam::Cach_HitUID = 2147483646;
		EXPECT_EQ(FHitParam::CreateUID(), 2147483647);
		EXPECT_EQ(FHitParam::CreateUID(), 1);
		FHitParam::Cach_HitUID = Saved;
	}

	TEST(HitRecords, Defaults)
	{
		const FHitParam Hit;
		EXPECT_EQ(Hit.HitData.DamageType, EDamageType::Physical);
		EXPECT_EQ(Hit.HitData.ElementalType, EDamageElementalType::None);
		EXPECT_FLOAT_EQ(Hit.HitData.DamageWeight, 1.0f);
		EXPECT_EQ(Hit.HitData.DeathAction, EDeathActionType::None);
		EXPECT_EQ(Hit.Fx.HitFxScale, FVector(1.0, 1.0, 1.0));
		EXPECT_TRUE(Hit.Fx.bUseDetailPostion);
		EXPECT_FALSE(Hit.Fx.IsHitFxAttachType);
		EXPECT_EQ(Hit.SkillData.AwakenLevel, 1);
		EXPECT_EQ(Hit.SkillData.SkillLevel, 1);
		EXPECT_EQ(Hit.SkillData.SkillActionID, 1);
		// A fresh record holds 0, a value the counter test above sees neither at the start nor
		// after the wrap.
		EXPECT_EQ(Hit.HitUID, 0);

		const FSimpleStatus& Status = Hit.AttackerStatus;
		EXPECT_EQ(Status.CharacterCategory, ECharacterCategory::Monster);
		EXPECT_DOUBLE_EQ(Status.CriticalPower, 1.0);
		EXPECT_DOUBLE_EQ(Status.FatalPower, 1.0);
		EXPECT_DOUBLE_EQ(Status.SuperCriticalPower, 1.0);
		EXPECT_DOUBLE_EQ(Status.MinDamage_P, 0.8);
		EXPECT_DOUBLE_EQ(Status.MaxDamage_P, 1.2);
		// The armour and penetration multipliers of an unfilled snapshot are neutral.
		EXPECT_DOUBLE_EQ(Status.PenetrationDamage, 1.0);
		EXPECT_DOUBLE_EQ(Status.MagicPenetrationDamage, 1.0);
		EXPECT_DOUBLE_EQ(Status.ArmorAdd, 1.0);
		EXPECT_DOUBLE_EQ(Status.MagicResistAdd, 1.0);

		const FMesmerizedInfo Mes;
		EXPECT_FLOAT_EQ(Mes.Probability, 50.0f);
		EXPECT_FLOAT_EQ(Mes.EndTime, 1.0f);
		EXPECT_EQ(Mes.DamageType, EDamageType::Physical);
		const FCharacterBuffInfo_Probability Buff;
		EXPECT_FLOAT_EQ(Buff.Probability, 100.0f);
		EXPECT_EQ(Buff.BuffInfo.DurationType, EBuffDurationType::HasDuration);
		EXPECT_FLOAT_EQ(FTakeMesmerizeParam().fRate, 0.2f);
		EXPECT_FLOAT_EQ(FDeathActionInfo().RagdollImplusPower_Min, 400.0f);
		EXPECT_FLOAT_EQ(FDeathActionInfo().RagdollImplusPower_Max, 500.0f);
	}

	// Each row sets all the dimensions, including those its shape ignores, so a reach taken from
	// the wrong field shows up as a wrong number.
	struct FReachCase
	{
		EHitCollisionShape Shape;
		float Radius;
		float HalfHeight;
		FVector BoxHalfExtent;
		float Expected;
	};

	TEST(HitRecords, HitShapeDefaultsAndReach)
	{
		const FHitCollision Default;
		EXPECT_EQ(Default.ShapeType, EHitCollisionShape::Sphere);
		EXPECT_FLOAT_EQ(Default.HalfHeight, 5.0f);
		EXPECT_EQ(Default.BoxHalfExtent, FVector(1.0, 1.0, 1.0));
		EXPECT_EQ(Default.Rotation, FQuat::Identity);
		EXPECT_FLOAT_EQ(Default.Angle, 90.0f);
		// The table below has no sphere row, so this default covers that shape. The half height of
		// 5 plays no part in the 10.
		EXPECT_FLOAT_EQ(Default.GetMaxLength(), 10.0f);

		// A box reaches as far as its largest signed component: (3, 7, 5) gives 7, but (-3, -7,
		// -5) gives -3 because no absolute value is taken. A capsule uses its radius of 4 and
		// ignores the half height of 20. None and the unlisted shape 9 both give 0.
		const FReachCase Cases[] = {
			{EHitCollisionShape::Box, 10.0f, 5.0f, FVector(3.0, 7.0, 5.0), 7.0f},
			{EHitCollisionShape::Box, 10.0f, 5.0f, FVector(-3.0, -7.0, -5.0), -3.0f},
			{EHitCollisionShape::Capsule, 4.0f, 20.0f, FVector(1.0, 1.0, 1.0), 4.0f},
			{EHitCollisionShape::Sector, 300.0f, 5.0f, FVector(1.0, 1.0, 1.0), 300.0f},
			{EHitCollisionShape::None, 10.0f, 5.0f, FVector(1.0, 1.0, 1.0), 0.0f},
			{EHitCollisionShape(9), 10.0f, 5.0f, FVector(1.0, 1.0, 1.0), 0.0f},
		};
		for (const FReachCase& C : Cases)
		{
			SCOPED_TRACE(int32(C.Shape));
			FHitCollision Shape;
			Shape.ShapeType = C.Shape;
			Shape.Radius = C.Radius;
			Shape.HalfHeight = C.HalfHeight;
			Shape.BoxHalfExtent = C.BoxHalfExtent;
			EXPECT_FLOAT_EQ(Shape.GetMaxLength(), C.Expected);
		}
	}

	TEST(HitRecords, CrowdControlForgetsADestroyedCauser)
	{
		AActor* Causer = NewObject<AActor>();
		FMesmerizedInfo Mes;
		Mes.MesCauser = Causer;
		// The copy is made while the causer is alive, to show that it tracks the actor by itself:
		// both records read null once the actor is marked, with no collection run in between.
		const FMesmerizedInfo Copy = Mes;
		EXPECT_EQ(Copy.MesCauser.Get(), Causer);
		Causer->MarkAsGarbage();
		EXPECT_EQ(Mes.MesCauser, nullptr);
		EXPECT_EQ(Copy.MesCauser, nullptr);
	}

	TEST(HitRecords, LockedSnapshotKeepsItsValues)
	{
		FFakeRecordServices Services;
		// Services is declared first so that it outlives Scope, since locals are destroyed in
		// reverse order. The other tests with fake services keep the same order.
		FScopedRecordServices Scope(Services);
		FSimpleStatus Status;
		// A null character ends the call before the services are asked for a status.
		Status.SetStatus(nullptr);
		EXPECT_EQ(Services.StatusReads, 0);
		// The lock is tested before any read, so a valid character changes nothing and the
		// category keeps its default.
		Status.bStatusUpdateLock = true;
		Status.SetStatus(SomeCharacter(0));
		EXPECT_EQ(Services.StatusReads, 0);
		EXPECT_EQ(Status.CharacterCategory, ECharacterCategory::Monster);
		// Unlocking alone refreshes nothing; the snapshot changes with the next SetStatus, which
		// costs one read.
		Status.bStatusUpdateLock = false;
		Status.SetStatus(SomeCharacter(0));
		EXPECT_EQ(Services.StatusReads, 1);
		EXPECT_EQ(Status.TeamID, 1);
		EXPECT_EQ(Status.Accuracy, 77);
	}

	TEST(HitRecords, ProveCharacterNoticesReuse)
	{
		FFakeRecordServices Services;
		FScopedRecordServices Scope(Services);
		AQVCharacter* Character = SomeCharacter(1);

		// A character still in its pool (id 0) makes no valid reference.
		FProveCharacter InPool(Character);
		EXPECT_FALSE(InPool.IsValid());
		EXPECT_EQ(InPool.Get(), nullptr);

		// The reference stores the pointer together with the id the character has at this moment,
		// 41. Get compares that id with the current one, so both 0 (back in the pool) and 42 (a
		// later use) give null although the pointer is unchanged.
		Services.CacheUIDs.Add(Character, 41);
		FProveCharacter Ref(Character);
		EXPECT_TRUE(Ref.IsValid());
		EXPECT_EQ(Ref.Get(), Character);
		EXPECT_EQ(Ref.Cach_CreateUID, 41);
		// Back to the pool and out again for someone else.
		Services.CacheUIDs.Add(Character, 0);
		EXPECT_EQ(Ref.Get(), nullptr);
		Services.CacheUIDs.Add(Character, 42);
		EXPECT_EQ(Ref.Get(), nullptr);
		// IsValid looks only at what was recorded on assignment, so it stays true after the
		// character has been reused. Code that needs the character itself must go by the result of
		// Get.
		EXPECT_TRUE(Ref.IsValid());
		// Assigning again takes the new use.
		Ref = Character;
		EXPECT_EQ(Ref.Get(), Character);
		Ref = nullptr;
		EXPECT_FALSE(Ref.IsValid());
		// Assigning null clears the stored id as well as the pointer.
		EXPECT_EQ(Ref.Cach_CreateUID, 0);
	}

	TEST(HitRecords, SkillRowIsCachedOnceFound)
	{
		FFakeRecordServices Services;
		FScopedRecordServices Scope(Services);
		FHitSkill Skill;
		Skill.SkillID = 11;
		// Misses are not remembered, so a row that turns up later is still found. The count runs 1
		// and 2 for the two misses, 3 for the first hit, and stays at 3 for the second hit, which
		// comes from CachedSkillRow.
		EXPECT_EQ(Skill.GetSkillTable(), nullptr);
		EXPECT_EQ(Skill.GetSkillTable(), nullptr);
		// A missing row is looked up again.
		EXPECT_EQ(Services.SkillRowLookups, 2);
		// Only the address is compared in this test, so any distinct static object will do for a
		// row.
		static int32 RowStorage = 0;
		Services.SkillRow = reinterpret_cast<const FSkillRow*>(&RowStorage);
		EXPECT_EQ(Skill.GetSkillTable(), Services.SkillRow);
		EXPECT_EQ(Skill.GetSkillTable(), Services.SkillRow);
		EXPECT_EQ(Services.SkillRowLookups, 3);
		// Copies carry the cache and the shared parent record.
		Skill.ParentSkillData = MakeShared<FHitSkill>();
		const FHitSkill Copy = Skill;
		EXPECT_EQ(Copy.CachedSkillRow, Services.SkillRow);
		// Shared pointers are equal when they point to the same object, so the copy has no parent
		// record of its own: a change made through one is seen through the other.
		EXPECT_EQ(Copy.ParentSkillData, Skill.ParentSkillData);
	}

	TEST(CommonRecords, Defaults)
	{
		const FOtherPlayerInfo Other;
		EXPECT_EQ(Other.Level, 1);
		EXPECT_EQ(Other.AdvancementLevel, 1);
		EXPECT_EQ(Other.LastOccupationStage, 101);
		EXPECT_EQ(Other.EquipInfo_, FEquipInfo());
		// The same id that Equip_GradeToItemID gives for a weapon of grade 1.
		EXPECT_EQ(Other.EquipInfo_.Equip_WeaponItemID, 1001);

		const FContentSelectIndex Select;
		EXPECT_EQ(Select.GoldIndex, -1);
		EXPECT_EQ(Select.DragonRaidIndex, -1);
		EXPECT_EQ(Select.DefenceIndex, -1);
		EXPECT_EQ(Select.AwakenStageIndex, -1);
		EXPECT_EQ(FLocalNotificationSchedule().OfflineReward_LocalNotification_ID, -1);

		const FGameOptions Options;
		EXPECT_EQ(Options.FPS, 60);
		EXPECT_EQ(Options.Quality, 1);
		EXPECT_EQ(Options.Resolution, 2);
		EXPECT_FLOAT_EQ(Options.BGM_Volume, 0.7f);
		EXPECT_FLOAT_EQ(Options.SFX_Volume, 0.7f);
		EXPECT_FLOAT_EQ(Options.UI_Volume, 0.7f);
		EXPECT_TRUE(Options.IsEnableRemoteNotification && Options.IsEnableBenefitNotification &&
			Options.IsEnableOfflineRewardNotification && Options.IsAutoPowerSavingMode && Options.IsDamageFontPrint &&
			Options.IsBattlePowerChangeNotify);

		const FContentsOptions Contents;
		EXPECT_EQ(Contents.AutoOccupation + Contents.AutoSubjugation + Contents.AutoPvp + Contents.AutoAdvancement + Contents.AutoAwaken, 5);

		const FOpponentPlayer Opponent;
		// These are 0.8f and 1.2f widened to double. They differ from the double literals 0.8 and
		// 1.2 at about the eighth decimal, so this exact comparison needs the long digits.
		EXPECT_EQ(Opponent.MinDamage, 0.800000011920929);
		EXPECT_EQ(Opponent.MaxDamage, 1.2000000476837158);
		EXPECT_FLOAT_EQ(Opponent.Cach_SkillBase_DamageWeight_, 1.0f);
		EXPECT_EQ(FPlayerCharacterInfo().CharacterID, 1);
		EXPECT_FLOAT_EQ(FSpawnEnemyInfo().Factor, 1.0f);
	}

	struct FWeightCase
	{
		const char* Name;
		bool bHasOpponent;
		int32 SkillLevel;
		bool bHasHit;
		float HitValue;
		float Expected;
	};

	TEST(CommonRecords, OpponentBasicAttackWeight)
	{
		// The weight is the hit percentage divided by 100 and raised to at least 1, so 250 gives
		// 2.5 while 50 gives 1. The last three rows each take away one thing the calculation
		// needs, and the weight falls back to 1.
		const FWeightCase Cases[] = {
			{"a hit of 250 percent", true, 1, true, 250.0f, 2.5f},
			{"never below 1", true, 1, true, 50.0f, 1.0f},
			{"exactly 100 percent", true, 1, true, 100.0f, 1.0f},
			{"the value at the skill's level", true, 3, true, 200.0f, 2.2f},
			{"no opponent", false, 1, true, 250.0f, 1.0f},
			{"basic attack not learned", true, 0, true, 250.0f, 1.0f},
			{"no attack hit in the skill row", true, 1, false, 250.0f, 1.0f},
		};
		for (const FWeightCase& C : Cases)
		{
			SCOPED_TRACE(C.Name);
			FFakeRecordServices Services;
			FScopedRecordServices Scope(Services);
			Services.bHasOpponent = C.bHasOpponent;
			// Each level above the first adds 10 percent: at level 3 a base of 200 becomes 200 + 2
			// * 10 = 220, a weight of 2.2. Level 1 adds nothing.
			Services.AttackHitPerLevel = 10.0f;
			FSkillInfo Other;
			// A skill with another id and a higher level comes first in the list, so the basic
			// attack has to be found by its id 11 and not by position.
			Other.ID = 1001;
			Other.Level = 5;
			FSkillInfo Basic;
			Basic.ID = 11;
			Basic.Level = C.SkillLevel;
			Basic.AwakenLevel = 2;
			Services.Opponent.Skills = {Other, Basic};
			if (C.bHasHit)
			{
				// The key joins skill id and awaken level: 11 * 1000 + 2 = 11002. Changing
				// Basic.AwakenLevel above without this key would lose the hit.
				Services.AttackHitBase.Add(11 * 1000 + 2, C.HitValue);
			}
			FOpponentPlayer Record;
			// The cache starts at 9, a value no row expects, so the check on the field proves that
			// the getter also stores its fallback of 1 and does not leave the old value.
			Record.Cach_SkillBase_DamageWeight_ = 9.0f;
			EXPECT_FLOAT_EQ(Record.SkillBase_DamageWeight_Get(), C.Expected);
			EXPECT_FLOAT_EQ(Record.Cach_SkillBase_DamageWeight_, C.Expected);
		}
	}
}
