// Fuzzes the server manager's answer handlers: any bytes as the payload of an answer, applied to a
// fresh client record on the sample content. Every handler must call its caller's delegate exactly
// once, never crash, and leave a record that still saves and loads back equal.
//
// Input: byte 0 picks the handler (modulo the table), byte 1 the result code, bytes 2-3 the sweep
// count; the rest is the payload text (null when it is not a JSON object). Further answers join
// by adding a row to Handlers.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "FuzzGame.h"
#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Server/ServerServices.h"
#include "Ashenwarden/Service/AnalyticsManager.h"
#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Bag/WL_ExpendableDetail.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/MainMenu/Roulette/WL_Roulette.h"
#include "Ashenwarden/UI/Reinforce/WS_PassiveList.h"
#include "Engine/Config/Paths.h"
#include "Engine/Core/Logging.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Json/JsonObjectConverter.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Runtime/TimerManager.h"

namespace
{
	using AwFuzz::Check;

	class FFuzzUI : public IQVUIServices
	{
	public:
		void OpenPopupMessage(const FText&, int32) override {}
		void OpenNet_MessageBox(EMessageBoxType, const FText&, const FSimpleDelegate&, const FSimpleDelegate&) override {}
		// The idle sync's "item_use" object reaches the bag's reader, as in the game.
		bool ExpendableDetail_RespUseItem(const TSharedPtr<FJsonObject>& ItemUse) override
		{
			if (ItemUse)
			{
				UWL_ExpendableDetail::ApplyItemUse(*ItemUse);
			}
			return true;
		}
	};

	class FFuzzServer : public IQVServerServices
	{
	public:
		FTimerManager Timers;
		FTimerManager* GetTimerManager() override { return &Timers; }
		FDateTime GetServerTime() override { return FDateTime(2024, 5, 1); }
	};

	// One answer handler: (server manager, result, payload, caller's delegate, sweep count).
	struct FHandler
	{
		const char* Name;
		std::function<void(UServerMgr&, int32, const TSharedPtr<FJsonObject>&, const FServerResponseDelegate&, int32)> Call;
	};

	const FHandler Handlers[] = {
		{"idle sync", [](UServerMgr& S, int32 R, const TSharedPtr<FJsonObject>& P, const FServerResponseDelegate& C, int32) { S.resp_IdleSync(R, P, C); }},
		{"dungeon enter", [](UServerMgr& S, int32 R, const TSharedPtr<FJsonObject>& P, const FServerResponseDelegate& C, int32) { S.resp_ReqDungeonEnter(R, P, C); }},
		{"dungeon sweep", [](UServerMgr& S, int32 R, const TSharedPtr<FJsonObject>& P, const FServerResponseDelegate& C, int32 N) { S.resp_ReqDungeonSweep(R, P, C, N); }},
		{"dungeon leave", [](UServerMgr& S, int32 R, const TSharedPtr<FJsonObject>& P, const FServerResponseDelegate& C, int32) { S.resp_DungeonLeave(R, P, C); }},
		// The passive reset's "Refund" as the passives tab reads it: only known items, counts above 0.
		{"passive reset refund", [](UServerMgr& S, int32 R, const TSharedPtr<FJsonObject>& P, const FServerResponseDelegate& C, int32) {
			FString Refund;
			if (P)
			{
				P->TryGetStringField(TEXT("Refund"), Refund);
			}
			const UTableManager* Tables = UTableManager::_Instance.Get();
			for (const FItemCount& Entry : UWS_PassiveList::ReadRefund(Refund))
			{
				Check(Entry.Count > QVUnitCount(0) && Tables && Tables->ItemTable_Find(Entry.ItemID));
			}
			S.resp_ResetStat(R, P, C);
		}},
		// The artifact answers: "artifacts" entries of one (2100) or every (2110) artifact, and the
		// sale's "count" of sapphires (2140) for the sample's first artifact.
		{"artifact level up", [](UServerMgr& S, int32 R, const TSharedPtr<FJsonObject>& P, const FServerResponseDelegate& C, int32) { S.resp_LevelUpArtifact(R, P, C); }},
		{"artifact level up all", [](UServerMgr& S, int32 R, const TSharedPtr<FJsonObject>& P, const FServerResponseDelegate& C, int32) { S.resp_LevelUpAllArtifact(R, P, C); }},
		{"artifact sale", [](UServerMgr& S, int32 R, const TSharedPtr<FJsonObject>& P, const FServerResponseDelegate& C, int32) { S.resp_SellArtifact(R, P, C, 45001); }},
		// The sample bingo's board (2800: "progress", "complete_count") and its box answers (2810:
		// "Reward", "OpenIndex"); the count picks the card (-1 to 25), the line target and the reset.
		{"event board", [](UServerMgr& S, int32 R, const TSharedPtr<FJsonObject>& P, const FServerResponseDelegate& C, int32) { S.resp_GetEventInfoDetail(R, P, C, 1001); }},
		{"event box", [](UServerMgr& S, int32 R, const TSharedPtr<FJsonObject>& P, const FServerResponseDelegate& C, int32 N) {
			const int32 Pick = int32(uint16(N));
			S.resp_Open_EventBox(R, P, C, 1001, Pick % 27 - 1, Pick / 27 % 6, Pick / 162 % 2 == 1);
		}},
		// The mail answers: the list (4000, "mail_list") and the receipt (4010, "mail_id", "reward").
		{"mail list", [](UServerMgr& S, int32 R, const TSharedPtr<FJsonObject>& P, const FServerResponseDelegate& C, int32) {
			S.resp_GetMailList(R, P, C, FDateTime(2027, 1, 3, 12, 0, 0));
		}},
		{"mail receipt", [](UServerMgr& S, int32 R, const TSharedPtr<FJsonObject>& P, const FServerResponseDelegate& C, int32) { S.resp_Recv_Mail(R, P, C); }},
		// The roulette spin (2300, kind 6): the server layer grants "results", the screen finds the
		// slot won in the same text (none, or one of the eight).
		{"roulette spin", [](UServerMgr& S, int32 R, const TSharedPtr<FJsonObject>& P, const FServerResponseDelegate& C, int32) {
			FString Results;
			if (P && P->TryGetStringField(TEXT("results"), Results))
			{
				const int32 Slot = UWL_Roulette::FindWonSlot(Results);
				Check(Slot >= 0 && Slot <= UWL_Roulette::SlotCount);
			}
			S.resp_Summon(R, P, C);
		}},
	};

