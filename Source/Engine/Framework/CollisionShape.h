// The shape of a collision query: a line (no volume), an axis-aligned box given by its half
// extents, a sphere or a capsule. Extents are kept in single precision, as the engine keeps them.
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace ECollisionShape
{
	enum Type : uint8
	{
		Line,
		Box,
		Sphere,
		Capsule,
	};
}

struct FCollisionShape
{
	ECollisionShape::Type ShapeType = ECollisionShape::Line;
	float HalfExtentX = 0.0f;
	float HalfExtentY = 0.0f;
	float HalfExtentZ = 0.0f;
	float Radius = 0.0f;
	float HalfHeight = 0.0f;

	static FCollisionShape MakeBox(const FVector& BoxHalfExtent)
	{
		FCollisionShape Shape;
		Shape.ShapeType = ECollisionShape::Box;
		Shape.HalfExtentX = float(BoxHalfExtent.X);
		Shape.HalfExtentY = float(BoxHalfExtent.Y);
		Shape.HalfExtentZ = float(BoxHalfExtent.Z);
		return Shape;
	}
	static FCollisionShape MakeSphere(float SphereRadius)
	{
		FCollisionShape Shape;
		Shape.ShapeType = ECollisionShape::Sphere;
		Shape.Radius = SphereRadius;
		return Shape;
	}
	static FCollisionShape MakeCapsule(float CapsuleRadius, float CapsuleHalfHeight)
	{
		FCollisionShape Shape;
		Shape.ShapeType = ECollisionShape::Capsule;
		Shape.Radius = CapsuleRadius;
		Shape.HalfHeight = CapsuleHalfHeight;
		return Shape;
	}

	bool IsLine() const { return ShapeType == ECollisionShape::Line; }
	bool IsBox() const { return ShapeType == ECollisionShape::Box; }
	bool IsSphere() const { return ShapeType == ECollisionShape::Sphere; }
	bool IsCapsule() const { return ShapeType == ECollisionShape::Capsule; }

	FVector GetBox() const { return FVector(HalfExtentX, HalfExtentY, HalfExtentZ); }
	float GetSphereRadius() const { return Radius; }
	float GetCapsuleRadius() const { return Radius; }
	float GetCapsuleHalfHeight() const { return HalfHeight; }
};
