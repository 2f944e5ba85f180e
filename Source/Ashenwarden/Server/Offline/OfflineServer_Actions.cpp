// The offline server's mail, idle sync and developer reset.
#include <charconv>
#include <cmath>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/PlayerData/QVDeveloperGrants.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Server/QVSDataConvert.h"
#include "Ashenwarden/Table/AssignmentsTable.h"
#include "Ashenwarden/Table/AwakenInfosTable.h"
#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/GuideQuestsInfoTable.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/MakingsInfoTable.h"
#include "Ashenwarden/Table/MissionPassesTable.h"
#include "Ashenwarden/Table/MonsterDropTable.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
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

	// What one idle-sync batch may claim. A new hero's battle reaches about one kill a simulated
	// second, a hero grown for days some six (a war of 46 monsters cleared in 4.7 s, a second
	// between wars); the bounds leave room for faster fights, the reward buffs and the player's
	// bonus stats, so that play never meets them, while a claim of what play cannot produce is refused.
	namespace IdleSyncBounds
	{
		constexpr int64 TicksPerSecond = 10000000LL;
		// Kills a second of play may claim: twice the grown hero's fastest war (9.8 a second). At 5,
		// a grown hero's honest batches were refused and their gold lost to the server's record.
		constexpr int64 KillsPerSecond = 20;
		// The reward of a kill over the stage's own rate (buffs times bonus stats).
		constexpr int64 RewardFactor = 50;
		// The play the batches of an account claim is laid end to end on the server clock, from
		// where the last accepted claim ended (or from now, when that lies in the past): the end may
		// not pass the clock by more than this margin, across sessions, logins and restarts. The
		// margin covers the play a first batch brings from before its login and the client's clock
		// running a little ahead of the server's.
		constexpr int64 PlayMarginSeconds = FOfflineServer::IdleSyncPlayMarginSeconds;
		// One story stage cleared per this many seconds of play, at the most.
		constexpr int64 SecondsPerStage = 5;
		// What a batch may claim comes out of the play it and the batches before it claimed: the
		// kills (and what they pay) and the stages that play allows and that were not claimed yet
		// are kept with the account for the next batches, up to what the margin's play allows. A
		// batch that claims no time claims only what earlier play left.
		constexpr int64 MaxKeptKills = PlayMarginSeconds * KillsPerSecond;
		constexpr int64 MaxKeptStageSeconds = PlayMarginSeconds;

		// The kills an amount takes at so much a kill (rounded up; 0 for nothing).
		int64 KillsFor(const FBigInteger& Amount, const FBigInteger& PerKill)
		{
			if (!(Amount > FBigInteger()))
			{
				return 0;
			}
			if (!(PerKill > FBigInteger()))
			{
				return INT64_MAX;
			}
			FBigInteger Kills = (Amount + PerKill - FBigInteger(1)) / PerKill;
			return Kills.ToInt64Saturated();
		}
	}

}

int64 FOfflineServer::StoryStageOrdinal(UTableManager& Tables, int32 StageID)
{
	const int32 Chapter = StageID / 100;
	const int32 Stage = StageID % 100;
	if (Chapter < 1 || Stage < 1 || Stage > 50)
	{
		return -1;
	}
	const FStageRow* Row = Tables.StageTable_FindOrAdd(StageID);
	if (!Row || Row->StageType != EBattleKind::StoryStage)
	{
		return -1;
	}
	return int64(Chapter - 1) * 50 + (Stage - 1);
}

