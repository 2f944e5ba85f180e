// The drop log: the HUD's short list of what the player just gained, one row per item, gold or
// experience, newest on top, older rows drawn smaller, each leaving a few seconds after it came.
// The drop-log controller sums the drops of an id over a short window and announces the sum; the
// log queues the announcements (merging one whose id still waits), and moves the oldest into the
// list once per pacing period.
#pragma once

#include "Ashenwarden/Core/QVUnitInt.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

// The record behind one row.
class UData_ItemDropLog : public UObject
{
	AW_CLASS(UData_ItemDropLog, UObject)

public:
	int32 ItemID_ = 0;
	QVUnitInt ItemCount_;
};

class UWS_ItemDropLog : public UUserWidget
{
	AW_CLASS(UWS_ItemDropLog, UUserWidget)

public:
	// With no lifetime, the rows the list keeps.
	static constexpr int32 MaxRowsWithoutLifetime = 10;

	struct FItemLogStackData
	{
		int32 ItemID = 0;
		QVUnitInt ItemCount;
	};

	TObjectPtr<UListView> ListView_Log;
	// The rows shown, newest first; also the list view's items.
	TArray<TObjectPtr<UData_ItemDropLog>> LogObjects_;
	// Seconds a row stays (0 or less: rows stay, at most ten).
	float LogDuration_ = 5.f;
	// Seconds between two rows entering (0: each announcement at once).
	float LogStackDuration_ = 0.5f;
	AW_REFLECT_DERIVED(UUserWidget, LogDuration_, LogStackDuration_)
	// Announced entries not yet shown, oldest first.
	TArray<FItemLogStackData> LogStackDatas_;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

	// The controller's announcement of an id with its summed count.
	void Call_AddItemLog(int32 itemId, QVUnitInt count);
	// Moves the oldest queued entry into the list.
	void AddItemLog();
	// A row's lifetime ended.
	void RemoveLog(TWeakObjectPtr<UData_ItemDropLog> Item);
	// The record of a row that left the list goes with it.
	void FreeRow(UData_ItemDropLog* Record);
	void call_EntryGenerate(UUserWidget& Widget);
	void call_EntryRelease(UUserWidget& Widget);

private:
	void RescaleRows();
	FTimerHandle PacingTimer_;
};

// One row: the item's icon and "x<count>", its frame scaled by the row's age.
class UWS_ItemDropLogListBar : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_ItemDropLogListBar, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_Desc;
	TObjectPtr<UImage> Img_Icon;
	TObjectPtr<UWidget> Overlay_Frame;
	TWeakObjectPtr<UData_ItemDropLog> DataObj_;

	// The frame's scale by the row's index (0 the newest); 0.7 from the sixth row or when not listed.
	static float ScaleOfIndex(int32 Index);

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnListItemObjectSet(UObject* ListItemObject) override;
	void UpdateData();
	void UpdateScale();
};
