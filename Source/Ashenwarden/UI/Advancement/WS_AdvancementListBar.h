// UWS_AdvancementListBar: a row of the advancement list for one step: symbol, name with the story
// stage it needs, the attack and HP multiplier, up to two reward icons, and either its state text
// (completed) or the challenge button: active on the step after the player's, grey and disabled on
// one whose stage is not reached and on later ones. The challenge opens the boss set-up popup of
// the advancement trial (stage 600000), whose OK enters it, and switches auto-advancement on as it
// asks for the popup (a cancel leaves it on); while that popup is pending the row ignores further
// presses. The pending mark clears when the popup is cancelled or closed by back, and when it
// cannot be made (logged once); it belongs to the row widget, not to the step it shows. The red dot
// and the guide pointer follow the step. Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Data_Advancement.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UWS_BtnTypeA;
class UWS_IconIndicate;
class UWS_IconItemBox;
class UWS_QuestGuideDepth;

class UWS_AdvancementListBar : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_AdvancementListBar, UUserWidget)

public:
	static constexpr int32 TrialStageID = 600000;

	TObjectPtr<UImage> img_Symbol;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UTextBlock> txt_tAttrValue;
	TObjectPtr<UTextBlock> txt_State;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Challenge;
	TObjectPtr<UWS_IconItemBox> WS_IconItemBox;
	TObjectPtr<UWS_IconItemBox> WS_IconItemBox2;
	TObjectPtr<UWS_IconIndicate> WS_IconIndicate;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepthAd;
	TObjectPtr<UData_Advancement> pDataAdvancement;
	bool RunChallengeOn = false;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeOnListItemObjectSet(UObject* Item) override;
	void UpdateData();
	void RunChallenge(int32 ButtonIndex);
	// The set-up popup's OK: nothing more (the popup enters the trial).
	void GotoAdvancement() const;
	void CancelAdvancement() { RunChallengeOn = false; }
	FString DescribeForDump() const override;
};
