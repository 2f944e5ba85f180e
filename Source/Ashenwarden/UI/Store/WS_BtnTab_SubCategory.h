// The store's sub-category row: UData_SubCategory is one sub-category of a store kind as a list item
// (its number, its name and the owner's selected number it points at), UWS_BtnTab_SubCategory the
// pooled list entry that shows it: selected when its number is the owner's selection, a red dot for
// the game and package sub-categories that have one, and a click reported with its number.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Engine/Core/Math.h"
#include "Engine/Object/DelegateMacros.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UWS_IconIndicate;

class UData_SubCategory : public UObject
{
	AW_CLASS(UData_SubCategory, UObject)

public:
	// The sub-category number (the shop row's nSubCategory).
	int32 ButtonIndex = 0;
	FText ButtonName;
	EStoreKind StoreKind = EStoreKind::None;
	// The owner's selected sub-category number: read, never written, by the button.
	const int32* pSelectIndex = nullptr;
};

DECLARE_DELEGATE_OneParam(FOnSubCategoryClicked, int32);

class UWS_BtnTab_SubCategory : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_BtnTab_SubCategory, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Store/WS_BtnTab_SubCategory.WS_BtnTab_SubCategory_C'");

	TObjectPtr<UBorder> Border_Frame;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UButton> btn_Button;
	TObjectPtr<UWS_IconIndicate> ws_IconIndicate;

	FText TabName;
	int32 ButtonIndex = 0;
	FLinearColor TextColorS = FLinearColor(1.f, 0.85f, 0.3f, 1.f);
	FLinearColor TextColorU = FLinearColor(0.6f, 0.6f, 0.6f, 1.f);
	FLinearColor FrameColor = FLinearColor(1.f, 0.85f, 0.3f, 1.f);
	bool UnselectFrameView = false;
	AW_REFLECT_DERIVED(UUserWidget, TabName, ButtonIndex, TextColorS, TextColorU, FrameColor, UnselectFrameView)

	TObjectPtr<UData_SubCategory> pData;
	int32 SelectIndex = 0;
	FOnSubCategoryClicked OnSubCategoryClicked;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeOnListItemObjectSet(UObject* ListItemObject) override;

	void OnButtonClicked();
	void Button_Sound_Released();
	// Re-reads the owner's selection and shows it.
	void UpdateButtonState();
	bool IsSelected() const { return SelectIndex == ButtonIndex; }
	// The red dot of a sub-category; None where it has none.
	static EIndicateMenuKind IndicateKindOf(EStoreKind Kind, int32 SubCategory);

	FString DescribeForDump() const override;

private:
	void ApplySelectLook();
};
