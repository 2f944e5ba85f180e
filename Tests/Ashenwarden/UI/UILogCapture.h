// Collects the warnings and errors logged while it lives, for the checks that a broken layout is
// reported with its path and the child it lacks.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Core/Logging.h"

class FUILogCapture : public FOutputDevice
{
public:
	FUILogCapture() { GLog->AddOutputDevice(this); }
	~FUILogCapture() override { GLog->RemoveOutputDevice(this); }
	void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName&) override
	{
		if (Verbosity <= ELogVerbosity::Warning)
		{
			All += FString(Message) + TEXT("\n");
		}
	}
	FString All;
};
