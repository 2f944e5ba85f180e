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

	// One fighter as the demo sees it: its AI set-up, the hits it took, its death and its weapon.
	struct FFighter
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

		void Watch(UWorld* World)
		{
			ID = Character->GetCharacterID();
			Character->OnDamageEvent_.AddLambda([this](AQVCharacter*, QVUnitInt Amount) {
				++Hits;
				Taken += Amount;
			});
			Character->OnDeathEvent_.AddLambda([this, World](AQVCharacter*) { DeathTime = float(World->GetTimeSeconds()); });
		}

		// Once loaded: a monster gets the monster AI controller (the sample blueprints' controllers
		// are plain AI controllers) running the sample tree.
		void SetUpOnceLoaded(UWorld* World, bool bMonster)
		{
			AQVCharacter* C = Character;
			if (bSetUp || !C->IsLoad_Completed_)
			{
				return;
			}
			bSetUp = true;
			Weapons = C->EquipWeapon_.Num();
			if (bMonster && !Cast<AMonsterAIController>(C->GetController()))
			{
				if (AAIController* Old = Cast<AAIController>(C->GetController()))
				{
					Old->PawnPendingDestroy(C);
				}
				FActorSpawnParameters Params;
				Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
				if (AMonsterAIController* Spawned =
						World->SpawnActor<AMonsterAIController>(AMonsterAIController::StaticClass(), C->GetActorLocation(), C->GetActorRotation(), Params))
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
				bTree = AI->GetBehaviorTreeComponent() != nullptr;
			}
			Controller = NameOf(C->GetController());
		}

		// A dead fighter's weapon that simulates physics has fallen off.
		void NoteWeaponDrop()
		{
			AQVCharacter* C = Character;
			if (!WeaponDrop.IsEmpty() || C->EquipWeapon_.IsEmpty() || !C->IsDead())
			{
				return;
			}
			if (AWeaponBase* Weapon = C->EquipWeapon_[0]; Weapon && Weapon->GetMesh() && Weapon->GetMesh()->IsSimulatingPhysics())
			{
				const FVector V = Weapon->GetMesh()->GetPhysicsLinearVelocity();
				WeaponDrop = FString::Printf(TEXT("%s falls off, pushed (%.0f, %.0f, %.0f)"), *Weapon->GetName(), V.X, V.Y, V.Z);
			}
		}

		// A new attack (its next attack time moved on) strikes its enemy once when it stands close.
		void StrikeOnNewAttack()
		{
			AQVCharacter* C = Character;
			AQVCharacter* Enemy = C->GetEnemyPresent();
			if (C->NextAttackTime_ > LastAttack)
			{
				LastAttack = C->NextAttackTime_;
				if (Enemy && !Enemy->IsDead() && !C->IsDead() && FVector::Dist2D(Enemy->GetActorLocation(), C->GetActorLocation()) < 400.0)
				{
					StrikeOnce(C, Enemy);
				}
			}
		}

		FString Describe(const TCHAR* Kind) const
		{
			const AQVCharacter* C = Character;
			const UCharacterStatusComponent* Status = C->GetCharacterStatus();
			const FString Death = DeathTime >= 0.0f ? FString::Printf(TEXT("dies at %.2f s"), DeathTime) : FString(TEXT("stands"));
			return FString::Printf(TEXT("%s %s (%s, id %d, team %d, tags%s%s): controller %s%s, %d hits for %s, %s HP left, %s; weapons %d%s%s"), Kind,
				*C->GetName(), *C->GetClass()->GetName(), ID, C->GetTeamID(),
				C->ActorHasTag(FName(TEXT("Monster"))) ? TEXT(" Monster") : TEXT(" Player"), C->ActorHasTag(FName(TEXT("Boss"))) ? TEXT(" Boss") : TEXT(""),
				*Controller, bTree ? TEXT(" running its tree") : TEXT(""), Hits, *Taken.ToString(ENumberViewType::None),
				Status ? *Status->GetCurrentHP().ToString() : TEXT("?"), *Death, Weapons, WeaponDrop.IsEmpty() ? TEXT("") : TEXT(", "), *WeaponDrop);
		}
	};

	// The hero turns on the monster, then the boss, and each enemy on the hero, when they stand close.
	void Engage(AQVCharacter* Hero, AQVCharacter* Monster, AQVCharacter* Boss)
	{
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
			if (Enemy->IsLoad_Completed_ && !Enemy->IsDead() && !Hero->IsDead() && FVector::Dist2D(Enemy->GetActorLocation(), Hero->GetActorLocation()) < 300.0)
			{
				Enemy->SetEnemyPresent(Hero);
				Enemy->SetStateAttack();
			}
		}
	}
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
		FLevelDesc Level;
		if (!FDemoBattle::LoadLevel(TEXT("stage_Forest"), Level, Report))
		{
			return;
		}
		// A world, timers and battle of its own, so that the running game is left alone; its stage
		// gives the monsters' figures (no story-stage rules), the game's health bar goes over them.
		FDemoBattle Battle(RunningWorld, Level, TEXT("MonsterDemo"), FDemoBattle::MakeRow(1, 900, 40, EBattleKind::None), 1.0f / 64.0f);
		Battle.Heroes.HpBarClass = FWidgetLayouts::LoadWidgetClass(TEXT("WidgetBlueprint'/Game/Tavik/UMG/WG_HpBar.WG_HpBar_C'"));
		const FVector Origin(-1200.0, -300.0, 100.0);
		AQVCharacter* Hero = Battle.SpawnHero(Origin, AMonsterDemoHero::StaticClass());
		AQVCharacter* Monster = Battle.Spawn(99, ECharacterCategory::Monster, MonsterID, Origin + FVector(600.0, 0.0, 0.0), AQVMonsterCharacter::StaticClass());
		AQVCharacter* Boss = Battle.Spawn(99, ECharacterCategory::Monster, BossID, Origin + FVector(900.0, 200.0, 0.0), AQVBossCharacter::StaticClass());
		if (!Hero || !Monster || !Boss)
		{
			Report(TEXT("the team manager made no characters"));
			return;
		}
		UWorld* World = Battle.World.World;
		FFighter Fighters[3];
		Fighters[0].Character = Hero;
		Fighters[1].Character = Monster;
		Fighters[2].Character = Boss;
		for (FFighter& Fighter : Fighters)
		{
			Fighter.Watch(World);
		}
		const int32 MonstersBefore = Battle.GetTeams()->GetMonsterNum();
		// Each frame: the fighters set up once loaded, strike on their new attacks and engage.
		auto Fight = [&] {
			for (FFighter& Fighter : Fighters)
			{
				Fighter.SetUpOnceLoaded(World, Fighter.Character != Hero);
				Fighter.NoteWeaponDrop();
			}
			for (FFighter& Fighter : Fighters)
			{
				Fighter.StrikeOnNewAttack();
			}
			Engage(Hero, Monster, Boss);
		};
		for (int32 Frame = 0; Frame < Seconds * 64; ++Frame)
		{
			Fight();
			Battle.Step();
			if (Boss->IsDead() && Monster->IsDead() && !Fighters[2].WeaponDrop.IsEmpty())
			{
				break;
			}
		}
		for (FFighter& Fighter : Fighters)
		{
			if (Fighter.Character != Hero && Fighter.Weapons > 0)
			{
				Fighter.NoteWeaponDrop();
			}
		}
		Report(Fighters[1].Describe(TEXT("monster")));
		Report(Fighters[2].Describe(TEXT("boss")));
		Report(Fighters[0].Describe(TEXT("test character")));
		Report(FString::Printf(TEXT("%.2f s simulated; monsters in the team lists: %d at the start, %d at the end"), Battle.Now(), MonstersBefore,
			Battle.GetTeams()->GetMonsterNum()));
	}
}
