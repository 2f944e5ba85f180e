// The ranking reward popups: the PvP popup (season and week tabs) and the world-boss popup show the
// player's name, the rank and score that count for the reward, the sprite of the tier they reach, a
// take-reward button and the list of every tier of the board's reward table. The button asks the
// server to confirm the reward of the last finished period (UServerMgr::send_Ranking_Reward_Confirm);
// the server works out the tier from its own record and the client grants only what it answers.
// Without a record of the last period the button is collapsed; once the reward is taken it stays
// disabled.
//
// The PvP popup keeps its tab to itself and opens on the season tab: it never reads or writes the
// ranking screen's remembered tab (whose tabs 2 and 3 are pages the popup does not have).
//
// UWS_TabRankingReward is a page listing one board's tiers (UData_RankingReward records made anew on
// each fill); UWS_RankingRewardListBar is one tier line. Game thread only.
#pragma once

#include "Ashenwarden/Core/TableDefs.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"

class FJsonObject;
class UData_RankingReward;
class UWS_BtnTypeA;
class UWS_RewardItem;
struct FRankingRow;

class UWS_RankingRewardListBar : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_RankingRewardListBar, UUserWidget)

public:
	TObjectPtr<UTextBlock> TextTitle;
	TObjectPtr<UTextBlock> TextTitleLevel;
	TObjectPtr<UTextBlock> TextRankingCut;
	TObjectPtr<UTextBlock> TextRequiredScore;
	TObjectPtr<UWidget> HorizontalBox_BattlePoint;
	TObjectPtr<UImage> ImageRanking;
	TObjectPtr<UWS_RewardItem> WS_RewardItem;
	// The record shown (the page owns it).
	UData_RankingReward* Data_RankingReward = nullptr;

	void UpdateData();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnListItemObjectSet(UObject* Item) override;
	void NativeOnEntryReleased() override { Data_RankingReward = nullptr; }
	FString DescribeForDump() const override;
};

class UWS_TabRankingReward : public UUserWidget
{
	AW_CLASS(UWS_TabRankingReward, UUserWidget)

public:
	TObjectPtr<UListView> ListView_Ranking;
	// The board whose reward table the page lists.
	ERankContent RankContent = ERankContent::None;
	AW_REFLECT_DERIVED(UUserWidget, RankContent)

	// New records of every row of the board's table, in table order.
	void UpdateData();
	virtual void ListClickedCallback(UObject* Item) {}

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	FString DescribeForDump() const override;

private:
	TArray<TObjectPtr<UData_RankingReward>> Records_;
};

// What both popups share: the player's line, the tier id the button takes and the confirm request.
class UWL_RankingRewardBase : public UBaseUIWidget
{
	AW_CLASS(UWL_RankingRewardBase, UBaseUIWidget)

public:
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UImage> ImageRanking;
	TObjectPtr<UTextBlock> TextMyName;
	TObjectPtr<UTextBlock> TextMyRanking;
	TObjectPtr<UTextBlock> TextMyBattlePoint;
	TObjectPtr<UWS_BtnTypeA> WS_BtnGetReward;

	// The board the popup shows now.
	virtual ERankContent GetContent() const { return ERankContent::None; }
	// The tier id the button takes (0: none).
	virtual int32 GetTierID() const { return 0; }
	void Update_MyRank();
	void GetReward_Clicked(int32 Index);
	void resp_RewardConfirm(int32 Result, const TSharedPtr<FJsonObject>& Json);
	void ButtonBack_Clicked();
	void Button_Sound_Released();
	virtual void ListClickedCallback(UObject* Item) {}

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	FString DescribeForDump() const override;

protected:
	virtual void SetTierID(int32 ID) {}
	// The score line: with the last period's record, or from the player's current entry.
	virtual FText ScoreText(const struct FPrev_RankInfo* Record, const struct FRankInfo& Current) const;
	void ShowTier(const FRankingRow* Tier);
	FString TierSprite_;
};

class UWL_RankingPVPReward : public UWL_RankingRewardBase
{
	AW_CLASS(UWL_RankingPVPReward, UWL_RankingRewardBase)

public:
	static const TCHAR* GetResourcePath()
	{
		return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Battle/PVP/WL_RankingPVPReward.WL_RankingPVPReward_C'");
	}

	TObjectPtr<UWS_BtnTab> ws_BtnTabA_0;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_1;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_0;
	int32 RankingTableID_ = 0;

	ERankContent GetContent() const override { return TabSelect_ == 0 ? ERankContent::PVP_Season : ERankContent::PVP_Weekly; }
	int32 GetTierID() const override { return RankingTableID_; }
	// Tabs outside 0 and 1 are taken as 0.
	void SetTab(int32 Tab) override;
	void UpdateData() override;
	void ButtonTab0_Clicked();
	void ButtonTab1_Clicked();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

protected:
	void SetTierID(int32 ID) override { RankingTableID_ = ID; }
};

class UWL_RankingWorldBossReward : public UWL_RankingRewardBase
{
	AW_CLASS(UWL_RankingWorldBossReward, UWL_RankingRewardBase)

public:
	static const TCHAR* GetResourcePath()
	{
		return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Battle/World/WL_RankingWorldBossReward.WL_RankingWorldBossReward_C'");
	}

	int32 RankRewardTableID_ = 0;

	ERankContent GetContent() const override { return ERankContent::WORLD_BOSS; }
	int32 GetTierID() const override { return RankRewardTableID_; }
	void UpdateData() override;
	void NativeConstruct() override;

protected:
	void SetTierID(int32 ID) override { RankRewardTableID_ = ID; }
	FText ScoreText(const struct FPrev_RankInfo* Record, const struct FRankInfo& Current) const override;
};
