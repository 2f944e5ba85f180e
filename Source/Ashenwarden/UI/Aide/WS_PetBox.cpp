/*
 * Draws one pet record as a list tile. The list hands over a record through
 * NativeOnListItemObjectSet, which stores it in pData_Pet and draws the sprite and the equipped
 * marks from it. Toggling goes through UWS_PetB, so the tile holds no equip state of its own.
 */
#include "Ashenwarden/UI/Aide/WS_PetBox.h"

#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Aide/WS_PetB.h"
#include "Ashenwarden/UI/UICommonDef.h"

void UWS_PetBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Back, "img_Back");
	B.Bind(img_Cursor, "img_Cursor");
	B.Bind(img_BoxFrame, "img_BoxFrame");
	B.Bind(img_Pet, "img_Pet");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_PetBox::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// A collapsed widget takes no input, so a press on the tile is left to the list that owns it.
	btn_Button->SetVisibility(ESlateVisibility::Collapsed);
	btn_Button->OnReleased.AddUObject(this, &UWS_PetBox::Button_Sound_Released);
}

void UWS_PetBox::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	if (!Item)
	{
		return;
	}
	pData_Pet = Cast<UData_Pet>(Item);
	UpdateData();
}

void UWS_PetBox::UpdateData()
{
	if (!pData_Pet)
	{
		return;
	}
	UUICommonDef::SetBrushFromAtlasInterface(img_Pet.Get(), pData_Pet->GetPetSprite(), true);
	ViewMarks();
}

// Needs a record: both callers check pData_Pet first. The state is read only when this runs, so
// equipping another pet does not change this tile's marks until it is drawn again.
void UWS_PetBox::ViewMarks()
{
	const bool bEquipped = pData_Pet->IsEquipping();
	img_Back->SetVisibility(bEquipped ? ESlateVisibility::Collapsed : ESlateVisibility::Visible);
	img_Cursor->SetVisibility(bEquipped ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	img_BoxFrame->SetVisibility(bEquipped ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
}

void UWS_PetBox::Button_Clicked()
{
	if (!pData_Pet)
	{
		return;
	}
	// Toggled through the idle sync, not on the record alone: the server would never learn of the
	// change and the next login would bring the old pet back. No toast.
	UWS_PetB::ToggleEquipAndSync(pData_Pet->GetID(), false);
	ViewMarks();
}

void UWS_PetBox::Button_Sound_Released()
{
	if (UTableManager* Tables = UTableManager::_Instance.Get())
	{
		Tables->PlaySound2D(FName(TEXT("UI_BtnClick")));
	}
}

FString UWS_PetBox::DescribeForDump() const
{
	if (!pData_Pet)
	{
		return TEXT("pet tile (none)");
	}
	return FString::Printf(TEXT("pet tile %d%s"), pData_Pet->GetID(), pData_Pet->IsEquipping() ? TEXT(" equipped") : TEXT(""));
}
