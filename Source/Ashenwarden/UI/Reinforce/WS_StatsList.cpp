/*
 * Runs the stat enhancement page and its rows. The page lets the player pick a step of 1, 10 or 50
 * levels, keeps it in UUICommonDef and refills the list in display order. Each row reads that
 * shared step whenever it redraws or levels up, so a step change reaches the rows without being
 * passed to them. A row's level-up is split over the button's press, click and release: the press
 * saves the combat power, the click adds levels, and the release reports and sends them.
 */
#include "Ashenwarden/UI/Reinforce/WS_StatsList.h"

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/EnhanceLevelsInfoTable.h"
#include "Ashenwarden/UI/Controller/Ctrl_Stats.h"
#include "Ashenwarden/UI/Controller/Data_Stats.h"
#include "Ashenwarden/UI/HUD/HUDWidgets.h"
#include "Ashenwarden/UI/HUD/QuestGuideDepth.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Kit/WS_IconIndicate.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Framework/PaperSprite.h"

// ---- The page ------------------------------------------------------------------------------------

void UWS_StatsList::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_BtnTypeA_x1, "ws_BtnTypeA_x1");
	B.Bind(ws_BtnTypeA_x10, "ws_BtnTypeA_x10");
	B.Bind(ws_BtnTypeA_x50, "ws_BtnTypeA_x50");
	B.Bind(ListView_Stats, "ListView_Stats");
}

void UWS_StatsList::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ws_BtnTypeA_x1->OnClickDelegate.BindUObject(this, &UWS_StatsList::SetButtonCursor);
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const bool bX10 = PlayerData && PlayerData->IsOpenContents(EOpenContent::EnhanceLevel, FString(TEXT("x10")));
	if (bX10)
	{
		ws_BtnTypeA_x10->SetVisibility(ESlateVisibility::Visible);
		ws_BtnTypeA_x10->OnClickDelegate.BindUObject(this, &UWS_StatsList::SetButtonCursor);
		// The x50 step is asked about only once x10 is open, so x50 can't appear without x10.
		if (PlayerData->IsOpenContents(EOpenContent::EnhanceLevel, FString(TEXT("x50"))))
		{
			ws_BtnTypeA_x50->SetVisibility(ESlateVisibility::Visible);
			ws_BtnTypeA_x50->OnClickDelegate.BindUObject(this, &UWS_StatsList::SetButtonCursor);
		}
		else
		{
			ws_BtnTypeA_x50->SetVisibility(ESlateVisibility::Collapsed);
		}
	}
	else
	{
		// With x10 closed there is nothing to choose, so even the x1 button is hidden. The step is
		// forced to 1 because a larger one left in the shared setting could not be changed from
		// this page.
		UUICommonDef::SetAddStatsLevel(1);
		for (UWS_BtnTypeA* Button : {ws_BtnTypeA_x1.Get(), ws_BtnTypeA_x10.Get(), ws_BtnTypeA_x50.Get()})
		{
			Button->SetVisibility(ESlateVisibility::Collapsed);
		}
	}
	// These numbers are the cursor values used by TintStepButtons and NativeConstruct: 0 for x1, 1
	// for x10 and 2 for x50. They have to change together.
	ws_BtnTypeA_x1->ButtonIndex = 0;
	ws_BtnTypeA_x10->ButtonIndex = 1;
	ws_BtnTypeA_x50->ButtonIndex = 2;
}

void UWS_StatsList::NativeConstruct()
{
	Super::NativeConstruct();
	ListView_Stats->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	const int32 Step = UUICommonDef::GetAddStatsLevel();
	// Turns the shared step back into a cursor, so the page opens on the step chosen last. A step
	// of 10 gives 1 and 50 gives 2; any other value gives 0.
	btnCursor = Step == 10 ? 1 : Step == 50 ? 2 : 0;
	if (btnCursor == 0)
	{
		// Cursor 0 also stands for steps that have no button. Writing 1 back makes the shared step
		// agree with the highlighted x1 button; a stored 7, for instance, becomes 1.
		UUICommonDef::SetAddStatsLevel(1);
	}
	TintStepButtons();
	UpdateData();
}

void UWS_StatsList::TintStepButtons()
{
	ws_BtnTypeA_x1->SetDefaultColor(btnCursor == 0);
	ws_BtnTypeA_x10->SetDefaultColor(btnCursor == 1);
	ws_BtnTypeA_x50->SetDefaultColor(btnCursor == 2);
}

