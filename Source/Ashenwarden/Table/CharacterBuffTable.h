// The buff design table: one row per buff kind. A buff's look comes from the DT_CharacterBuff
// DataTable; the values a skill's buff applies come from the skill's script.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Table/QVTableBase.h"

struct FCharacterBuffRow : public FRowBase
{
	int32 ID = 0;
	FName BuffName;
	ECharacterBuffType BuffType = ECharacterBuffType::None;
	// Not read from the table file.
	int32 Accurate = 0;
	float Duration = 0.0f;
	TArray<float> BuffValues;
};

class UCharacterBuffTable : public UQVTableBase
{
	AW_CLASS(UCharacterBuffTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("CharacterBuff")); }

	const FCharacterBuffRow* FindBuff(ECharacterBuffType Type) const { return Tables.Find(Type); }

	void InitLoad() override { Tables.Empty(); }
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables.Num(); }

	TMap<ECharacterBuffType, FCharacterBuffRow> Tables;
};
