// FTransform: a rotation, a translation and a 3D scale, as records and DataTable rows store a
// placement ({"Rotation": {"X", "Y", "Z", "W"}, "Translation": {...}, "Scale3D": {...}}).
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
};
