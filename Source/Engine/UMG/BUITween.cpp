/*
 * Keeps one process-wide list of tweens and moves widget properties from start to target values as
 * time passes. Create adds an instance, the chained setters fill it, and Begin arms it; from then
 * on UBUITween::Update advances it, easing the elapsed fraction and writing the blended values to
 * the widget. Ending or dropping a tween only marks it done; Purge erases it later, outside the
 * update loop, so the loop's indexes stay valid while completions create or clear tweens.
 */
#include "Engine/UMG/BUITween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
	std::vector<std::unique_ptr<FBUITweenInstance>>& Tweens()
	{
		static std::vector<std::unique_ptr<FBUITweenInstance>> List;
		return List;
	}

	// Maps linear progress to eased progress, with 0 and 1 kept fixed. At T = 0.5, InCubic gives
	// 0.125, OutCubic 0.875 and OutCirc about 0.866.
	float Ease(EBUIEasingType Type, float T)
	{
		switch (Type)
		{
		case EBUIEasingType::InCubic: return T * T * T;
		case EBUIEasingType::OutCubic: { const float U = 1.f - T; return 1.f - U * U * U; }
		// A quarter circle: fast at first, settling into the target.
		case EBUIEasingType::OutCirc: { const float U = T - 1.f; return std::sqrt(std::max(0.f, 1.f - U * U)); }
		default: return T;
		}
	}

	template <typename T>
	T Lerp(const T& A, const T& B, float Alpha) { return A + (B - A) * Alpha; }
	FVector2D Lerp(const FVector2D& A, const FVector2D& B, float Alpha) { return A + (B - A) * double(Alpha); }
	FLinearColor Lerp(const FLinearColor& A, const FLinearColor& B, float Alpha)
	{
		return FLinearColor(A.R + (B.R - A.R) * Alpha, A.G + (B.G - A.G) * Alpha, A.B + (B.B - A.B) * Alpha, A.A + (B.A - A.A) * Alpha);
	}

	void Purge()
	{
		std::vector<std::unique_ptr<FBUITweenInstance>>& List = Tweens();
		List.erase(std::remove_if(List.begin(), List.end(), [](const std::unique_ptr<FBUITweenInstance>& T) { return T->IsDone(); }), List.end());
	}

	int32 GUpdating = 0;
}

FBUITweenInstance::FBUITweenInstance(UWidget* InWidget, float InDuration, float InDelay)
	: Widget(InWidget), Duration(std::max(0.f, InDuration)), Delay(std::max(0.f, InDelay))
{
}

void FBUITweenInstance::Begin()
{
	UWidget* W = Widget.Get();
	if (bBegun || bDone || !W)
	{
		return;
	}
	bBegun = true;
	// Start values are read here, before the delay runs, so later changes to the widget do not
	// move them.
	if (!Translation.bHasFrom) Translation.From = W->RenderTransform.Translation;
	if (!Scale.bHasFrom) Scale.From = W->RenderTransform.Scale;
	if (!Opacity.bHasFrom) Opacity.From = W->GetRenderOpacity();
	if (!Color.bHasFrom) Color.From = W->GetTweenColor();
	if (!Rotation.bHasFrom) Rotation.From = W->GetRenderTransformAngle();
}

// The widget must be live, as it is not checked here; Update does that first. Properties without a
// target are left alone.
void FBUITweenInstance::Apply(float Alpha)
{
	UWidget* W = Widget.Get();
	const float A = Ease(EasingType, Alpha);
	if (Translation.bHasTo) W->SetRenderTranslation(Lerp(Translation.From, Translation.To, A));
	if (Scale.bHasTo) W->SetRenderScale(Lerp(Scale.From, Scale.To, A));
	if (Opacity.bHasTo) W->SetRenderOpacity(Lerp(Opacity.From, Opacity.To, A));
	if (Color.bHasTo) W->SetTweenColor(Lerp(Color.From, Color.To, A));
	if (Rotation.bHasTo) W->SetRenderTransformAngle(Lerp(Rotation.From, Rotation.To, A));
}

bool FBUITweenInstance::Update(float DeltaSeconds)
{
	if (bDone || !bBegun)
	{
		return false;
	}
	if (!IsValid(Widget.Get()))
	{
		// The widget is gone: dropped, no completion.
		bDone = true;
		Completion.Unbind();
		return false;
	}
	Elapsed += DeltaSeconds;
	if (Elapsed < Delay)
	{
		return false;
	}
	const float Active = Elapsed - Delay;
	// A zero duration ends here on the first step past the delay. With delay 0.1 and duration 0.3,
	// an elapsed 0.25 gives 0.15 active and a fraction of 0.5.
	if (Active >= Duration)
	{
		Apply(1.f);
		bDone = true;
		return true;
	}
	Apply(Duration > 0.f ? Active / Duration : 1.f);
	return false;
}

FBUITweenInstance& UBUITween::Create(UWidget* Widget, float InDuration, float InDelay, bool bIsAdditive)
{
	if (!bIsAdditive)
	{
		Clear(Widget);
	}
	std::vector<std::unique_ptr<FBUITweenInstance>>& List = Tweens();
	List.push_back(std::make_unique<FBUITweenInstance>(Widget, InDuration, InDelay));
	return *List.back();
}

int32 UBUITween::Clear(UWidget* Widget)
{
	int32 Dropped = 0;
	for (const std::unique_ptr<FBUITweenInstance>& T : Tweens())
	{
		// The null test matters: a tween whose widget is gone also returns null and would
		// otherwise match.
		if (!T->IsDone() && T->GetWidget() == Widget && Widget)
		{
			T->Drop();
			++Dropped;
		}
	}
	// During an update, erasing would shift the entries being walked, so Update purges at its end.
	if (GUpdating == 0)
	{
		Purge();
	}
	return Dropped;
}

bool UBUITween::GetIsTweening(const UWidget* Widget)
{
	for (const std::unique_ptr<FBUITweenInstance>& T : Tweens())
	{
		if (!T->IsDone() && T->GetWidget() == Widget)
		{
			return true;
		}
	}
	return false;
}

int32 UBUITween::GetNumTweens()
{
	int32 Num = 0;
	for (const std::unique_ptr<FBUITweenInstance>& T : Tweens())
	{
		Num += T->IsDone() ? 0 : 1;
	}
	return Num;
}

void UBUITween::Update(float DeltaSeconds)
{
	std::vector<std::unique_ptr<FBUITweenInstance>>& List = Tweens();
	++GUpdating;
	// Tweens made by completions during this step start in the next one.
	const size_t Count = List.size();
	for (size_t Index = 0; Index < Count; ++Index)
	{
		// The pointer survives a completion that grows the list, since only the owning pointers
		// move.
		FBUITweenInstance* T = List[Index].get();
		if (T->Update(DeltaSeconds))
		{
			// The tween is already done here, so a Create in the completion does not drop it
			// again.
			const FBUITweenSignature Completion = T->TakeCompletion();
			Completion.ExecuteIfBound(T->GetWidget());
		}
	}
	--GUpdating;
	Purge();
}

void UBUITween::Reset()
{
	Tweens().clear();
}
