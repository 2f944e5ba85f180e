#include "Engine/Runtime/TimerManager.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace
{
	// Serial numbers are shared by every manager, so a handle of one manager never names a timer of
	// another. Zero is skipped: a handle is never 0.
	uint32 NextSerialNumber()
	{
		static std::atomic<uint32> Serial{0};
		uint32 Value = Serial.fetch_add(1, std::memory_order_relaxed) + 1;
		while (Value == 0)
		{
			Value = Serial.fetch_add(1, std::memory_order_relaxed) + 1;
		}
		return Value;
	}

	constexpr uint64 MakeHandle(uint32 Slot, uint32 Serial)
	{
		return (uint64(Serial) << 32) | uint64(Slot);
	}

	constexpr uint32 SlotOf(uint64 Handle)
	{
		return uint32(Handle & 0xFFFFFFFFull);
	}

	// More calls than this in one tick would mean a hang anyway; the bound keeps the count in range.
	constexpr int64 MaxCallsPerTick = 0x7FFFFFFF;
}

FString FTimerHandle::ToString() const
{
	return FString::Printf(TEXT("%llu"), static_cast<unsigned long long>(Handle));
}

FTimerManager::~FTimerManager() = default;

// ---- Setting -------------------------------------------------------------------------------------

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& InDelegate, float InRate, bool InbLoop, float InFirstDelay)
{
	FTimerDelegate Copy = InDelegate;
	InternalSetTimer(InOutHandle, MoveTemp(Copy), true, InRate, InbLoop, InFirstDelay, false);
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& InDelegate, float InRate, const FTimerManagerTimerParameters& InParams)
{
	FTimerDelegate Copy = InDelegate;
	InternalSetTimer(InOutHandle, MoveTemp(Copy), true, InRate, InParams.bLoop, InParams.FirstDelay, InParams.bMaxOncePerFrame);
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, TFunction<void()> Callback, float InRate, bool InbLoop, float InFirstDelay)
{
	// An empty function gives an unbound delegate: the timer is dropped when it comes due.
	FTimerDelegate Delegate = Callback ? FTimerDelegate::CreateLambda(MoveTemp(Callback)) : FTimerDelegate();
	InternalSetTimer(InOutHandle, MoveTemp(Delegate), true, InRate, InbLoop, InFirstDelay, false);
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, TFunction<void()> Callback, float InRate, const FTimerManagerTimerParameters& InParams)
{
	FTimerDelegate Delegate = Callback ? FTimerDelegate::CreateLambda(MoveTemp(Callback)) : FTimerDelegate();
	InternalSetTimer(InOutHandle, MoveTemp(Delegate), true, InRate, InParams.bLoop, InParams.FirstDelay, InParams.bMaxOncePerFrame);
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, float InRate, bool InbLoop, float InFirstDelay)
{
	InternalSetTimer(InOutHandle, FTimerDelegate(), false, InRate, InbLoop, InFirstDelay, false);
}

FTimerHandle FTimerManager::SetTimerForNextTick(const FTimerDelegate& InDelegate)
{
	FTimerDelegate Copy = InDelegate;
	return InternalSetTimerForNextTick(MoveTemp(Copy));
}

FTimerHandle FTimerManager::SetTimerForNextTick(TFunction<void()> Callback)
{
	FTimerDelegate Delegate = Callback ? FTimerDelegate::CreateLambda(MoveTemp(Callback)) : FTimerDelegate();
	return InternalSetTimerForNextTick(MoveTemp(Delegate));
}

void FTimerManager::InternalSetTimer(FTimerHandle& InOutHandle, FTimerDelegate&& InDelegate, bool bRequiresDelegate, float InRate, bool InbLoop, float InFirstDelay, bool bMaxOncePerFrame)
{
	// Setting a handle again replaces its timer.
	if (InOutHandle.IsValid())
	{
		ClearTimer(InOutHandle);
	}
	if (!(InRate > 0.f) || !std::isfinite(InRate))
	{
		InOutHandle.Invalidate();
		return;
	}
	const double Delay = (std::isfinite(InFirstDelay) && InFirstDelay >= 0.f) ? double(InFirstDelay) : double(InRate);
	InOutHandle = AddTimer(MoveTemp(InDelegate), bRequiresDelegate, InRate, InbLoop, Delay, bMaxOncePerFrame);
}

