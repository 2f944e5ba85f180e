/*
 * Shows the current guide quest with its progress and reward, and acts when the panel is pressed:
 * a quest in progress leads to the screen where it is pursued, and a completed one is moved on and
 * reported. The quest state belongs to the controller, which NativeTick polls every frame.
 * UpdateData writes the texts and keeps a snapshot of what they were built from, so that the tick
 * rewrites them only after a change. The speech box at the end only hands itself to the player
 * data and switches its visibility.
 */
#include "Ashenwarden/UI/HUD/QuestGuideWidgets.h"

#include <cmath>

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/Ctrl_StringData.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/GuideQuestsInfoTable.h"
#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/UI/Bag/BagTab.h"
#include "Ashenwarden/UI/Controller/Ctrl_GuideQuest.h"
#include "Ashenwarden/UI/Controller/Ctrl_Portal.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"
#include "Engine/Text/Internationalization.h"

namespace
{
	using K = EGuideQuestKind;

	// Both ends are included and the enum's numbers decide, so a kind inserted between First and
	// Last joins the group without any change here.
	bool InRange(K Kind, K First, K Last) { return int32(Kind) >= int32(First) && int32(Kind) <= int32(Last); }

	// The callers below set the cursors before they open the page, so that it can come up on the
	// wanted tab.
	void SetTab(EMainMenuName Page, int32 Tab) { UUICommonDef::SetTapCursor(Page, Tab); }

	// The class screen over the topmost popup.
	void OpenClassScreen()
	{
		if (UUIManager* UI = UUIManager::_Instance.Get())
		{
			UI->MakeDefaultWidget(UWS_QuestGuide::ClassScreenPath, UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr, 0);
		}
	}

	// The battle menu's stage cursor on the client's current stage, filled from the record's last
	// played one while the game has moved to none.
	void SetStageCursor()
	{
		UClientDataManager* Client = UClientDataManager::_Instance.Get();
		if (!Client)
		{
			return;
		}
		// The fallback is stored in the client and not just used here, so later readers of
		// CurStageID_ see it too. Without a record it stays 0.
		if (Client->CurStageID_ == 0)
		{
			const FGameData* Record = UClientDataManager::GetGameData();
			Client->CurStageID_ = Record ? Record->ContentInfo_.LastPlayStageID : 0;
		}
		if (UCtrl_Portal* Portal = Client->CtrlPortal.Get())
		{
			Portal->SetCursorByStageID(Client->CurStageID_);
		}
	}

	// The notice is hidden by zero alpha and not by its visibility, so the IsVisible test in
	// NativeTick still passes afterwards and the pulse can bring it back by colour alone.
	const FLinearColor NoticeOff(1.f, 1.f, 1.f, 0.f);
}

// ---- UWS_QuestGuide -------------------------------------------------------------------------------

void UWS_QuestGuide::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_sQuestExp0, "txt_sQuestExp0");
	B.Bind(txt_vRewardCount, "txt_vRewardCount");
	B.Bind(img_RewardItem, "img_RewardItem");
	B.Bind(img_LargeNotice, "img_LargeNotice");
	B.Bind(btn_Large, "btn_Large");
	B.Bind(SizeBox_Large, "SizeBox_Large", false);
	B.Bind(FlipbookHitIt, "FlipbookHitIt");
}

void UWS_QuestGuide::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Large->OnClicked.AddUnique(this, &UWS_QuestGuide::ButtonLarge_Clicked);
	btn_Large->OnReleased.AddUnique(this, &UWS_QuestGuide::Button_Sound_Released);
	const UClientDataManager* Client = UClientDataManager::_Instance.Get();
	// This has to come before UpdateData, which returns without writing anything when there is no
	// controller.
	pCtrlGuideQuest = Client ? Client->CtrlGuideQuest.Get() : nullptr;
	UpdateData();
	img_LargeNotice->SetColorAndOpacity(NoticeOff);
	FlipbookHitIt->SetVisibility(ESlateVisibility::Collapsed);
}

void UWS_QuestGuide::ButtonLarge_Clicked() { SetState(); }

void UWS_QuestGuide::Button_Sound_Released() { AwUI::PlaySound2D(TEXT("UI_BtnClick")); }

