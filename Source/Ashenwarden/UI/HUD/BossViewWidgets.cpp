/*
 * Drives the boss HP bar with its score, phase and time displays. Binding a target picks the
 * layout by game mode and subscribes to the boss's hits and, in the world boss and gold modes, to
 * phase changes, which restart the bar for the next stretch of HP. In an occupation war the same
 * bar counts kills. Each tick moves the damage trail after the front bar and redraws both. The
 * ratios hold the share lost, 0 for a full bar and 1 for an empty one, and become the share left
 * only when drawn.
 */
#include "Ashenwarden/UI/HUD/BossViewWidgets.h"

#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/Modes/ContentGameModes.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/Ctrl_StringData.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/GoldStageInfosTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/HUD/AcquireEffectWidgets.h"
#include "Ashenwarden/UI/HUD/HUDPoll.h"
#include "Ashenwarden/UI/Kit/WS_IconHero.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"
#include "Engine/Framework/World.h"
#include "Engine/UMG/NiagaraSystemWidget.h"

#include <cmath>

namespace
{
	const FLinearColor Grey(0.5f, 0.5f, 0.5f, 1.f);
	// The acquire overlay sits over the HUD and under the popups.
	constexpr int32 AcquireEffectZOrder = 19;

	FText UnitText(const FBigInteger& Value) { return FText::FromString(QVUnitInt(Value).ToString(ENumberViewType::Unit)); }
	FText UnitText(const QVUnitInt& Value) { return FText::FromString(Value.ToString(ENumberViewType::Unit)); }
	float Ratio(const FBigInteger& A, const FBigInteger& B) { return float(FBigInteger::GetRatio(A, B)); }
	FBigInteger AtLeastZero(const FBigInteger& Value) { return Value < FBigInteger(0) ? FBigInteger(0) : Value; }

	// "{0}Phase" of the short strings with the phase.
	FText PhaseText(int32 Phase)
	{
		return FText::Format(UStringMgr::GetStringShort(TEXT("{0}Phase")), FFormatOrderedArguments{FText::AsNumber(Phase)});
	}

	void SetTextIfBound(UTextBlock* Block, const FText& Text)
	{
		if (Block)
		{
			Block->SetText(Text);
		}
	}

	const FStageRow* CurrentStageRow()
	{
		// Null without a stage manager; the caller then assumes a single HP line.
		const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
		return Stages ? Stages->GetStageRow() : nullptr;
	}
}

// The parts bound with false are treated as optional: the code using them copes with null, and new
// code has to do the same.
void UWS_InfoViewBoss::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(wg_LeftTop, "wg_LeftTop");
	B.Bind(WidgetSwitcher_LeftTop, "WidgetSwitcher_LeftTop");
	B.Bind(txt_Grade, "txt_Grade", false);
	B.Bind(txt_GradeLeft, "txt_GradeLeft", false);
	B.Bind(txt_proHP, "txt_proHP");
	B.Bind(txt_proTime, "txt_proTime");
	B.Bind(img_proBackHP, "img_proBackHP");
	B.Bind(img_proDamage, "img_proDamage");
	B.Bind(img_proFrontHP, "img_proFrontHP");
	B.Bind(img_proFrontTime, "img_proFrontTime");
	B.Bind(ws_IconBoss, "ws_IconBoss");
	B.Bind(img_icongold, "img_icongold");
	B.Bind(txt_CurScore, "txt_CurScore");
	B.Bind(txt_BestScore, "txt_BestScore", false);
	B.Bind(txt_TotalGold, "txt_TotalGold", false);
	B.Bind(txt_Gold_BestScore, "txt_Gold_BestScore", false);
	B.Bind(fx_GoldBox, "fx_GoldBox", false);
	B.Bind(WL_AcquireEffect, "WL_AcquireEffect", false);
	B.BindAnimation(HandleDamageAnimation, "HandleDamageAnimation", false);
	B.BindAnimation(ResultScaleAnimation, "ResultScaleAnimation", false);
	B.BindAnimation(HandleGoldBoxAnimation, "HandleGoldBoxAnimation", false);
}

