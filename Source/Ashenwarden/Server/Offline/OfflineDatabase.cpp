#include "Ashenwarden/Server/Offline/OfflineDatabase.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/AdvancementsInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/GroupFlush.h"
#include "Engine/Config/Paths.h"
#include "Engine/Crypto/HmacSha256.h"
#include "Engine/Json/JsonObjectConverter.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Json/JsonValue.h"

namespace
{
	// The seal tells a damaged text from a good one; the key keeps it apart from other MACs and
	// is no secret (anyone who edits the file on purpose can seal it again).
	constexpr std::string_view SealKey = "Ashenwarden offline server database";
	constexpr std::string_view SealField = "\"Seal_\": \"";

	// Where the seal's value stands in a text: [Begin, End), or false without a seal field.
	bool FindSeal(std::string_view Text, size_t& Begin, size_t& End)
	{
		const size_t Field = Text.rfind(SealField);
		if (Field == std::string_view::npos)
		{
			return false;
		}
		Begin = Field + SealField.size();
		End = Text.find('"', Begin);
		return End != std::string_view::npos;
	}

	// Above every stage id of any kind.
	constexpr int64 MaxStageID = 999999;



	// The database's fields that came while an older version was current: the writers of that
	// version (and those before it) did not all write them, so its texts may lack them. Every other
	// field the writer writes, at any depth, every text holds.
	struct FLaterFields
	{
		// Texts of this version and older ones may lack the fields.
		int32 UpToVersion;
		std::initializer_list<const TCHAR*> Fields;
	};
	const FLaterFields LaterFields[] = {
		// The bingo boards, the idle sync's play-time budget and the sessions kept with the database.
		{3, {TEXT("EventBoards_"), TEXT("IdleSyncPlayedTicks_"), TEXT("IdleSyncKeptKills_"), TEXT("IdleSyncKeptStageSeconds_"),
				TEXT("LastSessionSeq_"), TEXT("SessionDigest_"), TEXT("LastAnswerSeq_"), TEXT("LastAnswerRequest_"), TEXT("LastAnswer_"),
				TEXT("RecentIdleSyncs_")}},
		// The store's deliveries and ad rewards, and the seal version 3 brought.
		{2, {TEXT("DeliveredTransactions_"), TEXT("TakenAdRewards_"), TEXT("NextOrderSerial_"), TEXT("Seal_")}},
	};
	// Since this version every kind of money is written.
	constexpr int32 EveryMoneyKindVersion = 4;

	// 10^MaxAmountDigits: the first amount with one digit too many.
	const FBigInteger& AmountLimit()
	{
		static const FBigInteger Limit(FString(TEXT("1") + FString::ChrN(UOfflineServerDatabase::MaxAmountDigits, '0')));
		return Limit;
	}

	// The checks of one record, collecting what they refuse.
	// The checks name what they refuse; a name is put together only for a value refused (a
	// record of thousands of entries is checked at every write).
	class FRecordCheck
	{
	public:
		explicit FRecordCheck(TArray<FString>& InOut) : Out(InOut) {}

		// A name as it stands, or made by a callable when it is needed.
		template <typename TName>
		static FString NameOf(const TName& What)
		{
			if constexpr (std::is_invocable_v<const TName&>)
			{
				return What();
			}
			else
			{
				return FString(What);
			}
		}

		void Range(const TCHAR* What, int64 Value, int64 Min, int64 Max)
		{
			if (Value < Min || Value > Max)
			{
				Out.Add(FString::Printf(TEXT("%s is %lld (it lies between %lld and %lld)"), What, static_cast<long long>(Value),
					static_cast<long long>(Min), static_cast<long long>(Max)));
			}
		}
		template <typename TName>
		void NotNegative(const TName& What, int64 Value)
		{
			if (Value < 0)
			{
				Out.Add(FString::Printf(TEXT("%s is %lld"), *NameOf(What), static_cast<long long>(Value)));
			}
		}
		template <typename TName>
		void Amount(const TName& What, const FBigInteger& Value)
		{
			if (Value.getSign() < 0)
			{
				Out.Add(FString::Printf(TEXT("%s is negative"), *NameOf(What)));
			}
			else if (Value.compareTo(AmountLimit()) >= 0)
			{
				Out.Add(FString::Printf(TEXT("%s has %d digits (at most %d)"), *NameOf(What), Value.ToStringAbs().Len(), UOfflineServerDatabase::MaxAmountDigits));
			}
		}
		template <typename TName>
		void Amount(const TName& What, const QVUnitCount& Value)
		{
			if (Value.IsUnit())
			{
				Amount(What, Value.GetBigCount());
			}
			else
			{
				NotNegative(What, Value.ToInt64());
			}
		}
		// An owned entry: its levels and count not negative, its id with a row (when the table is there).
		template <typename TFind>
		void Entry(const TCHAR* Kind, int32 ID, int32 Level, int32 AwakenLevel, int64 Count, TFind HasRow)
		{
			const auto What = [Kind, ID] { return FString::Printf(TEXT("%s %d"), Kind, ID); };
			NotNegative([&] { return What() + TEXT("'s level"); }, Level);
			NotNegative([&] { return What() + TEXT("'s awakening level"); }, AwakenLevel);
			NotNegative([&] { return What() + TEXT("'s count"); }, Count);
			if (!HasRow(ID))
			{
				Out.Add(FString::Printf(TEXT("%s has no row in the tables"), *What()));
			}
		}

	private:
		TArray<FString>& Out;
	};
}

void UOfflineServerDatabase::StoreRecord(const FGameData& Record)
{
	CopyFromGameData(Record);
	MailInfos_ = Record.MailInfos_;
	BeltInfos_ = Record.BeltInfos_;
	GloveInfos_ = Record.GloveInfos_;
	TreasureRingInfos_ = Record.TreasureRingInfos_;
	TreasureNecklaceInfos_ = Record.TreasureNecklaceInfos_;
	TreasureEarringInfos_ = Record.TreasureEarringInfos_;
	ChatInfo_ = Record.ChatInfo_;
	DatabaseVersion_ = CurrentVersion;
	CompleteMoneyKinds(PlayerInfo_.Money);
}

void UOfflineServerDatabase::CompleteMoneyKinds(FMoneyInfo& Money)
{
	TMap<EMoneyKind, FBigInteger>& Held = Money.MoneyKindCount_;
	for (int32 Kind = int32(EMoneyKind::None) + 1; Kind < int32(EMoneyKind::MaxCount); ++Kind)
	{
		if (!Held.Contains(EMoneyKind(Kind)))
		{
			Held.Add(EMoneyKind(Kind), FBigInteger());
		}
	}
}

bool UOfflineServerDatabase::RestoreRecord(FGameData& Record, TArray<FString>* OutRefused) const
{
	FGameData Read = Record;
	CopyToGameData(Read);
	Read.MailInfos_ = MailInfos_;
	Read.BeltInfos_ = BeltInfos_;
	Read.GloveInfos_ = GloveInfos_;
	Read.TreasureRingInfos_ = TreasureRingInfos_;
	Read.TreasureNecklaceInfos_ = TreasureNecklaceInfos_;
	Read.TreasureEarringInfos_ = TreasureEarringInfos_;
	Read.ChatInfo_ = ChatInfo_;

	TArray<FString> Refused;
	CheckRecord(Read, Refused);
	FRecordCheck Check(Refused);
	Check.NotNegative(TEXT("the next mail id"), NextMailID_);
	Check.NotNegative(TEXT("the next order serial"), NextOrderSerial_);
	Check.NotNegative(TEXT("the waiting offline minutes"), PendingOfflineMinute_);
	for (const FItemCount& Item : PendingOfflineRewardItems_)
	{
		Check.Amount([&] { return FString::Printf(TEXT("the waiting offline reward of item %d"), Item.ItemID); }, Item.Count);
	}
	for (const auto& Board : EventBoards_)
	{
		for (const FItemCount& Card : Board.Value.EventProgress)
		{
			Check.Amount([&] { return FString::Printf(TEXT("a card of the board of event %d"), Board.Key); }, Card.Count);
		}
	}
	if (OutRefused)
	{
		*OutRefused = Refused;
	}
	if (!Refused.IsEmpty())
	{
		return false;
	}
	// As the writer writes it: a record restored from a text of any version reads the same as one
	// written and restored again.
	CompleteMoneyKinds(Read.PlayerInfo_.Money);
	Record = MoveTemp(Read);
	return true;
}

