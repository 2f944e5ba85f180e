// The offline server's side of the picture book and the ranking popups.
//
// Another player's profile (5030): only the made-up players of the ranking boards exist besides
// the player; each gets a profile of its own from its rank, the same on every ask, built from the
// first rows of the sample tables (a worn weapon, class and accessory, a soul, an artifact, a booty
// and two skills). A name that is on no board is answered NoSuchPlayer, which the client shows as a
// message.
//
// Booty registrations of an idle sync ("booty_reg"): each id is one level-up on the server's own
// record, paid from the held booties and, for the shortfall, sapphire; one that cannot be paid is
// skipped with a warning. Register-all ("booty_reg_all") raises every held booty that can be paid by
// one level, in the table's order. The answer's "booty_reg" object gives the client the server's
// levels, counts and sapphire, so a registration the server refused is undone on the client too.
// Exchanges ("booty_change_money" for listed booties, "booty_change_money_all" for every one) turn
// the held booties into growth stones and answer the server's growth stone total.
#include <string>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Server/QVSDataConvert.h"
#include "Ashenwarden/Table/ArtifactsInfoTable.h"
#include "Ashenwarden/Table/BootiesTable.h"
#include "Ashenwarden/Table/EquipmentInfoTables.h"
#include "Ashenwarden/Table/SoulsInfoTable.h"
#include "Ashenwarden/Table/PlayerSkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	template <typename TMapType>
	int32 FirstKeyOf(const TMapType& Map)
	{
		for (const auto& Pair : Map)
		{
			return Pair.Key;
		}
		return 0;
	}
}

void FOfflineServer::Update_GetOtherPlayerInfo(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	FString Nick;
	ReadText(Request, TEXT("target_player_nick"), Nick);
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FRankInfo* Found = nullptr;
	for (const auto& Board : State.RankingLists)
	{
		for (const FRankInfo& Row : Board.Value.RankList)
		{
			Found = Found ? Found : (!Nick.IsEmpty() && Row.NickName.Equals(Nick, ESearchCase::CaseSensitive) ? &Row : nullptr);
		}
	}
	if (!IsDatabaseUsable() || !Tables)
	{
		Code = EOfflineResult::Refused;
		return;
	}
	if (!Found)
	{
		// A message the player can close; the request queue goes on.
		UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: no player named '%s' to show"), *Nick);
		Code = EOfflineResult::NoSuchPlayer;
		return;
	}
	// Rank 1 is the strongest: levels fall with the rank.
	const int32 Strength = FMath::Clamp(101 - Found->Rank, 1, 100);
	Writer.WriteValue(TEXT("Level"), 50 + Strength * 2);
	Writer.WriteValue(TEXT("AdvancementLevel"), 1 + Strength / 20);
	Writer.WriteValue(TEXT("LastOccupationStage"), 100 + FMath::Clamp(Strength / 2, 1, 50));
	Writer.WriteValue(TEXT("LastVictoryRaidStageID"), 0);
	Writer.WriteValue(TEXT("DefenceDungeonMaxGrade"), Strength / 10);
	Writer.WriteValue(TEXT("GoldDungeonMaxGrade"), Strength / 10);
	Writer.WriteValue(TEXT("PVPScore"), Found->Score.ToInt32());
	Writer.WriteValue(TEXT("DragonRaidMaxGrade"), Strength / 25);
	Writer.WriteValue(TEXT("AwakenLevel"), Strength / 20);

	// ID:Count:AwakenLevel:Level for the worn equipment and the soul.
	auto Worn = [&Writer, Strength](const TCHAR* Key, int32 ID) {
		Writer.WriteValue(Key, ID == 0 ? FString() : FString::Printf(TEXT("%d:1:%d:%d"), ID, Strength / 20, Strength));
	};
	Worn(TEXT("Weapon"), FirstKeyOf(Tables->WeaponInfo_All()));
	Worn(TEXT("Armor"), FirstKeyOf(Tables->ArmorsInfo_All()));
	Worn(TEXT("Accessory"), FirstKeyOf(Tables->AccessoriesInfo_All()));
	Worn(TEXT("Belt"), 0);
	Worn(TEXT("Glove"), 0);
	Worn(TEXT("Soul1"), Tables->SoulInfo_All().Contains(2101) ? 2101 : 0);
	const int32 Artifact = FirstKeyOf(Tables->ArtifactInfo_All());
	Writer.WriteValue(TEXT("Artifact"), Artifact == 0 ? FString() : FString::Printf(TEXT("%d:1:%d"), Artifact, Strength / 10));
	const int32 Booty = FirstKeyOf(Tables->BootyInfo_All());
	Writer.WriteValue(TEXT("BootyInfo"), Booty == 0 ? FString() : FString::Printf(TEXT("%d:%d:%d"), Booty, Strength / 2, Strength * 10));
	Writer.WriteValue(TEXT("Rune"), FString());
	Writer.WriteValue(TEXT("Pet"), FString());
	// ID:AwakenLevel:Level:x; skill 11 and the first other battle skill.
	FString Skills = TEXT("11:1:1:0");
	for (const FPlayerSkillRow* Row : Tables->PlayerSkillTable_GetBattleSkillList())
	{
		if (Row && Row->SkillID != 11)
		{
			Skills += FString::Printf(TEXT(",%d:1:%d:0"), Row->SkillID, 1 + Strength / 10);
			break;
		}
	}
	Writer.WriteValue(TEXT("SkillList"), Skills);
}

