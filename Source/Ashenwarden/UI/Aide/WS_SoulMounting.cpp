/*
 * Shows the soul mounted in one slot and passes clicks on. The slot keeps only its kind:
 * UpdateData looks up the mounted id in the player data, then the table row for that id, and draws
 * from both. Nothing here listens for changes, so whoever mounts or removes a soul must call
 * UpdateData.
 */
#include "Ashenwarden/UI/Aide/WS_SoulMounting.h"
#include "Ashenwarden/Core/QVConvertUtil.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/SoulsInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Data_EquipRow.h"
#include "Ashenwarden/UI/Kit/WS_IconGrade.h"
#include "Ashenwarden/UI/UICommonDef.h"

namespace
{
	// The mounted soul of a kind and its row; 0 and null for an empty slot.
	int32 MountedID(int32 Kind)
	{
		const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
		// Missing player data reads the same as an empty slot.
		return Data ? Data->Soul_GetEquipID(1, Kind) : 0;
	}
	const FSoulInfoRow* SoulRow(int32 ID)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		return ID != 0 && Tables ? Tables->SoulsInfo_Find(ID) : nullptr;
	}
}

void UWS_SoulMounting::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Symbol, "img_Symbol");
	B.Bind(img_Icon, "img_Icon");
	B.Bind(txt_Cost, "txt_Cost");
	B.Bind(txt_Level, "txt_Level");
	B.Bind(btn_Button, "btn_Button");
	B.Bind(ws_IconGrade, "ws_IconGrade");
}

void UWS_SoulMounting::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Button->OnClicked.AddUObject(this, &UWS_SoulMounting::OnButtonClick);
	btn_Button->OnReleased.AddUObject(this, &UWS_SoulMounting::Button_Sound_Released);
}

void UWS_SoulMounting::OnButtonClick()
{
	// Does nothing when no one has bound the event, so a slot can be used for display alone.
	OnMountingClicked.ExecuteIfBound(SoulKind_);
}

void UWS_SoulMounting::Button_Sound_Released()
{
	if (UTableManager* Tables = UTableManager::_Instance.Get())
	{
		Tables->PlaySound2D(FName(TEXT("UI_BtnClick")));
	}
}

void UWS_SoulMounting::UpdateData()
{
	const int32 ID = MountedID(SoulKind_);
	const FSoulInfoRow* Row = SoulRow(ID);
	if (!Row)
	{
		img_Icon->SetVisibility(ESlateVisibility::Hidden);
		ws_IconGrade->SetVisibility(ESlateVisibility::Hidden);
		txt_Cost->SetText(FText());
		txt_Level->SetText(FText());
		return;
	}
	UUICommonDef::SetBrushFromAtlasInterface(img_Icon.Get(), AwEquipRecord::LoadSprite(Row->Sprite), true);
	ws_IconGrade->SetGrade(UQVConvertUtil::Grade_IntToEObjectGrade(Row->Grade, EItemCategory::SOUL, EMoneyKind::None));
	// Undoes the hiding done for an empty slot. The icon and grade stay transparent to presses, so
	// they cannot keep one from the button.
	img_Icon->SetVisibility(ESlateVisibility::HitTestInvisible);
	ws_IconGrade->SetVisibility(ESlateVisibility::HitTestInvisible);
	txt_Cost->SetText(FText::Format(UStringMgr::GetStringShort(TEXT("Cost:{0}")), FText::AsNumber(Row->EquipCost)));
	const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	const FSoulInfo* Info = Data ? Data->Soul_FindInfo(ID) : nullptr;
	// A mounted soul without an info record is still drawn, with level 0.
	txt_Level->SetText(FText::Format(UStringMgr::GetStringShort(TEXT("Lv.{0}")), FText::AsNumber(Info ? Info->Level : 0)));
}

// The id is looked up now but the cost and level come from the text widgets, so after a change of
// soul they can describe the previous one until UpdateData runs.
FString UWS_SoulMounting::DescribeForDump() const
{
	const int32 ID = MountedID(SoulKind_);
	if (!SoulRow(ID))
	{
		return FString::Printf(TEXT("soul slot %d empty"), SoulKind_);
	}
	return FString::Printf(TEXT("soul slot %d: soul %d, %s, %s"), SoulKind_, ID, *txt_Cost->GetText().ToString(),
		*txt_Level->GetText().ToString());
}
