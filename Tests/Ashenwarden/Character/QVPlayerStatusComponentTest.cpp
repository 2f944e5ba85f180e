// The hero's status: the basic attack's damage weight on attack and magic power, and the devil's
// deal passives on dodge and critical chance.
#include "QVPlayerCharacterTestWorld.h"

#include "Ashenwarden/Character/CharacterBuffSystemComponent.h"
#include "Ashenwarden/Table/QVSkillScript.h"

using namespace AwHeroTest;

// Checks the figures a hero's status component reports by setting known base stats on a spawned
// hero and comparing what the getters return. The first test rewrites the script of skill 11 in
// the shared table, recomputes the weight and compares the weighted powers with the base class's
// unweighted ones. The second owns and slots three passives before the hero spawns, then reads
// dodge and critical chance with the passives on, with a buff added, and with both gone.
TEST_F(HeroTest, TheBasicAttacksScriptWeighsAttackAndMagicPower)
{
	AQVPlayerCharacter* Hero = World.SpawnHero();
	UQVPlayerStatusComponent* Status = Cast<UQVPlayerStatusComponent>(Hero->CharacterStatus);
	ASSERT_NE(Status, nullptr);
	EXPECT_EQ(Status->OwnerPlayerCharacter_, Hero);
	// The lookup returns a const row; the cast lets each case swap the script in place, where the
	// status will read it.
	FSkillRow* Row = const_cast<FSkillRow*>(World.Tables->SkillTable_Find_BySkillID(11, 1));
	ASSERT_NE(Row, nullptr);
	const FSkillRow Saved = *Row;
	struct FCase
	{
		int32 Level;
		const TCHAR* Script;
		double Weight;
	};
	const FCase Cases[] = {
		{0, TEXT("Att$250"), 1.0},
		{1, TEXT("Att$250"), 2.5},
		{1, TEXT("Att$50"), 1.0},
		{1, TEXT("MaxTarget$3"), 1.0},
	};
	for (const FCase& C : Cases)
	{
		Row->ScriptData.Add(1, UQVSkillScript::ParseScript(C.Script));
		World.Own(11, C.Level);
		Status->SetBasicStatDmgType(EBasicStatDmgType::ATTACK_POWER, QVUnitInt::FromInt64(1000));
		Status->SetBasicStatDmgType(EBasicStatDmgType::MAGIC_POWER, QVUnitInt::FromInt64(400));
		// The weight is a stored value, so it must be recomputed after the script and level change
		// and before it is read.
		Status->Update_SkillBase_DamageWeight();
		EXPECT_DOUBLE_EQ(Status->Get_SkillBase_DamageWeight(), C.Weight) << C.Script << " at " << C.Level;
		// The qualified call skips the override and gives the unweighted power, so weight 2.5 must
		// show as 2.5 times that figure.
		EXPECT_EQ(Status->GetAttackPower(), Status->UCharacterStatusComponent::GetAttackPower() * C.Weight);
		EXPECT_EQ(Status->GetMagicPower(), Status->UCharacterStatusComponent::GetMagicPower() * C.Weight);
	}
	*Row = Saved;
}

TEST_F(HeroTest, DevilsDealRaisesDodgeAndLowersCriticalChanceWhileOn)
{
	World.Own(11);
	World.Own(3004);
	World.Own(3005);
	World.Own(3006);
	World.SetSlots({3004, 3005, 3006, 0, 0, 0, 0, 0, 11});
	AQVPlayerCharacter* Hero = World.SpawnHero();
	UQVPlayerStatusComponent* Status = Cast<UQVPlayerStatusComponent>(Hero->CharacterStatus);
	Status->SetBasicStat64(EBasicStat64::DODGE, 100);
	Status->SetBasicStatFloat(EBasicStatFloat::CRITICAL_CHANCE, 0.5);

	EXPECT_EQ(Status->GetDodge(false), 120);
	EXPECT_EQ(Status->GetDodge(true), 100) << "the base stat asked for";
	FCharacterBuffInfo DodgeUp;
	DodgeUp.BuffType = ECharacterBuffType::Dodge_Up;
	DodgeUp.Value = 10.0f;
	DodgeUp.RemainTime = 100.0f;
	Hero->SetCharacterBuffInfo(DodgeUp, FSimpleStatus(), Hero);
	// The two percentages add up before they are applied: 100 * (1 + 0.2 + 0.1) = 130, where
	// compounding would give 132.
	EXPECT_EQ(Status->GetDodge(false), 130) << "20 % from the passive and 10 % from the buff";
	// 1 - 0.3 - 0.8 = -0.1: clamped at 0.
	EXPECT_DOUBLE_EQ(Status->GetCriticalChance(false), 0.0);
	EXPECT_DOUBLE_EQ(Status->GetCriticalChance(true), 0.5);

	World.Data()->GetSkillInfo(3004)->bToggleOn = false;
	// The buff has to go as well, or its 10 % would still lift the dodge above 100.
	Hero->BuffComponent->ClearData();
	EXPECT_EQ(Status->GetDodge(false), 100) << "a switched-off passive changes nothing";
	for (const int32 ID : {3005, 3006})
	{
		World.Data()->GetSkillInfo(ID)->bToggleOn = false;
	}
	EXPECT_DOUBLE_EQ(Status->GetCriticalChance(false), 0.5);
}
