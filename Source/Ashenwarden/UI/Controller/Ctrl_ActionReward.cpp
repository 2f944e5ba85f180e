#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Server/ServerServices.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/Popup/MessagePopups.h"
#include "Ashenwarden/UI/Popup/Reward/WL_RewardPopup.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/UMG/WidgetLayout.h"

namespace
{
	const TCHAR* const RewardAll2Path = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/Message/WL_RewardAll2.WL_RewardAll2_C'");
	const TCHAR* const CommonRewardPath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/Message/WL_CommonReward.WL_CommonReward_C'");
	const TCHAR* const ContentResultPath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/ContentReward/WL_ContentResult.WL_ContentResult_C'");

	// The popup of the path over the topmost popup (an open one of that name is returned as it
	// is); null without a UI manager, without a layout or when it is no reward popup.
	UWL_RewardPopup* OpenPopup(const TCHAR* Path, int32 Layer)
	{
		UUIManager* UI = UUIManager::_Instance.Get();
		if (!UI || !FWidgetLayouts::LoadLayoutClass(FString(Path)))
		{
			return nullptr;
		}
		UBaseUIWidget* Top = UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
		UUserWidget* Made = UI->MakeDefaultWidget(FString(Path), Top, Layer);
		UWL_RewardPopup* Popup = Cast<UWL_RewardPopup>(Made);
		if (!Popup)
		{
			if (UBaseUIWidget* Other = Cast<UBaseUIWidget>(Made))
			{
				// Not a reward popup: it would wait for data that never comes.
				Other->Close(true);
			}
			UE_LOG(LogAshenwarden, Log, TEXT("Reward popup %s could not be made"), Path);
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
	UWL_RewardPopup* Popup = OpenPopup(RewardAll2Path, 0);
	if (Popup)
	{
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
		if (Cast<UWL_RewardPopup>(Open))
		{
			Open->Close(true);
		}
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
	if (UWL_RewardPopup* Popup = OpenPopup(CommonRewardPath, 0))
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
	// The open one is closed first, so the new one reads what it is built for.
	UUIManager* UI = UUIManager::_Instance.Get();
	if (UBaseUIWidget* Open = UI ? UI->GetPopupWidgetByName(FName(TEXT("WL_ContentResult"))) : nullptr)
	{
		Open->Close(true);
	}
	FOpening& Opening = AddOpening(TEXT("WL_ContentResult"));
	Opening.Layer = Layer;
	Opening.bVictory = bVictory;
	Opening.Kind = Kind;
	UWL_RewardPopup* Popup = OpenPopup(ContentResultPath, Layer);
	if (Popup)
	{
		// Its OK button closes it through CloseContentResult, which runs the follow-up once.
		Popup->SetRewardKind(bVictory, Kind);
	}
	ContentPopup_ = Popup;
	Clear();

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
