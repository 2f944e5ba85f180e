/*
 * Fills and serves the combat numbers of one battle character. InitCharacterStatus resolves the
 * host and table row, then SetCharacterStats picks one source by team and category: the local
 * player's data, the opponent record, the stage row combined with the character row, or the
 * character row alone. The results land in three arrays indexed by stat enums plus MaxHP_, and
 * getters read them back, some adding active buffs from the host on each call, so a buff never
 * alters the stored base. Current HP and MP are then changed through the add, subtract and
 * regenerate methods, which cap them at the present maximum.
 */
#include "Ashenwarden/Character/CharacterStatusComponent.h"

#include <cmath>

#include "Ashenwarden/Character/CharacterBuffSystemComponent.h"
#include "Ashenwarden/Character/QVCharacterHost.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Framework/Actor.h"

namespace
{
	// A row float times a stage integer, in single precision, truncated.
	int64 RowTimesStage(float Row, int64 Stage)
	{
		// Truncation drops the fraction: a row factor of 0.5 and a stage value of 101 give 50.5,
		// stored as 50. The stage integer is rounded to float first, so values above 16777216 can
		// lose their lowest digits.
		return int64(Row * float(Stage));
	}

	// Counterpart of RowTimesStage for attack and magic amounts: the stage value stays a big
	// number throughout instead of passing through float or int64.
	QVUnitInt BigTimesRow(const FBigInteger& Stage, float Row)
	{
		return QVUnitInt(Stage * double(Row));
	}
}

