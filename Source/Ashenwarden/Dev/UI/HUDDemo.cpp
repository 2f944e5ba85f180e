/*
 * Acts on the live main screen according to the first argument: one branch only makes the gold
 * gauge visible, the other prepares the boss view and starts a flight of icons on an overlay which
 * that view keeps. Both need the main screen to exist already, and each path through Run ends in a
 * line in the console log.
 */
#include "Ashenwarden/Dev/UI/HUDDemo.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/UI/HUD/HUDWidgets.h"
#include "Ashenwarden/UI/HUD/TopBarWidgets.h"
#include "Ashenwarden/UI/Kit/WS_CoinCount.h"
#include "Ashenwarden/UI/MainUI.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Config/ConsoleManager.h"

namespace AwHUDDemo
{
	const TCHAR* const Help = TEXT("qv.UI.HUD gauge | acquire <icons>: the main screen's gold gauge shown (it runs its own test), or acquire "
								   "icons flying from the boss view's gold icon up to the top bar's gold");

	void Run(const TArray<FString>& Args)
	{
		const UUIManager* UI = UUIManager::_Instance.Get();
		UMainUI* Main = UI ? UI->pMainUI_.Get() : nullptr;
		if (!Main || Args.IsEmpty())
		{
			UE_LOG(LogConsoleResponse, Warning, TEXT("%s"), Main ? Help : TEXT("qv.UI.HUD: no main screen"));
			return;
		}
		if (Args[0] == TEXT("gauge"))
		{
			Main->ws_GaugeGold->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
			UE_LOG(LogConsoleResponse, Display, TEXT("qv.UI.HUD gauge: shown at level %s"), *Main->ws_GaugeGold->txt_Level->GetText().ToString());
			return;
		}
		if (Args[0] == TEXT("acquire"))
		{
			UWS_InfoViewBoss* View = Main->GetInfoViewBoss();
			// Without a count 8 icons fly. A given count is kept within 1 to 50: "200" gives 50,
			// and "abc", which Atoi reads as 0, gives 1.
			const int32 Icons = Args.IsValidIndex(1) ? FMath::Clamp(FCString::Atoi(*Args[1]), 1, 50) : 8;
			UWL_AcquireEffect* Overlay = Cast<UWL_AcquireEffect>(View->WL_AcquireEffect.Get());
			if (!Overlay)
			{
				// Stored in the view's own field, so a later run that still finds the overlay
				// there reuses it.
				Overlay = Cast<UWL_AcquireEffect>(UI->MakeUserWidget(UWL_AcquireEffect::GetResourcePath(), View, true, 19));
				View->WL_AcquireEffect = Overlay;
			}
			if (!Overlay)
			{
				UE_LOG(LogConsoleResponse, Warning, TEXT("qv.UI.HUD acquire: the overlay could not be made"));
				return;
			}
			View->SetVisibility(ESlateVisibility::HitTestInvisible);
			View->wg_LeftTop->SetVisibility(ESlateVisibility::Visible);
			View->WidgetSwitcher_LeftTop->SetActiveWidgetIndex(1);
			View->img_icongold->SetVisibility(ESlateVisibility::HitTestInvisible);
			// Up to the top bar's gold counter, far enough for the curve of the flight to show.
			UWidget* Counter = Main->ws_InfoUp ? static_cast<UWidget*>(Main->ws_InfoUp->ws_CoinCount_1.Get()) : nullptr;
			// The top bar itself is the target when it has no counter widget.
			Overlay->StartAcuireEffect_Accum(View->img_icongold, Counter ? Counter : static_cast<UWidget*>(Main->ws_InfoUp.Get()), Icons);
			UE_LOG(LogConsoleResponse, Display, TEXT("qv.UI.HUD acquire: %d icon(s) asked for"), Icons);
			return;
		}
		UE_LOG(LogConsoleResponse, Warning, TEXT("%s"), Help);
	}
}
