// The headless audio device: nothing is heard; every sound request is recorded so that tests can
// tell what would have played, where, how loud and in which state an audio component is.
#pragma once

#include <mutex>

#include "Engine/Core/CoreMinimal.h"

enum class EAudioCall : uint8
{
	Play2D,
	PlayAtLocation,
	ComponentSetSound,
	ComponentPlay,
	ComponentStop,
	ComponentSetPaused,
	ComponentFadeIn,
	ComponentFadeOut,
	ComponentSetVolume,
};

struct FAudioCallRecord
{
	EAudioCall Call = EAudioCall::Play2D;
	// The sound asset's name ("BGM_Story01"), empty for none.
	FString SoundName;
	// For component calls: the component's path name, which tells components apart.
	FString Component;
	FVector Location = FVector::ZeroVector;
	float Volume = 1.0f;
	float Pitch = 1.0f;
	float StartTime = 0.0f;
	float Duration = 0.0f;
	bool bPaused = false;
};

class FAudioRecorder
{
public:
	static FAudioRecorder& Get();

	void Record(const FAudioCallRecord& Record);

	TArray<FAudioCallRecord> GetCalls() const;
	TArray<FAudioCallRecord> GetCalls(EAudioCall Call) const;
	int32 Count(EAudioCall Call) const;
	void Reset();

	static const TCHAR* CallName(EAudioCall Call);

	// How many of the newest calls are kept: once full, the older half goes.
	static constexpr int32 MaxKeptCalls = 8192;

private:
	mutable std::mutex Mutex;
	TArray<FAudioCallRecord> Calls;
};
