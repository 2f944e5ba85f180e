/*
 * Plays montages over time: it moves the position of each play through its sections, sends the
 * notifies it passes and reports when plays end. A tick advances the plays first, sending
 * branching-point events on the spot and queueing the others, then sends the queue, ticks the open
 * notify states and ends finished plays. Play, jump and set-position calls meet in EnterPosition,
 * and stops and natural ends in TerminateInstance. Callbacks may start or stop montages or destroy
 * the instance, so the code works on copies of its lists and asks IsAlive after calling out.
 */
#include "Engine/Animation/AnimInstance.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "Engine/Framework/Actor.h"
#include "Engine/Framework/GameFramework.h"

DEFINE_LOG_CATEGORY_STATIC(LogAnimation, Log, All);

namespace
{
	// A buffer kept between calls so that a frame does not allocate: taken out of its home for the
	// call (a call made from a callback of this one starts with an empty one) and put back empty.
	template <typename T>
	struct TKeptBuffer
	{
		TArray<T>& Home;
		TArray<T> Items;
		explicit TKeptBuffer(TArray<T>& InHome) : Home(InHome), Items(MoveTemp(InHome)) {}
		~TKeptBuffer()
		{
			// Emptied before it goes home, which releases the elements (for plays, the shared
			// pointers that held them through the tick) but keeps the allocation for the next
			// call.
			Items.Reset();
			Home = MoveTemp(Items);
		}
	};

	// Sections a montage may follow in one tick: a loop of empty sections ends the frame there.
	constexpr int32 MaxStepsPerTick = 64;

}

FName FAnimMontageInstance::GetCurrentSection() const
{
	const UAnimMontage* Asset = Montage.Get();
	return Asset ? Asset->GetSectionName(CurrentSectionIndex) : FName();
}

// ---- Owner ------------------------------------------------------------------------------------

void UAnimInstance::InitializeAnimation(USceneComponent* InOwnerComponent, USkeletalMeshComponent* Mesh)
{
	OwnerComponent = InOwnerComponent;
	OwnerMesh = Mesh;
	// Tells an instance that never had an owner from one whose owner is gone; IsAlive treats them
	// differently. All three fields are set before NativeInitializeAnimation, so that an override
	// can already ask for its actor or world.
	bHasOwner = InOwnerComponent != nullptr;
	NativeInitializeAnimation();
}

AActor* UAnimInstance::GetOwningActor() const
{
	USceneComponent* Owner = OwnerComponent.Get();
	// Without an owner component the actor is looked for among the outer objects.
	return Owner ? Owner->GetOwner() : GetTypedOuter<AActor>();
}

APawn* UAnimInstance::TryGetPawnOwner() const
{
	return Cast<APawn>(GetOwningActor());
}

UWorld* UAnimInstance::GetWorld() const
{
	if (USceneComponent* Owner = OwnerComponent.Get())
	{
		return Owner->GetWorld();
	}
	return Super::GetWorld();
}

bool UAnimInstance::IsAlive() const
{
	// An instance given no owner lives on its own; one given an owner counts as dead as soon as
	// that component is gone. This is the question to ask after any callback before touching the
	// plays again.
	return IsValid(this) && (!bHasOwner || OwnerComponent.IsValid());
}

void UAnimInstance::SetGlobalAnimRateScale(float Rate)
{
	// Zero freezes the plays. Negative and non-finite rates become zero too, so time never runs
	// backwards.
	GlobalAnimRateScale = std::isfinite(Rate) && Rate > 0.0f ? Rate : 0.0f;
}

void UAnimInstance::BeginDestroy()
{
	// The plays are dropped silently: no window end and no ended delegate is sent from here.
	MontageInstances.Empty();
	Super::BeginDestroy();
}

// ---- The tick ----------------------------------------------------------------------------------

