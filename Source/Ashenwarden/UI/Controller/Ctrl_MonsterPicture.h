// UCtrl_MonsterPicture and UData_Monster: the picture book's monster page. The controller keeps one
// record per DT_MonsterInfo row in the table's order and steps through them without wrapping
// around; a record turns its row into the detail's texts, with health and gold read once from the
// row's unit notation and shown again in it. Game thread only.
#pragma once

#include "Ashenwarden/Core/QVUnitInt.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

struct FMonsterInfoDTRow;

class UData_Monster : public UObject
{
	AW_CLASS(UData_Monster, UObject)

public:
	// The monster's row (not owned); the screens read its image.
	const FMonsterInfoDTRow* MonsterRow_ = nullptr;
	QVUnitInt HP_;
	QVUnitInt Gold_;

	// Binds the row and reads its health and gold; a null row keeps both values.
	UData_Monster* SetData(const FMonsterInfoDTRow* Row);

	FText GetFTextName() const;
	FText GetFTextAttack() const;
	FText GetFTextHP() const;
	FText GetFTextExp() const;
	FText GetFTextGold() const;
	FText GetFTextBooty() const;
	FText GetFTextAbrasive() const;
	FText GetFTextSoulStone() const;
	FText GetFTextEquip1() const;
	FText GetFTextEquip2() const;
};

class UCtrl_MonsterPicture : public UObject
{
	AW_CLASS(UCtrl_MonsterPicture, UObject)

public:
	TArray<TObjectPtr<UData_Monster>> ArrayMonster;

	void AddMonster(UData_Monster* Record) { ArrayMonster.Add(Record); }
	// The entry after (before) the first occurrence of the record; null at the ends, for null and
	// for a record not in the list.
	UData_Monster* GetNextMonster(const UData_Monster* Record) const;
	UData_Monster* GetBefoMonster(const UData_Monster* Record) const;

private:
	int32 IndexOf(const UData_Monster* Record) const;
};
