// Dungeon enter (2700), sweep (2720) and leave (2710), and the opponent record of the
// player-versus-player and advancement stages.
//
// What the server reports is applied to the client record whether or not a reward controller is
// there to show it; only the popups depend on the controller. A result popup that cannot open
// runs its follow-up at once, so a content never stops waiting for a popup. The caller's delegate
// is called for every delivered answer, with NotApplied when the answer could not be applied.
#include <cstdlib>
#include <limits>
#include <string>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVActionRewardServices.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVConvertUtil.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ProxyServer.h"
#include "Ashenwarden/Server/QVSDataConvert.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/AdvancementPlayersTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Json/JsonObject.h"

namespace
{
	// The result handed to the caller when a delivered answer could not be applied (no stage row,
	// a kind that cannot be swept, no advancement step): never 0, and no server code. A caller left
	// uncalled there would keep the lock it set for the answer, and its screen would wait for good.
	constexpr int32 NotApplied = -1;

	FString StringField(const FJsonObject& Object, const TCHAR* Key)
	{
		FString Text;
		Object.TryGetStringField(Key, Text);
		return Text;
	}

	int32 Int32Field(const FJsonObject& Object, const TCHAR* Key)
	{
		double Number = 0.0;
		return Object.TryGetNumberField(Key, Number) ? FMath::TruncToInt(Number) : 0;
	}

