// qv.Dev.Shoot: a shooting skill's montage fires its volley from the pool at monsters.
#include "Ashenwarden/Dev/Skill/SkillShootDemo.h"

#include "Ashenwarden/Battle/ObjectPool/ObjectPool.h"
#include "Ashenwarden/Dev/Skill/SkillDemoCharacter.h"
#include "Ashenwarden/Battle/ProjectileManager.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Skill/ProjectileBeam.h"
#include "Ashenwarden/Skill/SkillGimmick.h"
#include "Ashenwarden/Skill/SkillShoot.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Animation/AnimInstance.h"
#include "Engine/Animation/AnimMontage.h"
#include "Engine/Character/ProjectileMovementComponent.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/LevelLoader.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/World.h"

namespace
{
	using AShootDemoCharacter = AwSkillDemo::ASkillDemoCharacter;
	using AShootDemoSpawner = AwSkillDemo::ASkillDemoSpawner;
	using AwSkillDemo::Take;

	FString Vec(const FVector& V) { return FString::Printf(TEXT("(%.0f, %.0f, %.0f)"), V.X, V.Y, V.Z); }

	// A level of its own world with the level's spawn object, a projectile manager (the instance
	// while the arena stands), a hero of team 1 holding one skill object and three monsters of
	// team 99.
	struct FArena
	{
		UGameInstance* Instance = nullptr;
		UWorld* World = nullptr;
		// The projectile manager that was current before Open; Close makes it current again.
		UProjectileManager* Previous = nullptr;
		UProjectileManager* Manager = nullptr;
		AQVSpawnObject* SpawnObject = nullptr;
		AShootDemoCharacter* Hero = nullptr;
		TArray<AShootDemoCharacter*> Monsters;
		USkillBase* Skill = nullptr;
		const FSkillRow* Row = nullptr;
		UAnimMontage* Montage = nullptr;
		UClass* SkillClass = nullptr;
		IQVCharacterWorld OwnWorld;
		// Filled by Open and reset by Close. It is built on OwnWorld and declared after it, so
		// even when the arena is simply destroyed the scope goes before the object it refers to.
		TUniquePtr<FScopedCharacterWorld> ScopedWorld;
		// 1/64 has an exact binary value, so 64 steps add up to one second without rounding drift.
		static constexpr float Delta = 1.0f / 64.0f;

		// Moves the actors first and the game instance's timers second, by the same delta. World
		// and Instance must be set, so it can run only after Open has spawned the private world.
		void Step()
		{
			World->Tick(LEVELTICK_All, Delta);
			Instance->GetTimerManager().Tick(Delta);
		}

