// The portraits (UWS_IconHero, UWS_IconBoss), the item icon with a name, count and lock
// (UWS_IconItem), the item box that shows a reward's first item as a list entry (UWS_IconItemBox)
// and the money counter with its plus button that follows the player's money (UWS_BtnCoinCount).
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UBaseUIWidget;
class UData_Reward;
class UWS_IconCoin;
class UWS_RewardItem;

// A portrait with an optional level text and tap area (the designer's switches).
class UWS_IconHero : public UUserWidget
{
	AW_CLASS(UWS_IconHero, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_Level;
	TObjectPtr<UImage> img_Char;
	TObjectPtr<UButton> btn_Button;
	bool UseButton = false;
	bool ViewLevel = false;
	AW_REFLECT_DERIVED(UUserWidget, UseButton, ViewLevel)

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeDestruct() override;
	// "LV.<level>".
	void SetLevel(int32 Level);
};

// The boss's portrait, with the same switches: its level text and picture come from the layout
// (it has no setter).
class UWS_IconBoss : public UUserWidget
{
	AW_CLASS(UWS_IconBoss, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_Level;
	TObjectPtr<UImage> img_Char;
	TObjectPtr<UButton> btn_Button;
	bool UseButton = false;
	bool ViewLevel = false;
	AW_REFLECT_DERIVED(UUserWidget, UseButton, ViewLevel)

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeDestruct() override;
};

class UWS_IconItem : public UUserWidget
{
	AW_CLASS(UWS_IconItem, UUserWidget)

public:
	TObjectPtr<UImage> img_Back;
	TObjectPtr<UImage> img_Item;
	TObjectPtr<UImage> img_Frame;
	TObjectPtr<UWidget> ScaleBox_Name;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UWidget> ScaleBox_Count;
	TObjectPtr<UTextBlock> txt_Count;
	TObjectPtr<UOverlay> Overlay_Lock;
	TObjectPtr<UImage> img_Black;
	TObjectPtr<UImage> img_Lock;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	// The name, count and lock hidden until a screen shows them.
	void NativeOnInitialized() override;
	void NativeDestruct() override;
	void SetImageByItemID(int32 ItemID);
	// The amount in unit form, shown.
	void SetCount(const QVUnitCount& Count);
};

class UWS_IconItemBox : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_IconItemBox, UUserWidget)

public:
	TObjectPtr<UWS_RewardItem> WS_RewardItem;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeDestruct() override;
	// The record's first item; a record without items (or none) changes nothing.
	void SetData(UData_Reward* Reward);
	void SetItem(int32 ItemID, int64 Count);
	void NativeOnListItemObjectSet(UObject* ListItemObject) override;
	// Back in the list's pool: the icon shows no item.
	void NativeOnEntryReleased() override;
};

class UWS_BtnCoinCount : public UUserWidget
{
	AW_CLASS(UWS_BtnCoinCount, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_vNeedCoinCount;
	TObjectPtr<UWS_IconCoin> ws_IconCoin;
	TObjectPtr<UWidget> ScaleBox_Plus;
	TObjectPtr<UButton> btn_Button;
	EMoneyKind CoinKind = EMoneyKind::GOLD;
	bool UsePlusButton = true;
	AW_REFLECT_DERIVED(UUserWidget, CoinKind, UsePlusButton)
	// The screen a click closes (not owned; no screen sets it).
	TWeakObjectPtr<UBaseUIWidget> pParentWidget;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

	// Reads the player's amount of the icon's kind; redraws when it changed.
	void SetCoinCount();
	// The shown amount in plain digits.
	void UpdateData();
	void Button_Clicked();
	const QVUnitCount& GetShownCount() const { return ShownCount_; }

private:
	QVUnitCount ShownCount_;
	float DeltaTime_ = 0.f;
};
