/*
 * Fills a list with the player's monies or tickets and writes the held amount on each row. The
 * popup's UpdateData takes the money controller's records for the tab in Select_TabIndex_ and
 * gives them to the list view, which passes them on to its pooled rows. A row then draws name and
 * description from its record and asks the player data for the amount.
 */
#include "Ashenwarden/UI/Store/WL_MoneyPopup.h"

#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/MoniesTable.h"
#include "Ashenwarden/UI/Battle/WS_RewardBox.h"
#include "Ashenwarden/UI/Controller/Ctrl_Money.h"
#include "Ashenwarden/UI/UITypes.h"

// ---- UWS_MoneyPopup_ListBar ---------------------------------------------------------------------

void UWS_MoneyPopup_ListBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Title, "txt_Title");
	B.Bind(WS_RewardBox, "WS_RewardBox");
	B.Bind(txt_Desc, "txt_Desc");
	B.Bind(txt_HaveNum, "txt_HaveNum");
	B.Bind(txt_AcquireArea, "txt_AcquireArea");
}

void UWS_MoneyPopup_ListBar::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	// A null item keeps the row's former record and texts; the acquire area below is hidden in
	// either case.
	if (Item)
	{
		pData_Money = Cast<UData_Money>(Item);
		UpdateData();
	}
	txt_AcquireArea->SetVisibility(ESlateVisibility::Collapsed);
}

void UWS_MoneyPopup_ListBar::UpdateData()
{
	// The record is null when the item was of another class, and a record may lack its table row.
	// Either way the row's texts are left as they are.
	if (!pData_Money || !pData_Money->MoneyRow_)
	{
		return;
	}
	const int32 ItemID = pData_Money->MoneyRow_->ID;
	txt_Title->SetText(pData_Money->GetItemName());
	txt_Desc->SetText(pData_Money->GetItemDesc());
	WS_RewardBox->SetItem(ItemID);
	QVUnitCount Held;
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// With no player data, or when the count lookup fails, the row shows zero instead of an unset
	// amount.
	if (!PlayerData || !PlayerData->Item_GetCount(Held, ItemID))
	{
		Held = QVUnitCount(int64(0));
	}
	const FText Amount = FText::FromString(QVUnitInt(Held).ToString(ENumberViewType::Unit));
	txt_HaveNum->SetText(FText::Format(UStringMgr::GetStringShort(TEXT("HaveNum_{0}")), FFormatOrderedArguments{Amount}));
}

FString UWS_MoneyPopup_ListBar::DescribeForDump() const
{
	return FString::Printf("%s %s: %s", pData_Money ? *EnumToString(pData_Money->MoneyKind_) : "none", *txt_Title->GetText().ToString(),
		*txt_HaveNum->GetText().ToString());
}

// ---- UWL_MoneyPopup -----------------------------------------------------------------------------

void UWL_MoneyPopup::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Title, "txt_Title");
	B.Bind(btn_Back, "btn_Back");
	B.Bind(Button_Back, "Button_Back");
	B.Bind(ws_BtnTabA_Money, "ws_BtnTabA_Money");
	B.Bind(ws_BtnTabA_Ticket, "ws_BtnTabA_Ticket");
	B.Bind(ListView_Money, "ListView_Money");
}

void UWL_MoneyPopup::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Back->OnClicked.AddUObject(this, &UWL_MoneyPopup::BackButton_Clicked);
	Button_Back->OnClicked.AddUObject(this, &UWL_MoneyPopup::BackButton_Clicked);
	ws_BtnTabA_Money->btn_Button->OnClicked.AddUObject(this, &UWL_MoneyPopup::MoneyTab_Clicked);
	ws_BtnTabA_Ticket->btn_Button->OnClicked.AddUObject(this, &UWL_MoneyPopup::TicketTab_Clicked);
	btn_Back->OnReleased.AddUObject(this, &UWL_MoneyPopup::Button_Sound_Released);
	Button_Back->OnReleased.AddUObject(this, &UWL_MoneyPopup::Button_Sound_Released);
}

void UWL_MoneyPopup::NativeConstruct()
{
	Super::NativeConstruct();
	// Set directly instead of through SelectTab, which returns at once when the index is already 0
	// and would leave the tab buttons and the list undrawn.
	Select_TabIndex_ = 0;
	ws_BtnTabA_Money->SetSelect(true);
	ws_BtnTabA_Ticket->SetSelect(false);
	UpdateData();
	Tween_Appear();
}

void UWL_MoneyPopup::SelectTab(int32 Index)
{
	if (Select_TabIndex_ == Index)
	{
		return;
	}
	Select_TabIndex_ = Index;
	ws_BtnTabA_Money->SetSelect(Index == 0);
	ws_BtnTabA_Ticket->SetSelect(Index == 1);
	UpdateData();
}

void UWL_MoneyPopup::MoneyTab_Clicked() { SelectTab(0); }
void UWL_MoneyPopup::TicketTab_Clicked() { SelectTab(1); }

void UWL_MoneyPopup::UpdateData()
{
	Super::UpdateData();
	const UClientDataManager* Client = UClientDataManager::_Instance.Get();
	const UCtrl_Money* Money = Client ? Client->Ctrl_Money.Get() : nullptr;
	TArray<UObject*> Items;
	if (Money)
	{
		// An index other than 0 or 1 has no source, so the list is emptied.
		const TArray<TObjectPtr<UData_Money>>* Source =
			Select_TabIndex_ == 0 ? &Money->Array_MoneyType_Datas_ : Select_TabIndex_ == 1 ? &Money->Array_TicketType_Datas_ : nullptr;
		if (Source)
		{
			for (UData_Money* Record : *Source)
			{
				Items.Add(Record);
			}
		}
	}
	// Runs without a controller too: the empty array then clears the rows of an earlier fill.
	ListView_Money->SetListItems(Items);
}

// Starts the shrink only. The popup stays open until Tween_DisappearOnComplete closes it at the
// end of the tween.
void UWL_MoneyPopup::BackButton_Clicked() { Tween_Disappear(); }

void UWL_MoneyPopup::Button_Sound_Released() { AwUI::PlaySound2D(TEXT("UI_BtnClick")); }

FString UWL_MoneyPopup::DescribeForDump() const
{
	return FString::Printf("money popup tab %s, %d rows", Select_TabIndex_ == 0 ? "monies" : "tickets", ListView_Money->GetNumItems());
}
