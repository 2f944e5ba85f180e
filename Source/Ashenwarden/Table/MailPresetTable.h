// The mail preset table: the title and description keys of the game's system mails.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"

struct FMailPresetRow : public FRowBase
{
	// The preset id a mail carries.
	int32 ID = 0;
	// Keys of the title and the description in the mail string table.
	FString TitleKey;
	FString DescKey;
	// The texts as written in the table; not shown.
	FString Title;
	FString Desc;
};

class UMailPresetTable : public UQVTableBase
{
	AW_CLASS(UMailPresetTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("mailpreset")); }
	static const TCHAR* StringTableId() { return TEXT("/Game/StringTables/MailStrings.MailStrings"); }

	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables.Find(ID); }

	// The preset's title and description; each stays empty when the preset or its key's entry is
	// missing.
	void GetMailText(int32 ID, FText& OutTitle, FText& OutDesc) const;

	bool ReportsImportProblems() const override { return false; }
	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	void ReloadData() override;
	int32 GetNumRows() const override { return Tables.Num(); }

private:
	TMap<int32, FMailPresetRow> Tables;
};
