/*
 * Keeps a bounded, mutex-guarded list of sound requests in one shared instance and mirrors each
 * request to FEngineEventLog as readable text. Record is the one place that adds to the list;
 * GetCalls and Count read it under the same lock and hand back copies or numbers, so callers hold
 * no reference into it. Reset empties the list but leaves the event log as it is.
 */
#include "Engine/Platform/AudioRecorder.h"

#include "Engine/Platform/EngineEventLog.h"

FAudioRecorder& FAudioRecorder::Get()
{
	static FAudioRecorder Instance;
	return Instance;
}

const TCHAR* FAudioRecorder::CallName(EAudioCall Call)
{
	switch (Call)
	{
	case EAudioCall::Play2D: return TEXT("Sound2D");
	case EAudioCall::PlayAtLocation: return TEXT("SoundAtLocation");
	case EAudioCall::ComponentSetSound: return TEXT("Audio.SetSound");
	case EAudioCall::ComponentPlay: return TEXT("Audio.Play");
	case EAudioCall::ComponentStop: return TEXT("Audio.Stop");
	case EAudioCall::ComponentSetPaused: return TEXT("Audio.SetPaused");
	case EAudioCall::ComponentFadeIn: return TEXT("Audio.FadeIn");
	case EAudioCall::ComponentFadeOut: return TEXT("Audio.FadeOut");
	case EAudioCall::ComponentSetVolume: return TEXT("Audio.SetVolume");
	}
	return TEXT("Audio");
}

// The list keeps the full record, the event log a summary: Location, and the volume of a
// ComponentSetVolume call, do not appear in the log text.
void FAudioRecorder::Record(const FAudioCallRecord& Record)
{
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		// A long headless run plays sounds for hours; keep the newest calls only (a cap of 100,000
		// let a day of play hold some 15 MiB more than its first hours).
		if (Calls.Num() >= MaxKeptCalls)
		{
			// At 8192 kept calls the oldest 4096 go at once and the new one makes 4097, so the
			// array is shifted once per 4096 calls instead of on every call at the cap.
			Calls.RemoveAt(0, MaxKeptCalls / 2);
		}
		Calls.Add(Record);
	}
	FString Detail;
	switch (Record.Call)
	{
	case EAudioCall::Play2D:
	case EAudioCall::PlayAtLocation:
		Detail = FString::Printf(TEXT("Volume=%g Pitch=%g Start=%g"), Record.Volume, Record.Pitch, Record.StartTime);
		break;
	case EAudioCall::ComponentPlay:
		Detail = FString::Printf(TEXT("%s Start=%g"), *Record.Component, Record.StartTime);
		break;
	case EAudioCall::ComponentSetPaused:
		Detail = FString::Printf(TEXT("%s Paused=%d"), *Record.Component, Record.bPaused ? 1 : 0);
		break;
	case EAudioCall::ComponentFadeIn:
	case EAudioCall::ComponentFadeOut:
		Detail = FString::Printf(TEXT("%s Duration=%g Volume=%g"), *Record.Component, Record.Duration, Record.Volume);
		break;
	default:
		Detail = Record.Component;
		break;
	}
	FEngineEventLog::Get().Add(CallName(Record.Call), Record.SoundName, Detail);
}

TArray<FAudioCallRecord> FAudioRecorder::GetCalls() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Calls;
}

TArray<FAudioCallRecord> FAudioRecorder::GetCalls(EAudioCall Call) const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	TArray<FAudioCallRecord> Result;
	for (const FAudioCallRecord& R : Calls)
	{
		if (R.Call == Call)
		{
			Result.Add(R);
		}
	}
	return Result;
}

// Counts kept calls only, so the result can fall after Record has dropped the older half.
int32 FAudioRecorder::Count(EAudioCall Call) const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	int32 N = 0;
	for (const FAudioCallRecord& R : Calls)
	{
		N += R.Call == Call ? 1 : 0;
	}
	return N;
}

void FAudioRecorder::Reset()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	Calls.Empty();
}
