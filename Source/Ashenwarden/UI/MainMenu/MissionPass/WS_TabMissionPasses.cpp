/*
 * Builds the pages of the mission pass screens in two families: pages with one pass, and pages
 * whose passes each have a numbered tab. Both take their mission kinds, slot layout, boundary rule
 * and product base from GetKinds, fetch the free and paid tracks from the mission-pass controller
 * and hand them to BuildSlots. A purchase goes through OpenPurchase, and its answer reads the pass
 * count again and rebuilds the slots. MyPassCount is the shared state that decides whether a pass
 * can be bought. In the paged family SetTabCursor is the one way to change the pass shown.
 */
#include "Ashenwarden/UI/MainMenu/MissionPass/WS_TabMissionPasses.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_MissionPass.h"
#include "Ashenwarden/UI/Controller/Ctrl_Product.h"
#include "Ashenwarden/UI/Controller/Data_MissionPass.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Store/WL_Purchase_PrizePopup.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	const UQVPlayerDataManager* PlayerData() { return UQVPlayerDataManager::Get(); }

	// Collects pointers to the controller's own records, not copies. They are not owned here and
	// hold only while the controller's array is neither resized nor rebuilt, so the slots must be
	// made again after such a change. Without a controller or track the result is empty.
	TArray<FData_MissionPass*> WholeTrack(UCtrl_MissionPass* Passes, EMissionKind Kind)
	{
		TArray<FData_MissionPass*> Records;
		TArray<FData_MissionPass>* Track = Passes ? Passes->GetMissionsByMissionKind(Kind) : nullptr;
		if (Track)
		{
			// Taken by reference: a by-value loop variable would leave pointers to a local that is
			// gone after each round.
			for (FData_MissionPass& Record : *Track)
			{
				Records.Add(&Record);
			}
		}
		return Records;
	}

	// The shop's record of a product (null without the shop or the record).
	UData_Product* ShopRecord(int32 ProductID)
	{
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		const UCtrl_Product* Shop = Client ? Client->CtrlBuyGame.Get() : nullptr;
		return Shop ? Shop->FindDataProduct(ProductID) : nullptr;
	}

	// Opens the purchase popup of the product over the top popup; the popup answers only a
	// successful purchase.
	void OpenPurchase(int32 ProductID, const FServerResponseDelegate& OnBought)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		const FProductInfoRow* Row = Tables ? Tables->ProductInfo_Find(ProductID) : nullptr;
		UUIManager* UI = UUIManager::_Instance.Get();
		// Without a table row or the UI manager no popup opens and OnBought is not run.
		if (!Row || !UI)
		{
			return;
		}
		UData_Product* Record = ShopRecord(Row->ItemID);
		UBaseUIWidget* Opener = UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
		UWL_Purchase_PrizePopup* Popup = Cast<UWL_Purchase_PrizePopup>(UI->MakeDefaultWidget(UWL_Purchase_PrizePopup::GetResourcePath(), Opener, 0));
		if (Popup)
		{
			Popup->SetPrizeData(Record, OnBought, EPurchaseType::None);
		}
	}

	void PrepareSlotList(UWS_TabPass& Page)
	{
		Page.ScrollBox_Slot->SetScrollBarVisibility(ESlateVisibility::Collapsed);
		Page.DeltaTime = UWS_TabPass::FirstTickDelta;
	}
}

// ---- One-pass pages -----------------------------------------------------------------------------

void UWS_TabOnePass::NativeConstruct()
{
	Super::NativeConstruct();
	PrepareSlotList(*this);
	// Bound here, once per page object: construction runs at every opening of a reused screen.
	BtnGetAll->OnClicked.RemoveAll(this);
	BtnPass->OnClicked.RemoveAll(this);
	BtnGetAll->OnClicked.AddUObject(this, &UWS_TabOnePass::ButtonAll_Clicked);
	BtnPass->OnClicked.AddUObject(this, &UWS_TabOnePass::ButtonBuyPass_Clicked);
	const UCtrl_MissionPass* Passes = MissionPasses();
	// -1 means the count is unknown for want of a controller, as distinct from 0, no pass held.
	MyPassCount = Passes ? Passes->GetNeedPassCount(GetKinds().Paid) : -1;
	MakeSlot();
	ViewPassButton(1);
}

