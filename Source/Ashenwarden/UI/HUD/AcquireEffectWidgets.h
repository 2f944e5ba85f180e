// The acquire-effect overlay: small icons that fly on a curve from one widget to another (the gold
// dungeon's reward gold flying into its counter). The overlay keeps a pool of icons made from its
// hidden template; requests made within one frame fly together on the next tick, one after another.
#pragma once

#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_AcquireEffect;

DECLARE_DELEGATE_OneParam(FOnAcquireEffectEnd, UWS_AcquireEffect*);

// How an icon class flies.
struct FAcuqireData
{
	float MinRangeRate = 0.f;
	// The control point's distance from the start, as a share of the start-to-end distance.
	float MaxRangeRate = 0.3f;
	float AnimationDuration = 1.f;
	// From the start to the control point (y grows downwards: straight up).
	FVector2D MiddleDir = FVector2D(0.0, -1.0);
};

// One flying icon.
class UWS_AcquireEffect : public UUserWidget
{
	AW_CLASS(UWS_AcquireEffect, UUserWidget)

public:
	FVector2D startPos = FVector2D(0.0, 0.0);
	FVector2D middlePos = FVector2D(0.0, 0.0);
	FVector2D endPos = FVector2D(0.0, 0.0);
	TWeakObjectPtr<UWidget> pParentWidget;
	bool bActive = false;
	float animTime_ = 0.f;
	FOnAcquireEffectEnd EndAnimationDelegate;
	// The flight of the icon's class.
	FAcuqireData AcuqireData;

	void NativeTick(const FGeometry& MyGeometry, float DeltaTime) override;

	// A flight between the centres of two widgets after the delay, in the parent's space; nothing
	// when one of them is missing.
	void StartAnimation(UWidget* Parent, UWidget* From, UWidget* To, float Delay);
	void StartAnimation(UWidget* Parent, FVector2D StartAbs, FVector2D EndAbs, float Delay);
	void OnStartAnimation(FVector2D StartAbs, FVector2D EndAbs);
	const FAcuqireData& GetAcuqireData() const { return AcuqireData; }

private:
	FTimerHandle DelayTimer_;
};

class UWL_AcquireEffect : public UUserWidget
{
	AW_CLASS(UWL_AcquireEffect, UUserWidget)

public:
	static FString GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/UIComponent/Effect/WL_AcquireEffect.WL_AcquireEffect_C'"); }

	TObjectPtr<UCanvasPanel> Canvas_Root;
	TObjectPtr<UWS_AcquireEffect> WS_AcquireEffect;
	TArray<TObjectPtr<UWS_AcquireEffect>> Pool_ActiveList;
	TArray<TObjectPtr<UWS_AcquireEffect>> Pool_InActiveList;
	// The template's place on the canvas, given to every pooled icon.
	FVector2D TemplatePosition = FVector2D(0.0, 0.0);
	FVector2D TemplateSize = FVector2D(100.0, 30.0);
	FVector2D TemplateAlignment = FVector2D(0.0, 0.0);
	FAnchors TemplateAnchors;
	float DelayMax = 1.f;
	float DelayStep = 0.1f;
	FTimerHandle AccEffectTimerHandler;
	int32 EffectWantNum_Acc = 0;
	int32 Max_EffentNum = 50;
	AW_REFLECT_DERIVED(UUserWidget, DelayMax, DelayStep, Max_EffentNum)

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

	// Sums the requests of a frame; they fly together on the next tick, with the first one's widgets.
	void StartAcuireEffect_Accum(UWidget* From, UWidget* To, int32 Count);
	void StartAcuireEffect(UWidget* From, UWidget* To, int32 Count);
	void MakeAcuireEffect(int32 Count);
	void OnAccAcuireEffectPlay(UWidget* From, UWidget* To);
	void EndAcuireEffect(UWS_AcquireEffect* Effect);
};
