// The equip effects of a skill row: the stat an entry names and its value formulas.
#include <gtest/gtest.h>

#include "Ashenwarden/Table/SkillsTable.h"

namespace
{
	// An entry as the effect list would keep it; a stat of None when the list drops it.
	FSkillEquipEffect ParseEntry(const char* Text)
	{
		FSkillEquipEffect Effect;
		if (!UQVSkillScript::Parse_EquipEffectData(Effect, FString(Text)))
		{
			return FSkillEquipEffect();
		}
		return Effect;
	}
}

namespace
{
	TEST(SkillEquipEffectTest, EntriesGiveTheirStatAndFormulas)
	{
		struct FCase { const char* Text; EBSkillStat Stat; EBSkillStat_Value Key; int32 Level; float Value; };
		const FCase Cases[] = {
			{"AttSPD_P$5", EBSkillStat::AttSPD_P, EBSkillStat_Value::None, 3, 5.0f},
			{"attspd_p$Fixed&100&SLvMul&5", EBSkillStat::AttSPD_P, EBSkillStat_Value::None, 3, 115.0f},
			{"AttSPD_P$Fixed&100&SLvMul&5", EBSkillStat::AttSPD_P, EBSkillStat_Value::None, 0, 100.0f},
			{"AdditionalAttack$ActionID&2@CoolTime&Fixed&10&SLvMul&-0.1", EBSkillStat::AdditionalAttack, EBSkillStat_Value::ActionID, 1, 2.0f},
			{"AdditionalAttack$ActionID&2@CoolTime&Fixed&10&SLvMul&-0.1", EBSkillStat::AdditionalAttack, EBSkillStat_Value::CoolTime, 10, 10.0f + -0.1f * 10.0f},
			// Parts after the first must name their key; an unnamed one is dropped.
			{"AttSPD_P$5@Fixed&9", EBSkillStat::AttSPD_P, EBSkillStat_Value::None, 1, 5.0f},
			// One token or more than two: the stat without formulas.
			{"AttSPD_P$5$6", EBSkillStat::AttSPD_P, EBSkillStat_Value::None, 1, 0.0f},
			{"AttSPD_P", EBSkillStat::AttSPD_P, EBSkillStat_Value::None, 1, 0.0f},
			// A name that is no stat keeps no stat.
			{"Nope$5", EBSkillStat::None, EBSkillStat_Value::None, 1, 0.0f},
			{"AttackPower_P$Value:2", EBSkillStat::None, EBSkillStat_Value::None, 1, 0.0f},
			// A part naming its key with no value text keeps an empty formula.
			{"AdditionalAttack$ActionID&2@CoolTime", EBSkillStat::AdditionalAttack, EBSkillStat_Value::CoolTime, 4, 0.0f},
			{"AttSPD_P$x", EBSkillStat::AttSPD_P, EBSkillStat_Value::None, 1, 0.0f},
		};
		for (const FCase& Case : Cases)
		{
			const FSkillEquipEffect Effect = ParseEntry(Case.Text);
			EXPECT_EQ(Effect.StatType, Case.Stat) << Case.Text;
			EXPECT_EQ(Effect.GetValue(Case.Level, Case.Key), Case.Value) << Case.Text;
		}
	}

	TEST(SkillEquipEffectTest, EvenValueTextsAreReadAsPairs)
	{
		using F = TMap<ESkillValueType, float>;
		auto Parse = [](std::initializer_list<const char*> Tokens)
		{
			TArray<FString> Out;
			for (const char* T : Tokens)
			{
				Out.Add(FString(T));
			}
			return UQVSkillScript::Parse_ValueDataMap(Out);
		};
		EXPECT_EQ(Parse({"10", "20"}).Num(), 0);                  // 10 names no term
		EXPECT_EQ(Parse({"x"}).FindRef(ESkillValueType::None), 0.0f);
		EXPECT_EQ(Parse({"Rand", "10", "Rand", "20"}).FindRef(ESkillValueType::Rand), 20.0f);
		EXPECT_EQ(UQVSkillScript::GetValue_ByValueData(F(), 5), 0.0f);
	}
}
