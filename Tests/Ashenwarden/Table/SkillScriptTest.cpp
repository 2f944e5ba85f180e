// The skill script: the worked examples and edge cases of the language, the evaluation of its
// formulas and the hit records built from a row's script.
#include <gtest/gtest.h>

#include "Ashenwarden/Table/QVSkillScript.h"
#include "Ashenwarden/Table/SkillsTable.h"

namespace
{
	using FValues = TMap<ESkillValueType, float>;
	using FProps = TMap<ESkillValueDataType, FSkillScript_ValueData>;

	// Both maps are taken by value and moved into the record, so braced lists can be written
	// straight into the case table. Props defaults to empty because a parsed entry without @ parts
	// must compare equal to a record with no properties.
	FSkillScript_HitData Hit(ESkillScriptType Type, FValues Values, FProps Props = {})
	{
		return FSkillScript_HitData{Type, MoveTemp(Values), MoveTemp(Props)};
	}

	FSkillScript_ValueData V(FValues Values)
	{
		return FSkillScript_ValueData{MoveTemp(Values)};
	}

	TEST(SkillScriptTest, ScriptsGiveTheirRecords)
	{
		using T = ESkillScriptType;
		using K = ESkillValueDataType;
		using S = ESkillValueType;
		// Expected is filled by position: hit records first, then mesmerize records, then buff
		// records. An empty pair of braces in one of the three places therefore claims that the
		// script yields nothing of that group, not that the group is ignored.
		struct FCase
		{
			const char* Text;
			FSkillScriptData Expected;
		};
		// In these texts # parts the entries, $ parts the kind from its value tokens, @ opens a
		// property and & parts names from numbers. In the first case Att gets the terms Fixed 100
		// and SLvMul 10, while t&2 and i&0.5 become Time and TimeInterval. A number without a term
		// name, like the 5 of MaxTarget, is stored under None.
		const FCase Cases[] = {
			{"Att$Fixed&100&SLvMul&10@t&2@i&0.5#MaxTarget$5",
				{{Hit(T::Att, {{S::Fixed, 100}, {S::SLvMul, 10}}, {{K::Time, V({{S::None, 2}})}, {K::TimeInterval, V({{S::None, 0.5f}})}}),
					Hit(T::MaxTarget, {{S::None, 5}})}, {}, {}}},
			{"Mes$Stun@p&30@t&1.5$Slow@p&100@t&3@v&50",
				{{}, {{EMesmerizedState::Stun, {{K::Probability, V({{S::None, 30}})}, {K::Time, V({{S::None, 1.5f}})}}},
					{EMesmerizedState::Slow, {{K::Probability, V({{S::None, 100}})}, {K::Time, V({{S::None, 3}})}, {K::Value01, V({{S::None, 50}})}}}}, {}}},
			{"Buff$ATT_Up@t&10@v&Fixed&5&SLvMul&1@c&3",
				{{}, {}, {{ECharacterBuffType::ATT_Up, {{K::Time, V({{S::None, 10}})}, {K::Value01, V({{S::Fixed, 5}, {S::SLvMul, 1}})}, {K::Count, V({{S::None, 3}})}}}}}},
			// A second entry of a kind adds its terms to the first; its properties are dropped.
			{"Att$100#Att$SLvMul&2@t&5", {{Hit(T::Att, {{S::None, 100}, {S::SLvMul, 2}})}, {}, {}}},
			{"Mes$Stun@c&3@t&2", {{}, {{EMesmerizedState::Stun, {{K::Time, V({{S::None, 2}})}}}}, {}}},
			// Entries that keep nothing.
			{"Att", {}},
			{"Att$", {}},
			{"Attt$100", {}},
			{"None$100", {}},
			{"att$100", {{Hit(T::Att, {{S::None, 100}})}, {}, {}}},
			{"ESkillScriptType::Att$100", {{Hit(T::Att, {{S::None, 100}})}, {}, {}}},
			{" Att$100", {}},
			{"Att$100$200", {{Hit(T::Att, {{S::None, 100}})}, {}, {}}},
			{"Buff$Nothing@t&5", {}},
			{"Buff$ATT_Up", {}},
			{"Buff$ATT_Up@t", {{}, {}, {{ECharacterBuffType::ATT_Up, {}}}}},
			{"Buff$ATT_Up@@t&5", {{}, {}, {{ECharacterBuffType::ATT_Up, {{K::Time, V({{S::None, 5}})}}}}}},
			{"Buff$ATT_Up@t&5$ATT_Up@t&7",
				{{}, {}, {{ECharacterBuffType::ATT_Up, {{K::Time, V({{S::None, 5}})}}}, {ECharacterBuffType::ATT_Up, {{K::Time, V({{S::None, 7}})}}}}}},
			{"Buff$SHIELD@v2&4@c&2.5", {{}, {}, {{ECharacterBuffType::SHIELD, {{K::Value02, V({{S::None, 4}})}, {K::Count, V({{S::None, 2.5f}})}}}}}},
			{"Mes$Stun@v2&4", {{}, {{EMesmerizedState::Stun, {}}}, {}}},
			{"MaxTarget$3@c&2", {{Hit(T::MaxTarget, {{S::None, 3}})}, {}, {}}},
			// Only separators in the token: the whole token is the value text.
			{"MaxTarget$@@", {{Hit(T::MaxTarget, {{S::None, 0}})}, {}, {}}},
			{"Att$x", {{Hit(T::Att, {{S::None, 0}})}, {}, {}}},
			{"Att$Rand&10&Rand&20", {{Hit(T::Att, {{S::Rand, 20}})}, {}, {}}},
			{"Att$10&20", {{Hit(T::Att, {})}, {}, {}}},
			{"#$@&##", {}},
		};
		for (const FCase& Case : Cases)
		{
			// Whole records are compared, so a property that should have been dropped fails the
			// case as surely as a missing one. Mes$Stun@c&3@t&2, for example, must keep Time
			// alone.
			const FSkillScriptData Parsed = UQVSkillScript::ParseScript(FString(Case.Text));
			EXPECT_TRUE(Parsed == Case.Expected) << Case.Text;
			// Parsing is a pure function: a second parse gives equal records.
			EXPECT_TRUE(UQVSkillScript::ParseScript(FString(Case.Text)) == Parsed) << Case.Text;
		}
	}

