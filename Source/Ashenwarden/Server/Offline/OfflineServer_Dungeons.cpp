// The offline server's dungeons: enter, leave and sweep, and the practice opponent.
#include <charconv>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVConvertUtil.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/Offline/OfflineDamageReach.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Server/QVSDataConvert.h"
#include "Ashenwarden/Table/AdvancementsInfoTable.h"
#include "Ashenwarden/Table/GoldStageInfosTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/Table/TestOpponentPlayersTable.h"
#include "Ashenwarden/Table/WorldBossStageInfosTable.h"

namespace
{
	enum EStageTypeIndex : int32
	{
		Story = 0,
		Raid = 1,
		Defence = 2,
		Gold = 3,
		WorldBoss = 4,
		Pvp = 5,
		Advancement = 6,
		Occupation = 7,
		Awaken = 8,
	};
	constexpr int32 PvpStageID = 300000;
	// The most sweeps one request may ask for.
	constexpr int64 MaxSweepCount = 10000;

	bool IsDigits(const FString& Text)
	{
		const std::string_view View = Text.View();
		if (View.empty() || View.size() > 400)
		{
			return false;
		}
		for (const char C : View)
		{
			if (C < '0' || C > '9')
			{
				return false;
			}
		}
		return true;
	}

	FString RewardList(const TArray<FInventoryItemInfo>& Items)
	{
		FString Text;
		for (const FInventoryItemInfo& Item : Items)
		{
			Text += FString::Printf(TEXT("%d:%lld,"), Item.ItemID, static_cast<long long>(Item.ItemCount));
		}
		if (Text.Len() >= 2)
		{
			Text.RemoveAt(Text.Len() - 1);
		}
		return Text;
	}

	void Grant(UQVPlayerDataManager& Manager, const TArray<FInventoryItemInfo>& Items, const TCHAR* Reason)
	{
		for (const FInventoryItemInfo& Item : Items)
		{
			Manager.Item_AddCount(Item.ItemID, QVUnitCount(Item.ItemCount), Reason);
		}
	}

	// The row reached by a run's damage: the first whose threshold is above it; a run that reaches
	// the last row's is given the last row (the best run earns the most).
	template <typename TRow, typename TThreshold>
	const TRow* RowForDamage(const TArray<const TRow*>& Rows, const FBigInteger& Damage, TThreshold Threshold)
	{
		for (const TRow* Row : Rows)
		{
			if (Row && Threshold(*Row) > Damage)
			{
				return Row;
			}
		}
		return Rows.IsEmpty() ? nullptr : Rows.Last();
	}

	// A gold rank's threshold is its TargetHp, the run's accumulated damage at which the rank is
	// passed: the same rule the gold mode shows its phases by, so the rank the player saw is the one
	// paid.
	const FBigInteger& GoldThreshold(const FGoldStageInfoRow& Row) { return Row.TargetHp; }
	const FBigInteger& WorldBossThreshold(const FWorldBossStageInfoRow& Row) { return Row.AccHp; }
}

bool FOfflineServer::TakeTicket(EMoneyKind Kind, const TCHAR* Reason, FOfflineAnswerWriter& Writer, int32& Code)
{
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	if (!Manager || !Manager->Money_Spend_IfPossible(Kind, QVUnitCount(int64(1)), Reason))
	{
		Code = EOfflineResult::TicketShort;
		return false;
	}
	const UTableManager* Tables = UTableManager::_Instance.Get();
	Writer.WriteValue(TEXT("left_money"), FString::Printf(TEXT("%d:%d"), Tables ? Tables->MoneyTable_GetItemID(Kind) : 0,
		int32(State.Record.PlayerInfo_.Money.GetMoney(Kind).ToInt64Saturated())));
	return true;
}

