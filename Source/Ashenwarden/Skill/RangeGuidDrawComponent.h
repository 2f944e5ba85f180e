// URangeGuidDrawComponent: the mesh component that shows one hit shape (FHitCollision) with one
// material, so that the player sees where a coming hit lands. Box, sphere and capsule are drawn by
// the renderer's own solids from the shape; the sector (a flat wedge) is a triangle fan that the
// component builds itself as mesh section 0. The component draws in its own local frame and ignores
// the shape's Location, Rotation and SweepOffset.
//
// Headless nothing is drawn: the sections are plain data (vertices, triangles, bounds) that callers
// read, and CreateSceneProxy hands out the snapshot a renderer would draw from. The guide has no
// physical collision.
#pragma once

#include "Ashenwarden/Core/QVHitRecords.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/MaterialInterface.h"
#include "Engine/Physics/PrimitiveComponent.h"

struct FHitCollisionMeshVertex
{
	FVector Position = FVector::ZeroVector;
	FVector Normal = FVector(0.0, 0.0, 1.0);
	FVector Tangent = FVector(1.0, 0.0, 0.0);
	FColor Color = FColor(255, 255, 255, 255);
	FVector2D UV0 = FVector2D(0.0, 0.0);

	AW_REFLECT(Position, Normal, Tangent, Color, UV0)
};

struct FHitCollisionMeshSection
{
	TArray<FHitCollisionMeshVertex> VertexBuffer;
	// Three per triangle.
	TArray<uint32> IndexBuffer;
	FBox SectionLocalBox;
	bool bSectionVisible = true;

	AW_REFLECT(VertexBuffer, IndexBuffer, bSectionVisible)
};

// What the renderer draws from: copies of the shape, the material and the non-empty sections.
class FHitCollisionMeshSceneProxy
{
public:
	explicit FHitCollisionMeshSceneProxy(const class URangeGuidDrawComponent& Component);

	FHitCollision HitCollision;
	TWeakObjectPtr<UMaterialInterface> Material;
	// One entry per component section; null for an empty one.
	TArray<TSharedPtr<FHitCollisionMeshSection>> Sections;
	bool CanBeOccluded() const { return false; }
	SIZE_T GetMemoryFootprint() const;
};

class URangeGuidDrawComponent : public UPrimitiveComponent
{
	AW_CLASS(URangeGuidDrawComponent, UPrimitiveComponent)

public:
	FHitCollision HitCollision_;
	// Sector arc segments per degree of Angle.
	float MeshQuality_ = 5.0f;
	UMaterialInterface* Material_ = nullptr;
	FLinearColor VertexColor_ = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
	TArray<FHitCollisionMeshSection> ProcMeshSections;
	// Bounds of all sections in component space (zero without a valid section).
	FBox LocalBounds;

	AW_REFLECT(MeshQuality_, Material_, VertexColor_)

	// Sets the shape; a sector builds its fan. The proxy is made again from the new data.
	void InitData(FHitCollision collisionData);
	void CreateSectorData();
	void CreateMeshSection(int32 SectionIndex, const TArray<FVector>& Vertices, const TArray<int32>& Triangles, const TArray<FVector>& Normals,
		const TArray<FVector>& Tangents, const TArray<FColor>& VertexColors, bool bCreateCollision, const TArray<FVector2D>& UV0);
	void UpdateLocalBounds();
	// LocalBounds placed by a transform (an empty box for zero bounds: a point at the origin).
	FBox CalcBounds(const FTransform& LocalToWorld) const;
	// A sector without sections builds them first.
	TSharedPtr<FHitCollisionMeshSceneProxy> CreateSceneProxy();
	// How many times the render state was marked dirty (each InitData).
	int32 GetRenderStateDirtyCount() const { return RenderStateDirty_; }

private:
	int32 RenderStateDirty_ = 0;
	// The sector's points and triangles before they become section 0 (kept for their storage).
	TArray<FVector> SectorVertices_;
	TArray<int32> SectorTriangles_;
};
