// The plug-ins' worker threads in simulated time: an answer reaches the game thread at the frame
// whose time reaches its delay, however fast the frames run and however slow the worker is; on the
// wall clock the worker keeps its own pace.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Engine/Platform/PluginThread.h"
#include "Engine/Runtime/Async.h"

namespace
{
	// 1/64 s: every sum of it is exact.
	constexpr double FrameSeconds = 1.0 / 64.0;

	class PluginThreadTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			FGameThreadTaskQueue::Get().Reset();
			FPluginThread::UseSimulatedTime(true);
		}
		void TearDown() override
		{
			Worker.Stop();
			FPluginThread::UseSimulatedTime(false);
			FGameThreadTaskQueue::Get().Reset();
		}

		// One frame as the frame loop runs it, with no wall time between frames: the due answers,
		// the task queue, then the frame's time moves on.
		void Frame()
		{
			FPluginThread::RunDueJobs();
			FGameThreadTaskQueue::Get().ProcessTasks();
			FPluginThread::AdvanceSimulatedTime(FrameSeconds);
			++FrameIndex;
		}

		// Posts a job that answers through the task queue with its name and the frame that handles it.
		void PostAnswer(int32 DelayMs, int32 SlowWorkerMs, FString Name)
		{
			Worker.Post(DelayMs, [this, SlowWorkerMs, Name]()
				{
					bOnGameThread = bOnGameThread || IsInGameThread();
					if (SlowWorkerMs > 0)
					{
						std::this_thread::sleep_for(std::chrono::milliseconds(SlowWorkerMs));
					}
					AsyncTask(ENamedThreads::GameThread, [this, Name]() { Handled.Add(FString::Printf(TEXT("%s@%d"), *Name, FrameIndex)); });
				});
		}

		FPluginThread Worker{"test"};
		int32 FrameIndex = 0;
		TArray<FString> Handled;
		std::atomic<bool> bOnGameThread{false};
	};

	TEST_F(PluginThreadTest, AnAnswerArrivesAtTheFrameThatReachesItsDelay)
	{
		const struct
		{
			const char* Name;
			int32 FramesBefore;
			TArray<int32> DelaysMs;
			int32 SlowWorkerMs;
			const char* Expected;
		} Cases[] = {
			// Posted before the first frame: that frame's task phase handles it.
			{"no delay", 0, {0}, 0, "a@0"},
			{"no delay, slow worker", 0, {0}, 30, "a@0"},
			// 50 ms: the fourth frame (62.5 ms) is the first at or past it.
			{"50 ms", 0, {50}, 0, "a@4"},
			{"50 ms, slow worker", 0, {50}, 30, "a@4"},
			// Counted from the post: posted at frame 3 (46.9 ms), due at 96.9 ms, frame 7 (109.4 ms).
			{"50 ms, posted later", 3, {50}, 0, "a@7"},
			// Behind the first, the second counts from the first's due time: 70 ms, frame 5.
			{"queued", 0, {50, 20}, 0, "a@4 b@5"},
			// A due time on a frame's own time is reached by that frame.
			{"on a frame", 0, {0, 0, 125}, 0, "a@0 b@0 c@8"},
		};
		for (const auto& Case : Cases)
		{
			Handled.Empty();
			FrameIndex = 0;
			for (int32 I = 0; I < Case.FramesBefore; ++I)
			{
				Frame();
			}
			const TCHAR* Names[] = {TEXT("a"), TEXT("b"), TEXT("c")};
			for (int32 I = 0; I < Case.DelaysMs.Num(); ++I)
			{
				PostAnswer(Case.DelaysMs[I], Case.SlowWorkerMs, Names[I]);
			}
			while (FrameIndex < 12)
			{
				Frame();
			}
			EXPECT_EQ(FString::Join(Handled, " ").GetStd(), Case.Expected) << Case.Name;
		}
		EXPECT_FALSE(bOnGameThread) << "the jobs run on the worker, not the game thread";
	}

	TEST_F(PluginThreadTest, AnAnswerPostedByAnAnswerComesInTheSameFrame)
	{
		// A duplicate answer posts its second delivery from the worker.
		Worker.Post(40, [this]()
			{
				AsyncTask(ENamedThreads::GameThread, [this]() { Handled.Add(FString::Printf(TEXT("first@%d"), FrameIndex)); });
				Worker.Post(0, [this]()
					{
						AsyncTask(ENamedThreads::GameThread, [this]() { Handled.Add(FString::Printf(TEXT("second@%d"), FrameIndex)); });
					});
			});
		for (int32 I = 0; I < 6; ++I)
		{
			Frame();
		}
		EXPECT_EQ(FString::Join(Handled, " ").GetStd(), "first@3 second@3");
	}

	TEST_F(PluginThreadTest, FlushRunsOnlyTheDueJobsAndTheWallClockTakesOverTheRest)
	{
		std::atomic<int32> Ran{0};
		Worker.Post(0, [&Ran]() { Ran += 1; });
		Worker.Post(30, [&Ran]() { Ran += 10; });
		// No frame reaches the second job's time: a flush does not wait for it.
		Worker.Flush();
		EXPECT_EQ(Ran.load(), 1);
		FPluginThread::RunDueJobs();
		EXPECT_EQ(Ran.load(), 1);
		// Back on the wall clock, the waiting job runs after its own delay.
		FPluginThread::UseSimulatedTime(false);
		Worker.Flush();
		EXPECT_EQ(Ran.load(), 11);
	}

	TEST_F(PluginThreadTest, AStopDropsTheJobsWaitingForTheirFrame)
	{
		std::atomic<int32> Ran{0};
		Worker.Post(100, [&Ran]() { ++Ran; });
		Worker.Stop();
		for (int32 I = 0; I < 10; ++I)
		{
			Frame();
		}
		EXPECT_EQ(Ran.load(), 0);
		// A later post starts the worker again.
		Worker.Post(0, [&Ran]() { ++Ran; });
		Frame();
		EXPECT_EQ(Ran.load(), 1);
	}
}
