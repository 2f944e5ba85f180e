// What the model reads of the characters in battle, as interfaces that the world's classes
// implement: the status component's figures (IQVStatusSource), the player kind's skill weight
// (IQVPlayerStatusSource) and the hero itself: its level-up floater, skill cool-downs, skill set and
// looks (IQVPlayerHeroSource).
//
// The model holds the world's objects only as weak pointers to declared classes; it finds these
// interfaces on them with Cast<I>(Object). Every body below is the neutral answer: 0, the zero
// number, or nothing done, so that an object that implements only part of an interface still
// answers the rest.
//
// Game thread only.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Engine/Core/CoreMinimal.h"

class IQVStatusSource
{
public:
	virtual ~IQVStatusSource() = default;

	// The zero that the neutral answers by reference point at.
	static const FBigInteger& NeutralZero();

	virtual const FBigInteger& GetMaxHP(bool bBase) const { return NeutralZero(); }
	virtual int64 GetMaxMP() const { return 0; }
	virtual QVUnitInt GetAttackPower() const { return QVUnitInt(); }
	virtual QVUnitInt GetMagicPower() const { return QVUnitInt(); }
	virtual float GetAttackSpeed(bool bBase) const { return 0.0f; }
	virtual int64 GetArmor() const { return 0; }
	virtual int64 GetMagicResist() const { return 0; }
	virtual int64 GetPenetrationArmor() const { return 0; }
	virtual int64 GetPenetrationMagicResist() const { return 0; }
	virtual double GetArmorAdd() const { return 0.0; }
	virtual double GetMagicResistAdd() const { return 0.0; }
	virtual double GetCriticalDamage() const { return 0.0; }
	virtual double GetCriticalChance(bool bBase) const { return 0.0; }
	virtual double GetFatalDamage() const { return 0.0; }
	virtual double GetFatalChance(bool bBase) const { return 0.0; }
	virtual double GetSuperCriticalDamage() const { return 0.0; }
	virtual double GetSuperCriticalChance(bool bBase) const { return 0.0; }
	virtual int64 GetAccuracy() const { return 0; }
	virtual int64 GetDodge(bool bBase) const { return 0; }
	virtual double GetHPRegen() const { return 0.0; }
	virtual double GetMPRegen() const { return 0.0; }
	virtual double GetAddGold_P(bool bUseBuff, float Factor) const { return 0.0; }
	virtual double GetAddAbrasive_P(bool bUseBuff, float Factor) const { return 0.0; }
	virtual double GetAddExp_P(bool bUseBuff, float Factor) const { return 0.0; }
	virtual QVUnitInt GetCombatPower() const { return QVUnitInt(); }
	virtual double GetPenetrationDamage() const { return 0.0; }
	virtual double GetMagicPenetrationDamage() const { return 0.0; }

	// The current HP and MP, and setting them.
	virtual const FBigInteger& GetCurrentHP() const { return NeutralZero(); }
	virtual int64 GetCurrentMP() const { return 0; }
	virtual void SetCurrentHP(const FBigInteger& HP) {}
	virtual void SetCurrentMP(int64 MP) {}

	// The character gained a level.
	virtual void LevelUp() {}
	// Recomputes the character's stats from the record (after growth changes).
	virtual void SetCharacterStats() {}
};

// The hero's status component: the weight of its skills' base damage.
class IQVPlayerStatusSource
{
public:
	virtual ~IQVPlayerStatusSource() = default;

	virtual void Update_SkillBase_DamageWeight() {}
	virtual double Get_SkillBase_DamageWeight() const { return 0.0; }
};

// The hero itself.
class IQVPlayerHeroSource
{
public:
	virtual ~IQVPlayerHeroSource() = default;

	// Shows the level-up floater over the hero.
	virtual void Floating_LevelUp() {}
	// The cool-down of the hero's skill of that id: the gauge (1 when ready) and the whole seconds
	// left (0 when ready); 0 for a skill the hero has not started.
	virtual float Hero_GetSkillCoolTimeGauge(int32 SkillID) const { return 0.0f; }
	virtual int32 Hero_GetSkillCoolTimeCount(int32 SkillID) const { return 0; }
	// Builds the hero's skills again from the record (a skill's awaken level changed).
	virtual void Hero_UpdateSkillData() {}
	// The hero's looks follow what the record now says it wears: the worn weapon, the worn armour
	// (body, materials and armour effects, applied once loaded) and the wing of the awakening level.
	virtual void Hero_ChangeEquipWeapon() {}
	virtual void Hero_ChangeEquipArmor() {}
	virtual void Hero_ChangeEquipWing() {}
};
