// UWS_SoulRBox: a bare soul tile that shows only the soul's sprite and grade, for a list view whose
// items are soul records. Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Data_Soul.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UWS_ObjectBox;

class UWS_SoulRBox : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_SoulRBox, UUserWidget)

public:
	TObjectPtr<UWS_ObjectBox> ws_ObjectBox;
	TObjectPtr<UData_Soul> pData_Soul;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	// Null changes nothing; a soul record is kept and drawn; any other item clears the record.
	void NativeOnListItemObjectSet(UObject* Item) override;
	// Nothing without a record or without its table row.
	void UpdateData();
};
