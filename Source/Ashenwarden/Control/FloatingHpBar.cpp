#include "Ashenwarden/Control/FloatingHpBar.h"

#include <algorithm>
#include <vector>

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Engine/Framework/World.h"
#include "Engine/Platform/EngineEventLog.h"

namespace
{
	// Every bar alive, for the dump (game thread only). Never destroyed: bars owned by objects that
	// outlive static destruction still unlist themselves.
	std::vector<UFloatingHpBar*>& LiveBars()
	{
		static std::vector<UFloatingHpBar*>* Bars = new std::vector<UFloatingHpBar*>();
		return *Bars;
	}

	FString DescribeHit(const FEngineEventArgs& Args)
	{
		return FString::Printf(TEXT("Ratio=%.4f Start=%.4f Hits=%d"), Args.Numbers[0], Args.Numbers[1], int32(Args.Numbers[2]));
	}
}

UFloatingHpBar::UFloatingHpBar()
{
	LiveBars().push_back(this);
}

UFloatingHpBar::~UFloatingHpBar()
{
	if (UCharacterStatusComponent* Old = BoundStatus_.Get())
	{
		Old->OnSubCurrentHP.Remove(Binding_);
	}
	std::vector<UFloatingHpBar*>& Bars = LiveBars();
	Bars.erase(std::remove(Bars.begin(), Bars.end(), this), Bars.end());
}

int32 UFloatingHpBar::CountLiveBars(int32* OutShown)
{
	int32 Shown = 0;
	int32 Live = 0;
	for (const UFloatingHpBar* Bar : LiveBars())
	{
		if (!IsValid(Bar))
		{
			continue;
		}
		++Live;
		Shown += Bar->RemainTime_ > 0.0f ? 1 : 0;
	}
	if (OutShown)
	{
		*OutShown = Shown;
	}
	return Live;
}

void UFloatingHpBar::DeclareBindings(FWidgetBindings& Bindings)
{
	Super::DeclareBindings(Bindings);
	// A layout without one of the bars skips that bar's update.
	Bindings.Bind(Bar_HpProgress, "Bar_HpProgress", false);
	Bindings.Bind(Bar_HPImage, "Bar_HPImage", false);
	Bindings.Bind(Img_Star01, "Img_Star01", false);
	Bindings.Bind(Img_Star02, "Img_Star02", false);
	Bindings.Bind(Img_Star03, "Img_Star03", false);
	Bindings.Bind(Img_Star04, "Img_Star04", false);
	Bindings.Bind(Img_Star05, "Img_Star05", false);
}

void UFloatingHpBar::NativeConstruct()
{
	Super::NativeConstruct();
	UpdateHpWidget(QVUnitInt());
}

void UFloatingHpBar::BindCharacterStatus(UCharacterStatusComponent* Status)
{
	if (!Status)
	{
		return;
	}
	// Mends a growing handler list: a pooled monster binds its bar on every spawn, and each bind
	// added one more subscription that ran on every hit. One subscription per bar.
	if (UCharacterStatusComponent* Old = BoundStatus_.Get())
	{
		Old->OnSubCurrentHP.Remove(Binding_);
	}
	Binding_.Reset();
	BoundStatus_ = Status;
	Binding_ = Status->OnSubCurrentHP.AddUObject(this, &UFloatingHpBar::UpdateHpWidget);
	ShownHits_ = 0;

	if (Bar_HpProgress)
	{
		Bar_HpProgress->SetPercent(1.0f);
	}
	if (Bar_HPImage)
	{
		Bar_HPImage->SetRenderTransform(FWidgetTransform());
	}
	RemainTime_ = 0.0f;
	StartRatio_ = 1.0f;
	TargetRatio_ = 1.0f;
	UpdateHpWidget(QVUnitInt());

	const UBattleStageManager* Stage = UBattleStageManager::_Instance.Get();
	ShowStageRank(Stage ? Stage->StageRank : 0);
	HideWidget();
}

