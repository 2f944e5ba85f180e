/*
 * Runs the dice screen for skill added abilities and draws its rows. Choosing a tab fetches that
 * group's lines into the list and then reprices the two roll buttons, in that order, because the
 * cost is read for the group shown last. Manual rolls, the confirmed roll and the auto run share
 * one paid roll, after which only the free rows are redrawn. The dice held are noted when a press
 * or an auto run begins, and the difference is recorded once when it ends. Row taps toggle a
 * line's lock through the list's callback.
 */
#include "Ashenwarden/UI/AddAbility/WL_BSkillAddAbility.h"

#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/BattleDataTableRows.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/AddAbility/WL_SetAutoAddAbility.h"
#include "Ashenwarden/UI/Controller/Ctrl_BSkill.h"
#include "Ashenwarden/UI/Kit/KitButtonTypes.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Popup/MessagePopups.h"
#include "Ashenwarden/UI/Popup/WL_Explanation.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/UITypes.h"

// ---- UWS_BSkillAddAbilityBar --------------------------------------------------------------------

void UWS_BSkillAddAbilityBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Level, "txt_Level");
	B.Bind(txt_Exp, "txt_Exp");
	B.Bind(img_BarBackLine, "img_BarBackLine");
	B.Bind(img_BarBack, "img_BarBack");
	B.Bind(img_Lock, "img_Lock");
	B.Bind(SizeBox_Lock, "SizeBox_Lock");
	B.Bind(txt_LockExp, "txt_LockExp");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_BSkillAddAbilityBar::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	SizeBox_Lock->SetVisibility(ESlateVisibility::Collapsed);
	// The button is collapsed and takes no clicks; a tap on the row reaches Clicked_Toggle through
	// the list's item callback.
	btn_Button->SetVisibility(ESlateVisibility::Collapsed);
	btn_Button->OnClicked.AddUObject(this, &UWS_BSkillAddAbilityBar::Button_Clicked);
}

void UWS_BSkillAddAbilityBar::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	if (ListItemObject)
	{
		pData_AddAbility = Cast<UData_AddAbility>(ListItemObject);
	}
	UpdateData();
}

int32 UWS_BSkillAddAbilityBar::ProgressColorRow(float Progress)
{
	// Truncated towards zero; a value outside 0..1 (or not a number) keeps to the table's ends.
	const float Scaled = Progress * 6.0f;
	if (!(Scaled > 0.0f))
	{
		return 0;
	}
	return Scaled >= 6.0f ? 6 : int32(Scaled);
}

// Writes the texts only when there is a line, but sets the open or locked look either way, so a
// row without a line is drawn as not open.
void UWS_BSkillAddAbilityBar::UpdateData()
{
	if (const UData_AddAbility* Line = pData_AddAbility.Get())
	{
		txt_Level->SetText(FText::FromString(Line->GetFStringLevel()));
		txt_Exp->SetText(Line->GetFTextAbilityExp());
		txt_Exp->SetColorAndOpacity(AwAddAbility::GradeColor(ProgressColorRow(Line->GetAbilityProgressPercent())));
	}
	UseStateCheckView();
}

