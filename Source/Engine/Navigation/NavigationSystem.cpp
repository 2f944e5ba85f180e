/*
 * Answers navigation queries over flat convex polygons placed in the level. Polygon actors mark
 * the system dirty when play begins or ends for them; the next query rebuilds the list, links
 * edges that overlap and numbers the connected parts. Point queries search that list linearly,
 * while FindPath runs A* over the links and pulls the result tight into corner points. The queries
 * rely on what Build ensures: counter-clockwise corners, at least three per polygon, and no edges
 * of zero length. A polygon reference is a list index plus one, so it holds only until the next
 * build.
 */
#include "Engine/Navigation/NavigationSystem.h"

#include <algorithm>
#include <queue>

#include "Engine/Framework/World.h"

DEFINE_LOG_CATEGORY_STATIC(LogNavigation, Log, All);

const FNavAgentProperties FNavAgentProperties::DefaultProperties;
const FVector UNavigationSystemV1::DefaultQueryExtent(50.0, 50.0, 250.0);

namespace
{
	// EdgeTolerance is both how far an edge may lie off another's line and the shortest overlap
	// that counts as an opening. StepHeight is the largest height difference two linked polygons
	// may have.
	constexpr double EdgeTolerance = 1.0;
	constexpr double StepHeight = 45.0;

	// Positive when B points to the left of A, as (1, 0) and (0, 1) give 1. The inside, convexity
	// and funnel tests all read this sign.
	double Cross2(const FVector2D& A, const FVector2D& B) { return A.X * B.Y - A.Y * B.X; }

	FVector2D ClosestOnSegment2D(const FVector2D& P, const FVector2D& A, const FVector2D& B)
	{
		const FVector2D AB = B - A;
		const double Len = AB.SizeSquared();
		// Len is the squared length, so T is the fraction along the segment, and clamping keeps
		// the result between the ends. For P (5, 3) and a segment from (0, 0) to (10, 0), T is 50
		// / 100 and the point (5, 0). A segment of no length gives A.
		const double T = Len > 0.0 ? FMath::Clamp(FVector2D::DotProduct(P - A, AB) / Len, 0.0, 1.0) : 0.0;
		return A + AB * T;
	}

	bool IsInvalidExtent(const FVector& Extent)
	{
		return Extent.X >= double(MAX_flt) * 0.5 || Extent.Y >= double(MAX_flt) * 0.5 || Extent.Z >= double(MAX_flt) * 0.5;
	}

	NavNodeRef ToRef(int32 Index) { return NavNodeRef(Index) + 1; }
}

double FNavigationPath::GetLength() const
{
	double Length = 0.0;
	for (int32 I = 1; I < PathPoints.Num(); ++I)
	{
		Length += FVector::Dist(PathPoints[I - 1].Location, PathPoints[I].Location);
	}
	return Length;
}

FVector FNavigationPath::GetEndLocation() const
{
	return PathPoints.Num() > 0 ? PathPoints.Last().Location : FVector::ZeroVector;
}

// Level polygons.

void ANavMeshPolygon::PostInitProperties()
{
	Super::PostInitProperties();
	SetRootComponent(CreateDefaultSubobject<UDefaultSceneRootComponent>(FName(TEXT("Root"))));
}

void ANavMeshPolygon::ApplyLevelProperties(const FLevelActorProperties& Properties)
{
	LocalPoints.Reset();
	// Points win over Extent whenever they are present. A malformed list leaves LocalPoints empty,
	// and Build skips such an actor.
	if (const TArray<double>* Points = Properties.FindNumbers(TEXT("Points")))
	{
		if (Points->Num() % 3 != 0)
		{
			UE_LOG(LogNavigation, Warning, TEXT("Nav polygon %s: Points must be [x, y, z] triples; ignored"), *GetName());
			return;
		}
		for (int32 I = 0; I + 2 < Points->Num(); I += 3)
		{
			LocalPoints.Add(FVector((*Points)[I], (*Points)[I + 1], (*Points)[I + 2]));
		}
		return;
	}
	FVector Extent;
	if (Properties.GetVector(TEXT("Extent"), Extent))
	{
		// Extent is a half size: (100, 50) makes a rectangle of 200 by 100 around the actor. Its Z
		// is not used.
		const double X = std::fabs(Extent.X), Y = std::fabs(Extent.Y);
		LocalPoints = {FVector(-X, -Y, 0), FVector(X, -Y, 0), FVector(X, Y, 0), FVector(-X, Y, 0)};
	}
}

