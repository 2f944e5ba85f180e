// UCtrl_Costume and UData_Costume: the costumes' controller and view records. One record per row of
// the costume DataTable, filed by kind (weapon, hair, dress, accessories) in table order, with the
// worn record of each kind. Built once by the client data manager's set-up; the worn flags show the
// worn costume of that moment. Game thread only.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

struct FCostumeInfoDTRow;

class UData_Costume : public UObject
{
	AW_CLASS(UData_Costume, UObject)

public:
	UData_Costume* SetData(const FCostumeInfoDTRow* Row, int32 HaveState, bool bEquip);
	const FCostumeInfoDTRow* GetRow() const { return CostumeRow_; }
	// The row's costume id; 0 without a row.
	int32 GetID() const;
	// The row's kind (its low byte); None without a row.
	ECostumeKind GetCostumeKind() const;
	void SetEquip(bool bEquip) { bEquip_ = bEquip; }
	bool IsEquip() const { return bEquip_; }
	// 1 when the player's record holds the costume, else 0.
	int32 GetHaveState() const { return HaveState_; }

private:
	const FCostumeInfoDTRow* CostumeRow_ = nullptr;
	int32 HaveState_ = 0;
	bool bEquip_ = false;
};

class UCtrl_Costume : public UObject
{
	AW_CLASS(UCtrl_Costume, UObject)

public:
	TArray<TObjectPtr<UData_Costume>> cosWeapon;
	TArray<TObjectPtr<UData_Costume>> cosHair;
	TArray<TObjectPtr<UData_Costume>> cosDress;
	TArray<TObjectPtr<UData_Costume>> cosAccessories;
	// The worn record per kind, indexed by the kind (None .. Accessories); null where none is worn.
	TArray<TObjectPtr<UData_Costume>> equipCostume;
	TObjectPtr<UData_Costume> selectedCostume;

	// Files the record under its kind; a record of no wearable kind (or null) is not filed.
	void AddCostume(UData_Costume* Costume);
	// The first record of the id, searching weapon, hair, dress, then accessories; null for none.
	UData_Costume* GetDataCostume(int32 CostumeID) const;
	// Clears the worn flag of every record of the kind; nothing for a kind that is not wearable.
	void ResetEquipCostume(ECostumeKind Kind);
	// Marks the worn hair and dress records from the player data.
	void Init();

	// The array of a wearable kind; null for any other.
	const TArray<TObjectPtr<UData_Costume>>* GetKindArray(ECostumeKind Kind) const;

private:
	TArray<TObjectPtr<UData_Costume>>* KindArray(ECostumeKind Kind);
};
