#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Engine/Crypto/HmacSha256.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/Offline/QVServerData.h"
#include "Ashenwarden/Server/ServerTypes.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Json/JsonValue.h"

namespace
{
	constexpr int64 TicksPerDay = 864000000000LL;
	// Requests longer than this are not read (no client writes anything near it).
	constexpr int32 MaxRequestBytes = 4 * 1024 * 1024;

	// Requests of the game's protocol that the offline server has no handler for: answered with an
	// empty object and 0, as the game expects of them. Any other number names no request.
	bool IsProtocolAction(int32 Action)
	{
		switch (Action)
		{
		case EServerAction::CopyCharacter:
		case EServerAction::UserFeedBack:
			return true;
		default:
			return false;
		}
	}

	// The calendar day number (0 = 0001-01-01, a Monday).
	int64 DayNumber(const FDateTime& Time) { return Time.GetTicks() / TicksPerDay; }

	// A request text's digest (128 bits of a SHA-256 MAC under a key that only keeps it apart from
	// other digests): the same text gives the same digest, whatever "seq" it came with.
	FString RequestTextDigest(const FString& RequestText)
	{
		return FString(FHmacSha256::ComputeHex("ashenwarden offline request", RequestText.View()).substr(0, 32));
	}
}

const TCHAR* LexToString(EOfflineDatabaseState State)
{
	switch (State)
	{
	case EOfflineDatabaseState::NotOpen: return TEXT("not open");
	case EOfflineDatabaseState::New: return TEXT("new");
	case EOfflineDatabaseState::Loaded: return TEXT("loaded");
	case EOfflineDatabaseState::Migrated: return TEXT("migrated");
	case EOfflineDatabaseState::RefusedNewer: return TEXT("refused (newer version)");
	case EOfflineDatabaseState::Unreadable: return TEXT("refused (unreadable)");
	case EOfflineDatabaseState::Damaged: return TEXT("refused (damaged)");
	case EOfflineDatabaseState::OtherUser: return TEXT("refused (another player's)");
	}
	return TEXT("");
}

FOfflineServer::FOfflineServer(const FOfflineServerOptions& Options)
	: Store(Options.Store ? Options.Store : MakeShared<FOfflineFileStore>())
	, Random(Options.Seed)
	, bAllowDeveloperActions(Options.bAllowDeveloperActions)
	, VerifyKeys(Options.VerifyKeys)
	, AppleSignIn(Options.AppleSignIn)
	, GameClock(Options.GameClock)
{
	State.ServerTime = Options.StartTime;
	State.Record.Init();
	ServerData = NewObject<UQVServerData>(nullptr, UQVServerData::StaticClass(), FName(TEXT("ServerData")));
	ServerData->InitData(&State.Record);
	ServerData->SetStream(&Random);
}

FOfflineServer::~FOfflineServer()
{
	if (ServerData)
	{
		if (UQVPlayerDataManager* Manager = ServerData->GetPlayerDataManager())
		{
			Manager->MarkAsGarbage();
		}
		ServerData->MarkAsGarbage();
		ServerData = nullptr;
	}
}

UQVPlayerDataManager* FOfflineServer::GetPlayerDataManager() const
{
	return ServerData ? ServerData->GetPlayerDataManager() : nullptr;
}

void FOfflineServer::Tick(float DeltaTime)
{
	AdvanceClock(ClockTicksOf(DeltaTime));
}

int64 FOfflineServer::ClockTicksOf(float DeltaTime)
{
	const double Ticks = std::floor(double(DeltaTime) * 10000000.0 + 0.5);
	return !std::isfinite(Ticks) || Ticks <= 0.0 || Ticks > 1e15 ? 0 : int64(Ticks);
}

void FOfflineServer::AdvanceClock(int64 Ticks)
{
	if (Ticks <= 0)
	{
		return;
	}
	State.ServerTime = FDateTime(State.ServerTime.GetTicks() + Ticks);
	if (State.bSendLoginData)
	{
		State.Record.ContentInfo_.OfflineTicks = State.ServerTime.GetTicks();
	}
}

bool FOfflineServer::ReadText(const FJsonObject& Request, const TCHAR* Key, FString& Out)
{
	const TSharedPtr<FJsonValue> Value = Request.TryGetField(Key);
	if (!Value || Value->Type == EJson::Object || Value->Type == EJson::Array || Value->IsNull())
	{
		return false;
	}
	return Value->TryGetString(Out);
}

bool FOfflineRequestFields::Scalar(const FJsonObject& Object, const TCHAR* Key, FString& Out)
{
	if (FOfflineServer::ReadText(Object, Key, Out))
	{
		return true;
	}
	if (Object.HasField(Key))
	{
		Note(Key);
	}
	return false;
}

bool FOfflineRequestFields::Text(const TCHAR* Key, FString& Out)
{
	const TSharedPtr<FJsonValue> Value = Request.TryGetField(Key);
	if (Value && Value->Type == EJson::String && Value->TryGetString(Out))
	{
		return true;
	}
	if (Value)
	{
		Note(Key);
	}
	return false;
}