void UOfflineServerDatabase::CheckRecord(const FGameData& Record, TArray<FString>& OutRefused)
{
	FRecordCheck Check(OutRefused);
	const FPlayerInfo& Player = Record.PlayerInfo_;
	const FMoneyInfo& Money = Player.Money;
	Check.Range(TEXT("the player's level"), Money.Level, 1, UQVPlayerDataManager::MaxLevel);
	Check.Amount(TEXT("the experience"), Money.Exp);
	for (const auto& Pair : Money.MoneyKindCount_)
	{
		Check.Amount([&] { return FString::Printf(TEXT("the amount of %s"), *EnumToString(Pair.Key)); }, Pair.Value);
	}
	Check.NotNegative(TEXT("the play minutes"), Player.PlayMinute);
	Check.NotNegative(TEXT("today's play minutes"), Player.TodayPlayMinutes);
	Check.NotNegative(TEXT("the offline reward minutes"), Player.SumOfflineRewardMinutes);
	Check.NotNegative(TEXT("today's offline reward minutes"), Player.TodayOfflineRewardMinutes);

	const FContentInfo& Content = Record.ContentInfo_;
	Check.Range(TEXT("the advancement level"), Content.AdvancementLevel, 0, UAdvancementsInfoTable::MaxLevel);
	Check.Range(TEXT("the last played stage"), Content.LastPlayStageID, 0, MaxStageID);
	Check.Range(TEXT("the offline stage"), Content.OpenOfflineStageID, 0, MaxStageID);
	Check.Range(TEXT("the occupation stage"), Content.OccupationStageID, 0, MaxStageID);
	Check.Range(TEXT("the attendance day"), Content.AttendanceDate, 0, 28);
	Check.NotNegative(TEXT("today's kills"), Content.TodayMonsterKill);
	for (const int64 Count : {Content.WeaponSummonCount, Content.ArmorSummonCount, Content.AccessorySummonCount, Content.SoulSummonCount,
			 Content.ArtifactSummonCount, Content.RouletteSummonCount, Content.BeltSummonCount, Content.GloveSummonCount,
			 Content.WingsSummonCount})
	{
		Check.NotNegative(TEXT("a summon count"), Count);
	}
	Check.Amount(TEXT("the gold dungeon's best score"), Content.GoldDungeonInfo.BestScore);
	Check.Amount(TEXT("the dragon raid's best score"), Content.DragonRaidInfo.BestScore);

	for (int32 I = 0; I < Record.StatLevelInfo_.EnhanceLevel_.Num(); ++I)
	{
		Check.NotNegative([&] { return FString::Printf(TEXT("stat level %d"), I); }, Record.StatLevelInfo_.EnhanceLevel_[I]);
	}

	// Ids are held against the tables only when they are loaded (tools and tests may run without).
	const UTableManager* Tables = UTableManager::_Instance.Get();
	auto Rows = [Tables](auto Find) { return [Tables, Find](int32 ID) { return !Tables || (Tables->*Find)(ID) != nullptr; }; };
	const auto AnyRow = [](int32) { return true; };
	for (const auto& Pair : Record.InventoryItemInfo_)
	{
		Check.Entry(TEXT("item"), Pair.Value.ItemID, 0, 0, Pair.Value.ItemCount, Rows(&UTableManager::ItemTable_Find));
	}
	for (const auto& Pair : Record.ArtifactInfos_)
	{
		Check.Entry(TEXT("artifact"), Pair.Value.ArtifactID, Pair.Value.Level, 0, Pair.Value.Count, Rows(&UTableManager::ArtifactInfo_Find));
	}
	for (const auto& Pair : Record.PetInfos_)
	{
		Check.Entry(TEXT("pet"), Pair.Key, Pair.Value.Level, Pair.Value.AwakenLevel, 0, Rows(&UTableManager::PetInfo_Find));
	}
	for (const auto& Pair : Record.BootyInfos_)
	{
		Check.Entry(TEXT("booty"), Pair.Key, Pair.Value.Level, 0, 0, Rows(&UTableManager::BootyInfo_Find));
		Check.Amount([&] { return FString::Printf(TEXT("booty %d's count"), Pair.Key); }, Pair.Value.Count);
	}
	auto Owned = [&Check, &AnyRow](const TCHAR* Kind, const auto& Map)
	{
		for (const auto& Pair : Map)
		{
			Check.Entry(Kind, Pair.Value.ID, Pair.Value.Level, Pair.Value.AwakenLevel, Pair.Value.Count, AnyRow);
		}
	};
	Owned(TEXT("weapon"), Record.WeaponInfos_);
	Owned(TEXT("accessory"), Record.AccessoryInfos_);
	Owned(TEXT("class"), Record.ClassInfos_);
	Owned(TEXT("belt"), Record.BeltInfos_);
	Owned(TEXT("glove"), Record.GloveInfos_);
	Owned(TEXT("soul"), Record.SoulInfos_);
	Owned(TEXT("skill"), Record.SkillInfos_);
	Owned(TEXT("rune"), Record.RuneInfos_);
	Owned(TEXT("ring"), Record.TreasureRingInfos_);
	Owned(TEXT("necklace"), Record.TreasureNecklaceInfos_);
	Owned(TEXT("earring"), Record.TreasureEarringInfos_);
	for (const FMailInfo& Mail : Record.MailInfos_)
	{
		Check.NotNegative(TEXT("a mail id"), Mail.MailID_);
	}
}

namespace
{
	// The members of what the writer writes (Written) that the text read (Read) lacks, at any depth:
	// an object's members by name, a list's entries by place ("PlayerInfo_.Money.MoneyKindCount_.GOLD").
	void MissingMembers(const FJsonValue& Written, const FJsonValue& Read, const FString& Path, TArray<FString>& OutMissing)
	{
		if (Written.Type == EJson::Object && Read.Type == EJson::Object)
		{
			const TSharedPtr<FJsonObject> Have = Read.AsObject();
			for (const auto& Member : Written.AsObject()->Values)
			{
				const FString Name = Path.IsEmpty() ? Member.Key : Path + TEXT(".") + Member.Key;
				const TSharedPtr<FJsonValue> Found = Have ? Have->TryGetField(Member.Key) : nullptr;
				if (!Found)
				{
					OutMissing.Add(Name);
				}
				else if (Member.Value)
				{
					MissingMembers(*Member.Value, *Found, Name, OutMissing);
				}
			}
		}
		else if (Written.Type == EJson::Array && Read.Type == EJson::Array)
		{
			const TArray<TSharedPtr<FJsonValue>>& Entries = Written.AsArray();
			const TArray<TSharedPtr<FJsonValue>>& Had = Read.AsArray();
			for (int32 I = 0; I < Entries.Num() && I < Had.Num(); ++I)
			{
				if (Entries[I] && Had[I])
				{
					MissingMembers(*Entries[I], *Had[I], FString::Printf(TEXT("%s[%d]"), *Path, I), OutMissing);
				}
			}
		}
	}

	// The fields the text of a database lacks of those the writer of its version always wrote.
	TArray<FString> MissingFields(UOfflineServerDatabase& Database, const TSharedPtr<FJsonObject>& Fields)
	{
		const int32 Version = Database.DatabaseVersion_;
		if (Version >= EveryMoneyKindVersion)
		{
			UOfflineServerDatabase::CompleteMoneyKinds(Database.PlayerInfo_.Money);
		}
		const TSharedPtr<FJsonObject> Written = FJsonObjectConverter::ObjectToJsonObject(&Database);
		for (const FLaterFields& Later : LaterFields)
		{
			for (const TCHAR* Name : Later.Fields)
			{
				if (Version <= Later.UpToVersion)
				{
					Written->RemoveField(Name);
				}
			}
		}
		TArray<FString> Missing;
		MissingMembers(FJsonValueObject(Written), FJsonValueObject(Fields), FString(), Missing);
		return Missing;
	}
}

