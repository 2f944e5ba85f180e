// Each content played once as the game plays it, on the embedded offline server: the dungeon enter
// (2700) and its answer's stage, the content level with its content mode, the boss or the time
// out, one dungeon leave (2710), its answer and the follow-up. Also the content modes' rules that
// need a running battle: one leave per tick, and a run whose leave cannot be sent ends instead of
// waiting.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "Ashenwarden/Battle/BattleModeDevCommands.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/Modes/ContentGameModes.h"
#include "Ashenwarden/Dev/Battle/ContentModesDemo.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Dev/UI/GrowthControllersDev.h"
#include "Ashenwarden/Game/QVRunTrace.h"
#include "Ashenwarden/Game/QVGameInstance.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/GoldStageInfosTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/EngineSettings.h"
#include "Engine/Core/Logging.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/World.h"
#include "Support/SourceTree.h"

namespace
{
	class ContentModeRunTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			GLog->SetConsoleVerbosity(ELogVerbosity::Error);
			Saved = std::filesystem::temp_directory_path() / ("aw_content_mode_test_" + std::to_string(::getpid()));
			FEngineLoopSettings Settings;
			Settings.RootDir = FString(AwTest::GameContentDir().parent_path().string());
			Settings.SavedDir = FString(Saved.string());
			Settings.GameInstanceClass = UQVGameInstance::StaticClass();
			Settings.DefaultMap = TEXT("Login");
			// Noon of today, UTC: the runs' simulated minutes never cross a day's reset, which would
			// move the follow-ups (the attendance reward, the ranking list, the content repeats).
			Settings.StartUtcTicks = (FDateTime::RealUtcNow().GetDate() + FTimespan::FromHours(12.0)).GetTicks();
			FPaths::SetProjectDir(Settings.RootDir);
			FPaths::SetProjectSavedDir(Settings.SavedDir);
			GConfig->Reset();
			GConfig->AddOverride(FString(), UQVGameInstance::SeedSection, TEXT("Seed"), TEXT("5"));
			FString Error;
			ASSERT_TRUE(Loop.Init(Settings, &Error)) << *Error;
			bBooted = true;
		}
		void TearDown() override
		{
			if (bBooted)
			{
				Loop.Shutdown();
			}
			GConfig->ClearOverrides();
			FPaths::ResetRoots();
			std::error_code Ignored;
			std::filesystem::remove_all(Saved, Ignored);
		}

		AwContentModesDemo::FContentRunResult Run(const TCHAR* Kind, float Seconds = 0.0f)
		{
			return AwContentModesDemo::RunContent(Kind, Seconds, [this](const FString& Line) { Lines.Add(Line); });
		}

		ABattleGameMode* Mode() const { return Loop.GetWorld() ? Loop.GetWorld()->GetAuthGameMode<ABattleGameMode>() : nullptr; }

		FEngineLoop Loop;
		bool bBooted = false;
		std::filesystem::path Saved;
		TArray<FString> Lines;
	};

	FString Joined(const TArray<FString>& Lines)
	{
		FString Text;
		for (const FString& Line : Lines)
		{
			Text += Line + TEXT("\n");
		}
		return Text;
	}
}

