/*
 * Builds one data object per shard found in the table and shows them through a list view. The
 * popup and its rows share these objects: a tap changes the flags on the data, then the displayed
 * rows redraw from it. The choice is held in ChosenServer and reaches the server settings only
 * when OK is pressed.
 */
#include "Ashenwarden/UI/Login/WL_ServerSelectPopup.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVDefine.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Server/ServerSettings.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Kit/KitButtonTypes.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/UIManager.h"

// ---- One row ----------------------------------------------------------------------------------

void UWS_ServerSelect_ListBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_ServerName, "txt_ServerName");
	B.Bind(img_Select, "img_Select");
}

// Called when the list view gives this row an item. The item is kept so that Update_State can read
// its flag again after a tap, without the list being refilled.
void UWS_ServerSelect_ListBar::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(ListItemObject);
	Data_ServerInfo_ = Cast<UData_ServerInfo>(ListItemObject);
	if (!Data_ServerInfo_)
	{
		return;
	}
	// The row's English name showed in the Korean game; the menu strings hold it in every culture.
	const FString& Name = Data_ServerInfo_->ServerInfoRow.StringKey;
	txt_ServerName->SetText(UStringMgr::GetRowText(StringTable_Menu, Name, Name));
	Update_State();
}

void UWS_ServerSelect_ListBar::Update_State()
{
	if (Data_ServerInfo_)
	{
		img_Select->SetVisibility(Data_ServerInfo_->bSelectFlag ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
	}
}

// ---- The popup --------------------------------------------------------------------------------

void UWL_ServerSelectPopup::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ListView_Server, "ListView_Server");
	B.Bind(WS_BtnTypeA_OK, "WS_BtnTypeA_OK");
	B.Bind(WS_BtnTypeA_Cancel, "WS_BtnTypeA_Cancel");
}

void UWL_ServerSelectPopup::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	WS_BtnTypeA_OK->OnClickDelegate.BindUObject(this, &UWL_ServerSelectPopup::OnOKBtn_Clicked);
	WS_BtnTypeA_Cancel->OnClickDelegate.BindUObject(this, &UWL_ServerSelectPopup::OnCancelBtn_Clicked);
	ListView_Server->OnItemClicked().AddUObject(this, &UWL_ServerSelectPopup::ListView_ItemClicked);
}

void UWL_ServerSelectPopup::NativeConstruct()
{
	// The list is filled before UpdateData, which only hands the finished array to the list view.
	Super::NativeConstruct();
	FillServerList();
	UpdateData();
	CloseOnNextTick();
}

void UWL_ServerSelectPopup::CloseOnNextTick()
{
	FTimerManager* Timers = AwKit::TimerManagerOf(this);
	if (!Timers)
	{
		return;
	}
	CloseTimer = Timers->SetTimerForNextTick(FTimerDelegate::CreateWeakLambda(this, [this]() { Close(true); }));
}

void UWL_ServerSelectPopup::FillServerList()
{
	ServerDataList_.Reset();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables)
	{
		return;
	}
	// Walks the enum by value, both ends included, so rows follow enum order. A value without a
	// table row is skipped: if the table knows three shards of the range, the list gets three
	// items.
	for (uint8 Value = uint8(ESelectServer::Dev); Value <= uint8(ESelectServer::Layer9); ++Value)
	{
		if (const FServerInfoRow* Row = Tables->ServerInfo_Find(ESelectServer(Value)))
		{
			UData_ServerInfo* Item = NewObject<UData_ServerInfo>(this);
			Item->ServerInfoRow = *Row;
			// Marks the shard in use now. This does not set ChosenServer, which changes only on a
			// tap.
			Item->bSelectFlag = Row->SelectServer == ServerSettings::SelectServer;
			ServerDataList_.Add(Item);
		}
	}
}

void UWL_ServerSelectPopup::UpdateData()
{
	Super::UpdateData();
	ListView_Server->SetListItems(ServerDataList_);
}

void UWL_ServerSelectPopup::ListView_ItemClicked(UObject* Item)
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->PlaySound_BtnClick();
	}
	UData_ServerInfo* Clicked = Cast<UData_ServerInfo>(Item);
	if (!Clicked)
	{
		return;
	}
	// All flags are cleared before the tapped one is set, so a single item stays marked. With A
	// marked and B tapped, A turns false and B true; tapping A again leaves A marked.
	for (UData_ServerInfo* Each : ServerDataList_)
	{
		Each->bSelectFlag = false;
	}
	Clicked->bSelectFlag = true;
	ChosenServer = Clicked->ServerInfoRow.SelectServer;
	// Only rows with a widget on display need the redraw; a row shown later reads its flag in
	// NativeOnListItemObjectSet.
	for (UUserWidget* Entry : ListView_Server->GetDisplayedEntryWidgets())
	{
		if (UWS_ServerSelect_ListBar* Row = Cast<UWS_ServerSelect_ListBar>(Entry))
		{
			Row->Update_State();
		}
	}
}

void UWL_ServerSelectPopup::OnOKBtn_Clicked(int32 Index)
{
	// None means no row was tapped, so OK then closes without touching the stored setting.
	if (ChosenServer != ESelectServer::None)
	{
		UE_LOG(LogAshenwarden, Log, TEXT("Server selection: %s"), *EnumToString(ChosenServer));
		ServerSettings::SetSelectServer(ChosenServer);
	}
	Close(true);
}

void UWL_ServerSelectPopup::OnCancelBtn_Clicked(int32 Index)
{
	Close(true);
}
