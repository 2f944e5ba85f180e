/*
 * Runs two bingo screens as a loop of click, server request, answer and refresh. A click handler
 * checks the event's progress and the price, then sends a request; the matching recv_ handler
 * reads the progress again, updates the board and refreshes buttons and line rewards. Progress is
 * fetched through GetProgress at each use and not kept, while the table rows and the price are
 * cached by Update_EventData, which therefore has to run first. The second screen reuses the first
 * one's filling code through virtual calls and adds a list of reward rows, whose clicks come back
 * to the screen through a delegate.
 */
#include "Ashenwarden/UI/MainMenu/Events/Binggo/WL_BinggoEvent.h"

#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/EventInfoTable.h"
#include "Ashenwarden/Table/EventShopTables.h"
#include "Ashenwarden/Table/Event_BinggoInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_CoinCount.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Ashenwarden/UI/MainMenu/Events/Binggo/WS_Binggo.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/UITypes.h"

namespace
{
	void PlayClick()
	{
		if (UUIManager* UI = UUIManager::_Instance.Get())
		{
			UI->PlaySound_BtnClick();
		}
	}

	bool EveryCardOpen(const FEventInfo_Detail& Detail)
	{
		// Item ID 0 marks a closed card. An empty board has no closed card and so counts as fully
		// open.
		for (const FItemCount& Card : Detail.EventProgress)
		{
			if (Card.ItemID == 0)
			{
				return false;
			}
		}
		return true;
	}
}

// ---- UWL_BinggoEvent ------------------------------------------------------------------------------

void UWL_BinggoEvent::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_Back, "btn_Back");
	B.Bind(txt_Title, "txt_Title");
	B.Bind(txt_EventDate, "txt_EventDate");
	B.Bind(WS_CoinCount, "WS_CoinCount");
	B.Bind(WS_Bingo, "WS_Bingo");
	B.Bind(WS_BtnTypeA_Reset, "WS_BtnTypeA_Reset");
}

void UWL_BinggoEvent::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// ButtonReset_Click is virtual, so this one binding runs the override when the screen is a
	// UWL_BinggoEvent_V2.
	WS_BtnTypeA_Reset->OnClickDelegate.BindUObject(this, &UWL_BinggoEvent::ButtonReset_Click);
	btn_Back->OnClicked.AddUObject(this, &UWL_BinggoEvent::ButtonBack_Click);
}

void UWL_BinggoEvent::NativeConstruct()
{
	Super::NativeConstruct();
	int32 Number = 0;
	// The board's map must be filled by now, which its own NativeOnInitialized does. The number
	// bound here reaches OnCardItem_Clicked, where it indexes EventProgress.
	for (const auto& Pair : WS_Bingo->BingoItem_Map)
	{
		if (Pair.Value)
		{
			Pair.Value->OnCardClicked.BindUObject(this, &UWL_BinggoEvent::OnCardItem_Clicked, Number);
		}
		++Number;
	}
	// Grey until Update_ButtonState finds the board full.
	WS_BtnTypeA_Reset->SetButtonEnable(false);
}

void UWL_BinggoEvent::ButtonBack_Click()
{
	PlayClick();
	Close(true);
}

// Null when there is no client data manager or no progress for the event, so callers check the
// result before reading it.
FEventInfo_Detail* UWL_BinggoEvent::GetProgress() const
{
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	return Client ? Client->GetEventInfo_DetailPtr(CurEventID) : nullptr;
}

bool UWL_BinggoEvent::CanPayCard() const
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// This only tests the balance through a const manager. The money is taken in recv_OpenCard,
	// after the server has answered, so a refused request costs nothing locally.
	if (PlayerData && PlayerData->Money_Spend_If(Payment_MoneyKind, QVUnitCount(int64(CardOpenCost))))
	{
		return true;
	}
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->OpenPopupMessage(ECommonErrCode::LackMoney);
	}
	return false;
}

bool UWL_BinggoEvent::IsBoardFull() const
{
	const FEventInfo_Detail* Detail = GetProgress();
	return Detail && EveryCardOpen(*Detail);
}

bool UWL_BinggoEvent::IsExpired() const
{
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	const FEventInfo* Schedule = Client ? Client->GetEventInfoPtr(CurEventID) : nullptr;
	// An event without a schedule does not count as expired. The comparison is strict, so at the
	// exact end time the event still runs, which matches the test in Update_Timer.
	return Schedule && Schedule->EndDate < GetGameServices().GetServerTime();
}

