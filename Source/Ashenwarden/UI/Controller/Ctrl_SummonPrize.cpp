/*
 * Builds one offer record per summon family and answers the store's questions about it.
 * UCtrl_SummonPrize::Init makes the records and SetInitData gives each its family; the level,
 * counter, cool-down and switch queries then go by that family. Content reaches the counters and
 * cool-down ends in the client game record, and Flags reaches the switches in the options. Both
 * give null when their source is absent, and the callers then answer zero or false, or do nothing.
 * TrySummon only checks: starting the cool-down takes a separate call to Reset_ADSummonEndTime.
 */
#include "Ashenwarden/UI/Controller/Ctrl_SummonPrize.h"

#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/SummonTables.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonAccessory.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonBelt.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonClass.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonGlove.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonWeapon.h"

namespace
{
	using K = ESummonKind;
	using I = ESummonItemKind;

	FContentInfo* Content()
	{
		FGameData* Record = UClientDataManager::GetGameData();
		return Record ? &Record->ContentInfo_ : nullptr;
	}

	// Hands out the options' own map, not a copy, so that SetFlag's change is part of what
	// SaveOptionData saves.
	TMap<ESummonItemKind, bool>* Flags(bool bFast)
	{
		UOptionManager* Options = UOptionManager::_Instance.Get();
		if (!Options)
		{
			return nullptr;
		}
		FContentsOptions& Contents = Options->GetContentsOption();
		return bFast ? &Contents.Summon_FastFlag_Map : &Contents.Summon_AutoFlag_Map;
	}

	void SetFlag(ESummonItemKind Kind, bool bFast, bool bValue)
	{
		// A map that is not null also proves that the option manager exists, which is why
		// _Instance is used below without a check of its own.
		if (TMap<ESummonItemKind, bool>* Map = Flags(bFast))
		{
			Map->Add(Kind, bValue);
			UOptionManager::_Instance->SaveOptionData();
		}
	}

	bool GetFlag(ESummonItemKind Kind, bool bFast)
	{
		const TMap<ESummonItemKind, bool>* Map = Flags(bFast);
		const bool* Value = Map ? Map->Find(Kind) : nullptr;
		// A family whose switch was never stored has no entry and reads as off.
		return Value && *Value;
	}
}

void UData_SummonPrize::SetInitData(ESummonItemKind Kind)
{
	Select_SummonItemKind_ = Kind;
	bUseBonusItem_ = false;
	bUseSummonLevel_ = false;
	// Roulette and None have no case below and keep this empty list; without the reset, a record
	// set up a second time would still offer its former family's buttons.
	SummonKinds_.Reset();
	switch (Kind)
	{
	case I::Weapon: SummonKinds_ = {K::WEAPON_AD, K::WEAPON_30, K::WEAPON_90, K::WEAPON_300}; break;
	case I::Accessory: SummonKinds_ = {K::ACCESSORY_AD, K::ACCESSORY_30, K::ACCESSORY_90, K::ACCESSORY_300}; break;
	case I::Class: SummonKinds_ = {K::ARMOR_1, K::ARMOR_10, K::ARMOR_30}; break;
	case I::Soul: SummonKinds_ = {K::SOUL_1, K::SOUL_10, K::SOUL_30}; break;
	case I::Artifact: SummonKinds_ = {K::ARTIFACT_5, K::ARTIFACT_30, K::ARTIFACT_90}; break;
	case I::Glove: SummonKinds_ = {K::GLOVE_AD, K::GLOVE_30, K::GLOVE_90, K::GLOVE_300}; break;
	case I::Belt: SummonKinds_ = {K::BELT_AD, K::BELT_30, K::BELT_90, K::BELT_300}; break;
	default: break;
	}
	// These are the same five families that GetSummonLevel and GetCount_Per_SummonLevel have cases
	// for. A family added here but not there would show a gauge stuck at 0.
	const bool bGauges = Kind == I::Weapon || Kind == I::Accessory || Kind == I::Class || Kind == I::Glove || Kind == I::Belt;
	bUseBonusItem_ = bGauges;
	bUseSummonLevel_ = bGauges;
}

// Points into the game record itself, so a write through the result changes the stored cool-down.
// Null means either no game record or a family without an ad offer, such as Class or Soul.
FDateTime* UData_SummonPrize::FindADSummonEndTime() const
{
	FContentInfo* Info = Content();
	if (!Info)
	{
		return nullptr;
	}
	switch (Select_SummonItemKind_)
	{
	case I::Weapon: return &Info->SummonWeaponEndCoolTime;
	case I::Accessory: return &Info->SummonAccessoryEndCoolTime;
	case I::Glove: return &Info->SummonGloveEndCoolTime;
	case I::Belt: return &Info->SummonBeltEndCoolTime;
	default: return nullptr;
	}
}

void UData_SummonPrize::Reset_ADSummonEndTime(bool bStart)
{
	// Started at 12:00:00 server time, the cool-down ends at 12:05:00. Clearing stores time zero,
	// which TrySummon's comparison takes as long past.
	if (FDateTime* End = FindADSummonEndTime())
	{
		*End = bStart ? GetGameServices().GetServerTime() + FTimespan(AdCoolDownSeconds * ETimespan::TicksPerSecond) : FDateTime(0);
	}
}

const FDateTime& UData_SummonPrize::GetADSummonEndTime() const
{
	// Static because the function returns a reference, which must outlive the call.
	static const FDateTime Zero(0);
	const FDateTime* End = FindADSummonEndTime();
	return End ? *End : Zero;
}

