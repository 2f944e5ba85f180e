// Artifacts: summons and rewards add copies of an artifact; applying the copies (on the server
// instance) raises its level one roll per copy, with a chance that falls as the level rises. Every
// owned artifact adds its table stats, scaled by its level, to the hero's stats.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include <limits>

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVMathUtil.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Service/AnalyticsManager.h"
#include "Ashenwarden/Table/ArtifactsInfoTable.h"
#include "Ashenwarden/Table/ItemEnums.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	const FArtifactInfoRow* FindArtifactRow(int32 ID)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		return Tables ? Tables->ArtifactInfo_Find(ID) : nullptr;
	}
}

float UQVPlayerDataManager::Artifact_GetStatScale(EArtifactStat Kind)
{
	switch (Kind)
	{
	case EArtifactStat::AttackPower_P:
	case EArtifactStat::MagicPower_P:
	case EArtifactStat::HP_P:
	case EArtifactStat::HP_Regen_P:
	case EArtifactStat::CriticalDamage_P:
	case EArtifactStat::MinDamage_P:
	case EArtifactStat::FatalDamage_P:
	case EArtifactStat::PenetrationArmor_P:
	case EArtifactStat::PenetrationMagicResist_P:
	case EArtifactStat::Armor_P:
	case EArtifactStat::MagicResist_P:
	case EArtifactStat::PenetrationDamage_P:
	case EArtifactStat::MagicPenetrationDamage_P:
	case EArtifactStat::SuperCriticalDamage_P:
		return 0.01f;
	case EArtifactStat::MP_P:
	case EArtifactStat::MP_Regen_P:
		return 0.001f;
	case EArtifactStat::CriticalChance_P:
	case EArtifactStat::FatalChance_P:
	case EArtifactStat::SuperCriticalChance_P:
		return 0.00001f;
	case EArtifactStat::ExpAdd_P:
	case EArtifactStat::GoldAdd_P:
		return 0.1f;
	default:
		return 0.0f;
	}
}

// ---- Copies and levels -------------------------------------------------------------------------

int32 UQVPlayerDataManager::Artifact_GetCount(int32 ID) const
{
	// Reads look the entry up and leave none behind: an entry made by reading an id without a row
	// fails the record's load check, and the record could no longer be written.
	const FArtifactInfo* Info = GetGameData().ArtifactInfos_.Find(ID);
	// Not below 0: a negative count from a garbled record answer would show, and be taken from, as
	// negative copies.
	return Info ? FMath::Max(Info->Count, 0) : 0;
}

int32 UQVPlayerDataManager::Artifact_AddCount(int32 ID, int32 N)
{
	FArtifactInfo* Info = GetGameData().GetArtifactInfo(ID);
	if (!Info)
	{
		return 0;
	}
	Info->ArtifactID = ID;
	// Summed in 64 bits: the int32 sum would overflow past the top, and a take beyond the copies
	// held would leave a negative count of copies.
	Info->Count = int32(FMath::Clamp<int64>(int64(Info->Count) + N, 0, std::numeric_limits<int32>::max()));
	OnItemChanged.Broadcast(ID);
	return Info->Count;
}

void UQVPlayerDataManager::Artifact_SetCount(int32 ID, int32 N)
{
	if (FArtifactInfo* Info = GetGameData().GetArtifactInfo(ID))
	{
		Info->ArtifactID = ID;
		// A garbled count would otherwise store a negative number of copies.
		Info->Count = FMath::Max(N, 0);
	}
}

int32 UQVPlayerDataManager::Artifact_GetMaxLevel(int32 ID)
{
	const FArtifactInfoRow* Row = FindArtifactRow(ID);
	// Not below 0: a broken row's negative cap would be written back as a negative level, which the
	// record's check refuses, so the record could no longer be saved.
	return Row ? FMath::Max(Row->MaxLevel, 0) : 0;
}

int32 UQVPlayerDataManager::Artifact_GetLevel(int32 ID) const
{
	FArtifactInfo* Info = GetGameData().ArtifactInfos_.Find(ID);
	if (!Info)
	{
		return 0;
	}
	// A level above the cap (0 without a row) is written away on read.
	const int32 Cap = Artifact_GetMaxLevel(ID);
	if (Info->Level > Cap)
	{
		Info->Level = Cap;
	}
	// Not below 0: a negative level from a garbled record answer would turn the artifact's stats
	// negative.
	return FMath::Max(Info->Level, 0);
}

bool UQVPlayerDataManager::Artifact_IsMaxLevel(int32 ID) const
{
	return FindArtifactRow(ID) && Artifact_GetLevel(ID) >= Artifact_GetMaxLevel(ID);
}

float UQVPlayerDataManager::Artifact_GetProbabilityOfSuccess(int32 ID) const
{
	if (!FindArtifactRow(ID))
	{
		return 0.0f;
	}
	const FArtifactInfo* Info = GetGameData().ArtifactInfos_.Find(ID);
	const int32 Level = Info ? Info->Level : 0;
	return float(FMath::Max<int64>(100 - int64(Level), 10)) * 0.01f;
}

// ---- Stats -------------------------------------------------------------------------------------

