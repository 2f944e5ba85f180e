// FPluginThread: the worker thread on which a headless phone SDK ("plug-in") delivers its answers,
// as the real plug-ins do from threads of their own. Jobs run one after another, each after its
// own delay; whoever receives an answer there must hand it to the game thread (AsyncTask) before
// touching game state.
//
// Delays are counted on the wall clock, or in simulated time while the frame loop runs frames as
// fast as the machine allows (UseSimulatedTime). In simulated time a job is due once the frames'
// time has reached its post time plus its delay (a job posted behind others counts from the due
// time of the one before it), and the workers run their due jobs only inside RunDueJobs, which the
// frame loop calls at the start of its task phase and which returns once they are done: an answer
// handed to the task queue there is handled in that same phase, so every answer reaches the game
// at the same frame whatever the wall clock does.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "Engine/Core/CoreMinimal.h"

class FPluginThread
{
public:
	explicit FPluginThread(const char* InName);
	~FPluginThread();
	FPluginThread(const FPluginThread&) = delete;
	FPluginThread& operator=(const FPluginThread&) = delete;

	// Runs Job on the worker after DelayMs milliseconds (counted when the job's turn comes).
	void Post(int32 DelayMs, TFunction<void()> Job);
	// Waits until every posted job has run (tests, shut-down). In simulated time it runs only the
	// jobs due by now and waits for those: later ones wait for the frames that reach them.
	void Flush();
	// Drops the jobs not started yet and ends the thread; a later Post starts it again.
	void Stop();
	// Whether the calling thread is this worker.
	bool IsCurrentThread() const { return std::this_thread::get_id() == ThreadId; }

	// ---- Simulated time, for every plug-in thread at once (the frame loop; game thread only) ----
	// Switches between the wall clock (the default) and simulated time. Jobs waiting when the wall
	// clock comes back run after their own delays from then on.
	static void UseSimulatedTime(bool bSimulated);
	static bool IsSimulatedTime();
	// The frames' time, in seconds: moved on by AdvanceSimulatedTime, never back.
	static double GetSimulatedSeconds();
	static void AdvanceSimulatedTime(double Seconds);
	// In simulated time, lets every plug-in thread run its due jobs, one thread after another in the
	// order they were made, and returns once they have run. Nothing on the wall clock.
	static void RunDueJobs();

private:
	struct FJob
	{
		int32 DelayMs = 0;
		// In simulated time: the frames' time at which the job is due.
		double DueSeconds = 0.0;
		TFunction<void()> Run;
	};
	void Loop();
	// The worker may take the first job now (the lock held).
	bool CanStartFront() const;
	// Runs this thread's due jobs and waits for them (simulated time).
	void RunDue();

	const char* Name;
	std::mutex Mutex;
	std::condition_variable Wake;
	std::condition_variable Idle;
	std::deque<FJob> Jobs;
	std::thread Thread;
	std::thread::id ThreadId;
	bool bStopping = false;
	bool bBusy = false;
	// Simulated time: the worker may run the jobs due by WindowSeconds while the window is open.
	bool bWindowOpen = false;
	double WindowSeconds = 0.0;
	// The due time of the last job posted (the next one counts from it).
	double LastDueSeconds = 0.0;
};