FSaveGameLoadResult OfflineDatabase::ReadText(const FString& Text)
{
	FSaveGameLoadResult Result;
	ESaveGameLoadStatus Status = ESaveGameLoadStatus::Invalid;
	FJsonReadReport Report;
	USaveGame* Object = FSaveGameSystem::SaveGameFromText(Text, &Result.Error, &Status, &Report);
	if (!Object)
	{
		Result.Status = Status;
		return Result;
	}
	auto Damaged = [&Result, Object](const FString& Why)
	{
		Object->MarkAsGarbage();
		Result.Status = ESaveGameLoadStatus::Invalid;
		Result.Error = Why;
		return Result;
	};
	if (UOfflineServerDatabase* Database = Cast<UOfflineServerDatabase>(Object))
	{
		if (Database->DatabaseVersion_ > UOfflineServerDatabase::CurrentVersion)
		{
			// Refused by the caller, which names the version.
		}
		else if (Database->DatabaseVersion_ >= UOfflineServerDatabase::SealedVersion || !Database->Seal_.IsEmpty())
		{
			if (Database->Seal_.IsEmpty())
			{
				return Damaged(TEXT("it carries no seal, which every database of its version has: the file was cut or changed"));
			}
			if (SealText(Text) != Text)
			{
				return Damaged(TEXT("its seal does not match its contents: the file was damaged or changed after it was written"));
			}
		}
		// Every text this version reads was written whole by a version that had exactly these
		// fields: a field of the wrong kind, or one it does not know (a name changed in place of
		// the nickname, which would read as a new player's), refuses the whole record.
		if (Database->DatabaseVersion_ <= UOfflineServerDatabase::CurrentVersion && !Report.IsClean())
		{
			TArray<FString> Problems = Report.Problems;
			for (const FString& Unknown : Report.UnknownFields)
			{
				Problems.Add(FString::Printf(TEXT("the unknown field %s"), *Unknown));
			}
			return Damaged(TEXT("it holds ") + JoinProblems(Problems));
		}
		if (Database->DatabaseVersion_ <= UOfflineServerDatabase::CurrentVersion)
		{
			// A field left out reads as its default, and the next write makes the loss lasting (no
			// gold, a spent play-time budget given back, the nickname asked again over a record with
			// progress): every field the writer of the text's version always wrote must be there.
			TSharedPtr<FJsonObject> Document;
			const TSharedPtr<FJsonObject>* Fields = nullptr;
			if (!FJsonSerializer::DeserializeObject(Text, Document) || !Document || !Document->TryGetObjectField(TEXT("fields"), Fields) || !*Fields)
			{
				return Damaged(TEXT("it holds no fields"));
			}
			const TArray<FString> Missing = MissingFields(*Database, *Fields);
			if (!Missing.IsEmpty())
			{
				return Damaged(TEXT("fields are missing: ") + JoinProblems(Missing));
			}
		}
		Database->Seal_.Empty();
	}
	Result.Object = Object;
	Result.Status = ESaveGameLoadStatus::Loaded;
	return Result;
}

FString OfflineDatabase::JoinProblems(const TArray<FString>& Problems)
{
	// Up to this many are named.
	constexpr int32 MaxNamed = 6;
	FString Text;
	for (int32 I = 0; I < Problems.Num() && I < MaxNamed; ++I)
	{
		Text += (I ? TEXT("; ") : TEXT("")) + Problems[I];
	}
	if (Problems.Num() > MaxNamed)
	{
		Text += FString::Printf(TEXT("; and %d more"), Problems.Num() - MaxNamed);
	}
	return Text;
}

FString OfflineDatabase::SealText(const FString& Text)
{
	const std::string_view View = Text.View();
	size_t Begin = 0, End = 0;
	if (!FindSeal(View, Begin, End))
	{
		return Text;
	}
	std::string Unsealed;
	Unsealed.reserve(View.size());
	Unsealed.append(View.substr(0, Begin));
	Unsealed.append(View.substr(End));
	const std::string Seal = FHmacSha256::ComputeHex(SealKey, Unsealed);
	Unsealed.insert(Begin, Seal);
	return FString(MoveTemp(Unsealed));
}

namespace
{
	// The writes of one slot file, one at a time.
	struct FSlotOrder
	{
		std::mutex Mutex;
		// The last version in the slot file, durably.
		uint64 Written = 0;
	};

	// A log record: "AWDL", the slot's length, the text's length (RemovedMark: the slot's removal),
	// the version, the seal (HMAC-SHA256 of the record with these 32 bytes zero), the slot, the text.
	// Numbers are little-endian.
	constexpr std::string_view LogMagic = "AWDL";
	constexpr size_t LogSealAt = 4 + 4 + 4 + 8;
	constexpr size_t LogHeaderBytes = LogSealAt + 32;
	constexpr uint32 RemovedMark = 0xFFFFFFFFu;
	// Past these a length is damage (a slot name is short; a record is far below this).
	constexpr uint32 MaxLogSlotBytes = 1024;
	constexpr uint32 MaxLogTextBytes = 256u << 20;
	constexpr std::string_view LogKey = "Ashenwarden offline server database log";
	constexpr std::string_view LogPrefix = "DBServerV2-";
	constexpr std::string_view LogSuffix = ".log";
	// The checkpoint runs this often while there is work, and begins a new log each time.
	constexpr auto CheckpointEvery = std::chrono::seconds(2);

	void PutLittle(std::string& Out, uint64 Value, int32 Bytes)
	{
		for (int32 I = 0; I < Bytes; ++I)
		{
			Out.push_back(char(uint8(Value >> (8 * I))));
		}
	}
	uint64 GetLittle(std::string_view In, size_t At, int32 Bytes)
	{
		uint64 Value = 0;
		for (int32 I = 0; I < Bytes; ++I)
		{
			Value |= uint64(uint8(In[At + size_t(I)])) << (8 * I);
		}
		return Value;
	}

	// The log's generation from its file name (0: not a log of the store).
	uint64 LogGeneration(std::string_view Name)
	{
		if (Name.size() <= LogPrefix.size() + LogSuffix.size() || !Name.starts_with(LogPrefix) || !Name.ends_with(LogSuffix))
		{
			return 0;
		}
		const std::string_view Digits = Name.substr(LogPrefix.size(), Name.size() - LogPrefix.size() - LogSuffix.size());
		uint64 Generation = 0;
		const auto [End, Error] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Generation);
		return Error == std::errc() && End == Digits.data() + Digits.size() ? Generation : 0;
	}

	FString ErrnoText(const char* What, const std::string& Path)
	{
		return FString::Printf(TEXT("%s %s: %s"), What, Path.c_str(), std::strerror(errno));
	}
}

std::string OfflineDatabase::MakeLogRecord(const FLogRecord& Record)
{
	const std::string_view Slot = Record.Slot.View();
	const std::string_view Text = Record.bRemoved ? std::string_view() : Record.Text.View();
	std::string Out;
	Out.reserve(LogHeaderBytes + Slot.size() + Text.size());
	Out.append(LogMagic);
	PutLittle(Out, Slot.size(), 4);
	PutLittle(Out, Record.bRemoved ? RemovedMark : uint32(Text.size()), 4);
	PutLittle(Out, Record.Version, 8);
	Out.append(32, '\0');
	Out.append(Slot);
	Out.append(Text);
	const FHmacSha256::FDigest Seal = FHmacSha256::Compute(LogKey, Out);
	std::memcpy(Out.data() + LogSealAt, Seal.data(), Seal.size());
	return Out;
}

