/*
 * Resets the platform services one after another through their own reset calls, holding no state
 * itself.
 */
#include "Engine/Platform/PlatformServices.h"

#include "Engine/Platform/AdsMediation.h"
#include "Engine/Platform/ApplicationLifecycle.h"
#include "Engine/Platform/AudioRecorder.h"
#include "Engine/Platform/EngineEventLog.h"
#include "Engine/Platform/LocalNotification.h"
#include "Engine/Platform/PlatformClock.h"
#include "Engine/Platform/PlatformMisc.h"
#include "Engine/Platform/Screenshot.h"
#include "Engine/Platform/Store.h"

void FPlatformServices::ResetAll()
{
	FEngineEventLog::Get().Clear();
	FEngineEventLog::Get().SetFrame(0);
	FAudioRecorder::Get().Reset();
	FScreenshotRequest::Reset();
	FLocalNotificationModule::GetHeadlessService().Reset();
	FPlatformApplication::Reset();
	FPlatformMisc::Reset();
	FPlatformProcess::Reset();
	// This also sets the local offset to zero, so a run that wants another time or offset must set
	// it after ResetAll.
	FPlatformClock::Get().ResetToSystemTime();
	UAppLovinMAX::ResetForTests();
	// The device keeps the store's unfinished transactions; only what is in memory goes.
	FPlatformStore::Get().ResetForTests(false);
}
