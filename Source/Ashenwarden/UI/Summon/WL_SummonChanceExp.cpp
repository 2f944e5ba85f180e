/*
 * Pages through the chances of one summon family, level by level. SetState picks the family's
 * table and the starting level; the previous and next buttons then move Level_ and call
 * UpdateData, which writes the name, the level and one percentage per grade. NativeOnInitialized
 * has to run first, because it fills the TextGrade array that UpdateData indexes.
 */
#include "Ashenwarden/UI/Summon/WL_SummonChanceExp.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/SummonTables.h"
#include "Ashenwarden/Table/TableManager.h"

void UWL_SummonChanceExp::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(Button_Pre, "Button_Pre");
	B.Bind(Button_Next, "Button_Next");
	B.Bind(ButtonOK, "ButtonOK");
	B.Bind(Button_Back, "Button_Back");
	B.Bind(TextSummonName, "TextSummonName");
	B.Bind(TextSummonLevel, "TextSummonLevel");
	B.Bind(TextChance_D, "TextChance_D");
	B.Bind(TextChance_C, "TextChance_C");
	B.Bind(TextChance_B, "TextChance_B");
	B.Bind(TextChance_A, "TextChance_A");
	B.Bind(TextChance_S, "TextChance_S");
	B.Bind(TextChance_SS, "TextChance_SS");
	B.Bind(HorizontalBox_Grade, "HorizontalBox_Grade");
	B.Bind(HorizontalBox_Level, "HorizontalBox_Level");
}

void UWL_SummonChanceExp::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	Button_Pre->OnClicked.AddUniqueDynamic(this, &UWL_SummonChanceExp::Button_Pre_Clicked);
	Button_Next->OnClicked.AddUniqueDynamic(this, &UWL_SummonChanceExp::Button_Next_Clicked);
	ButtonOK->OnClicked.AddUniqueDynamic(this, &UWL_SummonChanceExp::ButtonOK_Clicked);
	Button_Back->OnClicked.AddUniqueDynamic(this, &UWL_SummonChanceExp::Button_Back_Clicked);
	// The order matters: the first value of a chance row goes to D and the sixth to SS.
	TextGrade = {TextChance_D, TextChance_C, TextChance_B, TextChance_A, TextChance_S, TextChance_SS};
	Level_ = 1;
}

void UWL_SummonChanceExp::SetState(ESummonChanceExpState State, int32 Level)
{
	State_ = State;
	Level_ = Level;
	const UTableManager* Tables = UTableManager::_Instance.Get();
	// Looked up once per family and reused while paging; it stays null when there is no table
	// manager.
	Chances_ = Tables ? Tables->GetSummonChances(State) : nullptr;
	UpdateData();
}

void UWL_SummonChanceExp::Button_Pre_Clicked()
{
	// Level 1 is the floor: from 1, Max(0, 1) gives 1 again.
	Level_ = FMath::Max(Level_ - 1, 1);
	UpdateData();
}

void UWL_SummonChanceExp::Button_Next_Clicked()
{
	if (!Chances_)
	{
		return;
	}
	// Takes the number of rows as the last level, so levels must run from 1 without gaps. With 10
	// rows, 9 goes to 10 and 10 stays.
	Level_ = Level_ >= Chances_->Num() ? Chances_->Num() : Level_ + 1;
	UpdateData();
}

void UWL_SummonChanceExp::UpdateData()
{
	TextSummonLevel->SetText(FText::AsNumber(Level_));
	static const TCHAR* const NameKeys[] = {TEXT("SummonWeapon"), TEXT("SummonAccessory"), TEXT("SummonSoul"), TEXT("SummonClass"),
		TEXT("SummonGlove"), TEXT("SummonBelt")};
	// The state's number indexes NameKeys, so the keys must keep the order of
	// ESummonChanceExpState.
	const int32 Family = int32(State_);
	if (Family < 0 || Family >= int32(std::size(NameKeys)))
	{
		return;
	}
	TextSummonName->SetText(UStringMgr::GetStringMenu(NameKeys[Family]));
	const ESlateVisibility Rows = State_ == ESummonChanceExpState::Soul ? ESlateVisibility::Collapsed : ESlateVisibility::Visible;
	HorizontalBox_Grade->SetVisibility(Rows);
	HorizontalBox_Level->SetVisibility(Rows);
	const FSummonChanceRow* Row = Chances_ ? Chances_->Find(Level_) : nullptr;
	// A row with seven values is refused as a whole, because the loop would otherwise run past the
	// six text blocks.
	if (!Row || Row->Level.Num() < 1 || Row->Level.Num() > TextGrade.Num())
	{
		return;
	}
	for (int32 i = 0; i < Row->Level.Num(); ++i)
	{
		// The table value is already a percentage and is not scaled: 12.5 reads as 12.50%.
		TextGrade[i]->SetText(FText::FromString(FString::Printf(TEXT("%0.2f%%"), double(Row->Level[i]))));
	}
}

FString UWL_SummonChanceExp::DescribeForDump() const
{
	FString Text = FString::Printf(TEXT("summon chances %s level %d:"), *EnumToString(State_), Level_);
	for (const UTextBlock* Grade : TextGrade)
	{
		// A grade without a text block adds only a space.
		Text += TEXT(" ") + (Grade ? Grade->GetText().ToString() : FString());
	}
	return Text;
}
