// UWL_BossWarning: the warning overlay (below the ordinary popups) that the UI manager opens when
// the stage's boss comes (BossWarning_Start). It plays its layout's warning animation once and
// closes itself when that ends; a layout without the animation stays until CloseUI.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"

class UWL_BossWarning : public UBaseUIWidget
{
	AW_CLASS(UWL_BossWarning, UBaseUIWidget)

public:
	// Made anew for every boss: kept once closed, every occupation war left one behind.
	UWL_BossWarning()
	{
		layerZOrder = UILayer::BossWarning;
		bDestroyWhenClosed = true;
	}

	TObjectPtr<UWidgetAnimation> WarningAnimation;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeConstruct() override;
	void CloseUI() { Close(true); }

protected:
	void OnAnimationFinished(const UWidgetAnimation* Animation) override;
};
