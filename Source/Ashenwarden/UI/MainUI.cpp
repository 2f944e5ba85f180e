/*
 * Arranges the main battle screen for the kind of battle under way and hides buttons of contents
 * the player has not opened yet. NativeOnInitialized works out the stage's kind and passes it to
 * SetViewKind, which sets the visibility of the parts. NativeConstruct then lists the locked
 * contents in Lock_OpenContents and hides their buttons. Both later paths rely on that list:
 * SetViewKind keeps listed buttons hidden on a new layout, and Update_OpenContentsInfo strikes
 * contents off it when the player's level or occupation stage changes.
 */
#include "Ashenwarden/UI/MainUI.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Service/ChattingMgr.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Chatting/WS_ChattingA.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/MainMenu/Events/WS_BtnEvent.h"
#include "Ashenwarden/UI/MainMenu/Roulette/WS_BtnRoulette.h"
#include "Ashenwarden/UI/HUD/HUDWidgets.h"
#include "Ashenwarden/UI/Store/StoreButtons.h"
#include "Ashenwarden/UI/Store/WS_LimitedTimeProductList.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"
#include "Engine/Framework/GameInstance.h"

namespace
{
	constexpr ESlateVisibility Shown = ESlateVisibility::Visible;
	// Collapsed gives up the widget's layout space, which Hidden would keep.
	constexpr ESlateVisibility Gone = ESlateVisibility::Collapsed;

	ESlateVisibility ShownIf(bool bShow) { return bShow ? Shown : Gone; }

	bool IsContentOpen(EOpenContent Content)
	{
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		// Missing player data counts as open, so nothing is locked for want of the manager.
		return !PlayerData || PlayerData->IsOpenContents(Content, FString());
	}

	bool IsAnyOf(EBattleKind Kind, std::initializer_list<EBattleKind> Kinds)
	{
		for (EBattleKind K : Kinds)
		{
			if (K == Kind)
			{
				return true;
			}
		}
		return false;
	}
}

void UMainUI::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_InfoUp, "ws_InfoUp");
	B.Bind(ws_InfoViewB, "ws_InfoViewB");
	B.Bind(ws_BtnAchievement, "ws_BtnAchievement");
	B.Bind(ws_BtnMissionPass, "ws_BtnMissionPass");
	B.Bind(WS_BtnAchievementPoint, "WS_BtnAchievementPoint");
	B.Bind(ws_InfoChapter, "ws_InfoChapter");
	B.Bind(WS_AutoOccupation, "WS_AutoOccupation");
	B.Bind(ws_QuestGuide, "ws_QuestGuide");
	B.Bind(WS_SpeechBox, "WS_SpeechBox");
	B.Bind(ws_InfoViewBoss, "ws_InfoViewBoss");
	B.Bind(ws_GaugeGold, "ws_GaugeGold");
	B.Bind(WS_BtnRoulette, "WS_BtnRoulette");
	B.Bind(WS_BtnEvent, "WS_BtnEvent");
	B.Bind(ws_BtnExit, "ws_BtnExit");
	B.Bind(ws_AutoKey, "ws_AutoKey");
	B.Bind(ws_SkillHotKey, "ws_SkillHotKey");
	B.Bind(WS_BtnDamageLog, "WS_BtnDamageLog");
	B.Bind(WS_DropItemLog, "WS_DropItemLog");
	B.Bind(ws_ChattingA, "ws_ChattingA");
	B.Bind(ws_MainMenuC, "ws_MainMenuC");
	B.Bind(canvas_Middle, "canvas_Middle");
	B.Bind(Package_Event, "Package_Event");
	B.Bind(WS_BtnProduct_ADRemover, "WS_BtnProduct_ADRemover");
	B.Bind(WS_LimitedTimeProductList, "WS_LimitedTimeProductList");
	B.Bind(ws_UsingBuffL, "ws_UsingBuffL");
}

