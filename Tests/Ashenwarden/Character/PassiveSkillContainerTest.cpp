// Team passive skills on registered entries: cool-downs, one run per world time, whom each target
// kind reaches, dead owners and targets, and removal. (In the game nothing registers containers.)
#include "QVCharacterTestFixture.h"

#include "Ashenwarden/Character/PassiveSkillContainer.h"

namespace
{
	using QVCharTest::ATestFighter;

	class PassiveSkillTest : public QVCharTest::FCharacterArena
	{
	protected:
		// Moves the world clock forward to about Time (whole seconds land exactly in single precision).
		void AdvanceTo(double Time)
		{
			World->Tick(LEVELTICK_All, float(Time - World->GetTimeSeconds()));
		}

		static FPassiveSkillRow Row(EPassiveType Type, float CoolTime, int32 LinkID = 11)
		{
			FPassiveSkillRow R;
			R.PassiveType = Type;
			R.ActiveConditionType = EPassiveActiveConditionType::Hit_Prev;
			R.CoolTime = CoolTime;
			R.LinkTableID = LinkID;
			return R;
		}

		static FPassiveSkillInfo Info(const FPassiveSkillRow* R, ESkillTarget Target)
		{
			FPassiveSkillInfo I;
			I.PassiveSkillRow = R;
			I.SkillTarget = Target;
			return I;
		}

		static FPassiveSkillContainer Container(AQVCharacter* Owner, std::initializer_list<FPassiveSkillInfo> Infos)
		{
			FPassiveSkillContainer C;
			C.SkillOwner_ = Owner;
			for (const FPassiveSkillInfo& I : Infos)
			{
				C.PassiveSkillList_.Add(I);
			}
			return C;
		}
	};
}

TEST_F(PassiveSkillTest, ACoolDownHoldsThePassiveUntilItsTime)
{
	ATestFighter* Owner = Take(1, FVector(0.0, 0.0, 100.0));
	ASSERT_NE(Owner, nullptr);
	const FPassiveSkillRow Cooling = Row(EPassiveType::ForceActiveSkill, 5.0f);
	const FPassiveSkillRow Always = Row(EPassiveType::ForceActiveSkill, 0.0f);
	FPassiveSkillContainer C = Container(Owner, {Info(&Cooling, ESkillTarget::SELF), Info(&Always, ESkillTarget::SELF),
		Info(&Cooling, ESkillTarget::None), Info(nullptr, ESkillTarget::SELF)});

	TArray<FString> Fired;
	for (const double Time : {10.0, 12.0, 15.0})
	{
		AdvanceTo(Time);
		Fired.Add(FString::Printf(TEXT("%.0f: %d %d %d %d"), Time, C.ApplyPassiveSkill(C.PassiveSkillList_[0]), C.ApplyPassiveSkill(C.PassiveSkillList_[1]),
			C.ApplyPassiveSkill(C.PassiveSkillList_[2]), C.ApplyPassiveSkill(C.PassiveSkillList_[3])));
	}
	// The passive with a cool-down fires at 10 and 15; the one without fires every time; a passive
	// without a target spends its cool-down all the same; one without a row does nothing.
	EXPECT_EQ(Fired, (TArray<FString>{TEXT("10: 1 1 0 0"), TEXT("12: 0 1 0 0"), TEXT("15: 1 1 0 0")}));
	EXPECT_FLOAT_EQ(C.PassiveSkillList_[0].ActiveAbleTIme, 20.0f);
	EXPECT_FLOAT_EQ(C.PassiveSkillList_[1].ActiveAbleTIme, 0.0f);
	EXPECT_FLOAT_EQ(C.PassiveSkillList_[2].ActiveAbleTIme, 20.0f);
}

TEST_F(PassiveSkillTest, TeamPassivesRunOncePerWorldTimeAndSkipTheDead)
{
	ATestFighter* A = Take(1, FVector(0.0, 0.0, 100.0));
	ATestFighter* B = Take(1, FVector(300.0, 0.0, 100.0));
	ATestFighter* Monster = Take(99, FVector(600.0, 0.0, 100.0));
	ASSERT_TRUE(A && B && Monster);
	const FPassiveSkillRow Force = Row(EPassiveType::ForceActiveSkill, 0.0f);
	const FPassiveSkillRow Buff = Row(EPassiveType::Buff, 0.0f);
	FPassiveSkillContainer Team = Container(A, {Info(&Force, ESkillTarget::TEAM)});
	// The team target kind reaches the living characters of the owner's team only; a buff passive
	// reaches them too and grants nothing.
	EXPECT_EQ(Team.ApplyPassiveSkill(Team.PassiveSkillList_[0]), 2);
	FPassiveSkillContainer Buffs = Container(B, {Info(&Buff, ESkillTarget::TEAM), Info(&Buff, ESkillTarget::TARGET)});
	EXPECT_EQ(Buffs.ApplyPassiveSkill(Buffs.PassiveSkillList_[0]), 2);
	EXPECT_EQ(Buffs.ApplyPassiveSkill(Buffs.PassiveSkillList_[1]), 0);
	B->State_ = ECharState::CS_Death;
	EXPECT_EQ(Team.ApplyPassiveSkill(Team.PassiveSkillList_[0]), 1);

	// The team record: two triggers in one frame run the passives once; a dead owner's passives
	// do not run; without a world nothing runs.
	const FPassiveSkillRow Cooling = Row(EPassiveType::ForceActiveSkill, 100.0f);
	FTeamPassiveSkill Record;
	Record.TeamPassiveMap_.Add(A, Container(A, {Info(&Cooling, ESkillTarget::SELF)}));
	Record.TeamPassiveMap_.Add(B, Container(B, {Info(&Cooling, ESkillTarget::SELF)}));
	AdvanceTo(30.0);
	EXPECT_TRUE(Record.ActivePassiveSkill(World));
	EXPECT_FALSE(Record.ActivePassiveSkill(World));
	EXPECT_FALSE(Record.ActivePassiveSkill(nullptr));
	EXPECT_FLOAT_EQ(Record.ActiveTick, 30.0f);
	EXPECT_FLOAT_EQ(Record.TeamPassiveMap_.Find(A)->PassiveSkillList_[0].ActiveAbleTIme, 130.0f);
	EXPECT_FLOAT_EQ(Record.TeamPassiveMap_.Find(B)->PassiveSkillList_[0].ActiveAbleTIme, 0.0f);
	// A container without its owner set is skipped too.
	Record.TeamPassiveMap_.Find(A)->SkillOwner_ = nullptr;
	Record.TeamPassiveMap_.Find(A)->PassiveSkillList_[0].ActiveAbleTIme = 0.0f;
	AdvanceTo(31.0);
	EXPECT_TRUE(Record.ActivePassiveSkill(World));
	EXPECT_FLOAT_EQ(Record.TeamPassiveMap_.Find(A)->PassiveSkillList_[0].ActiveAbleTIme, 0.0f);

	// Removal: 1 for a registered character, 0 (and no change) otherwise.
	EXPECT_EQ(Record.RemovePassiveContainer(Monster), 0);
	EXPECT_EQ(Record.TeamPassiveMap_.Num(), 2);
	EXPECT_EQ(Record.RemovePassiveContainer(A), 1);
	EXPECT_EQ(Record.RemovePassiveContainer(A), 0);
	EXPECT_EQ(Record.TeamPassiveMap_.Num(), 1);
}
