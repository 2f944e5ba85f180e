// qv.Dev.Drops: a kill's drops from the hop to the pick-up, on a world of their own.
#include "Ashenwarden/Dev/Skill/DropItemDemo.h"

#include <cmath>

#include "Ashenwarden/AI/PetAIController.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Dev/Battle/DemoBattleWorld.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVMonsterBattleServices.h"
#include "Ashenwarden/Character/QVMonsterCharacter.h"
#include "Ashenwarden/Character/QVPetCharacter.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVDropServices.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Skill/DropAcquireEffect_V2.h"
#include "Ashenwarden/Skill/DropItem.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/AIModule/Blackboard.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/LevelLoader.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/PrimitiveComponent.h"

namespace
{
	const TCHAR* const PetClassPath = TEXT("/Game/Tavik/Character/BP_Pet.BP_Pet_C");
	constexpr int32 DemoPetID = 401;
	constexpr int32 GoldItemID = 6002;

	// The hero for the demo: a battle character tagged as the player whose capsule touches drops.
	class ADropDemoHero : public AQVCharacter
	{
		AW_CLASS(ADropDemoHero, AQVCharacter)

	public:
		void PostInitProperties() override
		{
			Super::PostInitProperties();
			Tags.AddUnique(FName(TEXT("Player")));
			if (UCapsuleComponent* Capsule = GetCapsuleComponent())
			{
				Capsule->SetCollisionProfileName(FName(TEXT("PlayerPawn")), false);
				Capsule->SetGenerateOverlapEvents(true);
			}
		}
	};

	// Drops of the kill go to the demo's world; the drop log is still the game's.
	class FDemoDrops : public IQVDropServices
	{
	public:
		bool ShowDropItem(const UObject* WorldContext, const FTransform& Transform, int32 ItemID, int64 Count) override
		{
			ADropItem* Drop = AwDropSpawn::ShowDrop(World, Transform, ItemID, Count);
			if (Drop)
			{
				Shown.Add(Drop);
			}
			return Drop != nullptr;
		}
		void ItemDropLog_AddItem(int32 ItemID, int64 Count) override
		{
			++Logged;
			if (Game)
			{
				Game->ItemDropLog_AddItem(ItemID, Count);
			}
		}
		UWorld* World = nullptr;
		IQVDropServices* Game = nullptr;
		TArray<ADropItem*> Shown;
		int32 Logged = 0;
	};

	FString Where(const FVector& V) { return FString::Printf(TEXT("(%.0f, %.0f, %.0f)"), V.X, V.Y, V.Z); }

	using FReport = TFunction<void(const FString& Line)>;

	// The drops of one kill watched until each is picked up or goes back to its pool: the hero walks
	// onto the first once it rests, the pet picks up the second, the third is left.
	class FDropWatch
	{
	public:
		FDropWatch(FDemoBattle& InBattle, FDemoDrops& InDrops, AQVCharacter* InHero, AQVCharacter* InPet, const FReport& InReport)
			: Battle(InBattle), Drops(InDrops), Hero(InHero), Pet(InPet), Report(InReport)
		{
		}

		// Each drop shown so far: its hop, and from now on its end.
		void WatchShown()
		{
			for (ADropItem* Drop : Drops.Shown)
			{
				const double Angle = FMath::RadiansToDegrees(std::atan2(Drop->RandomDIr_.Y, Drop->RandomDIr_.X));
				Report(FString::Printf(TEXT("drop item %d x%lld: hops %.0f units towards %.0f deg in %.1f s, %.0f high; lock %.1f s"), Drop->ItemID_,
					static_cast<long long>(Drop->ItemCount_), double(Drop->RandomMoveLength_), Angle, double(Drop->TotalDuration_),
					double(Drop->Height_), double(Drop->DropItemSetting.AcquireLockDuration)));
				Watches.Add({Drop, Drop->ItemID_, Drop->ItemCount_, Battle.Now(), FString(), false});
			}
		}

		// One frame: the world steps, then the hero's walk, the pet's pick-up and every end since.
		void Step()
		{
			const int32 LoggedBefore = Drops.Logged;
			Battle.Step();
			if (Watches.Num() > 0 && Watches[0].Drop.IsValid() && Watches[0].Drop->bDataSetting && !Watches[0].Drop->IsActorTickEnabled())
			{
				Hero->SetActorLocation(Watches[0].Drop->GetActorLocation() + FVector(0.0, 0.0, 60.0));
			}
			PetPickUp();
			ReportEnds(LoggedBefore);
			ReportFlights();
		}

