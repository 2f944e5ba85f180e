/*
 * Swaps the mesh a component shows, refills its material slots from the asset and logs the change;
 * setting the current mesh again does none of this.
 */
#include "Engine/Physics/StaticMeshComponent.h"

#include "Engine/Framework/MaterialInterface.h"
#include "Engine/Platform/EngineEventLog.h"

bool UStaticMeshComponent::SetStaticMesh(UStaticMesh* NewMesh)
{
	if (NewMesh && StaticMesh.Get() == NewMesh)
	{
		return false;
	}
	StaticMesh = NewMesh;
	TArray<UMaterialInterface*> Materials;
	TArray<FName> Slots;
	if (NewMesh)
	{
		Slots = NewMesh->MaterialSlotNames;
		for (const TWeakObjectPtr<UMaterialInterface>& Material : NewMesh->Materials)
		{
			// A material that is gone still adds a null, so later indices keep their slots.
			Materials.Add(Material.Get());
		}
	}
	SetMaterialSlots(Slots, Materials);
	FEngineEventLog::Get().Add(TEXT("Mesh.Set"), GetName(), NewMesh ? NewMesh->GetName() : FString(TEXT("None")));
	return true;
}
