// What the game's fuzz targets share: a check that stops the run, a quiet log on the repository's
// own content folder, and the world the server's targets stand on (the tables, a clock that stands
// still, a silent UI); the client's managers are those of Tests/Support.
#pragma once

#include "Support/ClientManagers.h"
#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/AnalyticsManager.h"
#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/Paths.h"
#include "Engine/Core/Logging.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonSerializer.h"

namespace AwFuzz
{
	// A broken promise is a finding: the fuzzer reports the input.
	inline void Check(bool bCondition)
	{
		if (!bCondition)
		{
			__builtin_trap();
		}
	}

	// What a refused request may answer: nothing ("{}"), or, for a purchase that named its product
	// and count, those two and the record's own purchase count for the client to take over.
	inline bool IsRefusalAnswer(const FString& Answer)
	{
		if (Answer == TEXT("{}"))
		{
			return true;
		}
		TSharedPtr<FJsonObject> Object;
		if (!FJsonSerializer::DeserializeObject(Answer, Object) || !Object || Object->Values.Num() != 3)
		{
			return false;
		}
		return Object->HasField(TEXT("order_id")) && Object->HasField(TEXT("count")) && Object->HasField(TEXT("buy_count"));
	}

	// The UI of a fuzz run: reward popups are made and forgotten, messages are dropped.
	class FSilentUI : public IQVUIServices
	{
	public:
		IQVRewardPopup Popup;
		IQVRewardPopup* CreatePopupByClass(const FString&) override { return &Popup; }
		void OpenPopupMessage(const FText&, int32) override {}
	};

	// Only fatal lines reach the console, and the content is the repository's own.
	inline void QuietOnGameContent()
	{
		GLog->SetConsoleVerbosity(ELogVerbosity::Fatal);
		LogAshenwarden.SetVerbosity(ELogVerbosity::NoLogging);
		LogTable.SetVerbosity(ELogVerbosity::NoLogging);
		FPaths::SetProjectContentDir(FString(AwTest::GameContentDir().string().c_str()));
	}

	// The moment every server-side run is at.
	inline const FDateTime FuzzNow(2027, 1, 4, 10, 0, 0);

	// A game clock that stands still at FuzzNow.
	class FStillClock : public IQVGameServices
	{
	public:
		FDateTime GetServerTime() const override { return FuzzNow; }
	};

	// The offline server's surroundings, made once per run: the quiet log, the clock and the UI
	// installed, the tables loaded from the repository's content. A target's world adds its own.
	struct FServerWorld
	{
		FSubsystemCollection<UGameInstanceSubsystem> Collection;
		UTableManager* Tables = nullptr;
		FStillClock Game;
		FSilentUI UI;

		void Start()
		{
			QuietOnGameContent();
			TQVServices<IQVGameServices>::Install(&Game);
			TQVServices<IQVUIServices>::Install(&UI);
			Tables = NewObject<UTableManager>();
			Tables->Initialize(Collection);
		}
	};
}
