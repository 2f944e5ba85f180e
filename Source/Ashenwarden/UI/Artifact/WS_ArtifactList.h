// UWS_ArtifactList: the bag's artifact page, one row for every artifact of the game on the pooled
// list. The rows (WS_ArtifactListBar.h) level an artifact up through the server after a
// confirmation and sell the copies of one at its top level. The bag refreshes the page when it
// shows its artifact tab. Game thread only.
#pragma once

#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UWS_ArtifactList : public UUserWidget
{
	AW_CLASS(UWS_ArtifactList, UUserWidget)

public:
	TObjectPtr<UListView> ListView_Artifacts;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeConstruct() override;
	// Refills the list from the artifact controller; an empty controller leaves the list as it is.
	virtual void UpdateData();
	FString DescribeForDump() const override;
};