void UWS_InfoViewBoss::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Counted once, so the colour list has to be filled before this runs; with a count of 0 both
	// bars are grey.
	ColorCount_ = ColorSetList_.Num();
	if (ws_IconBoss && ws_IconBoss->btn_Button)
	{
		ws_IconBoss->btn_Button->OnClicked.AddUnique(this, &UWS_InfoViewBoss::ButtonIcon_Clicked);
	}
	txt_proHP->SetVisibility(ESlateVisibility::Collapsed);
	wg_LeftTop->SetVisibility(ESlateVisibility::Collapsed);
	img_icongold->SetVisibility(ESlateVisibility::Collapsed);
	txt_CurScore->SetText(FText::AsNumber(0));
	SetTextIfBound(txt_TotalGold, FText::AsNumber(0));
}

void UWS_InfoViewBoss::NativeDestruct()
{
	Super::NativeDestruct();
}

void UWS_InfoViewBoss::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	CheckInfoView();
	RunDamageHP_Bar(InDeltaTime);
}

void UWS_InfoViewBoss::ButtonIcon_Clicked()
{
	if (UWS_MainMenuC* Bar = UUICommonDef::GetMainMenuC())
	{
		UUICommonDef::SetTapCursor(EMainMenuName::Reinforce, 3);
		Bar->Open_Reinforce();
	}
}

// ---- Set-up ---------------------------------------------------------------------------------------

void UWS_InfoViewBoss::SetMaxHP(const FBigInteger& MaxHP, int32 LineCount)
{
	// The drawing code divides by the line count, so anything below 2 becomes 1.
	HpLineCount_ = LineCount < 2 ? 1 : LineCount;
	MaxHp_ = MaxHP;
	// BarDamage_ is the loss shown by the front bar; TrailFrom_ and TrailTo_ are the ends of the
	// stretch the damage trail is crossing. When all three are equal the trail is at rest.
	TrailFrom_ = BarDamage_ = TrailTo_ = TotalDamage_ = PhaseDamage_ = FBigInteger(0);
	BarRatio_ = TrailRatio_ = TrailTargetRatio_ = TrailSpeed_ = 0.f;
}

AQVCharacter* UWS_InfoViewBoss::GetViewTarget() const { return Target_.Get(); }

// Drops the hit and phase subscriptions of the previous target. Both pointers read null once their
// object is gone, and then there is nothing to unsubscribe from. The cast to the shared phase base
// covers the world boss and the gold mode alike.
void UWS_InfoViewBoss::Unbind()
{
	if (AQVCharacter* Previous = Target_.Get())
	{
		Previous->OnDamageEvent_.Remove(this, &UWS_InfoViewBoss::OnUpdateDamage);
	}
	Target_.Reset();
	if (APhaseGameModeBase* Mode = Cast<APhaseGameModeBase>(PhaseSource_.Get()))
	{
		Mode->OnPhaseChange.RemoveAll(this);
	}
	PhaseSource_.Reset();
}

void UWS_InfoViewBoss::TakeOverLostHP(const AQVCharacter& Character)
{
	// A boss bound after its first hits: the bar starts where its HP is (a full bar over a hurt boss
	// was still part full when it died).
	const UCharacterStatusComponent* Status = Character.GetCharacterStatus();
	if (!Status || !(MaxHp_ > FBigInteger(0)))
	{
		return;
	}
	const FBigInteger Lost = AtLeastZero(MaxHp_ - Status->GetCurrentHP());
	// Without any loss, or with a boss that has no HP left, the bar stays as SetMaxHP set it.
	if (!(Lost > FBigInteger(0)) || !(Status->GetCurrentHP() > FBigInteger(0)))
	{
		return;
	}
	// The trail is put at the same point as the front, so the earlier loss appears at once and is
	// not animated. With a maximum of 1000 and 700 left, the three amounts are 300 and the ratios
	// 0.3. The damage totals are not touched.
	BarDamage_ = TrailFrom_ = TrailTo_ = Lost > MaxHp_ ? MaxHp_ : Lost;
	BarRatio_ = TrailRatio_ = TrailTargetRatio_ = Ratio(BarDamage_, MaxHp_);
}

