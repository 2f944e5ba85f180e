// The idle sync (2000): the client's batch of local changes goes to the server, and the answer
// brings what the server decided meanwhile and confirms the claims the batch carried.
#include <charconv>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVActionRewardServices.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ProxyServer.h"
#include "Ashenwarden/Server/QVSDataConvert.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonSerializer.h"

namespace
{
	// The string member of an object, or "" when it is absent or not a string.
	FString StringField(const FJsonObject& Object, const TCHAR* Key)
	{
		FString Text;
		Object.TryGetStringField(Key, Text);
		return Text;
	}

	// The number member truncated toward zero to int32 (saturating); Fallback when absent.
	int32 Int32Field(const FJsonObject& Object, const TCHAR* Key, int32 Fallback = 0)
	{
		double Number = 0.0;
		if (!Object.TryGetNumberField(Key, Number))
		{
			return Fallback;
		}
		return FMath::TruncToInt(Number);
	}

	// Calls Visit on each entry of a list text whose number of parts is exactly Parts.
	template <typename FVisit>
	void ForEachEntry(const FString& Text, int32 Parts, FVisit&& Visit)
	{
		for (const FString& Entry : UQVSDataConvert::GetStringArrayByString(Text, TEXT(",")))
		{
			const TArray<FString> Fields = UQVSDataConvert::GetStringArrayByString(Entry, TEXT(":"));
			if (Fields.Num() == Parts)
			{
				Visit(Fields);
			}
		}
	}

	int32 ReadInt32(const FString& Text) { return UQVSDataConvert::ReadInt32(Text.GetStd()); }
	int64 ReadInt64(const FString& Text) { return UQVSDataConvert::ReadInt64(Text.GetStd()); }

	// A whole decimal token within the width of T (an optional "-", digits, nothing else).
	template <typename T>
	bool ReadWholeNumber(const FString& Text, T& Out)
	{
		const std::string& View = Text.GetStd();
		const auto [End, Error] = std::from_chars(View.data(), View.data() + View.size(), Out);
		return !View.empty() && Error == std::errc() && End == View.data() + View.size();
	}

	// The members of a request text.
	int32 CountMembers(const FString& Text)
	{
		TSharedPtr<FJsonObject> Object;
		return FJsonSerializer::DeserializeObject(Text, Object) && Object ? Object->Values.Num() : 0;
	}

	// The assignments claimed: their rewards, counts and progress.
	void ApplyAssignments(const TSharedPtr<FJsonObject>* Object, UQVPlayerDataManager* PlayerData, IQVUIServices& UI, IQVActionReward* Reward)
	{
		if (Reward)
		{
			Reward->Reset(ERewardActionType::All);
		}
		const FString Text = StringField(**Object, TEXT("rewards"));
		TArray<FAssignmentRewardInfo> Rewards;
		ForEachEntry(Text, 6,
			[&](const TArray<FString>& Parts)
			{
				FAssignmentRewardInfo Info;
				const int32 Kind = ReadInt32(Parts[0]);
				Info.Kind = Kind >= 0 && Kind <= 255 ? static_cast<EAssignmentKind>(Kind) : EAssignmentKind::None;
				Info.Count = ReadInt32(Parts[1]);
				Info.Item = FItemCount(ReadInt32(Parts[2]), QVUnitCount(int64(ReadInt32(Parts[3]))));
				Info.AddItem = FItemCount(ReadInt32(Parts[4]), QVUnitCount(int64(ReadInt32(Parts[5]))));
				Rewards.Add(Info);
				for (const FItemCount& Item : {Info.Item, Info.AddItem})
				{
					if (Item.ItemID >= 1 && Item.Count > QVUnitCount(int64(0)))
					{
						PlayerData->Item_AddCount(Item.ItemID, Item.Count, TEXT("assignments_reward"));
						if (Reward)
						{
							Reward->AddItem(Item.ItemID, Item.Count);
						}
					}
				}
				PlayerData->Assignment_SetCount(Info.Kind, Info.Count, true);
			});
		// The progress counts every entry the list held, well-formed or not.
		PlayerData->GuideQuest_AddComplete(EGuideQuestKind::Assignment_Finish,
			UQVSDataConvert::GetStringArrayByString(Text, TEXT(",")).Num(), 0);
		if (Reward)
		{
			Reward->Result_Popup(ERewardPopup::RewardAcquisition, -1);
		}
		UI.Assignment_RespReward(Rewards);
	}

