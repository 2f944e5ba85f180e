/*
 * Shows one sub-category as a selectable list entry and reports clicks on it. The list hands over
 * an item, whose number and name are copied and whose pointer gives the owner's selection.
 * SelectIndex is a copy of that selection, so a later change shows only after UpdateButtonState
 * runs or an item is set again. A click does not select anything by itself: it passes the number
 * to OnSubCategoryClicked.
 */
#include "Ashenwarden/UI/Store/WS_BtnTab_SubCategory.h"

#include "Ashenwarden/UI/Kit/WS_IconIndicate.h"
#include "Ashenwarden/UI/UITypes.h"

void UWS_BtnTab_SubCategory::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(Border_Frame, "Border_Frame");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(btn_Button, "btn_Button");
	B.Bind(ws_IconIndicate, "ws_IconIndicate");
}

void UWS_BtnTab_SubCategory::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// AddUnique keeps a repeated call from binding the same handler twice.
	btn_Button->OnClicked.AddUnique(this, &UWS_BtnTab_SubCategory::OnButtonClicked);
	btn_Button->OnReleased.AddUnique(this, &UWS_BtnTab_SubCategory::Button_Sound_Released);
	txt_Name->SetText(TabName);
}

void UWS_BtnTab_SubCategory::OnButtonClicked()
{
	OnSubCategoryClicked.ExecuteIfBound(ButtonIndex);
}

void UWS_BtnTab_SubCategory::Button_Sound_Released()
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
}

EIndicateMenuKind UWS_BtnTab_SubCategory::IndicateKindOf(EStoreKind Kind, int32 SubCategory)
{
	struct FDot
	{
		EStoreKind Kind;
		int32 SubCategory;
		EIndicateMenuKind Indicate;
	};
	// Both fields must match, as numbers repeat across kinds: Game 1 gives Store_Item_PVP, Package
	// 1 gives Store_Package_Growth, and Game 0 has no row and falls through to None.
	static constexpr FDot Dots[] = {
		{EStoreKind::Game, 1, EIndicateMenuKind::Store_Item_PVP},
		{EStoreKind::Game, 2, EIndicateMenuKind::Store_Item_WorldBoss},
		{EStoreKind::Game, 3, EIndicateMenuKind::Store_Item_Awaken},
		{EStoreKind::Package, 0, EIndicateMenuKind::Store_Package_Limited},
		{EStoreKind::Package, 1, EIndicateMenuKind::Store_Package_Growth},
		{EStoreKind::Package, 2, EIndicateMenuKind::Store_Package_Best},
	};
	for (const FDot& Dot : Dots)
	{
		if (Dot.Kind == Kind && Dot.SubCategory == SubCategory)
		{
			return Dot.Indicate;
		}
	}
	return EIndicateMenuKind::None;
}

void UWS_BtnTab_SubCategory::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(ListItemObject);
	UData_SubCategory* Data = Cast<UData_SubCategory>(ListItemObject);
	// Stored before the null check, so an item that is null or of another class also drops the
	// previous one.
	pData = Data;
	if (!Data)
	{
		return;
	}
	ButtonIndex = Data->ButtonIndex;
	TabName = Data->ButtonName;
	if (Data->pSelectIndex)
	{
		SelectIndex = *Data->pSelectIndex;
	}
	txt_Name->SetText(TabName);
	// Must follow the updates of ButtonIndex and SelectIndex, because IsSelected compares the two.
	ApplySelectLook();
	// Sub-categories without a red dot of their own leave the marker's kind as it was.
	const EIndicateMenuKind Indicate = IndicateKindOf(Data->StoreKind, Data->ButtonIndex);
	if (Indicate != EIndicateMenuKind::None)
	{
		ws_IconIndicate->SetIndicateMenuKind(Indicate);
	}
}

void UWS_BtnTab_SubCategory::UpdateButtonState()
{
	if (pData && pData->pSelectIndex)
	{
		SelectIndex = *pData->pSelectIndex;
	}
	ApplySelectLook();
}

void UWS_BtnTab_SubCategory::ApplySelectLook()
{
	const bool bSelected = IsSelected();
	// With UnselectFrameView set, the frame's visibility is left alone and an unselected entry
	// shows its frame in TextColorU; otherwise the frame is collapsed until selected.
	if (!UnselectFrameView)
	{
		Border_Frame->SetVisibility(bSelected ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	}
	txt_Name->SetColorAndOpacity(bSelected ? TextColorS : TextColorU);
	Border_Frame->SetBrushColor(bSelected ? FrameColor : TextColorU);
}

FString UWS_BtnTab_SubCategory::DescribeForDump() const
{
	return FString::Printf(TEXT("sub-category %d \"%s\"%s"), ButtonIndex, *TabName.ToString(), IsSelected() ? TEXT(", selected") : TEXT(""));
}
