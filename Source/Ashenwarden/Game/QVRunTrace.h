// FQVRunTrace: what a run of the game did, stage by stage: each stage entered with its kind, when
// (simulated seconds since the trace began), the monsters killed there, the gold gained there, how
// long it ran, and the dungeon leaves its battle mode sent with their answers. Beside that it keeps
// every kill (frame, monster id) and every resolved hit as the damage log receives it (attacker,
// its team, skill, damage), so that two runs can be compared event by event.
//
// It watches from the outside: every frame (it is a tickable) it reads the stage manager, the
// world's battle mode, the team manager's monsters and the player's gold. A stage counts as entered
// when the stage id, the kind or the battle mode changes, or when the battle mode's play time starts
// over (a run restarted in place).
//
// Game thread only. One trace at a time receives the hits (the last one made).
#pragma once

#include "Ashenwarden/Battle/DamageLogListener.h"
#include "Ashenwarden/Core/BattleEnums.h"
#include "Ashenwarden/Core/BigInteger.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"
#include "Engine/Runtime/Tickable.h"

class ABattleGameMode;
class AQVCharacter;

class FQVRunTrace : public FTickableGameObject, public IQVDamageLogListener
{
public:
	struct FLeave
	{
		// The kills (or damage) the leave reported, as the battle mode held them when it was sent.
		int64 Kills = 0;
		// "Victory" or "Defeat" once answered; empty while the answer is out.
		FString Answer;
	};
	struct FStage
	{
		int32 StageID = 0;
		EBattleKind Kind = EBattleKind::None;
		double EnteredAt = 0.0;
		double Seconds = 0.0;
		int64 Kills = 0;
		// Gold gained while the stage ran (the player's gold at the end minus at the entry).
		FBigInteger Gold;
		TArray<FLeave> Leaves;
		// The stage's boss (its character id) once seen on the field, 0 when none came; whether it died.
		int32 BossID = 0;
		bool bBossKilled = false;
		// How often the hero died while the stage ran.
		int32 HeroDeaths = 0;
	};
	struct FKill
	{
		int64 Frame = 0;
		int32 MonsterID = 0;
		bool operator==(const FKill& Other) const { return Frame == Other.Frame && MonsterID == Other.MonsterID; }
	};
	struct FHit
	{
		int32 AttackerID = 0;
		int32 AttackerTeam = 0;
		int32 SkillID = 0;
		FString Damage;
		bool operator==(const FHit& Other) const
		{
			return AttackerID == Other.AttackerID && AttackerTeam == Other.AttackerTeam && SkillID == Other.SkillID && Damage == Other.Damage;
		}
	};

	FQVRunTrace();
	~FQVRunTrace() override;
	FQVRunTrace(const FQVRunTrace&) = delete;
	FQVRunTrace& operator=(const FQVRunTrace&) = delete;

	// Called with each finished stage's line as the run goes (and with each leave).
	TFunction<void(const FString& Line)> OnLine;

	void Tick(float DeltaTime) override;
	TStatId GetStatId() const override { return TStatId(); }

	// Closes the stage still running (its line goes out) and stops watching.
	void Finish();

	const TArray<FStage>& GetStages() const { return Stages; }
	const TArray<FKill>& GetKills() const { return Kills; }
	// The latest hits (at most MaxKeptHits of them; older ones are dropped in halves as the run goes
	// on) and how many hits were resolved in all.
	const TArray<FHit>& GetHits() const { return Hits; }
	int64 GetTotalHits() const { return TotalHits; }
	static constexpr int32 MaxKeptHits = 8192;
	int64 GetFrames() const { return Frames; }
	double GetSimulatedSeconds() const { return SimulatedSeconds; }
	int64 GetTotalKills() const { return Kills.Num(); }
	const FBigInteger& GetTotalGold() const { return TotalGold; }

	// "stage 102 OccupationWar: entered at 31.2 s, 9 kills, gold +180, 40.0 s; leave 9 kills -> Victory"
	static FString DescribeStage(const FStage& Stage);
	// The same without the clock-bound fields (when entered, how long): what two runs of the same
	// seed must share whatever their pace.
	static FString DescribeStageTimeless(const FStage& Stage);
	// Every stage's line, one a line.
	FString Describe() const;
	FString DescribeTimeless() const;
	// The resolved hits of the whole run by attacker, team and skill: how many, and the least and
	// most damage.
	FString DescribeHits() const;

	// A resolved hit of the battle (the trace listens while it is the last one made).
	void OnDamageLogged(AQVCharacter* Attacker, const FDamageParam& Param, const QVUnitInt& Damage) override;

private:
	void Observe();
	void OpenStage(int32 StageID, EBattleKind Kind);
	void CloseStage();
	void CountDeaths();
	void WatchHero(const ABattleGameMode* Mode);
	void WatchLeaves(const ABattleGameMode* Mode);
	static FBigInteger ReadGold();

	TArray<FStage> Stages;
	TArray<FKill> Kills;
	struct FHitGroup
	{
		int32 AttackerID = 0;
		int32 Team = 0;
		int32 SkillID = 0;
		int32 Count = 0;
		FBigInteger Least;
		FBigInteger Most;
	};
	TArray<FHit> Hits;
	int64 TotalHits = 0;
	// One group per attacker, team and skill, in the order each first hit.
	TArray<FHitGroup> HitGroups;
	int64 Frames = 0;
	double SimulatedSeconds = 0.0;
	bool bOpen = false;
	bool bFinished = false;
	int32 CurrentStageID = 0;
	EBattleKind CurrentKind = EBattleKind::None;
	TWeakObjectPtr<ABattleGameMode> CurrentMode;
	float LastPlayTime = 0.0f;
	FBigInteger GoldAtEntry;
	FBigInteger TotalGold;
	int32 SeenLeaves = 0;
	// The mode's count of answered leaves when last looked at.
	int32 SeenAnswers = 0;
	bool bLeaveAnswered = true;
	bool bHeroWasDead = false;
	// The monsters seen alive and not yet counted dead.
	TMap<const AQVCharacter*, TWeakObjectPtr<AQVCharacter>> Alive;
};