// The game mode decides how HP is measured and which parts show. Every branch keeps the same
// order: let go of the old target, set the maximum (which clears all amounts), then subscribe. A
// mode that matches no branch keeps the present binding and bar; only the battle kind and the
// colour offset change.
void UWS_InfoViewBoss::SetViewTargetCharacter(AQVCharacter* Character)
{
	if (!Character)
	{
		return;
	}
	const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
	BattleKind_ = Stages ? Stages->GetStageType() : EBattleKind::None;
	ColorOffset_ = 0;
	const FStageRow* Row = CurrentStageRow();
	const int32 Lines = Row ? Row->BossHpLineCount : 1;
	UWorld* World = GetWorld();
	AGameModeBase* Mode = World ? World->GetAuthGameMode() : nullptr;
	const UCharacterStatusComponent* Status = Character->GetCharacterStatus();
	const FBigInteger StatusMaxHP = Status ? Status->GetMaxHP(false) : FBigInteger(0);

	// One binding per view: the boss bound before (or this one bound again) is let go first (bound
	// twice, every hit was counted twice on the bar and the score).
	auto BindDamage = [this, Character] {
		Target_ = Character;
		Character->OnDamageEvent_.AddUnique(this, &UWS_InfoViewBoss::OnUpdateDamage);
	};
	auto ShowLineCount = [this, Lines] {
		wg_LeftTop->SetVisibility(ESlateVisibility::Collapsed);
		txt_proHP->SetVisibility(ESlateVisibility::Visible);
		// Visible but transparent: SetDamageHP writes the number only while the block is visible,
		// and raises the opacity with the first hit.
		txt_proHP->SetRenderOpacity(0.f);
		// Counts the lines behind the front one, as the drawing code does later: a boss with 10
		// lines starts at x9.
		SetTextIfBound(txt_Grade, FText::FromString(FString::Printf("x%d", FMath::Max(Lines, 1) - 1)));
		bMultiHpBarMode_ = true;
	};

	if (AWorldBossGameMode* WorldBoss = Cast<AWorldBossGameMode>(Mode))
	{
		Unbind();
		SetMaxHP(WorldBoss->GetBoss_MaxHp(), 1);
		BindDamage();
		WorldBoss->OnPhaseChange.AddUnique(this, &UWS_InfoViewBoss::WorldBossPhaseChange);
		// Remembered so that Unbind can take the phase handler off this mode again.
		PhaseSource_ = WorldBoss;
		wg_LeftTop->SetVisibility(ESlateVisibility::Visible);
		WidgetSwitcher_LeftTop->SetActiveWidgetIndex(0);
		txt_proHP->SetVisibility(ESlateVisibility::Visible);
		txt_proHP->SetRenderOpacity(0.f);
		Update_WorldBossData(WorldBoss);
		bMultiHpBarMode_ = false;
	}
	else if (Cast<ARaidGameMode>(Mode) || Cast<AAwakenGameMode>(Mode))
	{
		Unbind();
		SetMaxHP(StatusMaxHP, Lines);
		BindDamage();
		// Has to follow SetMaxHP, which supplies the maximum and would otherwise wipe the loss
		// entered here.
		TakeOverLostHP(*Character);
		ShowLineCount();
	}
	else if (AGoldGameMode* Gold = Cast<AGoldGameMode>(Mode))
	{
		Unbind();
		// Only the present phase's share of the HP: a maximum of 3000 and a start of 1000 give a
		// bar of 2000, the same difference a phase change uses.
		SetMaxHP(Gold->GetBoss_MaxHp() - Gold->GetBoss_StartHp(), 1);
		BindDamage();
		Gold->OnPhaseChange.AddUnique(this, &UWS_InfoViewBoss::GoldBossPhaseChange);
		PhaseSource_ = Gold;
		wg_LeftTop->SetVisibility(ESlateVisibility::Visible);
		WidgetSwitcher_LeftTop->SetActiveWidgetIndex(1);
		txt_proHP->SetVisibility(ESlateVisibility::Visible);
		txt_proHP->SetRenderOpacity(0.f);
		Update_GoldBossData(Gold);
		bMultiHpBarMode_ = false;
	}
	else if (Cast<ADefenceGameMode>(Mode))
	{
		Unbind();
		SetMaxHP(StatusMaxHP, Lines);
		BindDamage();
		TakeOverLostHP(*Character);
		ws_IconBoss->SetVisibility(ESlateVisibility::Collapsed);
		wg_LeftTop->SetVisibility(ESlateVisibility::Collapsed);
		// Collapsed and not just transparent, so SetDamageHP skips the number in this mode.
		txt_proHP->SetVisibility(ESlateVisibility::Collapsed);
		SetTextIfBound(txt_Grade, FText::FromString(FString::Printf("x%d", FMath::Max(Lines, 1) - 1)));
		bMultiHpBarMode_ = true;
	}
}