void UAnimInstance::Tick(float DeltaSeconds)
{
	if (!IsAlive())
	{
		return;
	}
	if (!std::isfinite(DeltaSeconds) || DeltaSeconds < 0.0f)
	{
		// A bad delta becomes zero instead of ending the tick, so NativeUpdateAnimation still runs
		// and ended plays are still cleaned up.
		DeltaSeconds = 0.0f;
	}
	// The global scale is applied once here: with a scale of 0.5, a frame of 0.02 s reaches
	// NativeUpdateAnimation as 0.01.
	const float Delta = DeltaSeconds * GlobalAnimRateScale;
	NativeUpdateAnimation(Delta);
	// Without a play there is no montage to advance, notify to send or end to report.
	if (!IsAlive() || MontageInstances.IsEmpty())
	{
		return;
	}
	if (MontageInstances.Num() == 1)
	{
		// The usual case, one play: a copy of its pointer holds it as the tick began.
		const FInstancePtr Only = MontageInstances[0];
		TickPlays(&Only, 1, Delta);
		return;
	}
	// The plays as the tick began, in a buffer kept between ticks so that a frame does not
	// allocate (a tick run from a callback of this one starts with an empty one).
	TKeptBuffer<FInstancePtr> Playing(PlayingScratch);
	// A copy of the shared pointers, because callbacks add to and remove from MontageInstances
	// during the tick.
	Playing.Items = MontageInstances;
	TickPlays(Playing.Items.GetData(), Playing.Items.Num(), Delta);
}

// Runs separate passes over the same plays, so that all positions have moved before the first
// queued notify is sent. Plays must point to copies held by the caller, since TerminateInstance
// takes entries out of MontageInstances. A play started by a callback is not in Plays and first
// advances in the next tick.
void UAnimInstance::TickPlays(const FInstancePtr* Plays, int32 NumPlays, float Delta)
{
	// The notifies the advance queues and the open states' list, kept between ticks like the
	// plays (the plays hold every queued notify's play alive until the tick ends).
	TKeptBuffer<FQueuedNotify> QueuedBuffer(QueuedScratch);
	TKeptBuffer<int32> OpenBuffer(OpenScratch);
	const std::span<const FInstancePtr> Playing(Plays, size_t(NumPlays));
	TArray<FQueuedNotify>& Queued = QueuedBuffer.Items;
	for (const FInstancePtr& Instance : Playing)
	{
		// An earlier play's callback may have stopped this one since the tick began.
		if (Instance->bTerminated)
		{
			continue;
		}
		if (UAnimMontage* Montage = Instance->Montage.Get())
		{
			// The play's rate and the montage's own scale multiply: a delta of 0.02 at PlayRate 3
			// and RateScale 0.5 moves the position by 0.03.
			AdvanceMontage(Instance, Delta * Instance->PlayRate * Montage->RateScale, Queued);
		}
		else
		{
			// The montage object is gone, so the play ends as interrupted and its delegates
			// receive a null montage.
			TerminateInstance(Instance, true);
		}
		if (!IsAlive())
		{
			return;
		}
	}
	// 3. Queued notifies, then the ticks of the states still open.
	for (const FQueuedNotify& Q : Queued)
	{
		// OpenStates was updated during the advance, so stopping a play also sends the End of a
		// window whose Begin still waits here; that Begin is dropped. A queued End or Fire is
		// unknown to TerminateInstance and still goes out.
		if (Q.Instance->bTerminated && Q.Phase == EAnimNotifyPhase::Begin)
		{
			continue;
		}
		DispatchEvent(*Q.Instance, Q.Index, Q.Phase, 0.0f);
		if (!IsAlive())
		{
			return;
		}
	}
	for (const FInstancePtr& Instance : Playing)
	{
		UAnimMontage* Montage = Instance->Montage.Get();
		if (Instance->bTerminated || !Montage || Instance->OpenStates.IsEmpty())
		{
			continue;
		}
		TArray<int32>& Open = OpenBuffer.Items;
		// Copied, because a tick handler that jumps or stops the montage changes OpenStates.
		Open = Instance->OpenStates;
		for (int32 Index : Open)
		{
			if (!Montage->Notifies.IsValidIndex(Index))
			{
				continue;
			}
			const FAnimNotifyEvent& Event = Montage->Notifies[Index];
			if (UAnimNotifyState* State = Event.NotifyStateClass.Get())
			{
				FAnimNotifyEventReference Ref{&Event, this, Instance->InstanceID};
				// Delta carries the global scale but not the play's rate. A paused play isn't
				// skipped, so its open states keep ticking.
				State->NotifyTick(GetSkelMeshComponent(), Montage, Delta, Ref);
				if (!IsAlive())
				{
					return;
				}
			}
		}
	}
	// 4. Plays that reached their end.
	for (const FInstancePtr& Instance : Playing)
	{
		// Asked this late because a notify sent above may have jumped the play back, which clears
		// bReachedEnd and lets it go on.
		if (Instance->bReachedEnd && !Instance->bTerminated)
		{
			TerminateInstance(Instance, false);
			if (!IsAlive())
			{
				return;
			}
		}
	}
}

