/*
 * Checks the queue that carries work to the game thread: AsyncTask puts a callable in, and
 * ProcessTasks runs the waiting ones in posting order and returns how many it ran. The queue is a
 * single shared object, so the fixture empties it before and after each test. The thread that runs
 * the tests plays the game thread and does the draining.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "Engine/Runtime/Async.h"

namespace
{
	class GameThreadQueueTest : public ::testing::Test
	{
	protected:
		void SetUp() override { FGameThreadTaskQueue::Get().Reset(); }
		void TearDown() override { FGameThreadTaskQueue::Get().Reset(); }

		FGameThreadTaskQueue& Queue = FGameThreadTaskQueue::Get();
	};

	TEST_F(GameThreadQueueTest, TasksRunLaterInPostingOrder)
	{
		std::vector<int32> Order;
		AsyncTask(ENamedThreads::GameThread, [&Order]() { Order.push_back(1); });
		AsyncTask(ENamedThreads::AnyBackgroundThreadNormalTask, [&Order]() { Order.push_back(2); });
		AsyncTask(ENamedThreads::GameThread, [&Order]() { Order.push_back(3); });
		AsyncTask(ENamedThreads::GameThread, TFunction<void()>());
		// Nothing runs inside the call that posts.
		EXPECT_TRUE(Order.empty());
		// Four posts leave three tasks: the empty function is not queued, while the one for a
		// background thread joins the same queue.
		EXPECT_EQ(Queue.Num(), 3);
		EXPECT_EQ(Queue.ProcessTasks(), 3);
		EXPECT_EQ(Order, (std::vector<int32>{1, 2, 3}));
		EXPECT_EQ(Queue.ProcessTasks(), 0);
	}

	TEST_F(GameThreadQueueTest, ATaskPostedWhileDrainingRunsOnTheNextDrain)
	{
		std::vector<int32> Order;
		AsyncTask(ENamedThreads::GameThread, [&Order]()
			{
				Order.push_back(1);
				AsyncTask(ENamedThreads::GameThread, [&Order]() { Order.push_back(3); });
				// Draining from inside a task does not run the new task early.
				EXPECT_EQ(FGameThreadTaskQueue::Get().ProcessTasks(), 0);
			});
		AsyncTask(ENamedThreads::GameThread, [&Order]() { Order.push_back(2); });
		// The count is 2 and not 3 because a drain takes only what was waiting when it began; a
		// task that keeps reposting itself therefore cannot hold up a frame.
		EXPECT_EQ(Queue.ProcessTasks(), 2);
		EXPECT_EQ(Order, (std::vector<int32>{1, 2}));
		EXPECT_EQ(Queue.ProcessTasks(), 1);
		EXPECT_EQ(Order, (std::vector<int32>{1, 2, 3}));
	}

	TEST_F(GameThreadQueueTest, ResetDropsWaitingTasks)
	{
		int32 Runs = 0;
		AsyncTask(ENamedThreads::GameThread, [&Runs]() { ++Runs; });
		Queue.Reset();
		EXPECT_EQ(Queue.ProcessTasks(), 0);
		EXPECT_EQ(Runs, 0);
	}

	TEST_F(GameThreadQueueTest, TheMainThreadIsTheGameThread)
	{
		EXPECT_TRUE(IsInGameThread());
		// Starts as true so that only the other thread's answer can turn it false; the join makes
		// that write visible here.
		bool bOtherIsGame = true;
		std::thread Other([&bOtherIsGame]() { bOtherIsGame = IsInGameThread(); });
		Other.join();
		EXPECT_FALSE(bOtherIsGame);
	}

	TEST_F(GameThreadQueueTest, TasksPostedFromOtherThreadsRunOnTheGameThreadInTheirOrder)
	{
		constexpr int32 NumThreads = 4;
		constexpr int32 PerThread = 500;
		std::vector<std::vector<int32>> Seen(NumThreads);
		std::atomic<int32> Run{0};
		// A plain bool is enough, as is Seen without a lock: the posters only pass references
		// along, and the tasks that write run on the draining thread.
		bool bAllOnGameThread = true;
		std::vector<std::thread> Posters;
		for (int32 T = 0; T < NumThreads; ++T)
		{
			Posters.emplace_back([T, &Seen, &Run, &bAllOnGameThread]()
				{
					for (int32 I = 0; I < PerThread; ++I)
					{
						AsyncTask(ENamedThreads::GameThread, [T, I, &Seen, &Run, &bAllOnGameThread]()
							{
								bAllOnGameThread = bAllOnGameThread && IsInGameThread();
								Seen[size_t(T)].push_back(I);
								Run.fetch_add(1);
							});
					}
				});
		}
		// The game thread drains while the posters are still posting, as the frame loop would.
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
		// The deadline turns a lost task into a failed count below instead of an endless loop.
		while (Run.load() < NumThreads * PerThread && std::chrono::steady_clock::now() < Deadline)
		{
			Queue.ProcessTasks();
			std::this_thread::yield();
		}
		for (std::thread& Poster : Posters)
		{
			Poster.join();
		}
		// Picks up whatever was posted between the last drain and the joins.
		Queue.ProcessTasks();

		EXPECT_EQ(Run.load(), NumThreads * PerThread);
		EXPECT_TRUE(bAllOnGameThread);
		// Order is promised per posting thread only; how the four threads interleave is left open.
		for (const std::vector<int32>& One : Seen)
		{
			ASSERT_EQ(One.size(), size_t(PerThread));
			for (int32 I = 0; I < PerThread; ++I)
			{
				EXPECT_EQ(One[size_t(I)], I);
			}
		}
	}
}
