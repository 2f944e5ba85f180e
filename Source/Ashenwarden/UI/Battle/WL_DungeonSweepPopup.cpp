/*
 * Turns a battle kind into a ticket and a stage, lets the player choose a count, and sends that
 * count to the server as one sweep request. SetData must run first, since the clear test, the
 * ticket count and the request read the kind, ticket and stage it stores. Steps, the max button
 * and typed text go through Check_ChangeCount, which alone decides whether the count moved and so
 * whether UpdateData redraws. Holding minus or plus runs one shared timer, PressHandler, which a
 * release, a limit or a new press clears.
 */
#include "Ashenwarden/UI/Battle/WL_DungeonSweepPopup.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Framework/World.h"

namespace
{
	constexpr int32 GoldStageID = 400000;
	constexpr int32 WorldBossStageID = 200000;
}

// OutStageID is zeroed before the switch, so the raid, defence and awaken kinds return 0 and
// SetData keeps the caller's stage. On false the content and ticket are left untouched, so a
// caller has to initialise them itself.
bool UWL_DungeonSweepPopup::GetSweepContent(EBattleKind Kind, EOpenContent& OutContent, EMoneyKind& OutTicket, int32& OutStageID)
{
	OutStageID = 0;
	switch (Kind)
	{
	case EBattleKind::RaidChapter:
	case EBattleKind::RaidStage: OutContent = EOpenContent::Content_Raid; OutTicket = EMoneyKind::TICKET_RAID_DUNGEON; return true;
	case EBattleKind::DefenceStage: OutContent = EOpenContent::Content_Defense; OutTicket = EMoneyKind::TICKET_DEFENSE_DUNGEON; return true;
	case EBattleKind::GoldStage:
		OutContent = EOpenContent::Content_GoldDungeon;
		OutTicket = EMoneyKind::TICKET_GOLD_DUNGEON;
		OutStageID = GoldStageID;
		return true;
	case EBattleKind::WorldBoss:
		OutContent = EOpenContent::Content_DragonRaid;
		OutTicket = EMoneyKind::TICKET_DRAGON_RAID;
		OutStageID = WorldBossStageID;
		return true;
	case EBattleKind::AwakenStage: OutContent = EOpenContent::Content_AwakenStage; OutTicket = EMoneyKind::TICKET_AWAKEN_DUNGEON; return true;
	default: return false;
	}
}

void UWL_DungeonSweepPopup::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_Close, "btn_Close");
	B.Bind(btn_Back, "btn_Back");
	B.Bind(btn_Sub, "btn_Sub");
	B.Bind(btn_Add, "btn_Add");
	B.Bind(WS_BtnTypeA_Max, "WS_BtnTypeA_Max");
	B.Bind(btn_Sweep, "btn_Sweep");
	B.Bind(txt_DungeonName, "txt_DungeonName");
	B.Bind(txt_Count, "txt_Count");
	B.Bind(Edittxt_Count, "Edittxt_Count");
	B.Bind(WS_RewardItem, "WS_RewardItem");
}

void UWL_DungeonSweepPopup::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	Tween_Appear();
}

