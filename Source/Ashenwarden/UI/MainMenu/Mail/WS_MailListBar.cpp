/*
 * Fills one mailbox row from the record the list hands it and passes clicks on its buttons to the
 * screen. NativeOnListItemObjectSet stores the record in pData_Mail and calls UpdateData, which
 * picks the page; a mail with attachments goes on to the reward tiles and the two times. The
 * filling, the click and the dump share pData_Mail, so the row acts on the mail it was last given.
 */
#include "Ashenwarden/UI/MainMenu/Mail/WS_MailListBar.h"

#include "Ashenwarden/Core/QVServices.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Chatting/Data_Chatting.h"
#include "Ashenwarden/UI/Controller/Ctrl_Mail.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"

void UWS_MailListBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Title, "txt_Title");
	B.Bind(WidgetSwitcher_0, "WidgetSwitcher_0");
	B.Bind(txt_ExpireTime, "txt_ExpireTime");
	B.Bind(txt_SendTime, "txt_SendTime");
	B.Bind(TileView_RewardList, "TileView_RewardList");
	B.Bind(Scrollbox_Desc, "Scrollbox_Desc");
	B.Bind(txt_Desc, "txt_Desc");
	B.Bind(Overlay_Reward, "Overlay_Reward");
	B.Bind(ws_BtnTypeA_Ok, "ws_BtnTypeA_Ok");
	B.Bind(ws_BtnTypeA_Delete, "ws_BtnTypeA_Delete");
}

void UWS_MailListBar::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ws_BtnTypeA_Ok->SetDefaultColor(true);
	ws_BtnTypeA_Delete->SetDefaultColor(true);
	ws_BtnTypeA_Ok->OnClickDelegate.BindUObject(this, &UWS_MailListBar::Btn_Clicked);
	ws_BtnTypeA_Delete->OnClickDelegate.BindUObject(this, &UWS_MailListBar::Btn_Clicked);
}

// Runs again when a pooled row is refilled. A null item leaves the former record and texts in
// place; an item that is not a UData_Mail makes the cast null, so UpdateData stops and a click
// sends id 0.
void UWS_MailListBar::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(ListItemObject);
	TileView_RewardList->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	if (!ListItemObject)
	{
		return;
	}
	pData_Mail = Cast<UData_Mail>(ListItemObject);
	UpdateData();
}

// Title and body fall back separately: a preset with a title but no body shows its title above the
// mail's own Desc_.
void UWS_MailListBar::UpdateData()
{
	if (!pData_Mail)
	{
		return;
	}
	const FMailInfo& Mail = pData_Mail->GetMailInfo();
	FText Title;
	FText Body;
	if (const UTableManager* Tables = UTableManager::_Instance.Get())
	{
		Tables->MailPreset_GetText(Mail.MailTableID_, Title, Body);
	}
	// The server's own strings are text, never markup; the presets' texts are the game's own.
	if (Title.IsEmpty())
	{
		Title = FText::FromString(Mail.MailTitle_);
	}
	if (Body.IsEmpty())
	{
		// Escaped because txt_Desc parses markup; txt_Title is a plain text block and needs no
		// escaping.
		Body = FText::FromString(UData_Chatting::EscapeRichText(Mail.Desc_));
	}
	txt_Title->SetText(Title);
	// Attachments win over the body: a mail with both shows tiles and times, and the body worked
	// out above is dropped.
	if (Mail.Item_List_.IsEmpty())
	{
		WidgetSwitcher_0->SetActiveWidgetIndex(PageBody);
		txt_Desc->SetText(Body);
		// The reused row may still be scrolled down from the mail it showed before.
		Scrollbox_Desc->SetScrollOffset(0.f);
		return;
	}
	WidgetSwitcher_0->SetActiveWidgetIndex(PageAttachments);
	UpdateData_Reward();
	UpdateData_Time();
}

void UWS_MailListBar::UpdateData_Reward()
{
	Overlay_Reward->SetVisibility(ESlateVisibility::Collapsed);
	if (!pData_Mail || pData_Mail->GetMailInfo().Item_List_.IsEmpty())
	{
		return;
	}
	Overlay_Reward->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	// Without the reset a reused row would add this mail's tiles to those of the former one.
	RewardItems_.Reset();
	for (const FItemCount& Item : pData_Mail->GetMailInfo().Item_List_)
	{
		UData_RewardItem* Record = NewObject<UData_RewardItem>(this);
		Record->ItemID = Item.ItemID;
		Record->Count = Item.Count.ToBigInteger();
		RewardItems_.Add(Record);
	}
	TileView_RewardList->SetListItems(RewardItems_);
}

void UWS_MailListBar::UpdateData_Time()
{
	if (!pData_Mail)
	{
		return;
	}
	const FMailInfo& Mail = pData_Mail->GetMailInfo();
	const FDateTime Now = TQVServices<IQVGameServices>::Get().GetServerTime();
	// A date without ticks counts as not set; subtracting it from now would show an age of some
	// two thousand years.
	if (Mail.send_Date_.GetTicks() < 1)
	{
		txt_SendTime->SetText(FText::GetEmpty());
	}
	else
	{
		txt_SendTime->SetText(UStringMgr::GetString_TimeSpan_Ago(Now - Mail.send_Date_));
	}
	if (Mail.expire_Date_.GetTicks() < 1)
	{
		txt_ExpireTime->SetText(UStringMgr::GetStringShort(TEXT("UnLimit")));
		return;
	}
	const FTimespan Remaining = Mail.expire_Date_ - Now;
	// A mail that expires exactly now leaves 0 ticks and already shows the Expiration string; one
	// tick (100 ns) more still counts as time remaining.
	txt_ExpireTime->SetText(Remaining.GetTicks() >= 1 ? UStringMgr::GetString_TimeSpan_Remain(Remaining)
													  : UStringMgr::GetStringShort(TEXT("Expiration")));
}

// The id is read at the click, so it belongs to the record held at that moment; without a bound
// handler the click does nothing.
void UWS_MailListBar::Btn_Clicked(int32 ButtonIndex)
{
	OnMailTakeClicked.ExecuteIfBound(pData_Mail ? pData_Mail->GetMailInfo().MailID_ : int64(0));
}

// Title and times are read back from the widgets, so the dump tells what the row shows, while id
// and items come from the record.
FString UWS_MailListBar::DescribeForDump() const
{
	if (!pData_Mail)
	{
		return TEXT("no mail");
	}
	const FMailInfo& Mail = pData_Mail->GetMailInfo();
	if (Mail.Item_List_.IsEmpty())
	{
		return FString::Printf(TEXT("mail %lld \"%s\" body"), static_cast<long long>(Mail.MailID_), *txt_Title->GetText().ToString());
	}
	FString Items;
	for (const FItemCount& Item : Mail.Item_List_)
	{
		Items += FString::Printf(TEXT("%s%d x %s"), Items.IsEmpty() ? TEXT("") : TEXT(", "), Item.ItemID, *Item.Count.ToJsonString());
	}
	return FString::Printf(TEXT("mail %lld \"%s\" sent \"%s\" expires \"%s\" attachments %s"), static_cast<long long>(Mail.MailID_),
		*txt_Title->GetText().ToString(), *txt_SendTime->GetText().ToString(), *txt_ExpireTime->GetText().ToString(), *Items);
}
