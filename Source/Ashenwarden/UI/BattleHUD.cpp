/*
 * Each unpaused tick of the HUD computes the play and time ratios from its stored values and
 * passes them to the timer bar, which moves two markers and restyles itself. The check box travels
 * the other way, from its change event to the battle player controller. The cool-time widget
 * stands apart and only collects its dynamic materials at initialization. Bindings have to be in
 * place first, since required widgets are used without a null check.
 */
#include "Ashenwarden/UI/BattleHUD.h"

#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Control/Input/BattlePlayerController.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Engine/Framework/World.h"

// ---- Timer bar ------------------------------------------------------------------------------------

void UBattleTimerBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(TimerBar, "TimerBar");
	B.Bind(img_PlayPoint, "img_PlayPoint");
	B.Bind(img_TimePoint, "img_TimePoint");
}

void UBattleTimerBar::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	TimerBar->SetPercent(1.f);
	// Loaded up front because Update_Bar takes the materials with Get(), which yields only what is
	// already in memory. An unset material is skipped, and the bar then gets no background
	// resource while that side leads.
	if (!PlayMaterial.IsNull())
	{
		PlayMaterial.LoadSynchronous();
	}
	if (!TimeMaterial.IsNull())
	{
		TimeMaterial.LoadSynchronous();
	}
	PlayPointPosition_ = FVector2D(0.0, 0.0);
	TimePointPosition_ = FVector2D(0.0, 0.0);
}

void UBattleTimerBar::Update_Bar(float PlayRatio, float TimeRatio)
{
	// Before the first layout the width is 0, which keeps both markers at the start. Measuring is
	// repeated on each update until a width of at least 1 is stored.
	if (PanelSize_.X < 1.0)
	{
		const FVector2D Local = TimerBar->GetCachedGeometry().GetLocalSize();
		PanelSize_ = FVector2D(double(Local.X), double(Local.Y));
	}
	const bool bPlayLeads = PlayRatio > TimeRatio;
	UMaterialInterface* Material = bPlayLeads ? PlayMaterial.Get() : TimeMaterial.Get();
	// Only the fill is clamped: with a width of 400, a play ratio of 1.25 and a time ratio of 0.5,
	// the markers go to 500 and 200 and the fill is 1.
	const float Percent = FMath::Clamp(bPlayLeads ? PlayRatio : TimeRatio, 0.f, 1.f);

	PlayPointPosition_.X = PanelSize_.X * double(PlayRatio);
	img_PlayPoint->SetRenderTranslation(PlayPointPosition_);
	TimePointPosition_.X = PanelSize_.X * double(TimeRatio);
	img_TimePoint->SetRenderTranslation(TimePointPosition_);
	TimerBar->SetPercent(Percent);

	// The current style is read first so that everything but the background's resource is kept.
	FProgressBarStyle Style = TimerBar->GetWidgetStyle();
	Style.BackgroundImage.SetResourceObject(IsValid(Material) ? Material : nullptr);
	TimerBar->SetWidgetStyle(Style);
}

// ---- HUD ------------------------------------------------------------------------------------------

void UBattleHUD::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	// The widgets bound with false may be absent from the layout, so code that uses them has to
	// test for null, as OnUpdateTimerBar and BindGameMode do.
	B.Bind(txt_ScoreValue, "txt_ScoreValue", false);
	B.Bind(WS_BattleTimerBar, "WS_BattleTimerBar", false);
	B.Bind(txt_Timer, "txt_Timer", false);
	B.Bind(btn_Pause, "btn_Pause");
	B.Bind(cb_Auto, "cb_Auto");
}

void UBattleHUD::NativeConstruct()
{
	Super::NativeConstruct();
	// Added on every construction, as the layout's designers had it: a HUD shown twice switches
	// auto-play twice per change, to the same value.
	cb_Auto->OnCheckStateChanged.AddDynamic(this, &UBattleHUD::OnChangeAuto);
	// The unique form keeps this to one binding however often the HUD is constructed.
	btn_Pause->OnClicked.AddUniqueDynamic(this, &UBattleHUD::OnBattleMenuOpen);
}

void UBattleHUD::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	const UWorld* World = GetWorld();
	if (World && World->IsPaused())
	{
		return;
	}
	OnUpdateTimerBar();
}

void UBattleHUD::OnUpdateTimerBar()
{
	if (!WS_BattleTimerBar)
	{
		return;
	}
	WS_BattleTimerBar->Update_Bar(GetPlayRatio(), GetTimeRatio());
}

void UBattleHUD::OnChangeAuto(bool bIsChecked)
{
	const UWorld* World = GetWorld();
	// Without a world, or with another kind of controller, the change is dropped and the check box
	// keeps its new state.
	if (ABattlePlayerController* Controller = World ? Cast<ABattlePlayerController>(World->GetFirstPlayerController()) : nullptr)
	{
		Controller->SetIsAutoPlay(bIsChecked);
	}
}

// The mode serves only as a type check and is not stored. A zero TimeMax_ makes GetTimeRatio
// return 0; the play values stay as they were.
void UBattleHUD::BindGameMode(AGameModeBase* Mode)
{
	if (!Cast<ABattleGameMode>(Mode))
	{
		return;
	}
	if (txt_Timer)
	{
		txt_Timer->SetText(FText::FromString(FString::Printf(TEXT("%02d:%02d"), 0, 0)));
	}
	TimeMax_ = 0.f;
	TimeCur_ = 0.f;
}

void UBattleHUD::SetPlayAutoState(ECheckBoxState CheckBoxState)
{
	cb_Auto->SetCheckedState(CheckBoxState);
}

// ---- Cool time ------------------------------------------------------------------------------------

void UCoolTimeWidget::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(Img_MainSkillProgress, "Img_MainSkillProgress");
	B.Bind(Img_SubSkillProgress, "Img_SubSkillProgress");
	B.Bind(Img_HpBarProgress, "Img_HpBarProgress");
	B.Bind(Img_Icon, "Img_Icon", false);
}

void UCoolTimeWidget::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	MainSkill_MatInst_ = Img_MainSkillProgress->GetDynamicMaterial();
	SubSkill_MatInst_ = Img_SubSkillProgress->GetDynamicMaterial();
	HpBar_MatInst_ = Img_HpBarProgress->GetDynamicMaterial();
}
