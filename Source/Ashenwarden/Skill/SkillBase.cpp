// The skill classes, the special effects and the skill and hit notifies register by name wherever
// their headers are included; this unit keeps them in the world layer's library.
#include "Ashenwarden/Skill/SkillBase.h"
#include "Ashenwarden/Character/Notifies/QVHitNotifies.h"
#include "Ashenwarden/Character/Notifies/QVSkillNotifies.h"
#include "Ashenwarden/Skill/GimmickBase.h"
#include "Ashenwarden/Skill/ProjectileBase.h"
#include "Ashenwarden/Skill/SkillAura.h"
#include "Ashenwarden/Skill/Skill_FlashCutting.h"

#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/CharacterDataAssets.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVUtil.h"
#include "Ashenwarden/Skill/SpecialEffectBase.h"
#include "Ashenwarden/Table/QVSkillScript.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/World.h"

namespace
{
	// The first hit entry of the kind in the action's list, or null.
	const FSkillScript_HitData* FindEntry(const FSkillScriptData& Script, ESkillScriptType Type)
	{
		for (const FSkillScript_HitData& Entry : Script.HitDataList)
		{
			if (Entry.SkillType == Type)
			{
				return &Entry;
			}
		}
		return nullptr;
	}

	// An actor that is null or has no root counts as standing at the world origin, so callers need
	// no check of their own.
	FTransform RootTransform(const AActor* Actor)
	{
		const USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
		return Root ? Root->GetComponentTransform() : FTransform::Identity;
	}

	FVector RootLocation(const AActor* Actor)
	{
		const USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
		return Root ? Root->GetComponentLocation() : FVector::ZeroVector;
	}
}

FString TReflectAsText<TSubclassOf<ULegacyCameraShake>>::ToText(const TSubclassOf<ULegacyCameraShake>& Shake)
{
	return Shake.Get() ? Shake.Get()->GetName() : FString();
}

bool TReflectAsText<TSubclassOf<ULegacyCameraShake>>::FromText(TSubclassOf<ULegacyCameraShake>& Shake, const FString& Text)
{
	if (Text.IsEmpty())
	{
		Shake = nullptr;
		return true;
	}
	// A leading slash marks an asset path to load; other text is looked up as a class name.
	UClass* Class = Text.StartsWith(TEXT("/")) ? StaticLoadClass(ULegacyCameraShake::StaticClass(), nullptr, Text) : UClass::FindClass(Text);
	Shake = Class;
	return Shake.Get() != nullptr;
}

USkillBase::USkillBase()
{
	DefaultHitFx.HitFxScale = FVector(1.0, 1.0, 1.0);
	DefaultHitFx.bUseDetailPostion = true;
}

float USkillBase::WorldTime() const
{
	const UWorld* World = GetWorld();
	return World ? float(World->GetTimeSeconds()) : 0.0f;
}

// ---- Binding, start and stop -------------------------------------------------------------------

void USkillBase::SetSkillData(AQVCharacter* Owner, int32 RowID)
{
	// Cleared first, so a row that is not found leaves SkillID at 0, while SkillTableID still
	// records the row that was asked for.
	SkillID = 0;
	if (const UTableManager* Tables = UTableManager::_Instance.Get())
	{
		SkillRow_ = Tables->SkillTable_Find(RowID);
	}
	SkillTableID = RowID;
	if (SkillRow_)
	{
		SkillID = SkillRow_->SkillID;
	}
	SkillOwner_ = Owner;
}

void USkillBase::SetParentSkillData(const FHitSkill& Parent)
{
	// Keeps a copy of the record. StopSkill drops it, and StartSkill calls StopSkill, so the
	// parent has to be set after StartSkill to reach the hits.
	ParentSkillData_ = MakeShared<FHitSkill>(Parent);
}

FHitCollision USkillBase::GetHitCollision(int32 ActionID) const
{
	const FHitCollision* Found = HitRange_Map.Find(ActionID);
	return Found ? *Found : DefaultHitRange;
}

