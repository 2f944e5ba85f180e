/*
 * Stages a fight between one hero and a crowd in a separate world and counts what happens in it.
 * Start reads the level, swaps in its own character world, spawns the level and hands out fighters
 * from one shared pool; Stop undoes this and puts the earlier character world back. In between,
 * the caller alternates Refill, which fills emptied slots of the crowd, and TickWorld, which
 * advances the world and its timers by a fixed time. Fighters report hits and deaths to the battle
 * through plain counters. The bench command at the end drives the whole cycle and measures its
 * processor time.
 */
#include "Ashenwarden/Dev/Battle/CrowdBattle.h"

#include <ctime>

#include "Ashenwarden/Battle/ObjectPool/ObjectPool.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Dev/Character/DemoFighterStatus.h"
#include "Ashenwarden/Character/QVAIController.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"
#include "Engine/Animation/AnimInstance.h"
#include "Engine/Animation/AnimMontage.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/LevelLoader.h"
#include "Engine/Framework/World.h"
#include "Engine/Navigation/NavigationSystem.h"

namespace
{
	// Start loads the two montages at once and fails without them; the tree and blackboard paths
	// are only handed to the controllers as soft references.
	const TCHAR* const HeroMontagePath = TEXT("/Game/Tavik/Character/Hero/AM_Hero_Attack.AM_Hero_Attack");
	const TCHAR* const MonsterMontagePath = TEXT("/Game/Tavik/Character/Slime/AM_Slime_Attack.AM_Slime_Attack");
	const TCHAR* const HeroTreePath = TEXT("/Game/Tavik/AI/BT_Player.BT_Player");
	const TCHAR* const MonsterTreePath = TEXT("/Game/Tavik/AI/BT_Monster.BT_Monster");
	const TCHAR* const BlackboardPath = TEXT("/Game/Tavik/AI/BB_Character.BB_Character");
	// Where a capsule of the default size rests on the floor.
	constexpr double RestHeight = 90.15;

}

// A fighter of the crowd battle: stats of its own, the attack montage of its kind, whose "HitRange"
// notify lands its range hit. Its controller (the game's AI controller on the sample
// tree) stays with the actor across its uses.
class ACrowdFighter : public AQVCharacter
{
	AW_CLASS(ACrowdFighter, AQVCharacter)

public:
	ACrowdFighter() { PrimaryActorTick.bCanEverTick = true; }

	void PostInitProperties() override
	{
		Super::PostInitProperties();
		// The same object is held twice: Status keeps the demo type that UpdateStat needs for
		// Setup, CharacterStatus is the pointer of the base class.
		Status = CreateDefaultSubobject<UDemoFighterStatus>(TEXT("CrowdFighterStatus"));
		CharacterStatus = Status;
	}

	UDemoFighterStatus* Status = nullptr;
	FCrowdBattle* Battle = nullptr;
	UAnimMontage* Montage = nullptr;
	// HandOut overwrites these figures for each use of the fighter, before it calls InitCharacter;
	// UpdateStat then passes on whatever they hold at that moment.
	int64 HP = 300;
	int64 Attack = 100;
	float Range = 150.0f;

