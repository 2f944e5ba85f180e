// The widget auto table: named automatic button sequences of up to four steps. The table manager
// does not bind it.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Core/TableDefs.h"

struct FWidgetAutoRow : public FRowBase
{
	int32 ID = 0;
	EWidgetAutoName eWidgetAutoName = EWidgetAutoName::Noname;
	EWidgetAutoType eWidgetAutoType = EWidgetAutoType::Direct;
	int32 ButtonNum = 0;
	EWidgetName eStepWidgetName0 = EWidgetName::Noname;
	int32 ButtonNum0 = 0;
	EWidgetName eStepWidgetName1 = EWidgetName::Noname;
	int32 ButtonNum1 = 0;
	EWidgetName eStepWidgetName2 = EWidgetName::Noname;
	int32 ButtonNum2 = 0;
	EWidgetName eStepWidgetName3 = EWidgetName::Noname;
	int32 ButtonNum3 = 0;
};

class UWidgetAutoTable : public UQVTableBase
{
	AW_CLASS(UWidgetAutoTable, UQVTableBase)

public:
	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables.Find(ID); }

	void InitLoad() override { Tables.Empty(); }
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables.Num(); }

private:
	TMap<int32, FWidgetAutoRow> Tables;
};
