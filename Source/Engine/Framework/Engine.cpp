/*
 * Backs GEngine with one static object and keeps the on-screen debug lines in an array; a message
 * whose key is already shown overwrites that line, others go in at the top or bottom, and each
 * call is also logged.
 */
#include "Engine/Framework/Engine.h"

#include "Engine/Platform/EngineEventLog.h"

namespace
{
	UEngine GEngineObject;
}

UEngine* GEngine = &GEngineObject;

void UEngine::AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage, bool bNewerOnTop)
{
	FOnScreenDebugMessage Line;
	Line.Key = Key;
	Line.TimeToDisplay = TimeToDisplay;
	Line.DisplayColor = DisplayColor;
	Line.Message = DebugMessage;
	bool bReplaced = false;
	if (Key != -1)
	{
		for (FOnScreenDebugMessage& Existing : Messages)
		{
			if (Existing.Key == Key)
			{
				// The line keeps its position here, so bNewerOnTop matters only for lines newly
				// added.
				Existing = Line;
				bReplaced = true;
				break;
			}
		}
	}
	if (!bReplaced)
	{
		if (bNewerOnTop)
		{
			Messages.Insert(Line, 0);
		}
		else
		{
			Messages.Add(Line);
		}
	}
	FEngineEventLog::Get().Add(TEXT("OnScreenDebug"), DebugMessage,
		FString::Printf(TEXT("Key=%d Time=%.1f Color=%d,%d,%d,%d"), Key, TimeToDisplay, int32(DisplayColor.R), int32(DisplayColor.G),
			int32(DisplayColor.B), int32(DisplayColor.A)));
}
