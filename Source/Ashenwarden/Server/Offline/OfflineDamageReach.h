// What a run's claimed damage is held to: the most the account's own hero and its souls can deal in
// a content stage's time limit, worked out from the server's copy of the record through the same
// stat getters the game's hero takes its stats from.
//
// The reach is one hit of weight 1 (the hero's larger power with the basic attack's weight, the top
// of the damage spread against the target's dodge, the most a defence can give way) times the run's
// hits that land (a target that dodges more than the hero's accuracy lets 30 in 100 through): each attacker's basic
// attacks at its attack speed and each of its skills as often as the cool-down lets it, every hit
// weighted by its skill's share of the attack and the souls' by their share of the hero's attack;
// the hits' criticals (and fatal and super-critical hits) as high as the run's sum of hits passes
// with odds of one in a million, each hit rolling its own with the record's odds; times a margin for what a run may add on top (buffs, bonuses on burning or
// weakened targets, growth the record learns a few seconds late). The figures and why are in
// docs/server-rules.md.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Engine/Core/CoreMinimal.h"

class UQVPlayerDataManager;
class UTableManager;

struct FOfflineDamageReach
{
	// What a real run may add to the modelled damage.
	static constexpr double Margin = 2.0;
	// Seconds added to the time limit: the frame that passes it and the announcement of the end.
	static constexpr double EndSlackSeconds = 1.0;
	// The fastest a skill's repeats come when its script names no interval, and the shortest
	// cool-down counted (a skill of no cool-down is used at most this often).
	static constexpr double FastestRepeatSeconds = 0.25;
	// The odds against an honest run landing more critical hits of a kind than the reach allows.
	static constexpr double OneRunIn = 1e6;

	// What one hit that is rolled comes to: a Chance of making Multiplier times its weight (the
	// chances add up to at most 1; the rest makes nothing).
	struct FOutcome
	{
		double Chance = 0.0;
		double Multiplier = 0.0;
	};
	// One hit of weight 1 without its critical kinds.
	QVUnitInt PerHit;
	// The run's hits, and their sum of weights (each weighted by its share of the hero's attack).
	double Hits = 0.0;
	double WeightedHits = 0.0;
	// What of the weighted hits lands, with what the criticals add, at most, over the weighted hits.
	double CriticalFactor = 1.0;
	// Each hit's outcomes at the record's odds: plain, critical, fatal and super-critical.
	TArray<FOutcome> Outcomes;
	// PerHit x WeightedHits x CriticalFactor x Margin.
	FBigInteger Damage;

	// The reach of the record as it stands, in a run of TimeLimit seconds against a target whose
	// dodge is one of TargetDodges (none: no dodge).
	static FOfflineDamageReach Of(UQVPlayerDataManager& Manager, const UTableManager& Tables, float TimeLimit, const TArray<int64>& TargetDodges);
	// The larger of the reach as the record stands and as it stands with the skill set and the
	// added-ability groups a content's setting chooses (the run may be played with either); the
	// record is left as it was.
	static FOfflineDamageReach OfContent(
		UQVPlayerDataManager& Manager, const UTableManager& Tables, float TimeLimit, const TArray<int64>& TargetDodges, int32 StageTypeIndex);

	// The reach of a gold dungeon (type 3) or world boss (type 4) run of the stage, with the stage's
	// time limit and the boss's dodges (the world boss takes each phase's once it reaches the
	// phase), as a leave of the run is held to it.
	static FOfflineDamageReach OfStage(UQVPlayerDataManager& Manager, UTableManager& Tables, int32 StageID, int32 StageTypeIndex);

	// A number of hits of one weight (a skill's, an attacker's basic attacks).
	struct FHitClass
	{
		double Count = 0.0;
		double Weight = 0.0;
	};
	// The most the hits add up to, each hit rolling its outcome on its own, but for odds of at most
	// Odds of more; never below the sum the chances give on average, nor above every hit making
	// the largest multiplier.
	static double LuckySum(const TArray<FHitClass>& Classes, const TArray<FOutcome>& Outcomes, double Odds);

	bool Holds(const FBigInteger& Claimed) const { return !(Damage < Claimed); }
};
