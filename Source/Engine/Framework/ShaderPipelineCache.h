// The shader pipeline cache: the pipeline states a device precompiles from its pipeline file cache,
// in batches, while the game runs. Headless nothing compiles; the cache keeps its batch mode and
// whether batching is paused, and each change writes one "ShaderPipelineCache" entry to the engine
// event log ("SetBatchMode" with the mode, "PauseBatching", "ResumeBatching") and one log line.
//
// The console variables "r.ShaderPipelineCache.LogPSO", "StartupMode" and "SaveBoundPSOLog" are
// kept as set; the command "r.ShaderPipelineCache.Open" (close and reopen the user cache) writes an
// "Open" entry.
//
// The pipeline file cache is enabled while the console variable "r.ShaderPipelineCache.Enabled" is
// not 0 (1 by default). The cache starts paused in the fast batch mode, as a device's does until
// the game lets it run.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class FPipelineFileCacheManager
{
public:
	static bool IsPipelineFileCacheEnabled();
};

class FShaderPipelineCache
{
public:
	enum class BatchMode : uint8
	{
		// Small batches spread over many frames, for play.
		Background,
		// Large batches, for loading screens.
		Fast,
		// Everything at once, before play.
		Precompile,
	};

	static void SetBatchMode(BatchMode Mode);
	static BatchMode GetBatchMode();
	static void PauseBatching();
	static void ResumeBatching();
	static bool IsBatchingPaused();

	static const TCHAR* LexToString(BatchMode Mode);

	// Back to the start state (for tests).
	static void ResetForTests();
};
