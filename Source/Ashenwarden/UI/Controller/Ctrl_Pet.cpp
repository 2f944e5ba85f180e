/*
 * Builds a view record for each owned pet that has a table row and answers the pet screens from
 * it. A record holds its row and id, while levels, costs, stats and chances are asked of the
 * player data at call time, so a level-up needs no refresh here. Init fills the map that the
 * lookups and the toggle read; while it is empty they return null or an empty list. Which pet is
 * equipped lives only in the player data's slot 1, and no record carries a flag for it.
 */
#include "Ashenwarden/UI/Controller/Ctrl_Pet.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	UQVPlayerDataManager* Data() { return UQVPlayerDataManager::Get(); }
}

// ---- UData_Pet ---------------------------------------------------------------------------------

UData_Pet* UData_Pet::SetData(const FPetInfoRow* Row)
{
	PetRow_ = Row;
	if (Row)
	{
		PetID_ = Row->PetID;
	}
	return this;
}

TSoftObjectPtr<UPaperSprite> UData_Pet::GetPetSprite() const
{
	return PetRow_ ? TSoftObjectPtr<UPaperSprite>(PetRow_->Sprite) : TSoftObjectPtr<UPaperSprite>();
}

FText UData_Pet::GetFTextIntroduce() const
{
	return PetRow_ ? PetRow_->Desc : FText();
}

FText UData_Pet::GetFTextName() const
{
	if (!PetRow_)
	{
		return FText::FromString(TEXT("Noname"));
	}
	const FText Name = UStringMgr::Get_ItemTable_Name(PetID_);
	UQVPlayerDataManager* D = Data();
	// Missing player data counts as not awakened, so the plain item name is shown. At awaken level
	// 3 the name gets " +3" after it.
	const int32 Awaken = D ? D->Pet_GetAwakenLevel(PetID_) : 0;
	return Awaken > 0 ? FText::FromString(Name.ToString() + FString::Printf(TEXT(" +%d"), Awaken)) : Name;
}

FText UData_Pet::GetFTextLevel() const
{
	// A bound row without player data reads "Lv.0", because GetLevel falls back to 0; "Lv.x"
	// stands only for the missing row.
	return PetRow_ ? FText::FromString(FString::Printf(TEXT("Lv.%d"), GetLevel())) : FText::FromString(TEXT("Lv.x"));
}

int32 UData_Pet::GetLevel() const
{
	UQVPlayerDataManager* D = Data();
	return D ? D->Pet_GetLevel(PetID_) : 0;
}

int32 UData_Pet::GetLevelMax() const
{
	UQVPlayerDataManager* D = Data();
	return D ? D->Pet_GetMaxLevel(PetID_) : 0;
}

int32 UData_Pet::AddLevel()
{
	UQVPlayerDataManager* D = Data();
	// The fallback is 1 here but 0 in AddAwakenLevel: this method returns a result code, the other
	// a number of levels added.
	return D ? D->Pet_AddLevel(PetID_, 1, false) : 1;
}

int32 UData_Pet::AddAwakenLevel()
{
	UQVPlayerDataManager* D = Data();
	return D ? D->Pet_AddAwakenLevel(PetID_, 1) : 0;
}

int64 UData_Pet::GetLevelUpCost() const
{
	const UQVPlayerDataManager* D = Data();
	// The cost is asked for the present level, so it has to be read again after each level-up. A 0
	// also comes back without a row or player data and does not by itself mean a free level-up.
	return PetRow_ && D ? D->Pet_GetLevelUpCost(PetID_, GetLevel()) : 0;
}

int64 UData_Pet::GetAwakenLevelUpCost() const
{
	UQVPlayerDataManager* D = Data();
	return PetRow_ && D ? UQVPlayerDataManager::Pet_GetAwakenLevelUpCost(PetID_, D->Pet_GetAwakenLevel(PetID_)) : 0;
}

