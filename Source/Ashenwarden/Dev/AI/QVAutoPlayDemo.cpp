/*
 * Simulates a fight between an auto-played hero and a row of monsters and prints running totals.
 * The command sets up a separate world with stage and battle services, creates the characters
 * through the team manager, and gives the hero its controller once it has loaded. From then on
 * each step is followed by sampling: distance moved, entry into the attack state, and a status
 * line every 60 frames. Hits and kills come from the monsters' own events, which StrikeOnce sets
 * off through the normal hit call.
 */
#include "Ashenwarden/Dev/AI/QVAutoPlayDemo.h"

#include "Ashenwarden/AI/BattlePlayerAIController.h"
#include "Ashenwarden/AI/MonsterAIController.h"
#include "Ashenwarden/AI/Service/BTGameServices.h"
#include "Ashenwarden/Dev/Battle/DemoBattleWorld.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVMonsterBattleServices.h"
#include "Ashenwarden/Character/QVMonsterCharacter.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/LevelLoader.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/World.h"

namespace
{
	const TCHAR* const HeroClassPath = TEXT("/Game/Tavik/Character/BP_Player.BP_Player_C");

	FString NameOf(const AActor* Actor) { return Actor ? Actor->GetName() : FString(TEXT("none")); }

	// One hit of the attacker's attack through the core's hit pipeline: the sample attack montages
	// land no hit of their own in this world.
	void StrikeOnce(AQVCharacter* Attacker, AQVCharacter* Victim)
	{
		FHitParam Hit;
		Hit.HitUID = FHitParam::CreateUID();
		Hit.AttackerStatus.SetStatus(Attacker);
		// The equal minimum and maximum leave no spread in this factor. Both are written after
		// SetStatus, so that the values taken from the attacker cannot replace them.
		Hit.AttackerStatus.MinDamage_P = 1.0;
		Hit.AttackerStatus.MaxDamage_P = 1.0;
		Hit.HitData.DamageWeight = 1.0f;
		Victim->Hit(Attacker, Attacker, Hit, QVUnitInt());
	}
}

namespace AwAutoPlayDemo
{
	const TCHAR* const AutoPlayHelp = TEXT("qv.Dev.AutoPlay [seconds] [monsters] [monster id]: the hero's auto-play against a few monsters; "
										   "prints the hero's target, moves, attacks and kills per second");

