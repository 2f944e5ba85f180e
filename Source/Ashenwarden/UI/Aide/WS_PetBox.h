// UWS_PetBox: the tile of one pet record in the pet pages' lists: its sprite and, while it is the
// equipped pet, a cursor and a frame. Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Ctrl_Pet.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UWS_PetBox : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_PetBox, UUserWidget)

public:
	TObjectPtr<UImage> img_Back;
	TObjectPtr<UImage> img_Cursor;
	TObjectPtr<UImage> img_BoxFrame;
	TObjectPtr<UImage> img_Pet;
	TObjectPtr<UButton> btn_Button;
	TObjectPtr<UData_Pet> pData_Pet;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	// Null changes nothing; a pet record is kept and drawn; any other item drops the record and
	// keeps the drawing.
	void NativeOnListItemObjectSet(UObject* Item) override;
	void UpdateData();
	// Toggles the tile's pet as the equipped pet (recorded for the idle sync) and redraws the marks.
	void Button_Clicked();
	void Button_Sound_Released();

	FString DescribeForDump() const override;

private:
	void ViewMarks();
};
