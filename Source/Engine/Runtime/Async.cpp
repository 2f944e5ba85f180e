#include "Engine/Runtime/Async.h"

#include <atomic>

namespace
{
	// The program's main thread runs static initialisation, so this starts out as the game thread.
	std::atomic<std::thread::id> GGameThreadId{std::this_thread::get_id()};
}

bool IsInGameThread()
{
	return FGameThreadTaskQueue::IsGameThread();
}

void AsyncTask(ENamedThreads::Type /*Thread*/, TFunction<void()> Function)
{
	FGameThreadTaskQueue::Get().Enqueue(MoveTemp(Function));
}

FGameThreadTaskQueue& FGameThreadTaskQueue::Get()
{
	// Never destroyed: tasks may be posted while other static objects are torn down at exit.
	static FGameThreadTaskQueue* Queue = new FGameThreadTaskQueue();
	return *Queue;
}

void FGameThreadTaskQueue::Enqueue(TFunction<void()> Task)
{
	if (!Task)
	{
		return;
	}
	std::lock_guard<std::mutex> Lock(Mutex);
	Tasks.push_back(MoveTemp(Task));
}

int32 FGameThreadTaskQueue::ProcessTasks()
{
	std::unique_lock<std::mutex> Lock(Mutex);
	if (bProcessing || Tasks.empty())
	{
		// A task that drains the queue itself gets nothing: its batch is already running.
		return 0;
	}
	bProcessing = true;
	// Made only now: an empty deque already holds memory.
	std::deque<TFunction<void()>> Batch;
	Batch.swap(Tasks);
	Lock.unlock();
	struct FDoneGuard
	{
		FGameThreadTaskQueue& Queue;
		~FDoneGuard()
		{
			std::lock_guard<std::mutex> Lock(Queue.Mutex);
			Queue.bProcessing = false;
		}
	} Done{*this};

	int32 Count = 0;
	while (!Batch.empty())
	{
		TFunction<void()> Task = MoveTemp(Batch.front());
		Batch.pop_front();
		Task();
		++Count;
	}
	return Count;
}

int32 FGameThreadTaskQueue::Num() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return int32(Tasks.size());
}

void FGameThreadTaskQueue::Reset()
{
	std::deque<TFunction<void()>> Dropped;
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		Dropped.swap(Tasks);
	}
	// The tasks' captures are released outside the lock.
	Dropped.clear();
}

void FGameThreadTaskQueue::SetGameThread()
{
	GGameThreadId.store(std::this_thread::get_id());
}

bool FGameThreadTaskQueue::IsGameThread()
{
	return GGameThreadId.load() == std::this_thread::get_id();
}
