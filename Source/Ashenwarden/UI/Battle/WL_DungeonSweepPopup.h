// UWL_DungeonSweepPopup: sweeps a content stage already cleared: the server grants the stage's
// rewards a chosen number of times without a battle, one ticket of the content per sweep. The
// opener (the raid stage panel and the dungeon pages) makes it by its path, binds OnSweepComplete
// to its own refresh and calls SetData(kind, stage); the popup works out the content, the ticket
// and, for the gold dungeon and the world boss, the stage itself. Kinds it does not sweep (none,
// treasure, ...) close it at once.
//
// The count stays between 0 and the tickets held: minus and plus step while held (at once, then
// every PressBtnDelay, every PressBtnDelay_V2 once more than PressBtn_AccCoolTime of holding has
// summed up; a limit stops the repeat), max takes every ticket, the text box takes a typed number.
// The sweep button checks, silently, the count, the content lock, the tickets and the clear record,
// then opens the wait lock and sends one sweep; the answer (success or failure alike) closes the
// wait lock, runs OnSweepComplete and closes the popup. Game thread only.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/EditableTextBox.h"

class FJsonObject;

class UWL_DungeonSweepPopup : public UBasePopupWidget
{
	AW_CLASS(UWL_DungeonSweepPopup, UBasePopupWidget)

public:
	static FString GetResourcePath() { return TEXT("/Game/UI/MainMenu/Popup/WL_DungeonSweepPopup.WL_DungeonSweepPopup_C"); }

	TObjectPtr<UButton> btn_Close;
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UButton> btn_Sub;
	TObjectPtr<UButton> btn_Add;
	TObjectPtr<UWS_BtnTypeA> WS_BtnTypeA_Max;
	TObjectPtr<UWS_BtnTypeA> btn_Sweep;
	TObjectPtr<UTextBlock> txt_DungeonName;
	TObjectPtr<UTextBlock> txt_Count;
	TObjectPtr<UEditableTextBox> Edittxt_Count;
	TObjectPtr<UWS_RewardItem> WS_RewardItem;

	float PressBtnDelay = 0.1f;
	float PressBtnDelay_V2 = 0.03f;
	float PressBtn_AccCoolTime = 2.0f;
	AW_REFLECT_DERIVED(UBaseUIWidget, PressBtnDelay, PressBtnDelay_V2, PressBtn_AccCoolTime)

	EBattleKind BattleKind = EBattleKind::None;
	EOpenContent OpenContent = EOpenContent::None;
	EMoneyKind MoneyKind = EMoneyKind::None;
	int32 StageID = 0;
	int32 WantCount = 1;
	FSimpleDelegate OnSweepComplete;
	FTimerHandle PressHandler;
	float PressBtn_AccTime = 0.f;

	// The content, ticket and fixed stage (0: as passed) of a kind the popup sweeps; false for others.
	static bool GetSweepContent(EBattleKind Kind, EOpenContent& OutContent, EMoneyKind& OutTicket, int32& OutStageID);

	// The count a wanted number becomes with Held tickets: at most the tickets held, never below 0.
	static int32 ClampCount(int32 Wanted, const QVUnitCount& Held);
	// The number a typed text stands for: its digits up to a '.', negative with a leading '-',
	// other characters skipped, held to the 32-bit range.
	static int32 ParseTypedCount(const FString& Text);

	void SetData(EBattleKind Kind, int32 Stage);
	void Update_StaticData();
	bool Check_ChangeCount(int32 Wanted);
	void BtnMax_Clicked(int32 Index);
	void BtnSweep_Clicked(int32 Index);
	void BtnAdd_Clicked(int32 Phase);
	void BtnSub_Clicked(int32 Phase);
	void resp_DungeonSweep(int32 Result, const TSharedPtr<FJsonObject>& Answer);

	void PlaySound_ButtonClick();
	void BtnSub_Press();
	void BtnAdd_Press();
	void Btn_Release();
	void BtnClose_Clicked();
	void OnEditableTextChangedEvent(const FText& Text);

	void UpdateData() override;
	// The whole popup grows and shrinks; the end of the shrink only closes, and Exit closes at once.
	UWidget* GetTweenWindow() const override { return const_cast<UWL_DungeonSweepPopup*>(this); }
	void Exit() override { UBaseUIWidget::Exit(); }
	void Tween_DisappearOnComplete(UWidget* Tweened) override { Close(true); }
	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	FString DescribeForDump() const override;

private:
	int32 TicketsHeld() const;
	bool IsCleared() const;
	void StartRepeat(int32 Direction);
	void Step(int32 Direction, int32 Phase);
	void StopRepeat();
};
