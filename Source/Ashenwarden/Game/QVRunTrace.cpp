#include "Ashenwarden/Game/QVRunTrace.h"

#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/DamageLogListener.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Core/QVHitRecords.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/Game/QVGameInstance.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Engine/Framework/World.h"

namespace
{
	// The monsters' team.
	constexpr int32 MonsterTeamID = 99;

	FString GoldText(const FBigInteger& Gold)
	{
		return Gold.getSign() < 0 ? Gold.ToString() : TEXT("+") + Gold.ToString();
	}

	FString StageCore(const FQVRunTrace::FStage& Stage)
	{
		return FString::Printf(TEXT("stage %d %s"), Stage.StageID, *EnumToString(Stage.Kind));
	}

	FString StageOutcome(const FQVRunTrace::FStage& Stage)
	{
		FString Line = FString::Printf(TEXT("%lld kills, gold %s"), static_cast<long long>(Stage.Kills), *GoldText(Stage.Gold));
		if (Stage.BossID != 0)
		{
			Line += FString::Printf(TEXT(", boss %d %s"), Stage.BossID, Stage.bBossKilled ? TEXT("killed") : TEXT("alive"));
		}
		if (Stage.HeroDeaths > 0)
		{
			Line += FString::Printf(TEXT(", hero died %d"), Stage.HeroDeaths);
		}
		for (const FQVRunTrace::FLeave& Leave : Stage.Leaves)
		{
			Line += FString::Printf(TEXT("; leave %lld kills -> %s"), static_cast<long long>(Leave.Kills),
				Leave.Answer.IsEmpty() ? TEXT("(no answer)") : *Leave.Answer);
		}
		return Line;
	}
}

FQVRunTrace::FQVRunTrace() { TQVServices<IQVDamageLogListener>::Install(this); }

FQVRunTrace::~FQVRunTrace() { TQVServices<IQVDamageLogListener>::Uninstall(this); }

void FQVRunTrace::OnDamageLogged(AQVCharacter* Attacker, const FDamageParam& Param, const QVUnitInt& Damage)
{
	FHit Hit;
	Hit.AttackerID = Attacker ? Attacker->GetCharacterID() : 0;
	Hit.AttackerTeam = Param.AttackerStatus.TeamID;
	Hit.SkillID = Param.SkillData.SkillID;
	Hit.Damage = Damage.ToString(ENumberViewType::None);
	const FBigInteger Amount(Hit.Damage);
	FHitGroup* Group = HitGroups.FindByPredicate([&Hit](const FHitGroup& G) { return G.AttackerID == Hit.AttackerID && G.Team == Hit.AttackerTeam && G.SkillID == Hit.SkillID; });
	if (!Group)
	{
		Group = &HitGroups.Emplace_GetRef();
		Group->AttackerID = Hit.AttackerID;
		Group->Team = Hit.AttackerTeam;
		Group->SkillID = Hit.SkillID;
		Group->Least = Amount;
		Group->Most = Amount;
	}
	++Group->Count;
	Group->Least = Amount < Group->Least ? Amount : Group->Least;
	Group->Most = Group->Most < Amount ? Amount : Group->Most;
	++TotalHits;
	// Every hit of the run was kept, so a day of play held about a mebibyte more each hour: the
	// oldest half goes once the list is full, and the groups above keep the whole run's tally.
	if (Hits.Num() >= MaxKeptHits)
	{
		Hits.RemoveAt(0, Hits.Num() - MaxKeptHits / 2, false);
	}
	Hits.Add(MoveTemp(Hit));
}

void FQVRunTrace::Tick(float DeltaTime)
{
	if (bFinished)
	{
		return;
	}
	++Frames;
	SimulatedSeconds += double(DeltaTime);
	Observe();
}

FBigInteger FQVRunTrace::ReadGold()
{
	QVUnitCount Gold;
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (PlayerData && PlayerData->Money_GetCount(Gold, EMoneyKind::GOLD))
	{
		return Gold.GetBigCount();
	}
	return FBigInteger();
}

