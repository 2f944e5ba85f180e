// USaveDataAsset: a data asset holding one complete game record, made as a new player's record.
// Development tools can register one as the player preset; nothing in the game reads it.
#pragma once

#include "Ashenwarden/Core/QVGameData.h"
#include "Engine/Framework/DataAsset.h"
#include "Engine/Object/Reflection.h"

class USaveDataAsset : public UPrimaryDataAsset
{
	AW_CLASS(USaveDataAsset, UPrimaryDataAsset)

public:
	USaveDataAsset();

	FGameData GameData_;

	AW_REFLECT(GameData_)
};