// Moves one play in steps that stop at section ends. Each step collects the events it passes,
// sorts them by time, sends or queues them, and then enters the following section with the time
// left over. A callback that moves, pauses or stops the play ends the advance.
void UAnimInstance::AdvanceMontage(const FInstancePtr& Instance, float DeltaMontageTime, TArray<FQueuedNotify>& OutQueued)
{
	// Written as a negated comparison so that NaN is turned away too.
	if (!Instance->IsPlaying() || Instance->bReachedEnd || !(DeltaMontageTime > 0.0f) || !std::isfinite(DeltaMontageTime))
	{
		return;
	}
	float Remaining = DeltaMontageTime;
	// The step's events, in a buffer kept between calls so that a frame does not allocate (a call
	// made from a callback of this one starts with an empty one).
	TKeptBuffer<FStepEvent> EventBuffer(EventScratch);
	TArray<FStepEvent>& Events = EventBuffer.Items;
	// A looping section of 0.5 s with 1.2 s to go takes three steps, of 0.5, 0.5 and 0.2. A
	// section without length uses up no time, which is why the number of steps is bounded.
	for (int32 Step = 0; Step < MaxStepsPerTick && Remaining > 0.0f; ++Step)
	{
		UAnimMontage* Montage = Instance->Montage.Get();
		if (!Montage || Instance->bTerminated)
		{
			return;
		}
		const int32 Section = Instance->CurrentSectionIndex;
		const float SectionEnd = Montage->GetSectionEndTime(Section);
		const float Prev = Instance->Position;
		float Target = Prev + Remaining;
		const bool bAtEnd = Target >= SectionEnd;
		if (bAtEnd)
		{
			// From position 1.8 with 0.5 left and the section ending at 2.0, the step stops at 2.0
			// and carries 0.3 into the next section.
			Target = SectionEnd;
			Remaining -= SectionEnd - Prev;
		}
		else
		{
			Remaining = 0.0f;
		}
		const bool bIncludeStart = Instance->bIncludeStart;
		// The start is left out and the end included, so an event on the border of two steps is
		// sent once: with steps 0 to 0.5 and 0.5 to 1, an event at 0.5 belongs to the first. After
		// a start or jump no earlier step covered the position, so bIncludeStart takes it in.
		auto Crosses = [&](float Time) { return (Time > Prev || (bIncludeStart && Time == Prev)) && Time <= Target; };

		Events.Reset();
		for (int32 Index = 0; Index < Montage->Notifies.Num(); ++Index)
		{
			const FAnimNotifyEvent& Event = Montage->Notifies[Index];
			if (Event.Duration <= 0.0f)
			{
				if (Crosses(Event.TriggerTime))
				{
					Events.Add({Event.TriggerTime, Index, EAnimNotifyPhase::Fire, Event.bBranchingPoint});
				}
				continue;
			}
			// EnterPosition may have begun this window already, and it must not begin twice.
			const bool bOpen = Instance->OpenStates.Contains(Index);
			const bool bBegins = !bOpen && Crosses(Event.TriggerTime);
			if (bBegins)
			{
				Events.Add({Event.TriggerTime, Index, EAnimNotifyPhase::Begin, Event.bBranchingPoint});
			}
			// A window shorter than the step begins and ends within it, so both events are added.
			if ((bOpen || bBegins) && Crosses(Event.GetEndTriggerTime()))
			{
				Events.Add({Event.GetEndTriggerTime(), Index, EAnimNotifyPhase::End, Event.bBranchingPoint});
			}
		}
		// Time order; at one time a window's end comes before what begins or fires there. The track
		// is sorted by time, so the events usually are already: a stable sort of a sorted list
		// leaves it as it is, and is skipped then (it would take a buffer).
		const auto Before = [](const FStepEvent& A, const FStepEvent& B) {
			if (A.Time != B.Time)
			{
				return A.Time < B.Time;
			}
			return A.Phase == EAnimNotifyPhase::End && B.Phase != EAnimNotifyPhase::End;
		};
		if (!std::is_sorted(Events.begin(), Events.end(), Before))
		{
			// Stable, so that events of equal rank at one time keep the order of the Notifies
			// array.
			Events.StableSort(Before);
		}
		// Cleared before anything is sent: a jump made by a callback sets it again for its new
		// position, and clearing it later would lose that.
		Instance->bIncludeStart = false;
		const uint32 Moves = Instance->MoveCounter;
		for (const FStepEvent& Event : Events)
		{
			if (Event.Phase == EAnimNotifyPhase::Begin)
			{
				// Updated now even if the event is only queued, because the next step of this
				// advance and TerminateInstance rely on OpenStates.
				Instance->OpenStates.Add(Event.Index);
			}
			else if (Event.Phase == EAnimNotifyPhase::End)
			{
				Instance->OpenStates.Remove(Event.Index);
			}
			if (!Event.bBranching)
			{
				OutQueued.Add({Instance.get(), Event.Index, Event.Phase});
				continue;
			}
			// A branching-point callback finds the play at the event's exact time, while queued
			// events are sent after the position has moved on.
			Instance->Position = Event.Time;
			DispatchEvent(*Instance, Event.Index, Event.Phase, 0.0f);
			// MoveCounter shows a jump even when it lands on the same position. After a pause the
			// position stays at Event.Time, and a later resume goes on from there.
			if (!IsAlive() || Instance->bTerminated || Instance->MoveCounter != Moves || !Instance->bPlaying)
			{
				// The branching point moved or stopped the play: the rest of this frame is dropped.
				return;
			}
		}
		Instance->Position = Target;
		if (!bAtEnd)
		{
			break;
		}
		// An override of None differs from no override: it ends the play after this section,
		// whereas no override falls back to the section's own NextSectionName.
		const FName* Override = Instance->NextSectionOverrides.Find(Section);
		const FName Next = Override ? *Override
			: (Montage->CompositeSections.IsValidIndex(Section) ? Montage->CompositeSections[Section].NextSectionName : FName());
		const int32 NextIndex = Next.IsNone() ? INDEX_NONE : Montage->GetSectionIndex(Next);
		if (NextIndex == INDEX_NONE)
		{
			// Only marked here, so that notifies queued on the way to the end are sent before the
			// play is reported as ended.
			Instance->bReachedEnd = true;
			return;
		}
		float NextStart = 0.0f;
		float NextEnd = 0.0f;
		Montage->GetSectionStartAndEndTime(NextIndex, NextStart, NextEnd);
		Instance->CurrentSectionIndex = NextIndex;
		// Moving into a section that starts where this one ended is no jump. If A ends and B
		// starts at 2.0, a notify at 2.0 was passed in A's step and must not be taken in again.
		EnterPosition(Instance, NextStart, NextStart != Target);
		if (!IsAlive() || Instance->bTerminated)
		{
			return;
		}
	}
}