float UQVPlayerDataManager::Artifact_GetStat(int32 ID, EArtifactStat Kind, bool bNext, bool bAtLeastOne) const
{
	const FArtifactInfoRow* Row = FindArtifactRow(ID);
	const float Scale = Artifact_GetStatScale(Kind);
	const int32* Base = Row ? Row->Stats.Find(Kind) : nullptr;
	if (!Base || Scale == 0.0f)
	{
		return 0.0f;
	}
	int64 Level = Artifact_GetLevel(ID);
	if (Level < 1 && bAtLeastOne)
	{
		Level = 1;
	}
	if (bNext)
	{
		++Level;
	}
	// Base x level in 64 bits: in int32 it overflows (a wrapped, negative stat) once a large base
	// meets a high cap; two int32 factors always fit.
	return Scale * float(int64(*Base) * Level);
}

double UQVPlayerDataManager::Artifact_GetStat(EArtifactStat Kind) const
{
	float Sum = 0.0f;
	const TMap<int32, FArtifactInfo> Infos = GetGameData().ArtifactInfos_;
	for (const auto& Pair : Infos)
	{
		Sum += Artifact_GetStat(Pair.Key, Kind, false, false);
	}
	return double(Sum);
}

// ---- Applying copies ---------------------------------------------------------------------------

bool UQVPlayerDataManager::Artifact_Enhance(int32 ID)
{
	FArtifactInfo* Info = GetGameData().GetArtifactInfo(ID);
	if (!Info)
	{
		return false;
	}
	Info->ArtifactID = ID;
	const bool bHasRow = FindArtifactRow(ID) != nullptr;
	const int32 Copies = Info->Count;
	int32 Successes = 0;
	// Every copy held is used, at the cap too: the level is not capped here, reads clamp it. An
	// artifact without a row uses its copies up without a success.
	for (int32 Copy = 0; Copy < Copies; ++Copy)
	{
		if (bHasRow)
		{
			const float Chance = Artifact_GetProbabilityOfSuccess(ID);
			if (Chance >= 0.99f || UQVMathUtil::BernoulliDistribution(Chance))
			{
				++Info->Level;
				++Successes;
			}
		}
		--Info->Count;
	}
	GuideQuest_AddComplete(EGuideQuestKind::Artifact_AddLevel, Successes, 0);
	Info->Count = 0;
	OnItemChanged.Broadcast(ID);
	return Successes > 0;
}

void UQVPlayerDataManager::Artifact_EnhanceAll()
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables)
	{
		return;
	}
	TArray<int32> IDs;
	for (const auto& Pair : Tables->ArtifactInfo_All())
	{
		IDs.Add(Pair.Key);
	}
	for (const int32 ID : IDs)
	{
		Artifact_Enhance(ID);
	}
}

int32 UQVPlayerDataManager::Artifact_SetLevel(int32 ID, int32 Copies, int32 Level)
{
	FArtifactInfo* Info = GetGameData().GetArtifactInfo(ID);
	if (!Info)
	{
		return 0;
	}
	Save_CombatPowerCach();
	const int32 OldLevel = Info->Level;
	Info->ArtifactID = ID;
	// A garbled answer would otherwise store a negative level, which turns the artifact's stats
	// negative, or a negative count of copies.
	Info->Level = FMath::Max(Level, 0);
	Info->Count = FMath::Max(Copies, 0);
	const int32 NewLevel = Info->Level;
	OnItemChanged.Broadcast(ID);
	SetCharacterStats();
	GetUIServices().OpenBattlePowerMessage();
	if (UAnalyticsManager* Analytics = UAnalyticsManager::_Instance.Get())
	{
		Analytics->AddEquipLevelInMinute(TEXT("artifact_level"), FString::Printf(TEXT("id_%2d"), ID), NewLevel);
	}
	GuideQuest_AddComplete(EGuideQuestKind::Artifact_AddLevel, NewLevel - OldLevel, 0);
	return NewLevel;
}

// ---- Obtainable artifacts and the red dot ------------------------------------------------------

TArray<int32> UQVPlayerDataManager::Artifact_GetEnables() const
{
	TArray<int32> Out;
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables)
	{
		return Out;
	}
	for (const auto& Pair : Tables->ArtifactInfo_All())
	{
		if (Artifact_GetLevel(Pair.Key) < Pair.Value.MaxLevel && IsOpenContents(EOpenContent::Artifact, Pair.Key))
		{
			Out.Add(Pair.Key);
		}
	}
	return Out;
}

int32 UQVPlayerDataManager::Artifact_PickIndex(int32 R, int32 N)
{
	if (N < 1)
	{
		return 0;
	}
	const float U = float(uint32(R) % 16777216u) / 16777215.0f;
	return int32(FMath::Min<int64>(int64(U * float(N)), N - 1));
}

int32 UQVPlayerDataManager::Artifact_GetEnableRandomID() const
{
	const TArray<int32> Enables = Artifact_GetEnables();
	if (Enables.IsEmpty())
	{
		return 0;
	}
	return Enables[Artifact_PickIndex(FMath::Rand(), Enables.Num())];
}

bool UQVPlayerDataManager::Artifact_CheckIndicate() const
{
	for (const auto& Pair : GetGameData().ArtifactInfos_)
	{
		// Held copies light the dot while they can raise the level, and always for an artifact
		// without a row.
		if (Pair.Value.Count >= 1 && (!FindArtifactRow(Pair.Key) || Artifact_GetLevel(Pair.Key) < Artifact_GetMaxLevel(Pair.Key)))
		{
			return true;
		}
	}
	return false;
}
