// Fuzzes the answer handlers of the ranking, summon, artifact, treasure, product, mail, coupon,
// event and developer requests: any bytes as the payload (raw JSON text, or the handler's own keys
// holding any texts and numbers), with any result code and request values, applied in runs of up
// to eight answers to a fresh client record on the sample content. No fault; every handler that
// calls back calls its callback exactly once; the other player's active-skill sets stay repaired;
// and the client record, the other player's record and the event boards read back equal from
// their saved JSON form.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzGame.h"
#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/AnalyticsManager.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/Paths.h"
#include "Engine/Core/Logging.h"
#include "Engine/Framework/Subsystem.h"
#include "Engine/Json/JsonObjectConverter.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Json/JsonValue.h"

namespace
{
	using AwFuzz::Check;

	class FFuzzGame : public IQVGameServices
	{
	public:
		FDateTime GetServerTime() const override { return FDateTime(2024, 5, 1); }
		bool IsStoryStagePlaying() const override { return true; }
	};

	class FFuzzUI : public IQVUIServices
	{
	public:
		void OpenPopupMessage(const FText&, int32) override {}
	};

	struct FWorld : AwTest::FClientManagers
	{
		FFuzzGame Game;
		FFuzzUI UI;
		FGameData Fresh;
	};

	FWorld* GWorld = nullptr;

	// Event ids stay few, so that the boards the client keeps stay bounded over a long run: -1 to
	// MaxEventID.
	constexpr int32 MaxEventID = 12;
	int32 EventIDOf(int32 ID) { return ID >= -1 && ID <= MaxEventID ? ID : (ID & 7); }

	template <typename T>
	void CheckReadsBackEqual(const T& Record)
	{
		const FString Text = FJsonSerializer::ToCondensedString(FJsonObjectConverter::StructToJsonObject(Record));
		TSharedPtr<FJsonObject> Again;
		Check(FJsonSerializer::DeserializeObject(Text, Again) && Again);
		T Back;
		FJsonObjectConverter::JsonObjectToStruct(*Again, Back);
		Check(Back == Record);
	}

	enum class EHandler : uint8
	{
		RankingList,
		RewardConfirm,
		MyRanks,
		OtherPlayer,
		Summon,
		SummonBonusItem,
		MailList,
		RecvMail,
		LevelUpArtifact,
		LevelUpAllArtifact,
		SellArtifact,
		MergeTreasure,
		PurchaseProduct,
		TakeAllADProduct,
		OpenRewardBox,
		Coupon,
		EventDetail,
		OpenEventBox,
		CheatResetDay,
		Count,
	};

	// The keys each handler reads.
	TArray<const TCHAR*> KeysOf(EHandler Handler)
	{
		switch (Handler)
		{
		case EHandler::RankingList: return {TEXT("Rank_List"), TEXT("MyRank")};
		case EHandler::RewardConfirm: return {TEXT("reward_id")};
		case EHandler::MyRanks: return {TEXT("myRank_info"), TEXT("RankReward_info")};
		case EHandler::OtherPlayer: return {TEXT("Level"), TEXT("AdvancementLevel"), TEXT("PVPScore"), TEXT("BootyInfo"), TEXT("Artifact"),
			TEXT("Rune"), TEXT("Pet"), TEXT("Weapon"), TEXT("Armor"), TEXT("Accessory"), TEXT("Belt"), TEXT("Glove"), TEXT("SkillList"),
			TEXT("Soul1"), TEXT("Soul2"), TEXT("Soul3"), TEXT("Soul4")};
		case EHandler::Summon: return {TEXT("kind"), TEXT("total_summon_count"), TEXT("bonus_money"), TEXT("bonus_item_counts"),
			TEXT("bonus_summon_counts"), TEXT("ad_summon_end_cool_time"), TEXT("left_money"), TEXT("results")};
		case EHandler::SummonBonusItem: return {TEXT("kind"), TEXT("index"), TEXT("reward_item"), TEXT("bonus_item_counts"), TEXT("bonus_summon_counts")};
		case EHandler::MailList: return {TEXT("mail_list")};
		case EHandler::RecvMail: return {TEXT("mail_id"), TEXT("reward")};
		case EHandler::LevelUpArtifact:
		case EHandler::LevelUpAllArtifact: return {TEXT("artifacts")};
		case EHandler::SellArtifact: return {TEXT("count")};
		case EHandler::MergeTreasure: return {TEXT("treasures")};
		case EHandler::PurchaseProduct: return {TEXT("order_id"), TEXT("count"), TEXT("buy_count")};
		case EHandler::TakeAllADProduct: return {TEXT("Total_Reward"), TEXT("buy_count")};
		case EHandler::OpenRewardBox: return {TEXT("results")};
		case EHandler::EventDetail: return {TEXT("progress"), TEXT("complete_count")};
		case EHandler::OpenEventBox: return {TEXT("Reward"), TEXT("OpenIndex")};
		default: return {};
		}
	}

