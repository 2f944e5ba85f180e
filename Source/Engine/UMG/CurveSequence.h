// FCurveSequence: a small animation clock made of curves, each a stretch of the sequence's time
// with its own easing. It runs on the device's simulated clock (FPlatformClock), so it advances with
// the frames and never reads the wall clock: a widget asks it for its progress when it needs it.
//
// Play starts it forward from a time (looping or not); Reverse turns it round where it stands;
// Pause holds it and Resume goes on from there. A curve's GetLerp is 0 before its start, 1 after
// its end, eased between; a non-looping sequence stays at its end (or, reversed, at its start).
#pragma once

#include "Engine/Core/CoreMinimal.h"

enum class ECurveEaseFunction : uint8
{
	Linear,
	QuadIn,
	QuadOut,
	QuadInOut,
	CubicIn,
	CubicOut,
	CubicInOut,
};

class FCurveSequence;

// One curve of a sequence, by index; answers 0 once its sequence is gone.
class FCurveHandle
{
public:
	FCurveHandle() = default;
	FCurveHandle(const FCurveSequence* InOwner, int32 InCurveIndex) : Owner(InOwner), CurveIndex(InCurveIndex) {}

	// The eased progress of the curve at the sequence's time, 0 .. 1.
	float GetLerp() const;
	bool IsInitialized() const { return Owner != nullptr && CurveIndex != INDEX_NONE; }

private:
	const FCurveSequence* Owner = nullptr;
	int32 CurveIndex = INDEX_NONE;
};

class FCurveSequence
{
public:
	struct FSlateCurve
	{
		float StartTime = 0.f;
		float DurationSeconds = 0.f;
		ECurveEaseFunction EaseFunction = ECurveEaseFunction::Linear;
	};

	FCurveSequence() = default;
	FCurveSequence(float InStartTimeSeconds, float InDurationSeconds, ECurveEaseFunction InEaseFunction = ECurveEaseFunction::Linear)
	{
		AddCurve(InStartTimeSeconds, InDurationSeconds, InEaseFunction);
	}

	// A curve from StartTime for Duration seconds; the sequence lasts until its latest curve ends.
	// A negative or non-finite start or duration counts as 0.
	FCurveHandle AddCurve(float InStartTimeSeconds, float InDurationSeconds, ECurveEaseFunction InEaseFunction = ECurveEaseFunction::Linear);

	// Starts forward at StartAtTime seconds into the sequence (clamped into it).
	void Play(bool bInPlayLoop = false, float StartAtTime = 0.f);
	// Turns the direction round at the current time (playing on if it was playing).
	void Reverse();
	void PlayReverse(bool bInPlayLoop = false, float StartAtTime = 0.f);
	void Pause();
	void Resume();
	void JumpToStart();
	void JumpToEnd();

	// Between Play and the end of a non-looping run, not paused.
	bool IsPlaying() const;
	bool IsPaused() const { return bPaused; }
	bool IsLooping() const { return bLooping; }
	bool IsForward() const { return !bReversed; }
	bool IsInReverse() const { return bReversed; }
	bool IsAtStart() const;
	bool IsAtEnd() const;

	// Seconds into the sequence now, 0 .. its length (within one lap when looping).
	float GetSequenceTime() const;
	float GetLength() const { return TotalDuration; }
	// The first curve's eased progress (0 without curves).
	float GetLerp() const;
	// The curve's eased progress at the sequence's time.
	float GetCurveLerp(int32 CurveIndex) const;
	const FSlateCurve& GetCurve(int32 CurveIndex) const { return Curves[CurveIndex]; }
	int32 GetNumCurves() const { return Curves.Num(); }

	static float ApplyEasing(float Alpha, ECurveEaseFunction EaseFunction);

private:
	// The simulated clock, in seconds.
	static double Now();
	// Seconds run since the last (re)start, before laps and direction.
	double Elapsed() const;

	TArray<FSlateCurve> Curves;
	float TotalDuration = 0.f;
	// Clock time of the last (re)start and the sequence time then.
	double StartClock = 0.0;
	float StartSequenceTime = 0.f;
	bool bStarted = false;
	bool bLooping = false;
	bool bReversed = false;
	bool bPaused = false;
	// Seconds run when paused.
	double PausedElapsed = 0.0;
};
