/*
 * Runs a summon from price check to last revealed cell, driven by two state variables:
 * ServerState_ tracks the request and SummonState_ tracks the reveal. Start_Summon fixes the run's
 * settings, MakeWidget lays out the cells and SendSummon sends the request. resp_Summon settles
 * the request, while resp_Summon2 hands the results to the family controller and starts the timer.
 * From then on ActionRun_Summon steps the reveal through SetWidget, waits out the auto pause and
 * starts the next run. ApplyEnableRule has to follow a change of either state, because it alone
 * derives the button lock from them.
 */
#include "Ashenwarden/UI/Summon/WL_SummonEquip.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/SummonTables.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Def_Summon.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonAccessory.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonArtifact.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonBelt.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonClass.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonGlove.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonPrize.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonSoul.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonWeapon.h"
#include "Ashenwarden/UI/Kit/KitButtonTypes.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Kit/WS_CheckBar.h"
#include "Ashenwarden/UI/Kit/WS_RSlot.h"
#include "Ashenwarden/UI/Summon/WS_ObjectRBox.h"
#include "Ashenwarden/UI/UIManager.h"

void UWL_SummonEquip::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(vbox_Middle, "vbox_Middle");
	B.Bind(btn_Close, "btn_Close");
	B.Bind(ws_Check_AutoSummon, "ws_Check_AutoSummon");
	B.Bind(ws_Check_FastSummon, "ws_Check_FastSummon");
	B.Bind(ws_BtnTypeB_1, "ws_BtnTypeB_1");
	B.Bind(ws_BtnTypeB_2, "ws_BtnTypeB_2");
	B.Bind(ws_BtnTypeB_3, "ws_BtnTypeB_3");
}

void UWL_SummonEquip::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Buttons are filled in this order, so the first paid kind lands on ws_BtnTypeB_1. The list
	// can only be built once the bindings have been filled.
	SummonBtn_List = {ws_BtnTypeB_1, ws_BtnTypeB_2, ws_BtnTypeB_3};
	btn_Close->OnClickDelegate.BindUObject(this, &UWL_SummonEquip::CloseButton_Clicked);
	vbox_Middle->ClearChildren();
	ArrayRBox_.Reset();
	SummonState_ = ESummonState::None;
	ServerState_ = EServerState::None;
	LastMakeWidgetCount_ = 0;
	ws_Check_FastSummon->OnCheckedDelegate.BindUObject(this, &UWL_SummonEquip::FastButton_Clicked);
	ws_Check_AutoSummon->OnCheckedDelegate.BindUObject(this, &UWL_SummonEquip::AutoButton_Clicked);
}

void UWL_SummonEquip::NativeConstruct()
{
	Super::NativeConstruct();
	ws_Check_FastSummon->SetText(FText::Format(UStringMgr::GetStringShort(TEXT("SummonSpeed")), 5));
}

// The lock is applied last, so buttons that have just been refilled still follow the state of a
// run in progress.
void UWL_SummonEquip::UpdateData()
{
	Update_FixedData();
	ApplyEnableRule();
}

void UWL_SummonEquip::OnClose()
{
	// The timer goes first, because a later call would reveal into cells that are released below.
	AwKit::ClearTimer(this, TimerHandle_);
	TimerHandle_.Invalidate();
	ReleaseRows();
	ArrayRBox_.Reset();
	// A count of 0 makes the next MakeWidget build a new grid. With the old count kept, a summon
	// of the same size would find the layout unchanged and run with no cells.
	LastMakeWidgetCount_ = 0;
}

void UWL_SummonEquip::ReleaseRows()
{
	// Mends a pile-up: rows the grid lets go would otherwise live on as long as the level.
	for (UWidget* Child : vbox_Middle->GetAllChildren())
	{
		if (UWS_RSlot* Row = Cast<UWS_RSlot>(Child))
		{
			// The cells belong to the UI manager's pool, so they are taken out of the row before
			// the row is given up to garbage collection.
			Row->ClearSlots();
			Row->RemoveFromParent();
			Row->MarkAsGarbage();
		}
	}
	vbox_Middle->ClearChildren();
}

