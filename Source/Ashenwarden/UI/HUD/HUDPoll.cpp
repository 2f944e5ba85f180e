/*
 * Keeps a battle countdown on screen cheaply: with a limit, the bar is rescaled on each call,
 * while the text is formatted again only when NeedsWrite reports a change.
 */
#include "Ashenwarden/UI/HUD/HUDPoll.h"
#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Manager/Ctrl_StringData.h"
#include "Engine/Framework/World.h"
#include "Engine/Text/Internationalization.h"

bool AwHUD::FShownSeconds::NeedsWrite(const UTextBlock* Text, int32 InSeconds)
{
	// The revision belongs to the comparison because a language switch can alter the formatted
	// text while block and seconds stay equal.
	const uint32 Revision = FInternationalization::Get().GetCultureRevision();
	if (Text == Block && InSeconds == Seconds && Revision == Culture)
	{
		return false;
	}
	*this = FShownSeconds{Text, InSeconds, Revision};
	return true;
}

void AwHUD::ShowPlayTimeLeft(UWorld* World, UImage* Bar, UTextBlock* Text, FShownSeconds& Shown)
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
		// A limit of 60 with 45 played leaves 15 and a fill of 0.25.
		Remaining = FMath::Max(0.f, Limit - Mode->GetPlayTime());
		SetBar(Bar, FMath::Clamp(Remaining / Limit, 0.f, 1.f));
	}
	// The text follows the whole seconds left (as GetTimeText cuts them; -2 for a time run out).
	const int32 Seconds = Remaining > 0.f ? (Remaining >= 2147483647.0f ? 2147483647 : int32(Remaining)) : -2;
	if (Shown.NeedsWrite(Text, Seconds))
	{
		SetText(Text, UCtrl_StringData::GetTimeText(Remaining));
	}
}
