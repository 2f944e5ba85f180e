// The Slate application's input pre-processors and the shader pipeline cache stand-in.
#include <gtest/gtest.h>

#include "Engine/Config/ConsoleManager.h"
#include "Engine/Framework/ShaderPipelineCache.h"
#include "Engine/Framework/SlateApplication.h"
#include "Engine/Platform/EngineEventLog.h"

namespace
{
	// Checks two process-wide services through their return values and through the records they
	// leave in the engine event log. The processors here count the mouse-down events that reach
	// them and answer with a fixed verdict, so the counts show how far an event travelled along
	// the list. The fixture clears the log before each test, because the tests compare exact
	// numbers of records, and resets both services afterwards.
	class FCountingProcessor : public IInputProcessor
	{
	public:
		FCountingProcessor(const TCHAR* InName, bool bInConsumes) : Name(InName), bConsumes(bInConsumes) {}
		void Tick(const float DeltaTime, FSlateApplication& SlateApp) override {}
		bool HandleMouseButtonDownEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent) override
		{
			// Counted before the verdict, so a processor that consumes the event has counted it
			// too.
			++Downs;
			return bConsumes;
		}
		const TCHAR* GetDebugName() const override { return Name; }

		// Only the pointer is kept, so the text must outlive the processor; the string literals
		// used below do.
		const TCHAR* Name;
		bool bConsumes;
		int32 Downs = 0;
	};

	class InputAndShaderCacheTest : public ::testing::Test
	{
	protected:
		void SetUp() override { FEngineEventLog::Get().Clear(); }
		void TearDown() override
		{
			// TearDown also runs after a failed ASSERT, so a test that stops halfway leaves no
			// processors behind. The log is cleared last, which also drops anything the resets may
			// record.
			FSlateApplication::Get().ResetForTests();
			FShaderPipelineCache::ResetForTests();
			FEngineEventLog::Get().Clear();
		}
	};
}

TEST_F(InputAndShaderCacheTest, PreProcessorsSeeEventsInListOrder)
{
	FSlateApplication& App = FSlateApplication::Get();
	auto First = MakeShared<FCountingProcessor>(TEXT("First"), false);
	auto Last = MakeShared<FCountingProcessor>(TEXT("Last"), false);
	auto Front = MakeShared<FCountingProcessor>(TEXT("Front"), true);
	EXPECT_TRUE(App.RegisterInputPreProcessor(First));
	// Index -1 means the end of the list, so Last lands at 1, behind First.
	EXPECT_TRUE(App.RegisterInputPreProcessor(Last, -1));
	// A duplicate and a null are both refused; the count stays at 2 and neither leaves a record in
	// the log.
	EXPECT_FALSE(App.RegisterInputPreProcessor(Last));
	EXPECT_FALSE(App.RegisterInputPreProcessor(nullptr));
	EXPECT_EQ(App.GetNumInputPreProcessors(), 2);
	EXPECT_EQ(App.FindInputPreProcessor(Last), 1);

	const FPointerEvent Touch(0, FVector2D(10.0, 20.0), true);
	EXPECT_FALSE(App.ProcessMouseButtonDownEvent(Touch));
	EXPECT_EQ(First->Downs, 1);
	EXPECT_EQ(Last->Downs, 1);

	// One that consumes stops the event before those behind it; an index past the end appends.
	EXPECT_TRUE(App.RegisterInputPreProcessor(Front, 0));
	EXPECT_TRUE(App.ProcessMouseButtonDownEvent(Touch));
	EXPECT_EQ(Front->Downs, 1);
	EXPECT_EQ(First->Downs, 1);
	App.UnregisterInputPreProcessor(Front);
	// The second removal finds nothing and must stay silent, or the count of five records below
	// would be six.
	App.UnregisterInputPreProcessor(Front);
	// Two processors are left, so the requested 7 becomes position 2.
	EXPECT_TRUE(App.RegisterInputPreProcessor(Front, 7));
	EXPECT_EQ(App.FindInputPreProcessor(Front), 2);
	// FCountingProcessor does not handle button-up, so even Front, which consumes presses, lets
	// this one through.
	EXPECT_FALSE(App.ProcessMouseButtonUpEvent(Touch));

	const TArray<FEngineEvent> Events = FEngineEventLog::Get().GetEvents(TEXT("Slate.InputPreProcessor"));
	// The five are First, Last and Front registered, Front unregistered, and Front registered
	// again. Count is the size after the change: 3 once Front joins, 2 once it leaves.
	ASSERT_EQ(Events.Num(), 5);
	EXPECT_EQ(Events[0].Subject, FString("First"));
	EXPECT_EQ(Events[2].Detail, FString("Register At=0 Count=3"));
	EXPECT_EQ(Events[3].Detail, FString("Unregister At=0 Count=2"));
}

TEST_F(InputAndShaderCacheTest, ShaderCacheKeepsItsModeAndPause)
{
	// These three lines expect the untouched starting state: enabled, paused and in Fast mode.
	EXPECT_TRUE(FPipelineFileCacheManager::IsPipelineFileCacheEnabled());
	EXPECT_TRUE(FShaderPipelineCache::IsBatchingPaused());
	EXPECT_EQ(FShaderPipelineCache::GetBatchMode(), FShaderPipelineCache::BatchMode::Fast);
	FShaderPipelineCache::SetBatchMode(FShaderPipelineCache::BatchMode::Background);
	FShaderPipelineCache::ResumeBatching();
	EXPECT_FALSE(FShaderPipelineCache::IsBatchingPaused());
	EXPECT_EQ(FShaderPipelineCache::GetBatchMode(), FShaderPipelineCache::BatchMode::Background);
	FShaderPipelineCache::PauseBatching();
	EXPECT_TRUE(FShaderPipelineCache::IsBatchingPaused());
	const TArray<FEngineEvent> Events = FEngineEventLog::Get().GetEvents(TEXT("ShaderPipelineCache"));
	// One record for each of the three state changes; the getters called in between add none.
	ASSERT_EQ(Events.Num(), 3);
	EXPECT_EQ(Events[0].Subject, FString("SetBatchMode"));
	EXPECT_EQ(Events[0].Detail, FString("Background"));
	EXPECT_EQ(Events[1].Subject, FString("ResumeBatching"));

	IConsoleManager::Get().Exec(TEXT("r.ShaderPipelineCache.Enabled 0"), nullptr);
	EXPECT_FALSE(FPipelineFileCacheManager::IsPipelineFileCacheEnabled());
	// The console variable belongs to the whole process, so it is put back to the enabled state
	// this test expects at its start.
	IConsoleManager::Get().Exec(TEXT("r.ShaderPipelineCache.Enabled 1"), nullptr);
}
