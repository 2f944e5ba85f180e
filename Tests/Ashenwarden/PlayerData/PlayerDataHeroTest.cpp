// The hero's side of the player data: the stats refresh (the hero's status, or the server
// character's outside a battle, then the offline stage), the automatic skill switch, the one-step
// automatic content runs, and the day reset's request of the player's own ranks.
#include <functional>

#include "PlayerDataStatusFakes.h"
#include "PlayerDataTestFixture.h"

#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Server/ServerTypes.h"
#include "Ashenwarden/Manager/OptionManager.h"

namespace
{
	using namespace AwPlayerDataTest;

	// The battle stage manager's side: counts the offline-stage refreshes and the automatic steps.
	class FCountingStage : public IQVBattleStageServices
	{
	public:
		int32 Refreshes = 0;
		TArray<FString> Steps;
		bool bStarts = true;
		void RefreshOfflineStage() override { ++Refreshes; }
		bool AutoOccupationNext() override { return Step(TEXT("Occupation")); }
		bool AutoSubjugationNext() override { return Step(TEXT("Subjugation")); }
		bool AutoAwakenNext() override { return Step(TEXT("Awaken")); }
		bool AutoPvpNext() override { return Step(TEXT("Pvp")); }
		bool AutoAdvancementNext() override { return Step(TEXT("Advancement")); }

	private:
		bool Step(const TCHAR* Name)
		{
			Steps.Add(Name);
			return bStarts;
		}
	};

	// The game instance's side: a server character's status to hand out, and a battle controller
	// that may or may not be there.
	class FHeroGameServices : public IQVGameServices
	{
	public:
		UObject* ServerStatus = nullptr;
		int32 ServerStatusAsks = 0;
		bool bHasController = false;
		TArray<int32> AutoPlayCalls;
		UObject* FindServerCharacterStatus() override
		{
			++ServerStatusAsks;
			return ServerStatus;
		}
		bool SetBattleAutoPlay(bool bAutoPlay) override
		{
			if (!bHasController)
			{
				return false;
			}
			AutoPlayCalls.Add(bAutoPlay ? 1 : 0);
			return true;
		}
	};

	class PlayerDataHeroTest : public PlayerDataTest
	{
	protected:
		FCountingStage Stage;
		FHeroGameServices Game;
		std::unique_ptr<TScopedQVServices<IQVBattleStageServices>> StageScope;
		std::unique_ptr<TScopedQVServices<IQVGameServices>> GameScope;

		void SetUp() override
		{
			PlayerDataTest::SetUp();
			StageScope = std::make_unique<TScopedQVServices<IQVBattleStageServices>>(Stage);
			GameScope = std::make_unique<TScopedQVServices<IQVGameServices>>(Game);
		}
		void TearDown() override
		{
			GameScope.reset();
			StageScope.reset();
			PlayerDataTest::TearDown();
		}
	};
}

TEST_F(PlayerDataHeroTest, StatsRefreshUsesTheHeroesStatusOrTheServerCharacters)
{
	UFakeCharacterStatus* Hero = NewObject<UFakeCharacterStatus>();
	UFakeCharacterStatus* ServerCharacter = NewObject<UFakeCharacterStatus>();
	Hero->F.CombatPower = QVUnitInt::FromInt64(700);
	ServerCharacter->F.CombatPower = QVUnitInt::FromInt64(300);

	// Outside a battle with no server character to be had: only the offline stage is refreshed.
	PlayerData->SetCharacterStats();
	EXPECT_EQ(Stage.Refreshes, 1);
	EXPECT_EQ(Game.ServerStatusAsks, 1);

	// Outside a battle: the server character's status is bound once and recomputed each time.
	Game.ServerStatus = ServerCharacter;
	PlayerData->SetCharacterStats();
	PlayerData->SetCharacterStats();
	EXPECT_EQ(Game.ServerStatusAsks, 2) << "asked again only while none is held";
	EXPECT_EQ(ServerCharacter->Recomputes, 2);
	EXPECT_EQ(PlayerData->GetCombatPower(), QVUnitInt::FromInt64(300));
	EXPECT_EQ(Stage.Refreshes, 3);

	// The hero's status wins while it is held; the server character's is left alone.
	PlayerData->CharacterStatus_ = Hero;
	PlayerData->SetCharacterStats();
	EXPECT_EQ(Hero->Recomputes, 1);
	EXPECT_EQ(ServerCharacter->Recomputes, 2);
	EXPECT_EQ(PlayerData->GetCombatPower(), QVUnitInt::FromInt64(700));

	// Clearing the hero keeps its status (the hero's figures stay readable after the level).
	PlayerData->SetPlayerCharacter(nullptr);
	EXPECT_EQ(Hero->Recomputes, 2);
	EXPECT_EQ(PlayerData->PlayerCharacter_.GetObject(), nullptr);
	EXPECT_EQ(PlayerData->GetSkillCoolTimeGauge(1), 0.0f) << "no hero, no cool-down";
	EXPECT_EQ(PlayerData->GetSkillCoolTimeCount(1), 0);
	EXPECT_EQ(Stage.Refreshes, 5);
}

