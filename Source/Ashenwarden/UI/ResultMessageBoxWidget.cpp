/*
 * Plays one of two animations on the banner and takes the banner off its parent when that
 * animation ends, or at once when there is no animation to play.
 */
#include "Ashenwarden/UI/ResultMessageBoxWidget.h"

#include "Engine/Framework/World.h"

void UResultMessageBoxWidget::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(Overlay_Main, "Overlay_Main");
	B.Bind(txt_Message, "txt_Message");
	B.BindAnimation(SuccessAnimation, "SuccessAnimation", false);
	B.BindAnimation(FailureAnimation, "FailureAnimation", false);
}

void UResultMessageBoxWidget::StartAnimation(bool bSuccess)
{
	if (UWorld* World = GetWorld())
	{
		if (World->GetTimerManager().IsTimerActive(CloseTimerHandler))
		{
			World->GetTimerManager().ClearTimer(CloseTimerHandler);
		}
		CloseTimerHandler.Invalidate();
	}
	UWidgetAnimation* Animation = bSuccess ? SuccessAnimation.Get() : FailureAnimation.Get();
	if (!Animation)
	{
		RemoveFromParent();
		return;
	}
	UUMGSequencePlayer* Player = PlayAnimation(Animation, 0.f, 1, EUMGSequencePlayMode::Forward, 1.f, false);
	AnimationPlayer = Player;
	// The handler is added only to a player that has none, since a second binding would run
	// OnFadeOutFinish twice for one ending.
	if (Player && !Player->OnSequenceFinishedPlaying.IsBound())
	{
		Player->OnSequenceFinishedPlaying.AddUObject(this, &UResultMessageBoxWidget::OnFadeOutFinish);
	}
}

void UResultMessageBoxWidget::OnFadeOutFinish(UUMGSequencePlayer& Player)
{
	AnimationPlayer = nullptr;
	RemoveFromParent();
}
