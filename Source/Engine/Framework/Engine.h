// UEngine: the engine object behind GEngine. Headless it has no screen: on-screen debug messages
// are kept (newest on top when asked) and written to the engine event log ("OnScreenDebug"), so
// that tests and the program can read back what a player would have seen.
#pragma once

#include "Engine/Core/CoreMinimal.h"

struct FOnScreenDebugMessage
{
	// -1: always a new line; any other key replaces the line shown under that key.
	int32 Key = -1;
	float TimeToDisplay = 0.0f;
	FColor DisplayColor;
	FString Message;
};

class UEngine
{
public:
	void AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage,
		bool bNewerOnTop = true);
	// The lines shown, top first.
	const TArray<FOnScreenDebugMessage>& GetOnScreenDebugMessages() const { return Messages; }
	void ClearOnScreenDebugMessages() { Messages.Reset(); }

private:
	TArray<FOnScreenDebugMessage> Messages;
};

// The engine object; always present in this headless engine.
extern UEngine* GEngine;
