// FTransform: a rotation, a translation and a 3D scale, as records and DataTable rows store a
// placement ({"Rotation": {"X", "Y", "Z", "W"}, "Translation": {...}, "Scale3D": {...}}).
//
// A point goes from local to world space by scale, then rotation, then translation. A * B is A
// applied first, then B (a child's relative transform times its parent's world transform gives the
// child's world transform). With a non-uniform scale and a rotation in the parent the composition
// is the usual approximation (scales multiply per axis).
#pragma once

#include "Engine/Core/Math.h"

struct FTransform
{
	FQuat Rotation = FQuat::Identity;
	FVector Translation = FVector(0.0, 0.0, 0.0);
	FVector Scale3D = FVector(1.0, 1.0, 1.0);

	template <typename FVisitor>
	void VisitFields(FVisitor& V) { V("Rotation", Rotation); V("Translation", Translation); V("Scale3D", Scale3D); }

	FTransform() = default;
	FTransform(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector(1.0, 1.0, 1.0))
		: Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
	{
	}
	explicit FTransform(const FVector& InTranslation) : Translation(InTranslation) {}
	FTransform(const FRotator& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector(1.0, 1.0, 1.0))
		: Rotation(InRotation.Quaternion()), Translation(InTranslation), Scale3D(InScale3D)
	{
	}
	static const FTransform Identity;

	FRotator Rotator() const { return Rotation.Rotator(); }
	void SetRotation(const FRotator& InRotation) { Rotation = InRotation.Quaternion(); }

	FVector TransformPosition(const FVector& P) const { return Rotation.RotateVector(P * Scale3D) + Translation; }
	FVector TransformVector(const FVector& V) const { return Rotation.RotateVector(V * Scale3D); }
	FVector TransformVectorNoScale(const FVector& V) const { return Rotation.RotateVector(V); }
	// The inverse mappings; an axis of zero scale maps to 0.
	FVector InverseTransformPosition(const FVector& P) const { return SafeDivide(Rotation.UnrotateVector(P - Translation)); }
	FVector InverseTransformVector(const FVector& V) const { return SafeDivide(Rotation.UnrotateVector(V)); }
	FVector InverseTransformVectorNoScale(const FVector& V) const { return Rotation.UnrotateVector(V); }
	FQuat TransformRotation(const FQuat& Q) const { return Rotation * Q; }

	FTransform operator*(const FTransform& Parent) const
	{
		FTransform Out;
		Out.Rotation = Parent.Rotation * Rotation;
		Out.Scale3D = Scale3D * Parent.Scale3D;
		Out.Translation = Parent.TransformPosition(Translation);
		return Out;
	}
	// This transform relative to Other: Result * Other == *this.
	FTransform GetRelativeTransform(const FTransform& Other) const
	{
		FTransform Out;
		Out.Rotation = Other.Rotation.Inverse() * Rotation;
		Out.Scale3D = FVector(Other.Scale3D.X == 0.0 ? 0.0 : Scale3D.X / Other.Scale3D.X,
			Other.Scale3D.Y == 0.0 ? 0.0 : Scale3D.Y / Other.Scale3D.Y, Other.Scale3D.Z == 0.0 ? 0.0 : Scale3D.Z / Other.Scale3D.Z);
		Out.Translation = Other.InverseTransformPosition(Translation);
		return Out;
	}
	bool Equals(const FTransform& Other, double Tolerance = KINDA_SMALL_NUMBER) const
	{
		return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance)
			&& Scale3D.Equals(Other.Scale3D, Tolerance);
	}

	FQuat GetRotation() const { return Rotation; }
	FVector GetLocation() const { return Translation; }
	FVector GetTranslation() const { return Translation; }
	FVector GetScale3D() const { return Scale3D; }
	void SetRotation(const FQuat& InRotation) { Rotation = InRotation; }
	void SetLocation(const FVector& InTranslation) { Translation = InTranslation; }
	void SetTranslation(const FVector& InTranslation) { Translation = InTranslation; }
	void SetScale3D(const FVector& InScale3D) { Scale3D = InScale3D; }

	bool operator==(const FTransform& Other) const
	{
		return Rotation == Other.Rotation && Translation == Other.Translation && Scale3D == Other.Scale3D;
	}

private:
	FVector SafeDivide(const FVector& V) const
	{
		return FVector(Scale3D.X == 0.0 ? 0.0 : V.X / Scale3D.X, Scale3D.Y == 0.0 ? 0.0 : V.Y / Scale3D.Y,
			Scale3D.Z == 0.0 ? 0.0 : V.Z / Scale3D.Z);
	}
};

inline const FTransform FTransform::Identity = FTransform();