bool FOfflineRequestFields::Int(const TCHAR* Key, int64& Out)
{
	const TSharedPtr<FJsonValue> Value = Request.TryGetField(Key);
	if (!Value)
	{
		return false;
	}
	if (Value->Type == EJson::Number)
	{
		const double Number = Value->AsNumber();
		if (Number > -9.2e18 && Number < 9.2e18)
		{
			Out = int64(Number);
			return true;
		}
	}
	else if (Value->Type == EJson::String)
	{
		FString Text;
		Value->TryGetString(Text);
		const std::string_view View = Text.View();
		int64 Number = 0;
		const auto [Ptr, Error] = std::from_chars(View.data(), View.data() + View.size(), Number);
		if (!View.empty() && Error == std::errc() && Ptr == View.data() + View.size())
		{
			Out = Number;
			return true;
		}
	}
	Note(Key);
	return false;
}

TSharedPtr<FJsonObject> FOfflineRequestFields::Object(const TCHAR* Key)
{
	TSharedPtr<FJsonObject> Found;
	if (Request.TryGetObjectField(Key, Found) && Found)
	{
		return Found;
	}
	if (Request.HasField(Key))
	{
		Note(Key);
	}
	return nullptr;
}

bool FOfflineServer::IsNonScalarField(const FJsonObject& Request, const TCHAR* Key)
{
	const TSharedPtr<FJsonValue> Value = Request.TryGetField(Key);
	return Value && (Value->Type == EJson::Object || Value->Type == EJson::Array || Value->IsNull());
}

bool FOfflineServer::ReadInt32(const FJsonObject& Request, const TCHAR* Key, int32& Out)
{
	const TSharedPtr<FJsonValue> Value = Request.TryGetField(Key);
	if (!Value)
	{
		return false;
	}
	if (Value->Type == EJson::Number)
	{
		const double Number = Value->AsNumber();
		if (!(Number > -2147483649.0 && Number < 2147483648.0))
		{
			return false;
		}
		Out = int32(Number);
		return true;
	}
	FString Text;
	if (!ReadText(Request, Key, Text))
	{
		return false;
	}
	const std::string_view View = Text.View();
	int32 Number = 0;
	const auto [Ptr, Error] = std::from_chars(View.data(), View.data() + View.size(), Number);
	if (View.empty() || Error != std::errc() || Ptr != View.data() + View.size())
	{
		return false;
	}
	Out = Number;
	return true;
}

int32 FOfflineServer::ReadAction(const FJsonObject& Request)
{
	FString Text;
	if (!ReadText(Request, TEXT("action"), Text))
	{
		return 0;
	}
	const std::string_view View = Text.View();
	if (View.empty() || View.size() > 9)
	{
		return 0;
	}
	int32 Number = 0;
	for (const char C : View)
	{
		if (C < '0' || C > '9')
		{
			return 0;
		}
		Number = Number * 10 + (C - '0');
	}
	return Number;
}

FOfflineServer::FHandler FOfflineServer::FindHandler(int32 Action)
{
	switch (Action)
	{
	case EServerAction::CreateAccount: return &FOfflineServer::Update_CreateAccount;
	case EServerAction::Login: return &FOfflineServer::Update_Login;
	case EServerAction::RefreshPlayerData: return &FOfflineServer::Update_RefreshRecord;
	case EServerAction::RefreshPlayerInfo: return &FOfflineServer::Update_RefreshRecord;
	case EServerAction::IdleSync: return &FOfflineServer::Update_IdleSync;
	case EServerAction::GetMailList: return &FOfflineServer::Update_GetMail;
	case EServerAction::Recv_Mail: return &FOfflineServer::Update_RecvMail;
	case EServerAction::DungeonEnter: return &FOfflineServer::Update_DungeonEnter;
	case EServerAction::DungeonLeave: return &FOfflineServer::Update_DungeonLeave;
	case EServerAction::DungeonSweep: return &FOfflineServer::Update_DungeonSweep;
	case EServerAction::RankingList: return &FOfflineServer::Update_RankingList;
	case EServerAction::Ranking_Reward_Confirm: return &FOfflineServer::Update_Ranking_Reward_Confirm;
	case EServerAction::MyRankingList: return &FOfflineServer::Update_MyRankinList;
	case EServerAction::GetOtherPlayerInfo: return &FOfflineServer::Update_GetOtherPlayerInfo;
	case EServerAction::PurchaseProduct: return &FOfflineServer::Update_PurchaseProduct;
	case EOfflineServerAction::ReserveCashProduct: return &FOfflineServer::Update_ReserveCashProduct;
	case EOfflineServerAction::ConfirmCashProduct: return &FOfflineServer::Update_ConfirmCashProduct;
	case EServerAction::LevelUpArtifact: return &FOfflineServer::Update_LevelUpArtifact;
	case EServerAction::LevelUpAllArtifact: return &FOfflineServer::Update_LevelUpAllArtifact;
	case EServerAction::SellArtifact: return &FOfflineServer::Update_SellArtifact;
	case EServerAction::ResetStat: return &FOfflineServer::Update_ResetStat;
	case EServerAction::MergeTreasure: return &FOfflineServer::Update_MergeTreasure;
	case EOfflineServerAction::OfflineRewardAdView: return &FOfflineServer::Update_OfflineRewardAdView;
	case EServerAction::Summon: return &FOfflineServer::Update_Summon;
	case EServerAction::OpenRewardBox: return &FOfflineServer::Update_OpenRewardBox;
	case EServerAction::TakeAll_ADProduct: return &FOfflineServer::Update_TakeAllADProduct;
	case EServerAction::SummonGetBonusItem: return &FOfflineServer::Update_SummonGetBonusItem;
	case EServerAction::CheatResetDay: return &FOfflineServer::Update_CheatResetDay;
	case EServerAction::CheatFullSet: return &FOfflineServer::Update_CheatFullSet;
	case EServerAction::GetEventInfoDetail: return &FOfflineServer::Update_GetEventInfoDetail;
	case EServerAction::Open_EventBox: return &FOfflineServer::Update_OpenEventBox;
	case EServerAction::Link_Account: return &FOfflineServer::Update_LinkAccount;
	case EServerAction::Leave_Account_Native: return &FOfflineServer::Update_LeaveAccount;
	case EServerAction::GetIOSJWT: return &FOfflineServer::Update_GetAppleClientSecret;
	case EServerAction::Register_Coupon: return &FOfflineServer::Update_RegisterCoupon;
	default: return nullptr;
	}
}

