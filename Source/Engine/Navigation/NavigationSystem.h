// Navigation: convex polygons from the level, and the queries the AI and movement make on them.
//
// Level entries of class "NavMeshPolygon" give the navigable area: "Points": [[x, y, z], ...] the
// corners of a convex polygon in either winding, relative to the entry's location; without points,
// "Extent": [x, y, z] gives a rectangle of those half extents at the location's height. A polygon
// is flat at the mean height of its corners. Two polygons are neighbours where their edges overlap
// (within 1 unit across and 1 unit along, heights within the step height 45); the overlap is the
// portal a path passes through. An edge has at most one neighbour, so where two polygons meet one
// long edge, split that edge's polygon so that the edges match. The world's navigation system (UNavigationSystemV1::GetCurrent)
// builds itself on first use and again after polygons come or go.
//
// Queries:
// - Projection: the nearest point of the navigable area within a box of half extent QueryExtent
//   around the point (compared in X and Y; in Z the polygon's vertical tolerance of 50 units is
//   added, so that a point standing up to 50 above or below a polygon projects onto it). An
//   invalid extent (INVALID_NAVEXTENT) takes the default (50, 50, 250).
// - Random points: a point uniform in the disc of the radius around the origin, kept when it lies
//   on the navigable area (and, for the reachable form, in the part connected to the origin's
//   polygon), up to ten draws; each draw takes two fractions of the system's own stream (radius
//   then angle), seeded by SetRandomSeed (default 0). After ten misses, the navigable point
//   nearest to the last draw, when it lies within the radius. False when none is found.
// - Paths: from the projection of the start to the projection of the end; within one polygon, or
//   when the straight line stays on the area, the straight segment; otherwise A* over polygons
//   (cost: distances between portal midpoints) and the shortest path through the portals' corridor
//   (string pulling). A path that cannot be found is invalid; no partial paths.
// - Wall distance: the distance from a point (projected) to the nearest boundary edge of the area,
//   and the nearest point on it.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/Actor.h"
#include "Engine/Object/Object.h"

class UWorld;

using NavNodeRef = uint64;
inline constexpr NavNodeRef INVALID_NAVNODEREF = 0;
inline const FVector INVALID_NAVEXTENT = FVector(MAX_flt);

struct FNavLocation
{
	FVector Location = FVector::ZeroVector;
	NavNodeRef NodeRef = INVALID_NAVNODEREF;
	FNavLocation() = default;
	explicit FNavLocation(const FVector& InLocation, NavNodeRef InNodeRef = INVALID_NAVNODEREF) : Location(InLocation), NodeRef(InNodeRef) {}
	bool HasNodeRef() const { return NodeRef != INVALID_NAVNODEREF; }
	operator FVector() const { return Location; }
};

struct FNavAgentProperties
{
	float AgentRadius = 34.0f;
	float AgentHeight = 144.0f;
	float AgentStepHeight = 45.0f;
	float NavWalkingSearchHeightScale = 0.5f;
	static const FNavAgentProperties DefaultProperties;
};

struct FNavPathPoint : FNavLocation
{
	uint32 Flags = 0;
	FNavPathPoint() = default;
	explicit FNavPathPoint(const FVector& InLocation, NavNodeRef InNodeRef = INVALID_NAVNODEREF) : FNavLocation(InLocation, InNodeRef) {}
};

// A path as a list of points (the first is the projected start).
struct FNavigationPath
{
	TArray<FNavPathPoint> PathPoints;
	bool bIsValid = false;
	bool bIsPartial = false;
	bool IsValid() const { return bIsValid && PathPoints.Num() >= 1; }
	bool IsPartial() const { return bIsPartial; }
	const TArray<FNavPathPoint>& GetPathPoints() const { return PathPoints; }
	double GetLength() const;
	FVector GetEndLocation() const;
};

class UNavigationPath : public UObject
{
	AW_CLASS(UNavigationPath, UObject)

public:
	TArray<FVector> PathPoints;
	TSharedPtr<FNavigationPath> Path;
	bool IsValid() const { return Path && Path->IsValid(); }
	bool IsPartial() const { return Path && Path->IsPartial(); }
	double GetPathLength() const { return Path ? Path->GetLength() : -1.0; }
};

