// The intro scenario level's game mode: the screen its game-mode asset names goes on the viewport;
// without one nothing is made; StartGame goes back to the title level from any step.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Ashenwarden/Battle/ScenarioGameMode.h"
#include "Ashenwarden/UI/Scenario/ScenarioMainUI.h"
#include "Engine/UMG/WidgetLayout.h"
#include "Engine/UMG/WidgetViewport.h"
#include "Support/QVGameTestHarness.h"
#include "Support/SourceTree.h"

namespace
{
	// Copies a map, a game-mode asset and a widget layout from the game's content into the
	// harness, adds one inline map, then travels to levels and looks at the game mode and the
	// viewport. The files and the extra map have to be in place before BootGame runs. Each test
	// reaches the mode through Mode(), which answers null when there is no world or its game mode
	// is of another class, so tests assert it before use. Without game content the tests are
	// skipped.
	class ScenarioGameModeTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			// The layouts are static state, so they are emptied before the boot and again in
			// TearDown; otherwise one test's layouts would reach the next.
			FWidgetLayouts::Reset();
			for (const char* Path : {"Maps/Scenario.json", "Tavik/Scene/Scenario/BP_ScenarioGameMode.json", "UI/Scenario/WL_Scenario.json"})
			{
				std::ifstream In(AwTest::GameContentDir() / Path, std::ios::binary);
				ASSERT_TRUE(In.good()) << Path;
				std::stringstream Text;
				Text << In.rdbuf();
				Harness.WriteFile(std::string("Content/") + Path, Text.str());
			}
			Harness.AddMap(TEXT("Scenario_NoScreen"), TEXT(R"({"GameMode": "ScenarioGameMode", "Actors": []})"));
			ASSERT_TRUE(Harness.BootGame());
		}

		void TearDown() override { FWidgetLayouts::Reset(); }

		AScenarioGameMode* Mode() const { return Harness.GetWorld() ? Cast<AScenarioGameMode>(Harness.GetWorld()->GetAuthGameMode()) : nullptr; }
		int32 WidgetsShown() const { return FWidgetViewport::Get().GetEntries().Num(); }

		FQVGameTestHarness Harness;
	};
}

TEST_F(ScenarioGameModeTest, TheAssetsScreenGoesOnTheViewportAndNoneWithoutOne)
{
	Harness.TravelTo(TEXT("Scenario"));
	ASSERT_NE(Mode(), nullptr);
	ASSERT_TRUE(Mode()->MainUI_.IsValid());
	EXPECT_TRUE(Mode()->MainUI_->IsA(UScenarioMainUI::StaticClass()));
	EXPECT_TRUE(Mode()->MainUI_->IsInViewport());
	EXPECT_EQ(Cast<UScenarioMainUI>(Mode()->MainUI_.Get())->GetScenarioModeSate(), EScenarioModeState::Cut1);

	Harness.TravelTo(TEXT("Scenario_NoScreen"));
	ASSERT_NE(Mode(), nullptr);
	EXPECT_FALSE(Mode()->MainUI_.IsValid());
	// Zero also shows that the first level's screen did not stay on the viewport after the travel.
	EXPECT_EQ(WidgetsShown(), 0);
}

TEST_F(ScenarioGameModeTest, StartGameOpensTheTitleLevelFromAnyStep)
{
	Harness.TravelTo(TEXT("Scenario"));
	ASSERT_NE(Mode(), nullptr);
	UScenarioMainUI* Screen = Cast<UScenarioMainUI>(Mode()->MainUI_.Get());
	ASSERT_NE(Screen, nullptr);
	// Two clicks on Next come before StartGame, so it is not called from the opening step.
	ASSERT_TRUE(Screen->NextButton->Click());
	ASSERT_TRUE(Screen->NextButton->Click());
	Mode()->StartGame();
	Harness.RunFrames(1);
	EXPECT_EQ(Harness.GetWorld()->GetName(), FString(TEXT("Login")));
}