	// "item id:held amount": the money or item the content changed. The amount is read whole (a
	// held amount beyond 32 bits survives); a text of fewer than two parts changes nothing.
	void ApplyLeftMoney(UQVPlayerDataManager& PlayerData, const FJsonObject& Answer, const FString& Reason)
	{
		FString Text;
		if (!Answer.TryGetStringField(TEXT("left_money"), Text))
		{
			return;
		}
		const TArray<FString> Parts = UQVSDataConvert::GetStringArrayByString(Text, TEXT(":"));
		if (Parts.Num() < 2)
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Dungeon answer: \"left_money\" without an item and an amount is ignored"));
			return;
		}
		PlayerData.Item_SetCount(UQVSDataConvert::ReadInt32(Parts[0].GetStd()), UQVSDataConvert::ReadAmount(Parts[1].GetStd()), Reason);
	}

	// Plain decimal digits, at least one.
	bool IsDigits(const std::string& Text)
	{
		return !Text.empty() && Text.find_first_not_of("0123456789") == std::string::npos;
	}

	// Grants the reward list "id:count,..." in order and adds each entry to the collection; an
	// unknown item id is refused by the grant itself. Every entry must be an id and a count in plain
	// digits; one entry that is not makes the whole list grant nothing (with a warning), so a
	// garbled answer never pays half.
	void GrantRewards(UQVPlayerDataManager& PlayerData, IQVActionReward* Reward, const FString& Text, const FString& Reason)
	{
		if (Reward)
		{
			Reward->Reset(ERewardActionType::All);
		}
		const UTableManager* Tables = UTableManager::_Instance.Get();
		TArray<TPair<int32, QVUnitCount>> Grants;
		for (const FString& Entry : UQVSDataConvert::GetStringArrayByString(Text, TEXT(",")))
		{
			if (Entry.IsEmpty())
			{
				// A trailing or doubled separator holds no entry.
				continue;
			}
			const TArray<FString> Parts = UQVSDataConvert::GetStringArrayByString(Entry, TEXT(":"));
			const bool bWellFormed = Parts.Num() == 2 && IsDigits(Parts[0].GetStd()) && Parts[0].Len() <= 10 && IsDigits(Parts[1].GetStd());
			const int64 ID = bWellFormed ? UQVSDataConvert::ReadInt64(Parts[0].GetStd()) : 0;
			const QVUnitCount Count = bWellFormed ? UQVSDataConvert::ReadAmount(Parts[1].GetStd()) : QVUnitCount();
			if (!bWellFormed || ID > std::numeric_limits<int32>::max())
			{
				UE_LOG(LogAshenwarden, Warning, TEXT("Reward list \"%s\": entry \"%s\" is no item id and count; nothing is granted"),
					*Text, *Entry);
				return;
			}
			Grants.Add(TPair<int32, QVUnitCount>(int32(ID), Count));
		}
		for (const TPair<int32, QVUnitCount>& Grant : Grants)
		{
			if (!PlayerData.Item_AddCount(Grant.Key, Grant.Value, Reason) && Tables && !Tables->ItemTable_Find(Grant.Key))
			{
				UE_LOG(LogAshenwarden, Warning, TEXT("Reward list \"%s\": item %d is not in the item table"), *Text, Grant.Key);
			}
			if (Reward)
			{
				Reward->AddItem(Grant.Key, Grant.Value);
			}
		}
	}

	// The stage-type index of the stage's battle kind, as the battle stage knows it.
	int32 StageTypeIndex(int32 StageID)
	{
		return UQVConvertUtil::Convert_BattleKind_To_StageTypeIndex(GetBattleStageServices().GetBattleKind(StageID));
	}

	// The content a leave answer's "type" names (the stage-type index); None for any other number.
	ERewardKind DungeonKindOf(int32 Type)
	{
		return Type >= int32(ERewardKind::RaidStage) && Type <= int32(ERewardKind::AwakenStage) ? static_cast<ERewardKind>(Type) : ERewardKind::None;
	}

	// Back to the story stage the player last played.
	void ReturnToStory()
	{
		const FGameData* Record = UClientDataManager::GetGameData();
		GetBattleStageServices().SetStage(Record ? Record->ContentInfo_.LastPlayStageID : 0, false);
	}

	FSimpleDelegate MakeReturn() { return FSimpleDelegate::CreateLambda([] { ReturnToStory(); }); }

	// Repeats the content when its automatic mode may go on, else returns to the story stage.
	FSimpleDelegate MakeAutoNext(bool (UQVPlayerDataManager::*CanAutoNext)() const, EBattleKind Mode)
	{
		return FSimpleDelegate::CreateLambda(
			[CanAutoNext, Mode]
			{
				const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
				if (!PlayerData || !(PlayerData->*CanAutoNext)())
				{
					ReturnToStory();
					return;
				}
				GetBattleStageServices().SetContentAutoNext(Mode);
			});
	}

	FSimpleDelegate MakeOccupationNext(int32 StageID)
	{
		return FSimpleDelegate::CreateLambda(
			[StageID]
			{
				const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
				if (!PlayerData || !PlayerData->IsAutoOccupation())
				{
					GetBattleStageServices().SetStage(StageID, true);
					return;
				}
				GetBattleStageServices().SetContentAutoNext(EBattleKind::OccupationWar);
			});
	}

	// Shows the content result with the collected rewards; without a controller the follow-up runs
	// at once.
	void ShowResult(IQVActionReward* Reward, bool bVictory, ERewardKind Kind, const FSimpleDelegate& FollowUp, bool bUp = false)
	{
		if (!Reward)
		{
			UE_LOG(LogAshenwarden, Log, TEXT("Content result %d: no reward controller, the follow-up runs at once"), int32(Kind));
			FollowUp.ExecuteIfBound();
			return;
		}
		if (bUp)
		{
			Reward->Result_ContentUp(bVictory, Kind, FollowUp, FSimpleDelegate());
		}
		else
		{
			Reward->Result_Content(bVictory, Kind, FollowUp, FSimpleDelegate());
		}
	}

	void RaiseGrade(int32& Stored, int32 Reached) { Stored = FMath::Max(Stored, Reached); }
	void RaiseScore(FBigInteger& Stored, const FBigInteger& Reached)
	{
		if (Stored < Reached)
		{
			Stored = Reached;
		}
	}

	// The parts of a comma list, empty parts dropped.
	TArray<FString> Parts(const FJsonObject& Object, const TCHAR* Key)
	{
		return UQVSDataConvert::GetStringArrayByString(StringField(Object, Key), TEXT(","));
	}
	// Decimal text as the platform's conversions read it: what does not parse reads 0.
	double ReadDouble(const FString& Text) { return std::strtod(Text.GetStd().c_str(), nullptr); }
	float ReadFloat(const FString& Text) { return std::strtof(Text.GetStd().c_str(), nullptr); }
	int64 ReadInt64(const FString& Text) { return UQVSDataConvert::ReadInt64(Text.GetStd()); }
}