	void UpdateStat() override { Status->Setup(this, HP, Attack, Range, 0.8, 1.2); }
	// Together with IsLoadAsyncLoad this reports loading as done, since the one montage a fighter
	// plays is given to it directly by HandOut.
	void UpdateSKillData() override { IsLoad_SkillMontage = true; }
	bool IsLoadAsyncLoad() const override { return true; }
	// Enters the montage as the basic attack and derives its timing. A fighter without a montage
	// or a mesh stops after the base class's part and gets no attack entry.
	void OnAssetLoadComplete() override
	{
		Super::OnAssetLoadComplete();
		USkeletalMeshComponent* MeshComp = GetMesh();
		if (!Montage || !MeshComp)
		{
			return;
		}
		AnimMontages_.Add(ECharacterMontage::Attack01, Montage);
		// The playing time is the sequence length over its rate: 1.2 s at rate 2 gives 0.6 s, and
		// so about 1.67 attacks per second below. A rate of zero or less would break the division,
		// so the length falls back to 1 second.
		DefaultAttackLength_ = Montage->RateScale > 0.0f ? Montage->CalculateSequenceLength() / Montage->RateScale : 1.0f;
		DefaultAttackDPS_ = DefaultAttackLength_ > 1e-8f ? 1.0f / DefaultAttackLength_ : 1.0f;
		// Only a mesh without an anim instance gets one. A reused fighter that still has its
		// instance skips this, which keeps OnNotify bound once; a second binding would count each
		// hit twice.
		if (!MeshComp->GetAnimInstance<UAnimInstance>())
		{
			UAnimInstance* Anim = NewObject<UAnimInstance>(MeshComp);
			MeshComp->SetAnimInstanceObject(Anim);
			Anim->InitializeAnimation(MeshComp, MeshComp);
			Anim->OnNotifyFired.AddUObject(this, &ACrowdFighter::OnNotify);
		}
	}
	// The attack task of the sample trees: an enemy in reach is attacked.
	void OnCharacterTick(float DeltaSeconds) override
	{
		Super::OnCharacterTick(DeltaSeconds);
		// Nothing is decided during a running attack, so a swing is not restarted by the next
		// tick.
		if (!IsLoad_Completed_ || IsDead() || IsAttacking())
		{
			return;
		}
		AQVCharacter* Enemy = GetEnemyPresent();
		// A pooled enemy outlives its death as an object, so a non-null pointer is not enough: a
		// dead enemy or one back in the pool is replaced by a new search. The result may be null,
		// which clears the present enemy.
		if (!Enemy || Enemy->IsDead() || !Enemy->IsSpawned())
		{
			Enemy = GetCharacterWorld().FindHighPriorityEnemy(this);
			SetEnemyPresent(Enemy);
		}
		// Height is ignored, and the enemy's body radius is added to the range so that large
		// bodies are hit at their edge. For a monster with range 150 against a body of radius 40
		// the limit is 150 + 40 + 34 = 224 units.
		if (Enemy && FVector::Dist2D(Enemy->GetActorLocation(), GetActorLocation()) <= double(Range) + double(Enemy->GetBodyRadius()) + 34.0)
		{
			SetStateAttack();
		}
	}
	void OnDeath() override
	{
		Super::OnDeath();
		// A body is no longer sought by the trees.
		Tags.Remove(FName(TEXT("Monster")));
	}
	void OnNotify(const FAnimNotifyEventReference& Event, EAnimNotifyPhase Phase)
	{
		static const FName HitRange(TEXT("HitRange"));
		// Other phases and other notifies of the montage pass through here as well; only the
		// firing of HitRange counts, and not from a fighter that died in mid-swing.
		if (Phase != EAnimNotifyPhase::Fire || !Event.GetNotify() || Event.GetNotify()->NotifyName != HitRange || IsDead())
		{
			return;
		}
		// The montage's notify lands the hit itself; the battle counts the swings.
		if (Battle)
		{
			Battle->OnHitNotify();
		}
	}
};

// Owns the pool all fighters come from and carries the two montages from Start to HandOut. Hero
// and monsters share one fighter class, so the template is the same for both and HandOut makes the
// difference.
class ACrowdBattleSpawner : public AActor
{
	AW_CLASS(ACrowdBattleSpawner, AActor)

public:
	void PostInitProperties() override
	{
		Super::PostInitProperties();
		Pool = CreateDefaultSubobject<UCharacterPool>(FName(TEXT("CharacterPooler")));
		Pool->TemplateClass = ACrowdFighter::StaticClass();
		Pool->PoolSize = 1;
	}
	UCharacterPool* Pool = nullptr;
	UAnimMontage* HeroMontage = nullptr;
	UAnimMontage* MonsterMontage = nullptr;
};

FCrowdBattle::~FCrowdBattle()
{
	Stop();
}