void ANavMeshPolygon::BeginPlay()
{
	Super::BeginPlay();
	if (UNavigationSystemV1* Nav = UNavigationSystemV1::GetCurrent(GetWorld()))
	{
		Nav->MarkDirty();
	}
}

void ANavMeshPolygon::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UWorld* World = GetWorld())
	{
		// Only looks the service up; GetCurrent would add one just to mark it dirty.
		if (UNavigationSystemV1* Nav = World->GetWorldService<UNavigationSystemV1>())
		{
			Nav->MarkDirty();
		}
	}
	Super::EndPlay(EndPlayReason);
}

// The system.

UNavigationSystemV1* UNavigationSystemV1::GetCurrent(UWorld* World)
{
	return World && !World->IsGarbage() ? World->FindOrAddWorldService<UNavigationSystemV1>() : nullptr;
}

UNavigationSystemV1* UNavigationSystemV1::GetNavigationSystem(UObject* WorldContextObject)
{
	return WorldContextObject ? GetCurrent(WorldContextObject->GetWorld()) : nullptr;
}

void UNavigationSystemV1::EnsureBuilt()
{
	if (bDirty)
	{
		Build();
	}
}

int32 UNavigationSystemV1::GetNumPolygons()
{
	EnsureBuilt();
	return Polys.Num();
}

TArray<FVector> UNavigationSystemV1::GetPolygonVertices(NavNodeRef Ref)
{
	EnsureBuilt();
	TArray<FVector> Out;
	const int32 Index = int32(Ref) - 1;
	if (Index >= 0 && Index < Polys.Num())
	{
		for (const FVector2D& C : Polys[Index].Corners)
		{
			Out.Add(FVector(C.X, C.Y, Polys[Index].Z));
		}
	}
	return Out;
}

