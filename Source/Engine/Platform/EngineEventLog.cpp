/*
 * Stores log entries as packed bytes in a queue of chunks and turns them back into FEngineEvent
 * values when the log is read. Add and AddDeferred work out an entry's size, take room from Append
 * and copy the header and payload into it. Reading goes through ForEachStored, which steps from
 * header to header, ReadStored, which decodes one entry, and Materialize, which builds the
 * strings. One mutex covers the chunks and their counters, while the frame number is atomic and
 * can be set without it.
 */
#include "Engine/Platform/EngineEventLog.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <type_traits>

namespace
{
	// Every entry starts with this header; its size (a multiple of eight) covers the whole entry.
	struct FEntryHeader
	{
		uint64 Frame = 0;
		uint32 Size = 0;
		// 0: texts (Add), 1: deferred (AddDeferred).
		uint8 Kind = 0;
		// Deferred: how many of the numbers are kept (those after the last one set read back as 0).
		uint8 NumNumbers = 0;
		uint16 Unused = 0;
	};
	static_assert(sizeof(FEntryHeader) == 16);

	// What follows the header of a text entry: the texts' lengths, then their bytes.
	struct FTextLengths
	{
		// Lengths are in bytes; the texts are stored back to back without terminators, so these
		// alone tell where one ends and the next begins.
		uint32 Category = 0;
		uint32 Subject = 0;
		uint32 Detail = 0;
	};

	// What follows the header of a deferred entry, then its numbers.
	struct FDeferredPart
	{
		const TCHAR* Category = nullptr;
		FEngineEventFormat Format = nullptr;
		FName Subject;
		FName ArgsName;
	};
	static_assert(std::is_trivially_copyable_v<FDeferredPart>, "deferred entries are copied as bytes");

	constexpr uint8 TextKind = 0;
	constexpr uint8 DeferredKind = 1;
	// Emptied chunks kept for the entries that follow a drop; the rest go back to the allocator.
	constexpr size_t MaxSpareChunks = 8;

	// Rounds up to a multiple of eight: 41 becomes 48, while 40 stays 40.
	constexpr size_t AlignUp(size_t Size) { return (Size + 7) & ~size_t(7); }

	// Copies the value out instead of casting the pointer, which keeps reads from raw bytes free
	// of aliasing and alignment trouble. T must be trivially copyable.
	template <typename T>
	T ReadAt(const std::byte* At)
	{
		T Value;
		std::memcpy(&Value, At, sizeof(T));
		return Value;
	}
}

// For text entries the views point straight into a chunk's bytes, so a stored view must not be
// used after the lock is released.
struct FEngineEventLog::FStoredView
{
	uint64 Frame = 0;
	size_t Size = 0;
	bool bDeferred = false;
	std::string_view Category;
	std::string_view Subject;
	std::string_view Detail;
	FEngineEventFormat Format = nullptr;
	FName DeferredSubject;
	FEngineEventArgs Args;
};

FEngineEventLog& FEngineEventLog::Get()
{
	static FEngineEventLog Instance;
	return Instance;
}

std::byte* FEngineEventLog::Append(size_t Size)
{
	// With 100,000 entries stored, the oldest 50,000 go before the new one is added. This comes
	// before the chunk is chosen because a drop can refill SpareChunks, which the next step draws
	// on.
	if (NumStored >= size_t(MaxEntries))
	{
		DropOldest(size_t(MaxEntries / 2));
	}
	if (Chunks.empty() || Chunks.back().Capacity - Chunks.back().Used < Size)
	{
		FChunk Chunk;
		// Spare chunks all have the standard capacity, so a larger entry cannot use one and gets
		// an exact allocation.
		if (Size <= ChunkBytes && !SpareChunks.empty())
		{
			Chunk = MoveTemp(SpareChunks.back());
			SpareChunks.pop_back();
		}
		else
		{
			Chunk.Capacity = std::max(Size, ChunkBytes);
			// Left uninitialised: every byte is written before it is read.
			Chunk.Bytes.reset(new std::byte[Chunk.Capacity]);
		}
		// A reused chunk still carries the Used value from its earlier life.
		Chunk.Used = 0;
		Chunks.push_back(MoveTemp(Chunk));
	}
	FChunk& Back = Chunks.back();
	std::byte* Out = Back.Bytes.get() + Back.Used;
	Back.Used += Size;
	++NumStored;
	return Out;
}

