/*
 * Queues touches and keys, delivers them to the first local player, and resolves which actions a
 * key stands for. The queue functions append to one event list; Deliver empties that list, keeps
 * back what still has to wait and passes the rest to DeliverTouch or DeliverKey. The action
 * mapping takes a separate path: it is parsed on first request, kept in a function-local static
 * and dropped by Reload. UInputComponent then runs the delegates bound to an action name.
 */
#include "Engine/Framework/PlayerInput.h"

#include <optional>

#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Core/Logging.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/SlateApplication.h"
#include "Engine/Framework/World.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerInput, Log, All);

const TCHAR* ETouchType::ToString(Type InType)
{
	switch (InType)
	{
	case Began: return TEXT("Began");
	case Moved: return TEXT("Moved");
	case Stationary: return TEXT("Stationary");
	case ForceChanged: return TEXT("ForceChanged");
	case FirstMove: return TEXT("FirstMove");
	case Ended: return TEXT("Ended");
	default: return TEXT("?");
	}
}

// ---- Action mapping -------------------------------------------------------------------------------

namespace
{
	// The optional tells "not read yet" (no value) from "read, but no mappings" (an empty array).
	std::optional<TArray<FInputActionKeyMapping>>& CachedMappings()
	{
		static std::optional<TArray<FInputActionKeyMapping>> Cached;
		return Cached;
	}

	// The value of Name= inside an entry: quoted or bare up to the next comma or bracket.
	bool FindField(const FString& Text, const TCHAR* Name, FString& Out)
	{
		const std::string& S = Text.GetStd();
		const std::string Key = std::string(Name) + "=";
		size_t At = 0;
		// A hit inside a longer name is passed over. In (MyKey=1,Key=K) the first "Key=" follows a
		// 'y', so the search goes on and stops at the one after the comma.
		while ((At = S.find(Key, At)) != std::string::npos)
		{
			// A whole field name: at the start or after '(' ',' or a space.
			if (At == 0 || S[At - 1] == '(' || S[At - 1] == ',' || S[At - 1] == ' ')
			{
				break;
			}
			At += Key.size();
		}
		if (At == std::string::npos)
		{
			return false;
		}
		size_t Begin = At + Key.size();
		std::string Value;
		// A quoted value may hold commas and brackets, since only the next quote ends it. Without
		// a closing quote the field counts as not found.
		if (Begin < S.size() && S[Begin] == '"')
		{
			const size_t End = S.find('"', Begin + 1);
			if (End == std::string::npos)
			{
				return false;
			}
			Value = S.substr(Begin + 1, End - Begin - 1);
		}
		else
		{
			size_t End = Begin;
			while (End < S.size() && S[End] != ',' && S[End] != ')')
			{
				++End;
			}
			Value = S.substr(Begin, End - Begin);
		}
		// An empty or all-blank value reports false just like a missing field, although Out has
		// been overwritten by then.
		Out = FString(Value.c_str()).TrimStartAndEnd();
		return !Out.IsEmpty();
	}
}

bool UInputSettings::ParseActionMapping(const FString& Text, FInputActionKeyMapping& Out)
{
	const FString Trimmed = Text.TrimStartAndEnd();
	if (!Trimmed.StartsWith(TEXT("(")) || !Trimmed.EndsWith(TEXT(")")))
	{
		return false;
	}
	// Both fields are read into locals first, so Out stays untouched when either one is missing.
	FString Action, Key;
	if (!FindField(Trimmed, TEXT("ActionName"), Action) || !FindField(Trimmed, TEXT("Key"), Key))
	{
		return false;
	}
	Out.ActionName = FName(Action);
	Out.Key = FName(Key);
	return true;
}

const TArray<FInputActionKeyMapping>& UInputSettings::GetActionMappings()
{
	std::optional<TArray<FInputActionKeyMapping>>& Cached = CachedMappings();
	if (!Cached)
	{
		// The value is set before reading, so a run without GConfig or without entries also counts
		// as read and gives an empty list until Reload.
		Cached.emplace();
		TArray<FString> Lines;
		if (GConfig)
		{
			GConfig->GetArray(Section, TEXT("ActionMappings"), Lines, GInputIni);
		}
		for (const FString& Line : Lines)
		{
			FInputActionKeyMapping Mapping;
			if (ParseActionMapping(Line, Mapping))
			{
				Cached->Add(Mapping);
			}
			else
			{
				UE_LOG(LogPlayerInput, Warning, TEXT("Input settings: action mapping %s skipped (expected (ActionName=\"A\",Key=K))"), *Line);
			}
		}
	}
	return *Cached;
}

TArray<FName> UInputSettings::GetActionsForKey(FName Key)
{
	TArray<FName> Actions;
	for (const FInputActionKeyMapping& Mapping : GetActionMappings())
	{
		// The same action listed twice for one key is returned once, so a caller that loops over
		// the result does not run it twice.
		if (Mapping.Key == Key && !Actions.Contains(Mapping.ActionName))
		{
			Actions.Add(Mapping.ActionName);
		}
	}
	return Actions;
}