// Puts a play at a new position and brings its open windows in line with it. Begins and ends are
// sent at once from here, whether or not they are branching points. CurrentSectionIndex must be
// set beforehand, because callbacks can read it.
void UAnimInstance::EnterPosition(const FInstancePtr& Instance, float NewPosition, bool bJumped)
{
	UAnimMontage* Montage = Instance->Montage.Get();
	if (!Montage)
	{
		return;
	}
	Instance->Position = NewPosition;
	// A play that reached its end earlier in this tick is revived by the move.
	Instance->bReachedEnd = false;
	if (bJumped)
	{
		Instance->bIncludeStart = true;
		// Makes an AdvanceMontage further up the call stack drop the rest of its step.
		++Instance->MoveCounter;
	}
	// Windows left behind end; windows the position lands inside (past their start) begin.
	const TArray<int32> Open = Instance->OpenStates;
	for (int32 Index : Open)
	{
		const FAnimNotifyEvent* Event = Montage->Notifies.IsValidIndex(Index) ? &Montage->Notifies[Index] : nullptr;
		// A window covers its start but not its end: one from 1.0 to 2.0 stays open at 1.0 and
		// closes at 2.0.
		if (!Event || NewPosition < Event->TriggerTime || NewPosition >= Event->GetEndTriggerTime())
		{
			// Taken out before the call, so that a handler stopping the montage doesn't cause a
			// second End.
			Instance->OpenStates.Remove(Index);
			DispatchEvent(*Instance, Index, EAnimNotifyPhase::End, 0.0f);
			if (!IsAlive() || Instance->bTerminated)
			{
				return;
			}
		}
	}
	for (int32 Index = 0; Index < Montage->Notifies.Num(); ++Index)
	{
		const FAnimNotifyEvent& Event = Montage->Notifies[Index];
		// Strictly past the start: for a window from 1.0 to 2.0, a jump to 1.5 begins it here,
		// while a jump to 1.0 leaves it to the next advance through bIncludeStart.
		if (Event.Duration > 0.0f && Event.TriggerTime < NewPosition && NewPosition < Event.GetEndTriggerTime()
			&& !Instance->OpenStates.Contains(Index))
		{
			Instance->OpenStates.Add(Index);
			DispatchEvent(*Instance, Index, EAnimNotifyPhase::Begin, 0.0f);
			if (!IsAlive() || Instance->bTerminated || !Instance->Montage.IsValid())
			{
				return;
			}
		}
	}
}