void UWL_SummonEquip::SetSummonData(UData_SummonPrize* Data)
{
	Data_SummPrize_ = Data;
	if (Data)
	{
		SummonItemKind_ = Data->Select_SummonItemKind_;
		UpdateData();
	}
}

// Copies the record's switches to the check bars and deals its paid kinds out to the buttons.
// Without a record the buttons stay as they are.
void UWL_SummonEquip::Update_FixedData()
{
	UData_SummonPrize* Data = Data_SummPrize_.Get();
	if (!Data)
	{
		return;
	}
	ws_Check_FastSummon->SetData(Data->GetFlag_FastSummon());
	ws_Check_AutoSummon->SetData(Data->GetFlag_AutoSummon());
	for (UWS_BtnTypeB* Button : SummonBtn_List)
	{
		// All buttons are hidden first, so a family with fewer paid kinds leaves no button from
		// the previous one showing.
		Button->SetVisibility(ESlateVisibility::Hidden);
	}
	const FText Label = UStringMgr::GetStringShort(TEXT("NTimesSummon"));
	const UTableManager* Tables = UTableManager::_Instance.Get();
	int32 Index = 0;
	for (ESummonKind Kind : Data->SummonKinds_)
	{
		const FSummonInfoRow* Row = Tables ? Tables->Summon_Find(Kind) : nullptr;
		// Skipped kinds do not use up a button: for an ad kind followed by two paid ones, the paid
		// kinds take buttons 0 and 1 and the third stays hidden. Paid kinds beyond the last button
		// are dropped.
		if (UData_SummonPrize::IsAdSummonType(Kind) || !Row || Index >= SummonBtn_List.Num())
		{
			continue;
		}
		UWS_BtnTypeB* Button = SummonBtn_List[Index];
		Button->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		Button->SetData(Index, FText::Format(Label, Row->Count), int64(Row->Price), Row->MoneyKind, 0);
		// The kind travels with the binding, so the click handler needs no lookup from button
		// index to kind.
		Button->OnClickDelegate.BindUObject(this, &UWL_SummonEquip::SummonButton_Clicked, Kind);
		Button->SelectColor = EMenuColor::SkyBlue;
		Button->SetDefaultColor(true);
		Button->OnRemainCoolTimeDelegate.Unbind();
		Button->SetCurrentCoin(false);
		++Index;
	}
}

// Locks the re-summon buttons and the close button together while an answer is awaited or cells
// are being revealed. During the auto pause and after the end they are usable.
void UWL_SummonEquip::ApplyEnableRule()
{
	const bool bEnabled = SummonState_ != ESummonState::Start && ServerState_ != EServerState::WaitingRecv;
	for (UWS_BtnTypeB* Button : SummonBtn_List)
	{
		Button->SetIsEnabled(bEnabled);
	}
	btn_Close->SetIsEnabled(bEnabled);
}

// Picks the controller that holds a family's results, along with two layout facts: whether its
// cells show stars and how many cells to reserve for bonus items. Both outputs get their defaults
// before the first return, so they are set even when the result is null. Soul turns the stars off
// and Artifact reserves no bonus cells.
UCtrl_Def_Summon* UWL_SummonEquip::FindFamilyController(ESummonItemKind Kind, bool& bOutStars, int32& OutBonusSlots)
{
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	bOutStars = true;
	OutBonusSlots = BonusCells;
	if (!Client)
	{
		return nullptr;
	}
	switch (Kind)
	{
	case ESummonItemKind::Weapon: return Client->CtrlSummonWeapon.Get();
	case ESummonItemKind::Accessory: return Client->CtrlSummonAccessory.Get();
	case ESummonItemKind::Class: return Client->CtrlSummonArmor.Get();
	case ESummonItemKind::Soul: bOutStars = false; return Client->CtrlSummonSoul.Get();
	case ESummonItemKind::Artifact: OutBonusSlots = 0; return Client->CtrlSummonArtifact.Get();
	case ESummonItemKind::Glove: return Client->CtrlSummonGlove.Get();
	case ESummonItemKind::Belt: return Client->CtrlSummonBelt.Get();
	default: return nullptr;
	}
}

