/*
 * Turns montage notify events into calls on the character that owns the playing mesh: hits and
 * effects from data assets, skill actions, a montage stop and a delayed section change. Since one
 * notify object is shared by many meshes, the state of a single play isn't kept in plain members:
 * the skill window stores it in a map keyed by mesh from begin to end, and the section change
 * carries it in the timer's arguments. Handlers that need the character get it through one shared
 * cast and skip their action when it fails.
 */
#include "Ashenwarden/Character/Notifies/QVSkillNotifies.h"

#include "Ashenwarden/Character/CharacterDataAssets.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Animation/AnimInstance.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Framework/World.h"

// The headless engine has no editor preview worlds, so the notifies' preview-world test never holds.

namespace
{
	AQVCharacter* CharacterOf(USkeletalMeshComponent* MeshComp)
	{
		// Also null when the mesh has no owner or its owner is another kind of actor, so callers
		// test the result.
		return MeshComp ? Cast<AQVCharacter>(MeshComp->GetOwner()) : nullptr;
	}
}

// ---- Data-asset hit ----------------------------------------------------------------------------

void UAN_ApplyHitData::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference)
{
	Super::Notify(MeshComp, Animation, EventReference);
	if (DataAsset_)
	{
		DataAsset_->Apply_HitEvent(MeshComp);
	}
	for (UEffectDataAsset* Effect : EffectDataAssets_)
	{
		if (Effect)
		{
			Effect->SpawnParticleSystem(MeshComp);
		}
	}
}

// ---- Skill actions -----------------------------------------------------------------------------

void UAN_PlaySkill::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference)
{
	Super::Notify(MeshComp, Animation, EventReference);
	if (AQVCharacter* Character = CharacterOf(MeshComp))
	{
		// A single event covers no distance, so the move vector is zero; UANS_PlaySkill passes a
		// measured one.
		Character->ApplySkillActive(ActionID, bHitEvent, bPlayFx, HitEventInterval, LocationOffset_, FVector::ZeroVector);
	}
}

// Clears out stale windows of every mesh, then records a new one for this mesh, which NotifyEnd
// looks up by its event.
void UANS_PlaySkill::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
	const FAnimNotifyEventReference& EventReference)
{
	Super::NotifyBegin(MeshComp, Animation, TotalDuration, EventReference);
	if (!MeshComp)
	{
		return;
	}
	const UWorld* World = MeshComp->GetWorld();
	const float Now = World ? float(World->GetTimeSeconds()) : 0.0f;
	for (auto It = SkillDataMap_.CreateIterator(); It; ++It)
	{
		// A window opened at 100 s gets RmoveTime_ 400 and is dropped by the first begin after 400
		// s, on whichever mesh that happens.
		It->Value.DataList.RemoveAll([Now](const FANS_PlaySkillData& Entry) { return Entry.RmoveTime_ < Now; });
		if (It->Value.DataList.Num() == 0 || !It->Key.IsValid())
		{
			It.RemoveCurrent();
		}
	}
	// Windows may overlap on one mesh, so each begin adds its own entry instead of replacing the
	// last.
	FANS_PlaySkillData& Entry = SkillDataMap_.FindOrAdd(TWeakObjectPtr<USkeletalMeshComponent>(MeshComp)).DataList.AddDefaulted_GetRef();
	Entry.RmoveTime_ = Now + StaleAfter;
	Entry.NotifyEvent = EventReference.GetNotify();
	Entry.StartLocation_ = MeshComp->GetComponentLocation();
}

// Fires the action only when a matching begin was recorded; a window purged in the meantime ends
// without one.
void UANS_PlaySkill::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference)
{
	FANS_PlaySkillDataGroup* Group = MeshComp ? SkillDataMap_.Find(TWeakObjectPtr<USkeletalMeshComponent>(MeshComp)) : nullptr;
	if (Group)
	{
		const int32 Index = Group->DataList.IndexOfByPredicate(
			[&](const FANS_PlaySkillData& Entry) { return Entry.NotifyEvent == EventReference.GetNotify(); });
		if (Index != INDEX_NONE)
		{
			const FVector Start = Group->DataList[Index].StartLocation_;
			// The start is copied out before the entry goes, and the list is settled before the
			// skill runs.
			Group->DataList.RemoveAt(Index);
			const FVector Now = MeshComp->GetComponentLocation();
			// Height is ignored. A mesh that went from (100, 50) to (400, 50) gives (-300, 0, 0),
			// which points back to the start.
			const FVector Move(Start.X - Now.X, Start.Y - Now.Y, 0.0);
			if (AQVCharacter* Character = CharacterOf(MeshComp))
			{
				Character->ApplySkillActive(ActionID, bHitEvent, bPlayFx, HitEventInterval, LocationOffset_, Move);
			}
		}
	}
	Super::NotifyEnd(MeshComp, Animation, EventReference);
}

// ---- Montage control ---------------------------------------------------------------------------

void UAN_StopIfCantFindEnemy::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference)
{
	Super::Notify(MeshComp, Animation, EventReference);
	AQVCharacter* Character = CharacterOf(MeshComp);
	// Only a player character (the hero or an opponent hero): its class is or derives from the
	// player character class.
	if (Character && Character->IsA<AQVPlayerCharacter>())
	{
		Character->StopAnimMontage(nullptr);
	}
}

void UAN_JumpToSection::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference)
{
	Super::Notify(MeshComp, Animation, EventReference);
	UAnimInstance* Anim = MeshComp ? MeshComp->GetAnimInstance<UAnimInstance>() : nullptr;
	UWorld* World = MeshComp ? MeshComp->GetWorld() : nullptr;
	if (!Anim || !World)
	{
		return;
	}
	// The play is remembered by its id: a pointer to it would dangle once the play is over.
	const FAnimMontageInstance* Play = Anim->GetActiveMontageInstance();
	// Without an active play the id is INDEX_NONE, which JumpToSection rejects, so the timer then
	// has no effect.
	const int32 PlayID = Play ? Play->GetInstanceID() : INDEX_NONE;
	FTimerHandle Handle;
	World->GetTimerManager().SetTimer(Handle,
		FTimerDelegate::CreateUObject(this, &UAN_JumpToSection::JumpToSection, TWeakObjectPtr<USkeletalMeshComponent>(MeshComp), TargetSectionName_,
			PlayID),
		Duration_, false);
}

// If play 7 was remembered and play 8 is active when the timer fires, nothing changes, even if
// both play the same montage.
void UAN_JumpToSection::JumpToSection(TWeakObjectPtr<USkeletalMeshComponent> MeshComp, FName SectionName, int32 MontageInstanceID)
{
	USkeletalMeshComponent* Mesh = MeshComp.Get();
	UAnimInstance* Anim = Mesh ? Mesh->GetAnimInstance<UAnimInstance>() : nullptr;
	FAnimMontageInstance* Play = Anim ? Anim->GetActiveMontageInstance() : nullptr;
	if (!Play || MontageInstanceID == INDEX_NONE || Play->GetInstanceID() != MontageInstanceID)
	{
		return;
	}
	// Links the target after the current section rather than cutting to it, so the running section
	// plays to its end first.
	Anim->Montage_SetNextSection(Play->GetCurrentSection(), SectionName, Play->GetMontage());
}

void UAN_ActiveBuff::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference)
{
	Super::Notify(MeshComp, Animation, EventReference);
	const AQVCharacter* Character = CharacterOf(MeshComp);
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (Character && Tables)
	{
		// The row is looked up and not used further.
		(void)Tables->SkillTable_Find(Character->SkillID_);
	}
}