// Calls the notify object stored in the event, if there is one, and then OnNotifyFired, so
// listeners also hear of events that carry no object.
void UAnimInstance::DispatchEvent(FAnimMontageInstance& Instance, int32 EventIndex, EAnimNotifyPhase Phase, float DeltaSeconds)
{
	UAnimMontage* Montage = Instance.Montage.Get();
	if (!Montage || !Montage->Notifies.IsValidIndex(EventIndex) || !IsAlive())
	{
		return;
	}
	const FAnimNotifyEvent& Event = Montage->Notifies[EventIndex];
	FAnimNotifyEventReference Ref{&Event, this, Instance.InstanceID};
	USkeletalMeshComponent* Mesh = GetSkelMeshComponent();
	switch (Phase)
	{
	case EAnimNotifyPhase::Fire:
		if (UAnimNotify* Notify = Event.Notify.Get())
		{
			Notify->Notify(Mesh, Montage, Ref);
		}
		break;
	case EAnimNotifyPhase::Begin:
		if (UAnimNotifyState* State = Event.NotifyStateClass.Get())
		{
			State->NotifyBegin(Mesh, Montage, Event.Duration, Ref);
		}
		break;
	case EAnimNotifyPhase::End:
		if (UAnimNotifyState* State = Event.NotifyStateClass.Get())
		{
			State->NotifyEnd(Mesh, Montage, Ref);
		}
		break;
	}
	// Asked again because the call above may have destroyed the instance or shortened the notify
	// list; Ref points into that list.
	if (IsAlive() && Montage->Notifies.IsValidIndex(EventIndex))
	{
		OnNotifyFired.Broadcast(Ref, Phase);
	}
}

// Ends a play once, whatever its callbacks do. Instance must not refer to the element inside
// MontageInstances, which is removed below; the callers pass pointers from their own copies.
void UAnimInstance::TerminateInstance(const FInstancePtr& Instance, bool bInterrupted)
{
	if (Instance->bTerminated)
	{
		return;
	}
	// Flag and list are settled before the first callback, so a handler no longer finds this play
	// and can start the same montage again.
	Instance->bTerminated = true;
	Instance->bPlaying = false;
	MontageInstances.Remove(Instance);
	// Open windows end, except branching-point windows cut short by an interruption.
	UAnimMontage* Montage = Instance->Montage.Get();
	// Taken away from the play first, so nothing called from the loop finds these windows open and
	// ends them a second time.
	const TArray<int32> Open = MoveTemp(Instance->OpenStates);
	Instance->OpenStates.Reset();
	for (int32 Index : Open)
	{
		if (!Montage || !Montage->Notifies.IsValidIndex(Index) || (bInterrupted && Montage->Notifies[Index].bBranchingPoint))
		{
			continue;
		}
		DispatchEvent(*Instance, Index, EAnimNotifyPhase::End, 0.0f);
		if (!IsAlive())
		{
			return;
		}
	}
	// Read again, because the End handlers may have destroyed the montage; the delegates then get
	// null.
	Montage = Instance->Montage.Get();
	// Copies: a callback may bind the play's delegates anew.
	const FOnMontageBlendingOutStarted BlendingOut = Instance->OnMontageBlendingOutStarted;
	const FOnMontageEnded Ended = Instance->OnMontageEnded;
	// Blending-out and ended go out in the same call with no time between them, for each the
	// shared delegate before the play's own.
	OnMontageBlendingOut.Broadcast(Montage, bInterrupted);
	if (!IsAlive())
	{
		return;
	}
	BlendingOut.ExecuteIfBound(Montage, bInterrupted);
	if (!IsAlive())
	{
		return;
	}
	OnMontageEnded.Broadcast(Montage, bInterrupted);
	if (!IsAlive())
	{
		return;
	}
	Ended.ExecuteIfBound(Montage, bInterrupted);
}