void UWL_SummonEquip::Start_Summon(ESummonItemKind ItemKind, ESummonKind Kind)
{
	// One request at a time: a second start while an answer is pending would overwrite the kind,
	// row and counters that the answer is applied with.
	if (ServerState_ == EServerState::WaitingRecv)
	{
		return;
	}
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FSummonInfoRow* Row = Tables ? Tables->Summon_Find(Kind) : nullptr;
	if (!Row)
	{
		return;
	}
	bool bStars = true;
	int32 Bonus = BonusCells;
	UCtrl_Def_Summon* Family = FindFamilyController(ItemKind, bStars, Bonus);
	if (!Family)
	{
		// The roulette and unknown families have no result screen.
		UE_LOG(LogAshenwarden, Warning, TEXT("Summon screen: no results for the family %d"), int32(ItemKind));
		return;
	}
	if (UData_SummonPrize* Data = Data_SummPrize_.Get())
	{
		// The speed is copied for the whole run, so a change of the fast switch only counts from
		// the next start. An ad summon never repeats by itself, whatever the auto switch says.
		SummonFast_ = Data->GetFlag_FastSummon();
		SummonAuto_ = Data->GetFlag_AutoSummon() && !UData_SummonPrize::IsAdSummonType(Kind);
		if (Data->TrySummon(Kind) != ECommonErrCode::Success)
		{
			return;
		}
	}
	// The row must be stored before MakeWidget, which does nothing without it.
	SummonInfoRow_ = Row;
	SummonItemKind_ = ItemKind;
	SummonKind_ = Kind;
	// The screen keeps the first family's controller; the stars follow the family of every run.
	if (!CtrlSummon_)
	{
		CtrlSummon_ = Family;
	}
	bGradeStarView_ = bStars;
	RevealTick_ = 0;
	// An 11-piece summon gets 11 result cells; 300 pieces exceed CollectionPieces (299) and get 24
	// cells with counts instead. A negative table count becomes 0.
	ResultCount_ = Row->Count > CollectionPieces ? CollectionCells : FMath::Max(Row->Count, 0);
	RevealIndex_ = 0;
	BonusSlots_ = Bonus;
	bShowBonus_ = Bonus > 0 ? 1 : 0;
	// The reserved bonus cells are part of the layout, so 11 results with 2 bonus cells ask for 13
	// slots. The star setting has to be in place by now, since MakeWidget passes it to the cells.
	MakeWidget(ResultCount_ + BonusSlots_);
	SendSummon(ItemKind, Kind);
}

// Builds the grid only when the slot count differs from the last one, and otherwise reuses the
// cells. Either way the cells end up collapsed, with the star setting of this run, ready for
// SetWidget to show them one by one.
void UWL_SummonEquip::MakeWidget(int32 SlotCount)
{
	if (!SummonInfoRow_)
	{
		return;
	}
	UUIManager* UI = UUIManager::_Instance.Get();
	if (SlotCount != LastMakeWidgetCount_ && UI)
	{
		LastMakeWidgetCount_ = SlotCount;
		ArrayRBox_.Reset();
		ReleaseRows();
		SlotsPerRow_ = SlotCount > 50 ? 9 : 5;
		// Rounds up to whole rows: 13 slots at 5 a row give (13 + 4) / 5 = 3 rows and 15 cells,
		// two more than asked for. For 24 + 2 = 26 slots it is 6 rows and 30 cells.
		const int32 Rows = (SlotCount + SlotsPerRow_ - 1) / SlotsPerRow_;
		const int32 RowKind = SlotCount == 1 ? 1 : (SlotsPerRow_ == 5 ? 2 : 3);
		for (int32 r = 0; r < Rows; ++r)
		{
			UWS_RSlot* Row = UI->Summon_RSlot_FindOrAdd(RowKind, r);
			if (!Row)
			{
				continue;
			}
			vbox_Middle->AddChild(Row);
			for (int32 c = 0; c < SlotsPerRow_; ++c)
			{
				// The pool index runs on across rows, so row 2, column 3 of a 5-wide grid is cell
				// 13. ArrayRBox_ keeps the same order, which is the order of the reveal.
				UWS_ObjectRBox* Box = UI->Summon_ObjectRBox_FindOrAdd(r * SlotsPerRow_ + c);
				if (!Box)
				{
					continue;
				}
				ArrayRBox_.Add(Box);
				Row->AddWidget(Box);
			}
		}
	}
	for (UWS_ObjectRBox* Box : ArrayRBox_)
	{
		Box->SetGradeStarView(bGradeStarView_);
		Box->SetVisibility(ESlateVisibility::Collapsed);
	}
}

