// The crowd-control design table: rows of duration, chance and damage for the crowd-control states,
// and for each state the identifier of its first row as that state's default row. A state's look
// comes from the DT_Mesmerized DataTable; the values a skill applies come from the skill's script.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FMesmerizedRow : public FRowBase
{
	int32 ID = 0;
	EMesmerizedState MesmerizedState = EMesmerizedState::None;
	FName EffectName;
	float Duration = 0.0f;
	float MesProbability = 0.0f;
	float Damage = 0.0f;
	float DamageTick = 0.0f;
	int32 EffectID = 0;
};

class UMesmerizedTable : public UQVTableBase
{
	AW_CLASS(UMesmerizedTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("Mesmerized")); }

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables.Num() ? Tables.Find(ID) : nullptr; }

	// Neither map is emptied: the loader imports every file into a fresh table.
	void InitLoad() override {}
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables.Num(); }

	TMap<int32, FMesmerizedRow> Tables;
	// State -> the identifier of its first row.
	TMap<EMesmerizedState, int32> DefaultMesmerizedTable;
};
