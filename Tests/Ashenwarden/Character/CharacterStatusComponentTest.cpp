// The status component: stats by source, the buffed getters, HP, MP and regeneration.
#include <gtest/gtest.h>

#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "CharacterComponentTestHost.h"

using namespace AwCharacterTest;

namespace
{
	// Hands out the address of its own Row, so a test edits Row or Current in place and the next
	// InitMonster works from the new values.
	class FStageStub : public IQVBattleStageServices
	{
	public:
		FStageRow Row;
		EBattleKind Current = EBattleKind::None;
		const FStageRow* GetStageRow() const override { return &Row; }
		EBattleKind GetCurrentBattleKind() const override { return Current; }
	};

	class CharacterStatusComponentTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Host = NewObject<ATestHost>();
			Host->Build();
			// These act as factors on the stage figures below: magic damage, for instance, is 40 *
			// 0.5 = 20.
			Row.BaseHP = 2.0f;
			Row.BaseHP2 = 3.0f;
			Row.BaseAttackDamage = 1.5f;
			Row.BaseMagicDamage = 0.5f;
			Row.AttackSpeed = 2.0f;
			Row.CriticalChance = 0.5f;
			Row.CriticalPower = 2.0f;
			Row.BaseArmor = 1.5f;
			Row.AttackRange = 100.0f;
			Row.FindEnemyRange = 300.0f;
			Stage.Row.HP = FBigInteger(1000);
			Stage.Row.AttackDamage = FBigInteger(100);
			Stage.Row.MagicDamage = FBigInteger(40);
			Stage.Row.Armor = 7;
			Stage.Row.AttackSpeed = 1.0f;
			Stage.Row.CriticalChance = 0.2f;
			Stage.Row.CriticalPower = 1.5f;
			Stage.Row.Accuracy = 11;
		}
		void TearDown() override
		{
			Host->MarkAsGarbage();
			FObjectSystem::CollectGarbage();
		}

		// A monster status initialised from the stub stage (the ServerPlayer category skips the
		// table lookup, so the row set here stands).
		void InitMonster()
		{
			// The status is given the address of the fixture's Row, so Row has to outlive its use
			// by the host.
			Host->Status->SetCharacterRow(&Row);
			Host->Status->InitCharacterStatus(99, ECharacterCategory::ServerPlayer, 0);
		}
		void AddBuff(ECharacterBuffType Type, float Value)
		{
			FCharacterBuffInfo B;
			B.BuffType = Type;
			B.Value = Value;
			// No test here ticks the buffs, so they last until the test ends.
			B.RemainTime = 10.0f;
			Host->Buffs->AddBuff(B, FSimpleStatus());
		}

		ATestHost* Host = nullptr;
		FCharacterRow Row;
		FStageStub Stage;
	};
}

TEST_F(CharacterStatusComponentTest, MonsterStatsByStageKind)
{
	struct FCase
	{
		EBattleKind StageType;
		EBattleKind Current;
		int64 MaxHP;
		int64 Attack;
		float AttackSpeed;
		double Critical;
	};
	// Health shows which factor applies: 1000 * BaseHP gives 2000 for the story and gold stages,
	// 1000 * BaseHP2 gives 3000 in an occupation war, and an awakening stage keeps the plain 1000.
	// Where attack counts it is 100 * 1.5 = 150. The critical products are multiplied as floats
	// and then widened, because the exact double 0.1 would fail the comparison.
	const FCase Cases[] = {
		{EBattleKind::StoryStage, EBattleKind::StoryStage, 2000, 0, 0.2f, 0.0},
		{EBattleKind::OccupationWar, EBattleKind::OccupationWar, 3000, 0, 0.2f, double(0.2f * 0.5f)},
		{EBattleKind::AwakenStage, EBattleKind::AwakenStage, 1000, 150, 2.0f, double(0.2f * 0.5f)},
		{EBattleKind::GoldStage, EBattleKind::GoldStage, 2000, 150, 2.0f, double(0.2f * 0.5f)},
	};
	// Installs the stub as the stage service for this scope; it must be in place before
	// InitMonster.
	TScopedQVServices<IQVBattleStageServices> Scope(Stage);
	for (const FCase& C : Cases)
	{
		Stage.Row.StageType = C.StageType;
		Stage.Current = C.Current;
		InitMonster();
		UCharacterStatusComponent& S = *Host->Status;
		EXPECT_EQ(S.GetMaxHP(true), FBigInteger(C.MaxHP)) << int32(C.StageType);
		EXPECT_EQ(S.GetCurrentHP(), FBigInteger(C.MaxHP));
		EXPECT_EQ(S.GetAttackPower().GetInt64(), C.Attack);
		EXPECT_EQ(S.GetMagicPower().GetInt64(), 20);
		EXPECT_FLOAT_EQ(S.GetAttackSpeed(true), C.AttackSpeed);
		EXPECT_DOUBLE_EQ(S.GetCriticalChance(true), C.Critical);
		// 7 * 1.5 = 10.5 comes out as 10.
		EXPECT_EQ(S.GetArmor(), 10);
		EXPECT_EQ(S.GetAccuracy(), 11);
		EXPECT_DOUBLE_EQ(S.GetMinDamage_P(), 0.9);
		EXPECT_DOUBLE_EQ(S.GetArmorAdd(), 1.0);
		// An occupation war or an awakening stage searches five times as far.
		const bool bFar = C.Current == EBattleKind::OccupationWar || C.Current == EBattleKind::AwakenStage;
		EXPECT_FLOAT_EQ(S.GetFindEnemyRange(), bFar ? 1500.0f : 300.0f);
	}
}

