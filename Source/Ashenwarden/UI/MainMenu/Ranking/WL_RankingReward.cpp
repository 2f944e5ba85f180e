/*
 * Draws the PvP and world-boss reward popups and the pages of tier lines. Update_MyRank is the
 * centre: GetContent names the board, the last period's record or else the current entry gives
 * rank and score, and SetTierID stores the id that GetReward_Clicked later sends. Each derived
 * popup supplies the board and the place for that id, and the world boss also its own score line.
 * The answer to the confirm request runs Update_MyRank again, so the button follows the record.
 * The tier pages fill themselves from the same tables and do not depend on the player's state.
 */
#include "Ashenwarden/UI/MainMenu/Ranking/WL_RankingReward.h"

#include "Ashenwarden/Core/QVSharedRecords.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/Data_RankingReward.h"
#include "Ashenwarden/Table/RankingTables.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UITypes.h"

namespace
{
	const TArray<const FRankingRow*>& RowsOf(ERankContent Content)
	{
		// Static because the function returns a reference; a local empty array would be gone
		// before the caller could read it.
		static const TArray<const FRankingRow*> None;
		const UTableManager* Tables = UTableManager::_Instance.Get();
		return Tables ? Tables->Ranking_GetList(Content) : None;
	}

	// Looks the key up among the short strings and puts the value in its {0} place.
	FText Formatted(const TCHAR* Key, const FText& Value)
	{
		return FText::Format(UStringMgr::GetStringShort(Key), FFormatOrderedArguments{FFormatArgumentValue(Value)});
	}

	FText RankText(int32 Rank)
	{
		// Ranks start at 1, so 0 and below mean unranked: 12 gives the Rank_{0} string with 12,
		// and 0 gives the OutSideRanking string.
		return Rank >= 1 ? Formatted(TEXT("Rank_{0}"), FText::AsNumber(Rank)) : UStringMgr::GetStringShort(TEXT("OutSideRanking"));
	}

	// View picks how the amount is written; in this code PvP points use Comma and world-boss
	// scores use Unit.
	FText AmountText(const TCHAR* Key, const QVUnitCount& Amount, ENumberViewType View)
	{
		return Formatted(Key, FText::FromString(QVUnitInt(Amount).ToString(View)));
	}
}

// ---- UWS_RankingRewardListBar -------------------------------------------------------------------

void UWS_RankingRewardListBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(TextTitle, "TextTitle");
	B.Bind(TextTitleLevel, "TextTitleLevel");
	B.Bind(TextRankingCut, "TextRankingCut");
	B.Bind(TextRequiredScore, "TextRequiredScore");
	B.Bind(HorizontalBox_BattlePoint, "HorizontalBox_BattlePoint");
	B.Bind(ImageRanking, "ImageRanking");
	B.Bind(WS_RewardItem, "WS_RewardItem");
}

void UWS_RankingRewardListBar::NativeOnListItemObjectSet(UObject* Item)
{
	// A null item leaves the line as it is; an object of another type casts to null, and
	// UpdateData then returns before touching any widget.
	if (!Item)
	{
		return;
	}
	Data_RankingReward = Cast<UData_RankingReward>(Item);
	UpdateData();
}

void UWS_RankingRewardListBar::UpdateData()
{
	const UData_RankingReward* Record = Data_RankingReward;
	if (!Record)
	{
		return;
	}
	TextTitle->SetText(Record->GetTextName());
	TextTitleLevel->SetText(Record->GetTextLevel());
	TextRankingCut->SetText(Record->GetTextRankedWithin());
	// Of the boards the popups list, only the season one shows the battle points a tier requires.
	// Weekly and world-boss lines collapse the box, so their score text is not filled in.
	switch (Record->GetRankContent())
	{
	case ERankContent::PVP_Season:
		HorizontalBox_BattlePoint->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		TextRequiredScore->SetText(Record->GetTextRequiredBattlePoint());
		break;
	case ERankContent::None:
	case ERankContent::BATTLE_POWER:
		break;
	default:
		HorizontalBox_BattlePoint->SetVisibility(ESlateVisibility::Collapsed);
		break;
	}
	UUICommonDef::SetBrushFromAtlasInterface(ImageRanking, Record->GetPaperSprite(), true);
	// The count check guards the [0], and only the first reward is shown. The item is made visible
	// again explicitly because a reused line may have collapsed it for a tier without rewards.
	if (Record->GetRewardItems().Num() > 0)
	{
		WS_RewardItem->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		WS_RewardItem->SetItemID(Record->GetRewardItems()[0], 0);
	}
	else
	{
		WS_RewardItem->SetVisibility(ESlateVisibility::Collapsed);
	}
}