void USkillBase::StartSkill(int32 currentSkillLv, int32 awakenLv)
{
	SkillLevel = currentSkillLv;
	SkillAwakenLevel = awakenLv;
	// Ends an earlier run before the new one begins. It must come before the life timer and the
	// active flag, because StopSkill clears both.
	StopSkill();
	UWorld* World = GetWorld();
	if (GetOuter() && LifeTime > 0.0f && World)
	{
		// Bound weakly to this object, so it does not fire on a destroyed skill. With a LifeTime
		// of 0 or less no timer is set and the skill runs until something stops it.
		World->GetTimerManager().SetTimer(LifeTimerHandler, FTimerDelegate::CreateWeakLambda(this, [this]() { StopSkill(); }), LifeTime, false);
	}
	bActiveState = true;
}

void USkillBase::StopSkill()
{
	ParentSkillData_.reset();
	if (IsValid(this) && !IsTemplate())
	{
		StopSkill_BP();
	}
	bActiveState = false;
	// This only forgets the handles. The timers themselves end in the call below, which also stops
	// pending overrides, delayed effects and the life timer, as they are all bound to this object.
	RepeatDamageTimerHandlerMap_.Reset();
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearAllTimersForObject(this);
	}
}

// ---- Events ------------------------------------------------------------------------------------

void USkillBase::ApplySkillEvent(AQVCharacter* Character, int32 ActionID, bool bHitEvent, bool bPlayFx, float HitInterval, FVector LocationOffset,
	FVector SweepOffset)
{
	// There is no test of bActiveState here, unlike in the two events below, so this path also
	// works for a skill that was never started. It does need a table row.
	if (!Character || !SkillRow_)
	{
		return;
	}
	if (bPlayFx && SkillOwner_)
	{
		// An action without its own entry falls back to the shared SkillEffect. The particles go
		// on the skill owner's mesh, while the hit below is made by Character.
		const FSkillParticle* Particle = SkillEffect_Map.Find(ActionID);
		SpawnParticleSystem(SkillOwner_->GetMesh(), Particle ? *Particle : SkillEffect, HitInterval, LocationOffset);
	}
	if (bHitEvent)
	{
		const FSkillInfo* Info = Character->GetSkillInfo(SkillRow_->SkillID);
		// A character that does not have the skill hits at level 1.
		const int32 Level = Info ? Info->Level : 1;
		OnHitEvent(ActionID, SkillRow_->AwakenLevel, Level, Character, HitInterval, LocationOffset, SweepOffset);
	}
	// Runs whatever the two flags say.
	PlaySpecialEffect(ActionID);
}

void USkillBase::ApplyHitEvent_Implementation(int32 actionID, float hitInterval, FVector loc, FVector sweepOffset)
{
	// Ignored once the skill has stopped. The levels are those given to StartSkill.
	if (bActiveState)
	{
		OnHitEvent(actionID, SkillAwakenLevel, SkillLevel, SkillOwner_, hitInterval, loc, sweepOffset);
	}
}

void USkillBase::PlaySkillParticle_Implementation(int32 actionID, float hitInterval, FVector locationOffset)
{
	if (bActiveState && SkillOwner_)
	{
		const FSkillParticle* Particle = SkillEffect_Map.Find(actionID);
		SpawnParticleSystem(SkillOwner_->GetMesh(), Particle ? *Particle : SkillEffect, hitInterval, locationOffset);
	}
}

