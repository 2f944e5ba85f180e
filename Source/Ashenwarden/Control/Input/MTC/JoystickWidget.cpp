/*
 * Places, sizes and fades the two joystick images. NativeConstruct finds the images and the
 * animation by name, and the placing and sizing methods leave the layout alone when a part they
 * need is missing. The backwards fade starts either at once, from OnJoystickClamped, or from a
 * timer set by SetDelayFadeAnimation; a press cancels that timer so that an old delay cannot hide
 * a stick in use. bFadingOut carries the direction of the last play to OnAnimationFinished.
 */
#include "Ashenwarden/Control/Input/MTC/JoystickWidget.h"

#include <cmath>

#include "Ashenwarden/Core/QVUtil.h"
#include "Engine/Framework/World.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/WidgetLayoutLibrary.h"

namespace
{
	float SafeScale(const UObject* Context)
	{
		const float Scale = UWidgetLayoutLibrary::GetViewportScale(Context);
		return std::isfinite(Scale) && std::fabs(Scale) > 1e-8f ? Scale : 1.0f;
	}

	UCanvasPanelSlot* CanvasSlotOf(const UImage* Image)
	{
		return Image ? Cast<UCanvasPanelSlot>(Image->Slot.Get()) : nullptr;
	}
}

void UJoystickWidget::NativeConstruct()
{
	Super::NativeConstruct();
	BindParts();
}

void UJoystickWidget::BindParts()
{
	BackgroundImg_ = Cast<UImage>(GetWidgetFromName(FName(TEXT("Background"))));
	if (!BackgroundImg_)
	{
		return;
	}
	PickerImg_ = Cast<UImage>(GetWidgetFromName(FName(TEXT("Picker"))));
	if (!PickerImg_)
	{
		return;
	}
	// Reached only with both images present, so in a layout lacking one of them Fade keeps its
	// initial null and a press plays nothing.
	Fade = Cast<UWidgetAnimation>(UQVUtil::GetBlueprintVariable(this, TEXT("FadeTranslate")));
}

void UJoystickWidget::OnJoystickLocationChanged(FVector Location)
{
	SetImagePosition(Location, BackgroundImg_);
}

void UJoystickWidget::OnPickerLocationChanged(FVector Location)
{
	SetImagePosition(Location, PickerImg_);
}

void UJoystickWidget::SetImagePosition(FVector Position, UImage* Image)
{
	UCanvasPanelSlot* CanvasSlot = CanvasSlotOf(Image);
	if (!CanvasSlot)
	{
		return;
	}
	const double S = double(SafeScale(this));
	// An auto-sized slot is drawn at the brush's size, so its stored size is not used. With x =
	// 400, scale 2 and width 100 the left edge goes to 200 - 50 = 150.
	const FVector2D Z = CanvasSlot->GetAutoSize() ? Image->Brush.ImageSize : CanvasSlot->GetSize();
	CanvasSlot->SetPosition(FVector2D(Position.X / S - Z.X * 0.5, Position.Y / S - Z.Y * 0.5));
}

float UJoystickWidget::GetMaxSize()
{
	if (!BackgroundImg_)
	{
		return 0.0f;
	}
	return float(FMath::Max(BackgroundImg_->Brush.ImageSize.X, BackgroundImg_->Brush.ImageSize.Y));
}

void UJoystickWidget::SetMaxSize(float Size)
{
	UCanvasPanelSlot* BackgroundSlot = CanvasSlotOf(BackgroundImg_);
	UCanvasPanelSlot* PickerSlot = CanvasSlotOf(PickerImg_);
	if (!BackgroundSlot || !PickerSlot)
	{
		return;
	}
	const float Larger = GetMaxSize();
	// An empty background brush has no proportion to keep.
	if (!(Larger > 0.0f) || !std::isfinite(Size))
	{
		return;
	}
	// Measured against the brush, not the slot's current size, so repeated calls do not compound:
	// a 200 x 100 brush with Size 100 gives 0.5 and a 100 x 50 slot. The picker shares the factor
	// and keeps its proportion to the base.
	const double Factor = double(Size / Larger);
	BackgroundSlot->SetSize(BackgroundImg_->Brush.ImageSize * Factor);
	PickerSlot->SetSize(PickerImg_->Brush.ImageSize * Factor);
	BackgroundSlot->SetAutoSize(false);
	PickerSlot->SetAutoSize(false);
}

void UJoystickWidget::ClearDelayedFade()
{
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearTimer(FadeAniDealyHandle);
	}
	FadeAniDealyHandle.Invalidate();
}

void UJoystickWidget::OnJoystickPressed(FVector Location)
{
	if (!Fade)
	{
		return;
	}
	ClearDelayedFade();
	PlayFadeAnimation(1.0f, EUMGSequencePlayMode::Forward);
}

void UJoystickWidget::OnJoystickClamped()
{
	if (!Fade)
	{
		return;
	}
	ClearDelayedFade();
	PlayFadeAnimation(1.0f, EUMGSequencePlayMode::Reverse);
}

void UJoystickWidget::SetDelayFadeAnimation(float Delay)
{
	ClearDelayedFade();
	if (UWorld* World = GetWorld())
	{
		// The weak lambda does nothing once the widget is gone, and the timer fires once.
		World->GetTimerManager().SetTimer(FadeAniDealyHandle, FTimerDelegate::CreateWeakLambda(this, [this]() {
			PlayFadeAnimation(1.0f, EUMGSequencePlayMode::Reverse);
		}), Delay, false);
	}
}

void UJoystickWidget::PlayFadeAnimation(float PlaySpeed, EUMGSequencePlayMode PlayMode)
{
	// The delayed fade arrives here without having tested Fade itself.
	if (!Fade)
	{
		return;
	}
	(PlayMode == EUMGSequencePlayMode::Reverse ? NumFadeReverse : NumFadeForward) += 1;
	bFadingOut = PlayMode == EUMGSequencePlayMode::Reverse;
	if (!bFadingOut)
	{
		// An earlier backwards fade may have left the widget at opacity 0, where a forward play
		// would not be seen.
		SetRenderOpacity(1.0f);
	}
	PlayAnimation(Fade, 0.0f, 1, PlayMode, PlaySpeed, false);
}

void UJoystickWidget::OnAnimationFinished(const UWidgetAnimation* Animation)
{
	// The stick at rest fades out of sight; a press shows it again.
	if (Animation == Fade && bFadingOut)
	{
		SetRenderOpacity(0.0f);
	}
}

void UJoystickWidget::SetOpacity(float Opacity)
{
	if (BackgroundImg_)
	{
		BackgroundImg_->SetRenderOpacity(Opacity);
	}
	if (PickerImg_)
	{
		PickerImg_->SetRenderOpacity(Opacity);
	}
}
