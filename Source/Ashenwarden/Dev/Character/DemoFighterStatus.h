// UDemoFighterStatus: the status of a developer command's demo fighter, whose numbers the command
// gives straight instead of a table row.
#pragma once

#include "Ashenwarden/Character/CharacterStatusComponent.h"

class UDemoFighterStatus : public UCharacterStatusComponent
{
	AW_CLASS(UDemoFighterStatus, UCharacterStatusComponent)

public:
	// HP health, Attack attack power, attack speed 1, damage rolled between the two factors.
	void Setup(IQVCharacterHost* Host, int64 HP, int64 Attack, float Range, double MinDamageP = 1.0, double MaxDamageP = 1.0)
	{
		OwnerCharacter_ = Host;
		MaxHP_ = FBigInteger(HP);
		AttackRange_ = Range;
		SetBasicStatFloat(EBasicStatFloat::ATTACK_SPEED, 1.0);
		SetBasicStatFloat(EBasicStatFloat::MIN_DAMAGE_P, MinDamageP);
		SetBasicStatFloat(EBasicStatFloat::MAX_DAMAGE_P, MaxDamageP);
		SetBasicStatDmgType(EBasicStatDmgType::ATTACK_POWER, QVUnitInt::FromInt64(Attack));
		ResetCurrentHP();
	}
};