void FOfflineServer::WriteOpponentPlayer(const FTestOpponentPlayerRow& Row, FOfflineAnswerWriter& Writer)
{
	Writer.WriteObjectStart(TEXT("opponent_player"));
	Writer.WriteValue(TEXT("player_name"), Row.PlayerName);
	Writer.WriteValue(TEXT("level"), Row.Level);
	Writer.WriteValue(TEXT("weapon_id"), Row.WeaponID);
	Writer.WriteValue(TEXT("armor_id"), Row.ArmorID);
	Writer.WriteValue(TEXT("pet_id"), Row.PetID);
	Writer.WriteValue(TEXT("soul_ids"), FString::Printf(TEXT("%d,%d,%d,%d"), Row.SoulID01, Row.SoulID02, Row.SoulID03, Row.SoulID04));
	Writer.WriteValue(TEXT("stats"), FString::Printf(TEXT("%s,%lld,%0.2f,%0.2f,%s,%s,%0.2f"), *Row.HP.ToString(), static_cast<long long>(Row.MP),
		double(Row.HP_Regen), double(Row.MP_Regen), *Row.AttackPower.ToString(), *Row.MagicPower.ToString(), double(Row.AttackSpeed)));
	Writer.WriteValue(TEXT("stats2"), FString::Printf(TEXT("%0.2f,%0.2f,%0.2f,%0.2f,%lld,%lld"), double(Row.CriticalChance), double(Row.CriticalDamage),
		double(Row.FatalChance), double(Row.FatalDamage), static_cast<long long>(Row.Accuracy), static_cast<long long>(Row.Dodge)));
	Writer.WriteValue(TEXT("stats3"), FString::Printf(TEXT("%lld,%lld,%0.2f,%0.2f"), static_cast<long long>(Row.Armor),
		static_cast<long long>(Row.MagicResist), double(0.8f), double(1.2f)));
	// The reader's seven parts: combat power (not used), the two penetrations, the two penetration
	// damages, the two super-critical values. A practice opponent has none of them.
	Writer.WriteValue(TEXT("stats4"), FString::Printf(TEXT("0,%lld,%lld,%0.2f,%0.2f,%0.2f,%0.2f"), 0LL, 0LL, 0.0, 0.0, 0.0, 0.0));
	FString Skills;
	for (const FSkillInfoRow& Skill : Row.Skills)
	{
		// id:awaken:level:flag, as the reader takes them.
		Skills += FString::Printf(TEXT("%d:%d:%d:%d,"), Skill.ID, Skill.AwakenLevel, Skill.Level, 1);
	}
	if (Skills.Len() >= 2)
	{
		Skills.RemoveAt(Skills.Len() - 1);
	}
	Writer.WriteValue(TEXT("skills"), Skills);
	Writer.WriteObjectEnd();
}

void FOfflineServer::Update_DungeonEnter(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	UTableManager* Tables = UTableManager::_Instance.Get();
	FOfflineRequestFields Fields(Request);
	int64 Type = 0;
	int64 Id = 0;
	if (!IsDatabaseUsable() || !Manager || !Tables || State.SessionID.IsEmpty() || !Fields.Int(TEXT("type"), Type) || Type < Story ||
		Type > Awaken || !Fields.Int(TEXT("id"), Id) || Id < 0 || Id > INT32_MAX)
	{
		Code = EOfflineResult::Refused;
		return;
	}
	// The stage must exist and be of the content the request names.
	const FStageRow* StageRow = Tables->StageTable_FindOrAdd(int32(Id));
	if (!StageRow || UQVConvertUtil::Convert_BattleKind_To_StageTypeIndex(StageRow->StageType) != Type)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: dungeon enter refused: stage %lld is no stage of type %lld"),
			static_cast<long long>(Id), static_cast<long long>(Type));
		Code = EOfflineResult::Refused;
		return;
	}
	FString SettingText;
	const bool bSetting = Fields.Text(TEXT("content_setting"), SettingText);
	if (Fields.Malformed())
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: dungeon enter refused: its field %s is of a kind the game never sends"), Fields.Malformed());
		Code = EOfflineResult::Refused;
		return;
	}
	if (bSetting)
	{
		int32 Parts[3] = {0, 0, 0};
		int32 N = 0;
		for (const FString& Part : UQVSDataConvert::GetStringArrayByString(SettingText, TEXT(",")))
		{
			int64 Value = 0;
			const std::string_view View = Part.View();
			const auto [Ptr, Error] = std::from_chars(View.data(), View.data() + View.size(), Value);
			if (N >= 3 || Error != std::errc() || Ptr != View.data() + View.size() || Value < 0 || Value > 100)
			{
				Code = EOfflineResult::Refused;
				return;
			}
			Parts[N++] = int32(Value);
		}
		// The setting replaces the one the record keeps for the content; a content without one gets
		// none here (the game keeps its settings in its own record).
		if (Manager->FindContentSetting(int32(Type)))
		{
			FContentSetting Setting;
			Setting.SkillEquipIndex = Parts[0];
			Setting.SkillAddAbilityIndex = Parts[1];
			Setting.AdvancementAddAbilityIndex = Parts[2];
			Manager->SetContentSetting(int32(Type), Setting);
		}
	}
	EMoneyKind Ticket = EMoneyKind::None;
	if (Type == Pvp)
	{
		const FTestOpponentPlayerRow* Opponent = Tables ? Tables->TestOpponentPlayer_GetNextRank(State.Record.ContentInfo_.PVPRank2) : nullptr;
		if (!Opponent)
		{
			// No practice opponent for this rank: the enter ends here with result 0, writing nothing
			// more, taking no ticket and opening no run.
			return;
		}
		WriteOpponentPlayer(*Opponent, Writer);
		Ticket = EMoneyKind::TICKET_PVP;
	}
	else if (Type == WorldBoss)
	{
		Ticket = EMoneyKind::TICKET_DRAGON_RAID;
	}
	else if (Type == Gold)
	{
		Ticket = EMoneyKind::TICKET_GOLD_DUNGEON;
	}
	Writer.WriteValue(TEXT("id"), int32(Id));
	if (Ticket != EMoneyKind::None)
	{
		TakeTicket(Ticket, TEXT(""), Writer, Code);
	}
	// The run is open until its leave (a later enter replaces it: the earlier run was given up).
	State.OpenDungeonType = int32(Type);
	State.OpenDungeonID = int32(Id);
}

