/*
 * Shows the additional ability lines of the skills or of the advancement and rerolls them for
 * dice. The shared functions at the top look up the price, take the payment, fetch and redraw
 * lines, and send changes; the row widget draws one line and toggles its lock; the window adds
 * tabs, single rolls and automatic rolls. SetAddAbilityType has to choose the set first, as price,
 * lines and groups depend on it. Locks change the price, so it is read again before a roll.
 */
#include "Ashenwarden/UI/AddAbility/WL_AddAbility.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/BattleDataTableRows.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/AddAbility/WL_SetAutoAddAbility.h"
#include "Ashenwarden/UI/Controller/Ctrl_Advancement.h"
#include "Ashenwarden/UI/Controller/Ctrl_BSkill.h"
#include "Ashenwarden/UI/Controller/Data_Advancement.h"
#include "Ashenwarden/UI/Kit/KitButtonTypes.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Kit/WS_IconGrade.h"
#include "Ashenwarden/UI/Popup/MessagePopups.h"
#include "Ashenwarden/UI/Popup/WL_Explanation.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/UITypes.h"

namespace
{
	UClientDataManager* ClientData() { return UClientDataManager::_Instance.Get(); }

	// The pointer leads into the game data record itself, so a write through it, as in
	// OnSelectStory, changes the record. It is null without a record and for a type that has no
	// groups.
	FAddAbilityGroups* GroupsOf(EAddAbilityType Type)
	{
		FGameData* Record = UClientDataManager::GetGameData();
		if (!Record)
		{
			return nullptr;
		}
		switch (Type)
		{
		case EAddAbilityType::Skill: return &Record->SkillAddAbilityGroups_;
		case EAddAbilityType::Advancement: return &Record->AdvancementFAddAbilityGroups_;
		default: return nullptr;
		}
	}
}

namespace AwAddAbility
{
	const FLinearColor& LockedFrame()
	{
		static const FLinearColor Color(1.f, 0.f, 0.f, 1.f);
		return Color;
	}

	const FLinearColor& OpenFrame()
	{
		static const FLinearColor Color(0.5f, 0.5f, 0.5f, 1.f);
		return Color;
	}

	// Falls back to the white row's colour when the table manager or the grade's row is missing,
	// so callers need no test.
	FLinearColor GradeColor(int32 GradeIndex)
	{
		UTableManager* Tables = UTableManager::_Instance.Get();
		const FGradeDTRow* Row = Tables ? Tables->StandardGradeDataTable_Find(GradeIndex) : nullptr;
		return Row ? Row->BaseColor : FGradeDTRow::White().BaseColor;
	}

	int64 DiceHeld()
	{
		// Without a player the count stays at this 0, and an automatic run with a price then
		// stops.
		QVUnitCount Held(0);
		if (const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get())
		{
			Player->Item_GetCount(Held, DiceItemID);
		}
		return Held.ToInt64Saturated();
	}

	// A result of 0 stands for "no roll possible", including a missing controller: PaidRoll
	// refuses it and CheckSelected hides the roll buttons.
	int32 RollCost(EAddAbilityType Type)
	{
		const UClientDataManager* Client = ClientData();
		if (!Client)
		{
			return 0;
		}
		switch (Type)
		{
		case EAddAbilityType::Skill: return Client->CtrlBSkill ? Client->CtrlBSkill->GetSelectCount_AddAbility() : 0;
		case EAddAbilityType::Advancement: return Client->CtrlAdvancement ? Client->CtrlAdvancement->GetSelectCount_AddAbility() : 0;
		default: return 0;
		}
	}