namespace
{
	// What one place of a log holds: a whole record (its length), or why none begins there.
	struct FLogRead
	{
		size_t Whole = 0;
		bool bOk = false;
		// A header whose magic and lengths are a record's (its slot and length can be told).
		bool bHeader = false;
		// The record runs past the end of the bytes (or its header does).
		bool bPastEnd = false;
		const TCHAR* Why = TEXT("");
	};

	FLogRead ReadLogAt(std::string_view Rest, std::string& Scratch)
	{
		FLogRead Read;
		if (Rest.size() < LogMagic.size() || Rest.substr(0, LogMagic.size()) != LogMagic)
		{
			Read.bPastEnd = Rest.size() < LogMagic.size() && LogMagic.starts_with(Rest);
			Read.Why = Read.bPastEnd ? TEXT("the record's header is cut") : TEXT("no record begins there");
			return Read;
		}
		if (Rest.size() < LogHeaderBytes)
		{
			Read.bPastEnd = true;
			Read.Why = TEXT("the record's header is cut");
			return Read;
		}
		const uint64 SlotBytes = GetLittle(Rest, 4, 4);
		const uint64 TextMark = GetLittle(Rest, 8, 4);
		const uint64 TextBytes = TextMark == RemovedMark ? 0 : TextMark;
		if (SlotBytes == 0 || SlotBytes > MaxLogSlotBytes || TextBytes > MaxLogTextBytes)
		{
			Read.Why = TEXT("its lengths are not a record's");
			return Read;
		}
		Read.bHeader = true;
		Read.Whole = LogHeaderBytes + size_t(SlotBytes) + size_t(TextBytes);
		if (Rest.size() < Read.Whole)
		{
			Read.bPastEnd = true;
			Read.Why = TEXT("the record is cut");
			return Read;
		}
		Scratch.assign(Rest.substr(0, Read.Whole));
		std::memset(Scratch.data() + LogSealAt, 0, 32);
		const FHmacSha256::FDigest Seal = FHmacSha256::Compute(LogKey, Scratch);
		if (!FHmacSha256::ConstantTimeEquals(std::string_view(reinterpret_cast<const char*>(Seal.data()), Seal.size()), Rest.substr(LogSealAt, 32)))
		{
			Read.Why = TEXT("its seal does not match its contents");
			return Read;
		}
		Read.bOk = true;
		return Read;
	}

	// The slot a record's header names, as far as it can be read ("" when it cannot).
	FString HeaderSlot(std::string_view Rest)
	{
		if (Rest.size() < LogHeaderBytes)
		{
			return FString();
		}
		const uint64 SlotBytes = GetLittle(Rest, 4, 4);
		if (SlotBytes == 0 || SlotBytes > MaxLogSlotBytes || Rest.size() < LogHeaderBytes + SlotBytes)
		{
			return FString();
		}
		FString Slot(std::string(Rest.substr(LogHeaderBytes, size_t(SlotBytes))));
		return FSaveGameSystem::IsValidSlotName(Slot) ? Slot : FString();
	}
}

TArray<OfflineDatabase::FLogRecord> OfflineDatabase::ReadLog(std::string_view Bytes, TArray<FLogDamage>& OutDamage)
{
	TArray<FLogRecord> Records;
	OutDamage.Empty();
	std::string Scratch;
	// What the searches for the next whole record past damage may seal-check, in all: a log of
	// pathological bytes (a record header every few bytes) costs some passes over it, not one per
	// byte; past it the rest of the log is one damaged stretch.
	size_t SearchBudget = Bytes.size() * 64 + (size_t(16) << 20);
	size_t At = 0;
	while (At < Bytes.size())
	{
		const FLogRead Read = ReadLogAt(Bytes.substr(At), Scratch);
		if (Read.bOk)
		{
			const std::string_view Rest = Bytes.substr(At);
			const uint64 SlotBytes = GetLittle(Rest, 4, 4);
			const bool bRemoved = GetLittle(Rest, 8, 4) == RemovedMark;
			FLogRecord Record;
			Record.Slot = FString(std::string(Rest.substr(LogHeaderBytes, size_t(SlotBytes))));
			Record.Text = FString(std::string(Rest.substr(LogHeaderBytes + size_t(SlotBytes), Read.Whole - LogHeaderBytes - size_t(SlotBytes))));
			Record.bRemoved = bRemoved;
			Record.Version = GetLittle(Rest, 12, 8);
			Record.At = At;
			Records.Add(MoveTemp(Record));
			At += Read.Whole;
			continue;
		}
		// Each record is sealed on its own: the whole records after a damaged one still count,
		// from the next place where a record's seal holds.
		FLogDamage Damage;
		Damage.At = At;
		Damage.Why = Read.Why;
		Damage.Slots.Add(HeaderSlot(Bytes.substr(At)));
		size_t Next = Bytes.size();
		const auto Whole = [&](size_t From)
			{
				const std::string_view Rest = Bytes.substr(From);
				if (Rest.size() >= LogHeaderBytes && Rest.substr(0, LogMagic.size()) == LogMagic)
				{
					const size_t Cost = LogHeaderBytes + size_t(GetLittle(Rest, 4, 4)) + size_t(GetLittle(Rest, 8, 4) == RemovedMark ? 0 : GetLittle(Rest, 8, 4));
					if (Cost <= Rest.size())
					{
						SearchBudget = Cost > SearchBudget ? 0 : SearchBudget - Cost;
					}
				}
				return ReadLogAt(Rest, Scratch);
			};
		// The first place after it where a whole record stands. A record's text is the JSON text of a
		// database, which holds no raw zero bytes, and every record's header does, so no record is found
		// inside another's text: the earliest whole record is the next one written.
		for (size_t From = At + 1; From < Bytes.size() && SearchBudget > 0; ++From)
		{
			From = Bytes.find(LogMagic, From);
			if (From == std::string_view::npos)
			{
				break;
			}
			const FLogRead Candidate = Whole(From);
			if (Candidate.bOk)
			{
				Next = From;
				break;
			}
			if (Candidate.bHeader && !(Read.bHeader && From < At + Read.Whole))
			{
				// Another record's header inside the damage (not one that stands in the damaged record's text).
				++Damage.Records;
				Damage.Slots.Add(HeaderSlot(Bytes.substr(From)));
			}
		}
		Damage.Bytes = Next - At;
		// The end of a log cut while it was appended: a record running past it, or the zeros a
		// file system leaves where the last writes did not land.
		const std::string_view Stretch = Bytes.substr(At, Damage.Bytes);
		Damage.bCut = Next == Bytes.size() && Damage.Records == 1 &&
			(Read.bPastEnd || Stretch.find_first_not_of('\0') == std::string_view::npos);
		OutDamage.Add(MoveTemp(Damage));
		At = Next;
	}
	return Records;
}

struct FOfflineFileStore::FOrders
{
	std::mutex Mutex;
	std::map<std::string, std::shared_ptr<FSlotOrder>> Slots;
	std::map<std::string, std::unique_ptr<FGroupFlush>> Folders;
	uint64 NextVersion = 0;
	// Objects whose writes were committed, to be destroyed where objects may be.
	std::vector<USaveGame*> Committed;

	std::shared_ptr<FSlotOrder> Of(const FString& Slot)
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		std::shared_ptr<FSlotOrder>& Order = Slots[Slot.GetStd()];
		if (!Order)
		{
			Order = std::make_shared<FSlotOrder>();
		}
		return Order;
	}
	FGroupFlush& FolderFlush(const FString& Directory)
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		std::unique_ptr<FGroupFlush>& Flush = Folders[Directory.GetStd()];
		if (!Flush)
		{
			Flush = std::make_unique<FGroupFlush>();
		}
		return *Flush;
	}
	bool SyncFolder(const FString& Directory, FString* OutError)
	{
		return FolderFlush(Directory).Flush([&Directory](FString* Why) { return FFileHelper::SyncDirectory(Directory, Why); }, OutError);
	}
	uint64 Next()
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		return ++NextVersion;
	}
	void ContinueAfter(uint64 Version)
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		NextVersion = std::max(NextVersion, Version);
	}
};