FTimerHandle FTimerManager::InternalSetTimerForNextTick(FTimerDelegate&& InDelegate)
{
	// Rate 0, one call, due now: it fires on the next tick (or after the current pass).
	return AddTimer(MoveTemp(InDelegate), true, 0.f, false, 0.0, false);
}

FTimerHandle FTimerManager::AddTimer(FTimerDelegate&& InDelegate, bool bRequiresDelegate, float InRate, bool InbLoop, double InDelay, bool bMaxOncePerFrame)
{
	uint32 Slot;
	if (!FreeSlots.empty())
	{
		Slot = FreeSlots.back();
		FreeSlots.pop_back();
	}
	else
	{
		Slot = uint32(Timers.size());
		Timers.emplace_back();
		HeapIndexOfSlot.push_back(INDEX_NONE);
	}

	FTimerData& Timer = Timers[Slot];
	Timer.Owner = InDelegate.GetObjectForTimerManager();
	Timer.Delegate = MoveTemp(InDelegate);
	Timer.ExpireTime = InternalTime + InDelay;
	Timer.Handle = MakeHandle(Slot, NextSerialNumber());
	Timer.Sequence = NextSequence++;
	Timer.DueCount = 0;
	Timer.Rate = InRate;
	HeapIndexOfSlot[Slot] = INDEX_NONE;
	Timer.PrevOwned = INDEX_NONE;
	Timer.NextOwned = INDEX_NONE;
	Timer.bLoop = InbLoop;
	Timer.bRequiresDelegate = bRequiresDelegate;
	Timer.bMaxOncePerFrame = bMaxOncePerFrame;
	++NumTimers;
	LinkOwner(Slot);
	Arm(Slot);

	FTimerHandle Result;
	Result.Handle = Timer.Handle;
	return Result;
}

// Puts a timer whose ExpireTime is set on the schedule: at once, or after the running pass.
void FTimerManager::Arm(uint32 Slot)
{
	FTimerData& Timer = Timers[Slot];
	if (bInsideTick)
	{
		Timer.Status = ETimerStatus::Pending;
		PendingTimers.push_back(FPendingTimer{Slot, Timer.Handle});
	}
	else
	{
		Timer.Status = ETimerStatus::Active;
		HeapPush(Slot);
	}
}

// ---- Clearing and pausing ------------------------------------------------------------------------

void FTimerManager::ClearTimer(FTimerHandle& InHandle)
{
	if (FTimerData* Timer = FindTimer(InHandle.Handle))
	{
		RemoveTimer(SlotOf(Timer->Handle));
	}
	InHandle.Invalidate();
}

void FTimerManager::ClearAllTimersForObject(const void* Object)
{
	if (Object == nullptr)
	{
		return;
	}
	for (;;)
	{
		const auto It = TimersByObject.find(Object);
		if (It == TimersByObject.end())
		{
			return;
		}
		RemoveTimer(uint32(It->second));
	}
}

void FTimerManager::PauseTimer(FTimerHandle InHandle)
{
	if (FindLiveTimer(InHandle.Handle) == nullptr)
	{
		return;
	}
	FTimerData& Timer = *FindTimer(InHandle.Handle);
	double Remaining = 0.0;
	switch (Timer.Status)
	{
	case ETimerStatus::Paused:
		return;
	case ETimerStatus::Active:
		HeapRemoveAt(HeapIndexOfSlot[SlotOf(Timer.Handle)]);
		Remaining = Timer.ExpireTime - InternalTime;
		break;
	case ETimerStatus::Pending:
		// Its entry in the pending list is skipped when the pass ends.
		Remaining = Timer.ExpireTime - InternalTime;
		break;
	case ETimerStatus::Executing:
		// A one-shot timer that is firing has nothing left to pause; it ends after its call.
		if (!Timer.bLoop)
		{
			return;
		}
		Remaining = Timer.ExpireTime + double(Timer.DueCount) * double(Timer.Rate) - InternalTime;
		break;
	}
	Timer.ExpireTime = Remaining;
	Timer.Status = ETimerStatus::Paused;
}

