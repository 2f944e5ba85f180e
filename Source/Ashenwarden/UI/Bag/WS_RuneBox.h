// The two small views of one rune record:
//   - UWS_RuneBox: the rune's icon and "Lv.%d" level; its button stays collapsed.
//   - UWS_RuneListBar: a row of the rune list: a rune box, the name (yellow while the rune is the
//     one the rune page shows, white otherwise) and the selection highlight.
// Both are list entries and can be fed directly; neither handles clicks (the list reports them).
// Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Data_Rune.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UWS_RuneBox : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_RuneBox, UUserWidget)

public:
	TObjectPtr<UImage> img_Back;
	TObjectPtr<UImage> img_Cursor;
	TObjectPtr<UImage> img_Rune;
	TObjectPtr<UTextBlock> txt_Level;
	TObjectPtr<UButton> btn_Button;
	TObjectPtr<UData_Rune> pData_Rune;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeOnListItemObjectSet(UObject* Item) override;
	void SetRuneData(UData_Rune* Rune);
	void UpdateData();
	FString DescribeForDump() const override;
};

class UWS_RuneListBar : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_RuneListBar, UUserWidget)

public:
	static inline const FLinearColor SelectedColor = FLinearColor(1.f, 1.f, 0.f, 1.f);

	TObjectPtr<UWS_RuneBox> ws_RuneBox;
	TObjectPtr<UOverlay> Overlay_Select;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UData_Rune> pData_Rune;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnListItemObjectSet(UObject* Item) override;
	void UpdateData();
	FString DescribeForDump() const override;
};
