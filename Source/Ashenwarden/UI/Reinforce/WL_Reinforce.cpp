/*
 * Keeps the growth menu's tab state and redraws the frame around its pages from it. A tab tap goes
 * through ButtonTab_Clicked to SetTab, which stores the choice, sets TabSelect_ and calls
 * UpdateData; ViewSkillPoint then sets up the header and the switcher turns to the page. TabFrames
 * supplies each tab's lock, help and money, so its row order, the tab buttons and the switcher
 * pages have to share one numbering. NativeOnInitialized binds the buttons, and NativeConstruct
 * applies the locks before it selects a tab.
 */
#include "Ashenwarden/UI/Reinforce/WL_Reinforce.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/AddAbility/WL_AddAbility.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_CoinCount.h"
#include "Ashenwarden/UI/MenuSlideTween.h"
#include "Ashenwarden/UI/Popup/WL_Explanation.h"
#include "Ashenwarden/UI/Reinforce/WS_Awaken.h"
#include "Ashenwarden/UI/Reinforce/WS_PassiveList.h"
#include "Ashenwarden/UI/Reinforce/WS_Skill.h"
#include "Ashenwarden/UI/Reinforce/WS_StatsList.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/UMG/BUITween.h"
#include "Engine/UMG/WidgetLayoutLibrary.h"

namespace
{
	// One row per tab, read by tab number: IsTabOpen uses Lock, ViewSkillPoint uses Help and
	// Money.
	struct FTabFrame
	{
		EOpenContent Lock;  // None: never locked
		EExplanationKind Help;
		EMoneyKind Money;
	};
	// The row's position is the tab number, so moving a row changes which button gets its lock and
	// money. The last row's None help and money are not read, because ViewSkillPoint takes its
	// other branch for HeroInfoTab.
	const FTabFrame TabFrames[UWL_Reinforce::TabCount] = {
		{EOpenContent::None, EExplanationKind::Character_Stat, EMoneyKind::GOLD},
		{EOpenContent::None, EExplanationKind::Character_Skill, EMoneyKind::AWAKENING_STONE},
		{EOpenContent::Passive, EExplanationKind::Character_Passive, EMoneyKind::SKILL_POINT},
		{EOpenContent::Advancement, EExplanationKind::Character_Advancement, EMoneyKind::ABRASIVE},
		{EOpenContent::Awaken, EExplanationKind::Character_Awaken, EMoneyKind::AWAKEN_STONE},
		{EOpenContent::None, EExplanationKind::None, EMoneyKind::None},
	};
	constexpr int32 HeroInfoTab = 5;
	constexpr int32 SkillsTab = 1;

	// Returned as stored, with no range or lock check; NativeConstruct passes it through IsTabOpen
	// before use.
	int32 StoredTab() { return UUICommonDef::GetTapCursor(EMainMenuName::Reinforce); }
}

bool UWL_Reinforce::IsTabOpen(int32 Tab)
{
	// Guards the table index below, and also makes a stored tab such as -1 or 6 count as closed,
	// so the menu falls back to tab 0.
	if (Tab < 0 || Tab >= TabCount)
	{
		return false;
	}
	if (TabFrames[Tab].Lock == EOpenContent::None)
	{
		return true;
	}
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// Without player data a tab that has a lock counts as closed, while tabs with Lock None have
	// already returned true.
	return PlayerData && PlayerData->IsOpenContents(TabFrames[Tab].Lock, FString());
}

void UWL_Reinforce::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_Back, "btn_Back");
	B.Bind(VerticalBox_0, "VerticalBox_0");
	B.Bind(ws_CoinCount, "ws_CoinCount");
	B.Bind(ws_BtnTypeA_PowerSavingMode, "ws_BtnTypeA_PowerSavingMode");
	B.Bind(Overlay_SkillAdd, "Overlay_SkillAdd");
	B.Bind(ws_BtnTypeA_SkillAdd, "ws_BtnTypeA_SkillAdd");
	B.Bind(WS_BtnExplanation, "WS_BtnExplanation");
	B.Bind(ws_BtnTabA_0, "ws_BtnTabA_0");
	B.Bind(ws_BtnTabA_1, "ws_BtnTabA_1");
	B.Bind(ws_BtnTabA_2, "ws_BtnTabA_2");
	B.Bind(ws_BtnTabA_3, "ws_BtnTabA_3");
	B.Bind(ws_BtnTabA_4, "ws_BtnTabA_4");
	B.Bind(ws_BtnTabA_5, "ws_BtnTabA_5");
	B.Bind(WS_Lock_2, "WS_Lock_2");
	B.Bind(WS_Lock_3, "WS_Lock_3");
	B.Bind(WS_Lock_4, "WS_Lock_4");
	B.Bind(ws_IconIndicate_2, "ws_IconIndicate_2");
	B.Bind(ws_IconIndicate_3, "ws_IconIndicate_3");
	B.Bind(ws_IconIndicate_4, "ws_IconIndicate_4");
	B.Bind(WidgetSwitcher_0, "WidgetSwitcher_0");
	B.Bind(WS_StatsList, "WS_StatsList");
	B.Bind(WS_Skill, "WS_Skill");
	B.Bind(WS_PassiveList, "WS_PassiveList");
	B.Bind(WS_Awaken, "WS_Awaken");
}

