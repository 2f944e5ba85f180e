// Crafting: recipes of the crafting table turn held materials into a result item. The result is
// added first and the materials are taken after it, so every material is checked in full before
// anything changes.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Table/MakingsInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	const FMakingInfoRow* FindRecipe(int32 RecipeID)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		return Tables ? Tables->MakingInfo_Find(RecipeID) : nullptr;
	}

	const FString CraftReason = TEXT("craft_item");
}

bool UQVPlayerDataManager::CanCraftItem(int32 RecipeID) const
{
	const FMakingInfoRow* Recipe = FindRecipe(RecipeID);
	if (!Recipe)
	{
		return false;
	}
	for (const FUpgradeNeedItem& Material : Recipe->MakingNeedItems)
	{
		// A rune is crafted only while none is held.
		if (Recipe->CraftKind == ECraftKind::Rune)
		{
			QVUnitCount Result(int64(0));
			Item_GetCount(Result, Recipe->ResultItem.ItemID);
			if (Result > QVUnitCount(int64(0)))
			{
				return false;
			}
		}
		// A broken row asking for a negative amount would have its removal grant the material:
		// refused. The held count is compared in full, so the removals after the result was added
		// all succeed.
		if (Material.Count < 0)
		{
			return false;
		}
		QVUnitCount Held(int64(0));
		Item_GetCount(Held, Material.ItemID);
		if (Held < QVUnitCount(Material.Count))
		{
			return false;
		}
	}
	return true;
}

bool UQVPlayerDataManager::CraftItem(int32 RecipeID)
{
	if (!CanCraftItem(RecipeID))
	{
		return false;
	}
	const FMakingInfoRow* Recipe = FindRecipe(RecipeID);
	if (!Recipe)
	{
		return false;
	}
	bool bAdded = false;
	switch (Recipe->CraftKind)
	{
	case ECraftKind::Rune:
		bAdded = Item_AddCount(Recipe->ResultItem.ItemID, QVUnitCount(int64(1)), CraftReason);
		break;
	case ECraftKind::Item:
		// A recipe whose count is 0 or less would take its materials and make nothing: refused.
		bAdded = Recipe->ResultItem.Count > 0
			&& Item_AddCount(Recipe->ResultItem.ItemID, QVUnitCount(Recipe->ResultItem.Count), CraftReason);
		break;
	default:
		return false;
	}
	if (!bAdded)
	{
		return false;
	}
	for (const FUpgradeNeedItem& Material : Recipe->MakingNeedItems)
	{
		Item_SubCount(Material.ItemID, QVUnitCount(Material.Count), CraftReason);
	}
	return true;
}

bool UQVPlayerDataManager::CraftRune_CheckIndicate() const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables || !IsOpenContents(EOpenContent::Making, FString()))
	{
		return false;
	}
	for (const auto& Pair : Tables->MakingInfo_All())
	{
		if (Pair.Value.CraftKind == ECraftKind::Rune && CanCraftItem(Pair.Key))
		{
			return true;
		}
	}
	return false;
}
