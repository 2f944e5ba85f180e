// The exact geometry behind the collision queries.
//
// Every shape is a convex core grown by a radius: a sphere is a point, a capsule a segment along
// its local Z (half length = half height - radius) and a box an oriented box with radius 0. A line
// is a point moving along the trace. Two shapes overlap when the distance between their cores is
// at most the sum of their radii (touching counts).
//
// A sweep moves shape A by Delta against a fixed shape B. The separation along the sweep,
// f(t) = distance(core A at t, core B) - (rA + rB), is convex in t (a distance between convex sets
// under a translation) and changes at most by the distance moved, so the first contact is found by
// conservative advancement (steps that cannot pass it), exact to 1e-7 units:
// - f(0) < -Skin: the sweep starts penetrating (time 0, the penetration depth and the direction
//   out of B along the cores' closest points).
// - otherwise the contact time is the first t with f(t) <= Skin; touching at the start counts only
//   when the move goes into B. Skin is 0.001 units: a shape stopped by a sweep rests that far from
//   the surface, so the next move starting there is not taken as penetrating.
// The hit's normal points from B's surface toward A's core; the impact point lies on B's surface.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/CollisionShape.h"

struct FCollisionGeom
{
	enum class EKind : uint8
	{
		Point,
		Segment,
		Box,
	};

	EKind Kind = EKind::Point;
	FVector Center = FVector::ZeroVector;
	FQuat Rotation = FQuat::Identity;
	// Segment: its unit axis and half length. Box: half extents.
	FVector Axis = FVector::UpVector;
	double HalfLength = 0.0;
	FVector Extent = FVector::ZeroVector;
	double Radius = 0.0;
	// Box: whether its rotation is the identity (the fast axis-aligned paths).
	bool bAxisAligned = true;

	static FCollisionGeom Make(const FCollisionShape& Shape, const FVector& Position, const FQuat& Rotation);
	static FCollisionGeom MakeBox(const FVector& Center, const FVector& Extent, const FQuat& Rotation);
	static FCollisionGeom MakeSphere(const FVector& Center, double Radius);
	static FCollisionGeom MakeCapsule(const FVector& Center, double Radius, double HalfHeight, const FQuat& Rotation);

	FBox GetBounds() const;
	// The half size of the bounds about Center (it depends on the shape and rotation alone):
	// GetBounds() is FBox(Center - GetBoundsHalfExtent(), Center + GetBoundsHalfExtent()).
	FVector GetBoundsHalfExtent() const;
	FCollisionGeom Moved(const FVector& Offset) const
	{
		FCollisionGeom Copy = *this;
		Copy.Center += Offset;
		return Copy;
	}
	// The segment ends (both the centre for a point).
	void GetSegment(FVector& OutA, FVector& OutB) const;
};

struct FSweepContact
{
	double Time = 1.0;
	FVector Normal = FVector::ZeroVector;
	FVector ImpactPoint = FVector::ZeroVector;
	double PenetrationDepth = 0.0;
	bool bStartPenetrating = false;
};

namespace CollisionGeometry
{
	inline constexpr double Skin = 0.001;
	// A sweep that starts this close counts as touching: it is blocked only by a move that goes
	// into the other shape, so that a shape left at a contact (at the skin, give or take the
	// rounding of the move that put it there) slides along or away from it freely.
	inline constexpr double TouchingSeparation = Skin + 1e-9;

	// Distance between the cores and their closest points (PA on A's core, PB on B's).
	double CoreDistance(const FCollisionGeom& A, const FCollisionGeom& B, FVector& OutPA, FVector& OutPB);
	// The same distance without the closest points (cheaper where a box is turned).
	double CoreDistanceOnly(const FCollisionGeom& A, const FCollisionGeom& B);
	// The separation of the shapes: negative when they penetrate.
	double Separation(const FCollisionGeom& A, const FCollisionGeom& B);
	bool Overlap(const FCollisionGeom& A, const FCollisionGeom& B, double Inflation = 0.0);
	// Overlap, for a caller that found the shapes' bounds (A's grown by Inflation) touching. An
	// upright sphere or capsule against a box turned about Z alone is answered in the box's frame
	// when it is clearly apart or clearly in (the same answer as the general distance).
	bool OverlapWithinBounds(const FCollisionGeom& A, const FCollisionGeom& B, double Inflation = 0.0);
	// False when A moving by Delta never touches B. Upright spheres and capsules (axis exactly
	// vertical) against each other and against axis-aligned boxes take a closed form (the entry of
	// the moving core into a vertical capsule or a rounded box) when they start apart; every other
	// pair, and a start in penetration or in touch, takes the general sweep below. Both give the
	// same contact (times within 1e-7 units of travel).
	bool Sweep(const FCollisionGeom& A, const FVector& Delta, const FCollisionGeom& B, FSweepContact& OutContact);
	// The general sweep (conservative advancement) for any pair.
	bool SweepGeneral(const FCollisionGeom& A, const FVector& Delta, const FCollisionGeom& B, FSweepContact& OutContact);

	// Building blocks, exposed for the tests.
	FVector ClosestPointOnSegment(const FVector& P, const FVector& A, const FVector& B, double* OutT = nullptr);
	double SegmentSegment(const FVector& P1, const FVector& Q1, const FVector& P2, const FVector& Q2, FVector& OutC1, FVector& OutC2);
	// Distance between a segment and an axis-aligned box (Min, Max), exact (a quadratic between the face crossings).
	double SegmentAABB(const FVector& P, const FVector& Q, const FVector& Min, const FVector& Max, FVector& OutOnSegment, FVector& OutOnBox);
}
