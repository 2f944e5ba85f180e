// The engine on the game's own content with every manager, the forest level open under a plain
// game mode (so that no battle mode brings zones of its own), a spawn object and a team manager:
// what the stage manager's spawn routines and the spawn zones need, and nothing more.
#pragma once

#include <gtest/gtest.h>

#include "Support/SourceTree.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/MonsterSpawnZone.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Navigation/NavigationSystem.h"
#include "Engine/Physics/PrimitiveComponent.h"

class EnemySpawnFixture : public ::testing::Test
{
protected:
	// Sample characters: two forest monsters and a boss with a DT_Characters class.
	static constexpr int32 Slime = 101;
	static constexpr int32 Mushroom = 102;
	static constexpr int32 Wolf = 103;
	static constexpr int32 KingSlime = 201;
	static constexpr int32 UnknownMonster = 99999;

	void SetUp() override
	{
		if (!AwTest::HasGameContent())
		{
			GTEST_SKIP() << "no game content";
		}
		Harness.Settings.ContentDir = FString(AwTest::GameContentDir().string());
		Harness.Settings.DefaultMap = FString();
		ASSERT_TRUE(Harness.Boot());
		Stages = UBattleStageManager::_Instance.Get();
		ASSERT_TRUE(Stages);
		FString Error;
		ASSERT_TRUE(Harness.Loop.LoadMap(TEXT("stage_Forest"), TEXT("?game=GameMode"), &Error)) << *Error;
		World = Harness.GetWorld();
		World->SpawnActor<AQVSpawnObject>(AQVSpawnObject::StaticClass(), FVector(0.0, 0.0, -5000.0), FRotator::ZeroRotator);
		Teams = NewObject<UTeamManager>(World, UTeamManager::StaticClass(), FName(TEXT("TeamManager")));
		Teams->Init();
		FMath::RandInit(1234);
	}

	void TearDown() override
	{
		if (Teams)
		{
			Teams->MarkAsGarbage();
		}
	}

	static FContentInfo& Content() { return UClientDataManager::GetGameData()->ContentInfo_; }

	// The stage row, editable for the case (each test boots its own tables).
	static FStageRow& Row(int32 StageID)
	{
		FStageRow* Found = UTableManager::_Instance->StageTable_FindOrAdd(StageID);
		EXPECT_TRUE(Found) << StageID;
		return *Found;
	}

	static FStageMonster Entry(int32 MonsterID, int32 Chance, int32 Count = 1, float Factor = 1.0f)
	{
		FStageMonster Monster;
		Monster.MonsterID = MonsterID;
		Monster.Chance = Chance;
		Monster.Count = Count;
		Monster.Factor = Factor;
		return Monster;
	}

	// Stage 101 made of the entries (and of the kind), set up as the current stage.
	void UseStage(const TArray<FStageMonster>& Entries, EBattleKind Kind = EBattleKind::StoryStage, int32 StageID = 101)
	{
		FStageRow& Stage = Row(StageID);
		Stage.StageMonsters = Entries;
		Stage.StageType = Kind;
		Stages->InitStage(StageID);
	}

	TArray<int32> ListIDs() const
	{
		TArray<int32> IDs;
		for (const FSpawnEnemyInfo& Info : Stages->SpawnEnemyList_)
		{
			IDs.Add(Info.CharacterTableID);
		}
		return IDs;
	}

	// The living monsters of the team lists.
	TArray<AQVCharacter*> Monsters() const { return Teams->GetCharacters(99); }

	// Every navigable polygon of the level goes away.
	void RemoveNavigation()
	{
		TArray<ANavMeshPolygon*> Polygons;
		for (TActorIterator<ANavMeshPolygon> It(World); It; ++It)
		{
			Polygons.Add(*It);
		}
		for (ANavMeshPolygon* Polygon : Polygons)
		{
			Polygon->Destroy();
		}
		if (UNavigationSystemV1* Nav = UNavigationSystemV1::GetCurrent(World))
		{
			Nav->MarkDirty();
		}
	}

	static bool OnNavigation(UWorld* InWorld, const FVector& Point)
	{
		FNavLocation Projected;
		UNavigationSystemV1* Nav = UNavigationSystemV1::GetCurrent(InWorld);
		return Nav && Nav->ProjectPointToNavigation(FVector(Point.X, Point.Y, 0.0), Projected, FVector::ZeroVector);
	}

	// The height a monster stands above the ground it was placed on.
	static double Lift(const AQVCharacter& Monster)
	{
		const UCapsuleComponent* Capsule = Monster.GetCapsuleComponent();
		return double(Capsule->GetUnscaledCapsuleHalfHeight()) * Capsule->GetComponentScale().Z + 5.0;
	}

	FEngineTestHarness Harness;
	UBattleStageManager* Stages = nullptr;
	UWorld* World = nullptr;
	UTeamManager* Teams = nullptr;
};
