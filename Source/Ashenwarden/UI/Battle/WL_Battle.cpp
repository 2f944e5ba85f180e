/*
 * Drives a three-page menu in which every change of page ends in SetTab. Construction starts the
 * slide-in and applies the remembered tab, while the tab buttons pass through ClickTab, which
 * drops a press on the current tab. SetTab stores the tab in the shared cursor and in TabSelect_,
 * and UpdateData then reads TabSelect_ to set the guide quest group, the counters and the switcher
 * page. The back button only starts the slide down; the tween's completion callback closes the
 * menu.
 */
#include "Ashenwarden/UI/Battle/WL_Battle.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Battle/WS_BattleDungeon.h"
#include "Ashenwarden/UI/Battle/WS_BattleRaid.h"
#include "Ashenwarden/UI/Battle/WS_BattleStory.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/UMG/BUITween.h"
#include "Engine/UMG/WidgetLayoutLibrary.h"

void UWL_Battle::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_Back, "btn_Back");
	B.Bind(ws_CoinCount_0, "ws_CoinCount_0");
	B.Bind(ws_CoinCount_1, "ws_CoinCount_1");
	B.Bind(VerticalBox_0, "VerticalBox_0");
	B.Bind(ws_BtnTabA_0, "ws_BtnTabA_0");
	B.Bind(ws_BtnTabA_1, "ws_BtnTabA_1");
	B.Bind(ws_BtnTabA_2, "ws_BtnTabA_2");
	B.Bind(ws_BattleStory, "ws_BattleStory");
	B.Bind(ws_BattleGrow, "ws_BattleGrow");
	B.Bind(ws_BattleDungeon, "ws_BattleDungeon");
	B.Bind(WidgetSwitcher_0, "WidgetSwitcher_0");
}

void UWL_Battle::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->pBattleUI = this;
	}
	btn_Back->OnClicked.AddUObject(this, &UWL_Battle::ButtonBack_Clicked);
	ws_BtnTabA_0->btn_Button->OnClicked.AddUObject(this, &UWL_Battle::ButtonTab0_Clicked);
	ws_BtnTabA_1->btn_Button->OnClicked.AddUObject(this, &UWL_Battle::ButtonTab1_Clicked);
	ws_BtnTabA_2->btn_Button->OnClicked.AddUObject(this, &UWL_Battle::ButtonTab2_Clicked);
}

void UWL_Battle::NativeConstruct()
{
	Super::NativeConstruct();
	ws_BattleStory->ParentWidget_ = this;
	ws_BattleGrow->pParentWidget = this;
	Tween_Appear();
	SetTab(UUICommonDef::GetTapCursor(EMainMenuName::Battle));
}

void UWL_Battle::NativeDestruct()
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		// Another menu may have registered itself since this one was initialised; the test keeps
		// its pointer from being wiped by the older menu's destruction.
		if (UI->pBattleUI.Get() == this)
		{
			UI->pBattleUI = nullptr;
		}
	}
	Super::NativeDestruct();
}

void UWL_Battle::ClickTab(int32 Tab)
{
	if (TabSelect_ != Tab)
	{
		SetTab(Tab);
	}
}

void UWL_Battle::SetTab(int32 Tab)
{
	// A remembered tab outside the three (another screen's wrong write) shows the story (the switcher
	// had no such page and the menu opened blank).
	if (Tab < 0 || Tab >= NumTabs)
	{
		Tab = StoryTab;
	}
	UUICommonDef::SetTapCursor(EMainMenuName::Battle, Tab);
	// Must be set before UpdateData below, which takes no argument and picks the page from this
	// field.
	TabSelect_ = Tab;
	ws_BtnTabA_0->SetSelect(Tab == StoryTab);
	ws_BtnTabA_1->SetSelect(Tab == RaidTab);
	ws_BtnTabA_2->SetSelect(Tab == DungeonTab);
	UpdateData();
}

