/*
 * Lets the player pick how many held boxes to open and sends that count to the server, by hand or
 * repeatedly in auto mode. ItemInfo_ holds the local stock, and UpdateData derives the maximum,
 * the clamped selection and every control from it, so each input changes SelectCount_ or the stock
 * and then calls UpdateData. A successful answer lowers the stock and, in auto mode, arms a
 * one-shot timer that sends the next request. SetData must run before the popup is usable.
 */
#include "Ashenwarden/UI/Store/WL_Randombox_Popup.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/UI/Controller/Ctrl_Expendable.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/UITypes.h"

void UWL_Randombox_Popup::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Name, "txt_Name");
	B.Bind(txt_StepCount, "txt_StepCount");
	B.Bind(WS_RewardItem, "WS_RewardItem");
	B.Bind(txt_Exp, "txt_Exp");
	B.Bind(Slider_0, "Slider_0");
	B.Bind(img_progFront, "img_progFront");
	B.Bind(btn_Sub, "btn_Sub");
	B.Bind(btn_Add, "btn_Add");
	B.Bind(CheckBox_Auto, "CheckBox_Auto");
	B.Bind(UWS_BtnType_Ok, "UWS_BtnType_Ok");
	B.Bind(btn_Close, "btn_Close");
}

void UWL_Randombox_Popup::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	WS_RewardItem->UseTooltip = false;
	WS_RewardItem->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	btn_Close->OnClicked.AddUObject(this, &UWL_Randombox_Popup::CloseBtn_Clicked);
	UWS_BtnType_Ok->OnClickDelegate.BindUObject(this, &UWL_Randombox_Popup::OkBtn_Clicked);
	btn_Sub->OnClicked.AddUObject(this, &UWL_Randombox_Popup::SubBtn_Click);
	btn_Add->OnClicked.AddUObject(this, &UWL_Randombox_Popup::AddBtn_Click);
	btn_Sub->OnReleased.AddUObject(this, &UWL_Randombox_Popup::Btn_Release);
	btn_Add->OnReleased.AddUObject(this, &UWL_Randombox_Popup::Btn_Release);
	CheckBox_Auto->OnCheckStateChanged.AddUObject(this, &UWL_Randombox_Popup::AutoBtn_StateChange);
	Slider_0->OnValueChanged.AddUObject(this, &UWL_Randombox_Popup::SliderValueChange);
}

// Starts with the largest allowed selection. Holding 120 with a limit of 50 gives a maximum and
// selection of 50; holding 8 gives 8. The count is saturated to int64 and kept at 0 or above
// before it is narrowed, and a stock of zero closes the popup.
void UWL_Randombox_Popup::SetData(const FItemCount& Item)
{
	ItemInfo_ = Item;
	const int64 Held = FMath::Max<int64>(Item.Count.ToInt64Saturated(), 0);
	MaxCount_ = int32(FMath::Min(Held, OpenLimit_));
	SelectCount_ = MaxCount_;
	if (MaxCount_ == 0)
	{
		Close(true);
		return;
	}
	Update_StaticData();
}

void UWL_Randombox_Popup::Update_StaticData()
{
	if (ItemInfo_.ItemID == 0)
	{
		Close(true);
		return;
	}
	const UClientDataManager* Client = UClientDataManager::_Instance.Get();
	const UData_Expendable* Record =
		Client && Client->CtrlExpendable ? Client->CtrlExpendable->GetDataExpendable_ByItemID(ItemInfo_.ItemID) : nullptr;
	// Without a record the name and description keep their previous text, while the item tile and
	// the counts are still filled in.
	if (Record)
	{
		txt_Name->SetText(Record->GetFTextName());
		txt_Exp->SetText(Record->GetFTextExp());
	}
	WS_RewardItem->SetItemID(ItemInfo_, 0);
	UpdateData();
}

void UWL_Randombox_Popup::UpdateData()
{
	Super::UpdateData();
	const int64 Held = FMath::Max<int64>(ItemInfo_.Count.ToInt64Saturated(), 0);
	MaxCount_ = int32(FMath::Min(Held, OpenLimit_));
	// Needed after an opening: with 60 held and 50 opened, 10 remain, so the maximum falls to 10
	// and a selection of 50 is cut to 10.
	SelectCount_ = FMath::Min(SelectCount_, MaxCount_);
	if (SelectCount_ < 1)
	{
		SelectCount_ = 0;
	}
	WS_RewardItem->SetItemCount(ItemInfo_.Count);

	// Without this flag, a change reported by SetValue would reach SliderValueChange and run
	// UpdateData again from inside itself.
	bSettingSlider_ = true;
	if (CheckBox_Auto->IsChecked())
	{
		Slider_0->SetValue(1.0f);
		SelectCount_ = MaxCount_;
		btn_Add->SetIsEnabled(false);
		btn_Sub->SetIsEnabled(false);
	}
	else
	{
		// The zero test avoids a division by zero when no box is left. Zero is also a valid
		// selection here: minus can reach it, and the send method then does nothing.
		Slider_0->SetValue(MaxCount_ == 0 ? 0.0f : float(SelectCount_) / float(MaxCount_));
		btn_Add->SetIsEnabled(SelectCount_ < MaxCount_);
		btn_Sub->SetIsEnabled(SelectCount_ > 0);
	}
	bSettingSlider_ = false;
	// The slider is locked while auto holds the count.
	Slider_0->SetIsEnabled(!CheckBox_Auto->IsChecked());
	img_progFront->SetRenderScale(FVector2D(Slider_0->GetValue(), 1.0f));
	txt_StepCount->SetText(FText::Format(UStringMgr::GetStringFormats(TEXT("{0}/{1}")), int64(SelectCount_), int64(MaxCount_)));
}

