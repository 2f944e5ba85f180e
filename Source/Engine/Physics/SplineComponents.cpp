/*
 * Stores spline points in the component's local space and evaluates the cubic Hermite curve
 * through them. World input is converted to local before it is stored and converted back on
 * reading, so the curve follows the component when it moves. Segment i joins points i and i + 1
 * through the first one's leave tangent and the second one's arrive tangent, and both the position
 * lookup and the length use the static Hermite helpers. Results are computed from the points at
 * each call, so an edit needs no rebuild.
 */
#include "Engine/Physics/SplineComponents.h"

USplineComponent::USplineComponent()
{
	Points.Add(FSplinePoint{FVector::ZeroVector, FVector::ZeroVector, FVector::ZeroVector});
	Points.Add(FSplinePoint{FVector(100.0, 0.0, 0.0), FVector::ZeroVector, FVector::ZeroVector});
}

void USplineComponent::ClearSplinePoints(bool) { Points.Reset(); }

void USplineComponent::AddSplinePoint(const FVector& Position, ESplineCoordinateSpace::Type CoordinateSpace, bool)
{
	FSplinePoint Point;
	// The transform is applied once, at the time of the call; tangents stay zero until
	// SetTangentAtSplinePoint is called.
	Point.Location = CoordinateSpace == ESplineCoordinateSpace::World ? GetComponentTransform().InverseTransformPosition(Position) : Position;
	Points.Add(Point);
}

void USplineComponent::SetLocationAtSplinePoint(int32 PointIndex, const FVector& InLocation, ESplineCoordinateSpace::Type CoordinateSpace, bool)
{
	if (!Points.IsValidIndex(PointIndex))
	{
		return;
	}
	Points[PointIndex].Location =
		CoordinateSpace == ESplineCoordinateSpace::World ? GetComponentTransform().InverseTransformPosition(InLocation) : InLocation;
}

void USplineComponent::SetTangentAtSplinePoint(int32 PointIndex, const FVector& InTangent, ESplineCoordinateSpace::Type CoordinateSpace, bool)
{
	if (!Points.IsValidIndex(PointIndex))
	{
		return;
	}
	// A tangent is a direction with a length, so it is converted as a vector, without the
	// component's translation.
	const FVector Local = CoordinateSpace == ESplineCoordinateSpace::World ? GetComponentTransform().InverseTransformVector(InTangent) : InTangent;
	Points[PointIndex].ArriveTangent = Local;
	Points[PointIndex].LeaveTangent = Local;
}

FVector USplineComponent::GetLocationAtSplinePoint(int32 PointIndex, ESplineCoordinateSpace::Type CoordinateSpace) const
{
	if (!Points.IsValidIndex(PointIndex))
	{
		return FVector::ZeroVector;
	}
	const FVector& Local = Points[PointIndex].Location;
	return CoordinateSpace == ESplineCoordinateSpace::World ? GetComponentTransform().TransformPosition(Local) : Local;
}

FVector USplineComponent::GetTangentAtSplinePoint(int32 PointIndex, ESplineCoordinateSpace::Type CoordinateSpace) const
{
	if (!Points.IsValidIndex(PointIndex))
	{
		return FVector::ZeroVector;
	}
	// The setter writes the same value to both tangents, so reading the leave tangent is enough.
	const FVector& Local = Points[PointIndex].LeaveTangent;
	return CoordinateSpace == ESplineCoordinateSpace::World ? GetComponentTransform().TransformVector(Local) : Local;
}

FVector USplineComponent::GetLocationAtSplineInputKey(float InKey, ESplineCoordinateSpace::Type CoordinateSpace) const
{
	if (Points.Num() == 0)
	{
		return FVector::ZeroVector;
	}
	FVector Local = Points[0].Location;
	if (Points.Num() > 1)
	{
		const float Key = FMath::Clamp(InKey, 0.0f, float(Points.Num() - 1));
		// The last key belongs to the final segment: with three points, key 2.0 is lowered to
		// segment 1 and T becomes 1. Key 1.25 gives segment 1 at T = 0.25.
		const int32 Segment = FMath::Min(int32(Key), Points.Num() - 2);
		const FSplinePoint& A = Points[Segment];
		const FSplinePoint& B = Points[Segment + 1];
		Local = HermitePosition(A.Location, A.LeaveTangent, B.Location, B.ArriveTangent, double(Key - float(Segment)));
	}
	return CoordinateSpace == ESplineCoordinateSpace::World ? GetComponentTransform().TransformPosition(Local) : Local;
}

float USplineComponent::GetSplineLength() const
{
	float Length = 0.0f;
	for (int32 Index = 0; Index + 1 < Points.Num(); ++Index)
	{
		const FSplinePoint& A = Points[Index];
		const FSplinePoint& B = Points[Index + 1];
		Length += HermiteLength(A.Location, A.LeaveTangent, B.Location, B.ArriveTangent);
	}
	return Length;
}

FVector USplineComponent::HermitePosition(const FVector& P0, const FVector& T0, const FVector& P1, const FVector& T1, double T)
{
	const double T2 = T * T;
	const double T3 = T2 * T;
	// The weights are 1, 0, 0, 0 at T = 0 and 0, 0, 1, 0 at T = 1, so the curve meets both points
	// exactly. At T = 0.5 they are 0.5, 0.125, 0.5, -0.125.
	return P0 * (2.0 * T3 - 3.0 * T2 + 1.0) + T0 * (T3 - 2.0 * T2 + T) + P1 * (-2.0 * T3 + 3.0 * T2) + T1 * (T3 - T2);
}

FVector USplineComponent::HermiteDerivative(const FVector& P0, const FVector& T0, const FVector& P1, const FVector& T1, double T)
{
	const double T2 = T * T;
	return P0 * (6.0 * T2 - 6.0 * T) + T0 * (3.0 * T2 - 4.0 * T + 1.0) + P1 * (-6.0 * T2 + 6.0 * T) + T1 * (3.0 * T2 - 2.0 * T);
}

float USplineComponent::HermiteLength(const FVector& P0, const FVector& T0, const FVector& P1, const FVector& T1)
{
	// Five-point Gauss-Legendre on [0, 1].
	static constexpr double Nodes[5] = {0.0469100770306680, 0.2307653449471585, 0.5, 0.7692346550528415, 0.9530899229693320};
	static constexpr double Weights[5] = {0.1184634425280945, 0.2393143352496832, 0.2844444444444444, 0.2393143352496832, 0.1184634425280945};
	double Length = 0.0;
	for (int32 Index = 0; Index < 5; ++Index)
	{
		// Sums the speed at the nodes; the weights add up to 1, so no scaling follows. Points 100
		// apart with zero tangents have speed 100 * (6T - 6T²), which the rule integrates exactly
		// to 100.
		Length += Weights[Index] * HermiteDerivative(P0, T0, P1, T1, Nodes[Index]).Size();
	}
	return float(Length);
}

void USplineMeshComponent::SetStartAndEnd(FVector StartPos, FVector StartTangent, FVector EndPos, FVector EndTangent, bool bUpdateMesh)
{
	StartPos_ = StartPos;
	StartTangent_ = StartTangent;
	EndPos_ = EndPos;
	EndTangent_ = EndTangent;
	if (bUpdateMesh)
	{
		UpdateMesh();
	}
}
