// Screenshot requests. Headless there is no picture to take: each request is recorded.
#pragma once

#include <mutex>

#include "Engine/Core/CoreMinimal.h"

struct FScreenshotRecord
{
	FString Filename;
	bool bShowUI = false;
};

struct FScreenshotRequest
{
	// Asks for a screenshot of the game view, with or without the UI.
	static void RequestScreenshot(bool bInShowUI);
	static void RequestScreenshot(const FString& InFilename, bool bInShowUI, bool bAddFilenameSuffix);

	static TArray<FScreenshotRecord> GetRequests();
	static void Reset();

private:
	static std::mutex Mutex;
	static TArray<FScreenshotRecord> Requests;
};
