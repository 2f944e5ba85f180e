// UAnimInstance: plays montages on the world clock and fires their notifies.
//
// Its owner is the component that plays the animation (the skeletal mesh; any scene component
// until then), which calls Tick(DeltaSeconds) once per frame from its own tick, in the world phase.
// A tick runs, in this order:
//   1. NativeUpdateAnimation(dt), where dt = DeltaSeconds x the global rate (GlobalAnimRateScale,
//      0 freezes everything);
//   2. each montage advances by dt x its play rate x the asset's rate scale. An event fires when
//      previous < t <= current, in time order; branching points at once, the others queued (see
//      AnimNotify.h). A notify exactly at the position where a montage starts, jumps to or enters
//      by a link fires on the way out of that position. At a section's end the montage follows the
//      section's next link (Montage_SetNextSection overrides it per play) or ends;
//   3. the queued notifies fire, then the notify states still open tick once with dt;
//   4. the montages that reached their end finish: OnMontageBlendingOut(montage, false), the play's
//      blending-out delegate, OnMontageEnded(montage, false), the play's end delegate.
// A tick follows at most 64 sections: a loop of empty sections cannot stall the frame.
//
// Interruptions run their callbacks inside the interrupting call: Montage_Play (which stops every
// other montage first), Montage_Stop and StopAllMontages end the montage at once (blend times are
// data only) and call the four callbacks above with bInterrupted = true before they return; the
// notify states it had open end too, except branching-point states, which an interruption never
// ends. A montage stopped that way is no longer playing while its callbacks run.
//
// Errors have fallbacks: playing no montage, or one of length 0, fails with a warning naming it
// (Montage_Play returns 0 and nothing stops); a play rate that is not positive and finite plays at
// 1 with a warning. A callback may destroy the anim instance or its owner: nothing further runs for
// them. A montage asset destroyed while playing ends as interrupted.
#pragma once

#include "Engine/Animation/AnimMontage.h"
#include "Engine/Animation/AnimNotify.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/ActorComponent.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Object/DelegateMacros.h"
#include "Engine/Object/Object.h"

class AActor;
class APawn;
class UAnimInstance;

DECLARE_DELEGATE_TwoParams(FOnMontageEnded, UAnimMontage* /*Montage*/, bool /*bInterrupted*/);
DECLARE_DELEGATE_TwoParams(FOnMontageBlendingOutStarted, UAnimMontage* /*Montage*/, bool /*bInterrupted*/);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnMontageEndedMCDelegate, UAnimMontage*, Montage, bool, bInterrupted);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnMontageBlendingOutStartedMCDelegate, UAnimMontage*, Montage, bool, bInterrupted);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnMontageStartedMCDelegate, UAnimMontage*, Montage);

enum class EAnimNotifyPhase : uint8
{
	// A single notify fired.
	Fire,
	// A notify state began or ended.
	Begin,
	End,
};
// Every notify that fires, states' begin and end included (not their ticks).
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnAnimNotifyFired, const FAnimNotifyEventReference&, EAnimNotifyPhase);

enum class EMontagePlayReturnType : uint8
{
	// The montage's length.
	MontageLength,
	// How long the play lasts: length / (play rate x rate scale).
	Duration,
};

// One play of a montage.
struct FAnimMontageInstance
{
	TWeakObjectPtr<UAnimMontage> Montage;
	// Unique within the anim instance's life.
	int32 InstanceID = INDEX_NONE;
	float Position = 0.0f;
	float PlayRate = 1.0f;
	bool bPlaying = true;