	TEST(SkillScriptTest, EffectTextsGiveTheirEntries)
	{
		using E = EBSkillStat_Value;
		using S = ESkillValueType;
		// Seven entries go in and six come out: Nope names no stat and vanishes, while the two
		// AttSPD_P entries with a wrong token count stay without formulas.
		const TArray<FSkillEquipEffect> Effects =
			UQVSkillScript::CreateEquipEffectData(FString("AdditionalAttack$ActionID&2@CoolTime&Fixed&10&SLvMul&-0.1#AttSPD_P$5#Nope$5#AttSPD_P$5$6#AttSPD_P"
														  "#AutoAdditionalAttack$SearchRange&Fixed&5@None&3#Absorb_HP$ActionID&1@CoolTime"));
		// Source order is part of the comparison. None&3 leaves no trace because a later part has
		// to name a real key, but CoolTime without a value keeps its key with an empty formula.
		const TArray<FSkillEquipEffect> Expected = {
			{EBSkillStat::AdditionalAttack, {{E::ActionID, V({{S::None, 2}})}, {E::CoolTime, V({{S::Fixed, 10}, {S::SLvMul, -0.1f}})}}},
			{EBSkillStat::AttSPD_P, {{E::None, V({{S::None, 5}})}}},
			{EBSkillStat::AttSPD_P, {}},
			{EBSkillStat::AttSPD_P, {}},
			{EBSkillStat::AutoAdditionalAttack, {{E::SearchRange, V({{S::Fixed, 5}})}}},
			{EBSkillStat::Absorb_HP, {{E::ActionID, V({{S::None, 1}})}, {E::CoolTime, V({})}}},
		};
		EXPECT_TRUE(Effects == Expected);
		// The expected value repeats the float arithmetic of the formula, 10 + -0.1 x 10, because
		// the comparison is exact and a rounded literal could differ in the last bit.
		EXPECT_EQ(Effects[0].GetValue(10, E::CoolTime), 10.0f + -0.1f * 10.0f);
		// Zero is reached in two ways: here the key exists with an empty formula, on the next line
		// the effect has no such key at all.
		EXPECT_EQ(Effects[5].GetValue(3, E::CoolTime), 0.0f);
		EXPECT_EQ(Effects[1].GetValue(3, E::ActionID), 0.0f);
		EXPECT_TRUE(UQVSkillScript::CreateEquipEffectData(FString()).IsEmpty());

		const TArray<FSkillAdditionalEffect> Additional = UQVSkillScript::CreateAdditionalEffectData(FString("BloodOverHit$Fixed&50#x$1"));
		// An assertion that stops the test is needed here, since the next lines index element 0.
		// The entry x names no stat, so one of the two entries remains.
		ASSERT_EQ(Additional.Num(), 1);
		EXPECT_EQ(Additional[0].StatType, EBSkillStat::BloodOverHit);
		EXPECT_EQ(Additional[0].GetValue(1, E::None), 50.0f);
	}

