// The main menu screens' slide (growth, bag, aide, store): the screen's body rises from below by a
// share of the viewport's height when it opens, and sinks back before the screen closes.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Engine/UMG/BUITween.h"
#include "Engine/UMG/WidgetLayoutLibrary.h"

namespace AwMenuSlide
{
	// Where the body stands hidden: HeightRatio of the viewport's height below its place. The height
	// is that of the viewport's widget geometry, in the units the widgets are laid out in (its size in
	// pixels over the DPI scale).
	inline FVector2D Below(const UBaseUIWidget* Screen, float HeightRatio)
	{
		const float Scale = UWidgetLayoutLibrary::GetViewportScale(Screen);
		const double Height = UWidgetLayoutLibrary::GetViewportSize(Screen).Y / (Scale > 0.f ? Scale : 1.f);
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

	// Locks the screen (unless told not to); the body sinks, then the screen's
	// Tween_DisappearOnComplete closes it.
	inline void Disappear(UBaseUIWidget* Screen, UWidget* Body, float HeightRatio, bool bLock = true)
	{
		if (bLock)
		{
			Screen->isLock = true;
		}
		UBUITween::Create(Body, UBaseUIWidget::TweenTime, 0.f, false)
			.ToTranslation(Below(Screen, HeightRatio))
			.ToScale(FVector2D(1.0, 1.0))
			.ToOpacity(1.f)
			.ToColor(FLinearColor(1.f, 1.f, 1.f, 1.f))
			.ToRotation(0.f)
			.Easing(EBUIEasingType::OutCubic)
			.OnComplete(FBUITweenSignature::CreateUObject(Screen, &UBaseUIWidget::Tween_DisappearOnComplete))
			.Begin();
	}
}
