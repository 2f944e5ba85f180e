/*
 * Turns typed console commands into touches and key presses on the engine's input injector, and
 * prints a trace of how the battle controls respond. Command checks the arguments and calls one
 * gesture function, which queues the whole gesture at once with a growing frame delay, so it plays
 * out over later frames. The viewport and auto-play commands queue nothing and act immediately. A
 * per-frame hook advances the trace clock and asks TraceStep for a line, which compares the
 * controller with the values last printed. Switch, output, clock and those values share one static
 * state, and two static objects install the hook and the commands during static initialisation.
 */
#include "Ashenwarden/Control/Input/BattleInputDriver.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Ashenwarden/Control/Input/BattlePlayerController.h"
#include "Ashenwarden/Control/Input/MTC/MTCJoyStickComponent.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/GameViewportClient.h"
#include "Engine/Framework/PlayerInput.h"
#include "Engine/Framework/World.h"

namespace
{
	// The one trace record: the switch and its output, the run's clock, and the values of the last
	// printed line that TraceStep compares against.
	struct FTraceState
	{
		bool bEnabled = false;
		BattleInput::FPrint Print;
		double Seconds = 0.0;
		// Measured on the Seconds clock. A new run needs no reset here, because a false bHasLast
		// makes the first line print whatever this holds.
		double LastPrint = -1.0;
		bool bHasLast = false;
		FVector Move = FVector::ZeroVector;
		float Arm = 0.0f;
		double Yaw = 0.0;
		double Pitch = 0.0;
		int32 Routing = 0;
		bool bStick = false;
		bool bAuto = false;
		bool bHeld = false;
	};

	// A function-local static is built on first use, so static objects elsewhere may call this
	// during their own construction.
	FTraceState& Trace()
	{
		static FTraceState State;
		return State;
	}

	void DefaultPrint(const FString& Line)
	{
		std::printf("  control: %s\n", *Line);
	}

	// Accepts the text only if all of it is one finite number: "12px" stops at the p and fails,
	// and "inf" or "nan" parse but are refused. Out keeps its old value on failure.
	bool ParseNumber(const FString& Text, double& Out)
	{
		// Without this test an empty text would pass as 0, since strtod stops at once on the
		// closing null.
		if (Text.IsEmpty())
		{
			return false;
		}
		char* End = nullptr;
		const double Value = std::strtod(*Text, &End);
		if (!End || *End != '\0' || !std::isfinite(Value))
		{
			return false;
		}
		Out = Value;
		return true;
	}

	// Goes through double, so "3.0" and "1e2" give 3 and 100 while "2.5" fails. The range is
	// checked before the cast, which keeps the value within int32.
	bool ParseInt(const FString& Text, int32& Out, int32 Min, int32 Max)
	{
		double Value = 0.0;
		if (!ParseNumber(Text, Value) || Value != std::floor(Value) || Value < double(Min) || Value > double(Max))
		{
			return false;
		}
		Out = int32(Value);
		return true;
	}

	// The stick's rest place: the centre of its touch area (or its fixed place).
	FVector2D StickRest(const ABattlePlayerController* Controller)
	{
		const UMTCJoyStickComponent* Stick = Controller ? Controller->JoystickComponent : nullptr;
		if (!Stick)
		{
			return FVector2D::ZeroVector;
		}
		// The centre counts only when the fixed place is off and the bounds are on. An origin of
		// (100, 800) with a size of (400, 600) rests at (300, 1100).
		return !Stick->UseFixedLocation_ && Stick->UseBounds_ ? Stick->BoundsOrigin_ + Stick->BoundsSize_ * 0.5 : Stick->FixedLocation_;
	}