	// True means that the dice were taken and the reroll was called. What can be refused
	// beforehand is tested before the payment, so no dice are spent on a roll that has no
	// controller.
	bool PaidRoll(EAddAbilityType Type, int32 Dice, const TCHAR* Reason, bool bRecordDice)
	{
		UClientDataManager* Client = ClientData();
		UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
		if (!Client || !Player || Dice < 1 || RollCost(Type) < 1)
		{
			return false;
		}
		// At most one of the two is set, the one of the type. Past the next test one of them is,
		// so the else branch below can use Steps without a test.
		UCtrl_BSkill* Skills = Type == EAddAbilityType::Skill ? Client->CtrlBSkill.Get() : nullptr;
		UCtrl_Advancement* Steps = Type == EAddAbilityType::Advancement ? Client->CtrlAdvancement.Get() : nullptr;
		if (!Skills && !Steps)
		{
			return false;
		}
		// The dice first: a payment that fails rolls nothing.
		if (!Player->Item_Use(DiceItemID, Dice, Reason))
		{
			return false;
		}
		if (Skills)
		{
			Skills->ResetRandom();
			if (bRecordDice)
			{
				Player->Skill_AddAbility_UsedDice(Dice);
			}
		}
		else
		{
			Steps->ResetRandom();
			if (bRecordDice)
			{
				Player->Advancement_AddAbility_UsedDice(Dice);
			}
		}
		return true;
	}

	// OutAll receives all the lines of the group, while the result holds just those to show: with
	// 5 lines built and a count of 3, the list gets the first 3. Without a player the count is 0
	// and the list stays empty.
	TArray<UObject*> FetchLines(EAddAbilityType Type, int32 Group, TArray<UData_AddAbility*>& OutAll)
	{
		OutAll.Reset();
		UClientDataManager* Client = ClientData();
		const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
		int32 Shown = 0;
		if (Type == EAddAbilityType::Advancement && Client && Client->CtrlAdvancement)
		{
			OutAll = Client->CtrlAdvancement->GetArray_AddAbility(Group);
			Shown = Player ? Player->Advancement_AddAbilityCount() : 0;
		}
		else if (Type == EAddAbilityType::Skill && Client && Client->CtrlBSkill)
		{
			UCtrl_BSkill* Skills = Client->CtrlBSkill.Get();
			OutAll = Skills->GetArray_AddAbility(Group);
			Shown = Player ? Player->Skill_AddAbilityCount() : 0;
			if (OutAll.Num() < Shown)
			{
				// The skill levels rose past the lines the controller built: build them again.
				Skills->Load_AddAbility();
				OutAll = Skills->GetArray_AddAbility(Group);
			}
		}
		TArray<UObject*> Items;
		// Both bounds are needed, as the count may still exceed the lines after the rebuild.
		for (int32 Index = 0; Index < OutAll.Num() && Index < Shown; ++Index)
		{
			Items.Add(OutAll[Index]);
		}
		return Items;
	}

	// Redraws the existing row widgets without refilling the list. A line that has no widget at
	// the moment is skipped; NativeOnListItemObjectSet draws it once it gets one. With bFreeOnly,
	// lines that cannot be refreshed are left alone.
	void RedrawRows(const UListView& List, const TArray<UData_AddAbility*>& Lines, bool bFreeOnly)
	{
		for (const UData_AddAbility* Line : Lines)
		{
			UAddAbilityBar* Row = Line && (!bFreeOnly || Line->CanRefresh()) ? List.GetEntryWidgetFromItem<UAddAbilityBar>(Line) : nullptr;
			if (Row)
			{
				Row->UpdateData();
			}
		}
	}

	void SendChanges(EAddAbilityType Type)
	{
		UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
		if (!Player)
		{
			return;
		}
		if (Type == EAddAbilityType::Skill)
		{
			Player->SendSkill_AddAbility();
		}
		else if (Type == EAddAbilityType::Advancement)
		{
			Player->SendAdvancement_AddAbility();
		}
	}

	FText SkillLockText(const UData_AddAbility& Line)
	{
		const UClientDataManager* Client = ClientData();
		const int32 Total = Client && Client->CtrlBSkill ? Client->CtrlBSkill->GetAllBSkillLevel() : 0;
		// The order of the arguments matters: the text's {0} is the total skill level now, {1} the
		// level the line needs.
		return FText::Format(UStringMgr::GetStringShort(TEXT("ActivateSkill12")), FText::AsNumber(Total), FText::AsNumber(Line.GetLevel()));
	}
}

