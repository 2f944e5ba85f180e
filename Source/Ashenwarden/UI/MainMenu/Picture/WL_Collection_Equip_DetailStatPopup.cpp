/*
 * Lists the bonuses of one equipment collection category. SetData stores the category and runs
 * UpdateData, which rebuilds AttrDataList from the player data's totals and hands it to the list
 * view. The back button only starts the closing tween; the popup closes when that tween completes.
 */
#include "Ashenwarden/UI/MainMenu/Picture/WL_Collection_Equip_DetailStatPopup.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Collection.h"
#include "Ashenwarden/UI/Kit/WS_AttrLine.h"
#include "Ashenwarden/UI/MainMenu/Picture/WS_Collection_Equip.h"
#include "Ashenwarden/UI/UIManager.h"

void UWL_Collection_Equip_DetailStatPopup::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_Back, "btn_Back");
	B.Bind(txt_CategoryName, "txt_CategoryName");
	B.Bind(ListView_Attr, "ListView_Attr");
	B.Bind(SizeBox_0, "SizeBox_0");
}

void UWL_Collection_Equip_DetailStatPopup::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Back->OnClicked.AddUObject(this, &UWL_Collection_Equip_DetailStatPopup::ButtonBack_Click);
}

void UWL_Collection_Equip_DetailStatPopup::NativeConstruct()
{
	Super::NativeConstruct();
	Tween_Appear();
}

void UWL_Collection_Equip_DetailStatPopup::SetData(ECollection_EquipMainCategory Category)
{
	CurrentCategory = Category;
	UpdateData();
}

void UWL_Collection_Equip_DetailStatPopup::UpdateData()
{
	Super::UpdateData();
	const UClientDataManager* Client = UClientDataManager::_Instance.Get();
	const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	// If one of these is absent, the old name and lines stay as they are.
	if (!Client || !Client->CtrlCollection || !Data)
	{
		return;
	}
	const TCHAR* Key = AwCollectionEquip::CategoryNameKey(CurrentCategory);
	// An empty key gives an empty title instead of a string lookup.
	txt_CategoryName->SetText(*Key ? UStringMgr::GetStringMenu(Key) : FText::GetEmpty());
	AttrDataList.Empty();
	// The order of this list is the order of the lines on screen.
	for (const ECollectionEquip_Stat Stat :
		{ECollectionEquip_Stat::AttackPower_P, ECollectionEquip_Stat::MagicPower_P, ECollectionEquip_Stat::HP_P, ECollectionEquip_Stat::HP_Regen_P})
	{
		const float Total = Data->Collection_Equip_GetStat(CurrentCategory, Stat);
		// Totals of 5, 0, 2.5 and 0 give two lines, the first and the third stat.
		if (Total > 0.f)
		{
			// Each update makes new line objects instead of changing those the list view already
			// holds.
			UData_AttributeObject* Line = NewObject<UData_AttributeObject>(this);
			Line->Text_AttrName = AwCollectionEquip::StatName(Stat);
			Line->Percent1 = -1.f;
			Line->Percent2 = Total;
			AttrDataList.Add(Line);
		}
	}
	ListView_Attr->SetListItems(AttrDataList);
}

void UWL_Collection_Equip_DetailStatPopup::ButtonBack_Click()
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->PlaySound_BtnClick();
	}
	Tween_Disappear();
}

FString UWL_Collection_Equip_DetailStatPopup::DescribeForDump() const
{
	FString Lines;
	for (const UData_AttributeObject* Line : AttrDataList)
	{
		// The separator goes before each line except the first, so none trails at the end.
		Lines += FString::Printf(TEXT("%s\"%s\" %.2f"), Lines.IsEmpty() ? TEXT("") : TEXT(", "), *Line->Text_AttrName.ToString(), Line->Percent2);
	}
	return FString::Printf(TEXT("collection stats \"%s\": [%s]"), *txt_CategoryName->GetText().ToString(), *Lines);
}
