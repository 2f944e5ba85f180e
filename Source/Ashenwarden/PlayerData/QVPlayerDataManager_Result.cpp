// Combat figures: every owned and equipped thing combined into the hero's stats, the damage per
// second and the combat power, and the same figures as the bound status component has them.
//
// Each figure combines its sources in one fixed order and precision; the arithmetic below keeps
// that order (sums and products from left to right), since a reordering changes the last digits.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/QVRecordServices.h"
#include "Ashenwarden/Core/QVStatusSource.h"

// Works out the hero's figures along two paths. The Calcul_ methods for single figures combine the
// owned and equipped sources directly, while the Get methods and Calcul_DPS read a status
// component picked by GetStatusSource. Calcul_CombatPower can take either path by its flag:
// Calcul_PlayerStats asks for the first and Save_CombatPowerCach stores the result of the second.
// An absent component yields zero figures instead of a failure, and the static zeros defined here
// serve that case, also for the methods that return a reference.
const FBigInteger UQVPlayerDataManager::Zero;
// Returned by value wherever a damage figure or a combat power is wanted and no component is
// bound.
const QVUnitInt UQVPlayerDataManager::DmgIntType_Zero;

namespace
{
	// A percentage as a factor: x % more.
	double P(double X)
	{
		// Takes percentage points: 25 gives 1.25, and 0 gives the neutral 1.0. Sources that
		// deliver fractions add 1.0 themselves instead of coming here, since 0.25 passed through
		// this would give 1.0025.
		return X * 0.01 + 1.0;
	}

	// The integral treasure and collection factors inside double arithmetic.
	double Whole(const QVUnitInt& Factor)
	{
		// A double holds integers exactly up to 2^53; a larger factor is rounded to the nearest
		// double.
		return double(Factor.GetInt64());
	}

	// Two figures of a status component narrowed to single precision and multiplied there, plus 1.
	double SingleChanceFactor(double Chance, double Damage)
	{
		// Chance 0.25 with damage 3.0 gives 0.75 + 1 = 1.75, the average gain of a hit. The 1 is
		// added in double after the single-precision product. Calcul_CombatPower does the same sum
		// wholly in double for the player-data path, so the two paths can differ in the last
		// digits.
		return double(FMath::NarrowToFloat(Chance) * FMath::NarrowToFloat(Damage)) + 1.0;
	}

	// The two integer parts are joined first, so that they add exactly and stop at the int64
	// limit, and only then is the fractional part added in double.
	double Sum(int64 A, int64 B, double C)
	{
		return double(FMath::SaturatingAdd(A, B)) + C;
	}
}

// ---- Attack, magic and HP ---------------------------------------------------------------------

namespace
{
	// The members that the attack and the magic power read, each from its own source.
	struct FPowerKinds
	{
		// The tables below fill these members by position, so the order here and there must stay
		// the same. The differing enum types let the compiler catch many swaps, but not one
		// between members of the same type: the three ERuneStat, the two EPassiveSkill or the two
		// EEnhanceLevel members.
		EEnhanceLevel Enhance;
		EPassiveSkill Passive;
		ERuneStat Rune;
		EWeaponStat Weapon;
		EClassStat Class;
		EPassiveSkill PassivePercent;
		EArtifactStat Artifact;
		EGloveStat Glove;
		ERuneStat RunePercent;
		EBootyStat Booty;
		EAddAbilityKind AddAbility;
		ESoulStat Soul;
		EPetStat Pet;
		ECollectionEquip_Stat Collection;
		// Treasures are looked up by rune stats, hence the rune enum for a member that goes to
		// Treasure_GetStatAll.
		ERuneStat Treasure;
		EAwaken_Stat Awaken;
		// Filled with the Fatal power entries of the enhancement enum, which here raise the plain
		// attack and magic power by a percentage.
		EEnhanceLevel EnhancePercent;
	};

	constexpr FPowerKinds AttackKinds{EEnhanceLevel::AttackPower, EPassiveSkill::AttackPower, ERuneStat::AttackPower,
		EWeaponStat::AttackPower, EClassStat::AttackPower, EPassiveSkill::AttackPower_P, EArtifactStat::AttackPower_P,
		EGloveStat::AttackPower, ERuneStat::AttackPower_P, EBootyStat::AttackPower_P, EAddAbilityKind::AttackPower,
		ESoulStat::AttackPower, EPetStat::AttackPower_P, ECollectionEquip_Stat::AttackPower_P, ERuneStat::AttackPower_P2,
		EAwaken_Stat::AttackPower_P, EEnhanceLevel::FatalAttackPower_P};
	constexpr FPowerKinds MagicKinds{EEnhanceLevel::MagicPower, EPassiveSkill::MagicPower, ERuneStat::MagicPower,
		EWeaponStat::MagicPower, EClassStat::MagicPower, EPassiveSkill::MagicPower_P, EArtifactStat::MagicPower_P,
		EGloveStat::MagicPower, ERuneStat::MagicPower_P, EBootyStat::MagicPower_P, EAddAbilityKind::MagicPower,
		ESoulStat::MagicPower, EPetStat::MagicPower_P, ECollectionEquip_Stat::MagicPower_P, ERuneStat::MagicPower_P2,
		EAwaken_Stat::MagicPower_P, EEnhanceLevel::FatalMagicPower_P};