TEST_F(ContentModeRunTest, EveryContentRunsFromItsEnterToItsAnswerAndFollowUp)
{
	using EState = EBattleGameState;
	struct FCase
	{
		const TCHAR* Kind;
		const TCHAR* ModeClass;
		int32 StageID;
		EState Answer;
		// The level the player is in after the answer; empty: the content's own repeat may go on.
		const TCHAR* FollowUpLevel;
		// What the run's last report says of the fight: the boss or opponent dead, or the damage
		// the hero dealt (never none: the hero reached its foe and fought).
		const TCHAR* Fight;
		// The foe whose blows land on the hero: its character id and team (0: any of the team).
		int32 FoeID;
		int32 FoeTeam;
		// Whether the hero's own blows land before the run ends.
		bool bHeroLands;
	};
	// A new player's hero fights every content: it walks to the boss or the opponent and the run
	// ends by the fight. It beats the first raid, treasure and awaken stage and the practice
	// ladder's first duelist (the squire, one above the bottom, a level 12 duelist whose duel
	// health its blows wear down within the time); the defence's waves break the symbol, the
	// advancement's trial knight's side fells it before its first blow (its soul fights beside
	// it); the damage races report their damage.
	const FCase Cases[] = {
		{TEXT("raid"), TEXT("BP_RaidGameMode_C"), 100101, EState::Victory, TEXT(""), TEXT("251 dead"), 251, 99, true},
		{TEXT("gold"), TEXT("BP_GoldGameMode_C"), 400000, EState::Victory, TEXT("stage_Forest"), TEXT("damage "), 211, 99, true},
		{TEXT("worldboss"), TEXT("BP_WorldBossGameMode_C"), 200000, EState::Victory, TEXT("stage_Forest"), TEXT("damage "), 210, 99, true},
		{TEXT("defence"), TEXT("BP_DefenceGameMode_C"), 500001, EState::Defeat, TEXT("stage_Forest"), TEXT("symbol "), 0, 99, true},
		{TEXT("awaken"), TEXT("BP_AwakenGameMode_C"), 800001, EState::Victory, TEXT(""), TEXT("208 dead"), 208, 99, true},
		{TEXT("treasure"), TEXT("BP_TreasureGameMode_C"), 700000, EState::Victory, TEXT(""), TEXT("201 dead"), 201, 99, true},
		{TEXT("advancement"), TEXT("BP_AdvancementGameMode_C"), 600000, EState::Defeat, TEXT("stage_Forest"), TEXT("opponent "), 0, 2, false},
		{TEXT("pvp"), TEXT("BP_PVPGameMode_C"), 300000, EState::Victory, TEXT(""), TEXT("1 dead"), 1, 2, true},
	};
	for (const FCase& Case : Cases)
	{
		Lines.Reset();
		FQVRunTrace Hits;
		const AwContentModesDemo::FContentRunResult Result = Run(Case.Kind);
		const FString Trace = Joined(Lines);
		EXPECT_EQ(Result.StageID, Case.StageID) << *Trace;
		EXPECT_EQ(Result.ModeClass, Case.ModeClass) << *Trace;
		EXPECT_EQ(Result.Leaves, 1) << *Trace;
		EXPECT_EQ(Result.Answer, Case.Answer) << *Trace;
		ASSERT_GE(Result.States.Num(), 3) << *Trace;
		EXPECT_EQ(Result.States[0], EState::Playing) << *Trace;
		EXPECT_EQ(Result.States[1], EState::ResWait) << *Trace;
		EXPECT_EQ(Result.States[2], Case.Answer) << *Trace;
		const FString* After = Lines.FindByPredicate([](const FString& Line) { return Line.StartsWith(TEXT("after ")); });
		ASSERT_NE(After, nullptr) << *Trace;
		EXPECT_TRUE(After->Contains(Case.Fight)) << *Trace;
		// The damage races count the hero's hits on their boss.
		EXPECT_FALSE(After->Contains(TEXT("damage 0,"))) << *Trace;
		// And the foe strikes back: the boss's or the opponent's blows land on the hero.
		const bool bFoeHit = Hits.GetHits().ContainsByPredicate([&](const FQVRunTrace::FHit& Hit)
			{ return Hit.AttackerTeam == Case.FoeTeam && (Case.FoeID == 0 || Hit.AttackerID == Case.FoeID); });
		EXPECT_TRUE(bFoeHit) << *Hits.DescribeHits() << "\n" << *Trace;
		// And the hero's own blows land where it lives long enough to strike.
		const bool bHeroHit = Hits.GetHits().ContainsByPredicate([](const FQVRunTrace::FHit& Hit) { return Hit.AttackerTeam == 1 && Hit.AttackerID == 1; });
		EXPECT_TRUE(bHeroHit || !Case.bHeroLands) << *Hits.DescribeHits() << "\n" << *Trace;
		if (*Case.FollowUpLevel)
		{
			EXPECT_TRUE(Result.FollowUpLevel.Equals(Case.FollowUpLevel, ESearchCase::IgnoreCase)) << *Trace;
			EXPECT_EQ(Result.FollowUpStage, 101) << *Trace;
		}
		// The run leaves both records alike, every content field the run moved among them (the world
		// boss's best score, the treasure stage won) and as the next login would give it back.
		TArray<FString> Records;
		AwGrowthControllersDev::CtrlCommand({TEXT("records")}, [&Records](const FString& Line) { Records.Add(Line); });
		EXPECT_TRUE(Records.Contains(TEXT("records: client and server agree on every growth field"))) << *Joined(Records);
	}
}

