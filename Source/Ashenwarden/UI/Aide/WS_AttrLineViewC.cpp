/*
 * Writes a label and a percentage text straight into two widgets that hold the row's only state,
 * so a later call replaces the earlier texts and the dump reports what was last set.
 */
#include "Ashenwarden/UI/Aide/WS_AttrLineViewC.h"

#include "Ashenwarden/Manager/StringMgr.h"

void UWS_AttrLineViewC::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Exp, "txt_Exp");
	B.Bind(txt_tValue1, "txt_tValue1");
}

void UWS_AttrLineViewC::SetTextInit()
{
	txt_Exp->SetText(FText());
	txt_tValue1->SetText(FText());
}

void UWS_AttrLineViewC::SetTextDefault(const FText& Label, float Value)
{
	txt_Exp->SetText(Label);
	txt_tValue1->SetText(UStringMgr::GetPercentText(Value));
}

FString UWS_AttrLineViewC::DescribeForDump() const
{
	return FString::Printf(TEXT("line \"%s\" \"%s\""), *txt_Exp->GetText().ToString(), *txt_tValue1->GetText().ToString());
}