struct FOfflineFileStore::FLog
{
	// One log file.
	struct FFile
	{
		~FFile()
		{
			if (Descriptor >= 0)
			{
				::close(Descriptor);
			}
		}
		std::string Path;
		int Descriptor = -1;
		uint64 Bytes = 0;
		// The highest version appended to it.
		uint64 MaxVersion = 0;
		// Appended and not settled yet (durable or failed).
		int32 InFlight = 0;
		// Replayed with a cut or damaged record: kept aside when done with.
		bool bDamaged = false;
		FGroupFlush Flushes;
	};
	// A slot's latest durable record that its slot file does not hold yet (shared, so that a
	// checkpoint takes the texts without copying them while appends wait).
	struct FPending
	{
		std::shared_ptr<const FString> Text;
		bool bRemoved = false;
		uint64 Version = 0;
	};

	mutable std::mutex Mutex;
	std::condition_variable Wake;
	bool bOpened = false;
	FString Directory;
	// Where appends go (null until the next append opens one).
	std::shared_ptr<FFile> Current;
	// Logs begun before it, oldest first; each is removed once it is done with.
	std::deque<std::shared_ptr<FFile>> Older;
	std::map<std::string, FPending> Pending;
	uint64 NextGeneration = 1;
	// Whether writes go through the log (after a commit, or logs found at the start).
	bool bActive = false;
	std::thread Checkpointer;
	bool bStopping = false;
	// One checkpoint at a time.
	std::mutex CheckpointMutex;

	std::string FileOf(uint64 Generation) const
	{
		char Name[64];
		std::snprintf(Name, sizeof(Name), "%.*s%08llu%.*s", int(LogPrefix.size()), LogPrefix.data(), static_cast<unsigned long long>(Generation),
			int(LogSuffix.size()), LogSuffix.data());
		return Directory.GetStd() + Name;
	}
	bool HasWork() const { return !Pending.empty() || !Older.empty(); }
};

namespace
{
	// The reflected fields of an object, in order.
	class FFieldList final : public FReflectedFieldVisitor
	{
	public:
		void Visit(const char*, void* Field, const FTypeInfo& Type) override { Fields.emplace_back(Field, &Type); }
		std::vector<std::pair<void*, const FTypeInfo*>> Fields;
	};

	// Database objects kept for the next writes; past this many the rest are destroyed.
	constexpr size_t MaxSpares = 256;
}

struct FOfflineFileStore::FSpares
{
	~FSpares()
	{
		for (const auto& [Value, Type] : Defaults)
		{
			Type->Delete(Value);
		}
	}

	// A new object's field values, taken once (where objects are made) before any is set back.
	void TakeDefaults(UOfflineServerDatabase& Fresh)
	{
		FFieldList List;
		Fresh.VisitReflectedFields(List);
		for (const auto& [Field, Type] : List.Fields)
		{
			if (!Type->New || !Type->Copy || !Type->Delete)
			{
				return;
			}
		}
		for (const auto& [Field, Type] : List.Fields)
		{
			void* Value = Type->New();
			Type->Copy(Value, Field);
			Defaults.emplace_back(Value, Type);
		}
		bHasDefaults.store(true, std::memory_order_release);
	}

	// Sets an object done with back to a new one's values (any thread); false when it cannot be.
	bool SetBack(UOfflineServerDatabase& Object) const
	{
		if (!bHasDefaults.load(std::memory_order_acquire))
		{
			return false;
		}
		FFieldList List;
		Object.VisitReflectedFields(List);
		if (List.Fields.size() != Defaults.size())
		{
			return false;
		}
		for (size_t Index = 0; Index < Defaults.size(); ++Index)
		{
			if (List.Fields[Index].second != Defaults[Index].second)
			{
				return false;
			}
		}
		for (size_t Index = 0; Index < Defaults.size(); ++Index)
		{
			Defaults[Index].second->Copy(List.Fields[Index].first, Defaults[Index].first);
		}
		return true;
	}

	std::vector<std::pair<void*, const FTypeInfo*>> Defaults;
	std::atomic<bool> bHasDefaults{false};
	// Set back by the threads that committed them, waiting to be kept (where objects may be).
	std::mutex Mutex;
	std::vector<UOfflineServerDatabase*> Done;
	std::vector<TWeakObjectPtr<UOfflineServerDatabase>> Kept;
};

FOfflineFileStore::FOfflineFileStore() : Orders(std::make_unique<FOrders>()), Spares(std::make_unique<FSpares>()), Log(std::make_unique<FLog>())
{
}

UOfflineServerDatabase* FOfflineFileStore::NewDatabase()
{
	ReleaseCommitted();
	while (!Spares->Kept.empty())
	{
		UOfflineServerDatabase* Spare = Spares->Kept.back().Get();
		Spares->Kept.pop_back();
		if (IsValid(Spare))
		{
			return Spare;
		}
	}
	UOfflineServerDatabase* Made = NewObject<UOfflineServerDatabase>();
	if (!Spares->bHasDefaults.load(std::memory_order_relaxed))
	{
		Spares->TakeDefaults(*Made);
	}
	return Made;
}

FOfflineFileStore::~FOfflineFileStore()
{
	{
		std::lock_guard<std::mutex> Lock(Log->Mutex);
		Log->bStopping = true;
	}
	Log->Wake.notify_all();
	if (Log->Checkpointer.joinable())
	{
		Log->Checkpointer.join();
	}
	if (Log->bActive && !Checkpoint())
	{
		UE_LOG(LogAshenwarden, Error, TEXT("Offline server: some databases are only in the log in %s; they are written at the next start"),
			*Log->Directory);
	}
	ReleaseCommitted();
}

namespace
{
	// The logs of a folder, by generation.
	std::map<uint64, std::string> FindLogs(const FString& Directory)
	{
		std::map<uint64, std::string> Logs;
		std::error_code Error;
		for (std::filesystem::directory_iterator It(Directory.GetStd(), Error), End; !Error && It != End; It.increment(Error))
		{
			std::error_code StatusError;
			if (const uint64 Generation = LogGeneration(It->path().filename().string()); Generation && It->is_regular_file(StatusError))
			{
				Logs[Generation] = It->path().string();
			}
		}
		return Logs;
	}
}