TEST_F(PlayerDataHeroTest, AutoSkillIsStoredOnlyWhereABattleControllerTakesIt)
{
	FContentInfo& Content = PlayerData->GetGameData().ContentInfo_;
	struct FCase
	{
		bool bController;
		bool bOn;
		int32 Before;
		int32 After;
		int32 Calls;
	};
	const FCase Cases[] = {
		{false, true, 0, 0, 0},
		{false, false, 1, 1, 0},
		{true, true, 0, 1, 1},
		{true, false, 1, 0, 1},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << (Case.bController ? "controller" : "no controller") << " on " << Case.bOn);
		Game.bHasController = Case.bController;
		Game.AutoPlayCalls.Reset();
		Content.AutoSkillOn = Case.Before;
		PlayerData->SetAutoSkill(Case.bOn);
		EXPECT_EQ(Content.AutoSkillOn, Case.After);
		ASSERT_EQ(Game.AutoPlayCalls.Num(), Case.Calls);
		if (Case.Calls)
		{
			EXPECT_EQ(Game.AutoPlayCalls[0], Case.bOn ? 1 : 0);
		}
	}
}

TEST_F(PlayerDataHeroTest, EachAutomaticStepRunsOnlyWithItsSwitch)
{
	UOptionManager* Options = NewObject<UOptionManager>();
	Options->Initialize(Collection);
	struct FStep
	{
		const TCHAR* Name;
		std::function<void(UQVPlayerDataManager&, bool)> Set;
		std::function<bool(UQVPlayerDataManager&)> Run;
	};
	const FStep Steps[] = {
		{TEXT("Occupation"), [](UQVPlayerDataManager& P, bool b) { P.SetAutoOccupation(b); }, [](UQVPlayerDataManager& P) { return P.AutoOccupation(); }},
		{TEXT("Subjugation"), [](UQVPlayerDataManager& P, bool b) { P.SetAutoSubjugation(b); }, [](UQVPlayerDataManager& P) { return P.AutoSubjugation(); }},
		{TEXT("Pvp"), [](UQVPlayerDataManager& P, bool b) { P.SetAutoPvp(b); }, [](UQVPlayerDataManager& P) { return P.AutoPvp(); }},
		{TEXT("Advancement"), [](UQVPlayerDataManager& P, bool b) { P.SetAutoAdvancement(b); }, [](UQVPlayerDataManager& P) { return P.AutoAdvancement(); }},
		{TEXT("Awaken"), [](UQVPlayerDataManager& P, bool b) { P.SetAutoAwaken(b); }, [](UQVPlayerDataManager& P) { return P.AutoAwaken(); }},
	};
	UQVPlayerDataManager& Data = *PlayerData;
	for (const FStep& Step : Steps)
	{
		SCOPED_TRACE(testing::Message() << Step.Name);
		Stage.Steps.Reset();
		Step.Set(Data, false);
		EXPECT_FALSE(Step.Run(Data));
		EXPECT_TRUE(Stage.Steps.IsEmpty()) << "a switch that is off asks nothing";
		Step.Set(Data, true);
		Stage.bStarts = true;
		EXPECT_TRUE(Step.Run(Data));
		Stage.bStarts = false;
		EXPECT_FALSE(Step.Run(Data)) << "the stage manager's answer is passed on";
		EXPECT_EQ(Stage.Steps, TArray<FString>({Step.Name, Step.Name}));
		Step.Set(Data, false);
	}

	// Only the occupation war waits for an attendance popup.
	PlayerData->SetAutoOccupation(true);
	PlayerData->SetAutoPvp(true);
	PlayerData->RewardWaitPopup_.Add(ERewardPopup::Daily);
	PlayerData->RewardWaitDaysAwayPopup_.Add(-1);
	Stage.Steps.Reset();
	Stage.bStarts = true;
	EXPECT_FALSE(PlayerData->AutoOccupation());
	EXPECT_TRUE(PlayerData->AutoPvp());
	EXPECT_EQ(Stage.Steps, TArray<FString>({TEXT("Pvp")}));
	Options->Deinitialize();
	Options->MarkAsGarbage();
}

TEST_F(PlayerDataHeroTest, TheDayResetAsksForTheClientsOwnRanksOnly)
{
	UQVHoldingProxy* Held = UseHoldingProxy();
	PlayerData->ResetDay(false);
	EXPECT_EQ(Held->Sent, TArray<int32>({int32(EServerAction::MyRankingList)}));

	// The offline server's instance resets its own record inside an answer: it asks nothing.
	UQVPlayerDataManager* ServerSide = NewObject<UQVPlayerDataManager>();
	FGameData ServerRecord;
	ServerSide->InitWithRecord(&ServerRecord);
	ServerSide->ResetDay(true);
	EXPECT_EQ(Held->Sent.Num(), 1);
	ServerSide->MarkAsGarbage();
}