// ---- UWS_AddAbilityBar --------------------------------------------------------------------------

void UWS_AddAbilityBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Exp, "txt_Exp");
	B.Bind(img_BarBackLine, "img_BarBackLine");
	B.Bind(img_BarBack, "img_BarBack");
	B.Bind(SizeBox_Symbol, "SizeBox_Symbol");
	B.Bind(img_Symbol, "img_Symbol");
	B.Bind(WS_IconGrade, "WS_IconGrade");
	B.Bind(Fx_Grade, "Fx_Grade");
	B.Bind(SizeBox_Level, "SizeBox_Level");
	B.Bind(txt_Level, "txt_Level");
	B.Bind(img_Lock, "img_Lock");
	B.Bind(SizeBox_Lock, "SizeBox_Lock");
	B.Bind(txt_LockExp, "txt_LockExp");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_AddAbilityBar::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	SizeBox_Lock->SetVisibility(ESlateVisibility::Collapsed);
	// Taps reach the list view, which toggles the line.
	btn_Button->SetVisibility(ESlateVisibility::Collapsed);
	btn_Button->OnClicked.AddUObject(this, &UWS_AddAbilityBar::Button_Clicked);
	btn_Button->OnReleased.AddUObject(this, &UWS_AddAbilityBar::Button_Sound_Released);
}

void UWS_AddAbilityBar::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	// A null item, or the end of this test, still leads to a redraw; the row then keeps showing
	// the line it had.
	if (ListItemObject)
	{
		pData_AddAbility = Cast<UData_AddAbility>(ListItemObject);
	}
	UpdateData();
}

