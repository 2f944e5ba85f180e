/*
 * Ties the life of pooled gimmicks to the running skill. Starting the skill spawns a gimmick
 * through the projectile manager and lists it by weak pointer, with a callback on its pool return.
 * That callback and the stop and destroy paths both shrink the same list, so each has to cope with
 * entries the other has already dropped. Emptying the list at the end lets a destroy follow a stop
 * without returning anything twice.
 */
#include "Ashenwarden/Skill/SkillGimmick.h"

#include "Ashenwarden/Battle/ProjectileManager.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Table/QVSkillScript.h"
#include "Ashenwarden/Table/SkillsTable.h"

void USkillGimmick::StartSkill(int32 currentSkillLv, int32 awakenLv)
{
	Super::StartSkill(currentSkillLv, awakenLv);
	// The spawn reads the level members rather than these arguments, so it comes after the base
	// start.
	SpawnGimmick(1);
}

void USkillGimmick::StopSkill()
{
	Super::StopSkill();
	ReturnPlacedGimmicks();
}

void USkillGimmick::BeginDestroy()
{
	Super::BeginDestroy();
	ReturnPlacedGimmicks();
}

AGimmickBase* USkillGimmick::SpawnGimmick(int32 ActionID)
{
	// The spawn reads the entry of key 1 whatever the action.
	const FGimmickSpawnData* Entry = Gimmick_Map.Find(1);
	UClass* Class = Entry ? Entry->GimmickClass_.Get() : nullptr;
	AQVCharacter* Owner = SkillOwner_;
	AQVSpawnObject* Spawner = Owner ? AQVSpawnObject::Find(Owner) : nullptr;
	if (!Class || !Owner || !Spawner)
	{
		return nullptr;
	}
	FHitParam Hit;
	Hit.SkillData.bUpdateLock = false;
	Hit.SkillData.SkillID = SkillID;
	Hit.SkillData.AwakenLevel = SkillAwakenLevel;
	Hit.SkillData.SkillLevel = SkillLevel;
	Hit.SkillData.SkillActionID = ActionID;
	UQVSkillScript::CreateHitData(Hit, Owner);
	// A positive skill id whose row has no script for the action places nothing; without a row the
	// spawn goes on.
	if (Hit.SkillData.SkillID > 0)
	{
		if (const FSkillRow* Row = Hit.SkillData.GetSkillTable(); Row && !Row->ScriptData.Contains(ActionID))
		{
			return nullptr;
		}
	}
	const bool bRoot = Owner->GetRootComponent() != nullptr;
	const FRotator Rotation = bRoot ? Owner->GetActorRotation() : FRotator::ZeroRotator;
	const FVector Base = bRoot ? Owner->GetActorLocation() : FVector::ZeroVector;
	// The offset turns with the owner: (100, 0, 0) at yaw 90 lands 100 cm along world Y.
	const FTransform Transform(Rotation, Base + Rotation.RotateVector(Entry->SpawnLocation_), FVector(1.0, 1.0, 1.0));
	Hit.AttackerStatus.SetStatus(Owner);
	Spawner->AddNewGimmick(Class);
	UProjectileManager* Manager = UProjectileManager::Get();
	AGimmickBase* Gimmick = Manager ? Cast<AGimmickBase>(Manager->SpawnGimmick(Class, Owner, Transform)) : nullptr;
	if (!Gimmick)
	{
		return nullptr;
	}
	FGimmickData Data;
	Data.pOwner = Owner;
	Gimmick->InitSetting(Data, Hit);
	if (Gimmick->IsSpawnedInPool())
	{
		Placed_.AddUnique(TWeakObjectPtr<AGimmickBase>(Gimmick));
		// A pooled gimmick can come round again, so neither the entry nor the binding is doubled.
		if (!Gimmick->OnPoolEndPlay.IsBoundToObject(this))
		{
			Gimmick->OnPoolEndPlay.AddUObject(this, &USkillGimmick::OnGimmickPoolEnd);
		}
	}
	return Gimmick;
}

void USkillGimmick::OnGimmickPoolEnd(AActor* Gimmick)
{
	// Runs backwards because RemoveAt shifts later entries; stale pointers go too.
	for (int32 Index = Placed_.Num() - 1; Index >= 0; --Index)
	{
		AGimmickBase* Listed = Placed_[Index].Get();
		if (!Listed || Listed == Gimmick)
		{
			Placed_.RemoveAt(Index);
		}
	}
	if (Gimmick)
	{
		if (AGimmickBase* Pawn = Cast<AGimmickBase>(Gimmick))
		{
			Pawn->OnPoolEndPlay.RemoveAll(this);
		}
	}
}

void USkillGimmick::ReturnPlacedGimmicks()
{
	// Iterates a copy, since a return that fires OnPoolEndPlay edits Placed_ through
	// OnGimmickPoolEnd.
	const TArray<TWeakObjectPtr<AGimmickBase>> Placed = Placed_;
	for (const TWeakObjectPtr<AGimmickBase>& Each : Placed)
	{
		if (AGimmickBase* Gimmick = Each.Get(); Gimmick && Gimmick->IsSpawnedInPool())
		{
			Gimmick->ReturnToPool();
		}
	}
	for (const TWeakObjectPtr<AGimmickBase>& Each : Placed_)
	{
		if (AGimmickBase* Gimmick = Each.Get())
		{
			Gimmick->OnPoolEndPlay.RemoveAll(this);
		}
	}
	Placed_.Reset();
}

TArray<AGimmickBase*> USkillGimmick::GetPlacedGimmicks() const
{
	TArray<AGimmickBase*> Out;
	for (const TWeakObjectPtr<AGimmickBase>& Each : Placed_)
	{
		if (AGimmickBase* Gimmick = Each.Get())
		{
			Out.Add(Gimmick);
		}
	}
	return Out;
}
