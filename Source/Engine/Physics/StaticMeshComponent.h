// Static meshes: the asset gives material slots and local bounds; the component shows one mesh (or
// none) with the asset's materials under its overrides. Setting a mesh writes one "Mesh.Set" entry
// to the engine event log (the component, the mesh's name or "None").
//
//   Content/.../SM_Rock.json   { "Class": "StaticMesh", "MaterialSlotNames": ["Body"] }
#pragma once

#include "Engine/Physics/PrimitiveComponent.h"

class UStaticMesh : public UObject
{
	AW_CLASS(UStaticMesh, UObject)

public:
	TArray<FName> MaterialSlotNames;
	TArray<TWeakObjectPtr<UMaterialInterface>> Materials;
	FBox Bounds = FBox(FVector(-50.0, -50.0, -50.0), FVector(50.0, 50.0, 50.0));
	AW_REFLECT(MaterialSlotNames)
};

class UStaticMeshComponent : public UPrimitiveComponent
{
	AW_CLASS(UStaticMeshComponent, UPrimitiveComponent)

public:
	// False when that mesh is shown already; none always clears the mesh.
	virtual bool SetStaticMesh(UStaticMesh* NewMesh);
	UStaticMesh* GetStaticMesh() const { return StaticMesh.Get(); }

private:
	TWeakObjectPtr<UStaticMesh> StaticMesh;
};
