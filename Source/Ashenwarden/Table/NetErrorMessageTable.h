// The net error message table: the text shown for a server error code.
//
// The texts live in the string table NetErrorStrings under the code written in decimal ("-5" for
// -5); the table's own szMessage column is kept but not shown.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"

struct FNetErrorMessageRow : public FRowBase
{
	// The server error code.
	int32 ID = 0;
	// The message as written in the table; not shown.
	FText szMessage;
};

class UNetErrorMessageTable : public UQVTableBase
{
	AW_CLASS(UNetErrorMessageTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("neterrormessage")); }
	static const TCHAR* StringTableId() { return TEXT("/Game/StringTables/NetErrorStrings.NetErrorStrings"); }

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables.Find(ID); }

	// The text of an error code; empty when the code has no entry in the string table.
	FText FindMessage(int32 Code) const;
	const TMap<int32, FText>& GetMessages() const { return Messages; }

	bool ReportsImportProblems() const override { return false; }
	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	void ReloadData() override;
	int32 GetNumRows() const override { return Tables.Num(); }

private:
	TMap<int32, FNetErrorMessageRow> Tables;
	// Rebuilt by ReloadData: the string-table text of every code that has an entry.
	TMap<int32, FText> Messages;
};
