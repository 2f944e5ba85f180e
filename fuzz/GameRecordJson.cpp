// Fuzzes reading the game record from JSON (a login answer, a stored record): any text must either
// be refused or give a record that the record's own operations can work on without a fault, and
// whose JSON form reads back to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Engine/Json/JsonObjectConverter.h"
#include "Engine/Json/JsonSerializer.h"

namespace
{
	template <typename T>
	FString ToText(const T& Record)
	{
		return FJsonSerializer::ToCondensedString(FJsonObjectConverter::StructToJsonObject(Record));
	}

	template <typename T>
	void ExpectStableForm(const T& Record)
	{
		const FString Text = ToText(Record);
		TSharedPtr<FJsonObject> Again;
		if (!FJsonSerializer::DeserializeObject(Text, Again) || !Again)
		{
			std::abort();
		}
		T Back;
		FJsonObjectConverter::JsonObjectToStruct(*Again, Back);
		if (!(Back == Record) || !ToText(Back).Equals(Text, ESearchCase::CaseSensitive))
		{
			std::abort();
		}
	}

	// The record's own operations on whatever was read.
	void Exercise(FGameData& Data)
	{
		const TMap<int32, int32> SoulSkills = {{301, 1}, {302, 2}};
		const FSoulSkillsLookup Lookup = [&SoulSkills](int32 SoulID) -> const TMap<int32, int32>* {
			return SoulID % 2 == 0 ? &SoulSkills : nullptr;
		};
		Data.Update_DataCheck(Lookup);
		for (int32 Type = 0; Type <= 16; ++Type)
		{
			Data.GetMaxGrade(EEquipType(Type));
			Data.GetCommonInfo(EEquipType(Type), 7, false, Lookup);
		}
		for (int32 Index = -1; Index <= 9; ++Index)
		{
			Data.EquipInfo_.SetActiveSkillSlot(Index, 11);
			Data.ContentInfo_.GetBonusItemCount(ESummonItemKind::Glove, Index);
			Data.SkillAddAbilityGroups_.GetAddAbilityValue(Index, EAddAbilityKind::HP, 100);
		}
		Data.Soul_GetInfo(2306, Lookup);
		Data.AddItemInfo(3001, -5);
		Data.Store_AddBuyCounts(EDateKind::Week, 1, 2);
		Data.PlayerInfo_.Money.AddMoney(EMoneyKind::GOLD, QVUnitCount(10));
		Data.PlayerInfo_.Money.Spend_IfPossible(EMoneyKind::GOLD, QVUnitCount(3));
		Data.PlayerInfo_.PlayTime_AddMinute(90);
		Data.GetMailInfo(1);
		TMap<int32, FTreasureInfo> Treasures = Data.TreasureRingInfos_;
		Treasures.Append(Data.TreasureEarringInfos_);
		Data.ResetTreasureInfos(Treasures);
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Bytes, size_t Size)
{
	const FString Text(std::string(reinterpret_cast<const char*>(Bytes), Size));
	TSharedPtr<FJsonObject> Json;
	if (!FJsonSerializer::DeserializeObject(Text, Json) || !Json)
	{
		return 0;
	}
	FGameData Data;
	FJsonObjectConverter::JsonObjectToStruct(*Json, Data);
	ExpectStableForm(Data);
	Exercise(Data);
	ExpectStableForm(Data);

	FBattleSyncData Batch;
	FJsonObjectConverter::JsonObjectToStruct(*Json, Batch);
	ExpectStableForm(Batch);
	Batch.Reset();
	// A reset batch is a fresh one but for what it keeps: the worn belt and glove, the PvP skill
	// slot and the combat power.
	FBattleSyncData Fresh;
	Fresh.EquipBeltItemID = Batch.EquipBeltItemID;
	Fresh.EquipGloveItemID = Batch.EquipGloveItemID;
	Fresh.PvpSkillSlot = Batch.PvpSkillSlot;
	Fresh.PlayerStatus.CombatPower = Batch.PlayerStatus.CombatPower;
	if (!(Batch == Fresh))
	{
		std::abort();
	}
	return 0;
}
