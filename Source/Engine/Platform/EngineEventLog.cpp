#include "Engine/Platform/EngineEventLog.h"

FEngineEventLog& FEngineEventLog::Get()
{
	static FEngineEventLog Instance;
	return Instance;
}

void FEngineEventLog::Add(const FString& Category, const FString& Subject, const FString& Detail)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	if (int32(Entries.size()) >= MaxEntries)
	{
		Entries.erase(Entries.begin(), Entries.begin() + MaxEntries / 2);
	}
	FEngineEvent& Event = Entries.emplace_back();
	Event.Category = Category;
	Event.Subject = Subject;
	Event.Detail = Detail;
	Event.Frame = Frame.load(std::memory_order_relaxed);
}

TArray<FEngineEvent> FEngineEventLog::GetEvents() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	TArray<FEngineEvent> Result;
	Result.Reserve(int32(Entries.size()));
	for (const FEngineEvent& Event : Entries)
	{
		Result.Add(Event);
	}
	return Result;
}

TArray<FEngineEvent> FEngineEventLog::GetEvents(const FString& Category) const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	TArray<FEngineEvent> Result;
	for (const FEngineEvent& Event : Entries)
	{
		if (Event.Category == Category)
		{
			Result.Add(Event);
		}
	}
	return Result;
}

int32 FEngineEventLog::Num() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return int32(Entries.size());
}

int32 FEngineEventLog::Count(const FString& Category) const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	int32 Result = 0;
	for (const FEngineEvent& Event : Entries)
	{
		if (Event.Category == Category)
		{
			++Result;
		}
	}
	return Result;
}

void FEngineEventLog::Clear()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	Entries.clear();
}