		// False (with the reason reported) when the skill, its assets or the level do not resolve.
		bool Open(int32 SkillID, const FString& LevelName, UClass* RequiredSkillClass, UWorld* RunningWorld, const TFunction<void(const FString&)>& Report)
		{
			const UTableManager* Tables = UTableManager::_Instance.Get();
			// The second argument is the awaken level, so the row used is the skill's row for
			// awaken level 1.
			Row = Tables ? Tables->SkillTable_Find_BySkillID(SkillID, 1) : nullptr;
			const FSkillDTRow* Looks = Row ? Tables->SkillDataTable_Find(Row->DataName) : nullptr;
			// A null here covers missing tables, a missing skill row and a missing DT_Skills row;
			// the message tells the last case from the other two by whether Row was found.
			if (!Looks)
			{
				Report(FString::Printf(TEXT("skill %d: %s"), SkillID, Row ? TEXT("its DT_Skills row is missing") : TEXT("no skills-table row")));
				return false;
			}
			SkillClass = Looks->SkillObject.IsEmpty() ? nullptr : StaticLoadClass(USkillBase::StaticClass(), nullptr, Looks->SkillObject);
			Montage = Looks->SkillMontage.IsEmpty() ? nullptr : Cast<UAnimMontage>(StaticLoadObject(UAnimMontage::StaticClass(), Looks->SkillMontage));
			if (!SkillClass || !Montage)
			{
				// The class path is named first, so when both assets fail the report shows the
				// skill object and not the montage.
				Report(FString::Printf(TEXT("skill %d: %s does not resolve"), SkillID, !SkillClass ? *Looks->SkillObject : *Looks->SkillMontage));
				return false;
			}
			// The commands rely on this check: it is why GimmickCommand can use the result of its
			// cast to USkillGimmick without testing it.
			if (!SkillClass->IsChildOf(RequiredSkillClass))
			{
				Report(FString::Printf(TEXT("skill %d: %s is no %s"), SkillID, *SkillClass->GetName(), *RequiredSkillClass->GetName()));
				return false;
			}
			FString Text;
			FLevelDesc Level;
			FString Error;
			// An invalid level name never reaches the file search. It leaves File empty and ends
			// in the same report as a level that is not found, with Error still empty; only a
			// parse failure can add text there.
			const FString File = FLevelLoader::IsValidLevelName(LevelName) ? FLevelLoader::FindLevelFile(FPaths::ProjectContentDir(), LevelName) : FString();
			if (File.IsEmpty() || !FFileHelper::LoadFileToString(Text, File) || !FLevelLoader::Parse(Text, Level, &Error))
			{
				Report(FString::Printf(TEXT("no level %s %s"), *LevelName, *Error));
				return false;
			}
			// From here on a failure leaves a live world behind, which is why both commands call
			// Close even when Open returns false.
			World = FLevelLoader::SpawnPrivateWorld(RunningWorld, Level, FName(*(FString(TEXT("Combat_")) + LevelName)));
			Instance = World->GetGameInstance();
			ScopedWorld = MakeUnique<FScopedCharacterWorld>(OwnWorld);
			AQVCharacter::SetClassStaticData(AShootDemoCharacter::StaticClass(), FCharacterStaticData());

			// Read before MakeCurrent below replaces it; afterwards the old manager could not be
			// found again for Close to restore.
			Previous = UProjectileManager::Get();
			SpawnObject = World->SpawnActor<AQVSpawnObject>(AQVSpawnObject::StaticClass(), FVector(0.0, 0.0, -6000.0), FRotator::ZeroRotator);
			Manager = NewObject<UProjectileManager>(SpawnObject, FName(TEXT("ProjectileMgr")));
			Manager->SetSpawnObject(SpawnObject);
			Manager->MakeCurrent();

			AShootDemoSpawner* Spawner = World->SpawnActor<AShootDemoSpawner>(AShootDemoSpawner::StaticClass(), FVector(0.0, 0.0, -5000.0), FRotator::ZeroRotator);
			Step();
			const FVector HeroAt(-1200.0, -300.0, 100.0);
			Hero = Spawner ? Take(Spawner, HeroAt) : nullptr;
			// Offsets from the hero, about 400, 430 and 632 units away, so all three monsters
			// stand within the attack range of 900 set below. The first, for example, lands at
			// (-800, -300, 100).
			const FVector MonsterOffsets[] = {FVector(400.0, 0.0, 0.0), FVector(350.0, 250.0, 0.0), FVector(600.0, -200.0, 0.0)};
			for (const FVector& Offset : MonsterOffsets)
			{
				if (AShootDemoCharacter* Monster = Spawner ? Take(Spawner, HeroAt + Offset) : nullptr)
				{
					Monsters.Add(Monster);
				}
			}
			// A monster that could not be taken was left out of the array, so a count below three
			// also means failure.
			if (!Hero || Monsters.Num() != 3 || !SpawnObject)
			{
				Report(TEXT("the pools gave no characters"));
				return false;
			}
			Hero->Info.Level = 1;
			Hero->Info.AwakenLevel = Row->AwakenLevel;
			Hero->HP = 2000;
			Hero->AttackRange = 900.0f;
			Hero->InitCharacter(1, ECharacterCategory::Player, 1, 1.0f);
			for (AShootDemoCharacter* Monster : Monsters)
			{
				Monster->HP = 600;
				Monster->AttackRange = 900.0f;
				Monster->InitCharacter(99, ECharacterCategory::Monster, 103, 1.0f);
			}
			// Waits for the hero's loading for at most 64 steps, one second of the arena's time,
			// and goes on after that in either case.
			for (int32 Frame = 0; Frame < 64 && !Hero->IsLoad_Completed_; ++Frame)
			{
				Step();
			}
			Skill = NewObject<USkillBase>(Hero, SkillClass);
			// The skill object is given the row's ID, while the hero's Skills and SkillTables_ are
			// keyed by SkillID. The two are different numbers in general, so they must not be
			// swapped.
			Skill->SetSkillData(Hero, Row->ID);
			Hero->Skills.Add(Row->SkillID, Skill);
			Hero->ActiveSkill = Skill;
			Hero->SkillTables_.Add(Row->SkillID, *Row);
			Hero->SkillID_ = Row->SkillID;
			Hero->SetEnemyPresent(Monsters[0]);
			// The callback keeps a pointer to this arena, which lives on the command's stack, so
			// Close has to clear it and the arena must not be copied or moved after Open.
			Hero->OnHit = [Report, this](FHitParam& Hit, AQVCharacter* Victim) {
				Report(FString::Printf(TEXT("%.2f hit %d: skill %d weight %.3f on %s"), World->GetTimeSeconds(), Hit.HitUID, Hit.SkillData.SkillID,
					double(Hit.HitData.DamageWeight), Victim ? *Victim->GetName() : TEXT("none")));
			};
			return true;
		}

