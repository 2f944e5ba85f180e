// A static mesh asset: what the game reads of one (its material slots, the materials in them and
// its local bounds). Nothing is drawn; a mesh is an object asset (see SoftObjectPtr.h):
//     { "Class": "StaticMesh", "MaterialSlotNames": ["Bone"], "BoundsExtent": {"X": 10, "Y": 10, "Z": 10},
//       "Materials": ["/Game/X/MI_Bone.MI_Bone"] }
// "Materials" (optional) gives the material of each slot by path; a path that gives no material
// leaves its slot empty, with a warning naming the slot.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/MaterialInterface.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Object/Object.h"
#include "Engine/Object/Reflection.h"

class UStaticMesh : public UObject, public IJsonAssetReader
{
	AW_CLASS(UStaticMesh, UObject)

public:
	TArray<FName> MaterialSlotNames;
	// Half the size of the mesh's local bounds, centred on its origin.
	FVector BoundsExtent = FVector(50.0, 50.0, 50.0);
	// The asset's material of each slot (read from "Materials"); an entry may be empty.
	TArray<TWeakObjectPtr<UMaterialInterface>> Materials;

	AW_REFLECT(MaterialSlotNames, BoundsExtent)

	int32 GetNumMaterials() const { return MaterialSlotNames.Num(); }
	FBox GetBoundingBox() const { return FBox(-BoundsExtent, BoundsExtent); }
	void ReadAssetJson(const FJsonObject& Json, const FString& AssetPath, TArray<FString>& OutProblems) override;
};
