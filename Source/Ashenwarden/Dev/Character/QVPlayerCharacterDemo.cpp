/*
 * Spawns a second hero next to the level's own, reports on it and takes it away again, or just
 * reports on the hero already held. The spawn runs over many frames: HeroCommand creates the
 * character and starts a looping world timer, whose callback waits for the assets, prints the
 * reports, teleports the hero and calls Finish. A shared FHeroWatch carries what has to be undone.
 * The level's hero must be noted in it before the demo hero is created, because the new one files
 * itself in the same places.
 */
#include "Ashenwarden/Dev/Character/QVPlayerCharacterDemo.h"

#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Character/QVPlayerStatusComponent.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Character/SkeletalMeshComponent.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/World.h"
#include "Engine/Object/Enum.h"

const TCHAR* const AwHeroDemo::HeroHelp =
	TEXT("qv.Dev.Hero [class id | worn | mp [max]]: spawns the player's hero in the running level (wearing the held class given, equipped first), prints its skill set, status, looks and live effects, teleports it to \"Pre\"; worn: the looks and live effects of the hero the player data holds; mp: the held hero's maximum MP (set to max first) against what the selected skill set costs");

namespace
{
	const TCHAR* HeroClassPath = TEXT("/Game/Tavik/Character/BP_Player.BP_Player_C");

	// Shared by HeroCommand and the timer callback, so it outlives the command. The pointers are
	// weak: an actor destroyed between two polls reads as null instead of dangling.
	struct FHeroWatch
	{
		TWeakObjectPtr<AQVPlayerCharacter> Hero;
		// What the demo made for itself and removes again.
		TWeakObjectPtr<UTeamManager> OwnTeams;
		TWeakObjectPtr<AQVSpawnObject> OwnSpawner;
		// The level's own hero, whose place the demo hero takes while it is set up and hands back.
		TWeakObjectPtr<AQVPlayerCharacter> LevelHero;
		FTimerHandle Poll;
		// Polls made so far. At sixty a second, the 601st gives up after about ten seconds.
		int32 Frames = 0;
	};

	FString Join(const TArray<int32>& IDs)
	{
		FString Text;
		for (const int32 ID : IDs)
		{
			Text += FString::Printf(TEXT("%s%d"), Text.IsEmpty() ? TEXT("") : TEXT(" "), ID);
		}
		return Text.IsEmpty() ? FString(TEXT("none")) : Text;
	}

	// Each live effect: its system, where it hangs (component:socket) and whether it plays.
	FString DescribeEffects(const TArray<const UFXSystemComponent*>& Effects)
	{
		FString Text;
		for (const UFXSystemComponent* Effect : Effects)
		{
			// Null entries are normal here: a weak pointer that has expired, or a child of the
			// wing that is no effect, arrives as null and is left out.
			if (!IsValid(Effect))
			{
				continue;
			}
			const UFXSystemAsset* System = Effect->GetFXSystemAsset();
			const USceneComponent* Parent = Effect->GetAttachParent();
			Text += FString::Printf(TEXT("%s%s on %s:%s%s"), Text.IsEmpty() ? TEXT("") : TEXT(", "), System ? *System->GetName() : TEXT("no system"),
				Parent ? *Parent->GetName() : TEXT("nothing"), *Effect->GetAttachSocketName().ToString(), Effect->IsActive() ? TEXT(" (playing)") : TEXT(" (stopped)"));
		}
		return Text.IsEmpty() ? FString(TEXT("none")) : Text;
	}

	void ReportLooks(AQVPlayerCharacter& Hero, const TFunction<void(const FString&)>& Report);