	// Runs the trace once a frame after the tickable objects, in every run of the engine.
	struct FTraceHookInstaller
	{
		FTraceHookInstaller()
		{
			// Registered once, but the callback runs at each loop start, so every run gets its own
			// hook and a clock from zero. The hook holds the loop by reference and must not
			// outlive it.
			FEngineLoop::GetStartupCallbacks().Add([](FEngineLoop& Loop) {
				Trace().Seconds = 0.0;
				Trace().bHasLast = false;
				Loop.AddHook(EEngineLoopPhase::Tickables, [&Loop](float DeltaSeconds) {
					// Advances even while the trace is off, so the printed time is the time of the
					// run and not the time since switching on.
					Trace().Seconds += double(DeltaSeconds);
					if (!Trace().bEnabled)
					{
						return;
					}
					const FString Line = BattleInput::TraceStep(Loop.GetWorld(), DeltaSeconds);
					if (!Line.IsEmpty())
					{
						(Trace().Print ? Trace().Print : BattleInput::FPrint(&DefaultPrint))(Line);
					}
				});
			});
		}
	} GTraceHookInstaller;
}

// Gives null for a null world or when the first controller is of another class; callers must test
// the result.
ABattlePlayerController* BattleInput::FindController(const UWorld* World)
{
	return World ? Cast<ABattlePlayerController>(World->GetFirstPlayerController()) : nullptr;
}

// Takes two words for each touch type, in any letter case. An unknown word queues nothing.
bool BattleInput::Touch(const UWorld* World, int32 Finger, const FString& Type, double X, double Y, const FPrint& Print)
{
	ETouchType::Type TouchType = ETouchType::Began;
	if (Type.Equals(TEXT("began"), ESearchCase::IgnoreCase) || Type.Equals(TEXT("press"), ESearchCase::IgnoreCase))
	{
		TouchType = ETouchType::Began;
	}
	else if (Type.Equals(TEXT("moved"), ESearchCase::IgnoreCase) || Type.Equals(TEXT("move"), ESearchCase::IgnoreCase))
	{
		TouchType = ETouchType::Moved;
	}
	else if (Type.Equals(TEXT("ended"), ESearchCase::IgnoreCase) || Type.Equals(TEXT("release"), ESearchCase::IgnoreCase))
	{
		TouchType = ETouchType::Ended;
	}
	else
	{
		Print(FString::Printf(TEXT("input.touch: %s is no touch type (began, moved, ended)"), *Type));
		return false;
	}
	// The finger number is passed on as given. The battle controller routes only numbers below
	// ETouchIndex::MAX_TOUCHES to its stick, tap and pinch components.
	FInputInjector::Get().QueueTouch(uint32(Finger), TouchType, FVector2D(X, Y));
	Print(FString::Printf(TEXT("input.touch: finger %d %s at (%.1f, %.1f) queued"), Finger, ETouchType::ToString(TouchType), X, Y));
	return true;
}

bool BattleInput::Stick(const UWorld* World, double X, double Y, const FPrint& Print)
{
	ABattlePlayerController* Controller = FindController(World);
	UMTCJoyStickComponent* Stick = Controller ? Controller->JoystickComponent : nullptr;
	if (!Stick)
	{
		Print(TEXT("input.stick: no battle player controller with a joystick in this level"));
		return false;
	}
	const FVector2D Rest = StickRest(Controller);
	// Tells whether the joystick already has the first finger, so that a repeated push only moves
	// it and does not press again.
	const bool bHeld = Stick->IsFingerLocationExists(ETouchIndex::Touch1);
	if (X == 0.0 && Y == 0.0)
	{
		// Queued even when the stick is not held; the controller's release path passes it only to
		// components that have this finger.
		FInputInjector::Get().QueueTouch(0, ETouchType::Ended, Rest);
		Print(FString::Printf(TEXT("input.stick: let go%s"), bHeld ? "" : " (it was not held)"));
		return true;
	}
	// Screen Y grows downwards: forward is up the screen.
	const double Radius = double(Stick->MaxMagnitude_);
	// With the rest place at (300, 1100) and a radius of 100, a push of (1, 0.5) aims at (400,
	// 1050). Each axis is clamped by itself, so (1, 1) lies about 141 from the rest place.
	const FVector2D Target = Rest + FVector2D(FMath::Clamp(X, -1.0, 1.0) * Radius, -FMath::Clamp(Y, -1.0, 1.0) * Radius);
	int32 Wait = 0;
	if (!bHeld)
	{
		// The press lands on the rest place because the controller hands a press only to
		// components whose bounds contain it. The move waits one more frame so that it arrives
		// after the press.
		FInputInjector::Get().QueueTouch(0, ETouchType::Began, Rest);
		Wait = 1;
	}
	FInputInjector::Get().QueueTouch(0, ETouchType::Moved, Target, 1.0f, Wait);
	Print(FString::Printf(TEXT("input.stick: %s at (%.1f, %.1f), pushed to (%.1f, %.1f)"), bHeld ? "held" : "pressed", Rest.X, Rest.Y, Target.X, Target.Y));
	return true;
}

