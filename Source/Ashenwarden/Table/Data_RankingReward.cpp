/*
 * Flattens one ranking row into display fields, with its cut and required score formatted into
 * menu texts up front.
 */
#include "Ashenwarden/Table/Data_RankingReward.h"

#include "Ashenwarden/Core/QVDefine.h"
#include "Ashenwarden/Table/RankingTables.h"

void UData_RankingReward::SetRanking(ERankContent Content, int32 Rank, const FRankingRow* Row)
{
	RankContent_ = Content;
	Rank_ = Rank;
	// Without a row only the content and rank change; the other fields keep the values they had.
	if (!Row)
	{
		return;
	}
	TextName_ = FText::FromStringTable(StringTable_Menu, Row->TextName.ToString());
	RankLevel_ = Row->Level;
	RankedWithin_ = FText::Format(FText::FromStringTable(StringTable_Menu, TEXT("RankedWithin")), Row->RankingCut);
	RequiredBattlePoint_ = FText::Format(FText::FromStringTable(StringTable_Menu, TEXT("RequiredBattlePoint")), Row->RequiredScore);
	Sprite_ = Row->Sprite;
	RewardItems_ = Row->RewardItems;
}
