// The timer manager: calls delegates after a delay, once or looping, on the game thread.
//
// Time advances only through Tick(DeltaTime), once per frame. A timer set with rate R and no first
// delay first fires when R seconds have passed, then every R seconds while it loops; a first delay
// D >= 0 replaces the first period (D = 0: on the next tick). A timer fires on the first tick at
// which the manager's time reaches its expiry time. Timers that are due on the same tick fire in
// order of expiry time, then in the order they were set.
//
// A timer set while Tick is running (for example from a timer callback) waits until the current
// pass is over, so even with a delay of 0 it fires on the next tick at the earliest. A callback may
// clear or replace its own timer, or any other; a cleared timer is never called again. A looping
// timer that fell behind by several periods is called once for each missed period in that tick
// (turn this off with SetCatchUpEnabled(false), or per timer with bMaxOncePerFrame); its rhythm
// stays on the original grid either way.
//
// A timer bound to an object (a UObject or a shared pointer) is dropped without a call once that
// object is gone, and from then on reads as nonexistent.
//
// Set, clear, pause and fire are O(log n) in the number of timers.
#pragma once

#include <unordered_map>
#include <vector>

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"

DECLARE_DELEGATE(FTimerDelegate);
DECLARE_DYNAMIC_DELEGATE(FTimerDynamicDelegate);

// Names one timer of a timer manager. Default-constructed handles are invalid; ClearTimer and a
// timer with a rate <= 0 invalidate the handle they are given.
class FTimerHandle
{
public:
	FTimerHandle() = default;

	bool IsValid() const { return Handle != 0; }
	void Invalidate() { Handle = 0; }

	bool operator==(const FTimerHandle& Other) const { return Handle == Other.Handle; }
	bool operator!=(const FTimerHandle& Other) const { return Handle != Other.Handle; }

	FString ToString() const;

	friend uint32 GetTypeHash(const FTimerHandle& InHandle) { return GetTypeHash(InHandle.Handle); }

private:
	friend class FTimerManager;

	uint64 Handle = 0;
};

enum class ETimerStatus : uint8
{
	// Set while the manager was ticking; armed when the current pass is over.
	Pending,
	Active,
	Paused,
	// Its callback is running.
	Executing,
};

// The newer engine form of the SetTimer options.
struct FTimerManagerTimerParameters
{
	bool bLoop = false;
	// Fire at most once per tick even when the timer fell behind by several periods.
	bool bMaxOncePerFrame = false;
	float FirstDelay = -1.f;
};

class FTimerManager
{
public:
	FTimerManager() = default;
	~FTimerManager();
	FTimerManager(const FTimerManager&) = delete;
	FTimerManager& operator=(const FTimerManager&) = delete;

	// ---- Setting timers --------------------------------------------------------------------------
	// If InOutHandle names a timer, that timer is cleared first. A rate <= 0 (or not finite) sets no
	// timer and leaves InOutHandle invalid. FirstDelay < 0 means "one period".

	template <typename UserClass, typename MethodType>
		requires std::is_member_function_pointer_v<MethodType>
	void SetTimer(FTimerHandle& InOutHandle, UserClass* InObj, MethodType InTimerMethod, float InRate, bool InbLoop = false, float InFirstDelay = -1.f)
	{
		InternalSetTimer(InOutHandle, FTimerDelegate::CreateUObject(InObj, InTimerMethod), true, InRate, InbLoop, InFirstDelay, false);
	}

	template <typename UserClass, typename MethodType>
		requires std::is_member_function_pointer_v<MethodType>
	void SetTimer(FTimerHandle& InOutHandle, UserClass* InObj, MethodType InTimerMethod, float InRate, const FTimerManagerTimerParameters& InParams)
	{
		InternalSetTimer(InOutHandle, FTimerDelegate::CreateUObject(InObj, InTimerMethod), true, InRate, InParams.bLoop, InParams.FirstDelay, InParams.bMaxOncePerFrame);
	}

