// Splines: USplineComponent is a curve of points with arrive/leave tangents (cubic Hermite
// segments) in the component's local space; USplineMeshComponent bends its static mesh along one
// Hermite segment. Nothing is drawn headless: the components keep the curve data (start and end,
// tangents, scales, up direction) for whoever reads it.
#pragma once

#include "Engine/Physics/StaticMeshComponent.h"

namespace ESplineCoordinateSpace
{
	enum Type : uint8
	{
		Local,
		World
	};
}

struct FSplinePoint
{
	FVector Location = FVector::ZeroVector;
	FVector ArriveTangent = FVector::ZeroVector;
	FVector LeaveTangent = FVector::ZeroVector;
};

class USplineComponent : public USceneComponent
{
	AW_CLASS(USplineComponent, USceneComponent)

public:
	// A new spline holds two points, at the origin and 100 cm ahead, with zero tangents.
	USplineComponent();

	int32 GetNumberOfSplinePoints() const { return Points.Num(); }
	void ClearSplinePoints(bool bUpdateSpline = true);
	void AddSplinePoint(const FVector& Position, ESplineCoordinateSpace::Type CoordinateSpace, bool bUpdateSpline = true);
	// Out-of-range indices are ignored.
	void SetLocationAtSplinePoint(int32 PointIndex, const FVector& InLocation, ESplineCoordinateSpace::Type CoordinateSpace,
		bool bUpdateSpline = true);
	// Sets both the arrive and the leave tangent.
	void SetTangentAtSplinePoint(int32 PointIndex, const FVector& InTangent, ESplineCoordinateSpace::Type CoordinateSpace,
		bool bUpdateSpline = true);
	FVector GetLocationAtSplinePoint(int32 PointIndex, ESplineCoordinateSpace::Type CoordinateSpace) const;
	FVector GetTangentAtSplinePoint(int32 PointIndex, ESplineCoordinateSpace::Type CoordinateSpace) const;
	// The position at a curve parameter (0 at the first point, 1 at the second, ...), clamped.
	FVector GetLocationAtSplineInputKey(float InKey, ESplineCoordinateSpace::Type CoordinateSpace) const;
	// Arc length in local units, measured along each segment by Gauss-Legendre quadrature.
	float GetSplineLength() const;
	void UpdateSpline() {}

	// A Hermite segment's position and derivative at T in [0, 1].
	static FVector HermitePosition(const FVector& P0, const FVector& T0, const FVector& P1, const FVector& T1, double T);
	static FVector HermiteDerivative(const FVector& P0, const FVector& T0, const FVector& P1, const FVector& T1, double T);
	static float HermiteLength(const FVector& P0, const FVector& T0, const FVector& P1, const FVector& T1);

private:
	TArray<FSplinePoint> Points;
};

class USplineMeshComponent : public UStaticMeshComponent
{
	AW_CLASS(USplineMeshComponent, UStaticMeshComponent)

public:
	// Positions and tangents in the component's local space.
	void SetStartAndEnd(FVector StartPos, FVector StartTangent, FVector EndPos, FVector EndTangent, bool bUpdateMesh = true);
	void SetStartScale(FVector2D StartScale, bool bUpdateMesh = true) { StartScale_ = StartScale; }
	void SetEndScale(FVector2D EndScale, bool bUpdateMesh = true) { EndScale_ = EndScale; }
	void SetSplineUpDir(const FVector& InSplineUpDir, bool bUpdateMesh = true) { SplineUpDir_ = InSplineUpDir.GetSafeNormal(); }
	void UpdateMesh() { ++MeshUpdates_; }

	FVector GetStartPosition() const { return StartPos_; }
	FVector GetStartTangent() const { return StartTangent_; }
	FVector GetEndPosition() const { return EndPos_; }
	FVector GetEndTangent() const { return EndTangent_; }
	FVector2D GetStartScale() const { return StartScale_; }
	FVector2D GetEndScale() const { return EndScale_; }
	FVector GetSplineUpDir() const { return SplineUpDir_; }
	int32 GetMeshUpdateCount() const { return MeshUpdates_; }

private:
	FVector StartPos_ = FVector::ZeroVector;
	FVector StartTangent_ = FVector(100.0, 0.0, 0.0);
	FVector EndPos_ = FVector(100.0, 0.0, 0.0);
	FVector EndTangent_ = FVector(100.0, 0.0, 0.0);
	FVector2D StartScale_ = FVector2D(1.0, 1.0);
	FVector2D EndScale_ = FVector2D(1.0, 1.0);
	FVector SplineUpDir_ = FVector(0.0, 0.0, 1.0);
	int32 MeshUpdates_ = 0;
};