// ---- Montage calls -----------------------------------------------------------------------------

UAnimInstance::FInstancePtr UAnimInstance::FindInstance(const UAnimMontage* Montage) const
{
	// Searched from the back, so the newest play wins. A null montage matches any play, which
	// gives the public calls their "current montage" meaning.
	for (int32 Index = MontageInstances.Num() - 1; Index >= 0; --Index)
	{
		const FInstancePtr& Instance = MontageInstances[Index];
		if (!Instance->bTerminated && (!Montage || Instance->Montage.Get() == Montage))
		{
			return Instance;
		}
	}
	return nullptr;
}

void UAnimInstance::StopInstances(const UAnimMontage* Montage)
{
	// A copy, since TerminateInstance removes from the list. A play started by an ended callback
	// isn't in it and survives the stop.
	const TArray<FInstancePtr> Instances = MontageInstances;
	for (const FInstancePtr& Instance : Instances)
	{
		if (!Montage || Instance->Montage.Get() == Montage)
		{
			TerminateInstance(Instance, true);
			if (!IsAlive())
			{
				return;
			}
		}
	}
}

// Returns 0 when nothing was started. Interrupted plays are reported before the new one exists,
// and OnMontageStarted comes after any window at the start position has begun.
float UAnimInstance::Montage_Play(UAnimMontage* MontageToPlay, float InPlayRate, EMontagePlayReturnType ReturnValueType,
	float InTimeToStartMontageAt, bool bStopAllMontages)
{
	if (!IsAlive())
	{
		return 0.0f;
	}
	if (!MontageToPlay)
	{
		UE_LOG(LogAnimation, Warning, TEXT("%s: Montage_Play without a montage; nothing plays"), *GetName());
		return 0.0f;
	}
	if (!MontageToPlay->IsPlayable())
	{
		UE_LOG(LogAnimation, Warning, TEXT("%s: montage %s has no length; nothing plays"), *GetName(), *MontageToPlay->GetDescription());
		return 0.0f;
	}
	if (!std::isfinite(InPlayRate) || InPlayRate <= 0.0f)
	{
		UE_LOG(LogAnimation, Warning, TEXT("%s: montage %s asked to play at rate %g; it plays at 1"), *GetName(),
			*MontageToPlay->GetDescription(), double(InPlayRate));
		InPlayRate = 1.0f;
	}
	// The same montage is stopped even without bStopAllMontages, so playing it again restarts it.
	StopInstances(bStopAllMontages ? nullptr : MontageToPlay);
	if (!IsAlive())
	{
		return 0.0f;
	}
	FInstancePtr Instance = MakeShared<FAnimMontageInstance>();
	Instance->Montage = MontageToPlay;
	Instance->InstanceID = NextInstanceID++;
	Instance->PlayRate = InPlayRate;
	// Listed before EnterPosition, so handlers called from there can find, pause or stop the new
	// play.
	MontageInstances.Add(Instance);
	const float Start = std::isfinite(InTimeToStartMontageAt) ? FMath::Clamp(InTimeToStartMontageAt, 0.0f, MontageToPlay->SequenceLength) : 0.0f;
	// The lookup can answer INDEX_NONE, which is negative; the play then falls back to the first
	// section.
	Instance->CurrentSectionIndex = FMath::Max(0, MontageToPlay->GetSectionIndexFromPosition(Start));
	// Counted as a jump so that a notify exactly at Start is sent by the first advance.
	EnterPosition(Instance, Start, true);
	if (!IsAlive())
	{
		return 0.0f;
	}
	OnMontageStarted.Broadcast(MontageToPlay);
	const float Length = MontageToPlay->GetPlayLength();
	// The full length, wherever the play starts: 3 s at rate 1.5 and RateScale 1 gives a duration
	// of 2. The global rate scale is not part of it.
	return ReturnValueType == EMontagePlayReturnType::Duration ? Length / (InPlayRate * MontageToPlay->RateScale) : Length;
}