	struct FWorld : AwTest::FClientManagers
	{
		UBattleStageManager* Stages = nullptr;
		UCtrl_ActionReward* Reward = nullptr;
		FFuzzUI UI;
		FFuzzServer ServerServices;
		FGameData Fresh;
	};

	FWorld* GWorld = nullptr;

	FString RecordText(const FGameData& Record)
	{
		return FJsonSerializer::ToCondensedString(FJsonObjectConverter::StructToJsonObject(Record));
	}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	AwFuzz::QuietOnGameContent();

	GWorld = new FWorld();
	FWorld& World = *GWorld;
	TQVServices<IQVUIServices>::Install(&World.UI);
	TQVServices<IQVServerServices>::Install(&World.ServerServices);
	World.Start(true);
	World.Stages = NewObject<UBattleStageManager>();
	World.Stages->Initialize(World.Collection);
	World.Reward = UCtrl_ActionReward::Create(nullptr);
	World.PlayerData = UQVPlayerDataManager::Get();
	Check(World.PlayerData && World.PlayerData->IsBound());
	World.Fresh = World.PlayerData->GetGameData();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Bytes, size_t Size)
{
	if (Size < 4)
	{
		return 0;
	}
	FWorld& World = *GWorld;
	UQVPlayerDataManager& PD = *World.PlayerData;
	PD.GetGameData() = World.Fresh;
	PD.ResetOpponentPlayer(FOpponentPlayer());
	World.Client->GetBattleSyncData().Reset();
	World.Client->GetIdleSyncBatches().DropKept();
	World.Reward->Opened.Reset();

	const FHandler& Handler = Handlers[Bytes[0] % std::size(Handlers)];
	static constexpr int32 Results[] = {0, 0, 0, 0, 1005, 500, 1, -1};
	const int32 Result = Results[Bytes[1] % std::size(Results)];
	const int32 Count = int32(int16(uint16(Bytes[2]) | uint16(Bytes[3]) << 8));
	TSharedPtr<FJsonObject> Payload;
	FJsonSerializer::DeserializeObject(FString(std::string(reinterpret_cast<const char*>(Bytes + 4), Size - 4)), Payload);

	int32 Calls = 0;
	FServerResponseDelegate Callback;
	Callback.BindLambda([&Calls](int32, const TSharedPtr<FJsonObject>&) { ++Calls; });
	Handler.Call(*World.Server, Result, Payload, Callback, Count);
	Check(Calls == 1);
	// The result popup closes and its follow-up runs.
	World.ServerServices.Timers.Tick(1.5f);
	Check(!World.Reward->IsContentResultOpen());

	// The record saves and loads back equal.
	const FString Saved = RecordText(PD.GetGameData());
	TSharedPtr<FJsonObject> Json;
	Check(FJsonSerializer::DeserializeObject(Saved, Json) && Json);
	FGameData Loaded;
	FJsonObjectConverter::JsonObjectToStruct(*Json, Loaded);
	Check(RecordText(Loaded) == Saved);
	return 0;
}