FString UWS_RankingRewardListBar::DescribeForDump() const
{
	if (!Data_RankingReward)
	{
		return TEXT("reward tier: none");
	}
	// Goes by the widgets' visibility, so a collapsed score or reward is left out or written as
	// none even if its widget still holds an older value.
	return FString::Printf("reward tier %s level %s, %s%s%s, reward %s", *TextTitle->GetText().ToString(), *TextTitleLevel->GetText().ToString(),
		*TextRankingCut->GetText().ToString(), HorizontalBox_BattlePoint->GetVisibility() == ESlateVisibility::Collapsed ? "" : ", ",
		HorizontalBox_BattlePoint->GetVisibility() == ESlateVisibility::Collapsed ? "" : *TextRequiredScore->GetText().ToString(),
		WS_RewardItem->GetVisibility() == ESlateVisibility::Collapsed ? "none" : *FString::Printf("%d", WS_RewardItem->GetItemID()));
}

// ---- UWS_TabRankingReward -----------------------------------------------------------------------

void UWS_TabRankingReward::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ListView_Ranking, "ListView_Ranking");
}

void UWS_TabRankingReward::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Bound at initialization, which runs once, so a repeated NativeConstruct does not add the
	// handler twice.
	ListView_Ranking->OnItemClicked().AddUObject(this, &UWS_TabRankingReward::ListClickedCallback);
}

void UWS_TabRankingReward::NativeConstruct()
{
	Super::NativeConstruct();
	ListView_Ranking->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	UpdateData();
}

void UWS_TabRankingReward::UpdateData()
{
	// The list lets go of its items before Records_ is emptied, because Records_ owns the records
	// and the lines only hold plain pointers to them.
	ListView_Ranking->ClearListItems();
	Records_.Empty();
	// One record per row: a table of 8 rows gives 8 lines. A null row still gets a record, with
	// rank 0, so the lines stay in step with the table.
	for (const FRankingRow* Row : RowsOf(RankContent))
	{
		UData_RankingReward* Record = NewObject<UData_RankingReward>(this);
		Record->SetRanking(RankContent, Row ? Row->Rank : 0, Row);
		Records_.Add(Record);
	}
	// The list is already empty here, so a board without rows simply shows no lines.
	if (Records_.Num() > 0)
	{
		ListView_Ranking->SetListItems(Records_);
	}
}

FString UWS_TabRankingReward::DescribeForDump() const
{
	return FString::Printf("reward page %s: %d tiers", *EnumToString(RankContent), ListView_Ranking->GetNumItems());
}

// ---- UWL_RankingRewardBase ----------------------------------------------------------------------

void UWL_RankingRewardBase::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_Back, "btn_Back");
	B.Bind(ImageRanking, "ImageRanking");
	B.Bind(TextMyName, "TextMyName");
	B.Bind(TextMyRanking, "TextMyRanking");
	B.Bind(TextMyBattlePoint, "TextMyBattlePoint");
	B.Bind(WS_BtnGetReward, "WS_BtnGetReward");
}

void UWL_RankingRewardBase::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Back->OnClicked.AddUObject(this, &UWL_RankingRewardBase::ButtonBack_Clicked);
	btn_Back->OnReleased.AddUObject(this, &UWL_RankingRewardBase::Button_Sound_Released);
	WS_BtnGetReward->OnClickedDelegate.BindUObject(this, &UWL_RankingRewardBase::GetReward_Clicked);
}

void UWL_RankingRewardBase::ButtonBack_Clicked() { Close(true); }

void UWL_RankingRewardBase::Button_Sound_Released() { AwUI::PlaySound2D(TEXT("UI_BtnClick")); }

