/*
 * Flies pooled icons from one widget to another. A request takes icons from the idle list, topping
 * it up with new ones of the template's class, and starts them with growing delays. Each icon
 * converts the absolute end points into the canvas's space, moves along a three-point curve in its
 * own tick and reports the end through its delegate, which returns it to the idle list. An icon
 * has to report its end to become free again, because the active list counts against the limit.
 */
#include "Ashenwarden/UI/HUD/AcquireEffectWidgets.h"

#include "Ashenwarden/Core/QVMathUtil.h"
#include "Engine/Framework/World.h"

namespace
{
	// The centre of a widget on screen, from its last layout.
	FVector2D AbsoluteCentre(const UWidget& Widget)
	{
		const FGeometry& Geometry = Widget.GetCachedGeometry();
		return Geometry.LocalToAbsolute(Geometry.GetLocalSize() * 0.5);
	}
}

// ---- One icon -------------------------------------------------------------------------------------

void UWS_AcquireEffect::StartAnimation(UWidget* Parent, UWidget* From, UWidget* To, float Delay)
{
	if (!Parent || !From || !To)
	{
		return;
	}
	StartAnimation(Parent, AbsoluteCentre(*From), AbsoluteCentre(*To), Delay);
}

void UWS_AcquireEffect::StartAnimation(UWidget* Parent, FVector2D StartAbs, FVector2D EndAbs, float Delay)
{
	if (!Parent)
	{
		return;
	}
	pParentWidget = Parent;
	UWorld* World = GetWorld();
	// The weak lambda does nothing if the icon is destroyed before the timer fires.
	const FTimerDelegate Start = FTimerDelegate::CreateWeakLambda(this, [this, StartAbs, EndAbs] { OnStartAnimation(StartAbs, EndAbs); });
	if (Delay > 0.f && World)
	{
		World->GetTimerManager().SetTimer(DelayTimer_, Start, Delay, false);
	}
	else if (Parent->GetCachedGeometry().HasRenderTransform() || !World)
	{
		OnStartAnimation(StartAbs, EndAbs);
	}
	else
	{
		// The canvas has not been laid out yet: its space is known from the next tick on.
		World->GetTimerManager().SetTimerForNextTick(Start);
	}
}

void UWS_AcquireEffect::OnStartAnimation(FVector2D StartAbs, FVector2D EndAbs)
{
	const UWidget* Parent = pParentWidget.Get();
	if (!Parent)
	{
		return;
	}
	const FGeometry& Geometry = Parent->GetCachedGeometry();
	// Converted here and not at the request, because the parent's geometry may become known only
	// while the icon waits.
	startPos = Geometry.AbsoluteToLocal(StartAbs);
	endPos = Geometry.AbsoluteToLocal(EndAbs);
	const float Length = float((endPos - startPos).Size());
	const FAcuqireData& Data = GetAcuqireData();
	const FVector2D Dir = Data.MiddleDir.SizeSquared() > 1e-8 ? Data.MiddleDir / Data.MiddleDir.Size() : FVector2D(0.0, 0.0);
	// A flight from (100, 400) to (400, 0) is 500 long; with a rate of 0.3 and the direction (0,
	// -1) the control point is (100, 250). A zero direction puts it on the start point.
	middlePos = startPos + Dir * double(Data.MaxRangeRate * Length);
	animTime_ = 0.f;
	bActive = true;
	SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	if (UCanvasPanelSlot* At = Cast<UCanvasPanelSlot>(Slot.Get()))
	{
		At->SetPosition(startPos);
	}
}

void UWS_AcquireEffect::NativeTick(const FGeometry& MyGeometry, float DeltaTime)
{
	Super::NativeTick(MyGeometry, DeltaTime);
	if (!bActive || !pParentWidget.IsValid())
	{
		return;
	}
	const float Duration = GetAcuqireData().AnimationDuration;
	animTime_ += DeltaTime;
	if (animTime_ > Duration)
	{
		// Cleared before the delegate runs, since its handler returns the icon to the pool for
		// another flight. The icon is collapsed where it was last drawn, without a final move to
		// the end point.
		bActive = false;
		animTime_ = Duration;
		SetVisibility(ESlateVisibility::Collapsed);
		EndAnimationDelegate.ExecuteIfBound(this);
		return;
	}
	const float T = animTime_ / Duration;
	if (UCanvasPanelSlot* At = Cast<UCanvasPanelSlot>(Slot.Get()))
	{
		At->SetPosition(UQVMathUtil::GetBezierCurv3Point({startPos, middlePos, endPos}, T));
	}
}

// ---- The overlay ----------------------------------------------------------------------------------