void UWL_BinggoEvent::Update_EventData()
{
	// The rows are looked up before the three updates because Update_StaticData gives up without
	// pEventInfoRow. The second lookup may use Tables unchecked, since a found event row means the
	// manager exists.
	UTableManager* Tables = UTableManager::_Instance.Get();
	pEventInfoRow = Tables ? Tables->EventInfo_Find(CurEventID) : nullptr;
	pBingoInfoRow = pEventInfoRow ? Tables->EventBingoInfo_Find(pEventInfoRow->Main_EventVal) : nullptr;
	if (pBingoInfoRow)
	{
		CardOpenCost = pBingoInfoRow->NeedCoinCount;
	}
	Update_StaticData();
	Update_CardState();
	// A virtual call: on the second screen this switches the play page instead of greying the
	// reset button.
	Update_ButtonState();
}

void UWL_BinggoEvent::WriteRemainTime()
{
	if (const FEventInfo* Schedule = GetSchedule())
	{
		txt_EventDate->SetText(UStringMgr::GetString_TimeSpan_Remain(Schedule->EndDate - GetGameServices().GetServerTime()));
	}
}

void UWL_BinggoEvent::Update_StaticData()
{
	if (!GetSchedule() || !pEventInfoRow)
	{
		return;
	}
	WS_CoinCount->SetMoneyKind(Payment_MoneyKind, 0);
	// Writes the remaining time at once, so the text is not left blank until the countdown's first
	// tick.
	WriteRemainTime();
	StartCountdown();
}

void UWL_BinggoEvent::Update_Timer()
{
	const FEventInfo* Schedule = GetSchedule();
	if (!Schedule)
	{
		return;
	}
	// Zero time left is still shown as remaining time; only a negative rest ends the countdown.
	if ((Schedule->EndDate - GetGameServices().GetServerTime()).GetTicks() < 0)
	{
		// Stopping the countdown keeps a later tick from writing over the expiry text set below.
		StopCountdown();
		Update_ButtonState();
		txt_EventDate->SetText(UStringMgr::GetStringShort(TEXT("Expiration")));
		return;
	}
	WriteRemainTime();
}

void UWL_BinggoEvent::Update_CardState()
{
	const FEventInfo_Detail* Detail = GetProgress();
	if (!Detail || WS_Bingo->BingoItem_Map.IsEmpty())
	{
		return;
	}
	for (const auto& Pair : WS_Bingo->BingoItem_Map)
	{
		UWS_BinggoItem* Card = Pair.Value.Get();
		if (!Card)
		{
			continue;
		}
		// The map key is the card's index in EventProgress. With 16 entries, for example, keys 0
		// to 15 are filled and the cards from key 16 on are hidden.
		if (!Detail->EventProgress.IsValidIndex(Pair.Key))
		{
			Card->SetVisibility(ESlateVisibility::Collapsed);
			continue;
		}
		// Without this a card collapsed for a shorter board stays hidden, and cannot be opened, when
		// the screen is filled again with a longer one.
		Card->SetVisibility(ESlateVisibility::Visible);
		const FItemCount& Entry = Detail->EventProgress[Pair.Key];
		if (Entry.ItemID != 0)
		{
			// Filling from stored progress plays no appear effect; that is kept for a card opened
			// just now through OpenCard.
			Card->SetItemData(Entry, false);
		}
		else
		{
			Card->SetCardClose();
		}
	}
}

void UWL_BinggoEvent::Update_ButtonState()
{
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	if (!Client || !Client->GetEventInfoPtr(CurEventID))
	{
		return;
	}
	// Expiry is tested before progress, so the button is switched off even when no progress is
	// held for the event.
	if (IsExpired())
	{
		WS_BtnTypeA_Reset->SetIsEnabled(false);
		return;
	}
	if (!GetProgress())
	{
		return;
	}
	WS_BtnTypeA_Reset->SetButtonEnable(IsBoardFull());
}

void UWL_BinggoEvent::OnCardItem_Clicked(int32 CardNumber)
{
	PlayClick();
	const FEventInfo_Detail* Detail = GetProgress();
	// An index outside the board or a card that already holds an item ends here, before the price
	// check can raise its popup.
	if (!Detail || !Detail->EventProgress.IsValidIndex(CardNumber) || Detail->EventProgress[CardNumber].ItemID > 0)
	{
		return;
	}
	if (!CanPayCard())
	{
		return;
	}
	if (UServerMgr* Server = UServerMgr::_Instance.Get())
	{
		// False asks for an open rather than a reset, and the last number is 0 because no line
		// reward is claimed. The delegate carries CardNumber along so the answer knows which card
		// to turn.
		Server->send_Open_EventBox(CurEventID, false, CardNumber, 0,
			FServerResponseDelegate::CreateUObject(this, &UWL_BinggoEvent::recv_OpenCard, CardNumber, false));
	}
}