// Can be called on a running battle, which is stopped first. Every check that can fail comes
// before the world is made, so after a false return IsRunning is false and there is nothing to
// tear down.
bool FCrowdBattle::Start(UObject* Outer, const FCrowdBattleSettings& InSettings, FString* OutError)
{
	Stop();
	Settings = InSettings;
	// Out-of-range counts are pulled in, not refused: 700 becomes 500 and -5 becomes 0, a hero
	// alone.
	Settings.NumMonsters = FMath::Clamp(Settings.NumMonsters, 0, 500);
	Stats = FCrowdBattleStats();
	HandedOut = 0;
	Spots.Initialize(Settings.Seed);
	// Returns false itself, so that a failing step can set the message and leave in one statement;
	// a null OutError drops the message.
	auto Fail = [OutError](const FString& Message) {
		if (OutError)
		{
			*OutError = Message;
		}
		return false;
	};
	FString Text;
	FLevelDesc Level;
	FString Error;
	// An invalid name gives an empty path, and the checks below stop at the first failure. Error
	// is therefore filled only when the parser was reached; otherwise the message names just the
	// level.
	const FString File = FLevelLoader::IsValidLevelName(Settings.Level) ? FLevelLoader::FindLevelFile(FPaths::ProjectContentDir(), Settings.Level) : FString();
	if (File.IsEmpty() || !FFileHelper::LoadFileToString(Text, File) || !FLevelLoader::Parse(Text, Level, &Error))
	{
		return Fail(FString::Printf(TEXT("no level %s %s"), *Settings.Level, *Error));
	}
	UAnimMontage* HeroMontage = Cast<UAnimMontage>(StaticLoadObject(UAnimMontage::StaticClass(), HeroMontagePath));
	UAnimMontage* MonsterMontage = Cast<UAnimMontage>(StaticLoadObject(UAnimMontage::StaticClass(), MonsterMontagePath));
	if (!HeroMontage || !MonsterMontage)
	{
		return Fail(TEXT("the hero's or the monster's attack montage does not load"));
	}
	// A world and timers of its own, so that the battle leaves a running game's clock alone.
	Instance = NewObject<UGameInstance>(Outer);
	World = NewObject<UWorld>(Instance, UWorld::StaticClass(), FName(*(FString(TEXT("CrowdBattle_")) + Settings.Level)));
	World->SetGameInstance(Instance);
	// The installed service has to be read before Install replaces it, or Stop would have nothing
	// to put back. The swap comes before the level's actors are spawned, so they already find this
	// battle's scan.
	PreviousCharacterWorld = TQVServices<IQVCharacterWorld>::GetInstalled();
	TQVServices<IQVCharacterWorld>::Install(&Scan);
	bServesCharacterWorld = true;
	FLevelLoader::SpawnActors(World, Level);
	World->BeginPlayOfActors();
	AQVCharacter::SetClassStaticData(ACrowdFighter::StaticClass(), FCharacterStaticData());
	Nav = UNavigationSystemV1::GetCurrent(World);
	if (Nav)
	{
		// The navigation system draws the monster spots from its own random stream, so it takes
		// the seed too; Spots serves only when navigation gives no point.
		Nav->SetRandomSeed(Settings.Seed);
	}
	FActorSpawnParameters Params;
	Spawner = World->SpawnActor<ACrowdBattleSpawner>(nullptr, FVector(0.0, 0.0, -5000.0), FRotator::ZeroRotator, Params);
	Spawner->HeroMontage = HeroMontage;
	Spawner->MonsterMontage = MonsterMontage;
	Hero = HandOut(true, FVector(-1200.0, 0.0, RestHeight));
	for (int32 Index = 0; Index < Settings.NumMonsters; ++Index)
	{
		// A failed hand-out is added as null on purpose: the array keeps one slot per wanted
		// monster, and Refill tries the empty ones again.
		Monsters.Add(HandOut(false, MonsterSpot()));
	}
	return true;
}

void FCrowdBattle::Stop()
{
	// World doubles as the running flag, which makes a second Stop, or the destructor after one,
	// do nothing.
	if (!World)
	{
		return;
	}
	AQVCharacter::ClearClassStaticData(ACrowdFighter::StaticClass());
	World->EndPlayOfActors(EEndPlayReason::Quit);
	// The earlier service returns only if the scan is still the installed one; a service installed
	// by someone else in the meantime stays.
	if (bServesCharacterWorld && TQVServices<IQVCharacterWorld>::GetInstalled() == &Scan)
	{
		TQVServices<IQVCharacterWorld>::Install(PreviousCharacterWorld);
	}
	bServesCharacterWorld = false;
	PreviousCharacterWorld = nullptr;
	World->MarkAsGarbage();
	Instance->MarkAsGarbage();
	World = nullptr;
	Instance = nullptr;
	Spawner = nullptr;
	Nav = nullptr;
	Hero = nullptr;
	Monsters.Reset();
}

