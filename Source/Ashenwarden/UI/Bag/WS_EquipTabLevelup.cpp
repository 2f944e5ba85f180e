/*
 * Fills the attribute lines for the current record and runs its level-up and equip buttons.
 * UpdateData is the centre: it clears the lines, fills them by equipment type, then sets both
 * buttons, and each successful change calls it again. A level-up is spread over three button
 * events: press saves the combat power, each click adds a level, and release shows the toast and
 * sends the family's levels. Equipping does the same work in one click.
 */
#include "Ashenwarden/UI/Bag/WS_EquipTabLevelup.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Aide/WS_AttrLineViewA.h"
#include "Ashenwarden/UI/Bag/EquipFamilies.h"
#include "Ashenwarden/UI/Bag/WS_EquipGradeView.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	void ShowPowerToast()
	{
		if (UUIManager* UI = UUIManager::_Instance.Get())
		{
			UI->OpenPopupMessage(ESimpleMessageBoxType::BattlePower, FText(), 0, QVUnitInt());
		}
	}

	// A pair is present when either value is above 0.
	bool Present(double Value, double Next) { return Value > 0.0 || Next > 0.0; }
}

void UWS_EquipTabLevelup::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_AttrLineViewA_0, "ws_AttrLineViewA_0");
	B.Bind(ws_AttrLineViewA_1, "ws_AttrLineViewA_1");
	B.Bind(ws_AttrLineViewA_2, "ws_AttrLineViewA_2");
	B.Bind(ws_AttrLineViewA_3, "ws_AttrLineViewA_3");
	B.Bind(ws_AttrLineViewA_4, "ws_AttrLineViewA_4");
	B.Bind(ws_AttrLineViewA_5, "ws_AttrLineViewA_5");
	B.Bind(ws_AttrLineViewA_6, "ws_AttrLineViewA_6");
	B.Bind(ws_AttrLineViewA_7, "ws_AttrLineViewA_7");
	B.Bind(ws_BtnTypeB_Levelup, "ws_BtnTypeB_Levelup");
	B.Bind(ws_BtnTypeA_Equip, "ws_BtnTypeA_Equip");
	B.Bind(SizeBox_ButtonEquip, "SizeBox_ButtonEquip");
}

void UWS_EquipTabLevelup::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// The array order is the line index used everywhere below: 0 to 3 for the equipped section, 4
	// to 7 for the owned one. The pointers are copied, so the bindings must be filled before this
	// runs.
	AttrLineViews_ = {ws_AttrLineViewA_0, ws_AttrLineViewA_1, ws_AttrLineViewA_2, ws_AttrLineViewA_3, ws_AttrLineViewA_4,
		ws_AttrLineViewA_5, ws_AttrLineViewA_6, ws_AttrLineViewA_7};
	for (UWS_AttrLineViewA* Line : AttrLineViews_)
	{
		Line->SetTextInit();
	}
	ws_BtnTypeB_Levelup->OnClickDelegate.BindUObject(this, &UWS_EquipTabLevelup::BtnLevelup_Clicked);
	ws_BtnTypeB_Levelup->OnPressDelegate.BindUObject(this, &UWS_EquipTabLevelup::BtnLevelup_Pressed);
	ws_BtnTypeB_Levelup->OnReleaseDelegate.BindUObject(this, &UWS_EquipTabLevelup::BtnLevelup_Released);
	ws_BtnTypeA_Equip->OnClickDelegate.BindUObject(this, &UWS_EquipTabLevelup::BtnEquip_Clicked);
}

void UWS_EquipTabLevelup::SetEquipData(UData_EquipBase* Equip, UWS_EquipGradeView* GradeView)
{
	DataEquip_ = Equip;
	EquipGradeView_ = GradeView;
	UpdateData();
}

// The two flags are independent: one collapses the lines, the other resets their text. Each
// equipment type picks its own mix before filling, so that values of the record shown before do
// not linger.
void UWS_EquipTabLevelup::ClearLines(bool bCollapse, bool bEmpty)
{
	for (UWS_AttrLineViewA* Line : AttrLineViews_)
	{
		if (bCollapse)
		{
			Line->SetVisibility(ESlateVisibility::Collapsed);
		}
		if (bEmpty)
		{
			Line->SetTextInit();
		}
	}
}

void UWS_EquipTabLevelup::FillLine(int32 Index, const FText& Label, double Value, double Next)
{
	// Index counts across all the lines, not within a section, and one outside the array is
	// dropped. The values are narrowed to float for the line widget.
	if (Index < 0 || Index >= AttrLineViews_.Num())
	{
		return;
	}
	AttrLineViews_[Index]->SetTextDefault(Label, float(Value), float(Next), true);
}