// ---------------------------------------------------------------------------------------------
// Enter (2700)

bool UServerMgr::send_DungeonEnter(int32 StageID, int32 SkillEquipIndex, int32 SkillAddAbilityIndex, int32 AdvancementAddAbilityIndex,
	const FServerResponseDelegate& Callback)
{
	const FString Setting = FString::Printf(TEXT("%d,%d,%d"), SkillEquipIndex, SkillAddAbilityIndex, AdvancementAddAbilityIndex);
	const int32 Type = StageTypeIndex(StageID);
	return SendRequest(EServerAction::DungeonEnter,
		[&](FServerJsonWriter& Writer)
		{
			Writer.WriteValue(TEXT("type"), Type);
			Writer.WriteValue(TEXT("id"), StageID);
			Writer.WriteValue(TEXT("content_setting"), Setting);
		},
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_ReqDungeonEnter), Callback);
}

void UServerMgr::resp_ReqDungeonEnter(int32 Result, const TSharedPtr<FJsonObject>& Answer, FServerResponseDelegate Callback)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (Result != 0 || !Answer || !PlayerData)
	{
		Callback.ExecuteIfBound(Result != 0 || !Answer ? Result : NotApplied, Answer);
		return;
	}
	const int32 StageID = Int32Field(*Answer, TEXT("id"));
	ApplyLeftMoney(*PlayerData, *Answer, TEXT("dungeon_enter"));
	IQVBattleStageServices& Stages = GetBattleStageServices();
	Stages.SetStage(StageID, true);
	switch (Stages.GetBattleKind(StageID))
	{
	case EBattleKind::Advancement:
	{
		FOpponentPlayer Opponent;
		if (!BuildAdvancementOpponent(PlayerData->Advancement_GetLevel(), Opponent))
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Dungeon enter %d: no advancement step after level %d"), StageID,
				PlayerData->Advancement_GetLevel());
			Callback.ExecuteIfBound(NotApplied, Answer);
			return;
		}
		PlayerData->ResetOpponentPlayer(Opponent);
		break;
	}
	case EBattleKind::Pvp:
	{
		FOpponentPlayer Opponent;
		GetOpponentPlayer(Opponent, Answer);
		PlayerData->ResetOpponentPlayer(Opponent);
		break;
	}
	default:
		break;
	}
	Callback.ExecuteIfBound(Result, Answer);
}

// ---------------------------------------------------------------------------------------------
// Sweep (2720)

void UServerMgr::send_DungeonSweep(int32 StageID, int32 Count, const FServerResponseDelegate& Callback)
{
	const int32 Type = StageTypeIndex(StageID);
	SendRequest(EServerAction::DungeonSweep,
		[&](FServerJsonWriter& Writer)
		{
			Writer.WriteValue(TEXT("type"), Type);
			Writer.WriteValue(TEXT("id"), StageID);
			Writer.WriteValue(TEXT("count"), Count);
		},
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_ReqDungeonSweep, Count), Callback);
}

