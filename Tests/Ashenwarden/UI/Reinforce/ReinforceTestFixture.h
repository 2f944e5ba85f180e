// The growth screens' fixture: the popups' fixture on the game's whole sample tables and string
// tables, the growth layouts and the kit's, a player whose gold the test sets, and the growth menu
// opened as the main menu opens it.
#pragma once

#include <filesystem>

#include "Ashenwarden/UI/Popup/PopupTestFixture.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Reinforce/WL_Reinforce.h"

class FReinforceTest : public FPopupTest
{
protected:
	void SetUp() override
	{
		if (!AwTest::HasGameContent())
		{
			GTEST_SKIP() << "no game content";
		}
		namespace fs = std::filesystem;
		const fs::path Root = AwTest::GameContentDir();
		for (const char* Folder : {"Tavik/Table/jsons", "Tavik/Table/DataTable", "StringTables", "UI/Kit", "UI/MainMenu/Reinforce"})
		{
			for (const fs::directory_entry& Entry : fs::directory_iterator(Root / Folder))
			{
				if (Entry.is_regular_file())
				{
					CopyContent(fs::relative(Entry.path(), Root).generic_string());
				}
			}
		}
		for (const char* Path : {"UI/MainMenu/Common/Message/WL_Explanation.json", "UI/MainMenu/Common/Message/WS_BtnExplanation.json"})
		{
			CopyContent(Path);
		}
		BeforeBoot();
		FPopupTest::SetUp();
	}

	// Content a fixture adds or changes before the game boots on it.
	virtual void BeforeBoot() {}

	static UQVPlayerDataManager* Player() { return UQVPlayerDataManager::Get(); }
	static FGameData& Record() { return *UClientDataManager::GetGameData(); }
	void SetGold(int64 Amount) { ASSERT_TRUE(Player()->Money_SetCount(EMoneyKind::GOLD, QVUnitCount(Amount), TEXT("test"))); }

	UWL_Reinforce* OpenMenu()
	{
		UWL_Reinforce* Menu = Cast<UWL_Reinforce>(UI()->MakeDefaultWidget(UWL_Reinforce::ResourcePath, nullptr, 0));
		Harness.RunFrames(2);
		return Menu;
	}
};
