// UCtrl_Passive: the passive controller. One UData_Passive per passive skill by skill id in
// registration order (the player-skill table's passive list), and the list the passive screen shows:
// learned passives first, then those that can be learned now, then the rest, ties in registration
// order. The list is cached and rebuilt when forced or when the number of records changed.
// Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Data_Passive.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UCtrl_Passive : public UObject
{
	AW_CLASS(UCtrl_Passive, UObject)

public:
	UData_Passive* FindDataPassive(int32 SkillID) const;
	// Registers under the record's skill id; a second record of an id replaces the first in its place.
	void AddDataPassive(UData_Passive* Data);
	// The sorted list (a copy).
	TArray<UData_Passive*> GetDataPassiveAll(bool bForceSort);
	// The record after / before Data in the cached list; null at the ends or when not listed.
	UData_Passive* GetNextSkill(const UData_Passive* Data);
	UData_Passive* GetPrevSkill(const UData_Passive* Data);

	const TMap<int32, TObjectPtr<UData_Passive>>& GetMap() const { return PassiveMap; }

private:
	UData_Passive* Neighbour(const UData_Passive* Data, int32 Step);

	TMap<int32, TObjectPtr<UData_Passive>> PassiveMap;
	TArray<TObjectPtr<UData_Passive>> CachSort_SkillList;
};
