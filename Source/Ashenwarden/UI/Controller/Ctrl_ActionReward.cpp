#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Server/ServerServices.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/Popup/MessagePopups.h"
#include "Ashenwarden/UI/Popup/Reward/WL_ContentResult.h"
#include "Ashenwarden/UI/Popup/Reward/WL_RewardLists.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/UMG/WidgetLayout.h"

namespace
{
	// The popup of the class's path over the topmost popup (an open one of that name is handed back
	// as it is); null without a UI manager, without a layout or when the layout makes another class.
	template <typename TPopup>
	TPopup* OpenPopup(int32 Layer)
	{
		UUIManager* UI = UUIManager::_Instance.Get();
		if (!UI || !FWidgetLayouts::LoadLayoutClass(FString(TPopup::ResourcePath)))
		{
			return nullptr;
		}
		UBaseUIWidget* Top = UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
		UUserWidget* Made = UI->MakeDefaultWidget(FString(TPopup::ResourcePath), Top, Layer);
		TPopup* Popup = Cast<TPopup>(Made);
		if (!Popup)
		{
			if (UBaseUIWidget* Other = Cast<UBaseUIWidget>(Made))
			{
				// Not the reward popup: it would wait for data that never comes.
				Other->Close(true);
			}
			UE_LOG(LogAshenwarden, Log, TEXT("Reward popup %s could not be made"), TPopup::ResourcePath);
		}
		return Popup;
	}