	// The base sum, then eleven factors one multiplication at a time, then 20.
	QVUnitInt PowerFigure(UQVPlayerDataManager& D, const FPowerKinds& K)
	{
		// The base loses its fraction once, after the three parts are summed: 100 + 20 + 5.7
		// becomes 125. The factors below then work on that whole number.
		QVUnitInt R = QVUnitInt::FromInt64(
			FMath::TruncToInt64(Sum(D.Enhance_GetValue(K.Enhance, 0), D.PassiveSkill_GetValue(K.Passive), D.Rune_GetStat(K.Rune))));
		R *= P(D.Weapon_GetStat(K.Weapon));
		R *= P(D.Class_GetStat(K.Class));
		// Passive percent and artifact stat are taken as fractions here, so 1.0 is added directly,
		// while the glove stat is in percentage points and goes through P. The three multiply in
		// double and reach R as a single factor; splitting the line would change the rounding.
		R *= (D.PassiveSkill_GetPercent(K.PassivePercent) + 1.0) * (D.Artifact_GetStat(K.Artifact) + 1.0) * P(D.Glove_GetStat(K.Glove));
		R *= P(D.Rune_GetStat(K.RunePercent)) * P(D.Booty_GetStat(K.Booty));
		// Advancement_GetPercent is used as a complete factor with no 1 added, so a 0 from it
		// would wipe out the base. The add-ability stats of skills and of advancement are separate
		// sources and multiply each other instead of being summed.
		R *= D.Advancement_GetPercent() * (P(D.Skill_GetAddAbilityStat(K.AddAbility)) * P(D.Advancement_GetAddAbilityStat(K.AddAbility)));
		R *= P(D.Soul_GetStat(K.Soul));
		// Already a factor.
		R *= D.Pet_GetStat(K.Pet);
		// Collection and treasure results are complete factors as well, and must not go through P:
		// a factor of 2 would shrink to 1.02.
		R *= D.Collection_Equip_GetStat_Percent(K.Collection);
		R *= D.Treasure_GetStatAll(K.Treasure);
		R *= P(D.Awaken_GetStat(K.Awaken));
		R *= P(D.Enhance_GetPercent(K.EnhancePercent, 0));
		// Added after the factors, so it is not scaled by them; a hero whose base sum is 0 still
		// has a power of 20.
		R += int32(20);
		return R;
	}
}

// Shares its arithmetic with Calcul_MagicPower; only the table differs, so a change in PowerFigure
// moves both figures.
QVUnitInt UQVPlayerDataManager::Calcul_AttackPower()
{
	return PowerFigure(*this, AttackKinds);
}

QVUnitInt UQVPlayerDataManager::Calcul_MagicPower()
{
	return PowerFigure(*this, MagicKinds);
}

FBigInteger UQVPlayerDataManager::Calcul_MaxHP()
{
	// Unlike in PowerFigure, the rune part is truncated on its own before it is added, so a rune
	// stat of 5.7 contributes 5. The sum saturates in int64 and continues as a big integer, which
	// the later factors can carry beyond the int64 range.
	FBigInteger R(FMath::SaturatingAdd(FMath::SaturatingAdd(Enhance_GetValue(EEnhanceLevel::HP, 0), PassiveSkill_GetValue(EPassiveSkill::HP)),
		FMath::TruncToInt64(Rune_GetStat(ERuneStat::HP))));
	R *= P(Accessory_GetStat(EAccessoryStat::HP));
	R *= P(Class_GetStat(EClassStat::HP));
	R *= P(Belt_GetStat(EBeltStat::HP));
	R *= (PassiveSkill_GetPercent(EPassiveSkill::HP_P) + 1.0) * P(Artifact_GetStat(EArtifactStat::HP_P));
	R *= Advancement_GetPercent() * (P(Soul_GetStat(ESoulStat::HP)) * P(Rune_GetStat(ERuneStat::HP_P)));
	R *= P(Skill_GetAddAbilityStat(EAddAbilityKind::HP)) * P(Advancement_GetAddAbilityStat(EAddAbilityKind::HP));
	// The two special bonuses are fractions that add up before they multiply: 0.2 and 0.1 give
	// 1.3, not 1.2 * 1.1 = 1.32.
	R *= Enhance_GetPercent(EEnhanceLevel::SpecialHP_P, 0) + Rune_GetStat(ERuneStat::SpecialHP_P) + 1.0;
	// The collection and treasure factors are multiplied in as big integers, without passing
	// through a double.
	R *= FBigInteger(Collection_Equip_GetStat_Percent(ECollectionEquip_Stat::HP_P));
	R *= FBigInteger(Treasure_GetStatAll(ERuneStat::HP_P));
	R *= FBigInteger(Treasure_GetStatAll(ERuneStat::SpecialHP_P));
	R *= P(Awaken_GetStat(EAwaken_Stat::HP_P));
	// Unscaled, as it comes after the factors; with an empty base the maximum is exactly 300.
	R += FBigInteger(300);
	return R;
}

// ---- Regeneration and MP ----------------------------------------------------------------------

