// A battle character stand-in for the component tests: an actor implementing IQVCharacterHost that
// owns a status, a buff and a crowd-control component and records what the components ask of it.
#pragma once

#include "Ashenwarden/Character/CharacterBuffSystemComponent.h"
#include "Ashenwarden/Character/CharacterMesEffectComponent.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacterHost.h"
#include "Engine/Framework/Actor.h"

namespace AwCharacterTest
{
	// A status component whose owner and team a test sets directly.
	class UTestStatus : public UCharacterStatusComponent
	{
		// The setters below write the inherited members directly, which spares a test the
		// component's normal setup.
		AW_CLASS(UTestStatus, UCharacterStatusComponent)

	public:
		void SetHost(IQVCharacterHost* Host) { OwnerCharacter_ = Host; }
		// Current HP is not touched, so fixtures follow this with ResetCurrentHP.
		void SetMaxHP(const FBigInteger& HP) { MaxHP_ = HP; }
	};

	// Getters answer from public fields that a test sets, and requests are recorded instead of
	// carried out: recorded damage, for example, never lowers the HP in Status. Build must run
	// before use, since the component pointers are null until then.
	class ATestHost : public AActor, public IQVCharacterHost
	{
		AW_CLASS(ATestHost, AActor)

	public:
		UTestStatus* Status = nullptr;
		UCharacterBuffSystemComponent* Buffs = nullptr;
		UCharacterMesEffectComponent* Mes = nullptr;
		// Broadcasting this doesn't set bDead, and setting bDead doesn't broadcast. A test can
		// therefore check the reaction to the event apart from the reaction to a dead owner.
		FQVCharacterDeathEvent DeathEvent;

		bool bDead = false;
		ECharacterCategory Category = ECharacterCategory::Monster;
		// The buff tests use team 1 as the other side, so this default must stay different from 1.
		int32 Team = 99;
		float Factor = 1.0f;
		int32 IgnoreMesmerized = 0;
		int32 IgnoreAirborn = 0;
		int32 IgnoreFreezeDamage = 0;
		ECharState State = ECharState::CS_Stand;
		float PlayRate = 1.0f;
		float UniformScale = 1.0f;

		// Every call, by name ("SetState(5)", "TakeEntryDamage(0.2)", ...).
		TArray<FString> Calls;
		// Damage, strikes and hits go into these typed lists and not into Calls, so Count doesn't
		// see them. Weights are fractions: a Damage of 40 arrives as 0.4.
		TArray<float> EntryDamageWeights;
		TArray<QVUnitInt> FlatDamages;
		TArray<TPair<float, float>> Strikes;  // radius, weight
		// Filled by both the area and the single-target request. Only the key and factor are kept,
		// so entries are told apart by key, such as "BuffBomb" against "Default".
		TArray<TPair<FName, float>> InstanceDamages;
		TArray<int32> HitUIDs;

		void Build()
		{
			Status = NewObject<UTestStatus>(this);
			Buffs = NewObject<UCharacterBuffSystemComponent>(this);
			Mes = NewObject<UCharacterMesEffectComponent>(this);
			// All three components exist before any of them is connected, so a component that asks
			// the host for another one during its setup doesn't get null.
			Status->SetHost(this);
			Buffs->InitData(this);
			Mes->InitMesEffect(this);
		}

		// Compares the whole text, arguments included: "SetState(5)" doesn't match "SetState" or a
		// call with another number. A call never made gives 0.
		int32 Count(const FString& Call) const
		{
			int32 N = 0;
			for (const FString& C : Calls)
			{
				N += C == Call ? 1 : 0;
			}
			return N;
		}