void USkillBase::OnHitEvent(int32 actionID, int32 skillAwakenLv, int32 skillLv, AQVCharacter* skillOwner, float hitInterval, FVector locationOffset,
	FVector sweepOffset)
{
	float RepeatTime = 0.0f;
	float RepeatInterval = 0.0f;
	if (SkillRow_)
	{
		const FSkillScriptData* Script = SkillRow_->ScriptData.Find(actionID);
		if (!Script)
		{
			// With a table row, an action the script does not list makes no hit at all. Without a
			// row the script is skipped and the hit goes on with the shape and effects set on the
			// skill.
			return;
		}
		if (const FSkillScript_HitData* Att = FindEntry(*Script, ESkillScriptType::Att))
		{
			RepeatTime = Att->GetPropertyValue(skillLv, ESkillValueDataType::Time);
			RepeatInterval = Att->GetPropertyValue(skillLv, ESkillValueDataType::TimeInterval);
		}
		if (const FSkillScript_HitData* Override = FindEntry(*Script, ESkillScriptType::OverrideAction))
		{
			const int32 OverrideID = int32(UQVSkillScript::GetHitDataValue(*Override, skillLv));
			// An override value below 1 means no override, and the action's own hit follows. From
			// 1 up, the other action replaces this one and the function returns before any hit of
			// its own.
			if (OverrideID >= 1)
			{
				const float OverrideTime = Override->GetPropertyValue(SkillLevel, ESkillValueDataType::Time);
				UWorld* World = GetWorld();
				const float OverrideInterval =
					OverrideTime > 0.0f && World ? Override->GetPropertyValue(SkillLevel, ESkillValueDataType::TimeInterval) : 0.0f;
				if (OverrideTime > 0.0f && World && OverrideInterval > 0.0f)
				{
					// An absolute world time, so it can be handed unchanged from one run to the
					// next. At time 10 with a Time of 3 and an interval of 1, the override runs at
					// about 11, 12 and 13, and not at once.
					const float EndTime = WorldTime() + OverrideTime;
					FTimerHandle& Handle = ActionTImerHandler.FindOrAdd(actionID);
					FTimerManager& Timers = World->GetTimerManager();
					// There is one handle per action, so a new event replaces the pending chain
					// instead of running a second one beside it.
					if (Timers.TimerExists(Handle))
					{
						Timers.ClearTimer(Handle);
					}
					Timers.SetTimer(Handle,
						FTimerDelegate::CreateUObject(this, &USkillBase::OnInterval_OverrideAction, EndTime, actionID, OverrideID, skillAwakenLv, skillLv,
							TWeakObjectPtr<AQVCharacter>(skillOwner), hitInterval, locationOffset, sweepOffset),
						OverrideInterval, false);
				}
				else
				{
					OnOverrideAction(actionID, OverrideID, 0, skillLv, skillOwner, hitInterval, locationOffset, sweepOffset);
				}
				return;
			}
		}
	}

	// A copy, so the offsets added here do not pile up in the stored shape from one hit to the
	// next.
	FHitCollision Shape = GetHitCollision(actionID);
	Shape.Location += locationOffset;
	Shape.SweepOffset = sweepOffset;
	const FHitFx* FoundFx = HitFx_Map.Find(actionID);
	const FHitFx& Fx = FoundFx ? *FoundFx : DefaultHitFx;
	if (!skillOwner)
	{
		return;
	}

	ImpulseData_.UseImpulse = UseImpulse;
	FImpulseData* Push = &ImpulseData_;
	if (FImpulseData* Mapped = Impulse_Map.Find(actionID))
	{
		// An entry in Impulse_Map turns the push on for its action, even when the skill's own
		// UseImpulse is off.
		Mapped->UseImpulse = true;
		Push = Mapped;
	}
	if (Push->UseImpulse)
	{
		// The push direction is taken when the event happens; repeats keep it even if the owner
		// has turned since.
		Push->ActorFoward = skillOwner->GetRootComponent() ? skillOwner->GetActorForwardVector() : FVector(1.0, 0.0, 0.0);
	}
	FImpulseData Impulse = *Push;

	FHitParam Hit;
	Hit.Fx = Fx;
	Hit.HitUID = bCreateHitUID ? FHitParam::CreateUID() : 0;
	Hit.SkillData.bUpdateLock = false;
	Hit.SkillData.SkillID = SkillID;
	Hit.SkillData.AwakenLevel = skillAwakenLv;
	Hit.SkillData.SkillLevel = skillLv;
	Hit.SkillData.SkillActionID = actionID;
	Hit.SkillData.ParentSkillData = ParentSkillData_;

	// The core fills the record from the script and snapshots the attacker; the repeats below go
	// on from the record as it left it.
	if (hitInterval > 0.0f)
	{
		skillOwner->AN_HitRange_Interval(Hit, Shape, Impulse, hitInterval);
	}
	else
	{
		skillOwner->AN_HitRange(Hit, Shape, Impulse, nullptr);
	}

	if (RepeatTime <= 0.0f)
	{
		return;
	}
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	// Prepares the record the repeats share. The attacker's status is taken now and the locks are
	// set before the timer is made, because the delegate stores its own copy and would miss later
	// changes.
	Hit.AttackerStatus.SetStatus(skillOwner);
	Hit.AttackerStatus.bStatusUpdateLock = true;
	if (Hit.SkillData.SkillID != 0)
	{
		UQVSkillScript::CreateHitData(Hit, skillOwner);
	}
	Hit.SkillData.bUpdateLock = true;
	const float EndTime = WorldTime() + RepeatTime;
	// A fresh key per event lets several repeating hits run side by side, each able to find and
	// end its own timer.
	const FGuid Id = FGuid::NewGuid();
	const FTimerDelegate Repeat = FTimerDelegate::CreateUObject(this, &USkillBase::OnRepeatHitEvent, EndTime, Id, FProveCharacter(skillOwner), Hit,
		Shape, Impulse, hitInterval);
	FTimerHandle Handle;
	if (RepeatInterval > 0.0f)
	{
		// Loops until OnRepeatHitEvent sees the end time. At time 10 with a RepeatTime of 2 and an
		// interval of 0.5, pulses follow at about 10.5, 11 and 11.5, and the call at 12 only ends
		// the loop.
		World->GetTimerManager().SetTimer(Handle, Repeat, RepeatInterval, true);
		RepeatDamageTimerHandlerMap_.Add(Id, Handle);
	}
	else
	{
		// Without an interval there is one more hit, RepeatTime after the first. It is left out of
		// the map on purpose of the end check in OnRepeatHitEvent, which returns early just for
		// timers it finds there.
		World->GetTimerManager().SetTimer(Handle, Repeat, RepeatTime, false);
	}
}

