/*
 * Runs a lightning timer that overwrites a post-process volume's contrast and exposure bias during
 * a flash and then writes the remembered look back. ApplyLevelProperties has to come before
 * BeginPlay, which looks the volume up by the stored name and takes the first wait from the stored
 * delay. Tick drives the rest by comparing one clock, SumDeltaTime_, with Duration_, whose meaning
 * changes with the phase. StartFlash chooses the curve and the targets, UpdateFlash blends towards
 * them, and SetVolume does all writing to the volume.
 */
#include "Ashenwarden/Battle/WeatherManager.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Framework/World.h"

namespace
{
	constexpr float Tiny = 1e-8f;

	FVector4 Lerp(const FVector4& From, const FVector4& To, double Alpha) { return From + (To - From) * Alpha; }
}

AWeatherManager::AWeatherManager() { PrimaryActorTick.bCanEverTick = true; }

void AWeatherManager::ApplyLevelProperties(const FLevelActorProperties& Properties)
{
	if (const FString* Name = Properties.Strings.Find(TEXT("PostProcess")))
	{
		PostProcessName_ = *Name;
	}
	auto ReadFloat = [&Properties](const TCHAR* Key, float& Out)
	{
		// Only a property holding exactly one number is taken; otherwise the member keeps its
		// default.
		if (const TArray<double>* Values = Properties.FindNumbers(Key); Values && Values->Num() == 1)
		{
			Out = float((*Values)[0]);
		}
	};
	ReadFloat(TEXT("ThunderActiveProbability"), ThunderActiveProbability_);
	ReadFloat(TEXT("ThunderActiveSearchDelay"), ThunderActiveSearchDelay_);
	ReadFloat(TEXT("ThunderDisableDuration"), ThunderDisableDuration_);
	ReadFloat(TEXT("DefaultThunderOnDuration"), DefaultThunderOnDuration_);
	ReadFloat(TEXT("MaxExposer"), MaxExposer_);
	// "path:weight,path:weight": the curves to choose from.
	if (const FString* Curves = Properties.Strings.Find(TEXT("Curves")))
	{
		TArray<FString> Entries;
		Curves->ParseIntoArray(Entries, TEXT(","), true);
		for (const FString& Entry : Entries)
		{
			// Preset to the whole entry, because Split leaves its outputs alone when there is no
			// colon. The search runs from the end, so only the last colon separates the weight.
			FString Path = Entry;
			FString Weight;
			Entry.Split(TEXT(":"), &Path, &Weight, ESearchCase::CaseSensitive, ESearchDir::FromEnd);
			UCurveFloat* Curve = Cast<UCurveFloat>(StaticLoadObject(UCurveFloat::StaticClass(), Path.TrimStartAndEnd()));
			if (!Curve)
			{
				UE_LOG(LogAshenwarden, Warning, TEXT("Weather: curve \"%s\" does not load; left out"), *Path);
				continue;
			}
			FWeatherVariation Variation;
			Variation.CurveData = Curve;
			// A missing or non-numeric weight counts as 1.
			Variation.Probability_Weight = Weight.IsNumeric() ? FCString::Atof(*Weight) : 1.0f;
			WeatherVariList.Add(Variation);
		}
	}
}

void AWeatherManager::BeginPlay()
{
	Super::BeginPlay();
	// A volume assigned beforehand takes precedence over the name.
	if (!PostProcess_ && !PostProcessName_.IsEmpty())
	{
		for (TActorIterator<APostProcessVolume> It(GetWorld()); It; ++It)
		{
			if (It->GetName().Equals(PostProcessName_, ESearchCase::IgnoreCase))
			{
				PostProcess_ = *It;
				break;
			}
		}
	}
	if (PostProcess_)
	{
		// Read once, before any flash has altered the volume; every flash blends from and returns
		// to these values.
		WhiteBalanceContrast_ = PostProcess_->Settings.ColorContrast;
		Exposer_ = PostProcess_->Settings.AutoExposureBias;
	}
	Duration_ = ThunderActiveSearchDelay_;
}

void AWeatherManager::SetVolume(const FVector4& Contrast, float Exposure)
{
	if (PostProcess_)
	{
		PostProcess_->Settings.ColorContrast = Contrast;
		PostProcess_->Settings.AutoExposureBias = Exposure;
	}
}

