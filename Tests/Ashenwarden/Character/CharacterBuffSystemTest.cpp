// The buff containers: the counting entry, timers, charges, periodic damage, the type rules and the
// component's tick.
#include <gtest/gtest.h>

#include "Ashenwarden/Core/QVRecordServices.h"
#include "CharacterComponentTestHost.h"

using namespace AwCharacterTest;

namespace
{
	// Interval, damage and causer keep their defaults here; a test that needs them sets them on
	// the returned entry. Types that run on charges pass Count, the others leave it at 0.
	FCharacterBuffInfo Buff(ECharacterBuffType Type, float Value, float RemainTime, int32 Count = 0)
	{
		FCharacterBuffInfo B;
		B.BuffType = Type;
		B.Value = Value;
		B.RemainTime = RemainTime;
		B.Count = Count;
		return B;
	}

	class CharacterBuffSystemTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Host = NewObject<ATestHost>();
			Host->Build();
			// With 1000 as the base, percentages come out whole: a 20 percent buff is worth
			// exactly 200 HP.
			Host->Status->SetMaxHP(FBigInteger(1000));
			Host->Status->ResetCurrentHP();
		}
		void TearDown() override
		{
			Host->MarkAsGarbage();
			// The collection runs right after the mark, so a host and its components don't linger
			// into the next test.
			FObjectSystem::CollectGarbage();
		}

		// Info is taken by value, so AddBuff works on a copy and the caller's entry stays as it
		// was built. The second argument is a default status, as no test here depends on the
		// caster's figures.
		void Add(FCharacterBuffInfo Info) { Host->Buffs->AddBuff(Info, FSimpleStatus()); }
		float Counting(ECharacterBuffType Type) const
		{
			const FCharacterBuffInfo* Info = Host->Buffs->GetBuffInfo(Type);
			// -1 means that no entry counts. Every value used in these tests is 0 or more, so it
			// can't be mistaken for a real one.
			return Info ? Info->Value : -1.0f;
		}

		ATestHost* Host = nullptr;
	};
}

TEST_F(CharacterBuffSystemTest, GreatestValueCountsThenTheNextAsTimeRunsOut)
{
	Add(Buff(ECharacterBuffType::ATT_Up, 20.0f, 10.0f));
	Add(Buff(ECharacterBuffType::ATT_Up, 30.0f, 2.0f));
	EXPECT_EQ(Counting(ECharacterBuffType::ATT_Up), 30.0f);
	// Time also runs for the entry that doesn't count: the 20 has 8 seconds left after this tick,
	// so the next tick of 8 brings it to exactly 0, which is enough to end it and remove the
	// container.
	Host->Buffs->BuffState_Tick(2.0f);
	EXPECT_EQ(Counting(ECharacterBuffType::ATT_Up), 20.0f);
	Host->Buffs->BuffState_Tick(8.0f);
	EXPECT_FALSE(Host->Buffs->FindBuffState(ECharacterBuffType::ATT_Up));
	EXPECT_EQ(Host->Buffs->GetBuffInfo(ECharacterBuffType::ATT_Up), nullptr);
}

TEST_F(CharacterBuffSystemTest, OfEqualValuesTheLongestLastingCounts)
{
	Add(Buff(ECharacterBuffType::MAX_HP, 20.0f, 3.0f));
	Add(Buff(ECharacterBuffType::MAX_HP, 20.0f, 9.0f));
	EXPECT_EQ(Host->Buffs->GetBuffInfo(ECharacterBuffType::MAX_HP)->RemainTime, 9.0f);
}

