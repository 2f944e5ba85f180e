// Fuzzes the server's answers that reach the view records' controllers, through the real answer
// handlers on a fresh sample player: the first byte picks the answer, the rest is its JSON.
//   0..6  a summon of a family (weapon, class, accessory, glove, belt, soul, artifact): resp_Summon,
//         then what the summon screen does with the answer (resp_Reset, resp_SetBonusMoney,
//         resp_MakeSummonEquip, the cards read until the first null, the bonus records)
//   7     a treasure merge: resp_MergeTreasure, then the controller takes the answer
//   8     a ranking list of a board (the second byte picks it): resp_RankingList, then the ranking
//         controller's list of that board as its page reads it
//   9     the mail list: resp_GetMailList, then the mail controller's rebuild
//   10    a mail taken: resp_Recv_Mail on a list the mail list answer left, then the rebuild
//   11    a product bought (the third byte picks it): resp_PurchaseProduct, then the product's
//         buy count, state and price as the store reads them
//   12    the other player's profile: resp_GetOtherPlayerInfo, then the profile record's lists
//   13    a dungeon leave (resp_DungeonLeave) into the reward collector and its content result
//   14    a dungeon sweep (resp_ReqDungeonSweep, the count from the third byte) into the same
//         The collector then holds only known items with amounts above 0, and its records are whole.
// Every record handed out is one of a catalogue, no count is negative, and the player's counts
// stay at 0 or more. Later families add their answers as further cases of the same switch.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGame.h"
#include "Ashenwarden/Manager/ClientDataSetup.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Server/ServerServices.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/UI/Controller/ClientDataControllers.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonAccessory.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonArtifact.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonBelt.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonClass.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonGlove.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonSoul.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonWeapon.h"
#include "Ashenwarden/UI/Controller/Ctrl_Mail.h"
#include "Ashenwarden/UI/Controller/Ctrl_Product.h"
#include "Ashenwarden/UI/Controller/Ctrl_Ranking.h"
#include "Ashenwarden/UI/Controller/Ctrl_Treasure.h"
#include "Ashenwarden/UI/Controller/Data_ObjItem.h"
#include "Ashenwarden/UI/Controller/Data_OtherPlayerInfo.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Runtime/TimerManager.h"

namespace
{
	using AwFuzz::Check;

	constexpr ESummonItemKind Families[] = {ESummonItemKind::Weapon, ESummonItemKind::Class, ESummonItemKind::Accessory, ESummonItemKind::Glove,
		ESummonItemKind::Belt, ESummonItemKind::Soul, ESummonItemKind::Artifact};

	UCtrl_Def_Summon* SummonController(UClientDataManager& C, ESummonItemKind Kind)
	{
		switch (Kind)
		{
		case ESummonItemKind::Weapon: return C.CtrlSummonWeapon.Get();
		case ESummonItemKind::Class: return C.CtrlSummonArmor.Get();
		case ESummonItemKind::Accessory: return C.CtrlSummonAccessory.Get();
		case ESummonItemKind::Glove: return C.CtrlSummonGlove.Get();
		case ESummonItemKind::Belt: return C.CtrlSummonBelt.Get();
		case ESummonItemKind::Soul: return C.CtrlSummonSoul.Get();
		case ESummonItemKind::Artifact: return C.CtrlSummonArtifact.Get();
		default: return nullptr;
		}
	}

	// The summon screen: on the answer it refills the summon controller of the family it sent,
	// in the order the screen calls it, and reads the cards and bonus records.
	class FSummonScreen : public IQVUIServices
	{
	public:
		UClientDataManager* Client = nullptr;
		ESummonItemKind Kind = ESummonItemKind::Weapon;
		int32 Pieces = 0;
		int32 Answers = 0;

