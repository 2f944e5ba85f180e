/*
 * Puts the reward popups and message lines on screen with made-up items, so that their look can be
 * checked without playing to them. The first argument picks the branch. Some branches fill the
 * client's reward collector and let it open the popup, which is then looked up by name; others
 * make the widget themselves and hand it its data. Both kinds leave the widget in Shown, which the
 * end of Run reports, while message lines and the removal of the action icon return early.
 */
#include "Ashenwarden/Dev/UI/RewardPopupsDemo.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/Popup/MessagePopups.h"
#include "Ashenwarden/UI/Popup/Reward/WL_ContentResult.h"
#include "Ashenwarden/UI/Popup/Reward/WL_OfflineReward.h"
#include "Ashenwarden/UI/Popup/Reward/WL_RewardLists.h"
#include "Ashenwarden/UI/Popup/WL_BossResult.h"
#include "Ashenwarden/UI/Popup/WL_BossSkillSet.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Object/Enum.h"

namespace AwRewardPopupsDemo
{
	const TCHAR* const Help = TEXT(
		"qv.UI.RewardPopups setup <stage> | result <kind> <won 0|1> <items> | rewards <kind> <items> | common <kind> <items> | "
		"boss <grade> <items> | offline <items> | default [items]: a popup with sample items; line <words>: a message line (kinds by name, as ERewardKind and ERewardPopup); "
		"action <item> <count>: the reward-action icon over the screen with that item (action 0 takes it away); "
		"confirm: the question the added abilities ask before a top-grade line is rolled again");

	namespace
	{
		// The default serves only for a missing argument; a word that is no number gives 0.
		int32 Number(const TArray<FString>& Args, int32 Index, int32 Default)
		{
			return Args.IsValidIndex(Index) ? FCString::Atoi(*Args[Index]) : Default;
		}

		// The count is held to 0 to 100. Ids run from 6001 to 6030 and then repeat, while the
		// amounts keep growing, so repeated ids can be told apart: the first item is 6001 x100,
		// the 32nd (index 31) is 6002 x3200.
		TArray<FItemCount> SampleItems(int32 Count)
		{
			TArray<FItemCount> Items;
			for (int32 Index = 0; Index < FMath::Clamp(Count, 0, 100); ++Index)
			{
				Items.Add(FItemCount(6001 + Index % 30, QVUnitCount(int64(100 * (Index + 1)))));
			}
			return Items;
		}

		// Fills the same collector the game uses, so it is reset first; otherwise the samples
		// would be added to whatever had been collected before.
		void Collect(UCtrl_ActionReward& Rewards, int32 Count)
		{
			Rewards.Reset(ERewardActionType::Single);
			for (const FItemCount& Item : SampleItems(Count))
			{
				Rewards.AddItem(Item.ItemID, Item.Count);
			}
		}

		// The reward-action icon is a plain widget no game code makes (its look and motion are its
		// layout's): shown here with an item so that it can be pictured. One at a time.
		TWeakObjectPtr<UWL_RewardAction> ShownAction;
		constexpr int32 RewardActionZOrder = 19;
		constexpr const TCHAR* RewardActionPath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/Message/WL_RewardAction.WL_RewardAction_C'");

		// Takes the earlier icon away before anything else, so an id of 0 or less is simply a
		// removal. Null is returned both for that and for a widget that could not be made; Run
		// tells the two apart by the item id.
		UUserWidget* ShowRewardAction(UUIManager& UI, int32 ItemID, int64 Count)
		{
			if (UWL_RewardAction* Earlier = ShownAction.Get())
			{
				Earlier->RemoveFromParent();
			}
			ShownAction.Reset();
			if (ItemID <= 0)
			{
				UE_LOG(LogConsoleResponse, Display, TEXT("qv.UI.RewardPopups action: the reward-action icon is gone"));
				return nullptr;
			}
			UWL_RewardAction* Action = Cast<UWL_RewardAction>(UI.MakeUserWidget(RewardActionPath, nullptr, true, RewardActionZOrder));
			if (!Action)
			{
				return nullptr;
			}
			if (UWS_RewardItem* Icon = Cast<UWS_RewardItem>(Action->ws_IconItemA.Get()))
			{
				// A count of 0 or less is shown as 1.
				Icon->SetItemID(FItemCount(ItemID, QVUnitCount(FMath::Max<int64>(Count, 1))), 0);
			}
			ShownAction = Action;
			return Action;
		}

