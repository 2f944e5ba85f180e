// UWS_Pet: the pet care page: the owned pets (a click equips or unequips one), the equipped pet's
// sprite with its experience and satiety bars, and three rows of option boxes with a cursor each.
// The feed, digestive and reset buttons do nothing yet and are shown disabled. Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Ctrl_Pet.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UserWidget.h"

class UWS_IconCoin;
class UWS_OptionStateBox;

class UWS_Pet : public UUserWidget
{
	AW_CLASS(UWS_Pet, UUserWidget)

public:
	static constexpr int32 BoxCount = 10;

	TObjectPtr<UImage> img_progFront_1;
	TObjectPtr<UImage> img_progFront_2;
	TObjectPtr<UTextBlock> txt_progPercent1;
	TObjectPtr<UTextBlock> txt_progPercent2;
	TObjectPtr<UWS_OptionStateBox> ws_OptionStateBox_0;
	TObjectPtr<UWS_OptionStateBox> ws_OptionStateBox_1;
	TObjectPtr<UWS_OptionStateBox> ws_OptionStateBox_2;
	TObjectPtr<UWS_OptionStateBox> ws_OptionStateBox_3;
	TObjectPtr<UWS_OptionStateBox> ws_OptionStateBox_4;
	TObjectPtr<UWS_OptionStateBox> ws_OptionStateBox_5;
	TObjectPtr<UWS_OptionStateBox> ws_OptionStateBox_6;
	TObjectPtr<UWS_OptionStateBox> ws_OptionStateBox_7;
	TObjectPtr<UWS_OptionStateBox> ws_OptionStateBox_8;
	TObjectPtr<UWS_OptionStateBox> ws_OptionStateBox_9;
	TObjectPtr<UImage> Img_SelectedPet;
	TObjectPtr<UTextBlock> txt_NoPet;
	TObjectPtr<UTextBlock> txt_ChoosePet;
	TObjectPtr<UTextBlock> txt_AttrSpeed;
	TObjectPtr<UTextBlock> txt_AttrRange;
	TObjectPtr<UListView> ListView_Pet;
	TObjectPtr<UTextBlock> txt_vCostReset;
	TObjectPtr<UTextBlock> txt_vCostPeptic;
	TObjectPtr<UTextBlock> txt_vCostFeed;
	TObjectPtr<UWS_IconCoin> ws_IconCoin_Reset;
	TObjectPtr<UWS_IconCoin> ws_IconCoin_Peptic;
	TObjectPtr<UWS_IconCoin> ws_IconCoin_Feed;
	TObjectPtr<UButton> btn_Reset;
	TObjectPtr<UButton> btn_GivePeptic;
	TObjectPtr<UButton> btn_GiveFeed;
	TObjectPtr<UOverlay> Overlay_Exp;
	TObjectPtr<UCanvasPanel> CanvasPanel_v4;
	TObjectPtr<UCanvasPanel> CanvasPanel_v5;
	TObjectPtr<UHorizontalBox> HorizontalBox_0;
	TObjectPtr<UVerticalBox> VerticalBox_0;

	int32 Cursor0 = 0;
	int32 Cursor1 = 0;
	int32 Cursor2 = 0;
	TObjectPtr<UData_Pet> SelectedPet;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

	virtual void ListClickedCallback(UObject* Item);
	void ButtonGiveFeed_Clicked() {}
	void ButtonGivePeptic_Clicked() {}
	void ButtonReset_Clicked() {}
	void SetCursor0(int32 Index);
	void SetCursor1(int32 Index);
	void SetCursor2(int32 Index);

	void ReflashListView();
	void SetPetData();
	// "Bad Data!" for a maximum below 1 or a negative current value (the bar keeps its scale).
	void ViewExperience(int32 Max, int32 Current);
	void ViewSatiety(int32 Max, int32 Current);

	UWS_OptionStateBox* GetBox(int32 Index) const;

	FString DescribeForDump() const override;

private:
	void SelectInRow(int32 First, int32 Count, int32 Index);
};