	private:
		struct FWatch
		{
			TWeakObjectPtr<ADropItem> Drop;
			int32 ItemID = 0;
			int64 Count = 0;
			float Shown = 0.0f;
			FString PickedBy;
			bool bTold = false;
		};
		struct FFlight
		{
			TWeakObjectPtr<ADropAcquireEffect> Effect;
			int32 ItemID = 0;
			float Start = 0.0f;
			FString To;
		};

		void WatchEffects(const FString& To)
		{
			for (ADropAcquireEffect* Effect : UBattleStageManager::_Instance.IsValid() ? UBattleStageManager::_Instance->GetDropEffects() : TArray<ADropAcquireEffect*>())
			{
				if (!Flights.ContainsByPredicate([Effect](const FFlight& F) { return F.Effect.Get() == Effect; }))
				{
					Flights.Add({Effect, Effect->ItemID, Battle.Now(), To});
				}
			}
		}

		// The pet's move-to-drop step within reach of the second drop: the pick-up state, then the
		// drop's PickUp; and the pet's return to standing.
		void PetPickUp()
		{
			if (!bPetDone && Watches.Num() > 1 && Watches[1].Drop.IsValid() && !Watches[1].Drop->IsActorTickEnabled())
			{
				ADropItem* Target = Watches[1].Drop.Get();
				Pet->SetActorLocation(Target->GetActorLocation() + FVector(30.0, 0.0, 70.0));
				Pet->SetState(ECharState::CS_Pickup, 0);
				PickupStart = Battle.Now();
				Report(FString::Printf(TEXT("pet within %.0f units of item %d: state %s, movable %s"), 30.0, Target->ItemID_,
					Pet->GetState() == ECharState::CS_Pickup ? TEXT("CS_Pickup") : TEXT("other"), Pet->IsMovable() ? TEXT("yes") : TEXT("no")));
				Watches[1].PickedBy = TEXT("the pet");
				Target->PickUp(Pet);
				WatchEffects(TEXT("the pet"));
				bPetDone = true;
			}
			if (PickupStart >= 0.0f && Pet->GetState() != ECharState::CS_Pickup)
			{
				Report(FString::Printf(TEXT("pet back to standing %.2f s after the pick-up began"), Battle.Now() - PickupStart));
				PickupStart = -1.0f;
			}
		}

		// A drop no longer live was picked up (by the pet, or by the hero's touch when the drop log
		// grew this frame) or went back to its pool.
		void ReportEnds(int32 LoggedBefore)
		{
			for (FWatch& Watch : Watches)
			{
				ADropItem* Drop = Watch.Drop.Get();
				const bool bLive = Drop && Drop->bDataSetting && Drop->ItemID_ == Watch.ItemID;
				if (bLive || Watch.bTold)
				{
					continue;
				}
				Watch.bTold = true;
				if (Watch.PickedBy.IsEmpty() && Drops.Logged > LoggedBefore)
				{
					Watch.PickedBy = TEXT("the hero's touch");
					WatchEffects(TEXT("the hero"));
				}
				Report(Watch.PickedBy.IsEmpty()
						? FString::Printf(TEXT("drop item %d x%lld: nobody picked it up; back in its pool after %.1f s"), Watch.ItemID,
							  static_cast<long long>(Watch.Count), Battle.Now() - Watch.Shown)
						: FString::Printf(TEXT("drop item %d x%lld: picked up by %s at %.2f s"), Watch.ItemID, static_cast<long long>(Watch.Count),
							  *Watch.PickedBy, Battle.Now()));
			}
		}

		void ReportFlights()
		{
			for (FFlight& Flight : Flights)
			{
				ADropAcquireEffect* Effect = Flight.Effect.Get();
				if (Flight.Start >= 0.0f && (!Effect || !Effect->IsSpawnedInPool()))
				{
					Report(FString::Printf(TEXT("acquire effect of item %d flew to %s for %.2f s and went back to its pool"), Flight.ItemID, *Flight.To,
						Battle.Now() - Flight.Start));
					Flight.Start = -1.0f;
				}
			}
		}

		FDemoBattle& Battle;
		FDemoDrops& Drops;
		AQVCharacter* Hero;
		AQVCharacter* Pet;
		const FReport& Report;
		TArray<FWatch> Watches;
		TArray<FFlight> Flights;
		bool bPetDone = false;
		float PickupStart = -1.0f;
	};

