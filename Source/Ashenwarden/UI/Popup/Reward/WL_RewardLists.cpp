/*
 * Fills and titles the reward list popups and tells the player data when one closes. Construction
 * does the main work: it sets the kind to RewardAcquisition, hides the days line, reads the reward
 * controller's items and draws the title. SetState and SetDaysAway have to come after
 * construction, which would otherwise undo them; they change the kind, the title and the days line
 * but not the items. The kind kept in RewardPopup_ decides both the title and what OnClose
 * reports.
 */
#include "Ashenwarden/UI/Popup/Reward/WL_RewardLists.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Popup/Reward/WL_ContentResult.h"

namespace
{
	// Null while there is no client data manager or it has no reward controller; both callers test
	// for that.
	UCtrl_ActionReward* FindRewardController()
	{
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		return Client ? Client->CtrlActionReward.Get() : nullptr;
	}

	void ReportClosed(ERewardPopup Kind)
	{
		if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
		{
			PlayerData->CloseRewardPopup(Kind);
		}
	}

	// Serves as a test as well as a lookup: UWL_CommonReward::OnClose reports a kind only if this
	// returns a key. A kind added here gets a title in both list popups and is also reported by
	// that one.
	const TCHAR* MonthlyTitleKey(ERewardPopup Kind)
	{
		switch (Kind)
		{
		// "Monthy": the keys are spelt so in the string table.
		case ERewardPopup::Monthly_Dungeon:
			return TEXT("MonthyDungeon");
		case ERewardPopup::Monthly_Sapphire:
			return TEXT("MonthySapphire");
		case ERewardPopup::Monthly_RemoveAd:
			return TEXT("MonthyRemoveAd");
		default:
			return nullptr;
		}
	}
}

FText RewardPopupDaysAwayText(int32 Days)
{
	const FString Word = UStringMgr::GetStringMenu(TEXT("DaysAway")).ToString();
	return FText::FromString(FString::Printf(TEXT("%d %s"), Days, *Word));
}

// ---- Rows of four -------------------------------------------------------------------------------

const TCHAR* UWL_RewardAll2::TitleKey(ERewardPopup Kind)
{
	if (const TCHAR* Monthly = MonthlyTitleKey(Kind))
	{
		return Monthly;
	}
	switch (Kind)
	{
	case ERewardPopup::Monthly_Buff:
		return TEXT("Monthly_Buff");
	case ERewardPopup::Free7_Dungeon:
		return TEXT("Free7_Dungeon");
	case ERewardPopup::Free7_Sapphire:
		return TEXT("Free7_Sapphire");
	case ERewardPopup::Free7_Buff:
		return TEXT("Free7_Buff");
	case ERewardPopup::RewardAcquisition:
		return TEXT("RewardAcquisition");
	default:
		return nullptr;
	}
}

void UWL_RewardAll2::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(TextTitle, "TextTitle");
	B.Bind(TextTitle2, "TextTitle2");
	B.Bind(VerticalBoxSlot, "VerticalBoxSlot");
	B.Bind(ButtonOK, "ButtonOK");
}

void UWL_RewardAll2::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ButtonOK->OnClicked.AddUnique(this, &UWL_RewardAll2::ButtonOk_Clicked);
}

void UWL_RewardAll2::NativeConstruct()
{
	Super::NativeConstruct();
	// The days line stays hidden unless the opener calls SetDaysAway.
	TextTitle2->SetVisibility(ESlateVisibility::Collapsed);
	RewardPopup_ = ERewardPopup::RewardAcquisition;
	// The starting RewardAcquisition kind is not put in this list. It is still reported if no
	// SetState follows, because OnClose reports RewardPopup_ on its own.
	GivenKinds_.Reset();
	AwUI::PlaySound2D(TEXT("UI_Reward"));
	MakeReward();
	UpdateData();
}

void UWL_RewardAll2::SetState(ERewardPopup Kind)
{
	RewardPopup_ = Kind;
	GivenKinds_.AddUnique(Kind);
	UpdateData();
}

void UWL_RewardAll2::SetDaysAway(int32 Days)
{
	// Shown without taking touches, so the line cannot block what lies under it.
	TextTitle2->SetVisibility(ESlateVisibility::HitTestInvisible);
	TextTitle2->SetText(RewardPopupDaysAwayText(Days));
}

void UWL_RewardAll2::UpdateData()
{
	// A kind without a key leaves the text that is already there. After construction that is the
	// RewardAcquisition title, but after a titled kind it is that kind's title.
	if (const TCHAR* Key = TitleKey(RewardPopup_))
	{
		TextTitle->SetText(UStringMgr::GetStringMenu(Key));
	}
}

bool UWL_RewardAll2::MakeReward()
{
	// Cleared before the controller is looked up, so without a controller the popup shows no rows
	// instead of old ones.
	VerticalBoxSlot->ClearChildren();
	const UCtrl_ActionReward* Rewards = FindRewardController();
	return Rewards && UWS_ContentRewards::MakeRewardRows(VerticalBoxSlot, Rewards->GetRewardItems());
}