AQVCharacter* FCrowdBattle::GetHero() const
{
	return Hero;
}

int32 FCrowdBattle::GetLiveMonsters() const
{
	int32 Live = 0;
	for (const AQVCharacter* Monster : Monsters)
	{
		// Leaves out empty slots, bodies back in the pool, and dead monsters that are still
		// spawned while their death timers run.
		Live += (Monster && Monster->IsSpawned() && !Monster->IsDead()) ? 1 : 0;
	}
	return Live;
}

// Prefers a navigable point within 1400 units of the origin, raised by the capsule's rest height.
// Without navigation or a found point it picks from a rectangle of 2800 by 1800 units, which is
// not checked against the level's geometry.
FVector FCrowdBattle::MonsterSpot()
{
	FNavLocation Point;
	if (Nav && Nav->GetRandomPointInNavigableRadius(FVector(0.0, 0.0, 0.0), 1400.0f, Point))
	{
		return Point.Location + FVector(0.0, 0.0, RestHeight);
	}
	return FVector(Spots.FRandRange(-1400.0f, 1400.0f), Spots.FRandRange(-900.0f, 900.0f), RestHeight);
}

// Takes a body from the pool and makes it a hero or a monster. Null means no fighter came; callers
// must expect that.
AQVCharacter* FCrowdBattle::HandOut(bool bHero, const FVector& Location)
{
	if (!Spawner || !Spawner->Pool)
	{
		return nullptr;
	}
	bool bOk = false;
	const FTransform Transform(FRotator::ZeroRotator, Location, FVector(1.0, 1.0, 1.0));
	const FPoolSpawnOptions Options(EPoolCollisionType::QueryAndPhysics, true, false, true);
	APooledCharacter* Object = UCharacterPool::BeginDeferredSpawnFromPool(Spawner, Spawner->Pool, ACrowdFighter::StaticClass(), Options, Transform,
		ESpawnActorCollisionHandlingMethod::AlwaysSpawn, nullptr, false, bOk);
	if (!Object || !bOk)
	{
		return nullptr;
	}
	UCharacterPool::FinishDeferredSpawnFromPool(Object, true, Transform);
	ACrowdFighter* Fighter = Cast<ACrowdFighter>(Object);
	if (!Fighter)
	{
		return nullptr;
	}
	// The battle, montage and figures must be set before InitCharacter below, because the
	// fighter's overrides read them when the base class asks for stats and assets.
	Fighter->Battle = this;
	Fighter->Montage = bHero ? Spawner->HeroMontage : Spawner->MonsterMontage;
	// The hero outlasts any crowd; a monster falls to two or three of its blows.
	Fighter->HP = bHero ? int64(1) << 50 : 300;
	Fighter->Attack = bHero ? 120 : 10;
	Fighter->Range = bHero ? 180.0f : 150.0f;
	const FName Player(TEXT("Player")), Monster(TEXT("Monster"));
	// A reused body may still carry a tag from its last use. Both are removed first, so it ends up
	// with exactly one of the two, which is what the trees seek by.
	Fighter->Tags.Remove(Player);
	Fighter->Tags.Remove(Monster);
	Fighter->Tags.Add(bHero ? Player : Monster);
	// The capsules of the game's own kinds: monsters pass through one another and crowd round the
	// hero, who blocks them.
	if (UCapsuleComponent* Capsule = Fighter->GetCapsuleComponent())
	{
		Capsule->SetCollisionProfileName(bHero ? FName(TEXT("Pawn")) : FName(TEXT("Monster")));
	}
	// A body on its first use gets a controller; later uses keep it. Tree and blackboard are
	// assigned before Possess so that both are there when the controller takes the body.
	if (!Fighter->GetController())
	{
		AQVAIController* Controller = World->SpawnActor<AQVAIController>();
		Controller->BTAsset = TSoftObjectPtr<UBehaviorTree>(FSoftObjectPath(FString(bHero ? HeroTreePath : MonsterTreePath)));
		Controller->BBAsset = TSoftObjectPtr<UBlackboardData>(FSoftObjectPath(FString(BlackboardPath)));
		Controller->Possess(Fighter);
	}
	if (bHero)
	{
		Fighter->InitCharacter(1, ECharacterCategory::Player, 1, 1.0f);
	}
	else
	{
		Fighter->InitCharacter(99, ECharacterCategory::Monster, 101, 1.0f);
		Fighter->OnDeathEvent_.AddLambda([this](AQVCharacter*) { OnMonsterDeath(); });
	}
	++HandedOut;
	return Fighter;
}

