/*
 * Runs the raid tab: chapter buttons on a map, and a stage panel that follows the selected
 * chapter. A button tap goes to the map, which moves the cursor in the shared raid controller,
 * redraws the marks and then notifies the tab. The tab reads the cursor back from the controller
 * and refreshes the stage panel if needed. The controller is fetched when the map and the tab
 * initialize, and both do without it when it is null.
 */
#include "Ashenwarden/UI/Battle/WS_BattleRaid.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/UMG/Components.h"

namespace
{
	void PlayClick()
	{
		if (UTableManager* Tables = UTableManager::_Instance.Get())
		{
			Tables->PlaySound2D(FName(TEXT("UI_BtnClick")));
		}
	}

	UCtrl_RaidPortal* RaidController()
	{
		const UClientDataManager* ClientData = UClientDataManager::_Instance.Get();
		return ClientData ? ClientData->CtrlBattleGrow.Get() : nullptr;
	}
}

// ---- UWS_RaidChapter ----------------------------------------------------------------------------

void UWS_RaidChapter::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_Button, "btn_Button");
	B.Bind(Overlay_Select, "Overlay_Select");
	B.Bind(Overlay_Playing, "Overlay_Playing");
	B.Bind(txt_Name, "txt_Name");
}

void UWS_RaidChapter::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Button->OnClicked.AddUObject(this, &UWS_RaidChapter::Button_Clicked);
}

void UWS_RaidChapter::Button_Clicked()
{
	PlayClick();
	// UWS_WorldMap binds this delegate with the button itself as the argument, which is how the
	// map knows the chapter tapped.
	OnChapterClicked.ExecuteIfBound();
}

void UWS_RaidChapter::Button_Sound_Released() { PlayClick(); }

// The record is stored even when it is null or has no table row, but name and marks are then left
// as they were.
void UWS_RaidChapter::SetChapterData(UData_RaidPortal* Record)
{
	pChapterData = Record;
	if (Record && Record->GetRow())
	{
		txt_Name->SetText(Record->GetFTextName());
		UpdateData();
	}
}

void UWS_RaidChapter::UpdateData()
{
	if (!pChapterData || !Overlay_Select)
	{
		return;
	}
	// The two marks are independent: the player may select one chapter while another is being
	// played.
	Overlay_Select->SetVisibility(pChapterData->IsCursor() ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	Overlay_Playing->SetVisibility(pChapterData->IsPlaying() ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
}

FString UWS_RaidChapter::DescribeForDump() const
{
	if (!pChapterData)
	{
		return FString(TEXT("no chapter"));
	}
	return FString::Printf("chapter %d%s%s", pChapterData->GetChapter(), pChapterData->IsCursor() ? " selected" : "",
		pChapterData->IsPlaying() ? " playing" : "");
}

// ---- UWS_WorldMap -------------------------------------------------------------------------------

void UWS_WorldMap::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(WidgetSwitcher_0, "WidgetSwitcher_0");
	B.Bind(wg_RaidGroup, "wg_RaidGroup");
}

void UWS_WorldMap::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	pCtrl_BattleRaid = RaidController();
	if (!wg_RaidGroup)
	{
		return;
	}
	// Child order in the panel decides which chapter a button gets, since UpdateData pairs both
	// lists by index. Children of other types are skipped and take up no index.
	for (int32 Index = 0; Index < wg_RaidGroup->GetChildrenCount(); ++Index)
	{
		if (UWS_RaidChapter* Button = Cast<UWS_RaidChapter>(wg_RaidGroup->GetChildAt(Index)))
		{
			Button->OnChapterClicked.BindUObject(this, &UWS_WorldMap::RaidChapter_Clicked, Button);
			RaidChapterList_.Add(Button);
		}
	}
}

void UWS_WorldMap::UpdateData()
{
	// The tab sets BattleType_ when it initializes; until then the map ignores refreshes.
	if (BattleType_ != EBattleKind::RaidChapter)
	{
		return;
	}
	WidgetSwitcher_0->SetActiveWidgetIndex(RaidPage);
	if (!pCtrl_BattleRaid)
	{
		return;
	}
	const TArray<UData_RaidPortal*> Chapters = pCtrl_BattleRaid->GetDataPortal(EBattleKind::RaidChapter);
	for (int32 Index = 0; Index < RaidChapterList_.Num(); ++Index)
	{
		UWS_RaidChapter* Button = RaidChapterList_[Index].Get();
		// With five buttons and three chapters, buttons 0 to 2 are filled and 3 and 4 collapse.
		// Chapters beyond the last button are not shown.
		if (Chapters.IsValidIndex(Index))
		{
			Button->SetVisibility(ESlateVisibility::Visible);
			Button->SetChapterData(Chapters[Index]);
		}
		else
		{
			Button->SetVisibility(ESlateVisibility::Collapsed);
		}
	}
}

void UWS_WorldMap::RaidChapter_Clicked(UWS_RaidChapter* Button)
{
	if (!Button || !pCtrl_BattleRaid)
	{
		return;
	}
	// The cursor must move before the marks are redrawn. All buttons are redrawn, not just the
	// tapped one, because the previously selected one has to lose its mark.
	if (Button->pChapterData)
	{
		pCtrl_BattleRaid->SetCursor(Button->pChapterData.Get());
	}
	for (const TObjectPtr<UWS_RaidChapter>& Each : RaidChapterList_)
	{
		Each->UpdateData();
	}
	// Comes last, since the tab's UpdateData reads the new cursor from the controller.
	OnChapterSelected.ExecuteIfBound();
}

