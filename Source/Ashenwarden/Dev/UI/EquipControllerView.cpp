/*
 * Fills a tabbed development window with live records of the client's controllers. ShowTab asks
 * TabRecords for the records and a title, then hands them to that tab's list. The list gives each
 * record to a UWS_EquipRecordEntry box, which prints an equipment record itself and passes other
 * objects to ShowOtherRecord. The boxes hold no copy of the data, so they show what the records
 * said when the box was filled. The summon tab also depends on AwEquipCtrlDemo, which remembers
 * the family summoned last.
 */
#include "Ashenwarden/Dev/UI/EquipControllerView.h"

#include <string>

#include "Ashenwarden/Dev/UI/EquipCtrlDemo.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/UI/Controller/Ctrl_Accessory.h"
#include "Ashenwarden/UI/Controller/Ctrl_Artifact.h"
#include "Ashenwarden/UI/Controller/Ctrl_Belt.h"
#include "Ashenwarden/UI/Controller/Ctrl_Class.h"
#include "Ashenwarden/UI/Controller/Ctrl_Costume.h"
#include "Ashenwarden/UI/Controller/Ctrl_Def_Summon.h"
#include "Ashenwarden/UI/Controller/Ctrl_Glove.h"
#include "Ashenwarden/UI/Controller/Ctrl_Pet.h"
#include "Ashenwarden/UI/Controller/Ctrl_Rune.h"
#include "Ashenwarden/UI/Controller/Ctrl_Soul.h"
#include "Ashenwarden/UI/Controller/Ctrl_Treasure.h"
#include "Ashenwarden/UI/Controller/Ctrl_Weapon.h"

// Indexed by ETab, so the order here must follow the enum. The array is sized by TabNum: an enum
// entry added without a name here still compiles and leaves a null pointer at the end.
const TCHAR* const UWL_EquipControllerView::TabNames[TabNum] = {TEXT("Weapons"), TEXT("Classes"), TEXT("Accessories"), TEXT("Gloves"),
	TEXT("Belts"), TEXT("Summon"), TEXT("Souls"), TEXT("Pets"), TEXT("Costumes"), TEXT("Treasures"), TEXT("Artifacts"), TEXT("Runes")};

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
		// A grade of zero or below has no tier and gets a dark plate. Without this return, a grade
		// of 0 would share the first tier's colour, because (0 - 1) / 4 rounds to 0.
		if (Value <= 0)
		{
			return FLinearColor(0.15f, 0.15f, 0.17f, 1.f);
		}
		// Grades count from 1, hence the minus one: grades 1 to 4 give tier 0 and grade 5 gives (5
		// - 1) / 4 = 1. Grade 25 would give 6, past the six colours, so it is held at 5.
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
		// A null item comes here as well. It fails each cast in ShowOtherRecord and so leaves a
		// box with empty texts and a dash for its grade.
		ShowOtherRecord(ListItemObject);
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
		// Hidden keeps the icon's space in the layout, so the texts do not shift for a record
		// without a sprite.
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
		// The order of these tests matters: weapons print a whole number, souls and artifacts have
		// their own wording, and the remaining equipment prints two decimals.
		if (R->GetEquipType() == EEquipType::Weapon)
		{
			Stat = FString::Printf(TEXT("%s %.0f"), *R->GetAttrWeaponExp_Text(0).ToString(), R->GetValueWeaponAttr(0, false));
		}
		else if (const UData_Soul* Soul = Cast<UData_Soul>(R))
		{
			Stat = FString::Printf(TEXT("kind %d  grade %d  slot cost %d"), Soul->GetKind(), Soul->GetGrade(), Soul->GetEquipCost());
		}
		else if (UData_Artifact* Artifact = Cast<UData_Artifact>(R))
		{
			Stat = Artifact->GetFTextExp1().ToString();
		}
		else if (R->GetEquipType() != EEquipType::Soul)
		{
			Stat = FString::Printf(TEXT("%s %.2f"), *R->GetAttrWeaponExp_Text(0).ToString(), R->GetValueWeaponAttr(0, false));
		}
		// Set even when Stat stayed empty, since a pooled box would otherwise go on showing the
		// stat of the record it held before.
		txt_Stat->SetText(FText::FromString(Stat));
	}
}

