#include "Ashenwarden/UI/Net_MessageBoxWidget.h"

void UNet_MessageBoxWidget::AddToViewport(int32 InZOrder)
{
	ZOrder = InZOrder;
	bInViewport = true;
}

void UNet_MessageBoxWidget::RemoveFromParent()
{
	if (!bStay)
	{
		bInViewport = false;
	}
}
