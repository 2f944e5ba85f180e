// Animation notifies: events placed on an animation's time line.
//
// A notify event fires once when the montage position passes its time: previous < t <= current,
// in time order. A notify state is a window [start, end): it begins when the position enters it,
// ticks every frame while the position stays inside, and ends when the position leaves it. The
// notify objects belong to their animation asset and are shared by every instance that plays it;
// a notify class may keep fields of its own (read from the asset) and change them when it fires.
//
// Branching points: an event flagged as a branching point (in the asset, or by its class through
// bIsNativeBranchingPoint) fires at its exact moment inside the montage advance, and a jump or stop
// it makes applies at once: the rest of that frame's advance is dropped. Other notifies are queued
// during the advance and fire after it, in time order; a jump they make applies from the next frame.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UAnimInstance;
class UAnimSequenceBase;
class UAnimNotify;
class UAnimNotifyState;
class USkeletalMeshComponent;
struct FAnimMontageInstance;

struct FAnimNotifyEventReference;

class UAnimNotify : public UObject
{
	AW_CLASS(UAnimNotify, UObject)

public:
	// The notify fired. MeshComp is the skeletal mesh that plays the animation, when there is one.
	virtual void Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) {}
	virtual FString GetNotifyName() const { return GetClass()->GetName(); }

	// Events of this class fire as branching points whatever the asset says.
	bool bIsNativeBranchingPoint = false;
};

class UAnimNotifyState : public UObject
{
	AW_CLASS(UAnimNotifyState, UObject)

public:
	virtual void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration,
		const FAnimNotifyEventReference& EventReference) {}
	virtual void NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime,
		const FAnimNotifyEventReference& EventReference) {}
	virtual void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, const FAnimNotifyEventReference& EventReference) {}
	virtual FString GetNotifyName() const { return GetClass()->GetName(); }

	bool bIsNativeBranchingPoint = false;
};

// One event of an animation's notify track.
struct FAnimNotifyEvent
{
	// The notify's name: the asset's "Name", else its class name.
	FName NotifyName;
	float TriggerTime = 0.0f;
	// 0 for a single notify; the window's length for a notify state.
	float Duration = 0.0f;
	// Exactly one of the two is set for a notify with a class; neither for a named notify. They
	// belong to the asset and read null once it is gone.
	TObjectPtr<UAnimNotify> Notify;
	TObjectPtr<UAnimNotifyState> NotifyStateClass;
	bool bBranchingPoint = false;
	// The event's place in its asset's list (stable identity for the instances that play it).
	int32 Index = INDEX_NONE;

	float GetTriggerTime() const { return TriggerTime; }
	float GetEndTriggerTime() const { return TriggerTime + Duration; }
	float GetDuration() const { return Duration; }
	bool IsState() const { return NotifyStateClass != nullptr || Duration > 0.0f; }
	bool IsBranchingPoint() const { return bBranchingPoint; }
};

// What a notify is told about the event that fired it.
struct FAnimNotifyEventReference
{
	const FAnimNotifyEvent* NotifyEvent = nullptr;
	UAnimInstance* AnimInstance = nullptr;
	// The montage play the event belongs to (its id stays unique for the instance's life).
	int32 MontageInstanceID = INDEX_NONE;

	const FAnimNotifyEvent* GetNotify() const { return NotifyEvent; }
	UAnimInstance* GetAnimInstance() const { return AnimInstance; }
};
