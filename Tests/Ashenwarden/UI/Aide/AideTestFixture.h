// The aide screens' fixture: the popups' fixture on the game's whole sample tables and string
// tables, the kit's and the aide's layouts and the soul sprites, a player whose souls, level and
// equip cost the test sets, and the aide screen opened as the main menu bar opens it.
#pragma once

#include <filesystem>

#include "Ashenwarden/UI/Popup/PopupTestFixture.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Aide/WL_Aide.h"
#include "Ashenwarden/UI/Controller/Ctrl_Soul.h"

class FAideTest : public FPopupTest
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
		for (const char* Folder : {"Tavik/Table/jsons", "Tavik/Table/DataTable", "StringTables", "StringTables_NoLocal", "UI/Kit",
				 "UI/MainMenu/Aide", "UI/MainMenu/Common/AllUpgrade", "Tavik/UI/Soul", "Tavik/UI/Pet", "Tavik/UI/Skill"})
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
		PlantContent();
		FPopupTest::SetUp();
	}
	// A fixture's own content over the copied one, before the game boots.
	virtual void PlantContent() {}

	static UQVPlayerDataManager* Player() { return UQVPlayerDataManager::Get(); }
	static FGameData& Record() { return *UClientDataManager::GetGameData(); }
	static UCtrl_Soul* Souls() { return UClientDataManager::_Instance->CtrlSoul.Get(); }
	static UData_Soul* Soul(int32 ID) { return Souls()->GetDataSoul(ID); }

	// Gives the player a soul record (kind and grade from its id).
	static void GiveSoul(int32 ID, int32 Level, int32 Count)
	{
		FSoulInfo& Info = Record().SoulInfos_.FindOrAdd(ID);
		Info.ID = ID;
		Info.Kind = ID / 100 % 10;
		Info.Grade = ID % 100;
		Info.Level = Level;
		Info.Count = Count;
	}
	// The player's level and SOUL_EQUIPCOST money: the equip budget.
	void SetBudget(int32 Level, int64 EquipCost)
	{
		Record().PlayerInfo_.Money.Level = Level;
		ASSERT_TRUE(Player()->Money_SetCount(EMoneyKind::SOUL_EQUIPCOST, QVUnitCount(EquipCost), TEXT("test")));
	}
	static int32 Mounted(int32 Kind) { return Player()->Soul_GetEquipID(1, Kind); }

	UWL_Aide* OpenAide()
	{
		UWL_Aide* Aide = Cast<UWL_Aide>(UI()->MakeDefaultWidget(UWL_Aide::ResourcePath, nullptr, 0));
		Harness.RunFrames(2);
		return Aide;
	}
};
