// UWS_RSlot: a row of fixed slots that reward and summon popups fill one by one with item widgets;
// the row's layout decides how many slots it has. Still the empty row the summon screen pools: its
// slots come with the size and scale boxes of the widget layer.
#pragma once

#include "Engine/UMG/UserWidget.h"

class UWS_RSlot : public UUserWidget
{
	AW_CLASS(UWS_RSlot, UUserWidget)
};
