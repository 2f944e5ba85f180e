/*
 * Opens the screen of one chosen event from the console. The command checks the id, finds the
 * widget path, makes sure the client holds a schedule for the event (borrowing the in-process
 * offline server's when it has none), and then makes the screen. A bingo takes a longer way: its
 * board is requested first and the screen is made in the answer's callback, so success then means
 * only that the request was made.
 */
#include "Ashenwarden/Dev/UI/EventDev.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Server/ProxyOffline.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/EventInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/MainMenu/Events/WL_EventBase.h"
#include "Ashenwarden/UI/MainMenu/Events/WS_BtnEvent.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Config/ConsoleManager.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace AwEventDev
{
	const TCHAR* Help = TEXT("ui.event <id>: opens the screen of that event (a shop or a bingo) as the event button does; "
							 "an event the client does not list takes its schedule from the offline server in process");

	namespace
	{
		// Accepts exactly one word that is a whole decimal number from 1 to INT32_MAX. strtoll
		// leaves End on the first character it could not read, so "12x" fails on the x, and a
		// number too large for long long comes back as LLONG_MAX and fails the upper bound. Out is
		// written only on success.
		bool ReadEventID(const TArray<FString>& Args, int32& Out)
		{
			if (Args.Num() != 1)
			{
				return false;
			}
			const std::string Text(*Args[0]);
			char* End = nullptr;
			const long long Value = std::strtoll(Text.c_str(), &End, 10);
			if (Text.empty() || *End != '\0' || Value < 1 || Value > INT32_MAX)
			{
				return false;
			}
			Out = int32(Value);
			return true;
		}

		// Null unless the active proxy is the offline one, so under another proxy the command
		// cannot borrow a schedule.
		FOfflineServer* InProcessServer()
		{
			UServerMgr* Server = UServerMgr::_Instance.Get();
			UProxyOffline* Offline = Server ? Cast<UProxyOffline>(Server->GetServerProxy()) : nullptr;
			return Offline ? Offline->GetServer() : nullptr;
		}

		// Makes the screen (or takes the open one) and points it at the event.
		bool OpenScreen(const FString& Path, int32 EventID)
		{
			UUIManager* UI = UUIManager::_Instance.Get();
			UWL_EventBase* Screen = UI ? Cast<UWL_EventBase>(UI->MakeDefaultWidget(Path, nullptr, 0)) : nullptr;
			if (!Screen)
			{
				return false;
			}
			Screen->SetEventInfo(EventID);
			return true;
		}
	}

	bool EventCommand(const TArray<FString>& Args, const TFunction<void(const FString&)>& Print)
	{
		int32 EventID = 0;
		UClientDataManager* Client = UClientDataManager::_Instance.Get();
		if (!ReadEventID(Args, EventID) || !Client)
		{
			Print(Help);
			return false;
		}
		const FString Path = UWS_BtnEvent::GetEventScreenPath(EventID);
		if (Path.IsEmpty())
		{
			Print(FString::Printf(TEXT("event %d: no screen shows it (no event row, or neither a shop nor a bingo)"), EventID));
			return false;
		}
		if (!Client->GetEventInfoPtr(EventID))
		{
			FOfflineServer* Server = InProcessServer();
			if (!Server || !Server->IsRunningEvent(EventID))
			{
				Print(FString::Printf(TEXT("event %d: the client does not list it and no offline server in process runs it now"), EventID));
				return false;
			}
			// Has to come before the screen is made, which is pointed at the event by id alone.
			Client->SetEventInfo(Server->GetEventSchedule(EventID));
			Print(FString::Printf(TEXT("event %d: schedule taken from the offline server"), EventID));
		}
		const UTableManager* Tables = UTableManager::_Instance.Get();
		const FEventInfoRow* Row = Tables ? Tables->EventInfo_Find(EventID) : nullptr;
		UServerMgr* Server = UServerMgr::_Instance.Get();
		if (Row && Row->Main_EventType == EEventType::Binggo && Server)
		{
			// The board first, as the login does for the running event; the screen follows the answer.
			Server->send_GetEventInfoDetail(EventID, FServerResponseDelegate::CreateLambda([Path, EventID](int32 Errors, const TSharedPtr<FJsonObject>&) {
				// May run after the command has returned, hence the copied Path and EventID and
				// printf in place of Print. The screen is tried whatever error code came back.
				std::printf("  event: board of event %d answered %d; %s\n", EventID, Errors,
					OpenScreen(Path, EventID) ? "screen opened" : "the screen could not be made");
			}));
			Print(FString::Printf(TEXT("event %d: its board asked for (2800); the screen opens on the answer"), EventID));
			return true;
		}
		if (!OpenScreen(Path, EventID))
		{
			Print(FString::Printf(TEXT("event %d: the screen could not be made"), EventID));
			return false;
		}
		Print(FString::Printf(TEXT("event %d: screen opened"), EventID));
		return true;
	}

	void Register()
	{
		static FAutoConsoleCommand GEvent(TEXT("ui.event"), Help, FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>& Args) {
			EventCommand(Args, [](const FString& Line) { std::printf("  event: %s\n", *Line); });
		}));
	}
}
