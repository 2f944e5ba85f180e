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
	// The texts of an entry written by Add, in one block: its lengths, then the category, the
	// subject and the detail one after another. A long run's log holds a hundred thousand entries,
	// so an entry's texts take one allocation and no room beyond their bytes.
	struct FStoredTexts
	{
		// The bytes the block has room for after this header.
		uint32 Capacity = 0;
		uint32 CategoryLen = 0;
		uint32 SubjectLen = 0;
		uint32 DetailLen = 0;

		char* Chars() { return reinterpret_cast<char*>(this + 1); }
		const char* Chars() const { return reinterpret_cast<const char*>(this + 1); }
		std::string_view Category() const { return std::string_view(Chars(), CategoryLen); }
		std::string_view Subject() const { return std::string_view(Chars() + CategoryLen, SubjectLen); }
		std::string_view Detail() const { return std::string_view(Chars() + CategoryLen + SubjectLen, DetailLen); }
	};
	struct FStoredTextsDeleter
	{
		void operator()(FStoredTexts* Texts) const;
	};
	// One entry as stored: either texts (Add, when Format is null) or a literal category, a name
	// and raw values (AddDeferred). The texts live apart, so that the every-frame deferred entries,
	// which fill most of a long run's ring, take a small slot each; a slot keeps its texts' block
	// when a deferred entry takes it, for the next text entry that fits.
	struct FStoredEvent
	{
		std::unique_ptr<FStoredTexts, FStoredTextsDeleter> Texts;
		const TCHAR* DeferredCategory = nullptr;
		FEngineEventFormat Format = nullptr;
		uint64 Frame = 0;
		// The deferred entry's arguments, kept field by field (no padding between them).
		double Numbers[4] = {0.0, 0.0, 0.0, 0.0};
		FName ArgsName;
		FName DeferredSubject;
	};
	static std::string_view StoredCategory(const FStoredEvent& Stored);
	static FEngineEvent Materialize(const FStoredEvent& Stored);
	// Makes room for one more entry (the caller holds the lock).
	FStoredEvent& Append();

	// Calls Visit(Stored) for every entry, oldest first (the caller holds the lock).
	template <typename FunctionType>
	void ForEachStored(FunctionType&& Visit) const
	{
		for (size_t Index = 0; Index < NumStored; ++Index)
		{
			Visit(Ring[(Head + Index) % Ring.size()]);
		}
	}

	mutable std::mutex Mutex;
	// A ring of slots, reused once the cap is first reached: dropping the oldest half moves no
	// entry, and a reused slot keeps the room its texts had. Head is the oldest entry's slot. It
	// grows by doubling up to exactly MaxEntries slots, never past them.
	std::vector<FStoredEvent> Ring;
	size_t Head = 0;
	size_t NumStored = 0;
	std::atomic<uint64> Frame{0};
};