	// The guide quest claimed: the next quest and its rewards.
	void ApplyGuideQuest(const TSharedPtr<FJsonObject>* Object, UQVPlayerDataManager* PlayerData, FGameData* Record, IQVUIServices& UI, IQVActionReward* Reward)
	{
		const FJsonObject& Quest = **Object;
		Record->GuideQuest_.ID = Int32Field(Quest, TEXT("new_id"), Record->GuideQuest_.ID);
		PlayerData->GuideQuest_New(Int32Field(Quest, TEXT("loop_count")));
		if (Reward)
		{
			Reward->Reset(ERewardActionType::All);
		}
		ForEachEntry(StringField(Quest, TEXT("rewards")), 2,
			[&](const TArray<FString>& Parts)
			{
				const int32 ItemID = ReadInt32(Parts[0]);
				const QVUnitCount Count(int64(ReadInt32(Parts[1])));
				PlayerData->Item_AddCount(ItemID, Count, TEXT("guide_quest"));
				if (Reward)
				{
					Reward->AddItem(ItemID, Count);
				}
			});
		if (Reward)
		{
			Reward->Result_Popup(ERewardPopup::RewardAcquisition, -1);
		}
		PlayerData->GuideQuest_SetServerState(EServerState::ResultSuccess);
		UI.QuestGuide_ResSetState();
	}

	// The mission pass rewards claimed.
	void ApplyMissionPass(const TSharedPtr<FJsonObject>* Object, UQVPlayerDataManager* PlayerData, IQVActionReward* Reward)
	{
		if (Reward)
		{
			Reward->Reset(ERewardActionType::All);
		}
		ForEachEntry(StringField(**Object, TEXT("rewards")), 2,
			[&](const TArray<FString>& Parts)
			{
				// The id travels as a 64-bit number; its low 32 bits are the item.
				const int32 ItemID = static_cast<int32>(static_cast<uint32>(static_cast<uint64>(ReadInt64(Parts[0]))));
				const QVUnitCount Count(ReadInt64(Parts[1]));
				PlayerData->Item_AddCount(ItemID, Count, TEXT("mission_pass"));
				if (Reward)
				{
					Reward->AddItem(ItemID, Count);
				}
			});
		if (Reward)
		{
			Reward->Result_Popup(ERewardPopup::RewardAcquisition, -1);
		}
	}