void UWS_QuestGuide::HideNotice() { img_LargeNotice->SetColorAndOpacity(NoticeOff); }

UWS_QuestGuide::FShownInputs UWS_QuestGuide::ShownInputsNow(const UCtrl_GuideQuest& Ctrl) const
{
	FShownInputs Inputs;
	UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	Inputs.bPlayerData = Player != nullptr;
	Inputs.State = Ctrl.GetQuestState();
	// New table rows or another language can change the texts while the quest stays the same, so
	// both counters belong to the snapshot.
	Inputs.RowsSerial = UQVTableBase::GetRowsSerial();
	Inputs.CultureRevision = FInternationalization::Get().GetCultureRevision();
	if (Player)
	{
		Inputs.Row = Player->GuideQuest_GetCurrentRow();
		Inputs.Current = Player->GuideQuest_GetCurrent();
		// The progress is shown unless the quest is finished.
		if (Inputs.Current && Inputs.State != EGuideQuestState::Finish)
		{
			Inputs.Step = Player->GuideQuest_GetStep();
			Inputs.Goal = Inputs.Current->Goal;
		}
	}
	return Inputs;
}

void UWS_QuestGuide::UpdateData()
{
	const UCtrl_GuideQuest* Ctrl = pCtrlGuideQuest.Get();
	if (!Ctrl)
	{
		return;
	}
	// Storing the snapshot together with the texts is what stops the tick from rewriting them in
	// each frame.
	Shown_ = ShownInputsNow(*Ctrl);
	bShown_ = true;
	const FString Description = Ctrl->GetFTextQuestExp().ToString();
	txt_vRewardCount->SetVisibility(ESlateVisibility::Visible);
	UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	const FString Progress = Ctrl->GetQuestState() == EGuideQuestState::Finish || !Player ? FString() : Player->GuideQuest_GetStepString();
	txt_sQuestExp0->SetText(FText::FromString(FString::Printf("%s %s", *Description, *Progress)));
	txt_vRewardCount->SetText(FText::FromString(UCtrl_StringData::GetNumberNone(Ctrl->GetRewardItemCount())));
	UUICommonDef::SetItemBrushFromAtlasInterface(img_RewardItem, Ctrl->GetRewardItemID(), true);
}

void UWS_QuestGuide::SetState()
{
	UCtrl_GuideQuest* Ctrl = pCtrlGuideQuest.Get();
	const UServerMgr* Server = UServerMgr::_Instance.Get();
	// While the server cannot take a sync, a press does nothing at all, not even open the screen
	// of a quest in progress.
	if (!Ctrl || !Server || !Server->CanSendIdleSync())
	{
		return;
	}
	switch (Ctrl->GetQuestState())
	{
	case EGuideQuestState::ResWait:
		HideNotice();
		return;
	case EGuideQuestState::Complete:
		if (Ctrl->SetNextQuestState())
		{
			FGameData* Record = UClientDataManager::GetGameData();
			UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
			if (Record && Player)
			{
				// The ID is read after SetNextQuestState has run, and one less is sent: with 8 in
				// the record, 7 goes out. Keep this order, since the subtraction counts on the
				// state change having come first.
				Player->SendGuideQuestID(Record->GuideQuest_.ID - 1);
				Record->GuideQuest_.CompleteCount = 0;
			}
			HideNotice();
		}
		// The pulse restarts from its middle brightness even when the quest could not be moved on.
		NoticeTime_ = 0.f;
		UpdateData();
		return;
	case EGuideQuestState::Progressing:
		HideNotice();
		GotoContent();
		UpdateData();
		return;
	default:
		UpdateData();
		return;
	}
}