bool BattleInput::Drag(const UWorld* World, const FVector2D& From, const FVector2D& To, int32 Frames, const FPrint& Print)
{
	// Keeps N at 1 or more for direct callers too, as it is the divisor below.
	const int32 N = FMath::Clamp(Frames, 1, 600);
	FInputInjector& Injector = FInputInjector::Get();
	Injector.QueueTouch(0, ETouchType::Began, From);
	for (int32 Step = 1; Step <= N; ++Step)
	{
		// From (0, 0) to (100, 50) in 4 frames, the moves are (25, 12.5), (50, 25), (75, 37.5) and
		// (100, 50) at delays 1 to 4. The release follows at delay 5 in the same place and adds no
		// motion.
		Injector.QueueTouch(0, ETouchType::Moved, From + (To - From) * (double(Step) / double(N)), 1.0f, Step);
	}
	Injector.QueueTouch(0, ETouchType::Ended, To, 1.0f, N + 1);
	Print(FString::Printf(TEXT("input.drag: (%.1f, %.1f) to (%.1f, %.1f) over %d frames"), From.X, From.Y, To.X, To.Y, N));
	return true;
}

bool BattleInput::Pinch(const UWorld* World, double Scale, int32 Frames, const FPrint& Print)
{
	// Written as a negation so that a NaN scale, for which every comparison is false, is refused
	// as well.
	if (!(Scale > 0.0) || Scale > 100.0)
	{
		Print(TEXT("input.pinch: the scale is a number above 0 (above 1 spreads the fingers)"));
		return false;
	}
	const int32 N = FMath::Clamp(Frames, 1, 600);
	const UGameInstance* Instance = World ? World->GetGameInstance() : nullptr;
	const UGameViewportClient* Viewport = Instance ? Instance->GetGameViewportClient() : nullptr;
	// Half the width and three tenths of the height; the fallback is the same spot on a 1080 by
	// 1920 screen.
	const FVector2D Centre = Viewport ? FVector2D(Viewport->ViewportSize.X * 0.5, Viewport->ViewportSize.Y * 0.3) : FVector2D(540.0, 576.0);
	const double Half = 100.0;
	FInputInjector& Injector = FInputInjector::Get();
	Injector.QueueTouch(0, ETouchType::Began, Centre - FVector2D(Half, 0.0));
	// The second finger comes one frame after the first; its press is what switches the controller
	// to two-finger routing.
	Injector.QueueTouch(1, ETouchType::Began, Centre + FVector2D(Half, 0.0), 1.0f, 1);
	for (int32 Step = 1; Step <= N; ++Step)
	{
		// Half the distance between the fingers. A scale of 2 over 4 frames gives 125, 150, 175
		// and 200, so the full distance grows from 200 to 400, which is exactly the scale.
		const double Spread = Half * (1.0 + (Scale - 1.0) * double(Step) / double(N));
		// The extra frame leaves room for the second press at delay 1. Both fingers move in the
		// same frame, which keeps the centre still.
		Injector.QueueTouch(0, ETouchType::Moved, Centre - FVector2D(Spread, 0.0), 1.0f, Step + 1);
		Injector.QueueTouch(1, ETouchType::Moved, Centre + FVector2D(Spread, 0.0), 1.0f, Step + 1);
	}
	Injector.QueueTouch(1, ETouchType::Ended, Centre + FVector2D(Half * Scale, 0.0), 1.0f, N + 2);
	Injector.QueueTouch(0, ETouchType::Ended, Centre - FVector2D(Half * Scale, 0.0), 1.0f, N + 2);
	Print(FString::Printf(TEXT("input.pinch: two fingers at (%.1f, %.1f), spread x%.2f over %d frames"), Centre.X, Centre.Y, Scale, N));
	return true;
}

