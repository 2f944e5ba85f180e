// The two design-set colour assets: colours (and images) per grade number and per podium place,
// which designers change without code. The UI manager loads both once and answers every lookup
// from them.
//
// Each asset is a JSON object file (Content/Tavik/UMG/DesignSet/DDA_GradeColor.json):
//
//     { "Class": "GradeColorAsset",
//       "DefaultImgaeColor_": {"R": 1, "G": 1, "B": 1, "A": 1},
//       "DefaultTextColor_": {"R": 1, "G": 1, "B": 1},
//       "ImageColor_": {"3": {"R": 0.2, "G": 0.5, "B": 1}},
//       "TextColor_": {"3": {"R": 0.2, "G": 0.5, "B": 1}},
//       "GradeTexture_": {"3": "/Game/Tavik/UI/Grade/T_Grade3.T_Grade3"} }
//
// A colour is an object of finite numbers R, G and B (A is 1 when left out). Map keys are grade
// numbers in decimal, or podium places by name ("E1st") or number (0 to 3). The reader is strict:
// an unknown member, a colour that is not one, a key that is not one or an image that is not a path
// text is reported with the asset's path and the field, and left out, so that its lookup answers the
// default colour, which stays opaque white unless the asset sets it. The misspelled
// "DefaultImgaeColor_" is the member's name in the saved assets.
#pragma once

#include "Ashenwarden/UI/UITypes.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/DataAsset.h"
#include "Engine/Framework/SoftObjectPtr.h"

class UGradeColorAsset : public UPrimaryDataAsset, public IJsonAssetReader
{
	AW_CLASS(UGradeColorAsset, UPrimaryDataAsset)

public:
	// The entry of TextColor_, else DefaultTextColor_.
	FLinearColor GetTextColor(int32 Grade) const;

	// The grade text colour of an asset held as a plain object: white for null or another class.
	static FLinearColor TextColorOf(const UObject* Asset, int32 Grade);

	void ReadAssetJson(const FJsonObject& Json, const FString& AssetPath, TArray<FString>& OutProblems) override;

	// Kept for the asset's editors; no code reads the image colours or images.
	FLinearColor DefaultImgaeColor_ = FLinearColor(1.f, 1.f, 1.f, 1.f);
	FLinearColor DefaultTextColor_ = FLinearColor(1.f, 1.f, 1.f, 1.f);
	TMap<int32, FLinearColor> ImageColor_;
	TMap<int32, FLinearColor> TextColor_;
	TMap<int32, TSoftObjectPtr<UObject>> GradeTexture_;
};

class URankingColorAsset : public UPrimaryDataAsset, public IJsonAssetReader
{
	AW_CLASS(URankingColorAsset, UPrimaryDataAsset)

public:
	FLinearColor GetTextColor(ERankingBase Ranking) const;
	FLinearColor GetImageColor(ERankingBase Ranking) const;
	// A copy of the stored reference (not loaded); empty for a place without an entry.
	TSoftObjectPtr<UObject> GetRankingImageAsset(ERankingBase Ranking) const;

	// The same of an asset held as a plain object: white, or the empty reference, for null or
	// another class.
	static FLinearColor TextColorOf(const UObject* Asset, ERankingBase Ranking);
	static FLinearColor ImageColorOf(const UObject* Asset, ERankingBase Ranking);
	static TSoftObjectPtr<UObject> ImageAssetOf(const UObject* Asset, ERankingBase Ranking);

	void ReadAssetJson(const FJsonObject& Json, const FString& AssetPath, TArray<FString>& OutProblems) override;

	FLinearColor DefaultImgaeColor_ = FLinearColor(1.f, 1.f, 1.f, 1.f);
	FLinearColor DefaultTextColor_ = FLinearColor(1.f, 1.f, 1.f, 1.f);
	TMap<ERankingBase, FLinearColor> ImageColor_;
	TMap<ERankingBase, FLinearColor> TextColor_;
	TMap<ERankingBase, TSoftObjectPtr<UObject>> RankingTexture_;
};
