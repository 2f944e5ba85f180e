/*
 * Answers questions about one rune by joining its table row to the player data manager, which is
 * asked again at each call, so a new level shows at the next read. Calls that need the manager
 * give a neutral answer when it or the row is absent. Stat text takes a stat from the row's map,
 * fetches its value, then applies two separate tests: one for scaling by 100, one for adding a
 * percent sign.
 */
#include "Ashenwarden/UI/Controller/Data_Rune.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

namespace
{
	using R = ERuneStat;
	constexpr EEquipType Type = EEquipType::Rune;
	UQVPlayerDataManager* Data() { return UQVPlayerDataManager::Get(); }
}

UData_Rune* UData_Rune::SetData(const FRuneInfoRow* Row)
{
	// A null row unbinds the record but leaves ID_ at its last value, so the methods here test
	// Row_ rather than ID_.
	Row_ = Row;
	if (Row)
	{
		ID_ = Row->ID;
	}
	return this;
}

int32 UData_Rune::GetLevelMax() const
{
	const UQVPlayerDataManager* D = Data();
	return D && Row_ ? D->Common_GetMaxLevel(Type, ID_) : 0;
}

int32 UData_Rune::GetLevelStart() const
{
	const int32 Max = GetLevelMax();
	// The band is the last 50 levels: a maximum of 120 starts at 70, while a maximum of 50 or less
	// starts at 0.
	return Max > 50 ? Max - 50 : 0;
}

int32 UData_Rune::GetLevel() const
{
	const UQVPlayerDataManager* D = Data();
	return D && Row_ ? D->Common_GetLevel(Type, ID_) : 0;
}

int32 UData_Rune::GetAwakenLevel() const
{
	const UQVPlayerDataManager* D = Data();
	return D && Row_ ? D->Common_GetAwakenLevel(Type, ID_) : 0;
}

int32 UData_Rune::AddLevel() const
{
	UQVPlayerDataManager* D = Data();
	// A missing row or manager has to count as a refusal, since 0 would read as done.
	return D && Row_ ? D->Common_AddLevel(Type, ID_, 1) : UQVPlayerDataManager::AddLevel_Refused;
}

int32 UData_Rune::AddAwakeLevel() const
{
	UQVPlayerDataManager* D = Data();
	return D && Row_ ? D->Common_AddAwakenLevel(Type, ID_, 1) : 0;
}

bool UData_Rune::CanGradeUp() const
{
	return Row_ && GetAwakenLevel() < UQVPlayerDataManager::Common_GetMaxAwakenLevel(Type, ID_);
}

int64 UData_Rune::GetLevelupCost() const
{
	const UQVPlayerDataManager* D = Data();
	return D && Row_ ? D->Equip_GetLevelUpCost(Type, ID_, GetLevel()) : 0;
}

int64 UData_Rune::GetGradeUpCost()
{
	const UQVPlayerDataManager* D = Data();
	return D && Row_ ? D->Rune_GetAwakenLevelUpCost(ID_, GetAwakenLevel()) : 0;
}

bool UData_Rune::IsHave() const
{
	const UQVPlayerDataManager* D = Data();
	return D && Row_ && D->Rune_IsExist(Row_->ID);
}

FText UData_Rune::GetFTextName() const
{
	if (!Row_)
	{
		return FText::FromString(TEXT("Noname"));
	}
	const FText Name = UStringMgr::Get_ItemTable_Name(Row_->ID);
	const int32 Awaken = GetAwakenLevel();
	// Below awaken level 1 the plain name is used; from 1 on, the format gets the name as argument
	// 0 and the level as argument 1.
	return Awaken < 1 ? Name : FText::Format(UStringMgr::GetStringFormats(TEXT("Rune_NameFormat")), Name, Awaken);
}

FText UData_Rune::GetFTextExp1()
{
	return Row_ ? UStringMgr::GetStringMenu(Row_->ExpStringID) : FText();
}

ERuneStat UData_Rune::FirstStat() const
{
	if (Row_)
	{
		for (const auto& Pair : Row_->Stats)
		{
			return Pair.Key;
		}
	}
	return R::AttackPower;
}

ERuneStat UData_Rune::LastStat() const
{
	ERuneStat Last = R::None;
	bool bAny = false;
	if (Row_)
	{
		for (const auto& Pair : Row_->Stats)
		{
			Last = Pair.Key;
			bAny = true;
		}
	}
	// bAny separates an empty map from one whose last key is None: the first gives AttackPower,
	// the second None.
	return bAny ? Last : R::AttackPower;
}

FText UData_Rune::GetFTextStatName()
{
	return Row_ ? Rune_GetFTextStatName(LastStat()) : FText();
}

bool UData_Rune::IsPercent() const
{
	return Row_ && !Row_->Stats.IsEmpty() && IsPercentStat(LastStat());
}

bool UData_Rune::IsPercent2() const
{
	return Row_ && !Row_->Stats.IsEmpty() && IsPercent2Stat(LastStat());
}