namespace
{
	// The rewards of one dungeon leave by the kind of its run, once the leave matched its enter and
	// the ticket was taken: each step grants on the server's record and writes its answer keys, or
	// refuses (false) with nothing granted.
	struct FDungeonLeave
	{
		UQVPlayerDataManager& Manager;
		UTableManager& Tables;
		FContentInfo& C;
		FOfflineAnswerWriter& Writer;
		int64 Id = 0;
		bool bWon = false;

		// A stage the tables do not know is refused (and so its rewards).
		const FStageRow* StageRow(int32 StageID) const { return Tables.StageTable_FindOrAdd(StageID); }

		bool Raid()
		{
			if (bWon)
			{
				Manager.Assignment_AddCount(EAssignmentKind::Daily_Raid_Dungeon, 1);
				const FStageRow* Row = StageRow(int32(Id));
				C.LastVictoryRaidStageID = int32(Id);
				Grant(Manager, Row->Clear_RewardItems, TEXT("raid_reward"));
				Writer.WriteValue(TEXT("rewards"), RewardList(Row->Clear_RewardItems));
			}
			return true;
		}

		bool Defence()
		{
			if (bWon)
			{
				Manager.Assignment_AddCount(EAssignmentKind::Daily_Defense_Dungeon, 1);
				if (const TArray<FStageRow*>* List = Tables.StageTable_GetList_ByStageType(EBattleKind::DefenceStage))
				{
					const int64 StageID = Id;
					const int32 Index = List->IndexOfByPredicate([StageID](const FStageRow* Row) { return Row && Row->ID == StageID; });
					if (Index != INDEX_NONE)
					{
						C.DefenceDungeonInfo.ClearGrade = Index + 1;
						Writer.WriteValue(TEXT("clear_level"), Index + 1);
					}
				}
				const FStageRow* Row = StageRow(int32(Id));
				Grant(Manager, Row->Clear_RewardItems, TEXT("raid_reward"));
				Writer.WriteValue(TEXT("rewards"), RewardList(Row->Clear_RewardItems));
			}
			return true;
		}

		// An awaken stage won raises the ladder's clear grade to the stage's step (800001 is step 1),
		// never lowers it; the client's next run of the repeat climbs from there.
		bool Awaken()
		{
			if (bWon)
			{
				C.AwakenStageInfo.ClearGrade = FMath::Max(C.AwakenStageInfo.ClearGrade, int32(Id - UQVPlayerDataManager::AwakenStageBase));
				Writer.WriteValue(TEXT("clear_level"), C.AwakenStageInfo.ClearGrade);
			}
			return true;
		}