TEST_F(CharacterBuffSystemTest, MaxHpBuffHealsItsShareAndItsEndCutsTheSurplus)
{
	Host->Status->SetCurrentHP(FBigInteger(500));
	// 20 percent of 1000 is 200: the maximum becomes 1200 and the same 200 is healed, so 500
	// becomes 700.
	Add(Buff(ECharacterBuffType::MAX_HP, 20.0f, 1.0f));
	EXPECT_EQ(Host->Status->GetMaxHP(false), FBigInteger(1200));
	EXPECT_EQ(Host->Status->GetCurrentHP(), FBigInteger(700));
	// 1150 lies above the base maximum but below the buffed one, so the end of the buff has 150 HP
	// to cut.
	Host->Status->SetCurrentHP(FBigInteger(1150));
	Host->Buffs->BuffState_Tick(1.0f);
	EXPECT_EQ(Host->Status->GetCurrentHP(), FBigInteger(1000));
}

TEST_F(CharacterBuffSystemTest, HitBlockChargesBlockUndodgedHitsOnly)
{
	Add(Buff(ECharacterBuffType::Hit_Block, 0.0f, 30.0f, 2));
	struct FCase
	{
		bool bDodged;
		bool bBlocked;
		bool bLeft;
	};
	// The cases run in order against one buff with two charges. The dodged hit costs nothing, the
	// next two hits are blocked, and the second block removes the buff at once, so the fourth hit
	// goes through.
	const FCase Cases[] = {{true, false, true}, {false, true, true}, {false, true, false}, {false, false, false}};
	for (const FCase& C : Cases)
	{
		FHitParam Hit;
		float AddRate = 0.0f;
		// Reset for each hit, so that a block from the previous case can't carry over into this
		// result.
		bool bBlocking = false;
		Host->Buffs->PrevHit(Hit, AddRate, C.bDodged, bBlocking);
		EXPECT_EQ(bBlocking, C.bBlocked);
		EXPECT_EQ(Host->Buffs->FindBuffState(ECharacterBuffType::Hit_Block), C.bLeft);
	}
}

TEST_F(CharacterBuffSystemTest, DefDebuffRaisesTheDamageTaken)
{
	Add(Buff(ECharacterBuffType::DefDebuff, 25.0f, 5.0f));
	FHitParam Hit;
	// A start other than 0 shows that the debuff adds to the rate instead of replacing it: 0.1 +
	// 25 / 100 = 0.35.
	float AddRate = 0.1f;
	bool bBlocking = false;
	Host->Buffs->PrevHit(Hit, AddRate, false, bBlocking);
	EXPECT_FLOAT_EQ(AddRate, 0.35f);
	EXPECT_FALSE(bBlocking);
}

TEST_F(CharacterBuffSystemTest, SplitSwordStrikesBackAtOtherTeamsOnly)
{
	Add(Buff(ECharacterBuffType::SplitSword, 50.0f, 30.0f, 1));
	// Only the address matters, as a non-null identity. There is no character behind it, so
	// nothing on this path may dereference it.
	static int Storage;
	AQVCharacter* Attacker = reinterpret_cast<AQVCharacter*>(&Storage);
	// Neither a hit from the own team nor one without an attacker may use up the single charge;
	// the third call still needs it to strike with 50 / 100 = 0.5.
	Host->Buffs->PostHit(Host->Team, Attacker);
	EXPECT_TRUE(Host->InstanceDamages.IsEmpty());
	Host->Buffs->PostHit(1, nullptr);
	EXPECT_TRUE(Host->InstanceDamages.IsEmpty());
	Host->Buffs->PostHit(1, Attacker);
	ASSERT_EQ(Host->InstanceDamages.Num(), 1);
	EXPECT_EQ(Host->InstanceDamages[0].Key, FName(TEXT("Default")));
	EXPECT_FLOAT_EQ(Host->InstanceDamages[0].Value, 0.5f);
	EXPECT_FALSE(Host->Buffs->FindBuffState(ECharacterBuffType::SplitSword));
}

