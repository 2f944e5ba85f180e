/*
 * Shows the ticket counter and help button for the content kind held in BattleType_, and passes
 * the back button on to the battle menu. GetTicket maps a kind to its ticket and help page, and
 * UpdateData applies the result to the bound widgets. That happens in NativeConstruct and again
 * from NativeTick, so a new BattleType_ shows at the next refresh, not at the moment it is set.
 */
#include "Ashenwarden/UI/Battle/WS_BattleTitle.h"

#include "Ashenwarden/UI/Battle/WL_Battle.h"
#include "Ashenwarden/UI/Kit/KitButtonTypes.h"
#include "Ashenwarden/UI/UIManager.h"

bool UWS_BattleTitle::GetTicket(EBattleKind Kind, EMoneyKind& OutTicket, EExplanationKind& OutHelp)
{
	switch (Kind)
	{
	case EBattleKind::RaidChapter:
	case EBattleKind::RaidStage: OutTicket = EMoneyKind::TICKET_RAID_DUNGEON; OutHelp = EExplanationKind::Dungeon_Raid; return true;
	case EBattleKind::DefenceStage: OutTicket = EMoneyKind::TICKET_DEFENSE_DUNGEON; OutHelp = EExplanationKind::Dungeon_Defense; return true;
	case EBattleKind::GoldStage: OutTicket = EMoneyKind::TICKET_GOLD_DUNGEON; OutHelp = EExplanationKind::Dungeon_Gold; return true;
	case EBattleKind::WorldBoss: OutTicket = EMoneyKind::TICKET_DRAGON_RAID; OutHelp = EExplanationKind::Dungeon_WorldBoss; return true;
	case EBattleKind::Pvp: OutTicket = EMoneyKind::TICKET_PVP; OutHelp = EExplanationKind::Dungeon_PVP; return true;
	case EBattleKind::AwakenStage: OutTicket = EMoneyKind::TICKET_AWAKEN_DUNGEON; OutHelp = EExplanationKind::Dungeon_Awaken; return true;
	// Both outputs stay as the caller set them here, so they may be read only after a true result.
	default: return false;
	}
}

void UWS_BattleTitle::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_Back, "btn_Back");
	B.Bind(ws_CoinCount_0, "ws_CoinCount_0");
	B.Bind(ws_CoinCount_1, "ws_CoinCount_1");
	B.Bind(WS_BtnExplanation, "WS_BtnExplanation");
}

void UWS_BattleTitle::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Back->OnClicked.AddUObject(this, &UWS_BattleTitle::ButtonBack_Clicked);
	btn_Back->OnReleased.AddUObject(this, &UWS_BattleTitle::Button_Sound_Released);
}

void UWS_BattleTitle::NativeConstruct()
{
	Super::NativeConstruct();
	UpdateData();
}

void UWS_BattleTitle::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	MinCheck_ += InDeltaTime;
	// With frames of 0.4 s the sum reads 0.4, 0.8, 1.2, so the third frame refreshes and the 0.2 s
	// above the period is lost.
	if (MinCheck_ > RefreshPeriod)
	{
		MinCheck_ = 0.f;
		UpdateData();
	}
}

void UWS_BattleTitle::ButtonBack_Clicked()
{
	const UUIManager* UI = UUIManager::_Instance.Get();
	// Without a manager or a battle menu the click does nothing.
	if (UWL_Battle* Menu = UI ? UI->pBattleUI.Get() : nullptr)
	{
		Menu->ButtonBack_Clicked();
	}
}

void UWS_BattleTitle::Button_Sound_Released() { AwKit::PlayClickSound(); }

void UWS_BattleTitle::UpdateData()
{
	ws_CoinCount_0->SetVisibility(ESlateVisibility::Collapsed);
	EMoneyKind Ticket = EMoneyKind::GOLD;
	EExplanationKind Help = EExplanationKind::None;
	if (GetTicket(BattleType_, Ticket, Help))
	{
		ws_CoinCount_1->SetVisibility(ESlateVisibility::Visible);
		ws_CoinCount_1->SetMoneyKind(Ticket, 0);
		WS_BtnExplanation->SetExplanationKind(Help);
		return;
	}
	ws_CoinCount_1->SetVisibility(ESlateVisibility::Collapsed);
	// Of the kinds without a ticket only the two story kinds set a help page; for the rest the
	// button keeps its last one.
	if (BattleType_ == EBattleKind::StoryChapter || BattleType_ == EBattleKind::StoryStage)
	{
		WS_BtnExplanation->SetExplanationKind(EExplanationKind::Dungeon_Story);
	}
}

FString UWS_BattleTitle::DescribeForDump() const { return FString::Printf("content %s", *EnumToString(BattleType_)); }
