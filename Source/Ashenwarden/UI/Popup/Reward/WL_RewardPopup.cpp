/*
 * Turns what the reward collector holds into text rows and a title, for several layouts served by
 * one class. Construction reads the collector into ItemLines_ and draws the rows from it; the
 * setters called later redraw only the two texts. The widget's name selects the behaviour: the
 * content result reads the grade and the reward records, the others the collected items. On
 * closing, the reward popups report the states they were given to the player data, while the
 * content result reports none.
 */
#include "Ashenwarden/UI/Popup/Reward/WL_RewardPopup.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"

namespace
{
	UCtrl_ActionReward* FindCollector()
	{
		const UClientDataManager* Manager = UClientDataManager::_Instance.Get();
		return Manager ? Manager->CtrlActionReward.Get() : nullptr;
	}
}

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
		// Construction can run again for the same widget; AddUnique keeps one press from calling
		// OnOk twice.
		btn_OK->OnClicked.AddUnique(this, &UWL_RewardPopup::OnOk);
	}
	// Comes before UpdateData, which draws its rows from the lines gathered here.
	ReadCollector();
	UpdateData();
}

bool UWL_RewardPopup::IsContentResult() const
{
	// The layout's name is the sole mark of a content result, so renaming the widget would turn it
	// into a plain reward popup.
	return WidgetName == FName(TEXT("WL_ContentResult"));
}

void UWL_RewardPopup::ReadCollector()
{
	ItemLines_.Reset();
	UCtrl_ActionReward* Collector = FindCollector();
	if (!Collector)
	{
		return;
	}
	TArray<FItemCount> Items;
	if (IsContentResult())
	{
		Grade_ = Collector->GetGrade();
		for (const TObjectPtr<UData_Reward>& Reward : Collector->GetRewards())
		{
			if (const UData_Reward* Record = Reward.Get())
			{
				// Items are joined record by record without merging: an item id found in two
				// records gets two rows.
				Items.Append(Record->GetItems());
			}
		}
	}
	else
	{
		if (WidgetName == FName(TEXT("WL_CommonReward")))
		{
			Collector->Calc_RewardItems_Organize();
		}
		Items = Collector->GetRewardItems();
	}
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	for (const FItemCount& Item : Items)
	{
		// Without player data the item id stands in for the name, so item 7 gets a row that begins
		// "7 x".
		const FString Name = PlayerData ? PlayerData->Item_GetName(Item.ItemID).ToString() : FString::Printf(TEXT("%d"), Item.ItemID);
		ItemLines_.Add(FString::Printf(TEXT("%s x%s"), *Name, *Item.Count.ToJsonString()));
	}
}

void UWL_RewardPopup::SetState(ERewardPopup State)
{
	State_ = State;
	States_.AddUnique(State);
	ShowTexts();
}

void UWL_RewardPopup::SetDaysAway(int32 DaysAway)
{
	DaysAway_ = DaysAway;
	ShowTexts();
}

void UWL_RewardPopup::SetRewardKind(bool bVictory, ERewardKind Kind)
{
	bVictory_ = bVictory;
	Kind_ = Kind;
	ShowTexts();
}

void UWL_RewardPopup::ShowTexts()
{
	const bool bContent = IsContentResult();
	if (txt_Title)
	{
		txt_Title->SetText(FText::FromString(bContent ? FString::Printf(TEXT("%s result"), *EnumToString(Kind_))
													  : FString::Printf(TEXT("Rewards: %s"), *EnumToString(State_))));
	}
	// The result line is rewritten even when there is nothing to say. Victory with grade 2 reads
	// "Victory, grade 2"; a reward popup with 0 days reads "0 days left", and with -1 the line
	// becomes empty.
	if (txt_Result)
	{
		FString Result;
		if (bContent)
		{
			Result = FString::Printf(TEXT("%s, grade %d"), bVictory_ ? TEXT("Victory") : TEXT("Defeat"), Grade_);
		}
		else if (DaysAway_ >= 0)
		{
			Result = FString::Printf(TEXT("%d days left"), DaysAway_);
		}
		txt_Result->SetText(FText::FromString(Result));
	}
}

void UWL_RewardPopup::UpdateData()
{
	ShowTexts();
	if (!Rows_Items)
	{
		return;
	}
	// The old rows go first, so a repeated update does not list the items twice.
	Rows_Items->ClearChildren();
	auto AddRow = [this](const FString& Line)
	{
		UTextBlock* Row = NewObject<UTextBlock>(Rows_Items.Get());
		Row->Font.Size = 30;
		Row->SetText(FText::FromString(Line));
		Rows_Items->AddChild(Row);
	};
	for (const FString& Line : ItemLines_)
	{
		AddRow(Line);
	}
	if (ItemLines_.IsEmpty())
	{
		AddRow(TEXT("No items"));
	}
}

void UWL_RewardPopup::OnClose()
{
	Super::OnClose();
	// The player data clears only the kind it holds open: another kind closing changes nothing.
	if (UQVPlayerDataManager* PlayerData = IsContentResult() ? nullptr : UQVPlayerDataManager::Get())
	{
		for (ERewardPopup State : States_)
		{
			PlayerData->CloseRewardPopup(State);
		}
	}
}

void UWL_RewardPopup::OnOk()
{
	UCtrl_ActionReward* Collector = FindCollector();
	// If the collector does not have a content result open, the button falls through to the plain
	// close below.
	if (IsContentResult() && Collector && Collector->IsContentResultOpen())
	{
		// The collector closes it and runs the follow-up.
		Collector->CloseContentResult();
		return;
	}
	Close(true);
}