// Draws the part that differs by type, then the text and grade of an open line, and leaves lock
// and cover to UseStateCheckView. That last call runs without a line too, which puts the row in
// its covered state.
void UWS_AddAbilityBar::UpdateData()
{
	const UData_AddAbility* Line = pData_AddAbility.Get();
	if (Line)
	{
		if (Line->GetAbilityType() == EAddAbilityType::Advancement)
		{
			UpdateData_Advancement();
		}
		else
		{
			UpdateData_Skill();
		}
		if (Line->IsAwake())
		{
			const FAddAbility* Stored = Line->GetAddAbility();
			// An open line without a stored ability is drawn as grade 0.
			const int32 Grade = Stored ? Stored->GradeIndex : 0;
			txt_Exp->SetVisibility(ESlateVisibility::Visible);
			txt_Exp->SetText(Line->GetFTextAbilityExp());
			txt_Exp->SetColorAndOpacity(AwAddAbility::GradeColor(Grade));
			WS_IconGrade->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
			WS_IconGrade->SetGrade_Index(Grade);
			// The effect starts at grade index 4: 3 hides it, 4 and above show it.
			Fx_Grade->SetVisibility(Grade >= 4 ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
		}
		else
		{
			txt_Exp->SetVisibility(ESlateVisibility::Collapsed);
			WS_IconGrade->SetVisibility(ESlateVisibility::Collapsed);
			Fx_Grade->SetVisibility(ESlateVisibility::Collapsed);
		}
	}
	UseStateCheckView();
}

// Uses the line without a test, so it may be called only once UpdateData has found one. The same
// holds for UpdateData_Skill.
void UWS_AddAbilityBar::UpdateData_Advancement()
{
	SizeBox_Symbol->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	SizeBox_Level->SetVisibility(ESlateVisibility::Collapsed);
	const UClientDataManager* Client = ClientData();
	const UData_Advancement* Step =
		Client && Client->CtrlAdvancement ? Client->CtrlAdvancement->FindDataAdvancement(pData_AddAbility->GetIndex() + 1) : nullptr;
	if (Step)
	{
		UUICommonDef::SetBrushFromAtlasInterface(img_Symbol, Step->GetUPaperSprite(), true);
	}
}

void UWS_AddAbilityBar::UpdateData_Skill()
{
	SizeBox_Level->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	// An open line and the next one to open show their unlock level; the others only the symbol.
	if (pData_AddAbility->IsAwake() || pData_AddAbility->GetIndex() == 1)
	{
		SizeBox_Symbol->SetVisibility(ESlateVisibility::Collapsed);
		txt_Level->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		txt_Level->SetText(FText::FromString(pData_AddAbility->GetFStringLevel()));
	}
	else
	{
		SizeBox_Symbol->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		txt_Level->SetVisibility(ESlateVisibility::Collapsed);
	}
}

// Tells two states apart: a line not yet open gets the cover with its unlock text, while an open
// line the player has locked gets the lock image and the red frame. Returns whether the line is
// open.
bool UWS_AddAbilityBar::UseStateCheckView()
{
	const UData_AddAbility* Line = pData_AddAbility.Get();
	const bool bAwake = Line && Line->IsAwake();
	// A line that is not open never counts as locked here, so its frame stays grey whatever its
	// own lock says.
	const bool bLocked = bAwake && Line->IsLock();
	if (Line && !bAwake)
	{
		txt_LockExp->SetText(Line->GetAbilityType() == EAddAbilityType::Advancement ? UStringMgr::GetStringMenu(TEXT("NotActivatedYet"))
																				   : AwAddAbility::SkillLockText(*Line));
	}
	txt_Exp->SetVisibility(bAwake ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	SizeBox_Lock->SetVisibility(bAwake ? ESlateVisibility::Collapsed : ESlateVisibility::Visible);
	img_Lock->SetVisibility(bLocked ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	img_BarBackLine->SetColorAndOpacity(bLocked ? AwAddAbility::LockedFrame() : AwAddAbility::OpenFrame());
	return bAwake;
}

// Returns true only when the lock was toggled, which tells ListClickedCallback to read the price
// again. The toggle comes before the redraw and the send, so both work with the new state.
bool UWS_AddAbilityBar::Clicked_Toggle()
{
	const UData_AddAbility* Line = pData_AddAbility.Get();
	if (!Line || !Line->IsAwake())
	{
		return false;
	}
	Line->ToggleLock();
	UseStateCheckView();
	AwAddAbility::SendChanges(Line->GetAbilityType());
	return true;
}

void UWS_AddAbilityBar::Button_Clicked()
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
	Clicked_Toggle();
}

void UWS_AddAbilityBar::Button_Sound_Released() { AwUI::PlaySound2D(TEXT("UI_BtnClick")); }

// ---- UWL_AddAbility -----------------------------------------------------------------------------

void UWL_AddAbility::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Title, "txt_Title");
	B.Bind(WS_BtnExplanation, "WS_BtnExplanation");
	B.Bind(btn_Back, "btn_Back");
	B.Bind(Button_Back, "Button_Back");
	B.Bind(ws_BtnChange, "ws_BtnChange");
	B.Bind(WS_BtnAutoChangeStop, "WS_BtnAutoChangeStop");
	B.Bind(ListView_Ability, "ListView_Ability");
	B.Bind(ws_BtnTypeA_Tab_0, "ws_BtnTypeA_Tab_0");
	B.Bind(ws_BtnTypeA_Tab_1, "ws_BtnTypeA_Tab_1");
	B.Bind(ws_BtnTypeA_Tab_2, "ws_BtnTypeA_Tab_2");
	B.Bind(HorizontalBox_Change, "HorizontalBox_Change");
	B.Bind(ws_BtnAutoChange, "ws_BtnAutoChange");
	B.Bind(CheckBox_SelectStory, "CheckBox_SelectStory");
}