void UWS_InfoViewBoss::Update_WorldBossData(AWorldBossGameMode* Mode)
{
	if (!Mode)
	{
		return;
	}
	const FText Phase = PhaseText(Mode->GetCurPhase());
	SetTextIfBound(txt_Grade, Phase);
	SetTextIfBound(txt_GradeLeft, Phase);
	if (const FGameData* Record = UClientDataManager::GetGameData(); Record && txt_BestScore)
	{
		txt_BestScore->SetText(UnitText(Record->ContentInfo_.DragonRaidInfo.BestScore));
	}
}

void UWS_InfoViewBoss::Update_GoldBossData(AGoldGameMode* Mode)
{
	if (!Mode)
	{
		return;
	}
	SetTextIfBound(txt_Grade, PhaseText(Mode->GetCurPhase()));
	if (const FGameData* Record = UClientDataManager::GetGameData(); Record && txt_Gold_BestScore)
	{
		txt_Gold_BestScore->SetText(PhaseText(Record->ContentInfo_.GoldDungeonInfo.ClearGrade));
	}
	img_icongold->SetVisibility(ESlateVisibility::HitTestInvisible);
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (const FGoldStageInfoRow* Row = Tables ? Tables->GoldStageInfo_Find(Mode->GetCurPhase()) : nullptr; Row && txt_TotalGold)
	{
		txt_TotalGold->SetText(UnitText(Row->RewardGold));
	}
}

// ---- Hits, kills and phases -----------------------------------------------------------------------

void UWS_InfoViewBoss::OnUpdateDamage(AQVCharacter* Character, QVUnitInt Damage) { SetDamageHP(Damage); }

// Caps only the bar: a hit of 500 on a bar with 200 left empties it, while the score total, added
// up separately, takes the whole 500.
void UWS_InfoViewBoss::AddBarDamage(const FBigInteger& Amount)
{
	BarDamage_ += Amount;
	if (BarDamage_ > MaxHp_)
	{
		BarDamage_ = MaxHp_;
	}
	BarRatio_ = Ratio(BarDamage_, MaxHp_);
}

void UWS_InfoViewBoss::SetDamageHP(const QVUnitInt& Damage)
{
	const FBigInteger Amount(Damage);
	TotalDamage_ += Amount;
	PhaseDamage_ += Amount;
	if (txt_proHP && txt_proHP->IsVisible())
	{
		txt_proHP->SetRenderOpacity(1.f);
		// In the gold stage the number is the HP left in the phase, never below 0; in the other
		// kinds it is the size of this one hit.
		txt_proHP->SetText(BattleKind_ == EBattleKind::GoldStage ? UnitText(AtLeastZero(MaxHp_ - PhaseDamage_)) : UnitText(Damage));
	}
	if (BattleKind_ == EBattleKind::WorldBoss && txt_CurScore)
	{
		txt_CurScore->SetRenderOpacity(1.f);
		if (ResultScaleAnimation)
		{
			PlayAnimation(ResultScaleAnimation, 0.f, 1, EUMGSequencePlayMode::Forward, 1.f);
		}
		txt_CurScore->SetText(UnitText(TotalDamage_));
	}
	AddBarDamage(Amount);
}

// One kill is one unit of the bar, since SetViewTarget makes the number of enemies the maximum:
// with 5 targets each kill takes 0.2.
void UWS_InfoViewBoss::SetDeath() { AddBarDamage(FBigInteger(1)); }