// A navigable polygon of the level (see the header comment).
class ANavMeshPolygon : public AActor
{
	AW_CLASS(ANavMeshPolygon, AActor)

public:
	void PostInitProperties() override;
	void ApplyLevelProperties(const FLevelActorProperties& Properties) override;
	void BeginPlay() override;
	void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	// Corners relative to the actor's location.
	TArray<FVector> LocalPoints;
};

class UNavigationSystemV1 : public UObject
{
	AW_CLASS(UNavigationSystemV1, UObject)

public:
	static constexpr double VerticalTolerance = 50.0;
	static const FVector DefaultQueryExtent;

	// The world's navigation system, made on first use.
	static UNavigationSystemV1* GetCurrent(UWorld* World);
	template <typename T>
	static T* GetCurrent(UWorld* World)
	{
		return Cast<T>(GetCurrent(World));
	}
	static UNavigationSystemV1* GetNavigationSystem(UObject* WorldContextObject);

	void SetRandomSeed(int32 Seed) { Random.Initialize(Seed); }
	FRandomStream& GetRandomStream() { return Random; }
	// Marks the polygons for a rebuild at the next query.
	void MarkDirty() { bDirty = true; }
	int32 GetNumPolygons();
	// The polygons' corners (world space), for tests and tools.
	TArray<FVector> GetPolygonVertices(NavNodeRef Ref);

	bool ProjectPointToNavigation(const FVector& Point, FNavLocation& OutLocation, const FVector& QueryExtent = INVALID_NAVEXTENT);
	// The polygon under the point within the extent (the nearest); INVALID_NAVNODEREF when none.
	NavNodeRef FindNearestPoly(const FVector& Point, const FVector& Extent, FVector* OutNearest = nullptr);
	bool GetRandomPointInNavigableRadius(const FVector& Origin, float Radius, FNavLocation& OutResult);
	bool GetRandomReachablePointInRadius(const FVector& Origin, float Radius, FNavLocation& OutResult);
	// Static forms as the game calls them; false without a world or navigation.
	static bool K2_GetRandomPointInNavigableRadius(UObject* WorldContextObject, const FVector& Origin, FVector& RandomLocation, float Radius);
	static bool K2_ProjectPointToNavigation(UObject* WorldContextObject, const FVector& Point, FVector& ProjectedLocation,
		const FVector& QueryExtent = INVALID_NAVEXTENT);
	static UNavigationPath* FindPathToLocationSynchronously(UObject* WorldContextObject, const FVector& PathStart, const FVector& PathEnd);

	// A path as described above; false (and an invalid path) when there is none.
	bool FindPath(const FVector& Start, const FVector& End, FNavigationPath& OutPath, const FVector& QueryExtent = INVALID_NAVEXTENT);
	// Whether the straight segment between the points stays on the navigable area.
	bool IsSegmentNavigable(const FVector& Start, const FVector& End);
	// Distance to the nearest boundary edge; -1 without navigation. OutWallPoint is on the edge.
	float FindDistanceToWall(const FVector& Point, float MaxDistance, FVector* OutWallPoint);

private:
	struct FPoly
	{
		TArray<FVector2D> Corners;
		double Z = 0.0;
		FBox Bounds;
		// Per edge (corner i to i + 1): the neighbour polygon index or INDEX_NONE, and the portal.
		TArray<int32> Neighbours;
		TArray<FVector2D> PortalA;
		TArray<FVector2D> PortalB;
		int32 Component = 0;
	};

	void EnsureBuilt();
	void Build();
	bool PointInPoly(const FPoly& Poly, const FVector2D& P) const;
	FVector2D ClosestPointInPoly(const FPoly& Poly, const FVector2D& P) const;
	int32 FindPolyIndex(const FVector& Point, const FVector& Extent, FVector* OutNearest);
	bool RandomPoint(const FVector& Origin, float Radius, int32 RequiredComponent, FNavLocation& OutResult);

	TArray<FPoly> Polys;
	FRandomStream Random = FRandomStream(0);
	bool bDirty = true;
};