double UQVPlayerDataManager::Calcul_HPRegen()
{
	// The base stays in double with its fraction. Calcul_CombatPower truncates the finished figure
	// itself when it adds it to the HP.
	const double Base = Enhance_GetPercent(EEnhanceLevel::HPRegen, 0) + Rune_GetStat(ERuneStat::HP_Regen)
		+ double(PassiveSkill_GetValue(EPassiveSkill::HP_Regen));
	const double F1 = P(Belt_GetStat(EBeltStat::HPRegen))
		* (P(Accessory_GetStat(EAccessoryStat::HPRegen))
			* ((PassiveSkill_GetPercent(EPassiveSkill::HP_Regen_P) + 1.0) * P(Artifact_GetStat(EArtifactStat::HP_Regen_P))));
	const double F2 = (P(Soul_GetStat(ESoulStat::HPRegen)) * P(Class_GetStat(EClassStat::HPRegen))) * Advancement_GetPercent();
	const double F3 = P(Skill_GetAddAbilityStat(EAddAbilityKind::HP_Regen)) * P(Advancement_GetAddAbilityStat(EAddAbilityKind::HP_Regen));
	// The parentheses fix the order of the roundings and are part of the result. The 100 stands
	// outside the product, so an empty base still regenerates 100.
	return (F3 * ((Base * F1) * F2)) * Whole(Treasure_GetStatAll(ERuneStat::HP_Regen)) + 100.0;
}

float UQVPlayerDataManager::Calcul_MPRegen() const
{
	const double Base = Enhance_GetPercent(EEnhanceLevel::MPRegen, 0) + Rune_GetStat(ERuneStat::MP_Regen);
	// A base of 10 with neutral factors gives 10 * 1 + 15 = 25. The work is done in double and
	// narrowed to float only once, at the end.
	const double V = ((Base * (P(Accessory_GetStat(EAccessoryStat::MPRegen)) * P(Artifact_GetStat(EArtifactStat::MP_Regen_P))))
						 * (P(Soul_GetStat(ESoulStat::MPRegen)) * P(Skill_GetAddAbilityStat(EAddAbilityKind::MP_Regen))
							 * P(Advancement_GetAddAbilityStat(EAddAbilityKind::MP_Regen))))
			* Whole(Treasure_GetStatAll(ERuneStat::MP_Regen))
		+ 15.0;
	return FMath::NarrowToFloat(V);
}

int64 UQVPlayerDataManager::Calcul_MaxMP() const
{
	const double Base = double(Enhance_GetValue(EEnhanceLevel::MP, 0)) + Rune_GetStat(ERuneStat::MP);
	// The passive skill's MP value counts as percentage points on the factor, not as a part of the
	// base: a value of 10 multiplies by 1.1.
	const double Factor = P(double(PassiveSkill_GetValue(EPassiveSkill::MP))) * P(Artifact_GetStat(EArtifactStat::MP_P))
		* P(Rune_GetStat(ERuneStat::MP_P)) * P(Skill_GetAddAbilityStat(EAddAbilityKind::MP))
		* P(Advancement_GetAddAbilityStat(EAddAbilityKind::MP)) * Whole(Treasure_GetStatAll(ERuneStat::MP_P));
	// The flat 200 is added before the truncation: 115.5 + 200 gives 315.
	return FMath::TruncToInt64(Base * Factor + 200.0);
}

// ---- Chances and damage factors ---------------------------------------------------------------

double UQVPlayerDataManager::Calcul_CriticalChance()
{
	// The sources are fractions and simply add up, with 1.0 meaning certain. The sum is not capped
	// here.
	return Enhance_GetPercent(EEnhanceLevel::CriticalChance_P, 0) + Weapon_GetStat(EWeaponStat::CriticalChance)
		+ PassiveSkill_GetPercent(EPassiveSkill::CriticalChance_P) + Artifact_GetStat(EArtifactStat::CriticalChance_P)
		+ Rune_GetStat(ERuneStat::CriticalChance_P);
}

double UQVPlayerDataManager::Calcul_CriticalDamage()
{
	// Most terms are fractions already; the two add-ability stats are percentage points, so 150 of
	// them adds 1.5. The treasure factor is an addend here, not a multiplier as in the power
	// figures, and 2.0 is the fixed part of the sum.
	return Enhance_GetPercent(EEnhanceLevel::CriticalDamage_P, 0) + Weapon_GetStat(EWeaponStat::CriticalDamage)
		+ Soul_GetStat(ESoulStat::CriticalDamage) + PassiveSkill_GetPercent(EPassiveSkill::CriticalDamage_P)
		+ Artifact_GetStat(EArtifactStat::CriticalDamage_P) + Rune_GetStat(ERuneStat::CriticalDamage_P)
		+ double(Skill_GetAddAbilityStat(EAddAbilityKind::CriticalDamage)) * 0.01
		+ double(Advancement_GetAddAbilityStat(EAddAbilityKind::CriticalDamage)) * 0.01
		+ Whole(Treasure_GetStatAll(ERuneStat::CriticalDamage_P)) + 2.0;
}

