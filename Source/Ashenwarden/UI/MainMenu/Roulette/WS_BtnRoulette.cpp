/*
 * Polls whether a roulette spin can be made and shows the answer on a menu button. NativeTick adds
 * up frame time and calls CheckSpin once a period; CheckSpin asks the player data and hands the
 * result to SetSpin, which updates the lamp and the caption. A tap is passed to the main menu bar,
 * so the button needs no link to the roulette screen itself.
 */
#include "Ashenwarden/UI/MainMenu/Roulette/WS_BtnRoulette.h"

#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"

void UWS_BtnRoulette::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_tMenuName, "txt_tMenuName");
	B.Bind(btn_Button, "btn_Button");
	B.Bind(txt_State, "txt_State", false);
	B.Bind(img_Ready, "img_Ready", false);
}

void UWS_BtnRoulette::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Button->OnClicked.AddUObject(this, &UWS_BtnRoulette::Button_Clicked);
	btn_Button->OnReleased.AddUObject(this, &UWS_BtnRoulette::Button_Sound_Released);
	// Ready is only a starting look: CheckDelta begins at a full period, so the first tick
	// replaces it.
	SetSpin(true);
}

void UWS_BtnRoulette::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	CheckDelta += InDeltaTime;
	if (CheckDelta >= CheckPeriod)
	{
		// Reset to zero rather than reduced by the period, so one long frame leads to one check,
		// not several.
		CheckDelta = 0.f;
		CheckSpin();
	}
}

void UWS_BtnRoulette::Button_Clicked()
{
	if (UWS_MainMenuC* Menu = UUICommonDef::GetMainMenuC())
	{
		Menu->Open_Roulette();
	}
}

void UWS_BtnRoulette::Button_Sound_Released() { AwUI::PlaySound2D(TEXT("UI_BtnClick")); }

void UWS_BtnRoulette::CheckSpin()
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	SetSpin(PlayerData && PlayerData->Roulette_CheckIndicate());
}

void UWS_BtnRoulette::SetSpin(bool bStop)
{
	bSpinReady = bStop;
	if (img_Ready)
	{
		img_Ready->SetVisibility(bStop ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Hidden);
	}
	if (!txt_State)
	{
		return;
	}
	const FGameData* Record = UClientDataManager::GetGameData();
	const FDateTime End = Record ? Record->ContentInfo_.SummonRouletteEndCoolTime : FDateTime(0);
	FString Left;
	// When CoolTimeText returns false, the caption falls through to the empty text below.
	if (!bStop && End.GetTicks() != 0 && UWS_BtnTypeB::CoolTimeText(End - GetGameServices().GetServerTime(), Left))
	{
		txt_State->SetText(FText::FromString(Left));
		return;
	}
	txt_State->SetText(bStop ? UStringMgr::GetStringMenu(TEXT("Roulette_Ready")) : FText::GetEmpty());
}

FString UWS_BtnRoulette::DescribeForDump() const
{
	return FString::Printf(TEXT("roulette button %s \"%s\""), bSpinReady ? TEXT("ready") : TEXT("waiting"),
		txt_State ? *txt_State->GetText().ToString() : TEXT(""));
}
