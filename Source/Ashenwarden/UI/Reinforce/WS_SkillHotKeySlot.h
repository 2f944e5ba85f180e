// UWS_SkillHotKeySlot: one active-skill slot (icon, cool-time gauge and seconds, a toggle skill's
// state, the mark of a skill that also works passively, the short-of-MP warning). The HUD's skill
// bar, the hot-key panel and the boss set-up popup place it and drive it: it never writes the
// player's record; it only hands a pending press of an active skill to the hero and makes the hero's
// toggle skill follow its switch.
#pragma once

#include "Ashenwarden/UI/HUD/HUDPoll.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

struct FSkillDTRow;
struct FSkillRow;

DECLARE_DELEGATE_OneParam(FOnSkillSlotClicked, int32);

class UWS_SkillHotKeySlot : public UUserWidget
{
	AW_CLASS(UWS_SkillHotKeySlot, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath =
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/Reinforce/WS_SkillHotKeySlot.WS_SkillHotKeySlot_C'");

	TObjectPtr<UImage> img_Plus;
	TObjectPtr<UImage> img_BSkill;
	TObjectPtr<UImage> img_Gauge;
	TObjectPtr<UWidgetSwitcher> switch_ToggleActive;
	TObjectPtr<UTextBlock> txt_Time;
	TObjectPtr<UWidget> wg_MpWarning;
	TObjectPtr<UImage> img_Passive_SkillOn;
	TObjectPtr<UButton> btn_Button;

	// The slot's index in its group (a designer value, set by the host).
	int32 SlotNum = 0;
	AW_REFLECT_DERIVED(UUserWidget, SlotNum)

	// A press of the active skill shown, waiting to be handed to the hero (set by the host).
	bool bEnable_ActiveSkillSelect = false;
	FOnSkillSlotClicked OnSlotClicked;

	void Button_Clicked();
	void SetSlotNum(int32 Num) { SlotNum = Num; }
	// Takes effect at the next EquipSkill.
	void SetUseGaugeTime(bool bUse) { bUseGaugeTime = bUse; }
	bool GetUseGaugeTime() const { return bUseGaugeTime; }
	void EquipSkill(int32 SkillID);
	void UpdateSlotState();
	void Update_MpState(int64 MP);

	int32 GetSkillID() const { return SkillID_; }
	const FSkillRow* GetSkillRow() const { return pSkillRow; }

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeTick(const FGeometry& MyGeometry, float DeltaTime) override;

private:
	int32 SkillID_ = 0;
	bool bUseGaugeTime = false;
	const FSkillRow* pSkillRow = nullptr;
	const FSkillDTRow* pSkillDTRow = nullptr;
	// What txt_Time shows: the cool-down's whole seconds (0: empty).
	AwHUD::FShownSeconds ShownTime;
};
