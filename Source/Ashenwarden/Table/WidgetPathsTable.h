// The widget paths table: the asset path of each named widget. The table manager does not bind it.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Core/TableDefs.h"

struct FWidgetPathRow : public FRowBase
{
	int32 ID = 0;
	EWidgetName eWidgetName = EWidgetName::Noname;
	FText szPath;
};

class UWidgetPathsTable : public UQVTableBase
{
	AW_CLASS(UWidgetPathsTable, UQVTableBase)

public:
	using UQVTableBase::Find;
	void* Find(int32 ID) override { return Tables.Find(ID); }

	void InitLoad() override { Tables.Empty(); }
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables.Num(); }

private:
	TMap<int32, FWidgetPathRow> Tables;
};