// The order of the checks matters: the stage quest and the class screens are handled before the
// menu bar is required, and the rest needs the bar. A kind without a branch opens nothing.
void UWS_QuestGuide::GotoContent()
{
	UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	const FGuideQuestInfoRow* Row = Player ? Player->GuideQuest_GetCurrentRow() : nullptr;
	if (!Row)
	{
		return;
	}
	const K Kind = Row->GuideQuestKind;
	if (Kind == K::Stage_MoveTo)
	{
		// This quest is pursued on the field, so no page opens; auto occupation is switched on
		// unless it already runs.
		if (!Player->IsAutoOccupation())
		{
			if (UUIManager* UI = UUIManager::_Instance.Get())
			{
				UI->SetAutoOccupation(true);
			}
		}
		return;
	}
	UWS_MainMenuC* Bar = UUICommonDef::GetMainMenuC();
	// The class screens open without the bar too.
	if (InRange(Kind, K::Class_Equip, K::Class_Upgrade) || Kind == K::Summon_Class)
	{
		if (Bar)
		{
			SetTab(EMainMenuName::Reinforce, 3);
			Bar->Open_Reinforce();
		}
		SetTab(EMainMenuName::Class, Kind == K::Summon_Class ? 1 : 0);
		// Called after Open_Reinforce, because the topmost popup is looked up at this moment and
		// becomes the one the class screen is opened over.
		OpenClassScreen();
		return;
	}
	if (!Bar)
	{
		return;
	}
	auto Inventory = [Bar](int32 Tab)
	{
		SetTab(EMainMenuName::Inventory, Tab);
		Bar->Open_Inventory();
	};
	auto Equipment = [Bar](int32 Family)
	{
		// Two cursors are needed: the first picks the equipment tab of the bag, the second the
		// family within it.
		SetTab(EMainMenuName::Inventory, int32(EBagTab::Equip));
		SetTab(EMainMenuName::Equip, Family);
		Bar->Open_Inventory();
	};
	auto Battle = [Bar](int32 Tab)
	{
		// Done before the menu opens, so that its stage cursor is already on the current stage.
		SetStageCursor();
		SetTab(EMainMenuName::Battle, Tab);
		Bar->Open_Battle();
	};
	auto Summon = [Bar](int32 Tab)
	{
		// The summon page is reached through tab 0 of the store, hence the store's cursor is set
		// as well.
		SetTab(EMainMenuName::Store, 0);
		SetTab(EMainMenuName::Summon, Tab);
		Bar->Open_Store();
	};
	auto Reinforce = [Bar](int32 Tab)
	{
		SetTab(EMainMenuName::Reinforce, Tab);
		Bar->Open_Reinforce();
	};
	auto Aide = [Bar](int32 Tab)
	{
		SetTab(EMainMenuName::Aide, Tab);
		Bar->Open_Aide();
	};
	auto Store = [Bar](int32 Tab)
	{
		SetTab(EMainMenuName::Store, Tab);
		Bar->Open_Store();
	};
	// The same stats for which SetEnhanceLevel of UWS_QuestGuideDepth adds a kind; a stat added in
	// one place needs the other too.
	if (InRange(Kind, K::EnhanceLevel_AttackPower, K::EnhanceLevel_FatalDamage_P) || Kind == K::EnhanceLevel_Armor || Kind == K::EnhanceLevel_MagicResist)
	{
		Reinforce(0);
	}
	else if (InRange(Kind, K::Skill_Level, K::Skill_Awake))
	{
		Reinforce(1);
	}
	else if (InRange(Kind, K::Passive_Level, K::Passive_Learn))
	{
		Reinforce(2);
	}
	else if (Kind == K::Advancement)
	{
		Reinforce(3);
	}
	else if (InRange(Kind, K::Weapon_Equip, K::Weapon_Upgrade))
	{
		Equipment(0);
	}
	else if (InRange(Kind, K::Accessory_Equip, K::Accessory_Upgrade))
	{
		Equipment(1);
	}
	else if (InRange(Kind, K::Glove_Equip, K::Glove_Upgrade))
	{
		Equipment(2);
	}
	else if (InRange(Kind, K::Belt_Equip, K::Belt_Upgrade))
	{
		Equipment(3);
	}
	else if (Kind == K::Artifact_AddLevel || Kind == K::Item_Use)
	{
		Inventory(4);
	}
	else if (Kind == K::Make_Item)
	{
		// Only the cursor of the making page is set here; Inventory(3) then opens the bag that
		// leads to it.
		SetTab(EMainMenuName::Making, 1);
		Inventory(3);
	}
	else if (InRange(Kind, K::Rune_AddLevel, K::Rune_AddAwakenLevel))
	{
		Inventory(1);
	}
	else if (InRange(Kind, K::Soul_Equip, K::Soul_Upgrade))
	{
		Aide(0);
	}
	else if (Kind == K::Pet_Equip)
	{
		Aide(1);
	}
	else if (Kind == K::Raid_PlayTo)
	{
		Battle(1);
	}
	else if (Kind == K::PVPStage_PlayTo || Kind == K::Gold_PlayTo || Kind == K::WorldBoss_PlayTo)
	{
		Battle(2);
	}
	else if (Kind == K::Item_Buy)
	{
		Store(4);
	}
	else if (Kind == K::Summon_Weapon)
	{
		Summon(0);
	}
	else if (Kind == K::Summon_Accessory)
	{
		Summon(1);
	}
	else if (Kind == K::Summon_Soul)
	{
		Summon(2);
	}
	else if (Kind == K::Summon_Artifact)
	{
		Summon(3);
	}
	else if (Kind == K::Assignment_Finish)
	{
		Bar->Open_Assignment();
	}
	else if (Kind == K::MissionPass_Battle || Kind == K::MissionPass_Level)
	{
		SetTab(EMainMenuName::MissionPass, Kind == K::MissionPass_Battle ? 1 : 2);
		Bar->Open_MissionPass();
	}
	else if (Kind == K::Graphic_Option_Check)
	{
		SetTab(EMainMenuName::Option, 0);
		Bar->Open_Option();
	}
}

