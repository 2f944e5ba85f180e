/*
 * Draws the reward collector's present state as a title, reward icons and text rows, one tab at a
 * time. The layout's widgets are found by names built from the tab names, and each tab button
 * leads to SetTab, which reads the collector afresh and rebuilds the tab. The title and lines come
 * from static functions that need only a collector, so they can be had without the widget. A
 * missing collector is handled throughout and shows as a note.
 */
#include "Ashenwarden/Dev/UI/RewardControllerView.h"

#include <string>

#include "Ashenwarden/Dev/UI/DevTabView.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"

// The order must follow ETab, since a tab's value is the index here. The words are also half of
// the widget names sought in the layout, so changing one means renaming its button and its rows
// there.
const TCHAR* const UWL_RewardControllerView::TabNames[TabNum] = {TEXT("Collected"), TEXT("Popups")};

namespace
{
	// Builds a name once and returns a reference to static storage, so the c_str() given to Bind
	// stays valid after DeclareBindings returns. For example, "btn_Tab" with tab 1 gives
	// "btn_TabPopups". Any prefix other than "btn_Tab" shares the second row of the cache, so a
	// third prefix would need a row of its own.
	const std::string& BindName(const TCHAR* Prefix, int32 Tab)
	{
		static std::string Names[2][UWL_RewardControllerView::TabNum];
		std::string& Name = Names[FString(Prefix) == TEXT("btn_Tab") ? 0 : 1][Tab];
		if (Name.empty())
		{
			Name = std::string(*FString(Prefix)) + std::string(*FString(UWL_RewardControllerView::TabNames[Tab]));
		}
		return Name;
	}

	const UCtrl_ActionReward* FindCollector()
	{
		const UClientDataManager* Manager = UClientDataManager::_Instance.Get();
		return Manager ? Manager->CtrlActionReward.Get() : nullptr;
	}

	FString ItemLine(const FItemCount& Item)
	{
		return FString::Printf(TEXT("%d \"%s\" x%s"), Item.ItemID, *UStringMgr::Get_ItemTable_Name(Item.ItemID).ToString(), *Item.Count.ToJsonString());
	}

	FString ItemsText(const TArray<FItemCount>& Items)
	{
		TArray<FString> Parts;
		for (const FItemCount& Item : Items)
		{
			Parts.Add(FString::Printf(TEXT("%d x%s"), Item.ItemID, *Item.Count.ToJsonString()));
		}
		return Parts.IsEmpty() ? FString(TEXT("nothing")) : FString::Join(Parts, TEXT(", "));
	}

	FString OpeningLine(int32 Number, const UCtrl_ActionReward::FOpening& Opening)
	{
		// A content result is told by its kind and outcome, other popups by their state; the days
		// away are added only from 0 up, a negative number meaning there are none to show.
		const FString What = Opening.Widget == TEXT("WL_ContentResult")
			? FString::Printf(TEXT("%s %s"), *EnumToString(Opening.Kind), Opening.bVictory ? TEXT("victory") : TEXT("defeat"))
			: FString::Printf(TEXT("%s%s"), *EnumToString(Opening.State), Opening.DaysAway >= 0 ? *FString::Printf(TEXT(" days %d"), Opening.DaysAway) : TEXT(""));
		return FString::Printf(TEXT("#%d %s layer %d %s grade %d: %s"), Number, *Opening.Widget, Opening.Layer, *What, Opening.Grade, *ItemsText(Opening.Items));
	}
}

void UWL_RewardControllerView::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(Switcher_Tabs, "Switcher_Tabs");
	B.Bind(txt_Title, "txt_Title");
	B.Bind(TileView_Collected, "TileView_Collected");
	for (int32 Tab = 0; Tab < TabNum; ++Tab)
	{
		B.Bind(TabButtons[Tab], BindName(TEXT("btn_Tab"), Tab).c_str());
		B.Bind(TabRows[Tab], BindName(TEXT("Rows_"), Tab).c_str());
	}
}

void UWL_RewardControllerView::NativeConstruct()
{
	Super::NativeConstruct();
	for (int32 Tab = 0; Tab < TabNum; ++Tab)
	{
		if (UButton* Button = TabButtons[Tab].Get())
		{
			// Tab is captured by value, so each button keeps its own number; a reference would
			// refer to a loop variable that is gone by the time of the click.
			Button->OnClicked.AddLambda([this, Tab]() { SetTab(Tab); });
		}
	}
	SetTab(Collected);
}