bool FOfflineServer::IsReadOnlyAction(int32 Action)
{
	return Action == EServerAction::GetMailList || Action == EServerAction::RefreshPlayerData ||
		Action == EServerAction::RefreshPlayerInfo || Action == EServerAction::RankingList || Action == EServerAction::MyRankingList ||
		Action == EServerAction::GetIOSJWT || Action == EServerAction::GetOtherPlayerInfo ||
		Action == EServerAction::GetEventInfoDetail;
}

void FOfflineServer::Update_RegisterCoupon(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	// This server issues no coupons: every code is one it does not know.
	Code = EOfflineResult::CouponInvalid;
}

FOfflineServerResult FOfflineServer::Handle(const FString& RequestText, std::optional<int64> Seq)
{
	FOfflineServerResult Result;
	Result.Answer = TEXT("{}");

	TSharedPtr<FJsonObject> Request;
	// Mends a failure reported as success: a request that does not read (or names no action) was
	// answered as done, and the game went on as if it had been applied.
	if (RequestText.View().size() > size_t(MaxRequestBytes) || !FJsonSerializer::DeserializeObject(RequestText, Request) || !Request)
	{
		Result.Code = EOfflineResult::Refused;
		return Result;
	}
	Result.Action = ReadAction(*Request);
	if (Result.Action == 0)
	{
		Result.Code = EOfflineResult::Refused;
		return Result;
	}
	// Sequence numbers: a request of a session must come after the last one accepted, and not far
	// past the last one answered (the count of a session ends well below the top of the number).
	const bool bOpensSession = Result.Action == EServerAction::CreateAccount || Result.Action == EServerAction::Login ||
		Result.Action == EServerAction::GetIOSJWT;
	const bool bSequenced = Seq.has_value() && !bOpensSession;
	const int64 Answered = FMath::Max(State.LastSessionSeq, State.HighestSessionSeq);
	const bool bInOrder = bSequenced && *Seq > State.LastSessionSeq && *Seq <= Answered + MaxSessionSeqStep && *Seq < MAX_int32;
	// The digest of what a sequenced request says (its seq is outside it).
	const FString Digest = bSequenced && !IsReadOnlyAction(Result.Action) ? RequestTextDigest(RequestText) : FString();
	if (bSequenced && !bInOrder && *Seq > 0 && *Seq == State.LastAnswerSeq && !State.LastAnswer.IsEmpty() && Digest == State.LastAnswerRequest)
	{
		// The game's resend of the last change it was answered for (or never was: the server stopped
		// first): the answer kept with the change, and nothing applied again.
		UE_LOG(LogAshenwarden, Log, TEXT("Offline server: action %d with sequence number %lld is the resend of the last accepted change; its kept answer goes again"),
			Result.Action, static_cast<long long>(*Seq));
		Result.Answer = State.LastAnswer;
		Result.SessionSeq = int32(FMath::Min<int64>(*Seq + 1, MAX_int32));
		return Result;
	}
	if (bSequenced && !bInOrder)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: action %d refused: its sequence number %lld is %s (the last accepted is %lld, the last answered %lld)"),
			Result.Action, static_cast<long long>(*Seq), *Seq > State.LastSessionSeq ? TEXT("far ahead of the session's count") : TEXT("not after the last accepted one"),
			static_cast<long long>(State.LastSessionSeq), static_cast<long long>(Answered));
		Result.Code = EOfflineResult::Refused;
	}
	else if (bSequenced && Result.Action == EServerAction::IdleSync && State.RecentIdleSyncs.Contains(Digest))
	{
		// A copy of an idle sync the session was answered for: what it claims was counted once. The
		// game's answer to 1005 is to take the server's record, so a game that sent the same batch
		// twice by itself ends on the server's record too.
		UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: idle sync refused: its message was applied under an earlier sequence number"));
		Result.Code = EOfflineResult::IdleSyncRefused;
	}
	else
	{
		Dispatch(*Request, bSequenced ? Seq : std::nullopt, Result, Digest);
	}
	// What the client sends next: past the request's number when it was taken in order, 1 after a
	// login (a new count), else past the last number the session was answered under.
	if (Seq.has_value())
	{
		if (bInOrder)
		{
			State.HighestSessionSeq = FMath::Max(State.HighestSessionSeq, *Seq);
			Result.SessionSeq = int32(*Seq + 1);
		}
		else if (Result.Action == EServerAction::Login && Result.Code == EOfflineResult::Success)
		{
			Result.SessionSeq = 1;
		}
		else
		{
			Result.SessionSeq = int32(FMath::Min<int64>(FMath::Max(State.LastSessionSeq, State.HighestSessionSeq) + 1, MAX_int32));
		}
	}
	return Result;
}

