// Static meshes: the asset (Framework/StaticMesh.h) gives material slots, materials and local bounds; the component shows one mesh (or
// none) with the asset's materials under its overrides. Setting a mesh writes one "Mesh.Set" entry
// to the engine event log (the component, the mesh's name or "None").
//
//   Content/.../SM_Rock.json   { "Class": "StaticMesh", "MaterialSlotNames": ["Body"] }
#pragma once

#include "Engine/Framework/StaticMesh.h"
#include "Engine/Physics/PrimitiveComponent.h"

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
