// UWS_ObjectRBox: one cell of the summon result grid. It shows one result record in a kit item box,
// with the summoned count as a badge in the 24-cell view of a 300-summon, or a plain count for a
// bonus item; once its appear tween has ended a Rare or better result flashes once and then keeps a
// splash in its grade colour. The appear tween's end plays "UI_Summon", or "UI_Summon_Special" for
// an Epic or better result. Cells are pooled by the UI manager and driven by the run screen; the
// class also serves as a list entry.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UserWidget.h"

class UData_EquipBase;
class UNiagaraSystemWidget;
class UWS_ObjectBox;

class UWS_ObjectRBox : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_ObjectRBox, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/WS_ObjectRBox.WS_ObjectRBox_C'");
	// The badge shows at most this many.
	static constexpr int32 MaxBadgeCount = 9999;
	// From this grade a result flashes, and from the second one its sound is the special one.
	static constexpr EObjectGrade FlashGrade = EObjectGrade::Rare4_12;
	static constexpr EObjectGrade SpecialSoundGrade = EObjectGrade::Epic4_16;

	TObjectPtr<UWS_ObjectBox> ws_ObjectBox;
	TObjectPtr<UTextBlock> txt_ItemCount;
	TObjectPtr<USizeBox> SizeBox_Particle;
	TObjectPtr<UImage> Box_DryPaint;
	TObjectPtr<UNiagaraSystemWidget> fx_Garde;
	FName Normal_SoundName = FName(TEXT("UI_Summon"));
	FName Height_SoundName = FName(TEXT("UI_Summon_Special"));
	AW_REFLECT_DERIVED(UUserWidget, Normal_SoundName, Height_SoundName)

	// The record shown (not owned), null before the first one.
	TObjectPtr<UData_EquipBase> pData_Equip;
	bool CountViewFlag = false;
	int64 ItemCount = 0;
	// The grade flash may still start once for the current appearance.
	bool fxFlag_ = true;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeOnListItemObjectSet(UObject* ListItemObject) override;

	// Ready for reuse: no count text, the item box's own reset.
	void Init();
	void SetEquipData(UData_EquipBase* Data, bool bCountView);
	// The record's picture, grade and (in the count view) its badge; nothing without a record, and
	// only the picture's attempt when it does not load.
	void UpdateData();
	void SetItemCount(int64 Count);
	// The splash and the effect put away, then the item box's appear tween (its end plays the sound).
	void Tween_Appear();
	// Called at every reveal tick: the flash of a Rare or better result once its appear has ended,
	// then the splash once the flash has run out.
	void ActionView_HighGrade();
	void PlaySound();
	void SetGradeStarView(bool bView);

	FString DescribeForDump() const override;

private:
	bool IsFlashGrade() const;
};
