// UMainUI: the in-game main screen, the root of the HUD the battle levels show while the hero
// fights. It holds every part of the HUD as a bound child of its layout and:
//   - registers with the client data manager and the UI manager when it initialises, through which
//     the game modes, the HUD buttons and the player data reach it;
//   - lays the HUD out by the kind of battle (SetViewKind): the full layout of the story stages and
//     occupation war, a reduced one for every content battle;
//   - hides the buttons of contents that are still locked and shows them once they open;
//   - starts the chat connection while chat is open and forwards a refresh to the skill hot keys.
//
// The battle level creates it as its HUD (layer 0); nothing opens it by path and it never enters
// the popup history. Its layout is "WidgetBlueprint'/Game/UI/MainMenu/WL_MainUI.WL_MainUI_C'".
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/Components.h"

class UWS_InfoUp;
class UWS_InfoViewB;
class UWS_BtnAchievement;
class UWS_BtnMissionPass;
class UWS_BtnAchievementPoint;
class UWS_InfoChapter;
class UWS_AutoOccupation;
class UWS_QuestGuide;
class UWS_SpeechBox;
class UWS_InfoViewBoss;
class UWS_GaugeGold;
class UWS_BtnRoulette;
class UWS_BtnEvent;
class UWS_BtnExit;
class UWS_AutoKey;
class UWS_SkillHotKey;
class UWS_BtnDamageLog;
class UWS_ChattingA;
class UWS_MainMenuC;
class UWS_BtnProduct_ADRemover;
class UWS_LimitedTimeProductList;
class UWS_UsingBuffL;

class UMainUI : public UBaseUIWidget
{
	AW_CLASS(UMainUI, UBaseUIWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/WL_MainUI.WL_MainUI_C'"); }

	UMainUI() { layerZOrder = UILayer::Main; }

	// The full layout's kinds; every other kind gets the reduced layout.
	static bool IsFullLayout(EBattleKind Kind) { return Kind == EBattleKind::StoryStage || Kind == EBattleKind::OccupationWar; }

	// ---- Bound children (all required) ---------------------------------------------------------
	TObjectPtr<UWS_InfoUp> ws_InfoUp;
	TObjectPtr<UWS_InfoViewB> ws_InfoViewB;
	TObjectPtr<UWS_BtnAchievement> ws_BtnAchievement;
	TObjectPtr<UWS_BtnMissionPass> ws_BtnMissionPass;
	TObjectPtr<UWS_BtnAchievementPoint> WS_BtnAchievementPoint;
	TObjectPtr<UWS_InfoChapter> ws_InfoChapter;
	TObjectPtr<UWS_AutoOccupation> WS_AutoOccupation;
	TObjectPtr<UWS_QuestGuide> ws_QuestGuide;
	TObjectPtr<UWS_SpeechBox> WS_SpeechBox;
	TObjectPtr<UWS_InfoViewBoss> ws_InfoViewBoss;
	TObjectPtr<UWS_GaugeGold> ws_GaugeGold;
	TObjectPtr<UWS_BtnRoulette> WS_BtnRoulette;
	TObjectPtr<UWS_BtnEvent> WS_BtnEvent;
	TObjectPtr<UWS_BtnExit> ws_BtnExit;
	TObjectPtr<UWS_AutoKey> ws_AutoKey;
	TObjectPtr<UWS_SkillHotKey> ws_SkillHotKey;
	TObjectPtr<UWS_BtnDamageLog> WS_BtnDamageLog;
	TObjectPtr<UUserWidget> WS_DropItemLog;
	TObjectPtr<UWS_ChattingA> ws_ChattingA;
	TObjectPtr<UWS_MainMenuC> ws_MainMenuC;
	TObjectPtr<UCanvasPanel> canvas_Middle;
	TObjectPtr<UUserWidget> Package_Event;
	TObjectPtr<UWS_BtnProduct_ADRemover> WS_BtnProduct_ADRemover;
	TObjectPtr<UWS_LimitedTimeProductList> WS_LimitedTimeProductList;
	TObjectPtr<UWS_UsingBuffL> ws_UsingBuffL;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void NativeDestruct() override;

	// Lays the HUD out for the battle kind.
	void SetViewKind(EBattleKind Kind);
	// Shows the buttons of locked contents that have opened since the screen was constructed.
	void Update_OpenContentsInfo();
	// Redraws the skill hot keys.
	void UpdateData() override;
	// The middle canvas: collapsed for 0, shown otherwise.
	void ViewChattingWindow(int32 Value);
	UWS_InfoViewBoss* GetInfoViewBoss() const;

	const TArray<EOpenContent>& GetLockOpenContents() const { return Lock_OpenContents; }

private:
	// The contents whose buttons are hidden while locked: at most AchievementPass, MissionPass and
	// Roulette.
	TArray<EOpenContent> Lock_OpenContents;
	// The layout SetViewKind last laid out is the full one (story stages and occupation wars).
	bool bFullLayout_ = true;
};
