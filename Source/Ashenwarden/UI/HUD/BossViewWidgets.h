// The HUD's boss view: the HP of one boss (or the kill goal of an occupation war) as a bar split
// into coloured HP lines with a damage trail behind it, the time left, and by battle the phase, the
// world boss's score and best score or the gold dungeon's reward gold. The content modes bind it to
// their boss; from then on it follows the boss's damage event and, in the damage races, the mode's
// phase event. Each set-up and each phase starts from a full bar lowered by the hits that follow.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/UI/HUD/HUDPoll.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class AGoldGameMode;
class AQVCharacter;
class AWorldBossGameMode;
class UNiagaraSystemWidget;
class UWS_IconBoss;

class UWS_InfoViewBoss : public UUserWidget
{
	AW_CLASS(UWS_InfoViewBoss, UUserWidget)

public:
	// The share of the bar a trail segment must cover at least, and its time (1 / 2 s).
	static constexpr float TrailMinStep = 0.01f;

	TObjectPtr<UWidget> wg_LeftTop;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_LeftTop;
	TObjectPtr<UTextBlock> txt_Grade;
	TObjectPtr<UTextBlock> txt_GradeLeft;
	TObjectPtr<UTextBlock> txt_proHP;
	TObjectPtr<UTextBlock> txt_proTime;
	TObjectPtr<UImage> img_proBackHP;
	TObjectPtr<UImage> img_proDamage;
	TObjectPtr<UImage> img_proFrontHP;
	TObjectPtr<UImage> img_proFrontTime;
	TObjectPtr<UWS_IconBoss> ws_IconBoss;
	TObjectPtr<UImage> img_icongold;
	TObjectPtr<UTextBlock> txt_CurScore;
	TObjectPtr<UTextBlock> txt_BestScore;
	TObjectPtr<UTextBlock> txt_TotalGold;
	TObjectPtr<UTextBlock> txt_Gold_BestScore;
	TObjectPtr<UNiagaraSystemWidget> fx_GoldBox;
	TObjectPtr<UUserWidget> WL_AcquireEffect;
	TObjectPtr<UWidgetAnimation> HandleDamageAnimation;
	TObjectPtr<UWidgetAnimation> ResultScaleAnimation;
	TObjectPtr<UWidgetAnimation> HandleGoldBoxAnimation;

	// The HP lines' colours, by line index (plus the phase offset) modulo their number.
	TArray<FLinearColor> ColorSetList_ = {FLinearColor(1.f, 0.44f, 0.f, 1.f), FLinearColor(1.f, 1.f, 0.f, 1.f), FLinearColor(0.f, 0.f, 1.f, 1.f),
		FLinearColor(0.f, 1.f, 0.f, 1.f), FLinearColor(0.76f, 0.21f, 0.15f, 1.f)};
	EBattleKind BattleKind_ = EBattleKind::None;
	FText CachMaxHpText_;
	// While set, every tick writes the HP-line count.
	bool bMultiHpBarMode_ = false;
	AW_REFLECT_DERIVED(UUserWidget, ColorSetList_, BattleKind_, bMultiHpBarMode_)

	FBigInteger TotalDamage_;
	FBigInteger PhaseDamage_;
	FBigInteger MaxHp_;
	FBigInteger BarDamage_;
	FBigInteger TrailFrom_;
	FBigInteger TrailTo_;
	int32 HpLineCount_ = 1;
	int32 ColorOffset_ = 0;
	int32 ColorCount_ = 0;
	float BarRatio_ = 0.f;
	float TrailRatio_ = 0.f;
	float TrailTargetRatio_ = 0.f;
	float TrailSpeed_ = 0.f;
	int32 TargetCount_ = 0;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeDestruct() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

	void ButtonIcon_Clicked();
	void SetDamageHP(const QVUnitInt& Damage);

	// Binds the view to the battle's boss (null: nothing); a boss bound before is let go.
	void SetViewTargetCharacter(AQVCharacter* Character);
	// One more on the bar (a boss death, an occupation-war kill).
	void SetDeath();
	// The occupation war's kill counter with its goal.
	void SetViewTarget(int32 TargetCount);
	void OccupationWar_EnemyDeath(int32 KillCount);

	void OnUpdateDamage(AQVCharacter* Character, QVUnitInt Damage);
	void WorldBossPhaseChange(int32 Phase);
	void GoldBossPhaseChange(int32 Phase);
	void Update_WorldBossData(AWorldBossGameMode* Mode);
	void Update_GoldBossData(AGoldGameMode* Mode);
	void SetMaxHP(const FBigInteger& MaxHP, int32 LineCount);
	void Reset_HpInfo2(const FBigInteger& PhaseMaxHp, const FBigInteger& PhaseStartHp);
	void CheckInfoView();
	void RunDamageHP_Bar(float DeltaTime);
	void ViewProgHP_Bar();

	// The colour of an HP-line index: grey outside the list.
	FLinearColor LineColor(int32 Index) const;
	AQVCharacter* GetViewTarget() const;

private:
	void AddBarDamage(const FBigInteger& Amount);
	// The view's bindings on the bound boss and the phase events, taken off (once each).
	void Unbind();
	// The boss's HP already lost when the view is bound late.
	void TakeOverLostHP(const AQVCharacter& Character);

	TWeakObjectPtr<AQVCharacter> Target_;
	TWeakObjectPtr<UObject> PhaseSource_;
	AwHUD::FShownSeconds ShownTimeLeft;
};
