// Drives the battle controls from the console: touches, the stick, a pinch, a camera drag, keys,
// the viewport and the auto-play switch, all queued on the engine's input injector (delivered in
// phase 1 of the coming frames), and the control trace, which prints the move vector, the arm
// length, the yaw and the routing as they change.
//
// Console commands (each prints what it queued):
//   input.touch <finger> <began|moved|ended> <x> <y>   one touch, viewport pixels
//   input.stick <x> <y>         push the stick from its rest place (x right, y forward, -1..1 of its
//                               radius); "input.stick 0 0" lets go
//   input.drag <x0> <y0> <x1> <y1> [frames]   one finger from one place to another over frames
//   input.pinch <scale> [frames]              two fingers spreading (scale > 1) or closing
//   input.key <key>             a key press (the action mapping of the input settings)
//   input.viewport <w> <h> [scale]            the viewport's size in pixels and its DPI scale
//   control.autoplay <0|1>      the auto-play switch, as the battle HUD's toggle sets it
//   control.trace [0|1]         the control trace (switched on by the first input command)
#pragma once

#include "Engine/Core/CoreMinimal.h"

class ABattlePlayerController;
class UWorld;

namespace BattleInput
{
	using FPrint = TFunction<void(const FString&)>;

	// The first local player controller when it is the battle one.
	ABattlePlayerController* FindController(const UWorld* World);

	// Queue the gestures; false (with the reason printed) when there is nothing to drive.
	bool Touch(const UWorld* World, int32 Finger, const FString& Type, double X, double Y, const FPrint& Print);
	bool Stick(const UWorld* World, double X, double Y, const FPrint& Print);
	bool Drag(const UWorld* World, const FVector2D& From, const FVector2D& To, int32 Frames, const FPrint& Print);
	bool Pinch(const UWorld* World, double Scale, int32 Frames, const FPrint& Print);
	bool Key(const FString& KeyName, const FPrint& Print);
	bool Viewport(const UWorld* World, int32 Width, int32 Height, float Scale, const FPrint& Print);
	bool AutoPlay(const UWorld* World, bool bOn, const FPrint& Print);

	// The console form of each (arguments as typed).
	void Command(const FString& Name, const TArray<FString>& Args, UWorld* World, const FPrint& Print);

	// The control trace: one line whenever the routing, the stick or auto play change, and at most
	// every quarter second while the move vector, the arm length or the yaw change.
	void SetTraceEnabled(bool bEnabled, const FPrint& Print);
	bool IsTraceEnabled();
	// One trace step (the trace's hook calls it every frame, with the run's simulated time kept by the
	// hook): the line, or empty when nothing changed.
	FString TraceStep(const UWorld* World, float DeltaSeconds);
}
