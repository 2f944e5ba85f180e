// qv.Dev.Monster: a monster and a boss of the sample content against a test character.
#include "Ashenwarden/Dev/Character/QVMonsterDemo.h"

#include "Ashenwarden/AI/MonsterAIController.h"
#include "Ashenwarden/Dev/Battle/DemoBattleWorld.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Dev/Character/DemoFighterStatus.h"
#include "Ashenwarden/Character/QVBossCharacter.h"
#include "Ashenwarden/Character/QVMonsterBattleServices.h"
#include "Ashenwarden/Character/QVMonsterCharacter.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Skill/WeaponBase.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/Animation/AnimInstance.h"
#include "Engine/Animation/AnimNotify.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/LevelLoader.h"
#include "Engine/Framework/World.h"
#include "Engine/UMG/WidgetLayout.h"

namespace
{
	// The test character: the hero's looks with figures of its own, tagged as the player.
	class AMonsterDemoHero : public AQVCharacter
	{
		AW_CLASS(AMonsterDemoHero, AQVCharacter)

	public:
		AMonsterDemoHero() { PrimaryActorTick.bCanEverTick = true; }
		void PostInitProperties() override
		{
			Super::PostInitProperties();
			Tags.AddUnique(FName(TEXT("Player")));
		}
		UClass* GetCharacterStatusComponentClass() const override { return UDemoFighterStatus::StaticClass(); }
		void UpdateStat() override
		{
			if (UDemoFighterStatus* Status = Cast<UDemoFighterStatus>(CharacterStatus))
			{
				Status->Setup(this, 6000, 450, 200.0f);
			}
		}
	};

	// The stage the demo fights on: figures for the monsters' stats (no story-stage rules).
	class FDemoStage : public IQVBattleStageServices
	{
	public:
		FDemoStage()
		{
			Row.ID = 1;
			Row.HP = FBigInteger(900);
			Row.AttackDamage = FBigInteger(40);
			Row.AttackSpeed = 1.0f;
		}
		const FStageRow* GetStageRow() const override { return &Row; }
		FStageRow Row;
	};

	class FDemoBattle : public IQVMonsterBattleServices
	{
	public:
		AQVCharacter* GetPlayerCharacter() const override { return Hero.Get(); }
		// The game's health bar over the monsters.
		UClass* GetHpBarWidgetTemplate() const override
		{
			return FWidgetLayouts::LoadWidgetClass(TEXT("WidgetBlueprint'/Game/Tavik/UMG/WG_HpBar.WG_HpBar_C'"));
		}
		TWeakObjectPtr<AQVCharacter> Hero;
	};

	// One hit of the attacker's attack through the core's hit pipeline (the sample montages carry
	// no hit notify classes of their own).
	void StrikeOnce(AQVCharacter* Attacker, AQVCharacter* Victim)
	{
		FHitParam Hit;
		Hit.HitUID = FHitParam::CreateUID();
		Hit.AttackerStatus.SetStatus(Attacker);
		Hit.AttackerStatus.MinDamage_P = 1.0;
		Hit.AttackerStatus.MaxDamage_P = 1.0;
		Hit.HitData.DamageWeight = 1.0f;
		Victim->Hit(Attacker, Attacker, Hit, QVUnitInt());
	}

	FString NameOf(const UObject* Object) { return Object ? Object->GetClass()->GetName() : FString(TEXT("none")); }
}

namespace AwMonsterDemo
{
	const TCHAR* const MonsterHelp =
		TEXT("qv.Dev.Monster [monster id] [boss id] [seconds]: a monster and a boss fight a test character; prints one line each");

