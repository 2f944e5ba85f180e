// The crash reporter's stand-in.
//
// Headless there is no report service. A test crash is recorded in the engine's event log and
// written to the log; then the process ends as a crash does (abort), unless a test has asked for
// test crashes to be recorded only.
#pragma once

#include "Engine/Core/CoreMinimal.h"

struct FCrashReporter
{
	// The reporter's test crash: ends the app with a crash.
	static void TestCrash();
	// Tests: record a test crash without ending the process.
	static void SetRecordOnly(bool bRecordOnly);
	static int32 GetTestCrashCount();
};
