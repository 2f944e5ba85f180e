/*
 * Runs the crowd-control states on one character: a container per state, each with its running
 * entries, of which the one with the greatest Value counts. SetMesmerizedState admits an entry,
 * Helper_UpdateMesInfo selects and applies the counting one, and MesmerizedTick ages entries,
 * removes ended states and deals interval damage. The states' materials take turns on the mesh,
 * and the death sound and effect follow the material last chosen. InitMesEffect has to come first,
 * as nothing is admitted without an owner, and ClearData drops the owner again.
 */
#include "Ashenwarden/Character/CharacterMesEffectComponent.h"

#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacterHost.h"
#include "Ashenwarden/Core/QVGameUtil.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Framework/Sound.h"

const FName UCharacterMesEffectComponent::mainTextureName(TEXT("MainTex"));
const FName UCharacterMesEffectComponent::MesMainTextureName(TEXT("MainTex"));

namespace
{
	const FMesmerizedDTRow* FindRow(EMesmerizedState State)
	{
		UTableManager* Tables = UTableManager::_Instance.Get();
		return Tables ? Tables->MesmerizedDataTable_Find(State) : nullptr;
	}

	// Null for an empty path and for an asset of another class, so callers need only one test.
	template <typename T>
	T* LoadAs(const FString& Path)
	{
		if (Path.IsEmpty())
		{
			return nullptr;
		}
		return Cast<T>(StaticLoadObject(T::StaticClass(), Path));
	}

	bool IsHoldingState(EMesmerizedState S)
	{
		return S == EMesmerizedState::Stun || S == EMesmerizedState::Freeze || S == EMesmerizedState::Airborne;
	}
}

UCharacterMesEffectComponent::UCharacterMesEffectComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

FMesShareData& UCharacterMesEffectComponent::GetMesShareData()
{
	// One record for all components, so a changed interval takes effect on every character.
	static FMesShareData Data;
	return Data;
}

FMesContainer* UCharacterMesEffectComponent::FindContainer(EMesmerizedState State)
{
	for (FMesContainer& C : MesmerizedInfoList_)
	{
		if (C.MesState == State)
		{
			return &C;
		}
	}
	return nullptr;
}

bool UCharacterMesEffectComponent::FindMesmerizedState(EMesmerizedState State) const
{
	for (const FMesContainer& C : MesmerizedInfoList_)
	{
		if (C.MesState == State)
		{
			return true;
		}
	}
	return false;
}

// The pointer leads into the container's list and is good only until the next admission or tick.
// Null can also mean that the state is still listed but its entries have run out.
const FMesmerizedInfo* UCharacterMesEffectComponent::GetMesmerizedStatePtr(EMesmerizedState State) const
{
	for (const FMesContainer& C : MesmerizedInfoList_)
	{
		if (C.MesState == State)
		{
			return C.GetCurrentInfo();
		}
	}
	return nullptr;
}

bool UCharacterMesEffectComponent::IsMovable() const
{
	return !FindMesmerizedState(EMesmerizedState::Stun) && !FindMesmerizedState(EMesmerizedState::Freeze) &&
		!FindMesmerizedState(EMesmerizedState::Airborne);
}

USceneComponent* UCharacterMesEffectComponent::GetEffectComponent(EMesmerizedState State) const
{
	// An effect destroyed elsewhere reads as null here, just like one that was never spawned.
	const TWeakObjectPtr<USceneComponent>* Found = MesEffectObject_.Find(State);
	return Found ? Found->Get() : nullptr;
}

// ---- Binding and clearing ----

void UCharacterMesEffectComponent::InitMesEffect(IQVCharacterHost* Owner)
{
	// Has to run while the old owner is still set, because it restores that character's speeds and
	// unbinds from its death event.
	ClearData();
	OwnerCharacter_ = Owner;
	if (OwnerCharacter_)
	{
		if (FQVCharacterDeathEvent* Event = OwnerCharacter_->GetDeathEvent())
		{
			DeathHandle_ = Event->AddUObject(this, &UCharacterMesEffectComponent::OnCharacterDeath);
		}
	}
}