void UWL_BinggoEvent::ButtonReset_Click(int32 ButtonIndex)
{
	PlayClick();
	const FEventInfo_Detail* Detail = GetProgress();
	bool bAnyOpen = false;
	// Without progress the loop runs over an empty array, bAnyOpen stays false and nothing is
	// sent. One open card is enough here; the full-board rule is applied to the button by
	// Update_ButtonState.
	for (const FItemCount& Card : Detail ? Detail->EventProgress : TArray<FItemCount>())
	{
		bAnyOpen = bAnyOpen || Card.ItemID != 0;
	}
	UServerMgr* Server = UServerMgr::_Instance.Get();
	if (bAnyOpen && Server)
	{
		Server->send_Open_EventBox(CurEventID, true, 0, 0, FServerResponseDelegate::CreateUObject(this, &UWL_BinggoEvent::recv_OpenCard, 0, true));
	}
}

void UWL_BinggoEvent::recv_OpenCard(int32 Errors, const TSharedPtr<FJsonObject>& Payload, int32 CardNumber, bool bReset)
{
	// On an error neither the money nor the board is touched.
	if (Errors != 0)
	{
		Update_ButtonState();
		return;
	}
	const FEventInfo_Detail* Detail = GetProgress();
	if (!Detail)
	{
		return;
	}
	if (bReset)
	{
		// The cards are turned back only if the progress really is empty now; one entry that still
		// holds an item leaves the board as it is.
		bool bCleared = true;
		for (const FItemCount& Card : Detail->EventProgress)
		{
			bCleared = bCleared && Card.ItemID == 0;
		}
		if (bCleared)
		{
			WS_Bingo->Reset_BingoState();
		}
	}
	else
	{
		// The server has charged the open: the price is spent even when no item came back.
		if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
		{
			PlayerData->Money_Spend_IfPossible(Payment_MoneyKind, QVUnitCount(int64(CardOpenCost)), TEXT("EventMoney_Spend"));
		}
		if (Detail->EventProgress.IsValidIndex(CardNumber) && Detail->EventProgress[CardNumber].ItemID > 0)
		{
			WS_Bingo->OpenCard(CardNumber, Detail->EventProgress[CardNumber]);
		}
	}
	Update_ButtonState();
}

FString UWL_BinggoEvent::DescribeForDump() const
{
	// The reset button has two separate switches: the widget's own enabled flag, cleared on
	// expiry, and bEnabled, which follows the full board. The dump tells them apart as disabled
	// and grey.
	return FString::Printf(TEXT("event %d, price %d in %s, %s; board: %s; reset %s"), CurEventID, CardOpenCost, *EnumToString(Payment_MoneyKind),
		*txt_EventDate->GetText().ToString(), WS_Bingo ? *WS_Bingo->DescribeForDump() : TEXT("none"),
		!WS_BtnTypeA_Reset->GetIsEnabled() ? TEXT("disabled") : WS_BtnTypeA_Reset->bEnabled ? TEXT("enabled") : TEXT("grey"));
}

// ---- UWS_Bingo_CompleteLineReward_ListBar -------------------------------------------------------

void UWS_Bingo_CompleteLineReward_ListBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Title, "txt_Title");
	B.Bind(txt_Progress, "txt_Progress");
	B.Bind(TileView_RewardList, "TileView_RewardList");
	B.Bind(ws_BtnTypeA_Ok, "ws_BtnTypeA_Ok");
	B.Bind(img_Complete, "img_Complete");
}

void UWS_Bingo_CompleteLineReward_ListBar::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ws_BtnTypeA_Ok->OnClickDelegate.BindUObject(this, &UWS_Bingo_CompleteLineReward_ListBar::BtnReceive_Clicked);
}

void UWS_Bingo_CompleteLineReward_ListBar::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	pData_Item = Cast<UData_Bingo_CompleteLineReward>(Item);
	// Rows are reused for other records, and Update_Data builds the reward tiles only while this
	// array is empty. Without the clearing, a reused row would keep the previous record's rewards.
	RewardDatas.Empty();
	Update_Data();
}