void UNavigationSystemV1::Build()
{
	// Cleared first, so a build without a world leaves an empty list that stays until the system
	// is marked dirty again.
	bDirty = false;
	Polys.Reset();
	UWorld* World = Cast<UWorld>(GetOuter());
	if (!World)
	{
		return;
	}
	for (TActorIterator<ANavMeshPolygon> It(World); It; ++It)
	{
		ANavMeshPolygon* Actor = *It;
		if (Actor->IsActorBeingDestroyed() || Actor->LocalPoints.Num() < 3)
		{
			continue;
		}
		FPoly Poly;
		const FVector Origin = Actor->GetActorLocation();
		double ZSum = 0.0;
		for (const FVector& P : Actor->LocalPoints)
		{
			Poly.Corners.Add(FVector2D(Origin.X + P.X, Origin.Y + P.Y));
			ZSum += Origin.Z + P.Z;
		}
		// The polygon is flattened to its mean height: corners at 0, 0, 30 and 30 give 15.
		Poly.Z = ZSum / Actor->LocalPoints.Num();
		// Repeated corners make edges of no length: drop them.
		for (int32 I = Poly.Corners.Num() - 1; I >= 0 && Poly.Corners.Num() > 0; --I)
		{
			// Going backwards, a removal only shifts corners already checked. The modulo compares
			// the last corner with the first, which catches an outline that repeats its start.
			const FVector2D& Next = Poly.Corners[(I + 1) % Poly.Corners.Num()];
			if (Poly.Corners.Num() > 1 && (Poly.Corners[I] - Next).Size() < 1e-6)
			{
				Poly.Corners.RemoveAt(I);
			}
		}
		if (Poly.Corners.Num() < 3)
		{
			UE_LOG(LogNavigation, Warning, TEXT("Nav polygon %s has fewer than three distinct corners; skipped"), *Actor->GetName());
			continue;
		}
		// Counter-clockwise, and convex.
		double Area = 0.0;
		for (int32 I = 0; I < Poly.Corners.Num(); ++I)
		{
			// Adds up to twice the signed area: a unit square gives 2 counter-clockwise and -2
			// clockwise. Below, a sum near zero means the corners enclose nothing, and the sign
			// picks the winding.
			Area += Cross2(Poly.Corners[I], Poly.Corners[(I + 1) % Poly.Corners.Num()]);
		}
		if (std::fabs(Area) < 1e-6)
		{
			UE_LOG(LogNavigation, Warning, TEXT("Nav polygon %s has no area; skipped"), *Actor->GetName());
			continue;
		}
		if (Area < 0.0)
		{
			std::reverse(Poly.Corners.begin(), Poly.Corners.end());
		}
		bool bConvex = true;
		const int32 N = Poly.Corners.Num();
		for (int32 I = 0; I < N; ++I)
		{
			const FVector2D& A = Poly.Corners[I];
			const FVector2D& B = Poly.Corners[(I + 1) % N];
			const FVector2D& C = Poly.Corners[(I + 2) % N];
			bConvex = bConvex && Cross2(B - A, C - B) >= -1e-9;
		}
		if (!bConvex)
		{
			UE_LOG(LogNavigation, Warning, TEXT("Nav polygon %s is not convex; skipped"), *Actor->GetName());
			continue;
		}
		for (const FVector2D& C : Poly.Corners)
		{
			Poly.Bounds += FVector(C.X, C.Y, Poly.Z);
		}
		// These arrays run parallel to Corners: entry E belongs to the edge from corner E to the
		// next. INDEX_NONE marks an edge with no neighbour.
		Poly.Neighbours.Init(INDEX_NONE, N);
		Poly.PortalA.SetNum(N);
		Poly.PortalB.SetNum(N);
		Polys.Add(MoveTemp(Poly));
	}
	// Neighbours: overlapping collinear edges of opposite direction.
	for (int32 PI = 0; PI < Polys.Num(); ++PI)
	{
		FPoly& P = Polys[PI];
		for (int32 E = 0; E < P.Corners.Num(); ++E)
		{
			const FVector2D A = P.Corners[E];
			const FVector2D B = P.Corners[(E + 1) % P.Corners.Num()];
			const FVector2D Dir = (B - A).GetSafeNormal();
			const double Len = (B - A).Size();
			// An edge holds one neighbour, and the first match in list order ends the search.
			for (int32 QI = 0; QI < Polys.Num() && P.Neighbours[E] == INDEX_NONE; ++QI)
			{
				const FPoly& Q = Polys[QI];
				if (QI == PI || std::fabs(Q.Z - P.Z) > StepHeight)
				{
					continue;
				}
				for (int32 F = 0; F < Q.Corners.Num(); ++F)
				{
					const FVector2D C = Q.Corners[F];
					const FVector2D D = Q.Corners[(F + 1) % Q.Corners.Num()];
					// Both ends of the other edge on this edge's line.
					if (std::fabs(Cross2(Dir, C - A)) > EdgeTolerance || std::fabs(Cross2(Dir, D - A)) > EdgeTolerance)
					{
						continue;
					}
					// Dir has unit length, so these are distances along this edge, clamped to it.
					// For an edge from (0, 0) to (100, 0) and another from (150, 0) to (40, 0), T0
					// is 40 and T1 is 100, so the portal spans x from 40 to 100.
					const double T0 = FMath::Clamp(FMath::Min(FVector2D::DotProduct(C - A, Dir), FVector2D::DotProduct(D - A, Dir)), 0.0, Len);
					const double T1 = FMath::Clamp(FMath::Max(FVector2D::DotProduct(C - A, Dir), FVector2D::DotProduct(D - A, Dir)), 0.0, Len);
					if (T1 - T0 < EdgeTolerance)
					{
						continue;
					}
					P.Neighbours[E] = QI;
					// PortalA is the end nearer corner E. FindPath takes its right and left sides
					// from this order, and FindDistanceToWall its wall pieces.
					P.PortalA[E] = A + Dir * T0;
					P.PortalB[E] = A + Dir * T1;
					break;
				}
			}
		}
	}
	// Connected parts.
	for (FPoly& P : Polys)
	{
		P.Component = -1;
	}
	int32 Next = 0;
	for (int32 Start = 0; Start < Polys.Num(); ++Start)
	{
		if (Polys[Start].Component >= 0)
		{
			continue;
		}
		TArray<int32> Stack = {Start};
		// Marked when pushed, not when popped, so a polygon enters the stack once.
		Polys[Start].Component = Next;
		while (Stack.Num() > 0)
		{
			const int32 Cur = Stack.Pop();
			for (const int32 N : Polys[Cur].Neighbours)
			{
				if (N != INDEX_NONE && Polys[N].Component < 0)
				{
					Polys[N].Component = Next;
					Stack.Add(N);
				}
			}
		}
		++Next;
	}
}