void UWL_Randombox_Popup::SubBtn_Click()
{
	if (SelectCount_ >= 1)
	{
		--SelectCount_;
		UpdateData();
	}
}

void UWL_Randombox_Popup::AddBtn_Click()
{
	if (SelectCount_ < MaxCount_)
	{
		++SelectCount_;
		UpdateData();
	}
}

void UWL_Randombox_Popup::SliderValueChange(float Value)
{
	if (bSettingSlider_ || MaxCount_ == 0)
	{
		return;
	}
	// The conversion truncates: with a maximum of 50, a value of 0.99 gives 49, and 50 needs the
	// slider fully right. UpdateData then snaps the slider to the whole count, here 49/50 = 0.98.
	SelectCount_ = int32(float(MaxCount_) * Value);
	UpdateData();
}

void UWL_Randombox_Popup::Btn_Release()
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->PlaySound_BtnClick();
	}
}

void UWL_Randombox_Popup::CloseBtn_Clicked() { Close(true); }

void UWL_Randombox_Popup::OnClose()
{
	// No box opens after the popup is gone.
	ClearAutoTimer();
	Super::OnClose();
}

// A valid handle is not enough, because it stays valid after the timer has fired; the timer
// manager is asked whether the timer is still running.
bool UWL_Randombox_Popup::IsAutoPending() const
{
	const FTimerManager* Timers = AwUI::GetTimerManager();
	return AutoHandler_.IsValid() && Timers && Timers->IsTimerActive(AutoHandler_);
}

void UWL_Randombox_Popup::OkBtn_Clicked(int32 Index)
{
	(void)Index;
	if (AutoHandler_.IsValid())
	{
		return;
	}
	send_GetRandomBox();
}

void UWL_Randombox_Popup::send_GetRandomBox()
{
	if (SelectCount_ == 0 || isClose)
	{
		return;
	}
	if (UServerMgr* Server = UServerMgr::_Instance.Get())
	{
		// The count is bound to the callback because the player can move the slider before the
		// answer comes, and the stock must drop by the number actually requested.
		Server->send_OpenRewardBox(ItemInfo_.ItemID, SelectCount_,
			FServerResponseDelegate::CreateUObject(this, &UWL_Randombox_Popup::resp_GetRandomBox, SelectCount_));
	}
}

void UWL_Randombox_Popup::resp_GetRandomBox(int32 Result, const TSharedPtr<FJsonObject>& Answer, int32 OpenCount)
{
	(void)Answer;
	// An answer arriving after the close must not go further, or it could arm a new auto timer
	// after OnClose has cleared the old one.
	if (isClose)
	{
		return;
	}
	if (Result == 0)
	{
		ItemInfo_.Count -= QVUnitCount(int64(OpenCount));
		UpdateData();
		if (CheckBox_Auto->IsChecked() && ItemInfo_.Count.ToInt64Saturated() > 0)
		{
			if (FTimerManager* Timers = AwUI::GetTimerManager())
			{
				// Not looping: each successful answer arms the next request, so the delay runs
				// from the answer and a refusal ends the chain. UpdateData has already set
				// SelectCount_ to the new maximum for that request.
				Timers->SetTimer(AutoHandler_, this, &UWL_Randombox_Popup::AutoTimer_Fired, AutoDelay_, false);
			}
		}
	}
	if (ItemInfo_.Count.ToInt64Saturated() <= 0)
	{
		Close(true);
	}
}

void UWL_Randombox_Popup::AutoTimer_Fired()
{
	// The handle stays set: the open button waits until auto is switched off.
	send_GetRandomBox();
}

void UWL_Randombox_Popup::AutoBtn_StateChange(bool bIsChecked)
{
	if (!bIsChecked)
	{
		ClearAutoTimer();
	}
	// Runs for both directions: switching on jumps the selection to the maximum and disables the
	// inputs, switching off enables them again. Switching on sends nothing by itself; the first
	// opening still needs the open button.
	UpdateData();
}

void UWL_Randombox_Popup::ClearAutoTimer()
{
	if (AutoHandler_.IsValid())
	{
		if (FTimerManager* Timers = AwUI::GetTimerManager())
		{
			Timers->ClearTimer(AutoHandler_);
		}
		// Invalidated even when there is no timer manager, since OkBtn_Clicked tests only the
		// handle and would otherwise stay blocked.
		AutoHandler_.Invalidate();
	}
}

FString UWL_Randombox_Popup::DescribeForDump() const
{
	return FString::Printf("box %d held %lld open %d of %d%s%s", ItemInfo_.ItemID, static_cast<long long>(ItemInfo_.Count.ToInt64Saturated()),
		SelectCount_, MaxCount_, CheckBox_Auto && CheckBox_Auto->IsChecked() ? " auto" : "", IsAutoPending() ? " pending" : "");
}
