/*
 * Draws one recipe per row and turns presses into a craft request or a way to obtain a material.
 * The list hands a row its recipe through NativeOnListItemObjectSet, and UpdateData draws it then,
 * on a timer and after material taps that lead somewhere. The base class runs this whole flow and
 * reaches the material widgets only through virtual methods, so a variant supplies its widgets,
 * their drawing and any extra routes. Held amounts are read afresh at each redraw and not stored
 * in the row.
 */
#include "Ashenwarden/UI/Making/WS_MakingListBar.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Making/WL_CraftItemDetail.h"
#include "Ashenwarden/UI/Making/WS_ItemViewBox.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	void PlayClick()
	{
		if (UTableManager* Tables = UTableManager::_Instance.Get())
		{
			Tables->PlaySound2D(FName(TEXT("UI_BtnClick")));
		}
	}

	int64 HeldOf(int32 ItemID)
	{
		QVUnitCount Held(int64(0));
		if (const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get())
		{
			Data->Item_GetCount(Held, ItemID);
		}
		// Converts by saturation, so a count too large for 64 bits stays at the limit instead of
		// wrapping round.
		return Held.ToInt64Saturated();
	}
}

void UWS_MakingListBarBase::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_ItemViewBox_Making, "ws_ItemViewBox_Making");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(txt_Exp, "txt_Exp");
	B.Bind(ws_BtnTypeA_Make, "ws_BtnTypeA_Make");
	B.Bind(Overlay_Condition, "Overlay_Condition");
	B.Bind(Txt_Condition, "Txt_Condition");
}

void UWS_MakingListBarBase::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ws_BtnTypeA_Make->OnClickDelegate.BindUObject(this, &UWS_MakingListBarBase::BtnMake_Clicked);
	// The click event carries no index, so each material has its own handler. The table's order
	// must match the material indices, or a tap would open the wrong material.
	void (UWS_MakingListBarBase::*const Handlers[MaterialCount])() = {&UWS_MakingListBarBase::Button_Clicked_ItemViewBox_0,
		&UWS_MakingListBarBase::Button_Clicked_ItemViewBox_1, &UWS_MakingListBarBase::Button_Clicked_ItemViewBox_2,
		&UWS_MakingListBarBase::Button_Clicked_ItemViewBox_3, &UWS_MakingListBarBase::Button_Clicked_ItemViewBox_4};
	for (int32 Index = 0; Index < MaterialCount; ++Index)
	{
		// A variant may return null for an index; that slot is then skipped here and in
		// UpdateData.
		if (UButton* Button = MaterialButton(Index))
		{
			Button->OnClicked.AddUObject(this, Handlers[Index]);
		}
		if (UWidget* Widget = MaterialWidget(Index))
		{
			// Material slots stay hidden until UpdateData finds a material for them.
			Widget->SetVisibility(ESlateVisibility::Collapsed);
		}
	}
	SetVisibility(ESlateVisibility::Visible);
}

void UWS_MakingListBarBase::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	// A null item keeps the recipe the row already has.
	if (!Item)
	{
		return;
	}
	// An item of another class makes the recipe null, and UpdateData then returns without touching
	// what is drawn.
	Data_Making = Cast<UData_Making>(Item);
	UpdateData();
}

void UWS_MakingListBarBase::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	DeltaTime += InDeltaTime;
	if (DeltaTime > RedrawPeriod)
	{
		// The surplus is dropped rather than carried over: with ticks of 0.4 s the sum reaches 1.2
		// on the third, the row redraws and counting restarts from 0.
		DeltaTime = 0.f;
		UpdateData();
	}
}

void UWS_MakingListBarBase::UpdateData()
{
	const UData_Making* Recipe = Data_Making.Get();
	if (!Recipe)
	{
		return;
	}
	ws_ItemViewBox_Making->SetItem(Recipe->GetItemID());
	txt_Name->SetText(Recipe->GetFTextName());
	txt_Exp->SetText(Recipe->GetFTextExp1());
	for (int32 Index = 0; Index < MaterialCount; ++Index)
	{
		UWidget* Widget = MaterialWidget(Index);
		if (!Widget)
		{
			continue;
		}
		const int32 ItemID = Recipe->GetNeedItemID(Index);
		// An id of 0 marks an unused slot. It must be collapsed explicitly because list views
		// reuse row widgets, and the previous recipe may have filled it. Later slots are still
		// checked.
		if (ItemID == 0)
		{
			Widget->SetVisibility(ESlateVisibility::Collapsed);
			continue;
		}
		ShowMaterial(Index, ItemID, Recipe->GetNeedItem_NeedCount(Index), HeldOf(ItemID));
		Widget->SetVisibility(ESlateVisibility::Visible);
	}
	// True means the recipe's condition is met, so the lock overlay goes away.
	if (Recipe->IsCondition())
	{
		Overlay_Condition->SetVisibility(ESlateVisibility::Collapsed);
	}
	else
	{
		Overlay_Condition->SetVisibility(ESlateVisibility::Visible);
		Txt_Condition->SetText(Recipe->GetFTextCondition());
	}
	ws_BtnTypeA_Make->SetDefaultColor(Recipe->CanCraft());
}

void UWS_MakingListBarBase::Button_Sound_Released()
{
	PlayClick();
}

