/*
 * Fills one attribute row with a current and a next value, either as percentages or as whole
 * numbers. Both fill methods send a pair of zeros to SetTextInit and otherwise write straight into
 * the bound widgets. No copy of the numbers is kept, so the widgets are the only state and the
 * dump reads its texts back from them.
 */
#include "Ashenwarden/UI/Aide/WS_AttrLineViewA.h"

#include "Ashenwarden/Manager/StringMgr.h"

void UWS_AttrLineViewA::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Exp, "txt_Exp");
	B.Bind(txt_tValue1, "txt_tValue1");
	B.Bind(txt_tValue2, "txt_tValue2");
	B.Bind(wg_Arrow, "wg_Arrow");
}

void UWS_AttrLineViewA::SetTextInit()
{
	txt_Exp->SetText(FText());
	txt_tValue1->SetText(FText());
	txt_tValue2->SetText(FText());
	wg_Arrow->SetVisibility(ESlateVisibility::Collapsed);
}

void UWS_AttrLineViewA::SetTextDefault(const FText& Label, float Value, float Next, bool bFlag)
{
	// Both values have to be 0 to blank the row; 0 now and 5 next still draws, so a stat that
	// starts at the next level stays readable.
	if (Value == 0.f && Next == 0.f)
	{
		SetTextInit();
		return;
	}
	txt_Exp->SetText(Label);
	txt_tValue1->SetText(UStringMgr::GetPercentText(Value));
	txt_tValue2->SetText(UStringMgr::GetPercentText(Next));
	wg_Arrow->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	SetVisibility(ESlateVisibility::HitTestInvisible);
}

void UWS_AttrLineViewA::SetTextInt(const FText& Label, int32 Value, int32 Next, bool bShowNext)
{
	if (Value == 0 && Next == 0)
	{
		SetTextInit();
		return;
	}
	const FText Pattern = UStringMgr::GetStringFormats(TEXT("{0}"));
	txt_Exp->SetText(Label);
	txt_tValue1->SetText(FText::Format(Pattern, FText::AsNumber(Value)));
	// Without bShowNext the text is emptied, because a reused row would otherwise keep its
	// previous number.
	txt_tValue2->SetText(bShowNext ? FText::Format(Pattern, FText::AsNumber(Next)) : FText());
	wg_Arrow->SetVisibility(bShowNext ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
}

FString UWS_AttrLineViewA::DescribeForDump() const
{
	FString Out = FString::Printf(TEXT("line \"%s\" \"%s\""), *txt_Exp->GetText().ToString(), *txt_tValue1->GetText().ToString());
	if (wg_Arrow->IsVisible())
	{
		Out += FString::Printf(TEXT(" -> \"%s\""), *txt_tValue2->GetText().ToString());
	}
	return Out;
}