// The action lookup serves only the printed line: a key without a mapping is still queued and
// still returns true.
bool BattleInput::Key(const FString& KeyName, const FPrint& Print)
{
	if (KeyName.IsEmpty())
	{
		Print(TEXT("input.key: which key?"));
		return false;
	}
	const TArray<FName> Actions = UInputSettings::GetActionsForKey(FName(KeyName));
	FInputInjector::Get().QueueKey(FName(KeyName));
	FString Names;
	for (const FName& Action : Actions)
	{
		if (!Names.IsEmpty())
		{
			Names += TEXT(", ");
		}
		Names += Action.ToString();
	}
	Print(FString::Printf(TEXT("input.key: %s queued (%s)"), *KeyName, Names.IsEmpty() ? "no action mapped" : *Names));
	return true;
}

// Writes the size and scale straight into the viewport, without the injector. The ranges are
// checked in Command only, so direct callers must pass sensible values.
bool BattleInput::Viewport(const UWorld* World, int32 Width, int32 Height, float Scale, const FPrint& Print)
{
	const UGameInstance* Instance = World ? World->GetGameInstance() : nullptr;
	UGameViewportClient* Viewport = Instance ? Instance->GetGameViewportClient() : nullptr;
	if (!Viewport)
	{
		Print(TEXT("input.viewport: no game viewport"));
		return false;
	}
	Viewport->ViewportSize = FIntPoint(Width, Height);
	Viewport->DPIScale = Scale;
	Print(FString::Printf(TEXT("input.viewport: %d x %d pixels, scale %.2f"), Width, Height, double(Scale)));
	return true;
}

bool BattleInput::AutoPlay(const UWorld* World, bool bOn, const FPrint& Print)
{
	ABattlePlayerController* Controller = FindController(World);
	if (!Controller)
	{
		Print(TEXT("control.autoplay: no battle player controller in this level"));
		return false;
	}
	Controller->SetIsAutoPlay(bOn);
	// Prints the switch and the result separately because they can differ: without an AI
	// controller IsAutoPlay stays false even when the switch is on.
	Print(FString::Printf(TEXT("control.autoplay: switch %s, auto-play %s"), bOn ? "on" : "off", Controller->IsAutoPlay() ? "on" : "off"));
	return true;
}

