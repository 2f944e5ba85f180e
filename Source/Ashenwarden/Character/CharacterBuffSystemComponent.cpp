/*
 * Keeps the buffs on one character in containers by type, picks the entry that counts in each, and
 * applies what follows when its value changes. AddBuff, the tick and the hit calls end in
 * FinishUpdate, which lets Helper_UpdateBuffState drop spent entries and choose anew, then adjusts
 * health or scale and either shows the type's effect or removes the container. That removal shifts
 * BuffList_, so pointers into it must not be used after an update. InitData has to come first,
 * since the tick, the effects and the damage do nothing without an owner.
 */
#include "Ashenwarden/Character/CharacterBuffSystemComponent.h"

#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacterHost.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Framework/World.h"
#include "Engine/Runtime/TimerManager.h"

namespace
{
	const FName BuffBombKey(TEXT("BuffBomb"));
	const FName DefaultInstanceDamageKey(TEXT("Default"));

	struct FBuffTypeLists
	{
		TArray<ECharacterBuffType> HasDuration;
		TArray<ECharacterBuffType> Infinite;
		TArray<ECharacterBuffType> Instance;

		FBuffTypeLists()
		{
			// Types between None and RaidBossDefenceUp that are not listed here count down.
			// Instance is filled separately, so a charge type within that range is in HasDuration
			// too and ends by time or by charges, whichever comes first.
			Infinite = {ECharacterBuffType::None, ECharacterBuffType::RaidBossDefenceUp};
			for (int32 T = int32(ECharacterBuffType::None); T <= int32(ECharacterBuffType::RaidBossDefenceUp); ++T)
			{
				if (!Infinite.Contains(ECharacterBuffType(T)))
				{
					HasDuration.Add(ECharacterBuffType(T));
				}
			}
			Instance = {ECharacterBuffType::SplitSword, ECharacterBuffType::Hit_Block};
		}
	};

	const FBuffTypeLists& BuffTypeLists()
	{
		static const FBuffTypeLists Lists;
		return Lists;
	}
}

UCharacterBuffSystemComponent::UCharacterBuffSystemComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

TArray<ECharacterBuffType> UCharacterBuffSystemComponent::Helper_GetBuffTypeList_ByDuration(EBuffDurationType Duration)
{
	switch (Duration)
	{
	case EBuffDurationType::HasDuration: return BuffTypeLists().HasDuration;
	case EBuffDurationType::Infinite: return BuffTypeLists().Infinite;
	case EBuffDurationType::Instance: return BuffTypeLists().Instance;
	default: return {};
	}
}

FBuffContainer* UCharacterBuffSystemComponent::FindContainer(ECharacterBuffType Type)
{
	for (FBuffContainer& C : BuffList_)
	{
		if (C.BuffType == Type)
		{
			return &C;
		}
	}
	return nullptr;
}

float UCharacterBuffSystemComponent::ActiveValue(const FBuffContainer& Container)
{
	const FCharacterBuffInfo* Active = Container.GetActiveBuffInfo();
	return Active ? Active->Value : 0.0f;
}

const FCharacterBuffInfo* UCharacterBuffSystemComponent::GetBuffInfo(ECharacterBuffType Type) const
{
	for (const FBuffContainer& C : BuffList_)
	{
		if (C.BuffType == Type)
		{
			return C.GetActiveBuffInfo();
		}
	}
	return nullptr;
}

// True as soon as a container exists, whether or not an entry in it counts; GetBuffInfo is the
// test for a counting entry.
bool UCharacterBuffSystemComponent::FindBuffState(ECharacterBuffType Type) const
{
	for (const FBuffContainer& C : BuffList_)
	{
		if (C.BuffType == Type)
		{
			return true;
		}
	}
	return false;
}

// ---- Life cycle ----

void UCharacterBuffSystemComponent::InitData(IQVCharacterHost* Owner)
{
	// The old owner's event must let go before the pointer is replaced, or that character's death
	// would still clear the buffs here. It also keeps a second call for the same owner from
	// binding twice.
	if (OwnerCharacter_ && DeathHandle_.IsValid())
	{
		if (FQVCharacterDeathEvent* Event = OwnerCharacter_->GetDeathEvent())
		{
			Event->Remove(DeathHandle_);
		}
	}
	DeathHandle_.Reset();
	OwnerCharacter_ = Owner;
	BuffList_.Empty();
	RestoreAllEffect();
	if (OwnerCharacter_)
	{
		if (FQVCharacterDeathEvent* Event = OwnerCharacter_->GetDeathEvent())
		{
			DeathHandle_ = Event->AddUObject(this, &UCharacterBuffSystemComponent::OnCharacterDeath);
		}
	}
	UpdateTickState();
}