void FEngineEventLog::DropOldest(size_t Count)
{
	while (Count > 0 && !Chunks.empty())
	{
		FChunk& Front = Chunks.front();
		while (Count > 0 && HeadOffset < Front.Used)
		{
			HeadOffset += ReadAt<FEntryHeader>(Front.Bytes.get() + HeadOffset).Size;
			--Count;
			--NumStored;
		}
		// The front chunk still holds live entries, so it stays and HeadOffset marks the first of
		// them. With three 40-byte entries in front, dropping two leaves HeadOffset at 80;
		// dropping three releases the chunk and sets it back to 0.
		if (HeadOffset < Front.Used)
		{
			break;
		}
		if (Front.Capacity == ChunkBytes && SpareChunks.size() < MaxSpareChunks)
		{
			SpareChunks.push_back(MoveTemp(Front));
		}
		Chunks.pop_front();
		HeadOffset = 0;
	}
}

void FEngineEventLog::Add(FString Category, FString Subject, FString Detail)
{
	const std::string_view Parts[3] = {Category.View(), Subject.View(), Detail.View()};
	const size_t Needed = Parts[0].size() + Parts[1].size() + Parts[2].size();
	const size_t Size = AlignUp(sizeof(FEntryHeader) + sizeof(FTextLengths) + Needed);
	check(Size <= size_t(std::numeric_limits<uint32>::max()));
	// The lock is held until the last byte is copied: Append already counts the entry, and a
	// reader would otherwise decode a half-written one.
	std::lock_guard<std::mutex> Lock(Mutex);
	std::byte* Out = Append(Size);
	FEntryHeader Header;
	Header.Frame = Frame.load(std::memory_order_relaxed);
	Header.Size = uint32(Size);
	Header.Kind = TextKind;
	std::memcpy(Out, &Header, sizeof(Header));
	FTextLengths Lengths;
	Lengths.Category = uint32(Parts[0].size());
	Lengths.Subject = uint32(Parts[1].size());
	Lengths.Detail = uint32(Parts[2].size());
	std::memcpy(Out + sizeof(Header), &Lengths, sizeof(Lengths));
	std::byte* Chars = Out + sizeof(Header) + sizeof(Lengths);
	for (const std::string_view& Part : Parts)
	{
		// An empty view may have a null data pointer, which memcpy must not be given even for zero
		// bytes.
		if (!Part.empty())
		{
			std::memcpy(Chars, Part.data(), Part.size());
		}
		Chars += Part.size();
	}
}

void FEngineEventLog::AddDeferred(const TCHAR* Category, FName Subject, FEngineEventFormat Format, const FEngineEventArgs& Args)
{
	// The numbers after the last one set are not kept (compared by their bits, so that -0 is kept).
	uint8 NumNumbers = uint8(std::size(Args.Numbers));
	// Only trailing zeros are cut: {0.5, 0, 2, 0} keeps three numbers, {0, 0, 0, 0} keeps none.
	while (NumNumbers > 0)
	{
		uint64 Bits = 0;
		std::memcpy(&Bits, &Args.Numbers[NumNumbers - 1], sizeof(Bits));
		if (Bits != 0)
		{
			break;
		}
		--NumNumbers;
	}
	// Each part is a multiple of eight bytes, so the sum needs no further rounding. ReadStored
	// must use the same offsets.
	const size_t Size = sizeof(FEntryHeader) + AlignUp(sizeof(FDeferredPart)) + NumNumbers * sizeof(double);
	std::lock_guard<std::mutex> Lock(Mutex);
	std::byte* Out = Append(Size);
	FEntryHeader Header;
	Header.Frame = Frame.load(std::memory_order_relaxed);
	Header.Size = uint32(Size);
	Header.Kind = DeferredKind;
	Header.NumNumbers = NumNumbers;
	std::memcpy(Out, &Header, sizeof(Header));
	FDeferredPart Part;
	Part.Category = Category;
	Part.Format = Format;
	Part.Subject = Subject;
	Part.ArgsName = Args.Name;
	std::memcpy(Out + sizeof(Header), &Part, sizeof(Part));
	if (NumNumbers > 0)
	{
		std::memcpy(Out + sizeof(Header) + AlignUp(sizeof(FDeferredPart)), Args.Numbers, NumNumbers * sizeof(double));
	}
}

