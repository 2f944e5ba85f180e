// Level and experience: the requirement curve, level-ups and skill points.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVRecordServices.h"
#include "Ashenwarden/Core/QVStatusSource.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Service/AnalyticsManager.h"
#include "Ashenwarden/Service/Service_AnalyticsMgr.h"
#include "Ashenwarden/Table/SkillsTable.h"

namespace
{
	// The rating popup is offered from this level on.
	constexpr int32 RatingPopupLevel = 50;

	FMoneyInfo& RecordMoney(const UQVPlayerDataManager& PlayerData)
	{
		return PlayerData.GetGameData().PlayerInfo_.Money;
	}

	// A single-precision requirement as the unsigned 64-bit number it is truncated to; values at or
	// beyond 2^64 saturate.
	FBigInteger FloatRequirement(float V)
	{
		constexpr float TwoTo64 = 18446744073709551616.0f;
		if (!(V > 0.0f))
		{
			return FBigInteger();
		}
		return V >= TwoTo64 ? FBigInteger(std::numeric_limits<uint64>::max()) : FBigInteger(uint64(V));
	}
}

int32 UQVPlayerDataManager::GetLevel() const
{
	return int32(uint32(uint64(RecordMoney(*this).Level)));
}

FBigInteger UQVPlayerDataManager::GetCurrentExp() const
{
	return RecordMoney(*this).Exp;
}

FBigInteger UQVPlayerDataManager::GetMaxExp() const
{
	return GetMaxExpOfLevel(RecordMoney(*this).Level);
}

FBigInteger UQVPlayerDataManager::GetMaxExpOfLevel(int64 Level)
{
	const int64 L = Level < 0 ? 0 : Level;
	if (L <= 499)
	{
		const int64 A = L + 3;
		return FBigInteger(3 * A * A);
	}
	if (L <= 999)
	{
		const int32 D = int32(L - 352);
		return FloatRequirement(float(int64(D) * D) * USkillsTable::Sqrt2(D) * 3.0f);
	}
	if (L <= 1999)
	{
		const int64 D = L - 780;
		return FBigInteger(3 * D * D * D);
	}
	// Beyond this d the cube leaves 64 bits, and the requirement 2^64 long before.
	constexpr int64 LargestCubedD = 2097151;
	const int64 D = L - 1637;
	if (D > LargestCubedD)
	{
		return FBigInteger(std::numeric_limits<uint64>::max());
	}
	return FloatRequirement(float(D * D * D) * USkillsTable::Sqrt2(int32(D)) * 6.0f);
}

FBigInteger UQVPlayerDataManager::AddExp(const FBigInteger& Exp, bool bSendServer)
{
	FMoneyInfo& Money = RecordMoney(*this);
	// A negative grant would take experience below zero, which no level-up can follow: it is ignored.
	if (Money.Level >= MaxLevel || Exp.getSign() < 0)
	{
		return Zero;
	}
	const int32 OldLevel = GetLevel();
	Money.Exp += Exp;

	// Testing the cap only on entry lets one huge grant run this loop for as many levels as it pays
	// (beyond the 64-bit requirements, without end): the cap holds on every step and the rest is kept.
	FBigInteger Need = GetMaxExpOfLevel(Money.Level);
	while (Money.Level < MaxLevel && !Need.isZero() && Money.Exp >= Need)
	{
		AddLevel(Money.Exp - Need);
		Need = GetMaxExpOfLevel(Money.Level);
	}

	const int32 NewLevel = GetLevel();
	if (!bServer_ && NewLevel != OldLevel)
	{
		// The popup is optional: headless it cannot be made and nothing else depends on it.
		GetUIServices().OpenPopup_LevelUp(FString(LevelUpPopupPath), OldLevel, NewLevel);
		OnLevelChanged.Broadcast();
	}
	OnMoneyChanged.Broadcast(EMoneyKind::EXPERIENCE_POINT);
	return Money.Exp;
}

void UQVPlayerDataManager::AddLevel(const FBigInteger& Remainder)
{
	FMoneyInfo& Money = RecordMoney(*this);
	Money.Level = FMath::SaturatingAdd<int64>(Money.Level, 1);
	Money.Exp = Remainder;
	AddSkillPoint(SkillPointsPerLevel);
	Assignment_AddCount(EAssignmentKind::LevelUp, 1);

	if (IQVPlayerHeroSource* Hero = Cast<IQVPlayerHeroSource>(PlayerCharacter_.GetObject()))
	{
		Hero->Floating_LevelUp();
	}
	if (IQVStatusSource* Status = GetStatusSource())
	{
		Status->LevelUp();
	}

	const int32 NewLevel = GetLevel();
	if (!bServer_)
	{
		UService_AnalyticsMgr::Player_LevelUp(NewLevel);
		LimitedTimeProduct_CheckAfterEnable(ELimitedTimeProductKind::Level, NewLevel);
		// Offered again on every level-up while the player has not rated and plays the story.
		if (NewLevel >= RatingPopupLevel && GetGameData().ContentInfo_.RatingComplete == 0
			&& GetRecordServices().GetCurrentBattleKind() == EBattleKind::StoryStage)
		{
			GetUIServices().OpenPopup_Ratings();
		}
	}
	if (UAnalyticsManager* Analytics = UAnalyticsManager::_Instance.Get())
	{
		TMap<FString, FString> Params;
		Params.Add(TEXT("level_number"), FString::FromInt(NewLevel));
		Analytics->RecordEventGA4(TEXT("level_up"), MoveTemp(Params));
	}
}

int32 UQVPlayerDataManager::GetSkillPoint() const
{
	const int64 Held = RecordMoney(*this).GetMoney(EMoneyKind::SKILL_POINT).ToInt64Saturated();
	return Held <= 0 ? 0 : int32(std::min<int64>(Held, std::numeric_limits<int32>::max()));
}

void UQVPlayerDataManager::AddSkillPoint(int64 N)
{
	if (N < 0)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("AddSkillPoint: a negative count (%lld) is refused"), static_cast<long long>(N));
		return;
	}
	RecordMoney(*this).AddMoney(EMoneyKind::SKILL_POINT, QVUnitCount(N));
	OnSkillPointChanged.Broadcast(int64(GetSkillPoint()));
	OnSkillPointUpdated.Broadcast();
	OnMoneyChanged.Broadcast(EMoneyKind::SKILL_POINT);
}

bool UQVPlayerDataManager::UseSkillPoint(int32 N)
{
	FMoneyInfo& Money = RecordMoney(*this);
	if (N < 0 || Money.Compare(EMoneyKind::SKILL_POINT, QVUnitCount(0)) <= 0)
	{
		return false;
	}
	// Asking for more than is held spends nothing: that is a refusal, not a success.
	const bool bSpent = Money.SubMoney(EMoneyKind::SKILL_POINT, QVUnitCount(N));
	OnMoneyChanged.Broadcast(EMoneyKind::SKILL_POINT);
	return bSpent;
}

int32 UQVPlayerDataManager::GetOccupationStageID() const
{
	return GetGameData().ContentInfo_.OccupationStageID;
}

int32 UQVPlayerDataManager::GetAwakenStageID() const
{
	return FMath::SaturatingAdd<int32>(GetGameData().ContentInfo_.AwakenStageInfo.ClearGrade, AwakenStageBase + 1);
}

int32 UQVPlayerDataManager::GetLastPlayStageID() const
{
	return GetGameData().ContentInfo_.LastPlayStageID;
}
