// A small battle for the service tests: a booted world with a team manager, a stage row of a
// chosen kind, a stage manager for the patrol range, characters placed by hand, and an AI
// controller that runs a tree written as JSON on a blackboard built in code. Frames are 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include "Ashenwarden/AI/Service/BTGameServices.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Engine/AIModule/BTBuiltinNodes.h"
#include "Engine/AIModule/BehaviorTree.h"
#include "Engine/AIModule/Blackboard.h"
#include "Engine/Character/AIController.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Physics/PrimitiveComponent.h"

class AServiceTestCharacter : public AQVCharacter
{
	AW_CLASS(AServiceTestCharacter, AQVCharacter)

public:
	bool UseEnemyFollowLimit() const override { return !bNoFollowLimit; }
	bool bNoFollowLimit = false;
};

namespace AwServiceTest
{
	class FStageServices : public IQVBattleStageServices
	{
	public:
		const FStageRow* GetStageRow() const override { return &Row; }
		FStageRow Row;
	};

	class FServiceWorld : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			AwGameAINodes::RegisterAllNodeClasses();
			Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": []})"));
			ASSERT_TRUE(Harness.Boot());
			World = Harness.GetWorld();
			Stage.Row.StageType = EBattleKind::StoryStage;
			StageScope = MakeUnique<TScopedQVServices<IQVBattleStageServices>>(Stage);
			Teams = NewObject<UTeamManager>(World, UTeamManager::StaticClass(), FName(TEXT("TeamManager")));
			Teams->Init();
			StageManager = NewObject<UBattleStageManager>(World);
			UBattleStageManager::_Instance = StageManager;
			Board = NewObject<UBlackboardData>(World);
		}

		void TearDown() override
		{
			UBattleStageManager::_Instance = nullptr;
			Teams->MarkAsGarbage();
			StageScope.reset();
		}

		// A character of the team at the location; monsters go into the team manager's lists.
		AServiceTestCharacter* Make(int32 TeamID, const FVector& Location, bool bDead = false)
		{
			AServiceTestCharacter* Character = World->SpawnActor<AServiceTestCharacter>(Location, FRotator::ZeroRotator);
			Character->GetCapsuleComponent()->SetCapsuleSize(10.0f, 50.0f, false);
			Character->TeamID_ = TeamID;
			Character->CharacterCategory_ = TeamID == 1 ? ECharacterCategory::Player : ECharacterCategory::Monster;
			if (bDead)
			{
				Character->State_ = ECharState::CS_Death;
			}
			if (TeamID == 1)
			{
				Teams->SetPlayerCharacter(1, Character);
			}
			else
			{
				Teams->SetCharacter(Character);
			}
			return Character;
		}

		// Runs the tree (JSON of its root composite) for the pawn on the blackboard's keys.
		UBehaviorTreeComponent* Run(APawn* Pawn, const char* RootJson)
		{
			Controller = World->SpawnActor<AAIController>(FVector::ZeroVector, FRotator::ZeroRotator);
			Controller->Possess(Pawn);
			UBlackboardComponent* Blackboard = nullptr;
			EXPECT_TRUE(AwAIBrain::UseBlackboard(*Controller, Board, Blackboard));
			Tree = NewObject<UBehaviorTree>(World);
			TSharedPtr<FJsonObject> Root;
			EXPECT_TRUE(FJsonSerializer::DeserializeObject(FString(RootJson), Root));
			TSharedPtr<FJsonObject> Asset = MakeShared<FJsonObject>();
			Asset->SetObjectField(TEXT("Root"), Root);
			TArray<FString> Problems;
			Tree->ReadAssetJson(*Asset, TEXT("test tree"), Problems);
			EXPECT_TRUE(Problems.IsEmpty()) << (Problems.IsEmpty() ? "" : *Problems[0]);
			EXPECT_TRUE(AwAIBrain::RunBehaviorTree(*Controller, Tree));
			Brain = AwAIBrain::GetBrain(*Controller);
			return Brain;
		}

		UBlackboardComponent* BB() const { return Controller ? Controller->FindComponentByClass<UBlackboardComponent>() : nullptr; }

		void Frames(int32 Count)
		{
			for (int32 Index = 0; Index < Count; ++Index)
			{
				Brain->TickTree(1.0f / 60.0f);
			}
		}

		FEngineTestHarness Harness;
		UWorld* World = nullptr;
		FStageServices Stage;
		TUniquePtr<TScopedQVServices<IQVBattleStageServices>> StageScope;
		UTeamManager* Teams = nullptr;
		UBattleStageManager* StageManager = nullptr;
		UBlackboardData* Board = nullptr;
		AAIController* Controller = nullptr;
		UBehaviorTree* Tree = nullptr;
		UBehaviorTreeComponent* Brain = nullptr;
	};
}
