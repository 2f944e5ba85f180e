// FEngineEventLog: the record of everything the headless platform stands in for (sounds, URL
// launches, notifications, screenshots, quit requests ...). Nothing here reaches a real device:
// each stand-in writes one entry, and tests read the entries back.
//
// Entries that are written every frame (a material's parameter, a fade's opacity) need not be
// paid for as text at once: AddDeferred keeps the raw values (a name and a few numbers) with a
// function that turns them into the detail text, and the text is made only when the log is read.
// A deferred entry reads back exactly as the entry Add would have made from the same text.
#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string_view>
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

// The raw values of a deferred entry's detail.
struct FEngineEventArgs
{
	FName Name;
	double Numbers[4] = {0.0, 0.0, 0.0, 0.0};
};

// Turns a deferred entry's values into its detail text (a plain function: it runs when the log
// is read, long after the call that wrote the entry).
using FEngineEventFormat = FString (*)(const FEngineEventArgs& Args);

class FEngineEventLog
{
public:
	static FEngineEventLog& Get();

	// By value: the texts callers build for the call move into the entry.
	void Add(FString Category, FString Subject, FString Detail = FString());
	// The same entry as Add(Category, Subject.ToString(), Format(Args)), formatted when read.
	// Category must outlive the log (a string literal).
	void AddDeferred(const TCHAR* Category, FName Subject, FEngineEventFormat Format, const FEngineEventArgs& Args);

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
	// The entries are packed one after another, oldest first, into chunks of memory: an entry
	// takes a small header and its own bytes (Add: the three texts; AddDeferred: the literal
	// category, the format, the two names and the numbers up to the last one set), so that the
	// hundred thousand entries of a long run take little more than what they say. An entry never
	// spans two chunks; one longer than a chunk gets a chunk of its own.
	struct FChunk
	{
		std::unique_ptr<std::byte[]> Bytes;
		size_t Capacity = 0;
		size_t Used = 0;
	};
	// One entry as read back from its bytes.
	struct FStoredView;
	static constexpr size_t ChunkBytes = 64 * 1024;

	// The room for an entry of Size bytes at the end of the newest chunk (the caller holds the lock);
	// drops the oldest half first when the log is full.
	std::byte* Append(size_t Size);
	void DropOldest(size_t Count);
	static FStoredView ReadStored(const std::byte* Entry);
	static FEngineEvent Materialize(const FStoredView& Stored);

	// Calls Visit(Stored) for every entry, oldest first (the caller holds the lock).
	template <typename FunctionType>
	void ForEachStored(FunctionType&& Visit) const;

	mutable std::mutex Mutex;
	// The chunks in use, oldest first; the oldest entry starts at HeadOffset of the first one.
	std::deque<FChunk> Chunks;
	// Emptied chunks kept for the entries after a drop (a few; the others go back to the allocator).
	std::vector<FChunk> SpareChunks;
	size_t HeadOffset = 0;
	size_t NumStored = 0;
	std::atomic<uint64> Frame{0};
};