	void ReportPetOwner(AQVCharacter* Pet, const FReport& Report)
	{
		const APetAIController* PetBrain = Cast<APetAIController>(Pet->GetController());
		if (!PetBrain)
		{
			return;
		}
		const UBlackboardComponent* Blackboard = PetBrain->GetBlackboardComponent();
		const bool bKey = Blackboard && Blackboard->GetKeyID(APetAIController::PetOwner) != FBlackboard::InvalidKey;
		const UObject* Owner = bKey ? Blackboard->GetValueAsObject(APetAIController::PetOwner) : nullptr;
		Report(FString::Printf(TEXT("pet %d (%s) under %s; owner %s (%s)"), DemoPetID, *Pet->GetClass()->GetName(), *PetBrain->GetClass()->GetName(),
			PetBrain->FindPetOwner() ? *PetBrain->FindPetOwner()->GetName() : TEXT("none"),
			bKey ? *FString::Printf(TEXT("on the blackboard: %s"), Owner ? *Owner->GetName() : TEXT("none")) : TEXT("its blackboard has no \"PetOwner\" key")));
	}
}

namespace AwDropDemo
{
	const TCHAR* const DropsHelp =
		TEXT("qv.Dev.Drops [monster id]: kills a monster on the forest level; prints each drop, the hero's and the pet's pick-ups and the acquire effects");

	void DropsCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report)
	{
		const int32 MonsterID = Args.Num() >= 1 ? FCString::Atoi(*Args[0]) : 103;
		FLevelDesc Level;
		if (!FDemoBattle::LoadLevel(TEXT("stage_Forest"), Level, Report))
		{
			return;
		}
		UTableManager* Tables = UTableManager::_Instance.Get();
		const FStageRow* StoryRow = Tables ? Tables->StageTable_FindOrAdd(101) : nullptr;
		if (!StoryRow)
		{
			Report(TEXT("no stage 101 in the tables"));
			return;
		}
		// The spawner names no drop classes: the sample's blueprint classes serve.
		FDemoBattle Battle(RunningWorld, Level, TEXT("DropDemo"), *StoryRow, 1.0f / 64.0f);
		if (!Battle.IsReady())
		{
			Report(TEXT("no spawn object"));
			return;
		}
		FDemoDrops Drops;
		Drops.World = Battle.World.World;
		Drops.Game = TQVServices<IQVDropServices>::GetInstalled();
		FScopedDropServices DropScope(Drops);

		const FVector Origin(-1200.0, -300.0, 0.0);
		AQVCharacter* Hero = Battle.SpawnHero(Origin + FVector(0.0, -700.0, 100.0), ADropDemoHero::StaticClass());
		AQVCharacter* Monster = Battle.Spawn(99, ECharacterCategory::Monster, MonsterID, Origin + FVector(0.0, 0.0, 100.0), AQVMonsterCharacter::StaticClass());
		UClass* PetClass = StaticLoadClass(AQVPetCharacter::StaticClass(), nullptr, FString(PetClassPath));
		AQVCharacter* Pet = Battle.Spawn(1, ECharacterCategory::Pet, DemoPetID, Origin + FVector(0.0, 700.0, 100.0), PetClass ? PetClass : AQVPetCharacter::StaticClass());
		if (!Hero || !Monster || !Pet)
		{
			Report(FString::Printf(TEXT("the team manager made no %s"), !Hero ? TEXT("hero") : !Monster ? TEXT("monster") : TEXT("pet")));
			return;
		}
		Battle.StepFrames(32);
		ReportPetOwner(Pet, Report);

		// The kill: the monster's death hands its drops to the player data, which shows those it rolls.
		const FVector Kill = Monster->GetActorLocation();
		Monster->SetState(ECharState::CS_Death, 0);
		Report(FString::Printf(TEXT("monster %d died at %s at %.2f s; the kill showed %d drop(s)"), MonsterID, *Where(Kill), Battle.Now(), Drops.Shown.Num()));
		// Beside what the kill rolled, the stage's weapon, a soul and its booty, so that each way a drop
		// ends shows: the hero takes the first, the pet the second, the third (out of the hero's way) is left.
		const TPair<int32, int64> Extra[] = {{StoryRow->Reward_WeaponItemID, 1},
			{UQVPlayerDataManager::DrawSoulItemID(FMath::Max(StoryRow->Reward_SoulGrade, 1)), 1}, {GoldItemID, 33}};
		for (int32 Index = 0; Index < 3; ++Index)
		{
			Drops.ShowDropItem(Drops.World, FTransform(Index == 2 ? Kill + FVector(600.0, 0.0, 0.0) : Kill), Extra[Index].Key, Extra[Index].Value);
		}
		FDropWatch Watch(Battle, Drops, Hero, Pet, Report);
		Watch.WatchShown();
		const float End = Battle.Now() + 12.0f;
		while (Battle.Now() < End)
		{
			Watch.Step();
		}
		Report(FString::Printf(TEXT("%.2f s simulated; %d pick-up(s) logged; drops still out: %d"), Battle.Now(), Drops.Logged,
			UBattleStageManager::_Instance.IsValid() ? UBattleStageManager::_Instance->GetDropItems().Num() : 0));
	}
}
