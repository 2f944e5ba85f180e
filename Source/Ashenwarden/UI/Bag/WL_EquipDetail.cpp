/*
 * Shows one equipment item over three tab pages and keeps the grade view, title, tab buttons and
 * arrows in step with it. SetEquipData is the entry point: it stores the item, hands it to the
 * grade view and the pages, then calls SetTab, which saves the tab and ends in UpdateData.
 * DataEquip_ and TabSelect_ are the state shared by these methods, so both must be set before
 * UpdateData draws. Tab taps come in through ClickTab, and the arrows come back through
 * SetEquipData with a neighbouring item.
 */
#include "Ashenwarden/UI/Bag/WL_EquipDetail.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Bag/EquipFamilies.h"
#include "Ashenwarden/UI/Bag/WS_EquipGradeView.h"
#include "Ashenwarden/UI/Bag/WS_EquipTabAwake.h"
#include "Ashenwarden/UI/Bag/WS_EquipTabLevelup.h"
#include "Ashenwarden/UI/Bag/WS_EquipTabUpgrade.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/SmallSharedWidgets.h"
#include "Ashenwarden/UI/UICommonDef.h"

namespace
{
	// The texts that depend on the equipment kind. A null Title marks a kind this popup has no
	// entry for; AwakenParam is never null, because UpdateData builds an FString from it without a
	// check.
	struct FKind
	{
		const TCHAR* Title = nullptr;
		const TCHAR* AwakenParam = TEXT("");
	};

	// Title and AwakenParam differ for treasures: TreasureRing is titled with the key "Ring" but
	// asks for its awaken content as "TreasureRing". Keep the two apart when adding a kind.
	FKind KindOf(EEquipType Type)
	{
		switch (Type)
		{
		case EEquipType::Weapon: return {TEXT("Weapon"), TEXT("Weapon")};
		case EEquipType::Accessory: return {TEXT("Accessory"), TEXT("Accessory")};
		case EEquipType::Class: return {TEXT("Class"), TEXT("Class")};
		case EEquipType::Belt: return {TEXT("Belt"), TEXT("Belt")};
		case EEquipType::Glove: return {TEXT("Glove"), TEXT("Glove")};
		case EEquipType::TreasureRing: return {TEXT("Ring"), TEXT("TreasureRing")};
		case EEquipType::TreasureNecklace: return {TEXT("Necklace"), TEXT("TreasureNecklace")};
		case EEquipType::TreasureEarring: return {TEXT("Earring"), TEXT("TreasureEarring")};
		default: return {};
		}
	}
}

// Must cover the same kinds as KindOf. A kind listed only there would show its title, but SetTab
// would store no tab for it and SetEquipData would open it on tab 0.
EMainMenuName UWL_EquipDetail::DetailPageOf(EEquipType Type)
{
	switch (Type)
	{
	case EEquipType::Weapon: return EMainMenuName::WeaponDetail;
	case EEquipType::Accessory: return EMainMenuName::AccessoryDetail;
	case EEquipType::Class: return EMainMenuName::ArmorDetail;
	case EEquipType::Belt: return EMainMenuName::BeltDetail;
	case EEquipType::Glove: return EMainMenuName::GloveDetail;
	case EEquipType::TreasureRing: return EMainMenuName::TreasureRingDetail;
	case EEquipType::TreasureNecklace: return EMainMenuName::TreasureNecklaceDetail;
	case EEquipType::TreasureEarring: return EMainMenuName::TreasureEarringDetail;
	default: return EMainMenuName::None;
	}
}

