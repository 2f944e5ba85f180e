/*
 * Closes a run by saving its state and describes the result as text. SaveRecord sends a last idle
 * sync, runs engine frames until the request queue empties or a limit is reached, then writes the
 * client saves. The describing functions turn a game record into one compact line, made of
 * fragments that mostly vanish when there is nothing to tell. DescribeRecord without arguments
 * puts the client's copy beside the in-process server's, so the two can be compared.
 */
#include "Ashenwarden/Game/QVRunEnd.h"

#include <chrono>

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/SaveGameManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Server/ProxyOffline.h"
#include "Ashenwarden/Server/ProxyServer.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/ExpendableInfoTable.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/SummonRouletteTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Framework/EngineLoop.h"

namespace
{
	// Null when there is no server manager or it has no proxy yet; the callers below treat both
	// alike.
	const UProxyServer* CurrentProxy()
	{
		const UServerMgr* Server = UServerMgr::_Instance.Get();
		return Server ? Server->GetServerProxy() : nullptr;
	}

	// The cast fails for a proxy that is not the offline one and passes null through, so a null
	// result means that no server runs inside this process.
	const FOfflineServer* InProcessServer()
	{
		const UProxyOffline* Offline = Cast<UProxyOffline>(CurrentProxy());
		return Offline ? Offline->GetServer() : nullptr;
	}
}

// The steps run in a fixed order: sync, wait, client saves, then the report on the database. The
// returned text tells how each went, since a failure does not stop the later steps.
FString FQVRunEnd::SaveRecord(FEngineLoop& Loop, float FrameDelta)
{
	FString Done;
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// SendIdleSync runs only for a bound record. The delegate is empty, so no callback announces
	// the answer and the wait below goes by the request queue instead.
	const bool bSent = PlayerData && PlayerData->IsBound() && PlayerData->SendIdleSync(FServerResponseDelegate());
	// A steady clock is used because it cannot jump when the system time is changed, which would
	// cut the wait short or stretch it.
	const auto WallStart = std::chrono::steady_clock::now();
	int32 Waited = 0;
	// The proxy is looked up on each call, as frames run in between and it may have gone. No proxy
	// counts as an empty queue.
	auto Pending = []() {
		const UProxyServer* Proxy = CurrentProxy();
		return Proxy ? Proxy->NetMsgQueue_.Num() : 0;
	};
	// Four things end the wait: an empty queue, the frame limit, an exit request or the wall clock
	// limit. The frame limit alone would not bound the time if frames were slow.
	while (Pending() > 0 && Waited < MaxWaitFrames && !Loop.IsExitRequested() &&
		std::chrono::duration<double>(std::chrono::steady_clock::now() - WallStart).count() < MaxWaitSeconds)
	{
		// Frames must run here, or the loop would only spin without giving the engine a chance to
		// deal with the answers. Waited grows by what RunFrames reports; if that were 0, the wall
		// clock would still end the loop.
		Waited += Loop.RunFrames(1, FrameDelta);
	}
	// Counted once more because the loop may have stopped at a limit. The queue holds requests of
	// every kind, so one unrelated request left over gives "idle sync sent (1 requests still
	// unanswered)".
	const int32 Left = Pending();
	Done += bSent ? (Left == 0 ? TEXT("idle sync answered") : TEXT("idle sync sent")) : TEXT("no idle sync to send");
	if (Left > 0)
	{
		Done += FString::Printf(TEXT(" (%d requests still unanswered)"), Left);
	}
	USaveGameManager* Saves = USaveGameManager::_Instance.Get();
	// Written after the wait, so changes made by answers that arrived in those frames are already
	// in the client's data.
	Done += Saves && Saves->Save_AllData() ? TEXT("; client saves written") : TEXT("; client saves NOT written");
	if (const FOfflineServer* Server = InProcessServer())
	{
		Done += FString::Printf(TEXT("; server database %s %s"), Server->GetDatabaseSlot().IsEmpty() ? TEXT("(none)") : *Server->GetDatabaseSlot(),
			LexToString(Server->GetDatabaseState()));
	}
	else if (CurrentProxy())
	{
		Done += TEXT("; the network server keeps its database");
	}
	return Done;
}

