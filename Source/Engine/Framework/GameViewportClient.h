// UGameViewportClient: the game's view. Headless it draws nothing; it keeps what game code sets on
// it, such as whether the layer that holds the UI is visible.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UGameViewportClient : public UObject
{
	AW_CLASS(UGameViewportClient, UObject)

public:
	// The game layer manager: the widget that holds every UI layer.
	void SetGameLayerManagerVisible(bool bVisible) { bGameLayerManagerVisible = bVisible; }
	bool IsGameLayerManagerVisible() const { return bGameLayerManagerVisible; }

	// The view's size in pixels and its DPI scale.
	FIntPoint ViewportSize = FIntPoint(1080, 1920);
	float DPIScale = 1.0f;

private:
	bool bGameLayerManagerVisible = true;
};
