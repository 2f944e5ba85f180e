// AWeatherManager: lightning for battle levels. At random moments it brightens the level for a
// short time by raising the colour contrast and the exposure bias of a post-process volume, shaped
// by one of several curves, then returns the volume to the look it had at begin-play.
//
// Three phases: waiting (a check every ThunderActiveSearchDelay_ seconds that starts a flash with a
// ThunderActiveProbability_ percent chance), flashing (the chosen curve's length, or
// DefaultThunderOnDuration_ without a curve) and quiet (ThunderDisableDuration_ seconds).
// Draws come from the engine's uniform stream (FMath::FRand), so a seeded run repeats its flashes.
//
// Levels place it: { "Class": "WeatherManager", "PostProcess": "<volume actor name>",
// "ThunderActiveProbability": 5, "Curves": "/Game/...C_Flash.C_Flash:1,/Game/...:3" }.
//
// Game thread only.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"
#include "Engine/Framework/PostProcessVolume.h"

class UCurveFloat;

struct FWeatherVariation
{
	float Probability_Weight = 1.0f;
	UCurveFloat* CurveData = nullptr;
};

class AWeatherManager : public AActor
{
	AW_CLASS(AWeatherManager, AActor)

public:
	AWeatherManager();
	void BeginPlay() override;
	void Tick(float DeltaSeconds) override;
	void ApplyLevelProperties(const FLevelActorProperties& Properties) override;

	bool IsThunderOn() const { return ThunderOn_; }
	int32 GetFlashCount() const { return FlashCount_; }

	bool ThunderOn_ = false;
	float SumDeltaTime_ = 0.0f;
	float Duration_ = 0.1f;
	APostProcessVolume* PostProcess_ = nullptr;
	float DefaultThunderOnDuration_ = 0.5f;
	float ThunderActiveProbability_ = 5.0f;
	float ThunderActiveSearchDelay_ = 0.1f;
	float ThunderDisableDuration_ = 1.0f;
	float MaxExposer_ = 3.0f;
	FVector4 MaxWhiteBalanceContrast_ = FVector4(2.0, 2.0, 2.0, 1.0);
	TArray<FWeatherVariation> WeatherVariList;
	float curveValueSize = 1.0f;
	UCurveFloat* SelectCurveData = nullptr;
	float Exposer_ = 1.01f;
	FVector4 WhiteBalanceContrast_ = FVector4(1.0, 1.0, 1.0, 1.0);
	float TargetExposer_ = 0.0f;
	FVector4 TargetWhiteBalanceContrast_ = FVector4(0.0, 0.0, 0.0, 1.0);

private:
	void SetVolume(const FVector4& Contrast, float Exposure);
	void UpdateFlash(float Time);
	void StartFlash();

	// The volume's actor name from the level, found at begin-play.
	FString PostProcessName_;
	int32 FlashCount_ = 0;
};