void UWS_InfoViewBoss::SetViewTarget(int32 TargetCount)
{
	ColorOffset_ = 0;
	const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
	// Outside an occupation war the call only resets the colour offset and leaves the bar to the
	// bound boss.
	if (!Stages || !Stages->IsOccupationWar())
	{
		return;
	}
	TargetCount_ = TargetCount;
	SetMaxHP(FBigInteger(TargetCount), 1);
	ws_IconBoss->SetVisibility(ESlateVisibility::Collapsed);
	wg_LeftTop->SetVisibility(ESlateVisibility::Collapsed);
	txt_proHP->SetVisibility(ESlateVisibility::Visible);
	txt_proHP->SetRenderOpacity(0.f);
	SetTextIfBound(txt_Grade, FText::FromString(FString::Printf("0/%d", TargetCount)));
	bMultiHpBarMode_ = false;
}

void UWS_InfoViewBoss::OccupationWar_EnemyDeath(int32 KillCount)
{
	SetDeath();
	// The count is capped for display: with 30 targets a 31st kill still reads 30/30.
	SetTextIfBound(txt_Grade, FText::FromString(FString::Printf("%d/%d", FMath::Min(KillCount, TargetCount_), TargetCount_)));
}

// Starts the bar afresh, full and with the trail at rest, over the new phase's own HP. The line
// count and TotalDamage_ are kept, so the score runs on across phases.
void UWS_InfoViewBoss::Reset_HpInfo2(const FBigInteger& PhaseMaxHp, const FBigInteger& PhaseStartHp)
{
	MaxHp_ = PhaseMaxHp - PhaseStartHp;
	TrailFrom_ = FBigInteger(0);
	PhaseDamage_ -= PhaseStartHp;
	CachMaxHpText_ = UnitText(MaxHp_);
	BarDamage_ = TrailTo_ = FBigInteger(0);
	BarRatio_ = TrailRatio_ = TrailTargetRatio_ = TrailSpeed_ = 0.f;
}

void UWS_InfoViewBoss::WorldBossPhaseChange(int32 Phase)
{
	UWorld* World = GetWorld();
	if (AWorldBossGameMode* Mode = World ? Cast<AWorldBossGameMode>(World->GetAuthGameMode()) : nullptr)
	{
		Reset_HpInfo2(Mode->GetBoss_MaxHp(), Mode->GetBoss_StartHp());
	}
	const FText Text = PhaseText(Phase);
	SetTextIfBound(txt_Grade, Text);
	SetTextIfBound(txt_GradeLeft, Text);
	// Phases count from 1: phase 1 keeps the first colours, and each later phase moves one further
	// along the colour list.
	ColorOffset_ = Phase - 1;
}

void UWS_InfoViewBoss::GoldBossPhaseChange(int32 Phase)
{
	UWorld* World = GetWorld();
	if (AGoldGameMode* Mode = World ? Cast<AGoldGameMode>(World->GetAuthGameMode()) : nullptr)
	{
		Reset_HpInfo2(Mode->GetBoss_MaxHp(), Mode->GetBoss_StartHp());
	}
	SetTextIfBound(txt_Grade, PhaseText(Phase));
	ColorOffset_ = Phase - 1;
	// Needs the values Reset_HpInfo2 has just changed, so it comes after it; without this line the
	// old phase's number would stand until the next hit.
	txt_proHP->SetText(UnitText(AtLeastZero(MaxHp_ - PhaseDamage_)));
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (const FGoldStageInfoRow* Row = Tables && txt_TotalGold ? Tables->GoldStageInfo_Find(Phase) : nullptr)
	{
		txt_TotalGold->SetText(UnitText(Row->RewardGold));
	}
	// The layout may bring its own overlay. If not, one is made at the first phase change and
	// kept; if making it fails, the next change tries again.
	if (!Cast<UWL_AcquireEffect>(WL_AcquireEffect.Get()))
	{
		const UUIManager* UI = UUIManager::_Instance.Get();
		WL_AcquireEffect = UI ? Cast<UWL_AcquireEffect>(UI->MakeUserWidget(UWL_AcquireEffect::GetResourcePath(), this, true, AcquireEffectZOrder)) : nullptr;
	}
	if (UWL_AcquireEffect* Overlay = Cast<UWL_AcquireEffect>(WL_AcquireEffect.Get()))
	{
		// Phase 4 asks for 4 icons, and two changes within one frame add up. Without the
		// total-gold text there is no end point, and the overlay starts none.
		Overlay->StartAcuireEffect_Accum(img_icongold, txt_TotalGold, Phase);
	}
	if (HandleGoldBoxAnimation)
	{
		PlayAnimation(HandleGoldBoxAnimation, 0.f, 1, EUMGSequencePlayMode::Forward, 1.f);
	}
	if (fx_GoldBox)
	{
		fx_GoldBox->ActivateSystem(true);
	}
}

