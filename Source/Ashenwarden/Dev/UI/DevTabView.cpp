#include "Ashenwarden/Dev/UI/DevTabView.h"

#include "Ashenwarden/Dev/UI/CtrlDump.h"
#include "Ashenwarden/UI/Popup/WL_Ratings.h"

// ---- UWL_DevTabView ------------------------------------------------------------------------------

void UWL_DevTabView::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(Switcher_Tabs, "Switcher_Tabs");
	B.Bind(txt_Title, "txt_Title");
	const std::span<const TCHAR* const> Names = GetTabNames();
	// Sized once before binding: the bindings hold the places of the fields.
	TabButtons.SetNum(int32(Names.size()));
	for (int32 Tab = 0; Tab < int32(Names.size()); ++Tab)
	{
		const std::string Name(*FString(Names[size_t(Tab)]));
		B.Bind(TabButtons[Tab], ("btn_Tab" + Name).c_str());
		DeclareTabContent(B, Tab, Name);
	}
}

void UWL_DevTabView::NativeConstruct()
{
	Super::NativeConstruct();
	// The view is the developers' own: its tab names and titles are English in every culture.
	UWidget* Root = GetRootWidget();
	if (Root && !Root->CheckWaivers.ContainsByPredicate([](const FWidgetCheckWaiver& Waiver) { return Waiver.Kind == TEXT("untranslated"); }))
	{
		Root->CheckWaivers.Add(FWidgetCheckWaiver{TEXT("untranslated"), TEXT("a development view is written in the developers' English")});
	}
	for (int32 Tab = 0; Tab < TabButtons.Num(); ++Tab)
	{
		if (UButton* Button = TabButtons[Tab].Get())
		{
			Button->OnClicked.AddLambda([this, Tab]() { SetTab(Tab); });
		}
	}
	SetTab(0);
}

void UWL_DevTabView::SetTab(int32 Tab)
{
	if (Tab < 0 || Tab >= GetTabNum())
	{
		return;
	}
	TabSelect_ = Tab;
	if (Switcher_Tabs)
	{
		Switcher_Tabs->SetActiveWidgetIndex(Tab);
	}
	ShowTab(Tab);
}

void UWL_DevTabView::SetTitle(const FString& Title)
{
	if (txt_Title)
	{
		txt_Title->SetText(FText::FromString(Title));
	}
}

// ---- UWL_DevDumpTabView --------------------------------------------------------------------------

void UWL_DevDumpTabView::DeclareTabContent(FWidgetBindings& B, int32 Tab, const std::string& Name)
{
	if (TabRows.Num() != GetTabNum())
	{
		TabRows.SetNum(GetTabNum());
	}
	B.Bind(TabRows[Tab], ("Rows_" + Name).c_str());
}

FString UWL_DevDumpTabView::TabTitle(int32 Tab) const
{
	return FString::Printf(TEXT("Controllers: %s"), GetTabNames()[size_t(Tab)]);
}

TArray<FString> UWL_DevDumpTabView::TabLines(int32 Tab) const
{
	TArray<FString> Lines;
	const std::span<const TCHAR* const> Sections = GetTabSections();
	if (Tab < 0 || Tab >= int32(Sections.size()))
	{
		return Lines;
	}
	TArray<FString> Args;
	FString(Sections[size_t(Tab)]).ParseIntoArray(Args, TEXT(" "));
	const bool bKnown = AwCtrlDump::Run(Args, [&Lines](const FString& Line) { Lines.Add(Line.TrimStart()); });
	if (!bKnown)
	{
		return {FString::Printf(TEXT("No %s controller in this build."), Sections[size_t(Tab)])};
	}
	if (Lines.Num() > 0)
	{
		// The section's heading is the tab's own title.
		Lines.RemoveAt(0);
	}
	const int32 MaxRows = GetRowLook().MaxRows;
	if (Lines.Num() > MaxRows)
	{
		const int32 More = Lines.Num() - MaxRows;
		Lines.SetNum(MaxRows);
		Lines.Add(FString::Printf(TEXT("... %d more"), More));
	}
	return Lines;
}

FString UWL_DevDumpTabView::CutLine(const FString& Line, int32 MaxChars)
{
	// Counted in characters, not bytes: a cut by byte split a Korean character in two.
	if (MaxChars <= 3 || Line.Utf16Len() <= MaxChars)
	{
		return Line;
	}
	return UWL_RatingsFeedback::CapText(Line, MaxChars - 3) + TEXT("...");
}

void UWL_DevDumpTabView::ShowTab(int32 Tab)
{
	const TArray<FString> Lines = TabLines(Tab);
	SetTitle(TabTitle(Tab));
	UVerticalBox* Rows = TabRows.IsValidIndex(Tab) ? TabRows[Tab].Get() : nullptr;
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
	const FRowLook Look = GetRowLook();
	Rows->ClearChildren();
	for (const FString& Line : Lines)
	{
		UTextBlock* Row = NewObject<UTextBlock>(Rows);
		Row->Font.Size = Look.FontSize;
		Row->SetColorAndOpacity(FLinearColor(0.9f, 0.92f, 0.85f, 1.0f));
		// One line a record: a longer one is cut (ctrl.dump prints it whole).
		Row->SetText(FText::FromString(CutLine(Line, Look.MaxLineChars)));
		Rows->AddChild(Row);
	}
}
