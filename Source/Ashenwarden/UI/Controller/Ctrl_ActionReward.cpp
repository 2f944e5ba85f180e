#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Server/ServerServices.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/Popup/MessagePopups.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	const TCHAR* const RewardAll2Path = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/Message/WL_RewardAll2.WL_RewardAll2_C'");
	const TCHAR* const CommonRewardPath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/Message/WL_CommonReward.WL_CommonReward_C'");
	const TCHAR* const ContentResultPath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/ContentReward/WL_ContentResult.WL_ContentResult_C'");

	// The popup of the path, made by the UI manager while the collector holds what it shows; null
	// without a UI manager or a layout.
	UBaseUIWidget* OpenPopup(const TCHAR* Path)
	{
		UUIManager* UI = UUIManager::_Instance.Get();
		IQVRewardPopup* Popup = UI ? UI->CreatePopupByClass(FString(Path)) : nullptr;
		return dynamic_cast<UBaseUIWidget*>(Popup);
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
	OpenPopup(RewardAll2Path);
}

void UCtrl_ActionReward::Result_CommonPopup(ERewardPopup State, int32 DaysAway)
{
	if (Items_.IsEmpty())
	{
		return;
	}
	FOpening Opening = MakeOpening(TEXT("WL_CommonReward"));
	Opening.State = State;
	Opening.DaysAway = DaysAway;
	Opened.Add(MoveTemp(Opening));
	OpenPopup(CommonRewardPath);
}

void UCtrl_ActionReward::Result_ResetAndAction(ERewardActionType Type, int32 ItemID, const QVUnitCount& Amount)
{
	Reset(Type);
	AddItem(ItemID, Amount);
	Result_Popup(ERewardPopup::RewardAcquisition, -1);
}

void UCtrl_ActionReward::Result_Content(bool bVictory, ERewardKind Kind, const FSimpleDelegate& OnClose, const FSimpleDelegate& Second)
{
	OpenContent(bVictory, Kind, 0, OnClose);
}

void UCtrl_ActionReward::Result_ContentUp(bool bVictory, ERewardKind Kind, const FSimpleDelegate& OnClose, const FSimpleDelegate& Second)
{
	OpenContent(bVictory, Kind, 3, OnClose);
}

void UCtrl_ActionReward::OpenContent(bool bVictory, ERewardKind Kind, int32 Layer, const FSimpleDelegate& OnClose)
{
	// One content result at a time: an open one closes (and runs its follow-up) first.
	if (bContentOpen_)
	{
		CloseContentResult();
	}
	FOpening Opening = MakeOpening(TEXT("WL_ContentResult"));
	Opening.Layer = Layer;
	Opening.bVictory = bVictory;
	Opening.Kind = Kind;
	Opened.Add(MoveTemp(Opening));
	ContentPopup_ = OpenPopup(ContentResultPath);
	Items_.Reset();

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

void UCtrl_ActionReward::CloseContentResult()
{
	if (!bContentOpen_)
	{
		return;
	}
	bContentOpen_ = false;
	// The timer manager may have gone with its world since the popup opened: clear only on the one
	// still in use.
	FTimerManager* Current = TimerManager ? TimerManager : GetServerServices().GetTimerManager();
	if (ContentTimers_ && ContentTimers_ == Current && ContentTimer_.IsValid())
	{
		ContentTimers_->ClearTimer(ContentTimer_);
	}
	ContentTimer_.Invalidate();
	if (UBaseUIWidget* Popup = ContentPopup_.Get())
	{
		ContentPopup_ = nullptr;
		Popup->Close(true);
	}
	// The follow-up may open the next result: take it out first.
	FSimpleDelegate OnClose = MoveTemp(ContentOnClose_);
	ContentOnClose_.Unbind();
	OnClose.ExecuteIfBound();
}