void BattleInput::Command(const FString& Name, const TArray<FString>& Args, UWorld* World, const FPrint& Print)
{
	auto Usage = [&](const TCHAR* Text) { Print(FString::Printf(TEXT("%s: usage: %s"), *Name, Text)); };
	// Runs before the arguments are checked, so a command that ends in its usage line has switched
	// the trace on too.
	if (!Name.StartsWith(TEXT("control.trace")))
	{
		SetTraceEnabled(true, Print);
	}
	double A = 0.0, B = 0.0, C = 0.0, D = 0.0;
	int32 I = 0;
	if (Name == TEXT("input.touch"))
	{
		// The count is tested first and the conditions short-circuit, so no argument is read that
		// was not typed.
		if (Args.Num() != 4 || !ParseInt(Args[0], I, 0, 255) || !ParseNumber(Args[2], A) || !ParseNumber(Args[3], B))
		{
			return Usage(TEXT("input.touch <finger> <began|moved|ended> <x> <y>"));
		}
		Touch(World, I, Args[1], A, B, Print);
	}
	else if (Name == TEXT("input.stick"))
	{
		if (Args.Num() != 2 || !ParseNumber(Args[0], A) || !ParseNumber(Args[1], B))
		{
			return Usage(TEXT("input.stick <x> <y> (each -1..1; 0 0 lets go)"));
		}
		Stick(World, A, B, Print);
	}
	else if (Name == TEXT("input.drag"))
	{
		// The frame count used when none is typed; ParseInt replaces it otherwise.
		I = 10;
		if ((Args.Num() != 4 && Args.Num() != 5) || !ParseNumber(Args[0], A) || !ParseNumber(Args[1], B) || !ParseNumber(Args[2], C) ||
			!ParseNumber(Args[3], D) || (Args.Num() == 5 && !ParseInt(Args[4], I, 1, 600)))
		{
			return Usage(TEXT("input.drag <x0> <y0> <x1> <y1> [frames 1..600]"));
		}
		Drag(World, FVector2D(A, B), FVector2D(C, D), I, Print);
	}
	else if (Name == TEXT("input.pinch"))
	{
		I = 10;
		if ((Args.Num() != 1 && Args.Num() != 2) || !ParseNumber(Args[0], A) || (Args.Num() == 2 && !ParseInt(Args[1], I, 1, 600)))
		{
			return Usage(TEXT("input.pinch <scale> [frames 1..600]"));
		}
		Pinch(World, A, I, Print);
	}
	else if (Name == TEXT("input.key"))
	{
		if (Args.Num() != 1)
		{
			return Usage(TEXT("input.key <key>"));
		}
		Key(Args[0], Print);
	}
	else if (Name == TEXT("input.viewport"))
	{
		int32 W = 0, H = 0;
		C = 1.0;
		if ((Args.Num() != 2 && Args.Num() != 3) || !ParseInt(Args[0], W, 0, 16384) || !ParseInt(Args[1], H, 0, 16384) ||
			(Args.Num() == 3 && (!ParseNumber(Args[2], C) || C < 0.0 || C > 16.0)))
		{
			return Usage(TEXT("input.viewport <width 0..16384> <height 0..16384> [scale 0..16]"));
		}
		Viewport(World, W, H, float(C), Print);
	}
	else if (Name == TEXT("control.autoplay"))
	{
		if (Args.Num() != 1 || !ParseInt(Args[0], I, 0, 1))
		{
			return Usage(TEXT("control.autoplay <0|1>"));
		}
		AutoPlay(World, I == 1, Print);
	}
	else if (Name == TEXT("control.trace"))
	{
		// Only the exact text 0 switches off; no argument, or any other text, switches on.
		const bool bOn = Args.Num() == 0 || Args[0] != TEXT("0");
		SetTraceEnabled(bOn, Print);
		Print(FString::Printf(TEXT("control.trace: %s"), bOn ? "on" : "off"));
	}
}

// Print is kept and called from later frames, so whatever it captures must live that long, and the
// latest caller's output wins. The last printed values stay, so switching on again prints only
// what differs from them.
void BattleInput::SetTraceEnabled(bool bEnabled, const FPrint& Print)
{
	Trace().bEnabled = bEnabled;
	Trace().Print = Print;
}

bool BattleInput::IsTraceEnabled()
{
	return Trace().bEnabled;
}

