/*
 * Fills a levelled gauge from queued damage and animates the number of the latest hit. Damage is
 * first added to PendingDamage_; the tick then moves it into the current level as one segment at a
 * time, and what exceeds the level waits for the next segment. A full level gives way to the next
 * only when more damage comes. The number runs on its own timers, apart from the bar, and starts
 * its fading copy partway through. All of this advances only while the widget is visible, so
 * damage given to a hidden gauge piles up until it is shown.
 */
#include "Ashenwarden/UI/HUD/GaugeGoldWidgets.h"

#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Manager/Ctrl_StringData.h"
#include "Ashenwarden/UI/HUD/HUDPoll.h"
#include "Ashenwarden/UI/Kit/WS_IconHero.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"
#include "Engine/Framework/World.h"

namespace
{
	// The number of colours must match the 5 in LevelColor and in the modulo of SetTextLevel.
	const FLinearColor LevelColors[] = {FLinearColor(1.f, 0.f, 0.f, 1.f), FLinearColor(1.f, 0.44f, 0.f, 1.f), FLinearColor(1.f, 1.f, 0.f, 1.f),
		FLinearColor(0.f, 0.f, 1.f, 1.f), FLinearColor(0.f, 1.f, 0.f, 1.f)};

	FText UnitText(const QVUnitInt& Value) { return FText::FromString(Value.ToString(ENumberViewType::Unit)); }

	// A share of the level; none of a level without HP.
	float Share(const QVUnitInt& Part, const QVUnitInt& Level) { return Level > 0 ? float(QVUnitInt::Percent(Part, Level)) : 0.f; }
}

FLinearColor UWS_GaugeGold::LevelColor(int32 Index) { return (Index >= 0 && Index < 5) ? LevelColors[Index] : FLinearColor(0.5f, 0.5f, 0.5f, 1.f); }

void UWS_GaugeGold::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Level, "txt_Level");
	B.Bind(txt_proHP, "txt_proHP");
	B.Bind(txt_proTime, "txt_proTime");
	B.Bind(txt_proDamage, "txt_proDamage");
	B.Bind(txt_proDamageB, "txt_proDamageB");
	B.Bind(img_proBackHP, "img_proBackHP");
	B.Bind(img_proDamage, "img_proDamage");
	B.Bind(img_proFrontHP, "img_proFrontHP");
	B.Bind(img_proFrontTime, "img_proFrontTime");
	B.Bind(ws_IconBoss, "ws_IconBoss");
}

void UWS_GaugeGold::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	if (ws_IconBoss && ws_IconBoss->btn_Button)
	{
		ws_IconBoss->btn_Button->OnClicked.AddUnique(this, &UWS_GaugeGold::ButtonIcon_Clicked);
	}
	// Both text timers start at 3, past the end of their animations, so the numbers stay hidden
	// until the first hit.
	txt_proDamage->SetVisibility(ESlateVisibility::Collapsed);
	txt_proDamageB->SetVisibility(ESlateVisibility::Collapsed);
	TestSetting();
}

void UWS_GaugeGold::NativeDestruct() { Super::NativeDestruct(); }

void UWS_GaugeGold::ButtonIcon_Clicked()
{
	if (UWS_MainMenuC* Bar = UUICommonDef::GetMainMenuC())
	{
		UUICommonDef::SetTapCursor(EMainMenuName::Reinforce, 3);
		Bar->Open_Reinforce();
	}
}

void UWS_GaugeGold::TestSetting()
{
	TestDamage = QVUnitInt::FromInt64(10);
	TArray<QVUnitInt> Levels;
	// The levels run 100, 200, 400 and so on, up to 1,638,400 for the fifteenth.
	int64 HP = 100;
	for (int32 I = 0; I < TestLevelCount; ++I, HP *= 2)
	{
		Levels.Add(QVUnitInt::FromInt64(HP));
	}
	SetMaxHP(Levels);
}