void FTimerManager::UnPauseTimer(FTimerHandle InHandle)
{
	const FTimerData* Live = FindLiveTimer(InHandle.Handle);
	if (Live == nullptr || Live->Status != ETimerStatus::Paused)
	{
		return;
	}
	FTimerData& Timer = *FindTimer(InHandle.Handle);
	Timer.ExpireTime = InternalTime + Timer.ExpireTime;
	Arm(SlotOf(Timer.Handle));
}

// ---- Queries -------------------------------------------------------------------------------------

float FTimerManager::GetTimerRate(FTimerHandle InHandle) const
{
	const FTimerData* Timer = FindLiveTimer(InHandle.Handle);
	return Timer ? Timer->Rate : -1.f;
}

bool FTimerManager::IsTimerActive(FTimerHandle InHandle) const
{
	const FTimerData* Timer = FindLiveTimer(InHandle.Handle);
	return Timer != nullptr && Timer->Status != ETimerStatus::Paused;
}

bool FTimerManager::IsTimerPaused(FTimerHandle InHandle) const
{
	const FTimerData* Timer = FindLiveTimer(InHandle.Handle);
	return Timer != nullptr && Timer->Status == ETimerStatus::Paused;
}

bool FTimerManager::IsTimerPending(FTimerHandle InHandle) const
{
	const FTimerData* Timer = FindLiveTimer(InHandle.Handle);
	return Timer != nullptr && Timer->Status == ETimerStatus::Pending;
}

bool FTimerManager::TimerExists(FTimerHandle InHandle) const
{
	return FindLiveTimer(InHandle.Handle) != nullptr;
}

float FTimerManager::GetTimerElapsed(FTimerHandle InHandle) const
{
	const FTimerData* Timer = FindLiveTimer(InHandle.Handle);
	if (Timer == nullptr)
	{
		return -1.f;
	}
	if (Timer->Status == ETimerStatus::Paused)
	{
		return float(double(Timer->Rate) - Timer->ExpireTime);
	}
	// While executing, ExpireTime is still the time this firing was due: one period plus lateness.
	return float(double(Timer->Rate) - (Timer->ExpireTime - InternalTime));
}

float FTimerManager::GetTimerRemaining(FTimerHandle InHandle) const
{
	const FTimerData* Timer = FindLiveTimer(InHandle.Handle);
	if (Timer == nullptr)
	{
		return -1.f;
	}
	switch (Timer->Status)
	{
	case ETimerStatus::Executing:
		return 0.f;
	case ETimerStatus::Paused:
		return float(Timer->ExpireTime);
	default:
		return float(Timer->ExpireTime - InternalTime);
	}
}

int32 FTimerManager::GetNumTimers() const
{
	return NumTimers;
}

// ---- Tick ----------------------------------------------------------------------------------------

