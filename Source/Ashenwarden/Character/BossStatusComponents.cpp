/*
 * Gives three kinds of boss their own armour or health rules on top of their base status
 * components. The raid boss's armour depends on how many monsters are listed, and the gold boss
 * only reports damage. The world boss copies its stats from the battle's current phase, both on a
 * stats update and on the phase event it subscribes to at initialisation.
 */
#include "Ashenwarden/Character/BossStatusComponents.h"

#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVMonsterBattleServices.h"
#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/WorldBossStageInfosTable.h"

int64 URaidBossStatusComponent::GetArmor() const
{
	const int64 Base = Super::GetArmor();
	const UTeamManager* Teams = UTeamManager::Get();
	// The count is of list entries, including any whose monster is already gone. From
	// CrowdedMonsterCount upwards the factor applies, and the product is cut to a whole number.
	if (!Teams || Teams->GetMonsterNum() < CrowdedMonsterCount)
	{
		return Base;
	}
	return int64(float(Base) * CrowdedArmorFactor);
}

void UGoldBossStatusComponent::SubCurrentHP(const FBigInteger& Amount)
{
	// CurrentHP_ is not touched here; listeners only receive the amount.
	OnSubCurrentHP.Broadcast(QVUnitInt(Amount));
}

void URaidWorldBossStatusComponent::OnInitCharacterStatus()
{
	IQVMonsterBattleServices& Battle = GetMonsterBattleServices();
	const FCharacterRow* Row = GetCharacterTable();
	if (!Row || Row->ID != Battle.GetBossMonsterID() || !Battle.IsWorldBossMode())
	{
		return;
	}
	if (FQVWorldBossPhaseChangeEvent* Event = Battle.GetWorldBossPhaseChangeEvent())
	{
		// Removing first keeps a single binding when initialisation runs again; otherwise one
		// phase change would refresh the stats several times.
		Event->Remove(this, &URaidWorldBossStatusComponent::WorldBossPhaseChange);
		Event->AddUObject(this, &URaidWorldBossStatusComponent::WorldBossPhaseChange);
	}
}

void URaidWorldBossStatusComponent::OnUpdateCharacterStats()
{
	Update_BossStatus();
}

void URaidWorldBossStatusComponent::WorldBossPhaseChange(int32 Phase)
{
	Update_BossStatus();
}

void URaidWorldBossStatusComponent::Update_BossStatus()
{
	IQVMonsterBattleServices& Battle = GetMonsterBattleServices();
	const FWorldBossStageInfoRow* Phase = Battle.IsWorldBossMode() ? Battle.GetWorldBossPhaseRow() : nullptr;
	// Leaves before the first write, so outside world boss mode the stats already set remain.
	if (!GetCharacterTable() || !Phase)
	{
		return;
	}
	// Health comes from the battle services, not the phase row, so each refresh replaces whatever
	// SubCurrentHP has subtracted locally.
	MaxHP_ = Battle.GetBoss_MaxHp();
	CurrentHP_ = Battle.GetBoss_CurHpCalc();
	SetBasicStatDmgType(EBasicStatDmgType::ATTACK_POWER, QVUnitInt(Phase->AttackDamage));
	SetBasicStatDmgType(EBasicStatDmgType::MAGIC_POWER, QVUnitInt(Phase->MagicDamage));
	SetBasicStat64(EBasicStat64::ARMOR, Phase->Armor);
	SetBasicStat64(EBasicStat64::MAGIC_RESIST, Phase->MagicResist);
	SetBasicStat64(EBasicStat64::PENETRATION_ARMOR, Phase->PenetrationArmor);
	SetBasicStat64(EBasicStat64::PENETRATION_MAGIC_RESIST, Phase->PenetrationMagicResist);
	SetBasicStat64(EBasicStat64::ACCURACY, Phase->Accuracy);
	SetBasicStat64(EBasicStat64::DODGE, Phase->Dodge);
	SetBasicStatFloat(EBasicStatFloat::ATTACK_SPEED, Phase->AttackSpeed);
	SetBasicStatFloat(EBasicStatFloat::CRITICAL_CHANCE, Phase->CriticalChance);
	SetBasicStatFloat(EBasicStatFloat::CRITICAL_DAMAGE, Phase->CriticalPower);
	SetBasicStatFloat(EBasicStatFloat::FATAL_CHANCE, 0.0);
	SetBasicStatFloat(EBasicStatFloat::FATAL_DAMAGE, 0.0);
}

void URaidWorldBossStatusComponent::SubCurrentHP(const FBigInteger& Amount)
{
	// Subtracted before the broadcast, so listeners that read CurrentHP_ see the reduced value.
	CurrentHP_ -= Amount;
	OnSubCurrentHP.Broadcast(QVUnitInt(Amount));
}
