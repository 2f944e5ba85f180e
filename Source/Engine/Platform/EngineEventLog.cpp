#include "Engine/Platform/EngineEventLog.h"

#include <algorithm>

FEngineEventLog& FEngineEventLog::Get()
{
	static FEngineEventLog Instance;
	return Instance;
}

FEngineEventLog::FStoredEvent& FEngineEventLog::Append()
{
	if (NumStored >= size_t(MaxEntries))
	{
		// The dropped slots are taken again, texts and all, by the entries that follow.
		Head = (Head + size_t(MaxEntries / 2)) % Ring.size();
		NumStored -= size_t(MaxEntries / 2);
	}
	FStoredEvent* Event = nullptr;
	if (NumStored == Ring.size())
	{
		// Still growing (nothing dropped yet, so the oldest entry is in slot 0).
		if (Ring.size() == Ring.capacity())
		{
			Ring.reserve(std::min(std::max(Ring.capacity() * 2, size_t(64)), size_t(MaxEntries)));
		}
		Event = &Ring.emplace_back();
	}
	else
	{
		size_t Slot = Head + NumStored;
		Slot -= Slot >= Ring.size() ? Ring.size() : 0;
		Event = &Ring[Slot];
	}
	++NumStored;
	Event->Format = nullptr;
	Event->Frame = Frame.load(std::memory_order_relaxed);
	return *Event;
}

void FEngineEventLog::Add(FString Category, FString Subject, FString Detail)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	FStoredEvent& Event = Append();
	if (!Event.Texts)
	{
		Event.Texts = std::make_unique<FStoredTexts>();
	}
	Event.Texts->Category = MoveTemp(Category);
	Event.Texts->Subject = MoveTemp(Subject);
	Event.Texts->Detail = MoveTemp(Detail);
}

void FEngineEventLog::AddDeferred(const TCHAR* Category, FName Subject, FEngineEventFormat Format, const FEngineEventArgs& Args)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	FStoredEvent& Event = Append();
	Event.DeferredCategory = Category;
	Event.DeferredSubject = Subject;
	Event.Format = Format;
	Event.Args = Args;
}

FEngineEvent FEngineEventLog::Materialize(const FStoredEvent& Stored)
{
	FEngineEvent Event;
	if (Stored.Format)
	{
		Event.Category = FString(Stored.DeferredCategory);
		Event.Subject = Stored.DeferredSubject.ToString();
		Event.Detail = Stored.Format(Stored.Args);
	}
	else
	{
		Event.Category = Stored.Texts->Category;
		Event.Subject = Stored.Texts->Subject;
		Event.Detail = Stored.Texts->Detail;
	}
	Event.Frame = Stored.Frame;
	return Event;
}

TArray<FEngineEvent> FEngineEventLog::GetEvents() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	TArray<FEngineEvent> Result;
	Result.Reserve(int32(NumStored));
	ForEachStored([&Result](const FStoredEvent& Stored) { Result.Add(Materialize(Stored)); });
	return Result;
}

TArray<FEngineEvent> FEngineEventLog::GetEvents(const FString& Category) const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	TArray<FEngineEvent> Result;
	ForEachStored([&](const FStoredEvent& Stored) {
		if ((Stored.Format ? FString(Stored.DeferredCategory) : Stored.Texts->Category) == Category)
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
	ForEachStored([&](const FStoredEvent& Stored) {
		if ((Stored.Format ? FString(Stored.DeferredCategory) : Stored.Texts->Category) == Category)
		{
			++Result;
		}
	});
	return Result;
}

void FEngineEventLog::Clear()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	Ring.clear();
	Head = 0;
	NumStored = 0;
}