	// Any value for a key: a number, a text, a small object of texts, or an array of such objects.
	TSharedPtr<FJsonValue> ConsumeValue(FuzzedDataProvider& Data, int32 Depth)
	{
		switch (Data.ConsumeIntegralInRange<int32>(0, Depth > 0 ? 3 : 1))
		{
		case 0: return MakeShared<FJsonValueNumber>(Data.ConsumeFloatingPoint<double>());
		case 1: return MakeShared<FJsonValueString>(FString(Data.ConsumeRandomLengthString(64).c_str()));
		case 2:
		{
			TSharedPtr<FJsonObject> Object = MakeShared<FJsonObject>();
			const int32 Num = Data.ConsumeIntegralInRange<int32>(0, 6);
			for (int32 I = 0; I < Num; ++I)
			{
				Object->SetField(FString(Data.ConsumeRandomLengthString(12).c_str()), ConsumeValue(Data, Depth - 1));
			}
			return MakeShared<FJsonValueObject>(Object);
		}
		default:
		{
			TArray<TSharedPtr<FJsonValue>> Array;
			const int32 Num = Data.ConsumeIntegralInRange<int32>(0, 4);
			for (int32 I = 0; I < Num; ++I)
			{
				Array.Add(ConsumeValue(Data, Depth - 1));
			}
			return MakeShared<FJsonValueArray>(Array);
		}
		}
	}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	AwFuzz::QuietOnGameContent();

