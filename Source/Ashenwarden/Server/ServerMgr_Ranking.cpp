// Rankings and other players: the ranking list of one content (5000), the reward confirmation of
// last period's rank (5010), the player's own ranks (5020) and another player's public record
// (5030).
#include "Ashenwarden/Server/ServerMgr.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/QVSDataConvert.h"
#include "Ashenwarden/Table/RankingTables.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonValue.h"

namespace
{
	// The trailing "_C" names the class generated from the widget blueprint, not the blueprint
	// asset itself. The path is used once, by resp_GetOtherPlayerInfo, after the record to show
	// has been stored.
	const TCHAR* const OtherPlayerInfoPath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Popup/WL_OtherPlayerInfo.WL_OtherPlayerInfo_C'");

	// A score as the ranking answers write it: plain digits or E-notation ("1.5E3").
	QVUnitCount ReadScore(const FString& Text)
	{
		FString Plain;
		// Rewrites the score as plain digits in Plain; "1.5E3" stands for 1500. A failed parse is
		// only logged, so one odd score never costs the caller its whole row.
		if (!FBigInteger::TryParseMultiplier(Text.GetStd(), Plain))
		{
			// Not a whole number: the digits it gives (or none) are still read by the amount rule.
			UE_LOG(LogAshenwarden, Warning, TEXT("Ranking score '%s' is not a whole number"), *Text);
		}
		return UQVSDataConvert::ReadAmount(Plain.GetStd());
	}

	// Entries "wire:rank:score" joined by ","; each entry of exactly three parts is the player's own
	// rank in the content of its wire number.
	void ReadMyRanks(UQVPlayerDataManager& PlayerData, const FString& Text)
	{
		// Every entry in the text belongs to the same player, so the id is read once and stamped
		// on each rank below.
		const int32 UserID = int32(PlayerData.GetGameData().PlayerInfo_.UserID);
		for (const FString& Entry : UQVSDataConvert::GetStringArrayByString(Text, TEXT(",")))
		{
			const TArray<FString> Parts = UQVSDataConvert::GetStringArrayByString(Entry, TEXT(":"));
			// A malformed entry is skipped alone and the ones after it are still read. For example
			// "2:15:1.5E3" has three parts: wire number 2, rank 15, score 1500.
			if (Parts.Num() != 3)
			{
				continue;
			}
			FRankInfo Info;
			Info.PlayerID = UserID;
			Info.Rank = UQVSDataConvert::ReadInt32(Parts[1].GetStd());
			Info.Score = ReadScore(Parts[2]);
			Info.NickName = PlayerData.GetGameData().PlayerInfo_.NickName;
			// The wire number is turned back into a content here, the reverse of the conversion
			// send_RankingList makes before it sends.
			PlayerData.Add_MyRankInfo(UQVSDataConvert::Convert_Int32ToRankType(UQVSDataConvert::ReadInt32(Parts[0].GetStd())), Info);
		}
	}

	// Default is what the caller gets when the field cannot be read as a number.
	// ReadOtherPlayerInfo passes the member's own current value, so an absent field leaves that
	// member as it was constructed.
	int32 NumberField(const FJsonObject& Object, const TCHAR* Name, int32 Default)
	{
		int32 Value = Default;
		return Object.TryGetNumberField(Name, Value) ? Value : Default;
	}

	// An absent field comes back as an empty string, so callers cannot tell it from a field that
	// was sent empty.
	FString StringField(const FJsonObject& Object, const TCHAR* Name)
	{
		FString Value;
		Object.TryGetStringField(Name, Value);
		return Value;
	}

	// Takes the key that iteration meets first, or Default for an empty map. The result is only
	// meaningful where the map holds at most one entry, as with worn equipment; with several, the
	// choice depends on the map's order.
	template <typename TInfo>
	int32 FirstKey(const TMap<int32, TInfo>& Map, int32 Default)
	{
		for (const auto& Pair : Map)
		{
			return Pair.Key;
		}
		return Default;
	}
}

// ---------------------------------------------------------------------------------------------
// Ranking list (5000)

