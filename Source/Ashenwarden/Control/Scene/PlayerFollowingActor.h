// Scene classes that level designers place or derive from: an empty movable actor that a level
// attaches to the hero (with its three attachment rules), and a movable point light for following
// the hero with setters for its reach and fall-off. What they carry and when they are attached is
// level content.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"
#include "Engine/Framework/ActorComponent.h"
#include "Engine/Framework/Light.h"
#include "Engine/Object/Enum.h"
#include "Engine/Object/Reflection.h"

class APlayerFollowingActor : public AActor
{
	AW_CLASS(APlayerFollowingActor, AActor)

public:
	void PostInitProperties() override;

	// The rules for attaching the actor to the hero.
	FAttachmentTransformRules GetAttachmentRules() const;

	USceneComponent* RootComp = nullptr;
	EAttachmentRule LocationRule = EAttachmentRule::SnapToTarget;
	EAttachmentRule RotationRule = EAttachmentRule::SnapToTarget;
	EAttachmentRule ScaleRule = EAttachmentRule::SnapToTarget;

	AW_REFLECT(LocationRule, RotationRule, ScaleRule)
};

class APlayerFollowingPointLight : public ALight
{
	AW_CLASS(APlayerFollowingPointLight, ALight)

public:
	void PostInitProperties() override;
	// A light loaded as static cannot carry a light-function material: it is cleared.
	void PostLoad() override;

	void SetRadius(float Radius);
	void SetLightFalloffExponent(float Exponent);

	UPointLightComponent* PointLightComponent = nullptr;

protected:
	UClass* GetLightComponentClass() const override { return UPointLightComponent::StaticClass(); }
};