void UWS_Bingo_CompleteLineReward_ListBar::BtnReceive_Clicked(int32 ButtonIndex)
{
	if (!pData_Item || pData_Item->bReceiveComplete)
	{
		return;
	}
	// The row only reports its target line and leaves its record unchanged; the taken mark appears
	// once the screen refreshes the record after the server's answer.
	if (pData_Item->CurCompleteLineCount >= pData_Item->TargetLine)
	{
		OnReceiveClicked.ExecuteIfBound(pData_Item->TargetLine);
	}
}

void UWS_Bingo_CompleteLineReward_ListBar::Update_Data()
{
	if (!pData_Item)
	{
		return;
	}
	txt_Title->SetText(FText::Format(UStringMgr::GetStringMenu(TEXT("Event_Bingo_TargetLine")), FFormatOrderedArguments{FText::AsNumber(pData_Item->TargetLine)}));
	txt_Progress->SetText(FText::Format(UStringMgr::GetStringFormats(TEXT("{0}/{1}")),
		FFormatOrderedArguments{FText::AsNumber(pData_Item->CurCompleteLineCount), FText::AsNumber(pData_Item->TargetLine)}));
	// Update_LineRewardState calls this method again on rows already on screen. Their tiles are
	// then kept, and just the texts, button, mark and colour change.
	if (RewardDatas.IsEmpty())
	{
		for (const FItemCount& Reward : pData_Item->Rewards)
		{
			UData_RewardItem* Data = NewObject<UData_RewardItem>(this);
			Data->ItemID = Reward.ItemID;
			Data->Count = FBigInteger(Reward.Count.ToInt64Saturated());
			RewardDatas.Add(Data);
		}
		TileView_RewardList->SetListItems(RewardDatas);
	}
	// With target 3 and 3 complete lines the button is active and the progress green. Once the
	// reward is taken, the same counts give a grey button, white text and the complete mark.
	const bool bClaimable = pData_Item->CurCompleteLineCount >= pData_Item->TargetLine && !pData_Item->bReceiveComplete;
	ws_BtnTypeA_Ok->SetButtonEnable(bClaimable);
	img_Complete->SetVisibility(pData_Item->bReceiveComplete ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
	txt_Progress->SetColorAndOpacity(UUICommonDef::GetMenuColor(bClaimable ? EMenuColor::Green : EMenuColor::White));
}

FString UWS_Bingo_CompleteLineReward_ListBar::DescribeForDump() const
{
	if (!pData_Item)
	{
		return TEXT("no record");
	}
	const TCHAR* State = pData_Item->bReceiveComplete ? TEXT("taken")
		: pData_Item->CurCompleteLineCount >= pData_Item->TargetLine ? TEXT("claimable") : TEXT("pending");
	return FString::Printf(TEXT("%d lines: %s, %d items, %s"), pData_Item->TargetLine, *txt_Progress->GetText().ToString(), pData_Item->Rewards.Num(), State);
}

// ---- UWL_BinggoEvent_V2 ---------------------------------------------------------------------------

void UWL_BinggoEvent_V2::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ListView_LineReward, "ListView_LineReward");
	B.Bind(WidgetSwitcher_PlayBtn, "WidgetSwitcher_PlayBtn");
	B.Bind(WS_BtnTypeA_Play, "WS_BtnTypeA_Play");
}

void UWL_BinggoEvent_V2::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	WS_BtnTypeA_Play->OnClickDelegate.BindUObject(this, &UWL_BinggoEvent_V2::ButtonPlay_Click);
	// Rows are created by the list as needed, so each one gets its receive delegate when it is
	// generated, not here.
	ListView_LineReward->OnEntryWidgetGenerated().AddUObject(this, &UWL_BinggoEvent_V2::ListView_EntryWidget);
}

void UWL_BinggoEvent_V2::NativeConstruct()
{
	// The engine's construction only: the cards take no taps here and the reset button is not greyed.
	UWL_EventBase::NativeConstruct();
	WidgetSwitcher_PlayBtn->SetActiveWidgetIndex(0);
	// Without this flag DrawCompleteLine returns at once and no line appears over the board.
	WS_Bingo->Use_DrawCompleteLine = true;
}

