// The skill script: parsing an action script, one formula, and the hit record of a skill action
// (Att, MaxTarget, one crowd-control and one buff entry at level 100), with the number types'
// multiply and subtract of one hit beside them.
#include <benchmark/benchmark.h>

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVRecordServices.h"
#include "Ashenwarden/Core/QVServices.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Table/QVSkillScript.h"
#include "Ashenwarden/Table/SkillsTable.h"

namespace
{
	const FString Script(TEXT("Att$Fixed&150&SLvMul&2@t&2@i&0.5#MaxTarget$5#Mes$Stun@p&30@t&1.5#Buff$ATT_Up@t&10@v&Fixed&5&SLvMul&1@c&3"));

	class FOneSkillRow : public IQVRecordServices
	{
	public:
		FSkillRow Row;
		const FSkillRow* FindSkillRow(int32, int32) override { return &Row; }
	};

	void BM_ParseScript(benchmark::State& State)
	{
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(UQVSkillScript::ParseScript(Script));
		}
	}
	BENCHMARK(BM_ParseScript);

	void BM_Formula(benchmark::State& State)
	{
		const TMap<ESkillValueType, float> Formula = {{ESkillValueType::Fixed, 150.0f}, {ESkillValueType::SLvMul, 2.0f}};
		int32 Level = 100;
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(UQVSkillScript::GetValue_ByValueData(Formula, Level));
			benchmark::ClobberMemory();
		}
	}
	BENCHMARK(BM_Formula);

	void BM_CreateHitData(benchmark::State& State)
	{
		FOneSkillRow Services;
		Services.Row.SkillID = 105;
		Services.Row.ScriptData.Add(1, UQVSkillScript::ParseScript(Script));
		TScopedQVServices<IQVRecordServices> Scope(Services);
		FHitParam Hit;
		Hit.SkillData.SkillID = 105;
		Hit.SkillData.SkillLevel = 100;
		for (auto _ : State)
		{
			UQVSkillScript::CreateHitData(Hit);
			benchmark::DoNotOptimize(Hit.HitData.DamageWeight);
		}
	}
	BENCHMARK(BM_CreateHitData);

	// One hit's damage on 40-digit numbers: attack x weight, then health - damage.
	void BM_HitNumbers(benchmark::State& State)
	{
		const QVUnitInt Attack = QVUnitInt(FBigInteger("1234567890123456789012345678901234567890"));
		const FBigInteger Health = FBigInteger("9876543210987654321098765432109876543210");
		for (auto _ : State)
		{
			const QVUnitInt Damage = Attack * 1.5;
			benchmark::DoNotOptimize(Health - FBigInteger(Damage));
		}
	}
	BENCHMARK(BM_HitNumbers);
}