	TEST(SkillScriptTest, FormulasEvaluateInTermOrder)
	{
		using S = ESkillValueType;
		// SLvMul is multiplied by the level and Fixed is added as it is: 5 x 3 + 100 = 115. At
		// level 0 only the 100 remains.
		EXPECT_EQ(UQVSkillScript::GetValue_ByValueData({{S::SLvMul, 5}, {S::Fixed, 100}}, 3), 115.0f);
		EXPECT_EQ(UQVSkillScript::GetValue_ByValueData({{S::SLvMul, 5}, {S::Fixed, 100}}, 0), 100.0f);
		EXPECT_EQ(UQVSkillScript::GetValue_ByValueData({{S::None, 12.5f}}, 7), 12.5f);
		EXPECT_EQ(UQVSkillScript::GetValue_ByValueData({}, 7), 0.0f);

		// The random terms draw from the process stream, Rand before RandInt, only when present.
		FMath::RandInit(1234);
		// The first two raw draws are recorded, then the same seed is set again, so the evaluation
		// below consumes exactly these two numbers.
		const int32 First = FMath::Rand();
		const int32 Second = FMath::Rand();
		// Masking to 24 bits keeps the integer exactly representable in a float. Dividing by
		// 16777215, the largest masked value, gives a range from 0 to 1 with both ends included.
		const float R1 = float(First & 0xFFFFFF) / 16777215.0f;
		const float R2 = float(Second & 0xFFFFFF) / 16777215.0f;
		FMath::RandInit(1234);
		// The limit 2.9 is cut to 2, which leaves the three results 0, 1 and 2. The Min matters
		// when R2 is exactly 1: int32(1 x 3) would be 3, one past the limit.
		EXPECT_EQ(UQVSkillScript::GetValue_ByValueData({{S::Rand, 10}, {S::RandInt, 2.9f}}, 1),
			10.0f * R1 + float(FMath::Min(int32(R2 * 3.0f), 2)));
		FMath::RandInit(1234);
		// The stream is reseeded first, so that the following Rand returns First only if the
		// negative term consumed no number.
		EXPECT_EQ(UQVSkillScript::GetValue_ByValueData({{S::RandInt, -1}}, 1), 0.0f);
		EXPECT_EQ(FMath::Rand(), First) << "a negative RandInt draws nothing";
		for (int32 Seed = 0; Seed < 200; ++Seed)
		{
			FMath::RandInit(Seed);
			// Each seed checks ranges rather than exact numbers, as the second call continues the
			// stream where the first left it.
			const float Rand = UQVSkillScript::GetValue_ByValueData({{S::Rand, 10}}, 1);
			const float RandInt = UQVSkillScript::GetValue_ByValueData({{S::RandInt, 2.9f}}, 1);
			EXPECT_TRUE(Rand >= 0.0f && Rand <= 10.0f);
			EXPECT_TRUE(RandInt == 0.0f || RandInt == 1.0f || RandInt == 2.0f);
			EXPECT_EQ(UQVSkillScript::GetValue_ByValueData({{S::RandInt, 0}}, 1), 0.0f);
		}
		// Numbers beyond the integer range stay defined.
		EXPECT_GE(UQVSkillScript::GetValue_ByValueData({{S::RandInt, 1e30f}}, 1), 0.0f);
	}

