// Fuzzes reading the design-set colour assets: any bytes as the file of a grade and of a ranking
// colour asset, read by the asset loader. What loads answers every lookup (grades around the
// stored keys and the edges of int32, every place and a value beyond them); nothing may crash, and
// no lookup may answer a colour that was not stored or a default.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "Ashenwarden/UI/ColorAssets.h"
#include "FuzzScratchContent.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/SoftObjectPtr.h"

namespace
{
	const AwFuzz::FScratchContent& Content()
	{
		static const AwFuzz::FScratchContent Scratch("aw_fuzz_colorassets_");
		return Scratch;
	}

	bool Setup()
	{
		Content();
		return true;
	}

	void CheckFinite(const FLinearColor& C)
	{
		if (!std::isfinite(C.R) || !std::isfinite(C.G) || !std::isfinite(C.B) || !std::isfinite(C.A))
		{
			std::abort();
		}
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	static const bool bReady = Setup();
	(void)bReady;
	AwObjectAssets::UnloadAll();
	FObjectSystem::CollectGarbage();
	Content().Write("Fuzz/DDA_Grade.json", Data, Size);
	Content().Write("Fuzz/DDA_Ranking.json", Data, Size);

	UObject* Grades = StaticLoadObject(UObject::StaticClass(), TEXT("/Game/Fuzz/DDA_Grade.DDA_Grade"));
	if (const UGradeColorAsset* Asset = Cast<UGradeColorAsset>(Grades))
	{
		for (const auto& Entry : Asset->TextColor_)
		{
			CheckFinite(Entry.Value);
			if (Asset->GetTextColor(Entry.Key) != Entry.Value)
			{
				std::abort();
			}
		}
		for (int32 Grade : {std::numeric_limits<int32>::min(), -1, 0, 1, 7, 8, std::numeric_limits<int32>::max()})
		{
			const FLinearColor C = UGradeColorAsset::TextColorOf(Grades, Grade);
			CheckFinite(C);
			if (!Asset->TextColor_.Contains(Grade) && C != Asset->DefaultTextColor_)
			{
				std::abort();
			}
		}
		CheckFinite(Asset->DefaultImgaeColor_);
	}
	UObject* Ranks = StaticLoadObject(UObject::StaticClass(), TEXT("/Game/Fuzz/DDA_Ranking.DDA_Ranking"));
	if (const URankingColorAsset* Asset = Cast<URankingColorAsset>(Ranks))
	{
		for (uint8 Place = 0; Place <= 4; ++Place)
		{
			const ERankingBase Key = ERankingBase(Place);
			CheckFinite(URankingColorAsset::TextColorOf(Ranks, Key));
			CheckFinite(URankingColorAsset::ImageColorOf(Ranks, Key));
			(void)URankingColorAsset::ImageAssetOf(Ranks, Key).ToString();
			if (Place > 3 && (Asset->TextColor_.Contains(Key) || Asset->ImageColor_.Contains(Key) || Asset->RankingTexture_.Contains(Key)))
			{
				std::abort();
			}
		}
	}
	AwObjectAssets::UnloadAll();
	FObjectSystem::CollectGarbage();
	return 0;
}
