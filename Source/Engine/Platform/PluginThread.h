// FPluginThread: the worker thread on which a headless phone SDK ("plug-in") delivers its answers,
// as the real plug-ins do from threads of their own. Jobs run one after another, each after its
// own delay; whoever receives an answer there must hand it to the game thread (AsyncTask) before
// touching game state.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "Engine/Core/CoreMinimal.h"

class FPluginThread
{
public:
	explicit FPluginThread(const char* InName) : Name(InName) {}
	~FPluginThread() { Stop(); }
	FPluginThread(const FPluginThread&) = delete;
	FPluginThread& operator=(const FPluginThread&) = delete;

	// Runs Job on the worker after DelayMs milliseconds (counted when the job's turn comes).
	void Post(int32 DelayMs, TFunction<void()> Job);
	// Waits until every posted job has run (tests, shut-down).
	void Flush();
	// Drops the jobs not started yet and ends the thread; a later Post starts it again.
	void Stop();
	// Whether the calling thread is this worker.
	bool IsCurrentThread() const { return std::this_thread::get_id() == ThreadId; }

private:
	struct FJob
	{
		int32 DelayMs = 0;
		TFunction<void()> Run;
	};
	void Loop();

	const char* Name;
	std::mutex Mutex;
	std::condition_variable Wake;
	std::condition_variable Idle;
	std::deque<FJob> Jobs;
	std::thread Thread;
	std::thread::id ThreadId;
	bool bStopping = false;
	bool bBusy = false;
};
