/*
 * Delivers application life-cycle events to three multicast delegates, either at once through
 * Raise or later through a queue. Queue may be called from any thread; DispatchQueued takes the
 * whole batch and passes each event to Raise on its own thread. The mutex guards the queue, and an
 * atomic flag lets an empty queue be recognised without locking.
 */
#include "Engine/Platform/ApplicationLifecycle.h"

#include "Engine/Platform/EngineEventLog.h"

FApplicationLifetimeDelegate FCoreDelegates::ApplicationWillEnterBackgroundDelegate;
FApplicationLifetimeDelegate FCoreDelegates::ApplicationHasEnteredForegroundDelegate;
FApplicationLifetimeDelegate FCoreDelegates::ApplicationWillTerminateDelegate;

std::mutex FPlatformApplication::QueueMutex;
std::vector<EApplicationLifecycleEvent> FPlatformApplication::Pending;
std::atomic<bool> FPlatformApplication::bHasPending{false};

namespace
{
	const char* EventName(EApplicationLifecycleEvent Event)
	{
		switch (Event)
		{
		case EApplicationLifecycleEvent::WillEnterBackground: return "WillEnterBackground";
		case EApplicationLifecycleEvent::HasEnteredForeground: return "HasEnteredForeground";
		case EApplicationLifecycleEvent::WillTerminate: return "WillTerminate";
		}
		return "Unknown";
	}
}

void FPlatformApplication::Raise(EApplicationLifecycleEvent Event)
{
	// Logged before the broadcast, so this entry precedes whatever the listeners log.
	FEngineEventLog::Get().Add(TEXT("AppLifecycle"), EventName(Event));
	switch (Event)
	{
	case EApplicationLifecycleEvent::WillEnterBackground:
		FCoreDelegates::ApplicationWillEnterBackgroundDelegate.Broadcast();
		break;
	case EApplicationLifecycleEvent::HasEnteredForeground:
		FCoreDelegates::ApplicationHasEnteredForegroundDelegate.Broadcast();
		break;
	case EApplicationLifecycleEvent::WillTerminate:
		FCoreDelegates::ApplicationWillTerminateDelegate.Broadcast();
		break;
	}
}

void FPlatformApplication::Queue(EApplicationLifecycleEvent Event)
{
	std::lock_guard<std::mutex> Lock(QueueMutex);
	Pending.push_back(Event);
	// Set under the same lock as the push, so the flag and the vector agree whenever the lock is
	// free.
	bHasPending.store(true, std::memory_order_release);
}

bool FPlatformApplication::HasQueued()
{
	return bHasPending.load(std::memory_order_acquire);
}

int32 FPlatformApplication::DispatchQueued()
{
	if (!HasQueued())
	{
		return 0;
	}
	std::vector<EApplicationLifecycleEvent> Batch;
	{
		std::lock_guard<std::mutex> Lock(QueueMutex);
		// Swapping empties the queue and lets the events be raised without the lock, so a listener
		// may call Queue without deadlock. If the first of two events queues a third, this call
		// returns 2 and the third waits for the next call.
		Batch.swap(Pending);
		bHasPending.store(false, std::memory_order_release);
	}
	for (EApplicationLifecycleEvent Event : Batch)
	{
		Raise(Event);
	}
	return int32(Batch.size());
}

void FPlatformApplication::Reset()
{
	{
		std::lock_guard<std::mutex> Lock(QueueMutex);
		Pending.clear();
		bHasPending.store(false, std::memory_order_release);
	}
	// QueueMutex does not cover the delegates, so their bindings are cleared after it is released.
	FCoreDelegates::ApplicationWillEnterBackgroundDelegate.Clear();
	FCoreDelegates::ApplicationHasEnteredForegroundDelegate.Clear();
	FCoreDelegates::ApplicationWillTerminateDelegate.Clear();
}