void UFloatingHpBar::ShowStageRank(int32 Rank)
{
	int32 Shown = 0;
	if (Rank >= 6 && Rank <= 11)
	{
		if (Img_Star01)
		{
			Img_Star01->SetColorAndOpacity(FLinearColor(1.0f, 0.0f, 0.0f, 1.0f));
		}
		Shown = Rank - 5;
	}
	else
	{
		if (Img_Star01)
		{
			Img_Star01->SetColorAndOpacity(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
		}
		Shown = Rank % 6;
	}
	// Which of the five stars a count shows; other counts leave the stars as they are.
	static const bool Layouts[5][5] = {
		{false, false, true, false, false},
		{false, true, false, true, false},
		{false, true, true, true, false},
		{true, true, true, true, false},
		{true, true, true, true, true},
	};
	if (Shown < 1 || Shown > 5)
	{
		return;
	}
	UImage* Stars[5] = {Img_Star01, Img_Star02, Img_Star03, Img_Star04, Img_Star05};
	for (int32 I = 0; I < 5; ++I)
	{
		if (Stars[I])
		{
			Stars[I]->SetVisibility(Layouts[Shown - 1][I] ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
		}
	}
}

void UFloatingHpBar::UpdateHpWidget(const QVUnitInt& Damage)
{
	const UCharacterStatusComponent* Status = BoundStatus_.Get();
	if (!Status)
	{
		return;
	}
	if (Bar_HPImage)
	{
		StartRatio_ = float(Bar_HPImage->RenderTransform.Scale.X);
	}
	if (Damage > QVUnitInt())
	{
		TargetRatio_ = FMath::Max(Status->GetHpRatio(), 0.0f);
		SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		SetRenderOpacity(1.0f);
		RemainTime_ = HiddenDuration_;
		++ShownHits_;
		const UObject* Owner = Status->GetOwner();
		// Kept as raw values and formatted when the log is read.
		FEngineEventArgs Args;
		Args.Numbers[0] = double(TargetRatio_);
		Args.Numbers[1] = double(StartRatio_);
		Args.Numbers[2] = double(ShownHits_);
		FEngineEventLog::Get().AddDeferred(RecordCategory, Owner ? Owner->GetFName() : FName(NAME_None), &DescribeHit, Args);
	}
}

void UFloatingHpBar::HideWidget()
{
	SetVisibility(ESlateVisibility::Collapsed);
	SetRenderOpacity(0.0f);
}

void UFloatingHpBar::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	const UWorld* World = GetWorld();
	if (!World || World->IsPaused())
	{
		return;
	}
	Super::NativeTick(MyGeometry, InDeltaTime);
	if (RemainTime_ <= 0.0f)
	{
		return;
	}
	RemainTime_ = FMath::Max(RemainTime_ - InDeltaTime, 0.0f);
	const float H = HiddenDuration_;
	const float Elapsed = H - RemainTime_;
	// Mends bars that are no number: a duration of 0 or less divided by nothing; such a bar is at its target at once.
	if (Bar_HpProgress)
	{
		if (Elapsed > SubAnimationDuration_ || SubAnimationDuration_ <= 0.0f)
		{
			Bar_HpProgress->SetPercent(TargetRatio_);
		}
		else
		{
			const float U = FMath::Min((RemainTime_ - (H - SubAnimationDuration_)) / SubAnimationDuration_, 1.0f);
			const float A = U * U * (3.0f - 2.0f * U);
			Bar_HpProgress->SetPercent(TargetRatio_ + A * (StartRatio_ - TargetRatio_));
		}
	}
	if (Bar_HPImage)
	{
		float X = TargetRatio_;
		if (Elapsed <= AnimationDuration_ && AnimationDuration_ > 0.0f)
		{
			X = TargetRatio_ + ((RemainTime_ - (H - AnimationDuration_)) / AnimationDuration_) * (StartRatio_ - TargetRatio_);
		}
		FWidgetTransform Transform;
		Transform.Scale = FVector2D(X, 1.0);
		Bar_HPImage->SetRenderTransform(Transform);
	}
	if (RemainTime_ == 0.0f)
	{
		HideWidget();
	}
}
