// The developer commands' grants (AllSetSkill, AllSetPassive, AllSetEquip, FullSet).
//
// Each runs through the player data's own operations and needs nothing but its records and the
// tables, so it gives the same result wherever it runs: the client runs it on its player data,
// and the offline server runs the same grant on its own when a developer batch names it (see
// EDeveloperGrant), so that the two records stay equal.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class UQVPlayerDataManager;
enum class EDeveloperGrant : uint8;

namespace AwDeveloperGrants
{
	// Every awaken group of the skill table raised to its end: at each awaken level the level's
	// items are granted and the skill goes to the level's maximum; then, when the next awaken row
	// is of the wanted kind (passives, or the attack and active skills), its items are granted and
	// the awaken level rises by one. Returns the awaken steps taken.
	int32 AllSetSkillType(UQVPlayerDataManager& PlayerData, bool bPassive);

	// The first 31 weapons, accessories and class armours and the 28 souls of the four groups: four
	// of each, each levelled to its maximum with the money its levels cost granted first; then the
	// 31st of each kind and each group's seventh soul are worn. Returns the levels raised.
	int32 AllSetEquip(UQVPlayerDataManager& PlayerData);

	// The full set: every listed equipment id filled up to the most copies a record holds (the
	// largest 32-bit count), the four moneys at 1999999999999999999999999.
	void FullSet(UQVPlayerDataManager& PlayerData);

	// The growth simulation's advancement step: when the advancement table has a row for the next
	// advancement level and the player's level reaches its open level, the advancement level
	// becomes that row's and the stats are computed again. True when it rose.
	bool AdvanceOnce(UQVPlayerDataManager& PlayerData);

	// Runs the grant a developer batch names; false for a value that names none.
	bool Run(UQVPlayerDataManager& PlayerData, EDeveloperGrant Grant);
}
