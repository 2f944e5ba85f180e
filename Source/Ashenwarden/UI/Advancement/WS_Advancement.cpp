/*
 * Drives the advancement panel's tab pages and the list page with its header. UWS_Advancement
 * keeps CurrentTab and the page switcher in step. UWS_AdvancementList reads its steps from the
 * advancement controller whenever it is constructed, fills the rows and header and scrolls to the
 * step of interest. Its two buttons open other screens by different routes: the added-ability
 * screen directly, the class screen through the UI manager with an opener from the popup history.
 */
#include "Ashenwarden/UI/Advancement/WS_Advancement.h"
#include "Ashenwarden/UI/AddAbility/WL_AddAbility.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Advancement.h"
#include "Ashenwarden/UI/Controller/Data_Advancement.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"

void UWS_Advancement::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_BtnTabB_0, "ws_BtnTabB_0");
	B.Bind(ws_BtnTabB_1, "ws_BtnTabB_1");
	B.Bind(WidgetSwitcher_0, "WidgetSwitcher_0");
}

void UWS_Advancement::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Bound here because this runs once per widget, while NativeConstruct can run again and would
	// add the same handler a second time.
	ws_BtnTabB_0->btn_Button->OnClicked.AddUObject(this, &UWS_Advancement::ButtonTab0_Clicked);
	ws_BtnTabB_1->btn_Button->OnClicked.AddUObject(this, &UWS_Advancement::ButtonTab1_Clicked);
}

void UWS_Advancement::NativeConstruct()
{
	Super::NativeConstruct();
	// A widget can be constructed again with its old state, so both the field and the switcher are
	// put back to the first page.
	CurrentTab = 0;
	WidgetSwitcher_0->SetActiveWidgetIndex(0);
}

void UWS_Advancement::ButtonTab0_Clicked()
{
	// A press on the tab already shown changes nothing. CurrentTab and the switcher's index are
	// written together so that this test stays true to what is on screen.
	if (CurrentTab != 0)
	{
		CurrentTab = 0;
		WidgetSwitcher_0->SetActiveWidgetIndex(0);
	}
}

// ---------------------------------------------------------------------------------------------

namespace
{
	// Looked up at each use instead of kept, so a missing manager or controller shows up as null,
	// which the caller must test.
	UCtrl_Advancement* Ladder()
	{
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		return Client ? Client->CtrlAdvancement.Get() : nullptr;
	}
}

void UWS_AdvancementList::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_currAdvancement, "img_currAdvancement");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(ws_BtnTypeA_AddAbility, "ws_BtnTypeA_AddAbility");
	B.Bind(ws_BtnTypeA_Class, "ws_BtnTypeA_Class");
	B.Bind(ListView_Advancement, "ListView_Advancement");
}

void UWS_AdvancementList::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ws_BtnTypeA_AddAbility->OnClickedDelegate.BindUObject(this, &UWS_AdvancementList::BtnAddAbility_Clicked);
	ws_BtnTypeA_AddAbility->SetDefaultColor(true);
	ws_BtnTypeA_Class->OnClickedDelegate.BindUObject(this, &UWS_AdvancementList::BtnClass_Clicked);
	ws_BtnTypeA_Class->SetDefaultColor(true);
}

void UWS_AdvancementList::NativeConstruct()
{
	Super::NativeConstruct();
	ListView_Advancement->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	UpdateData();
}

// Returns a wish, not a checked index. With the challengeable step at index 1 it gives 2; with
// that step last of three it gives 3, past the end, so the caller has to test it. Null entries are
// skipped, and an empty list gives 1.
int32 UWS_AdvancementList::ScrollTarget(const TArray<UData_Advancement*>& Steps)
{
	for (int32 Index = 0; Index < Steps.Num(); ++Index)
	{
		if (Steps[Index] && Steps[Index]->GetState() == EAdvancementStat::Challenge)
		{
			return Index + 1;
		}
	}
	return 1;
}

void UWS_AdvancementList::UpdateData()
{
	// Emptied before the controller is looked up, so without one the list shows no rows instead of
	// those of an earlier fill.
	ListView_Advancement->ClearListItems();
	ListView_Advancement->RegenerateAllEntries();
	UCtrl_Advancement* Ctrl = Ladder();
	if (!Ctrl)
	{
		return;
	}
	const TArray<UData_Advancement*> Steps = Ctrl->GetDataAdvancementAll();
	ListView_Advancement->SetListItems(Steps);
	const UData_Advancement* Current = Ctrl->GetCurrentAdvancement();
	// The rows are already in place at this point; without a current step only the header and the
	// scrolling are left out.
	if (!Current)
	{
		return;
	}
	UUICommonDef::SetBrushFromAtlasInterface(img_currAdvancement.Get(), Current->GetUPaperSprite(), true);
	txt_Name->SetText(Current->GetFTextName(false));
	const int32 Target = ScrollTarget(Steps);
	// Drops a target past the end, as with a single step, where the fallback 1 is not a valid
	// index; the list then keeps its position.
	if (Steps.IsValidIndex(Target))
	{
		ListView_Advancement->ScrollIndexIntoView(Target);
	}
}

void UWS_AdvancementList::BtnAddAbility_Clicked(int32 ButtonIndex)
{
	// The added-ability screen on the advancement set, made outside the popup history at its own
	// z-order; a path that does not load shows nothing.
	UWL_AddAbility* Screen = Cast<UWL_AddAbility>(UUICommonDef::MakeUserWidget(GetWorld(), AddAbilityPath, AddAbilityZOrder));
	if (!Screen)
	{
		UE_LOG(LogAshenwarden, Log, TEXT("Advancement: the added-ability screen is not available"));
		return;
	}
	// The same screen can show more than one set, so it is told which one as soon as it exists.
	Screen->SetAddAbilityType(EAddAbilityType::Advancement);
}

void UWS_AdvancementList::BtnClass_Clicked(int32 ButtonIndex)
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		// The opener comes from the popup history and is null when there is no history; without a
		// UI manager the press does nothing.
		UI->MakeDefaultWidget(ClassScreenPath, UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr, 0);
	}
}

FString UWS_AdvancementList::DescribeForDump() const
{
	// The step count is read from the list widget, so it tells what was filled in, and is 0 when
	// no controller was found.
	return FString::Printf(TEXT("advancement list: \"%s\", %d steps"), *txt_Name->GetText().ToString(), ListView_Advancement->GetNumItems());
}