void USkillBase::OnRepeatHitEvent(float EndTime, FGuid Id, FProveCharacter Owner, FHitParam Hit, FHitCollision Shape, FImpulseData Impulse,
	float HitInterval)
{
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	if (WorldTime() >= EndTime)
	{
		// A one-shot repeat arrives exactly when its time is up but has no entry here, so it falls
		// through and still hits. Moving the return out of this block would lose that hit.
		if (FTimerHandle* Handle = RepeatDamageTimerHandlerMap_.Find(Id))
		{
			World->GetTimerManager().ClearTimer(*Handle);
			RepeatDamageTimerHandlerMap_.Remove(Id);
			return;
		}
	}
	// If the owner no longer resolves, the pulse does nothing, and a looping timer keeps running
	// until its end time.
	if (AQVCharacter* Character = Owner.Get())
	{
		Character->AN_HitRange_Interval(Hit, Shape, Impulse, HitInterval);
	}
}

// ---- Overrides ---------------------------------------------------------------------------------

void USkillBase::OnInterval_OverrideAction(float EndTime, int32 ActionID, int32 OverrideID, int32 AwakenLv, int32 SkillLv,
	TWeakObjectPtr<AQVCharacter> Owner, float HitInterval, FVector LocationOffset, FVector SweepOffset)
{
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	OnOverrideAction(ActionID, OverrideID, 0, SkillLv, Owner.Get(), HitInterval, LocationOffset, SweepOffset);
	// Tested after the action has run, so a call that lands on the end time still counts.
	if (WorldTime() >= EndTime || !SkillRow_)
	{
		return;
	}
	const FSkillScriptData* Script = SkillRow_->ScriptData.Find(ActionID);
	const FSkillScript_HitData* Override = Script ? FindEntry(*Script, ESkillScriptType::OverrideAction) : nullptr;
	// The interval is read from the script again for each step; a missing entry or a value of 0
	// ends the chain.
	const float Interval = Override ? Override->GetPropertyValue(SkillLv, ESkillValueDataType::TimeInterval) : 0.0f;
	if (Interval > 0.0f)
	{
		// Each step arms the next one under the action's handle, which is where OnHitEvent looks
		// for a chain to replace.
		World->GetTimerManager().SetTimer(ActionTImerHandler.FindOrAdd(ActionID),
			FTimerDelegate::CreateUObject(this, &USkillBase::OnInterval_OverrideAction, EndTime, ActionID, OverrideID, AwakenLv, SkillLv, Owner,
				HitInterval, LocationOffset, SweepOffset),
			Interval, false);
	}
}

