#include "Engine/Platform/EngineEventLog.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>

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

void FEngineEventLog::FStoredTextsDeleter::operator()(FStoredTexts* Texts) const
{
	Texts->~FStoredTexts();
	::operator delete(static_cast<void*>(Texts));
}

void FEngineEventLog::Add(FString Category, FString Subject, FString Detail)
{
	const std::string_view Parts[3] = {Category.View(), Subject.View(), Detail.View()};
	const size_t Needed = Parts[0].size() + Parts[1].size() + Parts[2].size();
	std::lock_guard<std::mutex> Lock(Mutex);
	FStoredEvent& Event = Append();
	if (!Event.Texts || Event.Texts->Capacity < Needed)
	{
		// Rounded up, so that the slot's later entries of about the same length fit in it.
		const size_t Capacity = std::min((Needed + 15) & ~size_t(15), size_t(std::numeric_limits<uint32>::max()));
		check(Capacity >= Needed);
		void* Memory = ::operator new(sizeof(FStoredTexts) + Capacity);
		Event.Texts.reset(new (Memory) FStoredTexts());
		Event.Texts->Capacity = uint32(Capacity);
	}
	FStoredTexts& Texts = *Event.Texts;
	Texts.CategoryLen = uint32(Parts[0].size());
	Texts.SubjectLen = uint32(Parts[1].size());
	Texts.DetailLen = uint32(Parts[2].size());
	char* Out = Texts.Chars();
	for (const std::string_view& Part : Parts)
	{
		std::memcpy(Out, Part.data(), Part.size());
		Out += Part.size();
	}
}

void FEngineEventLog::AddDeferred(const TCHAR* Category, FName Subject, FEngineEventFormat Format, const FEngineEventArgs& Args)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	FStoredEvent& Event = Append();
	Event.DeferredCategory = Category;
	Event.DeferredSubject = Subject;
	Event.Format = Format;
	Event.ArgsName = Args.Name;
	std::copy(std::begin(Args.Numbers), std::end(Args.Numbers), std::begin(Event.Numbers));
}

std::string_view FEngineEventLog::StoredCategory(const FStoredEvent& Stored)
{
	return Stored.Format ? std::string_view(Stored.DeferredCategory) : Stored.Texts->Category();
}

FEngineEvent FEngineEventLog::Materialize(const FStoredEvent& Stored)
{
	FEngineEvent Event;
	if (Stored.Format)
	{
		FEngineEventArgs Args;
		Args.Name = Stored.ArgsName;
		std::copy(std::begin(Stored.Numbers), std::end(Stored.Numbers), std::begin(Args.Numbers));
		Event.Category = FString(Stored.DeferredCategory);
		Event.Subject = Stored.DeferredSubject.ToString();
		Event.Detail = Stored.Format(Args);
	}
	else
	{
		Event.Category = FString(Stored.Texts->Category());
		Event.Subject = FString(Stored.Texts->Subject());
		Event.Detail = FString(Stored.Texts->Detail());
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
		if (AwString::EqualsIgnoreCase(StoredCategory(Stored), Category.View()))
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
		if (AwString::EqualsIgnoreCase(StoredCategory(Stored), Category.View()))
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
