// The top of the main screen and the match count-down.
//   - UWS_InfoUp: three money counters, the player's name, the opponent's name in a
//     player-versus-player battle, and the ranking, mail and option buttons (through the main menu
//     bar). A player-versus-player or advancement battle shows names only. Its layout is decided
//     once, at initialisation, by the stage's battle kind.
//   - UWS_ViewCountDown: the count-down number of player-versus-player and advancement battles; the
//     player data writes it.
#pragma once

#include "Ashenwarden/Core/QVPlayerDataViews.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UserWidget.h"

class UWS_CoinCount;

class UWS_InfoUp : public UUserWidget
{
	AW_CLASS(UWS_InfoUp, UUserWidget)

public:
	TObjectPtr<UWS_CoinCount> ws_CoinCount_0;
	TObjectPtr<UWS_CoinCount> ws_CoinCount_1;
	TObjectPtr<UWS_CoinCount> ws_CoinCount_2;
	TObjectPtr<UTextBlock> txt_UserName;
	TObjectPtr<UTextBlock> txt_OPPUserName;
	TObjectPtr<UButton> btn_Ranking;
	TObjectPtr<UButton> btn_Mail;
	TObjectPtr<UButton> btn_Setting;
	TObjectPtr<USizeBox> SizeBox_Ranking;
	TObjectPtr<USizeBox> SizeBox_Mail;
	TObjectPtr<USizeBox> SizeBox_Setting;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

	void ButtonRanking_Clicked();
	void ButtonMail_Clicked();
	void ButtonSetting_Clicked();
	void Button_Sound_Released();
};

class UWS_ViewCountDown : public UUserWidget, public IQVCountDownView
{
	AW_CLASS(UWS_ViewCountDown, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_tCount;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	// "%02d" of the whole seconds.
	void SetCount(float Seconds) override;
};