// The owner and the death binding stay, so buffs can be added again without a new InitData.
void UCharacterBuffSystemComponent::ClearData()
{
	BuffList_.Empty();
	RestoreAllEffect();
	UpdateTickState();
}

void UCharacterBuffSystemComponent::RemoveEffect(USceneComponent* Effect)
{
	if (IsValid(Effect) && OwnerCharacter_)
	{
		OwnerCharacter_->ReleaseEffect(Effect);
	}
}

void UCharacterBuffSystemComponent::RestoreAllEffect()
{
	for (auto& Pair : BuffEffectObject_)
	{
		RemoveEffect(Pair.Value.Get());
	}
	BuffEffectObject_.Empty();
}

void UCharacterBuffSystemComponent::RestoreBuff(ECharacterBuffType Type)
{
	// RemoveAll destroys the container and shifts those behind it, so a reference the caller holds
	// into BuffList_ is no longer good. The tick state is left to the caller.
	BuffList_.RemoveAll([Type](const FBuffContainer& C) { return C.BuffType == Type; });
	if (TWeakObjectPtr<USceneComponent>* Effect = BuffEffectObject_.Find(Type))
	{
		RemoveEffect(Effect->Get());
	}
	BuffEffectObject_.Remove(Type);
}

void UCharacterBuffSystemComponent::UpdateTickState()
{
	const bool bWant = BuffList_.Num() > 0;
	if (IsComponentTickEnabled() != bWant)
	{
		SetComponentTickEnabled(bWant);
	}
}

// ---- Adding and updating ----

void UCharacterBuffSystemComponent::AddBuff(FCharacterBuffInfo& Info, const FSimpleStatus& CauserStatus)
{
	Info.BuffCauserStatus = CauserStatus;
	if (Info.BuffType == ECharacterBuffType::None)
	{
		return;
	}
	FBuffContainer* Container = FindContainer(Info.BuffType);
	if (!Container)
	{
		FBuffContainer New;
		New.BuffType = Info.BuffType;
		BuffList_.Add(MoveTemp(New));
		// Taken after the Add, which may move the whole array; a pointer from before it could
		// dangle.
		Container = &BuffList_.Last();
	}
	// Read before the entry goes in, so that FinishUpdate compares with the value that counted
	// until now.
	const float OldValue = ActiveValue(*Container);
	Container->BuffList.Add(Info);
	// The counting index may point past a reallocation: it is an index, so it stays right.
	FinishUpdate(*Container, OldValue);
	UpdateTickState();
}

void UCharacterBuffSystemComponent::UpdateBuffSate(FBuffContainer& Container)
{
	// The caller may have lowered times or charges already, but the index still names the entry
	// that counted, so its value is the one to compare with.
	FinishUpdate(Container, ActiveValue(Container));
}

void UCharacterBuffSystemComponent::FinishUpdate(FBuffContainer& Container, float OldValue)
{
	const ECharacterBuffType Type = Container.BuffType;
	Helper_UpdateBuffState(Container);
	const float NewValue = ActiveValue(Container);
	// Only a change of the counting value has consequences; without this test the update in each
	// tick would heal again.
	if (NewValue != OldValue && OwnerCharacter_)
	{
		UCharacterStatusComponent* Status = OwnerCharacter_->GetCharacterStatus();
		if ((Type == ECharacterBuffType::MAX_HP || Type == ECharacterBuffType::SOUL_MAX_HP) && Status)
		{
			if (NewValue > OldValue)
			{
				// The share is formed in double: in single precision 20 x 0.01f rounds to 0.19999999,
				// which the big integer's two-decimal rule reads as 19 percent.
				const double D = OldValue == 0.0f ? 1.0 : double(OldValue);
				const double Rate = (double(NewValue) / D) * 0.01;
				Status->AddCurrentHP(Status->GetMaxHP(true) * Rate);
			}
			else
			{
				// When the greatest buff ends, a weaker one or none takes over and the maximum
				// falls. Health above the new maximum is cut to it; lower health stays as it is.
				const FBigInteger Max = Status->GetMaxHP(false);
				if (Status->GetCurrentHP() > Max)
				{
					Status->SetCurrentHP(Max);
				}
			}
		}
		else if (Type == ECharacterBuffType::ScaleUp)
		{
			// Worked out from the table's scale each time and not from the present size, so
			// repeated buffs do not multiply. A row scale of 1.2 with a value of 150 gives 1.8;
			// once the buff is gone the value is 0, the factor 1 and the size 1.2 again.
			const FCharacterRow* Row = Status ? Status->GetCharacterTable() : nullptr;
			float Scale = Row ? Row->Scale : 1.0f;
			Scale *= NewValue > 10.0f ? NewValue * 0.01f : 1.0f;
			OwnerCharacter_->SetActorUniformScale(Scale);
		}
	}
	// The container may have been moved by nothing above (no container is added here), so the
	// reference is still good.
	if (Container.GetActiveBuffInfo())
	{
		SetEffectObject(Type);
	}
	else
	{
		RestoreBuff(Type);
	}
}

