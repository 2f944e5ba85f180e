// The growth menu's stats tab.
//   - UWS_StatsList: the page: the three step buttons (1, 10, 50 levels, shown as the EnhanceLevel
//     contents "x10" and "x50" open) and the list of stat rows, rebuilt and sorted at every showing
//     and step change: open stats below their maximum, then maxed ones, then locked ones, each in
//     table order. The step lives in UUICommonDef::AddStatsLevel across openings.
//   - UWS_StatsListBar: one stat row: icon, name, damage tag, level, value now and after one step,
//     the gold cost button held to repeat, the max mark, the lock panel. A hold trains at once and on
//     every repeat; its one release shows the combat-power toast and asks for the stat sync soon.
#pragma once

#include "Ashenwarden/UI/Controller/Data_Stats.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/NiagaraSystemWidget.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UserWidget.h"

class UWS_BtnTypeA;
class UWS_BtnTypeB;
class UWS_IconIndicate;
class UWS_QuestGuideDepth;

class UWS_StatsList : public UUserWidget
{
	AW_CLASS(UWS_StatsList, UUserWidget)

public:
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_x1;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_x10;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_x50;
	TObjectPtr<UListView> ListView_Stats;
	int32 btnCursor = 0;

	// The step of a button index: 1, 10, else 50.
	static int32 StepOfCursor(int32 Cursor) { return Cursor == 0 ? 1 : Cursor == 1 ? 10 : 50; }

	void SetButtonCursor(int32 Cursor);
	void UpdateData();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

private:
	void TintStepButtons();
};

class UWS_StatsListBar : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_StatsListBar, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath =
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/Reinforce/WS_StatsListBar.WS_StatsListBar_C'");

	TObjectPtr<UImage> img_Stats;
	TObjectPtr<UTextBlock> txt_StatName;
	TObjectPtr<UTextBlock> txt_StatDesc;
	TObjectPtr<UTextBlock> txt_StatLevel;
	TObjectPtr<UTextBlock> txt_tPrevVal;
	TObjectPtr<UTextBlock> txt_tNextVal;
	TObjectPtr<USizeBox> SizeBox_Lock;
	TObjectPtr<UTextBlock> txt_LockExp;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_MaxLevel;
	TObjectPtr<UNiagaraSystemWidget> fx_Upgrade;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth;
	TObjectPtr<UWS_IconIndicate> WS_IconIndicate;
	float DeltaTime = 0.f;

	UData_Stats* GetStats() const { return Stats_.Get(); }
	void UpdateData();
	void AddLevelupStart(int32 ButtonIndex);
	void AddLevelup(int32 ButtonIndex);
	void AddLevelupEnd(int32 ButtonIndex);

	void NativeOnListItemObjectSet(UObject* Item) override;
	void NativeOnEntryReleased() override;
	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

private:
	TObjectPtr<UData_Stats> Stats_;
};
