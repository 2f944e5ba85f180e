// The growth menu's passives tab.
//   - UWS_PassiveList: the page: the three step buttons (1, 10 or 50 levels a press, kept in
//     UUICommonDef across openings), the list of every passive (learned first, then those that can
//     be learned now), and the reset button: for 100000 sapphires, once the passive levels add up
//     to 500 or more, every passive goes back to level 0 and the server refunds what they cost.
//     The reset flushes the idle sync first, then sends the reset; the sapphires are spent only
//     when the server has answered the reset, and a press while a reset is on its way does nothing.
//   - UWS_PassiveListBar: one passive: icon, name, level, attribute and value, the red dot, the lock
//     panel with why; a press raises it by the step (nothing at all when the skill points do not
//     cover a whole step); the release asks for the skill sync soon once anything was raised. A tap
//     on the row opens the skill detail popup on the passive.
//
// ReadRefund reads the reset answer's "Refund" ("id:count,id:count"): each entry must be exactly two
// whole numbers, a known item and a count above 0; an entry that is not is skipped with one warning
// that names the reason but not the text.
#pragma once

#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/UI/Controller/Data_Passive.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/NiagaraSystemWidget.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UserWidget.h"

class UWS_BtnTypeA;
class UWS_BtnTypeB;
class UWS_IconIndicate;
class UWS_QuestGuideDepth;

class UWS_PassiveList : public UUserWidget
{
	AW_CLASS(UWS_PassiveList, UUserWidget)

public:
	static constexpr int64 ResetPrice = 100000;
	// The passive level sum above which the reset is offered.
	static constexpr int64 ResetLevelSumAbove = 499;

	TObjectPtr<UListView> ListView_Passive;
	TObjectPtr<UWS_BtnTypeB> WS_BtnTypeResetStat;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_x1;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_x10;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_x50;

	// The refund entries of Text, in order; see the header.
	static TArray<FItemCount> ReadRefund(const FString& Text);

	void SetButtonCursor(int32 ButtonIndex);
	void UpdateData();
	void OnResetStat(int32 ButtonIndex);
	void resp_IdleSync(int32 Result, const TSharedPtr<FJsonObject>& Answer);
	void resp_ResetStat(int32 Result, const TSharedPtr<FJsonObject>& Answer);
	bool IsResetPending() const { return bResetPending_; }

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

private:
	void TintStepButtons(int32 Cursor);
	bool bResetPending_ = false;
};

class UWS_PassiveListBar : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_PassiveListBar, UUserWidget)

public:
	TObjectPtr<UImage> img_Passive;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UTextBlock> txt_Level;
	TObjectPtr<UTextBlock> txt_tAttrName;
	TObjectPtr<UTextBlock> txt_tAttrValue;
	TObjectPtr<USizeBox> SizeBox_Lock;
	TObjectPtr<UTextBlock> txt_LockExp;
	TObjectPtr<UTextBlock> txt_LockCanLearn;
	TObjectPtr<UButton> btn_Button;
	TObjectPtr<UNiagaraSystemWidget> fx_Upgrade;
	TObjectPtr<UWS_IconIndicate> WS_IconIndicate;
	TObjectPtr<UWS_IconIndicate> WS_IconIndicate2;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth;
	// The row's level-up button (pressed and held to repeat).
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_LevelUp;
	TObjectPtr<UData_Passive> pDataPassive;
	float DeltaTime = 0.f;
	float DeltaTime_ = 0.f;
	int32 AddLevelCount_ = 0;

	void UpdateData();
	void Button_Clicked();
	void AddLevelup(int32 ButtonIndex);
	void AddLevelupEnd(int32 ButtonIndex);

	void NativeOnListItemObjectSet(UObject* Item) override;
	void NativeOnEntryReleased() override;
	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
};
