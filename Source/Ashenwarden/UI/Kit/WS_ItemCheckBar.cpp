/*
 * Drives a row whose only state is bChecked. Initialisation collapses the optional parts and binds
 * the button, and each click then runs Button_Clicked, which passes the new state to the single
 * handler in OnCheckChanged.
 */
#include "Ashenwarden/UI/Kit/WS_ItemCheckBar.h"

void UWS_ItemCheckBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Back, "img_Back");
	B.Bind(img_Item, "img_Item");
	B.Bind(img_Check, "img_Check");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(txt_Exp_0, "txt_Exp_0");
	B.Bind(txt_Exp_1, "txt_Exp_1");
	B.Bind(SizeBox_img, "SizeBox_img");
	B.Bind(HorizontalBox_Left, "HorizontalBox_Left");
	B.Bind(HorizontalBox_Right, "HorizontalBox_Right");
	B.Bind(Overlay_CheckBox, "Overlay_CheckBox");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_ItemCheckBar::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	for (UWidget* Part : {static_cast<UWidget*>(SizeBox_img.Get()), static_cast<UWidget*>(txt_Name.Get()), static_cast<UWidget*>(txt_Exp_0.Get()),
			 static_cast<UWidget*>(txt_Exp_1.Get()), static_cast<UWidget*>(Overlay_CheckBox.Get())})
	{
		Part->SetVisibility(ESlateVisibility::Collapsed);
	}
	// Drops a handler bound earlier, so an owner that binds before initialisation is not called.
	OnCheckChanged.Unbind();
	btn_Button->OnClicked.AddDynamic(this, &UWS_ItemCheckBar::Button_Clicked);
}

void UWS_ItemCheckBar::NativeConstruct()
{
	Super::NativeConstruct();
}

void UWS_ItemCheckBar::Button_Clicked()
{
	bChecked = !bChecked;
	// The handler runs before the mark is redrawn, and bChecked is read again below, so a handler
	// that sets bChecked back also decides what the mark shows.
	OnCheckChanged.ExecuteIfBound(bChecked);
	img_Check->SetVisibility(bChecked ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Hidden);
}

FString UWS_ItemCheckBar::DescribeForDump() const
{
	return FString::Printf(TEXT("item check bar %s"), bChecked ? TEXT("checked") : TEXT("unchecked"));
}