	// The entries with later entries of an id folded into the first, in first-appearance order.
	TArray<FItemCount> Organized(const TArray<FItemCount>& Items)
	{
		TArray<FItemCount> Merged;
		TMap<int32, int32> Places;
		Merged.Reserve(Items.Num());
		for (const FItemCount& Item : Items)
		{
			if (const int32* Place = Places.Find(Item.ItemID))
			{
				Merged[*Place].Count += Item.Count;
			}
			else
			{
				Places.Add(Item.ItemID, Merged.Num());
				Merged.Add(Item);
			}
		}
		return Merged;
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

// ---- Collecting -----------------------------------------------------------------------------

void UCtrl_ActionReward::Reset(ERewardActionType Type)
{
	Cur_RewardPopup = ERewardPopup::None;
	ReactionType = Type;
	DropRecords();
	RewardItems.Empty();
}

void UCtrl_ActionReward::Clear()
{
	Reset(ERewardActionType::All);
}

void UCtrl_ActionReward::AddItem(const TArray<FItemCount>& Items)
{
	for (const FItemCount& Item : Items)
	{
		AddItem(Item.ItemID, Item.Count);
	}
}

void UCtrl_ActionReward::AddItem(int32 ItemID, const QVUnitCount& Count)
{
	if (ReactionType == ERewardActionType::All)
	{
		for (FItemCount& Item : RewardItems)
		{
			if (Item.ItemID == ItemID)
			{
				Item.Count += Count;
				return;
			}
		}
	}
	RewardItems.Add(FItemCount(ItemID, Count));
}

void UCtrl_ActionReward::Calc_RewardItems_Organize()
{
	TArray<FItemCount> Merged = Organized(RewardItems);
	if (Merged.Num() != RewardItems.Num())
	{
		RewardItems = MoveTemp(Merged);
	}
}

void UCtrl_ActionReward::DropRecords()
{
	if (ArrayReward.IsEmpty())
	{
		return;
	}
	// A popup built on the records two builds ago is long closed: those go now.
	for (const TObjectPtr<UData_Reward>& Old : RetiredBefore_)
	{
		if (UData_Reward* Record = Old.Get())
		{
			Record->MarkAsGarbage();
		}
	}
	RetiredBefore_ = MoveTemp(Retired_);
	Retired_ = MoveTemp(ArrayReward);
	ArrayReward.Reset();
}

void UCtrl_ActionReward::MakeRewardData()
{
	DropRecords();
	ArrayReward.Reserve(RewardItems.Num());
	for (int32 i = 0; i < RewardItems.Num(); ++i)
	{
		UData_Reward* Record = NewObject<UData_Reward>(this);
		Record->SetReward(i, i, 0, MakingLabel);
		Record->AddRewardItem(RewardItems[i].ItemID, RewardItems[i].Count, MakingLabel);
		ArrayReward.Add(Record);
	}
}

TArray<TObjectPtr<UData_Reward>> UCtrl_ActionReward::GetRewards()
{
	if (ArrayReward.IsEmpty())
	{
		MakeRewardData();
	}
	return ArrayReward;
}

// ---- Showing --------------------------------------------------------------------------------

UCtrl_ActionReward::FOpening& UCtrl_ActionReward::AddOpening(const TCHAR* Widget)
{
	if (Opened.Num() >= MaxOpenings)
	{
		Opened.RemoveAt(0, Opened.Num() - MaxOpenings + 1);
	}
	FOpening& Opening = Opened.AddDefaulted_GetRef();
	Opening.Widget = Widget;
	Opening.Grade = Grade_;
	Opening.Items = RewardItems;
	return Opening;
}

UBaseUIWidget* UCtrl_ActionReward::Open_ExitWindow(const FSimpleDelegate& Ok, const FSimpleDelegate& Cancel)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	UWL_ExitMessage* Popup = nullptr;
	if (UI)
	{
		UBaseUIWidget* Top = UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
		Popup = Cast<UWL_ExitMessage>(UI->MakeDefaultWidget(UWL_ExitMessage::ResourcePath, Top, 0));
	}
	if (Popup)
	{
		Popup->SetEvent(Ok, Cancel);
	}
	Clear();
	return Popup;
}

bool UCtrl_ActionReward::Result_Popup(ERewardPopup State, int32 DaysAway)
{
	if (RewardItems.IsEmpty())
	{
		return false;
	}
	FOpening& Opening = AddOpening(TEXT("WL_RewardAll2"));
	Opening.State = State;
	Opening.DaysAway = DaysAway >= 0 ? DaysAway : -1;
	const UUIManager* UI = UUIManager::_Instance.Get();
	const bool bReused = UI && UI->GetPopupWidgetByName(FName(TEXT("WL_RewardAll2")));
	UWL_RewardAll2* Popup = OpenPopup<UWL_RewardAll2>(0);
	if (Popup)
	{
		// A popup handed back open shows these items: kept as built, it showed the earlier rewards
		// under the new title and hid the ones just granted.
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
	return Popup != nullptr;
}

void UCtrl_ActionReward::Result_CommonPopup(ERewardPopup State, int32 DaysAway)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	if (UBaseUIWidget* Open = UI ? UI->GetPopupWidgetByName(FName(TEXT("WL_CommonReward"))) : nullptr)
	{
		Open->Close(true);
	}
	Cur_RewardPopup = State;
	if (RewardItems.IsEmpty())
	{
		return;
	}
	FOpening& Opening = AddOpening(TEXT("WL_CommonReward"));
	Opening.State = State;
	Opening.DaysAway = DaysAway >= 0 ? DaysAway : -1;
	// The common popup shows one tile per item id, whatever the mode was.
	Opening.Items = Organized(RewardItems);
	if (UWL_CommonReward* Popup = OpenPopup<UWL_CommonReward>(0))
	{
		Popup->SetState(State);
		if (DaysAway >= 0)
		{
			Popup->SetDaysAway(DaysAway);
		}
	}
}

void UCtrl_ActionReward::Result_Action()
{
	if (RewardItems.IsEmpty())
	{
		return;
	}
	Result_Popup(ERewardPopup::RewardAcquisition, -1);
	Clear();
}

void UCtrl_ActionReward::Result_ResetAndAction(ERewardActionType Type, int32 ItemID, const QVUnitCount& Amount)
{
	Reset(Type);
	AddItem(ItemID, Amount);
	Result_Action();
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
	// One not opened here (a development command's) goes as well, for the same reason.
	UUIManager* UI = UUIManager::_Instance.Get();
	if (UBaseUIWidget* Open = UI ? UI->GetPopupWidgetByName(FName(TEXT("WL_ContentResult"))) : nullptr)
	{
		Open->Close(true);
	}
	FOpening& Opening = AddOpening(TEXT("WL_ContentResult"));
	Opening.Layer = Layer;
	Opening.bVictory = bVictory;
	Opening.Kind = Kind;
	UWL_ContentResult* Popup = OpenPopup<UWL_ContentResult>(Layer);
	if (Popup)
	{
		// The popup closes itself (its timer, OK, a hint or the back key) and runs OnClose once.
		Popup->SetRewardKind(bVictory, Kind);
		Popup->SetEvent(OnClose, Second);
	}
	ContentPopup_ = Popup;
	Clear();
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