void UWL_BinggoEvent_V2::ListView_EntryWidget(UUserWidget& Entry)
{
	if (UWS_Bingo_CompleteLineReward_ListBar* Row = Cast<UWS_Bingo_CompleteLineReward_ListBar>(&Entry))
	{
		// The row calls its delegate only if bound, so without this a click on its button would do
		// nothing.
		Row->OnReceiveClicked.BindUObject(this, &UWL_BinggoEvent_V2::CompleteLine_RewardReceive_Click);
	}
}

void UWL_BinggoEvent_V2::Update_EventData()
{
	// The base fill comes first: it sets pBingoInfoRow for the loop below and turns the cards that
	// Update_LineRewardState later counts lines from.
	UWL_BinggoEvent::Update_EventData();
	LineReward_Datas.Empty();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (pBingoInfoRow && Tables)
	{
		for (const auto& Line : pBingoInfoRow->LineCompleteItemDatas)
		{
			UData_Bingo_CompleteLineReward* Record = NewObject<UData_Bingo_CompleteLineReward>(this);
			Record->TargetLine = Line.Key;
			// A target whose product row is not found still gets a record, with an empty reward
			// list.
			if (const FEventProductInfoRow* Product = Tables->EventProductInfo_Find(Line.Value))
			{
				for (const FBuyItemID& Item : Product->BuyItemIDs)
				{
					Record->Rewards.Add(FItemCount(Item.ItemID, QVUnitCount(Item.Count)));
				}
			}
			LineReward_Datas.Add(Record);
		}
	}
	ListView_LineReward->SetListItems(LineReward_Datas);
	Update_LineRewardState(true);
}

void UWL_BinggoEvent_V2::Update_LineRewardState(bool bNavigate)
{
	const FEventInfo_Detail* Detail = GetProgress();
	if (!Detail)
	{
		return;
	}
	// Counted from the cards on the board, not from the server's progress, so the cards must be up
	// to date before this method runs.
	const int32 Lines = WS_Bingo->GetCompleteLineCount();
	// The array length stands for "none found". With three records of which only the first is
	// taken, FirstOpen ends as 1; with all taken it stays 3 and the list does not scroll.
	int32 FirstOpen = LineReward_Datas.Num();
	for (int32 I = 0; I < LineReward_Datas.Num(); ++I)
	{
		UData_Bingo_CompleteLineReward* Record = LineReward_Datas[I];
		Record->bReceiveComplete = Detail->Complete_Count.Contains(Record->TargetLine);
		Record->CurCompleteLineCount = Lines;
		if (!Record->bReceiveComplete && FirstOpen == LineReward_Datas.Num())
		{
			FirstOpen = I;
		}
	}
	// Rows on screen are repainted by hand, because changing a record does not notify them. A row
	// shown later reads its record when the list sets it.
	for (UUserWidget* Entry : ListView_LineReward->GetDisplayedEntryWidgets())
	{
		if (UWS_Bingo_CompleteLineReward_ListBar* Row = Cast<UWS_Bingo_CompleteLineReward_ListBar>(Entry))
		{
			Row->Update_Data();
		}
	}
	// The fill and the reset scroll to the first untaken reward; an open or a claim passes false,
	// so the list does not move under the player.
	if (bNavigate && FirstOpen < LineReward_Datas.Num())
	{
		ListView_LineReward->NavigateToIndex(FirstOpen);
	}
}

void UWL_BinggoEvent_V2::Update_ButtonState()
{
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	if (!Client || !Client->GetEventInfoPtr(CurEventID))
	{
		return;
	}
	// Unlike the base version this does not return on expiry, so the page below still follows the
	// board.
	if (IsExpired())
	{
		WS_BtnTypeA_Play->SetIsEnabled(false);
		WS_BtnTypeA_Reset->SetIsEnabled(false);
	}
	if (!GetProgress())
	{
		return;
	}
	// Page 0 serves a board with closed cards, page 1 a full one.
	WidgetSwitcher_PlayBtn->SetActiveWidgetIndex(IsBoardFull() ? 1 : 0);
}

void UWL_BinggoEvent_V2::ButtonPlay_Click(int32 ButtonIndex)
{
	const FEventInfo_Detail* Detail = GetProgress();
	if (!Detail || Detail->EventProgress.IsEmpty() || EveryCardOpen(*Detail))
	{
		return;
	}
	if (!CanPayCard())
	{
		return;
	}
	if (UServerMgr* Server = UServerMgr::_Instance.Get())
	{
		// The index -1 names no card; the answer reports the opened one in OpenIndex.
		Server->send_Open_EventBox(CurEventID, false, -1, 0, FServerResponseDelegate::CreateUObject(this, &UWL_BinggoEvent_V2::recv_OpenCard));
	}
}

