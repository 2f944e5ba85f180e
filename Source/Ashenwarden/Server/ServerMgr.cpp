/*
 * Selects the in-process or the HTTP server proxy, writes the JSON text of requests and hands it
 * to that proxy together with the answer handler. Initialize registers the manager and builds the
 * game record; OnPostInitialize then creates the proxy, without which requests are refused. The
 * player and session ids live on the proxy and are read when a request's common fields are
 * written. The ranking limit and the daily reset both measure time on the clock of
 * GetServerServices, and the reset check ends by sending an idle sync.
 */
#include "Ashenwarden/Server/ServerMgr.h"

#include <cmath>
#include <limits>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVUtil.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Server/ProxyOffline.h"
#include "Ashenwarden/Server/ProxyOnline.h"
#include "Ashenwarden/Server/ProxyServer.h"
#include "Ashenwarden/Server/ServerNetSettings.h"
#include "Ashenwarden/Server/ServerServices.h"
#include "Ashenwarden/Server/ServerSettings.h"
#include "Engine/Config/ConfigCacheIni.h"

// Weak pointers do not keep the managers alive; once a manager is destroyed, Get returns null.
TWeakObjectPtr<UServerMgr> UServerMgr::_Instance;
TWeakObjectPtr<UServerDataMgr> UServerDataMgr::_Instance;

namespace
{
	// A tick is 100 nanoseconds, so a day is 86,400 seconds times 10,000,000.
	constexpr int64 TicksPerDay = 864000000000LL;
	constexpr int64 TicksPerMinute = 600000000LL;
}

// An action without a case gives an empty text, never null, so the result can be printed directly.
const TCHAR* EServerAction::GetName(int32 Action)
{
	switch (Action)
	{
	case CreateAccount: return TEXT("CreateAccount");
	case Login: return TEXT("Login");
	case Link_Account: return TEXT("Link_Account");
	case Leave_Account_Native: return TEXT("Leave_Account_Native");
	case Register_Coupon: return TEXT("Register_Coupon");
	case GetIOSJWT: return TEXT("GetIOSJWT");
	case RefreshPlayerData: return TEXT("RefreshPlayerData");
	case IdleSync: return TEXT("IdleSync");
	case ResetStat: return TEXT("ResetStat");
	case LevelUpArtifact: return TEXT("LevelUpArtifact");
	case LevelUpAllArtifact: return TEXT("LevelUpAllArtifact");
	case MergeTreasure: return TEXT("MergeTreasure");
	case SellArtifact: return TEXT("SellArtifact");
	case Summon: return TEXT("Summon");
	case SummonGetBonusItem: return TEXT("SummonGetBonusItem");
	case OpenRewardBox: return TEXT("OpenRewardBox");
	case PurchaseProduct: return TEXT("PurchaseProduct");
	case TakeAll_ADProduct: return TEXT("TakeAll_ADProduct");
	case DungeonEnter: return TEXT("DungeonEnter");
	case DungeonLeave: return TEXT("DungeonLeave");
	case DungeonSweep: return TEXT("DungeonSweep");
	case GetEventInfoDetail: return TEXT("GetEventInfoDetail");
	case Open_EventBox: return TEXT("Open_EventBox");
	case GetMailList: return TEXT("GetMailList");
	case Recv_Mail: return TEXT("Recv_Mail");
	case RankingList: return TEXT("RankingList");
	case Ranking_Reward_Confirm: return TEXT("Ranking_Reward_Confirm");
	case MyRankingList: return TEXT("MyRankingList");
	case GetOtherPlayerInfo: return TEXT("GetOtherPlayerInfo");
	case RefreshPlayerInfo: return TEXT("RefreshPlayerInfo");
	case CheatResetDay: return TEXT("CheatResetDay");
	case CheatFullSet: return TEXT("CheatFullSet");
	case CopyCharacter: return TEXT("CopyCharacter");
	case UserFeedBack: return TEXT("UserFeedBack");
	default: return TEXT("");
	}
}

// ---------------------------------------------------------------------------------------------
// Life

void UServerMgr::Initialize(FSubsystemCollectionBase& Collection)
{
	_Instance = this;
	// A fresh record replaces the old one before Init, so running Initialize again does not build
	// on earlier values.
	GameData_ = FGameData();
	GameData_.Init();
	// Zero means that no instant has been worked out yet; MakeDailyResetTimer sets the real one
	// before it starts the check.
	DailyResetTime = FDateTime(0);
}

FGameData* UServerMgr::GetGameData()
{
	UServerMgr* Manager = _Instance.Get();
	// The pointer leads into the manager itself, so it must not be kept beyond the manager's life.
	return Manager ? &Manager->GameData_ : nullptr;
}