void UWS_GaugeGold::SetMaxHP(const TArray<QVUnitInt>& LevelHPs)
{
	GaugeNextLevel = LevelHPs;
	// GetNextHP advances before it reads, so -1 makes the first level index 0.
	LevelIndex_ = -1;
	CurLevelHp_ = GetNextHP();
	// Damage still queued for the old levels is dropped here.
	FillFrom_ = FillTo_ = PendingDamage_ = QVUnitInt();
	FillRatio_ = FillTargetRatio_ = FillSpeed_ = 0.f;
}

QVUnitInt UWS_GaugeGold::GetNextHP()
{
	// The zero returned for an empty list also stops RunDamageHP_Bar from taking damage, which
	// keeps SetTextLevel from running without levels.
	if (GaugeNextLevel.Num() == 0)
	{
		return QVUnitInt();
	}
	// The index keeps growing past the end of the list, and only the lookup below is clamped;
	// SetTextLevel needs the real count for its suffix.
	++LevelIndex_;
	SetTextLevel(LevelIndex_);
	const QVUnitInt& HP = GaugeNextLevel[FMath::Min(LevelIndex_, GaugeNextLevel.Num() - 1)];
	txt_proHP->SetText(UnitText(HP));
	return HP;
}

void UWS_GaugeGold::SetTextLevel(int32 Level)
{
	// The back shows the colour of the level below. For level 0 the remainder is -1, which
	// LevelColor turns into grey; for level 5 the back takes colour 4 and the front colour 0.
	img_proBackHP->SetColorAndOpacity(LevelColor((Level - 1) % 5));
	img_proFrontHP->SetColorAndOpacity(LevelColor(Level % 5));
	const int32 N = GaugeNextLevel.Num();
	// With 15 levels, level 0 reads "A", level 14 "O" and level 15 "O1".
	const FString Text = Level < N ? FString::Printf("%c", char('A' + Level)) : FString::Printf("%c%d", char('A' + N - 1), Level - (N - 1));
	txt_Level->SetText(FText::FromString(Text));
}

void UWS_GaugeGold::SetDamageHP(QVUnitInt Damage)
{
	PendingDamage_ += Damage;
	SetDamageTxt_Front(Damage);
}

void UWS_GaugeGold::SetDamageTxt_Front(const QVUnitInt& Damage)
{
	if (!txt_proDamage->IsVisible())
	{
		txt_proDamage->SetVisibility(ESlateVisibility::Visible);
	}
	txt_proDamage->SetText(UnitText(Damage));
	// These match the values RunDamageTxt_Front computes at time 0, so the pop begins without a
	// jump.
	FrontTextScale_ = 6.f;
	FrontTextOpacity_ = 0.1f;
	FrontTextTime_ = 0.f;
	txt_proDamage->SetRenderOpacity(FrontTextOpacity_);
	txt_proDamage->SetRenderScale(FVector2D(FrontTextScale_, FrontTextScale_));
}

void UWS_GaugeGold::SetDamageTxt_Back()
{
	// RunDamageTxt_Front calls this on each tick from 0.3 s to 1 s, so a copy already running must
	// not be restarted.
	if (txt_proDamageB->IsVisible())
	{
		return;
	}
	txt_proDamageB->SetVisibility(ESlateVisibility::Visible);
	txt_proDamageB->SetText(txt_proDamage->GetText());
	BackTextScale_ = 1.f;
	BackTextOpacity_ = 0.7f;
	BackTextTime_ = 0.f;
	txt_proDamageB->SetRenderOpacity(BackTextOpacity_);
	txt_proDamageB->SetRenderScale(FVector2D(1.0, 1.0));
}

void UWS_GaugeGold::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	if (!IsVisible())
	{
		return;
	}
	CheckInfoView();
	TestTime_ += InDeltaTime;
	if (TestTime_ > TestPeriod)
	{
		TestTime_ = 0.f;
		PendingDamage_ += TestDamage;
		SetDamageTxt_Front(TestDamage);
		TestDamage += TestDamage;
	}
	RunDamageHP_Bar(InDeltaTime);
	RunDamageTxt_Front(InDeltaTime);
	// Runs after the front text, so a copy started in this tick also takes its first step in it.
	if (BackTextTime_ < 1.f)
	{
		BackTextTime_ += InDeltaTime;
		// Growth and fade end at 0.5 s, with scale 1.3 and opacity 0. The copy then stays visible
		// but transparent until 1 s, holding back another one.
		const float U = 2.f * BackTextTime_;
		BackTextScale_ = FMath::Min(1.f + 0.3f * U, 1.3f);
		BackTextOpacity_ = FMath::Max(0.7f - 0.7f * U, 0.f);
		txt_proDamageB->SetRenderOpacity(BackTextOpacity_);
		txt_proDamageB->SetRenderScale(FVector2D(BackTextScale_, BackTextScale_));
		if (BackTextTime_ >= 1.f)
		{
			txt_proDamageB->SetVisibility(ESlateVisibility::Collapsed);
		}
	}
}

