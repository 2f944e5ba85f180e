// The battle content menu's fixture: the booted game on the sample tables the menu reads (stages,
// characters, items, monies, raid portals), the menu's and the kit's layouts, the controllers built,
// and the stage services seen through a recorder that keeps every stage move asked for (and answers
// the rest as the stage manager does).
#pragma once

#include "Ashenwarden/UI/UITestFixture.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Battle/WL_Battle.h"
#include "Ashenwarden/UI/Battle/WS_BattleDungeon.h"
#include "Ashenwarden/UI/Battle/WL_DungeonSweepPopup.h"
#include "Ashenwarden/UI/Battle/WS_BattleRaid.h"
#include "Ashenwarden/UI/Battle/WS_BattleStory.h"
#include "Ashenwarden/UI/UICommonDef.h"

// Boots the game for the battle UI tests and puts a recorder between the UI and the stage manager.
// Content files are copied first, then the base set-up runs, and only then does the recorder take
// over the stage services until TearDown. Tests write progress and tickets straight into the live
// player data, open the menu and read the asked-for stages from the recorder's list. Its queries
// go on to the real manager, while a stage change ends in the list.
class FStageMoveRecorder : public IQVBattleStageServices
{
public:
	TArray<int32> Moves;

	const FStageRow* GetOfflineStageRow() const override { return Real() ? Real()->GetOfflineStageRow() : nullptr; }
	EBattleKind GetBattleKind(int32 StageID) const override { return Real() ? Real()->GetBattleKind(StageID) : EBattleKind::None; }
	bool SetStage(int32 StageID, bool bForce) override
	{
		// Nothing is forwarded and bForce is ignored, so the real stage stays put while the caller
		// is told the move succeeded.
		Moves.Add(StageID);
		return true;
	}

private:
	static const UBattleStageManager* Real() { return UBattleStageManager::_Instance.Get(); }
};

class FBattleMenuTest : public FUITest
{
protected:
	void SetUp() override
	{
		if (!AwTest::HasGameContent())
		{
			GTEST_SKIP() << "no game content";
		}
		for (const char* Path : {"Tavik/Table/jsons/Stages.json", "Tavik/Table/jsons/Characters.json", "Tavik/Table/jsons/Items.json",
				 "Tavik/Table/jsons/Monies.json", "Tavik/Table/jsons/RaidPortals.json", "StringTables/CharacterNameStrings.csv",
				 "StringTables/ItemNameStrings.csv", "UI/Kit/WS_BtnTab.json", "UI/Kit/WS_CoinCount.json", "UI/Kit/WS_IconCoin.json",
				 "UI/MainMenu/Common/Message/WS_BtnExplanation.json", "UI/MainMenu/Battle/WL_Battle.json",
				 "UI/MainMenu/Battle/WS_BattleTitle.json", "UI/MainMenu/Battle/WS_BattleStory.json", "UI/MainMenu/Battle/WS_StoryStage.json",
				 "UI/MainMenu/Battle/WS_StoryChapter.json", "UI/MainMenu/Battle/WS_BattleRaid.json", "UI/MainMenu/Battle/WS_BattleDungeon.json",
				 "UI/MainMenu/Battle/WS_WorldMap.json", "UI/MainMenu/Battle/WS_RaidChapter.json", "UI/MainMenu/Battle/WS_RaidStage.json",
				 "UI/MainMenu/Battle/WS_RewardBox.json", "UI/Kit/WS_BtnTypeA.json", "UI/Kit/WS_BtnTypeB.json", "UI/Common/WS_RewardItem.json",
				 "UI/MainMenu/Common/Message/WL_BossSkillSet.json", "UI/MainMenu/Popup/WL_DungeonSweepPopup.json",
				 "UI/MainMenu/Battle/WS_WorldMapDungeon.json", "UI/MainMenu/Battle/WS_DungeonBtn.json", "UI/MainMenu/Battle/WS_BattleGold.json",
				 "UI/Kit/WS_IconIndicate.json", "UI/Kit/WS_IconGrade.json", "UI/Kit/WS_IconStar.json", "StringTables_NoLocal/FormatStrings.csv", "UI/MainMenu/Battle/WS_BattleDefence.json", "UI/MainMenu/Battle/WS_BattleWorld.json", "UI/MainMenu/Battle/WS_BattleTreasure.json",
				 "UI/MainMenu/Battle/WS_BattleAwaken.json", "UI/MainMenu/Battle/WS_BattlePVP.json", "UI/MainMenu/Battle/WS_ContinuousPvp.json"})
		{
			CopyContent(Path);
		}
		// The base set-up comes after the copying, so the tables and layouts are in place when it
		// runs.
		FUITest::SetUp();
		// A skip or fatal failure inside the base set-up only returns from that function, so it
		// must be tested before the instances below are used.
		if (IsSkipped() || HasFatalFailure())
		{
			return;
		}
		UClientDataManager::_Instance->LoadPlayerInfo();
		StageScope.emplace(Stages);
		// The tab cursor is static and outlives a menu, so a tab left by an earlier test would
		// otherwise decide which page opens first.
		UUICommonDef::SetTapCursor(EMainMenuName::Battle, 0);
	}

	void TearDown() override
	{
		UUICommonDef::SetTapCursor(EMainMenuName::Battle, 0);
		// Gives the stage services back before the base class tears the game down.
		StageScope.reset();
		FUITest::TearDown();
	}

	static FGameData& Record() { return *UClientDataManager::GetGameData(); }
	static void SetTickets(EMoneyKind Kind, int64 Count)
	{
		// A failing ASSERT leaves only this helper; the calling test runs on, marked as failed.
		ASSERT_TRUE(UQVPlayerDataManager::Get()->Money_SetCount(Kind, QVUnitCount(Count), TEXT("test")));
	}
	static void Progress(int32 LastPlayed, int32 Occupied)
	{
		// Only the record changes; a page already open needs its UpdateData to show it.
		Record().ContentInfo_.LastPlayStageID = LastPlayed;
		Record().ContentInfo_.OccupationStageID = Occupied;
	}

	UWL_Battle* OpenMenu()
	{
		// The result is null when the widget is not a UWL_Battle, so callers check it before use.
		UWL_Battle* Menu = Cast<UWL_Battle>(UI()->MakeDefaultWidget(UWL_Battle::GetResourcePath(), nullptr, 0));
		Harness.RunFrames(1);
		return Menu;
	}

	// Runs frames until the slide has ended (a little over its 0.2 s).
	void FinishSlides() { Harness.AdvanceSeconds(0.3); }

	// Declared before StageScope, so it is destroyed after the scope that refers to it.
	FStageMoveRecorder Stages;
	std::optional<TScopedQVServices<IQVBattleStageServices>> StageScope;
};
