// The hero's shadow: what it is made of, the figures it borrows, and its appear-attack-vanish cycle
// with the ten-second wait, which it keeps to by itself because its tick stays on.
#include <gtest/gtest.h>

#include "QVPlayerCharacterTestWorld.h"

#include "Ashenwarden/Character/QVSPCharacter.h"
#include "Ashenwarden/Character/SPStatusComponent.h"
#include "Ashenwarden/Skill/WeaponBase.h"

namespace
{
	class ShadowTest : public AwHeroTest::HeroTest
	{
	protected:
		void SetUp() override
		{
			AwHeroTest::HeroTest::SetUp();
			if (IsSkipped() || HasFatalFailure())
			{
				return;
			}
			Hero = World.SpawnHero(1, FVector(0.0, 0.0, 100.0));
			ASSERT_NE(Hero, nullptr);
			World.Teams->SetPlayerCharacter(1, Hero);
			Shadow = World.GetWorld()->SpawnActor<AQVSPCharacter>(AQVSPCharacter::StaticClass(), FVector(600.0, 0.0, 100.0), FRotator::ZeroRotator);
			ASSERT_NE(Shadow, nullptr);
			Shadow->PoolBeginPlay();
			Shadow->InitCharacter(1, ECharacterCategory::ShadowPlayer, 3, 1.0f);
			World.RunLoads();
		}

		void TearDown() override
		{
			if (Shadow && IsValid(Shadow))
			{
				Shadow->Destroy();
			}
		}

		// An enemy in front of the hero, filed with the team manager.
		AQVCharacter* Monster(FVector Location)
		{
			AQVCharacter* Enemy = World.GetWorld()->SpawnActor<AQVCharacter>(Location, FRotator::ZeroRotator);
			Enemy->TeamID_ = 99;
			Enemy->CharacterCategory_ = ECharacterCategory::Monster;
			World.Teams->SetCharacter(Enemy);
			return Enemy;
		}

		bool AtHero() const { return FVector::Dist(Shadow->GetActorLocation(), Hero->GetActorLocation()) < 1.0; }

		AQVPlayerCharacter* Hero = nullptr;
		AQVSPCharacter* Shadow = nullptr;
	};
}

TEST_F(ShadowTest, TheShadowBorrowsItsHerosFiguresAndTakesNoDamage)
{
	EXPECT_EQ(Shadow->GetCharacterCategory(), ECharacterCategory::ShadowPlayer);
	EXPECT_EQ(Shadow->GetOwnerCharacter(), Hero);
	EXPECT_TRUE(uint8(Shadow->SpecialStateBitFlag_) & uint8(ECharSpecialStateBit::CSS_DamageImmune));
	const USPStatusComponent* Status = Cast<USPStatusComponent>(Shadow->GetCharacterStatus());
	ASSERT_NE(Status, nullptr);
	EXPECT_EQ(Status->PlayerCharacter.Get(), Hero);
	const UCharacterStatusComponent* HeroStatus = Hero->GetCharacterStatus();
	EXPECT_EQ(Status->GetAttackPower(), HeroStatus->GetAttackPower() * Status->GetBasicStatFloat(EBasicStatFloat::ATTACK_POWER_RATE));
	EXPECT_EQ(Status->GetAccuracy(), HeroStatus->GetAccuracy());
	EXPECT_EQ(Status->GetCriticalChance(false), HeroStatus->GetCriticalChance(false));
	EXPECT_FALSE(Status->CurrentHP_IsZero());
	// Its own skill records are empty: every skill reads level 0 (the skill base then hits at 1).
	EXPECT_EQ(Shadow->GetSkillLevel(11), 0);
	EXPECT_EQ(Shadow->GetSkillInfo(11), nullptr);

	// Back in the pool it forgets its hero, and so does its status on the next set-up.
	Shadow->PoolEndPlay();
	EXPECT_EQ(Shadow->GetOwnerCharacter(), nullptr);
}

TEST_F(ShadowTest, TheShadowShowsItselfOnceAndWaitsTenSecondsAfterItVanishes)
{
	// Without an enemy it follows the hero on every tick and stays hidden.
	Hero->SetActorLocation(FVector(-300.0, 50.0, 100.0));
	World.RunFrames(2);
	EXPECT_TRUE(AtHero());
	EXPECT_FALSE(Shadow->bCharacter_Active);

	Shadow->SetSPCharacter_Active(true);
	EXPECT_FALSE(Shadow->IsHidden());
	EXPECT_TRUE(Shadow->GetActorEnableCollision());
	EXPECT_TRUE(Shadow->GetMesh()->IsVisible());
	Shadow->SetSPCharacter_Active(true);
	EXPECT_EQ(Shadow->GetAppearCount(), 1);

	// The montage's end hides it, without collision, for ten seconds; its tick stays on.
	const float Vanished = World.Now();
	Shadow->OnMontageEnd_Complete(nullptr);
	EXPECT_FALSE(Shadow->bCharacter_Active);
	EXPECT_TRUE(Shadow->IsHidden());
	EXPECT_FALSE(Shadow->GetActorEnableCollision());
	EXPECT_FALSE(Shadow->GetMesh()->IsVisible());
	EXPECT_FLOAT_EQ(Shadow->Character_ActiveTime_, Vanished + 10.0f);
	EXPECT_TRUE(Shadow->IsActorTickEnabled());
	for (AWeaponBase* Weapon : Shadow->EquipWeapon_)
	{
		EXPECT_TRUE(Weapon->IsHidden());
		EXPECT_FALSE(Weapon->GetActorEnableCollision());
		EXPECT_FALSE(Weapon->IsActorTickEnabled());
	}

	Shadow->SetActorLocation(FVector(900.0, 0.0, 100.0));
	while (World.Now() < Vanished + 9.9f)
	{
		World.RunFrames(1);
	}
	EXPECT_FALSE(AtHero()) << World.Now();
	while (World.Now() < Vanished + 10.2f)
	{
		World.RunFrames(1);
	}
	EXPECT_TRUE(AtHero()) << World.Now();

	// A dead hero holds it back.
	Shadow->SetActorLocation(FVector(900.0, 0.0, 100.0));
	Hero->State_ = ECharState::CS_Death;
	World.RunFrames(2);
	EXPECT_FALSE(AtHero());
}

TEST_F(ShadowTest, WithAnEnemyInRangeTheShadowAttacksAndVanishesAtTheMontagesEnd)
{
	Shadow->SetEnemyPresent(Monster(FVector(120.0, 0.0, 100.0)));
	bool bShown = false;
	for (int32 Frame = 0; Frame < 60 && !bShown; ++Frame)
	{
		World.RunFrames(1);
		bShown = Shadow->bCharacter_Active;
	}
	ASSERT_TRUE(bShown) << "loaded " << Shadow->IsLoad_Completed_ << ", montages " << Shadow->AnimMontages_.Num() << ", attackable "
						<< Shadow->IsAttackable() << ", state " << int32(Shadow->GetState());
	EXPECT_EQ(Shadow->GetState(), ECharState::CS_Attack);
	EXPECT_TRUE(AtHero());
	EXPECT_FALSE(Shadow->IsHidden());
	bool bGone = false;
	for (int32 Frame = 0; Frame < 600 && !bGone; ++Frame)
	{
		World.RunFrames(1);
		bGone = !Shadow->bCharacter_Active;
	}
	ASSERT_TRUE(bGone);
	EXPECT_TRUE(Shadow->IsHidden());
	EXPECT_GT(Shadow->Character_ActiveTime_, World.Now() + 9.9f);
	EXPECT_EQ(Shadow->GetAppearCount(), 1);
}
