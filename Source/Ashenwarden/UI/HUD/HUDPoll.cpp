#include "Ashenwarden/UI/HUD/HUDPoll.h"
#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Manager/Ctrl_StringData.h"
#include "Engine/Framework/World.h"

void AwHUD::ShowPlayTimeLeft(UWorld* World, UImage* Bar, UTextBlock* Text)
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
	SetText(Text, UCtrl_StringData::GetTimeText(Remaining));
}
