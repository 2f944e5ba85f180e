#include "Ashenwarden/Server/Offline/OfflineDatabase.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/AdvancementsInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Config/GroupFlush.h"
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



	// The fields every database of version 2 holds: the player's progress.
	constexpr const TCHAR* RequiredFields[] = {TEXT("SaveKeyName_"), TEXT("PlayerInfo_"), TEXT("ContentInfo_"), TEXT("EquipInfo_"),
		TEXT("InventoryItemInfos_"), TEXT("StatLevelInfo_"), TEXT("WeaponInfos_"), TEXT("SoulInfos_"), TEXT("ArmorInfos_"),
		TEXT("AccessoryInfos_"), TEXT("SkillInfos_"), TEXT("DatabaseVersion_")};

	// 10^MaxAmountDigits: the first amount with one digit too many.
	const FBigInteger& AmountLimit()
	{
		static const FBigInteger Limit(FString(TEXT("1") + FString::ChrN(UOfflineServerDatabase::MaxAmountDigits, '0')));
		return Limit;
	}

	// The checks of one record, collecting what they refuse.
	class FRecordCheck
	{
	public:
		explicit FRecordCheck(TArray<FString>& InOut) : Out(InOut) {}

		void Range(const TCHAR* What, int64 Value, int64 Min, int64 Max)
		{
			if (Value < Min || Value > Max)
			{
				Out.Add(FString::Printf(TEXT("%s is %lld (it lies between %lld and %lld)"), What, static_cast<long long>(Value),
					static_cast<long long>(Min), static_cast<long long>(Max)));
			}
		}
		void NotNegative(const FString& What, int64 Value)
		{
			if (Value < 0)
			{
				Out.Add(FString::Printf(TEXT("%s is %lld"), *What, static_cast<long long>(Value)));
			}
		}
		void Amount(const FString& What, const FBigInteger& Value)
		{
			if (Value.getSign() < 0)
			{
				Out.Add(FString::Printf(TEXT("%s is negative"), *What));
			}
			else if (Value.compareTo(AmountLimit()) >= 0)
			{
				Out.Add(FString::Printf(TEXT("%s has %d digits (at most %d)"), *What, Value.ToStringAbs().Len(), UOfflineServerDatabase::MaxAmountDigits));
			}
		}
		void Amount(const FString& What, const QVUnitCount& Value)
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
			const FString What = FString::Printf(TEXT("%s %d"), Kind, ID);
			NotNegative(What + TEXT("'s level"), Level);
			NotNegative(What + TEXT("'s awakening level"), AwakenLevel);
			NotNegative(What + TEXT("'s count"), Count);
			if (!HasRow(ID))
			{
				Out.Add(FString::Printf(TEXT("%s has no row in the tables"), *What));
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
		Check.Amount(FString::Printf(TEXT("the waiting offline reward of item %d"), Item.ItemID), Item.Count);
	}
	for (const auto& Board : EventBoards_)
	{
		for (const FItemCount& Card : Board.Value.EventProgress)
		{
			Check.Amount(FString::Printf(TEXT("a card of the board of event %d"), Board.Key), Card.Count);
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
		Check.Amount(FString::Printf(TEXT("the amount of %s"), *EnumToString(Pair.Key)), Pair.Value);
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
		Check.NotNegative(FString::Printf(TEXT("stat level %d"), I), Record.StatLevelInfo_.EnhanceLevel_[I]);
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
		Check.Amount(FString::Printf(TEXT("booty %d's count"), Pair.Key), Pair.Value.Count);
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
			// A field left out would read as a new player's (a level 1 record, the nickname asked
			// again): every database holds these.
			TSharedPtr<FJsonObject> Document;
			const TSharedPtr<FJsonObject>* Fields = nullptr;
			if (!FJsonSerializer::DeserializeObject(Text, Document) || !Document || !Document->TryGetObjectField(TEXT("fields"), Fields))
			{
				return Damaged(TEXT("it holds no fields"));
			}
			TArray<FString> Missing;
			for (const TCHAR* Name : RequiredFields)
			{
				if (!(*Fields)->HasField(Name))
				{
					Missing.Add(Name);
				}
			}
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

FSaveGameLoadResult FOfflineFileStore::Load(const FString& Slot)
{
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

namespace
{
	// The writes of one slot, one at a time.
	struct FSlotOrder
	{
		std::mutex Mutex;
		// The last version on disk, durably.
		uint64 Written = 0;
	};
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
	uint64 Next()
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		return ++NextVersion;
	}
};

FOfflineFileStore::FOfflineFileStore() : Orders(std::make_unique<FOrders>())
{
}

FOfflineFileStore::~FOfflineFileStore()
{
	ReleaseCommitted();
}

void FOfflineFileStore::ReleaseCommitted()
{
	std::vector<USaveGame*> Objects;
	{
		std::lock_guard<std::mutex> Lock(Orders->Mutex);
		Objects.swap(Orders->Committed);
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
	if (!IsValid(Object))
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
		}
		bAll &= WriteInOrder(Write);
		if (Write.Object)
		{
			std::lock_guard<std::mutex> Lock(Orders->Mutex);
			Orders->Committed.push_back(Write.Object);
			Write.Object = nullptr;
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
		[this](const FString& Directory, FString* OutError)
		{ return Orders->FolderFlush(Directory).Flush([&Directory](FString* Why) { return FFileHelper::SyncDirectory(Directory, Why); }, OutError); });
	if (bSaved)
	{
		Order->Written = Write.Version;
	}
	return bSaved;
}

bool FOfflineFileStore::Exists(const FString& Slot) const
{
	return FSaveGameSystem::DoesSaveGameExist(Slot, 0);
}

bool FOfflineFileStore::Remove(const FString& Slot)
{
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