TEST_F(CharacterStatusComponentTest, ASizeFactorAboveOneScalesHealthDamageAndRange)
{
	TScopedQVServices<IQVBattleStageServices> Scope(Stage);
	Stage.Row.StageType = EBattleKind::AwakenStage;
	// With the larger factor health triples while attack drops from 150 to 112, so the two do not
	// scale alike. Range grows in step with the factor, from 100 to 150.
	const TPair<float, int64> Cases[] = {{1.0f, 1000}, {1.5f, 3000}};
	for (const auto& [Factor, MaxHP] : Cases)
	{
		// Set before InitMonster, so that the status is initialised with this factor.
		Host->Factor = Factor;
		InitMonster();
		EXPECT_EQ(Host->Status->GetMaxHP(true), FBigInteger(MaxHP));
		EXPECT_EQ(Host->Status->GetAttackPower().GetInt64(), Factor > 1.0f ? 112 : 150);
		EXPECT_FLOAT_EQ(Host->Status->GetAttackRange(), 100.0f * (Factor > 1.0f ? Factor : 1.0f));
	}
}

TEST_F(CharacterStatusComponentTest, BuffedGetters)
{
	Host->Status->SetMaxHP(FBigInteger(1000));
	Host->Status->SetBasicStatFloat(EBasicStatFloat::ATTACK_SPEED, 2.0);
	Host->Status->SetBasicStatDmgType(EBasicStatDmgType::ATTACK_POWER, QVUnitInt::FromInt64(200));
	EXPECT_EQ(Host->Status->GetMaxHP(false), FBigInteger(1000));
	// The two health buffs add up before they are applied: 1000 * (1 + 0.20 + 0.10) = 1300, where
	// compounding them would give 1320.
	AddBuff(ECharacterBuffType::MAX_HP, 20.0f);
	AddBuff(ECharacterBuffType::SOUL_MAX_HP, 10.0f);
	// Speed is read differently from the others: 150 means 150 percent of the base, 2.0 * 1.5 =
	// 3.0, while ATT_Up 50 adds half to the 200 attack and gives 300.
	AddBuff(ECharacterBuffType::ATT_SPD, 150.0f);
	AddBuff(ECharacterBuffType::ATT_Up, 50.0f);
	EXPECT_EQ(Host->Status->GetMaxHP(false), FBigInteger(1300));
	// Passing true leaves the buffs out.
	EXPECT_EQ(Host->Status->GetMaxHP(true), FBigInteger(1000));
	EXPECT_FLOAT_EQ(Host->Status->GetAttackSpeed(false), 3.0f);
	EXPECT_FLOAT_EQ(Host->Status->GetAttackSpeed(true), 2.0f);
	EXPECT_FLOAT_EQ(Host->Status->GetAttackTime(), 1.0f / 3.0f);
	EXPECT_EQ(Host->Status->GetAttackDamage(false).GetInt64(), 300);
	EXPECT_EQ(Host->Status->GetAttackDamage(true).GetInt64(), 200);
	Host->Status->RefreshStats();
	EXPECT_DOUBLE_EQ(Host->Status->GetAttackSpeedRate(), 3.0);
}

TEST_F(CharacterStatusComponentTest, BuffValuesOfZeroOrBelowAreIgnored)
{
	Host->Status->SetMaxHP(FBigInteger(1000));
	Host->Status->SetBasicStatFloat(EBasicStatFloat::ATTACK_SPEED, 2.0);
	// If they counted, health would fall to 800 and the speed to 0.
	AddBuff(ECharacterBuffType::MAX_HP, -20.0f);
	AddBuff(ECharacterBuffType::ATT_SPD, 0.0f);
	EXPECT_EQ(Host->Status->GetMaxHP(false), FBigInteger(1000));
	EXPECT_FLOAT_EQ(Host->Status->GetAttackSpeed(false), 2.0f);
	// A zero speed gives an attack time of one second.
	Host->Status->SetBasicStatFloat(EBasicStatFloat::ATTACK_SPEED, 0.0);
	EXPECT_FLOAT_EQ(Host->Status->GetAttackTime(), 1.0f);
}