void UCharacterMesEffectComponent::ClearData()
{
	MesmerizedState_ = EMesmerizedState::None;
	MesmerizedInfoList_.Empty();
	// Needs the owner and the shown material state to put the mesh's own materials back, so both
	// are reset further down. The state list is already empty, so a speed refresh that asks this
	// component finds no slowing state.
	RestoreAll(false);
	if (OwnerCharacter_)
	{
		OwnerCharacter_->SetAnimaPlayRate(1.0f);
		OwnerCharacter_->RefreshAnimationSpeed();
		OwnerCharacter_->RefreshMoveSpeed();
		// A re-used character binds anew at its next InitMesEffect.
		if (FQVCharacterDeathEvent* Event = OwnerCharacter_->GetDeathEvent(); Event && DeathHandle_.IsValid())
		{
			Event->Remove(DeathHandle_);
		}
	}
	DeathHandle_.Reset();
	MesMaterials_.Empty();
	MesMaterial_UpdateList_.Empty();
	MesMaterial_UpdateTime = 0.0f;
	SelectMaterialMesState_ = EMesmerizedState::None;
	MesEffectObject_.Empty();
	OwnerCharacter_ = nullptr;
	DeathSound_.Reset();
	DeathEffect_.Empty();
}

void UCharacterMesEffectComponent::OnCharacterDeath(AQVCharacter* Character)
{
	// Effects go and the tick stops, but the material stays on the body, and the death sound and
	// effect are kept for PlayDeathEffect.
	RestoreAll(true);
}

void UCharacterMesEffectComponent::ReleaseEffect(EMesmerizedState State)
{
	if (USceneComponent* Effect = GetEffectComponent(State); Effect && OwnerCharacter_)
	{
		OwnerCharacter_->ReleaseEffect(Effect);
	}
	MesEffectObject_.Remove(State);
}

void UCharacterMesEffectComponent::RestoreAll(bool bDeath)
{
	SetComponentTickEnabled(false);
	for (auto& Pair : MesEffectObject_)
	{
		if (USceneComponent* Effect = Pair.Value.Get(); Effect && OwnerCharacter_)
		{
			OwnerCharacter_->ReleaseEffect(Effect);
		}
	}
	MesEffectObject_.Empty();
	if (!bDeath && OwnerCharacter_ && SelectMaterialMesState_ != EMesmerizedState::None)
	{
		// The mesh's own materials come back; the shown state and the rotation list stay as they are.
		OwnerCharacter_->ShowMesmerizedMaterial(EMesmerizedState::None, FString());
	}
}

// ---- Admission ----

void UCharacterMesEffectComponent::SetMesmerizedState(EMesmerizedState State)
{
	// Only None can be asked for by state alone; another state needs a record with its time and
	// damage, so it is ignored here. The request passes the same admission checks as an entry, so
	// a dead or immune owner is not cleared by it.
	if (State == EMesmerizedState::None)
	{
		FMesmerizedInfo Info;
		SetMesmerizedState(Info);
	}
}

void UCharacterMesEffectComponent::ClearAll()
{
	bool bHeld = false;
	// Read before the list is emptied. Airborne does not set CS_Mesmerized in this component, so
	// the character's state alone would not show that it was held.
	for (const FMesContainer& C : MesmerizedInfoList_)
	{
		bHeld |= IsHoldingState(C.MesState);
	}
	MesmerizedInfoList_.Empty();
	MesmerizedState_ = EMesmerizedState::None;
	RestoreAll(false);
	if (OwnerCharacter_)
	{
		OwnerCharacter_->SetAnimaPlayRate(1.0f);
		OwnerCharacter_->RefreshAnimationSpeed();
		OwnerCharacter_->RefreshMoveSpeed();
		// Montages are broken off only for a character that was held; one that was merely slowed
		// or burning carries on with what it was doing.
		if (bHeld || OwnerCharacter_->GetState() == ECharState::CS_Mesmerized)
		{
			OwnerCharacter_->StopAnimMontage();
			OwnerCharacter_->SetStateStand();
		}
	}
}