int32 UData_SummonPrize::GetSummonLevel() const
{
	switch (Select_SummonItemKind_)
	{
	case I::Weapon: return UCtrl_SummonWeapon::GetCurrentSummonLevel();
	case I::Accessory: return UCtrl_SummonAccessory::GetCurrentSummonLevel();
	case I::Class: return UCtrl_SummonClass::GetCurrentSummonLevel();
	case I::Glove: return UCtrl_SummonGlove::GetCurrentSummonLevel();
	case I::Belt: return UCtrl_SummonBelt::GetCurrentSummonLevel();
	default: return 0;
	}
}

int32 UData_SummonPrize::GetCount_Per_SummonLevel(int32 Level) const
{
	switch (Select_SummonItemKind_)
	{
	// Every equipment family's row steps by the weapon summon's thresholds.
	case I::Weapon:
	case I::Accessory:
	case I::Class:
	case I::Glove:
	case I::Belt: return UCtrl_SummonWeapon::GetMinCount_Per_SummonLevel(Level);
	default: return 0;
	}
}

int32 UData_SummonPrize::GetCount_CurrentSummonCount() const
{
	const FContentInfo* Info = Content();
	if (!Info)
	{
		return 0;
	}
	int64 Counter = 0;
	switch (Select_SummonItemKind_)
	{
	case I::Weapon: Counter = Info->WeaponSummonCount; break;
	case I::Accessory: Counter = Info->AccessorySummonCount; break;
	case I::Class: Counter = Info->ArmorSummonCount; break;
	case I::Soul: Counter = Info->SoulSummonCount; break;
	case I::Artifact: Counter = Info->ArtifactSummonCount; break;
	case I::Glove: Counter = Info->GloveSummonCount; break;
	case I::Belt: Counter = Info->BeltSummonCount; break;
	default: break;
	}
	// Going through unsigned keeps the low bits as they are: a counter of 4294967301 comes back as
	// 5, and one of 2147483648 comes back negative.
	return int32(uint32(uint64(Counter)));
}

bool UData_SummonPrize::IsAdSummonType(ESummonKind Kind)
{
	return Kind == K::WEAPON_AD || Kind == K::ACCESSORY_AD || Kind == K::GLOVE_AD || Kind == K::BELT_AD;
}

// The cool-down looked at is that of this record's family, whatever Kind is, so Kind should be one
// of this record's SummonKinds_. The wait is tested before the money, so an ad summon that fails
// both reports AdSummon_WaitTime.
ECommonErrCode UData_SummonPrize::TrySummon(ESummonKind Kind) const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FSummonInfoRow* Row = Tables ? Tables->Summon_Find(Kind) : nullptr;
	if (!Row)
	{
		return ECommonErrCode::None;
	}
	// Holds the answer for too little money until the comparison at the end; ad kinds replace it
	// below.
	ECommonErrCode Failure = ECommonErrCode::LackMoney;
	if (IsAdSummonType(Kind))
	{
		if (GetADSummonEndTime() >= GetGameServices().GetServerTime())
		{
			return ECommonErrCode::AdSummon_WaitTime;
		}
		Failure = ECommonErrCode::AdSummon_CountOver;
	}
	// A kind the player holds no entry of counts as none held.
	QVUnitCount Held;
	const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	if (Data)
	{
		Data->Money_GetCount(Held, Row->MoneyKind);
	}
	// Holding exactly the price is enough: at a price of 100, 100 succeeds and 99 fails. Without
	// player data Held keeps its initial value, as it does for a missing entry.
	return Held < QVUnitCount(int64(Row->Price)) ? Failure : ECommonErrCode::Success;
}

bool UData_SummonPrize::GetFlag_FastSummon() const { return GetFlag(Select_SummonItemKind_, true); }
bool UData_SummonPrize::GetFlag_AutoSummon() const { return GetFlag(Select_SummonItemKind_, false); }
void UData_SummonPrize::SetFlag_FastSummon(bool bValue) { SetFlag(Select_SummonItemKind_, true, bValue); }
void UData_SummonPrize::SetFlag_AutoSummon(bool bValue) { SetFlag(Select_SummonItemKind_, false, bValue); }

void UCtrl_SummonPrize::Init()
{
	// Both lists are emptied first so that a second Init does not append the offers to the store
	// list again.
	Data_SummonPrizes.Empty();
	StoreSummonList.Empty();
	// Walks the enum's numeric values, so the kinds from Weapon to Belt must stay contiguous, and
	// their values set the store's display order.
	for (int32 Kind = int32(I::Weapon); Kind <= int32(I::Belt); ++Kind)
	{
		UData_SummonPrize* Record = NewObject<UData_SummonPrize>(this);
		Record->SetInitData(ESummonItemKind(Kind));
		// Class and Roulette still get a record, which Find_Data_SummonPrize returns, but they
		// stay out of the store list.
		if (Kind != int32(I::Class) && Kind != int32(I::Roulette))
		{
			StoreSummonList.Add(Record);
		}
		Data_SummonPrizes.Add(ESummonItemKind(Kind), Record);
	}
}

TArray<UData_SummonPrize*> UCtrl_SummonPrize::GetStore_SummonPrizeList() const
{
	TArray<UData_SummonPrize*> Out;
	for (const TObjectPtr<UData_SummonPrize>& Record : StoreSummonList)
	{
		Out.Add(Record.Get());
	}
	return Out;
}

// Null for a kind outside the range Init walks, and for any kind before Init has run.
UData_SummonPrize* UCtrl_SummonPrize::Find_Data_SummonPrize(ESummonItemKind Kind) const
{
	const TObjectPtr<UData_SummonPrize>* Found = Data_SummonPrizes.Find(Kind);
	return Found ? Found->Get() : nullptr;
}
