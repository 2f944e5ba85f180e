// The boss warning of an occupation-war stage: a popup on layer 2 (with the level-up popup) that
// the UI manager opens when the stage's boss comes (BossWarning_Start). Its look and its length are
// its layout's, which closes it through CloseUI.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"

class UWL_BossWarning : public UBaseUIWidget
{
	AW_CLASS(UWL_BossWarning, UBaseUIWidget)

public:
	UWL_BossWarning() { layerZOrder = UILayer::BossWarning; }
	void CloseUI() { Close(true); }
};
