// Combat figures: what the player data computes while every source gives nothing, the combat power
// and damage per second from a bound status component, and the figures read from it.
#include "PlayerDataStatusFakes.h"
#include "PlayerDataTestFixture.h"

#include "Ashenwarden/Core/QVRecordServices.h"
#include "Ashenwarden/Game/QVLiveRecordServices.h"

namespace AwPlayerDataTest
{
	class PlayerDataResultTest : public PlayerDataTest
	{
	protected:
		template <typename T>
		T* Bind()
		{
			T* Status = NewObject<T>();
			PlayerData->CharacterStatus_ = Status;
			return Status;
		}

		// Figures whose combat power is easy to follow by hand (each step noted in the test).
		static FStatusFigures Sample()
		{
			FStatusFigures F;
			F.AttackPower = QVUnitInt::FromInt64(1000);
			F.MagicPower = QVUnitInt::FromInt64(500);
			F.CriticalChance = 0.5;
			F.CriticalDamage = 2.0;
			F.FatalChance = 0.25;
			F.FatalDamage = 2.0;
			F.AttackSpeed = 2.0f;
			F.PenetrationDamage = 1.5;
			F.MagicPenetrationDamage = 1.0;
			F.ArmorAdd = 2.0;
			F.MagicResistAdd = 1.0;
			F.MaxHP = FBigInteger(1000);
			// Just below a whole number: the narrowing to single precision rounds these up.
			F.HPRegen = 12.9999999999;
			F.MaxMP = 300;
			F.MPRegen = 4.9999999999;
			F.PenetrationArmor = 2;
			F.PenetrationMagicResist = 1;
			F.Armor = 3;
			F.MagicResist = 1;
			return F;
		}
	};

	TEST_F(PlayerDataResultTest, FiguresWithNothingToAdd)
	{
		// A new player: nothing owned, every stat trained to level 0, which gives the first step of the
		// trained values (attack and magic 1, HP 30, MP, armour and penetration 1); the pet, treasure,
		// collection and advancement factors are 1.
		EXPECT_EQ(PlayerData->Calcul_AttackPower(), QVUnitInt::FromInt64(21));
		EXPECT_EQ(PlayerData->Calcul_MagicPower(), QVUnitInt::FromInt64(21));
		EXPECT_EQ(PlayerData->Calcul_MaxHP(), FBigInteger(330));
		EXPECT_EQ(PlayerData->Calcul_HPRegen(), 100.0);
		EXPECT_EQ(PlayerData->Calcul_MPRegen(), 15.0f);
		EXPECT_EQ(PlayerData->Calcul_MaxMP(), 201);
		EXPECT_EQ(PlayerData->Calcul_CriticalChance(), 0.0);
		// 2 plus the treasure factor 1; the fatal and super-critical damage 1 plus it.
		EXPECT_EQ(PlayerData->Calcul_CriticalDamage(), 3.0);
		EXPECT_EQ(PlayerData->Calcul_FatalChance(), 0.0);
		EXPECT_EQ(PlayerData->Calcul_FatalDamage(), 2.0);
		EXPECT_EQ(PlayerData->Calcul_SuperCriticalChance(), 0.0);
		EXPECT_EQ(PlayerData->Calcul_SuperCriticalDamage(), 2.0);
		EXPECT_EQ(PlayerData->Calcul_AttackSpeed(), 1.2);
		EXPECT_EQ(PlayerData->Calcul_Accuracy(), 1);
		EXPECT_EQ(PlayerData->Calcul_Dodge(), 0);
		EXPECT_EQ(PlayerData->Calcul_PenetrationDamage(), 1.0);
		EXPECT_EQ(PlayerData->Calcul_MagicPenetrationDamage(), 1.0);
		EXPECT_EQ(PlayerData->Calcul_ArmorAdd(), 1.0);
		EXPECT_EQ(PlayerData->Calcul_MagicResistAdd(), 1.0);
		EXPECT_EQ(PlayerData->Calcul_PenetrationArmor(), 1.0);
		EXPECT_EQ(PlayerData->Calcul_PenetrationMagicResist(), 1.0);
		EXPECT_EQ(PlayerData->Calcul_Armor(), 1.0);
		EXPECT_EQ(PlayerData->Calcul_MagicResist(), 1);
		// The spread constants are single precision, and stay so when widened.
		EXPECT_EQ(PlayerData->Calcul_MinDamage_P(), 0.8f);
		EXPECT_EQ(double(PlayerData->Calcul_MinDamage_P()), 0.800000011920929);
		EXPECT_EQ(PlayerData->Calcul_MaxDamage_P(), 1.2f);
		EXPECT_EQ(double(PlayerData->Calcul_MaxDamage_P()), 1.2000000476837158);
		EXPECT_EQ(PlayerData->Calcul_AddGold_P(), 1.0);
		EXPECT_EQ(PlayerData->Calcul_AddAbrasive_P(), 1.0);
		EXPECT_EQ(PlayerData->Calcul_AddExp_P(), 1.0);
	}