void UAnimInstance::Montage_Stop(float InBlendOutTime, const UAnimMontage* Montage)
{
	// A null montage stops all plays.
	StopInstances(Montage);
}

void UAnimInstance::StopAllMontages(float BlendOut)
{
	StopInstances(nullptr);
}

void UAnimInstance::Montage_Pause(const UAnimMontage* Montage)
{
	if (FInstancePtr Instance = FindInstance(Montage))
	{
		// The play stays listed and keeps its position; AdvanceMontage just leaves it alone until
		// it is resumed.
		Instance->bPlaying = false;
	}
}

void UAnimInstance::Montage_Resume(const UAnimMontage* Montage)
{
	if (FInstancePtr Instance = FindInstance(Montage))
	{
		Instance->bPlaying = true;
	}
}

bool UAnimInstance::Montage_JumpToSection(FName SectionName, const UAnimMontage* Montage)
{
	FInstancePtr Instance = FindInstance(Montage);
	UAnimMontage* Asset = Instance ? Instance->Montage.Get() : nullptr;
	const int32 Section = Asset ? Asset->GetSectionIndex(SectionName) : INDEX_NONE;
	if (Section == INDEX_NONE)
	{
		if (Asset)
		{
			UE_LOG(LogAnimation, Warning, TEXT("%s: montage %s has no section %s"), *GetName(), *Asset->GetDescription(), *SectionName.ToString());
		}
		return false;
	}
	// The section goes first, so that window callbacks from EnterPosition already see the new one.
	Instance->CurrentSectionIndex = Section;
	EnterPosition(Instance, Asset->CompositeSections[Section].StartTime, true);
	return true;
}

bool UAnimInstance::Montage_SetNextSection(FName SectionNameToChange, FName NextSection, const UAnimMontage* Montage)
{
	FInstancePtr Instance = FindInstance(Montage);
	UAnimMontage* Asset = Instance ? Instance->Montage.Get() : nullptr;
	const int32 Section = Asset ? Asset->GetSectionIndex(SectionNameToChange) : INDEX_NONE;
	// None is a valid next section and means the play ends there; other names must exist in the
	// montage.
	if (Section == INDEX_NONE || (!NextSection.IsNone() && Asset->GetSectionIndex(NextSection) == INDEX_NONE))
	{
		return false;
	}
	// Kept on this play, so the asset is unchanged and a new play starts without overrides.
	Instance->NextSectionOverrides.Add(Section, NextSection);
	return true;
}

FName UAnimInstance::Montage_GetCurrentSection(const UAnimMontage* Montage) const
{
	FInstancePtr Instance = FindInstance(Montage);
	return Instance ? Instance->GetCurrentSection() : FName();
}

bool UAnimInstance::Montage_IsPlaying(const UAnimMontage* Montage) const
{
	FInstancePtr Instance = FindInstance(Montage);
	return Instance && Instance->IsPlaying();
}

bool UAnimInstance::Montage_IsActive(const UAnimMontage* Montage) const
{
	// A paused play is still active, since FindInstance doesn't look at bPlaying.
	return FindInstance(Montage) != nullptr;
}

bool UAnimInstance::IsAnyMontagePlaying() const
{
	return FindInstance(nullptr) != nullptr;
}

float UAnimInstance::Montage_GetPosition(const UAnimMontage* Montage) const
{
	FInstancePtr Instance = FindInstance(Montage);
	return Instance ? Instance->Position : 0.0f;
}

