/*
 * Fills a mesh's material list from the paths in its asset's JSON, loading each one at once.
 */
#include "Engine/Framework/StaticMesh.h"

#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonValue.h"

void UStaticMesh::ReadAssetJson(const FJsonObject& Json, const FString& AssetPath, TArray<FString>& OutProblems)
{
	const TArray<TSharedPtr<FJsonValue>>* MaterialPaths = nullptr;
	if (!Json.TryGetArrayField(TEXT("Materials"), MaterialPaths) || !MaterialPaths)
	{
		return;
	}
	// A mesh has a handful of slots; more than this is no mesh.
	constexpr int32 MaxSlots = 64;
	Materials.Reset();
	for (int32 Index = 0; Index < MaterialPaths->Num() && Index < MaxSlots; ++Index)
	{
		FString Path;
		const TSharedPtr<FJsonValue>& Value = (*MaterialPaths)[Index];
		UMaterialInterface* Material = nullptr;
		if (Value && Value->TryGetString(Path) && !Path.IsEmpty())
		{
			Material = Cast<UMaterialInterface>(StaticLoadObject(UMaterialInterface::StaticClass(), Path));
		}
		if (!Material)
		{
			OutProblems.Add(FString::Printf(TEXT("Materials[%d] gives no material; the slot stays empty"), Index));
		}
		// Added even when null, so that an entry keeps the index of its path: with the second of
		// three paths broken, the third material still sits at index 2.
		Materials.Add(Material);
	}
}
