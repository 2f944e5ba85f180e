/*
 * Fills a bag tile from a UData_Expendable record and turns a tap into a popup.
 * NativeOnListItemObjectSet stores the record and picks one of three looks by its type: hours
 * badge, treasure chest or plain. Button_Clicked works from that stored record, so the tile needs
 * an item before a tap can open either the random box popup or the detail popup.
 */
#include "Ashenwarden/UI/Bag/WS_ExpendableBox.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/BattleDataTableRows.h"
#include "Ashenwarden/Table/ExpendableInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Bag/WL_ExpendableDetail.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/HUD/HUDWidgets.h"
#include "Ashenwarden/UI/Kit/WS_IconGrade.h"
#include "Ashenwarden/UI/Store/WL_Randombox_Popup.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"

void UWS_ExpendableBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Back, "img_Back");
	B.Bind(img_Expendable, "img_Expendable");
	B.Bind(ScaleBox_TimeEnable, "ScaleBox_TimeEnable");
	B.Bind(txt_Time, "txt_Time");
	B.Bind(txt_Count, "txt_Count");
	B.Bind(btn_Button, "btn_Button");
	B.Bind(WS_QuestGuideDepth, "WS_QuestGuideDepth");
	B.Bind(WS_IconGrade, "WS_IconGrade");
}

void UWS_ExpendableBox::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Button->OnClicked.AddUObject(this, &UWS_ExpendableBox::Button_Clicked);
}

// Tests the numeric value of the type, so renumbering the enum changes which tiles show hours.
// Types 3 to 7 and 9 to 14 pass; 8, in the gap, does not.
bool UWS_ExpendableBox::ShowsHours(EExpendableType Type)
{
	const int32 Value = int32(Type);
	return (Value >= 3 && Value <= 7) || (Value >= 9 && Value <= 14);
}

// Integer division groups four grades to a row: 5 to 8 give 1, 9 to 12 give 2, and 25 to 28 give
// 6. Zero and negative grades meet the first test, so the result is never negative.
int32 UWS_ExpendableBox::ChestTintRow(int32 Grade)
{
	if (Grade <= 4 || Grade >= 29)
	{
		return 0;
	}
	return (Grade - 1) / 4;
}

void UWS_ExpendableBox::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	UData_Expendable* Record = Cast<UData_Expendable>(Item);
	// A null item or one of another class leaves the tile with its earlier record and look.
	if (!Record)
	{
		return;
	}
	Data_Expendable = Record;
	UUICommonDef::SetBrushFromAtlasInterface(img_Expendable.Get(), Record->GetUPaperSprite(), true);
	img_Expendable->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	txt_Count->SetText(FText::AsNumber(Record->GetCount()));
	WS_QuestGuideDepth->SetItemID(Record->GetItemID());
	// The marks of a chest are undone first; otherwise a tile reused for a plain item would keep
	// the previous chest's grade icon and tint.
	WS_IconGrade->SetVisibility(ESlateVisibility::Collapsed);
	img_Back->SetColorAndOpacity(FLinearColor(1.f, 1.f, 1.f, 1.f));
	const EExpendableType Type = Record->GetExpendableType();
	if (ShowsHours(Type))
	{
		txt_Time->SetText(FText::Format(FText::FromString(TEXT("{0}H")), FText::AsNumber(Record->GetValue())));
		txt_Time->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		ScaleBox_TimeEnable->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	}
	else if (Type == EExpendableType::TREASURE_CHEST)
	{
		ScaleBox_TimeEnable->SetVisibility(ESlateVisibility::Collapsed);
		UTableManager* Tables = UTableManager::_Instance.Get();
		const FExpendableInfoRow* Row = Tables ? Tables->Expendable_Find(Record->GetItemID()) : nullptr;
		if (!Row)
		{
			return;
		}
		// Value 2 gives grade 8 and tint row 1; value 7 gives 28 and row 6; value 8 gives 32,
		// which is back at row 0. The mask keeps the grade within one byte, so value 64 wraps to
		// 0.
		const int32 Grade = (Row->Value * 4) & 0xFF;
		WS_IconGrade->SetVisibility(ESlateVisibility::HitTestInvisible);
		WS_IconGrade->SetGrade(EObjectGrade(uint8(Grade)));
		const FGradeDTRow* Tint = Tables->StandardGradeDataTable_Find(ChestTintRow(Grade));
		img_Back->SetColorAndOpacity(Tint ? Tint->BaseColor : FLinearColor(1.f, 1.f, 1.f, 1.f));
	}
	else
	{
		txt_Time->SetVisibility(ESlateVisibility::Collapsed);
		ScaleBox_TimeEnable->SetVisibility(ESlateVisibility::Collapsed);
	}
}

void UWS_ExpendableBox::Button_Clicked()
{
	Button_Sound_Released();
	UData_Expendable* Record = Data_Expendable.Get();
	if (!Record)
	{
		UUICommonDef::ViewMessageBox(GetWorld(), FText());
		return;
	}
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!UI)
	{
		return;
	}
	// Chests are handled before the value test below, so a chest opens its popup whatever its
	// value.
	if (Record->GetExpendableType() == EExpendableType::TREASURE_CHEST)
	{
		if (UWL_Randombox_Popup* Popup = Cast<UWL_Randombox_Popup>(UI->MakeDefaultWidget(RandomBoxPath, nullptr, 0)))
		{
			QVUnitCount Held;
			const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
			// The held count is asked of the player data at tap time, not taken from the record;
			// if that fails, the popup gets zero.
			if (!PlayerData || !PlayerData->Item_GetCount(Held, Record->GetItemID()))
			{
				Held = QVUnitCount(int64(0));
			}
			Popup->SetData(FItemCount(Record->GetItemID(), Held));
		}
		return;
	}
	if (Record->GetValue() < 1)
	{
		return;
	}
	UBaseUIWidget* Opener = UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
	if (UWL_ExpendableDetail* Detail = Cast<UWL_ExpendableDetail>(UI->MakeDefaultWidget(DetailPath, Opener, 0)))
	{
		Detail->SetExpendable(Record);
	}
}

void UWS_ExpendableBox::Button_Sound_Released()
{
	if (UTableManager* Tables = UTableManager::_Instance.Get())
	{
		Tables->PlaySound2D(FName(TEXT("UI_BtnClick")));
	}
}

FString UWS_ExpendableBox::DescribeForDump() const
{
	return Data_Expendable ? FString::Printf(TEXT("expendable box %d held %d"), Data_Expendable->GetItemID(), Data_Expendable->GetCount())
						   : FString(TEXT("expendable box (none)"));
}