void FQVRunTrace::Observe()
{
	const UQVGameInstance* Game = UQVGameInstance::_Instance.Get();
	const UWorld* World = Game ? Game->GetWorld() : nullptr;
	const ABattleGameMode* Mode = World ? World->GetAuthGameMode<ABattleGameMode>() : nullptr;
	const UBattleStageManager* StageManager = UBattleStageManager::_Instance.Get();
	if (!Mode || !StageManager || StageManager->GetCurrentStageID() == 0)
	{
		// Off the battle levels (the title, the scenario) no stage runs.
		if (bOpen && !Mode)
		{
			CloseStage();
		}
		return;
	}
	// What the running stage did up to now (a leave's answer may change the stage in the same frame).
	bool bCounted = false;
	if (bOpen && CurrentMode.Get() == Mode)
	{
		CountDeaths();
		WatchHero(Mode);
		WatchLeaves(Mode);
		bCounted = true;
	}
	const int32 StageID = StageManager->GetCurrentStageID();
	const EBattleKind Kind = StageManager->GetStageType();
	bool bRestarted = Mode->GetPlayTime() + 1e-4f < LastPlayTime;
	bool bOtherMode = Mode != CurrentMode.Get();
	// A restart, or a new level's mode, for a stage entry that has not run yet (a repeat restarts its
	// run, then its enter's answer starts it again) is the same entry: the new mode takes it over.
	if ((bRestarted || bOtherMode) && bOpen && !Stages.IsEmpty() && StageID == CurrentStageID && Kind == CurrentKind
		&& Mode->GetRunStageID() == StageID)
	{
		const FStage& Open = Stages.Last();
		if (Open.Kills == 0 && Open.Leaves.IsEmpty() && Open.HeroDeaths == 0 && SimulatedSeconds - Open.EnteredAt <= 0.5)
		{
			bRestarted = false;
			if (bOtherMode)
			{
				CurrentMode = const_cast<ABattleGameMode*>(Mode);
				SeenLeaves = Mode->GetLeaveCount();
				SeenAnswers = Mode->GetLeaveAnswerCount();
				bOtherMode = false;
			}
		}
	}
	if (!bOpen || StageID != CurrentStageID || Kind != CurrentKind || bOtherMode || bRestarted)
	{
		if (bOpen)
		{
			CloseStage();
		}
		// The stage manager holds the new stage before its run starts (a content's enter answer sets
		// it while the old level still runs): the stage opens once its mode runs it, not before.
		if (Mode->GetRunStageID() != StageID)
		{
			return;
		}
		CurrentMode = const_cast<ABattleGameMode*>(Mode);
		SeenLeaves = Mode->GetLeaveCount();
		SeenAnswers = Mode->GetLeaveAnswerCount();
		OpenStage(StageID, Kind);
		bCounted = false;
	}
	LastPlayTime = Mode->GetPlayTime();
	// Counted above for a stage that goes on: nothing has changed since.
	if (!bCounted)
	{
		CountDeaths();
		WatchHero(Mode);
		WatchLeaves(Mode);
	}
	FStage& Stage = Stages.Last();
	Stage.Seconds = SimulatedSeconds - Stage.EnteredAt;
}

void FQVRunTrace::OpenStage(int32 StageID, EBattleKind Kind)
{
	FStage& Stage = Stages.AddDefaulted_GetRef();
	Stage.StageID = StageID;
	Stage.Kind = Kind;
	Stage.EnteredAt = SimulatedSeconds;
	CurrentStageID = StageID;
	CurrentKind = Kind;
	GoldAtEntry = ReadGold();
	bOpen = true;
	bLeaveAnswered = true;
	if (OnLine)
	{
		OnLine(FString::Printf(TEXT("%s entered at %.1f s"), *StageCore(Stage), Stage.EnteredAt));
	}
}

void FQVRunTrace::CloseStage()
{
	if (!bOpen || Stages.IsEmpty())
	{
		bOpen = false;
		return;
	}
	FStage& Stage = Stages.Last();
	Stage.Seconds = SimulatedSeconds - Stage.EnteredAt;
	Stage.Gold = ReadGold() - GoldAtEntry;
	TotalGold += Stage.Gold;
	bOpen = false;
	if (OnLine)
	{
		OnLine(DescribeStage(Stage));
	}
}

void FQVRunTrace::Finish()
{
	if (bOpen && !Stages.IsEmpty())
	{
		CountDeaths();
		CloseStage();
	}
	bFinished = true;
}

void FQVRunTrace::CountDeaths()
{
	UTeamManager* Teams = UTeamManager::Get();
	if (!Teams)
	{
		return;
	}
	// Deaths of the monsters seen alive before (a pooled monster comes back alive as a new one).
	for (auto It = Alive.CreateIterator(); It; ++It)
	{
		AQVCharacter* Monster = It.Value().Get();
		if (!Monster || Monster->IsDead() || Monster->GetTeamID() != MonsterTeamID)
		{
			if (Monster && Monster->IsDead())
			{
				Kills.Add({Frames, Monster->GetCharacterID()});
				if (bOpen && !Stages.IsEmpty())
				{
					++Stages.Last().Kills;
					if (Stages.Last().BossID != 0 && Monster->GetCharacterID() == Stages.Last().BossID)
					{
						Stages.Last().bBossKilled = true;
					}
				}
			}
			It.RemoveCurrent();
		}
	}
	for (const TWeakObjectPtr<AQVCharacter>& Entry : Teams->GetMonsterEntries())
	{
		AQVCharacter* Monster = Entry.Get();
		if (Monster && !Monster->IsDead() && !Alive.Contains(Monster))
		{
			Alive.Add(Monster, Monster);
		}
	}
	// The stage's boss, once it stands on the field.
	const UBattleStageManager* StageManager = UBattleStageManager::_Instance.Get();
	const int32 BossID = StageManager ? StageManager->BossMonsterID_ : 0;
	if (bOpen && !Stages.IsEmpty() && BossID != 0 && Stages.Last().BossID == 0 && StageManager->GetCurrentStageID() == Stages.Last().StageID)
	{
		for (const TWeakObjectPtr<AQVCharacter>& Entry : Teams->GetMonsterEntries())
		{
			const AQVCharacter* Monster = Entry.Get();
			if (Monster && !Monster->IsDead() && Monster->GetCharacterID() == BossID)
			{
				Stages.Last().BossID = BossID;
				break;
			}
		}
	}
}

