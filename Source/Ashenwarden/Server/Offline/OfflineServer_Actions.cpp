// The offline server's mail, idle sync and developer reset.
#include <charconv>
#include <cmath>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Server/QVSDataConvert.h"
#include "Engine/Json/JsonValue.h"

namespace
{
	constexpr int64 TicksPerDay = 864000000000LL;

	TArray<FString> SplitList(const FString& Text, const TCHAR* Delimiter)
	{
		return UQVSDataConvert::GetStringArrayByString(Text, Delimiter);
	}

	// A whole decimal number (optional sign, digits only) within int64.
	bool ParseInt(const FString& Text, int64& Out)
	{
		const std::string_view View = Text.View();
		if (View.empty())
		{
			return false;
		}
		const char* Begin = View.data();
		const char* End = Begin + View.size();
		if (*Begin == '+')
		{
			++Begin;
		}
		const auto [Ptr, Error] = std::from_chars(Begin, End, Out);
		return Error == std::errc() && Ptr == End;
	}

	bool ParseInt32(const FString& Text, int32& Out)
	{
		int64 Value = 0;
		if (!ParseInt(Text, Value) || Value < INT32_MIN || Value > INT32_MAX)
		{
			return false;
		}
		Out = int32(Value);
		return true;
	}

	// Non-negative decimal digits of any length.
	bool IsAmountText(const FString& Text)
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

	// Entries of exactly N integer fields; false on any other entry.
	bool ParseEntries(const FString& Text, int32 Fields, TArray<TArray<int64>>& Out)
	{
		for (const FString& Entry : SplitList(Text, TEXT(",")))
		{
			const TArray<FString> Parts = SplitList(Entry, TEXT(":"));
			if (Parts.Num() != Fields)
			{
				return false;
			}
			TArray<int64>& Values = Out.AddDefaulted_GetRef();
			for (const FString& Part : Parts)
			{
				int64 Value = 0;
				if (!ParseInt(Part, Value))
				{
					return false;
				}
				Values.Add(Value);
			}
		}
		return true;
	}

	bool IsCount(int64 Value) { return Value >= 0 && Value <= INT32_MAX; }
	bool IsId(int64 Value) { return Value > 0 && Value <= INT32_MAX; }
}

void FOfflineServer::Update_GetMail(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	if (!IsDatabaseUsable())
	{
		Code = EOfflineResult::Refused;
		return;
	}
	FString CheckText;
	ReadText(Request, TEXT("check_time"), CheckText);
	FDateTime Since;
	const bool bSince = !CheckText.IsEmpty() && FDateTime::Parse(CheckText, Since);
	Writer.WriteArrayStart(TEXT("mail_list"));
	for (const FMailInfo& Mail : State.Record.MailInfos_)
	{
		if (bSince && Mail.send_Date_ < Since)
		{
			continue;
		}
		Writer.WriteObjectStart();
		Writer.WriteValue(TEXT("mail_id"), Mail.MailID_);
		Writer.WriteValue(TEXT("mail_title"), Mail.MailTitle_);
		Writer.WriteValue(TEXT("mail_desc"), Mail.Desc_);
		Writer.WriteValue(TEXT("send_date"), Mail.send_Date_.ToString());
		Writer.WriteValue(TEXT("expire_date"), Mail.expire_Date_.ToString());
		Writer.WriteValue(TEXT("recv_type"), Mail.recv_Type_);
		Writer.WriteValue(TEXT("attachment"), UQVSDataConvert::GetStringByMailAttachmentArray(Mail.Item_List_));
		Writer.WriteObjectEnd();
	}
	Writer.WriteArrayEnd();
}