void UInputSettings::Reload()
{
	// Only clears the cache; the next GetActionMappings call reads the settings. References
	// returned by earlier calls are invalid from here on.
	CachedMappings().reset();
}

// ---- Input component ------------------------------------------------------------------------------

int32 UInputComponent::ExecuteAction(FName ActionName, EInputEvent KeyEvent) const
{
	// A handler may bind or clear: run a copy.
	const TArray<FInputActionBinding> Bindings = ActionBindings;
	int32 Ran = 0;
	for (const FInputActionBinding& Binding : Bindings)
	{
		// The delegate is tried last, after name and event match. A binding whose delegate is
		// unbound is not counted.
		if (Binding.ActionName == ActionName && Binding.KeyEvent == KeyEvent && Binding.ActionDelegate.ExecuteIfBound())
		{
			++Ran;
		}
	}
	return Ran;
}

// ---- Injector -------------------------------------------------------------------------------------

FInputInjector& FInputInjector::Get()
{
	static FInputInjector Instance;
	return Instance;
}

void FInputInjector::QueueTouch(uint32 Handle, ETouchType::Type Type, const FVector2D& Location, float Force, int32 FramesToWait)
{
	FEvent& Event = Events.AddDefaulted_GetRef();
	Event.bIsTouch = true;
	// A negative wait is treated as 0, which is due at the next Deliver.
	Event.FramesToWait = FMath::Max(FramesToWait, 0);
	Event.Touch.Handle = Handle;
	Event.Touch.Type = Type;
	Event.Touch.Location = Location;
	Event.Touch.Force = Force;
}

void FInputInjector::QueueKey(FName Key, int32 FramesToWait)
{
	// Both events carry the same wait, so they fall due together and the press goes out before the
	// release.
	QueueKeyEvent(Key, IE_Pressed, FramesToWait);
	QueueKeyEvent(Key, IE_Released, FramesToWait);
}

void FInputInjector::QueueKeyEvent(FName Key, EInputEvent InEvent, int32 FramesToWait)
{
	FEvent& Event = Events.AddDefaulted_GetRef();
	Event.bIsTouch = false;
	Event.FramesToWait = FMath::Max(FramesToWait, 0);
	Event.Key.Key = Key;
	Event.Key.Event = InEvent;
}

bool FInputInjector::DeliverTouch(UWorld* World, const FTouch& Touch)
{
	// A finger on the screen holds the left mouse button; the touch that ends no longer does.
	const TSet<FKey> Held = Touch.Type == ETouchType::Ended ? TSet<FKey>() : TSet<FKey>{EKeys::LeftMouseButton};
	const FPointerEvent Pointer(Touch.Handle, Touch.Location, FVector2D::ZeroVector, Held, true);
	FSlateApplication& Slate = FSlateApplication::Get();
	if (Touch.Type == ETouchType::Began)
	{
		Slate.ProcessMouseButtonDownEvent(Pointer);
	}
	else if (Touch.Type == ETouchType::Ended)
	{
		Slate.ProcessMouseButtonUpEvent(Pointer);
	}
	else if (Touch.Type == ETouchType::Moved)
	{
		// The other touch types raise no pointer event but still reach InputTouch below. The
		// pre-processors' answers are ignored, so a touch they handled goes on to the player too.
		Slate.ProcessMouseMoveEvent(Pointer);
	}
	APlayerController* Player = World ? World->GetFirstPlayerController() : nullptr;
	if (!IsValid(Player))
	{
		return false;
	}
	return Player->InputTouch(Touch.Handle, Touch.Type, Touch.Location, Touch.Force, FDateTime::UtcNow(), Touch.TouchpadIndex);
}

bool FInputInjector::DeliverKey(UWorld* World, const FKeyPress& Key)
{
	APlayerController* Player = World ? World->GetFirstPlayerController() : nullptr;
	return IsValid(Player) && Player->InputKey(Key.Key, Key.Event);
}

void FInputInjector::Deliver(UWorld* World)
{
	if (Events.Num() == 0)
	{
		return;
	}
	// The list is taken out before the loop because handlers may queue new events, which would
	// otherwise change the array being walked.
	TArray<FEvent> Now = MoveTemp(Events);
	Events.Reset();
	TArray<FEvent> Later;
	for (FEvent& Event : Now)
	{
		// With a wait of 2, the first call leaves 1, the second leaves 0 and the third delivers.
		if (Event.FramesToWait > 0)
		{
			--Event.FramesToWait;
			Later.Add(Event);
			continue;
		}
		if (Event.bIsTouch)
		{
			// Counted before delivery, so a touch or key that finds no player controller is
			// included.
			++TouchesDelivered;
			DeliverTouch(World, Event.Touch);
		}
		else
		{
			++KeysDelivered;
			DeliverKey(World, Event.Key);
		}
	}
	// The waiting ones stay ahead of what the handlers queued meanwhile.
	Later.Append(MoveTemp(Events));
	Events = MoveTemp(Later);
}