	UAnimMontage* GetMontage() const { return Montage.Get(); }
	float GetPosition() const { return Position; }
	float GetPlayRate() const { return PlayRate; }
	bool IsActive() const { return !bTerminated; }
	bool IsPlaying() const { return bPlaying && !bTerminated; }
	int32 GetInstanceID() const { return InstanceID; }
	// The section the position is in (the section just ended while its end is being handled).
	FName GetCurrentSection() const;

private:
	friend class UAnimInstance;
	// Set by a jump: the advance in progress stops.
	uint32 MoveCounter = 0;
	int32 CurrentSectionIndex = 0;
	bool bIncludeStart = true;
	bool bTerminated = false;
	bool bReachedEnd = false;
	// The notify states open, by their index in the asset's list.
	TArray<int32> OpenStates;
	// Per-play links: section index -> next section name (none: the asset's link).
	TMap<int32, FName> NextSectionOverrides;

public:
	// The play's callbacks, after what a tick reads, so that a tick touches less of the play.
	FOnMontageEnded OnMontageEnded;
	FOnMontageBlendingOutStarted OnMontageBlendingOutStarted;
};

class UAnimInstance : public UObject
{
	AW_CLASS(UAnimInstance, UObject)

public:
	// Called by the owner once it holds the instance. Mesh is the owner seen as a skeletal mesh
	// (null for any other owner); it is what notifies receive.
	void InitializeAnimation(USceneComponent* OwnerComponent, USkeletalMeshComponent* Mesh = nullptr);
	// The owner's per-frame call: NativeUpdateAnimation, montages, notifies (see above).
	void Tick(float DeltaSeconds);
	// The same as Tick (the name the engine's mesh uses).
	void UpdateAnimation(float DeltaSeconds) { Tick(DeltaSeconds); }

	virtual void NativeInitializeAnimation() {}
	virtual void NativeUpdateAnimation(float DeltaSeconds) {}
	virtual void NativeUninitializeAnimation() {}

	USceneComponent* GetOwningComponent() const { return OwnerComponent.Get(); }
	USkeletalMeshComponent* GetSkelMeshComponent() const { return OwnerComponent.IsValid() ? OwnerMesh : nullptr; }
	AActor* GetOwningActor() const;
	APawn* TryGetPawnOwner() const;
	UWorld* GetWorld() const override;

	// The owner's global rate (the mesh's GlobalAnimRateScale); negative or non-finite reads as 0.
	void SetGlobalAnimRateScale(float Rate);
	float GetGlobalAnimRateScale() const { return GlobalAnimRateScale; }

	// ---- Montages ------------------------------------------------------------------------------
	float Montage_Play(UAnimMontage* MontageToPlay, float InPlayRate = 1.0f,
		EMontagePlayReturnType ReturnValueType = EMontagePlayReturnType::MontageLength, float InTimeToStartMontageAt = 0.0f,
		bool bStopAllMontages = true);
	// Stops the montage's play (every montage's for null) at once.
	void Montage_Stop(float InBlendOutTime, const UAnimMontage* Montage = nullptr);
	void StopAllMontages(float BlendOut);
	void Montage_Pause(const UAnimMontage* Montage = nullptr);
	void Montage_Resume(const UAnimMontage* Montage = nullptr);
	// Moves the play to the section's start; false when no such play or section.
	bool Montage_JumpToSection(FName SectionName, const UAnimMontage* Montage = nullptr);
	bool Montage_SetNextSection(FName SectionNameToChange, FName NextSection, const UAnimMontage* Montage = nullptr);
	FName Montage_GetCurrentSection(const UAnimMontage* Montage = nullptr) const;
	bool Montage_IsPlaying(const UAnimMontage* Montage) const;
	bool Montage_IsActive(const UAnimMontage* Montage) const;
	bool IsAnyMontagePlaying() const;
	float Montage_GetPosition(const UAnimMontage* Montage) const;
	void Montage_SetPosition(const UAnimMontage* Montage, float NewPosition);
	float Montage_GetPlayRate(const UAnimMontage* Montage) const;
	void Montage_SetPlayRate(const UAnimMontage* Montage, float NewPlayRate = 1.0f);
	// The delegates of the montage's play (the current play's for null).
	void Montage_SetEndDelegate(FOnMontageEnded& InOnMontageEnded, UAnimMontage* Montage = nullptr);
	void Montage_SetBlendingOutDelegate(FOnMontageBlendingOutStarted& InOnMontageBlendingOut, UAnimMontage* Montage = nullptr);
	UAnimMontage* GetCurrentActiveMontage() const;
	// The current play; valid until montages are played or stopped again.
	FAnimMontageInstance* GetActiveMontageInstance() const;
	FAnimMontageInstance* GetActiveInstanceForMontage(const UAnimMontage* Montage) const;
	FAnimMontageInstance* GetMontageInstanceForID(int32 MontageInstanceID) const;