		// Accepts an enum value by name or by number. The default stands only when the argument is
		// missing: text that StringToEnum refuses goes through Atoi, so "3" becomes the value 3
		// and an unknown word the value 0. The number is not checked against the enum's range.
		template <typename TEnum>
		TEnum Kind(const TArray<FString>& Args, int32 Index, TEnum Default)
		{
			TEnum Value = Default;
			if (Args.IsValidIndex(Index) && !StringToEnum(Args[Index], Value))
			{
				Value = TEnum(FCString::Atoi(*Args[Index]));
			}
			return Value;
		}
	}

	void Run(const TArray<FString>& Args)
	{
		UUIManager* UI = UUIManager::_Instance.Get();
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		UCtrl_ActionReward* Rewards = Client ? Client->CtrlActionReward.Get() : nullptr;
		// The collector is required for all the words, even those that do not use it, so the
		// branches below can dereference both pointers freely.
		if (!UI || !Rewards || Args.IsEmpty())
		{
			UE_LOG(LogConsoleResponse, Warning, TEXT("%s"), Help);
			return;
		}
		const FString What = Args[0];
		// Taken before a branch opens anything, so it cannot be the popup about to be made. Null
		// without a popup history.
		UBaseUIWidget* Top = UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
		UUserWidget* Shown = nullptr;
		if (What == TEXT("setup"))
		{
			if (UWL_BossSkillSet* Popup = Cast<UWL_BossSkillSet>(UI->MakeDefaultWidget(UWL_BossSkillSet::ResourcePath, Top, 0)))
			{
				Popup->SetStageID(Number(Args, 1, 400000));
				Shown = Popup;
			}
		}
		else if (What == TEXT("result"))
		{
			// The items must be collected before Result_Content, which is given only the outcome,
			// the kind and the callbacks. "result RaidStage 0 4" collects four items and shows a
			// defeat; any number but 0, or none at all, means a victory.
			Collect(*Rewards, Number(Args, 3, 6));
			Rewards->Result_Content(Number(Args, 2, 1) != 0, Kind(Args, 1, ERewardKind::RaidStage),
				FSimpleDelegate::CreateLambda([] { UE_LOG(LogConsoleResponse, Display, TEXT("qv.UI.RewardPopups: the content result closed")); }),
				FSimpleDelegate());
			// The collector's call is not asked for the widget it opens, so the popup is found by
			// its name; if none of that name is open, the warning at the end follows.
			Shown = UI->GetPopupWidgetByName(FName(TEXT("WL_ContentResult")));
		}
		else if (What == TEXT("rewards") || What == TEXT("common"))
		{
			// Both words read their arguments alike and differ only in the collector call and in
			// the popup name looked up afterwards, which have to match.
			Collect(*Rewards, Number(Args, 2, 9));
			const ERewardPopup PopupKind = Kind(Args, 1, ERewardPopup::RewardAcquisition);
			if (What == TEXT("rewards"))
			{
				Rewards->Result_Popup(PopupKind, 12);
				Shown = UI->GetPopupWidgetByName(FName(TEXT("WL_RewardAll2")));
			}
			else
			{
				Rewards->Result_CommonPopup(PopupKind, -1);
				Shown = UI->GetPopupWidgetByName(FName(TEXT("WL_CommonReward")));
			}
		}
		else if (What == TEXT("boss"))
		{
			// The popup is handed nothing directly, so the items and the grade have to be in the
			// collector before it is made. The grade is set after Collect, whose reset comes
			// first.
			Collect(*Rewards, Number(Args, 2, 7));
			Rewards->SetGrade(Number(Args, 1, 3));
			Shown = UI->MakeDefaultWidget(UWL_BossResult::ResourcePath, Top, 0);
		}
		else if (What == TEXT("offline"))
		{
			if (UWL_OfflineReward* Popup = Cast<UWL_OfflineReward>(UI->MakeDefaultWidget(UWL_OfflineReward::ResourcePath, nullptr, 0)))
			{
				// Two hours and a quarter away, written as the game writes an offline time in the current culture.
				const FText Away = FText::Format(UStringMgr::GetStringFormats(TEXT("OfflineReward_Time_Hour")), 2, UStringMgr::GetStringMenu(TEXT("Hour")), 15,
					UStringMgr::GetStringMenu(TEXT("Minute")));
				// Here the samples go straight to the popup and the collector is left untouched.
				Popup->SetRewardData(Away, FText::FromString(TEXT("1-5")), SampleItems(Number(Args, 1, 8)));
				Shown = Popup;
			}
		}
		else if (What == TEXT("action"))
		{
			Shown = ShowRewardAction(*UI, Number(Args, 1, 6001), Number(Args, 2, 100));
			// An id of 0 or less asked for the icon to go, so the null is a success and must not
			// reach the warning at the end. The default id has to be the same as in the call
			// above, or a bare "action" would be judged by another id than it used.
			if (!Shown && Number(Args, 1, 6001) <= 0)
			{
				return;
			}
		}
		else if (What == TEXT("line") && Args.Num() >= 3 && Args[1] == TEXT("key"))
		{
			// The line a refused press shows: a menu string's key and the item it names, in the
			// player's language.
			const int32 ItemID = Number(Args, 3, 6002);
			// This branch has to stand before the plain "line" one, which would otherwise show the
			// key as ordinary words. It needs a third word: "line key" alone falls through and
			// shows the text "key".
			UI->ViewLineMessageByStringID(Args[2], ItemID);
			UE_LOG(LogConsoleResponse, Display, TEXT("qv.UI.RewardPopups line: %s for item %d"), *Args[2], ItemID);
			return;
		}
		else if (What == TEXT("line"))
		{
			// A plain message line, as a refused press shows one: the words after "line".
			FString Text;
			// Joins the words with single spaces: "line Bag is full" shows "Bag is full". With no
			// words the sample sentence below is shown instead.
			for (int32 Index = 1; Index < Args.Num(); ++Index)
			{
				Text += (Index > 1 ? TEXT(" ") : TEXT("")) + Args[Index];
			}
			UI->ViewLineMessage(FText::FromString(Text.IsEmpty() ? FString(TEXT("Not enough gold")) : Text), -1);
			UE_LOG(LogConsoleResponse, Display, TEXT("qv.UI.RewardPopups line: %s"), *Text);
			return;
		}
		else if (What == TEXT("confirm"))
		{
			// The confirm popup with a question the game asks (its answers close it and do nothing here).
			if (UWL_DefMessagePopup* Popup = Cast<UWL_DefMessagePopup>(UI->MakeDefaultWidget(UWL_DefMessagePopup::ResourcePath, nullptr, 0)))
			{
				Popup->SetText(UStringMgr::GetStringShort(TEXT("Notice")), UStringMgr::GetStringShort(TEXT("AddAbility_ResetAgain")));
				Shown = Popup;
			}
		}
		else if (What == TEXT("default"))
		{
			// The popup's rows are its blueprint's: the demo lays out a row of reward icons in its slot
			// container the way a designer's blueprint would, so the window shows what it is for.
			UWL_DefRewardPopup* Popup = Cast<UWL_DefRewardPopup>(
				UI->MakeDefaultWidget(TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/Message/WL_DefRewardPopup.WL_DefRewardPopup_C'"), Top, 0));
			if (Popup && Popup->vbox_SlotContainer)
			{
				for (const FItemCount& Item : SampleItems(Number(Args, 1, 3)))
				{
					// An icon that cannot be made is left out and the remaining ones are still
					// added. The popup is given as its owner, and the slot returned by the
					// container carries the centring and spacing.
					if (UWS_RewardItem* Icon = Cast<UWS_RewardItem>(UI->MakeUserWidget(UWS_RewardItem::ResourcePath, Popup, false, 0)))
					{
						if (UVerticalBoxSlot* Slot = Popup->vbox_SlotContainer->AddChildToVerticalBox(Icon))
						{
							Slot->SetHorizontalAlignment(EHorizontalAlignment::HAlign_Center);
							Slot->SetPadding(FMargin(0.f, 6.f, 0.f, 6.f));
						}
						Icon->SetItemID(Item, 0);
					}
				}
			}
			Shown = Popup;
		}
		else
		{
			UE_LOG(LogConsoleResponse, Warning, TEXT("%s"), Help);
			return;
		}
		// The common end for the popups: a failed cast, a widget that was not made or a name that
		// was not found all arrive here as null and give one warning with the word used.
		if (!Shown)
		{
			UE_LOG(LogConsoleResponse, Warning, TEXT("qv.UI.RewardPopups %s: the popup could not be made"), *What);
			return;
		}
		UE_LOG(LogConsoleResponse, Display, TEXT("qv.UI.RewardPopups %s: %s %s"), *What, *Shown->GetName(), *Shown->DescribeForDump());
	}
}
