// Skill script texts of a table row: any bytes as an action script, an equip effect and an
// additional effect. The parser's invariants hold on every result and a second parse is equal.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Ashenwarden/Table/QVSkillScript.h"

namespace
{
	void Check(bool bHolds)
	{
		if (!bHolds)
		{
			std::abort();
		}
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString Text(std::string(reinterpret_cast<const char*>(Data), Size));

	const FSkillScriptData Script = UQVSkillScript::ParseScript(Text);
	Check(UQVSkillScript::ParseScript(Text) == Script);
	for (int32 I = 0; I < Script.HitDataList.Num(); ++I)
	{
		const ESkillScriptType Type = Script.HitDataList[I].SkillType;
		Check(Type != ESkillScriptType::None && Type != ESkillScriptType::Buff && Type != ESkillScriptType::Mes);
		for (int32 J = I + 1; J < Script.HitDataList.Num(); ++J)
		{
			Check(Script.HitDataList[J].SkillType != Type);
		}
		(void)UQVSkillScript::GetHitDataValue(Script.HitDataList[I], 100);
	}
	for (const FSkillScript_MesData& Mes : Script.MesDataList)
	{
		Check(Mes.MesType != EMesmerizedState::None);
		Check(!Mes.PropertyMap.Contains(ESkillValueDataType::Count) && !Mes.PropertyMap.Contains(ESkillValueDataType::Value02));
	}
	for (const FSkillScript_BuffData& Buff : Script.BuffDataList)
	{
		Check(Buff.BuffType != ECharacterBuffType::None);
	}
	Check(Script.CreateMesmerizedList(100).Num() == Script.MesDataList.Num());
	Check(Script.CreateBuffInfoList(100).Num() == Script.BuffDataList.Num());

	const TArray<FSkillEquipEffect> Equip = UQVSkillScript::CreateEquipEffectData(Text);
	Check(UQVSkillScript::CreateEquipEffectData(Text) == Equip);
	for (const FSkillEquipEffect& Effect : Equip)
	{
		Check(Effect.StatType != EBSkillStat::None);
		(void)Effect.GetValue(100, EBSkillStat_Value::None);
	}
	const TArray<FSkillAdditionalEffect> Additional = UQVSkillScript::CreateAdditionalEffectData(Text);
	Check(Additional.Num() == Equip.Num());
	return 0;
}