void FOfflineServer::Dispatch(const FJsonObject& Request, std::optional<int64> RecordSeq, FOfflineServerResult& Result, const FString& RequestDigest)
{
	if (EServerAction::IsDeveloperAction(Result.Action) && !bAllowDeveloperActions)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: developer action %d refused (developer requests are switched off)"), Result.Action);
		Result.Code = EOfflineResult::Refused;
		return;
	}
	const FHandler Handler = FindHandler(Result.Action);
	if (!Handler)
	{
		// Mends a failure reported as success: a number that is no request of the game was answered as done.
		if (!IsProtocolAction(Result.Action))
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: action %d refused: no such request"), Result.Action);
			Result.Code = EOfflineResult::Refused;
		}
		return;
	}

	// The handler works on the live state; the copy puts it back when the request is refused. The
	// copy goes into storage the thread keeps from its last request: a copy over a state of much the
	// same shape reuses its strings and arrays instead of making them all anew.
	const bool bReadOnly = IsReadOnlyAction(Result.Action);
	thread_local std::optional<FState> KeptCopy;
	thread_local bool bKeptCopyInUse = false;
	std::optional<FState> OwnCopy;
	FState* Before = nullptr;
	const bool bUseKept = !bReadOnly && !bKeptCopyInUse;
	if (bUseKept)
	{
		bKeptCopyInUse = true;
		if (KeptCopy)
		{
			*KeptCopy = State;
		}
		else
		{
			KeptCopy.emplace(State);
		}
		Before = &*KeptCopy;
	}
	else if (!bReadOnly)
	{
		Before = &OwnCopy.emplace(State);
	}
	struct FKeptCopyScope
	{
		bool bHeld;
		~FKeptCopyScope()
		{
			if (bHeld)
			{
				bKeptCopyInUse = false;
			}
		}
	} KeptCopyScope{bUseKept};
	FString Answer;
	bRefusedInRequest = false;
	bAnswerOnRefusal = false;
	bool bAnswerComplete = false;
	{
		TSharedRef<FOfflineAnswerWriter> Writer = TJsonWriterFactory<TCHAR, TPrettyJsonPrintPolicy<TCHAR>>::Create(&Answer);
		Writer->WriteObjectStart();
		int32 Code = EOfflineResult::Success;
		(this->*Handler)(Request, *Writer, Code);
		Writer->WriteObjectEnd();
		const bool bBalanced = Writer->Close();
		bAnswerComplete = bBalanced;
		Result.Code = bBalanced ? Code : EOfflineResult::Refused;
	}
	// Kept with the write of what the request changed (a refusal puts it back with the rest): its
	// number, and its answer for a resend.
	if (Result.Code == EOfflineResult::Success && RecordSeq.has_value() && !bReadOnly)
	{
		State.LastSessionSeq = *RecordSeq;
		State.LastAnswerSeq = *RecordSeq;
		State.LastAnswerRequest = RequestDigest;
		State.LastAnswer = Answer;
		if (Result.Action == EServerAction::IdleSync)
		{
			State.RecentIdleSyncs.Add(RequestDigest);
			if (State.RecentIdleSyncs.Num() > MaxRecentIdleSyncs)
			{
				State.RecentIdleSyncs.RemoveAt(0);
			}
		}
	}
	if (Result.Code == EOfflineResult::Success && Result.Action == EServerAction::Login)
	{
		// A login starts the session's count afresh; what the last session kept is of no use to it.
		State.LastSessionSeq = 0;
		State.HighestSessionSeq = 0;
		State.LastAnswerSeq = 0;
		State.LastAnswerRequest.Empty();
		State.LastAnswer.Empty();
		State.RecentIdleSyncs.Empty();
	}
	if (Result.Code == EOfflineResult::Success && !bReadOnly && IsDatabaseUsable() && !WriteDatabase())
	{
		UE_LOG(LogAshenwarden, Error, TEXT("Offline server: action %d undone: its database could not be written"), Result.Action);
		Result.Code = EOfflineResult::Refused;
	}
	if (Result.Code != EOfflineResult::Success)
	{
		if (Before)
		{
			// A refused database stays refused: nothing may be written over it later.
			FState Refused;
			if (bRefusedInRequest)
			{
				Refused.UserKey = State.UserKey;
				Refused.Slot = State.Slot;
				Refused.DatabaseState = State.DatabaseState;
				Refused.DatabaseError = State.DatabaseError;
			}
			State = MoveTemp(*Before);
			if (bRefusedInRequest)
			{
				State.Record = FGameData();
				State.Record.Init();
				State.UserKey = Refused.UserKey;
				State.Slot = Refused.Slot;
				State.DatabaseState = Refused.DatabaseState;
				State.DatabaseError = Refused.DatabaseError;
				State.SessionID.Empty();
				State.bSendLoginData = false;
			}
		}
		Result.Answer = bAnswerOnRefusal && bAnswerComplete ? MoveTemp(Answer) : FString(TEXT("{}"));
		return;
	}
	Result.Answer = MoveTemp(Answer);
}