	// Runs before the poll lowers HP and MP for the teleport, so the status line shows the hero as
	// it came from loading.
	void ReportHero(AQVPlayerCharacter& Hero, const TFunction<void(const FString&)>& Report)
	{
		TArray<int32> Skills;
		for (const auto& Entry : Hero.SkillTables_)
		{
			// An id among the slots but not here is a skill the hero holds no table entry for.
			Skills.Add(Entry.Key);
		}
		Report(FString::Printf(TEXT("skills: slots [%s], usable [%s], %d skill objects, %d montages"), *Join(Hero.SlotBase_SkillIDs_),
			*Join(Skills), Hero.SkillObjects_.Num(), Hero.SkillAnimMontages_.Num()));
		const UQVPlayerStatusComponent* Status = Cast<UQVPlayerStatusComponent>(Hero.CharacterStatus);
		if (Status)
		{
			Report(FString::Printf(TEXT("status: HP %s/%s, MP %lld/%lld, attack %s (weight %.2f), dodge %lld, critical %.3f"),
				*Status->GetCurrentHP().ToString(), *Status->GetMaxHP(false).ToString(), (long long)Status->GetCurrentMP(),
				(long long)Status->GetMaxMP(), *Status->GetAttackPower().ToString(ENumberViewType::None), Status->Get_SkillBase_DamageWeight(),
				(long long)Status->GetDodge(false), Status->GetCriticalChance(false)));
		}
		ReportLooks(Hero, Report);
	}

	void ReportLooks(AQVPlayerCharacter& Hero, const TFunction<void(const FString&)>& Report)
	{
		const USkeletalMesh* Body = Hero.GetMesh() ? Hero.GetMesh()->GetSkeletalMeshAsset() : nullptr;
		// The armour effects the worn class names; one that does not resolve is a warning of the hero's.
		TSoftObjectPtr<USkeletalMesh> Mesh;
		TArray<TSoftObjectPtr<UMaterialInterface>> Materials;
		TArray<TSoftObjectPtr<UEffectDataAsset>> Effects;
		// Only the effects are used from the three results. They say what the worn class asks for,
		// while the body above is read from the mesh component and is what shows now.
		Hero.GetOverrideSkeletalMesh(Mesh, Materials, Effects);
		FString Named;
		for (const TSoftObjectPtr<UEffectDataAsset>& Effect : Effects)
		{
			// The name comes from the soft path without loading anything, so an effect that does
			// not resolve is named here yet missing from the live list.
			Named += FString::Printf(TEXT("%s%s"), Named.IsEmpty() ? TEXT("") : TEXT(" "), *Effect.GetAssetName());
		}
		Report(FString::Printf(TEXT("looks: body %s, armour effects [%s], weapons [%s] (%d shown), wing %d"), Body ? *Body->GetName() : TEXT("none"),
			Named.IsEmpty() ? TEXT("none") : *Named, *Join(Hero.GetOverrideWeaponIDs()), Hero.EquipWeapon_.Num(), Hero.GetOverrideWingIDs()));
		// The effects that live on the hero now: the armour's, and the wing's.
		TArray<const UFXSystemComponent*> Live;
		for (const TWeakObjectPtr<UFXSystemComponent>& Effect : Hero.ArmorEffects_)
		{
			Live.Add(Effect.Get());
		}
		Report(FString::Printf(TEXT("live armour effects: %s"), *DescribeEffects(Live)));
		// Without this the armour effects would be printed a second time as the wing's.
		Live.Reset();
		if (Hero.WingMesh)
		{
			for (const USceneComponent* Child : Hero.WingMesh->GetAttachChildren())
			{
				Live.Add(Cast<UFXSystemComponent>(Child));
			}
		}
		Report(FString::Printf(TEXT("live wing effects: %s"), *DescribeEffects(Live)));
	}

