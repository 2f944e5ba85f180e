/*
 * Runs the embedded added-ability panels: the base class holds the whole flow, and the two
 * subclasses supply the set, the list widget, the line array and what follows a paid roll.
 * Construction takes the open group from the set's controller, then UpdateData fetches that
 * group's lines and CheckSelected prices the roll button. A press goes through Check_RunDice,
 * which may ask first, to RunDice, which pays, rolls and redraws the rows. The line array is
 * filled by UpdateData and used again by the redraw, so both must work on the same Lines().
 */
#include "Ashenwarden/UI/AddAbility/WS_AddAbilityList.h"

#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Advancement.h"
#include "Ashenwarden/UI/Controller/Ctrl_BSkill.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Popup/MessagePopups.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	// Reads the open group from the set's own controller; types other than Skill use the
	// advancement one. Without a client data manager or controller it falls back to group 0, the
	// first tab.
	int32 ShownGroupOf(EAddAbilityType Type)
	{
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		if (!Client)
		{
			return 0;
		}
		if (Type == EAddAbilityType::Skill)
		{
			return Client->CtrlBSkill ? Client->CtrlBSkill->GetTabCursor_AddAbility() : 0;
		}
		return Client->CtrlAdvancement ? Client->CtrlAdvancement->GetTabCursor_AddAbility() : 0;
	}

	// Decides whether a roll needs the player's consent, by asking the set's controller. A missing
	// manager or controller counts as no, so the roll then goes ahead without a question.
	bool TopGradeFree(EAddAbilityType Type)
	{
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		if (!Client)
		{
			return false;
		}
		if (Type == EAddAbilityType::Skill)
		{
			return Client->CtrlBSkill && Client->CtrlBSkill->IsMaxAddAbility(true);
		}
		return Client->CtrlAdvancement && Client->CtrlAdvancement->IsMaxAddAbility(true);
	}
}

// ---- UWS_AddAbilityListBase ---------------------------------------------------------------------

void UWS_AddAbilityListBase::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_BtnTypeB, "ws_BtnTypeB");
	B.Bind(ws_BtnTypeA_Tab_0, "ws_BtnTypeA_Tab_0");
	B.Bind(ws_BtnTypeA_Tab_1, "ws_BtnTypeA_Tab_1");
	B.Bind(ws_BtnTypeA_Tab_2, "ws_BtnTypeA_Tab_2");
}

void UWS_AddAbilityListBase::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// List() is used without a null check here and below, so a subclass must return a list that
	// its DeclareBindings has bound.
	List()->OnItemClicked().AddUObject(this, &UWS_AddAbilityListBase::ListClickedCallback);
	ws_BtnTypeB->OnClickDelegate.BindUObject(this, &UWS_AddAbilityListBase::Check_RunDice);
	const TArray<UWS_BtnTypeA*> Buttons = Tabs();
	for (int32 Index = 0; Index < Buttons.Num(); ++Index)
	{
		Buttons[Index]->OnClickDelegate.BindUObject(this, &UWS_AddAbilityListBase::SetTabCursor);
		// The tab's place in Tabs() becomes the group number that SetTabCursor gets, so the order
		// of that array decides which group a tab opens.
		Buttons[Index]->ButtonIndex = Index;
	}
}

void UWS_AddAbilityListBase::NativeConstruct()
{
	Super::NativeConstruct();
	List()->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	// Taken afresh at each construction, since the controller's group may have changed while the
	// panel was away. It has to be set before the colouring and UpdateData, which both read
	// SelectTab_.
	SelectTab_ = ShownGroupOf(SetType());
	const TArray<UWS_BtnTypeA*> Buttons = Tabs();
	for (int32 Index = 0; Index < Buttons.Num(); ++Index)
	{
		Buttons[Index]->SetDefaultColor(Index == SelectTab_);
	}
	UpdateData();
}

void UWS_AddAbilityListBase::SetTabCursor(int32 Sel)
{
	SelectTab_ = Sel;
	const TArray<UWS_BtnTypeA*> Buttons = Tabs();
	for (int32 Index = 0; Index < Buttons.Num(); ++Index)
	{
		Buttons[Index]->SetDefaultColor(Index == Sel);
	}
	UpdateData();
}

void UWS_AddAbilityListBase::UpdateData()
{
	List()->SetListItems(AwAddAbility::FetchLines(SetType(), SelectTab_, Lines()));
	CheckSelected();
}