bool UData_Pet::CanLevelUp() const
{
	UQVPlayerDataManager* D = Data();
	// Compares levels only; whether the player can pay GetLevelUpCost is not tested here.
	return D && D->Pet_GetLevel(PetID_) < D->Pet_GetMaxLevel(PetID_);
}

bool UData_Pet::CanAwakenLevelUp() const
{
	UQVPlayerDataManager* D = Data();
	return D && D->Pet_GetAwakenLevel(PetID_) < D->Pet_GetMaxAwakenLevel(PetID_);
}

EPetStat UData_Pet::GetStat(int32 Index) const
{
	return PetRow_ ? PetRow_->GetEquipStatIndex(Index) : EPetStat::None;
}

EPetStat UData_Pet::GetPossessStat(int32 Index) const
{
	return PetRow_ ? PetRow_->GetPossessStatIndex(Index) : EPetStat::None;
}

float UData_Pet::GetEquip(int32 Index, bool bNextLevel, bool bEvenIfNotEquipped) const
{
	const UQVPlayerDataManager* D = Data();
	// Index first picks the stat kind from the row, and the kind then picks the value. Two lines
	// of the same kind would therefore show the same number.
	return PetRow_ && D ? float(D->Pet_GetEquipStat(PetID_, GetStat(Index), bNextLevel, bEvenIfNotEquipped)) : 0.0f;
}

float UData_Pet::GetPossess(int32 Index, bool bNextLevel, bool bEvenIfNotEquipped) const
{
	const UQVPlayerDataManager* D = Data();
	return PetRow_ && D ? float(D->Pet_GetPossessStat(PetID_, GetPossessStat(Index), bNextLevel, bEvenIfNotEquipped)) : 0.0f;
}

FText UData_Pet::GetFTextStat(EPetStat Stat, int32 LineIndex, int32 PetID)
{
	(void)LineIndex;
	switch (Stat)
	{
	case EPetStat::Gold: return UStringMgr::GetStringShort(TEXT("GetExtraGold"));
	case EPetStat::Exp: return UStringMgr::GetStringShort(TEXT("GetExtraExp"));
	case EPetStat::Abrasive: return UStringMgr::GetStringShort(TEXT("GetExtraAbrasive"));
	case EPetStat::Dice: return UStringMgr::GetStringShort(TEXT("GetExtraDice"));
	case EPetStat::WeaponDrop: return UStringMgr::GetStringShort(TEXT("WeaponDrop"));
	case EPetStat::AccessoryDrop: return UStringMgr::GetStringShort(TEXT("AccessoryDrop"));
	case EPetStat::ArmorDrop: return UStringMgr::GetStringShort(TEXT("ArmorDrop"));
	case EPetStat::SoulDrop: return UStringMgr::GetStringShort(TEXT("SoulDrop"));
	case EPetStat::AttackPower_P:
		// The pet's name is argument 0 and the stat's word argument 1, so the order in the label
		// comes from the format entry.
		return FText::Format(UStringMgr::GetStringFormats(TEXT("{0}_{1}")), UStringMgr::Get_ItemTable_Name(PetID), UStringMgr::GetStringShort(TEXT("AttackPower")));
	case EPetStat::MagicPower_P:
		return FText::Format(UStringMgr::GetStringFormats(TEXT("{0}_{1}")), UStringMgr::Get_ItemTable_Name(PetID), UStringMgr::GetStringShort(TEXT("MagicPower")));
	default: return FText();
	}
}

FText UData_Pet::GetFTextSpeed() const
{
	return UStringMgr::GetStringShort(TEXT("VerySlow"));
}

FText UData_Pet::GetFTextRange() const
{
	return UStringMgr::GetStringShort(TEXT("VeryNarrow"));
}

bool UData_Pet::IsEquipping() const
{
	const UQVPlayerDataManager* D = Data();
	// ToggleEquip writes 0 to empty the slot, and a record that never got a row has id 0. Without
	// the zero test such a record would count as equipped whenever the slot is empty.
	return D && PetID_ != 0 && D->Pet_GetEquipID(1) == PetID_;
}