void FOfflineFileStore::OpenLog() const
{
	FLog& Log = *this->Log;
	if (Log.bOpened)
	{
		return;
	}
	Log.bOpened = true;
	Log.Directory = FPaths::GetPath(FSaveGameSystem::GetSlotFilename(TEXT("x")));
	if (!Log.Directory.IsEmpty() && !Log.Directory.EndsWith(TEXT("/")))
	{
		Log.Directory += TEXT("/");
	}
	uint64 MaxVersion = 0;
	int32 Records = 0;
	// Where each slot's last whole record stands (the log's place among the logs, the byte), and
	// the damaged stretches met, so that each can say what became of its slots.
	struct FDamageSeen
	{
		std::string Path;
		size_t LogIndex = 0;
		OfflineDatabase::FLogDamage Damage;
	};
	std::vector<FDamageSeen> DamageSeen;
	std::map<std::string, std::pair<size_t, size_t>> LastWhole;
	size_t LogIndex = 0;
	for (const auto& [Generation, Path] : FindLogs(Log.Directory))
	{
		Log.NextGeneration = std::max(Log.NextGeneration, Generation + 1);
		std::string Bytes;
		{
			std::ifstream In(Path, std::ios::binary);
			Bytes.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
			if (!In.good() && !In.eof())
			{
				UE_LOG(LogAshenwarden, Error, TEXT("Offline server: the database log %s could not be read; it is left as it is"), Path.c_str());
				continue;
			}
		}
		auto File = std::make_shared<FLog::FFile>();
		File->Path = Path;
		File->Bytes = Bytes.size();
		TArray<OfflineDatabase::FLogDamage> Damage;
		// Each record is the whole text of its slot, and one slot's records are appended in the
		// order they were made: a slot's later whole record holds all it had, a dropped earlier
		// one included, so it is taken whatever lies between.
		for (OfflineDatabase::FLogRecord& Record : OfflineDatabase::ReadLog(Bytes, Damage))
		{
			if (!FSaveGameSystem::IsValidSlotName(Record.Slot))
			{
				UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: the database log %s names no valid slot; that record is dropped"), Path.c_str());
				continue;
			}
			File->MaxVersion = std::max(File->MaxVersion, Record.Version);
			LastWhole[Record.Slot.GetStd()] = {LogIndex, Record.At};
			FLog::FPending& Pending = Log.Pending[Record.Slot.GetStd()];
			if (Record.Version >= Pending.Version)
			{
				Pending.Text = std::make_shared<const FString>(MoveTemp(Record.Text));
				Pending.bRemoved = Record.bRemoved;
				Pending.Version = Record.Version;
			}
			++Records;
		}
		for (OfflineDatabase::FLogDamage& Stretch : Damage)
		{
			File->bDamaged = true;
			DamageSeen.push_back({Path, LogIndex, MoveTemp(Stretch)});
		}
		MaxVersion = std::max(MaxVersion, File->MaxVersion);
		Log.Older.push_back(MoveTemp(File));
		++LogIndex;
	}
	for (const FDamageSeen& Seen : DamageSeen)
	{
		const OfflineDatabase::FLogDamage& Damage = Seen.Damage;
		if (Damage.bCut)
		{
			UE_LOG(LogAshenwarden, Warning,
				TEXT("Offline server: the database log %s ends in a cut record at byte %zu (%s); the %zu bytes from there are dropped "
					 "(the program stopped while it appended them, before their flush: no answer waited on them), and the log is kept as %s.damaged"),
				Seen.Path.c_str(), Damage.At, *Damage.Why, Damage.Bytes, Seen.Path.c_str());
			continue;
		}
		// What became of each slot a dropped record names: a later whole record of it is taken, or it
		// goes back to its last whole record before the damage (its log's or its file's).
		FString Slots;
		int32 Unreadable = 0;
		for (const FString& Slot : Damage.Slots)
		{
			if (Slot.IsEmpty())
			{
				++Unreadable;
				continue;
			}
			const auto Found = LastWhole.find(Slot.GetStd());
			const bool bLater = Found != LastWhole.end() && Found->second > std::make_pair(Seen.LogIndex, Damage.At);
			Slots += FString::Printf(TEXT("%s%s (%s)"), Slots.IsEmpty() ? TEXT("") : TEXT(", "), *Slot,
				bLater ? TEXT("a later whole record of it is taken") : TEXT("it goes back to its last whole record before it; a change answered from it is lost"));
		}
		if (Unreadable > 0)
		{
			Slots += FString::Printf(TEXT("%s%d whose header is damaged too (their slots cannot be told)"), Slots.IsEmpty() ? TEXT("") : TEXT(", "), Unreadable);
		}
		UE_LOG(LogAshenwarden, Warning,
			TEXT("Offline server: the database log %s has a damaged stretch at byte %zu (%zu bytes; %s): %d record%s dropped, of %s; "
				 "the whole records after it are replayed, and the log is kept as %s.damaged"),
			Seen.Path.c_str(), Damage.At, Damage.Bytes, *Damage.Why, Damage.Records, Damage.Records == 1 ? TEXT("") : TEXT("s"), *Slots,
			Seen.Path.c_str());
	}
	if (!Log.Older.empty())
	{
		UE_LOG(LogAshenwarden, Display, TEXT("Offline server: replayed %d records of %zu database logs in %s (%zu databases)"), Records,
			Log.Older.size(), *Log.Directory, Log.Pending.size());
		Orders->ContinueAfter(MaxVersion);
		Log.bActive = true;
		StartCheckpointer();
	}
}

void FOfflineFileStore::StartCheckpointer() const
{
	FLog& Log = *this->Log;
	if (Log.Checkpointer.joinable() || Log.bStopping)
	{
		return;
	}
	FOfflineFileStore* Self = const_cast<FOfflineFileStore*>(this);
	Log.Checkpointer = std::thread([Self, &Log]
		{
			std::unique_lock<std::mutex> Lock(Log.Mutex);
			while (!Log.bStopping)
			{
				Log.Wake.wait_for(Lock, CheckpointEvery, [&Log] { return Log.bStopping; });
				if (Log.bStopping || !Log.HasWork())
				{
					continue;
				}
				Lock.unlock();
				Self->CheckpointLogs(true);
				Lock.lock();
			}
		});
}

