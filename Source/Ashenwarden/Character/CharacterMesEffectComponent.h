// UCharacterMesEffectComponent: the crowd-control states acting on one battle character. For each
// state it keeps every application still running (one container per state, in order of the
// state's first arrival), selects the strongest, attaches the state's looping effect, deals damage
// over time, holds the character in CS_Mesmerized for Stun and Freeze, and remembers the death
// sound and particle of the look that is shown.
//
// The look: the states whose DT_Mesmerized row names a material take turns on the mesh every
// MatChangeInterval seconds (a uniformly drawn state of the list, FMath::FRand). The component
// keeps that rotation and tells the character which state's material to show through
// IQVCharacterHost::ShowMesmerizedMaterial (None: the mesh's own materials); the character owns the
// slots.
//
// Ticking starts off, is switched on whenever a state gets a new container and off by RestoreAll
// (clear-all, death, ClearData). Game thread only.
#pragma once

#include "Ashenwarden/Core/QVHitRecords.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/ActorComponent.h"
#include "Engine/Framework/Sound.h"
#include "Engine/Object/Delegate.h"

class IQVCharacterHost;

struct FMesContainer
{
	EMesmerizedState MesState = EMesmerizedState::None;
	TArray<FMesmerizedInfo> MesInfoList;
	// Not reflected: the index of the selected entry (the first of the largest Value), or INDEX_NONE.
	int32 CurrentIndex = INDEX_NONE;
	// Not reflected: seconds accumulated toward the next interval damage event.
	float IntervalElapsed = 0.0f;

	AW_REFLECT(MesState, MesInfoList)

	FMesmerizedInfo* GetCurrentInfo() { return MesInfoList.IsValidIndex(CurrentIndex) ? &MesInfoList[CurrentIndex] : nullptr; }
	const FMesmerizedInfo* GetCurrentInfo() const { return MesInfoList.IsValidIndex(CurrentIndex) ? &MesInfoList[CurrentIndex] : nullptr; }
};

// Settings shared by the component class.
struct FMesShareData
{
	float MatChangeInterval = 2.0f;

	AW_REFLECT(MatChangeInterval)
};

class UCharacterMesEffectComponent : public UActorComponent
{
	AW_CLASS(UCharacterMesEffectComponent, UActorComponent)

public:
	UCharacterMesEffectComponent();

	static const FName mainTextureName;
	static const FName MesMainTextureName;

	void InitMesEffect(IQVCharacterHost* Owner);
	void ClearData();

	// Admits one application, or clears everything for MesState None. Writes the Player caps into
	// the caller's record.
	void SetMesmerizedState(FMesmerizedInfo& Info);
	// None clears everything; any other value does nothing.
	void SetMesmerizedState(EMesmerizedState State);

	bool FindMesmerizedState(EMesmerizedState State) const;
	const FMesmerizedInfo* GetMesmerizedStatePtr(EMesmerizedState State) const;
	bool IsMovable() const;
	void RemoveMesmerizeState(EMesmerizedState State);
	void PlayDeathEffect(const FVector& Location);
	void OnCharacterDeath(AQVCharacter* Character);

	void RestoreAll(bool bDeath);
	void AddMaterial(EMesmerizedState State);
	void RemoveMaterial(EMesmerizedState State);
	void SetMaterialChange(EMesmerizedState State);
	void SetEffectObject(EMesmerizedState State);
	void DamageEffect(EMesmerizedState State);
	void SetMesDeath(EMesmerizedState State);
	void Helper_UpdateMesInfo(FMesContainer& Container);
	void MesmerizedTick(float DeltaTime);
	void Update_MesmerizedState();

	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	static FMesShareData& GetMesShareData();

	EMesmerizedState GetMesmerizedState() const { return MesmerizedState_; }
	const TArray<FMesContainer>& GetMesmerizedInfoList() const { return MesmerizedInfoList_; }
	EMesmerizedState GetSelectMaterialMesState() const { return SelectMaterialMesState_; }
	const TArray<EMesmerizedState>& GetMaterialUpdateList() const { return MesMaterial_UpdateList_; }
	USoundCue* GetDeathSound() const { return DeathSound_.Get(); }
	// The path of the death particle (empty for none); the character spawns it.
	const FString& GetDeathEffect() const { return DeathEffect_; }
	USceneComponent* GetEffectComponent(EMesmerizedState State) const;

private:
	FMesContainer* FindContainer(EMesmerizedState State);
	void ClearAll();
	// One damage event from an entry, and the freeze damage event.
	void EntryDamage(const FMesmerizedInfo& Entry);
	void FreezeDamage();
	void ReleaseEffect(EMesmerizedState State);
	void ShowRandomMaterial();

	EMesmerizedState MesmerizedState_ = EMesmerizedState::None;
	TArray<FMesContainer> MesmerizedInfoList_;
	IQVCharacterHost* OwnerCharacter_ = nullptr;
	EMesmerizedState SelectMaterialMesState_ = EMesmerizedState::None;
	// The states whose material the character has been given (the cache of built looks).
	TArray<EMesmerizedState> MesMaterials_;
	TArray<EMesmerizedState> MesMaterial_UpdateList_;
	float MesMaterial_UpdateTime = 0.0f;
	TMap<EMesmerizedState, TWeakObjectPtr<USceneComponent>> MesEffectObject_;
	TWeakObjectPtr<USoundCue> DeathSound_;
	FString DeathEffect_;
	EMesmerizedState MesState_ = EMesmerizedState::None;
	FDelegateHandle DeathHandle_;
};