bool UNavigationSystemV1::PointInPoly(const FPoly& Poly, const FVector2D& P) const
{
	const int32 N = Poly.Corners.Num();
	for (int32 I = 0; I < N; ++I)
	{
		// Being left of or on every edge means inside, which holds only for convex,
		// counter-clockwise corners.
		if (Cross2(Poly.Corners[(I + 1) % N] - Poly.Corners[I], P - Poly.Corners[I]) < -1e-9)
		{
			return false;
		}
	}
	return true;
}

FVector2D UNavigationSystemV1::ClosestPointInPoly(const FPoly& Poly, const FVector2D& P) const
{
	if (PointInPoly(Poly, P))
	{
		return P;
	}
	FVector2D Best = Poly.Corners[0];
	double BestDist = BIG_NUMBER;
	const int32 N = Poly.Corners.Num();
	for (int32 I = 0; I < N; ++I)
	{
		const FVector2D C = ClosestOnSegment2D(P, Poly.Corners[I], Poly.Corners[(I + 1) % N]);
		const double D = (C - P).SizeSquared();
		if (D < BestDist)
		{
			BestDist = D;
			Best = C;
		}
	}
	return Best;
}

// Picks the polygon whose closest point lies inside the query box and is nearest in 3D; on a tie
// the earlier polygon stays. When none qualifies, OutNearest receives Point unchanged.
int32 UNavigationSystemV1::FindPolyIndex(const FVector& Point, const FVector& InExtent, FVector* OutNearest)
{
	EnsureBuilt();
	const FVector Extent = IsInvalidExtent(InExtent) ? DefaultQueryExtent : InExtent.GetAbs();
	int32 BestIndex = INDEX_NONE;
	double BestDist = BIG_NUMBER;
	FVector BestPoint = Point;
	const FVector2D P2(Point.X, Point.Y);
	for (int32 I = 0; I < Polys.Num(); ++I)
	{
		const FPoly& Poly = Polys[I];
		if (std::fabs(Point.Z - Poly.Z) > Extent.Z + VerticalTolerance)
		{
			continue;
		}
		const FVector2D C = ClosestPointInPoly(Poly, P2);
		if (std::fabs(C.X - P2.X) > Extent.X + 1e-9 || std::fabs(C.Y - P2.Y) > Extent.Y + 1e-9)
		{
			continue;
		}
		const FVector Candidate(C.X, C.Y, Poly.Z);
		const double D = FVector::DistSquared(Candidate, Point);
		if (D < BestDist)
		{
			BestDist = D;
			BestIndex = I;
			BestPoint = Candidate;
		}
	}
	if (OutNearest)
	{
		*OutNearest = BestPoint;
	}
	return BestIndex;
}

NavNodeRef UNavigationSystemV1::FindNearestPoly(const FVector& Point, const FVector& Extent, FVector* OutNearest)
{
	const int32 Index = FindPolyIndex(Point, Extent, OutNearest);
	return Index == INDEX_NONE ? INVALID_NAVNODEREF : ToRef(Index);
}

bool UNavigationSystemV1::ProjectPointToNavigation(const FVector& Point, FNavLocation& OutLocation, const FVector& QueryExtent)
{
	FVector Nearest;
	const int32 Index = FindPolyIndex(Point, QueryExtent, &Nearest);
	if (Index == INDEX_NONE)
	{
		OutLocation = FNavLocation(Point);
		return false;
	}
	OutLocation = FNavLocation(Nearest, ToRef(Index));
	return true;
}

