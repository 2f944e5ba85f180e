/*
 * Draws the ranking boards and keeps the open page in step with the server. SetTab stores the tab,
 * switches to its page and asks for the board; the answer, or the fact that nothing was sent,
 * leads to Update_RankingList, which puts the controller's records into the list. List entries
 * receive their record through NativeOnListItemObjectSet and the own line through SetData, and
 * both are then drawn by UpdateData. Lines hold plain pointers to records owned elsewhere, so a
 * released entry drops its pointer.
 */
#include "Ashenwarden/UI/MainMenu/Ranking/WL_Ranking.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/RankingTables.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Ranking.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/UITypes.h"

// ---- UWS_RankingListBar -------------------------------------------------------------------------

void UWS_RankingListBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Ranking, "txt_Ranking");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(txt_Score, "txt_Score");
	B.Bind(SizeBox_Tier, "SizeBox_Tier");
	B.Bind(img_Tier, "img_Tier");
	B.Bind(img_Ranking, "img_Ranking");
	B.Bind(img_BarBackLine, "img_BarBackLine");
	B.Bind(img_BarBackMine, "img_BarBackMine");
	B.Bind(Reward_Group, "Reward_Group");
	B.Bind(WS_RewardItem, "WS_RewardItem");
}

void UWS_RankingListBar::NativeOnListItemObjectSet(UObject* Item)
{
	// A null item keeps the present record, while an object of another type casts to null and
	// UpdateData then draws nothing.
	if (!Item)
	{
		return;
	}
	pData_Ranking = Cast<UData_Ranking>(Item);
	UpdateData();
}

// The page's way in for the own line, which is not an entry of the list and so is never handed an
// item.
void UWS_RankingListBar::SetData(UData_Ranking* Record)
{
	pData_Ranking = Record;
	UpdateData();
}

void UWS_RankingListBar::UpdateData()
{
	if (!pData_Ranking)
	{
		return;
	}
	const FRankInfo& Info = pData_Ranking->GetRankInfo();
	txt_Ranking->SetText(pData_Ranking->GetRaking_Text());
	txt_Name->SetText(FText::FromString(Info.NickName));
	txt_Score->SetText(pData_Ranking->GetScore_Text(ENumberViewType::Unit));

	const ERankingBase Place = pData_Ranking->GetRankingEnum();
	// Without the UI manager both colours fall back to white and there is no medal, so the plain
	// rank text is shown.
	const UUIManager* UI = UUIManager::_Instance.Get();
	img_BarBackLine->SetColorAndOpacity(UI ? UI->GetRankingColor_Img(Place) : FLinearColor::White);
	txt_Ranking->SetColorAndOpacity(UI ? UI->GetRankingColor_Text(Place) : FLinearColor::White);

	const TSoftObjectPtr<UObject> Medal = UI ? UI->GetRankingColor_ImageAsset(Place) : TSoftObjectPtr<UObject>();
	// The medal takes the place of the rank text only when its asset is set and SetBrush succeeds.
	// Both branches set both widgets because pooled lines are reused: one that showed a medal for
	// place 2 must hide it again when it is given place 40.
	if (!Medal.IsNull() && UUICommonDef::SetBrush(img_Ranking, Medal, true))
	{
		img_Ranking->SetVisibility(ESlateVisibility::HitTestInvisible);
		txt_Ranking->SetVisibility(ESlateVisibility::Collapsed);
	}
	else
	{
		img_Ranking->SetVisibility(ESlateVisibility::Collapsed);
		txt_Ranking->SetVisibility(ESlateVisibility::HitTestInvisible);
	}
	img_BarBackMine->SetVisibility(bMine_ ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);

	const UTableManager* Tables = UTableManager::_Instance.Get();
	// The tier is not part of the record. It is looked up in the board's table from rank and score
	// on each draw, and it is null without the table manager.
	const FRankingRow* Tier = Tables
		? UQVPlayerDataManager::Calc_WantRankingTable(Tables->Ranking_GetList(pData_Ranking->GetRankContent()), Info.Rank, Info.Score)
		: nullptr;
	// Set before the early return, so that a reused line without a tier does not report the sprite
	// of its former record.
	TierSprite_ = Tier ? Tier->Sprite : FString();
	if (!Tier)
	{
		SizeBox_Tier->SetVisibility(ESlateVisibility::Collapsed);
		Reward_Group->SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	SizeBox_Tier->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	UUICommonDef::SetBrushFromAtlasInterface(img_Tier, TSoftObjectPtr<UPaperSprite>(FSoftObjectPath(Tier->Sprite)), true);
	// The count check guards the [0] below; of several rewards only the first is drawn.
	if (pData_Ranking->GetRankContent() == ERankContent::STAGE_STORY && Tier->RewardItems.Num() > 0)
	{
		Reward_Group->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		WS_RewardItem->SetItemID(Tier->RewardItems[0], 0);
	}
	else
	{
		Reward_Group->SetVisibility(ESlateVisibility::Collapsed);
	}
}

FString UWS_RankingListBar::DescribeForDump() const
{
	if (!pData_Ranking)
	{
		return TEXT("ranking line: none");
	}
	// Reads the texts back from the widgets, so the dump shows what was really drawn and not what
	// the record holds now.
	return FString::Printf("ranking line%s %s %s: %s tier %s", bMine_ ? " (mine)" : "", *txt_Ranking->GetText().ToString(),
		*txt_Name->GetText().ToString(), *txt_Score->GetText().ToString(),
		TierSprite_.IsEmpty() ? "none" : *TierSprite_);
}

// ---- UWS_TabRankingTier -------------------------------------------------------------------------

void UWS_TabRankingTier::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ListView_Ranking, "ListView_Ranking");
	B.Bind(wg_MineGroup, "wg_MineGroup");
	B.Bind(WS_RankingtListBar_Mine, "WS_RankingtListBar_Mine");
	B.Bind(Text_Reset, "Text_Reset");
}

