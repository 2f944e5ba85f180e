// The application's life-cycle events, as the phone's operating system sends them.
//
// The delegates are the engine's core delegates. A real device may raise them on a thread that is
// not the game thread; tests do the same by calling Broadcast from their own thread, and the
// listeners must cope (the game posts its work to the game thread). FPlatformApplication can also
// queue an event so that the engine loop raises it on the game thread in the platform phase of the
// next frame.
#pragma once

#include <mutex>
#include <vector>

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"

using FApplicationLifetimeDelegate = TMulticastDelegate<void()>;

struct FCoreDelegates
{
	// The app is about to go to the background (the screen turns off, another app comes up).
	static FApplicationLifetimeDelegate ApplicationWillEnterBackgroundDelegate;
	// The app has come back to the foreground.
	static FApplicationLifetimeDelegate ApplicationHasEnteredForegroundDelegate;
	// The app is about to be terminated by the system.
	static FApplicationLifetimeDelegate ApplicationWillTerminateDelegate;
};

enum class EApplicationLifecycleEvent : uint8
{
	WillEnterBackground,
	HasEnteredForeground,
	WillTerminate,
};

class FPlatformApplication
{
public:
	// Raises the event at once, on the calling thread (any thread).
	static void Raise(EApplicationLifecycleEvent Event);
	// Queues the event for the engine loop; safe from any thread.
	static void Queue(EApplicationLifecycleEvent Event);
	// Raises every queued event in the order queued; the engine loop calls this on the game thread.
	// Returns the number raised.
	static int32 DispatchQueued();
	static bool HasQueued();
	// Drops queued events and every binding of the three delegates.
	static void Reset();

private:
	static std::mutex QueueMutex;
	static std::vector<EApplicationLifecycleEvent> Pending;
	static std::atomic<bool> bHasPending;
};