bool UWL_SummonEquip::SendSummon(ESummonItemKind ItemKind, ESummonKind Kind)
{
	// Waiting is set before the call, so an answer delivered during the send is not overwritten by
	// it afterwards.
	ServerState_ = EServerState::WaitingRecv;
	ApplyEnableRule();
	UServerMgr* Server = UServerMgr::_Instance.Get();
	if (Server && Server->send_Summon(ItemKind, Kind, FServerResponseDelegate::CreateUObject(this, &UWL_SummonEquip::resp_Summon)))
	{
		return true;
	}
	// Nothing went out, so no answer will come: the screen must not wait for one.
	UE_LOG(LogAshenwarden, Warning, TEXT("Summon screen: the summon %s was not sent"), *EnumToString(Kind));
	ServerState_ = EServerState::ResultError;
	ApplyEnableRule();
	return false;
}

// Only settles the request, with 0 as success. The results arrive through resp_Summon2, which
// starts the reveal.
void UWL_SummonEquip::resp_Summon(int32 Result, const TSharedPtr<FJsonObject>& /*Payload*/)
{
	ServerState_ = Result == 0 ? EServerState::ResultSuccess : EServerState::ResultError;
	ApplyEnableRule();
}

void UWL_SummonEquip::resp_SummonFail()
{
	ServerState_ = EServerState::ResultError;
	ApplyEnableRule();
}

// Applies an answer in a fixed order: the controller is reset, then given the bonus money and
// results, and only then does the reveal start, because SetWidget reads from that controller.
// Bonus counts go to the player data under the run's family, with the array position as their
// index. Without a controller nothing is applied.
void UWL_SummonEquip::resp_Summon2(const TMap<int32, int64>& BonusMoney, const TArray<int32>& BonusItemCounts,
	const TArray<int32>& BonusSummonCounts, const TMap<int32, int32>& Results)
{
	UCtrl_Def_Summon* Family = CtrlSummon_.Get();
	if (!Family)
	{
		return;
	}
	Family->resp_Reset();
	if (BonusMoney.Num() > 0)
	{
		Family->resp_SetBonusMoney(BonusMoney);
	}
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		for (int32 i = 0; i < BonusItemCounts.Num(); ++i)
		{
			PlayerData->Summon_SetBonusItemCount(SummonItemKind_, i, BonusItemCounts[i]);
		}
		for (int32 i = 0; i < BonusSummonCounts.Num(); ++i)
		{
			PlayerData->Summon_SetBonusCount(SummonItemKind_, i, BonusSummonCounts[i]);
		}
	}
	if (Results.Num() > 0)
	{
		// The controller gets the true number of pieces, not the number of cells: for 300 pieces
		// it is told 300, although ResultCount_ is 24.
		Family->resp_MakeSummonEquip(Results, SummonInfoRow_ ? SummonInfoRow_->Count : 0);
	}
	ActionStart_Summon();
}

void UWL_SummonEquip::ActionStart_Summon()
{
	SummonState_ = ESummonState::Start;
	if (FTimerManager* Timers = AwKit::TimerManagerOf(this))
	{
		Timers->SetTimer(TimerHandle_, this, &UWL_SummonEquip::ActionRun_Summon, RevealPeriod, true, 0.f);
	}
}

