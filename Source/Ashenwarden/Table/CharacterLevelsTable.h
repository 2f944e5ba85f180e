// Stat ranges per character level. The table manager never binds it.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"

// Plain minimum and maximum pairs; nothing here orders or clamps them. The level id is the key in
// Tables and not a member.
struct FCharacterLevelRow : public FRowBase
{
	int32 MaxLevel = 0;
	float HPMin = 0.0f;
	float HPMax = 0.0f;
	float DefenseMin = 0.0f;
	float DefenceMax = 0.0f;
	float AttackMin = 0.0f;
	float AttackMax = 0.0f;
	float AttackSpeedMin = 0.0f;
	float AttackSpeedMax = 0.0f;
};

class UCharacterLevelsTable : public UQVTableBase
{
	AW_CLASS(UCharacterLevelsTable, UQVTableBase)

public:
	// Gives an untyped pointer into Tables, or null for an unknown id; the caller casts it to
	// FCharacterLevelRow.
	void* Find(int32 ID) override { return Tables.Find(ID); }
	void InitLoad() override { Tables.Empty(); }
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables.Num(); }

	TMap<int32, FCharacterLevelRow> Tables;
};