TEST_F(ContentModeRunTest, ABossKillIsHeardAndReportedOnceAsAClear)
{
	ASSERT_EQ(Run(TEXT("raid"), 1.0f).ModeClass, TEXT("BP_RaidGameMode_C")) << *Joined(Lines);
	TWeakObjectPtr<ARaidGameMode> Raid(Cast<ARaidGameMode>(Mode()));
	ASSERT_TRUE(Raid.IsValid());
	ASSERT_NE(Raid->GetBossCharacter(), nullptr);
	const int32 Before = Raid->GetLeaveCount();
	// The boss ends at once when it dies; the mode heard the death and reports the clear.
	Raid->GetBossCharacter()->SetState(ECharState::CS_Death, 0);
	Loop.RunFrames(1, 1.0f / 60.0f);
	ASSERT_TRUE(Raid.IsValid());
	EXPECT_EQ(Raid->GetLeaveCount(), Before + 1);
	for (int32 Frame = 0; Frame < 120 && Raid.IsValid() && Raid->GetLastLeaveAnswer() == EBattleGameState::Waiting; ++Frame)
	{
		Loop.RunFrames(1, 1.0f / 60.0f);
		EXPECT_EQ(Raid.IsValid() ? Raid->GetLeaveCount() : Before + 1, Before + 1);
	}
	ASSERT_TRUE(Raid.IsValid());
	EXPECT_EQ(Raid->GetLastLeaveAnswer(), EBattleGameState::Victory);
}

TEST_F(ContentModeRunTest, TheLastDefenceWaveClearedIsAVictoryInTheTickOfItsLeave)
{
	ASSERT_EQ(Run(TEXT("defence"), 1.0f).ModeClass, TEXT("BP_DefenceGameMode_C")) << *Joined(Lines);
	TWeakObjectPtr<ADefenceGameMode> Defence(Cast<ADefenceGameMode>(Mode()));
	ASSERT_TRUE(Defence.IsValid());
	UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
	ASSERT_NE(Stages, nullptr);
	// Every wave spawned at once, then every monster on the field killed.
	const FTransform Around = Defence->GetSymbolCharacter() ? FTransform(Defence->GetSymbolCharacter()->GetActorLocation()) : FTransform::Identity;
	Stages->EnemySpawn_DefenceMode(100000, Around, 150.0f, 400.0f, nullptr);
	ASSERT_TRUE(Stages->SpawnComplete());
	AwContentMode::KillRemainingMonsters(*Defence);
	const int32 Before = Defence->GetLeaveCount();
	for (int32 Frame = 0; Frame < 600 && Defence.IsValid() && Defence->GetLeaveCount() == Before; ++Frame)
	{
		Loop.RunFrames(1, 1.0f / 60.0f);
	}
	ASSERT_TRUE(Defence.IsValid());
	ASSERT_EQ(Defence->GetLeaveCount(), Before + 1) << *Defence->Describe();
	// Victory in the very tick the leave went out (the embedded server answers within it too).
	EXPECT_EQ(Defence->GetBattleGameState(), EBattleGameState::Victory);
	const TArray<EBattleGameState>& States = Defence->GetStateHistory();
	ASSERT_GE(States.Num(), 2);
	EXPECT_EQ(States[States.Num() - 2], EBattleGameState::ResWait);
	EXPECT_EQ(States.Last(), EBattleGameState::Victory);
}