void UWL_DungeonSweepPopup::NativeConstruct()
{
	Super::NativeConstruct();
	btn_Close->OnReleased.AddUObject(this, &UWL_DungeonSweepPopup::PlaySound_ButtonClick);
	btn_Back->OnReleased.AddUObject(this, &UWL_DungeonSweepPopup::PlaySound_ButtonClick);
	for (UButton* Button : {btn_Sub.Get(), btn_Add.Get()})
	{
		// Minus and plus act on press, through the timer, and not on click; the release handler is
		// what ends the repeat.
		Button->OnReleased.AddUObject(this, &UWL_DungeonSweepPopup::PlaySound_ButtonClick);
		Button->OnReleased.AddUObject(this, &UWL_DungeonSweepPopup::Btn_Release);
	}
	btn_Sub->OnPressed.AddUObject(this, &UWL_DungeonSweepPopup::BtnSub_Press);
	btn_Add->OnPressed.AddUObject(this, &UWL_DungeonSweepPopup::BtnAdd_Press);
	btn_Back->OnClicked.AddUObject(this, &UWL_DungeonSweepPopup::BtnClose_Clicked);
	btn_Close->OnClicked.AddUObject(this, &UWL_DungeonSweepPopup::BtnClose_Clicked);
	WS_BtnTypeA_Max->OnClickDelegate.BindUObject(this, &UWL_DungeonSweepPopup::BtnMax_Clicked);
	btn_Sweep->OnClickDelegate.BindUObject(this, &UWL_DungeonSweepPopup::BtnSweep_Clicked);
	Edittxt_Count->OnTextChanged.AddUObject(this, &UWL_DungeonSweepPopup::OnEditableTextChangedEvent);
}

// Missing player data and a failed money lookup both read as 0 tickets, which keeps the sweep
// button from sending.
int32 UWL_DungeonSweepPopup::TicketsHeld() const
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	QVUnitCount Held;
	return PlayerData && PlayerData->Money_GetCount(Held, MoneyKind) ? Held.ToInt32() : 0;
}

// An unsupported kind closes the popup before any member changes. A fixed stage wins over the
// passed one: GoldStage with Stage 7 stores 400000, while RaidStage with 7 stores 7.
void UWL_DungeonSweepPopup::SetData(EBattleKind Kind, int32 Stage)
{
	EOpenContent Content = EOpenContent::None;
	EMoneyKind Ticket = EMoneyKind::None;
	int32 FixedStage = 0;
	if (Kind == EBattleKind::None || !GetSweepContent(Kind, Content, Ticket, FixedStage))
	{
		Close(true);
		return;
	}
	BattleKind = Kind;
	OpenContent = Content;
	MoneyKind = Ticket;
	StageID = FixedStage != 0 ? FixedStage : Stage;
	// One ticket is enough to start at 1; with none the count starts at 0 and BtnSweep_Clicked
	// returns at its first check.
	WantCount = TicketsHeld() > 0 ? 1 : 0;
	Update_StaticData();
	UpdateData();
}

// Draws what depends only on the kind, so SetData calls it once and count changes go through
// UpdateData alone.
void UWL_DungeonSweepPopup::Update_StaticData()
{
	txt_DungeonName->SetText(UStringMgr::GetString_BattleKind(BattleKind));
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const int32 TicketItem = Tables ? Tables->MoneyTable_GetItemID(MoneyKind) : 0;
	WS_RewardItem->SetItemID(FItemCount(TicketItem, QVUnitCount(0)), 0);
}

int32 UWL_DungeonSweepPopup::ClampCount(int32 Wanted, const QVUnitCount& Held)
{
	// The comparison is made in QVUnitCount, so Held is converted to int32 only when it is below
	// Wanted and therefore fits. Wanted 5 with 3 held gives 3.
	if (Held < QVUnitCount(Wanted))
	{
		Wanted = Held.ToInt32();
	}
	return Wanted > 0 ? Wanted : 0;
}

// The result may be negative or far above the tickets held; Check_ChangeCount clamps it
// afterwards.
int32 UWL_DungeonSweepPopup::ParseTypedCount(const FString& Text)
{
	QVUnitInt Typed;
	Typed.StringToNum(Text);
	return Typed.GetInt32();
}

// Stores the clamped count and reports whether it differs from the old one. With 3 held and a
// count of 3, asking for 4 stores 3 again and returns false, which is how Step notices a limit.
bool UWL_DungeonSweepPopup::Check_ChangeCount(int32 Wanted)
{
	const int32 Before = WantCount;
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	QVUnitCount Held;
	if (PlayerData)
	{
		PlayerData->Money_GetCount(Held, MoneyKind);
	}
	WantCount = ClampCount(Wanted, Held);
	return WantCount != Before;
}

