/*
 * Turns the kind and outcome of a finished run into a sound, a title, a panel and a switcher page,
 * and fills the blocks on those pages. The reward and rank blocks pull their values from the
 * reward controller in NativeConstruct, so a controller filled later does not reach them. Control
 * comes back through Close: the timer, the OK button and the hints all end there, and OnClose
 * stops the timer and runs the stored callback. The list row stands apart and takes its record
 * from the list that owns it.
 */
#include "Ashenwarden/UI/Popup/Reward/WL_ContentResult.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Kit/WS_RSlot.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	// Null when the client data manager or its controller is missing; callers must test for it and
	// then leave their block unfilled.
	UCtrl_ActionReward* FindRewardController()
	{
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		return Client ? Client->CtrlActionReward.Get() : nullptr;
	}

	void Show(UWidget* Widget)
	{
		if (Widget)
		{
			// The widget itself takes no clicks but its children still can, so a shown title or
			// panel does not block the buttons.
			Widget->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		}
	}
}

// ---- Content result -----------------------------------------------------------------------------

void UWL_ContentResult::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(Title_Defeat, "Title_Defeat");
	B.Bind(Title_Victory, "Title_Victory");
	B.Bind(Victory, "Victory");
	B.Bind(Stage_Clear, "Stage_Clear");
	B.Bind(Defeat, "Defeat");
	B.Bind(TimeOver, "TimeOver");
	B.Bind(Stage_Clear_Fail, "Stage_Clear_Fail");
	B.Bind(GetReward, "GetReward");
	B.Bind(WidgetSwitcher_Page, "WidgetSwitcher_Page");
	B.Bind(ButtonOK, "ButtonOK");
}

void UWL_ContentResult::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	layerZOrder = ContentResultLayer;
	// Each result is a popup of its own, held by nothing once it has closed.
	bDestroyWhenClosed = true;
	// SetText only reveals and never hides, so it relies on all eight starting collapsed and on
	// one outcome per popup. Setting a second outcome would add its title and panel to the first.
	for (UWidget* Panel : {(UWidget*)Title_Defeat, (UWidget*)Title_Victory, (UWidget*)Victory, (UWidget*)Stage_Clear, (UWidget*)Defeat,
			 (UWidget*)TimeOver, (UWidget*)Stage_Clear_Fail, (UWidget*)GetReward})
	{
		Panel->SetVisibility(ESlateVisibility::Collapsed);
	}
	ButtonOK->OnClicked.AddUnique(this, &UWL_ContentResult::ButtonOk_Clicked);
	// Initialization empties both callbacks, so SetEvent has to come after it or its callbacks are
	// lost.
	OkEvent_.Unbind();
	CloseEvent_.Unbind();
	// A single shot that counts from initialization, not from the moment the result is set.
	// Without a timer manager the popup waits for a button.
	if (FTimerManager* Timers = AwUI::GetTimerManager())
	{
		Timers->SetTimer(AutoCloseTimer_, this, &UWL_ContentResult::AutoClose, AutoCloseSeconds, false);
	}
}

void UWL_ContentResult::NativeConstruct()
{
	Super::NativeConstruct();
	UpdateData();
}

void UWL_ContentResult::SetRewardKind(bool bVictory, ERewardKind Kind)
{
	// Stored first because SetText switches on it; SetText called alone would use the kind set
	// before, or None.
	RewardKind_ = Kind;
	SetText(bVictory);
}

