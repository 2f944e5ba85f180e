#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Server/ServerServices.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/Controller/Data_Reward.h"
#include "Ashenwarden/UI/Popup/MessagePopups.h"
#include "Ashenwarden/UI/Popup/Reward/WL_ContentResult.h"
#include "Ashenwarden/UI/Popup/Reward/WL_RewardLists.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/UMG/WidgetLayout.h"

namespace
{
	// The popup of the path over the topmost popup (an open one of its name is handed back), made
	// while the collector holds what it shows; null without a UI manager or a layout.
	UUserWidget* OpenPopup(const TCHAR* Path, int32 ZOrder)
	{
		UUIManager* UI = UUIManager::_Instance.Get();
		if (!UI || !FWidgetLayouts::LoadLayoutClass(Path))
		{
			return nullptr;
		}
		UBaseUIWidget* Top = UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
		return UI->MakeDefaultWidget(Path, Top, ZOrder);
	}
}

UCtrl_ActionReward* UCtrl_ActionReward::Create(UObject* Outer)
{
	UCtrl_ActionReward* Controller = NewObject<UCtrl_ActionReward>(Outer);
	TQVServices<IQVActionReward>::Install(Controller);
	return Controller;
}

UCtrl_ActionReward::~UCtrl_ActionReward()
{
	// The timer is bound weakly to this object: once it is gone the timer fires into nothing.
	TQVServices<IQVActionReward>::Uninstall(this);
}

UBaseUIWidget* UCtrl_ActionReward::Open_ExitWindow(const FSimpleDelegate& Ok, const FSimpleDelegate& Cancel)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!UI)
	{
		return nullptr;
	}
	UBaseUIWidget* Top = UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
	UWL_ExitMessage* Popup = Cast<UWL_ExitMessage>(UI->MakeDefaultWidget(UWL_ExitMessage::ResourcePath, Top, 0));
	if (Popup)
	{
		Popup->SetEvent(Ok, Cancel);
	}
	Items_.Reset();
	return Popup;
}

void UCtrl_ActionReward::Reset(ERewardActionType Type)
{
	Type_ = Type;
	Items_.Reset();
	ArrayReward_.Reset();
	CurrentRewardPopup_ = ERewardPopup::None;
}

void UCtrl_ActionReward::Calc_RewardItems_Organize()
{
	TArray<FItemCount> Merged;
	for (const FItemCount& Item : Items_)
	{
		FItemCount* Same = Merged.FindByPredicate([&Item](const FItemCount& Kept) { return Kept.ItemID == Item.ItemID; });
		if (Same)
		{
			Same->Count = Same->Count + Item.Count;
		}
		else
		{
			Merged.Add(Item);
		}
	}
	Items_ = MoveTemp(Merged);
}

const TArray<TObjectPtr<UData_Reward>>& UCtrl_ActionReward::GetRewards()
{
	if (ArrayReward_.IsEmpty())
	{
		for (int32 Index = 0; Index < Items_.Num(); ++Index)
		{
			UData_Reward* Record = NewObject<UData_Reward>(this);
			Record->SetReward(Index, Index, 0, FString());
			Record->AddRewardItem(Items_[Index].ItemID, Items_[Index].Count, FString());
			ArrayReward_.Add(Record);
		}
	}
	return ArrayReward_;
}

void UCtrl_ActionReward::AddItem(int32 ItemID, const QVUnitCount& Count)
{
	if (Type_ == ERewardActionType::All)
	{
		for (FItemCount& Item : Items_)
		{
			if (Item.ItemID == ItemID)
			{
				Item.Count = Item.Count + Count;
				return;
			}
		}
	}
	Items_.Add(FItemCount(ItemID, Count));
}

UCtrl_ActionReward::FOpening UCtrl_ActionReward::MakeOpening(const TCHAR* Widget) const
{
	FOpening Opening;
	Opening.Widget = Widget;
	Opening.Grade = Grade_;
	Opening.Items = Items_;
	return Opening;
}

void UCtrl_ActionReward::Result_Popup(ERewardPopup State, int32 DaysAway)
{
	if (Items_.IsEmpty())
	{
		return;
	}
	FOpening Opening = MakeOpening(TEXT("WL_RewardAll2"));
	Opening.State = State;
	Opening.DaysAway = DaysAway >= 0 ? DaysAway : -1;
	Opened.Add(MoveTemp(Opening));
	const UUIManager* UI = UUIManager::_Instance.Get();
	const bool bReused = UI && UI->GetPopupWidgetByName(FName(TEXT("WL_RewardAll2")));
	if (UWL_RewardAll2* Popup = Cast<UWL_RewardAll2>(OpenPopup(UWL_RewardAll2::ResourcePath, 0)))
	{
		// A popup handed back open shows these items, not those it was built with.
		if (bReused)
		{
			Popup->MakeReward();
		}
		Popup->SetState(State);
		if (DaysAway >= 0)
		{
			Popup->SetDaysAway(DaysAway);
		}
	}
}