bool FOfflineServer::ResumeSession(const FString& UserKey, const FString& SessionID, bool bStoredOnly)
{
	if (SessionID.IsEmpty() || !OfflineDatabase::IsSafeUserKey(UserKey) || !State.SessionID.IsEmpty())
	{
		return false;
	}
	bRefusedInRequest = false;
	if (!OpenDatabase(UserKey) || State.Record.PlayerInfo_.NickName.Equals(TEXT("None"), ESearchCase::IgnoreCase))
	{
		return false;
	}
	if (bStoredOnly && (State.StoredSessionDigest.IsEmpty() || State.StoredSessionDigest != SessionDigest(SessionID)))
	{
		return false;
	}
	if (UQVPlayerDataManager* Manager = GetPlayerDataManager())
	{
		Manager->GuideQuest_Init();
	}
	State.SessionID = SessionID;
	State.bSendLoginData = true;
	return true;
}

bool FOfflineServer::Flush()
{
	if (State.SessionID.IsEmpty() || !IsDatabaseUsable())
	{
		return true;
	}
	return WriteDatabase();
}

bool FOfflineServer::IsDatabaseUsable() const
{
	return State.DatabaseState == EOfflineDatabaseState::New || State.DatabaseState == EOfflineDatabaseState::Loaded ||
		State.DatabaseState == EOfflineDatabaseState::Migrated;
}

void FOfflineServer::StartNewPlayerRecord()
{
	UPlayerDBSaveData* NewPlayer = NewObject<UPlayerDBSaveData>();
	NewPlayer->CreateData();
	NewPlayer->Check_Data();
	// The weapon, armour and accessory grades stay those of the record (1 to 31, the first owned):
	// the starter entries of the stored record are keyed by item id, which these maps do not use.
	const TMap<int32, FWeaponInfo> Weapons = State.Record.WeaponInfos_;
	const TMap<int32, FArmorInfo> Armors = State.Record.ClassInfos_;
	const TMap<int32, FAccessoryInfo> Accessories = State.Record.AccessoryInfos_;
	NewPlayer->CopyToGameData(State.Record);
	NewPlayer->MarkAsGarbage();
	State.Record.WeaponInfos_ = Weapons;
	State.Record.ClassInfos_ = Armors;
	State.Record.AccessoryInfos_ = Accessories;
	// A starting item the loaded tables have no row for is left out, so the new account's record
	// stays one the database takes (a tool or test may run with a table set of its own).
	if (const UTableManager* Tables = UTableManager::_Instance.Get())
	{
		for (auto It = State.Record.InventoryItemInfo_.CreateIterator(); It; ++It)
		{
			if (!Tables->ItemTable_Find(It->Key))
			{
				UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: the new account's starting item %d has no row in the tables; it is left out"), It->Key);
				It.RemoveCurrent();
			}
		}
	}
	// The basic attack in the ninth slot of every set, as the record's sets start.
	State.Record.EquipInfo_.RepairActiveSkillSlots();
	// The player is present from the server's own now on (no offline reward at the first login).
	State.Record.ContentInfo_.OfflineTicks = State.ServerTime.GetTicks();
	State.Record.Update_DataCheck();
	UOfflineServerDatabase::CompleteMoneyKinds(State.Record.PlayerInfo_.Money);
}