// Renews the pass button and slots from the current tracks first and scrolls last, so that the
// scroll works on the new slots.
void UWS_TabOnePass::AutoFit()
{
	ViewPassButton(1);
	MakeSlot();
	UpdateData();
	SetAutoScroll();
}

void UWS_TabOnePass::MakeSlot()
{
	UCtrl_MissionPass* Passes = MissionPasses();
	BuildSlots(GetKinds().SlotPath, WholeTrack(Passes, GetKinds().Free), WholeTrack(Passes, GetKinds().Paid), GetKinds().Rule);
}

void UWS_TabOnePass::ButtonBuyPass_Clicked()
{
	// A single pass is sold once, so one already held ends the click here.
	if (MyPassCount > 0)
	{
		return;
	}
	// The pass number is added to the base: the daily page's 102000 gives product 102001, the
	// battle page's 101000 gives 101001.
	const int32 ProductID = GetKinds().ProductBase + 1;
	if (NeedsShopRecord() && !ShopRecord(ProductID))
	{
		return;
	}
	OpenPurchase(ProductID, FServerResponseDelegate::CreateUObject(this, &UWS_TabOnePass::resp_PurchaseCashProduct));
}

// Result and Answer are not read, since the purchase popup answers only on success. The count is
// read again before the button and slots are renewed, and the list is not scrolled, so the player
// stays where they were.
void UWS_TabOnePass::resp_PurchaseCashProduct(int32 Result, const TSharedPtr<FJsonObject>& Answer)
{
	const UCtrl_MissionPass* Passes = MissionPasses();
	MyPassCount = Passes ? Passes->GetNeedPassCount(GetKinds().Paid) : -1;
	ViewPassButton(1);
	MakeSlot();
	UpdateData();
}

// The daily track advances with the attendance count, the battle track with the day's monster
// kills; without player data both stand at step 0.
int32 UWS_TabDailyPass::GetStep() const { return PlayerData() ? PlayerData()->GetGameData().ContentInfo_.AttendanceDate : 0; }

FText UWS_TabDailyPass::GetPassPrice(int32 PassNumber) const
{
	return PlayerData() ? PlayerData()->Payment_GetPrice(EMissionKind::Daily, PassNumber) : FText();
}

