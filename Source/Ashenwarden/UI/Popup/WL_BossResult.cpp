/*
 * Shows the outcome of a boss run and closes on a button or a timer. Initialising wires the
 * buttons and starts the one-shot timer; construction then reads the step and the reward records
 * and builds the icon rows. OK, the background and Exit go through CloseNow, which stops the timer
 * before the window shrinks, while the timer itself starts the shrinking directly.
 */
#include "Ashenwarden/UI/Popup/WL_BossResult.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Controller/Data_Reward.h"
#include "Ashenwarden/UI/Kit/WS_IconHero.h"
#include "Ashenwarden/UI/Kit/WS_RSlot.h"
#include "Ashenwarden/UI/UIManager.h"

void UWL_BossResult::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Rank, "txt_Rank", false);
	B.Bind(txt_Title, "txt_Title");
	B.Bind(txt_Reward, "txt_Reward");
	B.Bind(ws_BtnTypeA_Ok, "ws_BtnTypeA_Ok");
	B.Bind(btn_Background, "btn_Background");
	B.Bind(ScrollBox_Main, "ScrollBox_Main");
	B.Bind(sbox_UpTab, "sbox_UpTab");
	B.Bind(vbox_SlotContainer, "vbox_SlotContainer");
}

void UWL_BossResult::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Background->OnClicked.AddUnique(this, &UWL_BossResult::ButtonBack_Clicked);
	ws_BtnTypeA_Ok->OnClickDelegate.BindUObject(this, &UWL_BossResult::ButtonOk_Clicked);
	ws_BtnTypeA_Ok->SetDefaultColor(true);
	if (FTimerManager* Timers = AwUI::GetTimerManager())
	{
		Timers->SetTimer(AutoCloseTimer_, this, &UWL_BossResult::AutoClose, AutoCloseSeconds, false);
	}
}

void UWL_BossResult::NativeConstruct()
{
	Super::NativeConstruct();
	ScrollBox_Main->SetScrollBarVisibility(ESlateVisibility::Collapsed);
	Tween_Appear();
	MakeReward();
	UpdateData();
}

void UWL_BossResult::SetStep(int32 Step)
{
	// The layout may lack this text, which is bound as optional.
	if (!txt_Rank)
	{
		return;
	}
	// Step 0 hides the line; any other value is put into the "StepBreak" text.
	if (Step == 0)
	{
		txt_Rank->SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	txt_Rank->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	txt_Rank->SetText(FText::Format(UStringMgr::GetStringShort(TEXT("StepBreak")), Step));
}

void UWL_BossResult::MakeReward()
{
	const UClientDataManager* Client = UClientDataManager::_Instance.Get();
	UCtrl_ActionReward* Rewards = Client ? Client->CtrlActionReward.Get() : nullptr;
	const UUIManager* UI = UUIManager::_Instance.Get();
	if (!Rewards || !UI)
	{
		return;
	}
	// Set before the record count is tested, so a run without rewards still shows its step.
	SetStep(Rewards->GetGrade());
	const TArray<TObjectPtr<UData_Reward>>& Records = Rewards->GetRewards();
	const int32 Count = Records.Num();
	if (Count == 0)
	{
		return;
	}
	// Up to five records make one short row and keep the upper tab. Twelve records collapse the
	// tab and make three long rows of 5, 5 and 2 icons.
	sbox_UpTab->SetVisibility(Count > IconsPerRow ? ESlateVisibility::Collapsed : ESlateVisibility::Visible);
	const TCHAR* RowPath = Count <= IconsPerRow ? ShortRowPath : LongRowPath;
	for (int32 First = 0; First < Count; First += IconsPerRow)
	{
		UWS_RSlot* Row = Cast<UWS_RSlot>(UI->MakeUserWidget(RowPath, nullptr, false, -1));
		// A row that cannot be made ends the building, and the rows already added stay. A single
		// icon box that cannot be made is merely left out of its row.
		if (!Row)
		{
			return;
		}
		vbox_SlotContainer->AddChild(Row);
		for (int32 Index = First; Index < First + IconsPerRow && Index < Count; ++Index)
		{
			if (UWS_IconItemBox* Box = Cast<UWS_IconItemBox>(UI->MakeUserWidget(ItemBoxPath, nullptr, false, -1)))
			{
				Box->SetData(Records[Index].Get());
				Row->AddWidget(Box);
			}
		}
	}
}

void UWL_BossResult::ClearAutoClose()
{
	if (FTimerManager* Timers = AwUI::GetTimerManager(); Timers && Timers->TimerExists(AutoCloseTimer_))
	{
		Timers->ClearTimer(AutoCloseTimer_);
	}
}

void UWL_BossResult::CloseNow()
{
	// Stopped first, or the timer could start a second shrink while this one is running.
	ClearAutoClose();
	Tween_Disappear();
}

void UWL_BossResult::Exit()
{
	// While the popup is locked the call is ignored and the timer keeps running.
	if (isLock)
	{
		return;
	}
	CloseNow();
}