UCharacterStatusComponent::UCharacterStatusComponent()
{
	// The component has no tick of its own, so regeneration advances only when other code calls
	// Tick_Regenerate.
	PrimaryComponentTick.bCanEverTick = false;
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

// Null until InitCharacterStatus has found the host. A ServerPlayer skips that lookup, so the
// getters that test for a host then return unbuffed values.
IQVCharacterHost* UCharacterStatusComponent::GetHost() const
{
	return OwnerCharacter_;
}

// Returns null without a host or a buff system, so callers test the pointer first and then require
// a Value above 0 before applying it.
const FCharacterBuffInfo* UCharacterStatusComponent::GetActiveBuff(ECharacterBuffType Type) const
{
	IQVCharacterHost* Host = GetHost();
	UCharacterBuffSystemComponent* Buffs = Host ? Host->GetBuffSystem() : nullptr;
	return Buffs ? Buffs->GetBuffInfo(Type) : nullptr;
}

// ---- Life cycle ----

void UCharacterStatusComponent::InitCharacterStatus(int32 TeamID, ECharacterCategory Category, int32 CharacterID)
{
	// A ServerPlayer needs neither tables nor a host here; with no row set, SetCharacterStats
	// returns at once and the stats keep what they already hold. For other categories a failed
	// lookup returns before team, category, stats or HP are touched.
	if (Category != ECharacterCategory::ServerPlayer)
	{
		UTableManager* Tables = UTableManager::_Instance.Get();
		if (!Tables)
		{
			return;
		}
		// The host must be set before SetCharacterStats runs: the monster path reads its factor,
		// and GetMaxHP reads its buffs.
		OwnerCharacter_ = Cast<IQVCharacterHost>(GetOwner());
		if (!OwnerCharacter_)
		{
			return;
		}
		CharacterRow_ = Tables->CharacterTable_Find(CharacterID);
		if (!CharacterRow_)
		{
			UE_LOG(LogTemp, Warning, TEXT("InitCharacterStatus: no character row %d"), CharacterID);
			return;
		}
	}
	TeamID_ = TeamID;
	CharacterCategory_ = Category;
	SetCharacterStats();
	// Replaces any CurrentHP_ written by the stat path, this time with maximum HP buffs counted.
	// It has to follow SetCharacterStats, which supplies MaxHP_ and the MP stat.
	CurrentHP_ = GetMaxHP(false);
	CurrentMP_ = GetMaxMP();
	if (CharacterRow_)
	{
		// Reloaded from the row on each call, so the widening below does not build up over
		// repeated calls: a row range of 1000 gives 5000 in these two battle kinds every time.
		FindEnemyRange_ = CharacterRow_->FindEnemyRange;
		const EBattleKind Kind = GetBattleStageServices().GetCurrentBattleKind();
		if (Kind == EBattleKind::OccupationWar || Kind == EBattleKind::AwakenStage)
		{
			FindEnemyRange_ *= 5.0;
		}
	}
	OnInitCharacterStatus();
}

// Chooses the stat source. The order matters: the specific team and category pairs are tested
// first, and what remains of teams 1 and 2 falls through to the companion path. A missing stage
// row or player manager leaves the earlier stats in place, and a team other than 1, 2 or 99 gets
// only its attack range. The SetStats methods that dereference CharacterRow_ rely on the null
// check made here.
void UCharacterStatusComponent::SetCharacterStats()
{
	if (!CharacterRow_)
	{
		return;
	}
	AttackRange_ = CharacterRow_->AttackRange;
	const FStageRow* Stage = GetBattleStageServices().GetStageRow();
	if (TeamID_ == 1 && CharacterCategory_ == ECharacterCategory::DefenceSymbol)
	{
		if (Stage)
		{
			SetStats_DefenceSymbol(*Stage);
		}
	}
	else if (TeamID_ == 1 && CharacterCategory_ == ECharacterCategory::Player)
	{
		SetStats_Player();
	}
	else if (TeamID_ == 2 && CharacterCategory_ == ECharacterCategory::Player)
	{
		if (UQVPlayerDataManager* Player = UQVPlayerDataManager::Get())
		{
			SetStats_Opponent(Player->GetOpponentPlayer());
		}
	}
	else if (TeamID_ == 99)
	{
		if (Stage)
		{
			SetStats_Monster(*Stage);
		}
	}
	else if (TeamID_ == 1 || TeamID_ == 2)
	{
		SetStats_Companion();
	}
}

void UCharacterStatusComponent::SetStats64_FromStage(const FStageRow& Stage)
{
	const FCharacterRow& Row = *CharacterRow_;
	SetBasicStat64(EBasicStat64::ARMOR, RowTimesStage(Row.BaseArmor, Stage.Armor));
	SetBasicStat64(EBasicStat64::MAGIC_RESIST, RowTimesStage(Row.BaseMagicResist, Stage.MagicResist));
	SetBasicStat64(EBasicStat64::PENETRATION_ARMOR, RowTimesStage(Row.PenetrationArmor, Stage.PenetrationArmor));
	SetBasicStat64(EBasicStat64::PENETRATION_MAGIC_RESIST, RowTimesStage(Row.PenetrationMagicResist, Stage.PenetrationMagicResist));
	// Accuracy and dodge come from the stage unscaled; the character row has no part in them.
	SetBasicStat64(EBasicStat64::ACCURACY, Stage.Accuracy);
	SetBasicStat64(EBasicStat64::DODGE, Stage.Dodge);
}

void UCharacterStatusComponent::SetStats_DefenceSymbol(const FStageRow& Stage)
{
	const FCharacterRow& Row = *CharacterRow_;
	MaxHP_ = Stage.HP;
	// Factors below 1 are ignored, so the row can raise the stage HP but not lower it: 1000 HP
	// with a BaseHP of 2.5 becomes 2500, while a BaseHP of 0.5 leaves 1000.
	if (Row.BaseHP >= 1.0f)
	{
		MaxHP_ *= double(Row.BaseHP);
	}
	CurrentHP_ = MaxHP_;
	SetBasicStatDmgType(EBasicStatDmgType::ATTACK_POWER, BigTimesRow(Stage.AttackDamage, Row.BaseAttackDamage));
	SetBasicStatDmgType(EBasicStatDmgType::MAGIC_POWER, BigTimesRow(Stage.MagicDamage, Row.BaseMagicDamage));
	SetStats64_FromStage(Stage);
	SetBasicStatFloat(EBasicStatFloat::ATTACK_SPEED, Stage.AttackSpeed * Row.AttackSpeed);
	SetBasicStatFloat(EBasicStatFloat::CRITICAL_CHANCE, Stage.CriticalChance * Row.CriticalChance);
	SetBasicStatFloat(EBasicStatFloat::CRITICAL_DAMAGE, Stage.CriticalPower * Row.CriticalPower);
	SetBasicStatFloat(EBasicStatFloat::FATAL_CHANCE, 0.0);
	SetBasicStatFloat(EBasicStatFloat::FATAL_DAMAGE, 0.0);
	// Widened from float, so the stored value is about 0.89999998 rather than the double 0.9 used
	// for monsters. Exact comparisons between the two would fail.
	SetBasicStatFloat(EBasicStatFloat::MIN_DAMAGE_P, double(0.9f));
	SetBasicStatFloat(EBasicStatFloat::MAX_DAMAGE_P, double(1.1f));
}

void UCharacterStatusComponent::SetStats_Player()
{
	UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	if (!Player)
	{
		return;
	}
	// Runs ahead of the Calcul_ calls so that they read the stats after this update; keep it
	// first.
	Player->Skill_UpdateStat();
	SetBasicStatDmgType(EBasicStatDmgType::ATTACK_POWER, Player->Calcul_AttackPower());
	SetBasicStatDmgType(EBasicStatDmgType::MAGIC_POWER, Player->Calcul_MagicPower());
	SetBasicStat64(EBasicStat64::MP, Player->Calcul_MaxMP());
	SetBasicStat64(EBasicStat64::ARMOR, int64(Player->Calcul_Armor()));
	SetBasicStat64(EBasicStat64::MAGIC_RESIST, Player->Calcul_MagicResist());
	SetBasicStat64(EBasicStat64::PENETRATION_ARMOR, int64(Player->Calcul_PenetrationArmor()));
	SetBasicStat64(EBasicStat64::PENETRATION_MAGIC_RESIST, int64(Player->Calcul_PenetrationMagicResist()));
	SetBasicStat64(EBasicStat64::ACCURACY, Player->Calcul_Accuracy());
	SetBasicStat64(EBasicStat64::DODGE, Player->Calcul_Dodge());
	SetBasicStatFloat(EBasicStatFloat::ATTACK_SPEED, Player->Calcul_AttackSpeed());
	SetBasicStatFloat(EBasicStatFloat::CRITICAL_CHANCE, Player->Calcul_CriticalChance());
	SetBasicStatFloat(EBasicStatFloat::CRITICAL_DAMAGE, Player->Calcul_CriticalDamage());
	SetBasicStatFloat(EBasicStatFloat::FATAL_CHANCE, Player->Calcul_FatalChance());
	SetBasicStatFloat(EBasicStatFloat::FATAL_DAMAGE, Player->Calcul_FatalDamage());
	SetBasicStatFloat(EBasicStatFloat::HP_REGEN, Player->Calcul_HPRegen());
	SetBasicStatFloat(EBasicStatFloat::MP_REGEN, Player->Calcul_MPRegen());
	SetBasicStatFloat(EBasicStatFloat::ADD_GOLD_P, Player->Calcul_AddGold_P());
	SetBasicStatFloat(EBasicStatFloat::ADD_ABRASIVE_P, Player->Calcul_AddAbrasive_P());
	SetBasicStatFloat(EBasicStatFloat::ADD_EXP_P, Player->Calcul_AddExp_P());
	SetBasicStatFloat(EBasicStatFloat::MIN_DAMAGE_P, Player->Calcul_MinDamage_P());
	SetBasicStatFloat(EBasicStatFloat::MAX_DAMAGE_P, Player->Calcul_MaxDamage_P());
	SetBasicStatFloat(EBasicStatFloat::PENETRATION_DAMAGE, Player->Calcul_PenetrationDamage());
	SetBasicStatFloat(EBasicStatFloat::MAGIC_PENETRATION_DAMAGE, Player->Calcul_MagicPenetrationDamage());
	SetBasicStatFloat(EBasicStatFloat::SUPER_CRITICAL_CHANCE, Player->Calcul_SuperCriticalChance());
	SetBasicStatFloat(EBasicStatFloat::SUPER_CRITICAL_DAMAGE, Player->Calcul_SuperCriticalDamage());
	SetBasicStatFloat(EBasicStatFloat::ARMOR_ADD, Player->Calcul_ArmorAdd());
	SetBasicStatFloat(EBasicStatFloat::MAGIC_RESIST_ADD, Player->Calcul_MagicResistAdd());
	// Called once the stats above are stored but before MaxHP_ and COMBAT_POWER are written, so
	// anything it triggers still sees the previous values of those two.
	OnUpdateCharacterStats();
	MaxHP_ = Player->Calcul_MaxHP();
	SetBasicStatDmgType(EBasicStatDmgType::COMBAT_POWER, Player->Calcul_CombatPower(false));
	const FStageRow* Stage = GetBattleStageServices().GetStageRow();
	// In Pvp both sides get their maximum HP multiplied by GetDamageRevise, which is computed from
	// the local player's data in either case, so the two pools grow by the same factor. CurrentHP_
	// is refilled because the old amount belongs to the smaller pool; in other stage types this
	// method leaves CurrentHP_ alone.
	if (Stage && Stage->StageType == EBattleKind::Pvp)
	{
		MaxHP_ *= FBigInteger(GetDamageRevise());
		CurrentHP_ = GetMaxHP(false);
	}
}

void UCharacterStatusComponent::SetStats_Opponent(const FOpponentPlayer& Opponent)
{
	SetBasicStatDmgType(EBasicStatDmgType::ATTACK_POWER, QVUnitInt(Opponent.AttackPower));
	SetBasicStatDmgType(EBasicStatDmgType::MAGIC_POWER, QVUnitInt(Opponent.MagicPower));
	SetBasicStat64(EBasicStat64::ARMOR, Opponent.Armor);
	SetBasicStat64(EBasicStat64::MAGIC_RESIST, Opponent.MagicResist);
	SetBasicStat64(EBasicStat64::MP, Opponent.MP);
	SetBasicStat64(EBasicStat64::PENETRATION_ARMOR, Opponent.PenetrationArmor);
	SetBasicStat64(EBasicStat64::PENETRATION_MAGIC_RESIST, Opponent.PenetrationMagicResist);
	SetBasicStat64(EBasicStat64::ACCURACY, Opponent.Accuracy);
	SetBasicStat64(EBasicStat64::DODGE, Opponent.Dodge);
	SetBasicStatFloat(EBasicStatFloat::ATTACK_SPEED, Opponent.AttackSpeed);
	SetBasicStatFloat(EBasicStatFloat::HP_REGEN, Opponent.HP_Regen);
	SetBasicStatFloat(EBasicStatFloat::MP_REGEN, Opponent.MP_Regen);
	SetBasicStatFloat(EBasicStatFloat::CRITICAL_CHANCE, Opponent.CriticalChance);
	SetBasicStatFloat(EBasicStatFloat::CRITICAL_DAMAGE, Opponent.CriticalDamage);
	SetBasicStatFloat(EBasicStatFloat::FATAL_CHANCE, Opponent.FatalChance);
	SetBasicStatFloat(EBasicStatFloat::FATAL_DAMAGE, Opponent.FatalDamage);
	SetBasicStatFloat(EBasicStatFloat::SUPER_CRITICAL_CHANCE, Opponent.SuperCriticalChance);
	SetBasicStatFloat(EBasicStatFloat::SUPER_CRITICAL_DAMAGE, Opponent.SuperCriticalDamage);
	SetBasicStatFloat(EBasicStatFloat::PENETRATION_DAMAGE, Opponent.PenetrationDamage);
	SetBasicStatFloat(EBasicStatFloat::MAGIC_PENETRATION_DAMAGE, Opponent.MagicPenetrationDamage);
	SetBasicStatFloat(EBasicStatFloat::ARMOR_ADD, Opponent.ArmorAdd);
	SetBasicStatFloat(EBasicStatFloat::MIN_DAMAGE_P, Opponent.MinDamage);
	SetBasicStatFloat(EBasicStatFloat::MAX_DAMAGE_P, Opponent.MaxDamage);
	// The reward bonuses are zeroed explicitly, so values left from an earlier setup cannot carry
	// over to an opponent.
	SetBasicStatFloat(EBasicStatFloat::ADD_EXP_P, 0.0);
	SetBasicStatFloat(EBasicStatFloat::ADD_GOLD_P, 0.0);
	SetBasicStatFloat(EBasicStatFloat::ADD_ABRASIVE_P, 0.0);
	OnUpdateCharacterStats();
	MaxHP_ = Opponent.HP;
	// Calcul_CombatPower is run on a local copy because the parameter is const; the caller's
	// record stays unchanged.
	FOpponentPlayer Copy = Opponent;
	SetBasicStatDmgType(EBasicStatDmgType::COMBAT_POWER, Copy.Calcul_CombatPower() * QVUnitInt::FromInt64(1000));
	const FStageRow* Stage = GetBattleStageServices().GetStageRow();
	if (Stage && Stage->StageType == EBattleKind::Pvp)
	{
		MaxHP_ *= FBigInteger(GetDamageRevise());
		CurrentHP_ = GetMaxHP(false);
	}
}

// Starts from stage values times row factors, then adjusts them by stage type, then by the host's
// factor. Attack, magic, attack speed and critical chance stay in locals until both adjustments
// are done, and only then are they stored.
void UCharacterStatusComponent::SetStats_Monster(const FStageRow& Stage)
{
	const FCharacterRow& Row = *CharacterRow_;
	QVUnitInt Attack = BigTimesRow(Stage.AttackDamage, Row.BaseAttackDamage);
	QVUnitInt Magic = BigTimesRow(Stage.MagicDamage, Row.BaseMagicDamage);
	MaxHP_ = Stage.HP;
	float AttackSpeed = Stage.AttackSpeed * Row.AttackSpeed;
	float CriticalChance = Stage.CriticalChance * Row.CriticalChance;
	switch (Stage.StageType)
	{
	case EBattleKind::StoryStage:
	case EBattleKind::OccupationWar:
		// The outer switch looks at the type in the stage row, this test at the battle now
		// running. A StoryStage row used during an OccupationWar battle therefore scales by
		// BaseHP2 and keeps its critical chance, while outside that war BaseHP applies and
		// critical chance is set to 0.
		if (GetBattleStageServices().GetCurrentBattleKind() == EBattleKind::OccupationWar)
		{
			if (Row.BaseHP2 >= 1.0f)
			{
				MaxHP_ *= double(Row.BaseHP2);
			}
		}
		else
		{
			if (Row.BaseHP >= 1.0f)
			{
				MaxHP_ *= double(Row.BaseHP);
			}
			CriticalChance = 0.0f;
		}
		// In these two stage types physical attack power is 0 and only magic power remains. The
		// fixed speed of 0.2 makes GetAttackTime return 5 seconds, whatever the row says.
		Attack = QVUnitInt();
		AttackSpeed = 0.2f;
		break;
	// The stage HP is used as it stands, without the row's BaseHP factor.
	case EBattleKind::AwakenStage:
		break;
	default:
		if (Row.BaseHP >= 1.0f)
		{
			MaxHP_ *= double(Row.BaseHP);
		}
		break;
	}
	IQVCharacterHost* Host = GetHost();
	const float Factor = Host ? Host->GetFactor() : 1.0f;
	// Applies only above 1, and the change is a step rather than a gradual one: a factor of 3
	// gives 6 times the HP, 1.5 times the damage and 3 times the range, while 1.5 gives 3 times
	// the HP but 0.75 times the damage. The range is taken from the row again, so repeated setup
	// does not compound it.
	if (Factor > 1.0f)
	{
		MaxHP_ *= double(2.0f * Factor);
		Attack *= double(0.5f * Factor);
		Magic *= double(0.5f * Factor);
		AttackRange_ = Row.AttackRange * Factor;
	}
	CurrentHP_ = MaxHP_;
	SetBasicStatDmgType(EBasicStatDmgType::ATTACK_POWER, Attack);
	SetBasicStatDmgType(EBasicStatDmgType::MAGIC_POWER, Magic);
	SetStats64_FromStage(Stage);
	SetBasicStatFloat(EBasicStatFloat::ATTACK_SPEED, AttackSpeed);
	SetBasicStatFloat(EBasicStatFloat::CRITICAL_CHANCE, CriticalChance);
	SetBasicStatFloat(EBasicStatFloat::CRITICAL_DAMAGE, Stage.CriticalPower * Row.CriticalPower);
	SetBasicStatFloat(EBasicStatFloat::FATAL_CHANCE, 0.0);
	SetBasicStatFloat(EBasicStatFloat::FATAL_DAMAGE, 0.0);
	SetBasicStatFloat(EBasicStatFloat::MIN_DAMAGE_P, 0.9);
	SetBasicStatFloat(EBasicStatFloat::MAX_DAMAGE_P, 1.1);
	SetBasicStatFloat(EBasicStatFloat::ARMOR_ADD, 1.0);
	SetBasicStatFloat(EBasicStatFloat::MAGIC_RESIST_ADD, 1.0);
}

// Stores the row's attack, magic, armor, resist and penetration numbers as rates, not as finished
// amounts. The matching absolute stats and MaxHP_ are not written here, so GetAttackPower,
// GetArmor and GetMaxHP do not reflect the row after this path.
void UCharacterStatusComponent::SetStats_Companion()
{
	const FCharacterRow& Row = *CharacterRow_;
	SetBasicStatFloat(EBasicStatFloat::ATTACK_SPEED, Row.AttackSpeed);
	SetBasicStatFloat(EBasicStatFloat::ATTACK_POWER_RATE, Row.BaseAttackDamage);
	SetBasicStatFloat(EBasicStatFloat::MAGIC_POWER_RATE, Row.BaseMagicDamage);
	SetBasicStatFloat(EBasicStatFloat::ARMOR_RATE, Row.BaseArmor);
	SetBasicStatFloat(EBasicStatFloat::MAGIC_RESIST_RATE, Row.BaseMagicResist);
	SetBasicStatFloat(EBasicStatFloat::CRITICAL_CHANCE, Row.CriticalChance);
	SetBasicStatFloat(EBasicStatFloat::CRITICAL_DAMAGE, Row.CriticalPower);
	SetBasicStatFloat(EBasicStatFloat::PENETRATION_ARMOR_RATE, Row.PenetrationArmor);
	SetBasicStatFloat(EBasicStatFloat::PENETRATION_MAGIC_RESIST_RATE, Row.PenetrationMagicResist);
	SetBasicStatFloat(EBasicStatFloat::MIN_DAMAGE_P, double(0.9f));
	SetBasicStatFloat(EBasicStatFloat::MAX_DAMAGE_P, double(1.1f));
}

// Resets the level and the integer and float stats, and unbinds every OnSubCurrentHP listener, so
// listeners have to bind again before the component is reused. MaxHP_, current HP and MP, and the
// attack, magic and combat power values are kept.
void UCharacterStatusComponent::ClearStatusData()
{
	Level_ = 1;
	for (int64& V : BasicStat64_)
	{
		V = 0;
	}
	for (double& V : BasicStatFloat_)
	{
		V = 0.0;
	}
	OnSubCurrentHP.Clear();
}

void UCharacterStatusComponent::RefreshStats()
{
	// The rate does not drop below 1: an attack speed of 0.2 gives 1.0, and 1.8 gives about 1.8.
	// The value is a snapshot including the speed buff, so it must be refreshed when the buff
	// changes.
	AttackSpeedRate_ = std::max(double(GetAttackSpeed(false)), 1.0);
}

// Gives the Pvp HP multiplier from how many times over the player's damage per second covers the
// player's own maximum HP. It falls back to 10 when there is no player data.
int64 UCharacterStatusComponent::GetDamageRevise()
{
	UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	if (!Player)
	{
		return 10;
	}
	const FBigInteger MaxHP = Player->Calcul_MaxHP();
	// Mends a division by zero (a crash) on a max HP of 0: it counts as a quotient of 0.
	if (MaxHP.getSign() <= 0)
	{
		return 10;
	}
	// Integer division, so the fraction is lost: 5500 damage per second against 1000 HP gives 5
	// and a result of 50, while 1900 against 1000 gives 1 and the base result of 10.
	const FBigInteger Quotient = FBigInteger(Player->Calcul_DPS()) / MaxHP;
	if (Quotient > FBigInteger(1))
	{
		return Quotient.ToInt64Saturated() * 10;
	}
	return 10;
}

// ---- Getters ----

QVUnitInt UCharacterStatusComponent::GetAttackDPS() const
{
	// Combines attack power without the ATT_Up buff with attack speed that does include its buff.
	return GetAttackPower() * double(GetAttackSpeed(false));
}

// Returns a reference, either to MaxHP_ or to BuffedMaxHP_, which the next buffed call overwrites;
// copy the result if it must outlast another call. Without a host, or with bRaw, the base value is
// returned.
const FBigInteger& UCharacterStatusComponent::GetMaxHP(bool bRaw) const
{
	if (!GetHost() || bRaw)
	{
		return MaxHP_;
	}
	float Factor = 1.0f;
	if (const FCharacterBuffInfo* Buff = GetActiveBuff(ECharacterBuffType::MAX_HP); Buff && Buff->Value > 0.0f)
	{
		Factor = 1.0f + Buff->Value * 0.01f;
	}
	if (const FCharacterBuffInfo* Buff = GetActiveBuff(ECharacterBuffType::SOUL_MAX_HP); Buff && Buff->Value > 0.0f)
	{
		// The two buffs add up rather than multiply: 20 and 30 give a factor of 1.5, not 1.56, so
		// a base of 1000 becomes about 1500.
		Factor += Buff->Value * 0.01f;
	}
	if (Factor != 1.0f && Factor > 0.1f)
	{
		BuffedMaxHP_ = MaxHP_ * double(Factor);
		return BuffedMaxHP_;
	}
	return MaxHP_;
}

int64 UCharacterStatusComponent::GetMaxMP() const
{
	return GetBasicStat64(EBasicStat64::MP);
}

QVUnitInt UCharacterStatusComponent::GetAttackPower() const
{
	return BasicStatDmgType_[int32(EBasicStatDmgType::ATTACK_POWER)];
}

QVUnitInt UCharacterStatusComponent::GetMagicPower() const
{
	return BasicStatDmgType_[int32(EBasicStatDmgType::MAGIC_POWER)];
}

float UCharacterStatusComponent::GetAttackSpeed(bool bRaw) const
{
	const double Base = GetBasicStatFloat(EBasicStatFloat::ATTACK_SPEED);
	if (GetHost() && !bRaw)
	{
		if (const FCharacterBuffInfo* Buff = GetActiveBuff(ECharacterBuffType::ATT_SPD); Buff && Buff->Value > 0.0f)
		{
			// The buff value is a percentage of the base speed, not a bonus on top of it as with
			// the HP and damage buffs: 150 turns a speed of 2.0 into 3.0.
			return float(Base * Buff->Value * 0.01);
		}
	}
	return float(Base);
}

float UCharacterStatusComponent::GetAttackTime() const
{
	const float Speed = GetAttackSpeed(false);
	// Seconds per attack. A speed of zero or nearly zero would divide badly, so it yields 1 second
	// instead.
	return Speed > 1e-08f ? 1.0f / Speed : 1.0f;
}

int64 UCharacterStatusComponent::GetArmor() const { return GetBasicStat64(EBasicStat64::ARMOR); }
int64 UCharacterStatusComponent::GetMagicResist() const { return GetBasicStat64(EBasicStat64::MAGIC_RESIST); }
int64 UCharacterStatusComponent::GetPenetrationArmor() const { return GetBasicStat64(EBasicStat64::PENETRATION_ARMOR); }
int64 UCharacterStatusComponent::GetPenetrationMagicResist() const { return GetBasicStat64(EBasicStat64::PENETRATION_MAGIC_RESIST); }
// The 1.0 floor here and in the damage getters below covers setup paths that do not write the
// stat: a defence symbol has no ARMOR_ADD of its own and, on a fresh component, still reads 1.0.
double UCharacterStatusComponent::GetArmorAdd() const { return std::max(GetBasicStatFloat(EBasicStatFloat::ARMOR_ADD), 1.0); }
double UCharacterStatusComponent::GetMagicResistAdd() const { return std::max(GetBasicStatFloat(EBasicStatFloat::MAGIC_RESIST_ADD), 1.0); }
double UCharacterStatusComponent::GetCriticalDamage() const { return std::max(GetBasicStatFloat(EBasicStatFloat::CRITICAL_DAMAGE), 1.0); }
// The chance getters cut negative values to 0 but set no upper limit. Their bool parameter is
// unnamed and has no effect on the result.
double UCharacterStatusComponent::GetCriticalChance(bool) const { return std::max(GetBasicStatFloat(EBasicStatFloat::CRITICAL_CHANCE), 0.0); }
double UCharacterStatusComponent::GetFatalDamage() const { return std::max(GetBasicStatFloat(EBasicStatFloat::FATAL_DAMAGE), 1.0); }
double UCharacterStatusComponent::GetFatalChance(bool) const { return std::max(GetBasicStatFloat(EBasicStatFloat::FATAL_CHANCE), 0.0); }
double UCharacterStatusComponent::GetSuperCriticalDamage() const { return std::max(GetBasicStatFloat(EBasicStatFloat::SUPER_CRITICAL_DAMAGE), 1.0); }
double UCharacterStatusComponent::GetSuperCriticalChance(bool) const { return std::max(GetBasicStatFloat(EBasicStatFloat::SUPER_CRITICAL_CHANCE), 0.0); }
// Read straight from the character row, like the two move speeds below, so a component without a
// row reports 0.
double UCharacterStatusComponent::GetBloodSucking() const { return CharacterRow_ ? CharacterRow_->BloodSucking : 0.0; }
int64 UCharacterStatusComponent::GetAccuracy() const { return GetBasicStat64(EBasicStat64::ACCURACY); }
int64 UCharacterStatusComponent::GetDodge(bool) const { return GetBasicStat64(EBasicStat64::DODGE); }
double UCharacterStatusComponent::GetHPRegen() const { return GetBasicStatFloat(EBasicStatFloat::HP_REGEN); }
double UCharacterStatusComponent::GetMPRegen() const { return GetBasicStatFloat(EBasicStatFloat::MP_REGEN); }
double UCharacterStatusComponent::GetPenetrationDamage() const { return std::max(GetBasicStatFloat(EBasicStatFloat::PENETRATION_DAMAGE), 1.0); }
double UCharacterStatusComponent::GetMagicPenetrationDamage() const { return std::max(GetBasicStatFloat(EBasicStatFloat::MAGIC_PENETRATION_DAMAGE), 1.0); }
float UCharacterStatusComponent::GetMoveSpeed() const { return CharacterRow_ ? CharacterRow_->MoveSpeed : 0.0f; }
float UCharacterStatusComponent::GetPatrolMoveSpeed() const { return CharacterRow_ ? CharacterRow_->PatrolMoveSpeed : 0.0f; }

namespace
{
	// Multiplies only when the caller asks for buffs and the player has the matching reward buff:
	// 1.5 with a Multiply of 2 gives 3.0. Since it scales the stat rather than adding to it, a
	// stat of 0 stays 0.
	double RewardBonus(double Value, bool bUseBuff, float Multiply, EExpendableType Type)
	{
		if (bUseBuff)
		{
			UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
			if (Player && Player->IsRewardBuff(Type))
			{
				return Value * Multiply;
			}
		}
		return Value;
	}
}

double UCharacterStatusComponent::GetAddGold_P(bool bUseBuff, float Multiply) const
{
	return RewardBonus(GetBasicStatFloat(EBasicStatFloat::ADD_GOLD_P), bUseBuff, Multiply, EExpendableType::BUFF_GOLD_ADD);
}

double UCharacterStatusComponent::GetAddAbrasive_P(bool bUseBuff, float Multiply) const
{
	return RewardBonus(GetBasicStatFloat(EBasicStatFloat::ADD_ABRASIVE_P), bUseBuff, Multiply, EExpendableType::BUFF_ABRASIVE_ADD);
}

double UCharacterStatusComponent::GetAddExp_P(bool bUseBuff, float Multiply) const
{
	return RewardBonus(GetBasicStatFloat(EBasicStatFloat::ADD_EXP_P), bUseBuff, Multiply, EExpendableType::BUFF_EXP_ADD);
}

QVUnitInt UCharacterStatusComponent::GetAttackDamage(bool bRaw) const
{
	QVUnitInt V = GetAttackPower();
	if (GetHost() && !bRaw)
	{
		if (const FCharacterBuffInfo* Buff = GetActiveBuff(ECharacterBuffType::ATT_Up); Buff && Buff->Value > 0.0f)
		{
			// The value is a percentage added to the base: 200 attack power with a buff of 25
			// gives 250.
			V *= double(1.0f + Buff->Value * 0.01f);
		}
	}
	return V;
}

QVUnitInt UCharacterStatusComponent::GetMagicDamage(bool bRaw) const
{
	QVUnitInt V = GetMagicPower();
	if (GetHost() && !bRaw)
	{
		// Magic damage uses the same ATT_Up buff as physical damage, so one buff raises both.
		if (const FCharacterBuffInfo* Buff = GetActiveBuff(ECharacterBuffType::ATT_Up); Buff && Buff->Value > 0.0f)
		{
			V *= double(1.0f + Buff->Value * 0.01f);
		}
	}
	return V;
}

int64 UCharacterStatusComponent::GetBasicStat64(EBasicStat64 Stat) const
{
	const int32 I = int32(Stat);
	// An index outside the enum range, MAX included, reads as 0, and the matching setter drops the
	// write. The float and damage stat accessors below follow the same rule.
	return I >= 0 && I < int32(EBasicStat64::MAX) ? BasicStat64_[I] : 0;
}

void UCharacterStatusComponent::SetBasicStat64(EBasicStat64 Stat, int64 Value)
{
	const int32 I = int32(Stat);
	if (I >= 0 && I < int32(EBasicStat64::MAX))
	{
		BasicStat64_[I] = Value;
	}
}

double UCharacterStatusComponent::GetBasicStatFloat(EBasicStatFloat Stat) const
{
	const int32 I = int32(Stat);
	return I >= 0 && I < int32(EBasicStatFloat::MAX) ? BasicStatFloat_[I] : 0.0;
}

void UCharacterStatusComponent::SetBasicStatFloat(EBasicStatFloat Stat, double Value)
{
	const int32 I = int32(Stat);
	if (I >= 0 && I < int32(EBasicStatFloat::MAX))
	{
		BasicStatFloat_[I] = Value;
	}
}

const QVUnitInt& UCharacterStatusComponent::GetBasicStatDmgType(EBasicStatDmgType Stat) const
{
	// Static because the method returns a reference: the fallback for an invalid index has to
	// outlive the call.
	static const QVUnitInt Zero;
	const int32 I = int32(Stat);
	return I >= 0 && I < int32(EBasicStatDmgType::MAX) ? BasicStatDmgType_[I] : Zero;
}

void UCharacterStatusComponent::SetBasicStatDmgType(EBasicStatDmgType Stat, const QVUnitInt& Value)
{
	const int32 I = int32(Stat);
	if (I >= 0 && I < int32(EBasicStatDmgType::MAX))
	{
		BasicStatDmgType_[I] = Value;
	}
}

// ---- HP and MP ----

void UCharacterStatusComponent::ResetCurrentHP()
{
	CurrentHP_ = GetMaxHP(false);
}

void UCharacterStatusComponent::AddCurrentHP(const FBigInteger& HP)
{
	CurrentHP_ += HP;
	const FBigInteger& Max = GetMaxHP(false);
	// The cap is the buffed maximum at this moment. When an HP buff ends, CurrentHP_ can stay
	// above the new maximum until the next add, subtract or refill.
	if (CurrentHP_ > Max)
	{
		CurrentHP_ = Max;
	}
}

void UCharacterStatusComponent::SubCurrentHP(const FBigInteger& Amount)
{
	CurrentHP_ -= Amount;
	const FBigInteger& Max = GetMaxHP(false);
	// Needed even when subtracting: a negative Amount heals, and the maximum may have dropped
	// since the last change because a buff ended.
	if (CurrentHP_ > Max)
	{
		CurrentHP_ = Max;
	}
	if (CurrentHP_.getSign() < 0)
	{
		CurrentHP_ = FBigInteger();
	}
	// Sent after the clamping, so listeners that read the HP see its final value. They receive the
	// requested amount, not the HP actually lost: 100 against 30 remaining HP leaves 0 and still
	// reports 100.
	OnSubCurrentHP.Broadcast(QVUnitInt(Amount));
}

void UCharacterStatusComponent::SetCurrentMP(int64 MP)
{
	CurrentMP_ = std::min(MP, GetMaxMP());
}

void UCharacterStatusComponent::SubCurrentMP(int64 MP)
{
	// The cap matters for a negative MP, which restores points: with 90 of 100 MP, subtracting -20
	// ends at 100, not 110.
	CurrentMP_ = std::min(CurrentMP_ - MP, GetMaxMP());
}

// Refills HP and MP to the present maximums. It neither changes Level_ nor recalculates stats, so
// the new stats must be in place before the call.
void UCharacterStatusComponent::LevelUp()
{
	CurrentHP_ = GetMaxHP(false);
	CurrentMP_ = GetMaxMP();
}

// Pools are whole numbers while regeneration per frame is usually a fraction, so the fractions are
// carried between calls. With 2.5 HP per second and steps of 0.5 seconds, the first call collects
// 1.25, adds 1 and keeps 0.25; the fourth reaches 2.0 and adds 2. Without the remainder, small
// steps would never restore anything.
void UCharacterStatusComponent::Tick_Regenerate(float DeltaSeconds)
{
	HPRegenRemainder_ += double(float(GetHPRegen() * DeltaSeconds));
	MPRegenRemainder_ += double(float(GetMPRegen() * DeltaSeconds));
	const int64 WholeHP = int64(std::trunc(HPRegenRemainder_));
	if (WholeHP > 0)
	{
		AddCurrentHP(FBigInteger(WholeHP));
		// The whole points are taken off even when AddCurrentHP hit the cap, so regeneration at
		// full health is not saved up and released after the next hit.
		HPRegenRemainder_ -= double(WholeHP);
	}
	const int64 WholeMP = int64(std::trunc(MPRegenRemainder_));
	if (WholeMP > 0)
	{
		CurrentMP_ = std::min(CurrentMP_ + WholeMP, GetMaxMP());
		MPRegenRemainder_ -= double(WholeMP);
	}
}

float UCharacterStatusComponent::GetHpRatio() const
{
	// Measured against the buffed maximum, so gaining a maximum HP buff lowers the ratio although
	// no HP was lost: 1000 of 1000 becomes 1000 of 1500, about 0.67.
	return float(FBigInteger::GetRatio(CurrentHP_, GetMaxHP(false)));
}
