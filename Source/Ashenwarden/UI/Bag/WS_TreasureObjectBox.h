// UWS_TreasureObjectBox: the icon of one treasure: a back plate tinted with the grade's colour
// (white without a colour row), the sprite, the level ("Lv.{0}"), a count, the equipped mark, the
// lock and a button its owner takes. Its owner fills it piece by piece. Game thread only.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_TreasureObjectBox : public UUserWidget
{
	AW_CLASS(UWS_TreasureObjectBox, UUserWidget)

public:
	TObjectPtr<UImage> img_Back;
	TObjectPtr<UImage> img_Object;
	TObjectPtr<UImage> img_EquipOn;
	TObjectPtr<UTextBlock> txt_Level;
	TObjectPtr<UTextBlock> txt_Count;
	TObjectPtr<UTextBlock> txt_BigCount;
	TObjectPtr<UOverlay> Overlay_Lock;
	TObjectPtr<UButton> btn_Button;
	bool bButtonUse = false;
	bool bTweenEnd = false;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	// Shows the button and hands it over.
	UButton* GetButton();
	void SetObjectSprite(UObject* Sprite);
	// The back plate in the colour of standard-grade row Grade - 1.
	void SetGrade(int32 Grade);
	void SetLevel(int32 Level);
	void SetCount(const FBigInteger& Count);
	void SetLockView(bool bLock);
	void SetEquip(bool bEquip);
	FString DescribeForDump() const override;
};