void UCharacterMesEffectComponent::SetMesmerizedState(FMesmerizedInfo& Info)
{
	if (!OwnerCharacter_ || OwnerCharacter_->IsDead() || OwnerCharacter_->GetIgnoreMesmerized() == 1)
	{
		return;
	}
	if (Info.MesState == EMesmerizedState::Airborne && OwnerCharacter_->GetIgnoreAirborn() == 1)
	{
		return;
	}
	if (Info.MesState == EMesmerizedState::None)
	{
		ClearAll();
		return;
	}
	if (OwnerCharacter_->GetCharacterCategory() == ECharacterCategory::Player)
	{
		if (Info.MesState == EMesmerizedState::Freeze)
		{
			return;
		}
		if (Info.MesState == EMesmerizedState::Stun)
		{
			// Written into the caller's record as well: a stun of 5 s on a player comes back as 3
			// s.
			Info.RemainTime = FMath::Min(Info.RemainTime, 3.0f);
		}
	}
	const EMesmerizedState State = Info.MesState;
	// A further entry for a running state only joins the selection. It deals no entry or freeze
	// damage and spawns no effect, so repeated hits do not repeat those.
	if (FMesContainer* Existing = FindContainer(State))
	{
		Existing->MesInfoList.Add(Info);
		Helper_UpdateMesInfo(*Existing);
		return;
	}
	FMesContainer New;
	New.MesState = State;
	New.MesInfoList.Add(Info);
	MesmerizedInfoList_.Add(MoveTemp(New));
	Helper_UpdateMesInfo(MesmerizedInfoList_.Last());
	SetEffectObject(State);
	AddMaterial(State);
	if (State == EMesmerizedState::Airborne && OwnerCharacter_)
	{
		OwnerCharacter_->StopAllMontages();
		OwnerCharacter_->StopActiveMovement();
	}
	// An interval of zero means damage once, on entry. With a longer interval MesmerizedTick deals
	// it instead, for the first time after the interval has passed.
	if (Info.Damage > 0.0f && Info.TimeInterval == 0.0f)
	{
		EntryDamage(Info);
		DamageEffect(State);
	}
	if (State == EMesmerizedState::Freeze && OwnerCharacter_ && OwnerCharacter_->GetIgnoreFreezeDamage() != 1)
	{
		FreezeDamage();
		DamageEffect(EMesmerizedState::Freeze);
	}
	SetComponentTickEnabled(true);
}

void UCharacterMesEffectComponent::Helper_UpdateMesInfo(FMesContainer& C)
{
	if (C.MesState == EMesmerizedState::None)
	{
		return;
	}
	// The old index alone does not show a change: with values 50 and 30, index 0 counts; when the
	// 50 ends, the 30 moves up and index 0 counts again, though it is another record.
	const int32 PreviousIndex = C.CurrentIndex;
	bool bRemoved = C.MesInfoList.RemoveAll([](const FMesmerizedInfo& E) { return E.RemainTime <= 0.0f; }) > 0;
	if (C.MesState == EMesmerizedState::Darkness && C.MesInfoList.Num() > 4)
	{
		C.MesInfoList.StableSort([](const FMesmerizedInfo& A, const FMesmerizedInfo& B) { return A.RemainTime < B.RemainTime; });
		C.MesInfoList.RemoveAt(0, FMath::Min(5, C.MesInfoList.Num()));
		bRemoved = true;
	}
	const int32 N = C.MesInfoList.Num();
	int32 Best = INDEX_NONE;
	for (int32 I = 0; I < N; ++I)
	{
		// The strict comparison leaves equal values with the earlier entry.
		if (Best == INDEX_NONE || C.MesInfoList[I].Value > C.MesInfoList[Best].Value)
		{
			Best = I;
		}
	}
	// The selected record is another one when its place moved or entries before it went (the
	// records carry no identity of their own).
	const bool bChanged = Best != PreviousIndex || (Best != INDEX_NONE && bRemoved);
	// Stored before the switch, so that a refresh reading the current record gets the new one.
	// Without a change the function ends here, which keeps the call in each tick from refreshing
	// speeds again.
	C.CurrentIndex = Best;
	if (!bChanged || Best == INDEX_NONE || !OwnerCharacter_)
	{
		return;
	}
	switch (C.MesState)
	{
	case EMesmerizedState::Frost:
		OwnerCharacter_->RefreshAnimationSpeed();
		OwnerCharacter_->RefreshMoveSpeed();
		break;
	case EMesmerizedState::Slow:
		OwnerCharacter_->RefreshMoveSpeed();
		break;
	case EMesmerizedState::Stun:
		// A character that is already held is not stopped a second time when another stun takes
		// over.
		if (OwnerCharacter_->GetState() != ECharState::CS_Mesmerized)
		{
			OwnerCharacter_->SetState(ECharState::CS_Mesmerized, 0);
			OwnerCharacter_->StopMovement();
			OwnerCharacter_->Release_LookRotation();
		}
		break;
	case EMesmerizedState::Freeze:
		if (OwnerCharacter_->GetState() != ECharState::CS_Mesmerized)
		{
			OwnerCharacter_->SetState(ECharState::CS_Mesmerized, 0);
			OwnerCharacter_->StopMovement();
			OwnerCharacter_->SetAnimaPlayRate(0.0f);
			OwnerCharacter_->Release_LookRotation();
		}
		break;
	default:
		break;
	}
}