UWS_BtnTab* UWL_Reinforce::GetTabButton(int32 Tab) const
{
	// Reads the bound pointers at each call, so it is only useful once the bindings are filled in.
	// An index outside 0 to 5 gives null; the loops here stay within TabCount and use the result
	// unchecked.
	UWS_BtnTab* const Tabs[TabCount] = {ws_BtnTabA_0, ws_BtnTabA_1, ws_BtnTabA_2, ws_BtnTabA_3, ws_BtnTabA_4, ws_BtnTabA_5};
	return Tab >= 0 && Tab < TabCount ? Tabs[Tab] : nullptr;
}

void UWL_Reinforce::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	layerZOrder = UILayer::MenuScreen;
	btn_Back->OnClicked.AddUnique(this, &UWL_Reinforce::ButtonBack_Clicked);
	btn_Back->OnReleased.AddUnique(this, &UWL_Reinforce::Button_Sound_Released);
	ws_BtnTypeA_SkillAdd->OnClickDelegate.BindUObject(this, &UWL_Reinforce::BtnBSkillAddAbility_Clicked);
	ws_BtnTypeA_SkillAdd->SetDefaultColor(true);
	using FHandler = void (UWL_Reinforce::*)();
	// The click handlers take no argument, so each tab has its own small method that passes its
	// number on. Entry k has to be the handler of tab k.
	const FHandler Handlers[TabCount] = {&UWL_Reinforce::ButtonTab0_Clicked, &UWL_Reinforce::ButtonTab1_Clicked,
		&UWL_Reinforce::ButtonTab2_Clicked, &UWL_Reinforce::ButtonTab3_Clicked, &UWL_Reinforce::ButtonTab4_Clicked,
		&UWL_Reinforce::ButtonTab5_Clicked};
	for (int32 Tab = 0; Tab < TabCount; ++Tab)
	{
		GetTabButton(Tab)->btn_Button->OnClicked.AddUnique(this, Handlers[Tab]);
	}
	ws_BtnTypeA_PowerSavingMode->OnClickDelegate.BindUObject(this, &UWL_Reinforce::PowerSavingMode_Clicked);
	// All locks start hidden; NativeConstruct shows those whose content is still closed.
	for (UWidget* Lock : {WS_Lock_2.Get(), WS_Lock_3.Get(), WS_Lock_4.Get()})
	{
		Lock->SetVisibility(ESlateVisibility::Collapsed);
	}
}

void UWL_Reinforce::NativeConstruct()
{
	Super::NativeConstruct();
	UWidget* const Locks[] = {WS_Lock_2, WS_Lock_3, WS_Lock_4};
	UWidget* const Dots[] = {ws_IconIndicate_2, ws_IconIndicate_3, ws_IconIndicate_4};
	// Only tabs 2 to 4 have lock and dot widgets, hence the offset: tab 3 uses Locks[1] and
	// Dots[1]. A closed tab gets a disabled button, loses its dot and shows its lock, which takes
	// no touches itself.
	for (int32 Tab = 2; Tab <= 4; ++Tab)
	{
		if (!IsTabOpen(Tab))
		{
			GetTabButton(Tab)->SetIsEnabled(false);
			Dots[Tab - 2]->SetVisibility(ESlateVisibility::Collapsed);
			Locks[Tab - 2]->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		}
	}
	Tween_Appear();
	// A remembered tab that is locked now (a shortcut stored it) opens the first tab instead (the
	// locked page opened and could be used before its content was open).
	const int32 Tab = StoredTab();
	// For example, a stored 3 with Advancement still closed gives 0, and SetTab then stores that 0
	// in its place.
	SetTab(IsTabOpen(Tab) ? Tab : 0);
}