// Tries ten random draws, then falls back to the closest navigable point. A negative
// RequiredComponent accepts every connected part.
bool UNavigationSystemV1::RandomPoint(const FVector& Origin, float Radius, int32 RequiredComponent, FNavLocation& OutResult)
{
	EnsureBuilt();
	const double R = FMath::Max(0.0, double(Radius));
	FVector Draw = Origin;
	for (int32 Try = 0; Try < 10; ++Try)
	{
		// The square root spreads draws evenly over the disc: a fraction of 0.25 gives half the
		// radius, and that inner disc holds a quarter of the area.
		const double Dist = R * std::sqrt(double(Random.GetFraction()));
		const double Angle = 2.0 * DOUBLE_PI * double(Random.GetFraction());
		Draw = Origin + FVector(Dist * std::cos(Angle), Dist * std::sin(Angle), 0.0);
		const FVector2D P(Draw.X, Draw.Y);
		for (int32 I = 0; I < Polys.Num(); ++I)
		{
			const FPoly& Poly = Polys[I];
			if ((RequiredComponent < 0 || Poly.Component == RequiredComponent) && std::fabs(Poly.Z - Origin.Z) <= DefaultQueryExtent.Z + VerticalTolerance
				&& PointInPoly(Poly, P))
			{
				OutResult = FNavLocation(FVector(P.X, P.Y, Poly.Z), ToRef(I));
				return true;
			}
		}
	}
	// The navigable point nearest to the last draw (on the required part), when within the radius.
	int32 Index = INDEX_NONE;
	FVector Nearest = Draw;
	double BestDist = BIG_NUMBER;
	for (int32 I = 0; I < Polys.Num(); ++I)
	{
		const FPoly& Poly = Polys[I];
		if ((RequiredComponent >= 0 && Poly.Component != RequiredComponent) || std::fabs(Poly.Z - Origin.Z) > DefaultQueryExtent.Z + VerticalTolerance)
		{
			continue;
		}
		const FVector2D C = ClosestPointInPoly(Poly, FVector2D(Draw.X, Draw.Y));
		const double Dist = (C - FVector2D(Draw.X, Draw.Y)).Size();
		if (Dist < BestDist)
		{
			BestDist = Dist;
			Index = I;
			Nearest = FVector(C.X, C.Y, Poly.Z);
		}
	}
	// The nearest point was sought from the last draw, so its distance from Origin still has to be
	// checked.
	if (Index != INDEX_NONE && FVector::Dist2D(Nearest, Origin) <= R + 1e-9)
	{
		OutResult = FNavLocation(Nearest, ToRef(Index));
		return true;
	}
	OutResult = FNavLocation(Origin);
	return false;
}

bool UNavigationSystemV1::GetRandomPointInNavigableRadius(const FVector& Origin, float Radius, FNavLocation& OutResult)
{
	return RandomPoint(Origin, Radius, -1, OutResult);
}

bool UNavigationSystemV1::GetRandomReachablePointInRadius(const FVector& Origin, float Radius, FNavLocation& OutResult)
{
	// The polygon nearest Origin names the connected part to draw from; with none in range there
	// is nothing to reach.
	const int32 Start = FindPolyIndex(Origin, INVALID_NAVEXTENT, nullptr);
	if (Start == INDEX_NONE)
	{
		OutResult = FNavLocation(Origin);
		return false;
	}
	return RandomPoint(Origin, Radius, Polys[Start].Component, OutResult);
}

bool UNavigationSystemV1::K2_GetRandomPointInNavigableRadius(UObject* WorldContextObject, const FVector& Origin, FVector& RandomLocation, float Radius)
{
	UNavigationSystemV1* Nav = GetNavigationSystem(WorldContextObject);
	FNavLocation Result;
	const bool bFound = Nav && Nav->GetRandomPointInNavigableRadius(Origin, Radius, Result);
	RandomLocation = bFound ? Result.Location : Origin;
	return bFound;
}

bool UNavigationSystemV1::K2_ProjectPointToNavigation(UObject* WorldContextObject, const FVector& Point, FVector& ProjectedLocation,
	const FVector& QueryExtent)
{
	UNavigationSystemV1* Nav = GetNavigationSystem(WorldContextObject);
	FNavLocation Result;
	const bool bFound = Nav && Nav->ProjectPointToNavigation(Point, Result, QueryExtent);
	ProjectedLocation = bFound ? Result.Location : Point;
	return bFound;
}

