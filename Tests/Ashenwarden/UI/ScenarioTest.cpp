// The intro scenario as a first login meets it: the "Scenario" level of the game's content makes the
// screen, Next walks the fourteen panels and the last press travels into the record's stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/UI/Scenario/ScenarioMainUI.h"
#include "Engine/Platform/AudioRecorder.h"
#include "Engine/UMG/WidgetLayout.h"
#include "Engine/UMG/WidgetViewport.h"
#include "Support/QVGameTestHarness.h"
#include "Support/SourceTree.h"

namespace
{
	// Two rows are enough to tell the cases apart: 101 leads to Battle_Test and 102 to Battle_Two.
	// Any other id, such as 98765, has no row and must fall back to 101.
	const char* StagesTable = R"({"Class": "StagesTable", "Rows": [{"nID": 101, "szName": "Story_1_1", "szLevelName": "Battle_Test", "szStageType": "StoryStage", "nNextStageID": 102, "nPreStageID": 0, "BGM": "BGM_Story02", "RequiredStage": 0, "nTimeLimit": 25, "HuntCount": 9, "nStageRank": 1, "HP": "100", "AttackDamage": "10", "MagicDamage": "8", "Armor": 5, "MagicResist": 5, "PenetrationArmor": 0, "PenetrationMagicResist": 0, "fAttackSpeed": 1.0, "fCriticalChance": 0.0, "fCriticalPower": 1.5, "nAccuracy": 10, "nDodge": 5, "Reward_GoldPerMonster": "33", "nReward_AbrasivePerMonster": 1, "Reward_ExpPerMonster": 11, "nReward_EquipID": 1, "nReward_SoulGrade": 1, "nReward_ArmorGrade": 1, "szReward_BootyItemID": 0, "szReward_ClearItems": "6001#400", "Reward_DefeatItems": "6002#50", "szMonster01": "Slime", "nSpawnChance01": 60, "nSpawnCount01": 3, "nMonsterFactor01": 100, "szMonster02": "Mushroom", "nSpawnChance02": 30, "nSpawnCount02": 4, "nMonsterFactor02": 150, "szMonster03": "ForestWolf", "nSpawnChance03": 10, "nSpawnCount03": 2, "nMonsterFactor03": 165, "szMonster04": "", "nSpawnChance04": 0, "nSpawnCount04": 0, "nMonsterFactor04": 0, "szBossName": "", "nBossHpLineCount": 0}, {"nID": 102, "szName": "Story_1_2", "szLevelName": "Battle_Two", "szStageType": "StoryStage", "nNextStageID": 103, "nPreStageID": 101, "BGM": "BGM_Story02", "RequiredStage": 101, "nTimeLimit": 25, "HuntCount": 9, "nStageRank": 2, "HP": "101", "AttackDamage": "10", "MagicDamage": "8", "Armor": 5, "MagicResist": 5, "PenetrationArmor": 0, "PenetrationMagicResist": 0, "fAttackSpeed": 1.0, "fCriticalChance": 0.0, "fCriticalPower": 1.5, "nAccuracy": 10, "nDodge": 5, "Reward_GoldPerMonster": "33", "nReward_AbrasivePerMonster": 1, "Reward_ExpPerMonster": 12, "nReward_EquipID": 1, "nReward_SoulGrade": 1, "nReward_ArmorGrade": 1, "szReward_BootyItemID": 0, "szReward_ClearItems": "6001#400", "Reward_DefeatItems": "6002#50", "szMonster01": "Mushroom", "nSpawnChance01": 60, "nSpawnCount01": 3, "nMonsterFactor01": 100, "szMonster02": "ForestWolf", "nSpawnChance02": 30, "nSpawnCount02": 4, "nMonsterFactor02": 150, "szMonster03": "Sprout", "nSpawnChance03": 10, "nSpawnCount03": 2, "nMonsterFactor03": 165, "szMonster04": "", "nSpawnChance04": 0, "nSpawnCount04": 0, "nMonsterFactor04": 0, "szBossName": "", "nBossHpLineCount": 0}]})";