void UWS_EquipRecordEntry::ShowOtherRecord(UObject* Record)
{
	FString Name;
	FString Info;
	FString Stat;
	if (UData_Pet* Pet = Cast<UData_Pet>(Record))
	{
		Name = FString::Printf(TEXT("%d  %s%s"), Pet->GetID(), *Pet->GetFTextName().ToString(), Pet->IsEquipping() ? TEXT("  [equipped]") : TEXT(""));
		Info = FString::Printf(TEXT("%s / %d  level-up cost %lld"), *Pet->GetFTextLevel().ToString(), Pet->GetLevelMax(),
			static_cast<long long>(Pet->GetLevelUpCost()));
		const EPetStat First = Pet->GetStat(0);
		// A pet whose first slot holds no stat gets an empty text rather than a label with a
		// meaningless number.
		Stat = First == EPetStat::None ? FString()
									   : FString::Printf(TEXT("%s %.2f"), *UData_Pet::GetFTextStat(First, 0, Pet->GetID()).ToString(), Pet->GetEquip(0, false, true));
	}
	else if (UData_Costume* Costume = Cast<UData_Costume>(Record))
	{
		// The table row can be null, so both the name and the price below have a fallback for it.
		const FCostumeInfoDTRow* Row = Costume->GetRow();
		Name = FString::Printf(TEXT("%d  %s%s"), Costume->GetID(), Row ? *Row->NameKor : TEXT("Noname"), Costume->IsEquip() ? TEXT("  [worn]") : TEXT(""));
		Info = FString::Printf(TEXT("%s  %s"), *EnumToString(Costume->GetCostumeKind()), Costume->GetHaveState() ? TEXT("held") : TEXT("not held"));
		Stat = Row ? FString::Printf(TEXT("price %d of coin %d"), Row->NeedCoin, Row->CoinKind) : FString();
	}
	else if (UData_Rune* Rune = Cast<UData_Rune>(Record))
	{
		Name = FString::Printf(TEXT("%d  %s%s"), Rune->GetItemID(), *Rune->GetFTextName().ToString(), Rune->IsEquip() ? TEXT("  [shown]") : TEXT(""));
		Info = FString::Printf(TEXT("Lv.%d / %d  awaken %d  %s  success %s"), Rune->GetLevel(), Rune->GetLevelMax(), Rune->GetAwakenLevel(),
			Rune->IsHave() ? TEXT("held") : TEXT("not held"), *Rune->GetFStringSuccessPercent());
		Stat = FString::Printf(TEXT("%s %s"), *Rune->GetFTextStatName().ToString(), *Rune->GetFStringStat(false));
	}
	// From here on the code is shared by the three kinds. Plate, icon and grade are reset because
	// the box may have shown an equipment record earlier.
	if (img_Plate)
	{
		img_Plate->SetColorAndOpacity(PlateColor(EObjectGrade::None));
	}
	if (img_Icon)
	{
		img_Icon->SetBrushFromAtlasInterface(nullptr);
		img_Icon->SetVisibility(ESlateVisibility::Hidden);
	}
	if (txt_Grade)
	{
		txt_Grade->SetText(FText::FromString(TEXT("-")));
	}
	if (txt_Name)
	{
		txt_Name->SetText(FText::FromString(Name));
	}
	if (txt_Info)
	{
		txt_Info->SetText(FText::FromString(Info));
	}
	if (txt_Stat)
	{
		txt_Stat->SetText(FText::FromString(Stat));
	}
}

// ---- The view ------------------------------------------------------------------------------------

void UWL_EquipControllerView::DeclareTabContent(FWidgetBindings& B, int32 Tab, const std::string& Name)
{
	// Binds the tab's list under the name List_ plus the tab name, for example List_Weapons for
	// tab 0, so the widget in the layout must carry exactly that name.
	B.Bind(TabLists[Tab], ("List_" + Name).c_str());
}

namespace
{
	template <class TRecord>
	void AddAll(TArray<UObject*>& Items, const TArray<TRecord*>& Records)
	{
		for (TRecord* R : Records)
		{
			// Null records are dropped, so the count in the title is the number of boxes and not
			// the length of the controller's array.
			if (R)
			{
				Items.Add(R);
			}
		}
	}