		// The gold dungeon and the world boss pay by the run's damage, held to what the account's own
		// hero and souls can deal in the stage's time limit (OfflineDamageReach.h), worked out from the
		// server's record at the leave.
		// Mends paying whatever damage a leave claims: a claim above the reach is refused, pays nothing.
		bool DamageRun(int64 Type, const FString& SentDamage)
		{
			const FString DamageText = SentDamage.IsEmpty() ? FString(TEXT("0")) : SentDamage;
			if (!IsDigits(DamageText))
			{
				return false;
			}
			const FBigInteger Damage(DamageText);
			const FOfflineDamageReach Reach = FOfflineDamageReach::OfStage(Manager, Tables, int32(Id), int32(Type));
			const FString Figures = FString::Printf(TEXT("a %s run claims %s damage; the hero can deal %s (%s a hit, %.0f hits of %.1f weights, criticals x%.2f, margin x%.1f)"),
				Type == Gold ? TEXT("gold dungeon") : TEXT("world boss"), *Damage.ToString(), *Reach.Damage.ToString(), *FBigInteger(Reach.PerHit).ToString(), Reach.Hits,
				Reach.WeightedHits, Reach.CriticalFactor, FOfflineDamageReach::Margin);
			if (!Reach.Holds(Damage))
			{
				UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: dungeon leave refused: %s"), *Figures);
				return false;
			}
			UE_LOG(LogAshenwarden, Display, TEXT("Offline server: %s"), *Figures);
			Manager.GuideQuest_AddComplete(Type == Gold ? EGuideQuestKind::Gold_PlayTo : EGuideQuestKind::WorldBoss_PlayTo, 1, 0);
			if (Type == Gold)
			{
				GoldRun(Damage);
			}
			else
			{
				WorldBossRun(Damage);
			}
			return true;
		}

		void GoldRun(const FBigInteger& Damage)
		{
			Manager.Assignment_AddCount(EAssignmentKind::Daily_Gold_Dungeon, 1);
			const FGoldStageInfoRow* Row = RowForDamage(Tables.GoldStageInfo_GetList(), Damage, &GoldThreshold);
			Writer.WriteValue(TEXT("total_damage"), Damage.ToString());
			const int32 Level = Row ? Row->ID : 0;
			const FBigInteger Reward = Row ? Row->RewardGold : FBigInteger();
			C.GoldDungeonInfo.ClearGrade = FMath::Max(C.GoldDungeonInfo.ClearGrade, Level);
			if (Damage > C.GoldDungeonInfo.BestScore)
			{
				C.GoldDungeonInfo.BestScore = Damage;
			}
			const int32 GoldItem = Tables.MoneyTable_GetItemID(EMoneyKind::GOLD);
			Manager.Item_AddCount(GoldItem, QVUnitCount(Reward), TEXT("raid_reward"));
			Writer.WriteValue(TEXT("rewards"), FString::Printf(TEXT("%d:%s"), GoldItem, *Reward.ToString()));
			Writer.WriteValue(TEXT("clear_level"), Level);
		}

		void WorldBossRun(const FBigInteger& Damage)
		{
			Manager.Assignment_AddCount(EAssignmentKind::Daily_WorldBoss_Dungeon, 1);
			const FWorldBossStageInfoRow* Row = RowForDamage(Tables.WorldBossStageInfo_GetList(), Damage, &WorldBossThreshold);
			// Mends lost data: the game raises its best score by the answer's damage, and without it the
			// game kept 0 while the record kept the run's damage.
			Writer.WriteValue(TEXT("total_damage"), Damage.ToString());
			const TArray<FInventoryItemInfo> Items = Row ? Row->RewardItems : TArray<FInventoryItemInfo>();
			Grant(Manager, Items, TEXT("dragon_raid_reward"));
			Writer.WriteValue(TEXT("rewards"), RewardList(Items));
			const int32 Level = Row ? Row->ID : 0;
			Writer.WriteValue(TEXT("clear_level"), Level);
			C.DragonRaidInfo.ClearGrade = FMath::Max(C.DragonRaidInfo.ClearGrade, Level);
			if (Damage > C.DragonRaidInfo.BestScore)
			{
				C.DragonRaidInfo.BestScore = Damage;
			}
		}