	// Serves the failed spawn as well as the poll, hence the check on each pointer. The demo hero
	// is removed before the level's hero is filed again, and the demo's own team manager goes
	// last, after the steps that may still go through it.
	void Finish(FHeroWatch& Watch)
	{
		if (AQVPlayerCharacter* Hero = Watch.Hero.Get())
		{
			if (UWorld* World = Hero->GetWorld())
			{
				World->GetTimerManager().ClearTimer(Watch.Poll);
			}
			Hero->PoolEndPlay();
			Hero->Destroy();
		}
		AQVPlayerCharacter* LevelHero = Watch.LevelHero.Get();
		if (!LevelHero)
		{
			// There is no hero to hand back to, so the services are emptied rather than left with
			// the destroyed one.
			GetGameServices().SetPlayerCharacter(nullptr);
		}
		else
		{
			// Filed again wherever the demo hero filed itself, so that the level plays on with its hero.
			if (UTeamManager* Teams = UTeamManager::Get())
			{
				Teams->SetPlayerCharacter(1, LevelHero);
			}
			if (UQVPlayerDataManager* Player = UQVPlayerDataManager::Get())
			{
				Player->SetPlayerCharacter(LevelHero);
			}
			GetGameServices().SetPlayerCharacter(LevelHero);
			if (ABattleGameMode* Mode = Cast<ABattleGameMode>(LevelHero->GetWorld() ? LevelHero->GetWorld()->GetAuthGameMode() : nullptr))
			{
				Mode->SetPlayerCharacter(LevelHero);
			}
		}
		if (AQVSpawnObject* Spawner = Watch.OwnSpawner.Get())
		{
			Spawner->Destroy();
		}
		if (UTeamManager* Teams = Watch.OwnTeams.Get())
		{
			// A team manager is a plain object and not an actor, so there is no Destroy; marked as
			// garbage, it is left to the collector.
			Teams->MarkAsGarbage();
		}
	}
}