void UServerMgr::resp_ReqDungeonSweep(int32 Result, const TSharedPtr<FJsonObject>& Answer, FServerResponseDelegate Callback, int32 Count)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	FGameData* Record = UClientDataManager::GetGameData();
	if (Result != 0 || !Answer || !PlayerData || !Record)
	{
		Callback.ExecuteIfBound(Result != 0 || !Answer ? Result : NotApplied, Answer);
		return;
	}
	const int32 StageID = Int32Field(*Answer, TEXT("id"));
	UTableManager* Tables = UTableManager::_Instance.Get();
	const FStageRow* Row = Tables && StageID != 0 ? Tables->StageTable_FindOrAdd(StageID) : nullptr;
	if (!Row)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Dungeon sweep: stage %d has no row"), StageID);
		Callback.ExecuteIfBound(NotApplied, Answer);
		return;
	}
	struct FSweepKind
	{
		const TCHAR* Content;
		EAssignmentKind Assignment;
		const TCHAR* Reason;
		ERewardKind Kind;
		const int32* Grade;
	};
	FContentInfo& Content = Record->ContentInfo_;
	FSweepKind Sweep;
	switch (Row->StageType)
	{
	case EBattleKind::RaidStage:
		Sweep = {TEXT("raid_stage"), EAssignmentKind::Daily_Raid_Dungeon, TEXT("raid_dungeon_reward"), ERewardKind::RaidStage, nullptr};
		break;
	case EBattleKind::DefenceStage:
		Sweep = {TEXT("defence"), EAssignmentKind::Daily_Defense_Dungeon, TEXT("defense_dungeon_reward"), ERewardKind::DefenceStage,
			&Content.DefenceDungeonInfo.ClearGrade};
		break;
	case EBattleKind::GoldStage:
		Sweep = {TEXT("gold"), EAssignmentKind::Daily_Gold_Dungeon, TEXT("gold_dungeon_reward"), ERewardKind::GoldStage,
			&Content.GoldDungeonInfo.ClearGrade};
		break;
	case EBattleKind::WorldBoss:
		Sweep = {TEXT("world_boss"), EAssignmentKind::Daily_WorldBoss_Dungeon, TEXT("world_boss_reward"), ERewardKind::WorldBoss,
			&Content.DragonRaidInfo.ClearGrade};
		break;
	case EBattleKind::AwakenStage:
		Sweep = {TEXT("awaken_Dungeon"), EAssignmentKind::Daily_Awaken_Dungeon, TEXT("awaken_dungeon_reward"), ERewardKind::AwakenStage,
			&Content.AwakenStageInfo.ClearGrade};
		break;
	default:
		UE_LOG(LogAshenwarden, Warning, TEXT("Dungeon sweep: stage %d is of a kind that cannot be swept"), StageID);
		Callback.ExecuteIfBound(NotApplied, Answer);
		return;
	}
	// The grade shown is the one held before the sweep.
	const int32 Grade = Sweep.Grade ? *Sweep.Grade : 0;
	PlayerData->Assignment_AddCount(Sweep.Assignment, Count);
	if (Sweep.Kind == ERewardKind::RaidStage)
	{
		PlayerData->GuideQuest_AddComplete(EGuideQuestKind::Raid_PlayTo, Count, 0);
	}
	IQVActionReward* Reward = FindActionReward();
	// Granted without a reward controller too: the server has paid the sweep, and skipping the
	// grant would leave the client's record short of the server's.
	GrantRewards(*PlayerData, Reward, StringField(*Answer, TEXT("rewards")), Sweep.Reason);
	if (Reward)
	{
		Reward->SetGrade(Grade);
		Reward->Result_ContentUp(true, Sweep.Kind, MakeReturn(), FSimpleDelegate());
	}
	ApplyLeftMoney(*PlayerData, *Answer, Sweep.Content);
	Callback.ExecuteIfBound(Result, Answer);
}

// ---------------------------------------------------------------------------------------------
// Leave (2710)

