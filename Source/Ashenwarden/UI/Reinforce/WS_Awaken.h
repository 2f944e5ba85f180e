// UWS_Awaken: the growth menu's awaken tab. One press takes one awaken step for awaken stones: the
// price is paid, then the step's chance is rolled (a failed roll keeps the price). It shows the
// awaken level worked on, a gauge of its steps (tenths), the chance of the next step, the awaken
// attributes with the next step's gain, and the price; the release sends the awaken changes at
// once; the dungeon button opens the battle menu's awaken dungeon and closes the growth menu.
// At the maximum (no row for the next step) the page keeps what it showed.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/UI/Kit/WS_AttrLine.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/NiagaraSystemWidget.h"
#include "Engine/UMG/UserWidget.h"

class UMaterialInstanceDynamic;
class UWS_BtnTypeA;
class UWS_BtnTypeB;
struct FAwakenInfoRow;

class UWS_Awaken : public UUserWidget
{
	AW_CLASS(UWS_Awaken, UUserWidget)

public:
	TObjectPtr<UImage> img_Gauge;
	TObjectPtr<UNiagaraSystemWidget> NiagaraSystemWidget_Fx;
	TObjectPtr<UTextBlock> txt_Awaken;
	TObjectPtr<UTextBlock> txt_AwakenChance;
	TObjectPtr<UListView> ListView_Attr;
	TObjectPtr<UWS_BtnTypeB> WS_BtnTypeB;
	TObjectPtr<UWS_BtnTypeA> WS_BtnGotoDungeon;
	TObjectPtr<UMaterialInstanceDynamic> GaugeMaterialInstance;
	TArray<TObjectPtr<UData_AttributeObject>> AttributeObjectList;

	const FAwakenInfoRow* GetAwakenInfo() const { return AwakenInfo_; }
	int32 GetAwakenLevel() const { return AwakenLevel_; }

	void UpdateData();
	void ButtonAwaken_Clicked(int32 ButtonIndex);
	void ButtonAwaken_Release(int32 ButtonIndex);
	void ButtonGotoDungeon_Clicked(int32 ButtonIndex);

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

private:
	void ReadNextStep();
	UData_AttributeObject* MakeAttribute(EAwaken_Stat Kind, int32 Value, int32 NextAdd);

	const FAwakenInfoRow* AwakenInfo_ = nullptr;
	int32 AwakenLevel_ = 0;
	bool bAwakenSuccess_ = false;
};