	TEST_F(PlayerDataResultTest, CombatPowerFromTheStatusComponent)
	{
		UFakeCharacterStatus* Status = Bind<UFakeCharacterStatus>();
		Status->F = Sample();
		// 1500 (attack + magic), x2 (0.5 x 2 + 1) = 3000, x1.5 (0.25 x 2 + 1) = 4500, x1 (no super
		// critical), x2 speed = 9000, x2 accuracy (0 + 2) = 18000, x1 dodge, x1.5 penetration = 27000,
		// x1 magic penetration, x2 armour bonus = 54000, x1; + 1000 HP + 13 regen = 55013; + 300 MP
		// + 5 regen = 55318; x2 armour penetration = 110636, x1, x3 armour = 331908, x1.
		EXPECT_EQ(PlayerData->Calcul_CombatPower(false), QVUnitInt::FromInt64(331908));
		for (bool bBase : Status->BaseFlags)
		{
			EXPECT_FALSE(bBase);
		}

		// The cache keeps what it saved until saved again.
		PlayerData->Save_CombatPowerCach();
		EXPECT_EQ(PlayerData->Get_CombatPowerCach(), QVUnitInt::FromInt64(331908));
		Status->F.Armor = 1;
		EXPECT_EQ(PlayerData->Get_CombatPowerCach(), QVUnitInt::FromInt64(331908));
		EXPECT_EQ(PlayerData->Calcul_CombatPower(false), QVUnitInt::FromInt64(110636));

		// From the player data the component must be the hero's: another character's gives 0.
		EXPECT_EQ(PlayerData->Calcul_CombatPower(true), UQVPlayerDataManager::DmgIntType_Zero);
		Status->MarkAsGarbage();
	}

	TEST_F(PlayerDataResultTest, CombatPowerWithoutAComponentIsZero)
	{
		EXPECT_EQ(PlayerData->Calcul_CombatPower(false), UQVPlayerDataManager::DmgIntType_Zero);
		EXPECT_EQ(PlayerData->Calcul_CombatPower(true), UQVPlayerDataManager::DmgIntType_Zero);
		EXPECT_EQ(PlayerData->Calcul_DPS(), UQVPlayerDataManager::DmgIntType_Zero);
		PlayerData->Save_CombatPowerCach();
		EXPECT_EQ(PlayerData->Get_CombatPowerCach(), UQVPlayerDataManager::DmgIntType_Zero);
	}

	TEST_F(PlayerDataResultTest, CombatPowerFromThePlayerDataAsksTheHeroForItsWeight)
	{
		UFakePlayerStatus* Status = Bind<UFakePlayerStatus>();
		Status->Weight = 3.0;
		const QVUnitInt Light = PlayerData->Calcul_CombatPower(true);
		EXPECT_TRUE(Status->bWeightReadAfterUpdate);
		Status->bWeightReadAfterUpdate = false;
		Status->Weight = 6.0;
		const QVUnitInt Heavy = PlayerData->Calcul_CombatPower(true);
		EXPECT_TRUE(Status->bWeightReadAfterUpdate);
		EXPECT_GT(Light.GetInt64(), 0);
		EXPECT_GT(Heavy.GetInt64(), Light.GetInt64());
		Status->MarkAsGarbage();
	}

	TEST_F(PlayerDataResultTest, DamagePerSecond)
	{
		UFakeCharacterStatus* Status = Bind<UFakeCharacterStatus>();
		Status->F = Sample();
		// 1000 x (0.5 x 2 + 1) x (0.25 x 2 + 1) x 2.
		EXPECT_EQ(PlayerData->Calcul_DPS(), QVUnitInt::FromInt64(6000));
		Status->MarkAsGarbage();
	}

