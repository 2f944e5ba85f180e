// UData_RankingReward: the view record of one ranking reward tier (its name, level, rank band,
// required score, rewards and image), filled from a ranking row.
#pragma once

#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/PaperSprite.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

struct FRankingRow;

class UData_RankingReward : public UObject
{
	AW_CLASS(UData_RankingReward, UObject)

public:
	// Sets the content and the rank; with a row also the texts (from the menu strings), the level,
	// the image and a copy of the rewards.
	void SetRanking(ERankContent Content, int32 Rank, const FRankingRow* Row);

	ERankContent GetRankContent() const { return RankContent_; }
	const FText& GetTextName() const { return TextName_; }
	// The tier's level as a number; empty below level 1.
	FText GetTextLevel() const { return RankLevel_ < 1 ? FText::GetEmpty() : FText::AsNumber(RankLevel_); }
	const FText& GetTextRankedWithin() const { return RankedWithin_; }
	const FText& GetTextRequiredBattlePoint() const { return RequiredBattlePoint_; }
	// The tier's image, not loaded.
	TSoftObjectPtr<UPaperSprite> GetPaperSprite() const { return TSoftObjectPtr<UPaperSprite>(FSoftObjectPath(Sprite_)); }
	const TArray<FItemCount>& GetRewardItems() const { return RewardItems_; }

	int32 Rank_ = 0;
	ERankContent RankContent_ = ERankContent::None;
	FText TextName_;
	int32 RankLevel_ = 0;
	FText RankedWithin_;
	FText RequiredBattlePoint_;
	TArray<FItemCount> RewardItems_;
	// The tier's image: the sprite's object path.
	FString Sprite_;
};
