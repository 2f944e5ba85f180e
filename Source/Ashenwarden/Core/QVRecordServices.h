// What the shared records ask of the rest of the game.
//
// A few record operations look something up outside the record: the souls, items, assignments and
// skills tables, the client's player data, the battle stage manager and characters. They all go
// through this one interface, so that each of those calls sits in one place. The installed
// implementation answers from the live managers; while a manager does not exist (before start-up,
// after shutdown, in a test without it) its questions get the neutral answer the records expect:
// null, false, 0 or an empty list. Tests install their own implementation with
// FScopedRecordServices.
//
// Game thread only.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Table/TableDefs.h"
#include "Engine/Core/CoreMinimal.h"

class AQVCharacter;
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
	virtual const TMap<int32, int32>* FindSoulSkillAwakenLevels(int32 SoulID) = 0;
	// Items table: false without the table manager or the item's row.
	virtual bool FindItem(int32 ItemID, FQVItemRowInfo& Out) = 0;
	// Assignments table: the kinds of the loop assignments (empty without the table manager).
	virtual void GetLoopAssignmentKinds(TArray<EAssignmentKind>& Out) = 0;
	// Skills table: the row of a skill at an awaken level, or null.
	virtual const FSkillRow* FindSkillRow(int32 SkillID, int32 AwakenLevel) = 0;
	// The value of the first attack hit entry of action 1 of the skill row (SkillID, AwakenLevel),
	// evaluated for SkillLevel; false when the row, the action or such an entry is missing.
	virtual bool EvaluateFirstAttackHit(int32 SkillID, int32 AwakenLevel, int32 SkillLevel, float& OutValue) = 0;

	// Battle stage manager: the battle kind of a stage, and that of the stage being played (None
	// without the manager).
	virtual EBattleKind GetStageBattleKind(int32 StageID) = 0;
	virtual EBattleKind GetCurrentBattleKind() = 0;

	// The client's player data manager. Everything below answers neutrally while it is missing.
	virtual bool HasPlayerData() = 0;
	virtual int32 Enhance_GetLevel(EEnhanceLevel Stat) = 0;
	// The owned record of an id, created when missing (null for types that have none).
	virtual FCommonInfo* Common_GetInfo(EEquipType Type, int32 ID) = 0;
	virtual FCommonInfo* Treasure_GetInfo(int32 ID) = 0;
	virtual FGameData* GetGameData() = 0;
	// The content setting stored under a stage-type index; false (Out untouched) when there is none.
	virtual bool GetContentSetting(int32 Key, FContentSetting& Out) = 0;
	virtual bool GetPlayerStats(FQVPlayerStats& Out) = 0;
	// The current player-versus-player opponent, or null.
	virtual const FOpponentPlayer* GetOpponentPlayer() = 0;

	// Characters: the current pool id of a character (0 for none), and the snapshot of its stats.
	virtual int32 GetCharacterCacheUID(const AQVCharacter* Character) = 0;
	virtual bool ReadCharacterStatus(AQVCharacter* Character, FSimpleStatus& Out) = 0;
};

// The implementation in use (never null).
IQVRecordServices& GetRecordServices();
// Installs an implementation; null restores the one that answers from the live managers.
void SetRecordServices(IQVRecordServices* Services);

// Installs an implementation for the lifetime of the scope and restores the previous one.
class FScopedRecordServices
{
public:
	explicit FScopedRecordServices(IQVRecordServices& Services);
	~FScopedRecordServices();
	FScopedRecordServices(const FScopedRecordServices&) = delete;
	FScopedRecordServices& operator=(const FScopedRecordServices&) = delete;

private:
	IQVRecordServices* Previous = nullptr;
};