	void SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& InDelegate, float InRate, bool InbLoop = false, float InFirstDelay = -1.f);
	void SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& InDelegate, float InRate, const FTimerManagerTimerParameters& InParams);
	void SetTimer(FTimerHandle& InOutHandle, TFunction<void()> Callback, float InRate, bool InbLoop = false, float InFirstDelay = -1.f);
	void SetTimer(FTimerHandle& InOutHandle, TFunction<void()> Callback, float InRate, const FTimerManagerTimerParameters& InParams);
	// A timer without a callback, for measuring time with GetTimerElapsed/GetTimerRemaining.
	void SetTimer(FTimerHandle& InOutHandle, float InRate, bool InbLoop, float InFirstDelay = -1.f);

	// One call on the next tick (from inside a tick: the tick after).
	template <typename UserClass, typename MethodType>
		requires std::is_member_function_pointer_v<MethodType>
	FTimerHandle SetTimerForNextTick(UserClass* InObj, MethodType InTimerMethod)
	{
		return InternalSetTimerForNextTick(FTimerDelegate::CreateUObject(InObj, InTimerMethod));
	}
	FTimerHandle SetTimerForNextTick(const FTimerDelegate& InDelegate);
	FTimerHandle SetTimerForNextTick(TFunction<void()> Callback);

	// ---- Clearing, pausing -----------------------------------------------------------------------

	// Removes the timer (also from inside its own callback) and invalidates the handle.
	void ClearTimer(FTimerHandle& InHandle);
	// Removes every timer whose delegate is bound to this object.
	void ClearAllTimersForObject(const void* Object);
	// A paused timer keeps its remaining time until it is unpaused.
	void PauseTimer(FTimerHandle InHandle);
	void UnPauseTimer(FTimerHandle InHandle);

	// ---- Queries ---------------------------------------------------------------------------------

	// The rate, or -1 when there is no such timer.
	float GetTimerRate(FTimerHandle InHandle) const;
	// True when the timer exists and is not paused.
	bool IsTimerActive(FTimerHandle InHandle) const;
	bool IsTimerPaused(FTimerHandle InHandle) const;
	bool IsTimerPending(FTimerHandle InHandle) const;
	bool TimerExists(FTimerHandle InHandle) const;
	// Time since the timer last fired (or was set). While its callback runs: one period plus the
	// lateness of this firing. -1 when there is no such timer.
	float GetTimerElapsed(FTimerHandle InHandle) const;
	// Time until it fires next; 0 while its callback runs; -1 when there is no such timer.
	float GetTimerRemaining(FTimerHandle InHandle) const;

	// ---- Ticking ---------------------------------------------------------------------------------

	// Advances the manager's time and fires every timer that is due. A negative or non-finite
	// DeltaTime counts as 0. A call from inside a timer callback does nothing.
	void Tick(float DeltaTime);

	// The manager's time: the sum of every DeltaTime it was ticked with.
	double GetTime() const { return InternalTime; }
	// The number of timers held: paused and pending ones included, and those whose owner is gone
	// until they come due and are dropped.
	int32 GetNumTimers() const;
	bool IsInsideTick() const { return bInsideTick; }

	// Whether a looping timer that fell behind by several periods is called once per missed period
	// (the default) or only once in that tick.
	void SetCatchUpEnabled(bool bEnabled) { bCatchUp = bEnabled; }
	bool IsCatchUpEnabled() const { return bCatchUp; }

private:
	struct FTimerData
	{
		FTimerDelegate Delegate;
		// Absolute expiry time; while paused, the time that remained.
		double ExpireTime = 0.0;
		uint64 Handle = 0;
		uint64 Sequence = 0;
		// The object ClearAllTimersForObject files the timer under (null for free functions).
		const void* Owner = nullptr;
		// The periods that came due in the current firing, while Executing.
		int64 DueCount = 0;
		float Rate = 0.f;
		int32 PrevOwned = INDEX_NONE;
		int32 NextOwned = INDEX_NONE;
		ETimerStatus Status = ETimerStatus::Active;
		bool bLoop = false;
		bool bRequiresDelegate = true;
		bool bMaxOncePerFrame = false;
	};

	struct FHeapNode
	{
		double ExpireTime;
		uint64 Sequence;
		uint32 Slot;
	};

	struct FPendingTimer
	{
		uint32 Slot;
		uint64 Handle;
	};

	void InternalSetTimer(FTimerHandle& InOutHandle, FTimerDelegate&& InDelegate, bool bRequiresDelegate, float InRate, bool InbLoop, float InFirstDelay, bool bMaxOncePerFrame);
	FTimerHandle InternalSetTimerForNextTick(FTimerDelegate&& InDelegate);
	FTimerHandle AddTimer(FTimerDelegate&& InDelegate, bool bRequiresDelegate, float InRate, bool InbLoop, double InDelay, bool bMaxOncePerFrame);
	void Arm(uint32 Slot);

	// The timer with this handle, also when its owner is gone.
	FTimerData* FindTimer(uint64 Handle);
	const FTimerData* FindTimer(uint64 Handle) const;
	// The timer with this handle if it is still alive (owner present).
	const FTimerData* FindLiveTimer(uint64 Handle) const;
	void RemoveTimer(uint32 Slot);

	void LinkOwner(uint32 Slot);
	void UnlinkOwner(uint32 Slot);
	// Takes the owner's entry out of TimersByObject, keeping it among the spares while there is room.
	void DropOwnerEntry(const void* Owner);
	static constexpr size_t MaxSpareOwnerEntries = 64;

	static bool HeapLess(const FHeapNode& A, const FHeapNode& B);
	void HeapPush(uint32 Slot);
	void HeapRemoveAt(int32 Index);
	void HeapSiftUp(int32 Index);
	void HeapPlace(int32 Index, const FHeapNode& Node);

	std::vector<FTimerData> Timers;
	// Each slot's place in Heap (INDEX_NONE when not scheduled); apart from Timers so that heap
	// moves touch little memory.
	std::vector<int32> HeapIndexOfSlot;
	std::vector<uint32> FreeSlots;
	std::vector<FHeapNode> Heap;
	std::vector<FPendingTimer> PendingTimers;
	using FTimersByObject = std::unordered_map<const void*, int32>;
	FTimersByObject TimersByObject;
	// Entries of owners whose last timer went, kept for the next owner: an object that sets and
	// clears one timer over and over (a pooled actor's life span) costs no heap block per round.
	std::vector<FTimersByObject::node_type> SpareOwnerEntries;
	double InternalTime = 0.0;
	uint64 NextSequence = 1;
	int32 NumTimers = 0;
	bool bInsideTick = false;
	bool bCatchUp = true;
};
