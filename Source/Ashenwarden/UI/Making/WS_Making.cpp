/*
 * Lists the rune recipes taken from the crafting controller and keeps track of the chosen sub-tab.
 * NativeConstruct reads the remembered tab and ends in UpdateData, which rebuilds the list and
 * always brings up the rune page. The player's tab choice lives in the shared tab cursor, so it
 * outlasts this widget.
 */
#include "Ashenwarden/UI/Making/WS_Making.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Making.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/UICommonDef.h"

void UWS_Making::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_BtnTabB_Rune, "ws_BtnTabB_Rune");
	B.Bind(ws_BtnTabB_Item, "ws_BtnTabB_Item");
	B.Bind(ListView_Item, "ListView_Item");
	B.Bind(ListView_Rune, "ListView_Rune");
	B.Bind(WidgetSwitcher_0, "WidgetSwitcher_0");
	B.Bind(Overlay_Rune, "Overlay_Rune");
	B.Bind(Overlay_Item, "Overlay_Item");
}

void UWS_Making::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ws_BtnTabB_Rune->btn_Button->OnClicked.AddUObject(this, &UWS_Making::ButtonTab0_Clicked);
	Overlay_Item->SetVisibility(ESlateVisibility::Collapsed);
}

void UWS_Making::NativeConstruct()
{
	Super::NativeConstruct();
	ListView_Item->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	ListView_Rune->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	const int32 Tab = UUICommonDef::GetTapCursor(EMainMenuName::Making);
	UUICommonDef::SetTapCursor(EMainMenuName::Making, Tab);
	TabIndex_ = Tab;
	MarkTabs(Tab);
	// Comes last because it sets TabIndex_ back to 0 and fills the page.
	UpdateData();
}

// Marks at most one button; a value other than 0 or 1 leaves both unselected.
void UWS_Making::MarkTabs(int32 Tab)
{
	ws_BtnTabB_Rune->SetSelect(Tab == 0);
	ws_BtnTabB_Item->SetSelect(Tab == 1);
}

void UWS_Making::UpdateData()
{
	TabIndex_ = 0;
	const UClientDataManager* Client = UClientDataManager::_Instance.Get();
	// A missing manager or controller gives an empty array and is handled like having no recipes.
	const TArray<UData_Making*> Recipes = Client && Client->CtrlMaking ? Client->CtrlMaking->GetDataMakings(ECraftKind::Rune) : TArray<UData_Making*>();
	// Cleared even when there is nothing to add, because SetListItems is skipped for an empty
	// array and the old rows would otherwise remain.
	ListView_Rune->ClearListItems();
	ListView_Rune->RegenerateAllEntries();
	if (!Recipes.IsEmpty())
	{
		ListView_Rune->SetListItems(Recipes);
	}
	WidgetSwitcher_0->SetActiveWidgetIndex(TabIndex_);
}

void UWS_Making::ButtonTab0_Clicked()
{
	// A tap on the tab already recorded does nothing, which spares a rebuild of the list.
	if (TabIndex_ == 0)
	{
		return;
	}
	UUICommonDef::SetTapCursor(EMainMenuName::Making, 0);
	TabIndex_ = 0;
	MarkTabs(0);
	UpdateData();
}

void UWS_Making::ButtonTab1_Clicked()
{
	if (TabIndex_ == 1)
	{
		return;
	}
	UUICommonDef::SetTapCursor(EMainMenuName::Making, 1);
	TabIndex_ = 1;
	MarkTabs(1);
	UpdateData();
}

FString UWS_Making::DescribeForDump() const
{
	FString Recipes;
	// Walks the list view's own items, so the ids printed are the ones last put on the page.
	for (int32 Index = 0; Index < ListView_Rune->GetNumItems(); ++Index)
	{
		if (const UData_Making* Recipe = Cast<UData_Making>(ListView_Rune->GetItemAt(Index)))
		{
			Recipes += FString::Printf(TEXT(" %d"), Recipe->GetID());
		}
	}
	return FString::Printf(TEXT("crafting page: tab %d (rune page), rune recipes:%s"), TabIndex_, Recipes.IsEmpty() ? TEXT(" none") : *Recipes);
}
