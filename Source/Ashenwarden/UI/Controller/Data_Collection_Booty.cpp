/*
 * Turns one booty row plus the player's current level and held count into the texts, costs and
 * amounts the picture book shows. Level, top level and count are fetched from the player data by
 * small getters, and the text and cost methods build on those getters. Nothing is cached between
 * calls, so two calls can differ if the player data changes in between.
 */
#include "Ashenwarden/UI/Controller/Data_Collection_Booty.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/BootiesTable.h"

namespace
{
	UQVPlayerDataManager* Data() { return UQVPlayerDataManager::Get(); }

	FString Short(const TCHAR* Key) { return UStringMgr::GetStringShort(Key).ToString(); }
}

int32 UData_Collection_Booty::GetID() const
{
	return BootyRow_ ? BootyRow_->ID : 0;
}

FText UData_Collection_Booty::GetFTextName() const
{
	return BootyRow_ ? UStringMgr::Get_ItemTable_Name(BootyRow_->ID) : FText::FromString(TEXT("None"));
}

FString UData_Collection_Booty::GetFStringName()
{
	return BootyRow_ ? UStringMgr::Get_ItemTable_Name(BootyRow_->ID).ToString() : FString(TEXT("Noname"));
}

int32 UData_Collection_Booty::GetMaxLevel()
{
	const UQVPlayerDataManager* D = Data();
	return BootyRow_ && D ? D->Booty_GetMaxLevel(BootyRow_->ID) : 0;
}

int32 UData_Collection_Booty::GetLevel()
{
	UQVPlayerDataManager* D = Data();
	return BootyRow_ && D ? D->Booty_GetLevel(BootyRow_->ID) : 0;
}

FText UData_Collection_Booty::GetFTextLevel()
{
	const int32 Level = GetLevel();
	// The top level is tested before the level itself, so with a top level of 5, level 0 reads as
	// unregistered, level 3 puts 3 into the text, and level 5 falls through to the completed text.
	if (BootyRow_ && Level < GetMaxLevel())
	{
		if (Level == 0)
		{
			return UStringMgr::GetStringShort(TEXT("Unregistered"));
		}
		return FText::FromString(Short(TEXT("NthRegistrationCompleted")).Replace("{0}", *FString::FromInt(Level)));
	}
	return UStringMgr::GetStringShort(TEXT("RegistrationCompleted"));
}

FText UData_Collection_Booty::GetFTextCount()
{
	return FText::FromString(Short(TEXT("NumberOfHoldings")) + GetCurrCount().ToString());
}

FText UData_Collection_Booty::GetFTextEffect(bool bPreview)
{
	const UQVPlayerDataManager* D = Data();
	if (!BootyRow_ || !D)
	{
		return FText::GetEmpty();
	}
	int32 Level = GetLevel();
	// bPreview goes into the stat query as well, so the number and the level printed beside it
	// both describe the same registration.
	const float Stat = D->Booty_GetStat(BootyRow_->ID, BootyRow_->Stat, bPreview);
	const bool bAtMax = Level >= GetMaxLevel();
	const TCHAR* Key = nullptr;
	switch (BootyRow_->Stat)
	{
	// Both stats choose among three texts: the current effect, the top-level preview, or the
	// preview of the next registration.
	case EBootyStat::AttackPower_P: Key = !bPreview ? TEXT("EffectAddAttackP") : bAtMax ? TEXT("AddMaxAttackP") : TEXT("NthRegAddAttackP"); break;
	case EBootyStat::MagicPower_P: Key = !bPreview ? TEXT("EffectAddMagicP") : bAtMax ? TEXT("AddMaxMagicP") : TEXT("NthRegAddMagicP"); break;
	default: return UStringMgr::GetStringShort(TEXT("NoEffect"));
	}
	// The preview of a next registration speaks of the next level.
	if (bPreview && !bAtMax)
	{
		Level += 1;
	}
	FString Text = Short(Key);
	Text.ReplaceInline("{0}", *FString::FromInt(Level));
	// The cast drops the fraction, so a stat of 12.9 is shown as 12.
	Text.ReplaceInline("{1}", *FString::FromInt(int32(Stat)));
	return FText::FromString(Text);
}

FBigInteger UData_Collection_Booty::GetCurrCount() const
{
	UQVPlayerDataManager* D = Data();
	return BootyRow_ && D ? D->Booty_GetCount(BootyRow_->ID) : FBigInteger();
}

FBigInteger UData_Collection_Booty::GetNeedCount() const
{
	return BootyRow_ ? BootyRow_->NeedCount : FBigInteger();
}

FBigInteger UData_Collection_Booty::GetNeedCost() const
{
	if (!BootyRow_)
	{
		return FBigInteger();
	}
	// With 10 needed and 4 held the cost is 6; with 13 held the difference is -3 and the answer
	// becomes 0.
	const FBigInteger Cost = BootyRow_->NeedCount - GetCurrCount();
	return Cost < FBigInteger() ? FBigInteger() : Cost;
}

bool UData_Collection_Booty::CanLevelup(bool bFlag) const
{
	UQVPlayerDataManager* D = Data();
	return BootyRow_ && D && D->Booty_CanLevelUp(BootyRow_->ID, bFlag);
}

FBigInteger UData_Collection_Booty::GetChangeMoney(bool bOnlyAtMaxLevel)
{
	const FBigInteger Held = GetCurrCount();
	if (!bOnlyAtMaxLevel)
	{
		return Held;
	}
	const int32 Level = GetLevel();
	// The Level < 1 test also gives 0 when there is no row, because GetLevel answers 0 then.
	if ((BootyRow_ && Level < GetMaxLevel()) || Level < 1)
	{
		return FBigInteger();
	}
	return Held;
}
