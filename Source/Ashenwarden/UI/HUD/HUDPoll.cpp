#include "Ashenwarden/UI/HUD/HUDPoll.h"
#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Manager/Ctrl_StringData.h"
#include "Engine/Framework/World.h"
#include "Engine/Text/Internationalization.h"

void AwHUD::ShowPlayTimeLeft(UWorld* World, UImage* Bar, UTextBlock* Text, FShownTimeLeft& Shown)
{
	const ABattleGameMode* Mode = World ? Cast<ABattleGameMode>(World->GetAuthGameMode()) : nullptr;
	if (!Mode)
	{
		return;
	}
	const float Limit = Mode->GetPlayTimeLimit();
	float Remaining = 0.f;
	if (Limit > 0.f)
	{
		Remaining = FMath::Max(0.f, Limit - Mode->GetPlayTime());
		SetBar(Bar, FMath::Clamp(Remaining / Limit, 0.f, 1.f));
	}
	// The text follows the whole seconds left (as GetTimeText cuts them) and the culture.
	const int32 Seconds = Remaining > 0.f ? (Remaining >= 2147483647.0f ? 2147483647 : int32(Remaining)) : -2;
	const uint32 Culture = FInternationalization::Get().GetCultureRevision();
	if (Text == Shown.Block && Seconds == Shown.Seconds && Culture == Shown.Culture)
	{
		return;
	}
	Shown = FShownTimeLeft{Text, Seconds, Culture};
	SetText(Text, UCtrl_StringData::GetTimeText(Remaining));
}
