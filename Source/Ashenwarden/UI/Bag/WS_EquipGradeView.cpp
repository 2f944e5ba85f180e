/*
 * Shows one equipment record in the left box and, in the Upgrade view alone, an arrow and the
 * family's next record in the right box. SetEquipData stores and draws the records, and
 * SetDrawType then picks the visible parts. UpdateData redraws both boxes once the player data has
 * changed.
 */
#include "Ashenwarden/UI/Bag/WS_EquipGradeView.h"

#include "Ashenwarden/UI/Bag/EquipFamilies.h"
#include "Ashenwarden/UI/Bag/WS_EquipBox.h"

void UWS_EquipGradeView::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Arrow, "img_Arrow");
	B.Bind(ws_EquipBoxL, "ws_EquipBoxL");
	B.Bind(ws_EquipBoxR, "ws_EquipBoxR");
}

void UWS_EquipGradeView::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	img_Arrow->SetVisibility(ESlateVisibility::Collapsed);
	for (UWS_EquipBox* Box : {ws_EquipBoxL.Get(), ws_EquipBoxR.Get()})
	{
		Box->SetButtonUse(false);
		Box->SetVisibility(ESlateVisibility::Collapsed);
	}
}

void UWS_EquipGradeView::SetEquipData(UData_EquipBase* Equip)
{
	if (!Equip)
	{
		return;
	}
	// Only graded families look up a next record; for other types the right box is drawn again
	// from the record it already had.
	if (AwEquipFamilies::IsGradedFamily(Equip->GetEquipType()))
	{
		pData_EquipR = AwEquipFamilies::GetNext(Equip);
	}
	pData_EquipL = Equip;
	ws_EquipBoxL->SetEquipData(Equip);
	ws_EquipBoxR->SetEquipData(pData_EquipR.Get());
}

void UWS_EquipGradeView::SetDrawType(EEquipViewType Type)
{
	ws_EquipBoxL->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	ws_EquipBoxR->SetVisibility(ESlateVisibility::Collapsed);
	img_Arrow->SetVisibility(ESlateVisibility::Collapsed);
	// The view type must be set before the UpdateData calls below, which are what make it show.
	ws_EquipBoxL->SetViewType(Type);
	switch (Type)
	{
	case EEquipViewType::Default:
	case EEquipViewType::Awakening:
		ws_EquipBoxL->UpdateData();
		break;
	case EEquipViewType::Upgrade:
		img_Arrow->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		ws_EquipBoxR->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		ws_EquipBoxL->UpdateData();
		break;
	default:
		break;
	}
}

void UWS_EquipGradeView::UpdateData()
{
	ws_EquipBoxL->UpdateData();
	ws_EquipBoxR->UpdateData();
}