	TEST_F(PlayerDataResultTest, FiguresReadFromTheStatusComponent)
	{
		// Without a component every figure has its neutral answer.
		EXPECT_EQ(PlayerData->GetCombatPower(), UQVPlayerDataManager::DmgIntType_Zero);
		EXPECT_EQ(PlayerData->GetAttackPower(), UQVPlayerDataManager::DmgIntType_Zero);
		EXPECT_EQ(PlayerData->GetCriticalChance(), 0.0f);
		EXPECT_EQ(PlayerData->GetArmor(), 0);
		EXPECT_EQ(&PlayerData->GetMaxHP(), &UQVPlayerDataManager::Zero);
		EXPECT_EQ(&PlayerData->GetHP(), &UQVPlayerDataManager::Zero);
		EXPECT_EQ(PlayerData->GetMP(), 0);
		EXPECT_EQ(PlayerData->GetHP_P(), 0.0);
		EXPECT_EQ(PlayerData->GetAddGold_P(true, 2.0f), 0.0);
		EXPECT_EQ(&PlayerData->SetFullHP(), &UQVPlayerDataManager::Zero);
		EXPECT_EQ(PlayerData->SetFullMP(), 0);

		UFakeCharacterStatus* Status = Bind<UFakeCharacterStatus>();
		Status->F = Sample();
		Status->F.CombatPower = QVUnitInt::FromInt64(777);
		Status->F.CriticalChance = 0.1;
		Status->F.Dodge = 4;
		Status->F.Accuracy = 6;
		Status->F.AddGold = 1.5;
		Status->F.AddExp = 1.25;
		Status->F.AddAbrasive = 1.75;
		Status->SetCurrentHP(FBigInteger(250));
		Status->SetCurrentMP(10);

		EXPECT_EQ(PlayerData->GetCombatPower(), QVUnitInt::FromInt64(777));
		EXPECT_EQ(PlayerData->GetAttackPower(), QVUnitInt::FromInt64(1000));
		EXPECT_EQ(PlayerData->GetMagicPower(), QVUnitInt::FromInt64(500));
		EXPECT_EQ(PlayerData->GetAttackSpeed(), 2.0f);
		// Doubles are handed out narrowed.
		EXPECT_EQ(PlayerData->GetCriticalChance(), 0.1f);
		EXPECT_EQ(PlayerData->GetHPRegen(), 13.0f);
		EXPECT_EQ(PlayerData->GetMPRegen(), 5.0f);
		EXPECT_EQ(PlayerData->GetFatalDamage(), 2.0f);
		EXPECT_EQ(PlayerData->GetArmor(), 3);
		EXPECT_EQ(PlayerData->GetPenetrationArmor(), 2);
		EXPECT_EQ(PlayerData->GetDodge(), 4);
		EXPECT_EQ(PlayerData->GetAccuracy(), 6);
		EXPECT_EQ(PlayerData->GetArmorAdd(), 2.0);
		EXPECT_EQ(PlayerData->GetMaxHP(), FBigInteger(1000));
		EXPECT_EQ(PlayerData->GetMaxMP(), 300);
		EXPECT_EQ(PlayerData->GetHP(), FBigInteger(250));
		EXPECT_EQ(PlayerData->GetMP(), 10);
		EXPECT_EQ(PlayerData->GetHP_P(), 0.25);
		// The bonus getters pass both arguments on; the others ask with false.
		EXPECT_EQ(PlayerData->GetAddGold_P(true, 2.0f), 1.5);
		EXPECT_EQ(PlayerData->GetAddExp_P(false, 0.5f), 1.25);
		EXPECT_EQ(PlayerData->GetAddAbrasive_P(true, 3.0f), 1.75);
		ASSERT_EQ(Status->BonusArgs.Num(), 3);
		EXPECT_TRUE(Status->BonusArgs[0].Key);
		EXPECT_EQ(Status->BonusArgs[0].Value, 2.0f);
		EXPECT_FALSE(Status->BonusArgs[1].Key);
		EXPECT_EQ(Status->BonusArgs[1].Value, 0.5f);
		for (bool bBase : Status->BaseFlags)
		{
			EXPECT_FALSE(bBase);
		}

		// Filling HP and MP sets the current values to the maxima.
		EXPECT_EQ(PlayerData->SetFullHP(), FBigInteger(1000));
		EXPECT_EQ(PlayerData->GetHP(), FBigInteger(1000));
		EXPECT_EQ(PlayerData->SetFullMP(), 300);
		EXPECT_EQ(PlayerData->GetMP(), 300);
		EXPECT_EQ(PlayerData->GetHP_P(), 1.0);

		// A destroyed component is no longer read.
		Status->MarkAsGarbage();
		EXPECT_EQ(PlayerData->GetCombatPower(), UQVPlayerDataManager::DmgIntType_Zero);
	}

	TEST_F(PlayerDataResultTest, TheLiveRecordServicesHandOutTheClientsFigures)
	{
		FQVPlayerStats Stats;
		ASSERT_TRUE(GetLiveRecordServices().GetPlayerStats(Stats));
		EXPECT_EQ(Stats.MaxHP, FBigInteger(330));
		EXPECT_EQ(Stats.MaxMP, 201);
		EXPECT_EQ(Stats.HPRegen, 100.0);
		EXPECT_EQ(Stats.MPRegen, 15.0f);
		EXPECT_EQ(Stats.AttackPower, QVUnitInt::FromInt64(21));
		EXPECT_EQ(Stats.MagicPower, QVUnitInt::FromInt64(21));
		EXPECT_EQ(Stats.AttackSpeed, 1.2);
		EXPECT_EQ(Stats.CriticalDamage, 3.0);
		EXPECT_EQ(Stats.FatalDamage, 2.0);
		EXPECT_EQ(Stats.SuperCriticalDamage, 2.0);
		EXPECT_EQ(Stats.Accuracy, 1);
		EXPECT_EQ(Stats.PenetrationDamage, 1.0);
		EXPECT_EQ(Stats.MagicPenetrationDamage, 1.0);
		EXPECT_EQ(Stats.CombatPower, UQVPlayerDataManager::DmgIntType_Zero);

		// Without the client's player data there is nothing to hand out.
		UQVPlayerDataManager::SetClient(nullptr);
		EXPECT_FALSE(GetLiveRecordServices().GetPlayerStats(Stats));
		UQVPlayerDataManager::SetClient(PlayerData);
	}
}