bool FOfflineServer::Update_BootyRegs(const FJsonObject& Request, FOfflineAnswerWriter& Writer)
{
	if (IsNonScalarField(Request, TEXT("booty_change_money")) || IsNonScalarField(Request, TEXT("booty_reg")))
	{
		return false;
	}
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Manager || !Tables)
	{
		return true;
	}
	const auto HeldGrowthStones = [Manager]() {
		QVUnitCount Stones;
		Manager->Money_GetCount(Stones, EMoneyKind::GROWTH_STONE);
		return Stones.ToJsonString();
	};
	FString Text;
	if (ReadText(Request, TEXT("booty_change_money"), Text))
	{
		// Each listed booty the player holds turns into growth stones; the answer names the ones
		// that changed.
		FString Changed;
		for (const FString& Part : UQVSDataConvert::GetStringArrayByString(Text, TEXT(",")))
		{
			const int32 ID = FCString::Atoi(*Part);
			if (!Tables->BootyInfo_Find(ID) || !State.Record.BootyInfos_.Contains(ID))
			{
				UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: booty exchange of '%s' skipped: no such booty held"), *Part);
				continue;
			}
			if (!Manager->Booty_ChangeGrowthStone(ID).isZero())
			{
				Changed += FString::Printf(TEXT("%s%d"), Changed.IsEmpty() ? TEXT("") : TEXT(","), ID);
			}
		}
		Writer.WriteObjectStart(TEXT("booty_change_money"));
		Writer.WriteValue(TEXT("booty_ids"), Changed);
		Writer.WriteValue(TEXT("all_growth_stone"), HeldGrowthStones());
		Writer.WriteObjectEnd();
	}

	const bool bListed = ReadText(Request, TEXT("booty_reg"), Text);
	const bool bAll = Request.HasField(TEXT("booty_reg_all"));
	if (bListed || bAll)
	{
		FString Entries;
		const auto Add = [&Entries, this](int32 ID) {
			const FBootyInfo* Booty = State.Record.BootyInfos_.Find(ID);
			if (Booty)
			{
				Entries += FString::Printf(TEXT("%s%d:%d:%s"), Entries.IsEmpty() ? TEXT("") : TEXT(","), ID, Booty->Level, *Booty->Count.ToString());
			}
		};
		for (const FString& Part : bListed ? UQVSDataConvert::GetStringArrayByString(Text, TEXT(",")) : TArray<FString>())
		{
			const int32 ID = FCString::Atoi(*Part);
			if (!Tables->BootyInfo_Find(ID))
			{
				UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: booty registration of '%s' skipped: no such booty"), *Part);
				continue;
			}
			if (!Manager->Booty_LevelUp(ID, true))
			{
				UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: booty %d registration skipped: not enough booties and sapphire, or at the top level"), ID);
			}
			Add(ID);
		}
		if (bAll)
		{
			// Register all: one level for every booty of the table that the held booties and
			// sapphire can pay, in the table's order.
			for (const auto& Pair : Tables->BootyInfo_All())
			{
				if (State.Record.BootyInfos_.Contains(Pair.Key) && Manager->Booty_LevelUp(Pair.Key, true))
				{
					Add(Pair.Key);
				}
			}
		}
		QVUnitCount Sapphire;
		Manager->Money_GetCount(Sapphire, EMoneyKind::SAPPHIRE);
		Writer.WriteObjectStart(TEXT("booty_reg"));
		Writer.WriteValue(TEXT("booty"), Entries);
		Writer.WriteValue(TEXT("sapphire"), Sapphire.ToJsonString());
		Writer.WriteObjectEnd();
	}

	if (Request.HasField(TEXT("booty_change_money_all")))
	{
		Manager->Booty_ChangeGrowthStoneAll();
		Writer.WriteObjectStart(TEXT("booty_change_money_all"));
		Writer.WriteValue(TEXT("all_growth_stone"), HeldGrowthStones());
		Writer.WriteObjectEnd();
	}
	return true;
}