void UServerMgr::Deinitialize()
{
	// The looping timer calls back into this object, so it is stopped before the manager goes
	// away.
	if (FTimerManager* Timers = GetServerServices().GetTimerManager())
	{
		Timers->ClearTimer(TimeHandler_DailyReset);
	}
	// Another manager may have registered itself since; only this one's own registration is
	// withdrawn.
	if (_Instance == this)
	{
		_Instance = nullptr;
	}
}

void UServerMgr::OnPostInitialize()
{
	// [Server] ServerProxy: Offline (the default: the in-process server and its saved database) or
	// Online (the game server over HTTP).
	FString Choice = TEXT("Offline");
	if (GConfig)
	{
		GConfig->GetString(FServerNetSettings::ConfigSection, TEXT("ServerProxy"), Choice, GGameIni);
	}
	UProxyServer* Proxy = nullptr;
	if (Choice.Equals(TEXT("Online"), ESearchCase::IgnoreCase))
	{
		Proxy = NewObject<UProxyOnline>(this, UProxyOnline::StaticClass(), FName(TEXT("ProxyServer")));
	}
	else
	{
		if (!Choice.Equals(TEXT("Offline"), ESearchCase::IgnoreCase))
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("[Server] ServerProxy=%s is not Offline or Online: the offline server is used"), *Choice);
		}
		Proxy = NewObject<UProxyOffline>(this, UProxyOffline::StaticClass(), FName(TEXT("ProxyServer")));
	}
	// The proxy is stored before UpdateServerIP runs, because that call does nothing while
	// ServerProxy_ is null.
	ServerProxy_ = Proxy;
	Proxy->Init();
	ServerSettings::Init_ServerSetting();
	UpdateServerIP();
}

UProxyServer* UServerMgr::GetServerProxy() const
{
	return ServerProxy_.Get();
}

// Null is accepted and leaves the manager without a proxy. Passing the current proxy again
// initialises it once more but does not discard it.
void UServerMgr::SetServerProxy(UProxyServer* Proxy)
{
	UProxyServer* Old = ServerProxy_.Get();
	if (Old && Old != Proxy)
	{
		Old->MarkAsGarbage();
	}
	ServerProxy_ = Proxy;
	if (Proxy)
	{
		Proxy->Init();
		// Takes over the endpoint already selected; unlike UpdateServerIP, this does not run the
		// selection again.
		Proxy->SourceURL_ = ServerSettings::Select_ServerIP;
	}
}

void UServerMgr::UpdateServerIP()
{
	UProxyServer* Proxy = ServerProxy_.Get();
	if (!Proxy)
	{
		return;
	}
	ServerSettings::Update_ServerIP();
	Proxy->SourceURL_ = ServerSettings::Select_ServerIP;
	ServerSettings::LogEndpoint(Cast<UProxyOnline>(Proxy) != nullptr);
}

void UServerMgr::Add_ReConnectCount()
{
	if (UProxyServer* Proxy = ServerProxy_.Get())
	{
		Proxy->ReConnectCount++;
	}
}

int32 UServerMgr::GetReConnectCount() const
{
	const UProxyServer* Proxy = ServerProxy_.Get();
	return Proxy ? Proxy->ReConnectCount : -1;
}

bool UServerMgr::Check_UsableProtocol(int32 ProtocolID) const
{
	const UProxyServer* Proxy = ServerProxy_.Get();
	if (!Proxy)
	{
		return false;
	}
	// Developer actions must pass this setting first; the proxy then still decides whether the
	// action is usable now.
	if (EServerAction::IsDeveloperAction(ProtocolID) && !FServerNetSettings::Get().bAllowDeveloperRequests)
	{
		return false;
	}
	return Proxy->Check_UsableProtocol(ProtocolID);
}

// Leaves the object open: the caller adds its members and must write the object end, as
// BuildRequestText does.
void UServerMgr::Create_DefaultJsonObj(int32 ProtocolID, const TSharedRef<FServerJsonWriter>& Writer) const
{
	Writer->WriteObjectStart();
	Writer->WriteValue(TEXT("action"), ProtocolID);
	CommonData(Writer);
}

void UServerMgr::CommonData(const TSharedRef<FServerJsonWriter>& Writer) const
{
	const UProxyServer* Proxy = ServerProxy_.Get();
	// The id is sent as text, so player 42 becomes "42". Without a proxy it is "0" with an empty
	// session id, which lets BuildRequestText work even then.
	Writer->WriteValue(TEXT("PlayerID"), FString::FromInt(Proxy ? Proxy->UserID_ : 0));
	Writer->WriteValue(TEXT("SessionID"), Proxy ? Proxy->SessionID_ : FString());
}

void UServerMgr::OpenErrorPopup(int32 Code)
{
	UProxyServer::OpenErrorPopup(Code);
}

