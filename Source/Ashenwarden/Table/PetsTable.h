// The pet table ("PetsInfo"): the pets the player owns, levels, awakens and equips one at a time.
// Each row carries up to two stats the pet gives while equipped and two it gives by being owned.
#pragma once

#include "Ashenwarden/Table/BattleContentEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FPetInfoRow : public FRowBase
{
	// The pet id (also the key) and the character spawned for the pet.
	int32 PetID = 0;
	FName DataName;
	FName NameKor;
	int32 MaxLv = 0;
	// The cost grade of level-ups.
	int32 Grade = 0;
	FText Desc;
	TMap<EPetStat, int64> Equip_Stats;
	TMap<EPetStat, int64> Possess_Stats;
	// The icon: the sprite's object path.
	FString Sprite;
	int32 MaxAwakeLevel = 0;
	// 1: a level-up succeeds only by chance. An imported row takes its column (0 when missing).
	int32 RandomLevelUp = 1;

	// The stat kind of the i-th equipped (owned) stat in slot order; None past the last.
	EPetStat GetEquipStatIndex(int32 Index) const;
	EPetStat GetPossessStatIndex(int32 Index) const;
};

class UPetsTable : public UQVTableBase
{
	AW_CLASS(UPetsTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("PetsInfo")); }
	static constexpr int32 NumStatSlots = 2;

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables.Find(ID); }
	const FPetInfoRow* FindRow(int32 ID) const { return Tables.Find(ID); }
	const TMap<int32, FPetInfoRow>& GetTables() const { return Tables; }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables.Num(); }

private:
	TMap<int32, FPetInfoRow> Tables;
};
