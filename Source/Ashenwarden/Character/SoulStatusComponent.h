// USoulStatusComponent: the status of a soul. A soul has no damage figures of its own: attack and
// magic power are its hero's times the soul's own attack and magic power rates (the character row's
// BaseAttackDamage and BaseMagicDamage, which act as fractions of the hero's powers), and accuracy,
// critical and fatal figures are the hero's. Without a hero the powers are zero and the other
// figures the component's own. A soul's HP never counts as zero. Game thread only.
#pragma once

#include "Ashenwarden/Character/CharacterStatusComponent.h"

class AQVCharacter;

class USoulStatusComponent : public UCharacterStatusComponent
{
	AW_CLASS(USoulStatusComponent, UCharacterStatusComponent)

public:
	// The hero of the soul (set by OnInitCharacterStatus; weak: the hero may go first).
	TWeakObjectPtr<AQVCharacter> PlayerCharacter;

	void OnInitCharacterStatus() override;
	QVUnitInt GetAttackPower() const override;
	QVUnitInt GetMagicPower() const override;
	int64 GetAccuracy() const override;
	double GetCriticalDamage() const override;
	double GetCriticalChance(bool bDefaultStat) const override;
	double GetFatalDamage() const override;
	double GetFatalChance(bool bDefaultStat) const override;
	bool CurrentHP_IsZero() const override { return false; }

private:
	// The hero's status component, or null.
	const UCharacterStatusComponent* OwnerStatus() const;
};