void UWL_DungeonSweepPopup::UpdateData()
{
	Super::UpdateData();
	const int32 Held = TicketsHeld();
	// Tickets may have gone down since the count was chosen, so it is lowered again before it is
	// drawn.
	if (Held < WantCount)
	{
		WantCount = Held;
	}
	if (WantCount < 0)
	{
		WantCount = 0;
	}
	txt_Count->SetText(FText::Format(UStringMgr::GetStringFormats(TEXT("{0}/{1}")), WantCount, Held));
	// If this write raises OnTextChanged, the handler parses the number just stored, finds no
	// change and does not redraw, so the two cannot call each other endlessly. A grouping comma,
	// as in 1,234, is skipped when the text is read back.
	Edittxt_Count->SetText(FText::AsNumber(WantCount));
}

void UWL_DungeonSweepPopup::PlaySound_ButtonClick()
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->PlaySound_BtnClick();
	}
}

void UWL_DungeonSweepPopup::StartRepeat(int32 Direction)
{
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	FTimerManager& Timers = World->GetTimerManager();
	// Both directions share the handle, so a running repeat is dropped before the new one starts
	// and the two never step against each other.
	if (Timers.IsTimerActive(PressHandler))
	{
		Timers.ClearTimer(PressHandler);
	}
	PressBtn_AccTime = 0.f;
	// The timer belongs to the world and may outlast the popup, so the callback holds a weak
	// pointer and does nothing once the popup is gone.
	TWeakObjectPtr<UWL_DungeonSweepPopup> Weak(this);
	Timers.SetTimer(PressHandler, [Weak, Direction]() {
		if (UWL_DungeonSweepPopup* Self = Weak.Get())
		{
			Self->Step(Direction, 1);
		}
	}, PressBtnDelay, true, 0.f);
}

void UWL_DungeonSweepPopup::BtnSub_Press() { StartRepeat(-1); }
void UWL_DungeonSweepPopup::BtnAdd_Press() { StartRepeat(1); }
void UWL_DungeonSweepPopup::BtnAdd_Clicked(int32 Phase) { Step(1, Phase); }
void UWL_DungeonSweepPopup::BtnSub_Clicked(int32 Phase) { Step(-1, Phase); }

// Phase 1 is the slow repeat, which adds up holding time; phase 2 is the fast one, which skips
// that block and keeps its pace until a limit or a release.
void UWL_DungeonSweepPopup::Step(int32 Direction, int32 Phase)
{
	UWorld* World = GetWorld();
	FTimerManager* Timers = World ? &World->GetTimerManager() : nullptr;
	const bool bChanged = Check_ChangeCount(WantCount + Direction);
	if (bChanged)
	{
		UpdateData();
		if (Phase == 1 && Timers && Timers->IsTimerActive(PressHandler))
		{
			// Each slow step adds the time elapsed in the current period, about 0.1 s at the
			// default delay, so the 2.0 s threshold is passed after roughly twenty steps.
			PressBtn_AccTime += Timers->GetTimerElapsed(PressHandler);
			if (PressBtn_AccTime > PressBtn_AccCoolTime)
			{
				Timers->ClearTimer(PressHandler);
				TWeakObjectPtr<UWL_DungeonSweepPopup> Weak(this);
				// The first delay equals the fast period, so the switch adds no extra step of its
				// own.
				Timers->SetTimer(PressHandler, [Weak, Direction]() {
					if (UWL_DungeonSweepPopup* Self = Weak.Get())
					{
						Self->Step(Direction, 2);
					}
				}, PressBtnDelay_V2, true, PressBtnDelay_V2);
			}
		}
	}
	else if (Timers && Timers->IsTimerActive(PressHandler))
	{
		// An unchanged count means a limit was hit. With 3 held, the steps go 1, 2, 3, and the
		// next one asks for 4, changes nothing and stops the timer although the button is still
		// down.
		PressBtn_AccTime = 0.f;
		Timers->ClearTimer(PressHandler);
	}
}

