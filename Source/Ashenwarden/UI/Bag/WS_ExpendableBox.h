// UWS_ExpendableBox: the tile of one consumable in the bag's expendables page: icon, held count,
// the hours badge of timed buffs and hunt tickets ("{0}H"), the grade icon and tint of treasure
// chests. A tap opens the item's detail popup (or, for a chest, the random box popup); an item
// whose value is below 1 opens nothing. Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Ctrl_Expendable.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UserWidget.h"

class UWS_IconGrade;
class UWS_QuestGuideDepth;

class UWS_ExpendableBox : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_ExpendableBox, UUserWidget)

public:
	static constexpr const TCHAR* DetailPath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Bag/WL_ExpendableDetail.WL_ExpendableDetail_C'");
	static constexpr const TCHAR* RandomBoxPath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Popup/WL_Randombox_Popup.WL_Randombox_Popup_C'");

	TObjectPtr<UImage> img_Back;
	TObjectPtr<UImage> img_Expendable;
	TObjectPtr<UWidget> ScaleBox_TimeEnable;
	TObjectPtr<UTextBlock> txt_Time;
	TObjectPtr<UTextBlock> txt_Count;
	TObjectPtr<UButton> btn_Button;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth;
	TObjectPtr<UWS_IconGrade> WS_IconGrade;
	TObjectPtr<UData_Expendable> Data_Expendable;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeOnListItemObjectSet(UObject* Item) override;
	void Button_Clicked();
	void Button_Sound_Released();
	// The standard-grade row that tints a chest of grade G (G = value x 4, low 8 bits): one row per
	// four grades, row 0 up to 4 and again from 29.
	static int32 ChestTintRow(int32 Grade);
	// Whether the type shows the hours badge (timed buffs and hunt tickets).
	static bool ShowsHours(EExpendableType Type);
	FString DescribeForDump() const override;
};
