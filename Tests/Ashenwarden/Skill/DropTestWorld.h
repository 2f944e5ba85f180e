// A battle world for drops and the pet: the engine on the game's own content with every manager, the
// forest level under a plain game mode, a spawn object whose drop classes the test chooses, a team
// manager, a stage row, and a recorder in place of the HUD's drop log. The hero is a battle character
// tagged "Player" whose capsule touches drops.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "Support/SourceTree.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVDropServices.h"
#include "Ashenwarden/Skill/DropAcquireEffect_V2.h"
#include "Ashenwarden/Skill/DropItem.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Physics/PrimitiveComponent.h"

namespace AwDropTest
{
	// A stage row for the drops to see (its content does not matter to them).
	struct FStage : IQVBattleStageServices
	{
		FStageRow Row;
		bool bHasRow = true;
		const FStageRow* GetStageRow() const override { return bHasRow ? &Row : nullptr; }
	};

	struct FLogged
	{
		int32 ItemID = 0;
		int64 Count = 0;
		bool operator==(const FLogged&) const = default;
	};

	// The HUD's drop log and gold counter, recorded.
	struct FDrops : IQVDropServices
	{
		TArray<FLogged> Logged;
		FVector2D Gold = FVector2D(0.0, 0.0);
		void ItemDropLog_AddItem(int32 ItemID, int64 Count) override { Logged.Add({ItemID, Count}); }
		FVector2D GetGoldPosition2D() const override { return Gold; }
	};

	class DropWorldTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			Harness.Settings.ContentDir = FString(AwTest::GameContentDir().string());
			Harness.Settings.DefaultMap = FString();
			// The game's engine settings: its collision profiles decide who touches a drop.
			std::ifstream Config(AwTest::SourceRoot() / "Config" / "DefaultEngine.ini");
			Harness.WriteFile("Config/DefaultEngine.ini", std::string(std::istreambuf_iterator<char>(Config), {}));
			ASSERT_TRUE(Harness.Boot());
			FString Error;
			ASSERT_TRUE(Harness.Loop.LoadMap(TEXT("stage_Forest"), TEXT("?game=GameMode"), &Error)) << *Error;
			World = Harness.GetWorld();
			ASSERT_TRUE(World);
			Stages = UBattleStageManager::_Instance.Get();
			StageScope = std::make_unique<TScopedQVServices<IQVBattleStageServices>>(Stage);
			DropScope = std::make_unique<FScopedDropServices>(Drops);
			Spawner = World->SpawnActor<AQVSpawnObject>(AQVSpawnObject::StaticClass(), FVector(0.0, 0.0, -5000.0), FRotator::ZeroRotator);
			ASSERT_TRUE(Spawner);
			Spawner->DropItemClass = ADropItem::StaticClass();
			Spawner->DropAcquireEffectClass_ = ADropAcquireEffect_V2::StaticClass();
			Teams = NewObject<UTeamManager>(World, UTeamManager::StaticClass(), FName(TEXT("DropTeams")));
			Teams->Init();
		}

		void TearDown() override
		{
			DropScope.reset();
			StageScope.reset();
		}

		// A drop of Count of ItemID shown at Location (null when it has nothing to show).
		ADropItem* Show(int32 ItemID, const FVector& Location = FVector(0.0, 0.0, 0.0), int64 Count = 1)
		{
			return AwDropSpawn::ShowDrop(World, FTransform(FRotator::ZeroRotator, Location), ItemID, Count);
		}

		// A drop or an acquire effect as the spawner hands it out, not set up yet.
		ADropItem* TakeDrop(const FVector& Location)
		{
			FTransform Transform(Location);
			return AwDropSpawn::SpawnDropItem(*Spawner, Transform);
		}
		ADropAcquireEffect* TakeEffect(const FVector& Location)
		{
			FTransform Transform(Location);
			return AwDropSpawn::SpawnDropAcquireEffect(*Spawner, Transform);
		}

		// A battle character of the team at Location; a hero carries the tag "Player" and touches drops.
		AQVCharacter* Character(int32 TeamID, const FVector& Location, bool bHero, UClass* Class = nullptr)
		{
			AQVCharacter* C = World->SpawnActor<AQVCharacter>(Class ? Class : AQVCharacter::StaticClass(), Location, FRotator::ZeroRotator);
			C->TeamID_ = TeamID;
			if (bHero)
			{
				C->Tags.AddUnique(FName(TEXT("Player")));
			}
			if (UCapsuleComponent* Capsule = C->GetCapsuleComponent())
			{
				Capsule->SetCollisionProfileName(FName(TEXT("PlayerPawn")));
				Capsule->SetGenerateOverlapEvents(true);
			}
			return C;
		}

		bool Listed(ADropItem* Drop) const { return Stages && Stages->GetDropItems().Contains(Drop); }
		bool Listed(ADropAcquireEffect* Effect) const { return Stages && Stages->GetDropEffects().Contains(Effect); }

		FEngineTestHarness Harness;
		UWorld* World = nullptr;
		UBattleStageManager* Stages = nullptr;
		AQVSpawnObject* Spawner = nullptr;
		UTeamManager* Teams = nullptr;
		FStage Stage;
		FDrops Drops;
		std::unique_ptr<TScopedQVServices<IQVBattleStageServices>> StageScope;
		std::unique_ptr<FScopedDropServices> DropScope;
	};

	// Items of the sample content.
	constexpr int32 Weapon1 = 1001;
	constexpr int32 Weapon4 = 1004;
	constexpr int32 Soul3 = 2103;
	constexpr int32 Dice = 3001;
}