void FQVRunTrace::WatchHero(const ABattleGameMode* Mode)
{
	const AQVCharacter* Hero = Mode ? Mode->GetPlayerCharacter() : nullptr;
	const bool bDead = Hero && Hero->IsDead();
	if (bDead && !bHeroWasDead && bOpen && !Stages.IsEmpty())
	{
		++Stages.Last().HeroDeaths;
		if (OnLine)
		{
			OnLine(FString::Printf(TEXT("%s: the hero died at %.1f s"), *StageCore(Stages.Last()), SimulatedSeconds));
		}
	}
	bHeroWasDead = bDead;
}

void FQVRunTrace::WatchLeaves(const ABattleGameMode* Mode)
{
	FStage& Stage = Stages.Last();
	const int32 Answers = Mode->GetLeaveAnswerCount();
	if (bLeaveAnswered && SeenLeaves >= Mode->GetLeaveCount())
	{
		// No leave of this stage waits: an answer that comes now belongs to none of its leaves.
		SeenAnswers = Answers;
	}
	while (SeenLeaves < Mode->GetLeaveCount())
	{
		++SeenLeaves;
		FLeave& Leave = Stage.Leaves.AddDefaulted_GetRef();
		Leave.Kills = Mode->GetOccupationKillCount();
		bLeaveAnswered = false;
		if (OnLine)
		{
			OnLine(FString::Printf(TEXT("%s: leave sent at %.1f s, %lld kills"), *StageCore(Stage), SimulatedSeconds,
				static_cast<long long>(Leave.Kills)));
		}
	}
	// Counted, not read off the state: the answer's follow-up may take the state on (a war won goes
	// on to the next stage at once) in the frame the answer came.
	const EBattleGameState Answered = Mode->GetLastLeaveAnswer();
	if (!bLeaveAnswered && !Stage.Leaves.IsEmpty() && Answers > SeenAnswers &&
		(Answered == EBattleGameState::Victory || Answered == EBattleGameState::Defeat))
	{
		SeenAnswers = Answers;
		Stage.Leaves.Last().Answer = EnumToString(Answered);
		bLeaveAnswered = true;
		if (OnLine)
		{
			OnLine(FString::Printf(TEXT("%s: leave answered %s at %.1f s"), *StageCore(Stage), *Stage.Leaves.Last().Answer, SimulatedSeconds));
		}
	}
}

FString FQVRunTrace::DescribeStage(const FStage& Stage)
{
	return FString::Printf(TEXT("%s: entered at %.1f s, %s, %.1f s"), *StageCore(Stage), Stage.EnteredAt, *StageOutcome(Stage), Stage.Seconds);
}

FString FQVRunTrace::DescribeStageTimeless(const FStage& Stage)
{
	return FString::Printf(TEXT("%s: %s"), *StageCore(Stage), *StageOutcome(Stage));
}

FString FQVRunTrace::Describe() const
{
	FString Text;
	for (const FStage& Stage : Stages)
	{
		Text += DescribeStage(Stage) + TEXT("\n");
	}
	return Text;
}

FString FQVRunTrace::DescribeTimeless() const
{
	FString Text;
	for (const FStage& Stage : Stages)
	{
		Text += DescribeStageTimeless(Stage) + TEXT("\n");
	}
	return Text;
}

FString FQVRunTrace::DescribeHits() const
{
	FString Text;
	for (const FHitGroup& Group : HitGroups)
	{
		Text += FString::Printf(TEXT("%scharacter %d (team %d) skill %d: %d hits of %s..%s"), Text.IsEmpty() ? TEXT("") : TEXT("; "), Group.AttackerID,
			Group.Team, Group.SkillID, Group.Count, *Group.Least.ToString(), *Group.Most.ToString());
	}
	return Text.IsEmpty() ? FString(TEXT("none")) : Text;
}