void UWL_RewardAll2::OnClose()
{
	// Every kind given is reported: reporting only the last one left the queue stuck on an earlier
	// kind it held open when a reused popup was given another. The player data frees only the kind it
	// holds open, so the other reports change nothing.
	for (ERewardPopup Kind : GivenKinds_)
	{
		// The current kind is skipped here because it is reported after the loop, once. SetState
		// with Monthly_Dungeon and then Free7_Buff reports Monthly_Dungeon first and Free7_Buff
		// last.
		if (Kind != RewardPopup_)
		{
			ReportClosed(Kind);
		}
	}
	ReportClosed(RewardPopup_);
	GivenKinds_.Reset();
}

// ---- Tile view ----------------------------------------------------------------------------------

const TCHAR* UWL_CommonReward::TitleKey(ERewardPopup Kind)
{
	if (const TCHAR* Monthly = MonthlyTitleKey(Kind))
	{
		return Monthly;
	}
	switch (Kind)
	{
	// Purchases and received mail share the plain reward title. The seven-day kinds and
	// Monthly_Buff, which UWL_RewardAll2 titles, have no key here and keep the title already
	// shown.
	case ERewardPopup::RewardAcquisition:
	case ERewardPopup::Purchase:
	case ERewardPopup::Mail_Receive:
		return TEXT("RewardAcquisition");
	case ERewardPopup::Ranking:
		// The ranking reward carries the sapphire pass's title, as the game always showed it.
		return TEXT("MonthySapphire");
	default:
		return nullptr;
	}
}

void UWL_CommonReward::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Title, "txt_Title");
	B.Bind(txt_SubTitle, "txt_SubTitle");
	B.Bind(TileView_Reward, "TileView_Reward");
	B.Bind(ButtonOK, "ButtonOK");
}

void UWL_CommonReward::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ButtonOK->OnClicked.AddUnique(this, &UWL_CommonReward::ButtonOk_Clicked);
}

void UWL_CommonReward::NativeConstruct()
{
	Super::NativeConstruct();
	txt_SubTitle->SetVisibility(ESlateVisibility::Collapsed);
	RewardPopup_ = ERewardPopup::RewardAcquisition;
	AwUI::PlaySound2D(TEXT("UI_Reward"));
	MakeReward();
	UpdateData();
}

void UWL_CommonReward::SetState(ERewardPopup Kind)
{
	RewardPopup_ = Kind;
	UpdateData();
}

void UWL_CommonReward::SetDaysAway(int32 Days)
{
	txt_SubTitle->SetVisibility(ESlateVisibility::HitTestInvisible);
	txt_SubTitle->SetText(RewardPopupDaysAwayText(Days));
}

void UWL_CommonReward::UpdateData()
{
	if (const TCHAR* Key = TitleKey(RewardPopup_))
	{
		txt_Title->SetText(UStringMgr::GetStringMenu(Key));
	}
}

void UWL_CommonReward::MakeReward()
{
	UCtrl_ActionReward* Rewards = FindRewardController();
	if (!Rewards)
	{
		// An empty list still goes through SetRewardItems, so records from an earlier call are
		// dropped and the view is emptied.
		SetRewardItems({});
		return;
	}
	// Has to run before the items are read: it folds the controller's own list, which
	// GetRewardItems then returns.
	Rewards->Calc_RewardItems_Organize();
	SetRewardItems(Rewards->GetRewardItems());
}

void UWL_CommonReward::SetRewardItems(const TArray<FItemCount>& Items)
{
	// The records are rebuilt on each call, so a second call replaces the list instead of adding
	// to it.
	Records_.Reset();
	for (const FItemCount& Item : Items)
	{
		UData_RewardItem* Record = NewObject<UData_RewardItem>(this);
		Record->ItemID = Item.ItemID;
		Record->Count = Item.Count.ToBigInteger();
		Records_.Add(Record);
	}
	TileView_Reward->SetListItems(Records_);
}

void UWL_CommonReward::OnClose()
{
	// The test is on the kind, not on the title shown. Ranking carries the "MonthySapphire" title
	// but is not a monthly kind, so closing it reports nothing, the same as Purchase or
	// Mail_Receive.
	if (MonthlyTitleKey(RewardPopup_))
	{
		ReportClosed(RewardPopup_);
	}
}

// ---- Reward sound overlay -----------------------------------------------------------------------

void UWL_RewardAction::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_IconItemA, "ws_IconItemA", false);
	B.Bind(SizeBox_Item, "SizeBox_Item", false);
	B.Bind(CanvasPanel_0, "CanvasPanel_0", false);
}

void UWL_RewardAction::NativeConstruct()
{
	Super::NativeConstruct();
	AwUI::PlaySound2D(TEXT("UI_Reward"));
}
