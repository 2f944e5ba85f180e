// UAnalyticsManager: the game's own analytics bookkeeping.
//
// For now it keeps what the player data reports in the current minute: the money earned and spent
// (kind, reason, amount, in call order) and how many analytics minutes have passed. The events it
// sends from them are not part of the game yet.
#pragma once

#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Engine/Core/CoreMinimal.h"

struct FAnalyticsMoneyEntry
{
	EMoneyKind Kind = EMoneyKind::None;
	FString Reason;
	QVUnitCount Amount;
};

class UAnalyticsManager : public UManagerBase
{
	AW_CLASS(UAnalyticsManager, UManagerBase)

public:
	static TWeakObjectPtr<UAnalyticsManager> _Instance;

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;

	void AddEarnMoneyInMinute(EMoneyKind Kind, const FString& Reason, const QVUnitCount& Amount);
	void AddSpendMoneyInMinute(EMoneyKind Kind, const FString& Reason, const QVUnitCount& Amount);
	// Closes the current minute: its money lists start empty again.
	void RecordEventInMinute();

	const TArray<FAnalyticsMoneyEntry>& GetEarnedInMinute() const { return EarnedInMinute_; }
	const TArray<FAnalyticsMoneyEntry>& GetSpentInMinute() const { return SpentInMinute_; }
	int32 GetMinutesRecorded() const { return MinutesRecorded_; }

private:
	TArray<FAnalyticsMoneyEntry> EarnedInMinute_;
	TArray<FAnalyticsMoneyEntry> SpentInMinute_;
	int32 MinutesRecorded_ = 0;
};
