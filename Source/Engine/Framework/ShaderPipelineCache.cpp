#include "Engine/Framework/ShaderPipelineCache.h"

#include <atomic>

#include "Engine/Config/ConsoleManager.h"
#include "Engine/Platform/EngineEventLog.h"

DEFINE_LOG_CATEGORY_STATIC(LogShaderPipelineCache, Log, All);

namespace
{
	TAutoConsoleVariable<int32> CVarPipelineFileCacheEnabled(TEXT("r.ShaderPipelineCache.Enabled"), 1,
		TEXT("Whether the pipeline file cache is used (0 off)."));

	std::atomic<FShaderPipelineCache::BatchMode> GBatchMode{FShaderPipelineCache::BatchMode::Fast};
	std::atomic<bool> GPaused{true};

	void Record(const TCHAR* Call, const FString& Detail = FString())
	{
		FEngineEventLog::Get().Add(TEXT("ShaderPipelineCache"), Call, Detail);
	}
}

bool FPipelineFileCacheManager::IsPipelineFileCacheEnabled()
{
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
	UE_LOG(LogShaderPipelineCache, Log, TEXT("Batching resumed (%s)"), LexToString(GBatchMode));
}

bool FShaderPipelineCache::IsBatchingPaused()
{
	return GPaused;
}

void FShaderPipelineCache::ResetForTests()
{
	GBatchMode = BatchMode::Fast;
	GPaused = true;
}