// Does not check the lock, so a caller has to know that the tab is open. TabSelect_ must be set
// before UpdateData, which picks both header and page from it.
void UWL_Reinforce::SetTab(int32 Tab)
{
	UUICommonDef::SetTapCursor(EMainMenuName::Reinforce, Tab);
	TabSelect_ = Tab;
	Overlay_SkillAdd->SetVisibility(Tab == SkillsTab ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	for (int32 Index = 0; Index < TabCount; ++Index)
	{
		GetTabButton(Index)->SetSelect(Index == Tab);
	}
	UpdateData();
}

void UWL_Reinforce::UpdateData()
{
	ViewSkillPoint();
	WidgetSwitcher_0->SetActiveWidgetIndex(TabSelect_);
}

// Anything other than ReflashAll redraws only the header and leaves the page switcher alone.
void UWL_Reinforce::UpdateData_Level(EUpdateData_Level Level)
{
	if (Level == EUpdateData_Level::ReflashAll)
	{
		UpdateData();
		return;
	}
	ViewSkillPoint();
}

void UWL_Reinforce::ViewSkillPoint()
{
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		// Guide groups count from 1 here: tab 0 reports group 1 and tab 5 reports group 6.
		PlayerData->GuideQuest_SetGroup(TabSelect_ + 1, 0);
	}
	// Tabs 0 to 4 take their counter and help from TabFrames and hide the power-saving button. The
	// hero info tab does the reverse, which is why the row for tab 5 needs no money or help.
	if (TabSelect_ >= 0 && TabSelect_ < HeroInfoTab)
	{
		ws_CoinCount->SetVisibility(ESlateVisibility::Visible);
		ws_CoinCount->SetMoneyKind(TabFrames[TabSelect_].Money, 0);
		WS_BtnExplanation->SetExplanationKind(TabFrames[TabSelect_].Help);
		ws_BtnTypeA_PowerSavingMode->SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	WS_BtnExplanation->SetVisibility(ESlateVisibility::Collapsed);
	ws_CoinCount->SetVisibility(ESlateVisibility::Collapsed);
	ws_BtnTypeA_PowerSavingMode->SetVisibility(ESlateVisibility::Visible);
}

void UWL_Reinforce::ButtonTab_Clicked(int32 Tab)
{
	// A tap on the tab already shown does nothing. The test sits here and not in SetTab because
	// NativeConstruct needs a full redraw even when TabSelect_ already holds the tab.
	if (TabSelect_ != Tab)
	{
		SetTab(Tab);
	}
}

void UWL_Reinforce::Button_Sound_Released()
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
}

void UWL_Reinforce::BtnBSkillAddAbility_Clicked(int32 ButtonIndex)
{
	// The added-ability screen on the skill set; a path that does not load makes nothing.
	if (UWL_AddAbility* Screen = Cast<UWL_AddAbility>(UUICommonDef::MakeUserWidget(GetWorld(), AddAbilityPath, UILayer::Default)))
	{
		Screen->SetAddAbilityType(EAddAbilityType::Skill);
	}
}

void UWL_Reinforce::PowerSavingMode_Clicked(int32 ButtonIndex)
{
	if (UWS_MainMenuC* Menu = UUICommonDef::GetMainMenuC())
	{
		Menu->Open_PowerSavingMode();
	}
	// Runs whether or not a main menu was found, and closes directly instead of going through
	// Tween_Disappear as the back button does.
	Close(true);
}

void UWL_Reinforce::Tween_Appear()
{
	AwMenuSlide::Appear(this, VerticalBox_0.Get(), TweenAnimHeightRatio_, AwMenuSlide::EHeight::SlateUnits);
}

// Uses the same box, ratio and height units as Tween_Appear; change them together so that the
// slide out mirrors the slide in.
void UWL_Reinforce::Tween_Disappear()
{
	AwMenuSlide::Disappear(this, VerticalBox_0.Get(), TweenAnimHeightRatio_, {.Units = AwMenuSlide::EHeight::SlateUnits});
}

void UWL_Reinforce::OnClose()
{
	UUICommonDef::MainMenuC_ResetTabCursor();
}
