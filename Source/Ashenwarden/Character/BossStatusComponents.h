// The status components of the content bosses and the defence symbol: each counts the boss's health
// or armour its content's way. They derive straight from the core's status component and keep no
// figures of their own.
//
// - URaidBossStatusComponent: armour 1.5 times the core's while 3 or more monsters live.
// - UGoldBossStatusComponent: health never falls and never counts as zero; each hit is only
//   announced (the gold mode counts the damage itself).
// - URaidWorldBossStatusComponent: health and stats follow the world boss mode's phase; hits lower
//   the health without a floor (it may go below zero until the next phase update) and never count as
//   a death.
// - UDefenceSymbolStatusComponent: the core's defence-symbol stats unchanged.
#pragma once

#include "Ashenwarden/Character/CharacterStatusComponent.h"

class URaidBossStatusComponent : public UCharacterStatusComponent
{
	AW_CLASS(URaidBossStatusComponent, UCharacterStatusComponent)

public:
	// The live monsters (the boss included) from which the armour is raised, and by how much.
	static constexpr int32 CrowdedMonsterCount = 3;
	static constexpr float CrowdedArmorFactor = 1.5f;

	int64 GetArmor() const override;
};

class UGoldBossStatusComponent : public UCharacterStatusComponent
{
	AW_CLASS(UGoldBossStatusComponent, UCharacterStatusComponent)

public:
	bool CurrentHP_IsZero() const override { return false; }
	void SubCurrentHP(const FBigInteger& Amount) override;
};

class URaidWorldBossStatusComponent : public UCharacterStatusComponent
{
	AW_CLASS(URaidWorldBossStatusComponent, UCharacterStatusComponent)

public:
	void OnInitCharacterStatus() override;
	void OnUpdateCharacterStats() override;
	bool CurrentHP_IsZero() const override { return false; }
	void SubCurrentHP(const FBigInteger& Amount) override;

	// The mode's phase changed (the phase itself is not used).
	void WorldBossPhaseChange(int32 Phase);
	// Health and stats from the mode's current phase; nothing without a character row, the world
	// boss mode or its phase row.
	void Update_BossStatus();
};

class UDefenceSymbolStatusComponent : public UCharacterStatusComponent
{
	AW_CLASS(UDefenceSymbolStatusComponent, UCharacterStatusComponent)
};