	// Collects what is logged while it lives. The constructor puts it on the global log and the
	// destructor takes it off, so the log never keeps a pointer to a dead capture. Declare it
	// before the action whose messages are wanted.
	class FLogCapture : public FOutputDevice
	{
	public:
		FLogCapture() { GLog->AddOutputDevice(this); }
		~FLogCapture() override { GLog->RemoveOutputDevice(this); }
		void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			// A graver verbosity has the lower number, so this keeps warnings and errors and drops
			// ordinary log and display lines.
			if (Verbosity <= ELogVerbosity::Warning)
			{
				Lines.Add(FString(Message));
			}
		}
		bool Contains(const char* Needle) const
		{
			// The needle has to stand within a single line; text spread over two messages is not
			// found.
			for (const FString& Line : Lines)
			{
				if (Line.Contains(Needle))
				{
					return true;
				}
			}
			return false;
		}
		TArray<FString> Lines;
	};

	class FScenarioTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				// The macro returns from SetUp and the test body is not run, but TearDown still
				// is.
				GTEST_SKIP() << "no game content";
			}
			// The layouts are process-wide state, so they are reset before and after each test.
			// One test below writes a layout of its own under the same name, and neither may reach
			// the other.
			FWidgetLayouts::Reset();
			for (const char* Path : {"Maps/Scenario.json", "Tavik/Scene/Scenario/BP_ScenarioGameMode.json", "UI/Scenario/WL_Scenario.json",
					 "Tavik/Table/DataTable/DT_Sounds.json"})
			{
				// A missing file ends only the CopyContent call, and the loop goes on to the next
				// path. The failure is still fatal to the test: the body doesn't run after it.
				CopyContent(Path);
			}
			// The travel target of stage 102. It needs no actors, as the tests look only at the
			// world's name.
			Harness.AddMap(TEXT("Battle_Two"), TEXT(R"({"Actors": []})"));
		}

		void TearDown() override { FWidgetLayouts::Reset(); }

		// Starts the game, and so comes first in each test; only files that the game should find
		// are written before it. With false no stage table is written, which leaves even stage 101
		// without a row.
		bool Boot(bool bWithStages)
		{
			if (bWithStages)
			{
				Harness.WriteFile("Content/Tavik/Table/jsons/Stages.json", StagesTable);
			}
			if (!Harness.BootGame())
			{
				return false;
			}
			Harness.RunFrames(1);
			return true;
		}

		// Returns nothing because the ASSERT macros can only be used in a void function.
		void CopyContent(const std::string& Relative)
		{
			// Read as binary so that the copy has the same bytes on every platform, line ends
			// included.
			std::ifstream In(AwTest::GameContentDir() / Relative, std::ios::binary);
			ASSERT_TRUE(In.good()) << Relative;
			std::stringstream Text;
			Text << In.rdbuf();
			Harness.WriteFile("Content/" + Relative, Text.str());
		}

		// Opens the level as a first login does and answers the screen it shows.
		UScenarioMainUI* OpenScenario()
		{
			// Clears the recorder first, so that MusicSet tells only of this opening and what
			// follows it.
			FAudioRecorder::Get().Reset();
			Harness.GetQVGameInstance()->OpenLevel_Scenario();
			// Opening a level only asks for the travel; the frame carries it out and makes the
			// screen.
			Harness.RunFrames(1);
			for (const FWidgetViewport::FEntry& Entry : FWidgetViewport::Get().GetEntries())
			{
				// Cast gives null for widgets of other types, so they are passed over. If no entry
				// is a scenario screen the answer is null, which one test expects.
				if (UScenarioMainUI* Scenario = Cast<UScenarioMainUI>(Entry.Widget.Get()))
				{
					return Scenario;
				}
			}
			return nullptr;
		}

		// The music the game instance put on, in order.
		static TArray<FString> MusicSet()
		{
			TArray<FString> Names;
			// Only calls that put a sound on a component are taken, so fades and other audio calls
			// don't appear in the list.
			for (const FAudioCallRecord& Call : FAudioRecorder::Get().GetCalls(EAudioCall::ComponentSetSound))
			{
				Names.Add(Call.SoundName);
			}
			return Names;
		}

		// The panels shown (self-hit-test-invisible), by name.
		static TArray<FString> ShownPanels(const UScenarioMainUI& Scenario)
		{
			TArray<FString> Names;
			for (UOverlay* Panel : Scenario.Steps_)
			{
				if (Panel->GetVisibility() == ESlateVisibility::SelfHitTestInvisible)
				{
					Names.Add(Panel->GetName());
				}
				else
				{
					// A panel that is not shown must be Collapsed and not merely hidden, so each
					// use of this helper checks the state of all the panels and not just of those
					// it names.
					EXPECT_EQ(Panel->GetVisibility(), ESlateVisibility::Collapsed) << *Panel->GetName();
				}
			}
			return Names;
		}

		// This and Client() dereference the manager's instance without a check, so they can be
		// used only after a successful Boot.
		static FGameData& Record() { return *UClientDataManager::GetGameData(); }
		static UClientDataManager& Client() { return *UClientDataManager::_Instance.Get(); }

		// A member of the fixture, and gtest makes a new fixture for each test, so every test has
		// its own harness.
		FQVGameTestHarness Harness;
	};
}