void UCtrl_ActionReward::Result_CommonPopup(ERewardPopup State, int32 DaysAway)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	if (UBaseUIWidget* Open = UI ? UI->GetPopupWidgetByName(FName(TEXT("WL_CommonReward"))) : nullptr)
	{
		Open->Close(true);
	}
	CurrentRewardPopup_ = State;
	if (Items_.IsEmpty())
	{
		return;
	}
	FOpening Opening = MakeOpening(TEXT("WL_CommonReward"));
	Opening.State = State;
	Opening.DaysAway = DaysAway;
	Opened.Add(MoveTemp(Opening));
	if (UWL_CommonReward* Popup = Cast<UWL_CommonReward>(OpenPopup(UWL_CommonReward::ResourcePath, 0)))
	{
		Popup->SetState(State);
		if (DaysAway >= 0)
		{
			Popup->SetDaysAway(DaysAway);
		}
	}
}

void UCtrl_ActionReward::Result_ResetAndAction(ERewardActionType Type, int32 ItemID, const QVUnitCount& Amount)
{
	Reset(Type);
	AddItem(ItemID, Amount);
	Result_Popup(ERewardPopup::RewardAcquisition, -1);
}

void UCtrl_ActionReward::Result_Content(bool bVictory, ERewardKind Kind, const FSimpleDelegate& OnClose, const FSimpleDelegate& Second)
{
	OpenContent(bVictory, Kind, 0, OnClose, Second);
}

void UCtrl_ActionReward::Result_ContentUp(bool bVictory, ERewardKind Kind, const FSimpleDelegate& OnClose, const FSimpleDelegate& Second)
{
	OpenContent(bVictory, Kind, 3, OnClose, Second);
}

void UCtrl_ActionReward::OpenContent(bool bVictory, ERewardKind Kind, int32 Layer, const FSimpleDelegate& OnClose, const FSimpleDelegate& Second)
{
	// One content result at a time: an open one closes (and runs its follow-up) first, so that the
	// new one is built for its own items rather than handed back with the old rows.
	if (IsContentResultOpen())
	{
		CloseContentResult();
	}
	FOpening Opening = MakeOpening(TEXT("WL_ContentResult"));
	Opening.Layer = Layer;
	Opening.bVictory = bVictory;
	Opening.Kind = Kind;
	Opened.Add(MoveTemp(Opening));
	UWL_ContentResult* Popup = Cast<UWL_ContentResult>(OpenPopup(UWL_ContentResult::ResourcePath, Layer));
	if (Popup)
	{
		Popup->SetRewardKind(bVictory, Kind);
		Popup->SetEvent(OnClose, Second);
	}
	ContentPopup_ = Popup;
	Reset(ERewardActionType::All);
	if (Popup)
	{
		return;
	}

	// No popup can show: the collector keeps its second.
	bContentOpen_ = true;
	ContentOnClose_ = OnClose;
	ContentTimers_ = TimerManager ? TimerManager : GetServerServices().GetTimerManager();
	if (!ContentTimers_)
	{
		UE_LOG(LogAshenwarden, Log, TEXT("Content result %d closes at once: no timer manager"), int32(Kind));
		CloseContentResult();
		return;
	}
	ContentTimers_->SetTimer(ContentTimer_, this, &UCtrl_ActionReward::CloseContentResult, ContentResultSeconds, false);
}

bool UCtrl_ActionReward::IsContentResultOpen() const
{
	const UWL_ContentResult* Popup = ContentPopup_.Get();
	return bContentOpen_ || (Popup && !Popup->isClose);
}

void UCtrl_ActionReward::CloseContentResult()
{
	if (UWL_ContentResult* Popup = ContentPopup_.Get())
	{
		ContentPopup_ = nullptr;
		// Its close runs the follow-up, once.
		Popup->Close(true);
	}
	if (!bContentOpen_)
	{
		return;
	}
	bContentOpen_ = false;
	// The timer manager may have gone with its world since the result opened: clear only on the one
	// still in use.
	FTimerManager* Current = TimerManager ? TimerManager : GetServerServices().GetTimerManager();
	if (ContentTimers_ && ContentTimers_ == Current && ContentTimer_.IsValid())
	{
		ContentTimers_->ClearTimer(ContentTimer_);
	}
	ContentTimer_.Invalidate();
	// The follow-up may open the next result: take it out first.
	FSimpleDelegate OnClose = MoveTemp(ContentOnClose_);
	ContentOnClose_.Unbind();
	OnClose.ExecuteIfBound();
}