void UWL_AddAbility::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Back->OnClicked.AddUObject(this, &UWL_AddAbility::ButtonBack_Clicked);
	Button_Back->OnClicked.AddUObject(this, &UWL_AddAbility::ButtonBack_Clicked);
	ws_BtnAutoChange->OnClickDelegate.BindUObject(this, &UWL_AddAbility::OnAutoChange);
	ws_BtnChange->OnClickDelegate.BindUObject(this, &UWL_AddAbility::Check_RunDice);
	ws_BtnChange->OnReleaseDelegate.BindUObject(this, &UWL_AddAbility::Check_RunDice_Released);
	// The controllers are taken once, here. Without client data they stay unset, and the window
	// then uses tab 0 and ends an automatic run; the shared functions look the controllers up anew
	// at each call.
	if (UClientDataManager* Client = ClientData())
	{
		pCtrl_Advancement_ = Client->CtrlAdvancement.Get();
		pCtrl_BSkill_ = Client->CtrlBSkill.Get();
	}
	const TArray<UWS_BtnTypeA*> Buttons = Tabs();
	for (int32 Index = 0; Index < Buttons.Num(); ++Index)
	{
		Buttons[Index]->OnClickDelegate.BindUObject(this, &UWL_AddAbility::SetTabCursor);
		// The tabs are numbered from 0 in the order of Tabs(), which is also the group number
		// SetTabCursor works with.
		Buttons[Index]->ButtonIndex = Index;
	}
	HorizontalBox_Change->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	// Hidden keeps the button's place in the layout, whereas Collapsed would give it up.
	WS_BtnAutoChangeStop->SetVisibility(ESlateVisibility::Hidden);
	WS_BtnAutoChangeStop->OnClickDelegate.BindUObject(this, &UWL_AddAbility::OnAutoChangeStop);
	ListView_Ability->OnItemClicked().AddUObject(this, &UWL_AddAbility::ListClickedCallback);
	CheckBox_SelectStory->OnCheckStateChanged.AddUObject(this, &UWL_AddAbility::OnSelectStory);
	btn_Back->OnReleased.AddUObject(this, &UWL_AddAbility::Button_Sound_Released);
	Button_Back->OnReleased.AddUObject(this, &UWL_AddAbility::Button_Sound_Released);
}

void UWL_AddAbility::NativeConstruct()
{
	Super::NativeConstruct();
	Tween_Appear();
}

void UWL_AddAbility::SetAddAbilityType(EAddAbilityType Type)
{
	// Stored before the tab is set, because SetTabCursor reads the groups, the lines and the price
	// through it.
	AddAbilityType_ = Type;
	if (Type == EAddAbilityType::Skill)
	{
		txt_Title->SetText(UStringMgr::GetStringMenu(TEXT("SkillAddAbility")));
		WS_BtnExplanation->SetExplanationKind(EExplanationKind::AddAbility_Skill);
		SetTabCursor(pCtrl_BSkill_ ? pCtrl_BSkill_->GetTabCursor_AddAbility() : 0);
	}
	else if (Type == EAddAbilityType::Advancement)
	{
		txt_Title->SetText(UStringMgr::GetStringMenu(TEXT("AdvAddAbility")));
		WS_BtnExplanation->SetExplanationKind(EExplanationKind::AddAbility_Advancement);
		SetTabCursor(pCtrl_Advancement_ ? pCtrl_Advancement_->GetTabCursor_AddAbility() : 0);
	}
	// This also covers a type that is neither of the two: its list comes out empty and its roll
	// buttons are hidden.
	UpdateData();
}

// Selects the group to show, without making it the story group. With story group 1, tab 1 shows
// the box checked and disabled, so the choice cannot be taken back there, while tabs 0 and 2 show
// it unchecked and enabled.
void UWL_AddAbility::SetTabCursor(int32 Sel)
{
	SelectTab_ = Sel;
	const TArray<UWS_BtnTypeA*> Buttons = Tabs();
	for (int32 Index = 0; Index < Buttons.Num(); ++Index)
	{
		Buttons[Index]->SetDefaultColor(Index == Sel);
	}
	const FAddAbilityGroups* Groups = GroupsOf(AddAbilityType_);
	const int32 Story = Groups ? Groups->StoryModeIndex : 0;
	CheckBox_SelectStory->SetIsChecked(Story == Sel);
	CheckBox_SelectStory->SetIsEnabled(Story != Sel);
	UpdateData();
}

