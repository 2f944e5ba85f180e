/*
 * Checks which registered objects TickObjects calls, in what order and with what delta. An
 * FTestTickable is registered by being constructed and drops out when destroyed, and its Tick
 * appends "name:milliseconds" to the shared GTicks, which the fixture clears before each test.
 * UTickTestObject counts its ticks instead, to follow an object owned by the garbage collector.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Object/Object.h"
#include "Engine/Runtime/Tickable.h"

namespace
{
	std::vector<std::string> GTicks;

	class FTestTickable : public FTickableGameObject
	{
	public:
		explicit FTestTickable(std::string InName) : Name(std::move(InName)) {}

		void Tick(float DeltaTime) override
		{
			// Milliseconds are cut to a whole number, so the tests that read them use deltas such
			// as 0.125 s, which gives exactly 125.
			GTicks.push_back(Name + ":" + std::to_string(int32(DeltaTime * 1000.f)));
			if (OnTick)
			{
				// This stays the last step: the callback may destroy this very object, and no
				// member may be touched afterwards.
				OnTick();
			}
		}
		TStatId GetStatId() const override { RETURN_QUICK_DECLARE_CYCLE_STAT(FTestTickable, STATGROUP_Tickables); }
		bool IsTickable() const override { return bTickable; }
		bool IsTickableWhenPaused() const override { return bWhenPaused; }
		ETickableTickType GetTickableTickType() const override { return TickType; }

		std::string Name;
		std::function<void()> OnTick;
		bool bTickable = true;
		bool bWhenPaused = false;
		ETickableTickType TickType = ETickableTickType::Conditional;
	};

	class UTickTestObject : public UObject, public FTickableGameObject
	{
		AW_CLASS(UTickTestObject, UObject)
	public:
		int32 Ticks = 0;
		void Tick(float) override { ++Ticks; }
		TStatId GetStatId() const override { RETURN_QUICK_DECLARE_CYCLE_STAT(UTickTestObject, STATGROUP_Tickables); }
	};

	class TickableTest : public ::testing::Test
	{
	protected:
		void SetUp() override { GTicks.clear(); }
		void TearDown() override { FObjectSystem::CollectGarbage(); }
	};

	TEST_F(TickableTest, ObjectsTickInRegistrationOrderWithTheDelta)
	{
		FTestTickable A("a");
		FTestTickable B("b");
		{
			// Registered and destroyed before the first tick, so it must leave neither an entry
			// nor a gap in the order.
			FTestTickable Gone("gone");
		}
		FTestTickable C("c");
		EXPECT_TRUE(FTickableGameObject::IsRegistered(&B));
		FTickableGameObject::TickObjects(0.25f);
		EXPECT_EQ(GTicks, (std::vector<std::string>{"a:250", "b:250", "c:250"}));
	}

	TEST_F(TickableTest, ConditionsPauseAndTickTypes)
	{
		FTestTickable Normal("normal");
		FTestTickable Off("off");
		Off.bTickable = false;
		FTestTickable Always("always");
		Always.bTickable = false;
		// The tick type outranks IsTickable in both directions: this one ticks although bTickable
		// is false, and the Never one below does not although it is true.
		Always.TickType = ETickableTickType::Always;
		FTestTickable Never("never");
		Never.TickType = ETickableTickType::Never;
		FTestTickable Paused("paused");
		Paused.bWhenPaused = true;

		FTickableGameObject::TickObjects(0.5f, false);
		EXPECT_EQ(GTicks, (std::vector<std::string>{"normal:500", "always:500", "paused:500"}));
		GTicks.clear();
		// A pause outranks even the Always type: only the object that allows ticking while paused
		// is called.
		FTickableGameObject::TickObjects(0.5f, true);
		EXPECT_EQ(GTicks, (std::vector<std::string>{"paused:500"}));
	}

	TEST_F(TickableTest, AddingAndRemovingDuringTheTickIsSafe)
	{
		auto A = std::make_unique<FTestTickable>("a");
		auto B = std::make_unique<FTestTickable>("b");
		auto C = std::make_unique<FTestTickable>("c");
		std::unique_ptr<FTestTickable> Late;
		// b destroys c (not ticked any more), destroys itself, and creates a new object (first
		// ticked next frame).
		B->OnTick = [&]()
		{
			C.reset();
			Late = std::make_unique<FTestTickable>("late");
			B.reset();
		};
		// The pass runs a, then b, whose callback removes c before its turn. "late" is registered
		// during the pass and must wait for the next one.
		FTickableGameObject::TickObjects(0.125f);
		EXPECT_EQ(GTicks, (std::vector<std::string>{"a:125", "b:125"}));
		GTicks.clear();
		FTickableGameObject::TickObjects(0.125f);
		EXPECT_EQ(GTicks, (std::vector<std::string>{"a:125", "late:125"}));
		EXPECT_TRUE(FTickableGameObject::IsRegistered(Late.get()));
		// A lower bound, because objects from elsewhere, such as a class default object made by
		// another test, may be registered as well.
		EXPECT_GE(FTickableGameObject::GetNumTickableObjects(), 2);
	}

	TEST_F(TickableTest, ClassDefaultObjectsAndDestroyedObjectsDoNotTick)
	{
		UTickTestObject* Default = GetMutableDefault<UTickTestObject>();
		UTickTestObject* Live = NewObject<UTickTestObject>();
		UTickTestObject* Doomed = NewObject<UTickTestObject>();
		// The default object is registered like any other, so its zero count below comes from
		// being skipped in the tick.
		ASSERT_TRUE(FTickableGameObject::IsRegistered(Default));
		FTickableGameObject::TickObjects(0.1f);
		Doomed->MarkAsGarbage();
		FTickableGameObject::TickObjects(0.1f);
		EXPECT_EQ(Default->Ticks, 0);
		EXPECT_EQ(Live->Ticks, 2);
		// Doomed got the first tick only: marking it is enough to stop the second, before its
		// memory is freed.
		EXPECT_EQ(Doomed->Ticks, 1);
		// Freeing the memory unregisters it.
		FObjectSystem::CollectGarbage();
		FTickableGameObject::TickObjects(0.1f);
		EXPECT_EQ(Live->Ticks, 3);
	}
}