double UQVPlayerDataManager::Calcul_FatalChance() const
{
	return Enhance_GetPercent(EEnhanceLevel::FatalChance_P, 0) + PassiveSkill_GetPercent(EPassiveSkill::FatalChance_P)
		+ Rune_GetStat(ERuneStat::FatalChance_P) + Artifact_GetStat(EArtifactStat::FatalChance_P);
}

double UQVPlayerDataManager::Calcul_FatalDamage() const
{
	// The fixed 1.0 is the second addend and not the last; moving it can change the last digit of
	// the double. The treasure factor is added, as in the critical damage.
	return Enhance_GetPercent(EEnhanceLevel::FatalDamage_P, 0) + 1.0 + PassiveSkill_GetPercent(EPassiveSkill::FatalDamage_P)
		+ Soul_GetStat(ESoulStat::FatalDamage) + Rune_GetStat(ERuneStat::FatalDamage_P) + Artifact_GetStat(EArtifactStat::FatalDamage_P)
		+ Whole(Treasure_GetStatAll(ERuneStat::FatalDamage_P));
}

double UQVPlayerDataManager::Calcul_SuperCriticalChance() const
{
	return Enhance_GetPercent(EEnhanceLevel::SuperCriticalChance_P, 0) + PassiveSkill_GetPercent(EPassiveSkill::SuperCriticalChance_P)
		+ Rune_GetStat(ERuneStat::SuperCriticalChance_P) + Artifact_GetStat(EArtifactStat::SuperCriticalChance_P);
}

double UQVPlayerDataManager::Calcul_SuperCriticalDamage() const
{
	// Built like the fatal damage, but without a soul stat.
	return Enhance_GetPercent(EEnhanceLevel::SuperCriticalDamage_P, 0) + 1.0
		+ PassiveSkill_GetPercent(EPassiveSkill::SuperCriticalDamage_P) + Rune_GetStat(ERuneStat::SuperCriticalDamage_P)
		+ Artifact_GetStat(EArtifactStat::SuperCriticalDamage_P) + Whole(Treasure_GetStatAll(ERuneStat::SuperCriticalDamage_P));
}

// ---- Speed, accuracy and dodge ----------------------------------------------------------------

double UQVPlayerDataManager::Calcul_AttackSpeed() const
{
	// The two bonuses add to each other before the fixed 1.2 scales them: 0.1 from accessories and
	// 20 points from skills give (0.1 + 1.0 + 0.2) * 1.2 = 1.56. Without bonuses the speed is 1.2.
	return (Accessory_GetStat(EAccessoryStat::AttackSpeed) + 1.0 + double(Skill_GetStat(EBSkillStat::AttSPD_P)) * 0.01) * 1.2;
}

int64 UQVPlayerDataManager::Calcul_Accuracy() const
{
	// Calcul_CombatPower does not call this; it reads the same passive skill and adds 2 instead of
	// 1.
	return FMath::SaturatingAdd<int64>(PassiveSkill_GetValue(EPassiveSkill::Accuracy), 1);
}

int64 UQVPlayerDataManager::Calcul_Dodge() const
{
	// May be 0. Calcul_CombatPower therefore multiplies by this value plus 1.
	return PassiveSkill_GetValue(EPassiveSkill::Dodge);
}

// ---- Penetration and defence ------------------------------------------------------------------

double UQVPlayerDataManager::Calcul_PenetrationDamage() const
{
	// The enhancement and the flat rune stat add to a base of 1, then the percentages multiply: an
	// enhancement of 0.5 with an artifact of 10 gives 1.5 * 1.1 = 1.65 before the treasure factor.
	return (Enhance_GetPercent(EEnhanceLevel::PenetrationDamage, 0) + 1.0 + Rune_GetStat(ERuneStat::PenetrationDamage))
		* (P(Artifact_GetStat(EArtifactStat::PenetrationDamage_P)) * P(Rune_GetStat(ERuneStat::PenetrationDamage_P)))
		* Whole(Treasure_GetStatAll(ERuneStat::PenetrationDamage_P));
}

double UQVPlayerDataManager::Calcul_MagicPenetrationDamage() const
{
	return (Enhance_GetPercent(EEnhanceLevel::MagicPenetrationDamage, 0) + 1.0 + Rune_GetStat(ERuneStat::MagicPenetrationDamage))
		* (P(Artifact_GetStat(EArtifactStat::MagicPenetrationDamage_P)) * P(Rune_GetStat(ERuneStat::MagicPenetrationDamage_P)))
		* Whole(Treasure_GetStatAll(ERuneStat::MagicPenetrationDamage_P));
}

double UQVPlayerDataManager::Calcul_ArmorAdd() const
{
	// Same shape as the penetration damage, but runes enter only as a percentage, with no flat
	// part in the base.
	return (Enhance_GetPercent(EEnhanceLevel::ArmorAdd_P, 0) + 1.0)
		* (P(Artifact_GetStat(EArtifactStat::ArmorAdd_P)) * P(Rune_GetStat(ERuneStat::ArmorAdd_P)))
		* Whole(Treasure_GetStatAll(ERuneStat::ArmorAdd_P));
}

