// UCtrl_Pet and UData_Pet: the pets' controller and view records. One record per owned pet, keyed
// by pet id in the order of the player's pets; a record binds its pet-table row and asks the player
// data for the level, awaken level, costs and stats at every call. Level-ups, awakens and equips go
// through the player data; the screens record them for the idle sync. Game thread only.
#pragma once

#include "Ashenwarden/Table/PetsTable.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/PaperSprite.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

class UData_Pet : public UObject
{
	AW_CLASS(UData_Pet, UObject)

public:
	// Binds the row; a null row keeps the id.
	UData_Pet* SetData(const FPetInfoRow* Row);
	const FPetInfoRow* GetRow() const { return PetRow_; }
	int32 GetID() const { return PetID_; }

	// The row's sprite reference (nothing loaded); empty without a row.
	TSoftObjectPtr<UPaperSprite> GetPetSprite() const;
	FText GetFTextIntroduce() const;
	// The item name, " +<awaken level>" after it once awakened; "Noname" without a row.
	FText GetFTextName() const;
	// "Lv.<level>"; "Lv.x" without a row.
	FText GetFTextLevel() const;
	int32 GetLevel() const;
	int32 GetLevelMax() const;
	// The player data's result code of one level.
	int32 AddLevel();
	// The awaken levels added (0 or 1).
	int32 AddAwakenLevel();
	int64 GetLevelUpCost() const;
	int64 GetAwakenLevelUpCost() const;
	bool CanLevelUp() const;
	bool CanAwakenLevelUp() const;
	// The stat kind of the Index-th equipped (owned) line; None past the last or without a row.
	EPetStat GetStat(int32 Index) const;
	EPetStat GetPossessStat(int32 Index) const;
	float GetEquip(int32 Index, bool bNextLevel, bool bEvenIfNotEquipped) const;
	float GetPossess(int32 Index, bool bNextLevel, bool bEvenIfNotEquipped) const;
	// The label of a stat line; the two power kinds name the pet PetID. LineIndex changes nothing.
	static FText GetFTextStat(EPetStat Stat, int32 LineIndex, int32 PetID);
	int32 GetCurrentExperience() const { return CurrentExperience_; }
	int32 GetMaxExperience() const { return MaxExperience_; }
	int32 GetCurrentSatiety() const { return 25; }
	int32 GetMaxSatiety() const { return 50; }
	FText GetFTextSpeed() const;
	FText GetFTextRange() const;
	bool IsEquipping() const;
	// Unequips the equipped pet (0) or equips this one (its id); the caller records it for the sync.
	int32 ToggleEquip();
	bool IsHave() const { return bHave_; }
	FText GetProbabilityOfSuccessName() const;
	// 0..1.
	float GetProbabilityOfSuccess() const;

private:
	const FPetInfoRow* PetRow_ = nullptr;
	int32 PetID_ = 0;
	bool bHave_ = true;
	int32 MaxExperience_ = 100;
	int32 CurrentExperience_ = 10;
};

class UCtrl_Pet : public UObject
{
	AW_CLASS(UCtrl_Pet, UObject)

public:
	TMap<int32, TObjectPtr<UData_Pet>> DataPet_;

	// Rebuilds the records when the number of owned pets with a table row changed. A pet id without a row is skipped
	// with a warning; the pets after it still get their records.
	void Init();
	// The equipped pet's record; null when none is equipped or it has no record.
	UData_Pet* GetEquipPet() const;
	// The owned records in the order Init added them; an empty array when there are none.
	TArray<UData_Pet*> GetHavePets() const;
	// Toggles the pet; the record when it is now equipped, null when it was unequipped or unknown.
	UData_Pet* ToggleEquipPet(int32 PetID);
};
