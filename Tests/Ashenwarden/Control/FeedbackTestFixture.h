// A booted engine with one world, a spawn object whose shared pool serves the feedback classes, and
// a battle character of a chosen team to own the texts.
#pragma once

#include <gtest/gtest.h>

#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Control/Feedback/FloatingFeedback.h"
#include "Ashenwarden/Control/Feedback/FloatingLevelUp.h"
#include "Ashenwarden/Control/Feedback/FloatingText.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Platform/EngineEventLog.h"

class AFeedbackTestCharacter : public AQVCharacter
{
	AW_CLASS(AFeedbackTestCharacter, AQVCharacter)
};

// The level-up class of the content: a pool life span of 1.25 s.
class AFeedbackTestLevelUp : public AFloatingLevelUp
{
	AW_CLASS(AFeedbackTestLevelUp, AFloatingLevelUp)

public:
	AFeedbackTestLevelUp() { LifeSpanPool = 1.25f; }
};

class FeedbackTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Harness.AddMap(TEXT("Login"), TEXT(R"({"Actors": []})"));
		ASSERT_TRUE(Harness.Boot());
		World = Harness.GetWorld();
		Spawner = World->SpawnActor<AQVSpawnObject>(FVector(0.0, 0.0, -5000.0), FRotator::ZeroRotator);
		Spawner->FloatingTextDamageClass_ = AFloatingTextDamage::StaticClass();
		Spawner->FloatingTextStatusClass_ = AFloatingTextStatus::StaticClass();
		Spawner->FloatingLevelUpClass_ = AFeedbackTestLevelUp::StaticClass();
		FloatingFeedback::FillSpawnObjectClasses(Spawner);
		FMath::RandInit(20270101);
		FEngineEventLog::Get().Clear();
		FFloatingTextRecords::Get().Clear();
	}

	AFeedbackTestCharacter* MakeOwner(int32 TeamID)
	{
		AFeedbackTestCharacter* Character = World->SpawnActor<AFeedbackTestCharacter>(FVector(0.0, 0.0, 0.0), FRotator::ZeroRotator);
		Character->TeamID_ = TeamID;
		return Character;
	}

	AFloatingTextDamage* SpawnDamage(AActor* Owner, int64 Damage, EDamageStatusBits Bits, FVector At = FVector(100.0, 0.0, 200.0))
	{
		return Cast<AFloatingTextDamage>(
			Spawner->SpawnFloatingDamage(Owner, FTransform(FRotator::ZeroRotator, At), QVUnitInt::FromInt64(Damage), FLinearColor::White, Bits));
	}

	AFloatingTextStatus* SpawnStatus(AActor* Owner, EDamageStatusBits Bits, FVector At = FVector(100.0, 0.0, 200.0))
	{
		return Cast<AFloatingTextStatus>(Spawner->SpawnFloatingStatus(Owner, FTransform(FRotator::ZeroRotator, At), FLinearColor::White, Bits));
	}

	FEngineTestHarness Harness;
	UWorld* World = nullptr;
	AQVSpawnObject* Spawner = nullptr;
};

// A level-up whose effect (an effect asset without a particle system) plays 0.3 s after the start.
class AFeedbackTestDelayedLevelUp : public AFeedbackTestLevelUp
{
	AW_CLASS(AFeedbackTestDelayedLevelUp, AFeedbackTestLevelUp)

public:
	AFeedbackTestDelayedLevelUp()
	{
		EffectDelay = 0.3f;
		EffectDataAsset_ = TSoftObjectPtr<UEffectDataAsset>(FString(TEXT("/Game/Tavik/Etc/EA_LevelUpTest.EA_LevelUpTest")));
	}
};