void UCharacterBuffSystemComponent::Helper_UpdateBuffState(FBuffContainer& Container)
{
	const ECharacterBuffType Type = Container.BuffType;
	if (Type == ECharacterBuffType::None)
	{
		return;
	}
	if (BuffTypeLists().HasDuration.Contains(Type))
	{
		// Ended entries are copied out so that bombs explode after RemoveAll has finished, not
		// while the list is being compacted. A bomb added with no time left goes off at once.
		TArray<FCharacterBuffInfo> Ended;
		Container.BuffList.RemoveAll([&Ended](const FCharacterBuffInfo& E) {
			if (E.RemainTime <= 0.0f)
			{
				Ended.Add(E);
				return true;
			}
			return false;
		});
		if (Type == ECharacterBuffType::Bomb)
		{
			for (const FCharacterBuffInfo& E : Ended)
			{
				if (E.Value > 0.0f)
				{
					ExplodeBomb(E);
				}
			}
		}
	}
	if (BuffTypeLists().Instance.Contains(Type))
	{
		Container.BuffList.RemoveAll([](const FCharacterBuffInfo& E) { return E.Count < 1; });
	}
	if (Type == ECharacterBuffType::Provocation)
	{
		if (Container.BuffList.Num() == 0)
		{
			Container.ActiveBuffIndex = INDEX_NONE;
			return;
		}
		// An entry counts only while its causer exists and lives, whatever time it has left.
		// Without an owner to ask, all entries go.
		Container.BuffList.RemoveAll([this](const FCharacterBuffInfo& E) {
			AQVCharacter* Causer = E.BuffCauser.Get();
			return !Causer || !OwnerCharacter_ || OwnerCharacter_->IsCharacterDead(Causer);
		});
	}
	const int32 N = Container.BuffList.Num();
	if (N == 0)
	{
		Container.ActiveBuffIndex = INDEX_NONE;
	}
	else if (N == 1)
	{
		Container.ActiveBuffIndex = 0;
	}
	else
	{
		// The longest-lasting first, then the first of the greatest value.
		Container.BuffList.Sort([](const FCharacterBuffInfo& A, const FCharacterBuffInfo& B) { return A.RemainTime > B.RemainTime; });
		// The strict comparison leaves ties with the earlier entry, which the sort made the
		// longer-lasting one. Value 10 for 5 s, 10 for 8 s and 5 for 20 s sort to 20 s, 8 s, 5 s,
		// and index 1 wins.
		int32 Best = 0;
		for (int32 I = 1; I < N; ++I)
		{
			if (Container.BuffList[I].Value > Container.BuffList[Best].Value)
			{
				Best = I;
			}
		}
		Container.ActiveBuffIndex = Best;
	}
}

void UCharacterBuffSystemComponent::ExplodeBomb(const FCharacterBuffInfo& Entry)
{
	if (OwnerCharacter_)
	{
		OwnerCharacter_->ApplyInstanceDamageAround(BuffBombKey, Entry.BuffCauserStatus, Entry.Value * 0.01f);
	}
}

// ---- Ticking ----

void UCharacterBuffSystemComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	UActorComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
	BuffState_Tick(DeltaTime);
}

void UCharacterBuffSystemComponent::BuffState_Tick(float DeltaSeconds)
{
	if (!OwnerCharacter_ || OwnerCharacter_->IsDead())
	{
		return;
	}
	for (ECharacterBuffType Type : BuffTypeLists().HasDuration)
	{
		// Looked up anew for each type, because UpdateBuffSate may remove a container and shift
		// the others.
		FBuffContainer* Container = FindContainer(Type);
		if (!Container)
		{
			continue;
		}
		// All entries lose time, not just the counting one, so a weaker buff can run out behind a
		// stronger one.
		for (FCharacterBuffInfo& E : Container->BuffList)
		{
			E.RemainTime -= DeltaSeconds;
		}
		UpdateBuffSate(*Container);
	}
	for (int32 I = 0; I < BuffList_.Num(); ++I)
	{
		FCharacterBuffInfo* Active = BuffList_[I].GetActiveBuffInfo();
		if (!Active || Active->Interval_Duration <= 0.0f)
		{
			continue;
		}
		Active->Interval_Time += DeltaSeconds;
		// One strike per tick at most, with the surplus carried over: with an interval of 1 s and
		// ticks of 0.4 s, the third tick reaches 1.2, strikes and leaves 0.2.
		if (Active->Interval_Time > Active->Interval_Duration)
		{
			Active->Interval_Time -= Active->Interval_Duration;
			if (Active->Damage > 0.0f && OwnerCharacter_)
			{
				FHitParam Hit;
				// The snapshot stored by AddBuff is used, so the strike does not need the causer
				// itself. Damage is a percentage (50 gives a weight of 0.5), while Value serves as
				// the radius.
				Hit.AttackerStatus = Active->BuffCauserStatus;
				Hit.HitData.DamageWeight = Active->Damage * 0.01f;
				const float Radius = Active->Value;
				OwnerCharacter_->StrikeEnemiesAround(Radius, Hit);
			}
		}
	}
	UpdateTickState();
}