// Compares with the last printed line, not the last frame, so slow drift adds up: an arm moving
// 0.1 a frame counts as changed after about five frames.
FString BattleInput::TraceStep(const UWorld* World, float DeltaSeconds)
{
	FTraceState& S = Trace();
	const ABattlePlayerController* Controller = FindController(World);
	if (!Controller)
	{
		return FString();
	}
	const FVector Move = Controller->GetDirectToMove();
	const float Arm = Controller->GetArmLength();
	const FRotator Rotation = Controller->GetControlRotation();
	// The move-stick flag normally comes from the AI controller and the held state from the
	// joystick component; they can disagree, so both are traced.
	const bool bStick = Controller->IsMoveStick();
	const bool bAuto = Controller->IsAutoPlay();
	const bool bHeld = Controller->JoystickComponent && Controller->JoystickComponent->IsHeld();
	const bool bState = !S.bHasLast || S.Routing != Controller->ActiveFingerIndex_ || S.bStick != bStick || S.bAuto != bAuto || S.bHeld != bHeld;
	const bool bValues = !S.bHasLast || S.Move != Move || std::fabs(S.Arm - Arm) >= 0.5f || std::fabs(S.Yaw - Rotation.Yaw) >= 0.01 ||
		std::fabs(S.Pitch - Rotation.Pitch) >= 0.01;
	// A state change prints at once, a value change only a quarter second after the last line.
	// After a line at 2.00 s, an arm change at 2.10 s waits until 2.25 s, while a routing change
	// at 2.10 s prints immediately and restarts the wait.
	if (!bState && !(bValues && S.Seconds - S.LastPrint >= 0.25))
	{
		return FString();
	}
	// Stored only when a line is returned, so a change held back by the wait is still seen as a
	// change later.
	S.bHasLast = true;
	S.LastPrint = S.Seconds;
	S.Move = Move;
	S.Arm = Arm;
	S.Yaw = Rotation.Yaw;
	S.Pitch = Rotation.Pitch;
	S.Routing = Controller->ActiveFingerIndex_;
	S.bStick = bStick;
	S.bAuto = bAuto;
	S.bHeld = bHeld;
	return FString::Printf(TEXT("t=%.2fs move (%.3f, %.3f) arm %.1f -> %.1f yaw %.2f pitch %.2f; stick %s, move-stick %s, auto-play %s, %s routing"),
		S.Seconds, Move.X, Move.Y, double(Arm), double(Controller->CameraZoom_), Rotation.Yaw, Rotation.Pitch, bHeld ? "held" : "free",
		bStick ? "on" : "off", bAuto ? "on" : "off", Controller->ActiveFingerIndex_ == 0 ? "one-finger" : "two-finger");
}

namespace
{
	// One handler serves all commands and tells them apart by name. The lambda outlives this call,
	// so it captures its own copy of the name.
	void RegisterInputCommand(const TCHAR* Name, const TCHAR* Help)
	{
		const FString CommandName(Name);
		IConsoleManager::Get().RegisterConsoleCommand(Name, Help, FConsoleCommandWithWorldAndArgsDelegate::CreateLambda(
			[CommandName](const TArray<FString>& Args, UWorld* World) { BattleInput::Command(CommandName, Args, World, &DefaultPrint); }));
	}

	struct FInputCommands
	{
		// Each name must match a branch in Command exactly; a name without a branch would do
		// nothing and print nothing.
		FInputCommands()
		{
			RegisterInputCommand(TEXT("input.touch"), TEXT("input.touch <finger> <began|moved|ended> <x> <y>: one touch in viewport pixels"));
			RegisterInputCommand(TEXT("input.stick"), TEXT("input.stick <x> <y>: push the joystick from its rest place (-1..1); 0 0 lets go"));
			RegisterInputCommand(TEXT("input.drag"), TEXT("input.drag <x0> <y0> <x1> <y1> [frames]: a one-finger drag"));
			RegisterInputCommand(TEXT("input.pinch"), TEXT("input.pinch <scale> [frames]: two fingers spreading (>1) or closing (<1)"));
			RegisterInputCommand(TEXT("input.key"), TEXT("input.key <key>: a key press through the input settings' action mapping"));
			RegisterInputCommand(TEXT("input.viewport"), TEXT("input.viewport <w> <h> [scale]: the viewport's size and DPI scale"));
			RegisterInputCommand(TEXT("control.autoplay"), TEXT("control.autoplay <0|1>: the auto-play switch"));
			RegisterInputCommand(TEXT("control.trace"), TEXT("control.trace [0|1]: print the move vector, arm length and yaw as they change"));
		}
	} GInputCommands;
}
