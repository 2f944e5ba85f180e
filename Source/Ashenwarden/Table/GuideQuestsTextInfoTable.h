// The guide quest text table: the description texts of each quest kind.
#pragma once

#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Core/TableDefs.h"

struct FGuideQuestTextInfoRow : public FRowBase
{
	// The key of the texts in the two guide quest text string tables.
	int32 nID = 0;
	EGuideQuestKind GuideQuestKind = EGuideQuestKind::None;

	static const TCHAR* Exp1StringTableId() { return TEXT("/Game/StringTables/GuideQuestTextExp1Strings.GuideQuestTextExp1Strings"); }
	static const TCHAR* Exp2StringTableId() { return TEXT("/Game/StringTables/GuideQuestTextExp2Strings.GuideQuestTextExp2Strings"); }

	// The first and the second explanation: the entries of nID in the two string tables.
	FText GetExp1() const;
	FText GetExp2() const;
};

class UGuideQuestsTextInfoTable : public UQVTableBase
{
	AW_CLASS(UGuideQuestsTextInfoTable, UQVTableBase)

public:
	static FName GetTableName() { return FName(TEXT("GuideQuestTextInfo")); }

	// The text row of a quest kind, or null.
	virtual const FGuideQuestTextInfoRow* FindKind(EGuideQuestKind Kind) const { return Tables_.Find(Kind); }

	void InitLoad() override;
	void LoadTableElement(const TSharedPtr<FJsonObject>* Row) override;
	int32 GetNumRows() const override { return Tables_.Num(); }

private:
	TMap<EGuideQuestKind, FGuideQuestTextInfoRow> Tables_;
};