void UWL_DungeonSweepPopup::StopRepeat()
{
	UWorld* World = GetWorld();
	if (World && World->GetTimerManager().IsTimerActive(PressHandler))
	{
		PressBtn_AccTime = 0.f;
		World->GetTimerManager().ClearTimer(PressHandler);
	}
}

void UWL_DungeonSweepPopup::Btn_Release() { StopRepeat(); }

void UWL_DungeonSweepPopup::BtnClose_Clicked() { Tween_Disappear(); }

void UWL_DungeonSweepPopup::BtnMax_Clicked(int32 Index)
{
	if (Check_ChangeCount(TicketsHeld()))
	{
		UpdateData();
	}
}

void UWL_DungeonSweepPopup::OnEditableTextChangedEvent(const FText& Text)
{
	if (Check_ChangeCount(ParseTypedCount(Text.ToString())))
	{
		UpdateData();
	}
}

// Raid stages count as cleared up to the last victory: with 120 recorded, 115 passes and 121 does
// not. The other kinds test their own record's ClearGrade for at least 1 and do not look at
// StageID.
bool UWL_DungeonSweepPopup::IsCleared() const
{
	const FGameData* Record = UClientDataManager::GetGameData();
	if (!Record)
	{
		return false;
	}
	const FContentInfo& Info = Record->ContentInfo_;
	switch (BattleKind)
	{
	case EBattleKind::RaidChapter:
	case EBattleKind::RaidStage: return Info.LastVictoryRaidStageID >= StageID;
	case EBattleKind::DefenceStage: return Info.DefenceDungeonInfo.ClearGrade >= 1;
	case EBattleKind::GoldStage: return Info.GoldDungeonInfo.ClearGrade >= 1;
	case EBattleKind::WorldBoss: return Info.DragonRaidInfo.ClearGrade >= 1;
	case EBattleKind::AwakenStage: return Info.AwakenStageInfo.ClearGrade >= 1;
	default: return false;
	}
}

void UWL_DungeonSweepPopup::BtnSweep_Clicked(int32 Index)
{
	if (WantCount < 1)
	{
		return;
	}
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!PlayerData || !PlayerData->IsOpenContents(OpenContent, FString()))
	{
		return;
	}
	// Tickets are read afresh at the press. If fewer are left than WantCount, nothing is sent and
	// the count is not lowered here.
	const int32 Held = TicketsHeld();
	if (Held < 1 || Held < WantCount || !IsCleared() || StageID == 0)
	{
		return;
	}
	UUIManager* UI = UUIManager::_Instance.Get();
	UServerMgr* Server = UServerMgr::_Instance.Get();
	// The server is checked before the wait lock opens, because only resp_DungeonSweep closes that
	// lock here; returning after opening it would leave it up.
	if (!Server)
	{
		return;
	}
	if (UI)
	{
		UI->OpenWaitLock(this);
	}
	Server->send_DungeonSweep(StageID, WantCount, FServerResponseDelegate::CreateUObject(this, &UWL_DungeonSweepPopup::resp_DungeonSweep));
}

void UWL_DungeonSweepPopup::resp_DungeonSweep(int32 Result, const TSharedPtr<FJsonObject>& Answer)
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->CloseWaitLock(this);
	}
	// The opener's refresh runs after the lock is gone and before the shrink starts, so it does
	// not wait for the closing animation.
	OnSweepComplete.ExecuteIfBound();
	Tween_Disappear();
}

FString UWL_DungeonSweepPopup::DescribeForDump() const
{
	return FString::Printf("sweep %s stage %d count %d of %d", *EnumToString(BattleKind), StageID, WantCount, TicketsHeld());
}