// A duel won moves the practice rank on the server, and the answer's rank is the game's too: both
// records hold the same rank after the answer (the game kept its old one until the next login).
TEST_F(ContentModeRunTest, AWonDuelLeavesThePracticeRankAlikeOnBothSides)
{
	ASSERT_EQ(Run(TEXT("pvp"), 1.0f).ModeClass, TEXT("BP_PVPGameMode_C")) << *Joined(Lines);
	TWeakObjectPtr<APVPGameMode> Pvp(Cast<APVPGameMode>(Mode()));
	ASSERT_TRUE(Pvp.IsValid());
	ASSERT_NE(Pvp->GetOpponentPlayerCharacter(), nullptr);
	const int32 RankBefore = UQVPlayerDataManager::Get()->GetGameData().ContentInfo_.PVPRank2;
	Pvp->GetOpponentPlayerCharacter()->SetState(ECharState::CS_Death, 0);
	for (int32 Frame = 0; Frame < 120 && Pvp.IsValid() && Pvp->GetLastLeaveAnswer() == EBattleGameState::Waiting; ++Frame)
	{
		Loop.RunFrames(1, 1.0f / 60.0f);
	}
	ASSERT_TRUE(Pvp.IsValid());
	ASSERT_EQ(Pvp->GetLastLeaveAnswer(), EBattleGameState::Victory);
	EXPECT_LT(UQVPlayerDataManager::Get()->GetGameData().ContentInfo_.PVPRank2, RankBefore);
	TArray<FString> Records;
	AwGrowthControllersDev::CtrlCommand({TEXT("records")}, [&Records](const FString& Line) { Records.Add(Line); });
	EXPECT_TRUE(Records.Contains(TEXT("records: client and server agree on every growth field"))) << *Joined(Records);
}

TEST_F(ContentModeRunTest, ARunWhoseLeaveCannotBeSentEndsInsteadOfWaiting)
{
	ASSERT_EQ(Run(TEXT("gold"), 1.0f).ModeClass, TEXT("BP_GoldGameMode_C")) << *Joined(Lines);
	AGoldGameMode* Gold = Cast<AGoldGameMode>(Mode());
	ASSERT_NE(Gold, nullptr);
	AwContentMode::Leave(*Gold, 0, 1, FBigInteger(5));
	EXPECT_EQ(Gold->GetBattleGameState(), EBattleGameState::End);
	EXPECT_EQ(Gold->GetLeaveCount(), 0);
}

TEST_F(ContentModeRunTest, ARefusedLeaveEndsTheRunShowsTheRefusalAndTheStoryGoesOn)
{
	// A claim far past what a new hero deals: the server refuses the leave and pays nothing.
	const FGameData* Record = UClientDataManager::GetGameData();
	ASSERT_NE(Record, nullptr);
	const int32 StoryStage = Record->ContentInfo_.LastPlayStageID;
	const FBigInteger Claim(TEXT("1000000000000000000000000000000"));
	const AwContentModesDemo::FContentRunResult Result =
		AwContentModesDemo::RunContent(TEXT("gold"), 0.0f, [this](const FString& Line) { Lines.Add(Line); }, &Claim);
	const FString Trace = Joined(Lines);
	EXPECT_EQ(Result.ModeClass, TEXT("BP_GoldGameMode_C")) << *Trace;
	EXPECT_EQ(Result.Leaves, 1) << *Trace;
	EXPECT_EQ(Result.Claimed, Claim) << *Trace;
	EXPECT_EQ(Result.LeaveResult, -1) << *Trace;
	EXPECT_EQ(Result.Answer, EBattleGameState::Defeat) << *Trace;
	// The story goes on where it was left.
	EXPECT_TRUE(Result.FollowUpLevel.Equals(TEXT("stage_Forest"), ESearchCase::IgnoreCase)) << *Trace;
	EXPECT_EQ(Result.FollowUpStage, StoryStage) << *Trace;
	EXPECT_EQ(Record->ContentInfo_.GoldDungeonInfo.BestScore, FBigInteger()) << "nothing paid";
	// The refusal was shown in the words of the game's message table.
	const UUIManager* UI = UUIManager::_Instance.Get();
	ASSERT_NE(UI, nullptr);
	const bool bShown = UI->GetToasts().ContainsByPredicate([](const auto& Toast) { return Toast.Text == TEXT("The request failed."); });
	EXPECT_TRUE(bShown) << *Trace;
}

