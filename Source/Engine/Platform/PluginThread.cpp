#include "Engine/Platform/PluginThread.h"

#include <chrono>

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
	Jobs.push_back(FJob{DelayMs < 0 ? 0 : DelayMs, MoveTemp(Job)});
	Wake.notify_one();
}

void FPluginThread::Flush()
{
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

void FPluginThread::Loop()
{
	std::unique_lock<std::mutex> Lock(Mutex);
	while (true)
	{
		Wake.wait(Lock, [this] { return bStopping || !Jobs.empty(); });
		if (bStopping)
		{
			return;
		}
		FJob Job = MoveTemp(Jobs.front());
		Jobs.pop_front();
		bBusy = true;
		if (Job.DelayMs > 0)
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
		bBusy = false;
		if (Jobs.empty())
		{
			Idle.notify_all();
		}
	}
}
