/*
 * Connects single HUD buttons to the windows they open. The exit and damage log buttons go through
 * the UI manager, while the three menu bar buttons call a method of the main menu bar and share
 * one macro body. The manager or bar is looked up at each click rather than stored, so a click
 * while it doesn't exist simply does nothing. Where a button has a click sound, it hangs on the
 * release event, apart from the opening.
 */
#include "Ashenwarden/UI/HUD/HUDMenuButtons.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"
#include "Engine/UMG/WidgetLayout.h"

// ---- UWS_BtnExit ---------------------------------------------------------------------------------

void UWS_BtnExit::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_tMenuName, "txt_tMenuName", false);
	// NativeOnInitialized uses btn_Button without a null check, so it has to be bound by then.
	B.Bind(btn_Button, "btn_Button");
}

void UWS_BtnExit::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Button->OnClicked.AddUnique(this, &UWS_BtnExit::Button_Clicked);
}

void UWS_BtnExit::Button_Clicked()
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->Open_ExitWindow();
	}
}

// ---- UWS_BtnDamageLog ----------------------------------------------------------------------------

void UWS_BtnDamageLog::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_Button, "btn_Button");
}

void UWS_BtnDamageLog::NativeConstruct()
{
	Super::NativeConstruct();
	// Added only once however often the widget is shown again.
	btn_Button->OnClicked.AddUnique(this, &UWS_BtnDamageLog::Button_Clicked);
	btn_Button->OnReleased.AddUnique(this, &UWS_BtnDamageLog::Button_Sound_Released);
}

void UWS_BtnDamageLog::Button_Clicked()
{
	const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
	// Without a stage manager the kind is None, which the test below lets through, so the log can
	// still be opened.
	const EBattleKind Kind = Stages ? Stages->GetStageType() : EBattleKind::None;
	// In these three battle kinds the click is ignored without a message. A new kind opens the log
	// unless it is added here.
	if (Kind == EBattleKind::StoryChapter || Kind == EBattleKind::StoryStage || Kind == EBattleKind::OccupationWar)
	{
		return;
	}
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->MakeDefaultWidget(DamageLogPath, nullptr, 0);
	}
}

// Doesn't look at the battle kind, so the sound plays even where the click opens nothing.
void UWS_BtnDamageLog::Button_Sound_Released()
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->PlaySound_BtnClick();
	}
}

// ---- The menu bar's buttons ----------------------------------------------------------------------

#define AW_MENU_BAR_BUTTON(Class, Open)                                        \
	void Class::DeclareBindings(FWidgetBindings& B)                            \
	{                                                                          \
		Super::DeclareBindings(B);                                             \
		B.Bind(txt_tMenuName, "txt_tMenuName", false);                         \
		B.Bind(btn_Button, "btn_Button");                                      \
	}                                                                          \
	void Class::NativeOnInitialized()                                          \
	{                                                                          \
		Super::NativeOnInitialized();                                          \
		btn_Button->OnClicked.AddUnique(this, &Class::Button_Clicked);         \
		btn_Button->OnReleased.AddUnique(this, &Class::Button_Sound_Released); \
	}                                                                          \
	void Class::Button_Clicked()                                               \
	{                                                                          \
		if (UWS_MainMenuC* Bar = UUICommonDef::GetMainMenuC())                 \
		{                                                                      \
			Bar->Open();                                                       \
		}                                                                      \
	}                                                                          \
	void Class::Button_Sound_Released() { AwUI::PlaySound2D(TEXT("UI_BtnClick")); }

// Each use defines all four methods of a class, so that class must declare them along with
// txt_tMenuName and btn_Button. The second argument is pasted in as a member call on the menu bar,
// so it must name a UWS_MainMenuC method callable without arguments; a wrong name fails to
// compile. A button that needs a condition of its own, as the damage log does, has to be written
// out by hand instead.
AW_MENU_BAR_BUTTON(UWS_BtnAchievement, Open_Assignment)
AW_MENU_BAR_BUTTON(UWS_BtnAchievementPoint, Open_AchievementsPointPass)
AW_MENU_BAR_BUTTON(UWS_BtnMissionPass, Open_MissionPass)

#undef AW_MENU_BAR_BUTTON