// Tells apart two kinds of lock: SizeBox_Lock covers a line that is not open yet and says how it
// opens, while img_Lock and the locked frame mark an open line that the player has locked. The
// second can't show on a line that is not open, because bLocked requires bAwake.
bool UWS_BSkillAddAbilityBar::UseStateCheckView()
{
	const UData_AddAbility* Line = pData_AddAbility.Get();
	const bool bAwake = Line && Line->IsAwake();
	const bool bLocked = bAwake && Line->IsLock();
	if (Line && !bAwake)
	{
		txt_LockExp->SetText(AwAddAbility::SkillLockText(*Line));
	}
	txt_Exp->SetVisibility(bAwake ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	SizeBox_Lock->SetVisibility(bAwake ? ESlateVisibility::Collapsed : ESlateVisibility::Visible);
	img_Lock->SetVisibility(bLocked ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	img_BarBackLine->SetColorAndOpacity(bLocked ? AwAddAbility::LockedFrame() : AwAddAbility::OpenFrame());
	return bAwake;
}

// Returns true only when the lock really changed, which tells the list callback to read the cost
// again. A missing or unopened line changes nothing and sends nothing.
bool UWS_BSkillAddAbilityBar::Clicked_Toggle()
{
	const UData_AddAbility* Line = pData_AddAbility.Get();
	if (!Line || !Line->IsAwake())
	{
		return false;
	}
	Line->ToggleLock();
	UseStateCheckView();
	AwAddAbility::SendChanges(EAddAbilityType::Skill);
	return true;
}

// ---- UWL_BSkillAddAbility -----------------------------------------------------------------------

void UWL_BSkillAddAbility::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(WS_BtnExplanation, "WS_BtnExplanation");
	B.Bind(btn_Back, "btn_Back");
	B.Bind(ws_BtnChange, "ws_BtnChange");
	B.Bind(WS_BtnAutoChangeStop, "WS_BtnAutoChangeStop");
	B.Bind(ListView_BSkill, "ListView_BSkill");
	B.Bind(ws_BtnTypeA_Tab_0, "ws_BtnTypeA_Tab_0");
	B.Bind(ws_BtnTypeA_Tab_1, "ws_BtnTypeA_Tab_1");
	B.Bind(ws_BtnTypeA_Tab_2, "ws_BtnTypeA_Tab_2");
	B.Bind(HorizontalBox_Change, "HorizontalBox_Change");
	B.Bind(ws_BtnAutoChange, "ws_BtnAutoChange");
}

void UWL_BSkillAddAbility::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Back->OnClicked.AddUObject(this, &UWL_BSkillAddAbility::ButtonBack_Clicked);
	ws_BtnAutoChange->OnClickDelegate.BindUObject(this, &UWL_BSkillAddAbility::OnAutoChange);
	ws_BtnChange->OnClickDelegate.BindUObject(this, &UWL_BSkillAddAbility::Check_RunDice);
	ws_BtnChange->OnPressDelegate.BindUObject(this, &UWL_BSkillAddAbility::Check_RunDice_Pressed);
	ws_BtnChange->OnReleaseDelegate.BindUObject(this, &UWL_BSkillAddAbility::Check_RunDice_Released);
	if (UClientDataManager* Client = UClientDataManager::_Instance.Get())
	{
		// Stays null when there is no client data manager, so later uses test it first.
		pCtrl_BSkill_ = Client->CtrlBSkill.Get();
	}
	const TArray<UWS_BtnTypeA*> Buttons = Tabs();
	for (int32 Index = 0; Index < Buttons.Num(); ++Index)
	{
		Buttons[Index]->OnClickDelegate.BindUObject(this, &UWL_BSkillAddAbility::SetTabCursor);
		// The three tabs share one handler, and this index is the group it selects.
		Buttons[Index]->ButtonIndex = Index;
	}
	HorizontalBox_Change->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	WS_BtnAutoChangeStop->SetVisibility(ESlateVisibility::Hidden);
	WS_BtnAutoChangeStop->OnClickDelegate.BindUObject(this, &UWL_BSkillAddAbility::OnAutoChangeStop);
	ListView_BSkill->OnItemClicked().AddUObject(this, &UWL_BSkillAddAbility::ListClickedCallback);
	WS_BtnExplanation->SetExplanationKind(EExplanationKind::AddAbility_Skill);
}

void UWL_BSkillAddAbility::NativeConstruct()
{
	Super::NativeConstruct();
	ListView_BSkill->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	// Reopens on the controller's current group, or group 0 without a controller. This call also
	// does the first fill of the list.
	SetTabCursor(pCtrl_BSkill_ ? pCtrl_BSkill_->GetTabCursor_AddAbility() : 0);
}

void UWL_BSkillAddAbility::SetTabCursor(int32 Sel)
{
	SelectTab_ = Sel;
	const TArray<UWS_BtnTypeA*> Buttons = Tabs();
	for (int32 Index = 0; Index < Buttons.Num(); ++Index)
	{
		Buttons[Index]->SetDefaultColor(Index == Sel);
	}
	UpdateData();
}

void UWL_BSkillAddAbility::UpdateData()
{
	// Fetching makes SelectTab_ the controller's shown group, so it has to come before
	// CheckSelected reads the cost. ArrayAbility_ receives all the group's lines, while the list
	// gets only the ones to show.
	ListView_BSkill->SetListItems(AwAddAbility::FetchLines(EAddAbilityType::Skill, SelectTab_, ArrayAbility_));
	CheckSelected();
}