void FOfflineServer::Update_RecvMail(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	if (!IsDatabaseUsable() || !Manager)
	{
		Code = EOfflineResult::Refused;
		return;
	}
	FString IdText;
	ReadText(Request, TEXT("mail_id"), IdText);
	// Expiry on the server's own clock.
	const FDateTime Now = State.ServerTime;
	TArray<int64> Received;
	TArray<FItemCount> Totals;
	for (const FString& Part : SplitList(IdText, TEXT(",")))
	{
		int64 Id = 0;
		if (!ParseInt(Part, Id))
		{
			continue;
		}
		const int32 Index = State.Record.MailInfos_.IndexOfByPredicate([Id](const FMailInfo& Mail) { return Mail.MailID_ == Id; });
		if (Index == INDEX_NONE)
		{
			continue;
		}
		const FMailInfo Mail = State.Record.MailInfos_[Index];
		Received.Add(Id);
		if (Mail.Item_List_.Num() > 0 && (Mail.expire_Date_.GetTicks() == 0 || Now < Mail.expire_Date_))
		{
			for (const FItemCount& Item : Mail.Item_List_)
			{
				FItemCount* Total = Totals.FindByPredicate([&Item](const FItemCount& T) { return T.ItemID == Item.ItemID; });
				if (Total)
				{
					Total->Count = Total->Count + Item.Count;
				}
				else
				{
					Totals.Add(Item);
				}
			}
		}
		State.Record.MailInfos_.RemoveAt(Index);
	}
	for (const FItemCount& Total : Totals)
	{
		Manager->Item_AddCount(Total.ItemID, Total.Count, TEXT("mail_recv"));
	}
	Writer.WriteValue(TEXT("mail_id"), UQVSDataConvert::GetStringByInt64Array(Received, 0));
	Writer.WriteValue(TEXT("reward"), UQVSDataConvert::GetStringByMailAttachmentArray(Totals));
}