void UWL_EquipDetail::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Name, "txt_Name");
	B.Bind(ws_BtnTabA_Enhance, "ws_BtnTabA_Enhance");
	B.Bind(ws_BtnTabA_Upgrade, "ws_BtnTabA_Upgrade");
	B.Bind(ws_BtnTabA_Awake, "ws_BtnTabA_Awake");
	B.Bind(SizeBox_TabAwake, "SizeBox_TabAwake", false);
	B.Bind(btn_Back, "btn_Back");
	B.Bind(Button_Back, "Button_Back");
	// Not declared in this class; the member comes from a base class.
	B.Bind(canvas_Window, "canvas_Window");
	B.Bind(Overlay_0, "Overlay_0");
	B.Bind(ws_EquipGradeView, "ws_EquipGradeView");
	B.Bind(ws_BefoNextButton, "ws_BefoNextButton");
	B.Bind(WS_EquipTabLevelup2, "WS_EquipTabLevelup2");
	B.Bind(WS_EquipTabUpgrade2, "WS_EquipTabUpgrade2");
	B.Bind(WS_EquipTabAwake2, "WS_EquipTabAwake2");
	B.Bind(WidgetSwitcherPage, "WidgetSwitcherPage");
}

// UMG runs this once per widget, while NativeConstruct can run again when the widget is added
// again. Handlers added here are therefore not registered twice. The bound widgets are used
// without null checks, so the bindings must be resolved by now.
void UWL_EquipDetail::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Back->OnClicked.AddUObject(this, &UWL_EquipDetail::ButtonBack_Clicked);
	Button_Back->OnClicked.AddUObject(this, &UWL_EquipDetail::ButtonBack_Clicked);
	ws_BtnTabA_Enhance->btn_Button->OnClicked.AddUObject(this, &UWL_EquipDetail::ButtonTabEnhance_Clicked);
	ws_BtnTabA_Upgrade->btn_Button->OnClicked.AddUObject(this, &UWL_EquipDetail::ButtonTabUpgrade_Clicked);
	ws_BtnTabA_Awake->btn_Button->OnClicked.AddUObject(this, &UWL_EquipDetail::ButtonTabAwake_Clicked);
	ws_BefoNextButton->BefoOrNextDelegate.BindUObject(this, &UWL_EquipDetail::ButtonBefoOrNext_Clicked);
	ws_BefoNextButton->pTweenTarget = Overlay_0;
}

void UWL_EquipDetail::NativeConstruct()
{
	Super::NativeConstruct();
	Tween_Appear();
}

void UWL_EquipDetail::SetEquipData(UData_EquipBase* Item)
{
	if (!Item)
	{
		return;
	}
	const EMainMenuName Page = DetailPageOf(Item->GetEquipType());
	// The remembered tab is read before SetTab below writes the cursor again. A kind without a
	// detail page starts on tab 0.
	const int32 Tab = Page == EMainMenuName::None ? 0 : UUICommonDef::GetTapCursor(Page);
	// Must be stored before CheckBefoAndNext and SetTab, which both read the item from here and
	// not from a parameter.
	DataEquip_ = Item;
	ws_EquipGradeView->SetEquipData(Item);
	WS_EquipTabLevelup2->SetEquipData(Item, ws_EquipGradeView);
	WS_EquipTabUpgrade2->SetEquipData(Item, ws_EquipGradeView);
	WS_EquipTabAwake2->SetEquipData(Item, ws_EquipGradeView);
	ws_BtnTabA_Upgrade->SetVisibility(AwEquipFamilies::IsTreasure(Item->GetEquipType()) ? ESlateVisibility::Collapsed : ESlateVisibility::Visible);
	CheckBefoAndNext();
	ws_BtnTabA_Enhance->SetVisibility(ESlateVisibility::Visible);
	// The clamp keeps a stored cursor within the three pages: 5 opens page 2 and -1 opens page 0.
	// SetTab is called directly, not through ClickTab, so a new item is drawn even when the tab
	// number stays the same.
	SetTab(FMath::Clamp(Tab, 0, 2));
}

// Saves the tab under the kind of the current item, marks the one matching button and redraws.
// Without an item the tab still changes, but no cursor is written.
void UWL_EquipDetail::SetTab(int32 Tab)
{
	TabSelect_ = Tab;
	if (DataEquip_)
	{
		const EMainMenuName Page = DetailPageOf(DataEquip_->GetEquipType());
		if (Page != EMainMenuName::None)
		{
			UUICommonDef::SetTapCursor(Page, Tab);
		}
	}
	ws_BtnTabA_Enhance->SetSelect(Tab == 0);
	ws_BtnTabA_Upgrade->SetSelect(Tab == 1);
	ws_BtnTabA_Awake->SetSelect(Tab == 2);
	UpdateData();
}

