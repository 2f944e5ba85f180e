// The main menu screens' slide (growth, bag, aide, store, picture book): the screen's body rises
// from below by a share of the viewport's height when it opens, and sinks back before the screen
// closes. The bag measures that height in pixels, the others in slate units (the viewport's widget
// geometry); the store and the picture book stay open to Exit while they sink, the others lock
// themselves for the slide out, and the aide's body sinks from its place.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Engine/UMG/BUITween.h"
#include "Engine/UMG/WidgetLayoutLibrary.h"

namespace AwMenuSlide
{
	enum class EHeight
	{
		Pixels,
		SlateUnits,
	};

	// Where the body stands hidden: HeightRatio of the viewport's height below its place.
	inline FVector2D Below(const UBaseUIWidget* Screen, float HeightRatio, EHeight Units = EHeight::Pixels)
	{
		const double Height = Units == EHeight::SlateUnits ? UWidgetLayoutLibrary::GetViewportWidgetGeometry(Screen).GetLocalSize().Y
														   : UWidgetLayoutLibrary::GetViewportSize(Screen).Y;
		return UUICommonDef::FromTranslation(Screen, 0.f, float(Height * HeightRatio));
	}

	// The body rises into place (replacing a tween running on it).
	inline void Appear(UBaseUIWidget* Screen, UWidget* Body, float HeightRatio, EHeight Units = EHeight::Pixels)
	{
		UBUITween::Create(Body, UBaseUIWidget::TweenTime, 0.f, false)
			.FromTranslation(Below(Screen, HeightRatio, Units))
			.ToTranslation(FVector2D(0.0, 0.0))
			.ToScale(FVector2D(1.0, 1.0))
			.ToOpacity(1.f)
			.ToColor(FLinearColor(1.f, 1.f, 1.f, 1.f))
			.ToRotation(0.f)
			.Easing(EBUIEasingType::OutCubic)
			.Begin();
	}

	// How a body sinks: whether the screen locks itself for the slide out, the units of the
	// viewport's height, and whether the slide starts from the body's place rather than from where
	// it stands.
	struct FSlideOut
	{
		bool bLock = true;
		EHeight Units = EHeight::Pixels;
		bool bFromPlace = false;
	};

	// Locks the screen (unless told not to); the body sinks, then the screen's
	// Tween_DisappearOnComplete closes it.
	inline void Disappear(UBaseUIWidget* Screen, UWidget* Body, float HeightRatio, const FSlideOut& How = {})
	{
		if (How.bLock)
		{
			Screen->isLock = true;
		}
		FBUITweenInstance& Tween = UBUITween::Create(Body, UBaseUIWidget::TweenTime, 0.f, false);
		if (How.bFromPlace)
		{
			Tween.FromTranslation(FVector2D(0.0, 0.0));
		}
		Tween.ToTranslation(Below(Screen, HeightRatio, How.Units))
			.ToScale(FVector2D(1.0, 1.0))
			.ToOpacity(1.f)
			.ToColor(FLinearColor(1.f, 1.f, 1.f, 1.f))
			.ToRotation(0.f)
			.Easing(EBUIEasingType::OutCubic)
			.OnComplete(FBUITweenSignature::CreateUObject(Screen, &UBaseUIWidget::Tween_DisappearOnComplete))
			.Begin();
	}
}