double UQVPlayerDataManager::Calcul_MagicResistAdd() const
{
	return (Enhance_GetPercent(EEnhanceLevel::MagicResistAdd_P, 0) + 1.0)
		* (P(Artifact_GetStat(EArtifactStat::MagicResistAdd_P)) * P(Rune_GetStat(ERuneStat::MagicResistAdd_P)))
		* Whole(Treasure_GetStatAll(ERuneStat::MagicResistAdd_P));
}

double UQVPlayerDataManager::Calcul_PenetrationArmor() const
{
	// The base has no fixed part, so the figure is 0 when neither enhancements nor runes give any.
	// Calcul_CombatPower multiplies by it, so the power from player data is then 0 too. The glove
	// stat is a fraction here and a percentage in PowerFigure.
	return (double(Enhance_GetValue(EEnhanceLevel::PenetrationArmor, 0)) + Rune_GetStat(ERuneStat::PenetrationArmor))
		* ((Glove_GetStat(EGloveStat::PenetrationArmor) + 1.0) * P(Artifact_GetStat(EArtifactStat::PenetrationArmor_P))
			* P(Rune_GetStat(ERuneStat::PenetrationArmor_P)))
		* Whole(Treasure_GetStatAll(ERuneStat::PenetrationArmor_P));
}

double UQVPlayerDataManager::Calcul_PenetrationMagicResist() const
{
	return (double(Enhance_GetValue(EEnhanceLevel::PenetrationMagicResist, 0)) + Rune_GetStat(ERuneStat::PenetrationMagicResist))
		* ((Glove_GetStat(EGloveStat::PenetrationMagicResist) + 1.0) * P(Artifact_GetStat(EArtifactStat::PenetrationMagicResist_P))
			* P(Rune_GetStat(ERuneStat::PenetrationMagicResist_P)))
		* Whole(Treasure_GetStatAll(ERuneStat::PenetrationMagicResist_P));
}

double UQVPlayerDataManager::Calcul_Armor() const
{
	// Only the base is truncated; the product keeps its fraction. A base of 10.9 counts as 10, and
	// with a combined factor of 1.25 the armor is 12.5.
	return ((Belt_GetStat(EBeltStat::Armor) + 1.0) * P(Artifact_GetStat(EArtifactStat::Armor_P)) * P(Rune_GetStat(ERuneStat::Armor_P)))
		* double(FMath::TruncToInt64(double(Enhance_GetValue(EEnhanceLevel::Armor, 0)) + Rune_GetStat(ERuneStat::Armor)))
		* Whole(Treasure_GetStatAll(ERuneStat::Armor_P));
}

int64 UQVPlayerDataManager::Calcul_MagicResist() const
{
	// Truncated twice, first the base and then the product: the numbers that give an armor of 12.5
	// give a magic resist of 12 here.
	return FMath::TruncToInt64(
		((Belt_GetStat(EBeltStat::MagicResist) + 1.0) * P(Artifact_GetStat(EArtifactStat::MagicResist_P))
			* P(Rune_GetStat(ERuneStat::MagicResist_P)))
		* double(FMath::TruncToInt64(double(Enhance_GetValue(EEnhanceLevel::MagicResist, 0)) + Rune_GetStat(ERuneStat::MagicResist)))
		* Whole(Treasure_GetStatAll(ERuneStat::MagicResist_P)));
}

// ---- Damage spread and income bonuses ---------------------------------------------------------

float UQVPlayerDataManager::Calcul_MinDamage_P() const
{
	// The constant is the single-precision 0.8 widened to double, so without a rune bonus the
	// result is exactly 0.8f. A double literal would add a slightly different number.
	return FMath::NarrowToFloat(Rune_GetStat(ERuneStat::MinDamage_P) + double(0.8f));
}

float UQVPlayerDataManager::Calcul_MaxDamage_P() const
{
	return FMath::NarrowToFloat(Rune_GetStat(ERuneStat::MaxDamage_P) + double(1.2f));
}

double UQVPlayerDataManager::Calcul_AddGold_P() const
{
	// Summed in percentage points around a base of 100 and scaled once at the end. The passive
	// percent is a fraction and is first multiplied by 100: passive 0.2 and rune 10 give (20 + 100
	// + 10) * 0.01 = 1.3. The result is a factor, with 1.0 for no bonus.
	return (PassiveSkill_GetPercent(EPassiveSkill::Gold_P) * 100.0 + 100.0 + Rune_GetStat(ERuneStat::GoldAdd_P)
			   + Artifact_GetStat(EArtifactStat::GoldAdd_P) + Pet_GetStat(EPetStat::Gold)
			   + double(Skill_GetAddAbilityStat(EAddAbilityKind::AddGold)) + double(Advancement_GetAddAbilityStat(EAddAbilityKind::AddGold)))
		* 0.01;
}

double UQVPlayerDataManager::Calcul_AddAbrasive_P() const
{
	// Only skills, advancement and the pet raise this one; passives, runes and artifacts have no
	// part in it.
	return (double(Skill_GetAddAbilityStat(EAddAbilityKind::AddAbrasive)) + 100.0
			   + double(Advancement_GetAddAbilityStat(EAddAbilityKind::AddAbrasive)) + Pet_GetStat(EPetStat::Abrasive))
		* 0.01;
}

