// The simple message table: a message kind with a Korean and an English text per id. The table
// manager does not bind it.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Core/TableDefs.h"

struct FSimpleMessageRow : public FRowBase
{
	int32 ID = 0;
	ESimpleMessage eMessage = ESimpleMessage::Quest_Incomplete;
	FText szKor;
	FText szEng;
};

class USimpleMessageTable : public UQVTableBase
{
	AW_CLASS(USimpleMessageTable, UQVTableBase)

public:
	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables.Find(ID); }

	bool ReportsImportProblems() const override { return false; }
	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables.Num(); }

private:
	TMap<int32, FSimpleMessageRow> Tables;
};