void UWL_BSkillAddAbility::CheckSelected()
{
	const int32 Cost = AwAddAbility::RollCost(EAddAbilityType::Skill);
	// A cost below 1 means there is nothing to roll for, so both roll buttons disappear but keep
	// their space in the layout.
	const ESlateVisibility Shown = Cost < 1 ? ESlateVisibility::Hidden : ESlateVisibility::Visible;
	ws_BtnChange->SetVisibility(Shown);
	ws_BtnAutoChange->SetVisibility(Shown);
	if (Cost >= 1)
	{
		ws_BtnChange->SetNeedCoin(QVUnitCount(int64(Cost)));
		ws_BtnAutoChange->SetNeedCoin(QVUnitCount(int64(Cost)));
	}
}

void UWL_BSkillAddAbility::ListClickedCallback(UObject* Item)
{
	const UData_AddAbility* Line = Cast<UData_AddAbility>(Item);
	UAddAbilityBar* Row = Line ? ListView_BSkill->GetEntryWidgetFromItem<UAddAbilityBar>(Line) : nullptr;
	if (Row && Row->Clicked_Toggle())
	{
		CheckSelected();
	}
}

// Rolls at once unless the controller reports a maximum ability, in which case the player must
// confirm first. The roll then runs from the popup's event, so if no popup can be made nothing is
// paid or rolled.
void UWL_BSkillAddAbility::Check_RunDice(int32 ButtonIndex)
{
	if (pCtrl_BSkill_ && pCtrl_BSkill_->IsMaxAddAbility(true))
	{
		ws_BtnChange->ResetPressButton();
		UUIManager* UI = UUIManager::_Instance.Get();
		UWL_DefMessagePopup* Popup =
			UI ? Cast<UWL_DefMessagePopup>(UI->MakeDefaultWidget(UWL_DefMessagePopup::ResourcePath, nullptr, 0)) : nullptr;
		if (Popup)
		{
			Popup->SetText(UStringMgr::GetStringShort(TEXT("Notice")), UStringMgr::GetStringShort(TEXT("AddAbility_ResetAgain")));
			Popup->SetEvent(FSimpleDelegate::CreateUObject(this, &UWL_BSkillAddAbility::RunDice),
				FSimpleDelegate::CreateUObject(this, &UWL_BSkillAddAbility::StopDice));
		}
		return;
	}
	RunDice();
}

void UWL_BSkillAddAbility::Check_RunDice_Pressed(int32 ButtonIndex) { BackupDiceCount = QVUnitCount(AwAddAbility::DiceHeld()); }

void UWL_BSkillAddAbility::Check_RunDice_Released(int32 ButtonIndex)
{
	RecordDiceUsed();
	AwAddAbility::SendChanges(EAddAbilityType::Skill);
}

// Records the dice spent since BackupDiceCount was taken, so a press or StartAuto must have set it
// first. With 500 dice at the press and three rolls at 20, the release finds 440 and records 60.
void UWL_BSkillAddAbility::RecordDiceUsed() const
{
	if (UQVPlayerDataManager* Player = UQVPlayerDataManager::Get())
	{
		Player->Skill_AddAbility_UsedDice((BackupDiceCount - QVUnitCount(AwAddAbility::DiceHeld())).ToInt64Saturated());
	}
}

bool UWL_BSkillAddAbility::PaidRoll()
{
	// The dice are counted at the end of the hold or the auto run, not per roll.
	return AwAddAbility::PaidRoll(EAddAbilityType::Skill, AwAddAbility::RollCost(EAddAbilityType::Skill), TEXT("skill_add_ability"), false);
}

void UWL_BSkillAddAbility::RunDice()
{
	if (PaidRoll())
	{
		// Locked lines keep their ability in a roll, so only the free rows need drawing again.
		RedrawRows(true);
	}
}

void UWL_BSkillAddAbility::RedrawRows(bool bFreeOnly) { AwAddAbility::RedrawRows(*ListView_BSkill, ArrayAbility_, bFreeOnly); }