void FOfflineServer::Update_IdleSync(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	if (!IsDatabaseUsable() || !Manager || State.SessionID.IsEmpty())
	{
		Code = EOfflineResult::Refused;
		return;
	}
	// Any refusal below answers 1005; the dispatcher then puts the state back as it was.
	auto Refuse = [&Code](const TCHAR* Why)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: idle sync refused: %s"), Why);
		Code = EOfflineResult::IdleSyncRefused;
	};
	FGameData& R = State.Record;
	FString Text;

	// 1. Play time.
	int64 StepSeconds = 0;
	if (ReadText(Request, TEXT("step_seconds"), Text) && (!ParseInt(Text, StepSeconds) || StepSeconds < 0 || StepSeconds > 86400LL * 366))
	{
		return Refuse(TEXT("step_seconds"));
	}
	R.PlayerInfo_.PlayMinute += StepSeconds / 60;
	R.PlayerInfo_.TodayPlayMinutes += StepSeconds / 60;
	Manager->Assignment_AddCount(EAssignmentKind::Daily_PlayTime, int32(FMath::Min<int64>(StepSeconds, INT32_MAX)));

	// 2. Hunts.
	if (ReadText(Request, TEXT("monster_hunt"), Text))
	{
		TArray<TArray<int64>> Entries;
		if (!ParseEntries(Text, 2, Entries))
		{
			return Refuse(TEXT("monster_hunt"));
		}
		for (const TArray<int64>& Entry : Entries)
		{
			if (!IsCount(Entry[1]))
			{
				return Refuse(TEXT("monster_hunt count"));
			}
			const int32 Count = int32(Entry[1]);
			Manager->GuideQuest_AddComplete(EGuideQuestKind::Hunt, Count, 0);
			Manager->DailyMonsterKill_Add(Count);
			Manager->Assignment_AddCount(EAssignmentKind::Hunt, Count);
			Manager->Assignment_AddCount(EAssignmentKind::Daily_Hunt, Count);
		}
	}

	// 3. Progress values.
	struct FIntField
	{
		const TCHAR* Key;
		int32* Field;
	};
	for (const FIntField& F : {FIntField{TEXT("stage_id"), &R.ContentInfo_.LastPlayStageID},
			 FIntField{TEXT("open_offline_stage_id"), &R.ContentInfo_.OpenOfflineStageID}, FIntField{TEXT("auto_skill_on"), &R.ContentInfo_.AutoSkillOn}})
	{
		if (ReadText(Request, F.Key, Text))
		{
			int32 Value = 0;
			if (!ParseInt32(Text, Value) || Value < 0)
			{
				return Refuse(F.Key);
			}
			*F.Field = Value;
		}
	}

	// 4. Experience: each reported level is applied (the count is checked, not only the first).
	if (ReadText(Request, TEXT("add_level"), Text))
	{
		const TArray<FString> Parts = SplitList(Text, TEXT(","));
		int64 Levels = 0;
		if (Parts.Num() != 2 || !ParseInt(Parts[0], Levels) || Levels < 0 || Levels > 8000 || !IsAmountText(Parts[1]))
		{
			return Refuse(TEXT("add_level"));
		}
		for (int64 I = 0; I < Levels; ++I)
		{
			Manager->AddLevel(FBigInteger(Parts[1]));
		}
	}
	else if (ReadText(Request, TEXT("add_exp"), Text) && !Text.IsEmpty())
	{
		if (!IsAmountText(Text))
		{
			return Refuse(TEXT("add_exp"));
		}
		Manager->AddExp(FBigInteger(Text), true);
	}

	// 5. Money.
	{
		if (!ReadText(Request, TEXT("add_money"), Text))
		{
			Text.Empty();
		}
		const TArray<FString> Parts = SplitList(Text, TEXT(","));
		if (Parts.Num() != 5)
		{
			return Refuse(TEXT("add_money"));
		}
		const EMoneyKind Kinds[] = {EMoneyKind::GOLD, EMoneyKind::ABRASIVE, EMoneyKind::SHINING_STONE, EMoneyKind::GROWTH_STONE,
			EMoneyKind::AWAKENING_STONE};
		for (int32 I = 0; I < 5; ++I)
		{
			if (!IsAmountText(Parts[I]))
			{
				return Refuse(TEXT("add_money amount"));
			}
			Manager->Money_AddCount(Kinds[I], QVUnitCount(Parts[I]), TEXT("drop"));
		}
	}

	// 6. Additions.
	struct FAddList
	{
		const TCHAR* Key;
		int32 Kind;
	};
	const FAddList Adds[] = {{TEXT("add_expendable"), 0}, {TEXT("add_booty"), 1}, {TEXT("add_weapon"), 2}, {TEXT("add_accessory"), 3},
		{TEXT("add_armor"), 4}, {TEXT("add_belt"), 5}, {TEXT("add_glove"), 6}, {TEXT("add_treasure"), 7}, {TEXT("add_soul"), 8},
		{TEXT("levelup_stat"), 9}};
	for (const FAddList& Add : Adds)
	{
		if (!ReadText(Request, Add.Key, Text))
		{
			continue;
		}
		TArray<TArray<int64>> Entries;
		if (!ParseEntries(Text, 2, Entries))
		{
			return Refuse(Add.Key);
		}
		for (const TArray<int64>& Entry : Entries)
		{
			if (!IsId(Entry[0]) || !IsCount(Entry[1]))
			{
				return Refuse(Add.Key);
			}
			const int32 Id = int32(Entry[0]);
			const int32 Count = int32(Entry[1]);
			switch (Add.Kind)
			{
			case 0: Manager->Item_AddCount(Id, QVUnitCount(int64(Count)), TEXT("add_expendable")); break;
			case 1: Manager->Item_AddCount(Id, QVUnitCount(int64(Count)), TEXT("add_booty")); break;
			case 2: Manager->Common_AddCount(EEquipType::Weapon, Id, Count); break;
			case 3: Manager->Common_AddCount(EEquipType::Accessory, Id, Count); break;
			case 4: Manager->Common_AddCount(EEquipType::Class, Id, Count); break;
			case 5: Manager->Common_AddCount(EEquipType::Belt, Id, Count); break;
			case 6: Manager->Common_AddCount(EEquipType::Glove, Id, Count); break;
			case 7: Manager->Treasure_AddCount(Id, Count); break;
			case 8: Manager->Common_AddCount(EEquipType::Soul, Id, Count); break;
			default:
				if (Id >= int32(EEnhanceLevel::Max))
				{
					return Refuse(Add.Key);
				}
				Manager->Enhance_AddLevel(EEnhanceLevel(Id), Count);
				break;
			}
		}
	}

	// 7. Level-ups, checked against the server's own rules: a level the server cannot pay for or
	// that passes a cap refuses the request.
	struct FLevelList
	{
		const TCHAR* Key;
		EEquipType Type;
		int32 Fields;
	};
	const FLevelList Levels[] = {{TEXT("levelup_weapon"), EEquipType::Weapon, 4}, {TEXT("levelup_accessory"), EEquipType::Accessory, 4},
		{TEXT("levelup_armor"), EEquipType::Class, 4}, {TEXT("levelup_soul"), EEquipType::Soul, 4}, {TEXT("levelup_skill"), EEquipType::Skill, 3},
		{TEXT("levelup_rune"), EEquipType::Rune, 3}};
	for (const FLevelList& List : Levels)
	{
		if (!ReadText(Request, List.Key, Text))
		{
			continue;
		}
		TArray<TArray<int64>> Entries;
		if (!ParseEntries(Text, List.Fields, Entries))
		{
			return Refuse(List.Key);
		}
		for (const TArray<int64>& Entry : Entries)
		{
			for (int32 I = 1; I < Entry.Num(); ++I)
			{
				if (!IsCount(Entry[I]))
				{
					return Refuse(List.Key);
				}
			}
			if (!IsId(Entry[0]))
			{
				return Refuse(List.Key);
			}
			const int32 Id = int32(Entry[0]);
			const EEquipType Type = List.Type == EEquipType::Skill && Id > 1000 ? EEquipType::Passive : List.Type;
			const bool bAwaken = List.Type == EEquipType::Soul || List.Fields == 3;
			const int32 Awaken = bAwaken ? int32(Entry[1]) : 0;
			const int32 Add = int32(Entry[2]);
			if (Awaken > 0)
			{
				const int32 Before = Manager->Common_GetAwakenLevel(Type, Id);
				Manager->Common_AddAwakenLevel(Type, Id, Awaken);
				if (Manager->Common_GetAwakenLevel(Type, Id) != Before + Awaken)
				{
					return Refuse(List.Key);
				}
			}
			if (Add > 0)
			{
				const int32 Before = Manager->Common_GetLevel(Type, Id);
				Manager->Common_AddLevel(Type, Id, Add);
				if (Manager->Common_GetLevel(Type, Id) != Before + Add)
				{
					return Refuse(List.Key);
				}
			}
			const int32 Merges = List.Fields == 4 ? int32(Entry[3]) : 0;
			if (Merges > 0)
			{
				bool bMerged = false;
				switch (List.Type)
				{
				case EEquipType::Weapon: bMerged = Manager->Weapon_Upgrade(Id, Merges); break;
				case EEquipType::Accessory: bMerged = Manager->Accessory_Upgrade(Id, Merges); break;
				case EEquipType::Class: bMerged = Manager->Class_Upgrade(Id, Merges); break;
				case EEquipType::Soul: bMerged = Manager->Soul_Upgrade(Id, Merges); break;
				default: break;
				}
				if (!bMerged)
				{
					return Refuse(List.Key);
				}
			}
		}
	}
	if (ReadText(Request, TEXT("levels_pet"), Text))
	{
		TArray<TArray<int64>> Entries;
		if (!ParseEntries(Text, 3, Entries))
		{
			return Refuse(TEXT("levels_pet"));
		}
		for (const TArray<int64>& Entry : Entries)
		{
			if (!IsId(Entry[0]) || !IsCount(Entry[1]) || !IsCount(Entry[2]))
			{
				return Refuse(TEXT("levels_pet"));
			}
			if (Entry[1] > 0)
			{
				Manager->Pet_AddAwakenLevel(int32(Entry[0]), int32(Entry[1]));
			}
			if (Entry[2] > 0)
			{
				Manager->Pet_AddLevel(int32(Entry[0]), int32(Entry[2]), true);
			}
		}
	}

	// 8. Equipment.
	auto ReadId = [&](const TCHAR* Key, int32& Out) -> int32
	{
		FString Value;
		if (!ReadText(Request, Key, Value))
		{
			return 0;
		}
		return ParseInt32(Value, Out) && Out >= 0 ? 1 : -1;
	};
	{
		int32 Id = 0;
		int32 Got = 0;
		if ((Got = ReadId(TEXT("equip_weapon_grade"), Id)) < 0) { return Refuse(TEXT("equip_weapon_grade")); }
		if (Got > 0) { Manager->Weapon_SetEquipItemID(Id); }
		if ((Got = ReadId(TEXT("equip_accessory_grade"), Id)) < 0) { return Refuse(TEXT("equip_accessory_grade")); }
		if (Got > 0) { Manager->Accessory_SetEquipItemID(Id); }
		if ((Got = ReadId(TEXT("equip_armor_grade"), Id)) < 0) { return Refuse(TEXT("equip_armor_grade")); }
		if (Got > 0) { Manager->Class_SetEquipItemID(Id); }
		if ((Got = ReadId(TEXT("equip_pet_id"), Id)) < 0) { return Refuse(TEXT("equip_pet_id")); }
		if (Got > 0) { Manager->Pet_SetEquipID(1, Id); }
		const TCHAR* SoulKeys[] = {TEXT("equip_soul_id1"), TEXT("equip_soul_id2"), TEXT("equip_soul_id3"), TEXT("equip_soul_id4")};
		for (int32 Slot = 0; Slot < 4; ++Slot)
		{
			if ((Got = ReadId(SoulKeys[Slot], Id)) < 0) { return Refuse(SoulKeys[Slot]); }
			if (Got > 0) { Manager->Soul_SetEquipID(1, Slot + 1, Id); }
		}
	}

	// 9. Skill slots.
	TSharedPtr<FJsonObject> SkillEquip;
	if (Request.TryGetObjectField(TEXT("skill_equip"), SkillEquip) && SkillEquip)
	{
		int32 Slot = 0;
		if (ReadText(*SkillEquip, TEXT("select_slot"), Text))
		{
			if (!ParseInt32(Text, Slot) || Slot < 0 || Slot > 3)
			{
				return Refuse(TEXT("skill_equip select_slot"));
			}
			R.EquipInfo_.Select_ActiveSkillSlot = Slot;
		}
		if (ReadText(*SkillEquip, TEXT("skills"), Text))
		{
			TArray<TArray<int64>> Entries;
			if (!ParseEntries(Text, 3, Entries))
			{
				return Refuse(TEXT("skill_equip skills"));
			}
			for (const TArray<int64>& Entry : Entries)
			{
				if (Entry[2] < 0 || Entry[2] >= FEquipInfo::ActiveSkillSlotNum || Entry[1] < 0 || Entry[1] > INT32_MAX)
				{
					return Refuse(TEXT("skill_equip skills"));
				}
				R.EquipInfo_.SetActiveSkillSlot(int32(Entry[2]), int32(Entry[1]));
			}
		}
	}

	// 14. Item use.
	if (ReadText(Request, TEXT("item_use"), Text))
	{
		TArray<TArray<int64>> Entries;
		if (!ParseEntries(Text, 2, Entries))
		{
			return Refuse(TEXT("item_use"));
		}
		FString Used;
		for (const TArray<int64>& Entry : Entries)
		{
			if (!IsId(Entry[0]) || !IsCount(Entry[1]))
			{
				return Refuse(TEXT("item_use"));
			}
			if (Manager->Item_Use(int32(Entry[0]), Entry[1], TEXT("item_use")))
			{
				Used += FString::Printf(TEXT("%d:%d,"), int32(Entry[0]), int32(Entry[1]));
			}
		}
		if (Used.Len() >= 2)
		{
			Used.RemoveAt(Used.Len() - 1);
		}
		Writer.WriteObjectStart(TEXT("item_use"));
		Writer.WriteValue(TEXT("items"), Used);
		Writer.WriteObjectEnd();
	}

	// 20. Buffs: five finite, non-negative second counts.
	if (ReadText(Request, TEXT("buff"), Text))
	{
		const TArray<FString> Parts = SplitList(Text, TEXT(","));
		if (Parts.Num() != 5)
		{
			return Refuse(TEXT("buff"));
		}
		const EExpendableType Buffs[] = {EExpendableType::BUFF_WEAPON_DROP_ADD, EExpendableType::BUFF_ACCESSORY_DROP_ADD,
			EExpendableType::BUFF_EXP_ADD, EExpendableType::BUFF_GOLD_ADD, EExpendableType::BUFF_ABRASIVE_ADD};
		float Seconds[5] = {};
		for (int32 I = 0; I < 5; ++I)
		{
			const std::string_view View = Parts[I].View();
			double Value = 0.0;
			const auto [Ptr, Error] = std::from_chars(View.data(), View.data() + View.size(), Value);
			if (Error != std::errc() || Ptr != View.data() + View.size() || !std::isfinite(Value) || Value < 0.0 || Value > 1e9)
			{
				return Refuse(TEXT("buff value"));
			}
			Seconds[I] = float(Value);
		}
		for (int32 I = 0; I < 5; ++I)
		{
			R.ExpendableBuffInfo_.SetRemainBuffTime(Buffs[I], Seconds[I]);
		}
	}

	// 22. Limited-time products.
	TSharedPtr<FJsonObject> Limited;
	if (Request.TryGetObjectField(TEXT("limited_time_product"), Limited) && Limited)
	{
		if (ReadText(*Limited, TEXT("open"), Text))
		{
			TArray<TArray<int64>> Entries;
			if (!ParseEntries(Text, 2, Entries))
			{
				return Refuse(TEXT("limited_time_product open"));
			}
			R.ContentInfo_.LimitedTimeProductOpen.Empty();
			for (const TArray<int64>& Entry : Entries)
			{
				if (!IsId(Entry[0]) || Entry[1] < 0)
				{
					return Refuse(TEXT("limited_time_product open"));
				}
				FLimitedTimeProductInfo Info;
				Info.EndTime = FDateTime(Entry[1]);
				R.ContentInfo_.LimitedTimeProductOpen.Add(int32(Entry[0]), Info);
			}
		}
		if (ReadText(*Limited, TEXT("index"), Text))
		{
			TArray<int32> Index;
			for (const FString& Part : SplitList(Text, TEXT(",")))
			{
				int32 Value = 0;
				if (!ParseInt32(Part, Value))
				{
					return Refuse(TEXT("limited_time_product index"));
				}
				Index.Add(Value);
			}
			R.ContentInfo_.LimitedTimeProductIndex = Index;
		}
	}

	// 23.
	if (Request.HasField(TEXT("missionPasses_achievements_reset")))
	{
		Manager->MissionPasses_Achievements_Reset();
	}

	// 24. The reward blocks; the dispatcher writes the database once the answer is complete.
	Write_OfflineReward(Writer);
	Write_DailyReward(Writer);
	Code = EOfflineResult::Success;
}

void FOfflineServer::Update_CheatResetDay(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	if (!IsDatabaseUsable() || !Manager)
	{
		Code = EOfflineResult::Refused;
		return;
	}
	FString Text;
	int32 Kind = 0;
	if (!ReadText(Request, TEXT("kind"), Text) || !ParseInt32(Text, Kind))
	{
		return;
	}
	FContentInfo& C = State.Record.ContentInfo_;
	switch (Kind)
	{
	case 1:
		Manager->ResetDay(true);
		for (FDateTime* Day : {&C.LastDay, &C.MonthlyDungeon_LastDay, &C.MonthlySapphire_LastDay, &C.MonthlyRemoveAd_LastDay})
		{
			*Day = FDateTime(Day->GetTicks() - TicksPerDay);
		}
		break;
	case 2: Manager->ResetWeek(); break;
	case 3: Manager->ResetMonth(); break;
	case 4: Manager->ResetForever(); break;
	default: break;
	}
}