void UWL_ContentResult::SetText(bool bVictory)
{
	const auto SwitchTo = [this](int32 Page) { WidgetSwitcher_Page->SetActiveWidgetIndex(Page); };
	// Reads the active page, so it must run after SwitchTo. If that page is not the hint block,
	// the cast gives null and nothing is linked.
	const auto LinkHints = [this]()
	{
		if (UWS_DefeatReward* Hints = Cast<UWS_DefeatReward>(WidgetSwitcher_Page->GetActiveWidget()))
		{
			Hints->SetContentResult(this);
		}
	};
	switch (RewardKind_)
	{
	case ERewardKind::RaidStage:
	case ERewardKind::DefenceStage:
	case ERewardKind::GoldStage:
	case ERewardKind::WorldBoss:
	case ERewardKind::OccupationWar:
	case ERewardKind::AwakenStage:
	case ERewardKind::Advancement:
		if (bVictory)
		{
			AwUI::PlaySound2D(TEXT("UI_Victory"));
			Show(Title_Victory);
			Show(Stage_Clear);
			SwitchTo(RewardPage);
		}
		else
		{
			Show(Title_Defeat);
			// A lost Advancement shows Defeat; the other six kinds of this group show
			// Stage_Clear_Fail.
			Show(RewardKind_ == ERewardKind::Advancement ? (UWidget*)Defeat : (UWidget*)Stage_Clear_Fail);
			SwitchTo(HintPage);
			LinkHints();
		}
		break;
	// bVictory is not read in this case, so even a loss lands on the reward page, and no sound is
	// played.
	case ERewardKind::Pvp:
		// The arena's result reads the same either way.
		Show(Title_Victory);
		Show(GetReward);
		SwitchTo(RewardPage);
		// Looked up after the switch, since the block is found as the active page; its own heading
		// is then collapsed.
		if (UWS_ContentRewards* Rewards = Cast<UWS_ContentRewards>(WidgetSwitcher_Page->GetActiveWidget()))
		{
			Rewards->SetVisible_Title(ESlateVisibility::Collapsed);
		}
		break;
	default:
		// None, Mail and any value beyond: the title only, on the layout's page.
		if (bVictory)
		{
			AwUI::PlaySound2D(TEXT("UI_Victory"));
			Show(Title_Victory);
		}
		else
		{
			Show(Title_Defeat);
		}
		break;
	}
}

void UWL_ContentResult::SetEvent(const FSimpleDelegate& Ok, const FSimpleDelegate& Close)
{
	OkEvent_ = Ok;
	CloseEvent_ = Close;
}

void UWL_ContentResult::OnClose()
{
	// A button can close the popup before the second is over; a timer left running would then call
	// Close again.
	if (FTimerManager* Timers = AwUI::GetTimerManager(); Timers && Timers->TimerExists(AutoCloseTimer_))
	{
		Timers->ClearTimer(AutoCloseTimer_);
	}
	AutoCloseTimer_.Invalidate();
	// Taken out first: the callback may open the next result.
	const FSimpleDelegate Ok = MoveTemp(OkEvent_);
	// Unbound explicitly, so the member is empty whatever the move left in it and a second OnClose
	// finds nothing to run.
	OkEvent_.Unbind();
	Ok.ExecuteIfBound();
}

FString UWL_ContentResult::DescribeForDump() const
{
	return FString::Printf(TEXT("kind %s page %d"), *EnumToString(RewardKind_), WidgetSwitcher_Page ? WidgetSwitcher_Page->GetActiveWidgetIndex() : -1);
}

// ---- Reward block -------------------------------------------------------------------------------

void UWS_ContentRewards::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(VerticalBoxSlot, "VerticalBoxSlot");
	B.Bind(TextBlockTitle, "TextBlockTitle");
}

void UWS_ContentRewards::NativeConstruct()
{
	Super::NativeConstruct();
	MakeReward();
}

bool UWS_ContentRewards::MakeReward()
{
	const UCtrl_ActionReward* Rewards = FindRewardController();
	return Rewards && MakeRewardRows(VerticalBoxSlot, Rewards->GetRewardItems());
}

// Index is the first item of the row being built and moves on by the icons placed. Ten items give
// rows of 4, 4 and 2, with Index going 0, 4, 8, 10.
bool UWS_ContentRewards::MakeRewardRows(UVerticalBox* Box, const TArray<FItemCount>& Items)
{
	const UUIManager* UI = UUIManager::_Instance.Get();
	if (!UI || !Box || Items.Num() < 1)
	{
		return false;
	}
	const int32 Count = Items.Num();
	int32 Index = 0;
	while (Index < Count)
	{
		UWS_RSlot* Row = Cast<UWS_RSlot>(UI->MakeUserWidget(RowPath, nullptr, false, -1));
		if (!Row)
		{
			return false;
		}
		// The row goes into the box before its icons are made, so a failed icon leaves a partly
		// filled row behind.
		Box->AddChild(Row);
		int32 Placed = 0;
		// The second test ends a short last row: with Index 8 of 10 items it stops at Placed 2. As
		// Index is below Count here, at least one icon is tried and the outer loop moves on.
		for (; Placed < IconsPerRow && Index + Placed < Count; ++Placed)
		{
			UWS_RewardItem* Icon = Cast<UWS_RewardItem>(UI->MakeUserWidget(UWS_RewardItem::ResourcePath, nullptr, false, -1));
			if (!Icon)
			{
				return false;
			}
			Icon->SetItemID(Items[Index + Placed], 0);
			Row->AddWidget(Icon);
		}
		Index += Placed;
	}
	return true;
}