bool FOfflineFileStore::Append(OfflineDatabase::FLogRecord Record, FString* OutError)
{
	const std::string Bytes = OfflineDatabase::MakeLogRecord(Record);
	std::shared_ptr<FLog::FFile> File;
	{
		std::lock_guard<std::mutex> Lock(Log->Mutex);
		OpenLog();
		if (!Log->Current)
		{
			auto Made = std::make_shared<FLog::FFile>();
			Made->Path = Log->FileOf(Log->NextGeneration);
			// A fresh folder has no save folder yet (the slot files' writes make it as they need it).
			std::error_code Ignored;
			std::filesystem::create_directories(Log->Directory.GetStd(), Ignored);
			Made->Descriptor = ::open(Made->Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
			FString Why;
			if (Made->Descriptor < 0)
			{
				*OutError = ErrnoText("Cannot begin the database log", Made->Path);
				return false;
			}
			++Log->NextGeneration;
			// The new file's name must last before anything in it counts as durable.
			if (!FFileHelper::SyncDirectory(Log->Directory, &Why))
			{
				::unlink(Made->Path.c_str());
				*OutError = Why;
				return false;
			}
			Log->Current = MoveTemp(Made);
			Log->bActive = true;
			StartCheckpointer();
		}
		File = Log->Current;
		size_t Done = 0;
		while (Done < Bytes.size())
		{
			const ssize_t Wrote = ::write(File->Descriptor, Bytes.data() + Done, Bytes.size() - Done);
			if (Wrote < 0 && errno == EINTR)
			{
				continue;
			}
			if (Wrote <= 0)
			{
				*OutError = ErrnoText("Cannot append to the database log", File->Path);
				// What follows a half-written record could not be read back: later records go to a new log.
				File->Bytes += Done;
				Log->Older.push_back(File);
				Log->Current.reset();
				return false;
			}
			Done += size_t(Wrote);
		}
		File->Bytes += Bytes.size();
		File->MaxVersion = std::max(File->MaxVersion, Record.Version);
		++File->InFlight;
	}
	FString Why;
	const bool bFlushed = File->Flushes.Flush([&File](FString* OutWhy)
		{
			if (::fdatasync(File->Descriptor) == 0)
			{
				return true;
			}
			*OutWhy = ErrnoText("Cannot flush the database log", File->Path);
			return false;
		}, &Why);
	{
		std::lock_guard<std::mutex> Lock(Log->Mutex);
		--File->InFlight;
		if (!bFlushed)
		{
			*OutError = Why;
			if (Log->Current == File)
			{
				// After a failed flush the file's state is unknown: later records go to a new log.
				Log->Older.push_back(File);
				Log->Current.reset();
			}
			return false;
		}
		FLog::FPending& Pending = Log->Pending[Record.Slot.GetStd()];
		if (Record.Version > Pending.Version)
		{
			Pending.Text = std::make_shared<const FString>(MoveTemp(Record.Text));
			Pending.bRemoved = Record.bRemoved;
			Pending.Version = Record.Version;
		}
	}
	return true;
}

bool FOfflineFileStore::Checkpoint()
{
	return CheckpointLogs(false);
}

bool FOfflineFileStore::CheckpointLogs(bool bBeginNext)
{
	std::lock_guard<std::mutex> One(Log->CheckpointMutex);
	std::map<std::string, FLog::FPending> Snapshot;
	FString Directory;
	// Appends go to a new log from here, so that this one is done with once its records are in
	// their slot files. The checkpoint thread begins the new log (made and its name made durable)
	// before the appends' lock is taken, so that they do not wait on the folder's flush; a
	// checkpoint of its own (a stop, a test) leaves no log behind that holds nothing.
	std::shared_ptr<FLog::FFile> Next;
	{
		std::string NextPath;
		{
			std::lock_guard<std::mutex> Lock(Log->Mutex);
			OpenLog();
			if (bBeginNext && Log->Current && Log->Current->Bytes > 0)
			{
				NextPath = Log->FileOf(Log->NextGeneration++);
			}
			Directory = Log->Directory;
		}
		if (!NextPath.empty())
		{
			auto Made = std::make_shared<FLog::FFile>();
			Made->Path = NextPath;
			Made->Descriptor = ::open(Made->Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
			FString Why;
			if (Made->Descriptor >= 0 && FFileHelper::SyncDirectory(Directory, &Why))
			{
				Next = MoveTemp(Made);
			}
			else if (Made->Descriptor >= 0)
			{
				// Appends begin a log of their own as they do at the first one.
				::unlink(Made->Path.c_str());
			}
		}
	}
	{
		std::lock_guard<std::mutex> Lock(Log->Mutex);
		if (Log->Current && (Log->Current->Bytes > 0 || (!bBeginNext && Log->Current->InFlight == 0)))
		{
			Log->Older.push_back(Log->Current);
			Log->Current = MoveTemp(Next);
		}
		else if (Next && !Log->Current)
		{
			Log->Current = MoveTemp(Next);
		}
		else if (Next)
		{
			// An append began another log meanwhile; this one holds nothing.
			::unlink(Next->Path.c_str());
		}
		Snapshot = Log->Pending;
	}
	bool bAll = true;
	std::vector<std::pair<std::string, uint64>> Written;
	for (const auto& [Slot, Pending] : Snapshot)
	{
		const std::shared_ptr<FSlotOrder> Order = Orders->Of(FString(Slot));
		std::lock_guard<std::mutex> SlotLock(Order->Mutex);
		if (Order->Written >= Pending.Version)
		{
			Written.emplace_back(Slot, Pending.Version);
			continue;
		}
		const std::string File = Directory.GetStd() + Slot + ".sav";
		FString Why;
		bool bWritten = false;
		if (Pending.bRemoved)
		{
			bWritten = (::unlink(File.c_str()) == 0 || errno == ENOENT) && Orders->SyncFolder(Directory, &Why);
		}
		else
		{
			FAtomicWriteOptions Options;
			Options.Mode = 0600;
			Options.SyncDirectory = [this](const FString& Folder, FString* OutError) { return Orders->SyncFolder(Folder, OutError); };
			bWritten = FFileHelper::WriteFileAtomically(Pending.Text ? Pending.Text->View() : std::string_view(), FString(File), &Why, Options);
		}
		if (!bWritten)
		{
			UE_LOG(LogAshenwarden, Error, TEXT("Offline server: the database %s could not be written from its log (%s); it is tried again"),
				File.c_str(), *Why);
			bAll = false;
			continue;
		}
		Order->Written = Pending.Version;
		Written.emplace_back(Slot, Pending.Version);
	}
	std::vector<std::shared_ptr<FLog::FFile>> Done;
	{
		std::lock_guard<std::mutex> Lock(Log->Mutex);
		for (const auto& [Slot, Version] : Written)
		{
			if (const auto Found = Log->Pending.find(Slot); Found != Log->Pending.end() && Found->second.Version <= Version)
			{
				Log->Pending.erase(Found);
			}
		}
		// A log is done with once nothing of it waits: no append to it unsettled, and no slot's
		// latest durable record as old as its newest one still outside its slot file.
		uint64 OldestPending = std::numeric_limits<uint64>::max();
		for (const auto& [Slot, Pending] : Log->Pending)
		{
			OldestPending = std::min(OldestPending, Pending.Version);
		}
		while (!Log->Older.empty() && Log->Older.front()->InFlight == 0 && Log->Older.front()->MaxVersion < OldestPending)
		{
			Done.push_back(Log->Older.front());
			Log->Older.pop_front();
		}
	}
	for (const std::shared_ptr<FLog::FFile>& File : Done)
	{
		const std::string Aside = File->Path + ".damaged";
		if (File->bDamaged ? ::rename(File->Path.c_str(), Aside.c_str()) != 0 : (::unlink(File->Path.c_str()) != 0 && errno != ENOENT))
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: %s"), *ErrnoText("Cannot remove the database log", File->Path));
		}
	}
	if (!Done.empty())
	{
		FString Why;
		Orders->SyncFolder(Directory, &Why);
	}
	return bAll;
}

int32 FOfflineFileStore::NumLogs() const
{
	std::lock_guard<std::mutex> Lock(Log->Mutex);
	OpenLog();
	return int32(FindLogs(Log->Directory).size());
}

bool FOfflineFileStore::LogActive() const
{
	std::lock_guard<std::mutex> Lock(Log->Mutex);
	OpenLog();
	return Log->bActive;
}

bool FOfflineFileStore::FindPending(const FString& Slot, FString& OutText, bool& bOutRemoved) const
{
	std::lock_guard<std::mutex> Lock(Log->Mutex);
	OpenLog();
	const auto Found = Log->Pending.find(Slot.GetStd());
	if (Found == Log->Pending.end())
	{
		return false;
	}
	OutText = Found->second.Text ? *Found->second.Text : FString();
	bOutRemoved = Found->second.bRemoved;
	return true;
}

FSaveGameLoadResult FOfflineFileStore::Load(const FString& Slot)
{
	FString Held;
	bool bRemoved = false;
	if (FindPending(Slot, Held, bRemoved))
	{
		return bRemoved ? FSaveGameLoadResult() : OfflineDatabase::ReadText(Held);
	}
	// Read here rather than through the save layer's load, which moves a slot it cannot parse aside:
	// the database stays exactly where it is, whatever it holds.
	FSaveGameLoadResult Result;
	const FString File = FSaveGameSystem::GetSlotFilename(Slot);
	if (File.IsEmpty())
	{
		Result.Status = ESaveGameLoadStatus::ReadFailed;
		Result.Error = TEXT("not a valid slot name");
		return Result;
	}
	FString Text;
	int32 Errno = 0;
	if (!FFileHelper::LoadFileToString(Text, File, Errno))
	{
		if (Errno != ENOENT)
		{
			Result.Status = ESaveGameLoadStatus::ReadFailed;
			Result.Error = FString::Printf(TEXT("it could not be read (%s)"), std::strerror(Errno));
		}
		return Result;
	}
	return OfflineDatabase::ReadText(Text);
}

void FOfflineFileStore::ReleaseCommitted()
{
	std::vector<USaveGame*> Objects;
	{
		std::lock_guard<std::mutex> Lock(Orders->Mutex);
		Objects.swap(Orders->Committed);
	}
	std::vector<UOfflineServerDatabase*> Done;
	{
		std::lock_guard<std::mutex> Lock(Spares->Mutex);
		Done.swap(Spares->Done);
	}
	for (UOfflineServerDatabase* Object : Done)
	{
		if (Spares->Kept.size() < MaxSpares)
		{
			Spares->Kept.emplace_back(Object);
		}
		else
		{
			Objects.push_back(Object);
		}
	}
	for (USaveGame* Object : Objects)
	{
		Object->MarkAsGarbage();
	}
}

bool FOfflineFileStore::SaveAndRelease(USaveGame* Object, const FString& Slot)
{
	if (!bDeferring || !IsValid(Object))
	{
		return IOfflineDatabaseStore::SaveAndRelease(Object, Slot);
	}
	// Its text is made as it is committed, outside the caller's lock.
	FOfflineDeferredWrite Write;
	Write.Slot = Slot;
	if (UOfflineServerDatabase* Database = Cast<UOfflineServerDatabase>(Object))
	{
		Database->Seal_.Empty();
		Write.bSeal = true;
	}
	Write.Object = Object;
	Write.Version = Orders->Next();
	Deferred.Add(MoveTemp(Write));
	return true;
}

bool FOfflineFileStore::Save(USaveGame* Object, const FString& Slot)
{
	if (!IsValid(Object) || !FSaveGameSystem::IsValidSlotName(Slot))
	{
		return FSaveGameSystem::SaveGameToSlot(Object, Slot, 0);
	}
	FOfflineDeferredWrite Write;
	Write.Slot = Slot;
	if (UOfflineServerDatabase* Database = Cast<UOfflineServerDatabase>(Object))
	{
		// The seal is computed over the text itself, with its own value left empty.
		Database->Seal_.Empty();
		Write.bSeal = true;
	}
	Write.Text = FSaveGameSystem::SaveGameToText(Object);
	Write.Version = Orders->Next();
	if (bDeferring)
	{
		Deferred.Add(MoveTemp(Write));
		return true;
	}
	if (LogActive())
	{
		// A slot file written beside the log would be overwritten by an older record of it at a replay.
		OfflineDatabase::FLogRecord Record;
		Record.Slot = Slot;
		Record.Text = Write.bSeal ? OfflineDatabase::SealText(Write.Text) : Write.Text;
		Record.Version = Write.Version;
		FString Why;
		if (!Append(MoveTemp(Record), &Why))
		{
			UE_LOG(LogAshenwarden, Error, TEXT("Offline server: the database %s could not be written: %s"), *Slot, *Why);
			return false;
		}
		return true;
	}
	return WriteInOrder(Write);
}

void FOfflineFileStore::BeginDeferred()
{
	ReleaseCommitted();
	bDeferring = true;
	Deferred.Empty();
}

TArray<FOfflineDeferredWrite> FOfflineFileStore::TakeDeferred()
{
	bDeferring = false;
	return MoveTemp(Deferred);
}

bool FOfflineFileStore::Commit(TArray<FOfflineDeferredWrite>& Writes)
{
	bool bAll = true;
	for (FOfflineDeferredWrite& Write : Writes)
	{
		if (Write.Object)
		{
			Write.Text = FSaveGameSystem::SaveGameToText(Write.Object);
			// Kept for the next write when it can be set back to a new one's values, else destroyed.
			UOfflineServerDatabase* Database = Cast<UOfflineServerDatabase>(Write.Object);
			if (Database && Spares->SetBack(*Database))
			{
				std::lock_guard<std::mutex> Lock(Spares->Mutex);
				Spares->Done.push_back(Database);
			}
			else
			{
				std::lock_guard<std::mutex> Lock(Orders->Mutex);
				Orders->Committed.push_back(Write.Object);
			}
			Write.Object = nullptr;
		}
		if (!FSaveGameSystem::IsValidSlotName(Write.Slot))
		{
			UE_LOG(LogAshenwarden, Error, TEXT("Offline server: refused to write \"%s\", which is no valid slot name"), *Write.Slot);
			bAll = false;
			continue;
		}
		OfflineDatabase::FLogRecord Record;
		Record.Slot = Write.Slot;
		Record.Text = Write.bSeal ? OfflineDatabase::SealText(Write.Text) : MoveTemp(Write.Text);
		Record.Version = Write.Version;
		FString Why;
		if (!Append(MoveTemp(Record), &Why))
		{
			UE_LOG(LogAshenwarden, Error, TEXT("Offline server: the database %s could not be written: %s"), *Write.Slot, *Why);
			bAll = false;
		}
	}
	return bAll;
}

bool FOfflineFileStore::WriteInOrder(const FOfflineDeferredWrite& Write)
{
	const std::shared_ptr<FSlotOrder> Order = Orders->Of(Write.Slot);
	std::lock_guard<std::mutex> Lock(Order->Mutex);
	if (Order->Written >= Write.Version)
	{
		// A later text of the slot, made after this one and holding its change, is on disk.
		return true;
	}
	const FString Text = Write.bSeal ? OfflineDatabase::SealText(Write.Text) : Write.Text;
	const bool bSaved = FSaveGameSystem::SaveTextToSlot(Text, Write.Slot,
		[this](const FString& Directory, FString* OutError) { return Orders->SyncFolder(Directory, OutError); });
	if (bSaved)
	{
		Order->Written = Write.Version;
	}
	return bSaved;
}

bool FOfflineFileStore::Exists(const FString& Slot) const
{
	FString Held;
	bool bRemoved = false;
	if (FindPending(Slot, Held, bRemoved))
	{
		return !bRemoved;
	}
	return FSaveGameSystem::DoesSaveGameExist(Slot, 0);
}

bool FOfflineFileStore::Remove(const FString& Slot)
{
	if (LogActive() && FSaveGameSystem::IsValidSlotName(Slot))
	{
		// The removal goes through the log first, so that no older record of the slot brings it back at a replay.
		OfflineDatabase::FLogRecord Record;
		Record.Slot = Slot;
		Record.bRemoved = true;
		Record.Version = Orders->Next();
		FString Why;
		if (!Append(MoveTemp(Record), &Why))
		{
			UE_LOG(LogAshenwarden, Error, TEXT("Offline server: the database %s could not be removed: %s"), *Slot, *Why);
			return false;
		}
	}
	return FSaveGameSystem::DeleteGameInSlot(Slot, 0) || !FSaveGameSystem::DoesSaveGameExist(Slot, 0);
}

FString FOfflineFileStore::Describe(const FString& Slot) const
{
	return FSaveGameSystem::GetSlotFilename(Slot);
}

FOfflineMemoryStore::~FOfflineMemoryStore()
{
	for (auto& Pair : Kept)
	{
		if (USaveGame* Object = Pair.Value.Get())
		{
			Object->MarkAsGarbage();
		}
	}
}

void FOfflineMemoryStore::Release(const FString& Slot)
{
	if (TWeakObjectPtr<USaveGame>* Held = Kept.Find(Slot))
	{
		if (USaveGame* Object = Held->Get())
		{
			Object->MarkAsGarbage();
		}
		Kept.Remove(Slot);
	}
}

void FOfflineMemoryStore::SetText(const FString& Slot, const FString& Text)
{
	Release(Slot);
	Slots.Add(Slot, Text);
}

bool FOfflineMemoryStore::SaveAndRelease(USaveGame* Object, const FString& Slot)
{
	if (!Object)
	{
		return false;
	}
	Release(Slot);
	Slots.Remove(Slot);
	Kept.Add(Slot, TWeakObjectPtr<USaveGame>(Object));
	++Writes;
	return true;
}

bool FOfflineMemoryStore::Remove(const FString& Slot)
{
	Release(Slot);
	Slots.Remove(Slot);
	++Writes;
	return true;
}

FSaveGameLoadResult FOfflineMemoryStore::Load(const FString& Slot)
{
	FSaveGameLoadResult Result;
	const FString Held = GetText(Slot);
	const FString* Text = Exists(Slot) ? &Held : nullptr;
	if (!Text)
	{
		return Result;
	}
	return OfflineDatabase::ReadText(*Text);
}

bool FOfflineMemoryStore::Save(USaveGame* Object, const FString& Slot)
{
	if (!Object)
	{
		return false;
	}
	Release(Slot);
	Slots.Add(Slot, OfflineDatabase::SealText(FSaveGameSystem::SaveGameToText(Object)));
	++Writes;
	return true;
}

FString FOfflineMemoryStore::GetText(const FString& Slot) const
{
	if (const TWeakObjectPtr<USaveGame>* Held = Kept.Find(Slot))
	{
		const USaveGame* Object = Held->Get();
		return Object ? OfflineDatabase::SealText(FSaveGameSystem::SaveGameToText(Object)) : FString();
	}
	const FString* Text = Slots.Find(Slot);
	return Text ? *Text : FString();
}

bool OfflineDatabase::IsSafeUserKey(const FString& UserKey)
{
	const std::string_view Key = UserKey.View();
	if (Key.empty() || Key.size() > 128)
	{
		return false;
	}
	for (const char C : Key)
	{
		const bool bOk = (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_' || C == '-';
		if (!bOk)
		{
			return false;
		}
	}
	return true;
}

FString OfflineDatabase::SlotForUserKey(const FString& UserKey)
{
	return UserKey + TEXT("_DBServerV2");
}
