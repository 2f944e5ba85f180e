/*
 * Stores one text row per quest kind and resolves its two explanations through string tables. Rows
 * carry only the key, so the text is looked up when asked for.
 */
#include "Ashenwarden/Table/GuideQuestsTextInfoTable.h"

FText FGuideQuestTextInfoRow::GetExp1() const
{
	// The key is nID in plain decimal, so 12 looks up "12"; FindOrLoad may load the string table
	// asset during the call.
	return FText::FromStringTable(FName(Exp1StringTableId()), FString::Printf(TEXT("%d"), nID), EStringTableLoadingPolicy::FindOrLoad);
}

FText FGuideQuestTextInfoRow::GetExp2() const
{
	return FText::FromStringTable(FName(Exp2StringTableId()), FString::Printf(TEXT("%d"), nID), EStringTableLoadingPolicy::FindOrLoad);
}

void UGuideQuestsTextInfoTable::InitLoad()
{
	Tables_.Empty();
}

void UGuideQuestsTextInfoTable::LoadTableElement(const TSharedPtr<FJsonObject>* RowPtr)
{
	const FJsonObject* Row = RowObject(RowPtr);
	if (!Row)
	{
		return;
	}
	FGuideQuestTextInfoRow NewRow;
	NewRow.nID = GetInt(Row, TEXT("nID"));
	NewRow.GuideQuestKind = GetEnum<EGuideQuestKind>(Row, TEXT("EGuideQuestKind"), TEXT("GuideQuestKind"));
	// The kind is the map key, so two rows of one kind collide even when their nID differs, and
	// the later one stays.
	if (Tables_.Contains(NewRow.GuideQuestKind))
	{
		ReportDuplicateKey(TEXT("GuideQuestKind"), int64(NewRow.GuideQuestKind));
	}
	Tables_.Add(NewRow.GuideQuestKind, NewRow);
}