// ---- Ticking ----

void UCharacterMesEffectComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	UActorComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
	MesmerizedTick(DeltaTime);
	// With fewer than two materials there is nothing to alternate. The timer stands at zero until
	// then, so the first tick with a second material makes a choice at once and later ones wait
	// for the shared interval.
	if (MesMaterial_UpdateList_.Num() >= 2)
	{
		MesMaterial_UpdateTime -= DeltaTime;
		if (MesMaterial_UpdateTime < 0.0f)
		{
			MesMaterial_UpdateTime = GetMesShareData().MatChangeInterval;
			ShowRandomMaterial();
		}
	}
}

void UCharacterMesEffectComponent::ShowRandomMaterial()
{
	const int32 N = MesMaterial_UpdateList_.Num();
	if (N == 0)
	{
		return;
	}
	const float R = FMath::FRand();
	// The Min covers a random value of exactly 1: with three materials 0.7 gives index 2, and 1
	// would give 3. The draw may land on the material already shown.
	const int32 Index = FMath::Min(int32(R * float(N)), N - 1);
	SetMaterialChange(MesMaterial_UpdateList_[Index]);
}

void UCharacterMesEffectComponent::MesmerizedTick(float DeltaTime)
{
	if (!OwnerCharacter_ || OwnerCharacter_->IsDead())
	{
		return;
	}
	// Ageing and selecting leave the containers in place, since removing one here would break the
	// loop; ended ones are taken out in the next pass.
	for (FMesContainer& C : MesmerizedInfoList_)
	{
		for (FMesmerizedInfo& E : C.MesInfoList)
		{
			E.RemainTime -= DeltaTime;
		}
		Helper_UpdateMesInfo(C);
	}
	for (int32 I = 0; I < MesmerizedInfoList_.Num();)
	{
		if (MesmerizedInfoList_[I].GetCurrentInfo())
		{
			++I;
			continue;
		}
		const EMesmerizedState State = MesmerizedInfoList_[I].MesState;
		ReleaseEffect(State);
		RemoveMaterial(State);
		// At this refresh the container is still listed without a current record:
		// GetMesmerizedStatePtr gives null, while FindMesmerizedState still says true.
		if (State == EMesmerizedState::Slow)
		{
			OwnerCharacter_->RefreshMoveSpeed();
		}
		else if (State == EMesmerizedState::Frost)
		{
			OwnerCharacter_->RefreshAnimationSpeed();
			OwnerCharacter_->RefreshMoveSpeed();
		}
		// The index stays, because the next container has moved into this place.
		MesmerizedInfoList_.RemoveAt(I);
	}
	// Has to follow the removal, as it takes a listed Stun or Freeze for one that still holds.
	Update_MesmerizedState();
	for (int32 I = 0; I < MesmerizedInfoList_.Num(); ++I)
	{
		FMesContainer& C = MesmerizedInfoList_[I];
		const FMesmerizedInfo* Current = C.GetCurrentInfo();
		if (!Current || Current->TimeInterval <= 0.0f)
		{
			continue;
		}
		// The elapsed time belongs to the container, so an entry that takes over continues the
		// running interval and does not start a new one. One strike per tick at most; the surplus
		// is kept.
		C.IntervalElapsed += DeltaTime;
		if (C.IntervalElapsed <= Current->TimeInterval)
		{
			continue;
		}
		C.IntervalElapsed -= Current->TimeInterval;
		const EMesmerizedState State = C.MesState;
		// Copied because the damage can change the list, after which C and Current may no longer
		// be valid.
		const FMesmerizedInfo Entry = *Current;
		if (Entry.Damage > 0.0f)
		{
			EntryDamage(Entry);
			DamageEffect(State);
		}
		// Each interval interrupts the movement, with or without damage. A held character is left
		// out, since CS_Stand would end its hold.
		if (State == EMesmerizedState::Electronic && OwnerCharacter_ && !OwnerCharacter_->IsDead() &&
			OwnerCharacter_->GetState() != ECharState::CS_Mesmerized)
		{
			OwnerCharacter_->StopMovement();
			OwnerCharacter_->SetState(ECharState::CS_Stand, 0);
		}
		// The damage may have killed the owner and cleared the list.
		if (!OwnerCharacter_ || OwnerCharacter_->IsDead())
		{
			break;
		}
	}
}