void UWS_StatsList::SetButtonCursor(int32 Cursor)
{
	btnCursor = Cursor;
	// The step is stored before the list is refilled, because the rows read it while they are
	// being filled.
	UUICommonDef::SetAddStatsLevel(StepOfCursor(Cursor));
	TintStepButtons();
	UpdateData();
}

void UWS_StatsList::UpdateData()
{
	// Emptying the list and regenerating its entries first makes the rows take their records anew.
	// The records stay the same when the step changes, but the next value and the price do not.
	// Without the stats controller the list stays empty.
	ListView_Stats->ClearListItems();
	ListView_Stats->RegenerateAllEntries();
	const UClientDataManager* Client = UClientDataManager::_Instance.Get();
	const UCtrl_Stats* Stats = Client ? Client->CtrlStats.Get() : nullptr;
	if (!Stats)
	{
		return;
	}
	// Open and below the maximum, then maxed, then locked; table order within each.
	TArray<UData_Stats*> Open;
	TArray<UData_Stats*> Maxed;
	TArray<UData_Stats*> Locked;
	for (UData_Stats* Record : Stats->GetDataStats())
	{
		if (!Record)
		{
			continue;
		}
		// The condition is tested before the maximum, so a record whose condition isn't met counts
		// as locked whatever its level.
		if (!Record->IsCondition())
		{
			Locked.Add(Record);
		}
		else if (Record->IsMaxLevel())
		{
			Maxed.Add(Record);
		}
		else
		{
			Open.Add(Record);
		}
	}
	// With A and C open, B maxed and D locked, a table order of A, B, C, D is shown as A, C, B, D.
	Open.Append(Maxed);
	Open.Append(Locked);
	ListView_Stats->SetListItems(Open);
}

// ---- A row ----------------------------------------------------------------------------------------

void UWS_StatsListBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Stats, "img_Stats");
	B.Bind(txt_StatName, "txt_StatName");
	B.Bind(txt_StatDesc, "txt_StatDesc");
	B.Bind(txt_StatLevel, "txt_StatLevel");
	B.Bind(txt_tPrevVal, "txt_tPrevVal");
	B.Bind(txt_tNextVal, "txt_tNextVal");
	B.Bind(SizeBox_Lock, "SizeBox_Lock");
	B.Bind(txt_LockExp, "txt_LockExp");
	B.Bind(ws_BtnTypeB, "ws_BtnTypeB");
	B.Bind(ws_BtnTypeA_MaxLevel, "ws_BtnTypeA_MaxLevel");
	B.Bind(fx_Upgrade, "fx_Upgrade");
	B.Bind(WS_QuestGuideDepth, "WS_QuestGuideDepth", false);
	B.Bind(WS_IconIndicate, "WS_IconIndicate");
}

void UWS_StatsListBar::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	SizeBox_Lock->SetVisibility(ESlateVisibility::Collapsed);
	ws_BtnTypeA_MaxLevel->SetVisibility(ESlateVisibility::Collapsed);
	ws_BtnTypeA_MaxLevel->SetDefaultColor(true);
	ws_BtnTypeB->OnPressDelegate.BindUObject(this, &UWS_StatsListBar::AddLevelupStart);
	ws_BtnTypeB->OnClickDelegate.BindUObject(this, &UWS_StatsListBar::AddLevelup);
	ws_BtnTypeB->OnReleaseDelegate.BindUObject(this, &UWS_StatsListBar::AddLevelupEnd);
	if (WS_QuestGuideDepth)
	{
		WS_QuestGuideDepth->SetVisible(false);
	}
}

void UWS_StatsListBar::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	// A null item leaves the row with the record it had and skips the redraw.
	if (!Item)
	{
		return;
	}
	Stats_ = Cast<UData_Stats>(Item);
	if (WS_QuestGuideDepth && Stats_)
	{
		WS_QuestGuideDepth->SetEnhanceLevel(Stats_->GetEnhanceLevel());
	}
	UpdateData();
}

void UWS_StatsListBar::NativeOnEntryReleased()
{
	IUserObjectListEntry::NativeOnEntryReleased();
	// The list view reuses row widgets for other records. Resetting the button here keeps a press
	// begun on one stat from carrying over to the next one the row shows.
	ws_BtnTypeB->ResetPressButton();
}

void UWS_StatsListBar::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	// Redraws the row about once a second, which picks up changes made outside it, such as a
	// condition met meanwhile. Ticks of 0.4 seconds add up to 0.4, 0.8 and 1.2, so the third one
	// redraws and the sum starts again from 0.
	DeltaTime += InDeltaTime;
	if (DeltaTime > 1.0f)
	{
		DeltaTime = 0.f;
		UpdateData();
	}
}

