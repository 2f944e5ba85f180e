// The buffs in use: the expendable buffs that run, each with its icon and remaining time, read every
// second from the record's ActiveBuffs (the player data counts them down). A press on a buff opens
// the bag on its expendables tab.
//   - UWS_UsingBuffBox, UWS_UsingBuffBoxA: one buff (the A box covers an inactive buff in black).
//   - UWS_UsingBuff: nine boxes listing only the running buffs, packed from the first box, in rows
//     of three; it watches four buffs (weapon drop to abrasive, not the accessory drop), so at most
//     four boxes fill; shown in story stages only.
//   - UWS_UsingBuffL: five fixed boxes, one per buff, inactive ones dimmed (the main screen's).
//   - UWS_UsingBuffA: five fixed A boxes.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UserWidget.h"

namespace AwBuffs
{
	// The five buff kinds, in the order the panels show them.
	inline constexpr EExpendableType Kinds[] = {EExpendableType::BUFF_WEAPON_DROP_ADD, EExpendableType::BUFF_EXP_ADD,
		EExpendableType::BUFF_GOLD_ADD, EExpendableType::BUFF_ABRASIVE_ADD, EExpendableType::BUFF_ACCESSORY_DROP_ADD};
	inline constexpr int32 NumKinds = 5;

	bool IsBuffKind(EExpendableType Type);
	// The item whose sprite is the buff's icon: the buff's one-hour item (3003, 3005 .. 3011); 0 for
	// no buff.
	int32 IconItemOf(EExpendableType Type);
	// The record's remaining seconds of the buff; 0 without an entry.
	double RemainingSeconds(EExpendableType Type);
	// "%dh" (at most 999), "%dm" or "%ds" of the whole seconds; below 0 reads "0s".
	FString TimeText(double Seconds);
	bool IsActive(EExpendableType Type);
	// The bag on its expendables tab, through the main menu bar; nothing without one.
	void OpenBagOnExpendables();
}

class UWS_UsingBuffBox : public UUserWidget
{
	AW_CLASS(UWS_UsingBuffBox, UUserWidget)

public:
	TObjectPtr<UImage> img_Buff;
	TObjectPtr<UTextBlock> txt_Time;
	TObjectPtr<UButton> btn_Button;
	EExpendableType ShowBuffType_ = EExpendableType::None;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

	void SetUsingBuffType(EExpendableType Type);
	void UpdateData();
	void Button_Clicked();

private:
	void ApplyLook();
};

class UWS_UsingBuffBoxA : public UUserWidget
{
	AW_CLASS(UWS_UsingBuffBoxA, UUserWidget)

public:
	TObjectPtr<UImage> img_Buff;
	TObjectPtr<UImage> img_Black;
	TObjectPtr<UTextBlock> txt_Time;
	TObjectPtr<UButton> btn_Button;
	EExpendableType ShowBuffType_ = EExpendableType::None;
	bool bBuffOn_ = false;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

	void SetUsingBuffType(EExpendableType Type);
	// Whether the buff runs; a change swaps the cover.
	bool CheckUsing();
	void UpdateData();
	void Button_Clicked();

private:
	void SetOn(bool bOn);
};

class UWS_UsingBuff : public UUserWidget
{
	AW_CLASS(UWS_UsingBuff, UUserWidget)

public:
	static constexpr int32 NumBoxes = 9;
	// Four and not five: the accessory-drop buff is not listed by this panel.
	static constexpr int32 NumWatchedKinds = 4;
	static constexpr float Period = 1.f;

	TObjectPtr<UWS_UsingBuffBox> ws_UsingBuffBox[NumBoxes];
	TObjectPtr<USizeBox> SizeBox_m0;
	TObjectPtr<USizeBox> SizeBox_m1;
	TObjectPtr<USizeBox> SizeBox_m2;

	TArray<UWS_UsingBuffBox*> arrayBuffBox;
	// Entry k: 1 when buff kind k (of the first NumWatchedKinds) was running at the last check.
	TArray<int32> arrayUsingBuffType;
	float TickSum_ = 0.f;
	bool bBuffChanged_ = false;
	bool bShowPanel_ = false;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

	void CheckUsingBuff();
	// Packs the running buffs from the first box and shows the rows they need.
	void ViewUsingBuff();
};

class UWS_UsingBuffL : public UUserWidget
{
	AW_CLASS(UWS_UsingBuffL, UUserWidget)

public:
	static constexpr int32 NumBoxes = 5;
	static constexpr float Period = 1.f;

	TObjectPtr<UWS_UsingBuffBox> ws_UsingBuffBox[NumBoxes];
	// The layout's row of boxes; no code touches it.
	TObjectPtr<USizeBox> SizeBox_m0;
	TArray<UWS_UsingBuffBox*> BuffBoxes;
	TArray<int32> UsingBuffTypes;
	float CheckDeltaTime = 0.f;
	int32 MaxCheckCoin = 0;
	// Kept for the layout's editors; no code reads them.
	bool bEditFlag = false;
	bool bVisible_ = true;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
};

class UWS_UsingBuffA : public UUserWidget
{
	AW_CLASS(UWS_UsingBuffA, UUserWidget)

public:
	static constexpr int32 NumBoxes = 5;
	static constexpr float Period = 1.f;

	TObjectPtr<UWS_UsingBuffBoxA> ws_UsingBuffBox[NumBoxes];
	TArray<UWS_UsingBuffBoxA*> arrayBuffBox;
	float TickSum_ = 0.f;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
};
