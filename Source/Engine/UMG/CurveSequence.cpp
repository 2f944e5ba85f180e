/*
 * Derives an animation's position on demand instead of advancing it each frame: the sequence
 * stores a start position and a clock reading, and queries add or subtract the time run since.
 * GetCurveLerp turns that position into a curve's own 0 to 1 progress and eases it. The control
 * methods work by rewriting the stored values, so Reverse and Resume re-anchor them to keep the
 * position continuous.
 */
#include "Engine/UMG/CurveSequence.h"

#include <algorithm>
#include <cmath>

#include "Engine/Platform/PlatformClock.h"

namespace
{
	// Negative, infinite and NaN inputs become 0, which keeps NaN out of TotalDuration and the
	// arithmetic built on it.
	float Sound(float Value) { return std::isfinite(Value) && Value > 0.f ? Value : 0.f; }
}

float FCurveHandle::GetLerp() const
{
	return Owner ? Owner->GetCurveLerp(CurveIndex) : 0.f;
}

FCurveHandle FCurveSequence::AddCurve(float InStartTimeSeconds, float InDurationSeconds, ECurveEaseFunction InEaseFunction)
{
	FSlateCurve Curve;
	Curve.StartTime = Sound(InStartTimeSeconds);
	Curve.DurationSeconds = Sound(InDurationSeconds);
	Curve.EaseFunction = InEaseFunction;
	// The length is the latest end, not a sum, so curves may overlap: 0 to 1 s and 0.5 to 2 s make
	// 2 s.
	TotalDuration = std::max(TotalDuration, Curve.StartTime + Curve.DurationSeconds);
	Curves.Add(Curve);
	return FCurveHandle(this, Curves.Num() - 1);
}

double FCurveSequence::Now()
{
	return double(FPlatformClock::Get().GetUtcTicks()) / double(ETimespan::TicksPerSecond);
}

void FCurveSequence::Play(bool bInPlayLoop, float StartAtTime)
{
	bLooping = bInPlayLoop;
	bReversed = false;
	bPaused = false;
	bStarted = true;
	// The finite check comes first because NaN would pass through the clamp.
	StartSequenceTime = std::clamp(std::isfinite(StartAtTime) ? StartAtTime : 0.f, 0.f, TotalDuration);
	StartClock = Now();
}

void FCurveSequence::PlayReverse(bool bInPlayLoop, float StartAtTime)
{
	Play(bInPlayLoop, StartAtTime);
	bReversed = true;
	// Mirrors the value Play has just clamped, so StartAtTime counts back from the end: 0.5 in a 2
	// s sequence starts at 1.5.
	StartSequenceTime = TotalDuration - StartSequenceTime;
}

void FCurveSequence::Reverse()
{
	// Must be read before the flip, since the position depends on bReversed.
	const float Here = GetSequenceTime();
	const bool bWasPaused = bPaused;
	bReversed = !bReversed;
	StartSequenceTime = Here;
	StartClock = Now();
	bStarted = true;
	// Here already includes the time run; keeping it would count it twice while paused.
	PausedElapsed = 0.0;
	bPaused = bWasPaused;
}

void FCurveSequence::Pause()
{
	if (!bPaused)
	{
		PausedElapsed = bStarted ? Now() - StartClock : 0.0;
		bPaused = true;
	}
}

void FCurveSequence::Resume()
{
	if (bPaused)
	{
		bPaused = false;
		// Leaves the pause out of the time run: paused after 3 s and resumed at clock 110, the
		// start becomes 107.
		StartClock = Now() - PausedElapsed;
	}
}

void FCurveSequence::JumpToStart()
{
	bStarted = false;
	bPaused = false;
	bReversed = false;
	StartSequenceTime = 0.f;
}

void FCurveSequence::JumpToEnd()
{
	bStarted = false;
	bPaused = false;
	bReversed = false;
	StartSequenceTime = TotalDuration;
}

double FCurveSequence::Elapsed() const
{
	if (!bStarted)
	{
		return 0.0;
	}
	return bPaused ? PausedElapsed : std::max(0.0, Now() - StartClock);
}

float FCurveSequence::GetSequenceTime() const
{
	const double Run = Elapsed();
	// Also keeps a zero length out of fmod, which would return NaN.
	if (TotalDuration <= 0.f)
	{
		return 0.f;
	}
	double Time = bReversed ? double(StartSequenceTime) - Run : double(StartSequenceTime) + Run;
	if (bLooping)
	{
		Time = std::fmod(Time, double(TotalDuration));
		// fmod keeps the sign of its dividend: reversed to -0.5 in a 2 s loop, the position wraps
		// to 1.5.
		if (Time < 0.0)
		{
			Time += TotalDuration;
		}
		return float(Time);
	}
	return float(std::clamp(Time, 0.0, double(TotalDuration)));
}

bool FCurveSequence::IsPlaying() const
{
	if (!bStarted || bPaused)
	{
		return false;
	}
	if (bLooping)
	{
		return true;
	}
	return bReversed ? !IsAtStart() : !IsAtEnd();
}

bool FCurveSequence::IsAtStart() const
{
	const double Run = Elapsed();
	return (bReversed ? double(StartSequenceTime) - Run : double(StartSequenceTime) + Run) <= 0.0 && !bLooping;
}

bool FCurveSequence::IsAtEnd() const
{
	const double Run = Elapsed();
	return !bLooping && (bReversed ? double(StartSequenceTime) - Run : double(StartSequenceTime) + Run) >= double(TotalDuration);
}

float FCurveSequence::GetLerp() const
{
	return Curves.IsEmpty() ? 0.f : GetCurveLerp(0);
}

float FCurveSequence::GetCurveLerp(int32 CurveIndex) const
{
	if (!Curves.IsValidIndex(CurveIndex))
	{
		return 0.f;
	}
	const FSlateCurve& Curve = Curves[CurveIndex];
	const float Time = GetSequenceTime();
	float Alpha;
	if (Curve.DurationSeconds <= 0.f)
	{
		// A curve without duration is a step at its start time, which avoids dividing by zero.
		Alpha = Time >= Curve.StartTime ? 1.f : 0.f;
	}
	else
	{
		Alpha = std::clamp((Time - Curve.StartTime) / Curve.DurationSeconds, 0.f, 1.f);
	}
	return ApplyEasing(Alpha, Curve.EaseFunction);
}

float FCurveSequence::ApplyEasing(float Alpha, ECurveEaseFunction EaseFunction)
{
	switch (EaseFunction)
	{
	case ECurveEaseFunction::Linear: return Alpha;
	case ECurveEaseFunction::QuadIn: return Alpha * Alpha;
	case ECurveEaseFunction::QuadOut: return 1.f - (1.f - Alpha) * (1.f - Alpha);
	case ECurveEaseFunction::QuadInOut:
		return Alpha < 0.5f ? 2.f * Alpha * Alpha : 1.f - 2.f * (1.f - Alpha) * (1.f - Alpha);
	case ECurveEaseFunction::CubicIn: return Alpha * Alpha * Alpha;
	case ECurveEaseFunction::CubicOut: return 1.f - (1.f - Alpha) * (1.f - Alpha) * (1.f - Alpha);
	case ECurveEaseFunction::CubicInOut:
		return Alpha < 0.5f ? 4.f * Alpha * Alpha * Alpha : 1.f - 4.f * (1.f - Alpha) * (1.f - Alpha) * (1.f - Alpha);
	}
	return Alpha;
}
