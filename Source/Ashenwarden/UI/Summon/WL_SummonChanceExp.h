// UWL_SummonChanceExp: the popup that shows the grade chances (D .. SS) of one summon family at one
// summon level, stepping through the levels of the family's chance rows. Levels are 1 to the number
// of rows; a level without a row keeps the texts shown. It appears and disappears with the popups'
// window tweens.
#pragma once

#include "Ashenwarden/Table/ItemEnums.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/Panels.h"

struct FSummonChanceRow;

class UWL_SummonChanceExp : public UBasePopupWidget
{
	AW_CLASS(UWL_SummonChanceExp, UBasePopupWidget)

public:
	// The base exit closes at once.
	void Exit() override { UBaseUIWidget::Exit(); }
	// The end of the shrink only closes.
	void Tween_DisappearOnComplete(UWidget* Tweened) override { Close(true); }
	static constexpr const TCHAR* ResourcePath =
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/Store/Summon/WL_SummonChanceExp.WL_SummonChanceExp_C'");
	static const TCHAR* GetResourcePath() { return ResourcePath; }
	static constexpr int32 GradeCount = 6;

	TObjectPtr<UButton> Button_Pre;
	TObjectPtr<UButton> Button_Next;
	TObjectPtr<UButton> ButtonOK;
	TObjectPtr<UButton> Button_Back;
	TObjectPtr<UTextBlock> TextSummonName;
	TObjectPtr<UTextBlock> TextSummonLevel;
	TObjectPtr<UTextBlock> TextChance_D;
	TObjectPtr<UTextBlock> TextChance_C;
	TObjectPtr<UTextBlock> TextChance_B;
	TObjectPtr<UTextBlock> TextChance_A;
	TObjectPtr<UTextBlock> TextChance_S;
	TObjectPtr<UTextBlock> TextChance_SS;
	TObjectPtr<UHorizontalBox> HorizontalBox_Grade;
	TObjectPtr<UHorizontalBox> HorizontalBox_Level;

	ESummonChanceExpState State_ = ESummonChanceExpState::Weapon;
	int32 Level_ = 1;
	TArray<TObjectPtr<UTextBlock>> TextGrade;
	// The family's chance rows by level (the table's, not owned), null for an unknown family.
	const TMap<int32, FSummonChanceRow>* Chances_ = nullptr;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void UpdateData() override;

	void SetState(ESummonChanceExpState State, int32 Level);
	void Button_Pre_Clicked();
	void Button_Next_Clicked();
	void ButtonOK_Clicked() { Close(true); }
	void Button_Back_Clicked() { Close(true); }
	FString DescribeForDump() const override;
};
