// Rows of the battle DataTables that the table manager's own lookups read: the sounds of DT_Sounds
// and the grade colours of DT_StandardGrade. The other battle DataTable rows join them here.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/DataTable.h"
#include "Engine/Framework/Sound.h"
#include "Engine/Object/Reflection.h"

// A sound by name. The row's "Sound" column is the sound asset's object path.
struct FSoundDTRow
{
	FName SoundName;
	USoundBase* Sound = nullptr;

	AW_REFLECT(SoundName)
};
AW_DATATABLE_ROW(FSoundDTRow)

// The colour of a grade; rows are named by the grade number in decimal. "BaseColor" is an object
// with "R", "G", "B" and "A".
struct FGradeDTRow
{
	FLinearColor BaseColor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
	// Grades whose colour row is missing show white.
	static const FGradeDTRow& White();

	// The colour is read by the row's own reader (a colour has no reflected fields).
	template <typename FVisitor>
	void VisitFields(FVisitor&)
	{
	}
};
AW_DATATABLE_ROW(FGradeDTRow)

namespace AwBattleDataTableRows
{
	// Installs the readers of the rows' asset and colour columns and the check of the character
	// rows' enumeration keys; the table manager calls it before it loads the DataTables.
	void RegisterReaders();
	// The sound of an object path, made once per path ("/Game/Tavik/Sound/UI_BtnClick.UI_BtnClick").
	// Null for an empty path or one outside "/Game/".
	USoundBase* FindOrCreateSound(const FString& ObjectPath);
}