// The words "worn" and "mp" are tested first because any other first argument is read as a class
// id. Report is taken by value, as the timer callback keeps a copy and calls it after this
// function has returned.
void AwHeroDemo::HeroCommand(const TArray<FString>& Args, TFunction<void(const FString&)> Report)
{
	FEngineLoop* Loop = FEngineLoop::Get();
	UWorld* World = Loop ? Loop->GetWorld() : nullptr;
	if (!World)
	{
		Report(TEXT("no world"));
		return;
	}
	// The hero the player data holds (the level's own), as it looks now.
	if (Args.Num() > 0 && Args[0] == TEXT("worn"))
	{
		const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
		AQVPlayerCharacter* Held = Player ? Player->GetPlayerCharacter() : nullptr;
		if (!Held)
		{
			Report(TEXT("no hero held"));
			return;
		}
		Report(FString::Printf(TEXT("held hero %s, class %d worn"), *Held->GetName(), UQVPlayerDataManager::Get()->Class_GetEquipItemID()));
		ReportLooks(*Held, Report);
		return;
	}
	// The MP hint: the held hero's maximum MP set (its status keeps it until the stats are worked out
	// again), then what the selected skill set costs against it.
	if (Args.Num() > 0 && Args[0] == TEXT("mp"))
	{
		UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
		AQVPlayerCharacter* Held = Player ? Player->GetPlayerCharacter() : nullptr;
		UCharacterStatusComponent* Status = Held ? Held->CharacterStatus : nullptr;
		// A status implies both a held hero and player data, so the code below uses all three
		// unchecked.
		if (!Status)
		{
			Report(TEXT("no hero held"));
			return;
		}
		if (Args.Num() > 1)
		{
			Status->SetBasicStat64(EBasicStat64::MP, FCString::Atoi64(*Args[1]));
			Status->SetCurrentMP(Status->GetCurrentMP());
		}
		FString Costs;
		for (const int32 SkillID : Player->GetGameData().EquipInfo_.GetSelectedActiveSkillSlots())
		{
			// 0 marks an empty slot. A set of 11, 0 and 12 lists two costs, and a set of nothing
			// but zeros prints as "empty".
			if (SkillID != 0)
			{
				Costs += FString::Printf(TEXT("%s%d: %d MP"), Costs.IsEmpty() ? TEXT("") : TEXT(", "), SkillID, Held->Skill_UseMP(SkillID));
			}
		}
		// The verdict comes from the player data's own test and not from the costs listed, so the
		// two can be compared.
		Report(FString::Printf(TEXT("MP hint: selected set [%s], maximum MP %lld: %s"), Costs.IsEmpty() ? TEXT("empty") : *Costs,
			(long long)Status->GetMaxMP(), Player->IsSkillUsesMPThanMaxMpInSkillSlot() ? TEXT("a skill costs more than the hero has") : TEXT("every skill affordable")));
		return;
	}
	// A class to wear first: equipped on the player's record as the class list's equip does.
	if (Args.Num() > 0)
	{
		const int32 ClassID = FCString::Atoi(*Args[0]);
		UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
		// The change to the record outlasts the demo: Finish does not put the former class back
		// on. A refusal returns before anything has been made, so there is nothing to undo.
		if (!Player || !Player->Class_SetEquipItemID(ClassID))
		{
			Report(FString::Printf(TEXT("class %s not held: nothing equipped, no hero spawned"), *Args[0]));
			return;
		}
		Report(FString::Printf(TEXT("class %d equipped"), ClassID));
	}
	TSharedPtr<FHeroWatch> Watch = MakeShared<FHeroWatch>();
	if (const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get())
	{
		Watch->LevelHero = Player->GetPlayerCharacter();
	}
	UTeamManager* Teams = UTeamManager::Get();
	if (!Teams)
	{
		Teams = NewObject<UTeamManager>(World);
		// Noted only when made here, so that Finish never discards a team manager the game was
		// already using.
		Watch->OwnTeams = Teams;
	}
	if (!AQVSpawnObject::Find(World))
	{
		FActorSpawnParameters Params;
		Watch->OwnSpawner = World->SpawnActor<AQVSpawnObject>(nullptr, FVector(0.0, 0.0, -5000.0), FRotator::ZeroRotator, Params);
	}
	Teams->Init();
	UClass* HeroClass = StaticLoadClass(AQVPlayerCharacter::StaticClass(), nullptr, HeroClassPath);
	const FTransform Place(FRotator::ZeroRotator, FVector(300.0, 300.0, 100.0), FVector(1.0, 1.0, 1.0));
	AQVPlayerCharacter* Hero = Cast<AQVPlayerCharacter>(Teams->CreateCharacter(1, ECharacterCategory::Player, 1, 1.0f, Place, HeroClass));
	if (!Hero)
	{
		Report(FString::Printf(TEXT("no hero: %s"), HeroClass ? TEXT("the team manager made none") : TEXT("its class does not load")));
		Finish(*Watch);
		return;
	}
	Watch->Hero = Hero;
	Report(FString::Printf(TEXT("spawned %s (%s) for team %d, registered as the team's hero: %s"), *Hero->GetName(),
		*Hero->GetClass()->GetName(), Hero->GetTeamID(), Teams->GetPlayerCharacter(1) == Hero ? TEXT("yes") : TEXT("no")));
	World->GetTimerManager().SetTimer(Watch->Poll, [Watch, Report]() {
		AQVPlayerCharacter* H = Watch->Hero.Get();
		if (!H || ++Watch->Frames > 600)
		{
			Report(TEXT("the hero's assets did not arrive"));
			Finish(*Watch);
			return;
		}
		if (!H->IsLoad_Completed_)
		{
			return;
		}
		ReportHero(*H, Report);
		UCharacterStatusComponent* Status = H->CharacterStatus;
		// HP 1 and MP 0 make visible what the teleport does to them: a line still showing HP 1 and
		// MP 0 means it refilled nothing.
		Status->SetCurrentHP(FBigInteger(1));
		Status->SetCurrentMP(0);
		const bool bMoved = H->TeleportStage(true);
		const FVector At = H->GetActorLocation();
		Report(FString::Printf(TEXT("teleport to Pre: %s at (%.0f, %.0f, %.0f), HP %s/%s, MP %lld, state %s"),
			bMoved ? TEXT("moved") : TEXT("no such start, stayed"), At.X, At.Y, At.Z, *Status->GetCurrentHP().ToString(),
			*Status->GetMaxHP(false).ToString(), (long long)Status->GetCurrentMP(),
			*StaticEnum<ECharState>()->GetNameStringByValue(int64(H->State_))));
		Finish(*Watch);
	}, 1.0f / 60.0f, true);
}
