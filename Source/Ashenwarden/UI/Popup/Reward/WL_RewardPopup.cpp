#include "Ashenwarden/UI/Popup/Reward/WL_RewardPopup.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"

void UWL_RewardPopup::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Title, "txt_Title");
	B.Bind(txt_Result, "txt_Result", false);
	B.Bind(Rows_Items, "Rows_Items");
	B.Bind(btn_OK, "btn_OK", false);
}

void UWL_RewardPopup::NativeConstruct()
{
	Super::NativeConstruct();
	if (btn_OK)
	{
		btn_OK->OnClicked.AddUnique(this, &UWL_RewardPopup::OnOk);
	}
	UpdateData();
}

void UWL_RewardPopup::UpdateData()
{
	const UClientDataManager* Manager = UClientDataManager::_Instance.Get();
	const UCtrl_ActionReward* Collector = Manager ? Manager->CtrlActionReward.Get() : nullptr;
	const UCtrl_ActionReward::FOpening* Opening = Collector && !Collector->Opened.IsEmpty() ? &Collector->Opened.Last() : nullptr;
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	ItemLines_.Reset();
	if (Rows_Items)
	{
		Rows_Items->ClearChildren();
	}
	if (!Opening)
	{
		return;
	}
	if (txt_Title)
	{
		const bool bContent = Opening->Widget == TEXT("WL_ContentResult");
		txt_Title->SetText(FText::FromString(bContent ? FString::Printf(TEXT("%s result"), *EnumToString(Opening->Kind))
													  : FString::Printf(TEXT("Rewards: %s"), *EnumToString(Opening->State))));
	}
	if (txt_Result)
	{
		txt_Result->SetText(FText::FromString(Opening->Widget == TEXT("WL_ContentResult")
				? FString::Printf(TEXT("%s, grade %d"), Opening->bVictory ? TEXT("Victory") : TEXT("Defeat"), Opening->Grade)
				: FString()));
	}
	for (const FItemCount& Item : Opening->Items)
	{
		const FString Name = PlayerData ? PlayerData->Item_GetName(Item.ItemID).ToString() : FString::Printf(TEXT("%d"), Item.ItemID);
		const FString Line = FString::Printf(TEXT("%s x%s"), *Name, *Item.Count.ToJsonString());
		ItemLines_.Add(Line);
		if (Rows_Items)
		{
			UTextBlock* Row = NewObject<UTextBlock>(Rows_Items.Get());
			Row->Font.Size = 30;
			Row->SetText(FText::FromString(Line));
			Rows_Items->AddChild(Row);
		}
	}
	if (ItemLines_.IsEmpty() && Rows_Items)
	{
		UTextBlock* Row = NewObject<UTextBlock>(Rows_Items.Get());
		Row->Font.Size = 30;
		Row->SetText(FText::FromString(TEXT("No items")));
		Rows_Items->AddChild(Row);
	}
}

void UWL_RewardPopup::OnOk()
{
	Close(true);
}
