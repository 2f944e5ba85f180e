// UWL_Collection_Equip_DetailStatPopup: every bonus of one equipment collection category whose total
// is above zero, one line per stat (attack, magic, HP, HP regeneration). Opened by the equipment
// collection page's detail button. Game thread only.
#pragma once

#include "Ashenwarden/Core/TableDefs.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/ListView.h"

class UData_AttributeObject;

class UWL_Collection_Equip_DetailStatPopup : public UBasePopupWidget
{
	AW_CLASS(UWL_Collection_Equip_DetailStatPopup, UBasePopupWidget)

public:
	// The base exit closes at once.
	void Exit() override { UBaseUIWidget::Exit(); }
	static const TCHAR* GetResourcePath()
	{
		return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Picture/Collection_Equip/"
					"WL_Collection_Equip_DetailStatPopup.WL_Collection_Equip_DetailStatPopup_C'");
	}

	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UTextBlock> txt_CategoryName;
	TObjectPtr<UListView> ListView_Attr;
	TObjectPtr<UWidget> SizeBox_0;
	TArray<TObjectPtr<UData_AttributeObject>> AttrDataList;
	ECollection_EquipMainCategory CurrentCategory = ECollection_EquipMainCategory::None;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

	void SetData(ECollection_EquipMainCategory Category);
	void UpdateData() override;
	void ButtonBack_Click();
	UWidget* GetTweenWindow() const override { return SizeBox_0.Get(); }
	void Tween_DisappearOnComplete(UWidget* Tweened) override { Close(true); }

	FString DescribeForDump() const override;
};
