// UBUITween: tweens of a widget's render translation, scale, opacity, colour and rotation.
//
//     UBUITween::Create(Widget, 0.3f, 0.1f)
//         .FromTranslation(FVector2D(0, 40)).ToTranslation(FVector2D(0, 0))
//         .ToOpacity(1.f).Easing(EBUIEasingType::OutCubic)
//         .OnComplete(FBUITweenSignature::CreateUObject(this, &UMyWidget::OnShown))
//         .Begin();
//
// A tween waits out its delay, then moves each property it was given from its start value (the
// widget's value at Begin when no From was given) to its target over the duration. On the frame its
// time reaches delay + duration it applies the targets, then runs its completion once, with the
// widget; time left over in that frame is dropped. Tweens run in the UI pass, whether the widget is
// shown or not; a tween whose widget is gone is dropped without its completion.
//
// Dropped tweens do not run their completions: Clear, and a non-additive Create (which first drops
// the widget's other tweens, begun or not), just end them where they are. A completion that starts
// a tween on the same widget keeps it (the finished tween is gone by then).
#pragma once

#include "Engine/UMG/Widget.h"

AW_ENUM(EBUIEasingType, uint8, Linear, InCubic, OutCubic, OutCirc)

DECLARE_DELEGATE_OneParam(FBUITweenSignature, UWidget* /*Owner*/);

class FBUITweenInstance
{
public:
	FBUITweenInstance& FromTranslation(const FVector2D& V) { Translation.SetFrom(V); return *this; }
	FBUITweenInstance& ToTranslation(const FVector2D& V) { Translation.SetTo(V); return *this; }
	FBUITweenInstance& FromScale(const FVector2D& V) { Scale.SetFrom(V); return *this; }
	FBUITweenInstance& ToScale(const FVector2D& V) { Scale.SetTo(V); return *this; }
	FBUITweenInstance& FromOpacity(float V) { Opacity.SetFrom(V); return *this; }
	FBUITweenInstance& ToOpacity(float V) { Opacity.SetTo(V); return *this; }
	FBUITweenInstance& FromColor(const FLinearColor& V) { Color.SetFrom(V); return *this; }
	FBUITweenInstance& ToColor(const FLinearColor& V) { Color.SetTo(V); return *this; }
	FBUITweenInstance& FromRotation(float V) { Rotation.SetFrom(V); return *this; }
	FBUITweenInstance& ToRotation(float V) { Rotation.SetTo(V); return *this; }
	FBUITweenInstance& Easing(EBUIEasingType InEasing) { EasingType = InEasing; return *this; }
	FBUITweenInstance& OnComplete(const FBUITweenSignature& InCompletion) { Completion = InCompletion; return *this; }
	// Starts the clock: the start values not given are taken from the widget now.
	void Begin();

	UWidget* GetWidget() const { return Widget.Get(); }
	bool IsBegun() const { return bBegun; }
	bool IsDone() const { return bDone; }

	// Layer internals.
	FBUITweenInstance(UWidget* InWidget, float InDuration, float InDelay);
	// Advances; true when it ended in this step (targets applied; the completion is the caller's).
	bool Update(float DeltaSeconds);
	void Drop() { bDone = true; }
	FBUITweenSignature TakeCompletion() { FBUITweenSignature Out = MoveTemp(Completion); Completion.Unbind(); return Out; }

private:
	template <typename T>
	struct TProp
	{
		T From{};
		T To{};
		bool bHasFrom = false;
		bool bHasTo = false;
		void SetFrom(const T& V) { From = V; bHasFrom = true; }
		void SetTo(const T& V) { To = V; bHasTo = true; }
	};
	void Apply(float Alpha);

	TWeakObjectPtr<UWidget> Widget;
	float Duration = 1.f;
	float Delay = 0.f;
	float Elapsed = 0.f;
	EBUIEasingType EasingType = EBUIEasingType::Linear;
	TProp<FVector2D> Translation;
	TProp<FVector2D> Scale;
	TProp<float> Opacity;
	TProp<FLinearColor> Color;
	TProp<float> Rotation;
	FBUITweenSignature Completion;
	bool bBegun = false;
	bool bDone = false;
};

class UBUITween
{
public:
	// A new tween of the widget (not running until Begin). Unless bIsAdditive, the widget's other
	// tweens are dropped first, without their completions. The reference stays valid until the
	// tween ends.
	static FBUITweenInstance& Create(UWidget* Widget, float InDuration = 1.f, float InDelay = 0.f, bool bIsAdditive = false);
	// Drops every tween of the widget, without completions; the number dropped.
	static int32 Clear(UWidget* Widget);
	static bool GetIsTweening(const UWidget* Widget);
	static int32 GetNumTweens();
	// The tween step of the UI pass.
	static void Update(float DeltaSeconds);
	// Drops every tween (engine start, tests).
	static void Reset();
};