// One timer call. Start reveals or counts towards the next reveal, Auto counts the pause down, and
// the other states fall through to the code at the end, so the timer keeps driving the flashes
// after the last cell. The timer is stopped in OnClose, not here.
void UWL_SummonEquip::ActionRun_Summon()
{
	if (SummonState_ == ESummonState::Start)
	{
		bool bRevealed = true;
		bool bTried = true;
		if (SummonFast_)
		{
			bRevealed = SetWidget();
		}
		else if (RevealTick_++ < NormalRevealCalls - 1)
		{
			bTried = false;
		}
		else
		{
			RevealTick_ = 0;
			bRevealed = SetWidget();
		}
		// A failed SetWidget means there is nothing more to reveal. bTried keeps the counting
		// calls, which reveal nothing either, from being taken for the end.
		if (bTried && !bRevealed)
		{
			AutoWaitCalls_ = SummonFast_ ? FastPauseCalls : NormalPauseCalls;
			SummonState_ = SummonAuto_ ? ESummonState::Auto : ESummonState::End;
		}
		if (!bTried)
		{
			return;
		}
	}
	else if (SummonState_ == ESummonState::Auto)
	{
		// Decrements before testing, so a pause of 150 returns on 149 calls and acts on the 150th.
		if (--AutoWaitCalls_ > 0)
		{
			return;
		}
		AutoWaitCalls_ = 0;
		UData_SummonPrize* Data = Data_SummPrize_.Get();
		if (SummonAuto_ && Data && Data->TrySummon(SummonKind_) == ECommonErrCode::Success)
		{
			// Auto has to be left before the new run is sent: the timer goes on calling, and with
			// the counter at 0 the next call would come through here again.
			SummonState_ = ESummonState::None;
			Start_Summon(SummonItemKind_, SummonKind_);
		}
		else
		{
			SummonState_ = ESummonState::End;
		}
	}
	ApplyEnableRule();
	for (UWS_ObjectRBox* Box : ArrayRBox_)
	{
		if (Box && Box->GetVisibility() != ESlateVisibility::Collapsed)
		{
			// Flashes need repeated calls because each cell waits for its own tween and effect to
			// finish. Collapsed cells have not been revealed yet in this run.
			Box->ActionView_HighGrade();
		}
	}
}

bool UWL_SummonEquip::SetWidget()
{
	UCtrl_Def_Summon* Family = CtrlSummon_.Get();
	if (!Family)
	{
		return false;
	}
	UData_EquipBase* Data = Family->GetDataEquip(RevealIndex_);
	if (Data && RevealIndex_ < ResultCount_ && RevealIndex_ < ArrayRBox_.Num())
	{
		UWS_ObjectRBox* Box = ArrayRBox_[RevealIndex_];
		Box->SetVisibility(ESlateVisibility::Visible);
		Box->Init();
		// The count badge is only for the 24-cell view, where one cell can stand for many pieces.
		Box->SetEquipData(Data, ResultCount_ == CollectionCells);
		Box->Tween_Appear();
		++RevealIndex_;
		return true;
	}
	// Reached with all results revealed. A controller that runs out of results sooner leaves
	// RevealIndex_ short of ResultCount_, and the bonus cells stay collapsed.
	if (RevealIndex_ == ResultCount_ && bShowBonus_)
	{
		// Shown once, in the grid's last cells.
		bShowBonus_ = 0;
		const TArray<UData_ObjItem*> Bonus = Family->GetBonusMoney();
		for (int32 i = 0; i < Bonus.Num(); ++i)
		{
			// Counts back from the end of the whole grid: with 15 cells and 2 bonus items they
			// take cells 13 and 14. With 5 items and 11 results the first would get cell 10, a
			// result's cell, and is skipped.
			const int32 Cell = ArrayRBox_.Num() - Bonus.Num() + i;
			// More bonus items than spare cells would write a bonus over a revealed result.
			if (Cell < ResultCount_ || !Bonus[i])
			{
				continue;
			}
			UWS_ObjectRBox* Box = ArrayRBox_[Cell];
			Box->SetVisibility(ESlateVisibility::Visible);
			Box->SetEquipData(Bonus[i], false);
			// The amount must follow SetEquipData, which hides the count text when no badge is
			// wanted.
			Box->SetItemCount(Bonus[i]->GetCount());
			Box->Tween_Appear();
		}
	}
	return false;
}