// The form used by the PvP popup. Current is not read here, since without a record the score is
// the player's battle-point money; the world-boss popup overrides this and does use it.
FText UWL_RankingRewardBase::ScoreText(const FPrev_RankInfo* Record, const FRankInfo& Current) const
{
	if (Record)
	{
		return AmountText(TEXT("BattlePoint_{0}"), Record->Score, ENumberViewType::Comma);
	}
	QVUnitCount Points;
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// Set back to 0 on failure, so the line reads 0 points whether the player data or the money
	// entry is absent.
	if (!PlayerData || !PlayerData->Money_GetCount(Points, EMoneyKind::BATTLE_POINT))
	{
		Points = QVUnitCount(int64(0));
	}
	return AmountText(TEXT("BattlePoint_{0}"), Points, ENumberViewType::Comma);
}

void UWL_RankingRewardBase::ShowTier(const FRankingRow* Tier)
{
	if (!Tier)
	{
		return;
	}
	// Kept beside the brush so that the dump can name the sprite.
	TierSprite_ = Tier->Sprite;
	UUICommonDef::SetBrushFromAtlasInterface(ImageRanking, TSoftObjectPtr<UPaperSprite>(FSoftObjectPath(Tier->Sprite)), true);
}

void UWL_RankingRewardBase::Update_MyRank()
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!PlayerData)
	{
		return;
	}
	const ERankContent Content = GetContent();
	TextMyName->SetText(FText::FromString(PlayerData->GetGameData().PlayerInfo_.NickName));
	const TArray<const FRankingRow*>& Rows = RowsOf(Content);
	// Cleared before any lookup, so an id from an earlier draw cannot be sent for another board.
	// If the season tab stored tier 5 and the weekly tab has no record, the id stays 0 and
	// GetReward_Clicked refuses it.
	SetTierID(0);
	const FRankInfo Current = PlayerData->GetMyRankInfoRef(Content);
	// A record of the last period takes precedence over the current entry for rank, score and tier
	// alike.
	if (const FPrev_RankInfo* Record = PlayerData->GetRankRewardInfo(Content))
	{
		WS_BtnGetReward->SetVisibility(ESlateVisibility::Visible);
		// State 0 is a reward not yet taken; any other value leaves the button visible but
		// disabled.
		WS_BtnGetReward->SetButtonEnable(Record->RewardState == 0);
		TextMyRanking->SetText(RankText(Record->Rank));
		TextMyBattlePoint->SetText(ScoreText(Record, Current));
		// Uses the record's rank and score, not the current ones: a player who finished at 3 and
		// now stands at 40 still gets the tier for 3. Without a matching tier the id stays 0.
		if (const FRankingRow* Tier = UQVPlayerDataManager::Calc_WantRankingTable(Rows, Record->Rank, Record->Score))
		{
			SetTierID(Tier->nID);
			ShowTier(Tier);
		}
		return;
	}
	// No result of the last period: the current entry, and nothing to take.
	WS_BtnGetReward->SetVisibility(ESlateVisibility::Collapsed);
	// The null record tells ScoreText to work from the player's present state.
	TextMyBattlePoint->SetText(ScoreText(nullptr, Current));
	TextMyRanking->SetText(RankText(Current.Rank));
	// An unranked player is looked up with rank 0 and score 0, so a score left in the entry cannot
	// affect the tier. Only the sprite is shown; SetTierID is not called, as there is nothing to
	// claim.
	ShowTier(Current.Rank >= 1 ? UQVPlayerDataManager::Calc_WantRankingTable(Rows, Current.Rank, Current.Score)
							   : UQVPlayerDataManager::Calc_WantRankingTable(Rows, 0, QVUnitCount(int64(0))));
}

void UWL_RankingRewardBase::GetReward_Clicked(int32 Index)
{
	const ERankContent Content = GetContent();
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const FPrev_RankInfo* Record = PlayerData ? PlayerData->GetRankRewardInfo(Content) : nullptr;
	UServerMgr* Server = UServerMgr::_Instance.Get();
	// Checked again at the click, because the record may have changed since the button was drawn.
	// Ids below 1 mean that no tier was found.
	if (!Record || Record->RewardState != 0 || GetTierID() < 1 || !Server)
	{
		return;
	}
	// GetTierID returns what the last Update_MyRank stored, so the board and the id belong
	// together as long as each change of tab redraws through it.
	Server->send_Ranking_Reward_Confirm(Content, GetTierID(),
		FServerResponseDelegate::CreateUObject(this, &UWL_RankingRewardBase::resp_RewardConfirm));
}