void FTimerManager::Tick(float DeltaTime)
{
	if (bInsideTick)
	{
		return;
	}
	if (std::isfinite(DeltaTime) && DeltaTime > 0.f)
	{
		InternalTime += double(DeltaTime);
	}

	bInsideTick = true;
	while (!Heap.empty() && Heap[0].ExpireTime <= InternalTime)
	{
		const uint32 Slot = Heap[0].Slot;
		HeapRemoveAt(0);

		FTimerData& Top = Timers[Slot];
		if (Top.bRequiresDelegate && !Top.Delegate.IsBound())
		{
			// Its owner is gone (or it never had a callback): dropped without a call.
			RemoveTimer(Slot);
			continue;
		}

		const uint64 Handle = Top.Handle;
		// The periods that have come due by now. Each one gets a call, unless catching up is off;
		// the next expiry moves past all of them either way.
		int64 DueCount = 1;
		if (Top.bLoop)
		{
			const double Behind = (InternalTime - Top.ExpireTime) / double(Top.Rate);
			DueCount = Behind < double(MaxCallsPerTick - 1) ? int64(Behind) + 1 : MaxCallsPerTick;
		}
		const int64 CallCount = (bCatchUp && !Top.bMaxOncePerFrame) ? DueCount : 1;
		Top.Status = ETimerStatus::Executing;
		Top.DueCount = DueCount;

		// Our own reference keeps the callback alive if it clears or replaces its timer; Top may
		// move when a callback sets new timers, so it is looked up again after every call.
		const std::shared_ptr<const FTimerDelegate::InstanceType> Callback = Top.Delegate.GetDelegateInstance();
		// A timer without a callback only keeps time; it makes no calls.
		for (int64 Call = 0; Callback != nullptr && Call < CallCount; ++Call)
		{
			if (!Callback->IsSafeToExecute())
			{
				break;
			}
			Callback->Execute();
			const FTimerData* Still = FindTimer(Handle);
			if (Still == nullptr || Still->Status != ETimerStatus::Executing)
			{
				break;
			}
		}

		FTimerData* After = FindTimer(Handle);
		if (After == nullptr || After->Status != ETimerStatus::Executing)
		{
			// Cleared, replaced or paused by its callback.
			continue;
		}
		if (After->bLoop && (!After->bRequiresDelegate || After->Delegate.IsBound()))
		{
			After->ExpireTime += double(DueCount) * double(After->Rate);
			After->DueCount = 0;
			if (After->ExpireTime <= InternalTime)
			{
				// Rounding kept it due: it waits for the next tick rather than firing again now.
				After->Status = ETimerStatus::Pending;
				PendingTimers.push_back(FPendingTimer{Slot, Handle});
			}
			else
			{
				After->Status = ETimerStatus::Active;
				HeapPush(Slot);
			}
		}
		else
		{
			RemoveTimer(Slot);
		}
	}
	bInsideTick = false;

	// Timers set during the pass join the schedule now.
	if (!PendingTimers.empty())
	{
		std::vector<FPendingTimer> Arming;
		Arming.swap(PendingTimers);
		for (const FPendingTimer& Pending : Arming)
		{
			FTimerData* Timer = FindTimer(Pending.Handle);
			if (Timer != nullptr && Timer->Status == ETimerStatus::Pending)
			{
				Timer->Status = ETimerStatus::Active;
				HeapPush(Pending.Slot);
			}
		}
		Arming.clear();
		if (PendingTimers.empty())
		{
			// Keep the buffer for the next pass.
			PendingTimers.swap(Arming);
		}
	}
}

// ---- Storage -------------------------------------------------------------------------------------

FTimerManager::FTimerData* FTimerManager::FindTimer(uint64 Handle)
{
	const uint32 Slot = SlotOf(Handle);
	if (Handle == 0 || Slot >= Timers.size() || Timers[Slot].Handle != Handle)
	{
		return nullptr;
	}
	return &Timers[Slot];
}

const FTimerManager::FTimerData* FTimerManager::FindTimer(uint64 Handle) const
{
	return const_cast<FTimerManager*>(this)->FindTimer(Handle);
}

const FTimerManager::FTimerData* FTimerManager::FindLiveTimer(uint64 Handle) const
{
	const FTimerData* Timer = FindTimer(Handle);
	if (Timer == nullptr || (Timer->bRequiresDelegate && !Timer->Delegate.IsBound()))
	{
		return nullptr;
	}
	return Timer;
}

void FTimerManager::RemoveTimer(uint32 Slot)
{
	FTimerData& Timer = Timers[Slot];
	if (HeapIndexOfSlot[Slot] != INDEX_NONE)
	{
		HeapRemoveAt(HeapIndexOfSlot[Slot]);
	}
	UnlinkOwner(Slot);
	// A running callback keeps its own reference; this only drops the manager's.
	Timer.Delegate.Unbind();
	Timer.Handle = 0;
	Timer.Owner = nullptr;
	Timer.DueCount = 0;
	FreeSlots.push_back(Slot);
	--NumTimers;
}

void FTimerManager::LinkOwner(uint32 Slot)
{
	FTimerData& Timer = Timers[Slot];
	if (Timer.Owner == nullptr)
	{
		return;
	}
	const auto It = TimersByObject.find(Timer.Owner);
	if (It == TimersByObject.end())
	{
		if (SpareOwnerEntries.empty())
		{
			TimersByObject.emplace(Timer.Owner, int32(Slot));
		}
		else
		{
			FTimersByObject::node_type Entry = MoveTemp(SpareOwnerEntries.back());
			SpareOwnerEntries.pop_back();
			Entry.key() = Timer.Owner;
			Entry.mapped() = int32(Slot);
			TimersByObject.insert(MoveTemp(Entry));
		}
		return;
	}
	const int32 OldHead = It->second;
	Timer.NextOwned = OldHead;
	Timers[uint32(OldHead)].PrevOwned = int32(Slot);
	It->second = int32(Slot);
}

