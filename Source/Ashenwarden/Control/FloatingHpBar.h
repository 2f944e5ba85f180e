// UFloatingHpBar: the health bar floating over a battle character (the widget of its health-bar
// widget component). Bound to a status component it follows that component's HP-loss event: each
// positive hit shows the bar for HiddenDuration_ seconds, moves the image linearly and the progress
// bar with a smoothstep from the image's value to the new health ratio, and hides it again. Five
// stars show the rank of the current stage. Binding again (a pooled monster reused) replaces the
// earlier subscription rather than adding one.
//
// Each shown hit writes one "FloatingHpBar" entry to the engine's event log: the owner as subject,
// "Ratio=r Start=s Hits=n" as detail.
#pragma once

#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

struct QVUnitInt;

class UFloatingHpBar : public UUserWidget
{
	AW_CLASS(UFloatingHpBar, UUserWidget)

public:
	static constexpr const TCHAR* RecordCategory = TEXT("FloatingHpBar");

	void BindCharacterStatus(UCharacterStatusComponent* Status);
	// Handler of the HP-loss event: a positive damage restarts the display.
	void UpdateHpWidget(const QVUnitInt& Damage);
	void HideWidget();
	void NativeConstruct() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
	void DeclareBindings(FWidgetBindings& Bindings) override;

	UCharacterStatusComponent* GetBoundStatus() const { return BoundStatus_.Get(); }
	// The health ratio after the last hit (0 to 1), and the positive hits shown since the binding.
	float GetShownRatio() const { return TargetRatio_; }
	int32 GetShownHits() const { return ShownHits_; }
	float GetRemainTime() const { return RemainTime_; }
	float GetStartRatio() const { return StartRatio_; }
	// Bars shown at this moment (visible, counting down) among the live bars.
	static int32 CountLiveBars(int32* OutShown = nullptr);

	TObjectPtr<UProgressBar> Bar_HpProgress;
	TObjectPtr<UImage> Bar_HPImage;
	TObjectPtr<UWidgetAnimation> HandleAnimation;
	TObjectPtr<UImage> Img_Star01;
	TObjectPtr<UImage> Img_Star02;
	TObjectPtr<UImage> Img_Star03;
	TObjectPtr<UImage> Img_Star04;
	TObjectPtr<UImage> Img_Star05;
	float HiddenDuration_ = 1.0f;
	float AnimationDuration_ = 0.3f;
	float SubAnimationDuration_ = 0.6f;
	float RemainTime_ = 0.0f;
	float StartRatio_ = 1.0f;
	float TargetRatio_ = 1.0f;

	AW_REFLECT_DERIVED(UUserWidget, HiddenDuration_, AnimationDuration_, SubAnimationDuration_)

	UFloatingHpBar();
	~UFloatingHpBar() override;

private:
	void ShowStageRank(int32 Rank);

	TWeakObjectPtr<UCharacterStatusComponent> BoundStatus_;
	FDelegateHandle Binding_;
	int32 ShownHits_ = 0;
};