bool UServerMgr::send_RankingList(ERankContent Content, const FServerResponseDelegate& Callback)
{
	if (!GetServerProxy() || !Check_UsableProtocol(EServerAction::RankingList))
	{
		return false;
	}
	// Asked only after the proxy and protocol checks have passed. Like the other early exits here,
	// a refusal returns false without running Callback, so the caller has to act on the return
	// value.
	if (!Check_RankingListRefresh(Content))
	{
		return false;
	}
	const int32 Wire = UQVSDataConvert::Convert_RankTypeToInt32(Content);
	// A negative number means the content has no counterpart on the wire, so there is nothing
	// valid to ask for.
	if (Wire < 0)
	{
		return false;
	}
	// Content is bound to the handler because the handler reads no content from the answer; it
	// relies on this value to know which list to replace.
	return SendRequest(EServerAction::RankingList,
		[Wire](FServerJsonWriter& Writer) { Writer.WriteValue(TEXT("type"), Wire); },
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_RankingList, Content), Callback);
}

void UServerMgr::resp_RankingList(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback, ERankContent Content)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (Errors == EServerErrorCode::Success && Payload && PlayerData)
	{
		TArray<FRankInfo> Rows;
		TSharedPtr<FJsonObject> List;
		if (Payload->TryGetObjectField(TEXT("Rank_List"), List) && List)
		{
			// Rank_List is an object, not an array: each member's name is a nickname and its value
			// the score as text. A row carries no rank at this point.
			for (const auto& Member : List->Values)
			{
				FRankInfo Row;
				Row.NickName = Member.Key;
				FString Score;
				// A value that cannot be read as text still yields a row, with the score left at
				// its default.
				if (Member.Value && Member.Value->TryGetString(Score))
				{
					Row.Score = ReadScore(Score);
				}
				Rows.Add(MoveTemp(Row));
			}
		}
		// The stored list is replaced as a whole: clear, add, then update, so that the update
		// works on the new rows. A successful answer without Rank_List therefore leaves this
		// content's list empty.
		PlayerData->Clear_RankingList(Content);
		PlayerData->Add_RankingList(Content, MoveTemp(Rows));
		PlayerData->Update_RankingData(Content);

		FString MyRank;
		if (Payload->TryGetStringField(TEXT("MyRank"), MyRank))
		{
			// Own ranks are added without clearing the stored ones first, unlike in
			// resp_MyRankingList, since this answer is about one content.
			ReadMyRanks(*PlayerData, MyRank);
		}
	}
	// Runs on failure too, so the caller must check Errors itself.
	Callback.ExecuteIfBound(Errors, Payload);
}

// ---------------------------------------------------------------------------------------------
// Ranking reward confirmation (5010)

void UServerMgr::send_Ranking_Reward_Confirm(ERankContent Content, int32 RewardID, const FServerResponseDelegate& Callback)
{
	const int32 Wire = UQVSDataConvert::Convert_RankTypeToInt32(Content);
	if (Wire < 0)
	{
		return;
	}
	SendRequest(EServerAction::Ranking_Reward_Confirm,
		[Wire, RewardID](FServerJsonWriter& Writer)
		{
			Writer.WriteValue(TEXT("type"), Wire);
			Writer.WriteValue(TEXT("reward_id"), RewardID);
		},
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_Ranking_Reward_Confirm, Content), Callback);
}

void UServerMgr::resp_Ranking_Reward_Confirm(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback, ERankContent Content)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (Errors == EServerErrorCode::Success && Payload && PlayerData)
	{
		// The reason is handed to Item_AddCount with each item. Contents other than these three
		// pass an empty one.
		const TCHAR* Reason = Content == ERankContent::PVP_Weekly ? TEXT("RankingReward_PVPWeek")
			: Content == ERankContent::PVP_Season ? TEXT("RankingReward_PVPSeason")
			: Content == ERankContent::WORLD_BOSS ? TEXT("RankingReward_WorldBoss")
			: TEXT("");
		// The id comes from the answer, not from the request, and falls back to 0 when the field
		// is absent.
		const int32 RewardID = NumberField(*Payload, TEXT("reward_id"), 0);
		TArray<FItemCount> Granted;
		const UTableManager* Tables = UTableManager::_Instance.Get();
		// The answer names only the reward; the items and their counts come from the client's
		// ranking table. Without a table or a matching row nothing is granted.
		if (const FRankingRow* Row = Tables ? Tables->Ranking_Find(Content, RewardID) : nullptr)
		{
			for (const FItemCount& Item : Row->RewardItems)
			{
				PlayerData->Item_AddCount(Item.ItemID, Item.Count, Reason);
				Granted.Add(Item);
			}
		}
		if (FPrev_RankInfo* Prev = PlayerData->GetRankRewardInfo(Content))
		{
			// Updates the local copy at once, without asking for 5020 again, whose entries carry
			// this same state as their fourth part.
			Prev->RewardState = 1;
		}
		if (Granted.Num() > 0)
		{
			GetUIServices().Reward_ShowItems(ERewardPopup::Purchase, Granted, false);
		}
	}
	Callback.ExecuteIfBound(Errors, Payload);
}

