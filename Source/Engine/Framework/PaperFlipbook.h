// A 2D flipbook: a run of sprites shown one after another at a steady rate. Headless, a flipbook is
// an object asset (see SoftObjectPtr.h) naming its sprites by path:
//
//     Content/UI/Fx/FB_Spark.json
//     { "Class": "PaperFlipbook", "FramesPerSecond": 12,
//       "KeyFrames": [ {"Sprite": "/Game/UI/Fx/S_Spark0", "FrameRun": 2}, {"Sprite": "/Game/UI/Fx/S_Spark1"} ] }
//
// A key frame shows its sprite for FrameRun frames (at least one). Sprites load on first use and
// stay loaded for the run, as the flipbook does; a path that does not load shows no sprite.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/PaperSprite.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Object/Object.h"
#include "Engine/Object/Reflection.h"

struct FPaperFlipbookKeyFrame
{
	TSoftObjectPtr<UPaperSprite> Sprite;
	int32 FrameRun = 1;
	AW_REFLECT(Sprite, FrameRun)
};

class UPaperFlipbook : public UObject
{
	AW_CLASS(UPaperFlipbook, UObject)

public:
	float FramesPerSecond = 15.f;
	TArray<FPaperFlipbookKeyFrame> KeyFrames;
	AW_REFLECT(FramesPerSecond, KeyFrames)

	// Frames of all key frames together (a run below one counts as one).
	int32 GetNumFrames() const;
	int32 GetNumKeyFrames() const { return KeyFrames.Num(); }
	float GetFramesPerSecond() const { return FramesPerSecond; }
	// Frames over rate, in seconds; 0 when the rate is not above 0.
	float GetTotalDuration() const;

	// The key frame shown at Time (seconds from the start): INDEX_NONE before the start unless
	// bClampToEnds, the last one past the end; the first one at every time when the rate is not
	// above 0; INDEX_NONE without key frames.
	int32 GetKeyFrameIndexAtTime(float Time, bool bClampToEnds = false) const;
	UPaperSprite* GetSpriteAtTime(float Time, bool bClampToEnds = false) const;
	// The sprite of a frame counted over the runs; null outside them.
	UPaperSprite* GetSpriteAtFrame(int32 FrameIndex) const;

private:
	UPaperSprite* SpriteOfKeyFrame(int32 KeyFrameIndex) const;
};
