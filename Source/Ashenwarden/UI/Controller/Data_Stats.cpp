/*
 * Turns one trainable stat into display text and passes its training on to the player data
 * manager. FamilyOf sorts the stat kind into a family, which chooses both the manager call that
 * supplies the value and the way it is printed. IsCondition is true once the stat is unlocked;
 * AddLevel makes the same test before it trains, and IsMaxLevel and GetFTextCondition build on it.
 */
#include "Ashenwarden/UI/Controller/Data_Stats.h"

#include "Ashenwarden/Core/QVDefine.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/EnhanceLevelsInfoTable.h"

namespace
{
	enum class EStatFamily : uint8
	{
		Other,
		Flat,
		Percent,
		Regeneration,
	};

	// The case lists decide, not the name: PenetrationDamage and MagicPenetrationDamage are
	// percent stats without a _P suffix. A kind left out of the lists falls into Other.
	EStatFamily FamilyOf(EEnhanceLevel Kind)
	{
		using K = EEnhanceLevel;
		switch (Kind)
		{
		case K::AttackPower:
		case K::MagicPower:
		case K::HP:
		case K::MP:
		case K::PenetrationArmor:
		case K::PenetrationMagicResist:
		case K::Armor:
		case K::MagicResist:
			return EStatFamily::Flat;
		case K::CriticalChance_P:
		case K::CriticalDamage_P:
		case K::FatalChance_P:
		case K::FatalDamage_P:
		case K::PenetrationDamage:
		case K::MagicPenetrationDamage:
		case K::SuperCriticalChance_P:
		case K::SuperCriticalDamage_P:
		case K::SpecialHP_P:
		case K::SuperHP_P:
		case K::ArmorAdd_P:
		case K::MagicResistAdd_P:
		case K::FatalAttackPower_P:
		case K::FatalMagicPower_P:
			return EStatFamily::Percent;
		case K::HPRegen:
		case K::MPRegen:
			return EStatFamily::Regeneration;
		default:
			return EStatFamily::Other;
		}
	}

	// Marks numbers and tags as text that does not change with the player's language.
	FText Invariant(const FString& Text)
	{
		return FText::AsCultureInvariant(Text);
	}
}

UData_Stats* UData_Stats::SetData(const FEnhanceLevelsInfoRow* InRow)
{
	// A null row drops only the binding; ID_ and Kind_ keep their last values.
	Row_ = InRow;
	if (InRow)
	{
		ID_ = InRow->nID;
		Kind_ = InRow->Enhance;
	}
	return this;
}

FText UData_Stats::GetFTextName() const
{
	const UStringMgr* Strings = UStringMgr::_Instance.Get();
	if (!Row_)
	{
		return FText::FromString(TEXT("Noname"));
	}
	return Strings ? Strings->GetStringTableByText(StringTable_Enhance, FString::Printf(TEXT("%d"), Row_->nID)) : FText();
}

FText UData_Stats::GetFTextLevel() const
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!Row_)
	{
		return Invariant(TEXT("0"));
	}
	const int32 Level = PlayerData ? PlayerData->Enhance_GetLevel(Kind_) : 0;
	// Tested before the level is printed: with a maximum of 100, level 99 reads "Lv.99" and level
	// 100 reads "[MAX]".
	if (Level >= UQVPlayerDataManager::Enhance_GetMaxLevel(Kind_))
	{
		return Invariant(TEXT("[MAX]"));
	}
	return Invariant(FString::Printf(TEXT("Lv.%d"), Level));
}

FText UData_Stats::GetFTextAttrValue(int32 Extra) const
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!Row_ || !PlayerData)
	{
		return Invariant(TEXT("0"));
	}
	switch (FamilyOf(Kind_))
	{
	case EStatFamily::Percent:
	{
		const double Percent = PlayerData->Enhance_GetPercent(Kind_, Extra);
		// Percent values are fractions, so 0.125 prints as "12.50%". Only an exact zero gives the
		// short "0".
		return Invariant(Percent == 0.0 ? FString(TEXT("0")) : FString::Printf(TEXT("%0.2f%%"), Percent * 100.0));
	}
	case EStatFamily::Flat:
	{
		const int64 Value = PlayerData->Enhance_GetValue(Kind_, Extra);
		return Invariant(Value < 1 ? FString(TEXT("0")) : FString::Printf(TEXT("%lld"), static_cast<long long>(Value)));
	}
	case EStatFamily::Regeneration:
	{
		const double Percent = PlayerData->Enhance_GetPercent(Kind_, Extra);
		// The value comes from the same call as a percent stat's but is printed without the factor
		// 100 or the sign, so 0.3 becomes "0.30".
		return Invariant(Percent == 0.0 ? FString(TEXT("0")) : FString::Printf(TEXT("%0.2f"), Percent));
	}
	case EStatFamily::Other:
		break;
	}
	return Invariant(FString::Printf(TEXT("%lld"), 444LL));
}

bool UData_Stats::GetNeedCoin(FBigInteger& Out, int32 Levels) const
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	return PlayerData && PlayerData->Enhance_GetUpgradeCost(Out, Kind_, Levels);
}

bool UData_Stats::AddLevel(int32 Levels) const
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!Row_ || !PlayerData || !PlayerData->IsOpenContents(EOpenContent::EnhanceLevel, Row_->szEnhance))
	{
		return false;
	}
	FBigInteger Cost;
	// Cost serves only to show that a price exists; Enhance_AddLevel is given the kind and the
	// number of levels, not the amount.
	if (!PlayerData->Enhance_GetUpgradeCost(Cost, Kind_, Levels))
	{
		return false;
	}
	return PlayerData->Enhance_AddLevel(Kind_, Levels) > 0;
}

bool UData_Stats::IsCondition() const
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	return Row_ && PlayerData && PlayerData->IsOpenContents(EOpenContent::EnhanceLevel, Row_->szEnhance);
}

bool UData_Stats::IsMaxLevel() const
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// IsCondition has to come first: it is false without player data, which guards the pointer
	// used after it, and it keeps a locked stat from counting as maxed.
	return IsCondition() && PlayerData->Enhance_GetLevel(Kind_) >= UQVPlayerDataManager::Enhance_GetMaxLevel(Kind_);
}

FText UData_Stats::GetFTextCondition() const
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!Row_ || !PlayerData || IsCondition())
	{
		return FText();
	}
	return PlayerData->OpenContents_GetText(EOpenContent::EnhanceLevel, Row_->szEnhance);
}