void UMainUI::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	UClientDataManager* ClientData = UClientDataManager::_Instance.Get();
	if (ClientData)
	{
		ClientData->SetMainUI(this);
		// Stage 0 means none is set yet, so the last played stage from the record fills in; a
		// stage already chosen is kept.
		if (ClientData->CurStageID_ == 0)
		{
			const FGameData* Record = UClientDataManager::GetGameData();
			ClientData->CurStageID_ = Record ? Record->ContentInfo_.LastPlayStageID : 0;
		}
	}
	const int32 StageID = ClientData ? ClientData->CurStageID_ : 0;
	UTableManager* Tables = UTableManager::_Instance.Get();
	const FStageRow* Row = Tables ? Tables->StageTable_FindOrAdd(StageID) : nullptr;
	EBattleKind Kind = EBattleKind::None;
	if (Row)
	{
		const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
		// The battle manager's answer takes precedence over the type in the table row, which
		// serves only when there is no manager.
		Kind = Stages ? Stages->GetBattleKind(Row->ID) : Row->StageType;
	}
	// This first pass runs before NativeConstruct has built the lock list, so it may show a locked
	// button; NativeConstruct hides it afterwards.
	SetViewKind(Kind);
	Package_Event->SetVisibility(Gone);
	UUICommonDef::SetMainUI(this);
}

void UMainUI::NativeConstruct()
{
	Super::NativeConstruct();
	// The same widget can be constructed more than once, and contents opened in the meantime must
	// not stay listed.
	Lock_OpenContents.Empty();
	const struct
	{
		EOpenContent Content;
		UWidget* Button;
	} Locks[] = {
		{EOpenContent::AchievementPass, WS_BtnAchievementPoint.Get()},
		{EOpenContent::MissionPass, ws_BtnMissionPass.Get()},
		{EOpenContent::Roulette, WS_BtnRoulette.Get()},
	};
	for (const auto& Lock : Locks)
	{
		if (!IsContentOpen(Lock.Content))
		{
			Lock_OpenContents.Add(Lock.Content);
			Lock.Button->SetVisibility(Gone);
		}
	}
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// With nothing locked there is nothing to wait for, so no events are bound.
	if (PlayerData && Lock_OpenContents.Num() > 0)
	{
		PlayerData->OnOccupationStageChanged.AddUObject(this, &UMainUI::Update_OpenContentsInfo);
		// The roulette opens with the summons, at a player level.
		PlayerData->OnLevelChanged.AddUObject(this, &UMainUI::Update_OpenContentsInfo);
	}
}

void UMainUI::NativeDestruct()
{
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		// Pairs with the bindings in NativeConstruct; without it a second construction would bind
		// the same handler twice.
		PlayerData->OnOccupationStageChanged.RemoveAll(this);
		PlayerData->OnLevelChanged.RemoveAll(this);
	}
	Super::NativeDestruct();
}

