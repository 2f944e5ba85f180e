// UWS_IconIndicate: the red dot over a menu button. Which indicator it watches is a designer value;
// the menus that embed it only show and hide it.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/UMG/UserWidget.h"

class UWS_IconIndicate : public UUserWidget
{
	AW_CLASS(UWS_IconIndicate, UUserWidget)

public:
	EIndicateMenuKind IndicateMenuKind = EIndicateMenuKind::None;
	AW_REFLECT_DERIVED(UUserWidget, IndicateMenuKind)
};
