// What a run's claimed damage is held to: the reach the server works out from its own record, how
// it follows the hero's growth and the run's target, the luck it allows for, and the leave that
// pays within it and refuses past it.
#include <gtest/gtest.h>

#include <functional>
#include <cmath>
#include <random>
#include <vector>

#include "Support/OfflineServerFixture.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/Offline/OfflineDamageReach.h"
#include "Ashenwarden/Server/QVSDataConvert.h"
#include "Ashenwarden/Table/GoldStageInfosTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Engine/Json/JsonSerializer.h"

namespace
{
	constexpr int32 GoldType = 3;
	constexpr int32 GoldStage = 400000;
	constexpr float GoldSeconds = 60.0f;

	class DamageReachTest : public FOfflineServerFixture
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			FOfflineServerFixture::SetUp();
			ASSERT_NO_FATAL_FAILURE(SignUp());
		}
		FGameData& Record() { return Server->MutableRecord(); }
		UQVPlayerDataManager& Manager() { return *Server->GetPlayerDataManager(); }
		FOfflineDamageReach Reach(const TArray<int64>& Dodges = {0}) { return FOfflineDamageReach::Of(Manager(), *Tables, GoldSeconds, Dodges); }
		FOfflineServerResult GoldRun(const FBigInteger& Damage)
		{
			EXPECT_EQ(Send(TEXT("{\"action\": 2700, \"type\": 3, \"id\": 400000}")).Code, 0);
			return Send(FString::Printf(TEXT("{\"action\": 2710, \"type\": 3, \"id\": 400000, \"victory\": 1, \"total_damage\": \"%s\"}"), *Damage.ToString()));
		}
		// The gold boss's dodge, as the leave takes it.
		TArray<int64> GoldDodges() const { return {Tables->StageTable_FindOrAdd(GoldStage)->Dodge}; }
	};
}

TEST_F(DamageReachTest, TheReachFollowsWhatTheHeroGrowsAndNotWhatItClaimed)
{
	enum class EGrows
	{
		PerHit,
		Hits,
		Criticals,
		Nothing,
	};
	struct FCase
	{
		const char* Name;
		std::function<void(FGameData&)> Grow;
		EGrows Grows;
	};
	const FCase Cases[] = {
		{"attack trained", [](FGameData& R) { R.StatLevelInfo_.EnhanceLevel_[int32(EEnhanceLevel::AttackPower)] = 400; }, EGrows::PerHit},
		{"a skill in the fourth set",
			[](FGameData& R)
			{
				FSkillInfo& Skill = *R.FindOrAddSkillInfo(202);
				Skill.Level = 1;
				Skill.AwakenLevel = 1;
				R.EquipInfo_.SetActiveSkillSlot(3, 0, 202);
			},
			EGrows::Hits},
		{"a soul worn",
			[](FGameData& R)
			{
				R.Soul_GetInfo(2101)->Level = 1;
				R.EquipInfo_.Equip_SoulIDs[0] = 2101;
			},
			EGrows::Hits},
		{"critical chance trained", [](FGameData& R) { R.StatLevelInfo_.EnhanceLevel_[int32(EEnhanceLevel::CriticalChance_P)] = 50; }, EGrows::Criticals},
		{"a best score far past the hero", [](FGameData& R) { R.ContentInfo_.GoldDungeonInfo.BestScore = FBigInteger(TEXT("1000000000000000000000")); },
			EGrows::Nothing},
	};
	const FGameData Fresh = Record();
	const FOfflineDamageReach Before = Reach();
	ASSERT_LT(FBigInteger(0), Before.Damage);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Record() = Fresh;
		Case.Grow(Record());
		const FOfflineDamageReach After = Reach();
		switch (Case.Grows)
		{
		case EGrows::PerHit: EXPECT_GT(After.PerHit, Before.PerHit); break;
		case EGrows::Hits: EXPECT_GT(After.WeightedHits, Before.WeightedHits); break;
		case EGrows::Criticals: EXPECT_GT(After.CriticalFactor, Before.CriticalFactor); break;
		case EGrows::Nothing: EXPECT_EQ(After.Damage, Before.Damage); break;
		}
		EXPECT_EQ(Before.Damage < After.Damage, Case.Grows != EGrows::Nothing);
	}
}