namespace
{
	// The store purchases counted in the record, by product id: ", buys 20201x3 20301x1" (nothing
	// when none was bought).
	FString DescribeBuyCounts(const FGameData& Record)
	{
		// The four periods are merged by product id: 2 in the day map and 1 in the forever map for
		// product 20201 come out as 20201x3.
		TMap<int32, int32> Counts;
		for (const TMap<int32, int32>* Period : {&Record.ContentInfo_.Store_DayBuyCounts, &Record.ContentInfo_.Store_WeekBuyCounts,
				 &Record.ContentInfo_.Store_MonthBuyCounts, &Record.ContentInfo_.Store_ForeverBuyCounts})
		{
			for (const auto& Entry : *Period)
			{
				// Zero counts are left out, as an entry for them would print "x0" and keep the map
				// from being empty.
				if (Entry.Value > 0)
				{
					Counts.FindOrAdd(Entry.Key) += Entry.Value;
				}
			}
		}
		if (Counts.IsEmpty())
		{
			return FString();
		}
		// Maps keep no useful order, so sorting by id makes the lines of two runs comparable.
		Counts.KeySort([](int32 A, int32 B) { return A < B; });
		FString Text = TEXT(", buys");
		for (const auto& Entry : Counts)
		{
			Text += FString::Printf(TEXT(" %dx%d"), Entry.Key, Entry.Value);
		}
		return Text;
	}

	// The pass rewards taken and the assignments rewarded today: ", pass claims daily 1 battle 2
	// level 0 occupation 0 points 0, assignments done today 1".
	FString DescribePassesAndAssignments(const FGameData& Record)
	{
		const FMissionPassesInfo& Passes = Record.MissionPasses_;
		// Counts the Finish entries over a group of maps. Free and paid tracks are separate maps,
		// so the same id finished in both counts as 2.
		const auto Taken = [](std::initializer_list<const TMap<int32, EMissionState>*> Maps)
		{
			int32 Count = 0;
			for (const TMap<int32, EMissionState>* Map : Maps)
			{
				for (const auto& Entry : *Map)
				{
					Count += Entry.Value == EMissionState::Finish ? 1 : 0;
				}
			}
			return Count;
		};
		return FString::Printf(TEXT(", pass claims daily %d battle %d level %d occupation %d points %d, assignments done today %d"),
			Taken({&Passes.Daily_Free_MissionStates, &Passes.Daily_Paid_MissionStates}),
			Taken({&Passes.Battle_Free_MissionStates, &Passes.Battle_Paid_MissionStates}),
			Taken({&Passes.Level_Free_MissionStates, &Passes.Level_Paid_MissionStates}),
			Taken({&Passes.Occupation_Free_MissionStates, &Passes.Occupation_Paid_MissionStates}),
			Taken({&Passes.PointWeapon_Free_MissionStates, &Passes.PointWeapon_Paid_MissionStates, &Passes.PointAccessory_Free_MissionStates,
				&Passes.PointAccessory_Paid_MissionStates, &Passes.PointSoul_Free_MissionStates, &Passes.PointSoul_Paid_MissionStates}),
			Record.Assignments_.DailyFinish.Num());
	}

	// The artifacts held, by id: ", artifacts 45002 Lv.1 x3" (nothing when none; the runes are the
	// bag's).
	FString DescribeArtifacts(const FGameData& Record)
	{
		TArray<int32> Artifacts;
		Record.ArtifactInfos_.GetKeys(Artifacts);
		// GetKeys gives the map's own order; sorting makes the text the same for equal records.
		Artifacts.Sort();
		FString Text;
		for (const int32 ID : Artifacts)
		{
			const FArtifactInfo& Info = Record.ArtifactInfos_.FindChecked(ID);
			// The heading goes in front of the first artifact only, while Text is still empty. Two
			// artifacts give ", artifacts 45002 Lv.1 x3 45003 Lv.2 x1".
			Text += FString::Printf(TEXT("%s %d Lv.%d x%d"), Text.IsEmpty() ? TEXT(", artifacts") : TEXT(""), ID, Info.Level, Info.Count);
		}
		return Text;
	}
}