// ---------------------------------------------------------------------------------------------
// Own ranks (5020)

void UServerMgr::send_MyRankingList()
{
	// The request has no fields of its own and no caller's callback; the outcome reaches the
	// screen through the UI update at the end of the handler.
	SendRequest(EServerAction::MyRankingList, nullptr,
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_MyRankingList), FServerResponseDelegate());
}

void UServerMgr::resp_MyRankingList(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (Errors == EServerErrorCode::Success && Payload && PlayerData)
	{
		// Both sets are emptied before reading, so a content missing from the new answer does not
		// keep its old rank or reward.
		PlayerData->Clear_MyRankInfo();
		PlayerData->Clear_RankRewardInfo();
		ReadMyRanks(*PlayerData, StringField(*Payload, TEXT("myRank_info")));
		for (const FString& Entry : UQVSDataConvert::GetStringArrayByString(StringField(*Payload, TEXT("RankReward_info")), TEXT(",")))
		{
			const TArray<FString> Parts = UQVSDataConvert::GetStringArrayByString(Entry, TEXT(":"));
			// Entries are "wire:rank:score:state". For example "3:12:2E4:0" gives rank 12, score
			// 20000 and reward state 0 for the content of wire number 3; any other number of parts
			// skips the entry.
			if (Parts.Num() != 4)
			{
				continue;
			}
			FPrev_RankInfo Prev;
			Prev.Rank = UQVSDataConvert::ReadInt32(Parts[1].GetStd());
			Prev.Score = ReadScore(Parts[2]);
			Prev.RewardState = UQVSDataConvert::ReadInt32(Parts[3].GetStd());
			PlayerData->Add_RankRewardInfo(UQVSDataConvert::Convert_Int32ToRankType(UQVSDataConvert::ReadInt32(Parts[0].GetStd())), Prev);
		}
	}
	// Called on failure as well; the stored data is then unchanged and the UI is simply told to
	// read it again.
	GetUIServices().RankingPVPReward_UpdateData();
	Callback.ExecuteIfBound(Errors, Payload);
}

// ---------------------------------------------------------------------------------------------
// Another player's record (5030)

int32 UServerMgr::OtherPlayerInfoType(ERankContent Content)
{
	// These numbers are the "type" field of request 5030 alone. They are separate from the wire
	// numbers of Convert_RankTypeToInt32, so the two must not be swapped.
	switch (Content)
	{
	case ERankContent::PVP_Weekly:
	case ERankContent::PVP_Season: return 5;
	case ERankContent::WORLD_BOSS: return 4;
	default: return 0;
	}
}

void UServerMgr::send_GetOtherPlayerInfo(const FString& NickName, ERankContent Content)
{
	const int32 Type = OtherPlayerInfoType(Content);
	SendRequest(EServerAction::GetOtherPlayerInfo,
		[&NickName, Type](FServerJsonWriter& Writer)
		{
			Writer.WriteValue(TEXT("target_player_nick"), NickName);
			Writer.WriteValue(TEXT("type"), Type);
		},
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_GetOtherPlayerInfo, NickName), FServerResponseDelegate());
}

