/*
 * Starts the bound animation on construction and closes the overlay from the finish notification,
 * but only when the animation that ended is that same one.
 */
#include "Ashenwarden/UI/Popup/WL_BossWarning.h"

void UWL_BossWarning::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.BindAnimation(WarningAnimation, "WarningAnimation", false);
}

void UWL_BossWarning::NativeConstruct()
{
	Super::NativeConstruct();
	if (WarningAnimation)
	{
		PlayAnimation(WarningAnimation);
	}
}

void UWL_BossWarning::OnAnimationFinished(const UWidgetAnimation* Animation)
{
	Super::OnAnimationFinished(Animation);
	if (Animation && Animation == WarningAnimation.Get())
	{
		CloseUI();
	}
}