FEngineEventLog::FStoredView FEngineEventLog::ReadStored(const std::byte* Entry)
{
	const FEntryHeader Header = ReadAt<FEntryHeader>(Entry);
	FStoredView View;
	View.Frame = Header.Frame;
	View.Size = Header.Size;
	if (Header.Kind == DeferredKind)
	{
		const FDeferredPart Part = ReadAt<FDeferredPart>(Entry + sizeof(Header));
		View.bDeferred = true;
		View.Category = Part.Category ? std::string_view(Part.Category) : std::string_view();
		View.Format = Part.Format;
		View.DeferredSubject = Part.Subject;
		View.Args.Name = Part.ArgsName;
		// Args starts out zeroed, so numbers that were cut when writing read back as 0.
		std::memcpy(View.Args.Numbers, Entry + sizeof(Header) + AlignUp(sizeof(FDeferredPart)), Header.NumNumbers * sizeof(double));
		return View;
	}
	const FTextLengths Lengths = ReadAt<FTextLengths>(Entry + sizeof(Header));
	const char* Chars = reinterpret_cast<const char*>(Entry + sizeof(Header) + sizeof(FTextLengths));
	View.Category = std::string_view(Chars, Lengths.Category);
	View.Subject = std::string_view(Chars + Lengths.Category, Lengths.Subject);
	View.Detail = std::string_view(Chars + Lengths.Category + Lengths.Subject, Lengths.Detail);
	return View;
}

template <typename FunctionType>
void FEngineEventLog::ForEachStored(FunctionType&& Visit) const
{
	// HeadOffset applies to the oldest chunk only; each later chunk is read from its start.
	size_t Offset = HeadOffset;
	for (const FChunk& Chunk : Chunks)
	{
		for (size_t At = Offset; At < Chunk.Used;)
		{
			const FStoredView Stored = ReadStored(Chunk.Bytes.get() + At);
			Visit(Stored);
			At += Stored.Size;
		}
		Offset = 0;
	}
}

FEngineEvent FEngineEventLog::Materialize(const FStoredView& Stored)
{
	FEngineEvent Event;
	Event.Category = FString(Stored.Category);
	if (Stored.bDeferred)
	{
		Event.Subject = Stored.DeferredSubject.ToString();
		// Format runs here, under the log's lock, so it must not be null and must not call the
		// log's locking methods: the mutex is not recursive.
		Event.Detail = Stored.Format(Stored.Args);
	}
	else
	{
		Event.Subject = FString(Stored.Subject);
		Event.Detail = FString(Stored.Detail);
	}
	Event.Frame = Stored.Frame;
	return Event;
}

TArray<FEngineEvent> FEngineEventLog::GetEvents() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	TArray<FEngineEvent> Result;
	Result.Reserve(int32(NumStored));
	ForEachStored([&Result](const FStoredView& Stored) { Result.Add(Materialize(Stored)); });
	return Result;
}

TArray<FEngineEvent> FEngineEventLog::GetEvents(const FString& Category) const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	TArray<FEngineEvent> Result;
	ForEachStored([&](const FStoredView& Stored) {
		if (AwString::EqualsIgnoreCase(Stored.Category, Category.View()))
		{
			Result.Add(Materialize(Stored));
		}
	});
	return Result;
}

int32 FEngineEventLog::Num() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return int32(NumStored);
}

int32 FEngineEventLog::Count(const FString& Category) const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	int32 Result = 0;
	// Compares categories on the stored views, so counting formats no deferred entry.
	ForEachStored([&](const FStoredView& Stored) {
		if (AwString::EqualsIgnoreCase(Stored.Category, Category.View()))
		{
			++Result;
		}
	});
	return Result;
}

// The frame counter is left alone; entries added after a clear carry on with the current frame.
void FEngineEventLog::Clear()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	// A few chunks stay for the entries that follow, so that a cleared log takes them without
	// allocating.
	while (!Chunks.empty())
	{
		if (Chunks.front().Capacity == ChunkBytes && SpareChunks.size() < MaxSpareChunks)
		{
			SpareChunks.push_back(MoveTemp(Chunks.front()));
		}
		Chunks.pop_front();
	}
	HeadOffset = 0;
	NumStored = 0;
}
