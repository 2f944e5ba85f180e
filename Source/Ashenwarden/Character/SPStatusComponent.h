// USPStatusComponent: the status of a hero's shadow. Like a soul's, it has no damage figures of its
// own: attack and magic power are its hero's times the shadow's own attack and magic power rates,
// accuracy, critical and fatal figures are the hero's. Without a hero the powers are zero and the
// other figures the component's own. A shadow's HP never counts as zero. Game thread only.
#pragma once

#include "Ashenwarden/Character/CharacterStatusComponent.h"

class AQVCharacter;

class USPStatusComponent : public UCharacterStatusComponent
{
	AW_CLASS(USPStatusComponent, UCharacterStatusComponent)

public:
	// The shadow's hero (set by OnInitCharacterStatus; weak: the hero may go first).
	TWeakObjectPtr<AQVCharacter> PlayerCharacter;

	void OnInitCharacterStatus() override;
	QVUnitInt GetAttackPower() const override;
	QVUnitInt GetMagicPower() const override;
	double GetCriticalDamage() const override;
	double GetCriticalChance(bool bDefaultStat) const override;
	double GetFatalDamage() const override;
	double GetFatalChance(bool bDefaultStat) const override;
	int64 GetAccuracy() const override;
	bool CurrentHP_IsZero() const override { return false; }

private:
	const UCharacterStatusComponent* OwnerStatus() const;
};
