// UWS_GaugeItem and UWS_GaugeItem_TypeB: the player's progress toward one summon bonus step of one
// summon family: the bonus item, how many of it can be claimed now, and the summons done over the
// step's target as a fill and a "current/target" text. Both ask the player data once a second after
// SetData and redraw only what changed. A tap reports the step to the owner's callback.
//
// UWS_GaugeItem fills an image through its material's "GaugePercent" and shows the item's sprite;
// TypeB fills a progress bar, shows the item through a reward icon and takes its texts from the
// format strings ("x{0}", "{0}/{1}").
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Object/Delegate.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_RewardItem;

DECLARE_DELEGATE_OneParam(FOnGaugeItemClicked, int32);

// What both gauges share: the family and step, the values last drawn, the poll and the tap.
class UWS_GaugeItemBase : public UUserWidget
{
	AW_CLASS(UWS_GaugeItemBase, UUserWidget)

public:
	static constexpr float PollPeriod = 1.f;
	static constexpr const char* GaugeParameter = "GaugePercent";

	TObjectPtr<UImage> Box_DryPaint;
	TObjectPtr<UTextBlock> txt_XCount;
	TObjectPtr<UTextBlock> txt_GaugeCount;
	TObjectPtr<UButton> btn_Button;

	// The owner's tap callback: it receives the step.
	FOnGaugeItemClicked OnClickedDelegate;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

	virtual void SetData(ESummonItemKind Kind, int32 Step);
	// Reads the step's item, claimable count, target and current count and draws them; nothing
	// while the family is None.
	virtual void UpdateData();
	void SetItemID(int32 ItemID);
	void SetItemCount(int32 Count);
	// Nothing for a target below 1, a current count below 0, or the values shown already.
	void SetGauge(int32 Target, int32 Current);
	void Button_Clicked();

	ESummonItemKind GetSummonItemKind() const { return Kind_; }
	int32 GetStep() const { return Step_; }
	float GetFill() const { return Fill_; }
	FString DescribeForDump() const override;

protected:
	virtual void ShowItem(int32 ItemID) {}
	virtual void ShowCountText(int32 Count) {}
	// The claimable mark shown (HitTestInvisible) or collapsed.
	virtual void ShowClaimable(bool bShown) {}
	virtual void ShowGauge(float Fill, int32 Target, int32 Current) {}

	ESummonItemKind Kind_ = ESummonItemKind::None;
	int32 Step_ = -1;
	int32 ShownItemID_ = 0;
	int32 ShownCount_ = -1;
	int32 ShownTarget_ = -1;
	int32 ShownCurrent_ = -1;
	float Fill_ = 0.f;
	float DeltaTime_ = 0.f;
};

class UWS_GaugeItem : public UWS_GaugeItemBase
{
	AW_CLASS(UWS_GaugeItem, UWS_GaugeItemBase)

public:
	TObjectPtr<UImage> img_Back;
	TObjectPtr<UImage> img_Item;
	TObjectPtr<UImage> img_Gauge;
	// The holder of the effect marking a claimable bonus.
	TObjectPtr<UWidget> SizeBox_Particle;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

protected:
	void ShowItem(int32 ItemID) override;
	void ShowCountText(int32 Count) override;
	void ShowClaimable(bool bShown) override;
	void ShowGauge(float Fill, int32 Target, int32 Current) override;
};

class UWS_GaugeItem_TypeB : public UWS_GaugeItemBase
{
	AW_CLASS(UWS_GaugeItem_TypeB, UWS_GaugeItemBase)

public:
	TObjectPtr<UWS_RewardItem> WS_RewardItem;
	TObjectPtr<UProgressBar> bar_GaugeCount;
	ESummonItemKind SummonItemKind_ = ESummonItemKind::None;
	AW_REFLECT_DERIVED(UWS_GaugeItemBase, SummonItemKind_)
	// While set the gauge does not refresh; SetData clears it.
	bool bUpdateLock = true;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void SetData(ESummonItemKind Kind, int32 Step) override;
	void UpdateData() override;

protected:
	void ShowItem(int32 ItemID) override;
	void ShowCountText(int32 Count) override;
	void ShowClaimable(bool bShown) override;
	void ShowGauge(float Fill, int32 Target, int32 Current) override;
};