void UServerMgr::send_DungeonLeave(int32 StageID, int32 Victory, const FBigInteger& TotalDamage, const FServerResponseDelegate& Callback)
{
	const int32 Type = StageTypeIndex(StageID);
	const FString Damage = TotalDamage.ToStringAbs();
	SendRequest(EServerAction::DungeonLeave,
		[&](FServerJsonWriter& Writer)
		{
			Writer.WriteValue(TEXT("type"), Type);
			Writer.WriteValue(TEXT("id"), StageID);
			Writer.WriteValue(TEXT("total_damage"), Damage);
			Writer.WriteValue(TEXT("victory"), Victory);
		},
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_DungeonLeave), Callback);
}

void UServerMgr::resp_DungeonLeave(int32 Result, const TSharedPtr<FJsonObject>& Answer, FServerResponseDelegate Callback)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	FGameData* Record = UClientDataManager::GetGameData();
	if (Result != 0 || !Answer || !PlayerData || !Record)
	{
		Callback.ExecuteIfBound(Result != 0 || !Answer ? Result : NotApplied, Answer);
		return;
	}
	const ERewardKind Kind = DungeonKindOf(Int32Field(*Answer, TEXT("type")));
	const bool bVictory = Int32Field(*Answer, TEXT("victory")) == 1;
	const int32 StageID = Int32Field(*Answer, TEXT("id"));
	const FBigInteger TotalDamage(StringField(*Answer, TEXT("total_damage")));
	const int32 ClearLevel = Int32Field(*Answer, TEXT("clear_level"));
	const FString Rewards = StringField(*Answer, TEXT("rewards"));
	ApplyLeftMoney(*PlayerData, *Answer, TEXT("dungeon_leave"));

	FContentInfo& Content = Record->ContentInfo_;
	IQVActionReward* Reward = FindActionReward();
	auto Grant = [&](const TCHAR* Reason, int32 Grade)
	{
		GrantRewards(*PlayerData, Reward, Rewards, Reason);
		if (Reward)
		{
			Reward->SetGrade(Grade);
		}
	};
	// A defeat gains nothing: the collection starts empty whatever an earlier reward popup left in it.
	auto Defeat = [&](ERewardKind Kind, bool /*bResetFirst*/)
	{
		if (Reward)
		{
			Reward->Reset(ERewardActionType::All);
		}
		ShowResult(Reward, false, Kind, MakeReturn());
	};

	switch (Kind)
	{
	case ERewardKind::RaidStage:
		PlayerData->GuideQuest_AddComplete(EGuideQuestKind::Raid_PlayTo, 1, 0);
		if (!bVictory)
		{
			Defeat(ERewardKind::RaidStage, false);
			break;
		}
		Grant(TEXT("raid_reward"), 0);
		ShowResult(Reward, true, ERewardKind::RaidStage, MakeAutoNext(&UQVPlayerDataManager::Subjugation_CanAutoNext, EBattleKind::RaidStage));
		PlayerData->Assignment_AddCount(EAssignmentKind::Daily_Raid_Dungeon, 1);
		break;
	case ERewardKind::DefenceStage:
		PlayerData->GuideQuest_AddComplete(EGuideQuestKind::Defence_PlayTo, 1, 0);
		if (!bVictory)
		{
			Defeat(ERewardKind::DefenceStage, false);
			break;
		}
		PlayerData->Assignment_AddCount(EAssignmentKind::Daily_Defense_Dungeon, 1);
		// The defence grade is the last run's, not the best one.
		Content.DefenceDungeonInfo.ClearGrade = ClearLevel;
		Grant(TEXT("raid_reward"), 0);
		ShowResult(Reward, true, ERewardKind::DefenceStage, MakeReturn());
		GetBattleStageServices().KillAllMonsters();
		break;
	case ERewardKind::GoldStage:
		PlayerData->GuideQuest_AddComplete(EGuideQuestKind::Gold_PlayTo, 1, 0);
		if (!bVictory)
		{
			Defeat(ERewardKind::GoldStage, true);
			break;
		}
		PlayerData->Assignment_AddCount(EAssignmentKind::Daily_Gold_Dungeon, 1);
		RaiseGrade(Content.GoldDungeonInfo.ClearGrade, ClearLevel);
		RaiseScore(Content.GoldDungeonInfo.BestScore, TotalDamage);
		Grant(TEXT("gold_dungeon_reward"), ClearLevel);
		ShowResult(Reward, true, ERewardKind::GoldStage, MakeReturn());
		PlayerData->LimitedTimeProduct_CheckAfterEnable(ELimitedTimeProductKind::GoldStage, ClearLevel);
		break;
	case ERewardKind::WorldBoss:
		PlayerData->GuideQuest_AddComplete(EGuideQuestKind::WorldBoss_PlayTo, 1, 0);
		if (!bVictory)
		{
			Defeat(ERewardKind::WorldBoss, true);
			break;
		}
		PlayerData->Assignment_AddCount(EAssignmentKind::Daily_WorldBoss_Dungeon, 1);
		RaiseScore(Content.DragonRaidInfo.BestScore, TotalDamage);
		RaiseGrade(Content.DragonRaidInfo.ClearGrade, ClearLevel);
		Grant(TEXT("dragon_raid_reward"), ClearLevel);
		ShowResult(Reward, true, ERewardKind::WorldBoss, MakeReturn());
		PlayerData->LimitedTimeProduct_CheckAfterEnable(ELimitedTimeProductKind::WorldBoss, ClearLevel);
		break;
	case ERewardKind::Pvp: // The victory flag is not looked at: a duel ends in the victory-style result.
		PlayerData->Assignment_AddCount(EAssignmentKind::Daily_PVP_Dungeon, 1);
		// Mends lost data: a won duel's answer carries the practice rank the server moved to, and the
		// game kept its old rank until the next login.
		if (Answer->HasField(TEXT("clear_level")))
		{
			Content.PVPRank2 = ClearLevel;
		}
		Grant(TEXT("pvp"), 0);
		ShowResult(Reward, true, ERewardKind::Pvp, MakeAutoNext(&UQVPlayerDataManager::Pvp_CanAutoNext, EBattleKind::Pvp));
		break;
	case ERewardKind::Advancement:
		if (!bVictory)
		{
			Defeat(ERewardKind::Advancement, false);
			break;
		}
		PlayerData->Save_CombatPowerCach();
		PlayerData->Advancement_SetLevel(ClearLevel);
		PlayerData->SetCharacterStats();
		GetUIServices().OpenBattlePowerMessage();
		Grant(TEXT("advancement"), ClearLevel);
		ShowResult(Reward, true, ERewardKind::Advancement,
			MakeAutoNext(&UQVPlayerDataManager::Advancement_CanAutoNext, EBattleKind::Advancement));
		PlayerData->LimitedTimeProduct_CheckAfterEnable(ELimitedTimeProductKind::Advancement, ClearLevel);
		break;
	case ERewardKind::OccupationWar:
		if (!bVictory)
		{
			// The switch is off whether or not a HUD shows it; the HUD's box shows it off too.
			PlayerData->SetAutoOccupation(false);
			GetUIServices().SetAutoOccupation(false);
			Defeat(ERewardKind::OccupationWar, false);
			break;
		}
		PlayerData->SomethingToSay_Add(ESpeechState::OccupationSuccess);
		Content.OpenOfflineStageID = StageID;
		Content.LastPlayStageID = StageID;
		Content.OccupationStageID = StageID;
		PlayerData->OnOccupationStageChanged.Broadcast();
		GetBattleStageServices().RefreshOfflineStage();
		Grant(TEXT("raid_reward"), 0);
		ShowResult(Reward, true, ERewardKind::OccupationWar, MakeOccupationNext(StageID));
		break;
	case ERewardKind::AwakenStage:
		PlayerData->GuideQuest_AddComplete(EGuideQuestKind::AwakenStage_PalyTo, 1, 0);
		if (!bVictory)
		{
			Defeat(ERewardKind::AwakenStage, false);
			break;
		}
		PlayerData->Assignment_AddCount(EAssignmentKind::Daily_Awaken_Dungeon, 1);
		RaiseGrade(Content.AwakenStageInfo.ClearGrade, ClearLevel);
		Grant(TEXT("awaken_stage_reward"), 0);
		ShowResult(Reward, true, ERewardKind::AwakenStage, MakeAutoNext(&UQVPlayerDataManager::Awaken_CanAutoNext, EBattleKind::AwakenStage));
		break;
	default: // Treasure (type 0) and the other kinds: only the money.
		break;
	}
	Callback.ExecuteIfBound(Result, Answer);
}