bool FOfflineServer::OpenDatabase(const FString& UserKey)
{
	if (State.UserKey == UserKey && State.DatabaseState != EOfflineDatabaseState::NotOpen)
	{
		return IsDatabaseUsable();
	}
	const FString Slot = OfflineDatabase::SlotForUserKey(UserKey);
	State.UserKey = UserKey;
	State.Slot = Slot;
	State.DatabaseError.Empty();
	State.Record = FGameData();
	State.Record.Init();
	State.NextMailID = 1;
	State.WaitOfflineMinute = 0;
	State.WaitOfflineRewardItems.Empty();
	State.bSendLoginData = false;
	State.SessionID.Empty();
	State.RankingLists.Empty();
	State.RankingRewards.Empty();
	State.DeliveredTransactions.Empty();
	State.TakenAdRewards.Empty();
	State.AppleRefreshToken.Empty();
	State.NextOrderSerial = 1;
	State.IdleSyncPlayedTicks = 0;
	State.IdleSyncKeptKills = 0;
	State.IdleSyncKeptStageSeconds = 0;
	State.LastSessionSeq = 0;
	State.HighestSessionSeq = 0;
	State.StoredSessionDigest.Empty();
	State.LastAnswerSeq = 0;
	State.LastAnswerRequest.Empty();
	State.LastAnswer.Empty();
	State.RecentIdleSyncs.Empty();

	FSaveGameLoadResult Loaded = Store->Load(Slot);
	// The database is the only copy of the player's progress: whatever keeps it from being used,
	// it stays as it is, nothing is written over it, and the player is told what to do.
	auto Refuse = [this, &Slot](EOfflineDatabaseState Why, const FString& Error)
	{
		State.DatabaseState = Why;
		State.DatabaseError = Error;
		bRefusedInRequest = true;
		const TCHAR* Advice = Why == EOfflineDatabaseState::RefusedNewer ? TEXT("update the game to play on")
			: Why == EOfflineDatabaseState::Unreadable ? TEXT("make the file readable for this user, then start the game again")
			: TEXT("put back a good copy of the file (a backup), or move it away to start a new account");
		UE_LOG(LogAshenwarden, Error, TEXT("Offline server: the database %s is not used and stays as it is: %s. To play on, %s"),
			*Store->Describe(Slot), *Error, Advice);
		return false;
	};
	switch (Loaded.Status)
	{
	case ESaveGameLoadStatus::Missing:
		State.DatabaseState = EOfflineDatabaseState::New;
		StartNewPlayerRecord();
		Update_RankingDatas();
		return true;
	case ESaveGameLoadStatus::Invalid:
		return Refuse(EOfflineDatabaseState::Damaged, FString::Printf(TEXT("it is damaged (%s)"), *Loaded.Error));
	case ESaveGameLoadStatus::NewerFormat:
		return Refuse(EOfflineDatabaseState::RefusedNewer, Loaded.Error);
	case ESaveGameLoadStatus::ReadFailed:
		return Refuse(EOfflineDatabaseState::Unreadable, Loaded.Error);
	case ESaveGameLoadStatus::Loaded:
		break;
	}

	USaveGame* Object = Loaded.Object;
	bool bOk = true;
	TArray<FString> Refused;
	auto RefuseValues = [&Refused, &Refuse]()
	{
		return Refuse(EOfflineDatabaseState::Damaged, TEXT("it holds values no play reaches: ") + OfflineDatabase::JoinProblems(Refused));
	};
	const UServerPlayerDBSaveData* Owned = Cast<UServerPlayerDBSaveData>(Object);
	if (Owned && Owned->SaveKeyName_ != UserKey + TEXT("_DB"))
	{
		bOk = Refuse(EOfflineDatabaseState::OtherUser,
			FString::Printf(TEXT("it belongs to another player (it names \"%s\"), not to this one"), *Owned->SaveKeyName_));
	}
	else if (UOfflineServerDatabase* Database = Cast<UOfflineServerDatabase>(Object))
	{
		if (Database->DatabaseVersion_ > UOfflineServerDatabase::CurrentVersion)
		{
			bOk = Refuse(EOfflineDatabaseState::RefusedNewer,
				FString::Printf(TEXT("written by a newer version of the game (database version %d; this version reads up to %d)"),
					Database->DatabaseVersion_, UOfflineServerDatabase::CurrentVersion));
		}
		else if (!Database->RestoreRecord(State.Record, &Refused))
		{
			bOk = RefuseValues();
		}
		else
		{
			State.NextMailID = FMath::Max<int64>(Database->NextMailID_, 1);
			State.WaitOfflineMinute = Database->PendingOfflineMinute_;
			State.WaitOfflineRewardItems = Database->PendingOfflineRewardItems_;
			State.RankingLists = Database->RankingList_DataMap_;
			State.RankingRewards = Database->RankingReward_DataMap_;
			for (const FString& Transaction : Database->DeliveredTransactions_)
			{
				State.DeliveredTransactions.Add(Transaction);
			}
			State.TakenAdRewards = Database->TakenAdRewards_;
			State.NextOrderSerial = FMath::Max<int64>(Database->NextOrderSerial_, 1);
			State.EventBoards = Database->EventBoards_;
			State.IdleSyncPlayedTicks = FMath::Max<int64>(Database->IdleSyncPlayedTicks_, 0);
			State.IdleSyncKeptKills = FMath::Max<int64>(Database->IdleSyncKeptKills_, 0);
			State.IdleSyncKeptStageSeconds = FMath::Max<int64>(Database->IdleSyncKeptStageSeconds_, 0);
			State.LastSessionSeq = FMath::Clamp<int64>(Database->LastSessionSeq_, 0, MAX_int32);
			State.HighestSessionSeq = State.LastSessionSeq;
			// What the session kept is taken only as it was written (a digest is 32 or 64 hex digits).
			const auto IsDigest = [](const FString& Text)
				{
					return (Text.Len() == 32 || Text.Len() == 64) &&
						Text.View().find_first_not_of("0123456789abcdef") == std::string_view::npos;
				};
			State.StoredSessionDigest = IsDigest(Database->SessionDigest_) ? Database->SessionDigest_ : FString();
			const bool bAnswerKept = IsDigest(Database->LastAnswerRequest_) && Database->LastAnswerSeq_ > 0 &&
				Database->LastAnswerSeq_ <= State.LastSessionSeq;
			State.LastAnswerSeq = bAnswerKept ? Database->LastAnswerSeq_ : 0;
			State.LastAnswerRequest = bAnswerKept ? Database->LastAnswerRequest_ : FString();
			State.LastAnswer = bAnswerKept ? Database->LastAnswer_ : FString();
			State.RecentIdleSyncs.Empty();
			for (const FString& Kept : Database->RecentIdleSyncs_)
			{
				if (IsDigest(Kept) && State.RecentIdleSyncs.Num() < MaxRecentIdleSyncs)
				{
					State.RecentIdleSyncs.Add(Kept);
				}
			}
			State.DatabaseState = EOfflineDatabaseState::Loaded;
		}
	}
	else if (UServerPlayerDBSaveData* Older = Cast<UServerPlayerDBSaveData>(Object))
	{
		// The older database: its values checked, its file kept once, then carry on with its record.
		FGameData Read = State.Record;
		Older->CopyToGameData(Read);
		Read.MailInfos_ = Older->MailInfos_;
		UOfflineServerDatabase::CheckRecord(Read, Refused);
		const FString Backup = Slot + TEXT("_v1");
		if (!Refused.IsEmpty())
		{
			bOk = RefuseValues();
		}
		else if (!Store->Exists(Backup) && !Store->Save(Older, Backup))
		{
			bOk = Refuse(EOfflineDatabaseState::Unreadable, TEXT("an older database whose copy could not be kept"));
		}
		else
		{
			State.Record = MoveTemp(Read);
			State.RankingLists = Older->RankingList_DataMap_;
			State.RankingRewards = Older->RankingReward_DataMap_;
			State.DatabaseState = EOfflineDatabaseState::Migrated;
			UE_LOG(LogAshenwarden, Display, TEXT("Offline server: the database %s (version 1) is brought up to version %d; the old one is kept as %s"),
				*Store->Describe(Slot), UOfflineServerDatabase::CurrentVersion, *Store->Describe(Backup));
		}
	}
	else
	{
		bOk = Refuse(EOfflineDatabaseState::Unreadable, TEXT("the slot holds another kind of save"));
	}
	if (Object)
	{
		Object->MarkAsGarbage();
	}
	if (!bOk)
	{
		State.Record = FGameData();
		State.Record.Init();
		return false;
	}
	State.Record.Update_DataCheck();
	UOfflineServerDatabase::CompleteMoneyKinds(State.Record.PlayerInfo_.Money);
	Update_RankingDatas();
	// Mail ids only grow, also over mails an older database held.
	for (const FMailInfo& Mail : State.Record.MailInfos_)
	{
		State.NextMailID = FMath::Max<int64>(State.NextMailID, Mail.MailID_ + 1);
	}
	return true;
}