// A value of 0.125 on CriticalChance_P is scaled and signed, giving "12.50%". A value of 12.5 on
// AttackPower_P is only signed, giving "12.50%" too, and 12.5 on AttackPower stays "12.50".
FString UData_Rune::GetFStringStat(bool bNext)
{
	const UQVPlayerDataManager* D = Data();
	float Value = D && Row_ ? float(D->Rune_GetStat(ID_, FirstStat(), bNext, false)) : 0.0f;
	// A next value of exactly zero gives an empty string, while a current value of zero is still
	// printed.
	if (bNext && Value == 0.0f)
	{
		return FString();
	}
	if (IsPercent())
	{
		Value *= 100.0f;
	}
	FString Text = FString::Printf(TEXT("%0.2f"), double(Value));
	if (IsPercent2())
	{
		Text += TEXT("%");
	}
	return Text;
}

FString UData_Rune::GetFStringSuccessPercent() const
{
	const UQVPlayerDataManager* D = Data();
	const float Chance = D && Row_ ? D->Rune_GetProbabilityOfSuccess(ID_) : 0.0f;
	return FString::Printf(TEXT("%0.1f%%"), double(Chance * 100.0f));
}

// True for stats whose value needs the factor 100 before printing. None and values from Max up
// count as well, but AttackPower_P and GoldAdd_P do not, so the _P suffix alone decides nothing.
bool UData_Rune::IsPercentStat(ERuneStat Stat)
{
	switch (Stat)
	{
	case R::None: case R::HP_P: case R::MP_P: case R::CriticalChance_P: case R::CriticalDamage_P: case R::ExpAdd_P: case R::MinDamage_P:
	case R::MaxDamage_P: case R::FatalChance_P: case R::FatalDamage_P: case R::SuperCriticalChance_P: case R::SuperCriticalDamage_P:
	case R::SpecialHP_P:
		return true;
	default:
		return uint8(Stat) >= uint8(R::Max);
	}
}

// Lists the flat stats and lets the rest take the percent sign, so a new stat gets the sign unless
// it is added here.
bool UData_Rune::IsPercent2Stat(ERuneStat Stat)
{
	switch (Stat)
	{
	case R::AttackPower: case R::MagicPower: case R::HP: case R::HP_Regen: case R::MP: case R::MP_Regen: case R::PenetrationArmor:
	case R::PenetrationMagicResist: case R::Armor: case R::MagicResist: case R::PenetrationDamage: case R::MagicPenetrationDamage:
		return false;
	default:
		return true;
	}
}

// The flat and percent forms of a stat share one label. Some keys differ from the enum name, such
// as GetExtraGold for GoldAdd_P. An unlisted stat gives an empty text without a string lookup.
FText UData_Rune::Rune_GetFTextStatName(ERuneStat Stat)
{
	const TCHAR* Key = nullptr;
	switch (Stat)
	{
	case R::AttackPower: case R::AttackPower_P: case R::AttackPower_P2: Key = TEXT("AttackPower"); break;
	case R::MagicPower: case R::MagicPower_P: case R::MagicPower_P2: Key = TEXT("MagicPower"); break;
	case R::HP: case R::HP_P: Key = TEXT("HP"); break;
	case R::HP_Regen: Key = TEXT("HP_Regen"); break;
	case R::MP: case R::MP_P: Key = TEXT("MP"); break;
	case R::MP_Regen: Key = TEXT("MP_Regen"); break;
	case R::CriticalChance_P: Key = TEXT("CriticalChance_P"); break;
	case R::CriticalDamage_P: Key = TEXT("CriticalDamage_P"); break;
	case R::ExpAdd_P: Key = TEXT("ExpAdd_P"); break;
	case R::GoldAdd_P: Key = TEXT("GetExtraGold"); break;
	case R::MinDamage_P: Key = TEXT("MinDamage_P"); break;
	case R::MaxDamage_P: Key = TEXT("MaxDamage_P"); break;
	case R::FatalChance_P: Key = TEXT("FatalChance_P"); break;
	case R::FatalDamage_P: Key = TEXT("FatalDamage_P"); break;
	case R::PenetrationArmor: case R::PenetrationArmor_P: Key = TEXT("PenetrationArmor"); break;
	case R::PenetrationMagicResist: case R::PenetrationMagicResist_P: Key = TEXT("PenetrationMagicResist"); break;
	case R::Armor: case R::Armor_P: Key = TEXT("Armor"); break;
	case R::MagicResist: case R::MagicResist_P: Key = TEXT("MagicResist"); break;
	case R::PenetrationDamage: case R::PenetrationDamage_P: Key = TEXT("PenetrationDamage"); break;
	case R::MagicPenetrationDamage: case R::MagicPenetrationDamage_P: Key = TEXT("MagicPenetrationDamage"); break;
	case R::SuperCriticalChance_P: Key = TEXT("SuperCriticalChance"); break;
	case R::SuperCriticalDamage_P: Key = TEXT("SuperCriticalDamage"); break;
	case R::SpecialHP_P: Key = TEXT("SpecialHP_P"); break;
	case R::ArmorAdd_P: Key = TEXT("ArmorAdd_P"); break;
	case R::MagicResistAdd_P: Key = TEXT("MagicResistAdd_P"); break;
	default: return FText();
	}
	return UStringMgr::GetStringShort(Key);
}