FString UServerMgr::BuildRequestText(int32 ProtocolID, const TFunction<void(FServerJsonWriter&)>& WriteMembers, bool bCommonFields) const
{
	FString Text;
	TSharedRef<FServerJsonWriter> Writer = TJsonWriterFactory<TCHAR, TPrettyJsonPrintPolicy<TCHAR>>::Create(&Text);
	if (bCommonFields)
	{
		Create_DefaultJsonObj(ProtocolID, Writer);
	}
	else
	{
		Writer->WriteObjectStart();
		Writer->WriteValue(TEXT("action"), ProtocolID);
	}
	// An unset function is allowed and gives the envelope alone. WriteMembers must close whatever
	// it opens, since the object end below is meant for the request itself.
	if (WriteMembers)
	{
		WriteMembers(*Writer);
	}
	Writer->WriteObjectEnd();
	// The writer fills Text through a pointer, so it is finished before Text is returned.
	Writer->Close();
	return Text;
}

bool UServerMgr::SendRequest(int32 ProtocolID, const TFunction<void(FServerJsonWriter&)>& WriteMembers,
	const FServerResponseHandler& Handler, const FServerResponseDelegate& Callback, bool bCommonFields)
{
	UProxyServer* Proxy = ServerProxy_.Get();
	if (!Proxy)
	{
		return false;
	}
	// The login skips the usable-protocol check.
	if (bCommonFields && !Check_UsableProtocol(ProtocolID))
	{
		return false;
	}
	// WriteMembers runs here, inside the call and only after the checks above, so an action they
	// refuse never runs it. The ids in the text are those of this moment, even if the request
	// waits in the queue.
	const FString Text = BuildRequestText(ProtocolID, WriteMembers, bCommonFields);
	return Proxy->ExecuteRequest(ProtocolID, Text, Handler, Callback);
}

// ---------------------------------------------------------------------------------------------
// Ranking list rate limit

bool UServerMgr::Check_RankingListRefresh(ERankContent Content)
{
	const FDateTime Now = GetServerServices().GetServerTime();
	// A kind not asked for before gets a zero time, so its first request passes. Next refers to
	// the map entry, so the assignment below books the time in the map.
	FDateTime& Next = RankingList_RefreshTime.FindOrAdd(Content);
	if (Now < Next)
	{
		return false;
	}
	// One minute gives 600,000,000 ticks and half a minute 300,000,000; a setting too large for
	// int64 is clamped instead of overflowing.
	const int64 Interval = FMath::SaturatingCast<int64>(std::round(RankingList_RefreshMinutes * double(TicksPerMinute)));
	int64 NextTicks = 0;
	if (__builtin_add_overflow(Now.GetTicks(), Interval, &NextTicks))
	{
		// When the sum does not fit, a positive interval waits until the greatest possible time,
		// and a negative one falls to zero, which lets the next request through.
		NextTicks = Interval > 0 ? std::numeric_limits<int64>::max() : 0;
	}
	Next = FDateTime(NextTicks);
	return true;
}

// ---------------------------------------------------------------------------------------------
// Daily reset

void UServerMgr::MakeDailyResetTimer()
{
	// Set even when there is no timer manager, so the instant is up to date although nothing
	// checks it.
	DailyResetTime = UQVUtil::Calc_DailyResetTime(GetServerServices().GetServerTime());
	FTimerManager* Timers = GetServerServices().GetTimerManager();
	if (!Timers)
	{
		return;
	}
	// Removes the earlier loop, so repeated calls do not leave several checks running.
	if (TimeHandler_DailyReset.IsValid() && Timers->TimerExists(TimeHandler_DailyReset))
	{
		Timers->ClearTimer(TimeHandler_DailyReset);
	}
	TimeHandler_DailyReset.Invalidate();
	Timers->SetTimer(TimeHandler_DailyReset, this, &UServerMgr::Check_DailyReset, 60.f, true);
}

void UServerMgr::Check_DailyReset()
{
	const FDateTime Now = GetServerServices().GetServerTime();
	// The comparison is strict: at the exact reset instant nothing happens yet, and a later check
	// picks it up.
	if (!(DailyResetTime < Now))
	{
		return;
	}
	// Moving the instant on before sending keeps the next check, a minute later, from sending for
	// the same reset again.
	DailyResetTime = FDateTime(DailyResetTime.GetTicks() + TicksPerDay);
	// After a long pause one day is not enough: with a reset due on day 3 and the clock on day 6,
	// day 4 is still past. Working it out anew from Now gives one idle sync instead of one for
	// each missed day.
	if (DailyResetTime < Now)
	{
		DailyResetTime = UQVUtil::Calc_DailyResetTime(Now);
	}
	// The server applies its daily reset in the answer of this idle sync.
	send_IdleSync(FServerResponseDelegate());
}

// ---------------------------------------------------------------------------------------------

void UServerDataMgr::Initialize(FSubsystemCollectionBase& Collection)
{
	_Instance = this;
}

void UServerDataMgr::Deinitialize()
{
	// As in UServerMgr, a newer instance stays registered when an older one shuts down.
	if (_Instance == this)
	{
		_Instance = nullptr;
	}
}
