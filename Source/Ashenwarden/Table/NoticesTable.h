// The notices table: notice templates of the login answer, by template id.
//
// Each template id names a kind (ENoticeTemplateType); the kind's text is the entry of the
// NoticeTemplates string table under the kind's name as the table writes it, formatted with the
// argument strings the server sends ({0}, {1} ...).
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Core/TableDefs.h"

struct FNoticeTemplateRow : public FRowBase
{
	ENoticeTemplateType NoticeTemplateType = ENoticeTemplateType::None;
	// The key of the template text: the kind's name as written in the table.
	FString StringTableKey;
};

class UNoticesTable : public UQVTableBase
{
	AW_CLASS(UNoticesTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("noticetemplate")); }
	static const TCHAR* StringTableId() { return TEXT("/Game/StringTables/NoticeTemplates.NoticeTemplates"); }

	using UQVTableBase::Find;
	// The row of a notice template id, or null.
	const void* Find(int32 ID) const override;
	const FNoticeTemplateRow* FindRow(int32 ID) const { return static_cast<const FNoticeTemplateRow*>(Find(ID)); }

	// The template's text formatted with Args; empty for an unknown id or a missing entry.
	FText GetNoticeText(int32 ID, TArray<FString> Args) const;

	bool ReportsImportProblems() const override { return false; }
	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return KeyMap.Num(); }

private:
	TMap<int32, ENoticeTemplateType> KeyMap;
	// Template ids of one kind share its row.
	TMap<ENoticeTemplateType, FNoticeTemplateRow> TableMap;
};
