// UWS_PetB: the pet growth page of the aide screen's pet tab. It lists the owned pets (a click
// equips or unequips one), and for the equipped pet shows its sprite, name, level bar, owned and
// equipped bonuses with their next-level values and the success chance of the next level; a hold
// on the level-up button raises one level a step, the awaken button one awaken level. Levels, awaken
// levels and the equipped pet go to the player data at once and travel with the idle sync.
// Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Ctrl_Pet.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UserWidget.h"

class UWS_AttrLine;
class UWS_BtnTypeB;

class UWS_PetB : public UUserWidget
{
	AW_CLASS(UWS_PetB, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_PetName;
	TObjectPtr<UTextBlock> txt_PetLevel;
	TObjectPtr<UTextBlock> txt_PetExp;
	TObjectPtr<UImage> img_progFront;
	TObjectPtr<UTextBlock> txt_progPercent;
	TObjectPtr<UImage> Img_SelectedPet;
	TObjectPtr<UTextBlock> txt_NoPet;
	TObjectPtr<UTextBlock> txt_ChoosePet;
	TObjectPtr<UWS_AttrLine> ws_AttrLine_Possess0;
	TObjectPtr<UWS_AttrLine> ws_AttrLine_Possess1;
	TObjectPtr<UWS_AttrLine> ws_AttrLine_Participate0;
	TObjectPtr<UWS_AttrLine> ws_AttrLine_Participate1;
	TObjectPtr<UWS_AttrLine> ws_AttrLine_ProbabilityOfSuccess;
	TObjectPtr<UListView> ListView_Pet;
	TObjectPtr<UVerticalBox> VerticalBox_Main;
	TObjectPtr<UVerticalBox> VerticalBox_0;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_0;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_1;
	TObjectPtr<UData_Pet> SelectedPet;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

	virtual void ListClickedCallback(UObject* Item);
	void BtnLevelup_Start(int32 Unused);
	void ButtonLevelUp_Clicked(int32 Unused);
	void BtnLevelup_Released(int32 Unused);
	void ButtonAwakenLevelUp_Clicked(int32 Unused);

	void ReflashListView();
	void SetPetData();
	void SetLevelProgress(int64 Max, int64 Current);

	// The equip toggle every pet page and tile uses: the pet equipped (or unequipped when it was the
	// equipped one) and recorded for the idle sync, the hero's stats recomputed and, with bToast, the
	// combat power remembered before and its toast after. The pet now equipped, or null.
	static UData_Pet* ToggleEquipAndSync(int32 PetID, bool bToast = true);
	static UCtrl_Pet* PetController();
	// A pet list's click on the other pet pages: the clicked pet's equip toggled and recorded, and
	// Selected set to the pet equipped now. False (nothing changed) for an item that is no pet.
	static bool ToggleFromListClick(UObject* Item, TObjectPtr<UData_Pet>& Selected, bool bToast = true);
	// A pet page's list shows the pets held (hidden when none is held), its entries made again.
	static void ShowHavePets(UListView* List);
	// The selected-pet panel of the other pet pages: with a pet, its row and details shown (true);
	// without one, "no pet" when none is held, else "choose a pet" (false).
	static bool ShowSelection(const UData_Pet* Pet, UTextBlock* NoPet, UTextBlock* ChoosePet, UWidget* PetRow, UWidget* Details);

	FString DescribeForDump() const override;
};
