/*
 * Shows the player's PvP ranks, combat power and the two reward rows, and handles the start,
 * ranking and store buttons. The rewards come from the PvP stage's table row, the ranks and power
 * from the player data manager, and the page is refilled on each construct. A start also turns on
 * the continuous PvP switch in the player data. The second widget here reads that same switch
 * every tick and shows it as a text.
 */
#include "Ashenwarden/UI/Battle/WS_BattlePVP.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"

namespace
{
	// Ranks count from 1: rank 7 is put into the "{0}_Rank" pattern, while 0 or less gives the
	// text for a player outside the ranking.
	FText RankText(UQVPlayerDataManager& PlayerData, ERankContent Content)
	{
		const int32 Rank = PlayerData.GetMyRankInfoRef(Content).Rank;
		return Rank >= 1 ? FText::FormatOrdered(UStringMgr::GetStringShort(TEXT("{0}_Rank")), Rank) : UStringMgr::GetStringShort(TEXT("OutSideRanking"));
	}
}

// ---- UWS_BattlePVP ------------------------------------------------------------------------------

void UWS_BattlePVP::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_RewardBox_0, "ws_RewardBox_0");
	B.Bind(ws_RewardBox_1, "ws_RewardBox_1");
	B.Bind(ws_RewardBox_2, "ws_RewardBox_2");
	B.Bind(ws_RewardBoxD_0, "ws_RewardBoxD_0");
	B.Bind(ws_RewardBoxD_1, "ws_RewardBoxD_1");
	B.Bind(ws_RewardBoxD_2, "ws_RewardBoxD_2");
	B.Bind(ws_BtnStart, "ws_BtnStart");
	B.Bind(ws_BtnRankInfo, "ws_BtnRankInfo");
	B.Bind(ws_BtnShop, "ws_BtnShop");
	B.Bind(txt_NeedPower, "txt_NeedPower");
	B.Bind(txt_SeasonRank, "txt_SeasonRank");
	B.Bind(txt_WeekRank, "txt_WeekRank");
}

void UWS_BattlePVP::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// The start button's money kind is its layout's (the PvP ticket).
	SetUpCostButton(ws_BtnStart.Get(), StartButton, EMoneyKind::None);
	SetUpButton(ws_BtnRankInfo.Get(), RankInfoButton);
	SetUpButton(ws_BtnShop.Get(), ShopButton);
	RewardList_ = {ws_RewardBox_0, ws_RewardBox_1, ws_RewardBox_2};
	DefeatRewardList_ = {ws_RewardBoxD_0, ws_RewardBoxD_1, ws_RewardBoxD_2};
	// Collapsed before ShowOpenLevel, so that the collapse cannot hide anything that call may
	// show.
	Overlay_Lock->SetVisibility(ESlateVisibility::Collapsed);
	ShowOpenLevel(EOpenContent::Content_PVP);
}

void UWS_BattlePVP::NativeConstruct()
{
	Super::NativeConstruct();
	UpdateData();
}

void UWS_BattlePVP::UpdateData()
{
	UTableManager* Tables = UTableManager::_Instance.Get();
	const FStageRow* Row = Tables ? Tables->StageTable_FindOrAdd(PvpStageID) : nullptr;
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// Both sources are needed before anything is written, so the page is either refilled as a
	// whole or left as it was.
	if (!Row || !PlayerData)
	{
		return;
	}
	txt_SeasonRank->SetText(RankText(*PlayerData, ERankContent::PVP_Season));
	txt_WeekRank->SetText(RankText(*PlayerData, ERankContent::PVP_Weekly));
	txt_NeedPower->SetText(FText::FromString(PlayerData->GetCombatPower().ToString(ENumberViewType::Unit)));
	// The gold box opens no tooltip; the item boxes do. The defeat rewards never show gold.
	FRewardLook Victory;
	Victory.Gold = ESlateVisibility::HitTestInvisible;
	FillRewards(RewardList_, Row->Reward_GoldPerMonster, Row->Clear_RewardItems, Victory);
	FRewardLook Defeat;
	Defeat.Items = ESlateVisibility::HitTestInvisible;
	FillRewards(DefeatRewardList_, FBigInteger(), Row->Defeat_RewardItems, Defeat);
}

bool UWS_BattlePVP::CanStageEnter() const
{
	return IsContentOpen(EOpenContent::Content_PVP) && HoldsTicket(EMoneyKind::TICKET_PVP);
}

void UWS_BattlePVP::ButtonClicked(int32 Index)
{
	switch (Index)
	{
	case StartButton:
		// A refused start leaves the continuous PvP switch untouched as well as opening no set-up.
		if (CanStageEnter())
		{
			// The continuous PvP goes on as the set-up is asked for, before the player answers it: a
			// cancel leaves it on.
			if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
			{
				PlayerData->SetAutoPvp(true);
			}
			OpenSetUp(PvpStageID);
		}
		return;
	// This case and the store skip CanStageEnter, so they work without a ticket and while PvP is
	// locked.
	case RankInfoButton:
		if (UWS_MainMenuC* MenuBar = UUICommonDef::GetMainMenuC())
		{
			MenuBar->Open_RankingPVPReward();
		}
		return;
	case ShopButton:
		OpenStore(StoreTab, StoreSubTab);
		return;
	default:
		return;
	}
}

// The ranks are taken from the text blocks and not from the player data, so the dump reports what
// the page displays.
FString UWS_BattlePVP::DescribeForDump() const
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	return FString::Printf("pvp %s, season %s, week %s, auto %s", IsContentOpen(EOpenContent::Content_PVP) ? "open" : "locked",
		*txt_SeasonRank->GetText().ToString(), *txt_WeekRank->GetText().ToString(), PlayerData && PlayerData->IsAutoPvp() ? "on" : "off");
}

// ---- UWS_ContinuousPvp --------------------------------------------------------------------------

void UWS_ContinuousPvp::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(Text_Remainder, "Text_Remainder");
	B.Bind(ButtonCancel, "ButtonCancel");
}

void UWS_ContinuousPvp::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ButtonCancel->OnClicked.AddUObject(this, &UWS_ContinuousPvp::ButtonCancel_Clicked);
	ButtonCancel->OnReleased.AddUObject(this, &UWS_ContinuousPvp::Button_Sound_Released);
}

void UWS_ContinuousPvp::NativeConstruct()
{
	Super::NativeConstruct();
	// -1 equals neither state (0 off, 1 on), so the ShowSwitch below writes the text whenever the
	// panel is constructed.
	Shown_ = -1;
	ShowSwitch();
}

void UWS_ContinuousPvp::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	ShowSwitch();
}

// Polled from NativeTick, so it sets the text only on a change. After construction Shown_ is -1: a
// switch that is off writes "Off" and stores 0, later ticks find 0 again and do nothing, and a
// start makes it 1 and writes "On". Missing player data counts as off.
void UWS_ContinuousPvp::ShowSwitch()
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const int32 On = PlayerData && PlayerData->IsAutoPvp() ? 1 : 0;
	if (On != Shown_)
	{
		Shown_ = On;
		Text_Remainder->SetText(UStringMgr::GetStringShort(On ? TEXT("On") : TEXT("Off")));
	}
}

void UWS_ContinuousPvp::Button_Sound_Released()
{
	if (UTableManager* Tables = UTableManager::_Instance.Get())
	{
		Tables->PlaySound2D(FName(TEXT("UI_BtnClick")));
	}
}