TEST_F(ContentModeRunTest, AnotherContentsEnterGivesUpTheRunningRunWithoutALeave)
{
	// The awaken run goes on while the treasure's enter is answered: the stage becomes the
	// treasure's and the awaken boss goes with the old stage. The awaken mode sends nothing for the
	// treasure stage; the treasure run is fought and answered as its own.
	ASSERT_EQ(Run(TEXT("awaken"), 1.0f).ModeClass, TEXT("BP_AwakenGameMode_C")) << *Joined(Lines);
	TWeakObjectPtr<ABattleGameMode> Awaken(Mode());
	ASSERT_TRUE(Awaken.IsValid());
	EXPECT_EQ(Awaken->GetRunStageID(), 800001);
	Lines.Reset();
	const AwContentModesDemo::FContentRunResult Treasure = Run(TEXT("treasure"));
	EXPECT_EQ(Treasure.ModeClass, TEXT("BP_TreasureGameMode_C")) << *Joined(Lines);
	EXPECT_EQ(Treasure.Leaves, 1) << *Joined(Lines);
	EXPECT_EQ(Treasure.Answer, EBattleGameState::Victory) << *Joined(Lines);

	// Directly: a leave for a stage the run did not start on is not sent and ends the run.
	ASSERT_EQ(Run(TEXT("gold"), 1.0f).ModeClass, TEXT("BP_GoldGameMode_C")) << *Joined(Lines);
	AGoldGameMode* Gold = Cast<AGoldGameMode>(Mode());
	ASSERT_NE(Gold, nullptr);
	EXPECT_FALSE(AwContentMode::Leave(*Gold, 700000, 1, FBigInteger(5)));
	EXPECT_EQ(Gold->GetLeaveCount(), 0);
	EXPECT_EQ(Gold->GetBattleGameState(), EBattleGameState::End);
}

TEST_F(ContentModeRunTest, GoldDamageMovesThePhaseAndAnnouncesItOnceOnTheNextTick)
{
	ASSERT_EQ(Run(TEXT("gold"), 1.0f).ModeClass, TEXT("BP_GoldGameMode_C")) << *Joined(Lines);
	AGoldGameMode* Gold = Cast<AGoldGameMode>(Mode());
	ASSERT_NE(Gold, nullptr);
	TArray<int32> Heard;
	Gold->OnPhaseChange.AddLambda([&Heard](int32 Phase) { Heard.Add(Phase); });
	const TArray<const FGoldStageInfoRow*>& Rows = UTableManager::_Instance->GoldStageInfo_GetList();
	ASSERT_GE(Rows.Num(), 4);
	// Two steps in one frame: past rows 0 and then past row 2.
	Gold->OnBossDamage(nullptr, QVUnitInt(Rows[0]->TargetHp + FBigInteger(1)));
	Gold->OnBossDamage(nullptr, QVUnitInt(Rows[2]->TargetHp - Rows[0]->TargetHp));
	EXPECT_EQ(Gold->GetCurPhase(), Rows[3]->ID);
	EXPECT_TRUE(Heard.IsEmpty());
	Loop.RunFrames(2, 1.0f / 60.0f);
	EXPECT_EQ(Heard, TArray<int32>({Rows[3]->ID}));
	EXPECT_EQ(Gold->GetBoss_StartHp(), Rows[2]->TargetHp);
	EXPECT_EQ(Gold->GetBoss_MaxHp(), Rows[3]->TargetHp);

	// Damage outside Playing changes nothing.
	Gold->SetBattleGameState(EBattleGameState::ResWait);
	const FBigInteger Before = Gold->GetAccTotalDamage();
	Gold->OnBossDamage(nullptr, QVUnitInt(FBigInteger(1000000)));
	EXPECT_EQ(Gold->GetAccTotalDamage(), Before);
}