namespace
{
	// The bag's growth: the worn weapon once it has grown, the runes and the treasures held
	// (", weapon 1004 Lv.101/A0, runes 40001 Lv.3/A0, treasures 50101x1 50102x2"; nothing for a
	// part that has not changed from a new player's).
	FString DescribeBag(const FGameData& Record)
	{
		FString Text;
		const int32 WeaponID = Record.EquipInfo_.Equip_WeaponItemID;
		// Find returns null when the worn id has no entry, and the part is then skipped. A weapon
		// at level 1 with awaken level 0 is also left out, while level 1 with awaken level 1 is
		// shown.
		if (const FWeaponInfo* Weapon = Record.WeaponInfos_.Find(WeaponID); Weapon && (Weapon->Level > 1 || Weapon->AwakenLevel > 0))
		{
			Text += FString::Printf(TEXT(", weapon %d Lv.%d/A%d"), WeaponID, Weapon->Level, Weapon->AwakenLevel);
		}
		TArray<int32> Runes;
		Record.RuneInfos_.GetKeys(Runes);
		Runes.Sort();
		for (int32 I = 0; I < Runes.Num(); ++I)
		{
			const FRuneInfo& Rune = Record.RuneInfos_[Runes[I]];
			Text += FString::Printf(TEXT("%s %d Lv.%d/A%d"), I == 0 ? TEXT(", runes") : TEXT(""), Runes[I], Rune.Level, Rune.AwakenLevel);
		}
		// Rings, necklaces and earrings go into one map so that they are sorted together by id.
		// Add replaces an existing value, so this relies on an id belonging to one kind.
		TMap<int32, int32> Treasures;
		for (const TMap<int32, FTreasureInfo>* Kind : {&Record.TreasureRingInfos_, &Record.TreasureNecklaceInfos_, &Record.TreasureEarringInfos_})
		{
			for (const auto& Pair : *Kind)
			{
				if (Pair.Value.Count > 0)
				{
					Treasures.Add(Pair.Key, Pair.Value.Count);
				}
			}
		}
		Treasures.KeySort([](int32 A, int32 B) { return A < B; });
		bool bFirst = true;
		for (const auto& Pair : Treasures)
		{
			Text += FString::Printf(TEXT("%s %dx%d"), bFirst ? TEXT(", treasures") : TEXT(""), Pair.Key, Pair.Value);
			bFirst = false;
		}
		return Text;
	}

	// The booty held or registered, by id: ", booty 60001 Lv.2 x40 60002 Lv.0 x7" (nothing when none).
	FString DescribeBooty(const FGameData& Record)
	{
		TArray<int32> IDs;
		Record.BootyInfos_.GetKeys(IDs);
		IDs.Sort();
		FString Text;
		for (const int32 ID : IDs)
		{
			const FBootyInfo& Booty = Record.BootyInfos_.FindChecked(ID);
			// A raised level is enough to be listed: an entry at level 2 with none held prints
			// "Lv.2 x0". Entries at level 0 with a zero count are skipped.
			if (Booty.Level > 0 || !Booty.Count.isZero())
			{
				Text += FString::Printf(TEXT("%s%d Lv.%d x%s"), Text.IsEmpty() ? TEXT("") : TEXT(" "), ID, Booty.Level, *Booty.Count.ToString());
			}
		}
		// The heading is added at the end, so an empty list stays an empty string and the loop has
		// only the separating space to decide.
		return Text.IsEmpty() ? Text : FString(TEXT(", booty ")) + Text;
	}
}