int32 UData_Pet::ToggleEquip()
{
	UQVPlayerDataManager* D = Data();
	if (!D)
	{
		return 0;
	}
	// One slot holds the pet, so equipping overwrites the pet that was there and needs no unequip
	// first. With pet 7 in the slot, toggling 7 writes 0 and returns 0, while toggling 9 writes 9
	// and returns 9.
	if (PetID_ == D->Pet_GetEquipID(1))
	{
		D->Pet_SetEquipID(1, 0);
		return 0;
	}
	D->Pet_SetEquipID(1, PetID_);
	return PetID_;
}

FText UData_Pet::GetProbabilityOfSuccessName() const
{
	return UStringMgr::GetStringShort(TEXT("ProbabilityOfSuccess"));
}

float UData_Pet::GetProbabilityOfSuccess() const
{
	UQVPlayerDataManager* D = Data();
	return D ? D->Pet_GetProbabilityOfSuccess(PetID_) : 0.0f;
}

// ---- UCtrl_Pet ---------------------------------------------------------------------------------

void UCtrl_Pet::Init()
{
	const FGameData* Record = UClientDataManager::GetGameData();
	// With no game data or no owned pets, the records built earlier stay as they are.
	if (!Record || Record->PetInfos_.IsEmpty())
	{
		return;
	}
	const TMap<int32, FPetInfo> Pets = Record->PetInfos_;
	const UTableManager* Tables = UTableManager::_Instance.Get();
	TArray<const FPetInfoRow*> Rows;
	for (const auto& Pair : Pets)
	{
		// Without the table manager no pet finds a row, so each one is skipped with the warning
		// below.
		const FPetInfoRow* Row = Tables ? Tables->PetInfo_Find(Pair.Key) : nullptr;
		if (!Row)
		{
			// Skipped, not the end of the walk: stopping here left every later pet the player owns
			// out of the pet list.
			UE_LOG(LogAshenwarden, Warning, TEXT("pets: pet %d has no table row and gets no record"), Pair.Key);
			continue;
		}
		Rows.Add(Row);
	}
	// The same number of records as pets with a row: nothing is rebuilt (the count is the only test).
	if (DataPet_.Num() == Rows.Num())
	{
		return;
	}
	// The map gets new objects even for pets it already held. A record pointer taken before the
	// rebuild is then no longer the one that lookups return, so it should be fetched again.
	DataPet_.Reset();
	for (const FPetInfoRow* Row : Rows)
	{
		UData_Pet* Pet = NewObject<UData_Pet>(this);
		Pet->SetData(Row);
		DataPet_.Add(Pet->GetID(), Pet);
	}
}

UData_Pet* UCtrl_Pet::GetEquipPet() const
{
	const UQVPlayerDataManager* D = Data();
	const int32 ID = D ? D->Pet_GetEquipID(1) : 0;
	// Id 0 means an empty slot and is not looked up. A pet equipped before Init gave it a record
	// yields null as well.
	const TObjectPtr<UData_Pet>* Found = ID != 0 ? DataPet_.Find(ID) : nullptr;
	return Found ? Found->Get() : nullptr;
}

TArray<UData_Pet*> UCtrl_Pet::GetHavePets() const
{
	TArray<UData_Pet*> Out;
	for (const auto& Pair : DataPet_)
	{
		if (Pair.Value && Pair.Value->IsHave())
		{
			Out.Add(Pair.Value.Get());
		}
	}
	return Out;
}

UData_Pet* UCtrl_Pet::ToggleEquipPet(int32 PetID)
{
	const TObjectPtr<UData_Pet>* Found = DataPet_.Find(PetID);
	// The first test catches an id that is not in the map, the second an entry whose record is
	// null.
	if (!Found || !*Found)
	{
		return nullptr;
	}
	return (*Found)->ToggleEquip() != 0 ? Found->Get() : nullptr;
}
