/*
 * Boots a small world from a map of navigation polygons and checks projection, path search, random
 * points, wall distances and the following of a found path. The ring makes paths bend round its
 * hole, and the unconnected island gives a goal that lies on the area but cannot be reached. Query
 * tests ask the navigation system directly. Movement tests hand one of its paths to the path
 * following component, which drives a walker through requested velocities while the harness runs
 * frames. The map has to be added before the harness boots, and the component needs its movement
 * component before a move is requested.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Navigation/NavMovementComponent.h"
#include "Engine/Navigation/NavigationSystem.h"
#include "Engine/Navigation/PathFollowingComponent.h"
#include "Engine/Physics/PrimitiveComponent.h"

namespace
{
	// A ring of eight squares round a hole (x and y in [-150, 150]), and an island far away:
	//   NW N NE
	//   W  .  E
	//   SW S SE
	const char* const RingMap = R"({"Actors": [
		{"Class": "StaticFloor", "Name": "Floor", "Location": [0, 0, 0]},
		{"Class": "NavMeshPolygon", "Name": "SW", "Location": [0, 0, 0], "Points": [[-1000, -1000, 0], [-150, -1000, 0], [-150, -150, 0], [-1000, -150, 0]]},
		{"Class": "NavMeshPolygon", "Name": "W", "Location": [0, 0, 0], "Points": [[-1000, -150, 0], [-150, -150, 0], [-150, 150, 0], [-1000, 150, 0]]},
		{"Class": "NavMeshPolygon", "Name": "NW", "Location": [0, 0, 0], "Points": [[-1000, 150, 0], [-150, 150, 0], [-150, 1000, 0], [-1000, 1000, 0]]},
		{"Class": "NavMeshPolygon", "Name": "S", "Location": [0, 0, 0], "Points": [[-150, -1000, 0], [150, -1000, 0], [150, -150, 0], [-150, -150, 0]]},
		{"Class": "NavMeshPolygon", "Name": "N", "Location": [0, 0, 0], "Points": [[-150, 150, 0], [150, 150, 0], [150, 1000, 0], [-150, 1000, 0]]},
		{"Class": "NavMeshPolygon", "Name": "SE", "Location": [0, 0, 0], "Points": [[150, -1000, 0], [1000, -1000, 0], [1000, -150, 0], [150, -150, 0]]},
		{"Class": "NavMeshPolygon", "Name": "E", "Location": [0, 0, 0], "Points": [[150, -150, 0], [1000, -150, 0], [1000, 150, 0], [150, 150, 0]]},
		{"Class": "NavMeshPolygon", "Name": "NE", "Location": [0, 0, 0], "Points": [[150, 150, 0], [1000, 150, 0], [1000, 1000, 0], [150, 1000, 0]]},
		{"Class": "NavMeshPolygon", "Name": "Island", "Location": [5000, 0, 0], "Extent": [200, 200, 0]},
		{"Class": "NavMeshPolygon", "Name": "Sliver", "Location": [0, 5000, 0], "Points": [[0, 0, 0], [0, 0, 0], [100, 0, 0], [100, 0, 0]]},
		{"Class": "NavMeshPolygon", "Name": "Bent", "Location": [0, 7000, 0], "Points": [[0, 0, 0], [100, 0, 0], [50, 20, 0], [100, 100, 0], [0, 100, 0]]},
		{"Class": "NavMeshPolygon", "Name": "Repeated", "Location": [0, -5000, 0], "Points": [[0, 0, 0], [100, 0, 0], [100, 0, 0], [100, 100, 0], [0, 100, 0]]}]})";

	class NavigationTest : public ::testing::Test
	{
	protected:
		// The order matters: the map is registered, Boot brings up the world with it, and only
		// then can the world and its navigation system be fetched. A failed assert here skips the
		// test body.
		void SetUp() override
		{
			Harness.AddMap(TEXT("Login"), TEXT(RingMap));
			ASSERT_TRUE(Harness.Boot());
			World = Harness.GetWorld();
			Nav = UNavigationSystemV1::GetCurrent(World);
			ASSERT_NE(Nav, nullptr);
		}

		// Held by value, so each test boots its own world, and random seeds and spawned actors do
		// not carry over. World and Nav are plain pointers obtained through it and stay null until
		// SetUp has booted.
		FEngineTestHarness Harness;
		UWorld* World = nullptr;
		UNavigationSystemV1* Nav = nullptr;
	};

	// A mover that walks its root straight at the requested velocity (no collision): enough to see
	// path following work on its own.
	class UTestWalker : public UNavMovementComponent
	{
		AW_CLASS(UTestWalker, UNavMovementComponent)

	public:
		// In units per second, since the tick multiplies the velocity by the frame's seconds. The
		// waiting times in the tests depend on it.
		float GetMaxSpeed() const override { return 400.0f; }
		void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override
		{
			if (bHasRequestedVelocity && UpdatedComponent.Get())
			{
				UpdatedComponent->SetWorldLocation(UpdatedComponent->GetComponentLocation() + RequestedVelocity * double(DeltaTime));
			}
			// A request lasts for one tick only. Without this reset the walker would keep its last
			// velocity when path following stops asking, and would drift on during a pause.
			bHasRequestedVelocity = false;
		}
	};

	class AWalkerActor : public AActor
	{
		AW_CLASS(AWalkerActor, AActor)

	public:
		void PostInitProperties() override
		{
			Super::PostInitProperties();
			// Template objects get no components, so Walker and PathFollowing stay null on them
			// and are set on real instances only.
			if (IsTemplate())
			{
				return;
			}
			// The root gives the actor its place in the world, and that place is what the walker
			// moves and the tests read back.
			SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
			Walker = CreateDefaultSubobject<UTestWalker>(TEXT("Walker"));
			PathFollowing = CreateDefaultSubobject<UPathFollowingComponent>(TEXT("PathFollowing"));
		}
		UTestWalker* Walker = nullptr;
		UPathFollowingComponent* PathFollowing = nullptr;
	};
}

// The map lists twelve polygons: eight in the ring plus Island, Sliver, Bent and Repeated. Sliver
// has no area and Bent is concave, which leaves ten.
TEST_F(NavigationTest, BuildsConnectedPolygonsFromTheLevel)
{
	// The ring, the island and the square with a repeated corner; a polygon without area and a
	// concave one are skipped.
	EXPECT_EQ(Nav->GetNumPolygons(), 10);
	FNavLocation A;
	ASSERT_TRUE(Nav->ProjectPointToNavigation(FVector(5000, 0, 0), A));
	EXPECT_TRUE(A.HasNodeRef());
	// The island is given by an extent instead of points and must still become a polygon with four
	// corners.
	EXPECT_EQ(Nav->GetPolygonVertices(A.NodeRef).Num(), 4);
	ASSERT_TRUE(Nav->ProjectPointToNavigation(FVector(50, -4950, 0), A));
	// The map gives this square five points, two of them equal. The repeated one must be dropped,
	// or an edge of zero length would remain.
	EXPECT_EQ(Nav->GetPolygonVertices(A.NodeRef).Num(), 4);
	EXPECT_TRUE(Nav->IsSegmentNavigable(FVector(10, -4990, 0), FVector(90, -4910, 0)));
	// The point lies inside the outline of Bent, so it would be found if that polygon had been
	// built. The extent of 1 keeps other polygons out of reach.
	EXPECT_FALSE(Nav->ProjectPointToNavigation(FVector(50, 7050, 0), A, FVector(1, 1, 1)));
	EXPECT_FALSE(Nav->ProjectPointToNavigation(FVector(50, 5000, 0), A, FVector(1, 1, 1)));
}

TEST_F(NavigationTest, ProjectionUsesTheExtentAndTheVerticalTolerance)
{
	struct FCase
	{
		const char* Name;
		FVector Point;
		FVector Extent;
		bool bFound;
		FVector Expected;
	};
	// The cases close in on the default extent from both sides: a height of 290 is found and 310
	// is not, and 30 units sideways are found where 150 are not. With the wide extent the nearest
	// edge wins: from (0, 10) the north edge is 140 away, the sides 150 and the south edge 160, so
	// the answer is (0, 150).
	const FCase Cases[] = {
		{"on a polygon", FVector(-500, 300, 0), INVALID_NAVEXTENT, true, FVector(-500, 300, 0)},
		{"above within the default height", FVector(-500, 300, 290), INVALID_NAVEXTENT, true, FVector(-500, 300, 0)},
		{"above beyond it", FVector(-500, 300, 310), INVALID_NAVEXTENT, false, FVector::ZeroVector},
		{"in the hole, near an edge", FVector(-120, 0, 0), INVALID_NAVEXTENT, true, FVector(-150, 0, 0)},
		{"in the hole, at its centre", FVector(0, 0, 0), INVALID_NAVEXTENT, false, FVector::ZeroVector},
		{"in the hole with a wide extent", FVector(0, 10, 0), FVector(200, 200, 100), true, FVector(0, 150, 0)},
		{"outside the ring", FVector(1030, 0, 0), INVALID_NAVEXTENT, true, FVector(1000, 0, 0)},
		{"a zero extent misses by a hair", FVector(1000.5, 0, 0), FVector(0, 0, 0), false, FVector::ZeroVector},
	};
	for (const FCase& Case : Cases)
	{
		FNavLocation Out;
		const bool bFound = Nav->ProjectPointToNavigation(Case.Point, Out, Case.Extent);
		EXPECT_EQ(bFound, Case.bFound) << Case.Name;
		// Expected is compared only when a point was both found and wanted. A wrong hit or miss
		// has already been reported by the line above.
		if (bFound && Case.bFound)
		{
			EXPECT_NEAR(Out.Location.X, Case.Expected.X, 1e-6) << Case.Name;
			EXPECT_NEAR(Out.Location.Y, Case.Expected.Y, 1e-6) << Case.Name;
			EXPECT_NEAR(Out.Location.Z, Case.Expected.Z, 1e-6) << Case.Name;
		}
	}
}

TEST_F(NavigationTest, PathsAreStraightInSightAndPulledRoundTheHoleOtherwise)
{
	FNavigationPath Straight;
	ASSERT_TRUE(Nav->FindPath(FVector(-800, -800, 0), FVector(-800, 800, 0), Straight));
	// The line crosses three squares, but the shared edges must not leave extra points behind:
	// just start and end remain.
	ASSERT_EQ(Straight.PathPoints.Num(), 2);
	EXPECT_NEAR(Straight.GetLength(), 1600.0, 1e-6);

	// West to east across the hole: round one of its corners pairs, the shortest way.
	FNavigationPath Round;
	ASSERT_TRUE(Nav->FindPath(FVector(-800, 50, 0), FVector(800, 50, 0), Round));
	EXPECT_TRUE(Round.IsValid());
	EXPECT_FALSE(Round.IsPartial());
	// Two slanted legs and the hole's side: from (-800, 50) to the corner (-150, 150) is 650
	// across and 100 up, about 657.6, so the whole is about 1615.3. The way round the south has
	// 200 in place of 100 and comes to about 1660.1.
	const double Expected = 2.0 * std::sqrt(650.0 * 650.0 + 100.0 * 100.0) + 300.0;
	EXPECT_NEAR(Round.GetLength(), Expected, 1e-3);
	// Asserted, not just expected, because the lines below index the points.
	ASSERT_EQ(Round.PathPoints.Num(), 4);
	EXPECT_NEAR(Round.PathPoints[1].Location.X, -150.0, 1e-6);
	EXPECT_NEAR(Round.PathPoints[1].Location.Y, 150.0, 1e-6);
	EXPECT_NEAR(Round.PathPoints[2].Location.X, 150.0, 1e-6);
	// Every leg stays on the area.
	for (int32 I = 0; I + 1 < Round.PathPoints.Num(); ++I)
	{
		EXPECT_TRUE(Nav->IsSegmentNavigable(Round.PathPoints[I].Location, Round.PathPoints[I + 1].Location)) << I;
	}
	// The direct line would be 1600 long but crosses the hole, which is why the longer path is
	// right.
	EXPECT_FALSE(Nav->IsSegmentNavigable(FVector(-800, 50, 0), FVector(800, 50, 0)));
}

TEST_F(NavigationTest, NoPathToAnIslandOrOffTheArea)
{
	FNavigationPath Path;
	// Both ends lie on polygons here, so the refusal comes from the missing connection. The next
	// two calls fail because one end, at x = 3000, is far from any polygon.
	EXPECT_FALSE(Nav->FindPath(FVector(-800, 0, 0), FVector(5000, 0, 0), Path));
	EXPECT_FALSE(Path.IsValid());
	EXPECT_FALSE(Nav->FindPath(FVector(-800, 0, 0), FVector(3000, 0, 0), Path));
	EXPECT_FALSE(Nav->FindPath(FVector(3000, 0, 0), FVector(-800, 0, 0), Path));
	// This form returns an object even when there is no path, so a caller has to ask IsValid
	// instead of testing for null.
	UNavigationPath* Sync = UNavigationSystemV1::FindPathToLocationSynchronously(World, FVector(-800, 0, 0), FVector(5000, 0, 0));
	ASSERT_NE(Sync, nullptr);
	EXPECT_FALSE(Sync->IsValid());
	EXPECT_EQ(Sync->PathPoints.Num(), 0);
}

TEST_F(NavigationTest, RandomPointsAreSeededInTheRadiusAndOnTheArea)
{
	// Only 50 units from the hole, so the circle of 500 covers much ground that is not navigable,
	// and points drawn without regard to the polygons would soon fail.
	const FVector Origin(-200, 0, 0);
	TArray<FVector> First;
	Nav->SetRandomSeed(7);
	for (int32 I = 0; I < 50; ++I)
	{
		FNavLocation Out;
		ASSERT_TRUE(Nav->GetRandomPointInNavigableRadius(Origin, 500.0f, Out)) << I;
		EXPECT_LE(FVector::Dist2D(Out.Location, Origin), 500.0 + 1e-6) << I;
		FNavLocation Check;
		// The tiny sideways extent makes this a test of lying on the area: a point merely near an
		// edge would not be found.
		EXPECT_TRUE(Nav->ProjectPointToNavigation(Out.Location, Check, FVector(0.001, 0.001, 1))) << I;
		First.Add(Out.Location);
	}
	// Same seed and same calls in the same order must repeat the points exactly, hence the
	// tolerance of 0.0 below.
	Nav->SetRandomSeed(7);
	for (int32 I = 0; I < 50; ++I)
	{
		FNavLocation Out;
		ASSERT_TRUE(Nav->GetRandomPointInNavigableRadius(Origin, 500.0f, Out));
		EXPECT_TRUE(Out.Location.Equals(First[I], 0.0)) << I;
	}
	// Reachable points never land on the island; none at all far from any polygon.
	FNavLocation Out;
	for (int32 I = 0; I < 20; ++I)
	{
		// The radius reaches x = 5400 and so covers the island, which spans 4800 to 5200. The ring
		// ends at x = 1000, so any larger x would be a point that cannot be walked to.
		ASSERT_TRUE(Nav->GetRandomReachablePointInRadius(FVector(900, 0, 0), 4500.0f, Out));
		EXPECT_LE(Out.Location.X, 1000.0 + 1e-6);
	}
	EXPECT_FALSE(Nav->GetRandomPointInNavigableRadius(FVector(0, 3000, 0), 100.0f, Out));
	// On failure the output is set to the origin of the search and does not keep the point from
	// the loop before.
	EXPECT_TRUE(Out.Location.Equals(FVector(0, 3000, 0)));
}

TEST_F(NavigationTest, WallDistanceCountsOnlyEdgesWithoutNeighbours)
{
	struct FCase
	{
		FVector Point;
		float Distance;
		FVector Wall;
	};
	// In the last case the point lies on the edge shared by W and NW. Counting that edge would
	// give 0; the nearest real wall is the outer side at x = -1000, 400 away, against 450 to the
	// hole's corner.
	const FCase Cases[] = {
		{FVector(-200, 0, 0), 50.0f, FVector(-150, 0, 0)},
		{FVector(-900, 0, 0), 100.0f, FVector(-1000, 0, 0)},
		// Between W and NW the shared edge is no wall.
		{FVector(-600, 150, 0), 400.0f, FVector(-1000, 150, 0)},
	};
	for (const FCase& Case : Cases)
	{
		FVector Wall;
		// The limit 0 means no limit here: walls as far as 400 away are still found.
		EXPECT_NEAR(Nav->FindDistanceToWall(Case.Point, 0.0f, &Wall), Case.Distance, 1e-3) << *Case.Point.ToString();
		EXPECT_NEAR(FVector::Dist2D(Wall, Case.Wall), 0.0, 1e-3) << *Case.Point.ToString();
	}
	// The wall is 100 away, beyond the limit of 30, so the limit itself is returned. The wall
	// pointer may be null when the place is not needed.
	EXPECT_NEAR(Nav->FindDistanceToWall(FVector(-900, 0, 0), 30.0f, nullptr), 30.0f, 1e-6);
}

TEST_F(NavigationTest, PathFollowingWalksThePathAndReportsOnce)
{
	AWalkerActor* Actor = World->SpawnActor<AWalkerActor>(FVector(-800, 50, 0), FRotator::ZeroRotator);
	ASSERT_NE(Actor, nullptr);
	Actor->PathFollowing->SetMovementComponent(Actor->Walker);
	TArray<EPathFollowingResult::Type> Results;
	// Each finish is appended, so a second report of the same move would show up in the count
	// below.
	Actor->PathFollowing->OnRequestFinished.AddLambda([&Results](FAIRequestID, const FPathFollowingResult& Result) { Results.Add(Result.Code); });

	TSharedPtr<FNavigationPath> Path = MakeShared<FNavigationPath>();
	ASSERT_TRUE(Nav->FindPath(FVector(-800, 50, 0), FVector(800, 50, 0), *Path));
	FAIMoveRequest Request(FVector(800, 50, 0));
	// Leaving out the agent's radius makes the 5 units the whole tolerance, which the final
	// distance check relies on.
	Request.SetAcceptanceRadius(5.0f).SetReachTestIncludesAgentRadius(false);
	const FAIRequestID Id = Actor->PathFollowing->RequestMove(Request, Path);
	ASSERT_TRUE(Id.IsValid());
	EXPECT_EQ(Actor->PathFollowing->GetStatus(), EPathFollowingStatus::Moving);

	// Pausing keeps the path and the place.
	Harness.RunFrames(10);
	Actor->PathFollowing->PauseMove();
	const FVector Paused = Actor->GetActorLocation();
	Harness.RunFrames(10);
	// Ten more frames must not move the actor at all: path following stops asking, and the walker
	// has already used up its last request.
	EXPECT_TRUE(Actor->GetActorLocation().Equals(Paused, 1e-9));
	EXPECT_EQ(Actor->PathFollowing->GetStatus(), EPathFollowingStatus::Paused);
	Actor->PathFollowing->ResumeMove();

	// About 1615 units at 400 per second take some 4 seconds, so 6 leave room for the frames
	// already run and for the turns at the corners.
	Harness.AdvanceSeconds(6.0);
	ASSERT_EQ(Results.Num(), 1);
	EXPECT_EQ(Results[0], EPathFollowingResult::Success);
	EXPECT_EQ(Actor->PathFollowing->GetStatus(), EPathFollowingStatus::Idle);
	EXPECT_LE(FVector::Dist2D(Actor->GetActorLocation(), FVector(800, 50, 0)), 5.0 + 1e-6);
}

TEST_F(NavigationTest, ANewRequestAbortsTheRunningOneAndAStuckMoverIsBlocked)
{
	AWalkerActor* Actor = World->SpawnActor<AWalkerActor>(FVector(-800, 0, 0), FRotator::ZeroRotator);
	Actor->PathFollowing->SetMovementComponent(Actor->Walker);
	TArray<TPair<uint32, EPathFollowingResult::Type>> Results;
	// The id is stored beside the result because two moves are running into each other, and each
	// report has to belong to the right one.
	Actor->PathFollowing->OnRequestFinished.AddLambda(
		[&Results](FAIRequestID Id, const FPathFollowingResult& Result) { Results.Add(TPair<uint32, EPathFollowingResult::Type>(Id.GetID(), Result.Code)); });
	auto MakePath = [this](const FVector& A, const FVector& B)
	{
		TSharedPtr<FNavigationPath> Path = MakeShared<FNavigationPath>();
		EXPECT_TRUE(Nav->FindPath(A, B, *Path));
		return Path;
	};
	const FAIRequestID First = Actor->PathFollowing->RequestMove(FAIMoveRequest(FVector(-800, 800, 0)), MakePath(FVector(-800, 0, 0), FVector(-800, 800, 0)));
	const FAIRequestID Second = Actor->PathFollowing->RequestMove(FAIMoveRequest(FVector(-800, -800, 0)), MakePath(FVector(-800, 0, 0), FVector(-800, -800, 0)));
	// No frame has run since the requests, so the abort of the first move must be reported from
	// within the second RequestMove call.
	ASSERT_EQ(Results.Num(), 1);
	EXPECT_EQ(Results[0].Key, First.GetID());
	EXPECT_EQ(Results[0].Value, EPathFollowingResult::Aborted);
	EXPECT_EQ(Actor->PathFollowing->GetCurrentRequestId(), Second);

	// The mover stops answering: after a second of no progress the move is blocked.
	Actor->Walker->SetComponentTickEnabled(false);
	Harness.AdvanceSeconds(1.1);
	ASSERT_EQ(Results.Num(), 2);
	EXPECT_EQ(Results[1].Key, Second.GetID());
	EXPECT_EQ(Results[1].Value, EPathFollowingResult::Blocked);
}