TEST_F(CharacterBuffSystemTest, BombsExplodeAtTheirEndOrAtTheCarriersDeath)
{
	Add(Buff(ECharacterBuffType::Bomb, 40.0f, 1.0f));
	// This bomb ends on the same tick as the first, but with a value of 0 it must not add a second
	// damage record.
	Add(Buff(ECharacterBuffType::Bomb, 0.0f, 1.0f));
	Host->Buffs->BuffState_Tick(1.0f);
	ASSERT_EQ(Host->InstanceDamages.Num(), 1);
	EXPECT_EQ(Host->InstanceDamages[0].Key, FName(TEXT("BuffBomb")));
	EXPECT_FLOAT_EQ(Host->InstanceDamages[0].Value, 0.4f);

	// With 10 seconds left, only the death can set this bomb off. The ATT_Up beside it shows that
	// death empties the whole list, not just the bombs.
	Add(Buff(ECharacterBuffType::Bomb, 60.0f, 10.0f));
	Add(Buff(ECharacterBuffType::ATT_Up, 10.0f, 10.0f));
	// No world: the deferred death work runs at once.
	Host->DeathEvent.Broadcast(nullptr);
	ASSERT_EQ(Host->InstanceDamages.Num(), 2);
	EXPECT_FLOAT_EQ(Host->InstanceDamages[1].Value, 0.6f);
	EXPECT_TRUE(Host->Buffs->GetBuffList().IsEmpty());
}

TEST_F(CharacterBuffSystemTest, ScaleUpAboveTenScalesTheRowScale)
{
	// Above ten the value is a percentage, so 150 gives 1.5. Ten itself leaves the scale at 1.0
	// instead of shrinking it to 0.1.
	const TPair<float, float> Cases[] = {{10.0f, 1.0f}, {150.0f, 1.5f}, {250.0f, 2.5f}};
	for (const auto& [Value, Scale] : Cases)
	{
		Host->Buffs->ClearData();
		// Set after ClearData, so only a scale applied by the following Add can meet the
		// expectation.
		Host->UniformScale = -1.0f;
		Add(Buff(ECharacterBuffType::ScaleUp, Value, 5.0f));
		EXPECT_FLOAT_EQ(Host->UniformScale, Scale) << Value;
	}
}

TEST_F(CharacterBuffSystemTest, FireAuraStrikesOnceItsIntervalIsExceededAndCarriesTheExcess)
{
	FCharacterBuffInfo Aura = Buff(ECharacterBuffType::FireAura, 300.0f, 100.0f);
	Aura.Interval_Duration = 1.0f;
	Aura.Damage = 50.0f;
	Add(Aura);
	// The sums are 0.5, 1.0 (not yet exceeded), 1.25 (strike, 0.25 kept), 0.75 and 1.25 (strike).
	// Without the carried 0.25 the last frame would only reach 1.0 and not strike. The fractions
	// are exact in binary, so the comparison at 1.0 is reliable.
	const float Frames[] = {0.5f, 0.5f, 0.25f, 0.5f, 0.5f};
	const int32 StrikesAfter[] = {0, 0, 1, 1, 2};
	for (int32 I = 0; I < 5; ++I)
	{
		Host->Buffs->BuffState_Tick(Frames[I]);
		EXPECT_EQ(Host->Strikes.Num(), StrikesAfter[I]) << I;
	}
	// For an aura the buff value is the radius, while the weight comes from Damage: 50 / 100 =
	// 0.5.
	EXPECT_FLOAT_EQ(Host->Strikes[0].Key, 300.0f);
	EXPECT_FLOAT_EQ(Host->Strikes[0].Value, 0.5f);
}

TEST_F(CharacterBuffSystemTest, TheTickRunsWhileThereAreBuffs)
{
	EXPECT_FALSE(Host->Buffs->IsComponentTickEnabled());
	// An entry of type None must not start the tick.
	Add(Buff(ECharacterBuffType::None, 10.0f, 5.0f));
	EXPECT_FALSE(Host->Buffs->IsComponentTickEnabled());
	Add(Buff(ECharacterBuffType::ATT_Up, 10.0f, 1.0f));
	EXPECT_TRUE(Host->Buffs->IsComponentTickEnabled());
	Host->Buffs->BuffState_Tick(1.0f);
	EXPECT_FALSE(Host->Buffs->IsComponentTickEnabled());
}

