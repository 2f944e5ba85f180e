/*
 * Holds the batch mode and the paused flag as two process-wide atomics and reports every setter
 * call to the engine event log and the program log. No call here starts any compiling. The setters
 * do not compare with the old value, so setting the same state again is reported again.
 */
#include "Engine/Framework/ShaderPipelineCache.h"

#include <atomic>

#include "Engine/Config/ConsoleManager.h"
#include "Engine/Platform/EngineEventLog.h"

DEFINE_LOG_CATEGORY_STATIC(LogShaderPipelineCache, Log, All);

namespace
{
	TAutoConsoleVariable<int32> CVarPipelineFileCacheEnabled(TEXT("r.ShaderPipelineCache.Enabled"), 1,
		TEXT("Whether the pipeline file cache is used (0 off)."));

	// The recording switches a developer tool sets; headless they are only kept.
	TAutoConsoleVariable<int32> CVarLogPSO(TEXT("r.ShaderPipelineCache.LogPSO"), 0,
		TEXT("1: new pipeline states are logged into the file cache."));
	TAutoConsoleVariable<int32> CVarStartupMode(TEXT("r.ShaderPipelineCache.StartupMode"), 0,
		TEXT("How the cache precompiles at start: 0 background, 1 fast, 2 paused."));
	TAutoConsoleVariable<int32> CVarSaveBoundPSOLog(TEXT("r.ShaderPipelineCache.SaveBoundPSOLog"), 0,
		TEXT("1: a log of every pipeline state bound in this run is saved."));

	// Declared ahead of its definition because the command's lambda below already calls it.
	void Record(const TCHAR* Call, const FString& Detail = FString());

	FAutoConsoleCommand GOpenCommand(TEXT("r.ShaderPipelineCache.Open"), TEXT("Closes and reopens the user pipeline cache."),
		FConsoleCommandDelegate::CreateLambda([] {
			Record(TEXT("Open"));
			UE_LOG(LogShaderPipelineCache, Log, TEXT("User cache reopened"));
		}));

	// Each atomic can be read from any thread, but the two are not updated as a pair: a reader may
	// see a new mode with an old paused flag.
	std::atomic<FShaderPipelineCache::BatchMode> GBatchMode{FShaderPipelineCache::BatchMode::Fast};
	std::atomic<bool> GPaused{true};

	void Record(const TCHAR* Call, const FString& Detail)
	{
		FEngineEventLog::Get().Add(TEXT("ShaderPipelineCache"), Call, Detail);
	}
}

bool FPipelineFileCacheManager::IsPipelineFileCacheEnabled()
{
	// Any value other than 0 enables the cache, negative ones included.
	return CVarPipelineFileCacheEnabled.GetValueOnAnyThread() != 0;
}

const TCHAR* FShaderPipelineCache::LexToString(BatchMode Mode)
{
	switch (Mode)
	{
	case BatchMode::Background: return TEXT("Background");
	case BatchMode::Fast: return TEXT("Fast");
	case BatchMode::Precompile: return TEXT("Precompile");
	}
	// Reached only by a value outside the enum, such as one cast from an integer.
	return TEXT("Unknown");
}

void FShaderPipelineCache::SetBatchMode(BatchMode Mode)
{
	GBatchMode = Mode;
	Record(TEXT("SetBatchMode"), LexToString(Mode));
	UE_LOG(LogShaderPipelineCache, Log, TEXT("Batch mode %s"), LexToString(Mode));
}

FShaderPipelineCache::BatchMode FShaderPipelineCache::GetBatchMode()
{
	return GBatchMode;
}

void FShaderPipelineCache::PauseBatching()
{
	GPaused = true;
	Record(TEXT("PauseBatching"));
	UE_LOG(LogShaderPipelineCache, Log, TEXT("Batching paused"));
}

void FShaderPipelineCache::ResumeBatching()
{
	GPaused = false;
	Record(TEXT("ResumeBatching"));
	// The mode in the log line is read at this moment, so it shows the latest SetBatchMode.
	UE_LOG(LogShaderPipelineCache, Log, TEXT("Batching resumed (%s)"), LexToString(GBatchMode));
}

bool FShaderPipelineCache::IsBatchingPaused()
{
	return GPaused;
}

void FShaderPipelineCache::ResetForTests()
{
	// Writes the start values directly, so a reset adds no event log entry. The console variables
	// keep their values.
	GBatchMode = BatchMode::Fast;
	GPaused = true;
}