void UWS_TabRankingTier::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Bound here because initialization runs once per widget, while NativeConstruct can run again
	// and would add the handler a second time.
	ListView_Ranking->OnItemClicked().AddUObject(this, &UWS_TabRankingTier::ListClickedCallback);
}

void UWS_TabRankingTier::NativeConstruct()
{
	Super::NativeConstruct();
	wg_MineGroup->SetVisibility(UseMine_ ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
	UpdateData();
}

void UWS_TabRankingTier::UpdateData()
{
	if (!UseMine_)
	{
		return;
	}
	// Made once and refilled by Update_Mine after that, so the own line keeps pointing at the same
	// object.
	if (!pData_MyRanking)
	{
		pData_MyRanking = NewObject<UData_Ranking>(this);
	}
	switch (RankContent_)
	{
	case ERankContent::PVP_Season:
	case ERankContent::WORLD_BOSS:
		Text_Reset->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		Text_Reset->SetText(UStringMgr::GetStringMenu(TEXT("RankingResetSeason")));
		break;
	case ERankContent::PVP_Weekly:
		Text_Reset->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		Text_Reset->SetText(UStringMgr::GetStringMenu(TEXT("RankingResetWeekly")));
		break;
	default:
		Text_Reset->SetVisibility(ESlateVisibility::Collapsed);
		break;
	}
	Update_Mine();
}

void UWS_TabRankingTier::Update_Mine()
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!pData_MyRanking || !PlayerData)
	{
		return;
	}
	// Takes the player's present entry on each call. SetData is needed even though the record
	// object stays the same, since it is what redraws the line.
	const FRankInfo Mine = PlayerData->GetMyRankInfoRef(RankContent_);
	pData_MyRanking->SetRankInfo(Mine, RankContent_);
	WS_RankingtListBar_Mine->SetData(pData_MyRanking);
}