		void ReportHealth(const TFunction<void(const FString&)>& Report) const
		{
			for (const AShootDemoCharacter* Monster : Monsters)
			{
				Report(FString::Printf(TEXT("%s has %s of %s"), *Monster->GetName(), *Monster->GetCharacterStatus()->GetCurrentHP().ToString(),
					*Monster->GetCharacterStatus()->GetMaxHP(false).ToString()));
			}
		}

		// Takes down whatever Open managed to build, so each pointer is tested. The order matters:
		// the skill stops while its hero, world and projectile manager are still in place, and the
		// world is marked as garbage after its actors have ended play.
		void Close()
		{
			if (Skill)
			{
				Skill->StopSkill();
			}
			if (Hero)
			{
				Hero->OnHit = nullptr;
			}
			if (World)
			{
				// Open sets the class data right after it spawns the world, so a non-null World
				// also means that there is class data to clear.
				AQVCharacter::ClearClassStaticData(AShootDemoCharacter::StaticClass());
				World->EndPlayOfActors(EEndPlayReason::Quit);
			}
			if (Manager)
			{
				Manager->MarkAsGarbage();
			}
			if (Previous)
			{
				Previous->MakeCurrent();
			}
			// Reset after EndPlayOfActors, so the actors still end their play with the arena's own
			// character world in place.
			ScopedWorld.reset();
			if (World)
			{
				World->MarkAsGarbage();
			}
			if (Instance)
			{
				Instance->MarkAsGarbage();
			}
		}
	};
}

namespace AwSkillShootDemo
{
	const TCHAR* const ShootHelp = TEXT("qv.Dev.Shoot [skill id, 204] [level, stage_Forest]: a hero's shooting skill fires projectiles from the "
										"pool at monsters; prints launches, hits and returns to the pool");
	const TCHAR* const GimmickHelp = TEXT("qv.Dev.Gimmick [skill id, 206] [level, stage_Forest]: a hero's gimmick skill places its gimmick from the "
										  "pool beside monsters; prints its hits, its return at the skill's stop and at a stage change");

