/*
 * Keeps a mutex-guarded list of screenshot requests and also notes each one in the engine event
 * log.
 */
#include "Engine/Platform/Screenshot.h"

#include "Engine/Platform/EngineEventLog.h"

std::mutex FScreenshotRequest::Mutex;
TArray<FScreenshotRecord> FScreenshotRequest::Requests;

void FScreenshotRequest::RequestScreenshot(bool bInShowUI)
{
	RequestScreenshot(FString(), bInShowUI, true);
}

void FScreenshotRequest::RequestScreenshot(const FString& InFilename, bool bInShowUI, bool bAddFilenameSuffix)
{
	FScreenshotRecord Record;
	Record.Filename = InFilename;
	Record.bShowUI = bInShowUI;
	{
		// The lock covers only the list and is released before the event log is called.
		std::lock_guard<std::mutex> Lock(Mutex);
		Requests.Add(Record);
	}
	FEngineEventLog::Get().Add(TEXT("Screenshot"), InFilename, bInShowUI ? FString(TEXT("ShowUI=1")) : FString(TEXT("ShowUI=0")));
}

TArray<FScreenshotRecord> FScreenshotRequest::GetRequests()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	// A copy, so the caller can walk it while other threads add requests.
	return Requests;
}

void FScreenshotRequest::Reset()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	Requests.Empty();
}
