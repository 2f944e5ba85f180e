/*
 * Files costume records into one array per wearable kind and tracks which record of a kind is
 * worn. Records must be added before Init, which clears the worn state and then marks the costumes
 * named by the player data. The worn state is held twice, as a flag on the record and as an entry
 * in equipCostume, and Init sets both together.
 */
#include "Ashenwarden/UI/Controller/Ctrl_Costume.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"

// ---- UData_Costume -----------------------------------------------------------------------------

UData_Costume* UData_Costume::SetData(const FCostumeInfoDTRow* Row, int32 HaveState, bool bEquip)
{
	CostumeRow_ = Row;
	HaveState_ = HaveState;
	bEquip_ = bEquip;
	return this;
}

int32 UData_Costume::GetID() const
{
	return CostumeRow_ ? CostumeRow_->CostumeID : 0;
}

ECostumeKind UData_Costume::GetCostumeKind() const
{
	// Only the low byte names the kind, so a stored 0x0102 reads as kind 2.
	return CostumeRow_ ? ECostumeKind(uint8(CostumeRow_->CostumeKind & 0xFF)) : ECostumeKind::None;
}

// ---- UCtrl_Costume -----------------------------------------------------------------------------

TArray<TObjectPtr<UData_Costume>>* UCtrl_Costume::KindArray(ECostumeKind Kind)
{
	// Reuses the const lookup so that the kinds are mapped in one switch. Dropping const is sound
	// because this method runs on a non-const controller.
	return const_cast<TArray<TObjectPtr<UData_Costume>>*>(GetKindArray(Kind));
}

const TArray<TObjectPtr<UData_Costume>>* UCtrl_Costume::GetKindArray(ECostumeKind Kind) const
{
	switch (Kind)
	{
	case ECostumeKind::Weapon: return &cosWeapon;
	case ECostumeKind::Hair: return &cosHair;
	case ECostumeKind::Dress: return &cosDress;
	case ECostumeKind::Accessories: return &cosAccessories;
	default: return nullptr;
	}
}

void UCtrl_Costume::AddCostume(UData_Costume* Costume)
{
	// A null costume and a kind without an array both end as a null Kind here, so one test covers
	// them.
	if (TArray<TObjectPtr<UData_Costume>>* Kind = Costume ? KindArray(Costume->GetCostumeKind()) : nullptr)
	{
		Kind->Add(Costume);
	}
}

UData_Costume* UCtrl_Costume::GetDataCostume(int32 CostumeID) const
{
	for (const TArray<TObjectPtr<UData_Costume>>* Kind : {&cosWeapon, &cosHair, &cosDress, &cosAccessories})
	{
		for (const TObjectPtr<UData_Costume>& Costume : *Kind)
		{
			if (Costume && Costume->GetID() == CostumeID)
			{
				return Costume.Get();
			}
		}
	}
	return nullptr;
}

void UCtrl_Costume::ResetEquipCostume(ECostumeKind Kind)
{
	if (TArray<TObjectPtr<UData_Costume>>* Records = KindArray(Kind))
	{
		for (const TObjectPtr<UData_Costume>& Costume : *Records)
		{
			if (Costume)
			{
				Costume->SetEquip(false);
			}
		}
	}
}

void UCtrl_Costume::Init()
{
	equipCostume.Reset();
	// One entry for each kind value, None included, so that a kind can be used directly as the
	// index below.
	equipCostume.SetNum(int32(ECostumeKind::MaxCount));
	selectedCostume = nullptr;
	for (ECostumeKind Kind : {ECostumeKind::Weapon, ECostumeKind::Hair, ECostumeKind::Dress, ECostumeKind::Accessories})
	{
		ResetEquipCostume(Kind);
	}
	const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	// Without player data the flags stay cleared and all worn entries stay null.
	if (!Data)
	{
		return;
	}
	// Weapon and accessories are cleared above but not looked up, so their entries stay null after
	// Init.
	for (ECostumeKind Worn : {ECostumeKind::Hair, ECostumeKind::Dress})
	{
		UData_Costume* Costume = GetDataCostume(Data->Costume_GetID(Worn));
		if (Costume && GetKindArray(Costume->GetCostumeKind()))
		{
			// The record's own kind decides the entry, not the kind asked for. Clearing that kind
			// first leaves one flagged record in it.
			ResetEquipCostume(Costume->GetCostumeKind());
			Costume->SetEquip(true);
			equipCostume[int32(Costume->GetCostumeKind())] = Costume;
		}
	}
}