// Reads the given record and, for the chest count, the table manager; it changes neither. The
// fragment helpers begin with their own comma, so an empty one leaves no gap in the line.
FString FQVRunEnd::DescribeRecord(const FGameData& Record)
{
	const FMoneyInfo& Money = Record.PlayerInfo_.Money;
	const FContentInfo& Content = Record.ContentInfo_;
	// The mounted souls by slot with their levels ("-" for an empty slot).
	FString Souls;
	for (int32 Slot = 0; Slot < Record.EquipInfo_.Equip_SoulIDs.Num(); ++Slot)
	{
		const int32 ID = Record.EquipInfo_.Equip_SoulIDs[Slot];
		// Id 0 marks an empty slot. A mounted soul missing from the soul map still shows its id,
		// with level 0: slots 301, 0 and 303, with 303 missing, might read "301 Lv.5/-/303 Lv.0".
		const FSoulInfo* Soul = ID != 0 ? Record.SoulInfos_.Find(ID) : nullptr;
		Souls += Slot > 0 ? TEXT("/") : TEXT("");
		Souls += ID != 0 ? FString::Printf(TEXT("%d Lv.%d"), ID, Soul ? Soul->Level : 0) : FString(TEXT("-"));
	}
	// The treasure chests held, every kind together.
	int64 Chests = 0;
	const UTableManager* Tables = UTableManager::_Instance.Get();
	for (const auto& Pair : Record.InventoryItemInfo_)
	{
		const FExpendableInfoRow* Row = Tables ? Tables->Expendable_Find(Pair.Key) : nullptr;
		// Items with no expendable row add 0, and so does every item when the tables are not
		// loaded. The sum is 64-bit because it runs over item counts of many entries.
		Chests += Row && Row->ExpendableType == EExpendableType::TREASURE_CHEST ? Pair.Value.ItemCount : 0;
	}
	// The values must follow the order and types of the format string. The casts to long long
	// match %lld on platforms where int64 is a different type, and the strings need the leading *
	// to be passed as character pointers.
	return FString::Printf(TEXT("level %lld, exp %s, gold %s, stages last %d / occupation %d / offline %d, %d kills today, %d item kinds (%lld treasure chests), sapphire %s, guide quest %d, growth stone %s, souls %s, pet %d"),
		static_cast<long long>(Money.Level), *Money.Exp.ToString(), *Money.GetMoney(EMoneyKind::GOLD).GetBigCount().ToString(),
		Content.LastPlayStageID, Content.OccupationStageID, Content.OpenOfflineStageID, Content.TodayMonsterKill,
		Record.InventoryItemInfo_.Num(), static_cast<long long>(Chests), *Money.GetMoney(EMoneyKind::SAPPHIRE).GetBigCount().ToString(), Record.GuideQuest_.ID,
		*Money.GetMoney(EMoneyKind::GROWTH_STONE).GetBigCount().ToString(), *Souls, Record.EquipInfo_.Equip_PetID) +
		FString::Printf(TEXT(", summons weapon %lld accessory %lld armor %lld soul %lld artifact %lld glove %lld belt %lld"),
			static_cast<long long>(Content.WeaponSummonCount), static_cast<long long>(Content.AccessorySummonCount),
			static_cast<long long>(Content.ArmorSummonCount), static_cast<long long>(Content.SoulSummonCount),
			static_cast<long long>(Content.ArtifactSummonCount), static_cast<long long>(Content.GloveSummonCount),
			static_cast<long long>(Content.BeltSummonCount)) +
		DescribeBuyCounts(Record) + DescribeBag(Record) + DescribeArtifacts(Record) + DescribeBooty(Record) + DescribePassesAndAssignments(Record) +
		FString::Printf(TEXT(", attendance day %d, mails %d"), Content.AttendanceDate, Record.MailInfos_.Num());
}

// Gives one fragment per board that has been touched. Board 7 with items in cells 0 and 4 and
// target 3 completed reads ", bingo 7 cards [0 4] lines taken [3]".
FString FQVRunEnd::DescribeBoards(const TMap<int32, FEventInfo_Detail>& Boards)
{
	FString Text;
	for (const auto& Pair : Boards)
	{
		TArray<FString> Open;
		for (int32 Key = 0; Key < Pair.Value.EventProgress.Num(); ++Key)
		{
			// A cell counts as open once it holds an item id. The number printed is the cell's
			// index, counted from 0, not the item.
			if (Pair.Value.EventProgress[Key].ItemID != 0)
			{
				Open.Add(FString::Printf(TEXT("%d"), Key));
			}
		}
		TArray<FString> Taken;
		for (const int32 Target : Pair.Value.Complete_Count)
		{
			Taken.Add(FString::Printf(TEXT("%d"), Target));
		}
		if (Open.IsEmpty() && Taken.IsEmpty())
		{
			// An untouched board says nothing (the record lines of runs without bingo stay as they were).
			continue;
		}
		Text += FString::Printf(TEXT(", bingo %d cards [%s] lines taken [%s]"), Pair.Key, *FString::Join(Open, TEXT(" ")), *FString::Join(Taken, TEXT(" ")));
	}
	return Text;
}