// Before any run, or after an error, the click closes the screen; while an answer is awaited it is
// ignored. After a success the reveal state decides: a run or pause is brought to its end first,
// and only a later click closes.
void UWL_SummonEquip::CloseButton_Clicked(int32 /*Index*/)
{
	switch (ServerState_)
	{
	case EServerState::None:
	case EServerState::ResultError: Close(true); return;
	case EServerState::ResultSuccess: break;
	default: return;
	}
	if (SummonState_ == ESummonState::Start || SummonState_ == ESummonState::Auto)
	{
		// Clearing the auto flag cancels the repeat for this run only; the record's switch keeps
		// its value.
		SummonAuto_ = false;
		if (SummonState_ == ESummonState::Start)
		{
			// Takes the remaining reveal steps at once. With 3 of 11 shown, eight calls reveal
			// cells and the ninth fills the bonus cells and ends the loop.
			for (int32 n = 0; n < ResultCount_ && SetWidget(); ++n)
			{
			}
		}
		SummonState_ = ESummonState::End;
		ApplyEnableRule();
	}
	else if (SummonState_ == ESummonState::End)
	{
		Close(true);
	}
}

void UWL_SummonEquip::FastButton_Clicked(int32 /*State*/)
{
	UData_SummonPrize* Data = Data_SummPrize_.Get();
	if (!Data)
	{
		return;
	}
	Data->SetFlag_FastSummon(ws_Check_FastSummon->GetCheckFlag());
	OnDataUpdate.Broadcast();
}

void UWL_SummonEquip::AutoButton_Clicked(int32 /*State*/)
{
	UData_SummonPrize* Data = Data_SummPrize_.Get();
	if (!Data)
	{
		return;
	}
	Data->SetFlag_AutoSummon(ws_Check_AutoSummon->GetCheckFlag());
	// Unlike the speed, this reaches the current run: switching auto off during the reveal leads
	// to End instead of a pause, and switching it off in the pause stops the repeat when the pause
	// runs out.
	SummonAuto_ = ws_Check_AutoSummon->GetCheckFlag();
	OnDataUpdate.Broadcast();
}

void UWL_SummonEquip::SummonButton_Clicked(int32 /*ButtonIndex*/, ESummonKind Kind)
{
	UData_SummonPrize* Data = Data_SummPrize_.Get();
	if (!Data)
	{
		return;
	}
	// Checked here as well as in Start_Summon because only this path tells the player why a summon
	// is refused; Start_Summon returns silently. The code None is a refusal without a message.
	const ECommonErrCode Code = Data->TrySummon(Kind);
	if (Code == ECommonErrCode::Success)
	{
		Start_Summon(SummonItemKind_, Kind);
	}
	else if (Code != ECommonErrCode::None)
	{
		if (UUIManager* UI = UUIManager::_Instance.Get())
		{
			UI->OpenPopupMessage(Code);
		}
	}
}

// The shown count includes bonus cells, so it can exceed the revealed count: 11 results and 2
// bonus items give 13.
FString UWL_SummonEquip::DescribeForDump() const
{
	int32 Shown = 0;
	for (const UWS_ObjectRBox* Box : ArrayRBox_)
	{
		Shown += Box && Box->GetVisibility() != ESlateVisibility::Collapsed ? 1 : 0;
	}
	FString Text = FString::Printf(TEXT("summon %s kind %s state %s server %s, %s, %d cells (%d a row), %d of %d results revealed, %d shown"),
		*EnumToString(SummonItemKind_), *EnumToString(SummonKind_), *EnumToString(SummonState_), *EnumToString(ServerState_),
		SummonFast_ ? TEXT("fast") : TEXT("normal"), ArrayRBox_.Num(), SlotsPerRow_, RevealIndex_, ResultCount_, Shown);
	if (SummonAuto_)
	{
		Text += FString::Printf(TEXT(", auto (pause %d calls)"), AutoWaitCalls_);
	}
	Text += btn_Close && btn_Close->GetIsEnabled() ? TEXT(", close usable") : TEXT(", close locked");
	return Text;
}