void UWS_TabRankingTier::Update_RankingList()
{
	const UClientDataManager* Client = UClientDataManager::_Instance.Get();
	if (UCtrl_Ranking* Ctrl = Client ? Client->CtrlRanking.Get() : nullptr)
	{
		// Counted before the list is cleared, as it would be 0 afterwards. A first fill gives 0
		// and skips the redraw below; a refresh of a page holding 50 lines gives 50 and redraws
		// the entries on screen.
		const int32 HeldBefore = ListView_Ranking->GetNumItems();
		const TArray<UData_Ranking*> Records = Ctrl->GetRankingList(RankContent_);
		ListView_Ranking->ClearListItems();
		ListView_Ranking->SetListItems(Records);
		if (HeldBefore > 0)
		{
			// The records can be the same objects with new values, so the redraw must not depend
			// on an entry being given a different item.
			for (UUserWidget* Entry : ListView_Ranking->GetDisplayedEntryWidgets())
			{
				if (UWS_RankingListBar* Line = Cast<UWS_RankingListBar>(Entry))
				{
					Line->UpdateData();
				}
			}
		}
	}
	// Outside the controller check, so the own line is refreshed even when there is no list to
	// fill.
	if (UseMine_)
	{
		Update_Mine();
	}
}

void UWS_TabRankingTier::ListClickedCallback(UObject* Item)
{
	const UData_Ranking* Record = Cast<UData_Ranking>(Item);
	UServerMgr* Server = UServerMgr::_Instance.Get();
	// The request names the player by nickname, so a record without one cannot be asked for.
	// Record is tested first because the nickname is read through it.
	if (!Record || Record->GetRankInfo().NickName.IsEmpty() || !Server)
	{
		return;
	}
	Server->send_GetOtherPlayerInfo(Record->GetRankInfo().NickName, RankContent_);
}

FString UWS_TabRankingTier::DescribeForDump() const
{
	return FString::Printf("ranking page %s: %d lines, first shown %d%s", *EnumToString(RankContent_), ListView_Ranking->GetNumItems(),
		ListView_Ranking->GetFirstDisplayedIndex(), UseMine_ ? "" : ", no own line");
}

// ---- UWL_Ranking --------------------------------------------------------------------------------

ERankContent UWL_Ranking::TabContent(int32 Tab)
{
	// The numbers must match the order of the tab buttons and of the switcher's pages, because the
	// same tab number also serves as the page index: tab 2 is PVP_Weekly, ws_BtnTabA_2 and page 2.
	switch (Tab)
	{
	case 0: return ERankContent::STAGE_STORY;
	case 1: return ERankContent::PVP_Season;
	case 2: return ERankContent::PVP_Weekly;
	case 3: return ERankContent::WORLD_BOSS;
	default: return ERankContent::None;
	}
}

void UWL_Ranking::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_Back, "btn_Back");
	B.Bind(ws_BtnTabA_0, "ws_BtnTabA_0");
	B.Bind(ws_BtnTabA_1, "ws_BtnTabA_1");
	B.Bind(ws_BtnTabA_2, "ws_BtnTabA_2");
	B.Bind(ws_BtnTabA_3, "ws_BtnTabA_3");
	B.Bind(WidgetSwitcher_0, "WidgetSwitcher_0");
}

void UWL_Ranking::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Back->OnClicked.AddUObject(this, &UWL_Ranking::ButtonBack_Clicked);
	ws_BtnTabA_0->btn_Button->OnClicked.AddUObject(this, &UWL_Ranking::ButtonTab0_Clicked);
	ws_BtnTabA_1->btn_Button->OnClicked.AddUObject(this, &UWL_Ranking::ButtonTab1_Clicked);
	ws_BtnTabA_2->btn_Button->OnClicked.AddUObject(this, &UWL_Ranking::ButtonTab2_Clicked);
	ws_BtnTabA_3->btn_Button->OnClicked.AddUObject(this, &UWL_Ranking::ButtonTab3_Clicked);
}

