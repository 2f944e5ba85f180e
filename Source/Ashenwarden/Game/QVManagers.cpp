/*
 * Fixes the order in which the manager singletons come up and makes sure their code is in the
 * program. Register is the entry point: it references the classes, gives the subsystem collection
 * the order and installs the factory for the client data controllers. It has to run before the
 * collection creates its subsystems, because an order or factory supplied later would miss
 * managers already made.
 */
#include "Ashenwarden/Game/QVManagers.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/BattlePortalBox.h"
#include "Ashenwarden/Battle/LoginGameMode.h"
#include "Ashenwarden/Battle/Modes/ContentGameModes.h"
#include "Ashenwarden/Battle/ScenarioGameMode.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Battle/WeatherManager.h"
#include "Ashenwarden/Game/QVGameInstance.h"
#include "Ashenwarden/Core/QVCommonData.h"
#include "Ashenwarden/Game/QVConsole.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/Manager/QVAutoGrowUp.h"
#include "Ashenwarden/Manager/SaveGameManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Service/AnalyticsManager.h"
#include "Ashenwarden/Service/ChattingMgr.h"
#include "Ashenwarden/Service/LoginManager.h"
#include "Ashenwarden/Service/SDKManager.h"
#include "Ashenwarden/UI/Controller/ClientDataControllers.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/UserWidgetManager.h"
#include "Ashenwarden/Server/HttpMgr.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/Service_AnalyticsMgr.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Framework/Subsystem.h"

// Names are plain strings without the U prefix (UTableManager appears as "TableManager"), so the
// compiler does not notice a misspelling. Renaming a manager class means changing its entry here
// too.
const TArray<FString>& FQVManagers::GetCreationOrder()
{
	// Position in the list is the creation order. A manager whose Initialize uses another must
	// stand after it, as TableManager stands after ClientDataManager. A function-local static is
	// built on first use, so the list is ready even when asked for during static initialization.
	static const TArray<FString> Order = {
		TEXT("ManagerBase"),
		TEXT("QVLogManager"),
		TEXT("NetManager"),
		TEXT("QVCommonData"),
		TEXT("QVAutoGrowUp"),
		TEXT("UICommonDef"),
		TEXT("ClientDataManager"),
		TEXT("TableManager"),
		TEXT("StringMgr"),
		TEXT("UIManager"),
		TEXT("UserWidgetManager"),
		TEXT("SaveGameManager"),
		TEXT("OptionManager"),
		TEXT("HttpMgr"),
		TEXT("ServerMgr"),
		TEXT("ServerDataMgr"),
		TEXT("BattleStageManager"),
		TEXT("LoginManager"),
		TEXT("SDKManager"),
		TEXT("Service_AnalyticsMgr"),
		TEXT("AnalyticsManager"),
		TEXT("ChattingMgr"),
	};
	return Order;
}

// The class list below and the creation order serve different ends. The first also names game
// modes and level actors, which the collection does not create but which must be linked so that
// they can be found by class. Its order carries no meaning. A new manager normally needs an entry
// in both: one to be linked, one to be placed in the sequence.
void FQVManagers::Register()
{
	// Naming each class here keeps its code (and its class registration) in the program even when
	// nothing else refers to it.
	UClass* const Linked[] = {
		UManagerBase::StaticClass(),
		UQVLogManager::StaticClass(),
		UNetManager::StaticClass(),
		UQVCommonData::StaticClass(),
		UClientDataManager::StaticClass(),
		UTableManager::StaticClass(),
		UUIManager::StaticClass(),
		UOptionManager::StaticClass(),
		UStringMgr::StaticClass(),
		USaveGameManager::StaticClass(),
		USDKManager::StaticClass(),
		UHttpMgr::StaticClass(),
		UServerMgr::StaticClass(),
		UServerDataMgr::StaticClass(),
		UBattleStageManager::StaticClass(),
		UQVAutoGrowUp::StaticClass(),
		AQVSpawnObject::StaticClass(),
		ULoginManager::StaticClass(),
		ALoginGameMode::StaticClass(),
		AScenarioGameMode::StaticClass(),
		ARaidGameMode::StaticClass(),
		ATreasureGameMode::StaticClass(),
		AAwakenGameMode::StaticClass(),
		AGoldGameMode::StaticClass(),
		AWorldBossGameMode::StaticClass(),
		ADefenceGameMode::StaticClass(),
		APVPGameMode::StaticClass(),
		AAdvancementGameMode::StaticClass(),
		AOccupationWarGameMode::StaticClass(),
		ABattlePortalBox::StaticClass(),
		AWeatherManager::StaticClass(),
		APostProcessVolume::StaticClass(),
		UService_AnalyticsMgr::StaticClass(),
		UAnalyticsManager::StaticClass(),
		UUserWidgetManager::StaticClass(),
		UChattingMgr::StaticClass(),
	};
	(void)Linked;
	// The console commands register themselves when their code is linked in: a read cast to void
	// leaves no reference behind, a volatile read of the address does.
	static int32* const volatile ConsoleLink = &UQVConsole::RagdollTestNum;
	(void)ConsoleLink;
	// Done here so that the order is known before a game instance starts creating its collection.
	// The controller factory follows in the same call because ClientDataManager is early in that
	// order and can ask for its controllers as soon as it comes up.
	FSubsystemCollectionBase::SetCreationOrder(GetCreationOrder());
	// The client data manager's controllers are made by the UI layer.
	TQVServices<IQVClientDataUI>::Install(&FClientDataControllers::Get());
}