	// Casts the skill twice. The first cast goes through the montage and runs for three seconds,
	// so launches, hits and returns happen in their own time. The second is fired by a direct call
	// and cleared at once, to show what a stage change does to projectiles in flight.
	void ShootCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report)
	{
		FArena Arena;
		if (!Arena.Open(Args.Num() >= 1 ? FCString::Atoi(*Args[0]) : 204, Args.Num() >= 2 ? Args[1] : FString(TEXT("stage_Forest")),
				USkillShoot::StaticClass(), RunningWorld, Report))
		{
			Arena.Close();
			return;
		}
		UWorld* World = Arena.World;
		UProjectileManager* Manager = Arena.Manager;
		AShootDemoCharacter* Hero = Arena.Hero;
		USkillBase* Skill = Arena.Skill;
		const FSkillRow* Row = Arena.Row;
		const USkillShoot* Shooter = Cast<USkillShoot>(Skill);
		UClass* ProjectileClass = Shooter ? Shooter->ProjectileClass_.Get() : nullptr;
		Report(FString::Printf(TEXT("skill %d (row %d, %s): object %s, projectile %s, montage %s; script %s"), Row->SkillID, Row->ID,
			*Row->DataName.ToString(), *Arena.SkillClass->GetName(), ProjectileClass ? *ProjectileClass->GetName() : TEXT("none"),
			*Arena.Montage->GetName(), Row->szScriptList.Num() > 0 ? *Row->szScriptList[0] : TEXT("")));
		Report(FString::Printf(TEXT("pool: %d instances of %s"), Arena.SpawnObject->GetSharedObjectPool()->GetObjectArray().Num(),
			ProjectileClass ? *ProjectileClass->GetName() : TEXT("none")));

		// In flight (seen launched, not back yet), and every instance whose return is reported.
		TSet<AProjectileBase*> Seen;
		// Kept apart from Seen because a pooled instance can be launched again. Seen forgets it on
		// return, so the next launch counts, while Bound remembers it, so the return handler is
		// added once. With two handlers, one return would be counted twice.
		TSet<AProjectileBase*> Bound;
		int32 Launches = 0;
		int32 Returns = 0;
		// Polls the manager's list, so a launch is reported at the first call after it happens. A
		// projectile whose bDataSetting is still false is not put in Seen and is looked at again
		// on the next call, when its start, target and velocity can be printed.
		auto Watch = [&]() {
			for (AProjectileBase* Projectile : Manager->GetProjectiles())
			{
				if (Seen.Contains(Projectile) || !Projectile->bDataSetting)
				{
					continue;
				}
				Seen.Add(Projectile);
				++Launches;
				// The number of beam targets is one less than the length of the node list: four
				// nodes are printed as three targets.
				Report(FString::Printf(TEXT("%.2f launch %s from %s towards %s, velocity %s%s"), World->GetTimeSeconds(), *Projectile->GetName(),
					*Vec(Projectile->StartLocation_), *Vec(Projectile->ProjectileData_.TargetLocation), *Vec(Projectile->Movement_->Velocity),
					Projectile->IsA(AProjectileBeam::StaticClass())
						? *FString::Printf(TEXT(", beam of %d targets"), Cast<AProjectileBeam>(Projectile)->BeamNodeList_.Num() - 1)
						: TEXT("")));
				if (Bound.Contains(Projectile))
				{
					continue;
				}
				Bound.Add(Projectile);
				// Returns and Seen are captured by reference and belong to this call, so the
				// handlers have to be cleared before the command ends.
				Projectile->OnPoolEndPlay.AddLambda([Report, World, &Returns, &Seen](AActor* Actor) {
					++Returns;
					Seen.Remove(Cast<AProjectileBase>(Actor));
					Report(FString::Printf(TEXT("%.2f %s back to the pool at %s"), World->GetTimeSeconds(), *Actor->GetName(), *Vec(Actor->GetActorLocation())));
				});
			}
		};

		Hero->SetActiveSkill(Row->SkillID);
		UAnimInstance* Anim = Hero->GetMesh() ? Hero->GetMesh()->GetAnimInstance<UAnimInstance>() : nullptr;
		// The length serves only as a sign that the montage started. Without a mesh or an anim
		// instance it stays 0, the loop below is skipped and the summary shows no launches.
		const float Length = Anim ? Anim->Montage_Play(Arena.Montage) : 0.0f;
		// 192 steps of 1/64 s, which is three seconds. Watch follows each step so that the printed
		// time of a launch is that of the step it was found in.
		for (int32 Frame = 0; Length > 0.0f && Frame < 64 * 3; ++Frame)
		{
			Arena.Step();
			Watch();
		}
		Report(FString::Printf(TEXT("%.2f after the volley: %d launched, %d back, %d still flying"), World->GetTimeSeconds(), Launches, Returns,
			Manager->GetProjectiles().Num()));
		// A second cast, cut short by a stage change.
		Hero->SetActiveSkill(Row->SkillID);
		// Raises the skill event directly instead of through the montage, so no step is needed
		// before the projectiles are looked for.
		Skill->ApplySkillEvent(Hero, 1, true, false, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
		Watch();
		// Counted before the clear-up empties the list; the report sets this number against the
		// one listed afterwards.
		const int32 Flying = Manager->GetProjectiles().Num();
		Manager->ClearProjectiles();
		// Four steps, 1/16 s, pass between the clear-up and the final counts.
		for (int32 Frame = 0; Frame < 4; ++Frame)
		{
			Arena.Step();
		}
		Report(FString::Printf(TEXT("%.2f stage clear-up: %d flying, %d listed after, %d back in all"), World->GetTimeSeconds(), Flying,
			Manager->GetProjectiles().Num(), Returns));
		Arena.ReportHealth(Report);
		// Done before Close, which ends the play of the actors: a return raised there would
		// otherwise still be counted and printed. Bound is used because it still holds the
		// instances that have already gone back and left Seen.
		for (AProjectileBase* Projectile : Bound)
		{
			if (IsValid(Projectile))
			{
				Projectile->OnPoolEndPlay.Clear();
			}
		}
		Arena.Close();
	}

	// Plays no montage: making the skill active is the step that is expected to place the gimmick,
	// and the state is printed straight after it. The stop and the stage clear-up are then shown
	// one after the other, each on a freshly started skill.
	void GimmickCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report)
	{
		FArena Arena;
		if (!Arena.Open(Args.Num() >= 1 ? FCString::Atoi(*Args[0]) : 206, Args.Num() >= 2 ? Args[1] : FString(TEXT("stage_Forest")),
				USkillGimmick::StaticClass(), RunningWorld, Report))
		{
			Arena.Close();
			return;
		}
		UWorld* World = Arena.World;
		USkillGimmick* Skill = Cast<USkillGimmick>(Arena.Skill);
		const FSkillRow* Row = Arena.Row;
		// Looks at the entry with key 1 alone; if it is absent or has no class, the report says
		// none.
		const FGimmickSpawnData* Entry = Skill->Gimmick_Map.Find(1);
		Report(FString::Printf(TEXT("skill %d (row %d, %s): object %s, gimmick %s; script %s"), Row->SkillID, Row->ID, *Row->DataName.ToString(),
			*Arena.SkillClass->GetName(), Entry && Entry->GimmickClass_ ? *Entry->GimmickClass_->GetName() : TEXT("none"),
			Row->szScriptList.Num() > 0 ? *Row->szScriptList[0] : TEXT("")));
		// Compares two views of the same gimmicks: the skill's own list and the manager's. The
		// manager's are counted only while they are spawned, so one that is still tracked but
		// already back in the pool does not count as out.
		auto Describe = [&](const TCHAR* What) {
			const TArray<AGimmickBase*> Placed = Skill->GetPlacedGimmicks();
			const TArray<AGimmickBase*> Tracked = Arena.Manager->GetGimmicks();
			int32 Out = 0;
			for (const AGimmickBase* Each : Tracked)
			{
				Out += Each->IsSpawnedInPool() ? 1 : 0;
			}
			Report(FString::Printf(TEXT("%.2f %s: %d placed by the skill, %d out of the pool"), World->GetTimeSeconds(), What, Placed.Num(), Out));
			for (const AGimmickBase* Each : Placed)
			{
				Report(FString::Printf(TEXT("  %s at %s, team %d, owner %s, %.2f s of life left"), *Each->GetName(), *Vec(Each->GetActorLocation()),
					Each->TeamID, Each->GimmickData_.pOwner ? *Each->GimmickData_.pOwner->GetName() : TEXT("none"), double(Each->GetLifeSpanPool())));
			}
		};
		for (AShootDemoCharacter* Monster : Arena.Monsters)
		{
			// Damage is read from the monsters' own event, so it is printed whatever its source.
			// The handlers are cleared before Close.
			Monster->OnDamageEvent_.AddLambda([Report, World](AQVCharacter* Hit, QVUnitInt Amount) {
				Report(FString::Printf(TEXT("%.2f %s takes %s"), World->GetTimeSeconds(), *Hit->GetName(), *Amount.ToString(ENumberViewType::None)));
			});
		}
		Arena.Hero->SetActiveSkill(Row->SkillID);
		Describe(TEXT("skill started"));
		// 128 steps, two seconds for the gimmick to act on the monsters.
		for (int32 Frame = 0; Frame < 64 * 2; ++Frame)
		{
			Arena.Step();
		}
		Skill->StopSkill();
		// No step runs between the stop and this report, so a gimmick that is gone here was taken
		// back by StopSkill itself and not by its life span.
		Describe(TEXT("skill stopped"));
		Arena.Hero->SetActiveSkill(Row->SkillID);
		Describe(TEXT("skill started again"));
		// The skill is still active here, so the change in the next report comes from the
		// manager's clear-up and not from a stop.
		Arena.Manager->ClearGimmicks();
		Describe(TEXT("stage clear-up"));
		Arena.ReportHealth(Report);
		for (AShootDemoCharacter* Monster : Arena.Monsters)
		{
			Monster->OnDamageEvent_.Clear();
		}
		Arena.Close();
	}
}