TEST_F(DamageReachTest, ATargetThatDodgesMoreThanTheHerosAccuracyLetsFewerHitsThrough)
{
	const FOfflineDamageReach Open = Reach({0});
	const FOfflineDamageReach Dodging = Reach({1000});
	EXPECT_LT(Dodging.Damage, Open.Damage);
	EXPECT_LT(Dodging.CriticalFactor, Open.CriticalFactor) << "the hits that land";
	// A target that dodges less at some time of the run is reached as then.
	EXPECT_EQ(Reach({1000, 0}).Damage, Open.Damage);
}

TEST_F(DamageReachTest, TheLuckAllowedIsNeverBelowWhatRunsLandNorEveryHeavyHitAtOnce)
{
	// Sums of hits of several weights, each rolling its outcome on its own: no run of many drawn here
	// passes the bound of one in a million, and the bound stays between the mean and every hit at its
	// heaviest outcome, far below it where the heavy outcomes are rare.
	using FOutcome = FOfflineDamageReach::FOutcome;
	struct FCase
	{
		const char* Name;
		TArray<FOfflineDamageReach::FHitClass> Classes;
		TArray<FOutcome> Outcomes;
	};
	// A grown hero's chain: always critical (x12), a fatal hit one in ten (x41), a super-critical
	// one in fifty of those (x9).
	const TArray<FOutcome> Chain = {{0.0, 1.0}, {0.9, 12.0}, {0.1 * 0.98, 12.0 * 41.0}, {0.1 * 0.02, 12.0 * 41.0 * 9.0}};
	const FCase Cases[] = {
		{"common criticals on basic attacks", {{80.0, 1.0}}, {{0.7, 1.0}, {0.3, 2.0}}},
		{"rare hits among a few heavy skills", {{70.0, 1.0}, {6.0, 3.0}, {96.0, 0.8}}, {{0.999, 1.0}, {0.001, 5.0}}},
		{"a dodge letting 30 in 100 through", {{70.0, 1.0}, {12.0, 2.5}}, {{0.3, 1.0}}},
		{"nearly every hit", {{50.0, 1.0}}, {{0.98, 1.0}}},
		{"a grown hero's fatal and super-critical hits", {{900.0, 1.0}, {40.0, 6.0}, {300.0, 0.4}}, Chain},
	};
	std::mt19937 Draws(20270103);
	std::uniform_real_distribution<double> Uniform(0.0, 1.0);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		double All = 0.0, Mean = 0.0, Most = 0.0;
		for (const FOfflineDamageReach::FHitClass& Class : Case.Classes)
		{
			for (const FOutcome& Outcome : Case.Outcomes)
			{
				Mean += Class.Count * Class.Weight * Outcome.Chance * Outcome.Multiplier;
				Most = FMath::Max(Most, Outcome.Multiplier);
			}
			All += Class.Count * Class.Weight;
		}
		const double Bound = FOfflineDamageReach::LuckySum(Case.Classes, Case.Outcomes, 1e-6);
		EXPECT_GE(Bound, Mean);
		EXPECT_LE(Bound, All * Most);
		double Luckiest = 0.0;
		for (int32 Run = 0; Run < 20000; ++Run)
		{
			double Sum = 0.0;
			for (const FOfflineDamageReach::FHitClass& Class : Case.Classes)
			{
				for (int32 Hit = 0; Hit < int32(Class.Count); ++Hit)
				{
					double Roll = Uniform(Draws);
					for (const FOutcome& Outcome : Case.Outcomes)
					{
						if (Roll < Outcome.Chance)
						{
							Sum += Class.Weight * Outcome.Multiplier;
							break;
						}
						Roll -= Outcome.Chance;
					}
				}
			}
			Luckiest = FMath::Max(Luckiest, Sum);
		}
		EXPECT_LE(Luckiest, Bound);
	}
	// The grown hero's luck is bounded within a few times its mean (x68 a hit), not at every heavy
	// hit landing at once (x4,428 a hit).
	const TArray<FOfflineDamageReach::FHitClass> Grown = {{900.0, 1.0}, {40.0, 6.0}, {300.0, 0.4}};
	const double GrownMean = (900.0 + 240.0 + 120.0) * (0.9 * 12.0 + 0.098 * 492.0 + 0.002 * 4428.0);
	EXPECT_LT(FOfflineDamageReach::LuckySum(Grown, Chain, 1e-6), 3.0 * GrownMean);
	// A chance that is never or always met.
	const TArray<FOfflineDamageReach::FHitClass> Hits = {{10.0, 2.0}};
	EXPECT_EQ(FOfflineDamageReach::LuckySum(Hits, {{0.0, 3.0}}, 1e-6), 0.0);
	EXPECT_DOUBLE_EQ(FOfflineDamageReach::LuckySum(Hits, {{1.0, 3.0}}, 1e-6), 60.0);
	// A rare kind still allows the heaviest hit to land it once.
	EXPECT_GE(FOfflineDamageReach::LuckySum({{500.0, 1.0}, {5.0, 3.0}}, {{1.0 - 1e-5, 1.0}, {1e-5, 2.0}}, 1e-6), 500.0 + 15.0 + 3.0);
}