// A tap on the tab already open is dropped, so it neither rewrites the cursor nor redraws the
// pages.
void UWL_EquipDetail::ClickTab(int32 Tab)
{
	if (TabSelect_ != Tab)
	{
		SetTab(Tab);
	}
}

void UWL_EquipDetail::UpdateData()
{
	if (const UData_EquipBase* Item = DataEquip_.Get())
	{
		const FKind Kind = KindOf(Item->GetEquipType());
		if (Kind.Title)
		{
			txt_Name->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
			txt_Name->SetText(UStringMgr::GetStringMenu(Kind.Title));
		}
		else
		{
			txt_Name->SetVisibility(ESlateVisibility::Collapsed);
		}
		// The grade view is shared by all three pages, so its draw type has to follow the tab on
		// each redraw.
		if (TabSelect_ == 2)
		{
			ws_EquipGradeView->SetDrawType(EEquipViewType::Awakening);
		}
		else if (TabSelect_ == 1)
		{
			ws_EquipGradeView->SetDrawType(EEquipViewType::Upgrade);
			// Runs before the upgrade page's UpdateData below, so that page redraws after its
			// count data was reset.
			WS_EquipTabUpgrade2->ResetCountData();
		}
		else
		{
			ws_EquipGradeView->SetDrawType(EEquipViewType::Default);
		}
	}
	// The tab number is used directly as the page index, so the switcher's children must stay in
	// the order level-up, upgrade, awaken.
	WidgetSwitcherPage->SetActiveWidgetIndex(TabSelect_);
	// All three pages are refreshed, not just the visible one.
	WS_EquipTabLevelup2->UpdateData();
	WS_EquipTabUpgrade2->UpdateData();
	WS_EquipTabAwake2->UpdateData();
	if (const UData_EquipBase* Item = DataEquip_.Get())
	{
		const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
		// Without player data the awaken content counts as closed and its tab is collapsed.
		const bool bAwaken = Data && Data->IsOpenContents(EOpenContent::EquipAwake, FString(KindOf(Item->GetEquipType()).AwakenParam));
		ws_BtnTabA_Awake->SetVisibility(bAwaken ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	}
}

// Each arrow is shown only when the family has an item on that side. For a kind without a title it
// returns early and leaves both arrows as they were.
void UWL_EquipDetail::CheckBefoAndNext()
{
	const UData_EquipBase* Item = DataEquip_.Get();
	if (!Item || KindOf(Item->GetEquipType()).Title == nullptr)
	{
		return;
	}
	ws_BefoNextButton->SetVisibility_BefoButton(AwEquipFamilies::GetBefore(Item) != nullptr);
	ws_BefoNextButton->SetVisibility_NextButton(AwEquipFamilies::GetNext(Item) != nullptr);
}

// Direction 0 steps back and any other value steps forward. At either end of the family the
// neighbour is null, which SetEquipData ignores, so the current item stays.
void UWL_EquipDetail::ButtonBefoOrNext_Clicked(int32 Direction)
{
	SetEquipData(Direction == 0 ? AwEquipFamilies::GetBefore(DataEquip_.Get()) : AwEquipFamilies::GetNext(DataEquip_.Get()));
}

void UWL_EquipDetail::ButtonBack_Clicked()
{
	Tween_Disappear();
}

// Does nothing while isLock is set; otherwise it leaves by the same tween as the back buttons.
void UWL_EquipDetail::Exit()
{
	if (!isLock)
	{
		Tween_Disappear();
	}
}

void UWL_EquipDetail::OnClose()
{
	Super::OnClose();
	BeforeWidget_UpdateData();
}

FString UWL_EquipDetail::DescribeForDump() const
{
	return DataEquip_ ? FString::Printf(TEXT("equipment detail %d, tab %d"), DataEquip_->GetID(), TabSelect_) : FString(TEXT("equipment detail (none)"));
}
