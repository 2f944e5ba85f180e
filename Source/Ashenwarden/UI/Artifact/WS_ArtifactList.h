// UWS_ArtifactList: the bag's artifact page. Its rows and their level-up, sell and summon actions
// come with the artifact screens; until then the page is its layout and a refresh that draws
// nothing. Game thread only.
#pragma once

#include "Engine/UMG/UserWidget.h"

class UWS_ArtifactList : public UUserWidget
{
	AW_CLASS(UWS_ArtifactList, UUserWidget)

public:
	// Redraws the page from the artifact controller.
	virtual void UpdateData() {}
};