void UMainUI::SetViewKind(EBattleKind Kind)
{
	using K = EBattleKind;
	const bool bFull = IsFullLayout(Kind);
	// Kept for Update_OpenContentsInfo, which runs from events that do not carry the battle kind.
	bFullLayout_ = bFull;

	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->SetWS_LimitedTimeProductList(WS_LimitedTimeProductList.Get());
	}
	const UClientDataManager* ClientData = UClientDataManager::_Instance.Get();
	WS_BtnEvent->SetVisibility(ShownIf(ClientData && ClientData->GetEventIDs_ActivityEvents().Num() > 0));
	ws_InfoViewB->bLockIcon = !IsAnyOf(Kind, {K::StoryStage, K::RaidStage, K::OccupationWar});

	// This loop takes no account of locks and would show the pass and roulette buttons, so the
	// lock checks must stay below it.
	for (UWidget* Widget : {static_cast<UWidget*>(ws_BtnAchievement.Get()), static_cast<UWidget*>(WS_BtnAchievementPoint.Get()),
			 static_cast<UWidget*>(ws_BtnMissionPass.Get()), static_cast<UWidget*>(ws_InfoChapter.Get()),
			 static_cast<UWidget*>(ws_QuestGuide.Get()), static_cast<UWidget*>(ws_UsingBuffL.Get()),
			 static_cast<UWidget*>(WS_LimitedTimeProductList.Get()), static_cast<UWidget*>(WS_BtnRoulette.Get())})
	{
		Widget->SetVisibility(ShownIf(bFull));
	}
	WS_DropItemLog->SetVisibility(ShownIf(Kind == K::StoryStage));
	ws_GaugeGold->SetVisibility(Gone);
	WS_BtnDamageLog->SetVisibility(ShownIf(!bFull));
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// Without player data the ad remover counts as not owned, and its offer shows in the full
	// layout.
	const bool bRemoveAd = PlayerData && PlayerData->Money_IsRemoveAd();
	WS_BtnProduct_ADRemover->SetVisibility(ShownIf(!bRemoveAd && bFull));

	// A locked content's button stays hidden in every layout.
	if (Lock_OpenContents.Contains(EOpenContent::MissionPass))
	{
		ws_BtnMissionPass->SetVisibility(Gone);
	}
	if (Lock_OpenContents.Contains(EOpenContent::AchievementPass))
	{
		WS_BtnAchievementPoint->SetVisibility(Gone);
	}
	if (Lock_OpenContents.Contains(EOpenContent::Roulette))
	{
		WS_BtnRoulette->SetVisibility(Gone);
	}

	WS_AutoOccupation->SetVisibility(
		ShownIf(IsAnyOf(Kind, {K::StoryStage, K::RaidStage, K::Pvp, K::Advancement, K::OccupationWar, K::AwakenStage})));
	// HitTestInvisible draws the boss panel but lets taps through to what lies behind it.
	ws_InfoViewBoss->SetVisibility(
		IsAnyOf(Kind, {K::RaidStage, K::DefenceStage, K::GoldStage, K::WorldBoss, K::OccupationWar, K::AwakenStage})
			? ESlateVisibility::HitTestInvisible
			: Gone);

	ws_SkillHotKey->bLockEmptySlotClick = false;
	ws_SkillHotKey->SetTabCursor(-1, true);

	const bool bChatOpen = IsContentOpen(EOpenContent::Chatting);
	if (bChatOpen)
	{
		UChattingMgr* Chat = UChattingMgr::_Instance.Get();
		const FGameData* Record = UClientDataManager::GetGameData();
		// SetViewKind runs again for a new layout, so the connection test keeps it from connecting
		// a chat that is already up.
		if (Chat && Record && !Chat->IsConnect())
		{
			Chat->Chat_Connect(Record->ChatInfo_.MainChatIP);
		}
	}
	ws_ChattingA->SetVisibility(ShownIf(bChatOpen));
	ws_MainMenuC->SetVisibility(ShownIf(bFull));
	// Every kind but the story stage gets the exit button, None included.
	ws_BtnExit->SetVisibility(ShownIf(Kind != K::StoryStage));
}

void UMainUI::Update_OpenContentsInfo()
{
	// Each pass and the roulette show their button as soon as they open (the roulette too: it would
	// otherwise stay hidden until the screen is constructed again), in the layout that shows them: a
	// content opened inside a dungeon waits for the story's layout, which SetViewKind lays out again.
	const struct
	{
		EOpenContent Content;
		UWidget* Button;
	} Locks[] = {
		{EOpenContent::AchievementPass, WS_BtnAchievementPoint.Get()},
		{EOpenContent::MissionPass, ws_BtnMissionPass.Get()},
		{EOpenContent::Roulette, WS_BtnRoulette.Get()},
	};
	for (const auto& Lock : Locks)
	{
		// The events stay bound until NativeDestruct, so this also ends calls that come after the
		// last content has opened.
		if (Lock_OpenContents.Num() == 0)
		{
			return;
		}
		// Both tests are needed: a content that was never locked keeps the visibility SetViewKind
		// gave it.
		if (Lock_OpenContents.Contains(Lock.Content) && IsContentOpen(Lock.Content))
		{
			// Once off the list, the content is no longer held back by SetViewKind. Opened outside
			// the full layout, its button stays collapsed now and appears with the next full one.
			Lock_OpenContents.Remove(Lock.Content);
			Lock.Button->SetVisibility(ShownIf(bFullLayout_));
		}
	}
}

void UMainUI::UpdateData()
{
	ws_SkillHotKey->UpdateData();
}

void UMainUI::ViewChattingWindow(int32 Value)
{
	// Zero collapses the middle canvas; any other value, negative ones included, shows it.
	canvas_Middle->SetVisibility(Value == 0 ? Gone : Shown);
}

UWS_InfoViewBoss* UMainUI::GetInfoViewBoss() const
{
	return ws_InfoViewBoss.Get();
}
