// AFloatingLevelUp: the level-up mark that rises over the hero when it gains a level. The spawn
// object hands it out of the shared pool at the hero with the hero as owner; the class's pool life
// span decides when it goes back. While out it faces the camera, rises and grows along its curves
// (the plain animation fraction without them), and plays its effect and sound once, at once or
// after EffectDelay.
//
// Every frame it writes one "FloatingLevelUp" entry to the engine's event log: "Height=h Scale=s
// Location=(x,y,z)" of the sprite; "FloatingLevelUp.Effect" when the effect plays.
#pragma once

#include "Ashenwarden/Battle/ObjectPool/PooledActor.h"
#include "Ashenwarden/Character/CharacterDataAssets.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/SoftObjectPtr.h"

class UCurveFloat;
class UPaperSpriteComponent;
class USoundBase;

class AFloatingLevelUp : public APooledActor
{
	AW_CLASS(AFloatingLevelUp, APooledActor)

public:
	static constexpr const TCHAR* RecordCategory = TEXT("FloatingLevelUp");

	AFloatingLevelUp();
	void PostInitProperties() override;
	void Initialize() override;
	void PoolBeginPlay() override;
	void PoolEndPlay() override;
	void Tick(float DeltaSeconds) override;

	virtual void RunUpdateCycle(float DeltaSeconds);
	virtual void Update_Location();
	virtual void Update_Scale();
	void PlayEffect();

	// UpdateIteration_ / (LifeSpanPool - AnimOffset_) when that span is positive, else 0; not clamped.
	float GetAnimationFraction() const;

	USceneComponent* RootComp_ = nullptr;
	UPaperSpriteComponent* SpriteRender = nullptr;
	float UpdateIteration_ = 0.0f;
	float AnimOffset_ = 0.25f;
	TSoftObjectPtr<UEffectDataAsset> EffectDataAsset_;
	USoundBase* Sound_ = nullptr;
	float EffectDelay = 0.0f;
	FTimerHandle EffectDealyTImerHandler;
	UCurveFloat* HeightCurveData_ = nullptr;
	float MaxHeight_ = 35.0f;
	FVector BaseLocation_ = FVector::ZeroVector;
	UCurveFloat* ScaleCurveData_ = nullptr;
	float StartScale_ = 1.0f;
	float MaxScale_ = 1.0f;

	AW_REFLECT(AnimOffset_, EffectDataAsset_, EffectDelay, MaxHeight_, StartScale_, MaxScale_, LifeSpanPool)

	// Effects played since the start of the run (the dump).
	static int32 GetEffectsPlayed();
};
