/*
 * Shows notices as an accordion list and can store a time until which they stay hidden. Each
 * opening copies the client data manager's notices into fresh item objects, which hold both the
 * text and the open flag. Row widgets only mirror their item, so a tap changes the flags first and
 * then asks the displayed rows to redraw. The skip box is read once, when the popup closes.
 */
#include "Ashenwarden/UI/Login/WL_NoticePost.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/RichTextBlock.h"

// ---- One row ----------------------------------------------------------------------------------

void UWS_NoticePost_ListBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_title, "txt_title");
	B.Bind(WidgetSwitcher_OpenFlag, "WidgetSwitcher_OpenFlag");
	B.Bind(SizeBox_Bottom, "SizeBox_Bottom");
	B.Bind(RichTextBlock_Desc, "RichTextBlock_Desc");
}

void UWS_NoticePost_ListBar::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	SizeBox_Bottom->SetVisibility(ESlateVisibility::Collapsed);
}

// The list reuses row widgets for other items as it scrolls, so this can run many times on one
// row. Everything shown must therefore be set again from the item, including the open state.
void UWS_NoticePost_ListBar::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(ListItemObject);
	Data_NoticePost_ = Cast<UData_NoticePost>(ListItemObject);
	Update_Data();
}

void UWS_NoticePost_ListBar::Update_Data()
{
	if (!Data_NoticePost_)
	{
		return;
	}
	txt_title->SetText(FText::FromString(Data_NoticePost_->NoticePostInfo.Title));
	RichTextBlock_Desc->SetText(FText::FromString(Data_NoticePost_->NoticePostInfo.Desc));
	Update_State();
}

void UWS_NoticePost_ListBar::Update_State()
{
	if (!Data_NoticePost_)
	{
		return;
	}
	const bool bOpen = Data_NoticePost_->bDetailFlag;
	WidgetSwitcher_OpenFlag->SetActiveWidgetIndex(bOpen ? 1 : 0);
	// Collapsed takes no layout space, so a closed row shrinks to its title. SelfHitTestInvisible
	// shows the box without letting the box itself catch the tap meant for the row.
	SizeBox_Bottom->SetVisibility(bOpen ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
}

// ---- The popup --------------------------------------------------------------------------------

void UWL_NoticePost::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ListView_NoticePost, "ListView_NoticePost");
	B.Bind(btn_Close, "btn_Close");
	B.Bind(btn_Ok, "btn_Ok");
	B.Bind(CheckBox_Skip, "CheckBox_Skip");
}

void UWL_NoticePost::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	layerZOrder = LayerZOrder;
	CheckBox_Skip->OnCheckStateChanged.AddUObject(this, &UWL_NoticePost::ChkBox_StateChange);
	btn_Close->OnMouseButtonDownEvent.BindUObject(this, &UWL_NoticePost::CloseBtn_Clicked);
	btn_Ok->OnClicked.AddUObject(this, &UWL_NoticePost::OkBtn_Clicked);
	ListView_NoticePost->OnItemClicked().AddUObject(this, &UWL_NoticePost::ListView_ItemClicked);
	btn_Ok->OnReleased.AddUObject(this, &UWL_NoticePost::OkBtn_Released);
}

void UWL_NoticePost::NativeConstruct()
{
	Super::NativeConstruct();
	// Starts over on each opening, otherwise reopening would list the earlier notices again.
	Items.Reset();
	if (const UClientDataManager* Client = UClientDataManager::_Instance.Get())
	{
		for (const FNoticePostInfo& Info : Client->NoticePostInfo_List_)
		{
			// A new item per notice starts closed, and the manager's own records are not touched
			// by opening and closing rows.
			UData_NoticePost* Item = NewObject<UData_NoticePost>(this);
			Item->NoticePostInfo.Title = Info.Title;
			Item->NoticePostInfo.Desc = Info.Desc;
			Item->NoticePostInfo.DateTime = Info.DateTime;
			Items.Add(Item);
		}
	}
	if (Items.Num() > 0)
	{
		Items[0]->bDetailFlag = true;
	}
	UE_LOG(LogAshenwarden, Log, TEXT("Notices: %d shown"), Items.Num());
	UpdateData();
}

void UWL_NoticePost::UpdateData()
{
	Super::UpdateData();
	ListView_NoticePost->SetListItems(Items);
}

FEventReply UWL_NoticePost::CloseBtn_Clicked(FGeometry MyGeometry, const FPointerEvent& MouseEvent)
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->PlaySound_BtnClick();
	}
	Close(true);
	return FEventReply::Handled();
}

void UWL_NoticePost::OkBtn_Clicked()
{
	Close(true);
}

void UWL_NoticePost::OkBtn_Released()
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->PlaySound_BtnClick();
	}
}

void UWL_NoticePost::ListView_ItemClicked(UObject* Item)
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->PlaySound_BtnClick();
	}
	UData_NoticePost* Clicked = Cast<UData_NoticePost>(Item);
	if (!Clicked)
	{
		return;
	}
	// Read before the loop clears every flag, the tapped item's included. Tapping an open row
	// gives true, so its flag ends as false and it closes; a closed row gives false and ends open.
	const bool bWasOpen = Clicked->bDetailFlag;
	for (UData_NoticePost* Each : Items)
	{
		Each->bDetailFlag = false;
	}
	Clicked->bDetailFlag = !bWasOpen;
	// Only rows on screen have a widget to refresh. The others read their flag when the list next
	// gives a widget their item.
	for (UUserWidget* Entry : ListView_NoticePost->GetDisplayedEntryWidgets())
	{
		if (UWS_NoticePost_ListBar* Row = Cast<UWS_NoticePost_ListBar>(Entry))
		{
			Row->Update_State();
		}
	}
	if (!bWasOpen)
	{
		// The list's scroll offset counts items, not pixels, so the index itself is the offset: 3
		// brings the fourth notice to the top.
		ListView_NoticePost->SetScrollOffset(float(ListView_NoticePost->GetIndexForItem(Clicked)));
	}
}

void UWL_NoticePost::OnClose()
{
	Super::OnClose();
	if (!CheckBox_Skip->IsChecked())
	{
		return;
	}
	if (UOptionManager* Options = UOptionManager::_Instance.Get())
	{
		// LockTicks is 86,400 seconds times 10,000,000 ticks. Counting from UTC keeps the lock's
		// length the same when the device changes time zone.
		Options->GetContentsOption().NoticeLockDateTime = FDateTime(FDateTime::UtcNow().GetTicks() + LockTicks);
		Options->SaveOptionData();
		UE_LOG(LogAshenwarden, Log, TEXT("Notices: not shown again until %s UTC"), *Options->GetContentsOption().NoticeLockDateTime.ToString(TEXT("%Y-%m-%d %H:%M:%S")));
	}
}
