// FOpponentPlayerProfile: the ready-made player profile shared by the advancement opponents and the
// test opponents (name, level, equipment, pet, souls, combat stats and nine skills), and the reader of
// the columns both tables write alike.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Table/OpponentSkillInfo.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FOpponentPlayerProfile : public FRowBase
{
	// The row's "nID" (each table says what it stands for).
	int32 ID = 0;
	FString PlayerName;
	int64 Level = 0;
	int64 StageID = 0;
	int32 WeaponID = 0;
	int32 ArmorID = 0;
	int32 PetID = 0;
	int32 SoulID01 = 0;
	int32 SoulID02 = 0;
	int32 SoulID03 = 0;
	int32 SoulID04 = 0;
	FBigInteger HP;
	int64 MP = 0;
	float MP_Regen = 0.f;
	FBigInteger AttackPower;
	FBigInteger MagicPower;
	float AttackSpeed = 0.f;
	float CriticalChance = 0.f;
	float CriticalDamage = 0.f;
	float FatalChance = 0.f;
	float FatalDamage = 0.f;
	int64 Accuracy = 0;
	int64 Dodge = 0;
	// Not in the table files.
	int64 Armor = 0;
	int64 MagicResist = 0;
	// Always NumOpponentSkills entries.
	TArray<FSkillInfoRow> Skills;
};

namespace AwOpponentPlayers
{
	// Every column but "StageID" and "HP_Regen", which the tables read differently; filled skill
	// slots get SkillCount.
	void ReadProfile(const FJsonObject* Row, int32 SkillCount, FOpponentPlayerProfile& Out);
}