	// A craft: what it made and what it used.
	void ApplyCraft(const TSharedPtr<FJsonObject>* Object, UQVPlayerDataManager* PlayerData, IQVUIServices& UI)
	{
		const FJsonObject& Craft = **Object;
		// Each entry is "item:count": whole numbers, an item of the item table and a count of at
		// least 1 (64-bit, as the recipes count). Anything else is skipped, counted in one warning.
		int32 Skipped = 0;
		const auto ReadCraftEntries = [&](const TCHAR* Key, auto&& Apply)
		{
			for (const FString& Entry : UQVSDataConvert::GetStringArrayByString(StringField(Craft, Key), TEXT(",")))
			{
				const TArray<FString> Parts = UQVSDataConvert::GetStringArrayByString(Entry, TEXT(":"));
				int32 ItemID = 0;
				int64 Count = 0;
				const UTableManager* Tables = UTableManager::_Instance.Get();
				if (Parts.Num() != 2 || !ReadWholeNumber(Parts[0], ItemID) || !ReadWholeNumber(Parts[1], Count) || Count < 1 || !Tables ||
					!Tables->ItemTable_Find(ItemID))
				{
					++Skipped;
					continue;
				}
				Apply(ItemID, QVUnitCount(Count));
			}
		};
		ReadCraftEntries(TEXT("craft_items"), [&](int32 ItemID, const QVUnitCount& Count) { PlayerData->Item_AddCount(ItemID, Count, TEXT("craft_item")); });
		ReadCraftEntries(TEXT("need_items"), [&](int32 ItemID, const QVUnitCount& Count) { PlayerData->Item_SubCount(ItemID, Count, TEXT("craft_need_items")); });
		if (Skipped > 0)
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Idle sync answer: %d malformed or unknown craft entries skipped"), Skipped);
		}
		UI.Making_UpdateData();
		UI.Rune_UpdateAndCheckSelected();
	}

	// A booty registration: the booty levels and counts, and the sapphires.
	void ApplyBootyReg(const TSharedPtr<FJsonObject>* Object, UQVPlayerDataManager* PlayerData, FGameData* Record, IQVUIServices& UI)
	{
		const FJsonObject& Reg = **Object;
		// Whole numbers only: a booty of the table, a level from 0 to the top, a count of 0 or more;
		// any other entry is skipped and changes nothing.
		const UTableManager* Tables = UTableManager::_Instance.Get();
		int32 SkippedBooty = 0;
		ForEachEntry(StringField(Reg, TEXT("booty")), 3,
			[&](const TArray<FString>& Parts)
			{
				int32 ID = 0;
				int32 Level = 0;
				int64 Count = 0;
				if (!ReadWholeNumber(Parts[0], ID) || !ReadWholeNumber(Parts[1], Level) || !ReadWholeNumber(Parts[2], Count) || !Tables ||
					!Tables->BootyInfo_Find(ID) || Level < 0 || Level > PlayerData->Booty_GetMaxLevel(ID) || Count < 0)
				{
					++SkippedBooty;
					return;
				}
				FBootyInfo* Booty = Record->GetBootyInfo(ID);
				Booty->Level = Level;
				Booty->Count = Count;
			});
		if (SkippedBooty > 0)
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Idle sync answer: %d malformed or unknown booty entries skipped"), SkippedBooty);
		}
		const FString Sapphire = StringField(Reg, TEXT("sapphire"));
		if (!Sapphire.IsEmpty())
		{
			PlayerData->Money_SetCount(EMoneyKind::SAPPHIRE, UQVSDataConvert::ReadAmount(Sapphire.GetStd()), TEXT("booty_reg"));
		}
		UI.Picture_FxBootyReg();
		PlayerData->SetCharacterStats();
	}
}

// ---------------------------------------------------------------------------------------------
// Request

bool UServerMgr::send_IdleSync(const FServerResponseDelegate& Callback)
{
	UProxyServer* Proxy = GetServerProxy();
	// Before login there is no session to report to.
	if (!Proxy || Proxy->SessionID_.IsEmpty() || Proxy->UserID_ == 0 || !CanSendIdleSync())
	{
		return false;
	}
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	FIdleSyncBatches* Batches = Client ? &Client->GetIdleSyncBatches() : nullptr;
	if (Batches && Batches->HasKept())
	{
		// The request that carried it ended without an answer (a restart, or a quit before it): it
		// goes again, with what was gathered since.
		UE_LOG(LogAshenwarden, Log, TEXT("Idle sync: the unanswered batch of the last one goes again"));
		Batches->FoldKeptBack();
	}
	static const FBattleSyncData NoBatch;
	const FBattleSyncData& Batch = Batches ? Batches->Batch() : NoBatch;
	const FString Text = BuildRequestText(EServerAction::IdleSync,
		[&Batch](FServerJsonWriter& Writer) { UQVSDataConvert::BattleSyncDataToJson(Writer, Batch); });
	// What the request carries is kept before it goes: an in-process server answers inside the
	// sending call, and its answer drops (result 0) or folds back (any other) the kept batch.
	if (Batches)
	{
		Batches->KeepSent();
	}
	const bool bQueued = Proxy->ExecuteRequest(EServerAction::IdleSync, Text,
		FServerResponseHandler::CreateUObject(this, &UServerMgr::resp_IdleSync), Callback);
	// A request the proxy queued but could not start still goes out (or is resent) later, as the
	// same message: what it carries stays kept until an answer with result 0. One that was not
	// taken at all gives its batch back.
	if (Batches && !bQueued && CanSendIdleSync())
	{
		Batches->FoldKeptBack();
	}
	if (bQueued || !CanSendIdleSync())
	{
		LastIdleSyncBytes = Text.Len();
		LastIdleSyncKeys = CountMembers(Text);
		UE_LOG(LogAshenwarden, Log, TEXT("Idle sync sent: %d bytes, %d members; the batch is kept until the answer"),
			LastIdleSyncBytes, LastIdleSyncKeys);
	}
	return bQueued;
}