FString UWL_RewardControllerView::TabTitle(int32 Tab, const UCtrl_ActionReward* Collector)
{
	if (Tab < 0 || Tab >= TabNum)
	{
		return FString();
	}
	if (!Collector)
	{
		return FString::Printf(TEXT("Rewards: %s"), TabNames[Tab]);
	}
	if (Tab == Collected)
	{
		return FString::Printf(TEXT("Rewards: %d collected, mode %s, grade %d, popup %s"), Collector->GetRewardItems().Num(),
			*EnumToString(Collector->GetReactionType()), Collector->GetGrade(), *EnumToString(Collector->GetCurRewardPopup()));
	}
	return FString::Printf(TEXT("Rewards: %d popups opened"), Collector->Opened.Num());
}

// An empty list comes back only for a tab that does not exist; an existing tab has at least one
// line, if only a note that there is nothing to show.
TArray<FString> UWL_RewardControllerView::TabLines(int32 Tab, const UCtrl_ActionReward* Collector)
{
	TArray<FString> Lines;
	if (Tab < 0 || Tab >= TabNum)
	{
		return Lines;
	}
	if (!Collector)
	{
		Lines.Add(TEXT("No reward collector (it is made with the controllers after login)."));
		return Lines;
	}
	if (Tab == Collected)
	{
		for (const FItemCount& Item : Collector->GetRewardItems())
		{
			Lines.Add(ItemLine(Item));
		}
		if (Lines.IsEmpty())
		{
			Lines.Add(TEXT("Nothing collected: the last show cleared the collection, or none began."));
		}
		return Lines;
	}
	// Walks backwards for the newest first but numbers by position in the list: three openings
	// give #3, #2, #1, and an opening keeps its number when others are appended.
	for (int32 i = Collector->Opened.Num() - 1; i >= 0; --i)
	{
		Lines.Add(OpeningLine(i + 1, Collector->Opened[i]));
	}
	if (Lines.IsEmpty())
	{
		Lines.Add(TEXT("No reward popup opened yet."));
	}
	return Lines;
}

void UWL_RewardControllerView::SetTab(int32 Tab)
{
	if (Tab < 0 || Tab >= TabNum)
	{
		return;
	}
	// Remembered so that UpdateData refreshes the tab being looked at.
	TabSelect_ = Tab;
	if (Switcher_Tabs)
	{
		Switcher_Tabs->SetActiveWidgetIndex(Tab);
	}
	const UCtrl_ActionReward* Collector = FindCollector();
	if (txt_Title)
	{
		txt_Title->SetText(FText::FromString(TabTitle(Tab, Collector)));
	}
	if (Tab == Collected && TileView_Collected)
	{
		Icons_.Reset();
		// The conditional yields a temporary array that the loop keeps alive until it ends.
		// Without a collector it is empty, so the tile view below is emptied instead of keeping
		// old icons.
		for (const FItemCount& Item : Collector ? Collector->GetRewardItems() : TArray<FItemCount>())
		{
			UData_RewardItem* Icon = NewObject<UData_RewardItem>(this);
			Icon->ItemID = Item.ItemID;
			Icon->Count = Item.Count.ToBigInteger();
			Icons_.Add(Icon);
		}
		TileView_Collected->SetListItems(Icons_);
	}
	UVerticalBox* Rows = TabRows[Tab].Get();
	if (!Rows)
	{
		return;
	}
	// The records as the code writes them: their names and "label value" fields are meant.
	if (Rows->CheckWaivers.IsEmpty())
	{
		Rows->CheckWaivers.Add(FWidgetCheckWaiver{TEXT("identifier"), TEXT("a development view prints the records with the code's names")});
		Rows->CheckWaivers.Add(FWidgetCheckWaiver{TEXT("count-noun"), TEXT("a development view prints each field as its label and value")});
	}
	// The rows are made anew on each call, so the old ones must go first or the lines would pile
	// up. The waivers above stay on the box, hence their check for being empty.
	Rows->ClearChildren();
	for (const FString& Line : TabLines(Tab, Collector))
	{
		UTextBlock* Row = NewObject<UTextBlock>(Rows);
		Row->Font.Size = 20;
		Row->SetColorAndOpacity(FLinearColor(0.9f, 0.92f, 0.85f, 1.0f));
		Row->SetText(FText::FromString(UWL_DevDumpTabView::CutLine(Line, MaxLineChars)));
		Rows->AddChild(Row);
	}
}
