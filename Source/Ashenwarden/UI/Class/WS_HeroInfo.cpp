/*
 * Fills the hero's stat sheet from the player data, once at initialisation. One index ties each
 * line together: the bound widget, its name key in LineKeys and its case in LineValueText.
 * NativeOnInitialized gathers the bound lines into AttrLines and sets their look, then UpdateData
 * writes the heading texts and walks the lines by that index.
 */
#include "Ashenwarden/UI/Class/WS_HeroInfo.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Kit/WS_AttrLine.h"
#include "Ashenwarden/UI/Kit/WS_IconHero.h"
#include "Ashenwarden/UI/UICommonDef.h"

// The order must match the cases of LineValueText: entry 7, "MP", is the name beside case 7,
// GetMaxMP. A key inserted in the middle shifts every later name against its value unless the
// switch is shifted too. The compiler rejects more than LineCount entries, but fewer would leave
// null keys at the end.
const TCHAR* const UWS_HeroInfo::LineKeys[LineCount] = {TEXT("AttackPower"), TEXT("MagicPower"), TEXT("HP"), TEXT("HPRegen"),
	TEXT("CriticalChance"), TEXT("CriticalPower"), TEXT("AttackSpeed"), TEXT("MP"), TEXT("MPRegen"), TEXT("Accuracy"),
	TEXT("Evasion"), TEXT("EXPAdditional"), TEXT("GoldAdditional"), TEXT("AbrasiveAdditional"), TEXT("WeaponDropChance"),
	TEXT("AccessoryDropChance"), TEXT("SoulDropChance"), TEXT("DamageMin"), TEXT("DamageMax"), TEXT("FatalChance"),
	TEXT("FatalPower"), TEXT("SuperCriticalChance"), TEXT("SuperCriticalPower"), TEXT("PenetrationArmor"),
	TEXT("PenetrationMagicResist"), TEXT("Armor"), TEXT("MagicResist")};

namespace
{
	FText Eng(const QVUnitInt& Value) { return UUICommonDef::GetFTextValue_UnitInt_Eng(Value); }
	FText Percent(float Value) { return UUICommonDef::GetFTextValue_CHANCE(Value); }
	FText Whole(int64 Value) { return UUICommonDef::GetFTextValue_INT64(Value); }
}

void UWS_HeroInfo::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Name, "txt_Name");
	B.Bind(txt_Level, "txt_Level");
	B.Bind(txt_TotalPower, "txt_TotalPower");
	B.Bind(ws_IconHero, "ws_IconHero");
	// The number at the end of each name is the line index, so the layout's ws_AttrLineA_7 becomes
	// ws_AttrLineA[7]. As with LineKeys, a list that is too short still compiles and leaves null
	// names.
	static const char* const LineNames[LineCount] = {"ws_AttrLineA_0", "ws_AttrLineA_1", "ws_AttrLineA_2", "ws_AttrLineA_3", "ws_AttrLineA_4", "ws_AttrLineA_5", "ws_AttrLineA_6", "ws_AttrLineA_7", "ws_AttrLineA_8", "ws_AttrLineA_9", "ws_AttrLineA_10", "ws_AttrLineA_11", "ws_AttrLineA_12", "ws_AttrLineA_13", "ws_AttrLineA_14", "ws_AttrLineA_15", "ws_AttrLineA_16", "ws_AttrLineA_17", "ws_AttrLineA_18", "ws_AttrLineA_19", "ws_AttrLineA_20", "ws_AttrLineA_21", "ws_AttrLineA_22", "ws_AttrLineA_23", "ws_AttrLineA_24", "ws_AttrLineA_25", "ws_AttrLineA_26"};
	for (int32 Line = 0; Line < LineCount; ++Line)
	{
		B.Bind(ws_AttrLineA[Line], LineNames[Line]);
	}
}

void UWS_HeroInfo::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Emptied first so that a second run cannot append the lines again: UpdateData indexes
	// LineKeys by position in AttrLines, and 54 lines would run past its 27 entries.
	AttrLines.Reset();
	for (const TObjectPtr<UWS_AttrLine>& Line : ws_AttrLineA)
	{
		AttrLines.Add(Line);
	}
	for (UWS_AttrLine* Line : AttrLines)
	{
		// Slots 1 and 3 are switched off because UpdateData writes only slot 0, the stat's name,
		// and slot 2, its value.
		Line->SetUse(1, false);
		Line->SetUse(3, false);
		Line->SetColor(2, FLinearColor(1.f, 1.f, 1.f, 1.f));
	}
	// Must follow the filling of AttrLines; with the array still empty, no stat line would be
	// written.
	UpdateData();
}