void UWL_RankingRewardBase::resp_RewardConfirm(int32 Result, const TSharedPtr<FJsonObject>& Json)
{
	// Result is not read; the record decides. If its state is no longer 0 the button turns
	// disabled, and if it is still 0 the button stays enabled for another try.
	Update_MyRank();
}

FString UWL_RankingRewardBase::DescribeForDump() const
{
	// Tells three button states apart: collapsed without a record, disabled, and enabled.
	const bool bShown = WS_BtnGetReward->GetVisibility() != ESlateVisibility::Collapsed;
	return FString::Printf("%s reward popup %s: %s, %s, %s, tier %d %s, button %s", *GetClass()->GetName(), *EnumToString(GetContent()),
		*TextMyName->GetText().ToString(), *TextMyRanking->GetText().ToString(), *TextMyBattlePoint->GetText().ToString(), GetTierID(),
		TierSprite_.IsEmpty() ? "none" : *TierSprite_, !bShown ? "collapsed" : WS_BtnGetReward->bEnabled ? "enabled" : "disabled");
}

// ---- UWL_RankingPVPReward -----------------------------------------------------------------------

void UWL_RankingPVPReward::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_BtnTabA_0, "ws_BtnTabA_0");
	B.Bind(ws_BtnTabA_1, "ws_BtnTabA_1");
	B.Bind(WidgetSwitcher_0, "WidgetSwitcher_0");
}

void UWL_RankingPVPReward::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ws_BtnTabA_0->btn_Button->OnClicked.AddUObject(this, &UWL_RankingPVPReward::ButtonTab0_Clicked);
	ws_BtnTabA_1->btn_Button->OnClicked.AddUObject(this, &UWL_RankingPVPReward::ButtonTab1_Clicked);
}

void UWL_RankingPVPReward::NativeConstruct()
{
	Super::NativeConstruct();
	// Also does the first draw, since SetTab ends in UpdateData.
	SetTab(0);
}

void UWL_RankingPVPReward::ButtonTab0_Clicked()
{
	// A click on the open tab is ignored, so nothing is redrawn.
	if (TabSelect_ != 0)
	{
		SetTab(0);
	}
}

void UWL_RankingPVPReward::ButtonTab1_Clicked()
{
	if (TabSelect_ != 1)
	{
		SetTab(1);
	}
}

void UWL_RankingPVPReward::SetTab(int32 Tab)
{
	// Must be set before UpdateData, because GetContent derives the board from it; otherwise the
	// player's line would be drawn for the tab just left.
	TabSelect_ = Tab == 1 ? 1 : 0;
	ws_BtnTabA_0->SetSelect(TabSelect_ == 0);
	ws_BtnTabA_1->SetSelect(TabSelect_ == 1);
	UpdateData();
}

void UWL_RankingPVPReward::UpdateData()
{
	// The tab number is also the page index, so the season page must come first in the switcher.
	// The pages fill their own lists when constructed; only the player's line is redrawn here.
	WidgetSwitcher_0->SetActiveWidgetIndex(TabSelect_);
	Update_MyRank();
}

// ---- UWL_RankingWorldBossReward -----------------------------------------------------------------

void UWL_RankingWorldBossReward::NativeConstruct()
{
	Super::NativeConstruct();
	// There are no tabs here to start the first draw, so it is called directly.
	UpdateData();
}

void UWL_RankingWorldBossReward::UpdateData()
{
	TextMyBattlePoint->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	Update_MyRank();
}

FText UWL_RankingWorldBossReward::ScoreText(const FPrev_RankInfo* Record, const FRankInfo& Current) const
{
	if (Record)
	{
		// With a record the number shown is BestScore from the game data; the record's own Score
		// serves only for the tier lookup in Update_MyRank. Without game data a default value is
		// shown.
		const FGameData* Game = UClientDataManager::GetGameData();
		const QVUnitInt Best = Game ? QVUnitInt(Game->ContentInfo_.DragonRaidInfo.BestScore) : QVUnitInt();
		return Formatted(TEXT("BestScore_{0}"), FText::FromString(Best.ToString(ENumberViewType::Unit)));
	}
	// No record of the last period: a ranked player sees the current entry's score, and an
	// unranked one sees 0 whatever the entry holds.
	if (Current.Rank >= 1)
	{
		return AmountText(TEXT("BestScore_{0}"), Current.Score, ENumberViewType::Unit);
	}
	return Formatted(TEXT("BestScore_{0}"), FText::AsNumber(0));
}
