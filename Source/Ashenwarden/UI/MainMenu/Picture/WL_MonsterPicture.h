// The monster book: every monster of the monster table as a tile with its picture and name, in the
// table's order. A tile opens a detail panel (attack, HP, experience, gold, drops) with previous
// and next buttons that walk the whole list without wrapping around; each tap makes a new panel
// above the book. UWS_Letter is a second entry for the same records, picture and name only.
// The book's opener is the picture book's monster button. Game thread only.
#pragma once

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/Panels.h"

class UData_Monster;
class UWS_BefoNextButton;

namespace AwMonsterBook
{
	// The record's picture on the image; an image whose picture does not load is left without one.
	void ShowPicture(UImage* Image, const UData_Monster* Monster);
}

class UWL_MonsterPicture : public UBaseUIWidget
{
	AW_CLASS(UWL_MonsterPicture, UBaseUIWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Picture/Monster/WL_MonsterPicture.WL_MonsterPicture_C'");

	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UTileView> TileView_Monsters;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void UpdateData() override;
	void ButtonBack_Clicked() { Close(true); }
	virtual void ListClickedCallback(UObject* Item) {}

	FString DescribeForDump() const override;
};

class UWS_btnMonster : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_btnMonster, UUserWidget)

public:
	static constexpr int32 DetailZOrder = 5;

	TObjectPtr<UImage> img_Star0;
	TObjectPtr<UImage> img_Star1;
	TObjectPtr<UImage> img_Star2;
	TObjectPtr<UImage> img_Star3;
	TObjectPtr<UImage> img_Star4;
	TObjectPtr<UImage> img_Star5;
	TObjectPtr<UImage> img_Star6;
	TObjectPtr<UImage> img_Monster;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UButton> btn_Button;
	TObjectPtr<UData_Monster> pData_Monster;
	TArray<TObjectPtr<UImage>> Stars;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeOnListItemObjectSet(UObject* Item) override;
	void Button_Clicked();

	FString DescribeForDump() const override;
};

class UWL_MonsterDetail : public UUserWidget
{
	AW_CLASS(UWL_MonsterDetail, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Picture/Monster/WL_MonsterDetailA.WL_MonsterDetailA_C'");

	TObjectPtr<UImage> img_Monster;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UTextBlock> txt_vAttack;
	TObjectPtr<UTextBlock> txt_vHP;
	TObjectPtr<UTextBlock> txt_vExp;
	TObjectPtr<UTextBlock> txt_vGold;
	TObjectPtr<UTextBlock> txt_vBooty;
	TObjectPtr<UTextBlock> txt_vUpStone;
	TObjectPtr<UTextBlock> txt_vSoulStone;
	TObjectPtr<UTextBlock> txt_vEquip1;
	TObjectPtr<UTextBlock> txt_vEquip2;
	TObjectPtr<UOverlay> Overlay_0;
	TObjectPtr<UWS_BefoNextButton> ws_BefoNextButton;
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UData_Monster> pData_Monster;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void SetMonsterInfo(UData_Monster* Monster);
	// 0 steps back, anything else forward; nothing when there is no monster that way.
	void ButtonBefoOrNext_Clicked(int32 Direction);
	void ButtonBack_Clicked() { RemoveFromParent(); }

	FString DescribeForDump() const override;
};

class UWS_Letter : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_Letter, UUserWidget)

public:
	TObjectPtr<UImage> img_Monster;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UButton> btn_Button;
	TObjectPtr<UData_Monster> pData_Monster;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeOnListItemObjectSet(UObject* Item) override;
	void Button_Clicked() {}
};