// Applies the other action once per target. If the replaced action has a shape in HitRange_Map,
// that shape searches for the targets; otherwise the owner's own target choice supplies a single
// one.
void USkillBase::OnOverrideAction(int32 ActionID, int32 OverrideID, int32, int32 SkillLv, AQVCharacter* Owner, float HitInterval,
	FVector LocationOffset, FVector SweepOffset)
{
	// An action that overrides itself must stop here: ApplySkillEvent would lead back through
	// OnHitEvent to this function without end.
	if (!Owner || OverrideID == ActionID || OverrideID == 0)
	{
		return;
	}
	// Particles play only if the other action has its own entry; without this test ApplySkillEvent
	// would fall back to the shared SkillEffect.
	const bool bFx = SkillEffect_Map.Contains(OverrideID);
	TArray<AQVCharacter*> Targets;
	const FHitCollision* Mapped = HitRange_Map.Find(ActionID);
	if (Mapped && Mapped->ShapeType != EHitCollisionShape::None)
	{
		const ESkillTarget Kind = SkillRow_ ? SkillRow_->SkillTarget : ESkillTarget::None;
		// Without an owner of its own the skill searches from the character it acts for.
		const AQVCharacter* Searcher = SkillOwner_ ? SkillOwner_ : Owner;
		int32 Team = Searcher->GetTeamID();
		// SELF and TEAM keep the searcher's own team; the other kinds look for the enemy team.
		if (Kind != ESkillTarget::SELF && Kind != ESkillTarget::TEAM)
		{
			if (const UTeamManager* Teams = UTeamManager::Get())
			{
				Team = Teams->GetEnemyTeamID(Team);
			}
		}
		FHitCollision Shape = *Mapped;
		Shape.Location += LocationOffset;
		FTransform Placement = RootTransform(Owner);
		FVector At = Placement.GetTranslation();
		// The search frame is put at world height 0, so the owner's height does not enter into it.
		At.Z = 0.0;
		Placement.SetTranslation(At);
		switch (Kind)
		{
		case ESkillTarget::SELF: Targets.Add(Owner); break;
		case ESkillTarget::TEAM: GetCharacterWorld().GetRangeInCharacters(Owner->GetWorld(), Shape, Team, Placement, nullptr, Targets); break;
		default: GetCharacterWorld().GetRangeInCharacters(Owner->GetWorld(), Shape, Team, Placement, Owner, Targets); break;
		}
		// Without a MaxTarget entry one target is kept. A value below 1 from the script lifts the
		// limit and keeps everyone found.
		int32 MaxTarget = 1;
		if (SkillRow_)
		{
			const FSkillScriptData* Script = SkillRow_->ScriptData.Find(ActionID);
			if (const FSkillScript_HitData* Entry = Script ? FindEntry(*Script, ESkillScriptType::MaxTarget) : nullptr)
			{
				MaxTarget = int32(UQVSkillScript::GetHitDataValue(*Entry, SkillLv));
			}
		}
		const int32 Count = Targets.Num();
		if (MaxTarget >= 1 && Count > MaxTarget)
		{
			if (Count >= 2)
			{
				// Mixes the list by swapping each slot with a drawn one, so that the cut below
				// does not simply keep the first found. With 5 found and a limit of 2, the two
				// that end up in front remain.
				for (int32 I = 0; I < Count; ++I)
				{
					const float Draw = float(FMath::Rand() & 0xFFFFFF) / 16777215.0f;
					// Draw is exactly 1 when the low 24 bits are all set. With 5 targets the
					// product is then 5, one past the end, and Min brings it back to 4.
					const int32 J = FMath::Min(int32(Draw * float(Count)), Count - 1);
					if (I != J)
					{
						Targets.Swap(I, J);
					}
				}
			}
			Targets.SetNum(MaxTarget);
		}
	}
	else
	{
		AQVCharacter* Target = Owner->FindSkillTarget(SkillID, false, true);
		if (!Target)
		{
			return;
		}
		Targets.Add(Target);
	}
	const FVector From = RootLocation(Owner);
	for (AQVCharacter* Target : Targets)
	{
		FVector Offset = RootLocation(Target) - From;
		// Just the horizontal gap to the target is passed on, so a difference in height does not
		// move the hit up or down.
		Offset.Z = 0.0;
		// Takes the full event path again, so the other action brings its own script, repeats and
		// special effect. LocationOffset served the search and is replaced by the target's offset.
		ApplySkillEvent(Owner, OverrideID, true, bFx, HitInterval, Offset, SweepOffset);
	}
}

