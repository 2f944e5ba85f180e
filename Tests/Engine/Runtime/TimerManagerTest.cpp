/*
 * Drives a timer manager with hand-made ticks and compares which callbacks ran, and at what time.
 * The fixture holds one manager, and Record writes that manager's own time into Calls, so the wall
 * clock plays no part. A table of timelines covers when callbacks fire. The tests after it cover
 * handles, pausing, owners, calls made from inside a callback and bad input, and the last one
 * plays random operations against a simple model.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "Support/TestNames.h"
#include "Engine/Object/Object.h"
#include "Engine/Runtime/TimerManager.h"

namespace
{
	class UTimerTestOwner : public UObject
	{
		AW_CLASS(UTimerTestOwner, UObject)
	public:
		std::function<void()> OnFire;
		int32 Calls = 0;
		int32 PayloadSum = 0;

		void Fire()
		{
			// Counted before OnFire runs, so the call is on record even if OnFire clears the timer
			// or marks this owner as garbage.
			++Calls;
			if (OnFire)
			{
				OnFire();
			}
		}
		void FireWithPayload(int32 Value) { PayloadSum += Value; }
	};

	// The cases use binary fractions of a second, so every time below is exact.
	std::string Stamp(double Time)
	{
		char Buffer[32];
		// Four significant digits hold 0.3125 in full but would shorten 1.0625, so a new case
		// needs times that fit.
		std::snprintf(Buffer, sizeof(Buffer), "%.4g", Time);
		return Buffer;
	}

	// The members are public because the timeline table's lambdas, which stand outside the class,
	// set timers and record through a reference to the fixture.
	class TimerManagerTest : public ::testing::Test
	{
	public:
		void TearDown() override { FObjectSystem::CollectGarbage(); }

		// Records "label@time".
		void Record(const std::string& Label) { Calls.push_back(Label + "@" + Stamp(Timers.GetTime())); }
		// Records "label@time/elapsed" with the elapsed time the handle reports inside its callback.
		void RecordElapsed(const std::string& Label, const FTimerHandle& Handle)
		{
			// The handle comes by reference and is read when the callback runs, by which time
			// SetTimer has filled it in.
			Calls.push_back(Label + "@" + Stamp(Timers.GetTime()) + "/" + Stamp(Timers.GetTimerElapsed(Handle)));
		}

		void RunTicks(float DeltaTime, int32 Count)
		{
			for (int32 Index = 0; Index < Count; ++Index)
			{
				Timers.Tick(DeltaTime);
			}
		}

		FTimerManager Timers;
		std::vector<std::string> Calls;
		FTimerHandle A;
		FTimerHandle B;
		FTimerHandle C;
	};

	// ---- Timelines -----------------------------------------------------------------------------

	struct FTimeline
	{
		const char* Name;
		// Runs once, before the first tick, so the timers it sets start at time 0.
		std::function<void(TimerManagerTest&)> Setup;
		float DeltaTime;
		int32 Ticks;
		std::vector<std::string> Expected;
		// Placed last with a default so that only the row that turns catch-up off has to name it.
		bool bCatchUp = true;
	};

	// gtest finds this by its name and argument type; without it a failure would print the struct
	// as raw bytes.
	void PrintTo(const FTimeline& Case, std::ostream* Out) { *Out << Case.Name; }

	class TimerTimelineTest : public TimerManagerTest, public ::testing::WithParamInterface<FTimeline>
	{
	};

	TEST_P(TimerTimelineTest, CallbacksFireAtTheExpectedTimes)
	{
		const FTimeline& Case = GetParam();
		Timers.SetCatchUpEnabled(Case.bCatchUp);
		Case.Setup(*this);
		RunTicks(Case.DeltaTime, Case.Ticks);
		EXPECT_EQ(Calls, Case.Expected) << Case.Name;
	}

	// Each row gives the setup, the delta, the number of ticks and the expected calls. A first
	// delay of 0 is due at 0 but fires on the first tick, 0.0625, and the next calls keep to 0.25
	// and 0.5. With ticks of 0.375, the calls due at 0.5 and 0.75 both run at 0.75 and both report
	// 0.5: one period of 0.25 plus the 0.25 since the earliest missed due time.
	const FTimeline GTimelines[] = {
		{"looping: first call after one period",
			[](TimerManagerTest& T) { T.Timers.SetTimer(T.A, [&T]() { T.Record("a"); }, 0.25f, true); },
			1.f / 64.f, 48, {"a@0.25", "a@0.5", "a@0.75"}},
		{"looping with a separate first delay",
			[](TimerManagerTest& T) { T.Timers.SetTimer(T.A, [&T]() { T.Record("a"); }, 0.125f, true, 0.5f); },
			1.f / 16.f, 12, {"a@0.5", "a@0.625", "a@0.75"}},
		{"one-shot fires once",
			[](TimerManagerTest& T) { T.Timers.SetTimer(T.A, [&T]() { T.Record("a"); }, 0.5f, false); },
			0.125f, 16, {"a@0.5"}},
		{"first delay 0 fires on the next tick",
			[](TimerManagerTest& T) { T.Timers.SetTimer(T.A, [&T]() { T.Record("a"); }, 0.25f, true, 0.f); },
			1.f / 16.f, 8, {"a@0.0625", "a@0.25", "a@0.5"}},
		{"first delay 0 set inside a callback waits for the next tick",
			[](TimerManagerTest& T)
			{
				T.Timers.SetTimer(T.A, [&T]()
					{
						T.Record("a");
						// Already due when it is set at 0.25, yet it must wait one tick: 0.25 +
						// 0.0625 = 0.3125. Firing in the same pass would let a callback that sets
						// itself again loop forever.
						T.Timers.SetTimer(T.B, [&T]() { T.Record("b"); }, 1.f, false, 0.f);
					},
					0.25f, false);
			},
			1.f / 16.f, 8, {"a@0.25", "b@0.3125"}},
		{"next-tick timer set inside a callback",
			[](TimerManagerTest& T)
			{
				T.Timers.SetTimer(T.A, [&T]()
					{
						T.Record("a");
						T.Timers.SetTimerForNextTick([&T]() { T.Record("n"); });
					},
					0.25f, false);
			},
			1.f / 16.f, 8, {"a@0.25", "n@0.3125"}},
		{"catch-up: one call per missed period, elapsed includes the lateness",
			[](TimerManagerTest& T) { T.Timers.SetTimer(T.A, [&T]() { T.RecordElapsed("a", T.A); }, 0.25f, true); },
			1.f, 2, {"a@1/1", "a@1/1", "a@1/1", "a@1/1", "a@2/1", "a@2/1", "a@2/1", "a@2/1"}},
		{"catch-up off: one call per tick, still on the grid",
			[](TimerManagerTest& T) { T.Timers.SetTimer(T.A, [&T]() { T.RecordElapsed("a", T.A); }, 0.25f, true); },
			1.f, 2, {"a@1/1", "a@2/1"}, false},
		{"once per frame per timer",
			[](TimerManagerTest& T)
			{
				FTimerManagerTimerParameters Params;
				Params.bLoop = true;
				// Each tick of 1 s covers four periods, but this timer is called once per tick
				// although the manager's catch-up is on.
				Params.bMaxOncePerFrame = true;
				T.Timers.SetTimer(T.A, [&T]() { T.Record("a"); }, 0.25f, Params);
			},
			1.f, 2, {"a@1", "a@2"}},
		{"elapsed while firing is one period plus the lateness",
			[](TimerManagerTest& T) { T.Timers.SetTimer(T.A, [&T]() { T.RecordElapsed("a", T.A); }, 0.25f, true); },
			0.375f, 3, {"a@0.375/0.375", "a@0.75/0.5", "a@0.75/0.5", "a@1.125/0.375"}},
		{"replace inside its own callback",
			[](TimerManagerTest& T)
			{
				T.Timers.SetTimer(T.A, [&T]()
					{
						T.Record("old");
						// The new timer counts from the moment of replacement: 0.25 + 0.5 = 0.75.
						// The old loop must not go on beside it.
						T.Timers.SetTimer(T.A, [&T]() { T.Record("new"); }, 0.5f, true);
					},
					0.25f, true);
			},
			1.f / 16.f, 24, {"old@0.25", "new@0.75", "new@1.25"}},
		{"replace inside its own callback stops its catch-up calls",
			[](TimerManagerTest& T)
			{
				T.Timers.SetTimer(T.A, [&T]()
					{
						T.Record("old");
						// The old timer still had three of its four calls to make in this tick,
						// and replacing it drops them. The new one is due at 1.5 and fires at the
						// tick that reaches 2.
						T.Timers.SetTimer(T.A, [&T]() { T.Record("new"); }, 0.5f, false);
					},
					0.25f, true);
			},
			1.f, 2, {"old@1", "new@2"}},
		{"clear inside its own callback",
			[](TimerManagerTest& T)
			{
				T.Timers.SetTimer(T.A, [&T]()
					{
						T.Record("a");
						// The size is checked after recording, so the timer clears itself in its
						// second call.
						if (T.Calls.size() == 2)
						{
							T.Timers.ClearTimer(T.A);
						}
					},
					0.25f, true);
			},
			0.125f, 16, {"a@0.25", "a@0.5"}},
		{"a callback clears another timer due in the same tick",
			[](TimerManagerTest& T)
			{
				// Both are due at 0.25 and A was set first, so A runs first and removes B before
				// its turn in the same pass.
				T.Timers.SetTimer(T.A, [&T]()
					{
						T.Record("a");
						T.Timers.ClearTimer(T.B);
					},
					0.25f, false);
				T.Timers.SetTimer(T.B, [&T]() { T.Record("b"); }, 0.25f, false);
			},
			0.25f, 4, {"a@0.25"}},
		{"due together: earlier expiry first, then the order they were set",
			[](TimerManagerTest& T)
			{
				// The timer with the latest expiry is set first, so the expected order holds only
				// if expiry counts before the order of setting. All three show time 1 because a
				// single tick covers them.
				T.Timers.SetTimer(T.C, [&T]() { T.Record("late"); }, 0.5f, false);
				T.Timers.SetTimer(T.A, [&T]() { T.Record("second"); }, 0.25f, false);
				T.Timers.SetTimer(T.B, [&T]() { T.Record("third"); }, 0.25f, false);
			},
			1.f, 1, {"second@1", "third@1", "late@1"}},
		{"hold-to-repeat: a first delay, then a shorter period",
			[](TimerManagerTest& T) { T.Timers.SetTimer(T.A, [&T]() { T.Record("r"); }, 0.125f, true, 0.25f); },
			1.f / 32.f, 16, {"r@0.25", "r@0.375", "r@0.5"}},
	};

	// gtest accepts only letters, digits and underscores in these names and needs them unique, so
	// the spaced row names go through CaseName.
	INSTANTIATE_TEST_SUITE_P(Timelines, TimerTimelineTest, ::testing::ValuesIn(GTimelines),
		[](const ::testing::TestParamInfo<FTimeline>& Info) { return AwTest::CaseName(Info.param.Name); });

	// ---- Queries, pause, owners ----------------------------------------------------------------

	TEST_F(TimerManagerTest, QueriesFollowTheTimerThroughItsLife)
	{
		Timers.SetTimer(A, [this]() { Record("a"); }, 1.f, false);
		EXPECT_TRUE(A.IsValid());
		EXPECT_TRUE(Timers.TimerExists(A));
		EXPECT_TRUE(Timers.IsTimerActive(A));
		EXPECT_FALSE(Timers.IsTimerPaused(A));
		EXPECT_FLOAT_EQ(Timers.GetTimerRate(A), 1.f);
		RunTicks(0.25f, 1);
		EXPECT_FLOAT_EQ(Timers.GetTimerElapsed(A), 0.25f);
		EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(A), 0.75f);

		Timers.PauseTimer(A);
		EXPECT_TRUE(Timers.IsTimerPaused(A));
		EXPECT_FALSE(Timers.IsTimerActive(A));
		// Two seconds pass while the timer is paused, and neither its remaining nor its elapsed
		// time may move.
		RunTicks(0.25f, 8);
		EXPECT_TRUE(Calls.empty());
		EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(A), 0.75f);
		EXPECT_FLOAT_EQ(Timers.GetTimerElapsed(A), 0.25f);

		Timers.UnPauseTimer(A);
		RunTicks(0.25f, 3);
		// The time adds up to 0.25 before the pause, 2 during it and the remaining 0.75 after it.
		EXPECT_EQ(Calls, (std::vector<std::string>{"a@3"}));
		// A one-shot timer is gone after its call.
		EXPECT_FALSE(Timers.TimerExists(A));
		// A handle without a timer answers -1, which cannot be mistaken for a real rate or time.
		EXPECT_FLOAT_EQ(Timers.GetTimerRate(A), -1.f);
		EXPECT_FLOAT_EQ(Timers.GetTimerElapsed(A), -1.f);
		EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(A), -1.f);
		EXPECT_EQ(Timers.GetNumTimers(), 0);
	}

	TEST_F(TimerManagerTest, ClearTimerInvalidatesTheHandleAndRateZeroSetsNothing)
	{
		Timers.SetTimer(A, [this]() { Record("a"); }, 0.5f, true);
		// ClearTimer resets only the handle passed to it, so a copy keeps its old value and must
		// be recognised as stale.
		FTimerHandle Copy = A;
		Timers.ClearTimer(A);
		EXPECT_FALSE(A.IsValid());
		EXPECT_FALSE(Timers.TimerExists(Copy));

		Timers.SetTimer(A, [this]() { Record("a"); }, 0.5f, true);
		// A rate of 0 sets no new timer but still removes the one the handle had: neither "a" nor
		// "b" may fire below. NaN is treated the same way.
		Timers.SetTimer(A, [this]() { Record("b"); }, 0.f, true);
		EXPECT_FALSE(A.IsValid());
		Timers.SetTimer(A, [this]() { Record("c"); }, std::numeric_limits<float>::quiet_NaN(), true);
		EXPECT_FALSE(A.IsValid());
		RunTicks(0.5f, 4);
		EXPECT_TRUE(Calls.empty());
		EXPECT_EQ(Timers.GetNumTimers(), 0);
		// Clearing an invalid or stale handle is harmless.
		Timers.ClearTimer(Copy);
		Timers.ClearTimer(A);
	}

	TEST_F(TimerManagerTest, StartingALoopingTimerTwiceOnOneHandleKeepsOneTimer)
	{
		UTimerTestOwner* Owner = NewObject<UTimerTestOwner>();
		Timers.SetTimer(A, Owner, &UTimerTestOwner::Fire, 300.f, true, 300.f);
		const FTimerHandle First = A;
		Timers.SetTimer(A, Owner, &UTimerTestOwner::Fire, 300.f, true, 300.f);
		// Setting again gives a new handle value, so a copy of the old one cannot reach the new
		// timer.
		EXPECT_NE(A, First);
		EXPECT_FALSE(Timers.TimerExists(First));
		EXPECT_EQ(Timers.GetNumTimers(), 1);
		RunTicks(1.f, 600);
		// 600 ticks of 1 s reach 300 and 600, hence two calls; had the first timer lived on there
		// would be four.
		EXPECT_EQ(Owner->Calls, 2);
	}

	TEST_F(TimerManagerTest, ClearAllTimersForObjectTakesOnlyThatObjectsTimers)
	{
		UTimerTestOwner* Mine = NewObject<UTimerTestOwner>();
		UTimerTestOwner* Other = NewObject<UTimerTestOwner>();
		FTimerHandle H1, H2, H3, H4, H5;
		// The method, the delegate with a payload and the weak lambda must all be filed under
		// their owner, as the clearing goes by object and not by handle. H5 has no owner.
		Timers.SetTimer(H1, Mine, &UTimerTestOwner::Fire, 0.25f, true);
		Timers.SetTimer(H2, FTimerDelegate::CreateUObject(Mine, &UTimerTestOwner::FireWithPayload, 5), 0.25f, true);
		Timers.SetTimer(H3, FTimerDelegate::CreateWeakLambda(Mine, [this]() { Record("mine-lambda"); }), 0.25f, false);
		Timers.SetTimer(H4, Other, &UTimerTestOwner::Fire, 0.25f, true);
		Timers.SetTimer(H5, [this]() { Record("free"); }, 0.25f, false);

		Timers.ClearAllTimersForObject(Mine);
		// A null object must not match the timers that have no owner, or H5 would go too.
		Timers.ClearAllTimersForObject(nullptr);
		EXPECT_FALSE(Timers.TimerExists(H1));
		EXPECT_FALSE(Timers.TimerExists(H2));
		EXPECT_FALSE(Timers.TimerExists(H3));
		EXPECT_TRUE(Timers.TimerExists(H4));
		EXPECT_TRUE(Timers.TimerExists(H5));
		RunTicks(0.25f, 2);
		EXPECT_EQ(Mine->Calls, 0);
		EXPECT_EQ(Mine->PayloadSum, 0);
		EXPECT_EQ(Other->Calls, 2);
		EXPECT_EQ(Calls, (std::vector<std::string>{"free@0.25"}));
	}

	// Owners come and go in rounds (a pooled actor's life span is set and cleared on every take):
	// each round's timers must be filed under that round's owner only, also once more owners went
	// than the manager keeps spare entries for.
	TEST_F(TimerManagerTest, ClearAllTimersForObjectFollowsOwnersThatComeAndGo)
	{
		std::vector<UTimerTestOwner*> Owners;
		for (int32 I = 0; I < 100; ++I)
		{
			Owners.push_back(NewObject<UTimerTestOwner>());
		}
		std::vector<FTimerHandle> Handles(Owners.size());
		for (size_t I = 0; I < Owners.size(); ++I)
		{
			Timers.SetTimer(Handles[I], Owners[I], &UTimerTestOwner::Fire, 0.25f, true);
		}
		for (FTimerHandle& Handle : Handles)
		{
			// Leaves every owner without a timer, so that the manager can reuse what it kept for
			// them.
			Timers.ClearTimer(Handle);
		}
		// The next owners take over the entries the first ones left; the first ones have none.
		for (size_t I = 0; I < Owners.size(); I += 2)
		{
			// Pairs the handle at an even index with the owner after it: handle 0 with owner 1,
			// handle 2 with owner 3. The even-numbered owners have no timers in this round.
			Timers.SetTimer(Handles[I], Owners[(I + 1) % Owners.size()], &UTimerTestOwner::Fire, 0.25f, true);
		}
		for (size_t I = 0; I < Owners.size(); I += 2)
		{
			// This owner had a timer in the first round only. If its old entry were still tied to
			// it, clearing it would wrongly take its neighbour's timer.
			Timers.ClearAllTimersForObject(Owners[I]);
			EXPECT_TRUE(Timers.TimerExists(Handles[I])) << I;
		}
		for (size_t I = 0; I < Owners.size(); I += 2)
		{
			// The real owner's clearing must find the timer, which shows that the reused entry was
			// filed under the new owner.
			Timers.ClearAllTimersForObject(Owners[I + 1]);
			EXPECT_FALSE(Timers.TimerExists(Handles[I])) << I;
		}
		EXPECT_EQ(Timers.GetNumTimers(), 0);
		// A fresh round after all that still fires and clears as one.
		Timers.SetTimer(A, Owners[0], &UTimerTestOwner::Fire, 0.25f, true);
		Timers.SetTimer(Handles[1], Owners[0], &UTimerTestOwner::Fire, 0.25f, false);
		RunTicks(0.25f, 1);
		// One call from the looping timer and one from the one-shot. Only the looping one is left
		// for the clearing that follows.
		EXPECT_EQ(Owners[0]->Calls, 2);
		Timers.ClearAllTimersForObject(Owners[0]);
		EXPECT_EQ(Timers.GetNumTimers(), 0);
	}

	TEST_F(TimerManagerTest, ClearAllTimersForObjectFromInsideItsOwnCallback)
	{
		UTimerTestOwner* Owner = NewObject<UTimerTestOwner>();
		FTimerHandle Other;
		Owner->OnFire = [this, Owner]() { Timers.ClearAllTimersForObject(Owner); };
		Timers.SetTimer(A, Owner, &UTimerTestOwner::Fire, 0.25f, true);
		Timers.SetTimer(Other, Owner, &UTimerTestOwner::Fire, 0.25f, true);
		// Both are due in this tick with four periods each; the first call clears everything.
		RunTicks(1.f, 2);
		// One call out of eight: the clearing has to stop both the other timer and the remaining
		// catch-up calls of the timer that is running.
		EXPECT_EQ(Owner->Calls, 1);
		EXPECT_EQ(Timers.GetNumTimers(), 0);
	}

	TEST_F(TimerManagerTest, ATimerOfADestroyedOwnerIsDroppedSilently)
	{
		UTimerTestOwner* Owner = NewObject<UTimerTestOwner>();
		FTimerHandle Weak;
		Timers.SetTimer(A, Owner, &UTimerTestOwner::Fire, 0.25f, true);
		Timers.SetTimer(Weak, FTimerDelegate::CreateWeakLambda(Owner, [this]() { Record("weak"); }), 0.25f, true);
		RunTicks(0.25f, 1);
		EXPECT_EQ(Owner->Calls, 1);

		Owner->MarkAsGarbage();
		// The queries report the timer as gone as soon as its owner is marked; its entry is only
		// dropped by the tick below.
		EXPECT_FALSE(Timers.TimerExists(A));
		EXPECT_FALSE(Timers.IsTimerActive(A));
		EXPECT_FLOAT_EQ(Timers.GetTimerElapsed(A), -1.f);
		RunTicks(0.25f, 1);
		EXPECT_EQ(Timers.GetNumTimers(), 0);
		FObjectSystem::CollectGarbage();
		RunTicks(0.25f, 4);
		// The weak lambda ran once, while its owner was alive. The ticks after the collection
		// check that nothing still refers to the freed object.
		EXPECT_EQ(Calls, (std::vector<std::string>{"weak@0.25"}));
	}

	TEST_F(TimerManagerTest, AnOwnerDestroyedByItsOwnCallbackStopsTheCatchUp)
	{
		UTimerTestOwner* Owner = NewObject<UTimerTestOwner>();
		Owner->OnFire = [Owner]() { Owner->MarkAsGarbage(); };
		Timers.SetTimer(A, Owner, &UTimerTestOwner::Fire, 0.25f, true);
		RunTicks(1.f, 1);
		// The tick covers four periods, so the owner has to be checked again before each catch-up
		// call and not just once per tick.
		EXPECT_EQ(Owner->Calls, 1);
		EXPECT_EQ(Timers.GetNumTimers(), 0);
	}

	TEST_F(TimerManagerTest, PausingInsideTheCallbackKeepsTheNextPeriod)
	{
		Timers.SetTimer(A, [this]()
			{
				Record("a");
				Timers.PauseTimer(A);
			},
			0.25f, true);
		RunTicks(0.125f, 2);
		EXPECT_TRUE(Timers.IsTimerPaused(A));
		// The next period had already begun when the callback paused the timer, so a full 0.25 is
		// kept. Unpaused at 0.75, it fires at 1.
		EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(A), 0.25f);
		RunTicks(0.125f, 4);
		Timers.UnPauseTimer(A);
		RunTicks(0.125f, 2);
		EXPECT_EQ(Calls, (std::vector<std::string>{"a@0.25", "a@1"}));
	}

	TEST_F(TimerManagerTest, TimersSetDuringATickArePendingUntilThePassEnds)
	{
		bool bWasPending = false;
		Timers.SetTimer(A, [this, &bWasPending]()
			{
				Timers.SetTimer(B, [this]() { Record("b"); }, 0.25f, false);
				// Both must hold at once: a timer set during the pass counts as active although it
				// is not yet in the schedule.
				bWasPending = Timers.IsTimerPending(B) && Timers.IsTimerActive(B) && Timers.IsInsideTick();
				EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(B), 0.25f);
				// A nested tick does nothing.
				Timers.Tick(10.f);
			},
			0.25f, false);
		RunTicks(0.25f, 3);
		EXPECT_TRUE(bWasPending);
		EXPECT_EQ(Calls, (std::vector<std::string>{"b@0.5"}));
		// Three ticks of 0.25 and nothing more: the nested tick of 10 s must not have moved the
		// time.
		EXPECT_DOUBLE_EQ(Timers.GetTime(), 0.75);
	}

	TEST_F(TimerManagerTest, TimerWithoutCallbackMeasuresTime)
	{
		Timers.SetTimer(A, 1.f, true);
		RunTicks(0.25f, 7);
		EXPECT_TRUE(Timers.TimerExists(A));
		// Seven ticks make 1.75 s. The loop restarted at 1, which leaves 0.75, so the timer keeps
		// its periods even with nothing to call.
		EXPECT_FLOAT_EQ(Timers.GetTimerElapsed(A), 0.75f);
		// A delegate that was never bound is dropped when it comes due.
		Timers.SetTimer(B, FTimerDelegate(), 0.25f, true);
		RunTicks(0.25f, 1);
		// Unlike A, which was set without any callback, B was given an unbound delegate, so it
		// does not stay even though it loops.
		EXPECT_FALSE(Timers.TimerExists(B));
	}

	TEST_F(TimerManagerTest, BadDeltaTimesDoNotMoveTime)
	{
		Timers.SetTimer(A, [this]() { Record("a"); }, 0.5f, false);
		// A negative, NaN or infinite delta is ignored as a whole. Adding NaN or infinity to the
		// time would spoil each later comparison with an expiry.
		Timers.Tick(-1.f);
		Timers.Tick(std::numeric_limits<float>::quiet_NaN());
		Timers.Tick(std::numeric_limits<float>::infinity());
		EXPECT_DOUBLE_EQ(Timers.GetTime(), 0.0);
		// A delta of 0 is valid but brings no timer closer.
		Timers.Tick(0.f);
		EXPECT_TRUE(Calls.empty());
		Timers.Tick(0.5f);
		EXPECT_EQ(Calls, (std::vector<std::string>{"a@0.5"}));
	}

	TEST_F(TimerManagerTest, AHandleOfAnotherManagerNamesNothingHere)
	{
		FTimerManager Other;
		FTimerHandle Foreign;
		Other.SetTimer(Foreign, [this]() { Record("other"); }, 0.25f, false);
		// Each manager has set exactly one timer by now, so handles numbered per manager would be
		// equal and the checks below would fail.
		Timers.SetTimer(A, [this]() { Record("a"); }, 0.25f, false);
		EXPECT_FALSE(Timers.TimerExists(Foreign));
		Timers.ClearTimer(Foreign);
		EXPECT_TRUE(Timers.TimerExists(A));
		EXPECT_TRUE(Other.TimerExists(Other.SetTimerForNextTick([]() {})));
	}

	TEST_F(TimerManagerTest, ManyTimersFireInExpiryOrder)
	{
		// Exercises the schedule with interleaved sets and clears.
		std::vector<FTimerHandle> Handles(200);
		std::vector<int32> Fired;
		for (int32 Index = 0; Index < 200; ++Index)
		{
			// 37 and 200 share no factor, so the 200 delays are all different and run from 1/64 to
			// 200/64 s in mixed order: index 0 gets 1/64 and index 1 gets 38/64.
			const float Delay = float((Index * 37) % 200 + 1) / 64.f;
			Timers.SetTimer(Handles[size_t(Index)], [&Fired, Index]() { Fired.push_back(Index); }, Delay, false);
		}
		// Removes the indices 0, 3 up to 198, which are 67 timers and leave 133.
		for (int32 Index = 0; Index < 200; Index += 3)
		{
			Timers.ClearTimer(Handles[size_t(Index)]);
		}
		// The longest delay ends at tick 200, and one more tick shows that nothing is left over.
		RunTicks(1.f / 64.f, 201);
		ASSERT_EQ(Fired.size(), 133u);
		for (size_t Index = 1; Index < Fired.size(); ++Index)
		{
			// The delays are distinct, so a strict comparison also catches a timer that fired
			// twice.
			EXPECT_LT((Fired[Index - 1] * 37) % 200, (Fired[Index] * 37) % 200);
			EXPECT_NE(Fired[Index] % 3, 0);
		}
	}

	TEST_F(TimerManagerTest, RandomSetsClearsAndPausesKeepTheFiringOrder)
	{
		// A plain model of one-shot timers: each fires once, at the first tick whose time reaches its
		// expiry; timers due in one tick fire by (expiry, order set).
		struct FModelTimer
		{
			double Expire = 0.0;
			int32 Order = 0;
			bool bPaused = false;
			double Remaining = 0.0;
		};
		// The seed is fixed and the generator's sequence is set by the standard, so a failing step
		// can be reproduced.
		std::mt19937 Random(1234);
		std::map<int32, FModelTimer> Model;
		std::map<int32, FTimerHandle> Handles;
		std::vector<int32> Fired;
		std::vector<int32> Expected;
		int32 NextId = 0;
		double Now = 0.0;

		for (int32 Step = 0; Step < 3000; ++Step)
		{
			// Of ten rolls, 0 to 3 set a timer, 4 and 5 clear one, 6 pauses, 7 resumes, and 8 and
			// 9 tick. With no timer in the model it sets one whatever the roll, since there is
			// nothing to pick from.
			const uint32 Roll = Random() % 10;
			if (Roll < 4 || Model.empty())
			{
				const int32 Id = NextId++;
				// Delays are whole 64ths from 1/64 to 1 s and each tick is 1/64 s, so the model's
				// doubles and the manager's times agree exactly.
				const float Delay = float(Random() % 64 + 1) / 64.f;
				Timers.SetTimer(Handles[Id], [&Fired, Id]() { Fired.push_back(Id); }, Delay, false);
				Model[Id] = FModelTimer{Now + Delay, Id, false, 0.0};
				continue;
			}
			auto It = Model.begin();
			std::advance(It, std::ptrdiff_t(Random() % Model.size()));
			const int32 Id = It->first;
			FModelTimer& M = It->second;
			if (Roll < 6)
			{
				Timers.ClearTimer(Handles[Id]);
				Model.erase(It);
			}
			else if (Roll < 7)
			{
				Timers.PauseTimer(Handles[Id]);
				// Pausing twice must not compute Remaining again: Now has moved on while Expire is
				// still the old one, so the second result would be too small.
				if (!M.bPaused)
				{
					M.bPaused = true;
					M.Remaining = M.Expire - Now;
				}
			}
			else if (Roll < 8)
			{
				Timers.UnPauseTimer(Handles[Id]);
				if (M.bPaused)
				{
					M.bPaused = false;
					// Only the expiry moves. Order stays as it was, so a resumed timer that ties
					// with another still ranks by when it was first set.
					M.Expire = Now + M.Remaining;
				}
			}
			else
			{
				Now += 1.0 / 64.0;
				Timers.Tick(1.f / 64.f);
				// The due timers are collected first and erased in a later loop, because erasing
				// inside the walk would invalidate the iterator in use.
				std::vector<std::pair<std::pair<double, int32>, int32>> Due;
				for (const auto& [DueId, Timer] : Model)
				{
					if (!Timer.bPaused && Timer.Expire <= Now)
					{
						Due.push_back({{Timer.Expire, Timer.Order}, DueId});
					}
				}
				// Pairs compare from left to right, so this sorts by expiry and then by the order
				// set, the same rule the manager must follow.
				std::sort(Due.begin(), Due.end());
				for (const auto& Entry : Due)
				{
					Expected.push_back(Entry.second);
					Model.erase(Entry.second);
				}
				// The whole history is compared after every tick, so the test stops at the first
				// step that differs.
				ASSERT_EQ(Fired, Expected) << "step " << Step;
			}
		}
		// Guards against a run that passes merely because hardly any timer came due.
		EXPECT_GT(Fired.size(), 100u);
		// Paused timers are still in the model, so the manager has to count them as well.
		EXPECT_EQ(Timers.GetNumTimers(), int32(Model.size()));
	}
}
