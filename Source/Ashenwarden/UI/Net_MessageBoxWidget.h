// UNet_MessageBoxWidget: the network message box (offers to resend after a network failure).
//
// For now it holds the least the game instance calls on: whether it is shown and RemoveFromParent,
// which takes it off the screen unless it is marked to stay.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

class UNet_MessageBoxWidget : public UObject
{
	AW_CLASS(UNet_MessageBoxWidget, UObject)

public:
	// Shown on the screen.
	bool bInViewport = false;
	// Marked to stay through RemoveFromParent.
	bool bStay = false;

	void AddToViewport(int32 ZOrder = 0);
	void RemoveFromParent();
	bool IsInViewport() const { return bInViewport; }
	int32 GetZOrder() const { return ZOrder; }

private:
	int32 ZOrder = 0;
};