UNavigationPath* UNavigationSystemV1::FindPathToLocationSynchronously(UObject* WorldContextObject, const FVector& PathStart, const FVector& PathEnd)
{
	UNavigationSystemV1* Nav = GetNavigationSystem(WorldContextObject);
	if (!Nav)
	{
		return nullptr;
	}
	// A failed search still returns an object, with PathPoints empty; null means there was no
	// navigation system.
	UNavigationPath* Result = NewObject<UNavigationPath>(Nav);
	Result->Path = MakeShared<FNavigationPath>();
	if (Nav->FindPath(PathStart, PathEnd, *Result->Path))
	{
		for (const FNavPathPoint& Point : Result->Path->PathPoints)
		{
			Result->PathPoints.Add(Point.Location);
		}
	}
	return Result;
}

bool UNavigationSystemV1::IsSegmentNavigable(const FVector& Start, const FVector& End)
{
	EnsureBuilt();
	// The parts of the segment inside each polygon (convex clipping, a hair of tolerance so that a
	// segment running along a shared edge or through a shared corner counts as inside), joined:
	// the segment is navigable when they cover it whole.
	const FVector2D A(Start.X, Start.Y), B(End.X, End.Y);
	const FVector2D D = B - A;
	const double MinZ = FMath::Min(Start.Z, End.Z) - (DefaultQueryExtent.Z + VerticalTolerance);
	const double MaxZ = FMath::Max(Start.Z, End.Z) + (DefaultQueryExtent.Z + VerticalTolerance);
	constexpr double Tolerance = 1e-6;
	TArray<std::pair<double, double>> Spans;
	for (const FPoly& Poly : Polys)
	{
		if (Poly.Z < MinZ || Poly.Z > MaxZ)
		{
			continue;
		}
		// T runs from 0 at Start to 1 at End. Edges crossed inwards raise T0 and edges crossed
		// outwards lower T1; what is left is the part inside this polygon.
		double T0 = 0.0, T1 = 1.0;
		const int32 N = Poly.Corners.Num();
		for (int32 E = 0; E < N && T0 <= T1; ++E)
		{
			const FVector2D C = Poly.Corners[E];
			const FVector2D Edge = Poly.Corners[(E + 1) % N] - C;
			const double Len = Edge.Size();
			// Inside is to the left of a counter-clockwise edge: Cross2(Edge, P - C) / Len >= -Tolerance.
			const double F0 = Cross2(Edge, A - C) / Len + Tolerance;
			const double Slope = Cross2(Edge, D) / Len;
			if (std::fabs(Slope) < 1e-15)
			{
				if (F0 < 0.0)
				{
					// Parallel to this edge and outside it: an empty range drops the polygon and
					// ends the edge loop.
					T1 = -1.0;
				}
				continue;
			}
			// Where the distance to the edge line reaches zero: starting 20 outside and closing in
			// by 100 over the full segment gives T = 0.2.
			const double T = -F0 / Slope;
			if (Slope > 0.0)
			{
				T0 = FMath::Max(T0, T);
			}
			else
			{
				T1 = FMath::Min(T1, T);
			}
		}
		if (T0 <= T1)
		{
			Spans.Add({T0, T1});
		}
	}
	std::sort(Spans.begin(), Spans.end());
	double Covered = 0.0;
	// The tolerance as a fraction of the segment. A segment of no length gets 1.0, so one polygon
	// containing the point is enough.
	const double Gap = D.Size() > 0.0 ? Tolerance / D.Size() : 1.0;
	for (const auto& Span : Spans)
	{
		if (Span.first > Covered + Gap)
		{
			return false;
		}
		// Spans are sorted by start, so the first gap settles it: 0 to 0.4 and 0.4 to 1 cover the
		// segment, 0 to 0.4 and 0.6 to 1 do not.
		Covered = FMath::Max(Covered, Span.second);
	}
	return Spans.Num() > 0 && Covered >= 1.0 - Gap;
}

