// What the screen benchmarks on the tests' harness share: the game's own content copied into the
// harness's scratch content (whole folders, their files only, and single files, by their paths
// under Content/), and the full sample player's equipment.
#pragma once

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Support/QVGameTestHarness.h"
#include "Support/SourceTree.h"

namespace AwBench
{
	inline void CopyGameContent(FQVGameTestHarness& Harness, std::initializer_list<const char*> Folders, std::initializer_list<const char*> Files = {})
	{
		const std::filesystem::path Root = AwTest::GameContentDir();
		auto Copy = [&Harness, &Root](const std::string& Relative)
		{
			std::ifstream In(Root / Relative, std::ios::binary);
			std::stringstream Text;
			Text << In.rdbuf();
			Harness.WriteFile("Content/" + Relative, Text.str());
		};
		for (const char* Folder : Folders)
		{
			std::error_code Missing;
			for (const auto& Entry : std::filesystem::directory_iterator(Root / Folder, Missing))
			{
				if (Entry.is_regular_file())
				{
					Copy(std::string(Folder) + "/" + Entry.path().filename().string());
				}
			}
		}
		for (const char* File : Files)
		{
			Copy(File);
		}
	}

	// Three copies of each of the 31 records of the weapon, accessory, glove, belt and class families.
	inline void HoldEveryEquipment(UQVPlayerDataManager& Data)
	{
		const struct
		{
			EEquipType Type;
			int32 First;
		} Families[] = {{EEquipType::Weapon, 1001}, {EEquipType::Accessory, 11001}, {EEquipType::Glove, 12001}, {EEquipType::Belt, 13001},
			{EEquipType::Class, 7001}};
		for (const auto& Family : Families)
		{
			for (int32 i = 0; i < 31; ++i)
			{
				Data.Common_SetCount(Family.Type, Family.First + i, 3);
			}
		}
	}
}