TEST_F(CharacterStatusComponentTest, HealthAndManaBounds)
{
	UTestStatus& S = *Host->Status;
	S.SetMaxHP(FBigInteger(100));
	S.SetBasicStat64(EBasicStat64::MP, 50);
	// Current HP has to be at the full 100 from here on, since the first case loses 30 and expects
	// 70.
	S.LevelUp();
	TArray<int64> Broadcast;
	S.OnSubCurrentHP.AddLambda([&Broadcast](const QVUnitInt& V) { Broadcast.Add(V.GetInt64()); });

	struct FCase
	{
		int64 Sub;
		int64 HP;
	};
	// Each case starts from the HP the last one left: 100 - 30 = 70, then 70 + 50 is capped at
	// 100, then 100 - 250 stops at 0.
	const FCase Cases[] = {{30, 70}, {-50, 100}, {250, 0}};
	for (const FCase& C : Cases)
	{
		S.SubCurrentHP(FBigInteger(C.Sub));
		EXPECT_EQ(S.GetCurrentHP(), FBigInteger(C.HP)) << C.Sub;
	}
	EXPECT_TRUE(S.CurrentHP_IsZero());
	// Listeners get the amount asked for, not the amount applied: 250 is reported although only
	// 100 HP were left.
	EXPECT_EQ(Broadcast, (TArray<int64>{30, -50, 250}));

	S.SubCurrentMP(80);
	// Unlike HP, MP has no floor at zero when subtracted: 50 - 80 = -30. The setter does cap at
	// the maximum of 50.
	EXPECT_EQ(S.GetCurrentMP(), -30);
	S.SetCurrentMP(500);
	EXPECT_EQ(S.GetCurrentMP(), 50);

	S.ClearStatusData();
	S.SubCurrentHP(FBigInteger(1));
	// The count stays at 3: after ClearStatusData a loss of HP no longer reaches the listener.
	EXPECT_EQ(Broadcast.Num(), 3);
	EXPECT_EQ(S.GetMaxMP(), 0);
}

TEST_F(CharacterStatusComponentTest, RegenerationCarriesItsFraction)
{
	UTestStatus& S = *Host->Status;
	S.SetMaxHP(FBigInteger(100));
	S.SetCurrentHP(FBigInteger(10));
	S.SetBasicStatFloat(EBasicStatFloat::HP_REGEN, 0.4);
	// At 0.4 per second the sum runs 0.4, 0.8, 1.2: the third tick pays out 1 HP and keeps 0.2,
	// and the fourth reaches only 0.6. Dropping the fraction each tick would never heal at all.
	const int64 After[] = {10, 10, 11, 11};
	for (int64 Expected : After)
	{
		S.Tick_Regenerate(1.0f);
		EXPECT_EQ(S.GetCurrentHP(), FBigInteger(Expected));
	}
	// Capped at the maximum.
	S.SetCurrentHP(FBigInteger(100));
	// Ten seconds would bring 4 HP, to 104.
	S.Tick_Regenerate(10.0f);
	EXPECT_EQ(S.GetCurrentHP(), FBigInteger(100));
}

TEST_F(CharacterStatusComponentTest, DamageReviseWithoutPlayerDataIsTen)
{
	EXPECT_EQ(UCharacterStatusComponent::GetDamageRevise(), 10);
}

TEST(OpponentPlayerTest, CombatPowerIsZeroWhenADefenceFigureIsZero)
{
	FOpponentPlayer O;
	O.AttackPower = FBigInteger(100);
	O.AttackSpeed = 1.0f;
	O.PenetrationDamage = 1.0;
	O.MagicPenetrationDamage = 1.0;
	O.ArmorAdd = 1.0;
	O.PenetrationArmor = 1;
	O.PenetrationMagicResist = 1;
	O.Armor = 1;
	O.MagicResist = 1;
	EXPECT_EQ(O.Calcul_CombatPower().GetInt64(), 100);
	O.HP = FBigInteger(50);
	O.Accuracy = 1;
	// HP 50 and accuracy 1 raise the result by 150 over the attack part alone.
	EXPECT_EQ(O.Calcul_CombatPower().GetInt64(), 250);
	for (int64* Figure : {&O.PenetrationArmor, &O.PenetrationMagicResist, &O.Armor, &O.MagicResist})
	{
		// The figure is put back after each pass, so every pass has exactly one zero and shows
		// that this one alone brings the whole result to zero, the attack part included.
		const int64 Keep = *Figure;
		*Figure = 0;
		EXPECT_TRUE(O.Calcul_CombatPower().IsZero());
		*Figure = Keep;
	}
}
