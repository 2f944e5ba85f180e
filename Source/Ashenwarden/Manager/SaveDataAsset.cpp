/*
 * Fills the asset's game record through Init as it is constructed.
 */
#include "Ashenwarden/Manager/SaveDataAsset.h"

USaveDataAsset::USaveDataAsset()
{
	GameData_.Init();
}
