/*
 * Builds the upgrade cost table and turns authored hit and effect data into calls on a character
 * or the effect system. The cost asset fills its table while its properties are initialised. The
 * hit functions write the new id and the impulse direction into the asset itself before handing
 * them to the character, so users of one hit asset share that state.
 */
#include "Ashenwarden/Character/CharacterDataAssets.h"

#include "Ashenwarden/Character/QVCharacterHost.h"
#include "Ashenwarden/Core/QVUtil.h"
#include "Engine/Framework/Actor.h"
#include "Engine/Framework/FXSystem.h"
#include "Engine/Json/JsonObject.h"

// ---- Cost table ----

void UCostDataAsset::PostInitProperties()
{
	InitEnhanceLevel_UpgradeCost();
	UPrimaryDataAsset::PostInitProperties();
}

// The upper bounds are inclusive: 199 is in the third band, 200 in the fourth. Costs are running
// products, so a change to one factor shifts the levels after it too.
double UCostDataAsset::GetBandFactor(int32 Level)
{
	if (Level <= 50) return double(1.03f);
	if (Level <= 100) return double(1.04f);
	if (Level <= 199) return double(1.025f);
	if (Level <= 299) return double(1.015f);
	if (Level <= 499) return double(1.01f);
	if (Level <= 999) return double(1.009f);
	return double(1.0011f);
}

void UCostDataAsset::InitEnhanceLevel_UpgradeCost()
{
	EnhanceLevel_UpgradeCost_.Empty();
	EnhanceLevel_UpgradeCost_.SetNum(NumLevels);
	for (int32 I = 0; I <= 10; ++I)
	{
		EnhanceLevel_UpgradeCost_[I] = FBigInteger(I + 1);
	}
	const FBigInteger Hundred(100);
	// The running value carries an offset of 100 that is taken off for the stored cost. Level 11
	// makes 112 of 110 and costs 12, level 12 makes 114 and costs 14.
	FBigInteger Running(110);
	for (int32 I = 11; I <= LastGrowingLevel; ++I)
	{
		Running *= GetBandFactor(I);
		EnhanceLevel_UpgradeCost_[I] = Running - Hundred;
	}
}

// ---- Hits ----

namespace
{
	IQVCharacterHost* HostOf(AActor* Actor)
	{
		return Actor ? dynamic_cast<IQVCharacterHost*>(Actor) : nullptr;
	}

	// Needs a valid actor; one without a root component counts as facing along X.
	FVector ForwardOf(AActor* Actor)
	{
		return Actor->GetRootComponent() ? Actor->GetActorForwardVector() : FVector(1.0, 0.0, 0.0);
	}
}

void UHitDataAsset::Apply_HitEvent(USceneComponent* MeshComp)
{
	AActor* Owner = MeshComp ? MeshComp->GetOwner() : nullptr;
	IQVCharacterHost* Host = HostOf(Owner);
	if (!Host)
	{
		return;
	}
	ImpulseData_.UseImpulse = UseImpulse;
	if (UseImpulse)
	{
		ImpulseData_.ActorFoward = ForwardOf(Owner);
	}
	// Set before the copy is made, so that the copy carries the new id.
	HitParam.HitUID = FHitParam::CreateUID();
	const FHitParam Copy = HitParam;
	if (bRange)
	{
		Host->AN_HitRange(Copy, HitRange, ImpulseData_);
	}
	else
	{
		Host->Apply_HitTarget(Owner, Copy, ImpulseData_);
	}
}

void UHitDataAsset::Apply_HitEvent_ByActor(AActor* damageCauser, AActor* pOwner)
{
	IQVCharacterHost* Host = HostOf(pOwner);
	if (!damageCauser || !Host)
	{
		return;
	}
	ImpulseData_.UseImpulse = UseImpulse;
	if (UseImpulse)
	{
		ImpulseData_.ActorFoward = ForwardOf(pOwner);
	}
	HitParam.HitUID = FHitParam::CreateUID();
	if (bRange)
	{
		Host->Apply_HitRange(damageCauser, HitParam, HitRange, ImpulseData_);
	}
	else
	{
		Host->Apply_HitTarget(damageCauser, HitParam, ImpulseData_);
	}
}

// ---- Effects ----

UFXSystemComponent* UEffectDataAsset::SpawnParticleSystem(USceneComponent* AttachTo)
{
	if (!AttachTo || !PSTemplate.Get())
	{
		return nullptr;
	}
	UFXSystemComponent* Effect = UQVUtil::SpawnEmitterAttached(PSTemplate.Get(), AttachTo, SocketName, LocationOffset, RotationOffset, Scale,
		Attached, EAttachLocation::KeepRelativeOffset, true, ParticlePoolType, true);
	if (Effect)
	{
		Effect->SetUsingAbsoluteRotation(bAbsoluteRotation);
	}
	return Effect;
}

void UEffectDataAsset::ReadAssetJson(const FJsonObject& Json, const FString& AssetPath, TArray<FString>& OutProblems)
{
	FString TemplatePath;
	// A missing or empty path is accepted silently; a problem is reported only for a path that was
	// given but loads no effect system.
	if (!Json.TryGetStringField(TEXT("PSTemplate"), TemplatePath) || TemplatePath.IsEmpty())
	{
		return;
	}
	PSTemplate = Cast<UFXSystemAsset>(StaticLoadObject(UFXSystemAsset::StaticClass(), TemplatePath));
	if (!PSTemplate.Get())
	{
		OutProblems.Add(FString::Printf(TEXT("PSTemplate \"%s\" gives no effect system; the effect spawns nothing"), *TemplatePath));
	}
}