TEST_F(ContentModeRunTest, TheKillOrderRunsAtMostTenThousandAFrame)
{
	if (!AwBattleDevCommands::AreAvailable())
	{
		GTEST_SKIP() << "no developer commands in this build";
	}
	ASSERT_EQ(Run(TEXT("defence"), 1.0f).ModeClass, TEXT("BP_DefenceGameMode_C")) << *Joined(Lines);
	ABattleGameMode* Defence = Mode();
	ASSERT_NE(Defence, nullptr);
	ASSERT_TRUE(IConsoleManager::Get().Exec(TEXT("MonsterDeath 25000"), Loop.GetWorld()));
	EXPECT_TRUE(Defence->bMonsterDeathCheat_);
	const int64 Expected[] = {15000, 5000, 0};
	for (const int64 Left : Expected)
	{
		Loop.RunFrames(1, 1.0f / 60.0f);
		EXPECT_EQ(Defence->MonsterDeathCheatCount_, Left);
	}
	EXPECT_FALSE(Defence->bMonsterDeathCheat_);
	ASSERT_TRUE(IConsoleManager::Get().Exec(TEXT("MonsterDeath 0"), Loop.GetWorld()));
	Loop.RunFrames(1, 1.0f / 60.0f);
	EXPECT_FALSE(Defence->bMonsterDeathCheat_);
}

TEST_F(ContentModeRunTest, TheSkillAndFrameRateCommandsChangeTheRunningGame)
{
	if (!AwBattleDevCommands::AreAvailable())
	{
		GTEST_SKIP() << "no developer commands in this build";
	}
	ASSERT_EQ(Run(TEXT("gold"), 1.0f).ModeClass, TEXT("BP_GoldGameMode_C")) << *Joined(Lines);
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	ASSERT_NE(PlayerData, nullptr);
	auto AwakenSum = [PlayerData]()
	{
		int64 Sum = 0;
		for (const auto& Entry : UTableManager::_Instance->SKillAwakenGroup_GetAll())
		{
			Sum += PlayerData->Common_GetAwakenLevel(EEquipType::Skill, Entry.Key);
		}
		return Sum;
	};
	const int64 Before = AwakenSum();
	ASSERT_TRUE(IConsoleManager::Get().Exec(TEXT("AllSetSkill"), Loop.GetWorld()));
	ASSERT_TRUE(IConsoleManager::Get().Exec(TEXT("AllSetPassive"), Loop.GetWorld()));
	EXPECT_GE(AwakenSum(), Before);
	// A second call finds every skill it can raise at its end.
	const int64 Done = AwakenSum();
	ASSERT_TRUE(IConsoleManager::Get().Exec(TEXT("AllSetSkill"), Loop.GetWorld()));
	EXPECT_EQ(AwakenSum(), Done);

	ASSERT_TRUE(IConsoleManager::Get().Exec(TEXT("Fps 30"), Loop.GetWorld()));
	EXPECT_EQ(FEngineSettings::GetMaxFPS(), 30.0f);
	ASSERT_TRUE(IConsoleManager::Get().Exec(TEXT("Fps 0"), Loop.GetWorld()));
	EXPECT_EQ(FEngineSettings::GetMaxFPS(), 0.0f);
}