void UWL_BinggoEvent_V2::CompleteLine_RewardReceive_Click(int32 Target)
{
	const FEventInfo_Detail* Detail = GetProgress();
	// Lines are counted afresh here, since the row's own check used the count from the last
	// refresh.
	if (!Detail || Detail->Complete_Count.Contains(Target) || WS_Bingo->GetCompleteLineCount() < Target)
	{
		return;
	}
	if (UServerMgr* Server = UServerMgr::_Instance.Get())
	{
		// Not a reset and no card: a target above 0 in the last number makes this a claim for that
		// many lines.
		Server->send_Open_EventBox(CurEventID, false, -1, Target,
			FServerResponseDelegate::CreateUObject(this, &UWL_BinggoEvent_V2::recv_CompleteReward, Target));
	}
}

void UWL_BinggoEvent_V2::ButtonReset_Click(int32 ButtonIndex)
{
	const FEventInfo_Detail* Detail = GetProgress();
	if (!Detail || !pBingoInfoRow)
	{
		return;
	}
	// The first untaken target raises the popup and ends the method before any request goes out.
	// With no line rewards in the table, the request is sent directly.
	for (const auto& Line : pBingoInfoRow->LineCompleteItemDatas)
	{
		if (!Detail->Complete_Count.Contains(Line.Key))
		{
			if (UUIManager* UI = UUIManager::_Instance.Get())
			{
				UI->OpenPopupMessage(FString(TEXT("Event_Bingo_NotReset_NoReceiveReward")), 0);
			}
			return;
		}
	}
	if (UServerMgr* Server = UServerMgr::_Instance.Get())
	{
		Server->send_Open_EventBox(CurEventID, true, -1, 0, FServerResponseDelegate::CreateUObject(this, &UWL_BinggoEvent_V2::recv_Reset));
	}
}

void UWL_BinggoEvent_V2::recv_OpenCard(int32 Errors, const TSharedPtr<FJsonObject>& Payload)
{
	if (Errors == 0)
	{
		const FEventInfo_Detail* Detail = GetProgress();
		if (!Detail)
		{
			return;
		}
		// Index stays -1 when the payload or its OpenIndex field is missing. The validity check
		// then fails, so no money is taken and no card turns.
		int32 Index = -1;
		if (Payload)
		{
			Payload->TryGetNumberField(TEXT("OpenIndex"), Index);
		}
		if (Detail->EventProgress.IsValidIndex(Index))
		{
			if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
			{
				PlayerData->Money_Spend_IfPossible(Payment_MoneyKind, QVUnitCount(int64(CardOpenCost)), TEXT("EventMoney_Spend"));
			}
			if (Detail->EventProgress[Index].ItemID >= 1)
			{
				WS_Bingo->OpenCard(Index, Detail->EventProgress[Index]);
			}
		}
	}
	Update_ButtonState();
	// The new card counts towards the lines at once, even while its appear effect is still
	// playing.
	Update_LineRewardState(false);
}

void UWL_BinggoEvent_V2::recv_CompleteReward(int32 Errors, const TSharedPtr<FJsonObject>& Payload, int32 Target)
{
	if (Errors == 0)
	{
		// The claimed target is read back from Complete_Count during the refresh, which marks the
		// record as taken.
		Update_ButtonState();
		Update_LineRewardState(false);
	}
}

void UWL_BinggoEvent_V2::recv_Reset(int32 Errors, const TSharedPtr<FJsonObject>& Payload)
{
	if (Errors == 0)
	{
		// The cards must close first: Update_LineRewardState counts lines from them and would
		// otherwise still report the old board's lines.
		WS_Bingo->Reset_BingoState();
		Update_ButtonState();
		Update_LineRewardState(true);
	}
}

FString UWL_BinggoEvent_V2::DescribeForDump() const
{
	int32 Taken = 0;
	// Counts the flags as of the last Update_LineRewardState, not the progress itself.
	for (const UData_Bingo_CompleteLineReward* Record : LineReward_Datas)
	{
		Taken += Record && Record->bReceiveComplete ? 1 : 0;
	}
	return Super::DescribeForDump() + FString::Printf(TEXT("; play page %d; line rewards %d of %d taken"), WidgetSwitcher_PlayBtn->GetActiveWidgetIndex(),
		Taken, LineReward_Datas.Num());
}
