// The pass pages' shared parts. A pass is a ladder of goals; each goal has a free reward and a paid
// one that only a holder of the pass can take. A page lists one slot per goal (smallest first) with
// a progress bar running down the list, a take-all button and a buy-pass button.
//   - UWS_TabPass: the base of every pass page: the slot list, the two buttons, the lock, the slot
//     building with its two boundary rules, the buy-button look, the auto scroll and the 1 s refresh.
//   - UWS_PassRewardSlot: one goal: its free box, its paid box and the range of progress values its
//     segment of the bar spans.
//   - UWS_PassRewardBoxNormal / UWS_PassRewardBoxPaid: the free and the paid reward of a goal, on
//     their shared base UWS_PassRewardBox.
// Boxes hold plain pointers to missions the mission-pass controller owns (it rebuilds its tracks in
// place, so they stay valid); pages rebuild their slots whenever a screen shows them.
// Game thread only.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/RichTextBlock.h"
#include "Engine/UMG/ScrollBox.h"
#include "Engine/UMG/UserWidget.h"

struct FData_MissionPass;
class UWS_RewardItem;
class USizeBox;
class UCtrl_MissionPass;

// The height of a slot's progress segment: 0 below the slot's start, full (350) from its end on,
// 175 at the goal. A goal at or below the start fills the first half at once (no division by 0).
float PassProgressSegmentHeight(float Start, float End, float Goal, float Progress);

// What the free and the paid box share: the reward's tile, its name and button, the taken cover
// and the ready mark, and the mission shown.
class UWS_PassRewardBox : public UUserWidget
{
	AW_CLASS(UWS_PassRewardBox, UUserWidget)

public:
	TObjectPtr<UImage> img_Item;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UButton> btn_Button;
	TObjectPtr<UOverlay> NormalItem;
	TObjectPtr<UWidget> EquipItem;
	TObjectPtr<UWS_RewardItem> WS_RewardItem;
	TObjectPtr<UOverlay> Overlay_Check;
	TObjectPtr<UImage> Image_RewardOn;

	FData_MissionPass* MissionPassData = nullptr;
	EMissionState LastMissionState = EMissionState::None;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

	void SetData_MissionPass(FData_MissionPass* Data);
	virtual void UpdateData() {}
	virtual void CheckAchieveGoal(int32 Progress);
	void Button_Clicked();
	bool TakeItem();
};

class UWS_PassRewardBoxNormal : public UWS_PassRewardBox
{
	AW_CLASS(UWS_PassRewardBoxNormal, UWS_PassRewardBox)

public:
	static constexpr float SegmentWidth = 32.f;

	TObjectPtr<URichTextBlock> txt_Goal;
	TObjectPtr<UImage> img_AchieveGoal;
	TObjectPtr<UImage> img_Progress;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	FString DescribeForDump() const override;

	void UpdateData() override;
	void CheckAchieveGoal(int32 Progress) override;
	void SetProgressBar(float Start, float End, float Progress) const;
};

class UWS_PassRewardBoxPaid : public UWS_PassRewardBox
{
	AW_CLASS(UWS_PassRewardBoxPaid, UWS_PassRewardBox)

public:
	TObjectPtr<UImage> img_Lock;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	FString DescribeForDump() const override;

	void UpdateData() override;
};

class UWS_PassRewardSlot : public UUserWidget
{
	AW_CLASS(UWS_PassRewardSlot, UUserWidget)

public:
	TObjectPtr<UWS_PassRewardBoxPaid> WS_PassRewardBoxPaid;
	TObjectPtr<UWS_PassRewardBoxNormal> WS_PassRewardBoxNormal;
	float Goal_Start = 0.f;
	float Goal_End = 0.f;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	FString DescribeForDump() const override;

	void SetData(FData_MissionPass* Free, FData_MissionPass* Paid);
	int32 GetGoalStart() const { return int32(Goal_Start); }
	void SetGoalStart(float Value) { Goal_Start = Value; }
	void SetGoalEnd(float Value) { Goal_End = Value; }
	void CheckAchieveGoal(int32 Progress) const;
	bool TakeItem();
};

class UWS_TabPass : public UUserWidget
{
	AW_CLASS(UWS_TabPass, UUserWidget)

public:
	// How the boundaries between consecutive slots are worked out.
	enum class EBoundaryRule : uint8
	{
		// The first slot starts at half its goal; a boundary is the goals' mean in floating point.
		Half,
		// The first slot starts at 0; a boundary is the goals' sum halved in integers.
		Integer,
	};
	// The page refresh's first tick comes at once: the pages start their timer above the period.
	static constexpr float FirstTickDelta = 2.0f;

	TObjectPtr<UScrollBox> ScrollBox_Slot;
	TObjectPtr<UVerticalBox> VerticalBox_Slot;
	TObjectPtr<URichTextBlock> txt_Exp1;
	TObjectPtr<UButton> BtnGetAll;
	TObjectPtr<UButton> BtnPass;
	TObjectPtr<UTextBlock> TxtBtnPass;
	TObjectPtr<UImage> ImgPassLock;

	int32 AutoSelectTab = 0;
	bool bHaveToAutoFit = false;
	int32 MyPassCount = 0;
	float DeltaTime = 0.f;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
	FString DescribeForDump() const override;

	virtual int32 GetStep() const { return 0; }
	virtual FText GetPassPrice(int32 PassNumber) const;
	virtual void HaveToAutoFitAutoFit() { bHaveToAutoFit = true; }
	virtual void AutoFit() {}
	virtual void UpdateData();

	void ViewPassButton(int32 PassNumber);
	void SetAutoScroll();
	void Button_Sound_Released();

	// The slots' children in list order (other children skipped).
	TArray<UWS_PassRewardSlot*> GetSlots() const;
	// Takes every reward the slots can give (paid, then free, slot by slot) and sends the claims
	// once, whatever was taken.
	void TakeAllAndSend() const;

protected:
	// Clears the list and builds one slot per free mission from SlotPath (the paid list's entry i
	// the paid reward of free entry i), then refreshes.
	void BuildSlots(const FString& SlotPath, const TArray<FData_MissionPass*>& Free, const TArray<FData_MissionPass*>& Paid,
		EBoundaryRule Rule);
	static UCtrl_MissionPass* MissionPasses();
};