const FPassPageKinds& UWS_TabDailyPass::GetKinds() const
{
	static const FPassPageKinds Kinds{EMissionKind::Daily, EMissionKind::Daily_NeedPass,
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/MissionPass/WS_PassRewardSlot_Daily.WS_PassRewardSlot_Daily_C'"), EBoundaryRule::Half, 102000};
	return Kinds;
}

int32 UWS_TabBattlePass::GetStep() const { return PlayerData() ? PlayerData()->DailyMonsterKill_Get() : 0; }

// Asks for pass 1 whatever number is passed in, where the daily page hands its number through.
FText UWS_TabBattlePass::GetPassPrice(int32) const
{
	return PlayerData() ? PlayerData()->Payment_GetPrice(EMissionKind::Battle, 1) : FText();
}

const FPassPageKinds& UWS_TabBattlePass::GetKinds() const
{
	static const FPassPageKinds Kinds{EMissionKind::Battle, EMissionKind::Battle_NeedPass,
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/MissionPass/WS_PassRewardSlot_Battle.WS_PassRewardSlot_Battle_C'"), EBoundaryRule::Integer, 101000};
	return Kinds;
}

// ---- Pages with pass tabs -----------------------------------------------------------------------

void UWS_TabPagedPass::NativeConstruct()
{
	Super::NativeConstruct();
	PrepareSlotList(*this);
	BtnGetAll->OnClicked.RemoveAll(this);
	BtnPass->OnClicked.RemoveAll(this);
	BtnGetAll->OnClicked.AddUObject(this, &UWS_TabPagedPass::ButtonAll_Clicked);
	BtnPass->OnClicked.AddUObject(this, &UWS_TabPagedPass::ButtonBuyPass_Clicked);
	const UCtrl_MissionPass* Passes = MissionPasses();
	// Falls back to one pass without a controller, so the tab row still gets a button and
	// SetTabCursor(0) below has a tab to select.
	PassMaxCount = Passes ? Passes->GetMaxPage(GetKinds().Free) : 1;
	MyPassCount = Passes ? Passes->GetNeedPassCount(GetKinds().Paid) : -1;
	// A reused screen is constructed again: its tab row is made once.
	if (ArrayTabButtons.IsEmpty())
	{
		MakeTabMenu(PassMaxCount);
	}
	// Must follow MakeTabMenu, because SetTabCursor refuses a tab that has no button.
	SetTabCursor(0);
}

void UWS_TabPagedPass::MakeTabMenu(int32 Count)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	UScrollBox* Box = GetTabBox();
	if (Count < 1 || !UI || !Box)
	{
		return;
	}
	for (int32 Index = 0; Index < Count; ++Index)
	{
		UWS_BtnTabC* Button = Cast<UWS_BtnTabC>(UI->MakeUserWidget(UWS_BtnTabC::ResourcePath, nullptr, false, -1));
		if (!Button)
		{
			return;
		}
		Button->OnClickedDelegate.BindUObject(this, &UWS_TabPagedPass::SetTabCursor);
		// The index counts from 0 and the label from 1: the third button has index 2 and reads
		// "3". SetTabCursor, bound above, expects the number from 0.
		Button->ButtonIndex = Index;
		Button->SetFTextName(FText::FromString(FString::Printf(TEXT("%d"), Index + 1)));
		Button->SetTextColor(TabTextSelected, FLinearColor(1.f, 1.f, 1.f, 1.f));
		Button->SetBorderColor(FLinearColor(0.f, 0.f, 0.f, 0.f), FLinearColor(0.f, 0.f, 0.f, 0.f));
		Box->AddChild(Button);
		ArrayTabButtons.Add(Button);
	}
	// Last() is valid here: Count is at least 1 and a button that could not be made has already
	// ended the method, so the array holds at least one.
	ArrayTabButtons.Last()->ViewTabLine(false);
}

// Shows one pass: explanation, tab marks, slots, pass button and scroll position. Tab counts from
// 0, SelectTab from 1, so Tab 2 makes SelectTab 3. A tab outside the row changes nothing.
void UWS_TabPagedPass::SetTabCursor(int32 Tab)
{
	if (Tab < 0 || Tab >= ArrayTabButtons.Num())
	{
		return;
	}
	if (*GetKinds().ExplanationKey)
	{
		txt_Exp1->SetText(FText::Format(UStringMgr::GetStringLong(GetKinds().ExplanationKey), Tab + 1));
	}
	// Clearing every button first spares tracking the former one and leaves a single tab marked.
	for (const TObjectPtr<UWS_BtnTabC>& Button : ArrayTabButtons)
	{
		if (Button)
		{
			Button->SetSelect(false);
		}
	}
	if (ArrayTabButtons[Tab])
	{
		ArrayTabButtons[Tab]->SetSelect(true);
	}
	MakeSlot(Tab);
	// Set before ViewPassButton, which takes the pass number counted from 1, while MakeSlot above
	// takes it from 0.
	SelectTab = Tab + 1;
	ViewPassButton(SelectTab);
	UpdateData();
	SetAutoScroll();
}

void UWS_TabPagedPass::MakeSlot(int32 Pass)
{
	UCtrl_MissionPass* Passes = MissionPasses();
	const TArray<FData_MissionPass*> Free = Passes ? Passes->GetMissionsByMissionKind(GetKinds().Free, Pass) : TArray<FData_MissionPass*>();
	const TArray<FData_MissionPass*> Paid = Passes ? Passes->GetMissionsByMissionKind(GetKinds().Paid, Pass) : TArray<FData_MissionPass*>();
	BuildSlots(GetKinds().SlotPath, Free, Paid, GetKinds().Rule);
}

// Picks the tab to open on. The first pass with a free reward not yet taken ends the search. A
// pass with only paid rewards left is noted, but the search goes on, so a later pass may replace
// it: with paid rewards open in passes 0 and 1 and a free one in pass 2, tab 2 opens; without that
// free one, tab 1 does. If everything is taken, tab 0 opens.
void UWS_TabPagedPass::AutoFit()
{
	AutoSelectTab = 0;
	UCtrl_MissionPass* Passes = MissionPasses();
	for (int32 Pass = 0; Passes && Pass < PassMaxCount; ++Pass)
	{
		// Any state but Finish counts as not taken, so rewards still out of reach hold the tab
		// too; a null record is passed over.
		const auto NotTaken = [](const FData_MissionPass* Record) { return Record && Record->GetMissionState() != EMissionState::Finish; };
		const TArray<FData_MissionPass*> Free = Passes->GetMissionsByMissionKind(GetKinds().Free, Pass);
		if (Free.ContainsByPredicate(NotTaken))
		{
			AutoSelectTab = Pass;
			break;
		}
		const TArray<FData_MissionPass*> Paid = Passes->GetMissionsByMissionKind(GetKinds().Paid, Pass);
		if (Paid.ContainsByPredicate(NotTaken))
		{
			AutoSelectTab = Pass;
		}
	}
	SetTabCursor(AutoSelectTab);
}

FText UWS_TabPagedPass::GetPassPrice(int32 PassNumber) const
{
	return PlayerData() ? PlayerData()->Payment_GetPrice(GetKinds().Free, PassNumber) : FText();
}

void UWS_TabPagedPass::ButtonBuyPass_Clicked()
{
	// Passes are bought in order, so only the tab right after the passes held can buy. With 2
	// held, tab 3 passes the check; tabs 1, 2 and 4 do not. An unknown count of -1 matches no tab,
	// as SetTabCursor sets SelectTab to 1 or more.
	if (MyPassCount != SelectTab - 1)
	{
		return;
	}
	// On the level page, base 100000 with 2 passes held gives 100003, the product of the third
	// pass.
	OpenPurchase(GetKinds().ProductBase + 1 + MyPassCount,
		FServerResponseDelegate::CreateUObject(this, &UWS_TabPagedPass::resp_PurchaseCashProduct));
}

void UWS_TabPagedPass::resp_PurchaseCashProduct(int32 Result, const TSharedPtr<FJsonObject>& Answer)
{
	const UCtrl_MissionPass* Passes = MissionPasses();
	MyPassCount = Passes ? Passes->GetNeedPassCount(GetKinds().Paid) : -1;
	ViewPassButton(SelectTab);
	// Rebuilds the pass on show instead of calling SetTabCursor, which would also scroll; the
	// subtraction turns SelectTab back into a number counted from 0.
	MakeSlot(SelectTab - 1);
	UpdateData();
}

FString UWS_TabPagedPass::DescribeForDump() const
{
	return FString::Printf("%s pass %d of %d", *Super::DescribeForDump(), SelectTab, PassMaxCount);
}

void UWS_TabLevelPass::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ScrollBox_LevelTab, "ScrollBox_LevelTab");
}