void UWS_GaugeGold::RunDamageHP_Bar(float DeltaTime)
{
	if (FillRatio_ < FillTargetRatio_)
	{
		// FillSpeed_ is the whole distance of the segment, so any segment takes half a second:
		// from 0.2 to 0.8 the speed is 0.6 and the bar moves 1.2 per second.
		FillRatio_ += 2.f * DeltaTime * FillSpeed_;
		if (FillRatio_ >= FillTargetRatio_)
		{
			FillRatio_ = FillTargetRatio_;
			// Equal ends mark the segment as finished, which lets the block below take the next
			// damage.
			FillFrom_ = FillTo_;
		}
	}
	if (FillFrom_ == FillTo_ && PendingDamage_ > 0 && CurLevelHp_ > 0)
	{
		// The level changes here rather than on filling up, so a full bar stays on show until
		// further damage arrives.
		if (CurLevelHp_ == FillTo_)
		{
			FillFrom_ = FillTo_ = QVUnitInt();
			CurLevelHp_ = GetNextHP();
		}
		FillTo_ += PendingDamage_;
		// At 70 of 100 with 50 pending, the sum of 120 fills the level and leaves 20 pending. The
		// next segment moves on to the level of 200 and fills 20 of it.
		if (FillTo_ > CurLevelHp_)
		{
			PendingDamage_ = FillTo_ - CurLevelHp_;
			FillTo_ = CurLevelHp_;
		}
		else
		{
			PendingDamage_ = QVUnitInt();
		}
		FillRatio_ = Share(FillFrom_, CurLevelHp_);
		FillTargetRatio_ = Share(FillTo_, CurLevelHp_);
		FillSpeed_ = FillTargetRatio_ - FillRatio_;
	}
	// The damage bar jumps to the target at once, and the front bar catches up with it.
	AwHUD::SetBar(img_proDamage, FillTargetRatio_);
	AwHUD::SetBar(img_proFrontHP, FillRatio_);
}

void UWS_GaugeGold::RunDamageTxt_Front(float DeltaTime)
{
	FrontTextTime_ += DeltaTime;
	const float T = FrontTextTime_;
	if (T < 1.f)
	{
		// At 0.15 s K is 0.5, giving scale 3.5 and opacity 0.55; from 0.3 s both hold at 1.
		const float K = T / 0.3f;
		FrontTextScale_ = FMath::Max(6.f - 5.f * K, 1.f);
		FrontTextOpacity_ = FMath::Min(0.1f + 0.9f * K, 1.f);
		txt_proDamage->SetRenderOpacity(FrontTextOpacity_);
		txt_proDamage->SetRenderScale(FVector2D(FrontTextScale_, FrontTextScale_));
		if (T >= 0.3f)
		{
			SetDamageTxt_Back();
		}
	}
	else if (T < 2.f && txt_proDamage->IsVisible())
	{
		// Only the height shrinks, to nothing within 0.1 s: at 1.05 s it is half.
		FrontTextScale_ = FMath::Max(1.f - (T - 1.f) / 0.1f, 0.f);
		txt_proDamage->SetRenderScale(FVector2D(1.0, FrontTextScale_));
		if (FrontTextScale_ <= 0.f)
		{
			txt_proDamage->SetVisibility(ESlateVisibility::Collapsed);
		}
	}
}

void UWS_GaugeGold::CheckInfoView() { AwHUD::ShowPlayTimeLeft(GetWorld(), img_proFrontTime.Get(), txt_proTime.Get(), ShownTimeLeft); }