FText UWS_HeroInfo::LineValueText(int32 Index)
{
	const UQVPlayerDataManager* P = UQVPlayerDataManager::Get();
	// The range is checked before the switch because its default case is a real line: without the
	// check, index 27 or -1 would show the magic resistance.
	if (!P || Index < 0 || Index >= LineCount)
	{
		return FText::GetEmpty();
	}
	switch (Index)
	{
	case 0: return Eng(P->GetAttackPower());
	case 1: return Eng(P->GetMagicPower());
	case 2: return Eng(QVUnitInt(P->GetMaxHP()));
	// The cast to int64 cuts a fraction off instead of rounding it, so a regeneration of 12.9
	// would show as 12. The mana regeneration in case 8 is treated the same way.
	case 3: return Eng(QVUnitInt::FromInt64(int64(P->GetHPRegen())));
	case 4: return Percent(P->GetCriticalChance());
	case 5: return Percent(P->GetCriticalDamage());
	case 6: return Percent(float(P->Calcul_AttackSpeed()));
	case 7: return Whole(P->GetMaxMP());
	case 8: return Whole(int64(P->GetMPRegen()));
	case 9: return Whole(P->GetAccuracy());
	case 10: return Whole(P->GetDodge());
	case 11: return Percent(float(P->GetAddExp_P(true, 1.f)));
	case 12: return Percent(float(P->GetAddGold_P(true, 1.f)));
	case 13: return Percent(float(P->GetAddAbrasive_P(true, 1.f)));
	case 14: return Percent(P->DropItemChance_Weapon());
	case 15: return Percent(P->DropItemChance_Accessory());
	// The only line that goes through the second chance formatter; the other percentages share
	// Percent.
	case 16: return UUICommonDef::GetFTextValue_CHANCE2(P->DropItemChance_Soul());
	case 17: return Percent(P->Calcul_MinDamage_P());
	case 18: return Percent(P->Calcul_MaxDamage_P());
	case 19: return Percent(P->GetFatalChance());
	case 20: return Percent(P->GetFatalDamage());
	case 21: return Percent(P->GetSuperCriticalChance());
	case 22: return Percent(P->GetSuperCriticalDamage());
	case 23: return Whole(P->GetPenetrationArmor());
	case 24: return Whole(P->GetPenetrationMagicResist());
	case 25: return Whole(P->GetArmor());
	default: return Whole(P->GetMagicResist());
	}
}

void UWS_HeroInfo::UpdateData()
{
	const UQVPlayerDataManager* P = UQVPlayerDataManager::Get();
	const FGameData* Record = UClientDataManager::GetGameData();
	// The nickname comes from the game data record, while level and power come from the player
	// data manager. Either can be missing without the other, so each has its own fallback: an
	// empty name, level 0 and a default power.
	txt_Name->SetText(FText::FromString(Record ? Record->PlayerInfo_.NickName : FString()));
	txt_Level->SetText(FText::Format(UStringMgr::GetStringShort(TEXT("Level:{0}")), FText::AsNumber(P ? P->GetLevel() : 0)));
	const QVUnitInt Power = P ? P->GetCombatPower() : QVUnitInt();
	txt_TotalPower->SetText(
		FText::Format(UStringMgr::GetStringShort(TEXT("TotalBattlePower:{0}")), FText::FromString(Power.ToString(ENumberViewType::Unit))));
	for (int32 Index = 0; Index < AttrLines.Num(); ++Index)
	{
		// A null line is skipped but still uses up its index, so the lines after it keep their own
		// names and values.
		if (UWS_AttrLine* Line = AttrLines[Index].Get())
		{
			Line->SetFTextValue(0, UStringMgr::GetStringStat(LineKeys[Index]));
			Line->SetFTextValue(2, LineValueText(Index));
		}
	}
}

FString UWS_HeroInfo::DescribeForDump() const
{
	FString Out = FString::Printf(TEXT("\"%s\" \"%s\" \"%s\""), *txt_Name->GetText().ToString(), *txt_Level->GetText().ToString(),
		*txt_TotalPower->GetText().ToString());
	// The dump lists just the first three stats; the second condition covers a sheet with fewer
	// lines.
	for (int32 Index = 0; Index < 3 && Index < AttrLines.Num(); ++Index)
	{
		Out += FString::Printf(TEXT(", %s %s"), *AttrLines[Index]->txt_Exp->GetText().ToString(),
			*AttrLines[Index]->txt_tValue2->GetText().ToString());
	}
	return Out;
}