		bool Pvp()
		{
			const FStageRow* Row = StageRow(PvpStageID);
			if (!Row)
			{
				return false;
			}
			Manager.Assignment_AddCount(EAssignmentKind::Daily_PVP_Dungeon, 1);
			if (bWon)
			{
				if (const FTestOpponentPlayerRow* Opponent = Tables.TestOpponentPlayer_GetNextRank(C.PVPRank2))
				{
					C.PVPRank2 = FMath::Max(Opponent->ID - 1, 1);
					Writer.WriteValue(TEXT("clear_level"), C.PVPRank2);
				}
			}
			const TArray<FInventoryItemInfo>& Items = bWon ? Row->Clear_RewardItems : Row->Defeat_RewardItems;
			Grant(Manager, Items, TEXT("pvp"));
			Writer.WriteValue(TEXT("rewards"), RewardList(Items));
			return true;
		}

		bool Advancement()
		{
			if (bWon)
			{
				const int32 Level = Manager.Advancement_AdLevel(1);
				const FAdvancementInfoRow* Row = Tables.AdvancementsInfo_Find(Level);
				const TArray<FInventoryItemInfo> Items = Row ? Row->RewardItems : TArray<FInventoryItemInfo>();
				Grant(Manager, Items, TEXT("advancement"));
				Writer.WriteValue(TEXT("rewards"), RewardList(Items));
				Writer.WriteValue(TEXT("clear_level"), Level);
			}
			return true;
		}

		// A treasure stage won is the last one won, whatever the one before it (the game keeps it so).
		// Mends lost data: the record never kept it, and each login gave the game back none.
		bool Treasure()
		{
			const FStageRow* Row = bWon ? StageRow(int32(Id)) : nullptr;
			if (Row && Row->StageType == EBattleKind::Treasure)
			{
				C.LastVictoryTreasureGrade = int32(Id);
			}
			return true;
		}

		bool Occupation()
		{
			if (bWon)
			{
				const FStageRow* Row = StageRow(int32(Id));
				if (!Row)
				{
					return false;
				}
				C.LastPlayStageID = int32(Id);
				C.OccupationStageID = int32(Id);
				C.OpenOfflineStageID = int32(Id);
				Grant(Manager, Row->Clear_RewardItems, TEXT("occupation_war"));
				Writer.WriteValue(TEXT("rewards"), RewardList(Row->Clear_RewardItems));
				Writer.WriteValue(TEXT("clear_level"), int32(Id));
			}
			return true;
		}
	};
}