void FTimerManager::DropOwnerEntry(const void* Owner)
{
	const auto It = TimersByObject.find(Owner);
	if (It == TimersByObject.end())
	{
		return;
	}
	if (SpareOwnerEntries.size() < MaxSpareOwnerEntries)
	{
		if (SpareOwnerEntries.capacity() == 0)
		{
			SpareOwnerEntries.reserve(MaxSpareOwnerEntries);
		}
		SpareOwnerEntries.push_back(TimersByObject.extract(It));
	}
	else
	{
		TimersByObject.erase(It);
	}
}

void FTimerManager::UnlinkOwner(uint32 Slot)
{
	FTimerData& Timer = Timers[Slot];
	if (Timer.Owner == nullptr)
	{
		return;
	}
	if (Timer.PrevOwned != INDEX_NONE)
	{
		Timers[uint32(Timer.PrevOwned)].NextOwned = Timer.NextOwned;
	}
	else if (Timer.NextOwned != INDEX_NONE)
	{
		TimersByObject[Timer.Owner] = Timer.NextOwned;
	}
	else
	{
		DropOwnerEntry(Timer.Owner);
	}
	if (Timer.NextOwned != INDEX_NONE)
	{
		Timers[uint32(Timer.NextOwned)].PrevOwned = Timer.PrevOwned;
	}
	Timer.PrevOwned = INDEX_NONE;
	Timer.NextOwned = INDEX_NONE;
}

// ---- The schedule: a binary min-heap on (expire time, sequence) that knows each timer's place ---

bool FTimerManager::HeapLess(const FHeapNode& A, const FHeapNode& B)
{
	// Written without short-circuits so that the compiler can avoid branches: heap order is random
	// and branches on it are mispredicted half of the time.
	return (A.ExpireTime < B.ExpireTime) | ((A.ExpireTime == B.ExpireTime) & (A.Sequence < B.Sequence));
}

void FTimerManager::HeapPlace(int32 Index, const FHeapNode& Node)
{
	Heap[size_t(Index)] = Node;
	HeapIndexOfSlot[Node.Slot] = Index;
}

void FTimerManager::HeapPush(uint32 Slot)
{
	const FTimerData& Timer = Timers[Slot];
	Heap.push_back(FHeapNode{Timer.ExpireTime, Timer.Sequence, Slot});
	const int32 Index = int32(Heap.size()) - 1;
	HeapIndexOfSlot[Slot] = Index;
	HeapSiftUp(Index);
}

void FTimerManager::HeapRemoveAt(int32 Index)
{
	HeapIndexOfSlot[Heap[size_t(Index)].Slot] = INDEX_NONE;
	const FHeapNode Last = Heap.back();
	Heap.pop_back();
	if (size_t(Index) >= Heap.size())
	{
		return;
	}
	// Move the hole down to a leaf along the earlier child (one comparison per level), then let
	// the former last node rise from there; it rarely rises far.
	const int32 Count = int32(Heap.size());
	int32 Hole = Index;
	int32 Child = Hole * 2 + 1;
	while (Child + 1 < Count)
	{
		// The next level is not known until this comparison is done; fetching all four
		// grandchildren ahead hides most of the memory latency in a large heap.
		const size_t GrandChild = size_t(Child) * 2 + 1;
		if (GrandChild < Heap.size())
		{
			__builtin_prefetch(&Heap[GrandChild]);
			__builtin_prefetch(&Heap[std::min(GrandChild + 3, Heap.size() - 1)]);
		}
		Child += int32(HeapLess(Heap[size_t(Child) + 1], Heap[size_t(Child)]));
		HeapPlace(Hole, Heap[size_t(Child)]);
		Hole = Child;
		Child = Hole * 2 + 1;
	}
	if (Child < Count)
	{
		HeapPlace(Hole, Heap[size_t(Child)]);
		Hole = Child;
	}
	HeapPlace(Hole, Last);
	HeapSiftUp(Hole);
}

void FTimerManager::HeapSiftUp(int32 Index)
{
	const FHeapNode Node = Heap[size_t(Index)];
	while (Index > 0)
	{
		const int32 Parent = (Index - 1) / 2;
		if (!HeapLess(Node, Heap[size_t(Parent)]))
		{
			break;
		}
		HeapPlace(Index, Heap[size_t(Parent)]);
		Index = Parent;
	}
	HeapPlace(Index, Node);
}