// Gives the controller's cursor, not SelectTab_; SetTabCursor changes SelectTab_ without writing
// to the controller, so the two can differ.
int32 UWL_AddAbility::GetTabCursor() const
{
	switch (AddAbilityType_)
	{
	case EAddAbilityType::Skill: return pCtrl_BSkill_ ? pCtrl_BSkill_->GetTabCursor_AddAbility() : 0;
	case EAddAbilityType::Advancement: return pCtrl_Advancement_ ? pCtrl_Advancement_->GetTabCursor_AddAbility() : 0;
	default: return 0;
	}
}

void UWL_AddAbility::UpdateData()
{
	// Besides filling the list, this refreshes ArrayAbility_, which the redraws after a roll go
	// through.
	ListView_Ability->SetListItems(AwAddAbility::FetchLines(AddAbilityType_, SelectTab_, ArrayAbility_));
	CheckSelected();
}

void UWL_AddAbility::CheckSelected()
{
	// A price below 1 hides both buttons and leaves their old price in place, unseen.
	DiceUseCount_ = AwAddAbility::RollCost(AddAbilityType_);
	const ESlateVisibility Shown = DiceUseCount_ < 1 ? ESlateVisibility::Hidden : ESlateVisibility::Visible;
	ws_BtnChange->SetVisibility(Shown);
	ws_BtnAutoChange->SetVisibility(Shown);
	if (DiceUseCount_ >= 1)
	{
		ws_BtnChange->SetNeedCoin(QVUnitCount(DiceUseCount_));
		ws_BtnAutoChange->SetNeedCoin(QVUnitCount(DiceUseCount_));
	}
}

void UWL_AddAbility::ListClickedCallback(UObject* Item)
{
	const UData_AddAbility* Line = Cast<UData_AddAbility>(Item);
	UAddAbilityBar* Row = Line ? ListView_Ability->GetEntryWidgetFromItem<UAddAbilityBar>(Line) : nullptr;
	// A tap on a line that is not open changes nothing, so the price is read again only after a
	// real toggle.
	if (Row && Row->Clicked_Toggle())
	{
		CheckSelected();
	}
}

// Asks first when the controller reports a top result among the lines, as the roll could replace
// it; otherwise it rolls at once. A failed roll leaves the rows as drawn.
void UWL_AddAbility::Check_RunDice(int32 ButtonIndex)
{
	const bool bTopFree = AddAbilityType_ == EAddAbilityType::Skill ? (pCtrl_BSkill_ && pCtrl_BSkill_->IsMaxAddAbility(true))
							: AddAbilityType_ == EAddAbilityType::Advancement ? (pCtrl_Advancement_ && pCtrl_Advancement_->IsMaxAddAbility(true))
																			   : false;
	if (bTopFree)
	{
		// The button's press is reset before the popup opens, and this click ends without a roll.
		ws_BtnChange->ResetPressButton();
		Popup_DoYouWantToReset();
		return;
	}
	if (ResetRandom())
	{
		AwAddAbility::RedrawRows(*ListView_Ability, ArrayAbility_, true);
	}
}

void UWL_AddAbility::Check_RunDice_Released(int32 ButtonIndex)
{
	if (UQVPlayerDataManager* Player = UQVPlayerDataManager::Get())
	{
		// The sync goes out when the button is let go, not after each roll; the empty delegate
		// means that nothing here waits for the answer.
		Player->SendIdleSync(FServerResponseDelegate());
	}
}

// The popup's "yes" lands here and not in Check_RunDice, which would find the same top result and
// ask again.
void UWL_AddAbility::RunDice()
{
	if (ResetRandom())
	{
		AwAddAbility::RedrawRows(*ListView_Ability, ArrayAbility_, true);
	}
}

bool UWL_AddAbility::ResetRandom()
{
	// The price is the group's cost now (a lock since the last look changes it).
	DiceUseCount_ = AwAddAbility::RollCost(AddAbilityType_);
	// The price came from an int32, so the cast back loses nothing.
	return AwAddAbility::PaidRoll(AddAbilityType_, int32(DiceUseCount_), TEXT("add_ability"), true);
}

