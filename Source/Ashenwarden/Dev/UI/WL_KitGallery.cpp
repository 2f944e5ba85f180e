/*
 * Wires a screen of sample kit widgets to live player data. The one-time setup binds the reports,
 * builds the coin counters and the run-time tabs in code, then calls the handlers itself to give
 * the texts and selections a starting state. Construction and each training report go through
 * UpdateData, which prices the next level and refills the attribute lines, so the button and the
 * lines show the same state of the stat. Both tab rows leave selection to this screen: a click
 * reports an index and the handler marks the matching tab.
 */
#include "Ashenwarden/Dev/UI/WL_KitGallery.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Kit/WS_AttrLine.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Kit/WS_CoinCount.h"
#include "Ashenwarden/UI/Kit/WS_BtnUpDown.h"
#include "Ashenwarden/UI/Kit/WS_CheckBar.h"
#include "Engine/UMG/WidgetLayout.h"

namespace
{
	// The stat that is priced, shown and trained. It is also handed to the cost button as its
	// index, which OnTrainClicked casts back to EEnhanceLevel.
	constexpr EEnhanceLevel GalleryStat = EEnhanceLevel::AttackPower;
	const FLinearColor SelectedText(1.f, 0.85f, 0.3f, 1.f);
	const FLinearColor UnselectedText(0.6f, 0.6f, 0.6f, 1.f);
	const FLinearColor TabBack(0.08f, 0.06f, 0.03f, 1.f);
	const TCHAR* CoinCountPath = TEXT("WidgetBlueprint'/Game/UI/Kit/WS_CoinCount.WS_CoinCount_C'");
}

void UWL_KitGallery::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(Box_Coins, "Box_Coins");
	B.Bind(ws_BtnTypeB, "ws_BtnTypeB");
	B.Bind(txt_StatLevel, "txt_StatLevel");
	B.Bind(ws_BtnTypeA, "ws_BtnTypeA");
	B.Bind(txt_ClickCount, "txt_ClickCount");
	B.Bind(ws_Tab0, "ws_Tab0");
	B.Bind(ws_Tab1, "ws_Tab1");
	B.Bind(ws_Tab2, "ws_Tab2");
	B.Bind(Box_TabsC, "Box_TabsC");
	B.Bind(txt_Tab, "txt_Tab");
	B.Bind(ws_BtnUpDown, "ws_BtnUpDown");
	B.Bind(txt_StepCount, "txt_StepCount");
	B.Bind(ws_CheckBar, "ws_CheckBar");
	B.Bind(ws_CheckBarB, "ws_CheckBarB");
	B.Bind(txt_Checks, "txt_Checks");
	B.Bind(ws_AttrLine, "ws_AttrLine");
	B.Bind(ws_AttrLineA, "ws_AttrLineA");
	B.Bind(Slot_Icons, "Slot_Icons");
}

