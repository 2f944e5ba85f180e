// UWS_Rune: the bag's rune page: the held runes as a list and the selected rune in detail (icon,
// name, description, stat with its next value, success chance, level progress), grown by two cost
// buttons: level-up in abrasives (held: a step at once, then repeats; each step rolls the success
// chance on the player data's stream and shows its result; the release sends the idle sync at
// once) and awaken in shining stones (sent at once). The rune shown carries the rune controller's
// selection mark, which outlives the bag; without a mark the first held rune gets it. Game thread
// only.
#pragma once

#include "Ashenwarden/UI/Controller/Data_Rune.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UserWidget.h"

class UWS_AttrLine;
class UWS_BtnTypeB;
class UWS_RuneBox;

class UWS_Rune : public UUserWidget
{
	AW_CLASS(UWS_Rune, UUserWidget)

public:
	// The start price of both buttons, until a rune gives its own.
	static constexpr int64 StartPrice = 3900;

	TObjectPtr<UTextBlock> txt_NoRune;
	TObjectPtr<UListView> ListView_Rune;
	TObjectPtr<UVerticalBox> VerticalBox_Main;
	TObjectPtr<UWS_RuneBox> ws_RuneBox_Selected;
	TObjectPtr<UTextBlock> txt_Exp0;
	TObjectPtr<UTextBlock> txt_Exp0_1;
	TObjectPtr<UTextBlock> txt_progPercent;
	TObjectPtr<UImage> img_progFront;
	TObjectPtr<UWS_AttrLine> ws_AttrLine_Levelup0;
	TObjectPtr<UWS_AttrLine> ws_AttrLine_Levelup1;
	TObjectPtr<UWS_AttrLine> ws_AttrLine_Awakening0;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_0;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_1;
	TObjectPtr<UData_Rune> SelectedRune;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	// Reads the selected rune again, then the list and the detail.
	void CheckSelectedRune();
	// The selected rune's values, prices and buttons.
	void UpdateData();
	void RefreshListView();
	void SetRuneData();
	void SetLevelProgress(int32 Level, int32 MaxLevel);
	void ButtonLevelup_Clicked(int32 Index);
	void BtnLevelup_Released(int32 Index);
	void ButtonGradeUp_Clicked(int32 Index);
	virtual void ListClickedCallback(UObject* Item);
	FString DescribeForDump() const override;

private:
	void Redraw();
};