void UWS_QuestGuide::res_SetState()
{
	const UCtrl_GuideQuest* Ctrl = pCtrlGuideQuest.Get();
	if (!Ctrl)
	{
		return;
	}
	// The notice is cleared only for a quest in progress; a completed one keeps its pulse.
	if (Ctrl->GetQuestState() == EGuideQuestState::Progressing)
	{
		HideNotice();
	}
	UpdateData();
}

void UWS_QuestGuide::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	UCtrl_GuideQuest* Ctrl = pCtrlGuideQuest.Get();
	if (!Ctrl)
	{
		return;
	}
	UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	switch (Ctrl->GetQuestState())
	{
	case EGuideQuestState::Complete:
		// The phase advances 4 radians a second, so one pulse takes about 1.6 seconds.
		NoticeTime_ += 4.f * InDeltaTime;
		if (img_LargeNotice->IsVisible())
		{
			// The sine gives 0 to 0.6, and the 0.3 added below makes the alpha swing between 0.3
			// and 0.9, starting at 0.6.
			const float Pulse = float(double(std::sin(NoticeTime_)) * 0.3 + 0.3);
			img_LargeNotice->SetColorAndOpacity(FLinearColor(1.f, 1.f, 1.f, Pulse + 0.3f));
		}
		break;
	case EGuideQuestState::Progressing:
		// The refresh comes before the state may move on: the Complete branch does not rewrite the
		// texts, so the last step has to be on screen by now.
		if (!bShown_ || ShownInputsNow(*Ctrl) != Shown_)
		{
			UpdateData();
		}
		if (Player && Player->GuideQuest_IsComplete())
		{
			Ctrl->SetNextQuestState();
		}
		break;
	default:
		break;
	}
	// The state is read again because the switch may just have changed it, so the flipbook appears
	// in the same frame.
	const ESlateVisibility HitIt = Ctrl->GetQuestState() == EGuideQuestState::Complete ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed;
	if (FlipbookHitIt->GetVisibility() != HitIt)
	{
		FlipbookHitIt->SetVisibility(HitIt);
	}
}

// ---- UWS_SpeechBox --------------------------------------------------------------------------------

void UWS_SpeechBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(TextDesc, "TextDesc", false);
}

void UWS_SpeechBox::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	if (UQVPlayerDataManager* Player = UQVPlayerDataManager::Get())
	{
		// Handing over the pointer lets the player data reach this box without searching for it.
		Player->GuideQuest_SpeechBoxSet(this);
	}
}

// Even when shown, the box takes no clicks, so what lies beneath stays usable; collapsed, it takes
// no room in the layout.
void UWS_SpeechBox::SetSpeechBoxShown(bool bShown) { SetVisibility(bShown ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed); }