bool FOfflineServer::WriteDatabase()
{
	// What is written must load again: a record the load checks would refuse is not written (the
	// request that led to it is undone), so that no request can lock the player out.
	TArray<FString> Refused;
	UOfflineServerDatabase::CheckRecord(State.Record, Refused);
	if (!Refused.IsEmpty())
	{
		UE_LOG(LogAshenwarden, Error, TEXT("Offline server: the record is not written, its values could not be loaded again: %s"),
			*OfflineDatabase::JoinProblems(Refused));
		return false;
	}
	UOfflineServerDatabase* Database = Store->NewDatabase();
	Database->SetSaveSlotName(State.UserKey);
	Database->StoreRecord(State.Record);
	Database->NextMailID_ = State.NextMailID;
	Database->PendingOfflineMinute_ = State.WaitOfflineMinute;
	Database->PendingOfflineRewardItems_ = State.WaitOfflineRewardItems;
	Database->RankingList_DataMap_ = State.RankingLists;
	Database->RankingReward_DataMap_ = State.RankingRewards;
	for (const FString& Transaction : State.DeliveredTransactions)
	{
		Database->DeliveredTransactions_.Add(Transaction);
	}
	Database->TakenAdRewards_ = State.TakenAdRewards;
	Database->NextOrderSerial_ = State.NextOrderSerial;
	Database->EventBoards_ = State.EventBoards;
	Database->IdleSyncPlayedTicks_ = State.IdleSyncPlayedTicks;
	Database->IdleSyncKeptKills_ = State.IdleSyncKeptKills;
	Database->IdleSyncKeptStageSeconds_ = State.IdleSyncKeptStageSeconds;
	Database->LastSessionSeq_ = State.LastSessionSeq;
	Database->SessionDigest_ = State.SessionID.IsEmpty() ? FString() : SessionDigest(State.SessionID);
	State.StoredSessionDigest = Database->SessionDigest_;
	Database->LastAnswerSeq_ = State.LastAnswerSeq;
	Database->LastAnswerRequest_ = State.LastAnswerRequest;
	Database->LastAnswer_ = State.LastAnswer;
	Database->RecentIdleSyncs_ = State.RecentIdleSyncs;
	return Store->SaveAndRelease(Database, State.Slot);
}