// The level track is measured by the player's level, the occupation track further down by the
// occupation stage id.
int32 UWS_TabLevelPass::GetStep() const { return PlayerData() ? PlayerData()->GetLevel() : 0; }

const FPassPageKinds& UWS_TabLevelPass::GetKinds() const
{
	static const FPassPageKinds Kinds{EMissionKind::Level, EMissionKind::Level_NeedPass,
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/MissionPass/WS_PassRewardSlot_Level.WS_PassRewardSlot_Level_C'"), EBoundaryRule::Half, 100000,
		TEXT("LevelPassActiveExp")};
	return Kinds;
}

void UWS_TabOccupationPass::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ScrollBox_OccupationTab, "ScrollBox_OccupationTab");
}

int32 UWS_TabOccupationPass::GetStep() const { return PlayerData() ? PlayerData()->GetOccupationStageID() : 0; }

// Its passes are products 103001 upwards. The last entry is the text key that SetTabCursor formats
// with the pass number.
const FPassPageKinds& UWS_TabOccupationPass::GetKinds() const
{
	static const FPassPageKinds Kinds{EMissionKind::Occupation, EMissionKind::Occupation_NeedPass,
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/MissionPass/WS_PassRewardSlot_Occupation.WS_PassRewardSlot_Occupation_C'"), EBoundaryRule::Half,
		103000, TEXT("OccupationPassActiveExp")};
	return Kinds;
}