TEST_F(CharacterBuffSystemTest, TypesWithoutADurationClassStayUntilDeathOrClear)
{
	// A timed buff with no time left would go at the first tick; these two outlast 100 seconds.
	Add(Buff(ECharacterBuffType::SHIELD, 10.0f, 0.0f));
	Add(Buff(ECharacterBuffType::RaidBossDefenceUp, 10.0f, 0.0f));
	Host->Buffs->BuffState_Tick(100.0f);
	EXPECT_TRUE(Host->Buffs->FindBuffState(ECharacterBuffType::SHIELD));
	EXPECT_TRUE(Host->Buffs->FindBuffState(ECharacterBuffType::RaidBossDefenceUp));
	Host->Buffs->ClearData();
	EXPECT_TRUE(Host->Buffs->GetBuffList().IsEmpty());
}

TEST_F(CharacterBuffSystemTest, DurationListsByClass)
{
	const TArray<ECharacterBuffType> HasDuration = UCharacterBuffSystemComponent::Helper_GetBuffTypeList_ByDuration(EBuffDurationType::HasDuration);
	EXPECT_EQ(HasDuration.Num(), 14);
	// The first and last elements pin the order of the list as well as its length. The comparison
	// below depends on order too.
	EXPECT_EQ(HasDuration[0], ECharacterBuffType::DefDebuff);
	EXPECT_EQ(HasDuration.Last(), ECharacterBuffType::Bomb);
	EXPECT_EQ(UCharacterBuffSystemComponent::Helper_GetBuffTypeList_ByDuration(EBuffDurationType::Instance),
		(TArray<ECharacterBuffType>{ECharacterBuffType::SplitSword, ECharacterBuffType::Hit_Block}));
}

namespace
{
	// Pool ids of stand-in characters, as the character class would answer them.
	class FPoolIds : public IQVRecordServices
	{
	public:
		TMap<const AQVCharacter*, int32> Ids;
		int32 GetCharacterCacheUID(const AQVCharacter* Character) override
		{
			const int32* Id = Ids.Find(Character);
			// An unlisted character answers 0, so removing an id plays a caster that has left.
			return Id ? *Id : 0;
		}
	};
}

TEST_F(CharacterBuffSystemTest, ProvocationEndsWhenItsCasterLeavesOrDies)
{
	static int Storage[3];
	const AQVCharacter* Casters[3] = {reinterpret_cast<AQVCharacter*>(&Storage[0]), reinterpret_cast<AQVCharacter*>(&Storage[1]),
		reinterpret_cast<AQVCharacter*>(&Storage[2])};
	FPoolIds Pool;
	// Declared after Pool and therefore destroyed before it, so the scope never outlives the
	// services it refers to.
	FScopedRecordServices Scope(Pool);
	for (int32 I = 0; I < 3; ++I)
	{
		Pool.Ids.Add(Casters[I], 10 + I);
		// The values 1, 2 and 3 identify the casters: the value that counts tells whose
		// provocation is in force.
		FCharacterBuffInfo Taunt = Buff(ECharacterBuffType::Provocation, float(I + 1), 30.0f);
		Taunt.BuffCauser = const_cast<AQVCharacter*>(Casters[I]);
		Add(Taunt);
	}
	EXPECT_EQ(Counting(ECharacterBuffType::Provocation), 3.0f);
	// The third caster went back to its pool and came out as someone else; the second died.
	Pool.Ids.Add(Casters[2], 99);
	Host->DeadOthers.Add(Casters[1]);
	// A tenth of a second is far from the 30 each entry has, so only the changed id and the death
	// can end two of them here.
	Host->Buffs->BuffState_Tick(0.1f);
	EXPECT_EQ(Counting(ECharacterBuffType::Provocation), 1.0f);
	Pool.Ids.Remove(Casters[0]);
	Host->Buffs->BuffState_Tick(0.1f);
	EXPECT_FALSE(Host->Buffs->FindBuffState(ECharacterBuffType::Provocation));
}
