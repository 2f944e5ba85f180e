// Headless player input: touches and keys, the input component's action bindings, the key mapping
// of the project's input settings, and the injector that tests and the console feed.
//
// Nothing reads a device headless. Touches and keys are queued (FInputInjector) and delivered in
// phase 1 of the next frame (platform events), in the order they were queued:
//   - a touch first goes to the Slate application's input pre-processors as a pointer event
//     (Began: button down, Moved: move, Ended: button up; every pre-processor in list order, none
//     consumes), then to the first local player controller's InputTouch;
//   - a key goes to the first local player controller's InputKey, which looks the key up in the
//     action mapping and runs the actions bound for that event.
// Without a player controller the touch still reaches the pre-processors; the key is dropped.
// Touch locations are viewport pixels, origin top-left, X right, Y down; they are taken as given
// (NaN or far outside the viewport included): the receivers decide what they accept.
//
// The action mapping is read once per run from the Input settings (Config/DefaultInput.ini):
//   [/Script/Engine.InputSettings]
//   +ActionMappings=(ActionName="ZoomIn",Key=PageUp)
// A line that does not fit that form is skipped with a warning.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Core/DateTime.h"
#include "Engine/Framework/ActorComponent.h"
#include "Engine/Object/Delegate.h"

class APlayerController;
class UWorld;

namespace ETouchType
{
	enum Type : uint8
	{
		Began,
		Moved,
		Stationary,
		ForceChanged,
		FirstMove,
		Ended,
		NumTypes,
	};
	const TCHAR* ToString(Type InType);
}

namespace ETouchIndex
{
	// The finger of a touch; byte-sized.
	enum Type : uint8
	{
		Touch1,
		Touch2,
		Touch3,
		Touch4,
		Touch5,
		Touch6,
		Touch7,
		Touch8,
		Touch9,
		Touch10,
		CursorPointerIndex,
		MAX_TOUCHES,
	};
}

enum EInputEvent : uint8
{
	IE_Pressed,
	IE_Released,
};

// One key of the action mapping.
struct FInputActionKeyMapping
{
	FName ActionName;
	FName Key;
};

class UInputSettings
{
public:
	static constexpr const TCHAR* Section = TEXT("/Script/Engine.InputSettings");
	// The action mapping of the Input settings, read on first use.
	static const TArray<FInputActionKeyMapping>& GetActionMappings();
	// The actions a key is mapped to (one key may carry several).
	static TArray<FName> GetActionsForKey(FName Key);
	// Reads one "(ActionName="A",Key=K)" entry; false when it does not fit.
	static bool ParseActionMapping(const FString& Text, FInputActionKeyMapping& Out);
	// Reads the settings again (tests that change them).
	static void Reload();
};

// An action bound by name on one input event.
struct FInputActionBinding
{
	FName ActionName;
	EInputEvent KeyEvent = IE_Pressed;
	FSimpleDelegate ActionDelegate;
};

// The player controller's input component: the actions it binds.
class UInputComponent : public UActorComponent
{
	AW_CLASS(UInputComponent, UActorComponent)

public:
	template <typename UserClass, typename MethodType>
	FInputActionBinding& BindAction(FName ActionName, EInputEvent KeyEvent, UserClass* Object, MethodType Method)
	{
		FInputActionBinding& Binding = ActionBindings.AddDefaulted_GetRef();
		Binding.ActionName = ActionName;
		Binding.KeyEvent = KeyEvent;
		Binding.ActionDelegate.BindUObject(Object, Method);
		return Binding;
	}
	// Runs every binding of the action for the event, in binding order; the number run.
	int32 ExecuteAction(FName ActionName, EInputEvent KeyEvent) const;
	int32 GetNumActionBindings() const { return ActionBindings.Num(); }
	const TArray<FInputActionBinding>& GetActionBindings() const { return ActionBindings; }
	void ClearActionBindings() { ActionBindings.Empty(); }

private:
	TArray<FInputActionBinding> ActionBindings;
};

// The queue of injected input, delivered in phase 1 of the engine loop.
class FInputInjector
{
public:
	struct FTouch
	{
		uint32 Handle = 0;
		ETouchType::Type Type = ETouchType::Began;
		FVector2D Location = FVector2D::ZeroVector;
		float Force = 1.0f;
		uint32 TouchpadIndex = 0;
	};
	struct FKeyPress
	{
		FName Key;
		EInputEvent Event = IE_Pressed;
	};

	static FInputInjector& Get();

	// FramesToWait 0 delivers in the next frame's phase 1, n in the n-th frame after that (gestures
	// spread over frames). Events of equal wait keep their queue order.
	void QueueTouch(uint32 Handle, ETouchType::Type Type, const FVector2D& Location, float Force = 1.0f, int32 FramesToWait = 0);
	// A key press: the pressed event, then the released event in the same delivery.
	void QueueKey(FName Key, int32 FramesToWait = 0);
	void QueueKeyEvent(FName Key, EInputEvent Event, int32 FramesToWait = 0);
	int32 NumQueued() const { return Events.Num(); }

	// Phase 1: hands every due event out, in order; the others wait one frame less. Events queued
	// while delivering wait for the next frame.
	void Deliver(UWorld* World);
	// Delivers one touch now (the same path as a queued one); the player controller's answer.
	static bool DeliverTouch(UWorld* World, const FTouch& Touch);
	static bool DeliverKey(UWorld* World, const FKeyPress& Key);
	// Drops everything queued (engine start, tests).
	void Reset() { Events.Empty(); }

	// Counts since the last Reset of the counters, for records and the dump.
	int32 GetNumTouchesDelivered() const { return TouchesDelivered; }
	int32 GetNumKeysDelivered() const { return KeysDelivered; }
	void ResetCounters() { TouchesDelivered = KeysDelivered = 0; }

private:
	struct FEvent
	{
		bool bIsTouch = true;
		int32 FramesToWait = 0;
		FTouch Touch;
		FKeyPress Key;
	};
	TArray<FEvent> Events;
	int32 TouchesDelivered = 0;
	int32 KeysDelivered = 0;
};
