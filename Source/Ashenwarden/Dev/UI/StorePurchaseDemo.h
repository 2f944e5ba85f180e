// qv.UI.Purchase: the purchase popup and the prize detail opened for any product, as a store tile
// opens them, for the pictures of ui.snapshot and a look at their dumps (the multi-count and
// multi-prize bodies belong to products no store tab lists).
#pragma once

#include "Engine/Core/CoreMinimal.h"

namespace AwStorePurchaseDemo
{
	extern const TCHAR* const Help;
	void Run(const TArray<FString>& Args);
}
