// UWS_SoulBox: the tile of one soul (a UData_Soul record) on a kit item box: sprite, grade, level,
// mounted mark, held and needed counts with a bar, the lock over a soul the player never had, the
// equip cost, a red dot and a guide pointer. The entry of the aide screen's tile view and the soul
// boxes of the soul detail popup; a click reaches the owning list's item-clicked event.
// Game thread only.
#pragma once

#include "Ashenwarden/UI/Controller/Data_Soul.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UWS_IconIndicate;
class UWS_ObjectBox;
class UWS_QuestGuideDepth;

class UWS_SoulBox : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_SoulBox, UUserWidget)

public:
	TObjectPtr<UWS_ObjectBox> ws_ObjectBox;
	TObjectPtr<UTextBlock> txt_Cost;
	TObjectPtr<UWS_IconIndicate> WS_IconIndicate;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth;
	TObjectPtr<UData_Soul> pData_Soul;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	// Null changes nothing; a soul record is kept and drawn; any other item drops the record.
	void NativeOnListItemObjectSet(UObject* Item) override;
	void SetSoulData(UData_Soul* Soul);
	// As SetSoulData, with the box showing Level instead of the soul's own level.
	void SetSoulData_Preview(UData_Soul* Soul, int32 Level);
	void UpdateData();
	void Button_Clicked() {}
	void Button_Sound_Released();

	FString DescribeForDump() const override;
};