void FOfflineServer::Update_DungeonLeave(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	UTableManager* Tables = UTableManager::_Instance.Get();
	FOfflineRequestFields Fields(Request);
	int64 Type = 0, Id = 0, Victory = 0;
	if (!IsDatabaseUsable() || !Manager || !Tables || State.SessionID.IsEmpty() || !Fields.Int(TEXT("type"), Type) || Type < Story ||
		Type > Awaken || !Fields.Int(TEXT("id"), Id) || Id < 0 || Id > INT32_MAX)
	{
		Code = EOfflineResult::Refused;
		return;
	}
	// Mends a "victory" or "total_damage" of another kind read as absent (an object paid as a claim of 0).
	Fields.Int(TEXT("victory"), Victory);
	FString SentDamage;
	Fields.Text(TEXT("total_damage"), SentDamage);
	if (Fields.Malformed())
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: dungeon leave refused: its field %s is of a kind the game never sends"), Fields.Malformed());
		Code = EOfflineResult::Refused;
		return;
	}
	const bool bWon = Victory == 1;
	FContentInfo& C = State.Record.ContentInfo_;
	// A leave closes the run its enter opened, once. The story road has no enter: the leave of a
	// story stage (the end of a run there) grants nothing, and the occupation war on the road is
	// taken for the stage reached or the next one.
	const int64 Ordinal = StoryStageOrdinal(*Tables, int32(Id));
	const int64 Reached = FMath::Max(StoryStageOrdinal(*Tables, C.LastPlayStageID), StoryStageOrdinal(*Tables, C.OccupationStageID));
	const bool bRoadLeave = Ordinal >= 0 && (Type == Story || (Type == Occupation && Ordinal <= FMath::Max<int64>(Reached, 0) + 1));
	if (Type == Occupation && Ordinal >= 0 && !bRoadLeave)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: dungeon leave refused: story stage %lld is not reached"), static_cast<long long>(Id));
		Code = EOfflineResult::Refused;
		return;
	}
	if (!bRoadLeave && (State.OpenDungeonType != Type || State.OpenDungeonID != Id))
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: dungeon leave refused: stage %lld of type %lld was not entered"),
			static_cast<long long>(Id), static_cast<long long>(Type));
		Code = EOfflineResult::Refused;
		return;
	}
	State.OpenDungeonType = -1;
	State.OpenDungeonID = 0;
	FDungeonLeave Leave{*Manager, *Tables, C, Writer, Id, bWon};

	// The ticket comes first, so that a missing ticket grants nothing. An awaken stage won takes its
	// ticket too, as its enter button promises: without it the repeat never ran out of tickets.
	if (bWon && Type == Awaken)
	{
		if (!Leave.StageRow(int32(Id)) || Id <= UQVPlayerDataManager::AwakenStageBase)
		{
			Code = EOfflineResult::Refused;
			return;
		}
		if (!TakeTicket(EMoneyKind::TICKET_AWAKEN_DUNGEON, TEXT("leave_awaken"), Writer, Code))
		{
			return;
		}
	}
	if (bWon && (Type == Raid || Type == Defence))
	{
		if (!Leave.StageRow(int32(Id)))
		{
			Code = EOfflineResult::Refused;
			return;
		}
		if (!TakeTicket(Type == Raid ? EMoneyKind::TICKET_RAID_DUNGEON : EMoneyKind::TICKET_DEFENSE_DUNGEON,
				Type == Raid ? TEXT("raid_defense") : TEXT("leave_defense"), Writer, Code))
		{
			return;
		}
	}
	// The guide quest counts a run of the kind at its leave, won or lost, as the client counts it at the answer.
	switch (Type)
	{
	case Raid: Manager->GuideQuest_AddComplete(EGuideQuestKind::Raid_PlayTo, 1, 0); break;
	case Defence: Manager->GuideQuest_AddComplete(EGuideQuestKind::Defence_PlayTo, 1, 0); break;
	default: break;
	}
	bool bGranted = true;
	switch (Type)
	{
	case Raid: bGranted = Leave.Raid(); break;
	case Defence: bGranted = Leave.Defence(); break;
	case Gold:
	case WorldBoss: bGranted = Leave.DamageRun(Type, SentDamage); break;
	case Pvp: bGranted = Leave.Pvp(); break;
	case Advancement: bGranted = Leave.Advancement(); break;
	case Occupation: bGranted = Leave.Occupation(); break;
	case Awaken: bGranted = Leave.Awaken(); break;
	case Story: bGranted = Leave.Treasure(); break;
	default: break;
	}
	if (!bGranted)
	{
		Code = EOfflineResult::Refused;
		return;
	}
	Writer.WriteValue(TEXT("type"), int32(Type));
	Writer.WriteValue(TEXT("id"), int32(Id));
	Writer.WriteValue(TEXT("victory"), int32(Victory));
}