// Moves the map so that the button of the cursor's chapter comes to the middle of the view. It
// does nothing unless that chapter has a button lying in a canvas slot, because the position is
// worked out from the slot.
void UWS_WorldMap::AutoMove_SelectCursor()
{
	if ((BattleType_ != EBattleKind::RaidChapter && BattleType_ != EBattleKind::RaidStage) || !pCtrl_BattleRaid)
	{
		return;
	}
	const UData_RaidPortal* Chapter = pCtrl_BattleRaid->GetCursor(true);
	if (!Chapter)
	{
		return;
	}
	const UWS_RaidChapter* Selected = nullptr;
	for (const TObjectPtr<UWS_RaidChapter>& Each : RaidChapterList_)
	{
		if (Each->pChapterData.Get() == Chapter)
		{
			Selected = Each.Get();
			break;
		}
	}
	const UCanvasPanelSlot* Slot = Selected ? Cast<UCanvasPanelSlot>(Selected->Slot.Get()) : nullptr;
	if (!Slot)
	{
		return;
	}
	// Slot values are in local units and are multiplied by the scale S to match the absolute size.
	// Example with P at 0, S = 2 and A = (1000, 800): the centre is (500, 400). A button at (100,
	// 50), sized (40, 20) and aligned at (0, 0), has its middle at (120, 60), so the map moves to
	// (500 - 240, 400 - 120) = (260, 280).
	const FGeometry& Top = wg_TopGroup->GetCachedGeometry();
	const double S = Top.Scale;
	const FVector2D P = LocalPositionOf(wg_TopGroup.Get());
	const FVector2D A = Top.GetAbsoluteSize();
	const FVector2D Centre((P.X * S + A.X) * 0.5, (P.Y * S + A.Y) * 0.5);
	// The canvas offsets are the slot's position and size.
	const FVector2D Align = Slot->Alignment;
	// Alignment says which point of the button the position refers to; at 0.5 the position already
	// is the middle and the size drops out.
	const FVector2D Button(Slot->Position.X + (0.5 - Align.X) * Slot->Size.X, Slot->Position.Y + (0.5 - Align.Y) * Slot->Size.Y);
	MapMove(FVector2D(Centre.X - Button.X * S, Centre.Y - Button.Y * S));
}

// ---- UWS_BattleRaid -----------------------------------------------------------------------------

void UWS_BattleRaid::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_WorldMap, "ws_WorldMap");
	B.Bind(ws_RaidStage, "ws_RaidStage");
	B.Bind(ws_BattleTitle, "ws_BattleTitle");
}

void UWS_BattleRaid::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	pCtrl_BattleRaid = RaidController();
	ws_BattleTitle->BattleType_ = EBattleKind::RaidChapter;
	ws_WorldMap->OnChapterSelected.BindUObject(this, &UWS_BattleRaid::UpdateData);
	ws_WorldMap->BattleType_ = EBattleKind::RaidChapter;
	if (pCtrl_BattleRaid)
	{
		pCtrl_BattleRaid->InitChapterCursor();
	}
}

void UWS_BattleRaid::NativeConstruct()
{
	Super::NativeConstruct();
	UpdateData();
}

void UWS_BattleRaid::UpdateData()
{
	if (!pCtrl_BattleRaid)
	{
		return;
	}
	const TArray<UData_RaidPortal*> Chapters = pCtrl_BattleRaid->GetDataPortal(EBattleKind::RaidChapter);
	if (Chapters.Num() > 0)
	{
		bool bCursor = false;
		for (const UData_RaidPortal* Chapter : Chapters)
		{
			bCursor = bCursor || Chapter->IsCursor();
		}
		// The cursor is set before the map refresh below, so that the marks are drawn with a
		// chapter selected.
		if (!bCursor)
		{
			pCtrl_BattleRaid->InitChapterCursor();
		}
		ws_WorldMap->UpdateData();
	}
	UData_RaidPortal* Cursor = pCtrl_BattleRaid->GetCursor(true);
	// pData_Stage remembers the record the panel was last filled for. Records are compared by
	// pointer, so tapping the selected chapter again does not refill the panel.
	if (Cursor != pData_Stage.Get())
	{
		pData_Stage = Cursor;
		ws_RaidStage->UpdateData();
	}
}

void UWS_BattleRaid::ChapterClicked(int32 ChapterID)
{
	if (pCtrl_BattleRaid)
	{
		pCtrl_BattleRaid->SetClickChapter(ChapterID);
		UpdateData();
	}
}

void UWS_BattleRaid::ListClickedCallback(UObject* Item)
{
	UData_RaidPortal* Record = Cast<UData_RaidPortal>(Item);
	if (!Record || !pCtrl_BattleRaid)
	{
		return;
	}
	switch (Record->GetPortalKind())
	{
	case EBattleKind::RaidChapter:
		pCtrl_BattleRaid->SetCursor(Record);
		UpdateData();
		break;
	case EBattleKind::RaidStage:
		// A tap on a locked stage is ignored without a message.
		if (!Record->IsStageLock())
		{
			// The stage is looked up again by its id, and the battle starts from the controller's
			// own record, not from the one the list passed in.
			if (const UData_RaidPortal* Same = pCtrl_BattleRaid->GetStageAtStageID(Record->GetStageID()))
			{
				Same->OnPlayBattleStage();
			}
		}
		break;
	default:
		break;
	}
}

void UWS_BattleRaid::StageClicked(int32 StageID)
{
	if (const UData_RaidPortal* Record = pCtrl_BattleRaid ? pCtrl_BattleRaid->GetStageAtStageID(StageID) : nullptr)
	{
		Record->OnPlayBattleStage();
	}
}