void UWS_MakingListBarBase::BtnMake_Clicked(int32 Index)
{
	UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	// While an idle sync is queued the press does nothing at all (not even its sound).
	if (!Data || !Data->CanSendIdleSync())
	{
		return;
	}
	PlayClick();
	// Asked again at the press, because the button's tint may date from a redraw up to about a
	// second ago. The click sounds even if the recipe cannot be crafted.
	if (Data_Making && Data_Making->CanCraft())
	{
		Data->SendCraft(Data_Making->GetID());
	}
}

void UWS_MakingListBarBase::OpenMaterialSource(int32 BootyID, int64 NeedCount)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!UI)
	{
		return;
	}
	// The widget that GetWidget returns here is passed on as the opener; without a popup history
	// it is null.
	UBaseUIWidget* Opener = UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
	if (UWL_CraftItemDetail* Popup = Cast<UWL_CraftItemDetail>(UI->MakeDefaultWidget(UWL_CraftItemDetail::GetResourcePath(), Opener, 0)))
	{
		// Set after the popup is made, since its own initialisation sets a starting price that
		// this call replaces.
		Popup->SetBootyItemID(BootyID, NeedCount);
	}
}

// Looks up the tapped material's category in the item table and routes by it. Recipes of the Item
// kind ignore material taps, and an id without a table row ends the tap quietly.
void UWS_MakingListBarBase::Button_Clicked(int32 Index)
{
	const UData_Making* Recipe = Data_Making.Get();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Recipe || Recipe->GetMakingKind() == ECraftKind::Item || !Tables)
	{
		return;
	}
	const int32 ItemID = Recipe->GetNeedItemID(Index);
	const FItemRow* Row = Tables->ItemTable_Find(ItemID);
	if (!Row)
	{
		return;
	}
	if (Row->Category == EItemCategory::BOOTY)
	{
		OpenMaterialSource(ItemID, Recipe->GetNeedItem_NeedCount(Index));
	}
	else if (!RouteOtherMaterial(Row->Category))
	{
		// The base route returns false, so in a variant that does not override it a material other
		// than booty neither opens anything nor redraws.
		return;
	}
	UpdateData();
}

FString UWS_MakingListBarBase::DescribeForDump() const
{
	const UData_Making* Recipe = Data_Making.Get();
	if (!Recipe)
	{
		return TEXT("crafting row (none)");
	}
	FString Text = FString::Printf(TEXT("crafting row %d makes %d \"%s\""), Recipe->GetID(), Recipe->GetItemID(), *txt_Name->GetText().ToString());
	for (int32 Index = 0; Index < MaterialCount; ++Index)
	{
		const UWidget* Widget = MaterialWidget(Index);
		// Collapsed slots are left out, so the text follows the last redraw, while the craftable
		// state at the end is asked afresh.
		if (Widget && Widget->IsVisible())
		{
			DescribeMaterial(Index, Text);
		}
	}
	if (Overlay_Condition->IsVisible())
	{
		Text += FString::Printf(TEXT(", locked \"%s\""), *Txt_Condition->GetText().ToString());
	}
	Text += Recipe->CanCraft() ? TEXT(", can craft") : TEXT(", cannot craft");
	return Text;
}

// ---------------------------------------------------------------------------------------------

void UWS_MakingListBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_ItemViewBox_Source_0, "ws_ItemViewBox_Source_0");
	B.Bind(ws_ItemViewBox_Source_1, "ws_ItemViewBox_Source_1");
	B.Bind(ws_ItemViewBox_Source_2, "ws_ItemViewBox_Source_2");
	B.Bind(ws_ItemViewBox_Source_3, "ws_ItemViewBox_Source_3");
	B.Bind(ws_ItemViewBox_Source_4, "ws_ItemViewBox_Source_4");
}

void UWS_MakingListBar::NativeOnInitialized()
{
	// Must be filled before the base call: the base loop reaches the boxes through MaterialButton
	// and MaterialWidget, which read this array. With it empty, no box would get its click handler
	// or start collapsed.
	arrayItem = {ws_ItemViewBox_Source_0, ws_ItemViewBox_Source_1, ws_ItemViewBox_Source_2, ws_ItemViewBox_Source_3, ws_ItemViewBox_Source_4};
	Super::NativeOnInitialized();
}

UWidget* UWS_MakingListBar::MaterialWidget(int32 Index) const
{
	return arrayItem.IsValidIndex(Index) ? arrayItem[Index].Get() : nullptr;
}

UButton* UWS_MakingListBar::MaterialButton(int32 Index) const
{
	// Checks the box itself as well as the range, since the button is read through it.
	return arrayItem.IsValidIndex(Index) && arrayItem[Index] ? arrayItem[Index]->Button.Get() : nullptr;
}

void UWS_MakingListBar::ShowMaterial(int32 Index, int32 ItemID, int64 NeedCount, int64 HeldCount)
{
	// Indexes without a check, relying on the base class to call this only after MaterialWidget
	// returned a widget for the same index. DescribeMaterial relies on the same rule.
	arrayItem[Index]->SetItem(ItemID);
	arrayItem[Index]->SetCount(NeedCount, HeldCount);
}

void UWS_MakingListBar::DescribeMaterial(int32 Index, FString& Out) const
{
	// Prints the count text as drawn, so a held amount above the display cap appears capped here
	// too.
	Out += FString::Printf(TEXT(", %d %s"), arrayItem[Index]->GetItemID(), *arrayItem[Index]->txt_Count->GetText().ToString());
}