double UQVPlayerDataManager::Calcul_AddExp_P() const
{
	return (PassiveSkill_GetPercent(EPassiveSkill::Exp_P) * 100.0 + 100.0 + Rune_GetStat(ERuneStat::ExpAdd_P)
			   + Artifact_GetStat(EArtifactStat::ExpAdd_P) + Pet_GetStat(EPetStat::Exp)
			   + double(Skill_GetAddAbilityStat(EAddAbilityKind::AddEXP)) + double(Advancement_GetAddAbilityStat(EAddAbilityKind::AddEXP)))
		* 0.01;
}

// ---- Damage per second and combat power -------------------------------------------------------

QVUnitInt UQVPlayerDataManager::Calcul_DPS() const
{
	// Reads the bound component, not the sources, so it is only as current as the component. Magic
	// power and the super critical figures do not enter.
	const IQVStatusSource* S = GetStatusSource();
	if (!S)
	{
		return DmgIntType_Zero;
	}
	QVUnitInt R = S->GetAttackPower();
	// An attack of 1000 with critical chance 0.5 and damage 2.0 doubles to 2000; with no fatal
	// chance and an attack speed of 1.5 the result is 3000.
	R *= SingleChanceFactor(S->GetCriticalChance(false), S->GetCriticalDamage());
	R *= SingleChanceFactor(S->GetFatalChance(false), S->GetFatalDamage());
	R *= double(S->GetAttackSpeed(false));
	return R;
}

QVUnitInt UQVPlayerDataManager::Calcul_CombatPower(bool bFromPlayerData)
{
	// Both paths take accuracy and dodge from the passive skills, even the one that reads the
	// component. The added 2 and 1 keep a hero without these skills from having a combat power of
	// 0.
	const double Accuracy = double(FMath::SaturatingAdd<int64>(PassiveSkill_GetValue(EPassiveSkill::Accuracy), 2));
	const double Dodge = double(FMath::SaturatingAdd<int64>(PassiveSkill_GetValue(EPassiveSkill::Dodge), 1));
	QVUnitInt R;
	if (bFromPlayerData)
	{
		// Needs the player component itself. With only the server's component bound this path
		// returns 0, while the other path can still give a figure.
		IQVPlayerStatusSource* Player = GetPlayerStatusSource();
		if (!Player)
		{
			return DmgIntType_Zero;
		}
		// Has to run before the weight is read on the next line, so that the weight belongs to the
		// present skills. It makes this path act on the component as well as read it.
		Player->Update_SkillBase_DamageWeight();
		const double Weight = Player->Get_SkillBase_DamageWeight();
		R = Calcul_AttackPower() * Weight;
		R += Calcul_MagicPower() * Weight;
		R *= Calcul_CriticalChance() * Calcul_CriticalDamage() + 1.0;
		R *= Calcul_FatalChance() * Calcul_FatalDamage() + 1.0;
		R *= Calcul_SuperCriticalChance() * Calcul_SuperCriticalDamage() + 1.0;
		R *= Calcul_AttackSpeed();
		R *= Accuracy;
		R *= Dodge;
		R *= Calcul_PenetrationDamage();
		R *= Calcul_MagicPenetrationDamage();
		R *= Calcul_ArmorAdd();
		R *= Calcul_MagicResistAdd();
		// HP, MP and their regeneration join as addends in the middle of the product: the factors
		// above do not touch them, the four below do. With a product of 1000 so far and 500 from
		// these two lines, the rest multiplies 1500. Moving the lines changes the weight of
		// survival against damage.
		R += QVUnitInt(Calcul_MaxHP() + FBigInteger(FMath::TruncToInt64(Calcul_HPRegen())));
		R += QVUnitInt::FromInt64(FMath::SaturatingAdd(Calcul_MaxMP(), FMath::TruncToInt64(double(Calcul_MPRegen()))));
		// From here on the defensive figures multiply everything gathered, HP included, so a
		// single 0 among them makes the whole power 0.
		R *= Calcul_PenetrationArmor();
		R *= Calcul_PenetrationMagicResist();
		R *= Calcul_Armor();
		R *= double(Calcul_MagicResist());
		return R;
	}

	// Every figure of an absent component counts as 0, and so does the product.
	const IQVStatusSource* S = GetStatusSource();
	if (!S)
	{
		return DmgIntType_Zero;
	}
	// The component's powers are summed as they are; the skill damage weight of the other path is
	// not applied here.
	R = S->GetAttackPower() + S->GetMagicPower();
	R *= SingleChanceFactor(S->GetCriticalChance(false), S->GetCriticalDamage());
	R *= SingleChanceFactor(S->GetFatalChance(false), S->GetFatalDamage());
	R *= SingleChanceFactor(S->GetSuperCriticalChance(false), S->GetSuperCriticalDamage());
	R *= double(S->GetAttackSpeed(false));
	R *= Accuracy;
	R *= Dodge;
	R *= S->GetPenetrationDamage();
	R *= S->GetMagicPenetrationDamage();
	R *= S->GetArmorAdd();
	R *= S->GetMagicResistAdd();
	// The regeneration is narrowed to float before it is truncated, whereas the player-data path
	// truncates the double; near a whole number the two can differ by 1.
	R += QVUnitInt(S->GetMaxHP(false) + FBigInteger(FMath::TruncToInt64(double(FMath::NarrowToFloat(S->GetHPRegen())))));
	// The MP regeneration is truncated to int32 here and then added in int64 with saturation.
	R += QVUnitInt::FromInt64(FMath::SaturatingAdd<int64>(S->GetMaxMP(), FMath::TruncToInt32(FMath::NarrowToFloat(S->GetMPRegen()))));
	R *= double(S->GetPenetrationArmor());
	R *= double(S->GetPenetrationMagicResist());
	R *= double(S->GetArmor());
	R *= double(S->GetMagicResist());
	return R;
}

