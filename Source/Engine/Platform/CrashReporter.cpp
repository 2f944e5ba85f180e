/*
 * Counts and logs each test crash, then aborts the process unless record-only mode is on.
 */
#include "Engine/Platform/CrashReporter.h"

#include <atomic>
#include <cstdlib>

#include "Engine/Core/Logging.h"
#include "Engine/Platform/EngineEventLog.h"

namespace
{
	std::atomic<bool> GRecordOnly{false};
	std::atomic<int32> GTestCrashes{0};
}

void FCrashReporter::TestCrash()
{
	GTestCrashes.fetch_add(1, std::memory_order_relaxed);
	FEngineEventLog::Get().Add(TEXT("TestCrash"), FString(), FString());
	if (GRecordOnly.load(std::memory_order_acquire))
	{
		return;
	}
	UE_LOG(LogEngine, Error, TEXT("Crash reporter: test crash, the app ends now"));
	// abort runs no destructors or exit handlers, so the log is flushed first; otherwise buffered
	// lines, including the one above, could be lost.
	GLog->Flush();
	std::abort();
}

void FCrashReporter::SetRecordOnly(bool bRecordOnly) { GRecordOnly.store(bRecordOnly, std::memory_order_release); }

int32 FCrashReporter::GetTestCrashCount() { return GTestCrashes.load(std::memory_order_relaxed); }