// ---- Particles, shakes, special effects --------------------------------------------------------

UFXSystemComponent* USkillBase::SpawnParticleSystem(USkeletalMeshComponent* MeshComp, const FSkillParticle& SkillParticle, float interval,
	FVector locationOffset)
{
	UWorld* World = GetWorld();
	UClass* Shake = SkillParticle.CameraShake_.Get();
	// The shake comes before the mesh check, so it plays even when no particles can be attached.
	if (interval > 0.0f)
	{
		if (World)
		{
			FTimerHandle Handle;
			// The handle is not kept, but the timer is bound to this object, so stopping the skill
			// during the delay cancels the shake.
			World->GetTimerManager().SetTimer(Handle, FTimerDelegate::CreateUObject(this, &USkillBase::PlayCameraShake, Shake), interval, false);
		}
	}
	else
	{
		PlayCameraShake(Shake);
	}
	if (!MeshComp)
	{
		return nullptr;
	}
	FVector Turned = locationOffset;
	if (FMath::Abs(locationOffset.X) > 0.0001 || FMath::Abs(locationOffset.Y) > 0.0001 || FMath::Abs(locationOffset.Z) > 0.0001)
	{
		// Turns the offset by a yaw of +90 degrees, since the mesh faces its +Y axis: 100 forward,
		// (100, 0, 0), becomes (0, 100, 0) on the mesh.
		Turned = FVector(-locationOffset.Y, locationOffset.X, locationOffset.Z);
	}
	// PSTemplate wins when both templates are set.
	UFXSystemAsset* Asset = SkillParticle.PSTemplate ? static_cast<UFXSystemAsset*>(SkillParticle.PSTemplate)
													 : static_cast<UFXSystemAsset*>(SkillParticle.NSTemplate);
	UFXSystemComponent* Effect = UQVUtil::SpawnEmitterAttached(Asset, MeshComp, SkillParticle.SocketName, SkillParticle.LocationOffset + Turned,
		SkillParticle.RotationOffset, SkillParticle.Scale, SkillParticle.bAttached, EAttachLocation::KeepRelativeOffset, true,
		EPSCPoolMethod::AutoRelease, false);
	if (!Effect)
	{
		return nullptr;
	}
	if (interval > 0.0f && World)
	{
		FTimerHandle Handle;
		// The component is held weakly because it may be gone before the delay ends. The caller
		// gets it back at once, possibly not yet active.
		World->GetTimerManager().SetTimer(Handle,
			FTimerDelegate::CreateUObject(this, &USkillBase::EffectDelayActivate, TWeakObjectPtr<UFXSystemComponent>(Effect)), interval, false);
	}
	else
	{
		Effect->Activate(true);
	}
	return Effect;
}

void USkillBase::PlayCameraShake(UClass* ShakeClass)
{
	// The parameter accepts any class, so null and classes that are not legacy camera shakes are
	// filtered out here.
	if (ShakeClass && ShakeClass->IsChildOf(ULegacyCameraShake::StaticClass()))
	{
		ULegacyCameraShake::StartLegacyCameraShake(GetWorld(), ShakeClass, 1.0f);
	}
}