void UWL_Ranking::NativeConstruct()
{
	Super::NativeConstruct();
	// Goes straight to SetTab and not through ClickTab, so the page is drawn and its board asked
	// for even if the tab number has not changed.
	SetTab(UUICommonDef::GetTapCursor(EMainMenuName::Ranking));
	Tween_Appear();
}

UWS_BtnTab* UWL_Ranking::TabButton(int32 Tab) const
{
	// SetTab uses the result unchecked for each index below NumTabs, so a new tab needs a case
	// here as well as a higher NumTabs.
	switch (Tab)
	{
	case 0: return ws_BtnTabA_0.Get();
	case 1: return ws_BtnTabA_1.Get();
	case 2: return ws_BtnTabA_2.Get();
	case 3: return ws_BtnTabA_3.Get();
	default: return nullptr;
	}
}

void UWL_Ranking::ClickTab(int32 Tab)
{
	// A click on the open tab does nothing, so it sends no further request.
	if (TabSelect_ != Tab)
	{
		SetTab(Tab);
	}
}

void UWL_Ranking::ButtonTab0_Clicked() { ClickTab(0); }
void UWL_Ranking::ButtonTab1_Clicked() { ClickTab(1); }
void UWL_Ranking::ButtonTab2_Clicked() { ClickTab(2); }
void UWL_Ranking::ButtonTab3_Clicked() { ClickTab(3); }
void UWL_Ranking::ButtonBack_Clicked() { Tween_Disappear(); }

void UWL_Ranking::SetTab(int32 Tab)
{
	UUICommonDef::SetTapCursor(EMainMenuName::Ranking, Tab);
	TabSelect_ = Tab;
	for (int32 Index = 0; Index < NumTabs; ++Index)
	{
		TabButton(Index)->SetSelect(Tab == Index);
	}
	const ERankContent Content = TabContent(Tab);
	// Must come after TabSelect_ is set and before the request: it makes the page active, and both
	// the answer and the fallback below find their page through GetActivePage.
	UpdateData();
	UServerMgr* Server = UServerMgr::_Instance.Get();
	// The board travels with the callback, so the answer can be matched to it whatever tab is open
	// by then.
	const bool bSent = Server
		&& Server->send_RankingList(Content, FServerResponseDelegate::CreateUObject(this, &UWL_Ranking::resp_RankList, Content));
	// Nothing was sent, so no answer will come to fill the list.
	if (!bSent)
	{
		if (UWS_TabRankingTier* Page = GetActivePage(Content))
		{
			Page->Update_RankingList();
		}
	}
}

void UWL_Ranking::UpdateData()
{
	WidgetSwitcher_0->SetActiveWidgetIndex(TabSelect_);
	// Refreshes only the reset notice and the own line; the list waits for Update_RankingList.
	if (UWS_TabRankingTier* Page = Cast<UWS_TabRankingTier>(WidgetSwitcher_0->GetActiveWidget()))
	{
		Page->UpdateData();
	}
}

UWS_TabRankingTier* UWL_Ranking::GetActivePage(ERankContent Content) const
{
	UWS_TabRankingTier* Page = Cast<UWS_TabRankingTier>(WidgetSwitcher_0->GetActiveWidget());
	// Drops late answers. If the season board was asked for on tab 1 and the player has moved to
	// tab 3, the active page holds WORLD_BOSS, so the result is null and that page is left alone.
	return Page && Page->RankContent_ == Content ? Page : nullptr;
}

void UWL_Ranking::resp_RankList(int32 Result, const TSharedPtr<FJsonObject>& Json, ERankContent Content)
{
	// Neither Result nor Json is read: the list is drawn from what the controller holds, so a
	// failed request still shows the records already kept.
	if (UWS_TabRankingTier* Page = GetActivePage(Content))
	{
		Page->Update_RankingList();
	}
}

FString UWL_Ranking::DescribeForDump() const
{
	return FString::Printf("ranking screen tab %d (%s)", TabSelect_, *EnumToString(TabContent(TabSelect_)));
}