// ---- Effects ----

void UCharacterBuffSystemComponent::SetEffectObject(ECharacterBuffType Type)
{
	// The key alone blocks a second spawn, even when the stored effect has since vanished.
	// FinishUpdate comes here at each update of a running buff, so effects would pile up without
	// it; RestoreBuff frees the key.
	if (BuffEffectObject_.Contains(Type))
	{
		return;
	}
	UTableManager* Tables = UTableManager::_Instance.Get();
	const FCharacterBuffDTRow* Row = Tables ? Tables->CharacterBuffDataTable_Find_ByBuffType(Type) : nullptr;
	if (!Row || Row->Buff_Effect.IsEmpty())
	{
		return;
	}
	if (!OwnerCharacter_)
	{
		return;
	}
	USceneComponent* Effect = OwnerCharacter_->SpawnAttachedEffect(Row->Buff_Effect, Row->IsFloorAttach, Row->Effect_Socket,
		Row->Effect_LocationOffset, Row->Effect_Scale);
	BuffEffectObject_.Add(Type, Effect);
}

// ---- Death ----

void UCharacterBuffSystemComponent::OnCharacterDeath(AQVCharacter* Character)
{
	// Waiting for the next tick keeps BuffList_ whole for a hit or a buff update that may still be
	// at work when the death is announced.
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().SetTimerForNextTick(this, &UCharacterBuffSystemComponent::OnCharacterDeath_Deferred);
	}
	else
	{
		OnCharacterDeath_Deferred();
	}
}

void UCharacterBuffSystemComponent::OnCharacterDeath_Deferred()
{
	if (OwnerCharacter_)
	{
		if (FBuffContainer* Bombs = FindContainer(ECharacterBuffType::Bomb))
		{
			// A copy, so the loop does not depend on BuffList_ while explosions deal damage. Each
			// bomb with a positive value goes off, not only the counting one.
			const TArray<FCharacterBuffInfo> Entries = Bombs->BuffList;
			for (const FCharacterBuffInfo& E : Entries)
			{
				if (E.Value > 0.0f)
				{
					ExplodeBomb(E);
				}
			}
		}
	}
	BuffList_.Empty();
	RestoreAllEffect();
	UpdateTickState();
}

// ---- Hits ----

void UCharacterBuffSystemComponent::PrevHit(FHitParam& Hit, float& InOutAddDamageRate, bool bDodged, bool& bOutBlocking)
{
	// Applies to dodged hits as well, since it comes before the dodge check. A value of 30 adds
	// 0.3 to the rate.
	if (const FCharacterBuffInfo* Def = GetBuffInfo(ECharacterBuffType::DefDebuff))
	{
		InOutAddDamageRate += Def->Value * 0.01f;
	}
	if (bDodged)
	{
		return;
	}
	FBuffContainer* Block = FindContainer(ECharacterBuffType::Hit_Block);
	FCharacterBuffInfo* Active = Block ? Block->GetActiveBuffInfo() : nullptr;
	if (Active && Active->Count >= 1)
	{
		// The flag is set but never cleared here, so the caller has to pass it in as false. The
		// update then drops the entry if that was its last charge, after which Active must not be
		// read.
		Active->Count -= 1;
		bOutBlocking = true;
		UpdateBuffSate(*Block);
	}
}

void UCharacterBuffSystemComponent::PostHit(int32 AttackerTeamID, AQVCharacter* Attacker)
{
	if (!OwnerCharacter_ || OwnerCharacter_->IsDead())
	{
		return;
	}
	FBuffContainer* Split = FindContainer(ECharacterBuffType::SplitSword);
	if (!Split || AttackerTeamID == OwnerCharacter_->GetTeamID())
	{
		return;
	}
	FCharacterBuffInfo* Active = Split->GetActiveBuffInfo();
	if (!Active || Active->Count < 1 || !Attacker || OwnerCharacter_->IsCharacterDead(Attacker))
	{
		return;
	}
	// One charge per hit, and Value is a percentage: 50 strikes back with 0.5. The closing update
	// removes the entry once its charges are used up.
	Active->Count -= 1;
	OwnerCharacter_->ApplyInstanceDamageTo(DefaultInstanceDamageKey, Attacker, Active->Value * 0.01f);
	UpdateBuffSate(*Split);
}
