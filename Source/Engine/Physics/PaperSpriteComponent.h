// UPaperSpriteComponent: a flat 2D sprite placed in the world. Headless it keeps the sprite asset;
// its transform is the scene component's.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/PaperSprite.h"
#include "Engine/Physics/PrimitiveComponent.h"

class UPaperSpriteComponent : public UPrimitiveComponent
{
	AW_CLASS(UPaperSpriteComponent, UPrimitiveComponent)

public:
	bool SetSprite(UPaperSprite* NewSprite)
	{
		SourceSprite = NewSprite;
		return true;
	}
	UPaperSprite* GetSprite() const { return SourceSprite; }

private:
	UPaperSprite* SourceSprite = nullptr;
};
