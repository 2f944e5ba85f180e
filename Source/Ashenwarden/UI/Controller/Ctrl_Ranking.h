// UCtrl_Ranking and UData_Ranking: the ranking page's view records. The controller turns the
// player data's kept list of one ranking content into records, reusing the objects it made before
// (the same records serve every content; those past a shorter list are destroyed); a record
// answers its row's rank text, score text (a story stage's "chapter-step" for the stage ranking)
// and podium place. Game thread only.
#pragma once

#include "Ashenwarden/Core/QVSharedRecords.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

class UData_Ranking : public UObject
{
	AW_CLASS(UData_Ranking, UObject)

public:
	void SetRankInfo(const FRankInfo& RankInfo, ERankContent RankContent)
	{
		RankInfo_ = RankInfo;
		RankContent_ = RankContent;
	}
	const FRankInfo& GetRankInfo() const { return RankInfo_; }
	ERankContent GetRankContent() const { return RankContent_; }
	// The rank in the culture's digits; "OutSideRanking" for a rank of 0 or less.
	FText GetRaking_Text() const;
	// The score in the view type; for the stage ranking the stage as chapter and step (empty for an
	// id below 1 or a chapter of 1000 or more).
	FText GetScore_Text(ENumberViewType ViewType) const;
	// First, second and third place; None for any other rank.
	ERankingBase GetRankingEnum() const;

private:
	FRankInfo RankInfo_;
	ERankContent RankContent_ = ERankContent::None;
};

class UCtrl_Ranking : public UObject
{
	AW_CLASS(UCtrl_Ranking, UObject)

public:
	void Init() {}
	// The records of the content's kept list, in its order (a copy of the array). Asked again for
	// the same content, the records are handed out as they are while they still match the kept
	// list; a list the server has replaced since is read again.
	TArray<UData_Ranking*> GetRankingList(ERankContent Content);

	TArray<TObjectPtr<UData_Ranking>> DataRankingList;
	ERankContent LastSelectRankContent = ERankContent::None;

private:
	TArray<UData_Ranking*> Copy() const;
	bool Matches(const TArray<FRankInfo>& List) const;
	// Destroys the records from the index on and cuts the list there.
	void DropRecordsFrom(int32 Kept);
};