void UCharacterMesEffectComponent::Update_MesmerizedState()
{
	if (!OwnerCharacter_ || OwnerCharacter_->IsDead())
	{
		return;
	}
	if (FindMesmerizedState(EMesmerizedState::Freeze) || FindMesmerizedState(EMesmerizedState::Stun))
	{
		return;
	}
	// Only a character still in the held state is released, so one that is already doing something
	// else is not forced to stand.
	if (OwnerCharacter_->GetState() == ECharState::CS_Mesmerized)
	{
		OwnerCharacter_->SetAnimaPlayRate(1.0f);
		OwnerCharacter_->SetStateStand();
	}
}

// The hold of a removed Stun or Freeze is not lifted here but by Update_MesmerizedState in the
// next running tick. Must not be called from a loop over the containers.
void UCharacterMesEffectComponent::RemoveMesmerizeState(EMesmerizedState State)
{
	RemoveMaterial(State);
	ReleaseEffect(State);
	MesmerizedInfoList_.RemoveAll([State](const FMesContainer& C) { return C.MesState == State; });
}

// ---- Damage ----

void UCharacterMesEffectComponent::EntryDamage(const FMesmerizedInfo& Entry)
{
	if (!OwnerCharacter_)
	{
		return;
	}
	FHitParam Hit;
	// Damage is a percentage: 150 gives a weight of 1.5. The causer's figures come from the entry
	// itself, so the damage does not need the causer to be there.
	Hit.HitData.DamageWeight = Entry.Damage * 0.01f;
	Hit.AttackerStatus = Entry.CauserStatus;
	OwnerCharacter_->TakeEntryDamage(Hit);
}

// Depends on the victim's maximum health alone and not on the causer: 95 gives 9, and a maximum
// below 10 gives 0.
void UCharacterMesEffectComponent::FreezeDamage()
{
	UCharacterStatusComponent* Status = OwnerCharacter_ ? OwnerCharacter_->GetCharacterStatus() : nullptr;
	if (!Status)
	{
		return;
	}
	// 0.1 counts in whole hundredths: max HP x 10 / 100, rounded down.
	const FBigInteger Amount = Status->GetMaxHP(false) * 0.1;
	OwnerCharacter_->TakeFlatDamage(QVUnitInt(Amount), EDamageType::Magic);
}

void UCharacterMesEffectComponent::DamageEffect(EMesmerizedState State)
{
	if (!OwnerCharacter_)
	{
		return;
	}
	const FMesmerizedDTRow* Row = FindRow(State);
	if (!Row)
	{
		return;
	}
	if (!Row->TickDmg_Effect.IsEmpty())
	{
		// Not kept in MesEffectObject_, so RestoreAll and ReleaseEffect do not reach it.
		OwnerCharacter_->SpawnEffectData(Row->TickDmg_Effect);
	}
}

// ---- Effects ----

void UCharacterMesEffectComponent::SetEffectObject(EMesmerizedState State)
{
	if (!OwnerCharacter_)
	{
		return;
	}
	// An effect that is still alive is started again in place of spawning a second one, which
	// would push the first out of the map unreleased.
	if (USceneComponent* Existing = GetEffectComponent(State))
	{
		OwnerCharacter_->ActivateEffect(Existing, true);
		return;
	}
	const FMesmerizedDTRow* Row = FindRow(State);
	if (!Row || Row->EffectAsset.IsEmpty())
	{
		return;
	}
	USceneComponent* Effect = OwnerCharacter_->SpawnAttachedEffect(Row->EffectAsset, Row->IsFloorAttach, Row->Eff_Socket,
		Row->Eff_LocationOffset, Row->Eff_Scale);
	MesEffectObject_.Add(State, Effect);
}

// ---- Look ----