FString FOfflineServer::SessionDigest(const FString& SessionID)
{
	return FString(FHmacSha256::ComputeHex("ashenwarden offline session", SessionID.View()));
}

FString FOfflineServer::SessionUserKey(const FString& SessionID)
{
	// "<32 hex digits>-<user key>" (see NewSessionID).
	const std::string_view Text = SessionID.View();
	if (Text.size() < 34 || Text[32] != '-')
	{
		return FString();
	}
	FString UserKey(std::string(Text.substr(33)));
	return OfflineDatabase::IsSafeUserKey(UserKey) ? UserKey : FString();
}

FString FOfflineServer::NewSessionID()
{
	// The id names the player's session to the server, so another client must not guess it: it
	// comes from the system's random source. The seeded stream still gives its four words, so that
	// the server's later rolls stay those of the seed.
	for (int32 I = 0; I < 4; ++I)
	{
		Random.GetUnsignedInt();
	}
	// The user key follows, so that a server killed and started again finds the account whose
	// database vouches for the session (the key is the player's own, and no secret).
	return FString(FHmacSha256::RandomHex(16)) + TEXT("-") + State.UserKey;
}

int64 FOfflineServer::AddMail(FMailInfo Mail)
{
	// Above every id held too, also a mail put into the record by other means.
	for (const FMailInfo& Held : State.Record.MailInfos_)
	{
		State.NextMailID = FMath::Max<int64>(State.NextMailID, Held.MailID_ + 1);
	}
	Mail.MailID_ = State.NextMailID++;
	State.Record.MailInfos_.Add(Mail);
	return Mail.MailID_;
}

int64 FOfflineServer::DeliverMail(FMailInfo Mail)
{
	if (!IsDatabaseUsable())
	{
		return 0;
	}
	const FState Before = State;
	const int64 MailID = AddMail(MoveTemp(Mail));
	if (!WriteDatabase())
	{
		State = Before;
		return 0;
	}
	return MailID;
}

// Mends rewards on a clock set back: dates compared part by part (year, month, day each on its own)
// made an earlier date a new day whenever its day of the month was greater. Whole days count here.
bool FOfflineServer::IsNewDay() const
{
	return DayNumber(State.ServerTime) > DayNumber(State.Record.ContentInfo_.LastDay);
}

bool FOfflineServer::IsNewWeek() const
{
	// Mends a skipped reset: a week counted as new only on a Monday's login, so a week without a
	// Monday login kept last week's purchase counts. Any later week is new. Weeks start on Monday;
	// day 0 is a Monday.
	const int64 Now = DayNumber(State.ServerTime);
	const int64 Last = DayNumber(State.Record.ContentInfo_.LastDay);
	return Now - Now % 7 > Last - Last % 7;
}

// Mends a skipped reset: a month counted as new only on a login on its first day, so a month without
// one kept last month's purchase counts. Any later month is new.
bool FOfflineServer::IsNewMonth() const
{
	int32 Y1 = 0, M1 = 0, D1 = 0, Y0 = 0, M0 = 0, D0 = 0;
	State.ServerTime.GetDate(Y1, M1, D1);
	State.Record.ContentInfo_.LastDay.GetDate(Y0, M0, D0);
	return Y1 * 12 + M1 > Y0 * 12 + M0;
}