FString UServerMgr::DescribeIdleSyncBody() const
{
	if (LastIdleSyncBytes > 0)
	{
		return FString::Printf(TEXT("last body %d bytes, %d members"), LastIdleSyncBytes, LastIdleSyncKeys);
	}
	const FBattleSyncData* Batch = UClientDataManager::FindBattleSyncData();
	static const FBattleSyncData NoBatch;
	const FString Text = BuildRequestText(EServerAction::IdleSync,
		[Batch](FServerJsonWriter& Writer) { UQVSDataConvert::BattleSyncDataToJson(Writer, Batch ? *Batch : NoBatch); });
	return FString::Printf(TEXT("none sent yet; the batch would give %d bytes, %d members"), Text.Len(), CountMembers(Text));
}

// ---------------------------------------------------------------------------------------------
// Answer

void UServerMgr::resp_IdleSync(int32 Errors, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback)
{
	// The kept batch: the server has it (0) or replaces the whole record (1005); any other answer
	// folds it back under what was gathered since, for the next idle sync.
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	if (FIdleSyncBatches* Batches = Client ? &Client->GetIdleSyncBatches() : nullptr; Batches && Batches->HasKept())
	{
		if (Errors == EServerErrorCode::Success || Errors == EServerErrorCode::RefreshRequired)
		{
			Batches->DropKept();
		}
		else
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Idle sync answered with error %d: its batch is folded back for the next one"), Errors);
			Batches->FoldKeptBack();
		}
	}

	IQVUIServices& UI = GetUIServices();
	if (Payload)
	{
		// The notice and the running event, whatever the result.
		TSharedPtr<FJsonObject> Notice;
		if (Payload->TryGetObjectField(TEXT("notice_info"), Notice) && Notice)
		{
			const FNoticeInfo Info = UQVSDataConvert::NoticeInfoFromJson(Notice);
			UI.OpenNoticeMessage(FText::FromString(Info.NoticeMessage), Info.NoticeInterval);
		}
		TSharedPtr<FJsonObject> Event;
		Payload->TryGetObjectField(TEXT("event_info"), Event);
		const FEventInfo EventInfo = UQVSDataConvert::EventInfoFromJson(Event ? Event : MakeShared<FJsonObject>());
		if (Client)
		{
			Client->SetEventInfo(EventInfo);
			Client->Update_EventInfo_State();
		}
	}

	if (Errors == EServerErrorCode::RefreshRequired)
	{
		send_RefreshPlayerData();
	}
	else if (Errors == EServerErrorCode::Success && Payload)
	{
		OnIdleSyncApply(*Payload);
	}

	Callback.ExecuteIfBound(Errors, Payload);
	OnIdleSyncResponded.Broadcast();
}