void FCrowdBattle::Refill()
{
	if (!World)
	{
		return;
	}
	for (AQVCharacter*& Monster : Monsters)
	{
		// A dead monster still lying on the field counts as spawned, so its slot waits until the
		// body is back in the pool.
		if (Monster && Monster->IsSpawned())
		{
			continue;
		}
		// Back in its pool (or never handed out): another takes its place.
		if (AQVCharacter* Next = HandOut(false, MonsterSpot()))
		{
			// The slot is overwritten only on success; if the pool gives nothing, the next frame
			// tries again and Respawns stays as it was.
			Monster = Next;
			++Stats.Respawns;
		}
	}
}

void FCrowdBattle::TickWorld()
{
	if (!World)
	{
		return;
	}
	// Time advances by the set step however long the frame really takes, so 600 frames of 1/60 s
	// are 10 simulated seconds on any machine.
	World->Tick(LEVELTICK_All, Settings.FrameDelta);
	Instance->GetTimerManager().Tick(Settings.FrameDelta);
	++Stats.Frames;
	Stats.SimSeconds += double(Settings.FrameDelta);
}

namespace AwCrowdBattleDemo
{
	const TCHAR* const BattleBenchHelp =
		TEXT("qv.Dev.BattleBench [seconds, 10] [monsters, 50]: a hero against a crowd on the forest stage; prints frames, kills, respawns and the CPU time per simulated second");

	void BattleBenchCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report)
	{
		UObject* Outer = RunningWorld && RunningWorld->GetGameInstance() ? static_cast<UObject*>(RunningWorld->GetGameInstance())
																	   : static_cast<UObject*>(RunningWorld);
		FCrowdBattleSettings Settings;
		// Text that is not a number reads as 0 and is raised to 1 second; only a missing argument
		// gives the default of 10.
		const double Seconds = Args.Num() >= 1 ? FMath::Clamp(FCString::Atod(*Args[0]), 1.0, 600.0) : 10.0;
		Settings.NumMonsters = Args.Num() >= 2 ? FMath::Clamp(FCString::Atoi(*Args[1]), 1, 500) : 50;
		FCrowdBattle Battle;
		FString Error;
		if (!Battle.Start(Outer, Settings, &Error))
		{
			Report(Error);
			return;
		}
		// Adding 0.5 rounds to the nearest frame; without it a quotient just under 600 would be
		// cut to 599.
		const int32 Frames = int32(Seconds / double(Settings.FrameDelta) + 0.5);
		// The clock starts after Start, so loading the level and handing out the first crowd are
		// not part of the figures.
		const std::clock_t Begin = std::clock();
		for (int32 Frame = 0; Frame < Frames; ++Frame)
		{
			Battle.Step();
		}
		const double Cpu = double(std::clock() - Begin) / double(CLOCKS_PER_SEC);
		const FCrowdBattleStats& Stats = Battle.GetStats();
		Report(FString::Printf(TEXT("1 hero against %d monsters: %lld frames (%.1f s simulated), %lld range hits, %lld kills, %lld respawns, %d monsters alive"),
			Settings.NumMonsters, (long long)Stats.Frames, Stats.SimSeconds, (long long)Stats.HitNotifies, (long long)Stats.Kills,
			(long long)Stats.Respawns, Battle.GetLiveMonsters()));
		// With 0.6 s of CPU for 600 frames and 10 simulated seconds this prints 60 ms per
		// simulated second and 1000 us per frame. The checks avoid a division by zero.
		Report(FString::Printf(TEXT("CPU %.3f s: %.3f ms per simulated second, %.1f us per frame"), Cpu, Stats.SimSeconds > 0.0 ? 1000.0 * Cpu / Stats.SimSeconds : 0.0,
			Stats.Frames > 0 ? 1e6 * Cpu / double(Stats.Frames) : 0.0));
	}
}
