// Textures. Headless, a 2D texture is an object asset (see SoftObjectPtr.h) that holds only its
// size in pixels: { "Class": "Texture2D", "SizeX": 256, "SizeY": 128 }.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"
#include "Engine/Object/Reflection.h"

class UTexture : public UObject
{
	AW_CLASS(UTexture, UObject)
};

class UTexture2D : public UTexture
{
	AW_CLASS(UTexture2D, UTexture)

public:
	int32 SizeX = 0;
	int32 SizeY = 0;

	int32 GetSizeX() const { return SizeX; }
	int32 GetSizeY() const { return SizeY; }
	float GetSurfaceWidth() const { return float(SizeX); }
	float GetSurfaceHeight() const { return float(SizeY); }

	AW_REFLECT(SizeX, SizeY)
};