void FOfflineServer::Update_GetMail(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	// Refused: an answer of 0 from a database that could not be read would report its mailbox empty.
	if (!IsDatabaseUsable())
	{
		Code = EOfflineResult::Refused;
		return;
	}
	// A check time that is missing, not a text or not a date lists every mail.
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
	// Refused: an answer of 0 would report mails received that were never read or granted.
	if (!IsDatabaseUsable() || !Manager)
	{
		Code = EOfflineResult::Refused;
		return;
	}
	FString IdText;
	ReadText(Request, TEXT("mail_id"), IdText);
	const FDateTime Now = GetGameClock();
	TArray<int64> Received;
	TArray<FItemCount> Totals;
	for (const FString& Part : SplitList(IdText, TEXT(",")))
	{
		int64 Id = 0;
		if (!ParseInt(Part, Id))
		{
			UE_LOG(LogAshenwarden, Log, TEXT("Offline server: mail receipt: \"%s\" is no mail id, skipped"), *Part);
			continue;
		}
		const int32 Index = State.Record.MailInfos_.IndexOfByPredicate([Id](const FMailInfo& Mail) { return Mail.MailID_ == Id; });
		if (Index == INDEX_NONE)
		{
			// A mail that is not in the box (never sent, received before, or named twice) is skipped;
			// the others are received.
			if (!Received.Contains(Id))
			{
				UE_LOG(LogAshenwarden, Log, TEXT("Offline server: mail receipt: no mail %lld, skipped"), static_cast<long long>(Id));
			}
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

// The idle sync, one section of the batch at a time, in the order the batch is replayed. A section
// that refuses the batch says why and answers false; the dispatcher then puts the state back.
class FOfflineIdleSync
{
public:
	FOfflineIdleSync(FOfflineServer& InServer, UQVPlayerDataManager& InManager, const FJsonObject& InRequest, FOfflineAnswerWriter& InWriter)
		: Server(InServer)
		, Manager(InManager)
		, Request(InRequest)
		, Writer(InWriter)
		, R(InServer.State.Record)
	{
	}

	bool Run()
	{
		return Bounds() && PlayTime() && Hunts() && Progress() && Experience() && Money() && Additions() && LevelUps() && PlayerAwaken() && Pets() && Equipment() &&
			SkillSlots() && GuideQuest() && Assignments() && MissionPasses() && BootyPurchases() && Crafts() && ItemUse() && UsedItems() &&
			Booties() && AddAbilities(TEXT("skill_add_ability"), EAddAbilitySide::Skill) &&
			AddAbilities(TEXT("advancement_add_ability"), EAddAbilitySide::Advancement) && Buffs() && LimitedTimeProducts() && Rating() && MissionPassReset() &&
			DeveloperGrants();
	}

	// Why the batch was refused ("" while it is not).
	const TCHAR* RefusedWhy() const { return Why; }
	// The first field the batch holds in a JSON kind its reading never takes (an object or a list
	// for a text, a text for an object, null), or null when there is none: such a batch is no batch
	// the game writes, and is refused whole (-1), whatever else it holds.
	const TCHAR* MalformedField() const { return Fields.Malformed(); }
	// Where the accepted batch's play ends on the server clock (-1: it claims none).
	int64 GetPlayedUntil() const { return PlayedUntil; }
	// The kills and the seconds of stage play the accepted batch leaves for the next ones (-1: a
	// developer batch, which leaves them as they were).
	int64 GetKeptKills() const { return KeptKills; }
	int64 GetKeptStageSeconds() const { return KeptStageSeconds; }

private:
	bool Refuse(const TCHAR* InWhy)
	{
		Why = InWhy;
		return false;
	}

	// Each field the batch reads goes through the request's typed reading: absent reads as absent, and
	// a field present in a kind the reading cannot take is noted as malformed instead of being read
	// as absent (a "step_seconds" object was once taken as no play time and its batch accepted).
	bool ReadIn(const FJsonObject& Object, const TCHAR* Key) { return Fields.Scalar(Object, Key, Text); }
	bool Read(const TCHAR* Key) { return ReadIn(Request, Key); }
	TSharedPtr<FJsonObject> ReadObject(const TCHAR* Key) { return Fields.Object(Key); }
	void NoteKind(const FJsonObject& Object, const TCHAR* Key)
	{
		FString Unused;
		Fields.Scalar(Object, Key, Unused);
	}

	// The seconds of play the batch claims ("step_seconds"), laid after the play its account's batches
	// claimed before and held to the server's own clock; where that play ends is kept for the answer.
	bool ClaimedPlayTime(int64& Step)
	{
		using namespace IdleSyncBounds;
		const FOfflineServer::FState& S = Server.State;
		if (Read(TEXT("step_seconds")) && (!ParseInt(Text, Step) || Step < 0))
		{
			return Refuse(TEXT("step_seconds"));
		}
		// Step is below 2^63 / 5; the products below stay within 64 bits for a step of up to a year.
		if (!bDeveloper && Step > 86400LL * 366)
		{
			return Refuse(TEXT("step_seconds"));
		}
		if (!bDeveloper)
		{
			const int64 Now = S.ServerTime.GetTicks();
			const int64 Margin = PlayMarginSeconds * TicksPerSecond;
			// A claim that ends past what the clock allows only comes from a clock set back (a server
			// started again at an earlier time): the claims start afresh from now.
			const int64 From = S.IdleSyncPlayedTicks > Now + Margin ? Now : FMath::Max(S.IdleSyncPlayedTicks, Now);
			PlayedUntil = From + Step * TicksPerSecond;
			if (PlayedUntil > Now + Margin)
			{
				return Refuse(TEXT("step_seconds beyond the play time the server clock has passed"));
			}
		}
		return true;
	}

	// Bounds: the whole batch against what its play time could produce at the stages it was
	// played in, before anything is applied. A developer batch, while developer requests are
	// switched on, is held only to ids that name rows.
	bool Bounds()
	{
		using namespace IdleSyncBounds;
		UTableManager* Tables = UTableManager::_Instance.Get();
		if (!Tables)
		{
			return Refuse(TEXT("no tables"));
		}
		// With developer requests switched off a developer batch is held like any other.
		bDeveloper = Request.HasField(TEXT("developer")) && Server.AllowsDeveloperActions();
		const FOfflineServer::FState& S = Server.State;

		// Play time against the server's own clock.
		int64 Step = 0;
		if (!ClaimedPlayTime(Step))
		{
			return false;
		}
		// The kills this batch's play and the play claimed before it allow.
		const int64 KillBound = bDeveloper ? 0 : Step * KillsPerSecond + FMath::Clamp<int64>(S.IdleSyncKeptKills, 0, MaxKeptKills);

		// Kills: monsters that exist, no more than the time allows.
		float GoldRate = 1.0f;
		if (Read(TEXT("monster_hunt")))
		{
			TArray<TArray<int64>> Entries;
			if (!ParseEntries(Text, 2, Entries))
			{
				return Refuse(TEXT("monster_hunt"));
			}
			int64 Kills = 0;
			for (const TArray<int64>& Entry : Entries)
			{
				const FCharacterRow* Monster = IsId(Entry[0]) ? Tables->CharacterTable_Find(int32(Entry[0])) : nullptr;
				if (!Monster || !IsCount(Entry[1]))
				{
					return Refuse(TEXT("monster_hunt: a monster without a row"));
				}
				GoldRate = FMath::Max(GoldRate, Monster->RewardGold);
				Kills += Entry[1];
			}
			if (!bDeveloper && Kills > KillBound)
			{
				return Refuse(TEXT("monster_hunt: more kills than the play time allows"));
			}
			UseKills(Kills);
		}

		// Stages: a story stage reached (played, occupied or opened for the offline reward), or one
		// the play time could have cleared the way to.
		const int64 Current = FMath::Max<int64>(FMath::Max(FMath::Max(FOfflineServer::StoryStageOrdinal(*Tables, R.ContentInfo_.LastPlayStageID),
																FOfflineServer::StoryStageOrdinal(*Tables, R.ContentInfo_.OccupationStageID)),
													FOfflineServer::StoryStageOrdinal(*Tables, R.ContentInfo_.OpenOfflineStageID)),
			0);
		int64 StageSeconds = bDeveloper ? 0 : Step + FMath::Clamp<int64>(S.IdleSyncKeptStageSeconds, 0, MaxKeptStageSeconds);
		int64 Reached = Current;
		int32 RateStageID = R.ContentInfo_.LastPlayStageID;
		if (Read(TEXT("stage_id")))
		{
			int32 StageID = 0;
			const int64 Ordinal = ParseInt32(Text, StageID) ? FOfflineServer::StoryStageOrdinal(*Tables, StageID) : -1;
			if (Ordinal < 0)
			{
				return Refuse(TEXT("stage_id: no story stage"));
			}
			if (!bDeveloper && Ordinal > Current)
			{
				if (Ordinal - Current > StageSeconds / SecondsPerStage)
				{
					return Refuse(TEXT("stage_id: a stage the play time has not cleared the way to"));
				}
				StageSeconds -= (Ordinal - Current) * SecondsPerStage;
			}
			if (Ordinal > Reached)
			{
				Reached = Ordinal;
				RateStageID = StageID;
			}
		}
		if (Read(TEXT("open_offline_stage_id")))
		{
			int32 StageID = 0;
			const int64 Ordinal = ParseInt32(Text, StageID) ? FOfflineServer::StoryStageOrdinal(*Tables, StageID) : -1;
			if (Ordinal < 0 || Ordinal > Reached)
			{
				return Refuse(TEXT("open_offline_stage_id: a stage not reached"));
			}
		}
		if (bDeveloper)
		{
			return AdditionRows(*Tables, KillBound);
		}
		KeptStageSeconds = FMath::Min(StageSeconds, MaxKeptStageSeconds);

		// The stage's rates, the highest of the stages played.
		const FStageRow* Rates = Tables->StageTable_FindOrAdd(RateStageID);
		if (!Rates || Rates->StageType != EBattleKind::StoryStage)
		{
			Rates = Tables->StageTable_FindOrAdd(101);
		}
		const int64 Kills = KillBound * RewardFactor;
		int64 Range = 1;
		int64 Growth = 1;
		FBigInteger GoldPerKill(1);
		int64 ExpPerKill = 1;
		if (Rates)
		{
			for (const int64 End : Rates->Reward_AbrasivePerMonster)
			{
				Range = FMath::Max(Range, End);
			}
			Growth = FMath::Max<int64>(FMath::Max<int64>(Rates->Reward_GrowthStonePerMonster, Range / 10), 1);
			if (Rates->Reward_GoldPerMonster > GoldPerKill)
			{
				GoldPerKill = Rates->Reward_GoldPerMonster;
			}
			ExpPerKill = FMath::Max<int64>(Rates->Reward_ExpPerMonster, 1);
		}
		GoldPerKill *= double(FMath::Max(GoldRate, 1.0f));

		// Experience and levels: no more than the kills pay, and levels paid for by it.
		FBigInteger Exp;
		if (Read(TEXT("add_exp")) && IsAmountText(Text))
		{
			Exp = FBigInteger(Text);
			if (Exp > FBigInteger(ExpPerKill) * FBigInteger(Kills))
			{
				return Refuse(TEXT("add_exp: more than the kills pay"));
			}
			UseKills(KillsFor(Exp, FBigInteger(ExpPerKill) * FBigInteger(RewardFactor)));
		}
		if (Read(TEXT("add_level")))
		{
			const TArray<FString> Parts = SplitList(Text, TEXT(","));
			int64 Levels = 0;
			if (Parts.Num() == 2 && ParseInt(Parts[0], Levels) && Levels > 0 && Levels <= 8000)
			{
				FBigInteger Need;
				const FMoneyInfo& Money = R.PlayerInfo_.Money;
				for (int64 I = 0; I < Levels; ++I)
				{
					Need += UQVPlayerDataManager::GetMaxExpOfLevel(Money.Level + I);
				}
				if (Need > Money.Exp + Exp)
				{
					return Refuse(TEXT("add_level: levels the experience does not pay for"));
				}
			}
		}

		// Money: only kinds the stages drop, no more than the kills pay.
		if (Read(TEXT("add_money")))
		{
			const TArray<FString> Parts = SplitList(Text, TEXT(","));
			if (Parts.Num() == 5)
			{
				for (int32 I = 0; I < 5; ++I)
				{
					if (!IsAmountText(Parts[I]))
					{
						continue;
					}
					// What one kill may pay of the kind.
					FBigInteger PerKill;
					switch (HuntedMoney[I])
					{
					case EMoneyKind::GOLD: PerKill = GoldPerKill; break;
					case EMoneyKind::ABRASIVE: PerKill = FBigInteger(Range); break;
					case EMoneyKind::GROWTH_STONE: PerKill = FBigInteger(Growth); break;
					case EMoneyKind::AWAKENING_STONE: PerKill = FBigInteger(FMath::Max<int64>(Range / 2, 1)); break;
					default: break;
					}
					if (!DropsMoney(*Tables, HuntedMoney[I]))
					{
						PerKill = FBigInteger();
					}
					const FBigInteger Amount(Parts[I]);
					if (Amount > PerKill * FBigInteger(Kills))
					{
						return Refuse(TEXT("add_money: more than the kills pay"));
					}
					UseKills(KillsFor(Amount, PerKill * FBigInteger(RewardFactor)));
				}
			}
		}
		return AdditionRows(*Tables, KillBound);
	}

	// A developer list of the batch: absent (no entries), or only in a developer batch while
	// developer requests are switched on, of entries of Fields numbers each; refused otherwise.
	bool ReadDeveloperList(const TCHAR* Key, int32 Fields, const TCHAR* OutsideWhy, TArray<TArray<int64>>& Entries)
	{
		if (!Read(Key))
		{
			return true;
		}
		if (!bDeveloper)
		{
			return Refuse(OutsideWhy);
		}
		return ParseEntries(Text, Fields, Entries) || Refuse(Key);
	}

	// The developer commands' own grants (pets, artifacts, runes): each id an item row and each
	// count above zero.
	bool DeveloperItemRows(UTableManager& Tables)
	{
		TArray<TArray<int64>> Entries;
		if (!ReadDeveloperList(TEXT("developer_items"), 2, TEXT("developer_items outside a developer batch"), Entries))
		{
			return false;
		}
		for (const TArray<int64>& Entry : Entries)
		{
			if (!IsId(Entry[0]) || !Tables.ItemTable_Find(int32(Entry[0])) || !IsCount(Entry[1]) || Entry[1] == 0)
			{
				return Refuse(TEXT("developer_items: an item without a row or a count"));
			}
		}
		return true;
	}

	// The developer grants the client made (AllSetSkill, AllSetPassive, AllSetEquip, Advancement): each a known grant.
	bool DeveloperGrantRows()
	{
		TArray<TArray<int64>> Entries;
		if (!ReadDeveloperList(TEXT("developer_grants"), 1, TEXT("developer_grants outside a developer batch"), Entries))
		{
			return false;
		}
		for (const TArray<int64>& Entry : Entries)
		{
			if (Entry[0] < int64(EDeveloperGrant::AllSetSkill) || Entry[0] > int64(EDeveloperGrant::Last))
			{
				return Refuse(TEXT("developer_grants: an unknown grant"));
			}
		}
		return true;
	}

	// The grants again on the server's record, by the client's own steps and after everything
	// else of the batch, as the client made them after what it had batched before (the rows are
	// checked by the bounds).
	bool DeveloperGrants()
	{
		TArray<TArray<int64>> Entries;
		if (!ReadDeveloperList(TEXT("developer_grants"), 1, TEXT("developer_grants outside a developer batch"), Entries))
		{
			return false;
		}
		for (const TArray<int64>& Entry : Entries)
		{
			if (!AwDeveloperGrants::Run(Manager, EDeveloperGrant(Entry[0])))
			{
				return Refuse(TEXT("developer_grants: an unknown grant"));
			}
		}
		return true;
	}

	// Whether a drop of the monster-drop table pays this money kind.
	static bool DropsMoney(UTableManager& Tables, EMoneyKind Kind)
	{
		for (const auto& Pair : Tables.MonsterDrop_All())
		{
			const FMonsterDropRow& Drop = Pair.Value;
			if (Kind == EMoneyKind::GOLD && Drop.Kind == EMonsterDropKind::Gold)
			{
				return true;
			}
			const FItemRow* Item = Drop.ItemID != 0 ? Tables.ItemTable_Find(Drop.ItemID) : nullptr;
			if (Item && Item->Category == EItemCategory::MONEY && Item->MoneyKind == Kind)
			{
				return true;
			}
		}
		return false;
	}

	// Whether the monster-drop table drops this kind at all (of an item id for the expendables).
	static bool DropsKind(UTableManager& Tables, EMonsterDropKind Kind, int32 ItemID)
	{
		for (const auto& Pair : Tables.MonsterDrop_All())
		{
			if (ItemID != 0 ? Pair.Value.ItemID == ItemID : Pair.Value.Kind == Kind)
			{
				return true;
			}
		}
		return false;
	}

	// Additions: every id an item of the list's kind; in a played batch only kinds the stages
	// drop (expendables the drop table names, the events' money), no more than the kills drop.
	bool AdditionRows(UTableManager& Tables, int64 KillBound)
	{
		if (!DeveloperItemRows(Tables) || !DeveloperGrantRows())
		{
			return false;
		}
		struct FKind
		{
			EItemCategory Category;
			EMonsterDropKind Drop;
		};
		const FKind Kinds[] = {{EItemCategory::EXPENDABLE, EMonsterDropKind::None}, {EItemCategory::BOOTY, EMonsterDropKind::Booty},
			{EItemCategory::WEAPON, EMonsterDropKind::Weapon}, {EItemCategory::ACCESSORY, EMonsterDropKind::Accessory},
			{EItemCategory::ARMOR, EMonsterDropKind::Armor}, {EItemCategory::BELT, EMonsterDropKind::Belt},
			{EItemCategory::GLOVE, EMonsterDropKind::Glove}, {EItemCategory::TREASURE, EMonsterDropKind::None},
			{EItemCategory::SOUL, EMonsterDropKind::Soul}};
		for (int32 List = 0; List < int32(std::size(Kinds)); ++List)
		{
			const FAddList& Add = AddLists[List];
			if (!Read(Add.Key))
			{
				continue;
			}
			TArray<TArray<int64>> Entries;
			if (!ParseEntries(Text, 2, Entries))
			{
				return Refuse(Add.Key);
			}
			int64 Total = 0;
			for (const TArray<int64>& Entry : Entries)
			{
				const FItemRow* Item = IsId(Entry[0]) ? Tables.ItemTable_Find(int32(Entry[0])) : nullptr;
				const bool bEventMoney = Item && Item->Category == EItemCategory::MONEY && Item->MoneyKind >= EMoneyKind::EVENT_PAY_1 &&
					Item->MoneyKind <= EMoneyKind::EVENT_PAY_10;
				if (!Item || !IsCount(Entry[1]) || (Item->Category != Kinds[List].Category && !(List == 0 && bEventMoney)))
				{
					return Refuse(TEXT("an added item without a row of its kind"));
				}
				if (bDeveloper)
				{
					continue;
				}
				const bool bDropped = List == 0 ? bEventMoney || DropsKind(Tables, EMonsterDropKind::None, Item->ID)
												: Kinds[List].Drop != EMonsterDropKind::None && DropsKind(Tables, Kinds[List].Drop, 0);
				if (!bDropped)
				{
					return Refuse(TEXT("an added item no stage drops"));
				}
				Total += Entry[1];
			}
			// One piece of equipment a kill; expendables and event money by the reward factor.
			const int64 PerKill = List == 0 ? IdleSyncBounds::RewardFactor : 1;
			if (!bDeveloper && Total > KillBound * PerKill)
			{
				return Refuse(TEXT("more added items than the kills drop"));
			}
			UseKills((Total + PerKill - 1) / PerKill);
		}
		if (!bDeveloper)
		{
			KeptKills = FMath::Min(KillBound - KillsUsed, IdleSyncBounds::MaxKeptKills);
		}
		return true;
	}

	// The kills a claim of the batch takes: the batch takes the most any of its claims takes.
	void UseKills(int64 Kills) { KillsUsed = FMath::Max(KillsUsed, Kills); }

	// Play time: minutes played and the daily play-time counter.
	bool PlayTime()
	{
		int64 StepSeconds = 0;
		if (Read(TEXT("step_seconds")) && (!ParseInt(Text, StepSeconds) || StepSeconds < 0 || StepSeconds > 86400LL * 366))
		{
			return Refuse(TEXT("step_seconds"));
		}
		R.PlayerInfo_.PlayMinute += StepSeconds / 60;
		R.PlayerInfo_.TodayPlayMinutes += StepSeconds / 60;
		Manager.Assignment_AddCount(EAssignmentKind::Daily_PlayTime, int32(FMath::Min<int64>(StepSeconds, INT32_MAX)));
		return true;
	}

	// Hunts: the kills of the batch, per monster.
	bool Hunts()
	{
		if (!Read(TEXT("monster_hunt")))
		{
			return true;
		}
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
			Manager.GuideQuest_AddComplete(EGuideQuestKind::Hunt, Count, 0);
			Manager.DailyMonsterKill_Add(Count);
			Manager.Assignment_AddCount(EAssignmentKind::Hunt, Count);
			Manager.Assignment_AddCount(EAssignmentKind::Daily_Hunt, Count);
		}
		return true;
	}

	// Progress: the stage played, the offline stage and the auto-skill switch.
	bool Progress()
	{
		struct FIntField
		{
			const TCHAR* Key;
			int32* Field;
		};
		for (const FIntField& F : {FIntField{TEXT("stage_id"), &R.ContentInfo_.LastPlayStageID},
				 FIntField{TEXT("open_offline_stage_id"), &R.ContentInfo_.OpenOfflineStageID},
				 FIntField{TEXT("auto_skill_on"), &R.ContentInfo_.AutoSkillOn}})
		{
			if (Read(F.Key))
			{
				int32 Value = 0;
				if (!ParseInt32(Text, Value) || Value < 0)
				{
					return Refuse(F.Key);
				}
				*F.Field = Value;
			}
		}
		return true;
	}

	// Experience: each reported level is applied (the count is checked, not only the first).
	bool Experience()
	{
		if (Read(TEXT("add_level")))
		{
			const TArray<FString> Parts = SplitList(Text, TEXT(","));
			int64 Levels = 0;
			if (Parts.Num() != 2 || !ParseInt(Parts[0], Levels) || Levels < 0 || Levels > 8000 || !IsAmountText(Parts[1]))
			{
				return Refuse(TEXT("add_level"));
			}
			for (int64 I = 0; I < Levels; ++I)
			{
				Manager.AddLevel(FBigInteger(Parts[1]));
			}
		}
		else if (Read(TEXT("add_exp")) && !Text.IsEmpty())
		{
			if (!IsAmountText(Text))
			{
				return Refuse(TEXT("add_exp"));
			}
			Manager.AddExp(FBigInteger(Text), true);
		}
		return true;
	}

	// Money: the five hunted money kinds, always all five.
	bool Money()
	{
		if (!Read(TEXT("add_money")))
		{
			Text.Empty();
		}
		const TArray<FString> Parts = SplitList(Text, TEXT(","));
		if (Parts.Num() != 5)
		{
			return Refuse(TEXT("add_money"));
		}
		for (int32 I = 0; I < 5; ++I)
		{
			if (!IsAmountText(Parts[I]))
			{
				return Refuse(TEXT("add_money amount"));
			}
			Manager.Money_AddCount(HuntedMoney[I], QVUnitCount(Parts[I]), TEXT("drop"));
		}
		return true;
	}

	// Additions: items and equipment picked up, and stat levels.
	bool Additions()
	{
		for (const FAddList& Add : AddLists)
		{
			if (!Read(Add.Key))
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
				case EAddKind::Expendable: Manager.Item_AddCount(Id, QVUnitCount(int64(Count)), TEXT("add_expendable")); break;
				case EAddKind::Booty: Manager.Item_AddCount(Id, QVUnitCount(int64(Count)), TEXT("add_booty")); break;
				case EAddKind::Equipment: Manager.Common_AddCount(Add.Type, Id, Count); break;
				case EAddKind::Treasure: Manager.Treasure_AddCount(Id, Count); break;
				case EAddKind::Stat:
					if (Id >= int32(EEnhanceLevel::Max))
					{
						return Refuse(Add.Key);
					}
					// Every level the batch names is paid on the server's record within the stat's cap,
					// as the level lists below are: a batch the server cannot apply is refused whole.
					if (Manager.Enhance_AddLevel(EEnhanceLevel(Id), Count) != Count)
					{
						return Refuse(TEXT("levelup_stat: levels beyond the cap or the gold held"));
					}
					break;
				}
			}
		}
		// Checked by the bounds: only a developer batch gets here with them.
		TArray<TArray<int64>> Entries;
		if (!ReadDeveloperList(TEXT("developer_items"), 2, TEXT("developer_items outside a developer batch"), Entries))
		{
			return false;
		}
		for (const TArray<int64>& Entry : Entries)
		{
			Manager.Item_AddCount(int32(Entry[0]), QVUnitCount(Entry[1]), TEXT("developer"));
		}
		return true;
	}

	// Level-ups, checked against the server's own rules: a level the server cannot pay for or
	// that passes a cap refuses the request.
	bool LevelUps()
	{
		struct FLevelList
		{
			const TCHAR* Key;
			EEquipType Type;
			int32 Fields;
		};
		const FLevelList Levels[] = {{TEXT("levelup_weapon"), EEquipType::Weapon, 4}, {TEXT("levelup_accessory"), EEquipType::Accessory, 4},
			{TEXT("levelup_armor"), EEquipType::Class, 4}, {TEXT("levelup_soul"), EEquipType::Soul, 4},
			{TEXT("levelup_skill"), EEquipType::Skill, 3}, {TEXT("levelup_rune"), EEquipType::Rune, 3}};
		for (const FLevelList& List : Levels)
		{
			if (!Read(List.Key))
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
				// Passive skills have the ids above 1000.
				const EEquipType Type = List.Type == EEquipType::Skill && Id > 1000 ? EEquipType::Passive : List.Type;
				const bool bAwaken = List.Type == EEquipType::Soul || List.Fields == 3;
				const int32 Awaken = bAwaken ? int32(Entry[1]) : 0;
				const int32 Add = int32(Entry[2]);
				if (Awaken > 0)
				{
					const int32 Before = Manager.Common_GetAwakenLevel(Type, Id);
					Manager.Common_AddAwakenLevel(Type, Id, Awaken);
					if (Manager.Common_GetAwakenLevel(Type, Id) != Before + Awaken)
					{
						return Refuse(List.Key);
					}
				}
				if (Add > 0)
				{
					const int32 Before = Manager.Common_GetLevel(Type, Id);
					Manager.Common_AddLevel(Type, Id, Add);
					if (Manager.Common_GetLevel(Type, Id) != Before + Add || !MatchesClientLevel(Type, Id))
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
					case EEquipType::Weapon: bMerged = Manager.Weapon_Upgrade(Id, Merges); break;
					case EEquipType::Accessory: bMerged = Manager.Accessory_Upgrade(Id, Merges); break;
					case EEquipType::Class: bMerged = Manager.Class_Upgrade(Id, Merges); break;
					case EEquipType::Soul: bMerged = Manager.Soul_Upgrade(Id, Merges); break;
					default: break;
					}
					if (!bMerged)
					{
						return Refuse(List.Key);
					}
				}
			}
		}
		return true;
	}

	// Whether the level the server now holds for the item is the one the game's own record holds,
	// where the game runs in this process (a server run as its own program has no game record).
	bool MatchesClientLevel(EEquipType Type, int32 Id) const
	{
		const UQVPlayerDataManager* Client = UQVPlayerDataManager::Get();
		return !Client || Client == &Manager || Client->Common_GetLevel(Type, Id) == Manager.Common_GetLevel(Type, Id);
	}

	// The hero's awaken steps: the levels gained and the awaken stones the tries cost (a failed try
	// costs its price and gains nothing, so the spending may be more than the levels' prices). The
	// levels must be rows of the awaken table, the stones no other item, every level gained paid
	// at least its own step's price, and the stones held; then they are spent and the level rises.
	bool PlayerAwaken()
	{
		const bool bLevels = Request.HasField(TEXT("levelup_player_awaken"));
		const bool bSpend = Read(TEXT("levelup_player_awaken_spend")) && !Text.IsEmpty();
		if (!bLevels && !bSpend)
		{
			return true;
		}
		int32 Levels = 0;
		NoteKind(Request, TEXT("levelup_player_awaken"));
		if (bLevels && (!FOfflineServer::ReadInt32(Request, TEXT("levelup_player_awaken"), Levels) || Levels < 0))
		{
			return Refuse(TEXT("levelup_player_awaken"));
		}
		UTableManager* Tables = UTableManager::_Instance.Get();
		const int32 StoneItem = Tables ? Tables->MoneyTable_GetItemID(EMoneyKind::AWAKEN_STONE) : 0;
		int64 Spent = 0;
		if (bSpend)
		{
			TArray<TArray<int64>> Entries;
			if (!ParseEntries(Text, 2, Entries))
			{
				return Refuse(TEXT("levelup_player_awaken_spend"));
			}
			for (const TArray<int64>& Entry : Entries)
			{
				if (StoneItem <= 0 || Entry[0] != StoneItem || Entry[1] <= 0 || !IsCount(Entry[1]) || __builtin_add_overflow(Spent, Entry[1], &Spent))
				{
					return Refuse(TEXT("levelup_player_awaken_spend"));
				}
			}
		}
		const int32 From = Manager.Awaken_GetLevel();
		if (!Tables || Levels > Tables->AwakenInfo_GetMaxLevel() - From)
		{
			return Refuse(TEXT("levelup_player_awaken beyond the awaken table"));
		}
		int64 Least = 0;
		for (int32 Step = 1; Step <= Levels; ++Step)
		{
			const FAwakenInfoRow* Row = Tables->AwakenInfo_Find(From + Step);
			Least += Row ? FMath::Max<int64>(Row->NeedCount, 0) : 0;
		}
		if (Spent < Least)
		{
			return Refuse(TEXT("levelup_player_awaken paid less than its steps cost"));
		}
		if (Spent > 0 && !Manager.Money_Spend_IfPossible(EMoneyKind::AWAKEN_STONE, QVUnitCount(Spent), TEXT("add_player_awaken")))
		{
			return Refuse(TEXT("levelup_player_awaken_spend beyond the stones held"));
		}
		R.ContentInfo_.AwakenLevel = From + Levels;
		return true;
	}

	// Pets: awakening and levels.
	bool Pets()
	{
		if (!Read(TEXT("levels_pet")))
		{
			return true;
		}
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
				Manager.Pet_AddAwakenLevel(int32(Entry[0]), int32(Entry[1]));
			}
			if (Entry[2] > 0)
			{
				Manager.Pet_AddLevel(int32(Entry[0]), int32(Entry[2]), true);
			}
		}
		return true;
	}

	// An equipment id: 0 when absent, 1 when read, -1 when not an id.
	int32 ReadId(const TCHAR* Key, int32& Out)
	{
		if (!Read(Key))
		{
			return 0;
		}
		return ParseInt32(Text, Out) && Out >= 0 ? 1 : -1;
	}

	// Equipment: what is worn.
	bool Equipment()
	{
		int32 Id = 0;
		int32 Got = 0;
		if ((Got = ReadId(TEXT("equip_weapon_grade"), Id)) < 0) { return Refuse(TEXT("equip_weapon_grade")); }
		if (Got > 0) { Manager.Weapon_SetEquipItemID(Id); }
		if ((Got = ReadId(TEXT("equip_accessory_grade"), Id)) < 0) { return Refuse(TEXT("equip_accessory_grade")); }
		if (Got > 0) { Manager.Accessory_SetEquipItemID(Id); }
		if ((Got = ReadId(TEXT("equip_armor_grade"), Id)) < 0) { return Refuse(TEXT("equip_armor_grade")); }
		if (Got > 0) { Manager.Class_SetEquipItemID(Id); }
		if ((Got = ReadId(TEXT("equip_pet_id"), Id)) < 0) { return Refuse(TEXT("equip_pet_id")); }
		if (Got > 0) { Manager.Pet_SetEquipID(1, Id); }
		const TCHAR* SoulKeys[] = {TEXT("equip_soul_id1"), TEXT("equip_soul_id2"), TEXT("equip_soul_id3"), TEXT("equip_soul_id4")};
		for (int32 Slot = 0; Slot < 4; ++Slot)
		{
			if ((Got = ReadId(SoulKeys[Slot], Id)) < 0) { return Refuse(SoulKeys[Slot]); }
			if (Got > 0) { Manager.Soul_SetEquipID(1, Slot + 1, Id); }
		}
		return true;
	}

	// Skill slots: the selected slot and the skills in each.
	bool SkillSlots()
	{
		const TSharedPtr<FJsonObject> SkillEquip = ReadObject(TEXT("skill_equip"));
		if (!SkillEquip)
		{
			return true;
		}
		int32 Slot = 0;
		if (ReadIn(*SkillEquip, TEXT("select_slot")))
		{
			if (!ParseInt32(Text, Slot) || Slot < 0 || Slot > 3)
			{
				return Refuse(TEXT("skill_equip select_slot"));
			}
			R.EquipInfo_.Select_ActiveSkillSlot = Slot;
		}
		if (ReadIn(*SkillEquip, TEXT("skills")))
		{
			TArray<TArray<int64>> Entries;
			if (!ParseEntries(Text, 3, Entries))
			{
				return Refuse(TEXT("skill_equip skills"));
			}
			// An entry is {group, skill, slot}. A group outside 0..3 or a slot outside 0..8 refuses the
			// batch; the basic attack stands in slot 8 and nowhere else, and only a skill the player
			// has learned may be put in: an entry that breaks either is skipped with a warning.
			for (const TArray<int64>& Entry : Entries)
			{
				if (Entry[0] < 0 || Entry[0] > 3 || Entry[2] < 0 || Entry[2] >= FEquipInfo::ActiveSkillSlotNum || Entry[1] < 0 ||
					Entry[1] > INT32_MAX)
				{
					return Refuse(TEXT("skill_equip skills"));
				}
				const int32 Group = int32(Entry[0]);
				const int32 SkillID = int32(Entry[1]);
				const int32 Index = int32(Entry[2]);
				const bool bBasicSlot = Index == FEquipInfo::BasicAttackSlotIndex;
				const bool bBasicSkill = SkillID == UQVConvert_IDUtil::BasicAttackSkillID;
				const FSkillInfo* Owned = SkillID != 0 && !bBasicSkill ? R.SkillInfos_.Find(SkillID) : nullptr;
				if (bBasicSlot != bBasicSkill || (SkillID != 0 && !bBasicSkill && (!Owned || Owned->AwakenLevel < 1)))
				{
					UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: skill slot entry skipped (group %d, slot %d): the skill may not stand there"),
						Group, Index);
					continue;
				}
				R.EquipInfo_.SetActiveSkillSlot(Group, Index, SkillID);
			}
		}
		return true;
	}

	// Item use: answered with the uses that went through.
	bool ItemUse()
	{
		if (!Read(TEXT("item_use")))
		{
			return true;
		}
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
			if (Manager.Item_Use(int32(Entry[0]), Entry[1], TEXT("item_use")))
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
		return true;
	}

	// Uses the device has already made (a consumable's hot key spends on the device at once): the
	// server spends the same and answers nothing, as the device has nothing left to apply. Every
	// entry must be a whole use of a consumable the items table knows, or the batch is refused. When
	// the server holds fewer of an item than the uses add up to, none of the uses is made (the
	// record keeps its counts) and the rest of the batch goes on.
	bool UsedItems()
	{
		if (!Read(TEXT("used_item")))
		{
			return true;
		}
		TArray<TArray<int64>> Entries;
		if (!ParseEntries(Text, 2, Entries))
		{
			return Refuse(TEXT("used_item"));
		}
		const UTableManager* Tables = UTableManager::_Instance.Get();
		TMap<int32, int64> Totals;
		for (const TArray<int64>& Entry : Entries)
		{
			const FItemRow* Item = Tables && IsId(Entry[0]) ? Tables->ItemTable_Find(int32(Entry[0])) : nullptr;
			if (!Item || Item->Category != EItemCategory::EXPENDABLE || Entry[1] < 1 || !IsCount(Entry[1]))
			{
				return Refuse(TEXT("used_item: not a use of a known consumable"));
			}
			Totals.FindOrAdd(int32(Entry[0])) += Entry[1];
		}
		for (const auto& Pair : Totals)
		{
			QVUnitCount Held;
			Manager.Item_GetCount(Held, Pair.Key);
			if (Held < QVUnitCount(Pair.Value))
			{
				UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: the device's uses of item %d (%lld) are more than the %s held; none is made"),
					Pair.Key, static_cast<long long>(Pair.Value), *Held.ToString(ENumberViewType::None));
				return true;
			}
		}
		for (const TArray<int64>& Entry : Entries)
		{
			Manager.Item_Use(int32(Entry[0]), Entry[1], TEXT("expendable"));
		}
		return true;
	}

	// Booty exchanges and registrations, answered after the item uses and before the added abilities.
	bool Booties()
	{
		NoteKind(Request, TEXT("booty_change_money"));
		NoteKind(Request, TEXT("booty_reg"));
		return Server.Update_BootyRegs(Request, Writer) || Refuse(TEXT("a booty field"));
	}

	enum class EAddAbilitySide : uint8
	{
		Skill,
		Advancement,
	};

	// The dice used, from a JSON number (truncated) or a whole decimal text, within 0..INT32_MAX.
	static bool ReadDice(const FJsonObject& Object, int32& Out)
	{
		const TSharedPtr<FJsonValue> Value = Object.TryGetField(TEXT("used_dice"));
		if (!Value)
		{
			Out = 0;
			return true;
		}
		int64 Whole = 0;
		if (Value->Type == EJson::Number)
		{
			const double Number = Value->AsNumber();
			if (!(Number >= 0.0 && Number < double(INT32_MAX) + 1.0))
			{
				return false;
			}
			Whole = int64(Number);
		}
		else
		{
			FString DiceText;
			if (!FOfflineServer::ReadText(Object, TEXT("used_dice"), DiceText) || !ParseInt(DiceText, Whole) || !IsCount(Whole))
			{
				return false;
			}
		}
		Out = int32(Whole);
		return true;
	}

	// A finite decimal number, as the client writes a line's value.
	static bool ParseValue(const FString& ValueText, float& Out)
	{
		const std::string_view View = ValueText.View();
		double Number = 0.0;
		const auto [Ptr, Error] = std::from_chars(View.data(), View.data() + View.size(), Number);
		if (View.empty() || Error != std::errc() || Ptr != View.data() + View.size() || !std::isfinite(Number) ||
			std::fabs(Number) > 1.0e9)
		{
			return false;
		}
		Out = float(Number);
		return true;
	}

	// Added-ability lines rolled on the device, paid with dice: every line is checked before any is
	// written; a line outside the groups, the stored slots, the kinds or the grades refuses the
	// batch. Lines the held dice do not pay for change nothing (the dice stay too). Either way the
	// answer carries the server's groups, which the client takes as they are.
	bool AddAbilities(const TCHAR* Key, EAddAbilitySide Side)
	{
		const TSharedPtr<FJsonObject> Object = ReadObject(Key);
		if (!Object)
		{
			return true;
		}
		const bool bSkill = Side == EAddAbilitySide::Skill;
		NoteKind(*Object, TEXT("select_group"));
		NoteKind(*Object, TEXT("used_dice"));
		if (Object->HasField(TEXT("select_group")))
		{
			int32 Group = 0;
			if (!FOfflineServer::ReadInt32(*Object, TEXT("select_group"), Group) || Group < 0 ||
				Group >= UQVPlayerDataManager::AddAbilityGroupNum)
			{
				return Refuse(Key);
			}
			bSkill ? Manager.Skill_SelectGroup(Group) : Manager.Advancement_SelectGroup(Group);
		}
		if (ReadIn(*Object, TEXT("add_ability")))
		{
			struct FLine
			{
				int32 Group, Index, Grade;
				EAddAbilityKind Kind;
				float Value;
				bool bLock;
			};
			TArray<FLine> Lines;
			for (const FString& Entry : SplitList(Text, TEXT(",")))
			{
				const TArray<FString> Parts = SplitList(Entry, TEXT(":"));
				int64 Whole[6] = {};
				float Value = 0.f;
				if (Parts.Num() != 6 || !ParseValue(Parts[3], Value))
				{
					return Refuse(Key);
				}
				for (const int32 I : {0, 1, 2, 4, 5})
				{
					if (!ParseInt(Parts[I], Whole[I]))
					{
						return Refuse(Key);
					}
				}
				if (Whole[0] < 0 || Whole[0] >= UQVPlayerDataManager::AddAbilityGroupNum || Whole[1] < 0 ||
					Whole[1] >= UQVPlayerDataManager::AddAbilityMaxStoredSlots || Whole[2] < 0 ||
					Whole[2] >= int64(EAddAbilityKind::MaxCount) || Whole[4] < 0 || Whole[4] >= UQVPlayerDataManager::AddAbilityGradeNum ||
					(Whole[5] != 0 && Whole[5] != 1))
				{
					return Refuse(Key);
				}
				Lines.Add({int32(Whole[0]), int32(Whole[1]), int32(Whole[4]), static_cast<EAddAbilityKind>(Whole[2]), Value, Whole[5] != 0});
			}
			int32 Dice = 0;
			if (!ReadDice(*Object, Dice))
			{
				return Refuse(Key);
			}
			QVUnitCount Held(int64(0));
			Manager.Item_GetCount(Held, UQVPlayerDataManager::AddAbilityDiceItemID);
			if (Held < QVUnitCount(int64(Dice)))
			{
				UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: %s not applied: %d dice used, fewer held"), Key, Dice);
			}
			else if (Manager.Item_Use(UQVPlayerDataManager::AddAbilityDiceItemID, Dice, Key))
			{
				for (const FLine& Line : Lines)
				{
					bSkill ? Manager.Skill_SetAddAbility(Line.Group, Line.Index, Line.Kind, Line.Value, Line.Grade, Line.bLock)
						   : Manager.Advancement_SetAddAbility(Line.Group, Line.Index, Line.Kind, Line.Value, Line.Grade, Line.bLock);
				}
			}
		}
		const FAddAbilityGroups& Groups = bSkill ? R.SkillAddAbilityGroups_ : R.AdvancementFAddAbilityGroups_;
		Writer.WriteObjectStart(Key);
		Writer.WriteValue(TEXT("select_group"), Groups.SelectGroupIndex);
		for (int32 I = 0; I < UQVPlayerDataManager::AddAbilityGroupNum; ++I)
		{
			Writer.WriteValue(FString::Printf(TEXT("add_ability%d"), I + 1),
				Groups.AddAbilityGroups.IsValidIndex(I) ? UQVSDataConvert::GetAddAbilityGroupToString(Groups.AddAbilityGroups[I]) : FString());
		}
		Writer.WriteObjectEnd();
		return true;
	}

	// Mission-pass claims: entries of step id and free flag. A step is paid only when the server's
	// own progress has reached its goal (its free step is no longer in progress after the server's
	// progress check), a pass reward only with the pass money the server's record holds, and each
	// step once; any other entry is skipped.
	bool MissionPasses()
	{
		if (!Read(TEXT("mission_pass_reward")))
		{
			return true;
		}
		TArray<TArray<int64>> Entries;
		if (!ParseEntries(Text, 2, Entries))
		{
			return Refuse(TEXT("mission_pass_reward"));
		}
		const UTableManager* Tables = UTableManager::_Instance.Get();
		Manager.MissionPasses_Process();
		FString Paid;
		for (const TArray<int64>& Entry : Entries)
		{
			const FMissionPassRow* Row = IsId(Entry[0]) && Tables ? Tables->MissionPass_Find(int32(Entry[0])) : nullptr;
			if (!Row)
			{
				continue;
			}
			const bool bFree = Entry[1] != 0;
			const EMissionKind Kind = bFree ? Row->MissionKind : Row->PaidMissionKind;
			const bool bReached = Manager.MissionPasses_GetState(Row->MissionKind, Row->ID) != EMissionState::ING;
			if (!bReached || Manager.MissionPasses_GetState(Kind, Row->ID) == EMissionState::Finish)
			{
				UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: mission-pass step %d not paid: its goal is not reached or it was claimed"), Row->ID);
				continue;
			}
			Manager.MissionPasses_SetState(Kind, Row->ID, EMissionState::Finish);
			if (Manager.MissionPasses_GetState(Kind, Row->ID) != EMissionState::Finish)
			{
				UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: mission-pass step %d not paid: the pass is not held"), Row->ID);
				continue;
			}
			const FUpgradeNeedItem& Reward = bFree ? Row->FreeRewardItem : Row->PaidRewardItem;
			Paid += FString::Printf(TEXT("%d:%lld,"), Reward.ItemID, static_cast<long long>(Reward.Count));
		}
		if (Paid.IsEmpty())
		{
			return true;
		}
		Paid.RemoveAt(Paid.Len() - 1);
		Writer.WriteObjectStart(TEXT("mission_pass"));
		Writer.WriteValue(TEXT("rewards"), Paid);
		Writer.WriteObjectEnd();
		return true;
	}

	// Booties the device bought with sapphires (one sapphire a booty, spent and credited on the
	// device at once): the server makes the same purchases from its own record and answers nothing,
	// as the device has nothing left to apply. Every entry must be a whole count of a booty the items
	// table knows, or the batch is refused. When the server holds fewer sapphires than the purchases
	// add up to, none is made (the record keeps its counts) and the rest of the batch goes on.
	bool BootyPurchases()
	{
		if (!Read(TEXT("bought_booty_with_sapphire")))
		{
			return true;
		}
		TArray<TArray<int64>> Entries;
		if (!ParseEntries(Text, 2, Entries))
		{
			return Refuse(TEXT("bought_booty_with_sapphire"));
		}
		const UTableManager* Tables = UTableManager::_Instance.Get();
		int64 Price = 0;
		for (const TArray<int64>& Entry : Entries)
		{
			const FItemRow* Item = Tables && IsId(Entry[0]) ? Tables->ItemTable_Find(int32(Entry[0])) : nullptr;
			if (!Item || Item->Category != EItemCategory::BOOTY || Entry[1] < 1 || !IsCount(Entry[1]))
			{
				return Refuse(TEXT("bought_booty_with_sapphire: not a purchase of a known booty"));
			}
			Price += Entry[1];
		}
		QVUnitCount Held;
		Manager.Money_GetCount(Held, EMoneyKind::SAPPHIRE);
		if (Held < QVUnitCount(Price))
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: the device's booty purchases (%lld sapphires) are more than the %s held; none is made"),
				static_cast<long long>(Price), *Held.ToString(ENumberViewType::None));
			return true;
		}
		for (const TArray<int64>& Entry : Entries)
		{
			Manager.Money_Spend_IfPossible(EMoneyKind::SAPPHIRE, QVUnitCount(Entry[1]), TEXT("buy_booty"));
			Manager.Item_AddCount(int32(Entry[0]), QVUnitCount(Entry[1]), TEXT("buy_booty"));
		}
		return true;
	}

	// Crafts: recipe ids, each crafted here again only while it is unlocked and its materials are
	// held (the client's own check decides nothing); an id that cannot be crafted is skipped. The
	// answer names what was made and what was spent, for the client to apply.
	bool Crafts()
	{
		if (!Read(TEXT("craft_id")))
		{
			return true;
		}
		TArray<TArray<int64>> Entries;
		if (!ParseEntries(Text, 1, Entries))
		{
			return Refuse(TEXT("craft_id"));
		}
		const UTableManager* Tables = UTableManager::_Instance.Get();
		FString Made;
		FString Spent;
		for (const TArray<int64>& Entry : Entries)
		{
			const FMakingInfoRow* Recipe = IsId(Entry[0]) && Tables ? Tables->MakingInfo_Find(int32(Entry[0])) : nullptr;
			if (!Recipe || !Manager.IsOpenContents(EOpenContent::Making, Recipe->ID) || !Manager.CraftItem(Recipe->ID))
			{
				UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: craft %lld skipped: no such recipe, locked, or its materials are not held"),
					static_cast<long long>(Entry[0]));
				continue;
			}
			const int64 Count = Recipe->CraftKind == ECraftKind::Rune ? 1 : int64(Recipe->ResultItem.Count);
			Made += FString::Printf(TEXT("%d:%lld,"), Recipe->ResultItem.ItemID, static_cast<long long>(Count));
			for (const FUpgradeNeedItem& Material : Recipe->MakingNeedItems)
			{
				Spent += FString::Printf(TEXT("%d:%lld,"), Material.ItemID, static_cast<long long>(Material.Count));
			}
		}
		for (FString* List : {&Made, &Spent})
		{
			if (List->Len() >= 1)
			{
				List->RemoveAt(List->Len() - 1);
			}
		}
		Writer.WriteObjectStart(TEXT("craft"));
		Writer.WriteValue(TEXT("craft_items"), Made);
		Writer.WriteValue(TEXT("need_items"), Spent);
		Writer.WriteObjectEnd();
		return true;
	}

	// Whether the server's own record has reached the current quest's goal: the state kinds read the
	// record (levels, stages, slots, what is worn), the counted kinds the counter the server's own
	// operations advanced (kills, summons, equips, merges, dungeon runs, assignments). The auto-skill
	// switch is the one the batches carry, not the battle's of this process.
	bool GuideQuestReached(const FGuideQuestInfoRow& Row)
	{
		if (Row.GuideQuestKind == EGuideQuestKind::AutoSkillOn)
		{
			return (R.ContentInfo_.AutoSkillOn != 0 ? 1 : 0) >= Row.Goal;
		}
		return Manager.GuideQuest_IsComplete();
	}

	// The guide quest's claim: only the quest the server holds as current is paid (a replayed or
	// skipped id is ignored with a warning), and only once the server's own record has reached its
	// goal; its row's rewards are granted and the next quest starts.
	bool GuideQuest()
	{
		if (!Read(TEXT("guide_quest_reward_id")))
		{
			return true;
		}
		int64 ID = 0;
		if (!ParseInt(Text, ID) || !IsId(ID))
		{
			return Refuse(TEXT("guide_quest_reward_id"));
		}
		if (ID != R.GuideQuest_.ID)
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: guide quest %lld not paid: the current quest is %d"), static_cast<long long>(ID),
				R.GuideQuest_.ID);
			return true;
		}
		const int32 LoopCount = R.GuideQuest_.LoopCount;
		Manager.GuideQuest_Set(int32(ID), LoopCount, R.GuideQuest_.CompleteCount);
		const FGuideQuestInfoRow* Row = Manager.GuideQuest_GetCurrent();
		if (!Row)
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: guide quest %lld not paid: it has no row"), static_cast<long long>(ID));
			return true;
		}
		if (!GuideQuestReached(*Row))
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: guide quest %lld not paid: its goal %d is not reached on the server (%d)"),
				static_cast<long long>(ID), Row->Goal, Manager.GuideQuest_GetStep());
			return true;
		}
		FString Rewards;
		{
			for (const FUpgradeNeedItem& Item : Row->RewardItems)
			{
				if (Item.ItemID >= 1 && Item.Count > 0 && Manager.Item_AddCount(Item.ItemID, QVUnitCount(int64(Item.Count)), TEXT("guide_quest")))
				{
					Rewards += FString::Printf(TEXT("%d:%lld,"), Item.ItemID, static_cast<long long>(Item.Count));
				}
			}
		}
		R.GuideQuest_.ID = int32(ID) + 1;
		Manager.GuideQuest_New(LoopCount);
		if (!Rewards.IsEmpty())
		{
			Rewards.RemoveAt(Rewards.Len() - 1);
		}
		Writer.WriteObjectStart(TEXT("guide_quest"));
		Writer.WriteValue(TEXT("new_id"), R.GuideQuest_.ID);
		Writer.WriteValue(TEXT("loop_count"), LoopCount);
		Writer.WriteValue(TEXT("rewards"), Rewards);
		Writer.WriteObjectEnd();
		return true;
	}

	// Assignment claims: assignment ids, each paid here only when the server's own counter has
	// reached the goal and a daily one was not claimed today; any other id is skipped. The answer
	// lists, per paid claim, the kind, its counter after the claim and the two rewards paid.
	bool Assignments()
	{
		if (!Read(TEXT("assignments_req")))
		{
			return true;
		}
		TArray<TArray<int64>> Entries;
		if (!ParseEntries(Text, 1, Entries))
		{
			return Refuse(TEXT("assignments_req"));
		}
		const UTableManager* Tables = UTableManager::_Instance.Get();
		auto Clamped = [](int64 Value) { return static_cast<long long>(FMath::Clamp<int64>(Value, 0, INT32_MAX)); };
		FString Paid;
		for (const TArray<int64>& Entry : Entries)
		{
			const EAssignmentKind Kind = IsId(Entry[0]) && Tables ? Tables->Assignment_FindKind(int32(Entry[0])) : EAssignmentKind::None;
			const FAssignmentRow* Row = Kind != EAssignmentKind::None ? Tables->Assignments_Find(Kind) : nullptr;
			const int32 Times = Row ? Manager.Assignment_TakeItem(Kind) : 0;
			// Mends records left apart: the game sets a claim's counter to the one answered and counts
			// every entry as a finished assignment, so a claim answered with zeros cleared its counter and
			// counted a finish the server did not.
			if (Times < 1)
			{
				UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: assignment %lld not paid: no such assignment, below its goal or claimed today"),
					static_cast<long long>(Entry[0]));
				continue;
			}
			Manager.GuideQuest_AddComplete(EGuideQuestKind::Assignment_Finish, 1, 0);
			Paid += FString::Printf(TEXT("%d:%d:%d:%lld:%d:%lld,"), int32(Kind), Manager.Assignment_GetCount(Kind), Row->RewardItem.ItemID,
				Clamped(int64(Row->RewardItem.Count) * Times), Row->AddRewardItem.ItemID, Clamped(int64(Row->AddRewardItem.Count) * Times));
		}
		if (Paid.IsEmpty())
		{
			return true;
		}
		Paid.RemoveAt(Paid.Len() - 1);
		Writer.WriteObjectStart(TEXT("assignments"));
		Writer.WriteValue(TEXT("rewards"), Paid);
		Writer.WriteObjectEnd();
		return true;
	}

	// Buffs: five finite, non-negative second counts.
	bool Buffs()
	{
		if (!Read(TEXT("buff")))
		{
			return true;
		}
		const TArray<FString> Parts = SplitList(Text, TEXT(","));
		if (Parts.Num() != 5)
		{
			return Refuse(TEXT("buff"));
		}
		const EExpendableType BuffKinds[] = {EExpendableType::BUFF_WEAPON_DROP_ADD, EExpendableType::BUFF_ACCESSORY_DROP_ADD,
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
			R.ExpendableBuffInfo_.SetRemainBuffTime(BuffKinds[I], Seconds[I]);
		}
		return true;
	}

	// Limited-time products: the open offers and their order.
	bool LimitedTimeProducts()
	{
		const TSharedPtr<FJsonObject> Limited = ReadObject(TEXT("limited_time_product"));
		if (!Limited)
		{
			return true;
		}
		if (ReadIn(*Limited, TEXT("open")))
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
		if (ReadIn(*Limited, TEXT("index")))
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
		// Mends lost data: the waiting offers and the purchase level are the game's record too, and
		// the next login's record answer gave back none of them.
		if (ReadIn(*Limited, TEXT("reserved")))
		{
			TArray<int32> Reserved;
			for (const FString& Part : SplitList(Text, TEXT(",")))
			{
				int32 Value = 0;
				// The game keeps nine entries, 0 where no offer waits.
				if (!ParseInt32(Part, Value) || Value < 0)
				{
					return Refuse(TEXT("limited_time_product reserved"));
				}
				Reserved.Add(Value);
			}
			// A login gives the game nine entries: a longer list is not one the game keeps.
			if (Reserved.Num() > FContentInfo::LimitedTimeProductReservedNum)
			{
				return Refuse(TEXT("limited_time_product reserved"));
			}
			R.ContentInfo_.LimitedTimeProductReserved = Reserved;
		}
		if (ReadIn(*Limited, TEXT("last_purchase_level")))
		{
			int32 Level = 0;
			if (!ParseInt32(Text, Level) || Level < 0)
			{
				return Refuse(TEXT("limited_time_product last_purchase_level"));
			}
			R.ContentInfo_.LimitedTimeLastPurchaseLevel = Level;
		}
		return true;
	}

	// The rating prompt answered: kept, so that no later login asks the player again.
	bool Rating()
	{
		if (Read(TEXT("ratings_complete")))
		{
			int32 Value = 0;
			if (!ParseInt32(Text, Value) || Value != 1)
			{
				return Refuse(TEXT("ratings_complete"));
			}
			R.ContentInfo_.RatingComplete = 1;
		}
		return true;
	}

	// The achievements' reset of the mission passes.
	bool MissionPassReset()
	{
		if (Request.HasField(TEXT("missionPasses_achievements_reset")))
		{
			// The three passes start over only once every reward the record holds is taken, as the
			// screen's button allows: a client's word is not enough.
			if (!Manager.MissionPasses_Achievements_IsTakeAll())
			{
				return Refuse(TEXT("missionPasses_achievements_reset"));
			}
			Manager.MissionPasses_Achievements_Reset();
		}
		return true;
	}

	enum class EAddKind : uint8
	{
		Expendable,
		Booty,
		Equipment,
		Treasure,
		Stat,
	};
	struct FAddList
	{
		const TCHAR* Key;
		EAddKind Kind;
		EEquipType Type;
	};
	static constexpr FAddList AddLists[] = {{TEXT("add_expendable"), EAddKind::Expendable, EEquipType::None},
		{TEXT("add_booty"), EAddKind::Booty, EEquipType::None}, {TEXT("add_weapon"), EAddKind::Equipment, EEquipType::Weapon},
		{TEXT("add_accessory"), EAddKind::Equipment, EEquipType::Accessory}, {TEXT("add_armor"), EAddKind::Equipment, EEquipType::Class},
		{TEXT("add_belt"), EAddKind::Equipment, EEquipType::Belt}, {TEXT("add_glove"), EAddKind::Equipment, EEquipType::Glove},
		{TEXT("add_treasure"), EAddKind::Treasure, EEquipType::None}, {TEXT("add_soul"), EAddKind::Equipment, EEquipType::Soul},
		{TEXT("levelup_stat"), EAddKind::Stat, EEquipType::None}};
	static constexpr EMoneyKind HuntedMoney[] = {EMoneyKind::GOLD, EMoneyKind::ABRASIVE, EMoneyKind::SHINING_STONE, EMoneyKind::GROWTH_STONE,
		EMoneyKind::AWAKENING_STONE};

	FOfflineServer& Server;
	UQVPlayerDataManager& Manager;
	const FJsonObject& Request;
	FOfflineAnswerWriter& Writer;
	FGameData& R;
	FOfflineRequestFields Fields{Request};
	FString Text;
	const TCHAR* Why = TEXT("");
	bool bDeveloper = false;
	// Where the batch's play ends on the server clock once it is accepted (a developer batch
	// claims none).
	int64 PlayedUntil = -1;
	// The most kills one claim of the batch takes, and what the batch leaves for the next ones.
	int64 KillsUsed = 0;
	int64 KeptKills = -1;
	int64 KeptStageSeconds = -1;
};

