// UCharacterBuffSystemComponent: the buffs and debuffs acting on one battle character, one
// container per buff type in order of first arrival. Each container's counting entry is the one
// with the greatest Value (of equal values the one with more time left); timers, charges, periodic
// damage, one visual effect per active type and the type rules (health, scale, damage before a
// hit, blocking, counter-attacks, bombs) run here.
//
// The component can tick and starts with its tick off. AddBuff switches the tick on when a
// container appears and the tick switches itself off once no container is left, so that buff
// times run while there are buffs and cost nothing otherwise.
//
// The hit pipeline calls PrevHit and PostHit on the victim's component with the parts of the
// damage record they touch. Game thread only.
#pragma once

#include "Ashenwarden/Core/QVHitRecords.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/ActorComponent.h"
#include "Engine/Object/Delegate.h"

class IQVCharacterHost;

class UCharacterBuffSystemComponent : public UActorComponent
{
	AW_CLASS(UCharacterBuffSystemComponent, UActorComponent)

public:
	UCharacterBuffSystemComponent();

	void InitData(IQVCharacterHost* Owner);
	void ClearData();

	// Stamps the causer's snapshot, then stores a copy of Info in its type's container. None is
	// ignored.
	void AddBuff(FCharacterBuffInfo& Info, const FSimpleStatus& CauserStatus);
	void UpdateBuffSate(FBuffContainer& Container);
	void Helper_UpdateBuffState(FBuffContainer& Container);
	static TArray<ECharacterBuffType> Helper_GetBuffTypeList_ByDuration(EBuffDurationType Duration);

	void BuffState_Tick(float DeltaSeconds);
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	void SetComponentTickEnabled(bool bEnabled) { UActorComponent::SetComponentTickEnabled(bEnabled); }

	void SetEffectObject(ECharacterBuffType Type);
	void RestoreBuff(ECharacterBuffType Type);
	void RestoreAllEffect();

	void OnCharacterDeath(AQVCharacter* Character);
	void OnCharacterDeath_Deferred();

	// Before the damage of a hit taken is applied: DefDebuff raises InOutAddDamageRate; an undodged
	// hit spends a Hit_Block charge and sets bOutBlocking.
	void PrevHit(FHitParam& Hit, float& InOutAddDamageRate, bool bDodged, bool& bOutBlocking);
	// After a hit taken: a SplitSword charge strikes back at an attacker of another team.
	void PostHit(int32 AttackerTeamID, AQVCharacter* Attacker);

	// The counting entry of the first container of the type, or null.
	const FCharacterBuffInfo* GetBuffInfo(ECharacterBuffType Type) const;
	bool FindBuffState(ECharacterBuffType Type) const;

	const TArray<FBuffContainer>& GetBuffList() const { return BuffList_; }
	const TMap<ECharacterBuffType, TWeakObjectPtr<USceneComponent>>& GetBuffEffects() const { return BuffEffectObject_; }

private:
	FBuffContainer* FindContainer(ECharacterBuffType Type);
	static float ActiveValue(const FBuffContainer& Container);
	void FinishUpdate(FBuffContainer& Container, float OldValue);
	void ExplodeBomb(const FCharacterBuffInfo& Entry);
	void RemoveEffect(USceneComponent* Effect);
	void UpdateTickState();

	TArray<FBuffContainer> BuffList_;
	IQVCharacterHost* OwnerCharacter_ = nullptr;
	TMap<ECharacterBuffType, TWeakObjectPtr<USceneComponent>> BuffEffectObject_;
	FDelegateHandle DeathHandle_;
};