	TEST(SkillScriptTest, ListsCarryTheirPropertiesAndDefaults)
	{
		// One script feeds both lists. The last buff token, Nothing, names no buff type and must
		// not appear among the results.
		const FSkillScriptData Data = UQVSkillScript::ParseScript(
			FString("Mes$Stun@t&SLvMul&1@d&5@i&0.5@v&7$Slow@t&2#Buff$ATT_Up@t&10@p&30@d&1@i&2@c&2.7@v&3@v2&4$SHIELD@c&-1.5$Nothing@t&1"));
		// The level passed here goes into each formula: t&SLvMul&1 at level 4 gives Stun a
		// RemainTime of 4, while plain numbers such as d&5 ignore it.
		const TArray<FMesmerizedInfo> Mes = Data.CreateMesmerizedList(4);
		ASSERT_EQ(Mes.Num(), 2);
		EXPECT_EQ(Mes[0].MesState, EMesmerizedState::Stun);
		EXPECT_EQ(Mes[0].RemainTime, 4.0f);
		EXPECT_EQ(Mes[0].Damage, 5.0f);
		EXPECT_EQ(Mes[0].TimeInterval, 0.5f);
		EXPECT_EQ(Mes[0].Value, 7.0f);
		EXPECT_EQ(Mes[0].Probability, 50.0f) << "no probability keeps the default";
		EXPECT_EQ(Mes[1].EndTime, 1.0f);

		const TArray<FCharacterBuffInfo_Probability> Buffs = Data.CreateBuffInfoList(1);
		ASSERT_EQ(Buffs.Num(), 2);
		const FCharacterBuffInfo& Up = Buffs[0].BuffInfo;
		EXPECT_EQ(Buffs[0].Probability, 30.0f);
		EXPECT_EQ(Up.BuffType, ECharacterBuffType::ATT_Up);
		EXPECT_EQ(Up.DurationType, EBuffDurationType::HasDuration);
		EXPECT_EQ(Up.RemainTime, 10.0f);
		EXPECT_EQ(Up.Damage, 1.0f);
		// The i property of a buff lands in Interval_Duration; Interval_Time stays 0.
		EXPECT_EQ(Up.Interval_Duration, 2.0f);
		EXPECT_EQ(Up.Interval_Time, 0.0f);
		// Counts lose their fraction toward zero: 2.7 becomes 2, and the -1.5 of SHIELD becomes
		// -1, where rounding down would give -2.
		EXPECT_EQ(Up.Count, 2);
		EXPECT_EQ(Up.Value, 3.0f);
		EXPECT_EQ(Up.Value2, 4.0f);
		// A buff without p has probability 100, unlike a mesmerize entry, which falls back to 50.
		EXPECT_EQ(Buffs[1].Probability, 100.0f);
		EXPECT_EQ(Buffs[1].BuffInfo.Count, -1);

		// The 9 is a marker: a default-built record makes the call return false, and the caller's
		// object must then be left as it was.
		FMesmerizedInfo Untouched;
		Untouched.Value = 9.0f;
		EXPECT_FALSE(UQVSkillScript::Create_MesmerizedInfo(Untouched, FSkillScript_MesData{}, 1));
		EXPECT_EQ(Untouched.Value, 9.0f);
		EXPECT_EQ(Data.HitDataList.Num(), 0);
		EXPECT_EQ(Hit(ESkillScriptType::Att, {}, {{ESkillValueDataType::Time, V({{ESkillValueType::Fixed, 3}})}}).GetPropertyValue(1, ESkillValueDataType::Time), 3.0f);
		EXPECT_EQ(Hit(ESkillScriptType::Att, {}).GetPropertyValue(1, ESkillValueDataType::Time), 0.0f);
	}
}

#include "Ashenwarden/Core/QVRecordServices.h"

namespace
{
	// Answers every skill-row lookup with one row.
	class FOneSkillRow : public IQVRecordServices
	{
	public:
		// The pointer is borrowed, so the row has to outlive the calls that look it up. Null
		// stands for a skill that has no row.
		const FSkillRow* Row = nullptr;
		// Both arguments are ignored, which is why hits carrying SkillID 7 below still receive
		// rows with the ids 5, 11 and 6.
		const FSkillRow* FindSkillRow(int32, int32) override { return Row; }
	};

	FSkillRow MakeRow(int32 SkillID, std::initializer_list<std::pair<int32, const char*>> Scripts)
	{
		FSkillRow Row;
		Row.SkillID = SkillID;
		// Magic differs from the Physical a fresh hit starts with, so the tests can see whether
		// the row's damage type was copied.
		Row.DamageType = EDamageType::Magic;
		for (const auto& [Action, Text] : Scripts)
		{
			Row.ScriptData.Add(Action, UQVSkillScript::ParseScript(FString(Text)));
		}
		return Row;
	}

