// FEngineEventLog: the record of everything the headless platform stands in for (sounds, URL
// launches, notifications, screenshots, quit requests ...). Nothing here reaches a real device:
// each stand-in writes one entry, and tests read the entries back.
#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "Engine/Core/CoreMinimal.h"

struct FEngineEvent
{
	// What kind of call this was, e.g. "Sound2D", "LaunchURL", "Notification.Schedule".
	FString Category;
	// The main subject of the call: a sound name, a URL, an activation event ...
	FString Subject;
	// Further arguments as readable text, e.g. "Volume=1.0 Pitch=1.0".
	FString Detail;
	// The engine frame in which the call happened (0 before the first frame).
	uint64 Frame = 0;
};

class FEngineEventLog
{
public:
	static FEngineEventLog& Get();

	void Add(const FString& Category, const FString& Subject, const FString& Detail = FString());

	// A copy of every entry, oldest first.
	TArray<FEngineEvent> GetEvents() const;
	// The entries of one category (compared ignoring case), oldest first.
	TArray<FEngineEvent> GetEvents(const FString& Category) const;
	int32 Num() const;
	int32 Count(const FString& Category) const;
	void Clear();

	// The frame counter that new entries carry; the engine loop sets it at the start of each frame.
	void SetFrame(uint64 InFrame) { Frame.store(InFrame, std::memory_order_relaxed); }
	uint64 GetFrame() const { return Frame.load(std::memory_order_relaxed); }

	// A long run would otherwise grow the log without bound: past this many entries the oldest half
	// is dropped. Tests never get near it.
	static constexpr int32 MaxEntries = 100000;

private:
	mutable std::mutex Mutex;
	std::vector<FEngineEvent> Entries;
	std::atomic<uint64> Frame{0};
};
