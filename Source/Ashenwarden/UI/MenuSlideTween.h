// The main menu screens' slide (growth, bag, aide, store): the screen's body rises from below by a
// share of the viewport's height when it opens, and sinks back before the screen closes.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Engine/UMG/BUITween.h"
#include "Engine/UMG/WidgetLayoutLibrary.h"

namespace AwMenuSlide
{
	// Where the body stands hidden: HeightRatio of the viewport's height below its place.
	inline FVector2D Below(const UBaseUIWidget* Screen, float HeightRatio)
	{
		const double Height = UWidgetLayoutLibrary::GetViewportSize(Screen).Y;
		return UUICommonDef::FromTranslation(Screen, 0.f, float(Height * HeightRatio));
	}

	// The body rises into place (replacing a tween running on it).
	inline void Appear(UBaseUIWidget* Screen, UWidget* Body, float HeightRatio)
	{
		UBUITween::Create(Body, UBaseUIWidget::TweenTime, 0.f, false)
			.FromTranslation(Below(Screen, HeightRatio))
			.ToTranslation(FVector2D(0.0, 0.0))
			.ToScale(FVector2D(1.0, 1.0))
			.ToOpacity(1.f)
			.ToColor(FLinearColor(1.f, 1.f, 1.f, 1.f))
			.ToRotation(0.f)
			.Easing(EBUIEasingType::OutCubic)
			.Begin();
	}

	// Locks the screen; the body sinks (from where it stands, or with bFromPlace from its place),
	// then the screen's Tween_DisappearOnComplete closes it.
	inline void Disappear(UBaseUIWidget* Screen, UWidget* Body, float HeightRatio, bool bFromPlace = false)
	{
		Screen->isLock = true;
		FBUITweenInstance& Tween = UBUITween::Create(Body, UBaseUIWidget::TweenTime, 0.f, false);
		if (bFromPlace)
		{
			Tween.FromTranslation(FVector2D(0.0, 0.0));
		}
		Tween.ToTranslation(Below(Screen, HeightRatio))
			.ToScale(FVector2D(1.0, 1.0))
			.ToOpacity(1.f)
			.ToColor(FLinearColor(1.f, 1.f, 1.f, 1.f))
			.ToRotation(0.f)
			.Easing(EBUIEasingType::OutCubic)
			.OnComplete(FBUITweenSignature::CreateUObject(Screen, &UBaseUIWidget::Tween_DisappearOnComplete))
			.Begin();
	}
}
