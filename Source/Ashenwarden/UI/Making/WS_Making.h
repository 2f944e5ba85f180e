// UWS_Making: the bag's crafting page. Its recipe rows come with the crafting screens; until then
// the page is its layout. It refreshes itself: the bag only switches to it. Game thread only.
#pragma once

#include "Engine/UMG/UserWidget.h"

class UWS_Making : public UUserWidget
{
	AW_CLASS(UWS_Making, UUserWidget)
};
