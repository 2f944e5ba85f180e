/*
 * Sets up the top bar and the match count-down from the kind of battle being played. Both widgets
 * read that kind from the stage manager while they initialise and choose their visibility by it,
 * without watching for later changes. The top bar pulls its names from the player data and passes
 * button presses to the main menu bar. The count-down works the other way round: it registers
 * itself with the player data and waits for SetCount.
 */
#include "Ashenwarden/UI/HUD/TopBarWidgets.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Kit/WS_CoinCount.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"

namespace
{
	// Without a stage manager the kind is None, which gives the top bar its full layout and keeps
	// the count-down collapsed.
	EBattleKind CurrentBattleKind()
	{
		const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
		return Stages ? Stages->GetStageType() : EBattleKind::None;
	}
}

void UWS_InfoUp::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_CoinCount_0, "ws_CoinCount_0");
	B.Bind(ws_CoinCount_1, "ws_CoinCount_1");
	B.Bind(ws_CoinCount_2, "ws_CoinCount_2");
	B.Bind(txt_UserName, "txt_UserName");
	B.Bind(txt_OPPUserName, "txt_OPPUserName");
	B.Bind(btn_Ranking, "btn_Ranking");
	B.Bind(btn_Mail, "btn_Mail");
	B.Bind(btn_Setting, "btn_Setting");
	B.Bind(SizeBox_Ranking, "SizeBox_Ranking");
	B.Bind(SizeBox_Mail, "SizeBox_Mail");
	B.Bind(SizeBox_Setting, "SizeBox_Setting");
}

void UWS_InfoUp::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	const EBattleKind Kind = CurrentBattleKind();
	// Holds the size boxes around the buttons, not the buttons, so a collapsed part gives up its
	// space as well.
	UWidget* const Parts[] = {ws_CoinCount_0.Get(), ws_CoinCount_1.Get(), ws_CoinCount_2.Get(), SizeBox_Ranking.Get(), SizeBox_Mail.Get(),
		SizeBox_Setting.Get()};
	if (Kind == EBattleKind::Pvp || Kind == EBattleKind::Advancement)
	{
		for (UWidget* Part : Parts)
		{
			Part->SetVisibility(ESlateVisibility::Collapsed);
		}
		txt_OPPUserName->SetVisibility(ESlateVisibility::HitTestInvisible);
	}
	else
	{
		for (UWidget* Part : Parts)
		{
			Part->SetVisibility(ESlateVisibility::Visible);
		}
		// Click handlers are bound in this layout only. AddUnique keeps one binding per handler,
		// so a press cannot open a screen twice.
		btn_Ranking->OnClicked.AddUnique(this, &UWS_InfoUp::ButtonRanking_Clicked);
		btn_Mail->OnClicked.AddUnique(this, &UWS_InfoUp::ButtonMail_Clicked);
		btn_Setting->OnClicked.AddUnique(this, &UWS_InfoUp::ButtonSetting_Clicked);
		for (UButton* Button : {btn_Ranking.Get(), btn_Mail.Get(), btn_Setting.Get()})
		{
			Button->OnReleased.AddUnique(this, &UWS_InfoUp::Button_Sound_Released);
		}
	}
	// Written here only: a later change of name shows in the next bar.
	const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	// The record is read only once the player data is bound; until then the text keeps what the
	// layout gave it.
	if (Player && Player->IsBound())
	{
		txt_UserName->SetText(FText::FromString(Player->GetGameData().PlayerInfo_.NickName));
	}
}

// The opponent's name is written at construction, after the layout was chosen, and for Pvp only.
void UWS_InfoUp::NativeConstruct()
{
	Super::NativeConstruct();
	const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	if (CurrentBattleKind() == EBattleKind::Pvp && Player)
	{
		txt_OPPUserName->SetText(FText::FromString(Player->GetOpponentPlayer().PlayerName));
	}
}

void UWS_InfoUp::ButtonRanking_Clicked()
{
	// Without a main menu bar the press does nothing.
	if (UWS_MainMenuC* Bar = UUICommonDef::GetMainMenuC())
	{
		Bar->Open_Ranking();
	}
}

void UWS_InfoUp::ButtonMail_Clicked()
{
	if (UWS_MainMenuC* Bar = UUICommonDef::GetMainMenuC())
	{
		Bar->Open_Mail();
	}
}

void UWS_InfoUp::ButtonSetting_Clicked()
{
	if (UWS_MainMenuC* Bar = UUICommonDef::GetMainMenuC())
	{
		Bar->Open_Option();
	}
}

void UWS_InfoUp::Button_Sound_Released() { AwUI::PlaySound2D(TEXT("UI_BtnClick")); }

// ---- UWS_ViewCountDown ----------------------------------------------------------------------------

void UWS_ViewCountDown::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_tCount, "txt_tCount");
}

void UWS_ViewCountDown::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	const EBattleKind Kind = CurrentBattleKind();
	// The number is drawn, but the widget itself takes no taps.
	SetVisibility(Kind == EBattleKind::Pvp || Kind == EBattleKind::Advancement ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
	if (UQVPlayerDataManager* Player = UQVPlayerDataManager::Get())
	{
		// Registers in each battle kind, so the player data may write to a collapsed widget too.
		Player->PvpCountDown_SetViewCountDown(this);
	}
}

void UWS_ViewCountDown::SetCount(float Seconds)
{
	// Whole seconds cut towards zero (a count beyond int32 saturates).
	const double S = double(Seconds);
	// The limits are compared as double, which holds them exactly where float does not, and before
	// the cast, because casting a value out of range is undefined. 9.7 shows "09", -0.5 shows "00"
	// and 125 shows "125".
	const int32 Whole = S >= 2147483647.0 ? 2147483647 : (S <= -2147483648.0 ? -2147483647 - 1 : int32(S));
	txt_tCount->SetText(FText::FromString(FString::Printf("%02d", Whole)));
}