FString FQVRunEnd::DescribeRoulette(const FGameData& Record)
{
	// A player who never spun says nothing (the record lines of other runs stay as they were).
	const FDateTime End = Record.ContentInfo_.SummonRouletteEndCoolTime;
	// A default FDateTime has zero ticks, which serves here as the mark for a cool-down that was
	// never set.
	if (End.GetTicks() == 0)
	{
		return FString();
	}
	FString Text = FString::Printf(TEXT(", roulette cool-down until %s"), *End.ToString());
	// What is held of each prize the rest of the line does not name (sapphire, gold and growth
	// stones are there already), in the table's order, each once.
	const UTableManager* Tables = UTableManager::_Instance.Get();
	// Remembers the item ids already handled, so a prize that sits in two slots is listed once.
	TArray<int32> Named;
	bool bFirst = true;
	// Slots are numbered from 1. Without tables the loop does not run at all, and the text ends
	// after the cool-down.
	for (int32 Slot = 1; Tables && Slot <= 8; ++Slot)
	{
		const FSummonRouletteRow* Row = Tables->SummonRoulette_Find(Slot);
		const FItemRow* Item = Row ? Tables->ItemTable_Find(Row->Result.ItemID) : nullptr;
		// A slot without a row, or whose item is unknown to the item table, is passed over and
		// does not end the list.
		if (!Item || Named.Contains(Item->ID))
		{
			continue;
		}
		Named.Add(Item->ID);
		FString Held;
		if (Item->Category == EItemCategory::MONEY)
		{
			if (Item->MoneyKind == EMoneyKind::SAPPHIRE || Item->MoneyKind == EMoneyKind::GOLD || Item->MoneyKind == EMoneyKind::GROWTH_STONE)
			{
				continue;
			}
			// Each category keeps its amount elsewhere: money in the purse by kind, weapons in the
			// weapon map, everything else in the inventory. An absent weapon or item counts as 0
			// and is still listed.
			Held = Record.PlayerInfo_.Money.GetMoney(Item->MoneyKind).GetBigCount().ToString();
		}
		else if (Item->Category == EItemCategory::WEAPON)
		{
			const FWeaponInfo* Weapon = Record.WeaponInfos_.Find(Item->ID);
			Held = FString::Printf(TEXT("%d"), Weapon ? Weapon->Count : 0);
		}
		else
		{
			const FInventoryItemInfo* Kept = Record.InventoryItemInfo_.Find(Item->ID);
			Held = FString::Printf(TEXT("%lld"), static_cast<long long>(Kept ? Kept->ItemCount : 0));
		}
		Text += FString::Printf(TEXT("%s %d x%s"), bFirst ? TEXT(", prizes held") : TEXT(""), Item->ID, *Held);
		// Cleared only after a prize has been printed, so the heading still appears when the first
		// slots hold gold or sapphire and were skipped.
		bFirst = false;
	}
	return Text;
}

// Compares the two copies of the record in one line. Both sides use the same helpers in the same
// order, so a difference in the text is a difference in the data.
FString FQVRunEnd::DescribeRecord()
{
	const FGameData* Client = UClientDataManager::GetGameData();
	const FOfflineServer* Server = InProcessServer();
	const UClientDataManager* ClientData = UClientDataManager::_Instance.Get();
	// Boards come from the client manager and not from the record, so they are gathered apart and
	// printed only when there is a client record to go with them.
	const FString ClientBoards = ClientData ? DescribeBoards(ClientData->EventInfo_Details_) : FString();
	const FString ClientRoulette = Client ? DescribeRoulette(*Client) : FString();
	// The * on temporary strings yields pointers into them. Those temporaries live until the whole
	// expression ends, so they are valid while Printf formats; storing such a pointer in a
	// variable first would leave it dangling. The server half needs both an in-process server and
	// a database slot name.
	return FString::Printf(TEXT("client %s%s%s; server %s"), Client ? *DescribeRecord(*Client) : TEXT("no record"), Client ? *ClientBoards : TEXT(""),
		*ClientRoulette,
		Server && !Server->GetDatabaseSlot().IsEmpty()
			? *(DescribeRecord(Server->GetRecord()) + DescribeBoards(Server->GetEventBoards()) + DescribeRoulette(Server->GetRecord()))
			: TEXT("not in process"));
}
