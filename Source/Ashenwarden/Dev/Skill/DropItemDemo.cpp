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
}

namespace AwDropDemo
{
	const TCHAR* const DropsHelp =
		TEXT("qv.Dev.Drops [monster id]: kills a monster on the forest level; prints each drop, the hero's and the pet's pick-ups and the acquire effects");

	void DropsCommand(const TArray<FString>& Args, UWorld* RunningWorld, TFunction<void(const FString& Line)> Report)
	{
		const int32 MonsterID = Args.Num() >= 1 ? FCString::Atoi(*Args[0]) : 103;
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
		UTableManager* Tables = UTableManager::_Instance.Get();
		const FStageRow* StoryRow = Tables ? Tables->StageTable_FindOrAdd(101) : nullptr;
		if (!StoryRow)
		{
			Report(TEXT("no stage 101 in the tables"));
			return;
		}
		FDemoBattleWorld Demo(RunningWorld, Level, TEXT("DropDemo"), 1.0f / 64.0f);
		UWorld* World = Demo.World;
		FDemoStageServices Stage;
		Stage.Row = *StoryRow;
		TScopedQVServices<IQVBattleStageServices> StageScope(Stage);
		FDemoHeroServices Battle;
		FScopedMonsterBattleServices BattleScope(Battle);
		FDemoDrops Drops;
		Drops.World = World;
		Drops.Game = TQVServices<IQVDropServices>::GetInstalled();
		FScopedDropServices DropScope(Drops);

		// The spawner names no drop classes: the sample's blueprint classes serve.
		if (!Demo.Begin())
		{
			Report(TEXT("no spawn object"));
			return;
		}
		UTeamManager* Teams = Demo.Teams;
		auto Step = [&Demo]() { Demo.Step(); };
		auto Now = [World]() { return float(World->GetTimeSeconds()); };
		Step();

		const FVector Origin(-1200.0, -300.0, 0.0);
		AQVCharacter* Hero = Teams->CreateCharacter(1, ECharacterCategory::Player, 1, 1.0f, FTransform(Origin + FVector(0.0, -700.0, 100.0)),
			ADropDemoHero::StaticClass());
		AQVCharacter* Monster = Teams->CreateCharacter(99, ECharacterCategory::Monster, MonsterID, 1.0f, FTransform(Origin + FVector(0.0, 0.0, 100.0)),
			AQVMonsterCharacter::StaticClass());
		UClass* PetClass = StaticLoadClass(AQVPetCharacter::StaticClass(), nullptr, FString(PetClassPath));
		AQVCharacter* Pet = Teams->CreateCharacter(1, ECharacterCategory::Pet, DemoPetID, 1.0f, FTransform(Origin + FVector(0.0, 700.0, 100.0)),
			PetClass ? PetClass : AQVPetCharacter::StaticClass());
		if (!Hero || !Monster || !Pet)
		{
			Report(FString::Printf(TEXT("the team manager made no %s"), !Hero ? TEXT("hero") : !Monster ? TEXT("monster") : TEXT("pet")));
			return;
		}
		Teams->SetPlayerCharacter(1, Hero);
		Battle.Hero = Hero;
		for (int32 Frame = 0; Frame < 32; ++Frame)
		{
			Step();
		}
		if (APetAIController* PetBrain = Cast<APetAIController>(Pet->GetController()))
		{
			const UBlackboardComponent* Blackboard = PetBrain->GetBlackboardComponent();
			const bool bKey = Blackboard && Blackboard->GetKeyID(APetAIController::PetOwner) != FBlackboard::InvalidKey;
			const UObject* Owner = bKey ? Blackboard->GetValueAsObject(APetAIController::PetOwner) : nullptr;
			Report(FString::Printf(TEXT("pet %d (%s) under %s; owner %s (%s)"), DemoPetID, *Pet->GetClass()->GetName(),
				*PetBrain->GetClass()->GetName(), PetBrain->FindPetOwner() ? *PetBrain->FindPetOwner()->GetName() : TEXT("none"),
				bKey ? *FString::Printf(TEXT("on the blackboard: %s"), Owner ? *Owner->GetName() : TEXT("none"))
					 : TEXT("its blackboard has no \"PetOwner\" key")));
		}

		// The kill: the monster's death hands its drops to the player data, which shows those it rolls.
		const FVector Kill = Monster->GetActorLocation();
		Monster->SetState(ECharState::CS_Death, 0);
		Report(FString::Printf(TEXT("monster %d died at %s at %.2f s; the kill showed %d drop(s)"), MonsterID, *Where(Kill), Now(), Drops.Shown.Num()));
		// Beside what the kill rolled, the stage's weapon, a soul and its booty, so that each way a drop
		// ends shows: the hero takes the first, the pet the second, the third is left.
		const TPair<int32, int64> Extra[] = {{Stage.Row.Reward_WeaponItemID, 1},
			{UQVPlayerDataManager::DrawSoulItemID(FMath::Max(Stage.Row.Reward_SoulGrade, 1)), 1}, {GoldItemID, 33}};
		for (int32 Index = 0; Index < 3; ++Index)
		{
			// The last one out of the hero's way.
			const FVector At = Index == 2 ? Kill + FVector(600.0, 0.0, 0.0) : Kill;
			Drops.ShowDropItem(World, FTransform(At), Extra[Index].Key, Extra[Index].Value);
		}
		struct FWatch
		{
			TWeakObjectPtr<ADropItem> Drop;
			int32 ItemID = 0;
			int64 Count = 0;
			float Shown = 0.0f;
			FString PickedBy;
			bool bTold = false;
		};
		TArray<FWatch> Watches;
		for (ADropItem* Drop : Drops.Shown)
		{
			const double Angle = FMath::RadiansToDegrees(std::atan2(Drop->RandomDIr_.Y, Drop->RandomDIr_.X));
			Report(FString::Printf(TEXT("drop item %d x%lld: hops %.0f units towards %.0f deg in %.1f s, %.0f high; lock %.1f s"), Drop->ItemID_,
				static_cast<long long>(Drop->ItemCount_), double(Drop->RandomMoveLength_), Angle, double(Drop->TotalDuration_),
				double(Drop->Height_), double(Drop->DropItemSetting.AcquireLockDuration)));
			Watches.Add({Drop, Drop->ItemID_, Drop->ItemCount_, Now(), FString(), false});
		}
		struct FFlight
		{
			TWeakObjectPtr<ADropAcquireEffect> Effect;
			int32 ItemID = 0;
			float Start = 0.0f;
			FString To;
		};
		TArray<FFlight> Flights;
		auto WatchEffects = [&](const FString& To) {
			for (ADropAcquireEffect* Effect : UBattleStageManager::_Instance.IsValid() ? UBattleStageManager::_Instance->GetDropEffects() : TArray<ADropAcquireEffect*>())
			{
				const bool bKnown = Flights.ContainsByPredicate([Effect](const FFlight& F) { return F.Effect.Get() == Effect; });
				if (!bKnown)
				{
					Flights.Add({Effect, Effect->ItemID, Now(), To});
				}
			}
		};
		bool bPetDone = false;
		float PickupStart = -1.0f;
		const float End = Now() + 12.0f;
		while (Now() < End)
		{
			const int32 LoggedBefore = Drops.Logged;
			Step();
			// The hero walks onto the first drop once it has come to rest.
			if (Watches.Num() > 0 && Watches[0].Drop.IsValid() && Watches[0].Drop->bDataSetting && !Watches[0].Drop->IsActorTickEnabled())
			{
				Hero->SetActorLocation(Watches[0].Drop->GetActorLocation() + FVector(0.0, 0.0, 60.0));
			}
			// The pet's move-to-drop step within reach: the pick-up state, then the drop's PickUp.
			if (!bPetDone && Watches.Num() > 1 && Watches[1].Drop.IsValid() && !Watches[1].Drop->IsActorTickEnabled())
			{
				ADropItem* Target = Watches[1].Drop.Get();
				Pet->SetActorLocation(Target->GetActorLocation() + FVector(30.0, 0.0, 70.0));
				Pet->SetState(ECharState::CS_Pickup, 0);
				PickupStart = Now();
				Report(FString::Printf(TEXT("pet within %.0f units of item %d: state %s, movable %s"), 30.0, Target->ItemID_,
					Pet->GetState() == ECharState::CS_Pickup ? TEXT("CS_Pickup") : TEXT("other"), Pet->IsMovable() ? TEXT("yes") : TEXT("no")));
				Watches[1].PickedBy = TEXT("the pet");
				Target->PickUp(Pet);
				WatchEffects(TEXT("the pet"));
				bPetDone = true;
			}
			if (PickupStart >= 0.0f && Pet->GetState() != ECharState::CS_Pickup)
			{
				Report(FString::Printf(TEXT("pet back to standing %.2f s after the pick-up began"), Now() - PickupStart));
				PickupStart = -1.0f;
			}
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
							  static_cast<long long>(Watch.Count), Now() - Watch.Shown)
						: FString::Printf(TEXT("drop item %d x%lld: picked up by %s at %.2f s"), Watch.ItemID, static_cast<long long>(Watch.Count),
							  *Watch.PickedBy, Now()));
			}
			for (FFlight& Flight : Flights)
			{
				ADropAcquireEffect* Effect = Flight.Effect.Get();
				if (Flight.Start >= 0.0f && (!Effect || !Effect->IsSpawnedInPool()))
				{
					Report(FString::Printf(TEXT("acquire effect of item %d flew to %s for %.2f s and went back to its pool"), Flight.ItemID, *Flight.To,
						Now() - Flight.Start));
					Flight.Start = -1.0f;
				}
			}
		}
		Report(FString::Printf(TEXT("%.2f s simulated; %d pick-up(s) logged; drops still out: %d"), Now(), Drops.Logged,
			UBattleStageManager::_Instance.IsValid() ? UBattleStageManager::_Instance->GetDropItems().Num() : 0));
	}
}
