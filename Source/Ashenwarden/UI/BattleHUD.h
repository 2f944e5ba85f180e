// The battle HUD: UBattleHUD, the overlay of a battle level (auto-play check box, pause button, time
// and score texts, the timer bar); UBattleTimerBar, a bar with a play marker and a time marker that
// fills to the leading ratio and takes the leading ratio's background material; UCoolTimeWidget,
// three progress images whose dynamic materials it prepares.
//
// The battle mode makes the HUD when its level begins play, adds it at layer 1 and binds it to
// itself (BindGameMode, then SetPlayAutoState(Checked)). From then on the check box switches the
// battle player controller's auto-play and the timer bar is redrawn on every unpaused frame, its
// whole style included.
#pragma once

#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/MaterialInterface.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UBattleTimerBar : public UUserWidget
{
	AW_CLASS(UBattleTimerBar, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/Battle/WS_BattleTimerBar.WS_BattleTimerBar_C'");

	TObjectPtr<UProgressBar> TimerBar;
	TObjectPtr<UImage> img_PlayPoint;
	TObjectPtr<UImage> img_TimePoint;
	// The designer's background materials: while the play ratio leads, and otherwise.
	TSoftObjectPtr<UMaterialInterface> PlayMaterial;
	TSoftObjectPtr<UMaterialInterface> TimeMaterial;
	AW_REFLECT_DERIVED(UUserWidget, PlayMaterial, TimeMaterial)

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

	// Places the markers at the ratios of the bar's width (not clamped), fills the bar to the larger
	// ratio (clamped to 0..1) and gives its background the leading ratio's material (equal ratios:
	// the time material).
	void Update_Bar(float PlayRatio, float TimeRatio);

	FVector2D GetPanelSize() const { return PanelSize_; }
	FVector2D GetPlayPointPosition() const { return PlayPointPosition_; }
	FVector2D GetTimePointPosition() const { return TimePointPosition_; }

private:
	// The bar's laid-out size, measured on the first update at which it is at least 1 wide.
	FVector2D PanelSize_ = FVector2D(0.0, 0.0);
	FVector2D PlayPointPosition_ = FVector2D(0.0, 0.0);
	FVector2D TimePointPosition_ = FVector2D(0.0, 0.0);
};

class UBattleHUD : public UUserWidget
{
	AW_CLASS(UBattleHUD, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/Battle/WL_BattleHUD.WL_BattleHUD_C'");

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeConstruct() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

	// Binds the HUD to a battle mode: the time text reads 00:00 and the time ratio starts again;
	// anything else than a battle mode changes nothing.
	void BindGameMode(AGameModeBase* Mode);
	// Shows the state in the check box without raising its change event.
	void SetPlayAutoState(ECheckBoxState CheckBoxState);
	// The check box's change: the battle player controller's auto-play.
	void OnChangeAuto(bool bIsChecked);
	// The pause button: nothing.
	void OnBattleMenuOpen() {}
	// One redraw of the timer bar, paused or not.
	void OnUpdateTimerBar();
	void OnUpdateCoolTime() {}

	// The time and play ratios: numerator over denominator, 0 for a zero denominator.
	float GetTimeRatio() const { return TimeMax_ == 0.f ? 0.f : TimeCur_ / TimeMax_; }
	float GetPlayRatio() const { return PlayMax_ == 0 ? 0.f : float(PlayCur_) / float(PlayMax_); }
	// What feeds the ratios (nothing in the game does yet; the console command and tests do).
	void SetTimeValues(float Cur, float Max) { TimeCur_ = Cur; TimeMax_ = Max; }
	void SetPlayValues(int32 Cur, int32 Max) { PlayCur_ = Cur; PlayMax_ = Max; }

	UBattleTimerBar* GetTimerBar() const { return WS_BattleTimerBar.Get(); }
	UCheckBox* GetAutoCheckBox() const { return cb_Auto.Get(); }
	UButton* GetPauseButton() const { return btn_Pause.Get(); }
	UTextBlock* GetTimerText() const { return txt_Timer.Get(); }

private:
	TObjectPtr<UTextBlock> txt_ScoreValue;
	TObjectPtr<UBattleTimerBar> WS_BattleTimerBar;
	TObjectPtr<UTextBlock> txt_Timer;
	TObjectPtr<UButton> btn_Pause;
	TObjectPtr<UCheckBox> cb_Auto;

	float TimeMax_ = 0.f;
	float TimeCur_ = 0.f;
	int32 PlayMax_ = 0;
	int32 PlayCur_ = 0;
};

class UCoolTimeWidget : public UUserWidget
{
	AW_CLASS(UCoolTimeWidget, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/Battle/WS_CoolTime.WS_CoolTime_C'");

	TObjectPtr<UImage> Img_MainSkillProgress;
	TObjectPtr<UImage> Img_SubSkillProgress;
	TObjectPtr<UImage> Img_HpBarProgress;
	TObjectPtr<UImage> Img_Icon;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	// Takes the dynamic material of each progress image: main skill, sub skill, health bar.
	void NativeOnInitialized() override;

	UMaterialInstanceDynamic* GetMainSkillMaterial() const { return MainSkill_MatInst_.Get(); }
	UMaterialInstanceDynamic* GetSubSkillMaterial() const { return SubSkill_MatInst_.Get(); }
	UMaterialInstanceDynamic* GetHpBarMaterial() const { return HpBar_MatInst_.Get(); }

private:
	TObjectPtr<UMaterialInstanceDynamic> MainSkill_MatInst_;
	TObjectPtr<UMaterialInstanceDynamic> SubSkill_MatInst_;
	TObjectPtr<UMaterialInstanceDynamic> HpBar_MatInst_;
};