// Snaps both ends to the mesh, tries the straight line, then searches polygon by polygon and
// straightens the corridor it finds. On failure OutPath is a fresh, empty path.
bool UNavigationSystemV1::FindPath(const FVector& Start, const FVector& End, FNavigationPath& OutPath, const FVector& QueryExtent)
{
	OutPath = FNavigationPath();
	FVector StartPoint, EndPoint;
	const int32 StartPoly = FindPolyIndex(Start, QueryExtent, &StartPoint);
	const int32 EndPoly = FindPolyIndex(End, QueryExtent, &EndPoint);
	if (StartPoly == INDEX_NONE || EndPoly == INDEX_NONE || Polys[StartPoly].Component != Polys[EndPoly].Component)
	{
		return false;
	}
	OutPath.bIsValid = true;
	OutPath.PathPoints.Add(FNavPathPoint(StartPoint, ToRef(StartPoly)));
	if (StartPoly == EndPoly || IsSegmentNavigable(StartPoint, EndPoint))
	{
		OutPath.PathPoints.Add(FNavPathPoint(EndPoint, ToRef(EndPoly)));
		return true;
	}

	// A* over polygons; a node's position is where it was entered (its portal midpoint).
	const int32 N = Polys.Num();
	TArray<double> Cost;
	TArray<int32> Parent, ParentEdge;
	TArray<FVector> Entry;
	Cost.Init(BIG_NUMBER, N);
	Parent.Init(INDEX_NONE, N);
	ParentEdge.Init(INDEX_NONE, N);
	Entry.Init(StartPoint, N);
	using FItem = std::pair<double, int32>;
	// With std::greater the queue is a min-heap, so the lowest cost plus straight-line estimate
	// comes out first.
	std::priority_queue<FItem, std::vector<FItem>, std::greater<FItem>> Open;
	Cost[StartPoly] = 0.0;
	Open.push({FVector::Dist(StartPoint, EndPoint), StartPoly});
	while (!Open.empty())
	{
		// A polygon can be queued again when a cheaper way in is found. Leftover entries need no
		// removal, since expansion reads the current Cost and Entry.
		const int32 Cur = Open.top().second;
		Open.pop();
		if (Cur == EndPoly)
		{
			break;
		}
		const FPoly& Poly = Polys[Cur];
		for (int32 E = 0; E < Poly.Corners.Num(); ++E)
		{
			const int32 Next = Poly.Neighbours[E];
			if (Next == INDEX_NONE)
			{
				continue;
			}
			const FVector2D Mid = (Poly.PortalA[E] + Poly.PortalB[E]) * 0.5;
			const FVector MidPoint(Mid.X, Mid.Y, Polys[Next].Z);
			const double NewCost = Cost[Cur] + FVector::Dist(Entry[Cur], MidPoint);
			if (NewCost < Cost[Next])
			{
				Cost[Next] = NewCost;
				Parent[Next] = Cur;
				ParentEdge[Next] = E;
				Entry[Next] = MidPoint;
				Open.push({NewCost + FVector::Dist(MidPoint, EndPoint), Next});
			}
		}
	}
	if (Parent[EndPoly] == INDEX_NONE)
	{
		OutPath = FNavigationPath();
		return false;
	}
	// The corridor's portals, as seen walking forward: left and right ends.
	TArray<int32> Corridor;
	// Ends at StartPoly, whose Parent stays INDEX_NONE because no cost can be below its 0.
	for (int32 Cur = EndPoly; Cur != INDEX_NONE; Cur = Parent[Cur])
	{
		Corridor.Add(Cur);
	}
	std::reverse(Corridor.begin(), Corridor.end());
	TArray<FVector2D> Lefts, Rights;
	TArray<double> Heights;
	for (int32 I = 1; I < Corridor.Num(); ++I)
	{
		const FPoly& From = Polys[Corridor[I - 1]];
		const int32 E = ParentEdge[Corridor[I]];
		// Edges run counter-clockwise: walking out of the polygon, the edge's start is on the right.
		Rights.Add(From.PortalA[E]);
		Lefts.Add(From.PortalB[E]);
		Heights.Add(Polys[Corridor[I]].Z);
	}
	// The goal closes the list as a portal of no width, so the funnel is also tested against the
	// end point.
	Lefts.Add(FVector2D(EndPoint.X, EndPoint.Y));
	Rights.Add(FVector2D(EndPoint.X, EndPoint.Y));
	Heights.Add(EndPoint.Z);

	// String pulling (the simple funnel): the apex moves to a funnel side when the other side
	// crosses it, and the walk restarts from there.
	FVector2D Apex(StartPoint.X, StartPoint.Y);
	FVector2D Left = Lefts[0], Right = Rights[0];
	int32 LeftIndex = 0, RightIndex = 0;
	int32 Steps = 0;
	for (int32 I = 1; I < Lefts.Num(); ++I)
	{
		// Each restart moves the apex forward; the guard only protects against degenerate input.
		if (++Steps > 4 * Lefts.Num() + 16)
		{
			break;
		}
		const FVector2D NewLeft = Lefts[I], NewRight = Rights[I];
		// The new right end counts only if it does not widen the funnel. If it also stays right of
		// the left side, the funnel narrows; if it crosses over, the path must bend at Left, which
		// becomes a path point.
		if (Cross2(Right - Apex, NewRight - Apex) >= 0.0)
		{
			if (Apex == Right || Apex == Left || Cross2(Left - Apex, NewRight - Apex) < 0.0)
			{
				Right = NewRight;
				RightIndex = I;
			}
			else
			{
				Apex = Left;
				OutPath.PathPoints.Add(FNavPathPoint(FVector(Apex.X, Apex.Y, Heights[LeftIndex])));
				// Both sides now equal the apex. The tests of Apex against Right and Left let the
				// next portals open the funnel again.
				Right = Apex;
				RightIndex = LeftIndex;
				// The loop's own increment follows, so the scan resumes at the portal after the
				// corner.
				I = LeftIndex;
				continue;
			}
		}
		if (Cross2(Left - Apex, NewLeft - Apex) <= 0.0)
		{
			if (Apex == Left || Apex == Right || Cross2(Right - Apex, NewLeft - Apex) > 0.0)
			{
				Left = NewLeft;
				LeftIndex = I;
			}
			else
			{
				Apex = Right;
				OutPath.PathPoints.Add(FNavPathPoint(FVector(Apex.X, Apex.Y, Heights[RightIndex])));
				Left = Apex;
				LeftIndex = RightIndex;
				I = RightIndex;
				continue;
			}
		}
	}
	// The last corner may already be the end point; comparing first avoids listing it twice.
	if (!OutPath.PathPoints.Last().Location.Equals(EndPoint, 1e-6))
	{
		OutPath.PathPoints.Add(FNavPathPoint(EndPoint, ToRef(EndPoly)));
	}
	return true;
}