void UAnimInstance::Montage_SetPosition(const UAnimMontage* Montage, float NewPosition)
{
	FInstancePtr Instance = FindInstance(Montage);
	UAnimMontage* Asset = Instance ? Instance->Montage.Get() : nullptr;
	if (!Asset || !std::isfinite(NewPosition))
	{
		return;
	}
	const float Position = FMath::Clamp(NewPosition, 0.0f, Asset->SequenceLength);
	Instance->CurrentSectionIndex = FMath::Max(0, Asset->GetSectionIndexFromPosition(Position));
	EnterPosition(Instance, Position, true);
}

float UAnimInstance::Montage_GetPlayRate(const UAnimMontage* Montage) const
{
	FInstancePtr Instance = FindInstance(Montage);
	return Instance ? Instance->PlayRate : 0.0f;
}

void UAnimInstance::Montage_SetPlayRate(const UAnimMontage* Montage, float NewPlayRate)
{
	if (FInstancePtr Instance = FindInstance(Montage))
	{
		// An invalid rate stops the movement here, whereas Montage_Play replaces it with 1.
		Instance->PlayRate = std::isfinite(NewPlayRate) && NewPlayRate > 0.0f ? NewPlayRate : 0.0f;
	}
}

void UAnimInstance::Montage_SetEndDelegate(FOnMontageEnded& InOnMontageEnded, UAnimMontage* Montage)
{
	if (FInstancePtr Instance = FindInstance(Montage))
	{
		// Belongs to the newest matching play and has to be set after Montage_Play, since a new
		// play starts unbound.
		Instance->OnMontageEnded = InOnMontageEnded;
	}
}

void UAnimInstance::Montage_SetBlendingOutDelegate(FOnMontageBlendingOutStarted& InOnMontageBlendingOut, UAnimMontage* Montage)
{
	if (FInstancePtr Instance = FindInstance(Montage))
	{
		Instance->OnMontageBlendingOutStarted = InOnMontageBlendingOut;
	}
}

UAnimMontage* UAnimInstance::GetCurrentActiveMontage() const
{
	FInstancePtr Instance = FindInstance(nullptr);
	return Instance ? Instance->Montage.Get() : nullptr;
}

FAnimMontageInstance* UAnimInstance::GetActiveMontageInstance() const
{
	// The raw pointer doesn't keep the play alive. To refer to a play later, keep its InstanceID
	// and ask GetMontageInstanceForID, which gives null once it has ended.
	return FindInstance(nullptr).get();
}

FAnimMontageInstance* UAnimInstance::GetActiveInstanceForMontage(const UAnimMontage* Montage) const
{
	// Null finds nothing here, unlike in FindInstance, where it matches any play.
	return Montage ? FindInstance(Montage).get() : nullptr;
}

FAnimMontageInstance* UAnimInstance::GetMontageInstanceForID(int32 MontageInstanceID) const
{
	for (const FInstancePtr& Instance : MontageInstances)
	{
		if (Instance->InstanceID == MontageInstanceID && !Instance->bTerminated)
		{
			return Instance.get();
		}
	}
	return nullptr;
}

// ---- The stand-in owner ------------------------------------------------------------------------

UAnimPlayerComponent::UAnimPlayerComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

UAnimInstance* UAnimPlayerComponent::InitAnim(UClass* AnimClass)
{
	if (!AnimClass || !AnimClass->IsChildOf(UAnimInstance::StaticClass()) || AnimClass->IsAbstract())
	{
		// A missing, unrelated or abstract class is replaced by the plain UAnimInstance, so the
		// caller gets an instance in these cases too.
		AnimClass = UAnimInstance::StaticClass();
	}
	if (UAnimInstance* Old = AnimInstance.Get())
	{
		// The old instance stops being alive, so a tick of it that is still running returns at its
		// next IsAlive test.
		Old->MarkAsGarbage();
	}
	UAnimInstance* Instance = NewObject<UAnimInstance>(this, AnimClass);
	AnimInstance = Instance;
	Instance->InitializeAnimation(this);
	SetComponentTickEnabled(true);
	return Instance;
}

void UAnimPlayerComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	if (UAnimInstance* Instance = AnimInstance.Get())
	{
		// Passed on at each tick, so the component's value replaces one set directly on the
		// instance.
		Instance->SetGlobalAnimRateScale(GlobalAnimRateScale);
		Instance->Tick(DeltaTime);
	}
}
