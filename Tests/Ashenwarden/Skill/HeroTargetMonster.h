// The target of the hero tests: a monster that stands still, never attacks and cannot be killed (a
// 40-digit maximum health). Each test records the hits it takes in a subclass of its own.
#pragma once

#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Table/TableManager.h"

namespace AwHeroTest
{
	class UHeroTargetStatus : public UCharacterStatusComponent
	{
		AW_CLASS(UHeroTargetStatus, UCharacterStatusComponent)

	public:
		// With a character row (the row places the floating texts), a fighter's figures besides:
		// reach 150 and one attack a second.
		void Setup(IQVCharacterHost* Host, int32 CharacterRowID)
		{
			OwnerCharacter_ = Host;
			if (CharacterRowID != 0)
			{
				const UTableManager* Tables = UTableManager::_Instance.Get();
				CharacterRow_ = Tables ? Tables->CharacterTable_Find(CharacterRowID) : nullptr;
				AttackRange_ = 150.0f;
				SetBasicStatFloat(EBasicStatFloat::ATTACK_SPEED, 1.0);
			}
			MaxHP_ = FBigInteger("1000000000000000000000000000000000000000");
			ResetCurrentHP();
		}
	};

	class AHeroTargetMonster : public AQVCharacter
	{
		AW_CLASS(AHeroTargetMonster, AQVCharacter)

	public:
		void PostInitProperties() override
		{
			Super::PostInitProperties();
			Status = CreateDefaultSubobject<UHeroTargetStatus>(TEXT("TargetStatus"));
			CharacterStatus = Status;
		}
		void UpdateStat() override { Status->Setup(this, StatusRowID); }
		void UpdateSKillData() override { IsLoad_SkillMontage = true; }
		bool IsLoadAsyncLoad() const override { return true; }
		bool IsAttackable() const override { return false; }

		UHeroTargetStatus* Status = nullptr;
		// The character row the status takes (0: none).
		int32 StatusRowID = 0;
	};
}