// ---- Drawing --------------------------------------------------------------------------------------

void UWS_InfoViewBoss::CheckInfoView() { AwHUD::ShowPlayTimeLeft(GetWorld(), img_proFrontTime.Get(), txt_proTime.Get(), ShownTimeLeft); }

// Moves the trail in stretches. It runs to the loss known when it set out and only then picks up
// what was lost since, so hits landing on the way are joined into the next stretch.
void UWS_InfoViewBoss::RunDamageHP_Bar(float DeltaTime)
{
	if (TrailRatio_ < TrailTargetRatio_)
	{
		// The speed is the length of the stretch, so any stretch takes about half a second: from
		// 0.2 to 0.5 the speed is 0.3, and 0.6 per second is added.
		TrailRatio_ += 2.f * DeltaTime * TrailSpeed_;
		if (TrailRatio_ >= TrailTargetRatio_)
		{
			TrailRatio_ = TrailTargetRatio_;
			TrailFrom_ = TrailTo_;
		}
	}
	// Equal ends mean the trail has arrived. Tested after the move, so a new stretch is set up in
	// the same tick in which the last one finished.
	if (TrailFrom_ == TrailTo_ && TrailTo_ < BarDamage_)
	{
		TrailTo_ = BarDamage_;
		TrailRatio_ = Ratio(TrailFrom_, MaxHp_);
		TrailTargetRatio_ = Ratio(TrailTo_, MaxHp_);
		if (!(TrailTargetRatio_ > TrailRatio_))
		{
			// A loss too small to show in the float ratio would leave the target equal to the
			// present ratio. The move above would then never run, TrailFrom_ would never catch up
			// with TrailTo_, and the trail would stand still for good.
			TrailTargetRatio_ = TrailRatio_ + TrailMinStep;
		}
		TrailSpeed_ = TrailTargetRatio_ - TrailRatio_;
	}
	ViewProgHP_Bar();
}

FLinearColor UWS_InfoViewBoss::LineColor(int32 Index) const
{
	return (ColorCount_ > 0 && Index >= 0 && Index < ColorSetList_.Num()) ? ColorSetList_[Index] : Grey;
}

void UWS_InfoViewBoss::ViewProgHP_Bar()
{
	const int32 Lines = FMath::Max(HpLineCount_, 1);
	const float Step = 1.f / float(Lines);
	const float TrailLeft = 1.f - std::fmod(TrailRatio_, 1.f);
	const float FrontLeft = 1.f - std::fmod(BarRatio_, 1.f);
	// A ratio of exactly 1 leaves nothing.
	const float Trail = TrailRatio_ >= 1.f ? 0.f : TrailLeft;
	const float Front = BarRatio_ >= 1.f ? 0.f : FrontLeft;
	int32 Line = int32(Front * float(Lines));
	// A full bar gives a line equal to the count (1 * 4 = 4), but the lines run from 0 to 3.
	if (Line >= Lines)
	{
		Line = Lines - 1;
	}
	AwHUD::SetBar(img_proDamage, std::fmod(Trail, Step) / Step);
	if (bMultiHpBarMode_)
	{
		SetTextIfBound(txt_Grade, FText::FromString(FString::Printf("x%d", Line)));
	}
	// For a full bar the remainder would be 0 and the front would be drawn empty, so an untouched
	// bar is given a whole step.
	const float FrontFill = BarRatio_ < 0.0001f ? Step : std::fmod(Front, Step);
	AwHUD::SetBar(img_proFrontHP, FrontFill / Step);
	// Keeps the colour index from going below the list for a phase number under 1.
	const int32 Offset = FMath::Max(ColorOffset_, 0);
	const int32 K = ColorCount_;
	const int32 Back = K > 0 ? (Line + Offset - 1) % K : -1;
	const int32 FrontIndex = K > 0 ? (Line + Offset) % K : -1;
	img_proBackHP->SetColorAndOpacity(LineColor(Back));
	img_proFrontHP->SetColorAndOpacity(LineColor(FrontIndex));
}