void UCharacterMesEffectComponent::AddMaterial(EMesmerizedState State)
{
	if (State == EMesmerizedState::None || MesMaterial_UpdateList_.Contains(State))
	{
		return;
	}
	// MesMaterials_ remembers states whose material has loaded once, so the row and the load are
	// checked only the first time; ClearData empties it. A state without a loadable material joins
	// neither list and is never shown.
	if (MesMaterials_.Contains(State))
	{
		MesMaterial_UpdateList_.Add(State);
	}
	else
	{
		const FMesmerizedDTRow* Row = FindRow(State);
		if (!Row || Row->Material.IsEmpty() || !StaticLoadObject(UObject::StaticClass(), Row->Material))
		{
			return;
		}
		MesMaterials_.Add(State);
		MesMaterial_UpdateList_.Add(State);
	}
	// The first material shows at once; later ones wait for their turn in the tick.
	if (MesMaterial_UpdateList_.Num() == 1)
	{
		SetMaterialChange(State);
	}
}

void UCharacterMesEffectComponent::SetMaterialChange(EMesmerizedState State)
{
	// Comes first so that the death sound and effect change together with the look, and are
	// emptied with it for None.
	SetMesDeath(State);
	if (State == EMesmerizedState::None)
	{
		SelectMaterialMesState_ = EMesmerizedState::None;
		if (OwnerCharacter_)
		{
			OwnerCharacter_->ShowMesmerizedMaterial(EMesmerizedState::None, FString());
		}
		return;
	}
	if (!OwnerCharacter_ || !MesMaterials_.Contains(State))
	{
		return;
	}
	const FMesmerizedDTRow* Row = FindRow(State);
	OwnerCharacter_->ShowMesmerizedMaterial(State, Row ? Row->Material : FString());
	SelectMaterialMesState_ = State;
}

void UCharacterMesEffectComponent::RemoveMaterial(EMesmerizedState State)
{
	// Taken out before a successor is drawn, so the ended state cannot be chosen again.
	if (MesMaterial_UpdateList_.Remove(State) == 0)
	{
		return;
	}
	if (State == SelectMaterialMesState_)
	{
		if (MesMaterial_UpdateList_.Num() == 0)
		{
			SetMaterialChange(EMesmerizedState::None);
			MesMaterial_UpdateTime = 0.0f;
		}
		else
		{
			// The successor gets a full interval, not what was left of the old one.
			MesMaterial_UpdateTime = GetMesShareData().MatChangeInterval;
			ShowRandomMaterial();
		}
	}
	if (MesMaterial_UpdateList_.Num() <= 1)
	{
		MesMaterial_UpdateTime = 0.0f;
	}
}

void UCharacterMesEffectComponent::SetMesDeath(EMesmerizedState State)
{
	// Emptied first, so a state without a row leaves nothing of the previous state behind and
	// PlayDeathEffect turns to the None row.
	DeathSound_.Reset();
	DeathEffect_.Empty();
	if (State == EMesmerizedState::None)
	{
		return;
	}
	if (const FMesmerizedDTRow* Row = FindRow(State))
	{
		DeathSound_ = LoadAs<USoundCue>(Row->DeathSound);
		DeathEffect_ = Row->DeathEffect;
	}
}

void UCharacterMesEffectComponent::PlayDeathEffect(const FVector& Location)
{
	const FVector Scale(3.0, 3.0, 3.0);
	if (USoundCue* Sound = DeathSound_.Get())
	{
		UQVGameUtil::PlayBattleSound(this, Sound, Location, 1.0f, 1.0f, true);
	}
	// The effect alone decides whether the None row is used; a state that names an effect ends
	// here, even without a sound of its own.
	if (!DeathEffect_.IsEmpty())
	{
		if (OwnerCharacter_)
		{
			OwnerCharacter_->SpawnEffectAtLocation(DeathEffect_, Location, Scale);
		}
		return;
	}
	// The row of None supplies the general death effect and sound, for a character that shows no
	// state or one whose row names no effect.
	const FMesmerizedDTRow* Fallback = FindRow(EMesmerizedState::None);
	if (!Fallback)
	{
		return;
	}
	if (!Fallback->DeathEffect.IsEmpty() && OwnerCharacter_)
	{
		OwnerCharacter_->SpawnEffectAtLocation(Fallback->DeathEffect, Location, Scale);
	}
	if (USoundCue* Sound = LoadAs<USoundCue>(Fallback->DeathSound))
	{
		UQVGameUtil::PlayBattleSound(this, Sound, Location, 1.0f, 1.0f, true);
	}
}