		UCharacterStatusComponent* GetCharacterStatus() override { return Status; }
		UCharacterBuffSystemComponent* GetBuffSystem() override { return Buffs; }
		FQVCharacterDeathEvent* GetDeathEvent() override { return &DeathEvent; }
		bool IsDead() const override { return bDead; }
		ECharacterCategory GetCharacterCategory() const override { return Category; }
		int32 GetTeamID() const override { return Team; }
		float GetFactor() const override { return Factor; }
		int32 GetIgnoreMesmerized() const override { return IgnoreMesmerized; }
		int32 GetIgnoreAirborn() const override { return IgnoreAirborn; }
		int32 GetIgnoreFreezeDamage() const override { return IgnoreFreezeDamage; }
		ECharState GetState() const override { return State; }
		void SetState(ECharState NewState, int32 Param) override
		{
			// The state changes at once, so a later GetState sees it. Setting the same state again
			// is still logged, which lets a test catch a needless repeat. Param is not kept.
			State = NewState;
			Calls.Add(FString::Printf(TEXT("SetState(%d)"), int32(NewState)));
		}
		void SetStateStand() override
		{
			State = ECharState::CS_Stand;
			// Logged under its own name, so it doesn't add to any SetState count.
			Calls.Add(TEXT("SetStateStand"));
		}
		void StopMovement() override { Calls.Add(TEXT("StopMovement")); }
		void StopAnimMontage() override { Calls.Add(TEXT("StopAnimMontage")); }
		void StopAllMontages() override { Calls.Add(TEXT("StopAllMontages")); }
		void StopActiveMovement() override { Calls.Add(TEXT("StopActiveMovement")); }
		void Release_LookRotation() override { Calls.Add(TEXT("Release_LookRotation")); }
		// Keeps just the latest rate and logs nothing; tests read PlayRate itself.
		void SetAnimaPlayRate(float Rate) override { PlayRate = Rate; }
		void RefreshAnimationSpeed() override { Calls.Add(TEXT("RefreshAnimationSpeed")); }
		void RefreshMoveSpeed() override { Calls.Add(TEXT("RefreshMoveSpeed")); }
		void SetActorUniformScale(float Scale) override { UniformScale = Scale; }
		void TakeEntryDamage(const FHitParam& Hit) override { EntryDamageWeights.Add(Hit.HitData.DamageWeight); }
		void TakeFlatDamage(const QVUnitInt& Amount, EDamageType Type) override { FlatDamages.Add(Amount); }
		void StrikeEnemiesAround(float Radius, const FHitParam& Hit) override
		{
			Strikes.Add(TPair<float, float>(Radius, Hit.HitData.DamageWeight));
		}
		void ApplyInstanceDamageAround(FName Key, const FSimpleStatus& Attacker, float InFactor) override
		{
			InstanceDamages.Add(TPair<FName, float>(Key, InFactor));
		}
		void ApplyInstanceDamageTo(FName Key, AQVCharacter* Target, float InFactor) override
		{
			InstanceDamages.Add(TPair<FName, float>(Key, InFactor));
		}
		TArray<const AQVCharacter*> DeadOthers;
		bool IsCharacterDead(const AQVCharacter* Other) const override { return Other == nullptr || DeadOthers.Contains(Other); }
		USceneComponent* SpawnAttachedEffect(const FString& AssetPath, bool bFloor, FName Socket, const FVector& Offset,
			const FVector& Scale) override
		{
			Calls.Add(FString::Printf(TEXT("Spawn(%s,%d,%s)"), *AssetPath, bFloor ? 1 : 0, *Socket.ToString()));
			// A real component is returned so that the caller has a handle to activate and release
			// later. The host is its outer.
			return NewObject<USceneComponent>(this);
		}
		// The log shows the reset flag but not which effect was meant.
		void ActivateEffect(USceneComponent* Effect, bool bReset) override { Calls.Add(FString::Printf(TEXT("Activate(%d)"), bReset ? 1 : 0)); }
		void ReleaseEffect(USceneComponent* Effect) override { Calls.Add(TEXT("Release")); }
		void SpawnEffectData(const FString& Path) override { Calls.Add(FString::Printf(TEXT("EffectData(%s)"), *Path)); }
		void ShowMesmerizedMaterial(EMesmerizedState InState, const FString& Path) override
		{
			Calls.Add(FString::Printf(TEXT("Material(%d)"), int32(InState)));
		}
		// Shares its list with AN_HitRange, so a test can compare the ids of both kinds of hit.
		void Apply_HitTarget(AActor* Source, const FHitParam& Hit, const FImpulseData& Impulse) override { HitUIDs.Add(Hit.HitUID); }
		void AN_HitRange(const FHitParam& Hit, const FHitCollision& Range, const FImpulseData& Impulse) override { HitUIDs.Add(Hit.HitUID); }
	};
}