void UQVPlayerDataManager::Calcul_PlayerStats(FQVPlayerStats& Out)
{
	// These figures come from the sources and need no bound component, apart from the combat power
	// below. Damage per second, damage spread and income bonuses are not written to Out.
	Out.MaxHP = Calcul_MaxHP();
	Out.MaxMP = Calcul_MaxMP();
	Out.HPRegen = Calcul_HPRegen();
	Out.MPRegen = Calcul_MPRegen();
	Out.AttackPower = Calcul_AttackPower();
	Out.MagicPower = Calcul_MagicPower();
	Out.AttackSpeed = Calcul_AttackSpeed();
	Out.CriticalChance = Calcul_CriticalChance();
	Out.CriticalDamage = Calcul_CriticalDamage();
	Out.FatalChance = Calcul_FatalChance();
	Out.FatalDamage = Calcul_FatalDamage();
	Out.SuperCriticalChance = Calcul_SuperCriticalChance();
	Out.SuperCriticalDamage = Calcul_SuperCriticalDamage();
	Out.Accuracy = Calcul_Accuracy();
	Out.Dodge = Calcul_Dodge();
	Out.Armor = Calcul_Armor();
	Out.MagicResist = Calcul_MagicResist();
	// Recalculates the figures it needs instead of reusing those already in Out. It is 0 without a
	// player component, even though the other fields are filled.
	Out.CombatPower = Calcul_CombatPower(true);
	Out.PenetrationArmor = Calcul_PenetrationArmor();
	Out.PenetrationMagicResist = Calcul_PenetrationMagicResist();
	Out.PenetrationDamage = Calcul_PenetrationDamage();
	Out.MagicPenetrationDamage = Calcul_MagicPenetrationDamage();
}

void UQVPlayerDataManager::Save_CombatPowerCach()
{
	// A snapshot of the component's power, replaced only when this runs again. With no component
	// bound it stores 0.
	CombatPowerCach_ = Calcul_CombatPower(false);
}

// ---- The bound status component's figures -----------------------------------------------------

IQVStatusSource* UQVPlayerDataManager::GetStatusSource() const
{
	// The character's own component comes first, and the server's is used only when that one is
	// null. The choice is made before the cast, so a first object that does not implement the
	// interface gives null and not the server's component.
	UObject* Status = CharacterStatus_.GetObject();
	return Cast<IQVStatusSource>(Status ? Status : ServerCharacterStatus_.GetObject());
}

IQVPlayerStatusSource* UQVPlayerDataManager::GetPlayerStatusSource() const
{
	// No fallback to the server's component, so this can be null while GetStatusSource is not.
	return Cast<IQVPlayerStatusSource>(CharacterStatus_.GetObject());
}

QVUnitInt UQVPlayerDataManager::GetCombatPower() const
{
	const IQVStatusSource* S = GetStatusSource();
	// Asks the component each time; the value kept by Save_CombatPowerCach is not used here.
	return S ? S->GetCombatPower() : DmgIntType_Zero;
}

QVUnitInt UQVPlayerDataManager::GetAttackPower() const
{
	const IQVStatusSource* S = GetStatusSource();
	return S ? S->GetAttackPower() : DmgIntType_Zero;
}

QVUnitInt UQVPlayerDataManager::GetMagicPower() const
{
	const IQVStatusSource* S = GetStatusSource();
	return S ? S->GetMagicPower() : DmgIntType_Zero;
}

float UQVPlayerDataManager::GetAttackSpeed() const
{
	const IQVStatusSource* S = GetStatusSource();
	return S ? S->GetAttackSpeed(false) : 0.0f;
}

float UQVPlayerDataManager::GetCriticalChance() const
{
	const IQVStatusSource* S = GetStatusSource();
	// The component's double is narrowed to float for the callers, as in the other chance, damage
	// and regeneration getters below.
	return S ? FMath::NarrowToFloat(S->GetCriticalChance(false)) : 0.0f;
}

float UQVPlayerDataManager::GetFatalChance() const
{
	const IQVStatusSource* S = GetStatusSource();
	return S ? FMath::NarrowToFloat(S->GetFatalChance(false)) : 0.0f;
}

float UQVPlayerDataManager::GetSuperCriticalChance() const
{
	const IQVStatusSource* S = GetStatusSource();
	return S ? FMath::NarrowToFloat(S->GetSuperCriticalChance(false)) : 0.0f;
}

float UQVPlayerDataManager::GetCriticalDamage() const
{
	const IQVStatusSource* S = GetStatusSource();
	return S ? FMath::NarrowToFloat(S->GetCriticalDamage()) : 0.0f;
}