void UWL_AddAbility::Popup_DoYouWantToReset()
{
	UUIManager* UI = UUIManager::_Instance.Get();
	UWL_DefMessagePopup* Popup = UI ? Cast<UWL_DefMessagePopup>(UI->MakeDefaultWidget(UWL_DefMessagePopup::ResourcePath, nullptr, 0)) : nullptr;
	if (!Popup)
	{
		return;
	}
	Popup->SetText(UStringMgr::GetStringShort(TEXT("Notice")), UStringMgr::GetStringShort(TEXT("AddAbility_ResetAgain")));
	// The first delegate rolls after all, the second declines.
	Popup->SetEvent(FSimpleDelegate::CreateUObject(this, &UWL_AddAbility::RunDice), FSimpleDelegate::CreateUObject(this, &UWL_AddAbility::StopDice));
}

void UWL_AddAbility::OnAutoChange(int32 ButtonIndex)
{
	const int32 Cost = AwAddAbility::RollCost(AddAbilityType_);
	UWL_SetAutoAddAbility* Popup = Cast<UWL_SetAutoAddAbility>(UUICommonDef::MakeUserWidget(GetWorld(), GetAutoPopupPath(), UILayer::Default));
	if (!Popup)
	{
		return;
	}
	Popup->StartAutoDelegate_.BindUObject(this, &UWL_AddAbility::StartAuto);
	// The choices of the last run are handed in, so the popup can begin with them.
	Popup->Init(AutoKinds_, bAutoSS_, Cost);
}

// Pays for the first roll right away and starts the repeating timer only when that succeeded. The
// timer waits AutoFirstDelay before the first RunAuto and AutoRate between later ones.
void UWL_AddAbility::StartAuto(const TArray<EAddAbilityKind>& Kinds, bool bSS)
{
	AutoKinds_ = Kinds;
	bAutoSS_ = bSS;
	bAuto_ = true;
	HorizontalBox_Change->SetVisibility(ESlateVisibility::Collapsed);
	WS_BtnAutoChangeStop->SetVisibility(ESlateVisibility::Visible);
	if (!ResetRandom())
	{
		return;
	}
	AwAddAbility::RedrawRows(*ListView_Ability, ArrayAbility_, true);
	if (FTimerManager* Timers = AwKit::TimerManagerOf(this))
	{
		Timers->SetTimer(TimerHandleAuto_, this, &UWL_AddAbility::RunAuto, AutoRate, true, AutoFirstDelay);
	}
}

// Each run first judges the lines as the previous roll left them and rolls again only when no line
// was locked. Judging first matters, as a further roll would replace a result the player asked
// for.
void UWL_AddAbility::RunAuto()
{
	const int32 Cost = AwAddAbility::RollCost(AddAbilityType_);
	// Stops as soon as the dice no longer cover the price: 4 dice at a price of 5 end the run, 5
	// dice go on.
	if (AwAddAbility::DiceHeld() < Cost)
	{
		OnAutoChangeStop(0);
		return;
	}
	// Starting from 1 makes a missing controller end the run like a finished group.
	uint8 Result = 1;
	if (AddAbilityType_ == EAddAbilityType::Skill && pCtrl_BSkill_)
	{
		Result = pCtrl_BSkill_->CheckAddAbilityAndLock(AutoKinds_, bAutoSS_);
	}
	else if (AddAbilityType_ == EAddAbilityType::Advancement && pCtrl_Advancement_)
	{
		Result = pCtrl_Advancement_->CheckAddAbilityAndLock(AutoKinds_, bAutoSS_);
	}
	if (Result == 1 || Result == 2)
	{
		// Locked lines (1: nothing left to roll): redraw, and stop when nothing is left.
		AwAddAbility::RedrawRows(*ListView_Ability, ArrayAbility_, false);
		// New locks change the price, so the buttons are updated as well as the rows.
		UpdateData();
		if (Result == 1)
		{
			OnAutoChangeStop(0);
		}
		// No roll follows in the same run; after a 2 the timer goes on, and the next run rolls the
		// remaining lines at the new price.
		return;
	}
	if (ResetRandom())
	{
		AwAddAbility::RedrawRows(*ListView_Ability, ArrayAbility_, true);
	}
}

