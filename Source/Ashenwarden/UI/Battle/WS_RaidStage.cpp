/*
 * Presents one raid stage at a time and opens the popups for entering or sweeping it. The raid
 * controller holds the chapter cursor, stage cursor and difficulty; the panel keeps copies and
 * compares them in UpdateData to decide when to rebuild its stage list. Stepping and the
 * difficulty tabs therefore write to the controller first and then call UpdateData, which reads
 * everything back. NativeOnInitialized runs the first UpdateData itself, after it has filled the
 * reward list and settled the difficulty.
 */
#include "Ashenwarden/UI/Battle/WS_RaidStage.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Battle/WL_DungeonSweepPopup.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/Popup/WL_BossSkillSet.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	void PlayClick()
	{
		if (UTableManager* Tables = UTableManager::_Instance.Get())
		{
			Tables->PlaySound2D(FName(TEXT("UI_BtnClick")));
		}
	}

	// False as well when the player data is missing or the count cannot be read.
	bool HasRaidTicket()
	{
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		QVUnitCount Held;
		return PlayerData && PlayerData->Money_GetCount(Held, EMoneyKind::TICKET_RAID_DUNGEON) && Held >= QVUnitCount(1);
	}

	// UI must not be null, which EnterBtn_Click makes sure of before calling. The result is null
	// when there is no popup history.
	UBaseUIWidget* TopPopup(UUIManager* UI)
	{
		return UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
	}
}

void UWS_RaidStage::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_BarBack, "img_BarBack");
	B.Bind(img_Monster, "img_Monster");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(txt_NeedPower, "txt_NeedPower");
	B.Bind(txt_StageName, "txt_StageName");
	B.Bind(TextBlock_AfterLevel, "TextBlock_AfterLevel");
	B.Bind(ws_RewardBox_0, "ws_RewardBox_0");
	B.Bind(ws_RewardBox_1, "ws_RewardBox_1");
	B.Bind(ws_RewardBox_2, "ws_RewardBox_2");
	B.Bind(ws_RewardBox_3, "ws_RewardBox_3");
	B.Bind(SizeBox_ButtonSweep, "SizeBox_ButtonSweep");
	B.Bind(ws_BtnEnter, "ws_BtnEnter", false);
	B.Bind(ws_BtnSweep, "ws_BtnSweep", false);
	B.Bind(btn_Next, "btn_Next");
	B.Bind(btn_Prev, "btn_Prev");
	B.Bind(SizeBox_Difficult, "SizeBox_Difficult");
	B.Bind(ws_BtnTabB_Difficult_0, "ws_BtnTabB_Difficult_0");
	B.Bind(ws_BtnTabB_Difficult_1, "ws_BtnTabB_Difficult_1");
	B.Bind(Fx_Hard, "Fx_Hard");
	B.Bind(Overlay_Lock, "Overlay_Lock");
	B.Bind(HorizontalBox_Lock, "HorizontalBox_Lock");
	B.Bind(SizeBox_OpenLevel, "SizeBox_OpenLevel");
	B.Bind(txt_OpenLevel, "txt_OpenLevel");
}

// Null until the client data manager and its raid controller exist, so callers test the result at
// each use.
UCtrl_RaidPortal* UWS_RaidStage::Controller() const
{
	const UClientDataManager* ClientData = UClientDataManager::_Instance.Get();
	return ClientData ? ClientData->CtrlBattleGrow.Get() : nullptr;
}