void AWeatherManager::UpdateFlash(float Time)
{
	if (SelectCurveData)
	{
		// Dividing by the curve's peak makes Alpha 1 at the peak. With peak 2 and MaxExposer_ 3
		// the target is 6; a curve value of 1 gives Alpha 0.5, so a normal exposure of 1 becomes
		// 3.5. A curve without a positive key divides by 1 instead of 0.
		const float Size = curveValueSize <= Tiny ? 1.0f : curveValueSize;
		const float Alpha = SelectCurveData->GetFloatValue(Time) / Size;
		SetVolume(Lerp(WhiteBalanceContrast_, TargetWhiteBalanceContrast_, Alpha), Exposer_ + Alpha * (TargetExposer_ - Exposer_));
	}
	else
	{
		// From the peak back to the normal look, linearly.
		const float Alpha = Duration_ <= Tiny ? 0.0f : Time / Duration_;
		SetVolume(Lerp(TargetWhiteBalanceContrast_, WhiteBalanceContrast_, Alpha), TargetExposer_ + Alpha * (Exposer_ - TargetExposer_));
	}
}

void AWeatherManager::StartFlash()
{
	if (PostProcess_)
	{
		if (!WeatherVariList.IsEmpty())
		{
			float Total = 0.0f;
			for (const FWeatherVariation& Variation : WeatherVariList)
			{
				Total += Variation.Probability_Weight;
			}
			// Weights 1 and 3 total 4: a draw of 0.2 gives 0.8 and picks the first curve, while
			// 0.5 gives 2 and picks the second.
			const float Pick = FMath::FRand() * Total;
			float Running = 0.0f;
			for (const FWeatherVariation& Variation : WeatherVariList)
			{
				Running += Variation.Probability_Weight;
				if (Running >= Pick)
				{
					SelectCurveData = Variation.CurveData;
					break;
				}
			}
		}
		if (SelectCurveData)
		{
			float MinTime = 0.0f, MaxTime = 0.0f;
			SelectCurveData->GetTimeRange(MinTime, MaxTime);
			float MaxValue = 0.0f;
			for (const FRichCurveKey& Key : SelectCurveData->FloatCurve.Keys)
			{
				MaxValue = FMath::Max(MaxValue, Key.Value);
			}
			curveValueSize = MaxValue;
			TargetExposer_ = MaxValue * MaxExposer_;
			TargetWhiteBalanceContrast_ = MaxWhiteBalanceContrast_ * double(MaxValue);
			// Needs the peak and both targets set above. It applies the curve's start now, since
			// Tick has already passed its own update for this frame.
			UpdateFlash(0.0f);
			Duration_ = MaxTime;
		}
		else
		{
			TargetWhiteBalanceContrast_ = MaxWhiteBalanceContrast_;
			TargetExposer_ = MaxExposer_;
			SetVolume(TargetWhiteBalanceContrast_, TargetExposer_);
			Duration_ = DefaultThunderOnDuration_;
		}
	}
	// Without a volume the flash still runs and is counted, lasting the search delay that Tick
	// stored in Duration_.
	ThunderOn_ = true;
	++FlashCount_;
	UE_LOG(LogAshenwarden, Display, TEXT("Weather %s: lightning flash %d"), *GetName(), FlashCount_);
}

void AWeatherManager::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	SumDeltaTime_ += DeltaSeconds;
	const float Time = SumDeltaTime_;
	if (ThunderOn_ && PostProcess_)
	{
		UpdateFlash(Time);
	}
	if (Time < Duration_)
	{
		return;
	}
	// The clock restarts from zero and any overshoot is dropped, so there is at most one phase
	// change or check per frame.
	SumDeltaTime_ = 0.0f;
	if (ThunderOn_)
	{
		ThunderOn_ = false;
		Duration_ = ThunderDisableDuration_;
		SetVolume(WhiteBalanceContrast_, Exposer_);
		return;
	}
	// Set before the draw, so a failed check simply waits for the next one.
	Duration_ = ThunderActiveSearchDelay_;
	const float Draw = FMath::FRand() * 100.0f;
	if (!(Draw < ThunderActiveProbability_))
	{
		return;
	}
	StartFlash();
}