		void OpenPopupMessage(const FText&, int32) override {}
		void OpenNet_MessageBox(EMessageBoxType, const FText&, const FSimpleDelegate&, const FSimpleDelegate&) override {}
		bool SummonEquip_RespSummon2(const TMap<int32, int64>& BonusMoney, const TArray<int32>&, const TArray<int32>&, const TMap<int32, int32>& Results) override
		{
			++Answers;
			UCtrl_Def_Summon* Summon = Client ? SummonController(*Client, Kind) : nullptr;
			Check(Summon != nullptr);
			Summon->TakeAnswer(BonusMoney, Results, Pieces);
			int32 Cards = 0;
			while (UData_EquipBase* Card = Summon->GetDataEquip(Cards))
			{
				Check(Card->GetID() != 0);
				Check(Card->GetSummonCount() >= 0);
				Check(Card->GetCount() >= 0);
				(void)Card->GetFTextName();
				Check(++Cards <= 100000);
			}
			for (UData_ObjItem* Bonus : Summon->GetBonusMoney())
			{
				Check(Bonus != nullptr);
				Check(Bonus->GetCount64() >= 0);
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

	struct FWorld : AwTest::FClientManagers
	{
		FSummonScreen Screen;
		FFuzzServer ServerServices;
		FGameData Fresh;
	};

	FWorld* GWorld = nullptr;

	void CheckRecord(const FGameData& Record)
	{
		for (const auto& Held : Record.PlayerInfo_.Money.MoneyKindCount_)
		{
			Check(Held.Value.getSign() >= 0);
		}
		for (const auto& Item : Record.InventoryItemInfo_)
		{
			Check(Item.Value.ItemCount >= 0);
		}
	}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	AwFuzz::QuietOnGameContent();
	GWorld = new FWorld();
	FWorld& World = *GWorld;
	TQVServices<IQVUIServices>::Install(&World.Screen);
	TQVServices<IQVServerServices>::Install(&World.ServerServices);
	TQVServices<IQVClientDataUI>::Install(&FClientDataControllers::Get());
	World.Start(true);
	World.PlayerData = UQVPlayerDataManager::Get();
	Check(World.PlayerData && World.Client);
	// The shop's products are made before any login, the rest once the first battle level starts.
	World.Client->CreateUIController_Pre();
	World.Client->InitUIData();
	World.Screen.Client = World.Client;
	Check(World.Client->CtrlSummonWeapon && World.Client->Ctrl_Treasure && World.Client->CtrlBuyGame && World.Client->CtrlRanking && World.Client->CtrlMail);
	World.Fresh = World.PlayerData->GetGameData();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Bytes, size_t Size)
{
	if (Size < 3)
	{
		return 0;
	}
	FWorld& World = *GWorld;
	UQVPlayerDataManager& PD = *World.PlayerData;
	PD.GetGameData() = World.Fresh;

	const uint8 Answer = Bytes[0] % 15;
	static constexpr int32 Results[] = {0, 0, 0, 1005, 1};
	const int32 Result = Results[Bytes[1] % std::size(Results)];
	TSharedPtr<FJsonObject> Payload;
	FJsonSerializer::DeserializeObject(FString(std::string(reinterpret_cast<const char*>(Bytes + 3), Size - 3)), Payload);

	int32 Calls = 0;
	FServerResponseDelegate Callback;
	Callback.BindLambda([&Calls](int32, const TSharedPtr<FJsonObject>&) { ++Calls; });
	if (Answer < std::size(Families))
	{
		// The pieces the screen asked for: small summons, the 300-piece collection and beyond.
		static constexpr int32 Pieces[] = {1, 10, 30, 90, 299, 300, 301, 0, -5};
		World.Screen.Kind = Families[Answer];
		World.Screen.Pieces = Pieces[Bytes[2] % std::size(Pieces)];
		if (Payload && Bytes[2] & 0x80)
		{
			// Most answers name their kind; one that does not is handled as well.
			Payload->SetNumberField(TEXT("kind"), int32(World.Screen.Kind));
		}
		World.Server->resp_Summon(Result, Payload, Callback);
	}
	else if (Answer >= 13)
	{
		UCtrl_ActionReward* Collector = World.Client->CtrlActionReward.Get();
		Check(Collector != nullptr);
		Collector->Opened.Reset();
		if (Answer == 13)
		{
			World.Server->resp_DungeonLeave(Result, Payload, Callback);
		}
		else
		{
			static constexpr int32 Counts[] = {1, 3, 10, 0, -1};
			World.Server->resp_ReqDungeonSweep(Result, Payload, Callback, Counts[Bytes[2] % std::size(Counts)]);
		}
		// A content result lists the answer's entries as they came, an unknown id or a count of 0
		// among them: the popup shows what the server paid.
		// The collector after a clearing show is empty; refilled, its records are whole.
		for (const FItemCount& Item : Collector->GetRewardItems())
		{
			Check(Item.Count > QVUnitCount(int64(0)));
		}
		Collector->Reset(ERewardActionType::Single);
		if (!Collector->Opened.IsEmpty())
		{
			Collector->AddItem(Collector->Opened.Last().Items);
		}
		Collector->Calc_RewardItems_Organize();
		const TArray<TObjectPtr<UData_Reward>> Records = Collector->GetRewards();
		Check(Records.Num() == Collector->GetRewardItems().Num());
		for (const TObjectPtr<UData_Reward>& Record : Records)
		{
			Check(Record.Get() != nullptr);
			Check(Record->GetItems().Num() == 1);
		}
		Collector->CloseContentResult();
		Collector->Reset(ERewardActionType::All);
	}
	else if (Answer == 7)
	{
		UCtrl_Treasure* Treasures = World.Client->Ctrl_Treasure.Get();
		Treasures->Merge_AutoRegister();
		World.Server->resp_MergeTreasure(Result, Payload, Callback);
		Treasures->TakeMergeAnswer(Result == 0);
		(void)Treasures->Merge_GetFullGroups();
	}
	else if (Answer == 8)
	{
		static constexpr ERankContent Boards[] = {ERankContent::PVP_Weekly, ERankContent::PVP_Season, ERankContent::WORLD_BOSS,
			ERankContent::BATTLE_POWER, ERankContent::STAGE_STORY, ERankContent::None};
		const ERankContent Board = Boards[Bytes[2] % std::size(Boards)];
		World.Server->resp_RankingList(Result, Payload, Callback, Board);
		for (UData_Ranking* Rank : World.Client->CtrlRanking->GetRankingList(Board))
		{
			Check(Rank != nullptr);
			(void)Rank->GetRaking_Text();
			(void)Rank->GetScore_Text(ENumberViewType::Unit);
		}
	}
	else if (Answer == 9 || Answer == 10)
	{
		if (Answer == 10)
		{
			// A list to take from first, as the mail page has it when a take is answered.
			World.Server->resp_GetMailList(0, Payload, FServerResponseDelegate(), FDateTime(2024, 5, 1));
			World.Server->resp_Recv_Mail(Result, Payload, Callback);
		}
		else
		{
			World.Server->resp_GetMailList(Result, Payload, Callback, FDateTime(2024, 5, 1));
		}
		UCtrl_Mail* Mail = World.Client->CtrlMail.Get();
		Mail->Make_MailDatas();
		for (const TObjectPtr<UData_Mail>& Record : Mail->MailData_List)
		{
			Check(Record != nullptr);
			for (const FItemCount& Item : Record->GetMailInfo().Item_List_)
			{
				Check(Item.Count.ToInt64Saturated() >= 0);
			}
		}
	}
	else if (Answer == 11)
	{
		const TArray<UData_Product*> Products = World.Client->CtrlBuyGame->GetAll();
		Check(!Products.IsEmpty());
		UData_Product* Product = Products[Bytes[2] % Products.Num()];
		Check(Product != nullptr);
		World.Server->resp_PurchaseProduct(Result, Payload, Callback, Product->GetItemID(), 1);
		Check(Product->GetBuyCount() >= 0);
		(void)Product->GetBuyState();
		(void)Product->GetPriceCost_Text();
	}
	else
	{
		World.Server->resp_GetOtherPlayerInfo(Result, Payload, Callback, TEXT("1RankUser"));
		if (UData_OtherPlayerInfo* Other = World.Client->Cache_OtherPlayerInfo.Get())
		{
			for (const auto& Item : Other->Data_ItemList)
			{
				Check(Item.Value != nullptr);
			}
			for (const auto& Skill : Other->Data_SkillList)
			{
				Check(Skill.Value != nullptr);
			}
		}
	}
	// The profile answer has no caller callback: it opens the profile popup itself.
	Check(Calls == (Answer == 12 ? 0 : 1));
	CheckRecord(PD.GetGameData());
	// Now and then the end of a frame: records the handlers dropped (a profile's old records, cut
	// mail records) are freed, as the game frees them.
	static uint32 Runs = 0;
	if (++Runs % 256 == 0)
	{
		FObjectSystem::CollectGarbage();
	}
	return 0;
}
