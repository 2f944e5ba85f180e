// A static mesh asset: what the game reads of one (its material slots and local bounds). Nothing is
// drawn; a mesh is an object asset (see SoftObjectPtr.h):
//     { "Class": "StaticMesh", "MaterialSlotNames": ["Bone"], "BoundsExtent": {"X": 10, "Y": 10, "Z": 10} }
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"
#include "Engine/Object/Reflection.h"

class UStaticMesh : public UObject
{
	AW_CLASS(UStaticMesh, UObject)

public:
	TArray<FName> MaterialSlotNames;
	// Half the size of the mesh's local bounds, centred on its origin.
	FVector BoundsExtent = FVector(50.0, 50.0, 50.0);

	AW_REFLECT(MaterialSlotNames, BoundsExtent)

	int32 GetNumMaterials() const { return MaterialSlotNames.Num(); }
	FBox GetBoundingBox() const { return FBox(-BoundsExtent, BoundsExtent); }
};