void UWS_StatsListBar::UpdateData()
{
	const UData_Stats* Stats = Stats_.Get();
	const FEnhanceLevelsInfoRow* Row = Stats ? Stats->GetRow() : nullptr;
	if (!Row)
	{
		return;
	}
	// One step feeds the next value and the price here and the AddLevel call in AddLevelup, so the
	// row describes the same step that a click asks for.
	const int32 Step = UUICommonDef::GetAddStatsLevel();
	UUICommonDef::SetBrushFromAtlasInterface(img_Stats, TSoftObjectPtr<UPaperSprite>(Row->Sprite), true);
	txt_StatName->SetText(Stats->GetFTextName());
	txt_StatLevel->SetText(Stats->GetFTextLevel());
	txt_tPrevVal->SetText(Stats->GetFTextAttrValue(0));
	// The argument is the number of levels ahead: 0 above gives the present value, and a step of
	// 10 gives the value ten levels on.
	txt_tNextVal->SetText(Stats->GetFTextAttrValue(Step));
	WS_IconIndicate->SetID(int32(Stats->GetEnhanceLevel()));

	const EEnhanceLevel Kind = Stats->GetEnhanceLevel();
	// These two kinds carry a damage tag in square brackets, red for physical and magenta for
	// magic. The other kinds collapse the text, which matters because a reused row may still hold
	// a tag.
	if (Kind == EEnhanceLevel::AttackPower || Kind == EEnhanceLevel::MagicPower)
	{
		const bool bPhysical = Kind == EEnhanceLevel::AttackPower;
		const FText Tag = UStringMgr::GetStringMenu(bPhysical ? TEXT("PhysicalDamage") : TEXT("MagicDamage"));
		txt_StatDesc->SetText(FText::FromString(FString::Printf(TEXT("[%s]"), *Tag.ToString())));
		txt_StatDesc->SetColorAndOpacity(bPhysical ? FLinearColor(1.f, 0.f, 0.f, 1.f) : FLinearColor(1.f, 0.f, 1.f, 1.f));
		txt_StatDesc->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	}
	else
	{
		txt_StatDesc->SetVisibility(ESlateVisibility::Collapsed);
	}

	FBigInteger Cost;
	Stats->GetNeedCoin(Cost, Step);
	ws_BtnTypeB->SetNeedCoin(QVUnitCount(Cost));

	const bool bOpen = Stats->IsCondition();
	const bool bMax = Stats->IsMaxLevel();
	// An open stat below its maximum shows the level-up button, and an open one at its maximum
	// shows the maximum button instead. A locked stat hides the level-up button and shows its
	// condition. Hidden keeps the button's space in the layout, which Collapsed would give up.
	ws_BtnTypeB->SetVisibility(bMax || !bOpen ? ESlateVisibility::Hidden : ESlateVisibility::Visible);
	ws_BtnTypeA_MaxLevel->SetVisibility(bMax ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	if (bOpen)
	{
		SizeBox_Lock->SetVisibility(ESlateVisibility::Collapsed);
	}
	else
	{
		SizeBox_Lock->SetVisibility(ESlateVisibility::Visible);
		txt_LockExp->SetText(Stats->GetFTextCondition());
	}
}

void UWS_StatsListBar::AddLevelupStart(int32 ButtonIndex)
{
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		// The combat power has to be saved at the press, before AddLevel can change it.
		PlayerData->Save_CombatPowerCach();
	}
}

void UWS_StatsListBar::AddLevelup(int32 ButtonIndex)
{
	const UData_Stats* Stats = Stats_.Get();
	// When AddLevel refuses, the row is not redrawn and neither the effect nor the upgrade sound
	// plays.
	if (!Stats || !Stats->AddLevel(UUICommonDef::GetAddStatsLevel()))
	{
		return;
	}
	// Redrawing at once shows the new level and price without waiting for the timed refresh in
	// NativeTick.
	UpdateData();
	fx_Upgrade->ActivateSystem(true);
	AwUI::PlaySound2D(TEXT("UI_Upgrade"));
}

void UWS_StatsListBar::AddLevelupEnd(int32 ButtonIndex)
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		// The message is opened without text or figures of its own; its type alone says what it is
		// about.
		UI->OpenPopupMessage(ESimpleMessageBoxType::BattlePower, FText::GetEmpty(), 0, QVUnitInt());
	}
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		// Sending belongs to the release and not to AddLevelup, so several clicks within one press
		// end in a single call here.
		PlayerData->SendLevelUp_Stat();
	}
}