// Builds the record from its two arguments alone and stores nothing; the caller hands the result
// on. The nickname is the one that was asked for, not one read from the answer.
FOtherPlayerInfo UServerMgr::ReadOtherPlayerInfo(const FJsonObject& Answer, const FString& NickName)
{
	FOtherPlayerInfo Info;
	Info.NickName = NickName;
	Info.Level = NumberField(Answer, TEXT("Level"), Info.Level);
	Info.AdvancementLevel = NumberField(Answer, TEXT("AdvancementLevel"), Info.AdvancementLevel);
	Info.LastOccupationStage = NumberField(Answer, TEXT("LastOccupationStage"), Info.LastOccupationStage);
	Info.LastVictoryRaidStageID = NumberField(Answer, TEXT("LastVictoryRaidStageID"), Info.LastVictoryRaidStageID);
	Info.DefenceDungeonMaxGrade = NumberField(Answer, TEXT("DefenceDungeonMaxGrade"), Info.DefenceDungeonMaxGrade);
	Info.GoldDungeonMaxGrade = NumberField(Answer, TEXT("GoldDungeonMaxGrade"), Info.GoldDungeonMaxGrade);
	Info.PVPScore = NumberField(Answer, TEXT("PVPScore"), Info.PVPScore);
	Info.DragonRaidMaxGrade = NumberField(Answer, TEXT("DragonRaidMaxGrade"), Info.DragonRaidMaxGrade);
	Info.AwakenLevel = NumberField(Answer, TEXT("AwakenLevel"), Info.AwakenLevel);

	// Each group arrives as a text field that its own converter parses, not as a nested object.
	Info.BootyInfos = UQVSDataConvert::BootyInfoFromJson(StringField(Answer, TEXT("BootyInfo")));
	Info.ArtifactInfos = UQVSDataConvert::ArtifactInfoFromJson(StringField(Answer, TEXT("Artifact")));
	Info.RuneInfos = UQVSDataConvert::RuneInfoFromJson(StringField(Answer, TEXT("Rune")));
	Info.PetInfos = UQVSDataConvert::PetInfoFromJson(StringField(Answer, TEXT("Pet")));
	Info.WeaponInfos = UQVSDataConvert::WeaponInfoFromJson(StringField(Answer, TEXT("Weapon")));
	Info.ArmorInfos = UQVSDataConvert::ArmorInfoFromJson(StringField(Answer, TEXT("Armor")));
	Info.AccessoryInfos = UQVSDataConvert::AccessoryInfoFromJson(StringField(Answer, TEXT("Accessory")));
	Info.BeltInfos = UQVSDataConvert::BeltInfoFromJson(StringField(Answer, TEXT("Belt")));
	Info.GloveInfos = UQVSDataConvert::GloveInfoFromJson(StringField(Answer, TEXT("Glove")));
	Info.SkillInfos = UQVSDataConvert::SkillInfoFromJson(StringField(Answer, TEXT("SkillList")));
	// The four fields are merged into one map by key, so a key repeated in a later field replaces
	// the earlier soul.
	for (const TCHAR* Soul : {TEXT("Soul1"), TEXT("Soul2"), TEXT("Soul3"), TEXT("Soul4")})
	{
		for (auto& Pair : UQVSDataConvert::SoulInfoFromJson(StringField(Answer, Soul)))
		{
			Info.SoulInfos.Add(Pair.Key, MoveTemp(Pair.Value));
		}
	}

	// The answer lists only what the player wears.
	FEquipInfo& Equip = Info.EquipInfo_;
	// That makes the first key of each map the worn item. An empty map keeps the id the equipment
	// record started with.
	Equip.Equip_WeaponItemID = FirstKey(Info.WeaponInfos, Equip.Equip_WeaponItemID);
	Equip.Equip_AccessoryItemID = FirstKey(Info.AccessoryInfos, Equip.Equip_AccessoryItemID);
	Equip.Equip_ArmorItemID = FirstKey(Info.ArmorInfos, Equip.Equip_ArmorItemID);
	Equip.Equip_BeltItemID = FirstKey(Info.BeltInfos, Equip.Equip_BeltItemID);
	Equip.Equip_GloveItemID = FirstKey(Info.GloveInfos, Equip.Equip_GloveItemID);
	Equip.Equip_PetID = FirstKey(Info.PetInfos, Equip.Equip_PetID);
	for (const auto& Pair : Info.SoulInfos)
	{
		const int32 Kind = int32(Pair.Value.Kind);
		// Kind counts from 1 and the array from 0, so kind 3 fills index 2. Kind 0 or one past the
		// array's end is left out, which keeps the index in range.
		if (Kind >= 1 && Kind <= Equip.Equip_SoulIDs.Num())
		{
			Equip.Equip_SoulIDs[Kind - 1] = Pair.Key;
		}
	}
	Equip.ActiveSkillSlot1_.Empty();
	for (const auto& Pair : Info.SkillInfos)
	{
		Equip.ActiveSkillSlot1_.Add(Pair.Key);
	}
	// Has to come after the loop, because it works on the slots just filled.
	Equip.RepairActiveSkillSlots();
	return Info;
}

void UServerMgr::resp_GetOtherPlayerInfo(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback, FString NickName)
{
	// On failure no window opens and whatever record was stored before stays in place.
	if (Errors != EServerErrorCode::Success || !Payload)
	{
		return;
	}
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	if (!Client)
	{
		return;
	}
	// The data is stored before the window is opened, so that it is already there when the window
	// needs it.
	Client->SetOtherPlayerInfo_Data(ReadOtherPlayerInfo(*Payload, NickName));
	GetUIServices().OpenOtherPlayerInfo(OtherPlayerInfoPath);
}