	// Seconds are held to 1 to 600 and monsters to 1 to 25, so a text that is no number, read as
	// 0, becomes 1. The monster id is passed on as given; an id that yields no monsters ends in
	// the message further down.
	void AutoPlayCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report)
	{
		const int32 Seconds = Args.Num() >= 1 ? FMath::Clamp(FCString::Atoi(*Args[0]), 1, 600) : 20;
		const int32 Count = Args.Num() >= 2 ? FMath::Clamp(FCString::Atoi(*Args[1]), 1, 25) : 4;
		const int32 MonsterID = Args.Num() >= 3 ? FCString::Atoi(*Args[2]) : 101;
		const FString LevelName = TEXT("stage_Forest");
		FString Text;
		FLevelDesc Level;
		FString Error;
		const FString File = FLevelLoader::FindLevelFile(FPaths::ProjectContentDir(), LevelName);
		if (File.IsEmpty() || !FFileHelper::LoadFileToString(Text, File) || !FLevelLoader::Parse(Text, Level, &Error))
		{
			Report(FString::Printf(TEXT("no level %s %s"), *LevelName, *Error));
			return;
		}
		AwGameAINodes::RegisterAllNodeClasses();
		// A world, timers and battle of its own, so that the running game is left alone.
		FDemoBattleWorld Demo(RunningWorld, Level, TEXT("AutoPlayDemo"), 1.0f / 60.0f);
		UWorld* World = Demo.World;
		// The stage and battle services are in place before Demo.Begin, so the world starts with
		// them. Each service object is declared before its scope and therefore outlives it.
		FDemoStageServices Stage(101, 300, 5);
		TScopedQVServices<IQVBattleStageServices> StageScope(Stage);
		FDemoHeroServices Battle;
		FScopedMonsterBattleServices BattleScope(Battle);
		Demo.Begin();
		UTeamManager* Teams = Demo.Teams;
		auto Step = [&Demo]() { Demo.Step(); };
		Step();

		const FVector Origin(-1200.0, 0.0, 100.0);
		UClass* HeroClass = StaticLoadClass(AQVPlayerCharacter::StaticClass(), nullptr, HeroClassPath);
		AQVPlayerCharacter* Hero = Cast<AQVPlayerCharacter>(Teams->CreateCharacter(1, ECharacterCategory::Player, 1, 1.0f,
			FTransform(FRotator::ZeroRotator, Origin, FVector(1.0, 1.0, 1.0)), HeroClass));
		TArray<AQVCharacter*> Monsters;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			// A zigzag that widens with distance. Relative to the hero, the first four stand at
			// (500,0), (750,150), (1000,-300) and (1250,450), so the hero meets them one after
			// another.
			const FVector Place = Origin + FVector(500.0 + 250.0 * Index, (Index % 2 ? 1.0 : -1.0) * 150.0 * Index, 0.0);
			if (AQVCharacter* Monster = Teams->CreateCharacter(99, ECharacterCategory::Monster, MonsterID, 1.0f,
					FTransform(FRotator::ZeroRotator, Place, FVector(1.0, 1.0, 1.0)), AQVMonsterCharacter::StaticClass()))
			{
				// The monster is created directly, so its own place is entered as its spawn zone.
				Monster->SpawnZoneLocation_ = Place;
				Monsters.Add(Monster);
			}
		}
		// Does not return early, because Demo.Finish at the end has to run in this case too.
		if (!Hero || Monsters.IsEmpty())
		{
			Report(TEXT("the team manager made no hero or no monsters"));
		}
		else
		{
			Teams->SetPlayerCharacter(1, Hero);
			Battle.Hero = Hero;
			int32 Kills = 0;
			int32 Hits = 0;
			// Without hits of their own, each attack strikes its target once (said in the first line).
			const bool bStrike = true;
			for (AQVCharacter* Monster : Monsters)
			{
				// Kills and hits are counted from events, so damage from any source is included,
				// not just that of StrikeOnce.
				Monster->OnDeathEvent_.AddLambda([&Kills](AQVCharacter*) { ++Kills; });
				Monster->OnDamageEvent_.AddLambda([&Hits](AQVCharacter*, QVUnitInt) { ++Hits; });
			}
			ABattlePlayerAIController* AI = nullptr;
			FVector LastPlace = Hero->GetActorLocation();
			double Moved = 0.0;
			int32 Attacks = 0;
			ECharState LastState = Hero->State_;
			// The 60 here and in the report below matches the demo world's step of 1/60 s; a
			// change to one needs the other changed as well.
			for (int32 Frame = 1; Frame <= Seconds * 60; ++Frame)
			{
				// Runs in the first frame that finds the hero loaded, and again in later frames
				// for as long as the spawn returns null.
				if (!AI && Hero->IsLoad_Completed_)
				{
					// The hero's auto-play controller, switched on as the saved option does.
					AI = World->SpawnActor<ABattlePlayerAIController>(ABattlePlayerAIController::StaticClass(), Hero->GetActorLocation(),
						Hero->GetActorRotation());
					if (AI)
					{
						// The hero is possessed and auto-play switched on before RunAI, so both
						// are settled when the AI starts.
						AI->Possess(Hero);
						AI->SetIsAutoPlay(true);
						Hero->RunAI();
						UBehaviorTreeComponent* Brain = AI->GetBehaviorTreeComponent();
						const UCharacterStatusComponent* Status = Hero->GetCharacterStatus();
						Report(FString::Printf(TEXT("hero %s under %s, tree %s, auto-play %s, find range %.0f, attack range %.0f; %d monsters in the team lists; "
								 "each attack strikes its target once (the sample montages land no hit here)"),
							*Hero->GetName(), *AI->GetClass()->GetName(), Brain && Brain->IsRunning() ? *AI->BTAsset.GetAssetName() : TEXT("none"),
							AI->IsAutoPlay() ? TEXT("on") : TEXT("off"), Status ? Status->GetFindEnemyRange() : 0.0f,
							Status ? Status->GetAttackRange() : 0.0f, Teams->GetMonsterNum()));
					}
				}
				Step();
				const FVector Place = Hero->GetActorLocation();
				// Adds up the flat distance frame by frame, so this is the length of the path: 100
				// units out and back count as 200.
				Moved += FVector::Dist2D(Place, LastPlace);
				LastPlace = Place;
				// Counts entries into the attack state, not frames spent in it: an attack that
				// lasts 40 frames adds one attack and at most one strike.
				if (Hero->State_ == ECharState::CS_Attack && LastState != ECharState::CS_Attack)
				{
					++Attacks;
					const int32 Before = Hits;
					AQVCharacter* Enemy = Hero->GetEnemyPresent();
					if (Enemy && !Enemy->IsDead() && Before == Hits && bStrike)
					{
						StrikeOnce(Hero, Enemy);
					}
				}
				LastState = Hero->State_;
				if (Frame % 60 == 0)
				{
					int32 Alive = 0;
					// A negative value means that no living monster has been seen yet, so the line
					// shows -1 once all are dead.
					double Nearest = -1.0;
					for (AQVCharacter* Monster : Monsters)
					{
						// IsValid comes first because a killed monster may already be marked for
						// destruction.
						if (IsValid(Monster) && !Monster->IsDead())
						{
							++Alive;
							const double D = FVector::Dist2D(Monster->GetActorLocation(), Hero->GetActorLocation());
							Nearest = Nearest < 0.0 || D < Nearest ? D : Nearest;
						}
					}
					UBehaviorTreeComponent* Brain = AI ? AI->GetBehaviorTreeComponent() : nullptr;
					Report(FString::Printf(TEXT("t=%2ds target %s, moved %.0f, attacks %d, hits %d, kills %d, monsters alive %d (nearest %.0f away), hero %s, branch %s"),
						Frame / 60, *NameOf(Hero->GetEnemyPresent()), Moved, Attacks, Hits, Kills, Alive, Nearest, *EnumToString(Hero->State_),
						Brain ? *Brain->DescribeActiveBranch() : TEXT("(no tree)")));
					// Only the distance starts again for each line; attacks, hits and kills are
					// totals since the start.
					Moved = 0.0;
				}
			}
			const AController* MonsterAI = nullptr;
			for (const AQVCharacter* Monster : Monsters)
			{
				// Keeps the first controller found on a living monster; one living monster without
				// a controller does not end the search. If all are dead, the line below reports no
				// controller.
				MonsterAI = !MonsterAI && IsValid(Monster) && !Monster->IsDead() ? Monster->GetController() : MonsterAI;
			}
			const AMonsterAIController* MonsterBrain = Cast<AMonsterAIController>(MonsterAI);
			const UBehaviorTreeComponent* MonsterTree = MonsterBrain ? MonsterBrain->GetBehaviorTreeComponent() : nullptr;
			Report(FString::Printf(TEXT("living monsters under %s, tree %s"), MonsterAI ? *MonsterAI->GetClass()->GetName() : TEXT("no controller"),
				MonsterTree && MonsterTree->GetCurrentTree() ? *MonsterBrain->BTAsset.GetAssetName() : TEXT("none")));
			Report(FString::Printf(TEXT("%d s simulated: %d attacks, %d hits landed, %d of %d monsters killed"), Seconds, Attacks, Hits, Kills, Monsters.Num()));
		}
		Demo.Finish();
	}
}
