// UWS_PetA: the pet list page: the owned pets (a click equips or unequips one) and the equipped pet
// with its sprite, name, speed and range and an experience bar, and a feed button with its fixed
// price, which only redraws the page. Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Ctrl_Pet.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UserWidget.h"

class UWS_CostButton;

class UWS_PetA : public UUserWidget
{
	AW_CLASS(UWS_PetA, UUserWidget)

public:
	static constexpr int32 FeedPrice = 3900;

	TObjectPtr<UTextBlock> txt_PetName;
	TObjectPtr<UImage> img_progFront;
	TObjectPtr<UTextBlock> txt_progPercent;
	TObjectPtr<UImage> Img_SelectedPet;
	TObjectPtr<UTextBlock> txt_NoPet;
	TObjectPtr<UTextBlock> txt_ChoosePet;
	TObjectPtr<UTextBlock> txt_tRetentionExp;
	TObjectPtr<UTextBlock> txt_tParticipationExp;
	TObjectPtr<UTextBlock> txt_AttrSpeed;
	TObjectPtr<UTextBlock> txt_AttrRange;
	TObjectPtr<UListView> ListView_Pet;
	TObjectPtr<UHorizontalBox> HorizontalBox_0;
	TObjectPtr<UVerticalBox> VerticalBox_0;
	TObjectPtr<UWS_CostButton> ws_CostButton_GiveFeed;
	TObjectPtr<UData_Pet> SelectedPet;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

	virtual void ListClickedCallback(UObject* Item);
	void ButtonGiveFeed_Clicked(int32 Unused);
	void ReflashListView();
	void SetPetData();
	// "0" for a maximum below 1 or a negative current value (the bar keeps its scale).
	void ViewExperience(int32 Max, int32 Current);

	FString DescribeForDump() const override;
};