// ---------------------------------------------------------------------------------------------
// The opponent record

void UServerMgr::GetOpponentPlayer(FOpponentPlayer& Player, const TSharedPtr<FJsonObject>& Answer)
{
	TSharedPtr<FJsonObject> Found;
	if (!Answer || !Answer->TryGetObjectField(TEXT("opponent_player"), Found) || !Found)
	{
		return;
	}
	const FJsonObject& Opponent = *Found;
	Player.SoulIDs.SetNum(4);
	Player.PlayerName = StringField(Opponent, TEXT("player_name"));
	double Number = 0.0;
	if (Opponent.TryGetNumberField(TEXT("level"), Number))
	{
		Player.Level = FMath::TruncToInt64(Number);
	}
	Player.WeaponID = Int32Field(Opponent, TEXT("weapon_id"));
	Player.ArmorID = Int32Field(Opponent, TEXT("armor_id"));
	Player.PetID = Int32Field(Opponent, TEXT("pet_id"));
	Player.AwakenLevel = Int32Field(Opponent, TEXT("awaken_level"));
	// The record has four soul slots: ids beyond the fourth are dropped.
	const TArray<int32> Souls = UQVSDataConvert::GetIntArrayByString(StringField(Opponent, TEXT("soul_ids")), TEXT(","));
	for (int32 i = 0; i < Souls.Num() && i < 4; ++i)
	{
		Player.SoulIDs[i] = Souls[i];
	}

	// A list shorter than its length ends the reading.
	const TArray<FString> Stats = Parts(Opponent, TEXT("stats"));
	if (Stats.Num() < 7)
	{
		return;
	}
	Player.HP = FBigInteger(Stats[0]);
	Player.MP = UQVSDataConvert::ReadInt32(Stats[1].GetStd());
	Player.HP_Regen = double(ReadFloat(Stats[2]));
	Player.MP_Regen = double(ReadFloat(Stats[3]));
	Player.AttackPower = FBigInteger(Stats[4]);
	Player.MagicPower = FBigInteger(Stats[5]);
	Player.AttackSpeed = ReadFloat(Stats[6]);

	const TArray<FString> Stats2 = Parts(Opponent, TEXT("stats2"));
	if (Stats2.Num() < 6)
	{
		return;
	}
	Player.CriticalChance = ReadDouble(Stats2[0]);
	Player.CriticalDamage = ReadDouble(Stats2[1]);
	Player.FatalChance = ReadDouble(Stats2[2]);
	Player.FatalDamage = ReadDouble(Stats2[3]);
	Player.Accuracy = ReadInt64(Stats2[4]);
	Player.Dodge = ReadInt64(Stats2[5]);

	const TArray<FString> Stats3 = Parts(Opponent, TEXT("stats3"));
	if (Stats3.Num() < 4)
	{
		return;
	}
	Player.Armor = ReadInt64(Stats3[0]);
	Player.MagicResist = ReadInt64(Stats3[1]);
	Player.MinDamage = ReadDouble(Stats3[2]);
	Player.MaxDamage = ReadDouble(Stats3[3]);

	const TArray<FString> Stats4 = Parts(Opponent, TEXT("stats4"));
	if (Stats4.Num() < 7)
	{
		return;
	}
	Player.PenetrationArmor = ReadInt64(Stats4[1]);
	Player.PenetrationMagicResist = ReadInt64(Stats4[2]);
	Player.PenetrationDamage = ReadDouble(Stats4[3]);
	Player.MagicPenetrationDamage = ReadDouble(Stats4[4]);
	Player.SuperCriticalChance = ReadDouble(Stats4[5]);
	Player.SuperCriticalDamage = ReadDouble(Stats4[6]);

	Player.Skills.Reset();
	for (const FString& Entry : Parts(Opponent, TEXT("skills")))
	{
		const TArray<int32> Fields = UQVSDataConvert::GetIntArrayByString(Entry, TEXT(":"));
		if (Fields.Num() < 4)
		{
			continue;
		}
		FSkillInfo Skill;
		Skill.ID = Fields[0];
		Skill.AwakenLevel = Fields[1];
		Skill.Level = Fields[2];
		Skill.Count = 0;
		Skill.bToggleOn = Fields[3] != 0;
		Player.Skills.Add(Skill);
	}
}