TEST_F(DamageReachTest, AnHonestRunPassesTheLuckAllowedAtMostOnceInAMillion)
{
	// The odds of a run's sum passing the bound, worked out whole (no draws can reach one in a
	// million): the sum's distribution hit by hit on a grid of a 16,384th of the bound, each outcome
	// rounded up to the grid, so the odds found are never below the true ones.
	using FOutcome = FOfflineDamageReach::FOutcome;
	using FHitClass = FOfflineDamageReach::FHitClass;
	auto OddsAbove = [](const TArray<FHitClass>& Classes, const TArray<FOutcome>& Outcomes, double Bound)
	{
		constexpr int32 Steps = 16384;
		const double Step = Bound / Steps;
		// Bins 0..Steps hold the sums up to the bound; bin Steps + 1 every sum above it.
		std::vector<double> Sums(Steps + 2, 0.0), Next(Steps + 2, 0.0);
		Sums[0] = 1.0;
		for (const FHitClass& Class : Classes)
		{
			double Nothing = 1.0;
			std::vector<std::pair<int32, double>> Moves;
			for (const FOutcome& Outcome : Outcomes)
			{
				Nothing -= Outcome.Chance;
				const double Bins = std::ceil(Class.Weight * Outcome.Multiplier / Step);
				Moves.push_back({Bins > Steps ? Steps + 1 : int32(Bins), Outcome.Chance});
			}
			for (int32 Hit = 0; Hit < int32(Class.Count); ++Hit)
			{
				std::fill(Next.begin(), Next.end(), 0.0);
				for (int32 Bin = 0; Bin <= Steps + 1; ++Bin)
				{
					if (Sums[Bin] == 0.0)
					{
						continue;
					}
					Next[Bin] += Sums[Bin] * Nothing;
					for (const auto& [Move, Chance] : Moves)
					{
						Next[FMath::Min(Bin + Move, Steps + 1)] += Sums[Bin] * Chance;
					}
				}
				Sums.swap(Next);
			}
		}
		return Sums[Steps + 1];
	};
	struct FCase
	{
		const char* Name;
		TArray<FHitClass> Classes;
		TArray<FOutcome> Outcomes;
	};
	const FCase Cases[] = {
		// A grown hero on a boss that lets 30 of 100 hits through: 3 of 100 hits critical (x71), 3 of
		// 10,000 fatal (x114,500), 3 of a million super-critical (x859,000).
		{"a grown hero's rare fatal hits, few hits landing", {{37.0, 1.0}, {11.0, 2.0}, {5.0, 3.0}, {200.0, 1.0}},
			{{0.2685, 1.0}, {0.0312, 71.0}, {0.00028, 114500.0}, {0.0000031, 859000.0}}},
		{"the same with every hit landing", {{128.0, 1.0}, {24.0, 2.0}, {16.0, 3.0}, {630.0, 1.0}},
			{{0.895, 1.0}, {0.104, 71.0}, {0.00093, 114500.0}, {0.0000104, 859000.0}}},
		{"a geared hero's common heavy criticals", {{240.0, 1.0}, {30.0, 2.5}}, {{0.87, 1.0}, {0.13, 3219.0}}},
		{"a new hero's hits against a dodge", {{85.0, 1.0}, {11.0, 2.0}}, {{0.3, 1.0}}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const double Bound = FOfflineDamageReach::LuckySum(Case.Classes, Case.Outcomes, 1e-6);
		ASSERT_GT(Bound, 0.0);
		const double Odds = OddsAbove(Case.Classes, Case.Outcomes, Bound);
		EXPECT_LE(Odds, 1e-6);
		// And it is no more than twice the sum an honest run passes once in a million.
		EXPECT_GT(OddsAbove(Case.Classes, Case.Outcomes, Bound / 2.0), 1e-6);
	}
}

TEST_F(DamageReachTest, TheRunIsReachedWithTheContentsSettingAndTheRecordIsLeftAsItWas)
{
	// The advancement's second added-ability group doubles the attack; the record plays the first,
	// the gold dungeon's setting the second.
	FAddAbilityGroups& Groups = Record().AdvancementFAddAbilityGroups_;
	Groups.AddAbilityGroups[1].AddAbilities = {FAddAbility{EAddAbilityKind::AttackPower, 100.0f, 1, false}};
	Groups.SelectGroupIndex = 0;
	const FOfflineDamageReach AsItStands = Reach();
	Manager().SetContentSetting(GoldType, FContentSetting{0, 0, 1});
	const FGameData Before = Record();
	const FOfflineDamageReach ForTheRun = FOfflineDamageReach::OfContent(Manager(), *Tables, GoldSeconds, {0}, GoldType);
	EXPECT_TRUE(Record() == Before);
	EXPECT_LT(AsItStands.PerHit, ForTheRun.PerHit);
	Groups.SelectGroupIndex = 1;
	EXPECT_EQ(Reach().Damage, ForTheRun.Damage);
}

TEST_F(DamageReachTest, AGoldRunIsPaidItsRankWithinTheReachAndRefusedPastIt)
{
	const FOfflineDamageReach Limit = FOfflineDamageReach::OfContent(Manager(), *Tables, Tables->StageTable_FindOrAdd(GoldStage)->TimeLimit, GoldDodges(), GoldType);
	const QVUnitCount Gold = Record().PlayerInfo_.Money.GetMoney(EMoneyKind::GOLD);

	// Past the reach by one: refused, the ticket of its enter spent and nothing else.
	const FOfflineServerResult Past = GoldRun(Limit.Damage + FBigInteger(1));
	EXPECT_EQ(Past.Code, EOfflineResult::Refused);
	EXPECT_EQ(Record().PlayerInfo_.Money.GetMoney(EMoneyKind::GOLD), Gold);
	EXPECT_EQ(Record().ContentInfo_.GoldDungeonInfo.ClearGrade, 0);
	EXPECT_EQ(Record().ContentInfo_.GoldDungeonInfo.BestScore, FBigInteger());

	// At the reach: paid the rank the damage reaches, and the reach is the same afterwards.
	const FOfflineServerResult At = GoldRun(Limit.Damage);
	ASSERT_EQ(At.Code, 0);
	TSharedPtr<FJsonObject> Answer;
	ASSERT_TRUE(FJsonSerializer::DeserializeObject(At.Answer, Answer) && Answer);
	const int32 Rank = int32(Answer->GetIntegerField(TEXT("clear_level")));
	const FGoldStageInfoRow* Row = Tables->GoldStageInfo_Find(Rank);
	ASSERT_TRUE(Row);
	EXPECT_LT(Limit.Damage, Row->TargetHp);
	EXPECT_EQ(Record().PlayerInfo_.Money.GetMoney(EMoneyKind::GOLD), Gold + QVUnitCount(Row->RewardGold));
	EXPECT_EQ(Record().ContentInfo_.GoldDungeonInfo.BestScore, Limit.Damage);
	EXPECT_EQ(GoldRun(Limit.Damage + FBigInteger(1)).Code, EOfflineResult::Refused) << "an accepted claim lends no reach";
}

TEST_F(DamageReachTest, ASoulWornInTheServersRecordCountsAsInTheGamesRecord)
{
	// A new player's soul as the server's record holds it (known by its key, its own id 0), and the
	// same soul as the game's record has it from the server's answer.
	FSoulInfo* Held = Record().SoulInfos_.Find(2101);
	ASSERT_TRUE(Held);
	Held->Level = 10;
	Record().EquipInfo_.Equip_SoulIDs[0] = 2101;
	const double Server = Manager().Soul_GetStat(ESoulStat::AttackPower);
	const TMap<int32, FSoulInfo> Answered = UQVSDataConvert::SoulInfoFromJson(TEXT("2101:1:0:10"));
	ASSERT_TRUE(Answered.Contains(2101));
	Record().ResetSoulInfos(Answered);
	EXPECT_GT(Server, 0.0);
	EXPECT_EQ(Manager().Soul_GetStat(ESoulStat::AttackPower), Server);
}