TEST_F(FScenarioTest, TheLevelShowsTheScreenOnCut1WithItsMusic)
{
	ASSERT_TRUE(Boot(true));
	// A value other than full volume, so that a screen writing its own volume into the options
	// would show. 0.25 is exact in a float, which makes the plain comparison below sound.
	UOptionManager::_Instance->GetGameOption().BGM_Volume = 0.25f;
	UScenarioMainUI* Scenario = OpenScenario();
	ASSERT_NE(Scenario, nullptr) << "the Scenario level makes its screen";
	EXPECT_EQ(UOptionManager::_Instance->GetGameOption().BGM_Volume, 0.25f) << "full volume without touching the stored options";
	EXPECT_EQ(Harness.GetWorld()->GetName(), FString("Scenario"));
	// With the world as its outer the screen belongs to the level rather than to the game
	// instance, which outlives the travel.
	EXPECT_EQ(Scenario->GetOuter(), Harness.GetWorld()) << "the screen goes with its level";
	EXPECT_EQ(Scenario->GetScenarioModeSate(), EScenarioModeState::Cut1);
	ASSERT_EQ(Scenario->Steps_.Num(), 14) << "Story, six cuts and seven talks";
	EXPECT_EQ(ShownPanels(*Scenario), TArray<FString>({"Cut1"}));
	EXPECT_EQ(Scenario->NextButton->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_EQ(Scenario->ButtonJumpStory->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Scenario->SkipButton->GetVisibility(), ESlateVisibility::Visible) << "the skip button is the designer's";
	EXPECT_EQ(MusicSet(), TArray<FString>({"ScenarioCut"}));
}

TEST_F(FScenarioTest, ThirteenPressesOfNextTravelIntoTheRecordsStage)
{
	ASSERT_TRUE(Boot(true));
	const struct
	{
		// Record is the stage id stored before the screen opens; Stage and Level are where the
		// last press must lead.
		int32 Record;
		int32 Stage;
		const char* Level;
		const char* Why;
	} Cases[] = {
		{0, 101, "Battle_Test", "a new player's 0 becomes 101"},
		{101, 101, "Battle_Test", "the first stage"},
		{102, 102, "Battle_Two", "a returning player's stage"},
		{98765, 101, "Battle_Test", "a stage without a row becomes 101"},
	};
	// The screen opens on Cut1, so of the fourteen panels only Story and Cut1 are missing here.
	// These twelve presses end on Talk5, and the thirteenth, after the loop, is the one that
	// travels.
	const char* Walk[] = {"Cut2", "Cut3", "Cut4", "Cut5", "Cut6", "Talk0_1", "Talk0_2", "Talk1", "Talk2", "Talk3", "Talk4", "Talk5"};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Why);
		Record().ContentInfo_.LastPlayStageID = Case.Record;
		// Cleared for each case; otherwise the 101 left by the case before could pass for this
		// one's result.
		Client().CurStageID_ = 0;
		// From the second case on this leaves the battle level that the last case ended in, so the
		// scenario is also entered again from a stage.
		UScenarioMainUI* Scenario = OpenScenario();
		ASSERT_NE(Scenario, nullptr);
		for (const char* Panel : Walk)
		{
			ASSERT_TRUE(Scenario->NextButton->Click());
			EXPECT_EQ(ShownPanels(*Scenario), TArray<FString>({Panel}));
			// Asked after each press, so a travel that starts too early is reported with the panel
			// it happened on.
			EXPECT_FALSE(Harness.Loop.HasPendingTravel()) << Panel;
		}
		EXPECT_EQ(MusicSet(), TArray<FString>({"ScenarioCut", "ScenarioTalk"})) << "music on Cut1 and Talk0_1 only";
		ASSERT_TRUE(Scenario->NextButton->Click());
		EXPECT_TRUE(Harness.Loop.HasPendingTravel()) << "the thirteenth press leaves";
		EXPECT_EQ(Client().CurStageID_, Case.Stage);
		// The corrected stage is stored and not just used for the travel: 0 and 98765 both read
		// 101 afterwards, while 102 stays as it was.
		EXPECT_EQ(Record().ContentInfo_.LastPlayStageID, Case.Record == 102 ? 102 : 101);
		// The travel is pending until a frame runs, so the pending check has to stand before this
		// line and the world's name after it.
		Harness.RunFrames(1);
		EXPECT_EQ(Harness.GetWorld()->GetName(), FString(Case.Level));
		EXPECT_EQ(Harness.Loop.GetCurrentOptions(), FString()) << "absolute travel, empty options";
	}
}

