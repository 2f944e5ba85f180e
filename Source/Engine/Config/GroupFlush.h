// FGroupFlush: one flush for every writer waiting on it (group commit). A writer asks after its
// write has reached the file; a flush begun after that covers it. One flush runs at a time, and the
// writers that arrive while it runs are covered together by the next. The flush itself is the
// caller's (a folder's sync after renames, a log's fdatasync after appends).
#pragma once

#include "Engine/Core/CoreMinimal.h"

#include <condition_variable>
#include <deque>
#include <mutex>

class FGroupFlush
{
public:
	// Waits for a flush begun after this call; false (and its reason) when that flush failed.
	bool Flush(const TFunction<bool(FString*)>& Sync, FString* OutError)
	{
		std::unique_lock<std::mutex> Lock(Mutex);
		const uint64 Ticket = ++Asked;
		while (Flushed < Ticket)
		{
			if (bRunning)
			{
				Done.wait(Lock);
				continue;
			}
			bRunning = true;
			const uint64 From = Flushed + 1;
			const uint64 Covers = Asked;
			Lock.unlock();
			FString Why;
			const bool bFlushed = Sync(&Why);
			Lock.lock();
			bRunning = false;
			Flushed = Covers;
			if (!bFlushed)
			{
				Failed.push_back(FFailed{From, Covers, Why});
				while (Failed.size() > MaxFailedKept)
				{
					Failed.pop_front();
				}
			}
			Done.notify_all();
		}
		for (const FFailed& Round : Failed)
		{
			if (Ticket >= Round.From && Ticket <= Round.To)
			{
				if (OutError)
				{
					*OutError = Round.Why;
				}
				return false;
			}
		}
		return true;
	}

private:
	// A waiter reads its round's outcome as soon as it wakes; a few failed rounds are enough.
	static constexpr size_t MaxFailedKept = 64;
	struct FFailed
	{
		uint64 From = 0;
		uint64 To = 0;
		FString Why;
	};
	std::mutex Mutex;
	std::condition_variable Done;
	uint64 Asked = 0;
	uint64 Flushed = 0;
	bool bRunning = false;
	std::deque<FFailed> Failed;
};