void UWS_RaidStage::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	RewardList_ = {ws_RewardBox_0, ws_RewardBox_1, ws_RewardBox_2, ws_RewardBox_3};
	// Both arrays are read at the same position: the sweep button takes index 0 and the enter
	// button index 1, the values EnterBtn_Click tells apart.
	const int32 Indexes[] = {SweepButton, EnterButton};
	UWS_BtnTypeB* Buttons[] = {ws_BtnSweep.Get(), ws_BtnEnter.Get()};
	for (int32 Index = 0; Index < 2; ++Index)
	{
		if (UWS_BtnTypeB* Button = Buttons[Index])
		{
			Button->SetCoinKind(EMoneyKind::TICKET_RAID_DUNGEON, 0);
			Button->SetButtonIndex(Indexes[Index]);
			Button->SetNeedCoin(QVUnitCount(1));
			Button->CheckByCoinCount(QVUnitCount(-1));
			Button->OnClickDelegate.BindUObject(this, &UWS_RaidStage::EnterBtn_Click);
		}
	}
	btn_Next->OnClicked.AddUObject(this, &UWS_RaidStage::NextBtn_Click);
	btn_Next->OnReleased.AddUObject(this, &UWS_RaidStage::Button_Sound_Released);
	btn_Prev->OnClicked.AddUObject(this, &UWS_RaidStage::PrevBtn_Click);
	btn_Prev->OnReleased.AddUObject(this, &UWS_RaidStage::Button_Sound_Released);
	ws_BtnTabB_Difficult_0->btn_Button->OnClicked.AddUObject(this, &UWS_RaidStage::Button_Difficult_0_Click);
	ws_BtnTabB_Difficult_1->btn_Button->OnClicked.AddUObject(this, &UWS_RaidStage::Button_Difficult_1_Click);

	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// A missing manager counts as open, so the else branch below is reached only with PlayerData
	// set.
	const bool bOpen = !PlayerData || PlayerData->IsOpenContents(EOpenContent::Content_Raid, FString());
	if (bOpen)
	{
		SizeBox_OpenLevel->SetVisibility(ESlateVisibility::Collapsed);
	}
	else
	{
		SizeBox_OpenLevel->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		txt_OpenLevel->SetText(PlayerData->OpenContents_GetText(EOpenContent::Content_Raid, FString()));
	}
	UCtrl_RaidPortal* Raid = Controller();
	if (Raid)
	{
		SelectDifficult_ = Raid->GetSelectDifficult();
	}
	int32 Difficult = 0;
	// The difficulty tabs have an unlock of their own. While it is closed, a difficulty of 1
	// remembered by the controller is put back to 0 in both places, so hard stages are not listed
	// while the tabs are hidden.
	if (!PlayerData || PlayerData->IsOpenContents(EOpenContent::Content_Raid, FString(TEXT("DifficultEnable"))))
	{
		SizeBox_Difficult->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		Difficult = SelectDifficult_;
	}
	else
	{
		SizeBox_Difficult->SetVisibility(ESlateVisibility::Collapsed);
		SelectDifficult_ = 0;
	}
	if (Raid)
	{
		Raid->SetSelectDifficult(Difficult);
	}
	ws_BtnTabB_Difficult_0->SetSelect(Difficult == 0);
	ws_BtnTabB_Difficult_1->SetSelect(Difficult == 1);
	// Needs the controller's difficulty written above. RaidChapterData_ is still null here, so a
	// set chapter cursor differs from it and the list is built.
	UpdateData();
}

void UWS_RaidStage::UpdateData()
{
	UCtrl_RaidPortal* Raid = Controller();
	if (!Raid)
	{
		return;
	}
	UData_RaidPortal* Chapter = Raid->GetCursor(true);
	UData_RaidPortal* StageCursor = Raid->GetCursor(false);
	// Plain refreshes, such as after a step or a sweep, keep the list. When the difficulty goes
	// from 0 to 1, the member still holds 0 while the controller holds 1, so the list and Fx_Hard
	// follow.
	if (Chapter != RaidChapterData_.Get() || SelectDifficult_ != Raid->GetSelectDifficult())
	{
		RaidChapterData_ = Chapter;
		SelectDifficult_ = Raid->GetSelectDifficult();
		RaidStageDataList_.Empty();
		for (UData_RaidPortal* Record : Raid->GetDataPortalUtilNotKind(Chapter, EBattleKind::RaidStage, SelectDifficult_))
		{
			RaidStageDataList_.Add(Record);
		}
		if (SelectDifficult_ == 1)
		{
			Fx_Hard->ActivateSystem(true);
		}
		else
		{
			Fx_Hard->DeactivateSystem();
		}
	}
	// The fallback to entry 0 below needs at least one stage in the list.
	if (RaidStageDataList_.IsEmpty())
	{
		return;
	}
	// The stage cursor may point outside the list, for instance at a stage of the other
	// difficulty; the first stage is shown then, without moving the cursor.
	SelectStageData_ = RaidStageDataList_.Contains(StageCursor) ? StageCursor : RaidStageDataList_[0].Get();
	const UData_RaidPortal* Shown = SelectStageData_.Get();

	txt_Name->SetText(Shown->GetFStringBossName());
	txt_NeedPower->SetText(FText());
	txt_StageName->SetText(Shown->GetFTextName());
	UUICommonDef::SetBrushFromAtlasInterface(img_BarBack.Get(), Shown->GetUPaperSprite(), true);
	UUICommonDef::SetBrushFromAtlasInterface(img_Monster.Get(), Shown->GetMonsterImgAsset(), true);
	for (int32 Box = 0; Box < RewardList_.Num(); ++Box)
	{
		UWS_RewardBox* Reward = RewardList_[Box].Get();
		const int32 ItemID = Shown->GetRewardID(Box);
		// Boxes are reused between stages, so an empty slot has to be hidden explicitly: a stage
		// with rewards in slots 0 and 1 only leaves boxes 2 and 3 collapsed.
		if (ItemID < 1)
		{
			Reward->SetVisibility(ESlateVisibility::Collapsed);
			continue;
		}
		Reward->SetItem(ItemID);
		Reward->SetCount(QVUnitCount(Shown->GetRewardCount(Box)));
		Reward->SetVisibility(ESlateVisibility::Visible);
	}

	if (Shown->IsStageLock())
	{
		Overlay_Lock->SetVisibility(ESlateVisibility::HitTestInvisible);
		HorizontalBox_Lock->SetVisibility(ESlateVisibility::HitTestInvisible);
		UTableManager* Tables = UTableManager::_Instance.Get();
		if (const FStageRow* Row = Tables ? Tables->StageTable_FindOrAdd(Shown->GetStageID()) : nullptr)
		{
			// A stage locked only by the raid's own order names no story stage ("0-0" would mislead):
			// it says that the raid stage before it opens it.
			const int32 Required = Row->RequiredStage;
			// The required stage packs its two parts as chapter * 100 + number, so 312 reads
			// "3-12".
			TextBlock_AfterLevel->SetText(Required < 100 ? UStringMgr::GetStringMenu(TEXT("Raid_AfterPreviousStage"))
														 : FText::Format(UStringMgr::GetStringMenu(TEXT("AfterStage{0}")),
															   FText::FromString(FString::Printf("%d-%d", Required / 100, Required % 100))));
		}
	}
	else
	{
		Overlay_Lock->SetVisibility(ESlateVisibility::Collapsed);
		HorizontalBox_Lock->SetVisibility(ESlateVisibility::Collapsed);
	}
	const FGameData* Record = UClientDataManager::GetGameData();
	const int32 LastWon = Record ? Record->ContentInfo_.LastVictoryRaidStageID : 0;
	// IDs are compared by size: a last win of 12 shows the button for stages 10 and 12 but not for
	// 13. Without a record the value 0 hides it for every positive ID.
	SizeBox_ButtonSweep->SetVisibility(LastWon >= Shown->GetStageID() ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
}

void UWS_RaidStage::EnterBtn_Click(int32 Index)
{
	// A locked stage is refused before the click sound, a missing ticket after it.
	if (!SelectStageData_ || SelectStageData_->IsStageLock())
	{
		return;
	}
	PlayClick();
	if ((Index != EnterButton && Index != SweepButton) || !HasRaidTicket())
	{
		return;
	}
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!UI)
	{
		return;
	}
	const int32 StageID = SelectStageData_->GetStageID();
	if (Index == EnterButton)
	{
		if (UWL_BossSkillSet* Setup = Cast<UWL_BossSkillSet>(UI->MakeDefaultWidget(UWL_BossSkillSet::GetResourcePath(), TopPopup(UI), 0)))
		{
			Setup->SetStageID(StageID);
		}
		return;
	}
	if (UWL_DungeonSweepPopup* Sweep = Cast<UWL_DungeonSweepPopup>(UI->MakeDefaultWidget(UWL_DungeonSweepPopup::GetResourcePath(), TopPopup(UI), 0)))
	{
		Sweep->OnSweepComplete.BindUObject(this, &UWS_RaidStage::UpdateData);
		Sweep->SetData(EBattleKind::RaidStage, StageID);
	}
}

