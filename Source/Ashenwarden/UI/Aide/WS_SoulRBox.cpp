/*
 * Shows a soul's sprite and grade on an item box, redrawn whenever the list hands over an item.
 */
#include "Ashenwarden/UI/Aide/WS_SoulRBox.h"

#include "Ashenwarden/UI/Kit/WS_ObjectBox.h"

void UWS_SoulRBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_ObjectBox, "ws_ObjectBox");
}

void UWS_SoulRBox::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	if (!Item)
	{
		return;
	}
	pData_Soul = Cast<UData_Soul>(Item);
	UpdateData();
}

void UWS_SoulRBox::UpdateData()
{
	const UData_Soul* Soul = pData_Soul.Get();
	// Returning here leaves the previous sprite and grade on the box.
	if (!Soul || !Soul->GetRow())
	{
		return;
	}
	// A sprite that does not load leaves the picture empty.
	if (!ws_ObjectBox->SetObjectSprite(Soul->GetUPaperSprite()))
	{
		// Without this a reused tile would keep the picture of the soul it showed before.
		ws_ObjectBox->SetObjectSprite(static_cast<UObject*>(nullptr));
	}
	ws_ObjectBox->SetGrade(Soul->GetObjectGrade());
}
