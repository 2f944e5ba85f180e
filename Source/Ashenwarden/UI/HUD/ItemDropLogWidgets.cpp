#include "Ashenwarden/UI/HUD/ItemDropLogWidgets.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_ItemDropLog.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Engine/Framework/World.h"

void UWS_ItemDropLog::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ListView_Log, "ListView_Log");
}

void UWS_ItemDropLog::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	LogObjects_.Reset();
}

void UWS_ItemDropLog::NativeConstruct()
{
	Super::NativeConstruct();
	ListView_Log->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	// Adding the handlers and the pacing timer on every construct doubled each announcement and the
	// pacing once the log was shown again: each is added once, however often it is shown.
	const UClientDataManager* Client = UClientDataManager::_Instance.Get();
	if (UCtrl_ItemDropLog* Ctrl = Client ? Client->Ctrl_ItemDropLog.Get() : nullptr)
	{
		Ctrl->OnItemLog_.AddUnique(this, &UWS_ItemDropLog::Call_AddItemLog);
	}
	ListView_Log->OnEntryWidgetGenerated().AddUnique(this, &UWS_ItemDropLog::call_EntryGenerate);
	ListView_Log->OnEntryWidgetReleased().AddUnique(this, &UWS_ItemDropLog::call_EntryRelease);
	UWorld* World = GetWorld();
	if (LogStackDuration_ > 0.f && World && !World->GetTimerManager().IsTimerActive(PacingTimer_))
	{
		World->GetTimerManager().SetTimer(PacingTimer_, this, &UWS_ItemDropLog::AddItemLog, LogStackDuration_, true);
	}
}

void UWS_ItemDropLog::Call_AddItemLog(int32 itemId, QVUnitInt count)
{
	FItemLogStackData* Waiting = LogStackDatas_.FindByPredicate([itemId](const FItemLogStackData& E) { return E.ItemID == itemId; });
	if (Waiting)
	{
		Waiting->ItemCount += count;
	}
	else
	{
		LogStackDatas_.Add(FItemLogStackData{itemId, count});
	}
	if (LogStackDuration_ == 0.f)
	{
		AddItemLog();
	}
}

void UWS_ItemDropLog::AddItemLog()
{
	if (LogStackDatas_.IsEmpty())
	{
		return;
	}
	const FItemLogStackData Entry = LogStackDatas_[0];
	LogStackDatas_.RemoveAt(0);
	UData_ItemDropLog* Record = NewObject<UData_ItemDropLog>(this);
	Record->ItemID_ = Entry.ItemID;
	Record->ItemCount_ = Entry.ItemCount;
	LogObjects_.Insert(Record, 0);
	ListView_Log->SetListItems(LogObjects_);
	UWorld* World = GetWorld();
	if (LogDuration_ > 0.f)
	{
		if (World)
		{
			// Each row has its own timer; a row gone before it fires is skipped.
			FTimerHandle Unkept;
			World->GetTimerManager().SetTimer(
				Unkept, FTimerDelegate::CreateUObject(this, &UWS_ItemDropLog::RemoveLog, TWeakObjectPtr<UData_ItemDropLog>(Record)), LogDuration_, false);
		}
		return;
	}
	if (LogObjects_.Num() > MaxRowsWithoutLifetime)
	{
		UData_ItemDropLog* Oldest = LogObjects_.Last().Get();
		ListView_Log->RemoveItem(Oldest);
		LogObjects_.Pop();
		FreeRow(Oldest);
	}
}

// A row that left the log was kept for the life of the widget, so a long battle piled them up: it
// goes with its row.
void UWS_ItemDropLog::FreeRow(UData_ItemDropLog* Record)
{
	if (IsValid(Record) && Record->GetOuter() == this)
	{
		Record->MarkAsGarbage();
	}
}

void UWS_ItemDropLog::RemoveLog(TWeakObjectPtr<UData_ItemDropLog> Item)
{
	UData_ItemDropLog* Record = Item.Get();
	if (!Record)
	{
		return;
	}
	ListView_Log->RemoveItem(Record);
	LogObjects_.Remove(Record);
	FreeRow(Record);
}

void UWS_ItemDropLog::call_EntryGenerate(UUserWidget& Widget) { RescaleRows(); }
void UWS_ItemDropLog::call_EntryRelease(UUserWidget& Widget) { RescaleRows(); }

void UWS_ItemDropLog::RescaleRows()
{
	for (UUserWidget* Entry : ListView_Log->GetDisplayedEntryWidgets())
	{
		if (UWS_ItemDropLogListBar* Row = Cast<UWS_ItemDropLogListBar>(Entry))
		{
			Row->UpdateScale();
		}
	}
}

// ---- UWS_ItemDropLogListBar -----------------------------------------------------------------------

float UWS_ItemDropLogListBar::ScaleOfIndex(int32 Index)
{
	static const float Scales[] = {1.f, 0.9f, 0.85f, 0.8f, 0.75f};
	return Index >= 0 && Index < int32(std::size(Scales)) ? Scales[Index] : 0.7f;
}

void UWS_ItemDropLogListBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Desc, "txt_Desc");
	B.Bind(Img_Icon, "Img_Icon");
	B.Bind(Overlay_Frame, "Overlay_Frame");
}

void UWS_ItemDropLogListBar::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(ListItemObject);
	UData_ItemDropLog* Record = Cast<UData_ItemDropLog>(ListItemObject);
	if (!Record)
	{
		DataObj_ = nullptr;
		return;
	}
	DataObj_ = Record;
	UpdateData();
	// A reused row kept the scale of its former place (the list's generated event rescales the rows
	// shown before this one is given its record): it takes the scale of its own place now.
	UpdateScale();
}

void UWS_ItemDropLogListBar::UpdateData()
{
	const UData_ItemDropLog* Record = DataObj_.Get();
	if (!Record)
	{
		return;
	}
	txt_Desc->SetText(FText::Format(UStringMgr::GetStringFormats(TEXT("x{0}")), FFormatOrderedArguments{FText::FromString(Record->ItemCount_.ToString(ENumberViewType::Unit))}));
	const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	const TSoftObjectPtr<UPaperSprite> Sprite = Player ? Player->Item_GetSprite(Record->ItemID_) : TSoftObjectPtr<UPaperSprite>();
	const bool bIcon = UUICommonDef::SetBrushFromAtlasInterface(Img_Icon, Sprite, true);
	Img_Icon->SetVisibility(bIcon ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Hidden);
}

void UWS_ItemDropLogListBar::UpdateScale()
{
	const UListView* List = GetOwningListView();
	if (!List)
	{
		return;
	}
	const float Scale = ScaleOfIndex(List->GetIndexForItem(DataObj_.Get()));
	Overlay_Frame->SetRenderScale(FVector2D(Scale, Scale));
}
