// UWL_TreasureMerge: the treasure merge popup: a treasure page in merge mode whose taps fill
// groups of four copies of one grade, automatic registration (at most 20 full groups of the page's
// kind), and the merge request that turns each full group into one treasure of the next grade.
// Opened by the bag by its path; closing redraws the open bag.
//
// The held copies go down only when the server has merged them: the answer takes the copies of the
// groups that were sent (also when the popup has closed meanwhile) and grants what it lists; a
// refused request or a failed answer leaves every count as it was. While a merge is on its way the
// merge button does nothing and the list stays as it was sent. Game thread only.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Controller/Data_Treasure.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/Panels.h"

class FJsonObject;
class UWS_BagTreasure;
class UWS_TreasureObjectBox;

class UWL_TreasureMerge : public UBaseUIWidget
{
	AW_CLASS(UWL_TreasureMerge, UBaseUIWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Bag/WL_TreasureMerge.WL_TreasureMerge_C'"); }

	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UButton> btn_ButtonClose;
	TObjectPtr<UButton> btn_ButtonReset;
	TObjectPtr<UButton> btn_ButtonAutoRegister;
	TObjectPtr<UButton> btn_ButtonMerge;
	TObjectPtr<UWS_BagTreasure> WS_BagTreasure;
	TObjectPtr<UScaleBox> ScaleBox_Empty;
	TObjectPtr<UListView> ListView_Source;
	// A merge request sent and not yet answered.
	bool bMergeWaiting_ = false;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void Back_Clicked() { Close(true); }
	void ButtonClose_Clicked() { Close(true); }
	void ButtonReset_Clicked();
	void ButtonAutoRegister();
	void ButtonMerge();
	void Button_Sound_Released();
	// Puts one free copy of the treasure into the merge list and redraws.
	void SelectTreasure(UData_Treasure* Treasure);
	void UpdateData() override;
	void OnClose() override;
	// The popup stays until one of its buttons closes it.
	void Exit() override {}
	// The merge answered: the list is emptied and redrawn.
	void resp_MergeTreasure(int32 Result, const TSharedPtr<FJsonObject>& Payload);
	FString DescribeForDump() const override;
};

// One row of the merge list: the group's four copies as icons (fewer while the group fills).
class UWS_TreasureMergeListBar : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_TreasureMergeListBar, UUserWidget)

public:
	TObjectPtr<UWS_TreasureObjectBox> WS_SourceTreasure01;
	TObjectPtr<UWS_TreasureObjectBox> WS_SourceTreasure02;
	TObjectPtr<UWS_TreasureObjectBox> WS_SourceTreasure03;
	TObjectPtr<UWS_TreasureObjectBox> WS_SourceTreasure04;
	TArray<TObjectPtr<UWS_TreasureObjectBox>> WS_TreasureObjectBoxes;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeOnListItemObjectSet(UObject* Item) override;
	FString DescribeForDump() const override;
};
