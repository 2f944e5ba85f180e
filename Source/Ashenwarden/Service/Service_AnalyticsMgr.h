// UService_AnalyticsMgr: the bridge to the analytics service.
//
// For now it holds the sessions and the level-ups: they forward to the platform's analytics
// (recorded by the headless platform).
#pragma once

#include "Ashenwarden/Core/ManagerBase.h"
#include "Engine/Core/CoreMinimal.h"

class UService_AnalyticsMgr : public UManagerBase
{
	AW_CLASS(UService_AnalyticsMgr, UManagerBase)

public:
	static TWeakObjectPtr<UService_AnalyticsMgr> _Instance;

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;

	static void StartSession();
	static void EndSession();
	static bool IsSessionActive();
	// The player reached a level (recorded by the headless platform as "Analytics.Player_LevelUp").
	static void Player_LevelUp(int32 Level);
};
