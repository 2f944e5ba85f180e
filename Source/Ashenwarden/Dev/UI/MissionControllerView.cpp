#include "Ashenwarden/Dev/UI/MissionControllerView.h"

#include <string>

#include "Ashenwarden/Dev/UI/CtrlDump.h"

const TCHAR* const UWL_MissionControllerView::TabNames[TabNum] = {TEXT("Products"), TEXT("Offers"), TEXT("Recipes"), TEXT("Pass"),
	TEXT("Assignments"), TEXT("Guide"), TEXT("Ranking"), TEXT("Mail"), TEXT("Profile"), TEXT("Collections"), TEXT("Monsters")};
const TCHAR* const UWL_MissionControllerView::TabSections[TabNum] = {TEXT("products"), TEXT("offers"), TEXT("making"), TEXT("missionpass Battle"),
	TEXT("assignment"), TEXT("guidequest"), TEXT("ranking"), TEXT("mail"), TEXT("userinfo"), TEXT("collection"), TEXT("monsterbook")};

namespace
{
	const std::string& BindName(const TCHAR* Prefix, int32 Tab)
	{
		static std::string Names[2][UWL_MissionControllerView::TabNum];
		std::string& Name = Names[FString(Prefix) == TEXT("btn_Tab") ? 0 : 1][Tab];
		if (Name.empty())
		{
			Name = std::string(*FString(Prefix)) + std::string(*FString(UWL_MissionControllerView::TabNames[Tab]));
		}
		return Name;
	}
}

void UWL_MissionControllerView::DeclareBindings(FWidgetBindings& B)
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

void UWL_MissionControllerView::NativeConstruct()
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

TArray<FString> UWL_MissionControllerView::TabLines(int32 Tab)
{
	TArray<FString> Lines;
	if (Tab < 0 || Tab >= TabNum)
	{
		return Lines;
	}
	TArray<FString> Args;
	FString(TabSections[Tab]).ParseIntoArray(Args, TEXT(" "));
	const bool bKnown = AwCtrlDump::Run(Args, [&Lines](const FString& Line) { Lines.Add(Line.TrimStart()); });
	if (!bKnown)
	{
		return {FString::Printf(TEXT("No %s controller in this build."), TabSections[Tab])};
	}
	if (Lines.Num() > 0)
	{
		// The section's heading is the tab's own title.
		Lines.RemoveAt(0);
	}
	if (Lines.Num() > MaxRows)
	{
		const int32 More = Lines.Num() - MaxRows;
		Lines.SetNum(MaxRows);
		Lines.Add(FString::Printf(TEXT("... %d more"), More));
	}
	return Lines;
}

void UWL_MissionControllerView::SetTab(int32 Tab)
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
	const TArray<FString> Lines = TabLines(Tab);
	if (txt_Title)
	{
		txt_Title->SetText(FText::FromString(FString::Printf(TEXT("Controllers: %s (%s)"), TabNames[Tab], TabSections[Tab])));
	}
	UVerticalBox* Rows = TabRows[Tab].Get();
	if (!Rows)
	{
		return;
	}
	Rows->ClearChildren();
	for (const FString& Line : Lines)
	{
		UTextBlock* Row = NewObject<UTextBlock>(Rows);
		Row->Font.Size = 18;
		Row->SetColorAndOpacity(FLinearColor(0.9f, 0.92f, 0.85f, 1.0f));
		// One line a record: a longer one is cut (ctrl.dump prints it whole).
		Row->SetText(FText::FromString(Line.Len() > MaxLineChars ? Line.Left(MaxLineChars - 3) + TEXT("...") : Line));
		Rows->AddChild(Row);
	}
}