// Serves the stop button as well as RunAuto, which passes 0 because the index is not used. It
// brings back the roll buttons, clears the timer and sends one sync for the whole run.
void UWL_AddAbility::OnAutoChangeStop(int32 ButtonIndex)
{
	bAuto_ = false;
	HorizontalBox_Change->SetVisibility(ESlateVisibility::Visible);
	WS_BtnAutoChangeStop->SetVisibility(ESlateVisibility::Hidden);
	AwKit::ClearTimer(this, TimerHandleAuto_);
	if (UQVPlayerDataManager* Player = UQVPlayerDataManager::Get())
	{
		Player->SendIdleSync(FServerResponseDelegate());
	}
}

// Asks the timer itself rather than bAuto_, which StartAuto sets before the timer exists.
bool UWL_AddAbility::IsAutoTimerActive() const
{
	const FTimerManager* Timers = AwKit::TimerManagerOf(this);
	return Timers && Timers->IsTimerActive(TimerHandleAuto_);
}

void UWL_AddAbility::OnSelectStory(bool bIsChecked)
{
	// Unchecking is ignored: a story group is replaced by choosing another, never removed.
	if (!bIsChecked)
	{
		return;
	}
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
	CheckBox_SelectStory->SetIsChecked(true);
	// Disabled at once, as SetTabCursor does for the story group's tab, so that the box cannot be
	// cleared again.
	CheckBox_SelectStory->SetIsEnabled(false);
	FAddAbilityGroups* Groups = GroupsOf(AddAbilityType_);
	UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	if (!Groups || !Player)
	{
		return;
	}
	// The record is changed first, then the player data is told, and the send comes last so that
	// it follows both.
	Groups->StoryModeIndex = SelectTab_;
	// GroupsOf gave a group set, so the type is Skill or Advancement and the else can only mean
	// Advancement.
	if (AddAbilityType_ == EAddAbilityType::Skill)
	{
		Player->Skill_SelectGroup(SelectTab_);
	}
	else
	{
		Player->Advancement_SelectGroup(SelectTab_);
	}
	AwAddAbility::SendChanges(AddAbilityType_);
}

void UWL_AddAbility::ButtonBack_Clicked() { Tween_Disappear(); }

void UWL_AddAbility::Button_Sound_Released() { AwUI::PlaySound2D(TEXT("UI_BtnClick")); }

void UWL_AddAbility::OnClose()
{
	bAuto_ = false;
	// A repeating timer left running would go on rolling and spending dice for a closed window.
	// Unlike OnAutoChangeStop, this sends no sync.
	AwKit::ClearTimer(this, TimerHandleAuto_);
}

FString UWL_AddAbility::DescribeForDump() const
{
	const TCHAR* Set = AddAbilityType_ == EAddAbilityType::Skill ? TEXT("skill") : AddAbilityType_ == EAddAbilityType::Advancement ? TEXT("advancement") : TEXT("none");
	// Gives, for example, "set skill group 1 cost 3 dice 40 auto". The cost is the one last read
	// by CheckSelected or ResetRandom, while the dice are counted now.
	return FString::Printf(TEXT("set %s group %d cost %lld dice %lld%s"), Set, SelectTab_, static_cast<long long>(DiceUseCount_),
		static_cast<long long>(AwAddAbility::DiceHeld()), bAuto_ ? TEXT(" auto") : TEXT(""));
}

// The order here fixes which tab stands for which group, so it has to stay 0, 1, 2.
TArray<UWS_BtnTypeA*> UWL_AddAbility::Tabs() const { return {ws_BtnTypeA_Tab_0, ws_BtnTypeA_Tab_1, ws_BtnTypeA_Tab_2}; }