	FOnMontageStartedMCDelegate OnMontageStarted;
	FOnMontageBlendingOutStartedMCDelegate OnMontageBlendingOut;
	FOnMontageEndedMCDelegate OnMontageEnded;
	FOnAnimNotifyFired OnNotifyFired;

	void BeginDestroy() override;

private:
	using FInstancePtr = TSharedPtr<FAnimMontageInstance>;
	// An event one advance step crosses.
	struct FStepEvent
	{
		float Time = 0.0f;
		int32 Index = INDEX_NONE;
		EAnimNotifyPhase Phase = EAnimNotifyPhase::Fire;
		bool bBranching = false;
	};
	struct FQueuedNotify
	{
		// Held alive by the tick's list of plays.
		FAnimMontageInstance* Instance = nullptr;
		int32 Index = INDEX_NONE;
		EAnimNotifyPhase Phase = EAnimNotifyPhase::Fire;
	};

	// Alive: not destroyed, and the owner (when one was given) still there.
	bool IsAlive() const;
	FInstancePtr FindInstance(const UAnimMontage* Montage) const;
	// Steps 2 to 4 of a tick over the plays as it began.
	void TickPlays(const FInstancePtr* Plays, int32 NumPlays, float Delta);
	void AdvanceMontage(const FInstancePtr& Instance, float DeltaMontageTime, TArray<FQueuedNotify>& OutQueued);
	// Moves a play to a position it did not reach by advancing (play, jump, link): open states not
	// holding it end, states holding it (not at their start) begin.
	void EnterPosition(const FInstancePtr& Instance, float NewPosition, bool bJumped);
	// Ends a play now: its states (the branching ones only when not interrupted), then the callbacks.
	void TerminateInstance(const FInstancePtr& Instance, bool bInterrupted);
	void DispatchEvent(FAnimMontageInstance& Instance, int32 EventIndex, EAnimNotifyPhase Phase, float DeltaSeconds);
	void StopInstances(const UAnimMontage* Montage);

	TWeakObjectPtr<USceneComponent> OwnerComponent;
	USkeletalMeshComponent* OwnerMesh = nullptr;
	bool bHasOwner = false;
	float GlobalAnimRateScale = 1.0f;
	TArray<FInstancePtr> MontageInstances;
	int32 NextInstanceID = 1;
	// Tick's buffers, kept for the next tick.
	TArray<FInstancePtr> PlayingScratch;
	TArray<FQueuedNotify> QueuedScratch;
	TArray<int32> OpenScratch;
	TArray<FStepEvent> EventScratch;
};

// A scene component that holds an anim instance and ticks it: the stand-in owner for actors
// without a skeletal mesh (tools, tests, the program).
class UAnimPlayerComponent : public USceneComponent
{
	AW_CLASS(UAnimPlayerComponent, USceneComponent)

public:
	UAnimPlayerComponent();
	// Makes the anim instance of the class (UAnimInstance for null) now.
	UAnimInstance* InitAnim(UClass* AnimClass = nullptr);
	UAnimInstance* GetAnimInstance() const { return AnimInstance.Get(); }
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	float GlobalAnimRateScale = 1.0f;

private:
	TObjectPtr<UAnimInstance> AnimInstance;
};