void UWL_KitGallery::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// The kit's widgets were initialised with the tree: the reports are bound after them.
	ws_BtnTypeA->OnClickDelegate.BindUObject(this, &UWL_KitGallery::OnTypeAClicked);
	// Index is captured by value, so each button keeps its own tab number after the loop has moved
	// on.
	for (int32 Index = 0; Index < TabCount; ++Index)
	{
		Tab(Index)->btn_Button->OnClicked.AddWeakLambda(this, [this, Index]() { SelectTab(Index); });
	}
	// One counter of each money kind the counters know (real money is a price, never a count held).
	UClass* CoinClass = FWidgetLayouts::LoadWidgetClass(CoinCountPath);
	// Starts one past None and includes EVENT_PAY_10. A class that failed to load ends the loop
	// before the first pass, leaving the box without counters.
	for (uint8 Kind = uint8(EMoneyKind::None) + 1; CoinClass && Kind <= uint8(EMoneyKind::EVENT_PAY_10); ++Kind)
	{
		if (EMoneyKind(Kind) == EMoneyKind::Won || EMoneyKind(Kind) == EMoneyKind::Dollar)
		{
			continue;
		}
		UWS_CoinCount* Coin = CreateWidget<UWS_CoinCount>(this, CoinClass);
		if (!Coin)
		{
			break;
		}
		Coin->UsePopupOpen = false;
		Coin->SetMoneyKind(EMoneyKind(Kind), 0);
		// Rows are opened by the number of counters made, not by Kind, so the skipped kinds leave
		// no gaps. With 12 to a row, counter 1 (Num 0) opens the first row and counter 13 (Num 12)
		// the second.
		if (Coins.Num() % CoinsPerRow == 0)
		{
			Box_Coins->AddChild(NewObject<UHorizontalBox>(this));
		}
		// The last child is the row being filled; the check above has added one before the first
		// counter gets here.
		Cast<UPanelWidget>(Box_Coins->GetChildAt(Box_Coins->GetChildrenCount() - 1))->AddChild(Coin);
		Coins.Add(Coin);
	}
	ws_BtnTypeB->OnClickDelegate.BindUObject(this, &UWL_KitGallery::OnTrainClicked);
	// No real price yet: PriceNextLevel sets it when the screen is constructed.
	ws_BtnTypeB->SetData(int32(GalleryStat), FText::FromString("Train attack"), 0, EMoneyKind::GOLD, 0);
	UClass* TabClass = FWidgetLayouts::LoadWidgetClass(UWS_BtnTabC::ResourcePath);
	for (int32 Index = 0; TabClass && Index < RunTimeTabCount; ++Index)
	{
		UWS_BtnTabC* TabC = CreateWidget<UWS_BtnTabC>(this, TabClass);
		if (!TabC)
		{
			break;
		}
		TabC->ButtonIndex = Index;
		TabC->OnClickedDelegate.BindUObject(this, &UWL_KitGallery::SelectTabC);
		TabC->SetFTextName(FText::FromString(FString::Printf("Page %d", Index + 1)));
		TabC->SetTextColor(SelectedText, UnselectedText);
		TabC->SetBorderColor(TabBack, SelectedText);
		// True for each tab but the last: of three tabs, indices 0 and 1 get true and 2 gets
		// false.
		TabC->ViewTabLine(Index + 1 < RunTimeTabCount);
		Box_TabsC->AddChild(TabC);
		TabsC.Add(TabC);
	}
	ws_BtnUpDown->OnCountChangedDelegate.BindUObject(this, &UWL_KitGallery::OnStepCount);
	ws_BtnUpDown->SetData(999, 0);
	ws_CheckBar->OnCheckedDelegate.BindUObject(this, &UWL_KitGallery::OnChecked);
	ws_CheckBarB->OnCheckedDelegate.BindUObject(this, &UWL_KitGallery::OnChecked);
	ws_CheckBar->SetData(true, false);
	ws_CheckBar->SetText(FText::FromString("Fast summon"));
	ws_CheckBarB->SetText(FText::FromString("Auto summon"));
	txt_ClickCount->SetText(FText::FromString("0"));
	// Called directly so that the screen starts at "x0", "Tab 1" and the first page without
	// waiting for a report. SelectTabC walks TabsC, so it has to follow the loop that fills it.
	OnStepCount(0);
	SelectTab(0);
	SelectTabC(0);
}

void UWL_KitGallery::NativeConstruct()
{
	Super::NativeConstruct();
	ShowChecks();
	UpdateData();
}

