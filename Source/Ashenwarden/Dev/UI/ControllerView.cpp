#include "Ashenwarden/Dev/UI/ControllerView.h"

#include <string>

#include "Ashenwarden/Dev/UI/CtrlDump.h"

const TCHAR* const UWL_ControllerView::TabNames[TabNum] = {
	TEXT("Skills"), TEXT("Passives"), TEXT("Stats"), TEXT("Advancement"), TEXT("Consumables"), TEXT("Story"), TEXT("Raid"), TEXT("Money")};
const TCHAR* const UWL_ControllerView::TabSections[TabNum] = {
	TEXT("skills"), TEXT("passives"), TEXT("stats"), TEXT("advancement"), TEXT("consumables"), TEXT("story"), TEXT("raid"), TEXT("money")};

namespace
{
	// The rows a page shows at most (the rest is left out, with a note).
	constexpr int32 MaxRows = 60;

	const std::string& BindName(const TCHAR* Prefix, int32 Tab)
	{
		static std::string Names[2][UWL_ControllerView::TabNum];
		std::string& Name = Names[FString(Prefix) == TEXT("btn_Tab") ? 0 : 1][Tab];
		if (Name.empty())
		{
			Name = std::string(*FString(Prefix)) + std::string(*FString(UWL_ControllerView::TabNames[Tab]));
		}
		return Name;
	}
}

void UWL_ControllerView::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(Switcher_Tabs, "Switcher_Tabs");
	B.Bind(txt_Title, "txt_Title");
	for (int32 Tab = 0; Tab < TabNum; ++Tab)
	{
		B.Bind(TabButtons[Tab], BindName(TEXT("btn_Tab"), Tab).c_str());
		B.Bind(TabRows[Tab], BindName(TEXT("Rows_"), Tab).c_str());
	}
}

void UWL_ControllerView::NativeConstruct()
{
	Super::NativeConstruct();
	for (int32 Tab = 0; Tab < TabNum; ++Tab)
	{
		if (UButton* Button = TabButtons[Tab].Get())
		{
			Button->OnClicked.AddLambda([this, Tab]() { SetTab(Tab); });
		}
	}
	SetTab(0);
}

void UWL_ControllerView::SetTab(int32 Tab)
{
	if (Tab < 0 || Tab >= TabNum)
	{
		return;
	}
	TabSelect_ = Tab;
	if (Switcher_Tabs)
	{
		Switcher_Tabs->SetActiveWidgetIndex(Tab);
	}
	if (txt_Title)
	{
		txt_Title->SetText(FText::FromString(FString::Printf(TEXT("Controllers: %s"), TabNames[Tab])));
	}
	FillRows(Tab);
}

void UWL_ControllerView::FillRows(int32 Tab)
{
	UVerticalBox* Rows = TabRows[Tab].Get();
	if (!Rows)
	{
		return;
	}
	TArray<FString> Lines;
	const bool bKnown = AwCtrlDump::Run({FString(TabSections[Tab])}, [&Lines](const FString& Line) { Lines.Add(Line); });
	if (!bKnown)
	{
		Lines = {FString::Printf(TEXT("No %s controller in this build yet."), TabSections[Tab])};
	}
	else if (Lines.Num() > 0)
	{
		// The section's heading is the tab's own title.
		Lines.RemoveAt(0);
	}
	Rows->ClearChildren();
	for (int32 Index = 0; Index < Lines.Num() && Index <= MaxRows; ++Index)
	{
		UTextBlock* Row = NewObject<UTextBlock>(Rows);
		Row->Font.Size = 22;
		Row->SetColorAndOpacity(FLinearColor(0.9f, 0.92f, 0.85f, 1.0f));
		Row->SetText(FText::FromString(Index == MaxRows ? FString::Printf(TEXT("... %d more"), Lines.Num() - MaxRows) : Lines[Index].TrimStart()));
		Rows->AddChild(Row);
	}
}