void USkillBase::EffectDelayActivate(TWeakObjectPtr<UFXSystemComponent> Effect)
{
	if (UFXSystemComponent* Alive = Effect.Get())
	{
		Alive->Activate(true);
	}
}

namespace
{
	USpecialEffectBase* LoadSpecialEffect(const TMap<int32, TSoftObjectPtr<USpecialEffectBase>>& Map, int32 ActionID)
	{
		const TSoftObjectPtr<USpecialEffectBase>* Ref = Map.Find(ActionID);
		// The asset is loaded on the spot if it is not in memory yet, so the first use can stall
		// the game thread. A missing or empty entry gives null.
		return Ref && !Ref->IsNull() ? Ref->LoadSynchronous() : nullptr;
	}
}

// Uses the levels stored by StartSkill, not those passed to OnHitEvent, so a skill used without a
// start reports whatever levels its fields hold.
FHitSkill USkillBase::HitSkillOf(int32 actionID) const
{
	FHitSkill Skill;
	Skill.SkillID = SkillID;
	Skill.AwakenLevel = SkillAwakenLevel;
	Skill.SkillLevel = SkillLevel;
	Skill.SkillActionID = actionID;
	return Skill;
}

void USkillBase::PlaySpecialEffect(int32 actionID)
{
	if (USpecialEffectBase* Effect = SkillOwner_ ? LoadSpecialEffect(SpecialEffect_Map, actionID) : nullptr)
	{
		const FHitSkill Skill = HitSkillOf(actionID);
		Effect->Apply_Effect(SkillOwner_, SkillOwner_->GetTeamID(), &Skill);
	}
}

// Looks up the same map entry as PlaySpecialEffect, so it needs the action ID the effect was
// played with.
void USkillBase::EndSpecialEffect(int32 actionID)
{
	if (USpecialEffectBase* Effect = SkillOwner_ ? LoadSpecialEffect(SpecialEffect_Map, actionID) : nullptr)
	{
		const FHitSkill Skill = HitSkillOf(actionID);
		Effect->Apply_EndEffect(SkillOwner_, SkillOwner_->GetTeamID(), &Skill);
	}
}

// ---- Cool-downs --------------------------------------------------------------------------------

void USkillBase::SetCoolTime(int32 Key, float Seconds)
{
	if (Seconds <= 0.0f || !GetWorld())
	{
		return;
	}
	// Stores the moment the cool-down ends, not its length. Setting a key again replaces the old
	// end, even with an earlier one.
	CoolTimeMap.Add(Key, WorldTime() + Seconds);
}

bool USkillBase::IsStillOnCoolDown(int32 Key) const
{
	const float* Until = CoolTimeMap.Find(Key);
	// A key set at time 10 for 5 seconds is on cool-down until 15 and free from exactly 15 on. An
	// unknown key is free.
	return Until && GetWorld() && WorldTime() < *Until;
}

// ---- Tick and destruction ----------------------------------------------------------------------

void USkillBase::Tick(float DeltaTime)
{
	if (bActiveState && IsValid(this) && !IsTemplate())
	{
		TickEvent_BP(DeltaTime);
	}
}

bool USkillBase::IsTickable() const
{
	return bTickable && !IsTemplate();
}

void USkillBase::DestroySkillObject()
{
	ConditionalBeginDestroy();
}

void USkillBase::DestroySkillObject_NextTick()
{
	UObject* Outer = GetOuter();
	// The timer needs a world, reached through the outer object; without one nothing is scheduled
	// and the skill is not destroyed by this call.
	UWorld* World = Outer ? Outer->GetWorld() : nullptr;
	if (World)
	{
		World->GetTimerManager().SetTimerForNextTick(this, &USkillBase::DestroySkillObject);
	}
}

void USkillBase::BeginDestroy()
{
	// The aura component is shut down before the base class tears this object down, and the
	// pointer is cleared so that it is not used again.
	if (AuraEffect_)
	{
		AuraEffect_->Deactivate();
		AuraEffect_->DestroyComponent();
		AuraEffect_ = nullptr;
	}
	Super::BeginDestroy();
}
