// qv.Dev.BattleMode on the game's own content: from a level of another mode it enters the current
// stage's level, plays it and sends one leave of the stage.
#include <gtest/gtest.h>

#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Dev/Battle/BattleGameModeDemo.h"
#include "Engine/Framework/World.h"
#include "Support/QVGameTestHarness.h"
#include "Support/SourceTree.h"

namespace
{
	constexpr int32 DungeonLeave = 2710;
}

TEST(BattleGameModeDemoTest, TheCommandEntersTheStageLevelAndSendsALeave)
{
	if (!AwTest::HasGameContent())
	{
		GTEST_SKIP() << "no game content";
	}
	FQVGameTestHarness Harness;
	Harness.Settings.ContentDir = FString(AwTest::GameContentDir().string());
	Harness.Settings.DefaultMap = TEXT("Scenario");
	ASSERT_TRUE(Harness.BootGame());
	TArray<FString> Lines;
	AwBattleModeDemo::BattleModeCommand({TEXT("0.5"), TEXT("0")}, [&Lines](const FString& Line) { Lines.Add(Line); });
	const ABattleGameMode* Mode = Harness.GetWorld()->GetAuthGameMode<ABattleGameMode>();
	ASSERT_NE(Mode, nullptr) << *FString::Join(Lines, TEXT("\n"));
	EXPECT_EQ(Harness.GetWorld()->GetName(), TEXT("stage_Forest"));
	EXPECT_EQ(Mode->GetLeaveCount(), 1);
	EXPECT_EQ(Harness.GetProxy()->CountSent(DungeonLeave), 1);
	EXPECT_GE(Mode->GetStateHistory().Num(), 2);
	EXPECT_FALSE(Lines.IsEmpty());
}
