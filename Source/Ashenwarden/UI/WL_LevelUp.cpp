/*
 * Writes the two reward texts, plays the opening animation if the layout has one, and closes
 * itself by a one-shot timer.
 */
#include "Ashenwarden/UI/WL_LevelUp.h"

#include "Engine/Framework/World.h"

void UWL_LevelUp::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_SkillPoint, "txt_SkillPoint");
	B.Bind(txt_SoulCost, "txt_SoulCost");
	B.BindAnimation(OpenAnimation, "OpenAnimation", false);
}

void UWL_LevelUp::UpdateData()
{
	txt_SkillPoint->SetText(FText::AsNumber(SkillPointsPerLevel));
	txt_SoulCost->SetText(FText::AsNumber(SoulCostPerLevel));
}

void UWL_LevelUp::SetLevelUpData(int32 PreviousLevel, int32 NewLevel)
{
	UpdateData();
	if (OpenAnimation)
	{
		PlayAnimation(OpenAnimation, 0.f, 1, EUMGSequencePlayMode::Forward, 1.f, false);
	}
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	FTimerManager& Timers = World->GetTimerManager();
	// A popup reused for a second level-up may still have its timer running; clearing it gives the
	// new showing the full CloseTime_ instead of the remainder.
	if (Timers.TimerExists(CloseHandler_))
	{
		Timers.ClearTimer(CloseHandler_);
	}
	CloseHandler_.Invalidate();
	Timers.SetTimer(CloseHandler_, this, &UWL_LevelUp::CloseByTimer, CloseTime_, false);
}