void UWL_KitGallery::UpdateData()
{
	// Runs ahead of the player check because it handles a missing player itself, and the cost
	// button must be switched off in that case too.
	PriceNextLevel();
	UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	const FText Name = FText::FromString("Attack");
	if (!Player)
	{
		ws_AttrLine->SetTextDefault(Name, -1.f, -1.f);
		ws_AttrLineA->NativeOnListItemObjectSet(nullptr);
		return;
	}
	const float Now = float(Player->Enhance_GetPercent(GalleryStat, 0));
	const float Next = float(Player->Enhance_GetPercent(GalleryStat, 1));
	ws_AttrLine->SetTextDefault(Name, Now, Next);
	UData_AttributeObject* Item = NewObject<UData_AttributeObject>(this);
	Item->ID = int32(GalleryStat);
	Item->Text_AttrName = Name;
	Item->Percent1 = Now;
	// This line takes the gain, while SetTextDefault above takes the full next value: with Now 10
	// and Next 12, it gets 2 and the other gets 12.
	Item->Percent2 = Next - Now;
	ws_AttrLineA->NativeOnListItemObjectSet(Item);
}

// Any index other than 0 or 1 gives the third tab, never null. The callers loop below TabCount;
// raising that count needs a new case here.
UWS_BtnTab* UWL_KitGallery::Tab(int32 Index) const
{
	switch (Index)
	{
	case 0: return ws_Tab0.Get();
	case 1: return ws_Tab1.Get();
	default: return ws_Tab2.Get();
	}
}

void UWL_KitGallery::OnTypeAClicked(int32 Index)
{
	++ClickCount;
	txt_ClickCount->SetText(FText::FromString(FString::Printf("%d", ClickCount)));
}

void UWL_KitGallery::OnTrainClicked(int32 Index)
{
	UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	// Training pays for itself in gold; the price of the level after follows.
	if (Player && Player->Enhance_AddLevel(EEnhanceLevel(Index), 1) > 0)
	{
		++TrainedLevels;
	}
	// Runs whether or not a level was gained, so during a hold the price is current again before
	// the next report.
	UpdateData();
}

void UWL_KitGallery::PriceNextLevel()
{
	UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	FBigInteger Cost;
	// Cost is filled by the call. The null test comes first, so past this block Player is known to
	// be set.
	if (!Player || !Player->Enhance_GetUpgradeCost(Cost, GalleryStat, 1))
	{
		// No price for the next level (the cap, or no cost table): nothing to pay, nothing to train.
		ws_BtnTypeB->AbsoluteActivation = false;
		ws_BtnTypeB->SetNeedCoin(QVUnitCount(0));
		txt_StatLevel->SetText(FText::FromString("-"));
		return;
	}
	ws_BtnTypeB->AbsoluteActivation = true;
	ws_BtnTypeB->SetNeedCoin(QVUnitCount(Cost));
	txt_StatLevel->SetText(FText::FromString(FString::Printf("Lv.%d", Player->Enhance_GetLevel(GalleryStat))));
}

// Visits every tab, so selecting one also clears the others, and selecting the same one twice
// changes nothing. The index counts from 0 and the text from 1: index 2 reads "Tab 3".
void UWL_KitGallery::SelectTab(int32 Index)
{
	SelectedTab = Index;
	for (int32 Other = 0; Other < TabCount; ++Other)
	{
		Tab(Other)->SetSelect(Other == Index);
	}
	txt_Tab->SetText(FText::FromString(FString::Printf("Tab %d", Index + 1)));
}

void UWL_KitGallery::SelectTabC(int32 Index)
{
	for (UWS_BtnTabC* TabC : TabsC)
	{
		// Compares the tab's own ButtonIndex, not its place in the array; an index that no tab
		// carries clears the whole row.
		TabC->SetSelect(TabC->ButtonIndex == Index);
	}
}

void UWL_KitGallery::OnStepCount(int32 Count) { txt_StepCount->SetText(FText::FromString(FString::Printf("x%d", Count))); }

// Both check bars report here. State doesn't tell which one changed, so it is ignored and both
// flags are read again.
void UWL_KitGallery::OnChecked(int32 State) { ShowChecks(); }

void UWL_KitGallery::ShowChecks()
{
	txt_Checks->SetText(FText::FromString(FString::Printf("fast %s, auto %s", ws_CheckBar->CheckFlag ? "on" : "off", ws_CheckBarB->GetCheckFlag() ? "on" : "off")));
}
