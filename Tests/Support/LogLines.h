// Every log line written while it lives, for tests that look for what was logged.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Core/Logging.h"

namespace AwTest
{
	class FLogLines : public FOutputDevice
	{
	public:
		FLogLines() { GLog->AddOutputDevice(this); }
		~FLogLines() override { GLog->RemoveOutputDevice(this); }
		void Serialize(const char* Message, ELogVerbosity::Type, const FName&) override { Lines.Add(FString(Message)); }
		bool Contains(const FString& Text) const
		{
			return Lines.ContainsByPredicate([&Text](const FString& Line) { return Line.Contains(Text); });
		}
		TArray<FString> Lines;
	};
}