void UWL_AcquireEffect::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(Canvas_Root, "Canvas_Root");
	B.Bind(WS_AcquireEffect, "WS_AcquireEffect");
}

void UWL_AcquireEffect::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	if (const UCanvasPanelSlot* At = Cast<UCanvasPanelSlot>(WS_AcquireEffect->Slot.Get()))
	{
		TemplatePosition = At->GetPosition();
		TemplateSize = At->GetSize();
		TemplateAlignment = At->Alignment;
		TemplateAnchors = At->GetAnchors();
	}
	// The template lends its class and slot values and is not put into the pool itself.
	WS_AcquireEffect->SetVisibility(ESlateVisibility::Hidden);
}

void UWL_AcquireEffect::StartAcuireEffect_Accum(UWidget* From, UWidget* To, int32 Count)
{
	// Added before the timer check, so a request made while a batch is waiting still counts: 3 and
	// then 2 in one frame fly as 5.
	EffectWantNum_Acc += Count;
	if (AccEffectTimerHandler.IsValid())
	{
		return;
	}
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	const TWeakObjectPtr<UWidget> WeakFrom = From;
	const TWeakObjectPtr<UWidget> WeakTo = To;
	AccEffectTimerHandler = World->GetTimerManager().SetTimerForNextTick(
		FTimerDelegate::CreateWeakLambda(this, [this, WeakFrom, WeakTo] { OnAccAcuireEffectPlay(WeakFrom.Get(), WeakTo.Get()); }));
}

void UWL_AcquireEffect::OnAccAcuireEffectPlay(UWidget* From, UWidget* To)
{
	// A handle stays set after its timer has fired; left so, it would make later requests only add
	// to the count and never start a flight.
	AccEffectTimerHandler.Invalidate();
	StartAcuireEffect(From, To, EffectWantNum_Acc);
	EffectWantNum_Acc = 0;
}

void UWL_AcquireEffect::StartAcuireEffect(UWidget* From, UWidget* To, int32 Count)
{
	// Icons that could not start would stay taken for good: without both ends nothing is taken.
	if (!From || !To)
	{
		return;
	}
	// Icons over the limit are dropped, not queued: with 50 allowed and 45 taken, a request for 8
	// starts 5.
	const int32 Free = FMath::Max(0, Max_EffentNum - Pool_ActiveList.Num());
	const int32 N = FMath::Min(Count, Free);
	if (N <= 0)
	{
		return;
	}
	MakeAcuireEffect(N);
	float Step = DelayStep;
	// Keeps the whole series within DelayMax: 5 icons start 0.1 s apart, but 20 would need 2 s, so
	// they get 1 / 20 = 0.05 s each.
	if (DelayMax > 0.f && DelayMax < DelayStep * float(N))
	{
		Step = DelayMax / float(N);
	}
	float Delay = 0.f;
	for (int32 I = 0; I < N && Pool_InActiveList.Num() > 0; ++I)
	{
		UWS_AcquireEffect* Icon = Pool_InActiveList.Pop().Get();
		if (!Icon)
		{
			continue;
		}
		Icon->StartAnimation(Canvas_Root, From, To, Delay);
		Pool_ActiveList.Add(Icon);
		Delay += Step;
	}
}

void UWL_AcquireEffect::MakeAcuireEffect(int32 Count)
{
	UClass* IconClass = WS_AcquireEffect ? WS_AcquireEffect->GetClass() : nullptr;
	// Compares idle icons only, so finished ones are used again before new ones are made.
	while (IconClass && Pool_InActiveList.Num() < Count)
	{
		UWS_AcquireEffect* Icon = CreateWidget<UWS_AcquireEffect>(this, IconClass);
		if (!Icon)
		{
			return;
		}
		// Bound once for the icon's life; later flights of the same icon rely on it.
		Icon->EndAnimationDelegate.BindUObject(this, &UWL_AcquireEffect::EndAcuireEffect);
		if (UCanvasPanelSlot* At = Canvas_Root->AddChildToCanvas(Icon))
		{
			At->SetPosition(TemplatePosition);
			At->SetSize(TemplateSize);
			At->SetAlignment(TemplateAlignment);
			At->SetAnchors(TemplateAnchors);
		}
		Icon->SetVisibility(ESlateVisibility::Collapsed);
		Pool_InActiveList.Add(Icon);
	}
}

void UWL_AcquireEffect::EndAcuireEffect(UWS_AcquireEffect* Effect)
{
	if (!Effect)
	{
		return;
	}
	Effect->SetVisibility(ESlateVisibility::Collapsed);
	Pool_ActiveList.Remove(Effect);
	Pool_InActiveList.Add(Effect);
}
