/*
 * Checks how a subsystem collection creates, orders, looks up and destroys its subsystems. The
 * test subsystems append a line to a shared trace when they are initialised and deinitialised, and
 * the tests compare that trace with the expected order. The trace, the creation order and Alpha's
 * dependency switch are static, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include "Engine/Framework/Subsystem.h"
#include "Engine/Framework/FrameworkTestTypes.h"

namespace
{
	class SubsystemTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			FrameworkTrace().Empty();
			UFrameworkSubsystemAlpha::bNeedsGamma = false;
			Outer = NewObject<UFrameworkTestGameInstance>(nullptr, FName(TEXT("SubsystemOuter")));
		}
		void TearDown() override
		{
			// An empty list restores ordering by name for the next test. The subsystems have Outer
			// as their outer, so the collection is shut down before Outer is marked.
			FSubsystemCollectionBase::SetCreationOrder({});
			Collection.Deinitialize();
			Outer->MarkAsGarbage();
			FObjectSystem::CollectGarbage();
		}

		UFrameworkTestGameInstance* Outer = nullptr;
		FSubsystemCollection<UGameInstanceSubsystem> Collection;
	};
}

TEST_F(SubsystemTest, ListedClassesComeFirstInListOrderAndTheRestByName)
{
	// Names match with or without the U prefix, and an unknown name is passed over. Beta is not
	// listed, so it follows the listed two.
	FSubsystemCollectionBase::SetCreationOrder({TEXT("FrameworkSubsystemGamma"), TEXT("UFrameworkSubsystemAlpha"), TEXT("NoSuchClass")});
	Collection.Initialize(Outer);
	EXPECT_EQ(FrameworkTrace(), (TArray<FString>{TEXT("Init Gamma"), TEXT("Init Alpha"), TEXT("Init Beta")}));

	const TArray<UGameInstanceSubsystem*> All = Collection.GetSubsystemArray<UGameInstanceSubsystem>();
	ASSERT_EQ(All.Num(), 3);
	EXPECT_TRUE(All[0]->IsA<UFrameworkSubsystemGamma>());
	EXPECT_TRUE(All[1]->IsA<UFrameworkSubsystemAlpha>());
	EXPECT_EQ(All[0]->GetOuter(), Outer);
	// This class is not among the three created, so the lookup gives null.
	EXPECT_EQ(Collection.GetSubsystem<UFrameworkSubsystemDeclines>(), nullptr);
	EXPECT_EQ(Collection.GetSubsystem<UFrameworkSubsystemBeta>(), All[2]);
}

TEST_F(SubsystemTest, WithoutAListTheOrderIsByClassName)
{
	Collection.Initialize(Outer);
	EXPECT_EQ(FrameworkTrace(), (TArray<FString>{TEXT("Init Alpha"), TEXT("Init Beta"), TEXT("Init Gamma")}));
}

TEST_F(SubsystemTest, DependencyIsInitialisedFirstAndOnlyOnce)
{
	// By name Alpha would start first, but it now pulls Gamma in before its own line is traced.
	// When Gamma's turn comes it already exists and is not made again.
	UFrameworkSubsystemAlpha::bNeedsGamma = true;
	Collection.Initialize(Outer);
	EXPECT_EQ(FrameworkTrace(), (TArray<FString>{TEXT("Init Gamma"), TEXT("Init Alpha"), TEXT("Init Beta")}));
	EXPECT_EQ(Collection.GetSubsystemArray<UFrameworkSubsystemGamma>().Num(), 1);
}

TEST_F(SubsystemTest, DeinitialiseRunsNewestFirstAndDestroysTheSubsystems)
{
	Collection.Initialize(Outer);
	TWeakObjectPtr<UFrameworkSubsystemAlpha> Alpha = Collection.GetSubsystem<UFrameworkSubsystemAlpha>();
	ASSERT_TRUE(Alpha.IsValid());
	FrameworkTrace().Empty();

	Collection.Deinitialize();
	EXPECT_EQ(FrameworkTrace(), (TArray<FString>{TEXT("Deinit Gamma"), TEXT("Deinit Beta"), TEXT("Deinit Alpha")}));
	// The weak pointer is dead as soon as Deinitialize returns, with no collection requested here.
	EXPECT_FALSE(Alpha.IsValid());
	EXPECT_FALSE(Collection.IsInitialized());
	EXPECT_TRUE(Collection.GetSubsystemArray<UGameInstanceSubsystem>().IsEmpty());

	// Initialised again, every subsystem is a new object.
	Collection.Initialize(Outer);
	UFrameworkSubsystemAlpha* Again = Collection.GetSubsystem<UFrameworkSubsystemAlpha>();
	ASSERT_NE(Again, nullptr);
	// The old weak pointer must not come to resolve to the replacement.
	EXPECT_FALSE(Alpha.IsValid());
	EXPECT_NE(TWeakObjectPtr<UFrameworkSubsystemAlpha>(Again), Alpha);
}

TEST_F(SubsystemTest, InitialiseTwiceMakesNothingMore)
{
	Collection.Initialize(Outer);
	Collection.Initialize(Outer);
	EXPECT_EQ(Collection.GetSubsystemArray<UGameInstanceSubsystem>().Num(), 3);
	// A second pass would have traced six lines.
	EXPECT_EQ(FrameworkTrace().Num(), 3);
}
