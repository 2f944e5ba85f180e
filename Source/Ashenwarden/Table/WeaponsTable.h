// The battle weapons: the DT_Weapons row of each weapon id and the socket it hangs on. The weapons'
// stats live in the equipment tables.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"

struct FWeaponRow : public FRowBase
{
	// The DT_Weapons row.
	FName Name;
	FName CostumeName;
	// The bearer's mesh socket the weapon is attached to.
	FName SocketName;
};

class UWeaponsTable : public UQVTableBase
{
	AW_CLASS(UWeaponsTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("Weapons")); }

	void* Find(int32 ID) override { return Tables.Find(ID); }
	const void* Find(int32 ID) const override { return Tables.Find(ID); }
	void InitLoad() override { Tables.Empty(); }
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables.Num(); }

	TMap<int32, FWeaponRow> Tables;
};
