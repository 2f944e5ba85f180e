/*
 * Copies the columns shared by the opponent tables from one JSON row into a profile that the
 * caller owns. It stores the profile nowhere and checks no id for duplicates; both are left to the
 * caller.
 */
#include "Ashenwarden/Table/OpponentPlayerProfile.h"

// StageID, Armor and MagicResist are not written, so they keep whatever Out held before the call.
void AwOpponentPlayers::ReadProfile(const FJsonObject* Row, int32 SkillCount, FOpponentPlayerProfile& Out)
{
	Out.ID = UQVTableBase::GetInt(Row, TEXT("nID"));
	Out.PlayerName = UQVTableBase::GetString(Row, TEXT("PlayerName"));
	Out.Level = UQVTableBase::GetInt(Row, TEXT("Level"));
	Out.WeaponID = UQVTableBase::GetInt(Row, TEXT("WeaponID"));
	Out.ArmorID = UQVTableBase::GetInt(Row, TEXT("ArmorID"));
	Out.PetID = UQVTableBase::GetInt(Row, TEXT("PetID"));
	Out.SoulID01 = UQVTableBase::GetInt(Row, TEXT("SoulID01"));
	Out.SoulID02 = UQVTableBase::GetInt(Row, TEXT("SoulID02"));
	Out.SoulID03 = UQVTableBase::GetInt(Row, TEXT("SoulID03"));
	Out.SoulID04 = UQVTableBase::GetInt(Row, TEXT("SoulID04"));
	Out.HP = UQVTableBase::GetBigInteger(Row, TEXT("HP"));
	Out.MP = UQVTableBase::GetInt64(Row, TEXT("MP"));
	Out.MP_Regen = UQVTableBase::GetFloat(Row, TEXT("MP_Regen"));
	Out.AttackPower = UQVTableBase::GetBigInteger(Row, TEXT("AttackPower"));
	Out.MagicPower = UQVTableBase::GetBigInteger(Row, TEXT("MagicPower"));
	Out.AttackSpeed = UQVTableBase::GetFloat(Row, TEXT("AttackSpeed"));
	Out.CriticalChance = UQVTableBase::GetFloat(Row, TEXT("CriticalChance"));
	Out.CriticalDamage = UQVTableBase::GetFloat(Row, TEXT("CriticalDamage"));
	Out.FatalChance = UQVTableBase::GetFloat(Row, TEXT("FatalChance"));
	Out.FatalDamage = UQVTableBase::GetFloat(Row, TEXT("FatalDamage"));
	Out.Accuracy = UQVTableBase::GetInt64(Row, TEXT("Accuracy"));
	Out.Dodge = UQVTableBase::GetInt64(Row, TEXT("Dodge"));
	// Replaces the whole array. With SkillCount 3 and "SkillID02" 0, entry 0 gets Count 3 if its
	// id is set, entry 1 stays all zero, and entries 7 and 8 are empty because only seven slots
	// have columns.
	Out.Skills = AwOpponentSkills::ReadSkills(Row, SkillCount);
}
