/*
 * Maps a time or a frame number to a sprite by adding up key frame lengths until the position is
 * covered. RunOf supplies the length to each sum, so counts, times and frame lookups agree on runs
 * below one.
 */
#include "Engine/Framework/PaperFlipbook.h"

#include <cmath>

namespace
{
	int32 RunOf(const FPaperFlipbookKeyFrame& Frame) { return Frame.FrameRun < 1 ? 1 : Frame.FrameRun; }
}

int32 UPaperFlipbook::GetNumFrames() const
{
	int64 Frames = 0;
	for (const FPaperFlipbookKeyFrame& Frame : KeyFrames)
	{
		Frames += RunOf(Frame);
	}
	// Summed in 64 bits and capped, so long runs cannot overflow into a negative count.
	return Frames > int64(MAX_int32) ? MAX_int32 : int32(Frames);
}

float UPaperFlipbook::GetTotalDuration() const
{
	return FramesPerSecond > 0.f && std::isfinite(FramesPerSecond) ? float(GetNumFrames()) / FramesPerSecond : 0.f;
}

int32 UPaperFlipbook::GetKeyFrameIndexAtTime(float Time, bool bClampToEnds) const
{
	if (KeyFrames.IsEmpty() || std::isnan(Time))
	{
		return INDEX_NONE;
	}
	if (Time < 0.f && !bClampToEnds)
	{
		return INDEX_NONE;
	}
	if (!(FramesPerSecond > 0.f) || !std::isfinite(FramesPerSecond))
	{
		return 0;
	}
	double End = 0.0;
	for (int32 Index = 0; Index < KeyFrames.Num(); ++Index)
	{
		End += double(RunOf(KeyFrames[Index])) / double(FramesPerSecond);
		// At 12 frames per second, runs of 2 and 1 end at about 0.167 and 0.25, so time 0.2 gives
		// index 1. A negative clamped time gives index 0.
		if (double(Time) <= End)
		{
			return Index;
		}
	}
	return KeyFrames.Num() - 1;
}

UPaperSprite* UPaperFlipbook::GetSpriteAtTime(float Time, bool bClampToEnds) const
{
	return SpriteOfKeyFrame(GetKeyFrameIndexAtTime(Time, bClampToEnds));
}

UPaperSprite* UPaperFlipbook::GetSpriteAtFrame(int32 FrameIndex) const
{
	if (FrameIndex < 0)
	{
		return nullptr;
	}
	int64 Start = 0;
	for (int32 Index = 0; Index < KeyFrames.Num(); ++Index)
	{
		Start += RunOf(KeyFrames[Index]);
		if (FrameIndex < Start)
		{
			return SpriteOfKeyFrame(Index);
		}
	}
	return nullptr;
}

UPaperSprite* UPaperFlipbook::SpriteOfKeyFrame(int32 KeyFrameIndex) const
{
	return KeyFrames.IsValidIndex(KeyFrameIndex) ? KeyFrames[KeyFrameIndex].Sprite.LoadSynchronous() : nullptr;
}
