// What the shared records ask of the rest of the game.
//
// A few record operations look something up outside the record: the souls, items, assignments and
// skills tables, the client's player data, the battle stage manager and characters. They all go
// through this one interface, so that each of those calls sits in one place. The game instance
// installs the implementation that answers from the live managers; while a manager does not exist
// (before start-up, after shutdown, in a test without it) its questions get the neutral answer the
// records expect: null, false, 0 or an empty list. Tests install their own implementation with
// FScopedRecordServices.
//
// Game thread only.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVServices.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Engine/Core/CoreMinimal.h"

class AQVCharacter;
class UCharacterStatusComponent;
struct FAddAbility;
struct FCommonInfo;
struct FContentSetting;
struct FGameData;
struct FOpponentPlayer;
struct FSimpleStatus;
struct FSkillRow;

// What the battle sync batch reads of an items-table row.
struct FQVItemRowInfo
{
	int32 ID = 0;
	EItemCategory Category = EItemCategory::None;
	EMoneyKind MoneyKind = EMoneyKind::None;
};

// The player's computed stats, as the player data manager calculates them from the game record.
struct FQVPlayerStats
{
	FBigInteger MaxHP;
	int64 MaxMP = 0;
	double HPRegen = 0.0;
	float MPRegen = 0.0f;
	QVUnitInt AttackPower;
	QVUnitInt MagicPower;
	double AttackSpeed = 0.0;
	double CriticalChance = 0.0;
	double CriticalDamage = 0.0;
	double FatalChance = 0.0;
	double FatalDamage = 0.0;
	double SuperCriticalChance = 0.0;
	double SuperCriticalDamage = 0.0;
	int64 Accuracy = 0;
	int64 Dodge = 0;
	double Armor = 0.0;
	int64 MagicResist = 0;
	// Combat power with the equipment included.
	QVUnitInt CombatPower;
	double PenetrationArmor = 0.0;
	double PenetrationMagicResist = 0.0;
	double PenetrationDamage = 0.0;
	double MagicPenetrationDamage = 0.0;
};

class IQVRecordServices
{
public:
	virtual ~IQVRecordServices() = default;

	// Souls table: the skills a soul starts with (skill id to awaken level); null without the table
	// manager or the soul's row.
	virtual const TMap<int32, int32>* FindSoulSkillAwakenLevels(int32 SoulID) { return nullptr; }
	// Items table: false without the table manager or the item's row.
	virtual bool FindItem(int32 ItemID, FQVItemRowInfo& Out) { return false; }
	// Assignments table: the kinds of the loop assignments (empty without the table manager).
	virtual void GetLoopAssignmentKinds(TArray<EAssignmentKind>& Out) { Out.Reset(); }
	// Skills table: the row of a skill at an awaken level, or null.
	virtual const FSkillRow* FindSkillRow(int32 SkillID, int32 AwakenLevel) { return nullptr; }
	// The value of the first attack hit entry of action 1 of the skill row (SkillID, AwakenLevel),
	// evaluated for SkillLevel; false when the row, the action or such an entry is missing.
	virtual bool EvaluateFirstAttackHit(int32 SkillID, int32 AwakenLevel, int32 SkillLevel, float& OutValue) { return false; }

	// Battle stage manager: the battle kind of the stage being played (None without the manager).
	virtual EBattleKind GetCurrentBattleKind() { return EBattleKind::None; }

	// The client's player data manager. Everything below answers neutrally while it is missing.
	virtual bool HasPlayerData() { return false; }
	virtual int32 Enhance_GetLevel(EEnhanceLevel Stat) { return 0; }
	// The owned record of an id, created when missing (null for types that have none).
	virtual FCommonInfo* Common_GetInfo(EEquipType Type, int32 ID) { return nullptr; }
	virtual FCommonInfo* Treasure_GetInfo(int32 ID) { return nullptr; }
	// Rerolls an added-ability slot (kind, grade, value); nothing while the manager is missing.
	virtual void RerollAddAbility(FAddAbility& Slot) {}
	virtual FGameData* GetGameData() { return nullptr; }
	// The content setting stored under a stage-type index; false (Out untouched) when there is none.
	virtual bool GetContentSetting(int32 Key, FContentSetting& Out) { return false; }
	virtual bool GetPlayerStats(FQVPlayerStats& Out) { return false; }
	// The current player-versus-player opponent, or null.
	virtual const FOpponentPlayer* GetOpponentPlayer() { return nullptr; }

	// Characters: the current pool id of a character (0 for none), and the snapshot of its stats.
	virtual int32 GetCharacterCacheUID(const AQVCharacter* Character) { return 0; }
	virtual bool ReadCharacterStatus(AQVCharacter* Character, FSimpleStatus& Out) { return false; }
	// The character as an engine object, so that references to it notice its destruction; null
	// when it cannot be told (the reference then trusts the pointer).
	virtual UObject* GetCharacterObject(AQVCharacter* Character) { return nullptr; }
	// The character status component an engine object is (the hero's status that the player data
	// holds), or null when it is none or cannot be told.
	virtual UCharacterStatusComponent* FindStatusComponent(UObject* Object) { return nullptr; }
};

// The implementation in use (never null): the live one the game installs, a test's, or the neutral
// answers.
inline IQVRecordServices& GetRecordServices() { return TQVServices<IQVRecordServices>::Get(); }
using FScopedRecordServices = TScopedQVServices<IQVRecordServices>;
