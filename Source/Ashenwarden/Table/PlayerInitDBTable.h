// The initial player record table: the entries a new player's record starts with.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"

struct FPlayerInitDBRow : public FRowBase
{
	// The thing the entry gives (not the row's key).
	int32 ID = 0;
	FName Category;
	int32 AwakenLevel = 0;
	int32 Level = 0;
	int32 Count = 0;
};

class UPlayerInitDBTable : public UQVTableBase
{
	AW_CLASS(UPlayerInitDBTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("PlayerInitDB")); }

	const TMap<int32, FPlayerInitDBRow>& GetTables() const { return Tables_; }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables_.Num(); }

private:
	// Keyed by the source column "nID".
	TMap<int32, FPlayerInitDBRow> Tables_;
};
