// A scripted stand-in for the managers and tables the records consult: tests fill its maps, install
// it for a scope and read back what was asked.
#pragma once

#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVHitRecords.h"
#include "Ashenwarden/Core/QVRecordServices.h"

class FFakeRecordServices : public IQVRecordServices
{
public:
	// Tables.
	TMap<int32, TMap<int32, int32>> SoulSkills;
	TMap<int32, FQVItemRowInfo> Items;
	TArray<EAssignmentKind> LoopAssignments;
	// (skill id, awaken level) packed as skill id x 1000 + awaken level, to the first attack hit value
	// at level 1 (the value grows by SlvMul per level).
	TMap<int32, float> AttackHitBase;
	float AttackHitPerLevel = 0.0f;
	int32 SkillRowLookups = 0;
	const FSkillRow* SkillRow = nullptr;

	// Stage manager.
	EBattleKind CurrentBattleKind = EBattleKind::None;

	// Player data.
	bool bHasPlayerData = false;
	FGameData GameData;
	TMap<EEnhanceLevel, int32> EnhanceLevels;
	TMap<int32, FContentSetting> ContentSettings;
	bool bHasStats = false;
	FQVPlayerStats Stats;
	bool bHasOpponent = false;
	FOpponentPlayer Opponent;

	// Characters: a character's current pool id.
	TMap<const AQVCharacter*, int32> CacheUIDs;
	int32 StatusReads = 0;

	const TMap<int32, int32>* FindSoulSkillAwakenLevels(int32 SoulID) override { return SoulSkills.Find(SoulID); }
	bool FindItem(int32 ItemID, FQVItemRowInfo& Out) override
	{
		const FQVItemRowInfo* Row = Items.Find(ItemID);
		if (!Row)
		{
			return false;
		}
		Out = *Row;
		return true;
	}
	void GetLoopAssignmentKinds(TArray<EAssignmentKind>& Out) override { Out = LoopAssignments; }
	const FSkillRow* FindSkillRow(int32 SkillID, int32 AwakenLevel) override
	{
		++SkillRowLookups;
		return SkillRow;
	}
	bool EvaluateFirstAttackHit(int32 SkillID, int32 AwakenLevel, int32 SkillLevel, float& OutValue) override
	{
		const float* Base = AttackHitBase.Find(SkillID * 1000 + AwakenLevel);
		if (!Base)
		{
			return false;
		}
		OutValue = *Base + AttackHitPerLevel * float(SkillLevel - 1);
		return true;
	}

	EBattleKind GetCurrentBattleKind() override { return CurrentBattleKind; }

	bool HasPlayerData() override { return bHasPlayerData; }
	int32 Enhance_GetLevel(EEnhanceLevel Stat) override { return bHasPlayerData ? EnhanceLevels.FindRef(Stat) : 0; }
	FCommonInfo* Common_GetInfo(EEquipType Type, int32 ID) override
	{
		return bHasPlayerData ? GameData.GetCommonInfo(Type, ID, true, [this](int32 SoulID) { return SoulSkills.Find(SoulID); }) : nullptr;
	}
	FCommonInfo* Treasure_GetInfo(int32 ID) override
	{
		return Common_GetInfo(FGameData::Treasure_GetID2Type(ID), ID);
	}
	FGameData* GetGameData() override { return bHasPlayerData ? &GameData : nullptr; }
	bool GetContentSetting(int32 Key, FContentSetting& Out) override
	{
		const FContentSetting* Setting = bHasPlayerData ? ContentSettings.Find(Key) : nullptr;
		if (!Setting)
		{
			return false;
		}
		Out = *Setting;
		return true;
	}
	bool GetPlayerStats(FQVPlayerStats& Out) override
	{
		if (!bHasPlayerData || !bHasStats)
		{
			return false;
		}
		Out = Stats;
		return true;
	}
	const FOpponentPlayer* GetOpponentPlayer() override { return bHasOpponent ? &Opponent : nullptr; }

	int32 GetCharacterCacheUID(const AQVCharacter* Character) override { return CacheUIDs.FindRef(Character); }
	bool ReadCharacterStatus(AQVCharacter* Character, FSimpleStatus& Out) override
	{
		++StatusReads;
		Out.TeamID = 1;
		Out.CharacterCategory = ECharacterCategory::Player;
		Out.Accuracy = 77;
		return true;
	}
};
