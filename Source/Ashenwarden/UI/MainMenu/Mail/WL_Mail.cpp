/*
 * Lists the client's mails and takes one or all of them through the server. A row's tap or the
 * take-all button ends in SendTake, which opens the wait lock, sets bTakeInFlight_ and sends one
 * request for the ids. resp_RecvMail releases both and, on success, has the controller rebuild its
 * records before the list is shown again. While the flag is set further takes are ignored, and
 * OnClose releases lock and flag if the screen goes first.
 */
#include "Ashenwarden/UI/MainMenu/Mail/WL_Mail.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/UI/Controller/Ctrl_Mail.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/MainMenu/Mail/WS_MailListBar.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/UITypes.h"

namespace
{
	// Null while there is no client data, so callers check it at each use.
	UCtrl_Mail* Mailbox()
	{
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		return Client ? Client->CtrlMail.Get() : nullptr;
	}
}

void UWL_Mail::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Title, "txt_Title");
	B.Bind(txt_EmptyMail, "txt_EmptyMail");
	B.Bind(btn_Back, "btn_Back");
	B.Bind(img_AutoBack, "img_AutoBack");
	B.Bind(Button_Back, "Button_Back");
	B.Bind(ws_BtnTypeA_TakeAll, "ws_BtnTypeA_TakeAll");
	B.Bind(ScrollBox_RewardList, "ScrollBox_RewardList");
	B.Bind(ListView_MailList, "ListView_MailList");
}

void UWL_Mail::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	img_AutoBack->SetVisibility(ESlateVisibility::Collapsed);
	txt_EmptyMail->SetVisibility(ESlateVisibility::Collapsed);
	btn_Back->OnClicked.AddUnique(this, &UWL_Mail::ButtonBack_Clicked);
	Button_Back->OnClicked.AddUnique(this, &UWL_Mail::ButtonBack_Clicked);
	ws_BtnTypeA_TakeAll->OnClickDelegate.BindUObject(this, &UWL_Mail::BtnTakeAll_Clicked);
	btn_Back->OnReleased.AddUnique(this, &UWL_Mail::Button_Sound_Released);
	Button_Back->OnReleased.AddUnique(this, &UWL_Mail::Button_Sound_Released);
	ListView_MailList->OnEntryWidgetGenerated().AddUObject(this, &UWL_Mail::MailListView_EntryWidgetGenerated);
}

void UWL_Mail::NativeConstruct()
{
	Super::NativeConstruct();
	// A widget can be constructed again, and a flag left set from an earlier showing would block
	// its takes.
	bTakeInFlight_ = false;
	ListView_MailList->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	if (UCtrl_Mail* Mail = Mailbox())
	{
		// Comes before MakeRewardList, which only reads the records and does not refresh them.
		Mail->Make_MailDatas();
	}
	MakeRewardList();
	Tween_Appear();
}

void UWL_Mail::MakeRewardList()
{
	UCtrl_Mail* Mail = Mailbox();
	const TArray<TObjectPtr<UData_Mail>> Records = Mail ? Mail->MailData_List : TArray<TObjectPtr<UData_Mail>>();
	ListView_MailList->SetListItems(Records);
	// The records are reused objects refilled in place: the rows shown keep their items, so the
	// view alone would not show their new contents.
	for (UUserWidget* Entry : ListView_MailList->GetDisplayedEntryWidgets())
	{
		if (UWS_MailListBar* Row = Cast<UWS_MailListBar>(Entry))
		{
			Row->UpdateData();
		}
	}
	UpdateData();
}

void UWL_Mail::UpdateData()
{
	const UCtrl_Mail* Mail = Mailbox();
	const bool bAny = Mail && Mail->MailData_List.Num() > 0;
	txt_EmptyMail->SetVisibility(bAny ? ESlateVisibility::Collapsed : ESlateVisibility::Visible);
	ws_BtnTypeA_TakeAll->SetVisible(bAny);
}

void UWL_Mail::MailListView_EntryWidgetGenerated(UUserWidget& Widget)
{
	if (UWS_MailListBar* Row = Cast<UWS_MailListBar>(&Widget))
	{
		// Replaces the row's single binding, so a row widget reported again still asks for one
		// take per tap.
		Row->OnMailTakeClicked.BindUObject(this, &UWL_Mail::OnMailRecv_Clicked);
	}
}

void UWL_Mail::OnMailRecv_Clicked(int64 MailId)
{
	if (bTakeInFlight_)
	{
		return;
	}
	const UCtrl_Mail* Mail = Mailbox();
	// The row passes only an id, so it is checked against the current records before a request is
	// spent on it.
	if (!Mail || !Mail->HasMail(MailId))
	{
		return;
	}
	SendTake({MailId});
}

void UWL_Mail::BtnTakeAll_Clicked(int32 ButtonIndex)
{
	if (bTakeInFlight_)
	{
		return;
	}
	UCtrl_Mail* Mail = Mailbox();
	if (!Mail || Mail->MailData_List.IsEmpty())
	{
		return;
	}
	TArray<int64> Ids;
	for (const TObjectPtr<UData_Mail>& Record : Mail->MailData_List)
	{
		if (!Record)
		{
			continue;
		}
		const int64 Id = Record->GetMailInfo().MailID_;
		// An id goes out once even if two records carry it: 5, 5, 8 becomes 5, 8.
		Ids.AddUnique(Id);
	}
	// If the list held nothing but null records, no id is left and no request is sent.
	if (!Ids.IsEmpty())
	{
		SendTake(Ids);
	}
}

bool UWL_Mail::SendTake(const TArray<int64>& MailIds)
{
	UServerMgr* Server = UServerMgr::_Instance.Get();
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!Server)
	{
		return false;
	}
	if (UI)
	{
		UI->OpenWaitLock(this);
	}
	// Lock and flag are set before the send, so that an answer arriving during the call would find
	// them and clear them. Set afterwards, they would stay on with no answer left to release them.
	bTakeInFlight_ = true;
	if (Server->send_Recv_Mail(MailIds, FServerResponseDelegate::CreateUObject(this, &UWL_Mail::resp_RecvMail, MailIds)))
	{
		return true;
	}
	// Not queued: no answer will come to release the lock.
	bTakeInFlight_ = false;
	if (UI)
	{
		UI->CloseWaitLock(this);
	}
	return false;
}

void UWL_Mail::resp_RecvMail(int32 Result, const TSharedPtr<FJsonObject>& Answer, TArray<int64> MailIds)
{
	// Released before the result is read, so a refused take also frees the screen. The list then
	// stays as it was and the player can try again.
	bTakeInFlight_ = false;
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->CloseWaitLock(this);
	}
	if (Result != 0)
	{
		return;
	}
	if (UCtrl_Mail* Mail = Mailbox())
	{
		Mail->Make_MailDatas();
	}
	MakeRewardList();
	img_AutoBack->SetVisibility(ESlateVisibility::Collapsed);
}

void UWL_Mail::OnClose()
{
	// A screen closed while its take is on its way does not keep the lock for an answer it will
	// not hear.
	if (bTakeInFlight_)
	{
		bTakeInFlight_ = false;
		if (UUIManager* UI = UUIManager::_Instance.Get())
		{
			UI->CloseWaitLock(this);
		}
	}
}

void UWL_Mail::Button_Sound_Released()
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
}

FString UWL_Mail::DescribeForDump() const
{
	const UCtrl_Mail* Mail = Mailbox();
	return FString::Printf(TEXT("%d mails%s"), Mail ? Mail->MailData_List.Num() : 0, bTakeInFlight_ ? TEXT(", take on its way") : TEXT(""));
}
