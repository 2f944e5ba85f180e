// What every HUD widget shares: the poll of a fixed period in its tick, and the write of a shown
// value only when it changed. HUD widgets derive from UUserWidget alone, so these are free helpers
// rather than a base class; every HUD poll and every compare-before-write goes through them.
#pragma once

#include "Engine/UMG/Components.h"

class UWorld;

namespace AwHUD
{
	// What a text written from a count of whole seconds shows: its block, the seconds it was
	// written from (-1 before the first write) and the culture revision it was written in.
	struct FShownSeconds
	{
		const UTextBlock* Block = nullptr;
		int32 Seconds = -1;
		uint32 Culture = 0;
		// Whether Text must be written for InSeconds: its block, the seconds or the culture changed
		// since the last write. When it must, they are noted as shown.
		bool NeedsWrite(const UTextBlock* Text, int32 InSeconds);
	};

	// The battle mode's time left: the bar's fill (empty past the limit, never mirrored) and the
	// text; nothing outside a battle mode, the bar untouched for a run without a limit. The text is
	// made and written only when what Shown says it shows changed.
	void ShowPlayTimeLeft(UWorld* World, UImage* Bar, UTextBlock* Text, FShownSeconds& Shown);

	// What a poll does with the time beyond its period once it fires.
	enum class ERemainder : uint8
	{
		// The period is taken off; the rest brings the next poll forward.
		Keep,
		// The sum starts again from 0.
		Reset,
	};

	// Adds the frame time to the widget's sum. True (once per call, however long the frame) when the
	// sum is strictly above the period; the sum then keeps its remainder or starts again.
	inline bool Poll(float& CheckTime, float DeltaTime, float Period, ERemainder Remainder = ERemainder::Keep)
	{
		CheckTime += DeltaTime;
		if (!(CheckTime > Period))
		{
			return false;
		}
		CheckTime = Remainder == ERemainder::Keep ? CheckTime - Period : 0.f;
		return true;
	}

	// The value last shown takes the new one; true when they differed, that is when the widget must
	// write it.
	template <typename T>
	bool Changed(T& Shown, const T& Value)
	{
		if (Shown == Value)
		{
			return false;
		}
		Shown = Value;
		return true;
	}

	// A bar's fill: scaled horizontally to the ratio (the layout's pivot decides from which side).
	inline void SetBar(UImage* Fill, float Ratio)
	{
		if (Fill)
		{
			Fill->SetRenderScale(FVector2D(Ratio, 1.0));
		}
	}

	// A text block shows the text; nothing for a missing block.
	inline void SetText(UTextBlock* Block, FText Text)
	{
		if (Block)
		{
			Block->SetText(MoveTemp(Text));
		}
	}
}
