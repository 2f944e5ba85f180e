#include "Ashenwarden/Dev/UI/EquipControllerView.h"

#include <string>

#include "Ashenwarden/Dev/UI/EquipCtrlDemo.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Def_Summon.h"
#include "Ashenwarden/UI/Controller/Ctrl_Soul.h"
#include "Ashenwarden/UI/Controller/Ctrl_Weapon.h"

const TCHAR* const UWL_EquipControllerView::TabNames[TabNum] = {TEXT("Weapons"), TEXT("Summon"), TEXT("Souls")};

namespace
{
	// The plate of a grade's tier (four grades a tier), from grey up to red.
	FLinearColor PlateColor(EObjectGrade Grade)
	{
		static const FLinearColor Tiers[] = {
			FLinearColor(0.35f, 0.35f, 0.38f, 1.f), FLinearColor(0.25f, 0.55f, 0.28f, 1.f), FLinearColor(0.22f, 0.40f, 0.75f, 1.f),
			FLinearColor(0.55f, 0.30f, 0.75f, 1.f), FLinearColor(0.85f, 0.60f, 0.15f, 1.f), FLinearColor(0.85f, 0.25f, 0.20f, 1.f),
		};
		const int32 Value = int32(Grade);
		if (Value <= 0)
		{
			return FLinearColor(0.15f, 0.15f, 0.17f, 1.f);
		}
		return Tiers[FMath::Min((Value - 1) / 4, int32(UE_ARRAY_COUNT(Tiers)) - 1)];
	}

	const TCHAR* MarkWord(int32 Mark)
	{
		switch (Mark)
		{
		case 1: return TEXT(" | material");
		case 2: return TEXT(" | target");
		default: return TEXT("");
		}
	}

	const std::string& BindName(const TCHAR* Prefix, int32 Tab)
	{
		static std::string Names[2][UWL_EquipControllerView::TabNum];
		std::string& Name = Names[FString(Prefix) == TEXT("btn_Tab") ? 0 : 1][Tab];
		if (Name.empty())
		{
			Name = std::string(*FString(Prefix)) + std::string(*FString(UWL_EquipControllerView::TabNames[Tab]));
		}
		return Name;
	}
}

// ---- The record box ------------------------------------------------------------------------------

void UWS_EquipRecordEntry::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Plate, "img_Plate");
	B.Bind(img_Icon, "img_Icon");
	B.Bind(txt_Grade, "txt_Grade");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(txt_Info, "txt_Info");
	B.Bind(txt_Stat, "txt_Stat");
}

void UWS_EquipRecordEntry::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(ListItemObject);
	UData_EquipBase* R = Cast<UData_EquipBase>(ListItemObject);
	if (!R)
	{
		return;
	}
	if (img_Plate)
	{
		img_Plate->SetColorAndOpacity(PlateColor(R->GetObjectGrade()));
	}
	if (img_Icon)
	{
		UPaperSprite* Sprite = R->GetObjectSprite();
		img_Icon->SetBrushFromAtlasInterface(Sprite);
		img_Icon->SetVisibility(Sprite ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Hidden);
	}
	if (txt_Grade)
	{
		txt_Grade->SetText(FText::FromString(FString::Printf(TEXT("G%d"), int32(R->GetObjectGrade()))));
	}
	if (txt_Name)
	{
		txt_Name->SetText(FText::FromString(FString::Printf(TEXT("%d  %s%s"), R->GetID(), *R->GetFTextName().ToString(), R->IsEquipping() ? TEXT("  [equipped]") : TEXT(""))));
	}
	if (txt_Info)
	{
		const int32 Summoned = R->GetSummonCount();
		txt_Info->SetText(FText::FromString(FString::Printf(TEXT("%s  Lv.%d  held x%d  need %d%s%s"), *EnumToString(R->GetObjectGrade()), R->GetLevel(), R->GetCount(),
			R->GetUpgradeNeedCount(), MarkWord(R->IsSelect()), Summoned > 0 ? *FString::Printf(TEXT(" | summoned x%d"), Summoned) : TEXT(""))));
	}
	if (txt_Stat)
	{
		FString Stat;
		if (R->GetEquipType() == EEquipType::Weapon)
		{
			Stat = FString::Printf(TEXT("%s %.0f"), *R->GetAttrWeaponExp_Text(0).ToString(), R->GetValueWeaponAttr(0, false));
		}
		else if (const UData_Soul* Soul = Cast<UData_Soul>(R))
		{
			Stat = FString::Printf(TEXT("kind %d  grade %d  slot cost %d"), Soul->GetKind(), Soul->GetGrade(), Soul->GetEquipCost());
		}
		txt_Stat->SetText(FText::FromString(Stat));
	}
}

// ---- The view ------------------------------------------------------------------------------------

void UWL_EquipControllerView::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(Switcher_Tabs, "Switcher_Tabs");
	B.Bind(txt_Title, "txt_Title");
	for (int32 Tab = 0; Tab < TabNum; ++Tab)
	{
		B.Bind(TabButtons[Tab], BindName(TEXT("btn_Tab"), Tab).c_str());
		B.Bind(TabLists[Tab], BindName(TEXT("List_"), Tab).c_str());
	}
}

void UWL_EquipControllerView::NativeConstruct()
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

TArray<UObject*> UWL_EquipControllerView::TabRecords(int32 Tab, FString& OutTitle)
{
	TArray<UObject*> Items;
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	switch (Tab)
	{
	case 0:
		for (UData_EquipBase* R : Client && Client->CtrlWeapon ? Client->CtrlWeapon->GetDataEquips() : TArray<UData_EquipBase*>())
		{
			Items.Add(R);
		}
		OutTitle = FString::Printf(TEXT("Weapons: %d records"), Items.Num());
		break;
	case 1:
	{
		const ESummonItemKind Kind = AwEquipCtrlDemo::LastSummonKind();
		if (UCtrl_Def_Summon* Summon = AwEquipCtrlDemo::SummonController(Kind))
		{
			for (int32 Index = 0; UData_EquipBase* R = Summon->GetDataEquip(Index); ++Index)
			{
				Items.Add(R);
			}
		}
		OutTitle = FString::Printf(TEXT("Last summon (%s): %d cards in reveal order"), *EnumToString(Kind), Items.Num());
		break;
	}
	case 2:
		for (UData_EquipBase* R : Client && Client->CtrlSoul ? Client->CtrlSoul->GetDataEquips() : TArray<UData_EquipBase*>())
		{
			Items.Add(R);
		}
		OutTitle = FString::Printf(TEXT("Souls: %d records"), Items.Num());
		break;
	default:
		break;
	}
	return Items;
}

void UWL_EquipControllerView::SetTab(int32 Tab)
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
	FString Title;
	const TArray<UObject*> Items = TabRecords(Tab, Title);
	if (txt_Title)
	{
		txt_Title->SetText(FText::FromString(Title));
	}
	if (UListView* List = TabLists[Tab].Get())
	{
		List->SetListItems(Items);
		List->RequestRefresh();
	}
}
