// ABattlePortalBox: a trigger volume a battle level may place at a stage's exit. It tells whether it
// leads to the next stage and hears actors entering and leaving it; it changes no stage itself.
// Levels place it: { "Class": "BattlePortalBox", "Extent": [x, y, z], "NextStage": [1] }.
//
// Game thread only.
#pragma once

#include "Engine/Physics/TriggerBox.h"

class ABattlePortalBox : public ATriggerBox
{
	AW_CLASS(ABattlePortalBox, ATriggerBox)

public:
	ABattlePortalBox();
	void PostInitProperties() override;
	void BeginPlay() override;
	// The box's extent and, from "NextStage": [0] or [1], whether it leads on.
	void ApplyLevelProperties(const FLevelActorProperties& Properties) override;

	void OnOverlapBegin(AActor* OverlappedActor, AActor* OtherActor);
	void OnOverlapEnd(AActor* OverlappedActor, AActor* OtherActor);

	int32 GetOverlapBeginCount() const { return OverlapBeginCount_; }

	bool NextStage = true;
	AW_REFLECT(NextStage)

private:
	int32 OverlapBeginCount_ = 0;
};