TEST_F(FScenarioTest, AbsoluteTravelDropsTheScenarioLevelsOwnOptions)
{
	ASSERT_TRUE(Boot(true));
	Harness.GetQVGameInstance()->OpenLevel(FName("Scenario"), true, FString("?Intro=1"));
	Harness.RunFrames(1);
	// Makes sure that the option arrived in the first place; without this the empty options at the
	// end would prove nothing.
	ASSERT_EQ(Harness.Loop.GetCurrentOptions(), FString("?Intro=1"));
	UScenarioMainUI* Scenario = nullptr;
	for (const FWidgetViewport::FEntry& Entry : FWidgetViewport::Get().GetEntries())
	{
		// Keeps the first screen found and passes over the entries after it.
		Scenario = Scenario ? Scenario : Cast<UScenarioMainUI>(Entry.Widget.Get());
	}
	ASSERT_NE(Scenario, nullptr);
	// Skip leaves from the first panel by the same travel as the last press of Next, so the
	// options can be checked without walking the panels.
	ASSERT_TRUE(Scenario->SkipButton->Click());
	Harness.RunFrames(1);
	EXPECT_EQ(Harness.GetWorld()->GetName(), FString("Battle_Test"));
	EXPECT_EQ(Harness.Loop.GetCurrentOptions(), FString());
}

TEST_F(FScenarioTest, WithoutAStageRowEvenFor101TheScenarioStaysAndSaysSo)
{
	ASSERT_TRUE(Boot(false));
	Record().ContentInfo_.LastPlayStageID = 0;
	UScenarioMainUI* Scenario = OpenScenario();
	ASSERT_NE(Scenario, nullptr);
	// Made after the screen is open, so that it holds only what the presses log.
	FLogCapture Log;
	// Twelve presses reach Talk5. The thirteenth and fourteenth both try to leave, so the loop
	// also covers a second try after a failed one.
	for (int32 Press = 0; Press < 14; ++Press)
	{
		ASSERT_TRUE(Scenario->NextButton->Click());
	}
	EXPECT_TRUE(Log.Contains("stage 101 has no stage row")) << "logged, and a further press tries again";
	ASSERT_TRUE(Scenario->SkipButton->Click());
	// Covers the skip button as well as Next. The frame run afterwards shows that no travel was
	// still on its way.
	EXPECT_FALSE(Harness.Loop.HasPendingTravel());
	Harness.RunFrames(1);
	EXPECT_EQ(Harness.GetWorld()->GetName(), FString("Scenario"));
	EXPECT_EQ(Scenario->GetScenarioModeSate(), EScenarioModeState::Talk5);
	EXPECT_EQ(ShownPanels(*Scenario), TArray<FString>({"Talk5"})) << "the last panel stays";
	// The fallback from 0 to 101 is stored in the record and in the current stage even though no
	// travel follows.
	EXPECT_EQ(Record().ContentInfo_.LastPlayStageID, 101);
	EXPECT_EQ(Client().CurStageID_, 101);
}