// ---- Defeat hints -------------------------------------------------------------------------------

void UWS_DefeatReward::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ButtonEnhance, "ButtonEnhance");
	B.Bind(ButtonEquip, "ButtonEquip");
	B.Bind(ButtonAide, "ButtonAide");
	B.Bind(ButtonSummon, "ButtonSummon");
}

void UWS_DefeatReward::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ButtonEnhance->OnClicked.AddUnique(this, &UWS_DefeatReward::ButtonEnhance_Clicked);
	ButtonEquip->OnClicked.AddUnique(this, &UWS_DefeatReward::ButtonEquip_Clicked);
	ButtonAide->OnClicked.AddUnique(this, &UWS_DefeatReward::ButtonAide_Clicked);
	ButtonSummon->OnClicked.AddUnique(this, &UWS_DefeatReward::ButtonSummon_Clicked);
}

void UWS_DefeatReward::OpenMenu(EMainMenuName Menu)
{
	UWL_ContentResult* Popup = ContentResult_.Get();
	if (!Popup)
	{
		return;
	}
	// The tab and the menu are set before Close, because closing runs the opener's callback, which
	// then finds the choice already made.
	UUICommonDef::SetTapCursor(Menu, 0);
	// Without the UI manager no menu is stored, but the popup still closes.
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->SetMainMenu_StartOpen(Menu);
	}
	Popup->Close(true);
}

// ---- Arena rank ---------------------------------------------------------------------------------

void UWS_PVPRanking::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(TextRanking, "TextRanking");
	B.Bind(TextRankUp, "TextRankUp");
	B.Bind(TextRankDown, "TextRankDown");
	B.Bind(Image_Arrow_Up, "Image_Arrow_Up");
	B.Bind(Image_Arrow_Down, "Image_Arrow_Down");
}

void UWS_PVPRanking::NativeConstruct()
{
	Super::NativeConstruct();
	for (UWidget* Widget : {(UWidget*)TextRankUp, (UWidget*)TextRankDown, (UWidget*)Image_Arrow_Up, (UWidget*)Image_Arrow_Down})
	{
		Widget->SetVisibility(ESlateVisibility::Collapsed);
	}
	// Without the controller the four change widgets stay collapsed and the rank text stays as the
	// layout has it.
	if (const UCtrl_ActionReward* Rewards = FindRewardController())
	{
		MakeReward(true, Rewards->PvpOldRank_, Rewards->PvpRank_);
	}
}

// Reveals one text and arrow pair and does not hide the other, so it counts on NativeConstruct
// having collapsed both. OtherRank is shown as given; no difference is worked out here.
bool UWS_PVPRanking::MakeReward(bool bUp, int32 Rank, int32 OtherRank)
{
	// AsNumber formats for the current culture, so 12345 reads 12,345 in English.
	TextRanking->SetText(FText::AsNumber(Rank));
	UTextBlock* Change = bUp ? TextRankUp.Get() : TextRankDown.Get();
	UImage* Arrow = bUp ? Image_Arrow_Up.Get() : Image_Arrow_Down.Get();
	Change->SetVisibility(ESlateVisibility::HitTestInvisible);
	Arrow->SetVisibility(ESlateVisibility::HitTestInvisible);
	Change->SetText(FText::AsNumber(OtherRank));
	return true;
}

// ---- List row -----------------------------------------------------------------------------------

void UWS_RewardItemBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(WS_RewardItem, "WS_RewardItem");
}

void UWS_RewardItemBox::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(ListItemObject);
	// An object of another type becomes null here, and UpdateData then collapses the row instead
	// of showing the record it had before.
	pData_Item = Cast<UData_RewardItem>(ListItemObject);
	UpdateData();
}

void UWS_RewardItemBox::UpdateData()
{
	const UData_RewardItem* Record = pData_Item.Get();
	if (!Record)
	{
		SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	// Shown again: a list row reused after an empty record stayed collapsed over its new record.
	SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	FItemCount Item;
	Item.ItemID = Record->ItemID;
	Item.Count = QVUnitCount(Record->Count);
	WS_RewardItem->SetItemID(Item, 0);
	if (WS_RewardItem->Overlay_MainGroup)
	{
		// Set in both directions, since a reused row may still be disabled from its last record.
		WS_RewardItem->Overlay_MainGroup->SetIsEnabled(!Record->DisableFlag);
	}
}
