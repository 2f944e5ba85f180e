// UWL_Assignment: the assignments screen: the loop and the daily assignments in two lists under two
// tabs, each row (UWS_AssignmentListBar) with its description, progress, rewards and a take button
// whose label tells the state; a take-all button and the held achievement points. Takes ride the
// idle sync; its answer grants the rewards, shows them and hands them to the open screen, whose
// daily rows of those rewards move to the end of their list. The lists are built at every
// construction (ready rows first, then the ones in progress, then the ones rewarded today); the
// daily list shows first.
// Layouts: /Game/UI/MainMenu/Assignment/WL_Assignment, WS_AssignmentListBar. Game thread only.
#pragma once

#include "Ashenwarden/Core/TableDefs.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/ScrollBox.h"
#include "Engine/UMG/UserWidget.h"

class UData_Assignment;
class UWS_BtnTab;
class UWS_BtnTypeA;
class UWS_CoinCount;
class UWS_IconItem;
class USizeBox;
struct FAssignmentRewardInfo;

class UWS_AssignmentListBar : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_AssignmentListBar, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath =
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/Assignment/WS_AssignmentListBar.WS_AssignmentListBar_C'");

	TObjectPtr<UImage> img_progBack;
	TObjectPtr<UImage> img_progFront;
	TObjectPtr<UImage> img_add_reward;
	TObjectPtr<UTextBlock> txt_Exp;
	TObjectPtr<UTextBlock> txt_progText;
	TObjectPtr<UTextBlock> txt_Assignment;
	TObjectPtr<UWS_IconItem> ws_IconItem;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Button;
	TObjectPtr<UWidget> SizeBox_Lock;

	UData_Assignment* pData_Assignment = nullptr;
	float UpdateDeltaTime = 0.f;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
	void NativeOnListItemObjectSet(UObject* ListItemObject) override;
	FString DescribeForDump() const override;

	void SetData(UData_Assignment* Data);
	void Update() const;
	int32 GetID() const;
	EAssignmentKind GetKind() const;
	void Btn_Clicked(int32) {}

private:
	void ShowProgressAndState() const;
};

class UWL_Assignment : public UBasePopupWidget
{
	AW_CLASS(UWL_Assignment, UBasePopupWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Assignment/WL_Assignment.WL_Assignment_C'"); }
	static constexpr const TCHAR* PopupName = TEXT("WL_Assignment");
	// The kinds take-all walks (LevelUp .. TreasureEarring_Merge).
	static constexpr int32 FirstTakeAllKind = 1;
	static constexpr int32 LastTakeAllKind = 52;

	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UButton> Button_Back;
	TObjectPtr<UWS_CoinCount> ws_AchievementPoint;
	TObjectPtr<UScrollBox> ScrollBox_LoopAssignment;
	TObjectPtr<UScrollBox> ScrollBox_Assignment;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_GetAll;
	TObjectPtr<UWS_BtnTab> Button_Daily;
	TObjectPtr<UWS_BtnTab> Button_Loop;
	EAssignmentCategory AssignmentCategory = EAssignmentCategory::DAILY;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	FString DescribeForDump() const override;

	void UpdateData() override;
	UWidget* GetTweenWindow() const override { return const_cast<UWL_Assignment*>(this); }
	// The base exit closes at once.
	void Exit() override { UBaseUIWidget::Exit(); }
	// The end of the shrink only closes.
	void Tween_DisappearOnComplete(UWidget* Tweened) override { Close(true); }

	void ButtonBack_Clicked() { Tween_Disappear(); }
	void Button_Sound_Released();
	void TabDaily_Clicked();
	void TabLoop_Clicked();
	void MakeAssignmentList();
	void BtnAssignment_Clicked(int32 ID) const;
	void ButtonAll_Clicked(int32 ButtonIndex);
	// The rewards of an idle-sync answer, in its order (the server manager calls it on the open screen).
	void resp_Reward(const TArray<FAssignmentRewardInfo>& Rewards);
	void TakeReward(const FAssignmentRewardInfo& Reward) const;
	virtual void ListClickedCallback(UObject*) {}

	// The rows of a list in their order.
	static TArray<UWS_AssignmentListBar*> GetRows(const UScrollBox* Box);

private:
	void FillList(UScrollBox* Box, const TArray<TObjectPtr<UData_Assignment>>& Records);
};