void FOfflineServer::Update_DungeonSweep(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	UTableManager* Tables = UTableManager::_Instance.Get();
	FOfflineRequestFields Fields(Request);
	int64 Type = 0, Id = 0;
	if (!IsDatabaseUsable() || !Manager || !Tables || State.SessionID.IsEmpty() || !Fields.Int(TEXT("type"), Type) || Type < Story ||
		Type > Awaken || !Fields.Int(TEXT("id"), Id) || Id < 0 || Id > INT32_MAX)
	{
		Code = EOfflineResult::Refused;
		return;
	}
	// Mends a wrong result: a sweep of many runs took one ticket and paid once, while the game paid and counted every run.
	// The number of sweeps: one when the request names none. Each takes a ticket, so the count
	// can never pass the tickets held; the cap only keeps the reward sums small.
	int64 Count = 1;
	if (Request.HasField(TEXT("count")) && (!Fields.Int(TEXT("count"), Count) || Count < 1 || Count > MaxSweepCount))
	{
		Code = EOfflineResult::Refused;
		return;
	}
	FContentInfo& C = State.Record.ContentInfo_;
	EMoneyKind Ticket = EMoneyKind::None;
	EAssignmentKind Assignment = EAssignmentKind::None;
	TArray<FInventoryItemInfo> Items;
	FString Rewards;
	bool bRewards = false;
	const TCHAR* Reason = TEXT("");
	switch (Type)
	{
	case Raid:
		// Mends free rewards: a raid was swept without its ticket, even a stage never won.
		// A raid stage is swept once won, and pays what its won run pays.
		if (Id > C.LastVictoryRaidStageID)
		{
			Code = EOfflineResult::Refused;
			return;
		}
		Ticket = EMoneyKind::TICKET_RAID_DUNGEON;
		Assignment = EAssignmentKind::Daily_Raid_Dungeon;
		Reason = TEXT("raid_reward");
		if (const FStageRow* Row = Tables->StageTable_FindOrAdd(int32(Id)))
		{
			Items = Row->Clear_RewardItems;
			bRewards = true;
		}
		break;
	case Defence:
		Ticket = EMoneyKind::TICKET_DEFENSE_DUNGEON;
		Assignment = EAssignmentKind::Daily_Defense_Dungeon;
		Reason = TEXT("defense_reward");
		if (const FStageRow* Row = Tables->StageTable_FindOrAdd(int32(Id)))
		{
			Items = Row->Clear_RewardItems;
			bRewards = true;
		}
		break;
	case Gold:
		Ticket = EMoneyKind::TICKET_GOLD_DUNGEON;
		Assignment = EAssignmentKind::Daily_Gold_Dungeon;
		bRewards = true;
		break;
	case WorldBoss:
		Ticket = EMoneyKind::TICKET_DRAGON_RAID;
		Assignment = EAssignmentKind::Daily_WorldBoss_Dungeon;
		Reason = TEXT("dragon_raid_reward");
		if (const FWorldBossStageInfoRow* Row = Tables->WorldBossStageInfo_Find(C.DragonRaidInfo.ClearGrade))
		{
			Items = Row->RewardItems;
			bRewards = true;
		}
		break;
	case Awaken:
		// Mends a free sweep: an awaken stage was swept without its ticket.
		// Its runs pay at the stage; a sweep counts the day's runs.
		Ticket = EMoneyKind::TICKET_AWAKEN_DUNGEON;
		Assignment = EAssignmentKind::Daily_Awaken_Dungeon;
		break;
	default:
		break;
	}
	// Mends rewards without a ticket: a sweep whose ticket failed kept its rewards granted.
	// Every ticket is checked before anything is granted; "left_money" goes last, as before.
	if (Ticket != EMoneyKind::None && !Manager->Money_Spend_If(Ticket, QVUnitCount(Count)))
	{
		Code = EOfflineResult::TicketShort;
		return;
	}
	if (Assignment != EAssignmentKind::None)
	{
		Manager->Assignment_AddCount(Assignment, int32(Count));
	}
	if (Type == Raid)
	{
		Manager->GuideQuest_AddComplete(EGuideQuestKind::Raid_PlayTo, int32(Count), 0);
	}
	if (Type == Gold)
	{
		const FGoldStageInfoRow* Row = Tables->GoldStageInfo_Find(C.GoldDungeonInfo.ClearGrade);
		const FBigInteger Reward = (Row ? Row->RewardGold : FBigInteger()) * FBigInteger(Count);
		const int32 GoldItem = Tables->MoneyTable_GetItemID(EMoneyKind::GOLD);
		Manager->Item_AddCount(GoldItem, QVUnitCount(Reward), TEXT("gold_dungeon_reward"));
		Rewards = FString::Printf(TEXT("%d:%s"), GoldItem, *Reward.ToString());
	}
	else if (bRewards)
	{
		// Each sweep pays the row once.
		for (FInventoryItemInfo& Item : Items)
		{
			Item.ItemCount = Item.ItemCount > MAX_int64 / Count ? MAX_int64 : Item.ItemCount * Count;
		}
		Grant(*Manager, Items, Reason);
		Rewards = RewardList(Items);
	}
	if (bRewards)
	{
		Writer.WriteValue(TEXT("rewards"), Rewards);
	}
	Writer.WriteValue(TEXT("type"), int32(Type));
	Writer.WriteValue(TEXT("id"), int32(Id));
	if (Ticket != EMoneyKind::None)
	{
		if (!Manager->Money_Spend_IfPossible(Ticket, QVUnitCount(Count), TEXT("")))
		{
			Code = EOfflineResult::TicketShort;
			return;
		}
		Writer.WriteValue(TEXT("left_money"), FString::Printf(TEXT("%d:%d"), Tables->MoneyTable_GetItemID(Ticket),
			int32(State.Record.PlayerInfo_.Money.GetMoney(Ticket).ToInt64Saturated())));
	}
}