void UServerMgr::OnIdleSyncApply(const FJsonObject& Answer)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	FGameData* Record = UClientDataManager::GetGameData();
	if (!PlayerData || !Record)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Idle sync answer: no client player data to apply it to"));
		return;
	}
	IQVUIServices& UI = GetUIServices();
	IQVActionReward* Reward = FindActionReward();
	const TSharedPtr<FJsonObject>* Object = nullptr;
	auto Find = [&Answer, &Object](const TCHAR* Key) { return Answer.TryGetObjectField(Key, Object) && Object && *Object; };

	// What the server paid out meanwhile.
	if (Find(TEXT("offline_reward")))
	{
		PlayerData->resp_OfflineReward(0, *Object, true);
	}
	if (Find(TEXT("daily_reward")))
	{
		PlayerData->resp_DailyReward(0, *Object, true);
	}
	if (Find(TEXT("new_member")))
	{
		PlayerData->resp_NewMember(0, *Object);
	}
	static const std::pair<const TCHAR*, ERewardPopup> Monthly[] = {{TEXT("monthly_dungeon"), ERewardPopup::Monthly_Dungeon},
		{TEXT("monthly_sapphire"), ERewardPopup::Monthly_Sapphire}, {TEXT("monthly_remove_ad"), ERewardPopup::Monthly_RemoveAd},
		{TEXT("monthly_buff"), ERewardPopup::Monthly_Buff}, {TEXT("free7_sapphire"), ERewardPopup::Free7_Sapphire},
		{TEXT("free7_dungeon"), ERewardPopup::Free7_Dungeon}, {TEXT("free7_buff"), ERewardPopup::Free7_Buff}};
	for (const auto& [Key, Popup] : Monthly)
	{
		if (Find(Key))
		{
			PlayerData->resp_MonthlyReward(0, *Object, Popup);
		}
	}

	// The claims the batch carried.
	if (Find(TEXT("assignments")))
	{
		ApplyAssignments(Object, PlayerData, UI, Reward);
	}
	if (Find(TEXT("guide_quest")))
	{
		ApplyGuideQuest(Object, PlayerData, Record, UI, Reward);
	}
	if (Find(TEXT("mission_pass")))
	{
		ApplyMissionPass(Object, PlayerData, Reward);
	}
	if (Find(TEXT("craft")))
	{
		ApplyCraft(Object, PlayerData, UI);
	}
	if (Find(TEXT("item_use")))
	{
		// The UI applies what the use gave and spent, and redraws the item detail popup when it is open.
		UI.ExpendableDetail_RespUseItem(*Object);
	}
	if (Find(TEXT("booty_change_money")))
	{
		const FJsonObject& Change = **Object;
		for (const int32 ID : UQVSDataConvert::GetIntArrayByString(StringField(Change, TEXT("booty_ids")), TEXT(",")))
		{
			PlayerData->Booty_SetZero(ID);
		}
		Record->PlayerInfo_.Money.SetMoney(EMoneyKind::GROWTH_STONE,
			UQVSDataConvert::ReadAmount(StringField(Change, TEXT("all_growth_stone")).GetStd()));
		PlayerData->OnMoneyChanged.Broadcast(EMoneyKind::GROWTH_STONE);
	}
	if (Find(TEXT("booty_reg")))
	{
		ApplyBootyReg(Object, PlayerData, Record, UI);
	}
	if (Find(TEXT("booty_change_money_all")))
	{
		PlayerData->Booty_SetAllZero();
		Record->PlayerInfo_.Money.SetMoney(EMoneyKind::GROWTH_STONE,
			UQVSDataConvert::ReadAmount(StringField(**Object, TEXT("all_growth_stone")).GetStd()));
	}
	for (const auto& [Key, Groups] : {std::pair{TEXT("skill_add_ability"), &Record->SkillAddAbilityGroups_},
			 {TEXT("advancement_add_ability"), &Record->AdvancementFAddAbilityGroups_}})
	{
		if (!Find(Key))
		{
			continue;
		}
		const FJsonObject& Ability = **Object;
		Groups->SelectGroupIndex = Int32Field(Ability, TEXT("select_group"));
		Groups->AddAbilityGroups.Reset();
		for (const TCHAR* GroupKey : {TEXT("add_ability1"), TEXT("add_ability2"), TEXT("add_ability3")})
		{
			FAddAbilityGroup Group;
			Group.AddAbilities = UQVSDataConvert::GetAddAbilityGroupToString(StringField(Ability, GroupKey));
			Groups->AddAbilityGroups.Add(MoveTemp(Group));
		}
	}
}