void UWL_Battle::UpdateData()
{
	ViewSkillPoint();
	WidgetSwitcher_0->SetActiveWidgetIndex(TabSelect_);
}

void UWL_Battle::UpdateData_Level(EUpdateData_Level Level)
{
	if (Level == EUpdateData_Level::ReflashAll)
	{
		UpdateData();
		return;
	}
	// The lighter levels refresh the quest group and the counters but leave the switcher's page
	// alone.
	ViewSkillPoint();
}

void UWL_Battle::ViewSkillPoint()
{
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		PlayerData->GuideQuest_SetGroup(TabSelect_ + 1, 0);
	}
	switch (TabSelect_)
	{
	case RaidTab:
		ws_CoinCount_0->SetVisibility(ESlateVisibility::Hidden);
		ws_CoinCount_1->SetVisibility(ESlateVisibility::Visible);
		ws_CoinCount_1->SetMoneyKind(EMoneyKind::TICKET_RAID_DUNGEON, 0);
		break;
	default:
		// The story tab hides both; the dungeon tab's title bar shows the ticket of its page, so the
		// menu's counters stay hidden there too.
		ws_CoinCount_0->SetVisibility(ESlateVisibility::Hidden);
		ws_CoinCount_1->SetVisibility(ESlateVisibility::Hidden);
		break;
	}
}

void UWL_Battle::OnClose() { UUICommonDef::MainMenuC_ResetTabCursor(); }

float UWL_Battle::SlideDistance() const
{
	// The viewport size is in pixels while render translations are in UI units, hence the
	// division. A height of 1920 at scale 1.5 gives 1280 units, times the ratio 1.0. A scale of
	// zero falls back to the undivided height.
	const float Scale = UWidgetLayoutLibrary::GetViewportScale(this);
	const FVector2D Size = UWidgetLayoutLibrary::GetViewportSize(this);
	return (Scale > 0.f ? float(Size.Y) / Scale : float(Size.Y)) * TweenAnimHeightRatio_;
}

void UWL_Battle::Tween_Appear()
{
	const float Distance = SlideDistance();
	const FVector2D Start = UUICommonDef::FromTranslation(this, 0.f, Distance);
	// Moves the body out of view at once, so it does not depend on the tween's first update to
	// leave its resting place.
	VerticalBox_0->SetRenderTranslation(Start);
	UBUITween::Create(VerticalBox_0.Get(), TweenTime, 0.f, false)
		.ToScale(FVector2D(1.0, 1.0))
		.ToColor(FLinearColor(1.f, 1.f, 1.f, 1.f))
		.ToOpacity(1.f)
		.ToRotation(0.f)
		.FromTranslation(Start)
		.ToTranslation(FVector2D(0.0, 0.0))
		.Easing(EBUIEasingType::OutCubic)
		.Begin();
}

void UWL_Battle::Tween_Disappear()
{
	const float Distance = SlideDistance();
	UBUITween::Create(VerticalBox_0.Get(), TweenTime, 0.f, false)
		.ToScale(FVector2D(1.0, 1.0))
		.ToColor(FLinearColor(1.f, 1.f, 1.f, 1.f))
		.ToOpacity(1.f)
		.ToRotation(0.f)
		.ToTranslation(UUICommonDef::FromTranslation(this, 0.f, Distance))
		.Easing(EBUIEasingType::OutCubic)
		.OnComplete(FBUITweenSignature::CreateUObject(this, &UWL_Battle::Tween_DisappearOnComplete))
		.Begin();
}

void UWL_Battle::Tween_DisappearOnComplete(UWidget* Tweened) { Close(true); }

FString UWL_Battle::DescribeForDump() const
{
	static const char* const Names[NumTabs] = {"story", "raid", "dungeons"};
	// The index falls back to 0 for a tab outside the table, so the name reads "story" while the
	// number still prints the real value.
	return FString::Printf("tab %d (%s)", TabSelect_, Names[TabSelect_ >= 0 && TabSelect_ < NumTabs ? TabSelect_ : 0]);
}