void FOfflineServer::Update_IdleSync(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	if (!IsDatabaseUsable() || !Manager || State.SessionID.IsEmpty())
	{
		Code = EOfflineResult::Refused;
		return;
	}
	FOfflineIdleSync Sync(*this, *Manager, Request, Writer);
	const bool bApplied = Sync.Run();
	if (const TCHAR* Field = Sync.MalformedField())
	{
		// Refused as any request that is no request of the game; the dispatcher puts the state back.
		UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: idle sync refused: its field %s is of a kind no batch holds"), Field);
		Code = EOfflineResult::Refused;
		return;
	}
	if (!bApplied)
	{
		// Mends a failure reported as success: a stopped batch kept what it had applied so far and
		// was answered 0 with a shortened answer. Answered 1005; the dispatcher then puts the state back as it was.
		UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: idle sync refused: %s"), Sync.RefusedWhy());
		Code = EOfflineResult::IdleSyncRefused;
		return;
	}
	// The next batch's play is laid after this one's.
	if (Sync.GetPlayedUntil() >= 0)
	{
		State.IdleSyncPlayedTicks = Sync.GetPlayedUntil();
	}
	if (Sync.GetKeptKills() >= 0 && Sync.GetKeptStageSeconds() >= 0)
	{
		State.IdleSyncKeptKills = Sync.GetKeptKills();
		State.IdleSyncKeptStageSeconds = Sync.GetKeptStageSeconds();
	}
	// The reward blocks; the dispatcher writes the database once the answer is complete.
	Write_OfflineReward(Writer);
	Write_DailyReward(Writer);
	Code = EOfflineResult::Success;
}

// The developer's full set (10010): the same grants the client made before it asked.
void FOfflineServer::Update_CheatFullSet(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	if (!IsDatabaseUsable() || !Manager)
	{
		Code = EOfflineResult::Refused;
		return;
	}
	AwDeveloperGrants::FullSet(*Manager);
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
		// The day is only moved back: the next answer's new day (the idle sync's or the login's daily
		// reward) resets it on both sides. Resetting here as well refilled the server's tickets twice
		// against the client's once.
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