bool UServerMgr::BuildAdvancementOpponent(int32 Level, FOpponentPlayer& OutPlayer)
{
	OutPlayer = FOpponentPlayer();
	UTableManager* Tables = UTableManager::_Instance.Get();
	const FAdvancementPlayerRow* Row = Tables ? Tables->AdvancementPlayer_GetStep(FMath::SaturatingAdd<int32>(Level, 1)) : nullptr;
	if (!Row)
	{
		return false;
	}
	const FStageRow* Stage = Row->StageID > 0 && Row->StageID <= int64(std::numeric_limits<int32>::max()) ? Tables->StageTable_FindOrAdd(int32(Row->StageID)) : nullptr;
	if (!Stage)
	{
		return false;
	}
	OutPlayer.PlayerName = Row->PlayerName;
	OutPlayer.Level = Row->Level;
	OutPlayer.WeaponID = Row->WeaponID;
	OutPlayer.ArmorID = Row->ArmorID;
	OutPlayer.PetID = Row->PetID;
	OutPlayer.SoulIDs = {Row->SoulID01, Row->SoulID02, Row->SoulID03, Row->SoulID04};
	OutPlayer.MP = Row->MP;
	OutPlayer.HP_Regen = double(Row->HP_Regen);
	OutPlayer.MP_Regen = double(Row->MP_Regen);
	OutPlayer.AttackPower = Row->AttackPower;
	OutPlayer.MagicPower = Row->MagicPower;
	OutPlayer.AttackSpeed = Row->AttackSpeed;
	OutPlayer.CriticalChance = double(Row->CriticalChance);
	OutPlayer.CriticalDamage = double(Row->CriticalDamage);
	OutPlayer.FatalChance = double(Row->FatalChance);
	OutPlayer.FatalDamage = double(Row->FatalDamage);
	OutPlayer.Accuracy = Row->Accuracy;
	OutPlayer.Dodge = Row->Dodge;
	OutPlayer.Armor = Row->Armor;
	OutPlayer.MagicResist = Row->MagicResist;
	OutPlayer.MinDamage = double(Row->MinDamage);
	OutPlayer.MaxDamage = double(Row->MaxDamage);
	// The opponent's health comes from its stage, not from its own row.
	OutPlayer.HP = Stage->HP * 100.0;
	for (const FSkillInfoRow& SkillRow : Row->Skills)
	{
		FSkillInfo Skill;
		Skill.ID = SkillRow.ID;
		Skill.Level = SkillRow.Level;
		Skill.AwakenLevel = SkillRow.AwakenLevel;
		Skill.Count = SkillRow.Count;
		Skill.bToggleOn = true;
		OutPlayer.Skills.Add(Skill);
	}
	return true;
}