void UWS_EquipTabLevelup::UpdateData()
{
	UData_EquipBase* Item = DataEquip_.Get();
	if (!Item)
	{
		return;
	}
	const EEquipType Type = Item->GetEquipType();
	// Types outside the graded families and treasures leave the page as it was, buttons included.
	if (!AwEquipFamilies::IsGradedFamily(Type) && !AwEquipFamilies::IsTreasure(Type))
	{
		return;
	}
	// Collapsing the box takes the equip button out of the layout for every type but Class,
	// whatever SetEquipButton decides later.
	SizeBox_ButtonEquip->SetVisibility(Type == EEquipType::Class ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
	// Fills a section from its first line, present pairs only, at most four.
	auto Section = [this](int32 First, auto&& Each) {
		int32 Line = First;
		Each([&](const FText& Label, double Value, double Next) {
			if (Present(Value, Next) && Line < First + LinesPerSection)
			{
				FillLine(Line++, Label, Value, Next);
			}
		});
		return Line - First;
	};
	switch (Type)
	{
	case EEquipType::Weapon:
		ClearLines(true, false);
		// Weapon lines are not packed: attribute i keeps line i, so an absent one leaves its line
		// collapsed. The seven attributes run across both sections, which is why Section is not
		// used.
		for (int32 i = 0; i < 7; ++i)
		{
			const double Value = Item->GetValueWeaponAttr(i, false);
			const double Next = Item->GetValueWeaponAttr(i, true);
			if (Present(Value, Next))
			{
				FillLine(i, Item->GetAttrWeaponExp_Text(i), Value, Next);
			}
		}
		break;
	case EEquipType::Accessory:
	{
		ClearLines(true, true);
		const EAccessoryStat Stats[] = {EAccessoryStat::HP, EAccessoryStat::HPRegen, EAccessoryStat::MP, EAccessoryStat::MPRegen};
		const int32 Filled = Section(0, [&](auto&& Put) {
			for (EAccessoryStat Stat : Stats)
			{
				Put(Item->GetAttrAccessoryExp_Text(Stat), Item->GetValueAccessoryAttr(true, Stat, false), Item->GetValueAccessoryAttr(true, Stat, true));
			}
		});
		if (Filled < LinesPerSection)
		{
			// Both sides are scaled by 100 before they are shown, so 0.05 reads as 5.
			const double Value = Item->GetValueAccessoryAttr(true, EAccessoryStat::AttackSpeed, false) * 100.0;
			const double Next = Item->GetValueAccessoryAttr(true, EAccessoryStat::AttackSpeed, true) * 100.0;
			if (Present(Value, Next))
			{
				FillLine(Filled, Item->GetAttrAccessoryExp_Text(EAccessoryStat::AttackSpeed), Value, Next);
			}
		}
		Section(LinesPerSection, [&](auto&& Put) {
			for (EAccessoryStat Stat : Stats)
			{
				Put(Item->GetAttrAccessoryExp_Text(Stat), Item->GetValueAccessoryAttr(false, Stat, false), Item->GetValueAccessoryAttr(false, Stat, true));
			}
		});
		break;
	}
	case EEquipType::Class:
		ClearLines(true, false);
		for (bool bEquip : {true, false})
		{
			Section(bEquip ? 0 : LinesPerSection, [&](auto&& Put) {
				for (EClassStat Stat : {EClassStat::AttackPower, EClassStat::MagicPower, EClassStat::HP, EClassStat::HPRegen})
				{
					Put(Item->GetAttrClassExp_Text(Stat), Item->GetValueClassAttr(bEquip, Stat, false), Item->GetValueClassAttr(bEquip, Stat, true));
				}
			});
		}
		break;
	case EEquipType::Glove:
		ClearLines(true, true);
		for (bool bEquip : {true, false})
		{
			Section(bEquip ? 0 : LinesPerSection, [&](auto&& Put) {
				for (EGloveStat Stat : {EGloveStat::AttackPower, EGloveStat::MagicPower, EGloveStat::PenetrationArmor, EGloveStat::PenetrationMagicResist})
				{
					Put(Item->GetAttrGloveExp_Text(Stat), Item->GetValueGloveAttr(bEquip, Stat, false), Item->GetValueGloveAttr(bEquip, Stat, true));
				}
			});
		}
		break;
	case EEquipType::Belt:
		ClearLines(false, true);
		for (bool bEquip : {true, false})
		{
			Section(bEquip ? 0 : LinesPerSection, [&](auto&& Put) {
				for (EBeltStat Stat : {EBeltStat::HP, EBeltStat::HPRegen, EBeltStat::Armor, EBeltStat::MagicResist})
				{
					Put(Item->GetAttrBeltExp_Text(Stat), Item->GetValueBeltAttr(bEquip, Stat, false), Item->GetValueBeltAttr(bEquip, Stat, true));
				}
			});
		}
		break;
	default:
		// Treasures: equipped stats 1..37, owned 1..23, the same value on both sides.
		ClearLines(false, true);
		for (bool bEquip : {true, false})
		{
			const int32 Last = bEquip ? int32(ERuneStat::MagicResistAdd_P) : int32(ERuneStat::PenetrationMagicResist);
			int32 Line = bEquip ? 0 : LinesPerSection;
			// The scan follows the enum order and ends at four lines, so lower-numbered stats win
			// when more are present. Line stops at 4 in the equipped pass and at 8 in the owned
			// one.
			for (int32 Stat = int32(ERuneStat::AttackPower); Stat <= Last && Line < (bEquip ? LinesPerSection : NumLines); ++Stat)
			{
				const double Value = Item->GetValueTreasureAttr(bEquip, ERuneStat(uint8(Stat)));
				if (Value > 0.0)
				{
					// ClearLines left visibility alone for treasures, and a record drawn before
					// may have collapsed this line, so it is made visible here.
					AttrLineViews_[Line]->SetVisibility(ESlateVisibility::HitTestInvisible);
					FillLine(Line++, Item->GetAttrTreasureExp_Text(ERuneStat(uint8(Stat))), Value, Value);
				}
			}
		}
		break;
	}
	// Both calls use the record without a null check and rely on the one at the top of this
	// method.
	SetLevelupButton();
	SetEquipButton();
}

void UWS_EquipTabLevelup::SetLevelupButton()
{
	const UData_EquipBase* Item = DataEquip_.Get();
	const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	// The button is shown only when the record can take a level, is below its maximum and has
	// player data to price it.
	if (!Item->IsCanLevelUp() || Item->IsMaxLevel() || !Data)
	{
		ws_BtnTypeB_Levelup->SetVisible(false);
		return;
	}
	// The price is that of the current level, so it has to be read again after each level added.
	const int64 Price = Data->Equip_GetLevelUpCost(Item->GetEquipType(), Item->GetID(), Item->GetLevel());
	ws_BtnTypeB_Levelup->SetNeedCoin(QVUnitCount(Price));
	ws_BtnTypeB_Levelup->SetVisible(true);
}

void UWS_EquipTabLevelup::SetEquipButton()
{
	const UData_EquipBase* Item = DataEquip_.Get();
	if (Item->GetLevel() < 1)
	{
		// Hidden keeps the button's space in the layout, where Collapsed would give it up. A
		// record below level 1 cannot be equipped from here.
		ws_BtnTypeA_Equip->SetVisibility(ESlateVisibility::Hidden);
		return;
	}
	ws_BtnTypeA_Equip->SetVisibility(ESlateVisibility::Visible);
	ws_BtnTypeA_Equip->SetDefaultColor(!Item->IsEquipping());
}

void UWS_EquipTabLevelup::BtnLevelup_Pressed(int32 Index)
{
	if (UQVPlayerDataManager* Data = UQVPlayerDataManager::Get())
	{
		// Saved at the press and not in the click handler, which can run many times in a hold and
		// would replace the starting value with each level.
		Data->Save_CombatPowerCach();
	}
}

void UWS_EquipTabLevelup::BtnLevelup_Clicked(int32 Index)
{
	AddLevelup();
}

bool UWS_EquipTabLevelup::AddLevelup()
{
	UData_EquipBase* Item = DataEquip_.Get();
	// A refused level returns false before any redraw, as nothing has changed.
	if (!Item || !Item->AddLevelUp())
	{
		return false;
	}
	UpdateData();
	if (EquipGradeView_)
	{
		EquipGradeView_->UpdateData();
	}
	return true;
}

void UWS_EquipTabLevelup::BtnLevelup_Released(int32 Index)
{
	ShowPowerToast();
	UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	const UData_EquipBase* Item = DataEquip_.Get();
	if (!Data || !Item)
	{
		return;
	}
	// Sending waits for the release, so a hold that adds ten levels makes one send call and not
	// ten.
	switch (Item->GetEquipType())
	{
	case EEquipType::Weapon: Data->SendLevelUp_Weapon(); break;
	case EEquipType::Accessory: Data->SendLevelUp_Accessory(); break;
	case EEquipType::Class: Data->SendLevelUp_Class(); break;
	case EEquipType::Belt: Data->SendLevelUp_Belt(); break;
	case EEquipType::Glove: Data->SendLevelUp_Glove(); break;
	case EEquipType::TreasureRing:
	case EEquipType::TreasureNecklace:
	case EEquipType::TreasureEarring: Data->SendLevelUp_Treasure(); break;
	default: break;
	}
}

void UWS_EquipTabLevelup::BtnEquip_Clicked(int32 Index)
{
	UData_EquipBase* Item = DataEquip_.Get();
	UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	if (!Item || !Data)
	{
		return;
	}
	// The power has to be saved before SetEquipping changes what is worn; the toast follows at the
	// end.
	Data->Save_CombatPowerCach();
	// The choice is sent only when the record reports success, but the page and the grade view are
	// redrawn either way.
	if (Item->SetEquipping())
	{
		switch (Item->GetEquipType())
		{
		case EEquipType::Weapon: Data->SendEquipWeapon(); break;
		case EEquipType::Accessory: Data->SendEquipAccessory(); break;
		case EEquipType::Class: Data->SendEquipClass(); break;
		case EEquipType::Belt: Data->SendEquipBelt(); break;
		case EEquipType::Glove: Data->SendEquipGlove(); break;
		case EEquipType::TreasureRing:
		case EEquipType::TreasureNecklace:
		case EEquipType::TreasureEarring: Data->SendEquipTreasures(); break;
		default: break;
		}
	}
	UpdateData();
	if (EquipGradeView_)
	{
		EquipGradeView_->UpdateData();
	}
	ShowPowerToast();
}