	// The same for controllers that keep their records in TObjectPtr arrays instead of handing out
	// raw pointers.
	template <class TRecord>
	void AddAll(TArray<UObject*>& Items, const TArray<TObjectPtr<TRecord>>& Records)
	{
		for (const TObjectPtr<TRecord>& R : Records)
		{
			if (R)
			{
				Items.Add(R.Get());
			}
		}
	}

	void AddFamily(TArray<UObject*>& Items, const UCtrl_Def_Equip* Ctrl)
	{
		if (Ctrl)
		{
			AddAll(Items, Ctrl->GetDataEquips());
		}
	}
}

TArray<UObject*> UWL_EquipControllerView::TabRecords(int32 Tab, FString& OutTitle)
{
	TArray<UObject*> Items;
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	// Has to come before TabNames[Tab] is read below. OutTitle is left as the caller passed it in
	// this case.
	if (Tab < 0 || Tab >= TabNum)
	{
		return Items;
	}
	OutTitle.Empty();
	if (Client)
	{
		switch (Tab)
		{
		case Weapons: AddFamily(Items, Client->CtrlWeapon.Get()); break;
		case Classes: AddFamily(Items, Client->CtrlClass.Get()); break;
		case Accessories: AddFamily(Items, Client->CtrlAccessory.Get()); break;
		case Gloves: AddFamily(Items, Client->CtrlGlove.Get()); break;
		case Belts: AddFamily(Items, Client->CtrlBelt.Get()); break;
		case Summon:
		{
			const ESummonItemKind Kind = AwEquipCtrlDemo::LastSummonKind();
			if (UCtrl_Def_Summon* Summon = AwEquipCtrlDemo::SummonController(Kind))
			{
				// The controller is read by index until it returns null, which marks the end of
				// the cards.
				for (int32 Index = 0; UData_EquipBase* R = Summon->GetDataEquip(Index); ++Index)
				{
					Items.Add(R);
				}
			}
			OutTitle = FString::Printf(TEXT("Last summon (%s): %d cards in reveal order"), *EnumToString(Kind), Items.Num());
			break;
		}
		case Souls: AddFamily(Items, Client->CtrlSoul.Get()); break;
		case Pets:
			if (Client->CtrlPet)
			{
				// As the pet page does on opening: the records follow the pets held now.
				Client->CtrlPet->Init();
				AddAll(Items, Client->CtrlPet->GetHavePets());
			}
			break;
		case Costumes:
			if (const UCtrl_Costume* Costumes = Client->CtrlCostume.Get())
			{
				// Walks pointers to the controller's arrays, which spares copying them. The list
				// order is dress, hair, weapon, accessories.
				for (const TArray<TObjectPtr<UData_Costume>>* Kind : {&Costumes->cosDress, &Costumes->cosHair, &Costumes->cosWeapon, &Costumes->cosAccessories})
				{
					AddAll(Items, *Kind);
				}
			}
			break;
		case Treasures:
			if (const UCtrl_Treasure* Treasures = Client->Ctrl_Treasure.Get())
			{
				for (const TArray<TObjectPtr<UData_Treasure>>* Kind : {&Treasures->TreasureRings_, &Treasures->TreasureNecklaces_, &Treasures->TreasureEarrings_})
				{
					AddAll(Items, *Kind);
				}
			}
			break;
		case Artifacts:
			if (Client->CtrlArtifact)
			{
				AddAll(Items, Client->CtrlArtifact->GetData_Artifacts());
			}
			break;
		case Runes:
			if (Client->CtrlRune)
			{
				AddAll(Items, Client->CtrlRune->DataRunes);
			}
			break;
		default: break;
		}
	}
	// An empty title means that the tab set none of its own; today that is every tab but Summon.
	// Without a client data manager this still gives a title such as "Weapons: 0 records".
	if (OutTitle.IsEmpty())
	{
		OutTitle = FString::Printf(TEXT("%s: %d %s"), TabNames[Tab], Items.Num(), Items.Num() == 1 ? TEXT("record") : TEXT("records"));
	}
	return Items;
}

void UWL_EquipControllerView::ShowTab(int32 Tab)
{
	FString Title;
	const TArray<UObject*> Items = TabRecords(Tab, Title);
	SetTitle(Title);
	if (UListView* List = TabLists[Tab].Get())
	{
		List->SetListItems(Items);
		// The items may be the same record objects as at the last showing but with changed values,
		// so a refresh is requested along with the new list.
		List->RequestRefresh();
	}
}