void UWS_RaidStage::Step(int32 Direction)
{
	UCtrl_RaidPortal* Raid = Controller();
	if (!SelectStageData_ || RaidStageDataList_.IsEmpty() || !Raid)
	{
		return;
	}
	const int32 N = RaidStageDataList_.Num();
	const int32 I = RaidStageDataList_.Find(SelectStageData_);
	int32 Next = 0;
	if (I != INDEX_NONE)
	{
		// Wraps at both ends: in a list of 5, next from 4 gives 0 and previous from 0 gives 4. A
		// stage not in the list leads to the first one.
		Next = Direction > 0 ? (I + 1 == N ? 0 : I + 1) : (I == 0 ? N - 1 : I - 1);
	}
	Raid->SetCursor(RaidStageDataList_[Next].Get());
	UpdateData();
}

void UWS_RaidStage::NextBtn_Click() { Step(1); }
void UWS_RaidStage::PrevBtn_Click() { Step(-1); }

void UWS_RaidStage::SelectDifficult(int32 Difficult)
{
	PlayClick();
	if (SelectDifficult_ == Difficult)
	{
		return;
	}
	// SelectDifficult_ must keep its old value until UpdateData, because its difference from the
	// controller triggers the rebuild. Setting it here would leave the other difficulty's stages
	// on show.
	if (UCtrl_RaidPortal* Raid = Controller())
	{
		Raid->SetSelectDifficult(Difficult);
	}
	ws_BtnTabB_Difficult_0->SetSelect(Difficult == 0);
	ws_BtnTabB_Difficult_1->SetSelect(Difficult == 1);
	UpdateData();
}

void UWS_RaidStage::Button_Difficult_0_Click() { SelectDifficult(0); }
void UWS_RaidStage::Button_Difficult_1_Click() { SelectDifficult(1); }
void UWS_RaidStage::Button_Sound_Released() { PlayClick(); }

void UWS_RaidStage::GotoBossSubjugation()
{
	if (SelectStageData_)
	{
		SelectStageData_->OnPlayBattleStage();
	}
}

FString UWS_RaidStage::DescribeForDump() const
{
	if (!SelectStageData_)
	{
		return FString(TEXT("no stage"));
	}
	// The position is counted from 1.
	return FString::Printf("stage %d %s difficulty %d (%d of %d)", SelectStageData_->GetStageID(), SelectStageData_->IsStageLock() ? "locked" : "open",
		SelectDifficult_, RaidStageDataList_.Find(SelectStageData_) + 1, RaidStageDataList_.Num());
}
