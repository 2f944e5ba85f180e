// Drives touches and keys through the engine's input injector and runs the frames that deliver
// them (phase 1 of each frame), so that a test reads the state right after the gesture:
//
//     FTouchInjector Touch([&](int32 N) { Harness.RunFrames(N); });
//     Touch.Press(0, {300, 1400});
//     Touch.Drag(0, {300, 1400}, {300, 1300}, 5);
//     Touch.Release(0, {300, 1300});
#pragma once

#include <functional>

#include "Engine/Framework/PlayerInput.h"

class FTouchInjector
{
public:
	explicit FTouchInjector(std::function<void(int32)> InRunFrames) : RunFrames(std::move(InRunFrames)) {}

	// Each gesture queues its touches and runs the frames that deliver them.
	void Press(uint32 Finger, FVector2D At) { Queue(Finger, ETouchType::Began, At); }
	void Move(uint32 Finger, FVector2D At) { Queue(Finger, ETouchType::Moved, At); }
	void Release(uint32 Finger, FVector2D At) { Queue(Finger, ETouchType::Ended, At); }
	// Press and release, one frame apart.
	void Tap(uint32 Finger, FVector2D At)
	{
		Press(Finger, At);
		Release(Finger, At);
	}
	// A held finger moved in even steps over Frames frames (the press and release are not part).
	void Drag(uint32 Finger, FVector2D From, FVector2D To, int32 Frames)
	{
		for (int32 Step = 1; Step <= Frames; ++Step)
		{
			Move(Finger, From + (To - From) * (double(Step) / double(Frames)));
		}
	}
	// Two fingers down around Centre at HalfFrom each side, spread to HalfTo over Frames frames;
	// they stay down (release them with Release).
	void Pinch(FVector2D Centre, double HalfFrom, double HalfTo, int32 Frames, uint32 First = 0, uint32 Second = 1)
	{
		Press(First, Centre - FVector2D(HalfFrom, 0.0));
		Press(Second, Centre + FVector2D(HalfFrom, 0.0));
		for (int32 Step = 1; Step <= Frames; ++Step)
		{
			const double Half = HalfFrom + (HalfTo - HalfFrom) * double(Step) / double(Frames);
			FInputInjector::Get().QueueTouch(First, ETouchType::Moved, Centre - FVector2D(Half, 0.0));
			FInputInjector::Get().QueueTouch(Second, ETouchType::Moved, Centre + FVector2D(Half, 0.0));
			RunFrames(1);
		}
	}
	// A stick push from the rest place by Offset pixels, held for HoldFrames frames.
	void PushStick(uint32 Finger, FVector2D Rest, FVector2D Offset, int32 HoldFrames)
	{
		Press(Finger, Rest);
		Move(Finger, Rest + Offset);
		if (HoldFrames > 0)
		{
			RunFrames(HoldFrames);
		}
	}
	// A key's press and release in one frame.
	void Key(const TCHAR* KeyName)
	{
		FInputInjector::Get().QueueKey(FName(KeyName));
		RunFrames(1);
	}

private:
	void Queue(uint32 Finger, ETouchType::Type Type, FVector2D At)
	{
		FInputInjector::Get().QueueTouch(Finger, Type, At);
		RunFrames(1);
	}

	std::function<void(int32)> RunFrames;
};
