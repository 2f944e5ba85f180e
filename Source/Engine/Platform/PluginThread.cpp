#include "Engine/Platform/PluginThread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

namespace
{
	// The time every plug-in thread counts its delays in, and the threads that exist.
	struct FPluginClock
	{
		std::atomic<bool> bSimulated{false};
		std::atomic<double> Seconds{0.0};
		std::mutex ThreadsMutex;
		std::vector<FPluginThread*> Threads;
	};

	FPluginClock& Clock()
	{
		// Never destroyed: the plug-ins' threads are static objects that unregister at exit.
		static FPluginClock* Instance = new FPluginClock();
		return *Instance;
	}

	std::vector<FPluginThread*> AllThreads()
	{
		FPluginClock& C = Clock();
		std::lock_guard<std::mutex> Lock(C.ThreadsMutex);
		return C.Threads;
	}
}

FPluginThread::FPluginThread(const char* InName) : Name(InName)
{
	FPluginClock& C = Clock();
	std::lock_guard<std::mutex> Lock(C.ThreadsMutex);
	C.Threads.push_back(this);
}

FPluginThread::~FPluginThread()
{
	Stop();
	FPluginClock& C = Clock();
	std::lock_guard<std::mutex> Lock(C.ThreadsMutex);
	C.Threads.erase(std::remove(C.Threads.begin(), C.Threads.end(), this), C.Threads.end());
}

void FPluginThread::Post(int32 DelayMs, TFunction<void()> Job)
{
	if (!Job)
	{
		return;
	}
	std::lock_guard<std::mutex> Lock(Mutex);
	if (!Thread.joinable())
	{
		bStopping = false;
		Thread = std::thread([this] { Loop(); });
		ThreadId = Thread.get_id();
	}
	const int32 Delay = DelayMs < 0 ? 0 : DelayMs;
	// Behind an earlier job the delay counts from that job's due time, as it does from its end on
	// the wall clock.
	LastDueSeconds = std::max(GetSimulatedSeconds(), LastDueSeconds) + double(Delay) / 1000.0;
	Jobs.push_back(FJob{Delay, LastDueSeconds, MoveTemp(Job)});
	Wake.notify_one();
}

void FPluginThread::Flush()
{
	if (IsSimulatedTime())
	{
		RunDue();
		return;
	}
	std::unique_lock<std::mutex> Lock(Mutex);
	if (!Thread.joinable() || IsCurrentThread())
	{
		return;
	}
	Idle.wait(Lock, [this] { return Jobs.empty() && !bBusy; });
}

void FPluginThread::Stop()
{
	std::thread Ending;
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		bStopping = true;
		Jobs.clear();
		Ending = std::move(Thread);
		Wake.notify_all();
	}
	if (Ending.joinable())
	{
		if (Ending.get_id() == std::this_thread::get_id())
		{
			Ending.detach();
		}
		else
		{
			Ending.join();
		}
	}
	std::lock_guard<std::mutex> Lock(Mutex);
	bBusy = false;
	Idle.notify_all();
}

bool FPluginThread::CanStartFront() const
{
	if (Jobs.empty())
	{
		return false;
	}
	return !IsSimulatedTime() || (bWindowOpen && Jobs.front().DueSeconds <= WindowSeconds);
}

void FPluginThread::RunDue()
{
	std::unique_lock<std::mutex> Lock(Mutex);
	if (!Thread.joinable() || IsCurrentThread())
	{
		return;
	}
	WindowSeconds = GetSimulatedSeconds();
	bWindowOpen = true;
	Wake.notify_all();
	Idle.wait(Lock, [this] { return bStopping || (!bBusy && !CanStartFront()); });
	bWindowOpen = false;
}

void FPluginThread::Loop()
{
	std::unique_lock<std::mutex> Lock(Mutex);
	while (true)
	{
		Wake.wait(Lock, [this] { return bStopping || CanStartFront(); });
		if (bStopping)
		{
			return;
		}
		FJob Job = MoveTemp(Jobs.front());
		Jobs.pop_front();
		bBusy = true;
		if (Job.DelayMs > 0 && !IsSimulatedTime())
		{
			// A stop ends the wait early and the job is dropped.
			if (Wake.wait_for(Lock, std::chrono::milliseconds(Job.DelayMs), [this] { return bStopping; }))
			{
				return;
			}
		}
		Lock.unlock();
		Job.Run();
		Lock.lock();
		// Freed before anyone waiting hears that the job is done.
		Job.Run = nullptr;
		bBusy = false;
		Idle.notify_all();
	}
}

void FPluginThread::UseSimulatedTime(bool bSimulated)
{
	Clock().bSimulated.store(bSimulated);
	// Jobs waiting for a frame run on the wall clock again.
	for (FPluginThread* Thread : AllThreads())
	{
		std::lock_guard<std::mutex> Lock(Thread->Mutex);
		Thread->Wake.notify_all();
	}
}

bool FPluginThread::IsSimulatedTime()
{
	return Clock().bSimulated.load();
}

double FPluginThread::GetSimulatedSeconds()
{
	return Clock().Seconds.load();
}

void FPluginThread::AdvanceSimulatedTime(double Seconds)
{
	if (Seconds > 0.0)
	{
		FPluginClock& C = Clock();
		C.Seconds.store(C.Seconds.load() + Seconds);
	}
}

void FPluginThread::RunDueJobs()
{
	if (!IsSimulatedTime())
	{
		return;
	}
	for (FPluginThread* Thread : AllThreads())
	{
		Thread->RunDue();
	}
}
