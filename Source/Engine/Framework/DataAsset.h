// Data assets: objects that hold designer data and no behaviour. A primary data asset is one the
// asset manager can list and load by its primary asset id; headless both are plain objects.
#pragma once

#include "Engine/Object/Object.h"

class UDataAsset : public UObject
{
	AW_CLASS(UDataAsset, UObject)
};

class UPrimaryDataAsset : public UDataAsset
{
	AW_CLASS(UPrimaryDataAsset, UDataAsset)
};
