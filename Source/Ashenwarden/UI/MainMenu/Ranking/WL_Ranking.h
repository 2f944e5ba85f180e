// UWL_Ranking: the ranking screen, one tab per ranking board (story stage, PvP season, PvP week,
// world boss), each a UWS_TabRankingTier page of the screen's switcher with the pooled list of the
// board and, pinned under it, the player's own line. Selecting a tab remembers it for the ranking
// menu and asks the server for that board at most once a minute (UServerMgr::send_RankingList); a
// page not asked for is drawn at once from what is kept. A click on a line with a nickname asks for
// that player's profile, which opens the other player's popup when the answer succeeds.
//
// UWS_RankingListBar is one line: rank (a medal for places 1 to 3, "OutSideRanking" below 1), name,
// score in its content's form and the reward tier the rank and score reach (with its first reward
// on story-stage lines). Game thread only.
#pragma once

#include "Ashenwarden/Core/TableDefs.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"

class FJsonObject;
class UData_Ranking;
class UWS_RewardItem;

class UWS_RankingListBar : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_RankingListBar, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_Ranking;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UTextBlock> txt_Score;
	TObjectPtr<UWidget> SizeBox_Tier;
	TObjectPtr<UImage> img_Tier;
	TObjectPtr<UImage> img_Ranking;
	TObjectPtr<UImage> img_BarBackLine;
	TObjectPtr<UImage> img_BarBackMine;
	TObjectPtr<UWidget> Reward_Group;
	TObjectPtr<UWS_RewardItem> WS_RewardItem;
	// True on the page's own line.
	bool bMine_ = false;
	AW_REFLECT_DERIVED(UUserWidget, bMine_)

	// The record shown (the ranking controller or the page owns it).
	UData_Ranking* pData_Ranking = nullptr;

	void SetData(UData_Ranking* Record);
	void UpdateData();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnListItemObjectSet(UObject* Item) override;
	void NativeOnEntryReleased() override { pData_Ranking = nullptr; }
	FString DescribeForDump() const override;

private:
	// The sprite of the tier drawn last (the dump's).
	FString TierSprite_;
};

class UWS_TabRankingTier : public UUserWidget
{
	AW_CLASS(UWS_TabRankingTier, UUserWidget)

public:
	TObjectPtr<UListView> ListView_Ranking;
	TObjectPtr<UWidget> wg_MineGroup;
	TObjectPtr<UWS_RankingListBar> WS_RankingtListBar_Mine;
	TObjectPtr<UTextBlock> Text_Reset;
	// The board this page shows, and whether it shows the own line and the reset notice.
	ERankContent RankContent_ = ERankContent::None;
	bool UseMine_ = true;
	AW_REFLECT_DERIVED(UUserWidget, RankContent_, UseMine_)

	// The own line's record, made on the first refresh.
	TObjectPtr<UData_Ranking> pData_MyRanking;

	// The reset notice and the own line.
	void UpdateData();
	// The board's records from the ranking controller into the list (entries already shown are
	// redrawn in place: the controller hands back the same records), then the own line.
	void Update_RankingList();
	// A line clicked: its player's profile is asked for when it has a nickname.
	virtual void ListClickedCallback(UObject* Item);

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	FString DescribeForDump() const override;

private:
	void Update_Mine();
};

class UWL_Ranking : public UBasePopupWidget
{
	AW_CLASS(UWL_Ranking, UBasePopupWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Ranking/WL_Ranking.WL_Ranking_C'"); }
	static constexpr int32 NumTabs = 4;
	// The board of a tab; None outside 0 to 3.
	static ERankContent TabContent(int32 Tab);

	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_0;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_1;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_2;
	TObjectPtr<UWS_BtnTab> ws_BtnTabA_3;
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_0;

	void SetTab(int32 Tab) override;
	void UpdateData() override;
	virtual void ListClickedCallback(UObject* Item) {}

	void ButtonTab0_Clicked();
	void ButtonTab1_Clicked();
	void ButtonTab2_Clicked();
	void ButtonTab3_Clicked();
	void ButtonBack_Clicked();
	// Both tweens run on the screen itself.
	UWidget* GetTweenWindow() const override { return const_cast<UWL_Ranking*>(this); }
	// The base exit closes at once.
	void Exit() override { UBaseUIWidget::Exit(); }
	// The end of the shrink only closes.
	void Tween_DisappearOnComplete(UWidget* Tweened) override { Close(true); }
	void resp_RankList(int32 Result, const TSharedPtr<FJsonObject>& Json, ERankContent Content);

	// The shown page when it is a ranking page of the content.
	UWS_TabRankingTier* GetActivePage(ERankContent Content) const;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	FString DescribeForDump() const override;

private:
	void ClickTab(int32 Tab);
	UWS_BtnTab* TabButton(int32 Tab) const;
};
