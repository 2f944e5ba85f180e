// Engine-wide events of level loading.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"

class UWorld;

struct FCoreUObjectDelegates
{
	// Before a level loads, with its name.
	static TMulticastDelegate<void(const FString&)> PreLoadMap;
	// After a level has loaded and begun play.
	static TMulticastDelegate<void(UWorld*)> PostLoadMapWithWorld;
};