	void MonsterCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report)
	{
		const int32 MonsterID = Args.Num() >= 1 ? FCString::Atoi(*Args[0]) : 103;
		const int32 BossID = Args.Num() >= 2 ? FCString::Atoi(*Args[1]) : 201;
		const int32 Seconds = Args.Num() >= 3 ? FMath::Clamp(FCString::Atoi(*Args[2]), 1, 120) : 40;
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
		// A world, timers and battle of its own, so that the running game is left alone.
		FDemoBattleWorld Demo(RunningWorld, Level, TEXT("MonsterDemo"), 1.0f / 64.0f);
		UWorld* World = Demo.World;
		FDemoStage Stage;
		TScopedQVServices<IQVBattleStageServices> StageScope(Stage);
		FDemoBattle Battle;
		FScopedMonsterBattleServices BattleScope(Battle);
		// The spawner comes first: the team manager and the characters' weapons use it.
		Demo.Begin();
		AQVSpawnObject* Spawner = Demo.Spawner;
		UTeamManager* Teams = Demo.Teams;
		auto Step = [&Demo]() { Demo.Step(); };
		Step();

		const FVector Origin(-1200.0, -300.0, 100.0);
		AQVCharacter* Hero = Teams->CreateCharacter(1, ECharacterCategory::Player, 1, 1.0f, FTransform(FRotator::ZeroRotator, Origin, FVector(1.0, 1.0, 1.0)),
			AMonsterDemoHero::StaticClass());
		AQVCharacter* Monster = Teams->CreateCharacter(99, ECharacterCategory::Monster, MonsterID, 1.0f,
			FTransform(FRotator::ZeroRotator, Origin + FVector(600.0, 0.0, 0.0), FVector(1.0, 1.0, 1.0)), AQVMonsterCharacter::StaticClass());
		AQVCharacter* Boss = Teams->CreateCharacter(99, ECharacterCategory::Monster, BossID, 1.0f,
			FTransform(FRotator::ZeroRotator, Origin + FVector(900.0, 200.0, 0.0), FVector(1.0, 1.0, 1.0)), AQVBossCharacter::StaticClass());
		if (!Hero || !Monster || !Boss)
		{
			Report(TEXT("the team manager made no characters"));
			return;
		}
		Teams->SetPlayerCharacter(1, Hero);
		Battle.Hero = Hero;

		struct FWatch
		{
			AQVCharacter* Character = nullptr;
			bool bSetUp = false;
			float DeathTime = -1.0f;
			float LastAttack = 0.0f;
			int32 ID = 0;
			int32 Hits = 0;
			QVUnitInt Taken;
			FString Controller;
			bool bTree = false;
			int32 Weapons = 0;
			FString WeaponDrop;
		};
		FWatch Watches[3];
		Watches[0].Character = Hero;
		Watches[1].Character = Monster;
		Watches[2].Character = Boss;
		for (FWatch& Watch : Watches)
		{
			FWatch* W = &Watch;
			Watch.ID = Watch.Character->GetCharacterID();
			Watch.Character->OnDamageEvent_.AddLambda([W](AQVCharacter*, QVUnitInt Amount) {
				++W->Hits;
				W->Taken += Amount;
			});
			Watch.Character->OnDeathEvent_.AddLambda([W, World](AQVCharacter*) { W->DeathTime = float(World->GetTimeSeconds()); });
		}
		const int32 MonstersBefore = Teams->GetMonsterNum();
		for (int32 Frame = 0; Frame < Seconds * 64; ++Frame)
		{
			for (FWatch& Watch : Watches)
			{
				AQVCharacter* C = Watch.Character;
				if (!Watch.bSetUp && C->IsLoad_Completed_)
				{
					Watch.bSetUp = true;
					Watch.Weapons = C->EquipWeapon_.Num();
					// The sample blueprints' controllers are plain AI controllers: the monsters get the
					// monster AI controller here.
					if (C != Hero && !Cast<AMonsterAIController>(C->GetController()))
					{
						if (AAIController* Old = Cast<AAIController>(C->GetController()))
						{
							Old->PawnPendingDestroy(C);
						}
						FActorSpawnParameters Params;
						Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
						if (AMonsterAIController* Spawned = World->SpawnActor<AMonsterAIController>(
								AMonsterAIController::StaticClass(), C->GetActorLocation(), C->GetActorRotation(), Params))
						{
							Spawned->Possess(C);
						}
						C->CacheAIController();
					}
					if (AMonsterAIController* AI = Cast<AMonsterAIController>(C->AIController_.Get()))
					{
						// The sample controllers' tree and blackboard (class defaults of their assets).
						AI->BTAsset = TSoftObjectPtr<UBehaviorTree>(FSoftObjectPath(TEXT("/Game/Tavik/AI/BT_Monster.BT_Monster")));
						AI->BBAsset = TSoftObjectPtr<UBlackboardData>(FSoftObjectPath(TEXT("/Game/Tavik/AI/BB_Character.BB_Character")));
						AI->RunAI();
						Watch.bTree = AI->GetBehaviorTreeComponent() != nullptr;
					}
					Watch.Controller = NameOf(C->GetController());
				}
				if (Watch.WeaponDrop.IsEmpty() && !C->EquipWeapon_.IsEmpty() && C->IsDead())
				{
					if (AWeaponBase* Weapon = C->EquipWeapon_[0]; Weapon && Weapon->GetMesh() && Weapon->GetMesh()->IsSimulatingPhysics())
					{
						const FVector V = Weapon->GetMesh()->GetPhysicsLinearVelocity();
						Watch.WeaponDrop = FString::Printf(TEXT("%s falls off, pushed (%.0f, %.0f, %.0f)"), *Weapon->GetName(), V.X, V.Y, V.Z);
					}
				}
			}
			// A new attack (its next attack time moved on) strikes its enemy once when it stands close.
			for (FWatch& Watch : Watches)
			{
				AQVCharacter* C = Watch.Character;
				AQVCharacter* Enemy = C->GetEnemyPresent();
				if (C->NextAttackTime_ > Watch.LastAttack)
				{
					Watch.LastAttack = C->NextAttackTime_;
					if (Enemy && !Enemy->IsDead() && !C->IsDead() && FVector::Dist2D(Enemy->GetActorLocation(), C->GetActorLocation()) < 400.0)
					{
						StrikeOnce(C, Enemy);
					}
				}
			}
			if (Hero->IsLoad_Completed_ && !Hero->IsDead())
			{
				AQVCharacter* Target = !Monster->IsDead() ? Monster : (!Boss->IsDead() ? Boss : nullptr);
				if (Target && FVector::Dist2D(Target->GetActorLocation(), Hero->GetActorLocation()) < 400.0)
				{
					Hero->SetEnemyPresent(Target);
					Hero->SetStateAttack();
				}
			}
			for (AQVCharacter* Enemy : {Monster, Boss})
			{
				if (Enemy->IsLoad_Completed_ && !Enemy->IsDead() && !Hero->IsDead()
					&& FVector::Dist2D(Enemy->GetActorLocation(), Hero->GetActorLocation()) < 300.0)
				{
					Enemy->SetEnemyPresent(Hero);
					Enemy->SetStateAttack();
				}
			}
			Step();
			if (Boss->IsDead() && Monster->IsDead() && !Watches[2].WeaponDrop.IsEmpty())
			{
				break;
			}
		}
		for (AQVCharacter* C : {Monster, Boss})
		{
			FWatch& W = Watches[C == Monster ? 1 : 2];
			if (W.WeaponDrop.IsEmpty() && W.Weapons > 0 && C->IsDead() && !C->EquipWeapon_.IsEmpty())
			{
				if (AWeaponBase* Weapon = C->EquipWeapon_[0]; Weapon && Weapon->GetMesh() && Weapon->GetMesh()->IsSimulatingPhysics())
				{
					const FVector V = Weapon->GetMesh()->GetPhysicsLinearVelocity();
					W.WeaponDrop = FString::Printf(TEXT("%s falls off, pushed (%.0f, %.0f, %.0f)"), *Weapon->GetName(), V.X, V.Y, V.Z);
				}
			}
		}
		auto Line = [&](const TCHAR* Kind, const FWatch& W) {
			const AQVCharacter* C = W.Character;
			const UCharacterStatusComponent* Status = C->GetCharacterStatus();
			FString Death = W.DeathTime >= 0.0f ? FString::Printf(TEXT("dies at %.2f s"), W.DeathTime) : FString(TEXT("stands"));
			Report(FString::Printf(TEXT("%s %s (%s, id %d, team %d, tags%s%s): controller %s%s, %d hits for %s, %s HP left, %s; weapons %d%s%s"), Kind,
				*C->GetName(), *C->GetClass()->GetName(), W.ID, C->GetTeamID(),
				C->ActorHasTag(FName(TEXT("Monster"))) ? TEXT(" Monster") : TEXT(" Player"), C->ActorHasTag(FName(TEXT("Boss"))) ? TEXT(" Boss") : TEXT(""),
				*W.Controller, W.bTree ? TEXT(" running its tree") : TEXT(""), W.Hits, *W.Taken.ToString(ENumberViewType::None),
				Status ? *Status->GetCurrentHP().ToString() : TEXT("?"), *Death, W.Weapons, W.WeaponDrop.IsEmpty() ? TEXT("") : TEXT(", "),
				*W.WeaponDrop));
		};
		Line(TEXT("monster"), Watches[1]);
		Line(TEXT("boss"), Watches[2]);
		Line(TEXT("test character"), Watches[0]);
		Report(FString::Printf(TEXT("%.2f s simulated; monsters in the team lists: %d at the start, %d at the end"), float(World->GetTimeSeconds()),
			MonstersBefore, Teams->GetMonsterNum()));
		Demo.Finish();
		(void)Spawner;
	}
}