// Measures in plan view, without regard to Point.Z, and returns -1 when there are no polygons.
float UNavigationSystemV1::FindDistanceToWall(const FVector& Point, float MaxDistance, FVector* OutWallPoint)
{
	EnsureBuilt();
	if (Polys.Num() == 0)
	{
		return -1.0f;
	}
	const FVector2D P(Point.X, Point.Y);
	double Best = BIG_NUMBER;
	FVector BestPoint = Point;
	for (const FPoly& Poly : Polys)
	{
		const int32 N = Poly.Corners.Num();
		for (int32 E = 0; E < N; ++E)
		{
			const FVector2D A = Poly.Corners[E], B = Poly.Corners[(E + 1) % N];
			// The wall parts of an edge: all of it without a neighbour, else the ends beside the portal.
			TArray<std::pair<FVector2D, FVector2D>> Walls;
			if (Poly.Neighbours[E] == INDEX_NONE)
			{
				Walls.Add({A, B});
			}
			else
			{
				// With an edge from 0 to 100 and a portal from 40 to 100, only the stretch from 0
				// to 40 is wall. Leftovers no longer than EdgeTolerance are ignored.
				if ((Poly.PortalA[E] - A).Size() > EdgeTolerance)
				{
					Walls.Add({A, Poly.PortalA[E]});
				}
				if ((B - Poly.PortalB[E]).Size() > EdgeTolerance)
				{
					Walls.Add({Poly.PortalB[E], B});
				}
			}
			for (const auto& Wall : Walls)
			{
				const FVector2D C = ClosestOnSegment2D(P, Wall.first, Wall.second);
				const double D = (C - P).Size();
				if (D < Best)
				{
					Best = D;
					BestPoint = FVector(C.X, C.Y, Poly.Z);
				}
			}
		}
	}
	if (MaxDistance > 0.0f && Best > MaxDistance)
	{
		// Only the returned distance is capped; BestPoint stays the nearest wall point found. A
		// MaxDistance of 0 or less sets no cap.
		Best = MaxDistance;
	}
	if (OutWallPoint)
	{
		*OutWallPoint = BestPoint;
	}
	return float(Best);
}