float UQVPlayerDataManager::GetFatalDamage() const
{
	const IQVStatusSource* S = GetStatusSource();
	return S ? FMath::NarrowToFloat(S->GetFatalDamage()) : 0.0f;
}

float UQVPlayerDataManager::GetSuperCriticalDamage() const
{
	const IQVStatusSource* S = GetStatusSource();
	return S ? FMath::NarrowToFloat(S->GetSuperCriticalDamage()) : 0.0f;
}

float UQVPlayerDataManager::GetHPRegen() const
{
	const IQVStatusSource* S = GetStatusSource();
	return S ? FMath::NarrowToFloat(S->GetHPRegen()) : 0.0f;
}

float UQVPlayerDataManager::GetMPRegen() const
{
	const IQVStatusSource* S = GetStatusSource();
	return S ? FMath::NarrowToFloat(S->GetMPRegen()) : 0.0f;
}

int64 UQVPlayerDataManager::GetArmor() const
{
	const IQVStatusSource* S = GetStatusSource();
	return S ? S->GetArmor() : 0;
}

int64 UQVPlayerDataManager::GetMagicResist() const
{
	const IQVStatusSource* S = GetStatusSource();
	return S ? S->GetMagicResist() : 0;
}

int64 UQVPlayerDataManager::GetPenetrationArmor() const
{
	const IQVStatusSource* S = GetStatusSource();
	return S ? S->GetPenetrationArmor() : 0;
}

int64 UQVPlayerDataManager::GetPenetrationMagicResist() const
{
	const IQVStatusSource* S = GetStatusSource();
	return S ? S->GetPenetrationMagicResist() : 0;
}

int64 UQVPlayerDataManager::GetAccuracy() const
{
	const IQVStatusSource* S = GetStatusSource();
	return S ? S->GetAccuracy() : 0;
}

int64 UQVPlayerDataManager::GetDodge() const
{
	const IQVStatusSource* S = GetStatusSource();
	return S ? S->GetDodge(false) : 0;
}

double UQVPlayerDataManager::GetArmorAdd() const
{
	const IQVStatusSource* S = GetStatusSource();
	return S ? S->GetArmorAdd() : 0.0;
}

double UQVPlayerDataManager::GetMagicResistAdd() const
{
	const IQVStatusSource* S = GetStatusSource();
	return S ? S->GetMagicResistAdd() : 0.0;
}

const FBigInteger& UQVPlayerDataManager::GetMaxHP() const
{
	const IQVStatusSource* S = GetStatusSource();
	// The result is a reference, so the absent case needs an object that outlives the call; the
	// static Zero does, a temporary would not.
	return S ? S->GetMaxHP(false) : Zero;
}

int64 UQVPlayerDataManager::GetMaxMP() const
{
	const IQVStatusSource* S = GetStatusSource();
	return S ? S->GetMaxMP() : 0;
}

double UQVPlayerDataManager::GetAddGold_P(bool bUseBuff, float Factor) const
{
	const IQVStatusSource* S = GetStatusSource();
	// Without a component this is 0.0 and not the neutral 1.0 that Calcul_AddGold_P gives for no
	// bonus, so a caller that multiplies by it gets nothing.
	return S ? S->GetAddGold_P(bUseBuff, Factor) : 0.0;
}

double UQVPlayerDataManager::GetAddAbrasive_P(bool bUseBuff, float Factor) const
{
	const IQVStatusSource* S = GetStatusSource();
	return S ? S->GetAddAbrasive_P(bUseBuff, Factor) : 0.0;
}

double UQVPlayerDataManager::GetAddExp_P(bool bUseBuff, float Factor) const
{
	const IQVStatusSource* S = GetStatusSource();
	return S ? S->GetAddExp_P(bUseBuff, Factor) : 0.0;
}

const FBigInteger& UQVPlayerDataManager::GetHP() const
{
	const IQVStatusSource* S = GetStatusSource();
	return S ? S->GetCurrentHP() : Zero;
}

int64 UQVPlayerDataManager::GetMP() const
{
	const IQVStatusSource* S = GetStatusSource();
	return S ? S->GetCurrentMP() : 0;
}

double UQVPlayerDataManager::GetHP_P() const
{
	const IQVStatusSource* S = GetStatusSource();
	// The absent case is left to GetRatio as well, so it gives the same answer as a component
	// whose current and maximum HP are both 0.
	return S ? FBigInteger::GetRatio(S->GetCurrentHP(), S->GetMaxHP(false)) : FBigInteger::GetRatio(Zero, Zero);
}

const FBigInteger& UQVPlayerDataManager::SetFullHP() const
{
	// The method can be const because it changes the component and no member of the manager.
	IQVStatusSource* S = GetStatusSource();
	if (!S)
	{
		return Zero;
	}
	S->SetCurrentHP(S->GetMaxHP(false));
	// Returns the maximum, not the current HP read back after the set.
	return S->GetMaxHP(false);
}

int64 UQVPlayerDataManager::SetFullMP() const
{
	IQVStatusSource* S = GetStatusSource();
	if (!S)
	{
		return 0;
	}
	S->SetCurrentMP(S->GetMaxMP());
	// As in SetFullHP, the caller gets the maximum and not the value the component now holds.
	return S->GetMaxMP();
}