	GWorld = new FWorld();
	FWorld& World = *GWorld;
	TQVServices<IQVGameServices>::Install(&World.Game);
	TQVServices<IQVUIServices>::Install(&World.UI);
	World.Start(true);
	Check(World.PlayerData && World.PlayerData->IsBound());
	World.Fresh = World.PlayerData->GetGameData();
	// A run that leaves a record as it started needs no round trip of its own: these do.
	CheckReadsBackEqual(World.Fresh);
	CheckReadsBackEqual(FOtherPlayerInfo());
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Bytes, size_t Size)
{
	FWorld& World = *GWorld;
	UQVPlayerDataManager& PD = *World.PlayerData;
	UServerMgr& Server = *World.Server;
	PD.GetGameData() = World.Fresh;
	PD.RankingListData_Map.Empty();
	UClientDataManager& Client = *World.Client;
	Client.SetOtherPlayerInfo_Data(FOtherPlayerInfo());
	// The event boards the runs may touch (ids up to MaxEventID): a few with boards of a few cells,
	// the rest empty.
	for (int32 EventID = 1; EventID <= MaxEventID; ++EventID)
	{
		FEventInfo_Detail Board;
		Board.EventID = EventID;
		Board.EventProgress.SetNum(EventID <= 3 ? EventID * 3 : 0);
		Client.SetEventInfo_Detail(Board);
	}

	FuzzedDataProvider Data(Bytes, Size);
	for (int32 Steps = 0; Steps < 8 && Data.remaining_bytes() > 0; ++Steps)
	{
		const EHandler Handler = EHandler(Data.ConsumeIntegralInRange<uint8>(0, uint8(EHandler::Count) - 1));
		const int32 Errors = Data.ConsumeBool() ? 0 : Data.ConsumeIntegral<int32>();
		TSharedPtr<FJsonObject> Payload;
		if (Data.ConsumeBool())
		{
			FJsonSerializer::DeserializeObject(FString(Data.ConsumeRandomLengthString(512).c_str()), Payload);
		}
		else
		{
			Payload = MakeShared<FJsonObject>();
			for (const TCHAR* Key : KeysOf(Handler))
			{
				if (Data.ConsumeBool())
				{
					Payload->SetField(Key, ConsumeValue(Data, 2));
				}
			}
		}
		const ERankContent Content = ERankContent(Data.ConsumeIntegralInRange<uint8>(0, 6));
		// The values the request carried: an id (an artifact, box, product or event; small ones hit
		// the sample content), a count or index, and a flag.
		const int32 ID = Data.ConsumeBool() ? Data.ConsumeIntegralInRange<int32>(-1, 8) : Data.ConsumeIntegral<int32>();
		const int32 Value = Data.ConsumeBool() ? Data.ConsumeIntegralInRange<int32>(-1, 10) : Data.ConsumeIntegral<int32>();
		const bool bFlag = Data.ConsumeBool();

		int32 Calls = 0;
		FServerResponseDelegate Callback;
		Callback.BindLambda([&Calls](int32, const TSharedPtr<FJsonObject>&) { ++Calls; });
		bool bCallsBack = true;
		switch (Handler)
		{
		case EHandler::RankingList: Server.resp_RankingList(Errors, Payload, Callback, Content); break;
		case EHandler::RewardConfirm: Server.resp_Ranking_Reward_Confirm(Errors, Payload, Callback, Content); break;
		case EHandler::MyRanks: Server.resp_MyRankingList(Errors, Payload, Callback); break;
		case EHandler::OtherPlayer:
			Server.resp_GetOtherPlayerInfo(Errors, Payload, Callback, TEXT("Rival"));
			bCallsBack = false;
			break;
		case EHandler::Summon: Server.resp_Summon(Errors, Payload, Callback); break;
		case EHandler::SummonBonusItem: Server.resp_SummonGetBonusItem(Errors, Payload, Callback); break;
		case EHandler::MailList: Server.resp_GetMailList(Errors, Payload, Callback, FDateTime(2024, 5, 1)); break;
		case EHandler::RecvMail: Server.resp_Recv_Mail(Errors, Payload, Callback); break;
		case EHandler::LevelUpArtifact: Server.resp_LevelUpArtifact(Errors, Payload, Callback); break;
		case EHandler::LevelUpAllArtifact: Server.resp_LevelUpAllArtifact(Errors, Payload, Callback); break;
		case EHandler::SellArtifact: Server.resp_SellArtifact(Errors, Payload, Callback, ID); break;
		case EHandler::MergeTreasure: Server.resp_MergeTreasure(Errors, Payload, Callback); break;
		case EHandler::PurchaseProduct: Server.resp_PurchaseProduct(Errors, Payload, Callback, ID, Value); break;
		case EHandler::TakeAllADProduct: Server.resp_TakeAll_ADProduct(Errors, Payload, Callback); break;
		case EHandler::OpenRewardBox: Server.resp_OpenRewardBox(Errors, Payload, Callback, ID, Value); break;
		case EHandler::Coupon: Server.resp_Register_Coupon(Errors, Payload, Callback); break;
		case EHandler::EventDetail: Server.resp_GetEventInfoDetail(Errors, Payload, Callback, EventIDOf(ID)); break;
		case EHandler::OpenEventBox:
			Server.resp_Open_EventBox(Errors, Payload, Callback, EventIDOf(ID), Value, Data.ConsumeIntegral<int32>(), bFlag);
			break;
		case EHandler::CheatResetDay: Server.resp_CheatResetDay(Errors, Payload, Callback, EDateKind(Data.ConsumeIntegralInRange<uint8>(0, 5))); break;
		default: break;
		}
		Check(bCallsBack ? Calls == 1 : Calls == 0);
		const FOtherPlayerInfo& Other = Client.GetOtherPlayerInfo_Data();
		for (const TArray<int32>* Set : {&Other.EquipInfo_.ActiveSkillSlot1_, &Other.EquipInfo_.ActiveSkillSlot2_})
		{
			Check(Set->Num() >= FEquipInfo::ActiveSkillSlotNum && (*Set)[FEquipInfo::BasicAttackSlotIndex] == 11);
		}
	}
	if (!(PD.GetGameData() == World.Fresh))
	{
		CheckReadsBackEqual(PD.GetGameData());
	}
	if (!(Client.GetOtherPlayerInfo_Data() == FOtherPlayerInfo()))
	{
		CheckReadsBackEqual(Client.GetOtherPlayerInfo_Data());
	}
	for (int32 EventID = -1; EventID <= MaxEventID; ++EventID)
	{
		if (const FEventInfo_Detail* Board = Client.GetEventInfo_DetailPtr(EventID))
		{
			Check(EventID >= 1 && Board->EventID == EventID);
			CheckReadsBackEqual(*Board);
		}
	}
	return 0;
}