TEST_F(FScenarioTest, PanelsButtonsAndMusicByState)
{
	ASSERT_TRUE(Boot(true));
	UScenarioMainUI* Scenario = OpenScenario();
	ASSERT_NE(Scenario, nullptr);
	const struct
	{
		// Each row puts the screen into Start, does one action and gives the state expected after
		// it. The same screen serves all the rows, so Start has to be set each time.
		EScenarioModeState Start;
		bool bForce;
		const char* Action;
		TArray<FString> Shown;
		bool bJumpShown;
		bool bNextShown;
		// The sounds put on by the action alone. An empty list means that the music was left as it
		// was.
		TArray<FString> Music;
		int32 FadeOuts;
		const char* Why;
	} Cases[] = {
		{EScenarioModeState::None, false, "next", {"Story"}, true, false, {"ScenarioStory"}, 0, "from None, Next shows Story"},
		{EScenarioModeState::Story, false, "set None", {}, false, true, {}, 0, "None collapses every panel"},
		{EScenarioModeState::Cut1, true, "set same", {"Cut1"}, false, true, {}, 0, "forced or not, the same music is not restarted"},
		{EScenarioModeState::Story, false, "jump", {"Cut1"}, false, true, {"ScenarioCut"}, 1, "the jump fades the music, then Cut1"},
		{EScenarioModeState::Talk4, false, "next", {"Talk5"}, false, true, {}, 0, "the twelfth panel"},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Why);
		Scenario->SetScenarioModeState(Case.Start, false);
		// Setting Start may itself put music on or fade it. Clearing the recorder here, between
		// Start and the action, keeps those calls out of the row's expectation.
		FAudioRecorder::Get().Reset();
		const FString Action = Case.Action;
		if (Action == "next")
		{
			Scenario->NextButton_OnClicked();
		}
		else if (Action == "set None")
		{
			Scenario->SetScenarioModeState(EScenarioModeState::None, Case.bForce);
		}
		else if (Action == "set same")
		{
			// Sets the state it is already in. With bForce true the panels are still expected to
			// be right, but no sound may be set again.
			Scenario->SetScenarioModeState(Case.Start, Case.bForce);
		}
		else
		{
			// What is left is the jump. Its row starts on Story, where the jump button is visible
			// and Next is not.
			ASSERT_TRUE(Scenario->ButtonJumpStory->Click());
		}
		EXPECT_EQ(ShownPanels(*Scenario), Case.Shown);
		// Compared with Visible alone, so hidden and collapsed both count as not shown.
		EXPECT_EQ(Scenario->ButtonJumpStory->GetVisibility() == ESlateVisibility::Visible, Case.bJumpShown);
		EXPECT_EQ(Scenario->NextButton->GetVisibility() == ESlateVisibility::Visible, Case.bNextShown);
		EXPECT_EQ(MusicSet(), Case.Music);
		EXPECT_EQ(FAudioRecorder::Get().GetCalls(EAudioCall::ComponentFadeOut).Num(), Case.FadeOuts);
	}
	// The skip button on Story leaves at once, without a fade.
	Scenario->SetScenarioModeState(EScenarioModeState::Story, false);
	// Cleared again so that only the skip is measured. The jump from this same state gave one
	// fade, the skip must give none.
	FAudioRecorder::Get().Reset();
	ASSERT_TRUE(Scenario->SkipButton->Click());
	EXPECT_TRUE(Harness.Loop.HasPendingTravel());
	EXPECT_TRUE(FAudioRecorder::Get().GetCalls(EAudioCall::ComponentFadeOut).IsEmpty());
}

TEST_F(FScenarioTest, ALayoutWithoutAPanelIsReportedAndTheLevelShowsNothing)
{
	// Replaces the layout that SetUp copied, and has to do so before the boot. It holds the Story
	// panel alone, so Cut1 is among the missing ones.
	Harness.WriteFile("Content/UI/Scenario/WL_Scenario.json",
		R"({"Class": "ScenarioMainUI", "Root": {"Type": "Overlay", "Name": "Root", "Children": [{"Type": "Overlay", "Name": "Story"}]}})");
	ASSERT_TRUE(Boot(true));
	FLogCapture Log;
	// The level itself still opens, as the next check shows; only its screen is missing.
	EXPECT_EQ(OpenScenario(), nullptr);
	EXPECT_EQ(Harness.GetWorld()->GetName(), FString("Scenario"));
	EXPECT_TRUE(Log.Contains("WL_Scenario")) << "the error names the layout";
	EXPECT_TRUE(Log.Contains("Cut1")) << "and the missing panel";
}
