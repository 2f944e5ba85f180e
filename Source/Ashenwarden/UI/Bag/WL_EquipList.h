// UWL_EquipList: a plain panel (not kept in the popup history) listing every weapon record of the
// weapon controller, owned or not, in the controller's order, under a title, two totals and a
// count its layout writes. Both of its buttons remove it from its parent; a tap on a tile does
// nothing. Game thread only.
#pragma once

#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UWL_EquipList : public UUserWidget
{
	AW_CLASS(UWL_EquipList, UUserWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Bag/WL_EquipList.WL_EquipList_C'"); }

	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UTextBlock> txt_AllAttack;
	TObjectPtr<UTextBlock> txt_AllMagic;
	TObjectPtr<UTextBlock> txt_AllCount;
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UButton> btn_Chaos;
	TObjectPtr<UTileView> TileView_Equip;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void ButtonBack_Clicked() { RemoveFromParent(); }
	void ButtonChaos_Clicked() { RemoveFromParent(); }
	virtual void ListClickedCallback(UObject* Item) {}
	FString DescribeForDump() const override;
};
