// A small battle of the combat-utility tests: the character test world (floor, tables, characters
// of the sample kinds), the stage's 1000 health so that hits do not kill, and teams that are the
// characters placed here, searched by the exact shared searches. Characters record the hits that
// reach them, and the teams keep the damage log of every hit that lands.
#pragma once

#include <optional>

#include <gtest/gtest.h>

#include "Ashenwarden/Character/QVCharacterTestWorld.h"
#include "Ashenwarden/Character/QVCombatUtil.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVRecordServices.h"
#include "Ashenwarden/Table/StagesTable.h"

namespace AwCombatTest
{
	// A character that keeps every hit that reaches it.
	class AHitRecordingCharacter : public AQVCharacter
	{
		AW_CLASS(AHitRecordingCharacter, AQVCharacter)

	public:
		void OnPrevHit(FHitParam& HitParam, FDamageParam& DamageParam) override { Hits.Add(HitParam); }
		TArray<FHitParam> Hits;
	};

	class FThousandHpStage : public IQVBattleStageServices
	{
	public:
		FThousandHpStage() { Stage.HP = FBigInteger(1000); }
		const FStageRow* GetStageRow() const override { return &Stage; }
		FStageRow Stage;
	};

	// Teams: the placed characters in placing order (the team manager's lists keep theirs).
	class FPlacedTeams : public IQVCharacterWorld
	{
	public:
		void GetTeamCharacters(UWorld*, int32 TeamID, TArray<AQVCharacter*>& Out) override
		{
			Out.Reset();
			for (const TWeakObjectPtr<AHitRecordingCharacter>& Each : Placed)
			{
				if (AHitRecordingCharacter* C = Each.Get(); C && C->GetTeamID() == TeamID)
				{
					Out.Add(C);
				}
			}
		}
		// Every hit that lands goes to the damage log, whatever its attacker and team.
		void AddDamageLog(AQVCharacter*, const FDamageParam& DamageParam, const QVUnitInt&) override { Landed.Add(DamageParam); }
		TArray<TWeakObjectPtr<AHitRecordingCharacter>> Placed;
		TArray<FDamageParam> Landed;
	};

	// Attacker snapshots read from the characters, as the running game reads them.
	class FCharacterSnapshots : public IQVRecordServices
	{
	public:
		bool ReadCharacterStatus(AQVCharacter* Character, FSimpleStatus& Out) override { return ReadCharacterSimpleStatus(Character, Out); }
	};

	class CombatTestBase : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			WriteContent();
			ASSERT_TRUE(World.Start());
			StageScope.emplace(StageServices);
			TeamsScope.emplace(Teams);
			SnapshotsScope.emplace(Snapshots);
		}
		void TearDown() override
		{
			SnapshotsScope.reset();
			TeamsScope.reset();
			StageScope.reset();
		}
		// Extra content before the world starts.
		virtual void WriteContent() {}

		// A character of the team standing at the location (Z 70, on the floor), body radius given.
		AHitRecordingCharacter* Place(int32 TeamID, const FVector& Location, float BodyRadius = 20.0f, int32 CharacterID = 101)
		{
			AHitRecordingCharacter* C = World.Spawn<AHitRecordingCharacter>(CharacterID, TeamID, FVector(Location.X, Location.Y, 70.0));
			World.RunLoads();
			C->SetActorLocation(FVector(Location.X, Location.Y, 70.0));
			C->BodyRadius_ = BodyRadius;
			C->GetCharacterStatus()->SetCurrentHP(FBigInteger(1000));
			Teams.Placed.Add(C);
			return C;
		}

		static FTransform At(const FVector& Location, float Yaw = 0.0f) { return FTransform(FRotator(0.0, Yaw, 0.0), Location); }

		AwCharacterTest::FQVCharacterTestWorld World;
		FThousandHpStage StageServices;
		FPlacedTeams Teams;
		std::optional<TScopedQVServices<IQVBattleStageServices>> StageScope;
		std::optional<FScopedCharacterWorld> TeamsScope;
		FCharacterSnapshots Snapshots;
		std::optional<FScopedRecordServices> SnapshotsScope;
	};
}
