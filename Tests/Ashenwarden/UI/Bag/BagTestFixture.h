// The bag screens' fixture: the UI fixture with the bag's layouts, the kit, the game's equipment
// and item tables and content locks of its own (runes at stage 501, artifacts 1001, treasures 2001,
// gloves 3001, belts 5001, crafting at level 50, weapon awakening at stage 301), the player's record
// loaded, and a tap that goes through the viewport's hit test like a finger.
#pragma once

#include "Ashenwarden/UI/UITestFixture.h"

#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Bag/WL_Bag.h"
#include "Ashenwarden/UI/UICommonDef.h"

class FBagTest : public FUITest
{
protected:
	void SetUp() override
	{
		if (!AwTest::HasGameContent())
		{
			GTEST_SKIP() << "no game content";
		}
		for (const char* Folder : {"UI/Kit", "UI/MainMenu/Bag", "UI/MainMenu/Common/AllUpgrade"})
		{
			for (const auto& Entry : std::filesystem::directory_iterator(AwTest::GameContentDir() / Folder))
			{
				CopyContent(std::string(Folder) + "/" + Entry.path().filename().string());
			}
		}
		for (const char* Path : {"UI/MainMenu/Common/Message/WS_BtnExplanation.json", "UI/Common/WS_BefoNextButton.json", "Tavik/Table/jsons/UpgradeCost.json", "Tavik/Table/jsons/TreasuresInfo.json", "Tavik/Table/jsons/RunesInfo.json",
				 "Tavik/Table/DataTable/DT_StandardGrade.json",
				 "StringTables/LongStrings.csv", 
				 "Tavik/Table/jsons/WeaponsInfo.json", "Tavik/Table/jsons/AccessoriesInfo.json", "Tavik/Table/jsons/GlovesInfo.json",
				 "Tavik/Table/jsons/BeltsInfo.json", "Tavik/Table/jsons/ArmorsInfo.json", "Tavik/Table/jsons/Items.json",
				 "Tavik/Table/jsons/Expendable.json", "StringTables/ItemNameStrings.csv", "StringTables/StatStrings.csv",
				 "StringTables_NoLocal/FormatStrings.csv", "Localization/ko/StringTables/ShortStrings.csv"})
		{
			CopyContent(Path);
		}
		Harness.WriteFile("Content/Tavik/Table/jsons/OpenContents.json", R"({"Class": "ContentsControlTable", "Rows": [
			{"nID": 1, "szOpenContentType": "Rune", "szSubCategoryName": "", "szOpenContent_LimitType": "OccupationStageID", "szLimitType_Sub": "", "nLimitValue": 501, "szOverrideStringKey": "", "Contents_NotOpen": ""},
			{"nID": 2, "szOpenContentType": "Artifact", "szSubCategoryName": "", "szOpenContent_LimitType": "OccupationStageID", "szLimitType_Sub": "", "nLimitValue": 1001, "szOverrideStringKey": "", "Contents_NotOpen": ""},
			{"nID": 3, "szOpenContentType": "Treasure", "szSubCategoryName": "", "szOpenContent_LimitType": "OccupationStageID", "szLimitType_Sub": "", "nLimitValue": 2001, "szOverrideStringKey": "", "Contents_NotOpen": ""},
			{"nID": 4, "szOpenContentType": "Making", "szSubCategoryName": "", "szOpenContent_LimitType": "PlayerLevel", "szLimitType_Sub": "", "nLimitValue": 50, "szOverrideStringKey": "", "Contents_NotOpen": ""},
			{"nID": 5, "szOpenContentType": "EquipEnable", "szSubCategoryName": "Glove", "szOpenContent_LimitType": "OccupationStageID", "szLimitType_Sub": "", "nLimitValue": 3001, "szOverrideStringKey": "", "Contents_NotOpen": ""},
			{"nID": 6, "szOpenContentType": "EquipEnable", "szSubCategoryName": "Belt", "szOpenContent_LimitType": "OccupationStageID", "szLimitType_Sub": "", "nLimitValue": 5001, "szOverrideStringKey": "", "Contents_NotOpen": ""},
			{"nID": 7, "szOpenContentType": "EquipAwake", "szSubCategoryName": "Weapon", "szOpenContent_LimitType": "OccupationStageID", "szLimitType_Sub": "", "nLimitValue": 301, "szOverrideStringKey": "", "Contents_NotOpen": ""}
		]})");
		FUITest::SetUp();
		if (UClientDataManager* Client = UClientDataManager::_Instance.Get())
		{
			Client->LoadPlayerInfo();
		}
	}

	static FGameData& Record() { return *UClientDataManager::GetGameData(); }
	static UQVPlayerDataManager& PlayerData() { return *UQVPlayerDataManager::Get(); }
	static UClientDataManager& Client() { return *UClientDataManager::_Instance.Get(); }
	static void SetStage(int32 Stage) { Record().ContentInfo_.OccupationStageID = Stage; }
	static void SetLevel(int32 Level) { Record().PlayerInfo_.Money.Level = Level; }

	// The bag as the menu bar opens it (no opener), once its slide has ended.
	UWL_Bag* OpenBag()
	{
		UWL_Bag* Bag = Cast<UWL_Bag>(UI()->MakeDefaultWidget(UWL_Bag::GetResourcePath(), nullptr, 0));
		Harness.AdvanceSeconds(0.25);
		return Bag;
	}

	// A finger down and up on the widget's centre, then a frame; what the finger hit.
	std::string Tap(const UWidget* Widget)
	{
		Harness.RunFrames(1);
		const FGeometry& Geometry = Widget->GetCachedGeometry();
		const FVector2D Centre = Geometry.LocalToAbsolute(Geometry.GetLocalSize() * 0.5);
		FWidgetViewport::Get().PressAt(Centre);
		const FString What = FWidgetViewport::Get().ReleaseAt(Centre).What;
		Harness.RunFrames(1);
		return std::string(*What);
	}

	static bool Shown(const UWidget* Widget) { return Widget && Widget->IsVisible(); }
};