void UWL_BSkillAddAbility::OnAutoChange(int32 ButtonIndex)
{
	const int32 Cost = AwAddAbility::RollCost(EAddAbilityType::Skill);
	UWL_SetAutoAddAbility* Popup =
		Cast<UWL_SetAutoAddAbility>(UUICommonDef::MakeUserWidget(GetWorld(), UWL_AddAbility::GetAutoPopupPath(), UILayer::Default));
	if (!Popup)
	{
		return;
	}
	Popup->StartAutoDelegate_.BindUObject(this, &UWL_BSkillAddAbility::StartAuto);
	// Passes in the last choice, so the popup starts from the kinds and grade used before on this
	// screen.
	Popup->Init(AutoKinds_, bAutoSS_, Cost);
}

void UWL_BSkillAddAbility::StartAuto(const TArray<EAddAbilityKind>& Kinds, bool bSS)
{
	AutoKinds_ = Kinds;
	bAutoSS_ = bSS;
	bAuto_ = true;
	HorizontalBox_Change->SetVisibility(ESlateVisibility::Collapsed);
	WS_BtnAutoChangeStop->SetVisibility(ESlateVisibility::Visible);
	// Taken before the first roll, so that its dice are part of the run's total.
	BackupDiceCount = QVUnitCount(AwAddAbility::DiceHeld());
	if (!PaidRoll())
	{
		return;
	}
	RedrawRows(true);
	if (FTimerManager* Timers = AwKit::TimerManagerOf(this))
	{
		// The first roll has already been made above. The next tick comes after 0.5 s, leaving
		// time to see the result, and then one every 0.05 s, up to 20 a second.
		Timers->SetTimer(TimerHandleAuto_, this, &UWL_BSkillAddAbility::RunAuto, UWL_AddAbility::AutoRate, true, UWL_AddAbility::AutoFirstDelay);
	}
}

// One tick of the auto run: stop if the dice don't cover a roll, else lock the lines that reached
// the choice, else roll. Checking comes before rolling because a line that already has a wanted
// ability would otherwise be rolled away.
void UWL_BSkillAddAbility::RunAuto()
{
	if (AwAddAbility::DiceHeld() < AwAddAbility::RollCost(EAddAbilityType::Skill) || !pCtrl_BSkill_)
	{
		OnAutoChangeStop(0);
		return;
	}
	// As the added-ability screen's tick: lock what reached the choice, else roll.
	const uint8 Result = pCtrl_BSkill_->CheckAddAbilityAndLock(AutoKinds_, bAutoSS_);
	if (Result == 1 || Result == 2)
	{
		// Redraws the locked rows too, as a line locked just now is no longer free and would be
		// skipped. UpdateData then reads the cost again under the new locks. This tick never
		// rolls: result 1 ends the run, result 2 leaves the next roll to a later tick.
		RedrawRows(false);
		UpdateData();
		if (Result == 1)
		{
			OnAutoChangeStop(0);
		}
		return;
	}
	if (PaidRoll())
	{
		RedrawRows(true);
	}
}

// Ends a run both from the stop button and from RunAuto; the index is unused. The whole run's dice
// are recorded here in one sum, then the pending ability changes are sent.
void UWL_BSkillAddAbility::OnAutoChangeStop(int32 ButtonIndex)
{
	bAuto_ = false;
	HorizontalBox_Change->SetVisibility(ESlateVisibility::Visible);
	WS_BtnAutoChangeStop->SetVisibility(ESlateVisibility::Hidden);
	AwKit::ClearTimer(this, TimerHandleAuto_);
	RecordDiceUsed();
	AwAddAbility::SendChanges(EAddAbilityType::Skill);
}

void UWL_BSkillAddAbility::OnClose()
{
	// A close during an auto run records none of its dice.
	bAuto_ = false;
	// The timer loops, so it must be cleared here or RunAuto could go on paying for rolls after
	// the close.
	AwKit::ClearTimer(this, TimerHandleAuto_);
}

FString UWL_BSkillAddAbility::DescribeForDump() const
{
	return FString::Printf(TEXT("group %d cost %d dice %lld%s"), SelectTab_, AwAddAbility::RollCost(EAddAbilityType::Skill),
		static_cast<long long>(AwAddAbility::DiceHeld()), bAuto_ ? TEXT(" auto") : TEXT(""));
}

// The order matters: a tab's position here becomes its ButtonIndex and so its group.
TArray<UWS_BtnTypeA*> UWL_BSkillAddAbility::Tabs() const { return {ws_BtnTypeA_Tab_0, ws_BtnTypeA_Tab_1, ws_BtnTypeA_Tab_2}; }