	FHitParam SkillHit(int32 Action, int32 Level = 2)
	{
		FHitParam Hit;
		Hit.SkillData.SkillID = 7;
		Hit.SkillData.SkillActionID = Action;
		Hit.SkillData.SkillLevel = Level;
		// A weight of 9 comes from none of the scripts; finding it afterwards proves that the
		// weight was not written.
		Hit.HitData.DamageWeight = 9.0f;
		return Hit;
	}

	TEST(SkillScriptTest, SkillHitsAreFilledFromTheirAction)
	{
		FOneSkillRow Services;
		// Services is declared before Scope and so is destroyed after it, which keeps the object
		// alive for as long as the scope refers to it.
		TScopedQVServices<IQVRecordServices> Scope(Services);
		const FSkillRow Row = MakeRow(5, {{1, "Att$Fixed&150#MaxTarget$4.9#Mes$Stun@t&1"}, {2, "Att$SLvMul&10#Multi_Hit$3#OverrideHitUID$77#Buff$ATT_Up@t&2"}});
		Services.Row = &Row;

		FHitParam Second = SkillHit(2);
		UQVSkillScript::CreateHitData(Second);
		EXPECT_EQ(Second.HitData.DamageType, EDamageType::Magic);
		// SLvMul 10 at level 2 gives 20, and the weight is that percentage divided by 100.
		EXPECT_FLOAT_EQ(Second.HitData.DamageWeight, 0.2f);
		EXPECT_EQ(Second.HitData.MultiHitCount, 3);
		EXPECT_EQ(Second.HitUID, 77);
		// Action 2 has its own script, so nothing of action 1 is mixed in: its Mes entry is absent
		// and only the buff of action 2 appears.
		EXPECT_EQ(Second.HitData.MesList.Num(), 0);
		EXPECT_EQ(Second.HitData.BuffList.Num(), 1);

		// An action without a script uses action 1.
		FHitParam Third = SkillHit(3);
		UQVSkillScript::CreateHitData(Third);
		// Fixed 150 becomes 1.5, and the MaxTarget of 4.9 is cut to 4 targets.
		EXPECT_FLOAT_EQ(Third.HitData.DamageWeight, 1.5f);
		EXPECT_EQ(Third.HitData.RangeHitTargetNum, 4);
		ASSERT_EQ(Third.HitData.MesList.Num(), 1);

		// A locked hit keeps what it has.
		FHitParam Locked = SkillHit(2);
		Locked.SkillData.bUpdateLock = true;
		UQVSkillScript::CreateHitData(Locked);
		EXPECT_EQ(Locked.HitData.DamageWeight, 9.0f);
		EXPECT_EQ(Locked.HitData.DamageType, EDamageType::Physical);

		// The default attack always weighs 1; a script without Att weighs 0.
		const FSkillRow Default = MakeRow(11, {{1, "Att$300"}});
		// Att$300 would weigh 3 by the usual division. The row's id 11 selects the fixed weight,
		// since the hit itself still says 7.
		Services.Row = &Default;
		FHitParam Attack = SkillHit(1);
		UQVSkillScript::CreateHitData(Attack);
		EXPECT_EQ(Attack.HitData.DamageWeight, 1.0f);
		const FSkillRow NoAtt = MakeRow(6, {{1, "MaxTarget$2"}});
		Services.Row = &NoAtt;
		FHitParam Bare = SkillHit(1);
		UQVSkillScript::CreateHitData(Bare);
		EXPECT_EQ(Bare.HitData.DamageWeight, 0.0f);

		// Neither the action nor action 1: only the damage type changes.
		const FSkillRow Other = MakeRow(6, {{4, "Att$100"}});
		Services.Row = &Other;
		FHitParam Kept = SkillHit(2);
		UQVSkillScript::CreateHitData(Kept);
		EXPECT_EQ(Kept.HitData.DamageType, EDamageType::Magic);
		// Compare the case before: a script found without Att overwrites the weight with 0,
		// whereas finding no script leaves the 9 in place.
		EXPECT_EQ(Kept.HitData.DamageWeight, 9.0f);

		// No row: nothing changes.
		Services.Row = nullptr;
		FHitParam Missing = SkillHit(1);
		UQVSkillScript::CreateHitData(Missing);
		EXPECT_EQ(Missing.HitData.DamageType, EDamageType::Physical);
	}
}
