/*
 * Fills two reward popups and takes them down by one shared route: Exit checks the lock,
 * Tween_Disappear starts the shrink, and the timer's callback reaches Tween_Exit, which closes the
 * popup. The offline popup turns the items it is given into records, keeps them in ArrayReward_
 * and shows them in a tile view; on closing it also tells the player data.
 */
#include "Ashenwarden/UI/Popup/Reward/WL_OfflineReward.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/UMG/BUITween.h"

namespace
{
	// The shrink of both popups: the window to nothing, closed by a timer 0.2 s later (not by the
	// tween's end); the timer holds the popup weakly and cannot be cancelled.
	template <typename TPopup>
	void ShrinkThenClose(TPopup* Popup)
	{
		// Locked before the shrink starts, so another Exit meanwhile cannot start a second tween
		// and a second timer.
		Popup->isLock = true;
		// Without a window there is no shrink to see, but the close below still follows.
		if (Popup->canvas_Window)
		{
			UBUITween::Create(Popup->canvas_Window.Get(), UBaseUIWidget::TweenTime, 0.f, false)
				.ToScale(FVector2D(0.0, 0.0))
				.ToTranslation(FVector2D(0.0, 0.0))
				.ToColor(FLinearColor(1.f, 1.f, 1.f, 1.f))
				.ToOpacity(1.f)
				.ToRotation(0.f)
				.Easing(EBUIEasingType::Linear)
				.Begin();
		}
		if (UUIManager* UI = UUIManager::_Instance.Get())
		{
			UI->SetTimeCallback(FSimpleDelegate::CreateUObject(Popup, &TPopup::Tween_Exit), UBaseUIWidget::TweenTime);
		}
		else
		{
			// With no manager to run the timer the popup closes at once; it would otherwise stay
			// up locked, with Exit ignoring further presses.
			Popup->Tween_Exit();
		}
	}
}

// ---- Offline reward -----------------------------------------------------------------------------

void UWL_OfflineReward::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(TileView_Item, "TileView_Item");
	B.Bind(Button_Back, "Button_Back");
	B.Bind(ws_BtnTypeA_Ok, "ws_BtnTypeA_Ok");
	B.Bind(txt_vTime, "txt_vTime");
	B.Bind(txt_vArea, "txt_vArea");
}

void UWL_OfflineReward::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	Button_Back->OnClicked.AddUnique(this, &UWL_OfflineReward::ButtonBack_Clicked);
	ws_BtnTypeA_Ok->OnClickDelegate.BindUObject(this, &UWL_OfflineReward::ButtonOk_Clicked);
	TileView_Item->OnItemClicked().AddUObject(this, &UWL_OfflineReward::ListClickedCallback);
	ArrayReward_.Reset();
}

void UWL_OfflineReward::NativeConstruct()
{
	Super::NativeConstruct();
	TileView_Item->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	AwUI::PlaySound2D(TEXT("UI_Reward"));
	Tween_Appear();
	// Fills the tiles if SetRewardData has already run. If not, the array is empty, this does
	// nothing, and SetRewardData makes the same call later.
	UpdateData();
}

void UWL_OfflineReward::SetRewardData(const FText& TimeText, const FText& AreaText, const TArray<FItemCount>& Items)
{
	txt_vTime->SetText(TimeText);
	txt_vArea->SetText(AreaText);
	ArrayReward_.Reset();
	// One record for each entry, numbered by its position. Nothing is merged: two entries with the
	// same ItemID give two tiles.
	for (int32 Index = 0; Index < Items.Num(); ++Index)
	{
		UData_Reward* Record = NewObject<UData_Reward>(this);
		Record->SetReward(Index, Index, 0, FString());
		Record->AddRewardItem(Items[Index].ItemID, Items[Index].Count, FString());
		ArrayReward_.Add(Record);
	}
	UpdateData();
}

void UWL_OfflineReward::UpdateData()
{
	// With no records the view is left as it stands, not cleared.
	if (ArrayReward_.IsEmpty())
	{
		return;
	}
	TileView_Item->ClearListItems();
	TileView_Item->RegenerateAllEntries();
	TileView_Item->SetListItems(ArrayReward_);
}

void UWL_OfflineReward::Exit()
{
	if (!isLock)
	{
		Tween_Disappear();
	}
}

void UWL_OfflineReward::Tween_Disappear()
{
	ShrinkThenClose(this);
}

void UWL_OfflineReward::Tween_Exit()
{
	BeforeWidget_UpdateData();
	Close(true);
}

void UWL_OfflineReward::OnClose()
{
	// Set on every close, even when there is no player data to tell.
	SendOn_ = true;
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		PlayerData->CloseRewardPopup(ERewardPopup::Offline);
	}
}

FString UWL_OfflineReward::DescribeForDump() const
{
	return FString::Printf(TEXT("%d records"), ArrayReward_.Num());
}

// ---- Default reward -----------------------------------------------------------------------------

void UWL_DefRewardPopup::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Title, "txt_Title");
	B.Bind(txt_Reward, "txt_Reward");
	B.Bind(ws_BtnTypeA_Ok, "ws_BtnTypeA_Ok");
	B.Bind(btn_Background, "btn_Background");
	B.Bind(ScrollBox_Main, "ScrollBox_Main");
	B.Bind(sbox_UpTab, "sbox_UpTab");
	B.Bind(vbox_SlotContainer, "vbox_SlotContainer");
}

void UWL_DefRewardPopup::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Background->OnClicked.AddUnique(this, &UWL_DefRewardPopup::ButtonBack_Clicked);
	ws_BtnTypeA_Ok->OnClickDelegate.BindUObject(this, &UWL_DefRewardPopup::ButtonOk_Clicked);
	ws_BtnTypeA_Ok->SetDefaultColor(true);
}

void UWL_DefRewardPopup::NativeConstruct()
{
	Super::NativeConstruct();
	ScrollBox_Main->SetScrollBarVisibility(ESlateVisibility::Collapsed);
	// Unlike the offline popup, this method makes no Tween_Appear call after the sound.
	AwUI::PlaySound2D(TEXT("UI_Reward"));
}

void UWL_DefRewardPopup::Exit()
{
	if (!isLock)
	{
		Tween_Disappear();
	}
}

// The template binds Tween_Exit of the type it is given, so each popup that uses it needs a
// Tween_Exit without arguments.
void UWL_DefRewardPopup::Tween_Disappear()
{
	ShrinkThenClose(this);
}

void UWL_DefRewardPopup::Tween_Exit()
{
	BeforeWidget_UpdateData();
	Close(true);
}
