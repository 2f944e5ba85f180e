/*
 * Draws the awaken dungeon page for the selected stage and handles its shop, enter and sweep
 * buttons. NativeConstruct lists the stages and UpdateData then redraws the page from
 * CurSelectIndex_. Progress is one number, ClearGrade, compared with that zero-based index: below
 * it a stage is cleared, equal to it is the next one to play, above it is blocked. A press has to
 * pass CanStageEnter, which applies the same comparison along with the content, ticket and story
 * conditions.
 */
#include "Ashenwarden/UI/Battle/WS_BattleAwaken.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"

void UWS_BattleAwaken::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_RewardBox_0, "ws_RewardBox_0");
	B.Bind(ws_RewardBox_1, "ws_RewardBox_1");
	B.Bind(ws_RewardBox_2, "ws_RewardBox_2");
	B.Bind(ws_RewardBox_3, "ws_RewardBox_3");
	B.Bind(img_Monster, "img_Monster");
	B.Bind(txt_RequireStageBlock, "txt_RequireStageBlock");
	B.Bind(txt_PreStageBlock, "txt_PreStageBlock");
	B.Bind(ws_BtnTypeB_Sweep, "ws_BtnTypeB_Sweep");
	B.Bind(ws_BtnTypeB_Enter, "ws_BtnTypeB_Enter");
	B.Bind(ws_BtnShop, "ws_BtnShop");
}

// Without a game record the grade is 0, which leaves only index 0 within reach.
int32 UWS_BattleAwaken::ClearGrade() const
{
	const FGameData* Record = UClientDataManager::GetGameData();
	return Record ? Record->ContentInfo_.AwakenStageInfo.ClearGrade : 0;
}

// Hands out a pointer into the UI manager, not a copy, so a selection written through it is kept
// there and not in this page. It is null when there is no UI manager.
int32* UWS_BattleAwaken::RememberedIndex() const
{
	UUIManager* UI = UUIManager::_Instance.Get();
	return UI ? &UI->ContentSelectIndex_.AwakenStageIndex : nullptr;
}

void UWS_BattleAwaken::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// The money kind of the two cost buttons is their layout's (the awaken ticket).
	SetUpCostButton(ws_BtnTypeB_Sweep.Get(), SweepButton, EMoneyKind::None);
	SetUpCostButton(ws_BtnTypeB_Enter.Get(), EnterButton, EMoneyKind::None);
	SetUpButton(ws_BtnShop.Get(), ShopButton);
	// Needs the bound boxes, so it is filled here; UpdateData passes the list to FillRewards in
	// this order.
	RewardList_ = {ws_RewardBox_0, ws_RewardBox_1, ws_RewardBox_2, ws_RewardBox_3};
	ShowOpenLevel(EOpenContent::Content_AwakenStage);
}

void UWS_BattleAwaken::NativeConstruct()
{
	Super::NativeConstruct();
	// The list has to be made first, because UpdateData indexes StageRowList_.
	ListStages(EBattleKind::AwakenStage);
	UpdateData();
}

void UWS_BattleAwaken::UpdateData()
{
	// Guards the indexing below: when HoldIndex refuses, the page keeps what it last showed.
	if (!HoldIndex())
	{
		return;
	}
	const FStageRow* Row = StageRowList_[CurSelectIndex_];
	// The overlay may still be up from the stage drawn before. It is taken down first, and the
	// code further down only ever puts it back.
	Overlay_Lock->SetVisibility(ESlateVisibility::Collapsed);
	FillRewards(RewardList_, Row->Reward_GoldPerMonster, Row->Clear_RewardItems, FRewardLook());
	ShowStageName();

	// The boss picture, or none for a boss without a character row or a big image that is no sprite.
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const TSoftObjectPtr<UPaperSprite> Boss = Tables ? Tables->CharacterTable_GetBigImage(Row->BossMonster.MonsterID) : TSoftObjectPtr<UPaperSprite>();
	if (Boss.Get() && UUICommonDef::SetBrushFromAtlasInterface(img_Monster.Get(), Boss, true))
	{
		img_Monster->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	}
	else
	{
		img_Monster->SetVisibility(ESlateVisibility::Collapsed);
	}

	// While the content is locked its unlock panel covers the page.
	if (!IsContentOpen(EOpenContent::Content_AwakenStage))
	{
		// Leaving here keeps the sweep button and both block texts as they were last set.
		return;
	}
	const int32 Grade = ClearGrade();
	const bool bStoryShort = IsStoryShort(Row->RequiredStage);
	// With a grade of 3, indices 0 to 2 are cleared, index 3 can be entered, and index 4 is beyond
	// and shows the previous-stage text.
	const bool bBeyond = CurSelectIndex_ > Grade;
	if (bStoryShort)
	{
		txt_RequireStageBlock->SetText(AfterStageText(Row->RequiredStage));
	}
	// The two reasons are independent, so both texts can show at once under the one overlay.
	if (bStoryShort || bBeyond)
	{
		Overlay_Lock->SetVisibility(ESlateVisibility::Visible);
		txt_RequireStageBlock->SetVisibility(bStoryShort ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
		txt_PreStageBlock->SetVisibility(bBeyond ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
	}
	// Sweeping needs a cleared stage, hence >= here against > for the block: with a grade of 3,
	// index 3 has no sweep button though it is not blocked.
	ws_BtnTypeB_Sweep->SetVisibility(bStoryShort || CurSelectIndex_ >= Grade ? ESlateVisibility::Collapsed : ESlateVisibility::Visible);
}

bool UWS_BattleAwaken::CanStageEnter() const
{
	if (!IsContentOpen(EOpenContent::Content_AwakenStage) || !HoldsTicket(EMoneyKind::TICKET_AWAKEN_DUNGEON) || CurSelectIndex_ > ClearGrade())
	{
		return false;
	}
	const FStageRow* Row = ShownRow();
	// A missing row does not refuse the press here; the enter and sweep cases test ShownRow again
	// before they use it.
	return !Row || !IsStoryShort(Row->RequiredStage);
}

void UWS_BattleAwaken::ButtonClicked(int32 Index)
{
	if (!CanStageEnter())
	{
		return;
	}
	switch (Index)
	{
	case ShopButton:
		OpenStore(StoreTab, StoreSubTab);
		return;
	case EnterButton:
		if (const FStageRow* Row = ShownRow())
		{
			OpenSetUp(Row->ID);
			// The automatic awaken run goes on with the press, before the player answers the set-up
			// (and also when none can be made): a cancel leaves it on.
			if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
			{
				PlayerData->SetAutoAwaken(true);
			}
		}
		return;
	case SweepButton:
		// The row shown, so that a gap in the table's ids never sweeps another stage.
		if (const FStageRow* Row = ShownRow())
		{
			OpenSweep(EBattleKind::AwakenStage, Row->ID);
		}
		return;
	default:
		return;
	}
}

FString UWS_BattleAwaken::DescribeForDump() const
{
	const FStageRow* Row = ShownRow();
	if (!Row)
	{
		return FString(TEXT("no stage"));
	}
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// The position is printed from 1, so index 2 in a list of 10 reads "3 of 10".
	return FString::Printf("stage %d (%d of %d) cleared %d, auto %s%s", Row->ID, CurSelectIndex_ + 1, StageRowList_.Num(), ClearGrade(),
		PlayerData && PlayerData->IsAutoAwaken() ? "on" : "off", IsContentOpen(EOpenContent::Content_AwakenStage) ? "" : ", locked");
}