// Prices the next roll and so has to run after anything that can change the cost, such as new
// lines or a toggled lock. A cost below 1 means there is nothing to roll: the button is hidden and
// OnCostShown is not called.
void UWS_AddAbilityListBase::CheckSelected()
{
	const int32 Cost = AwAddAbility::RollCost(SetType());
	if (Cost < 1)
	{
		ws_BtnTypeB->SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	ws_BtnTypeB->SetVisibility(ESlateVisibility::Visible);
	ws_BtnTypeB->SetNeedCoin(QVUnitCount(int64(Cost)));
	OnCostShown(Cost);
}

void UWS_AddAbilityListBase::ListClickedCallback(UObject* Item)
{
	const UData_AddAbility* Line = Cast<UData_AddAbility>(Item);
	// A list view makes widgets only for the rows near the view, so a line may have no row; the
	// click is then dropped.
	UAddAbilityBar* Row = Line ? List()->GetEntryWidgetFromItem<UAddAbilityBar>(Line) : nullptr;
	// The price is worked out again only when the row reports that its toggle took effect.
	if (Row && Row->Clicked_Toggle())
	{
		CheckSelected();
	}
}

// With a top-grade line at stake the roll waits for the popup's answer: its first event runs
// RunDice, its second StopDice, which does nothing. If the popup cannot be made the press ends
// without a roll, so such a line is not rerolled unasked.
void UWS_AddAbilityListBase::Check_RunDice(int32 ButtonIndex)
{
	if (TopGradeFree(SetType()))
	{
		ws_BtnTypeB->ResetPressButton();
		UUIManager* UI = UUIManager::_Instance.Get();
		UWL_DefMessagePopup* Popup =
			UI ? Cast<UWL_DefMessagePopup>(UI->MakeDefaultWidget(UWL_DefMessagePopup::ResourcePath, nullptr, 0)) : nullptr;
		if (Popup)
		{
			Popup->SetText(UStringMgr::GetStringShort(TEXT("Notice")), UStringMgr::GetStringShort(TEXT("AddAbility_ResetAgain")));
			Popup->SetEvent(FSimpleDelegate::CreateUObject(this, &UWS_AddAbilityListBase::RunDice),
				FSimpleDelegate::CreateUObject(this, &UWS_AddAbilityListBase::StopDice));
		}
		return;
	}
	RunDice();
}

// Reached straight from a press or later from the popup, so the cost is asked for again here
// rather than carried over from the press.
void UWS_AddAbilityListBase::RunDice()
{
	// The panels record no dice of their own.
	if (!AwAddAbility::PaidRoll(SetType(), AwAddAbility::RollCost(SetType()), Reason(), false))
	{
		// The roll was not paid, so nothing is sent and the rows stay as they are.
		return;
	}
	// Comes after the paid roll so that a subclass that sends changes here includes the new
	// results.
	AfterPaidRoll();
	AwAddAbility::RedrawRows(*List(), Lines(), true);
}

// ---- UWS_AddAbilityList -------------------------------------------------------------------------

void UWS_AddAbilityList::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ListView_Ability, "ListView_Ability");
}

void UWS_AddAbilityList::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Added to the click the base class has bound: the click rolls, the release sends.
	ws_BtnTypeB->OnReleaseDelegate.BindUObject(this, &UWS_AddAbilityList::Check_RunDice_Released);
}

void UWS_AddAbilityList::Check_RunDice_Released(int32 ButtonIndex) { AwAddAbility::SendChanges(EAddAbilityType::Advancement); }

// ---- UWS_BSkillAddAbilityList -------------------------------------------------------------------

void UWS_BSkillAddAbilityList::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ListView_BSkill, "ListView_BSkill");
}

// The skill panel binds no release handler, so its changes go out here, once per paid roll.
void UWS_BSkillAddAbilityList::AfterPaidRoll() { AwAddAbility::SendChanges(EAddAbilityType::Skill); }

// A cost of 3 reads "Change x 3". CheckSelected calls this only for a cost of 1 or more, so "x 0"
// does not appear.
void UWS_BSkillAddAbilityList::OnCostShown(int32 Cost) { ws_BtnTypeB->SetButtonName(FString::Printf(TEXT("Change x %d"), Cost)); }

TArray<UWS_BtnTypeA*> UWS_AddAbilityListBase::Tabs() const { return {ws_BtnTypeA_Tab_0, ws_BtnTypeA_Tab_1, ws_BtnTypeA_Tab_2}; }
