// The game-thread task queue: work posted from any thread runs on the game thread, first in, first
// out, in the task phase of the next frame (never inside the call that posts it).
//
//     AsyncTask(ENamedThreads::GameThread, [Weak = TWeakObjectPtr<UMyThing>(this)]()
//     {
//         if (UMyThing* Thing = Weak.Get()) { Thing->OnReady(); }
//     });
//
// The engine has no worker threads: a task posted for any other named thread also runs on the game
// thread, in the same queue.
#pragma once

#include <deque>
#include <mutex>
#include <thread>

#include "Engine/Core/CoreMinimal.h"

namespace ENamedThreads
{
	enum Type : int32
	{
		UnusedAnchor = -1,
		GameThread = 0,
		ActualRenderingThread,
		AnyThread,
		AnyHiPriThreadNormalTask,
		AnyHiPriThreadHiPriTask,
		AnyNormalThreadNormalTask,
		AnyNormalThreadHiPriTask,
		AnyBackgroundThreadNormalTask,
		AnyBackgroundHiPriTask,
		GameThread_Local,
	};
}

// True on the game thread: the thread that started the program, unless another was named.
bool IsInGameThread();

// Posts a task to the game-thread queue. Safe from any thread.
void AsyncTask(ENamedThreads::Type Thread, TFunction<void()> Function);

class FGameThreadTaskQueue
{
public:
	static FGameThreadTaskQueue& Get();

	// Safe from any thread. An empty function is ignored.
	void Enqueue(TFunction<void()> Task);

	// Runs the tasks that were queued when the call began, in the order they were posted; tasks
	// posted meanwhile wait for the next call. The frame loop calls this once per frame on the game
	// thread. Returns the number of tasks run.
	int32 ProcessTasks();

	// Tasks waiting for the next ProcessTasks (any thread).
	int32 Num() const;
	// Drops every waiting task without running it (shut-down, tests).
	void Reset();

	// Names the calling thread the game thread (the program's main thread is the default).
	static void SetGameThread();
	static bool IsGameThread();

private:
	FGameThreadTaskQueue() = default;

	mutable std::mutex Mutex;
	std::deque<TFunction<void()>> Tasks;
	bool bProcessing = false;
};
