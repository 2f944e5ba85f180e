// The offline server's bingo boards: the board of an event (2800) and its cards, line rewards and
// reset (2810).
//
// The server runs every bingo and shop event of the event table through the week of its clock. A board has
// one card per entry of the bingo row's item list (keys row by row), each closed (item 0) until
// opened; opening a card grants one of the list's item at its key. The record keeps the board and
// the line rewards taken ("complete_count").
//
// 2810 takes "Event_ID", "Board_Reset", "Board_Index" and "Complete_Reward":
// - the first bingo (UIType other than 2) opens the card the player named (a key of a closed
//   card) and resets the board only once every card is open;
// - the second bingo (UIType 2) opens a closed card the server picks on its seeded stream (the
//   index must be -1), pays a line reward (the items of its event product, possibly none) only
//   when the board's complete lines reach its target and it was not taken yet, and resets the
//   board only once every line reward of the bingo row is taken.
// Opening a card spends the bingo row's price in the event's money ("EventMoney_Spend"); every
// grant has the reason "EventReward". The answer gives "Reward" ("id:count" entries joined by ",")
// and, for an opening, "OpenIndex". Anything else is refused with a code and changes nothing.
#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Table/EventInfoTable.h"
#include "Ashenwarden/Table/EventShopTables.h"
#include "Ashenwarden/Table/Event_BinggoInfoTable.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableContainer.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	constexpr int64 TicksPerDay = 864000000000LL;
	constexpr int64 TicksPerSecond = 10000000LL;
	// The second bingo screen's UIType.
	constexpr int32 LineRewardUIType = 2;

	const FEventInfoRow* FindBingoEvent(const UTableManager* Tables, int32 EventID)
	{
		const FEventInfoRow* Row = Tables ? Tables->EventInfo_Find(EventID) : nullptr;
		return Row && Row->Main_EventType == EEventType::Binggo ? Row : nullptr;
	}

	// The events the server runs: the bingo events and the shops.
	const FEventInfoRow* FindScheduledEvent(const UTableManager* Tables, int32 EventID)
	{
		const FEventInfoRow* Row = Tables ? Tables->EventInfo_Find(EventID) : nullptr;
		return Row && (Row->Main_EventType == EEventType::Binggo || Row->Main_EventType == EEventType::Store) ? Row : nullptr;
	}

	FString JoinItems(const TArray<FItemCount>& Items)
	{
		TArray<FString> Entries;
		for (const FItemCount& Item : Items)
		{
			Entries.Add(FString::Printf(TEXT("%d:%lld"), Item.ItemID, (long long)Item.Count.ToInt64Saturated()));
		}
		return FString::Join(Entries, TEXT(","));
	}

	// Complete rows, columns and (on a square board) diagonals of open cards.
	int32 CompleteLines(const FEventInfo_Detail& Board, int32 Rows, int32 Cols)
	{
		if (Rows < 1 || Cols < 1 || Board.EventProgress.Num() != Rows * Cols)
		{
			return 0;
		}
		auto Open = [&Board, Cols](int32 R, int32 C) { return Board.EventProgress[R * Cols + C].ItemID != 0; };
		int32 Lines = 0;
		for (int32 R = 0; R < Rows; ++R)
		{
			bool bFull = true;
			for (int32 C = 0; C < Cols && bFull; ++C)
			{
				bFull = Open(R, C);
			}
			Lines += bFull ? 1 : 0;
		}
		for (int32 C = 0; C < Cols; ++C)
		{
			bool bFull = true;
			for (int32 R = 0; R < Rows && bFull; ++R)
			{
				bFull = Open(R, C);
			}
			Lines += bFull ? 1 : 0;
		}
		if (Rows == Cols)
		{
			bool bMain = true;
			bool bOther = true;
			for (int32 I = 0; I < Rows; ++I)
			{
				bMain = bMain && Open(I, I);
				bOther = bOther && Open(I, Rows - 1 - I);
			}
			Lines += (bMain ? 1 : 0) + (bOther ? 1 : 0);
		}
		return Lines;
	}

	// A board with every card closed, one card per entry of the row's item list.
	FEventInfo_Detail ClosedBoard(int32 EventID, const FEventBingoInfoRow& Bingo)
	{
		FEventInfo_Detail Board;
		Board.EventID = EventID;
		Board.EventProgress.Init(FItemCount(0, QVUnitCount(0)), Bingo.BinggoItemList.Num());
		return Board;
	}
}

FEventInfo FOfflineServer::GetEventSchedule(int32 EventID) const
{
	FEventInfo Info;
	if (!FindScheduledEvent(UTableManager::_Instance.Get(), EventID))
	{
		return Info;
	}
	// Day 0 of the calendar is a Monday.
	const int64 Day = State.ServerTime.GetTicks() / TicksPerDay;
	const int64 Monday = Day - Day % 7;
	Info.EventID = EventID;
	Info.StartDate = FDateTime(Monday * TicksPerDay);
	Info.EndDate = FDateTime((Monday + 7) * TicksPerDay - TicksPerSecond);
	return Info;
}

bool FOfflineServer::IsRunningEvent(int32 EventID) const
{
	const FEventInfo Info = GetEventSchedule(EventID);
	return Info.EventID > 0 && Info.StartDate <= State.ServerTime && State.ServerTime <= Info.EndDate;
}

FEventInfo FOfflineServer::GetAnnouncedEvent() const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const UEventInfoTable* Events = Tables ? Tables->GetTableContainer().EventInfoTable.Get() : nullptr;
	if (Events)
	{
		for (const auto& Pair : Events->GetTables())
		{
			if (IsRunningEvent(Pair.Key))
			{
				return GetEventSchedule(Pair.Key);
			}
		}
	}
	return FEventInfo();
}

bool FOfflineServer::IsEventProductOnSale(int32 ProductID) const
{
	UTableManager* Tables = UTableManager::_Instance.Get();
	const UEventInfoTable* Events = Tables ? Tables->GetTableContainer().EventInfoTable.Get() : nullptr;
	if (!Events)
	{
		return false;
	}
	for (const auto& Pair : Events->GetTables())
	{
		if (Pair.Value.Main_EventType == EEventType::Store && IsRunningEvent(Pair.Key) && AwEventShop::SellsProduct(*Tables, Pair.Value, ProductID))
		{
			return true;
		}
	}
	return false;
}

void FOfflineServer::Update_GetEventInfoDetail(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	UTableManager* Tables = UTableManager::_Instance.Get();
	int32 EventID = 0;
	const FEventInfoRow* Event = ReadInt32(Request, TEXT("Event_ID"), EventID) ? FindBingoEvent(Tables, EventID) : nullptr;
	const FEventBingoInfoRow* Bingo = Event ? Tables->EventBingoInfo_Find(Event->Main_EventVal) : nullptr;
	if (!IsDatabaseUsable() || State.SessionID.IsEmpty() || !Bingo || !IsRunningEvent(EventID))
	{
		Code = EOfflineResult::BingoRefused;
		return;
	}
	const FEventInfo_Detail* Held = State.EventBoards.Find(EventID);
	const FEventInfo_Detail Board = Held ? *Held : ClosedBoard(EventID, *Bingo);
	TArray<FString> Taken;
	for (const int32 Target : Board.Complete_Count)
	{
		Taken.Add(FString::Printf(TEXT("%d"), Target));
	}
	Writer.WriteValue(TEXT("progress"), JoinItems(Board.EventProgress));
	Writer.WriteValue(TEXT("complete_count"), FString::Join(Taken, TEXT(",")));
}

void FOfflineServer::Update_OpenEventBox(const FJsonObject& Request, FOfflineAnswerWriter& Writer, int32& Code)
{
	auto Refuse = [&Code](const TCHAR* Why, int32 With = EOfflineResult::BingoRefused)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Offline server: bingo request refused: %s"), Why);
		Code = With;
	};
	UTableManager* Tables = UTableManager::_Instance.Get();
	UQVPlayerDataManager* Manager = GetPlayerDataManager();
	int32 EventID = 0;
	int32 Reset = 0;
	int32 Index = 0;
	int32 Target = 0;
	if (!IsDatabaseUsable() || State.SessionID.IsEmpty() || !Manager || !ReadInt32(Request, TEXT("Event_ID"), EventID) ||
		!ReadInt32(Request, TEXT("Board_Reset"), Reset) || !ReadInt32(Request, TEXT("Board_Index"), Index) ||
		!ReadInt32(Request, TEXT("Complete_Reward"), Target) || (Reset != 0 && Reset != 1))
	{
		Refuse(TEXT("a field is missing or not a whole number"));
		return;
	}
	const FEventInfoRow* Event = FindBingoEvent(Tables, EventID);
	const FEventBingoInfoRow* Bingo = Event ? Tables->EventBingoInfo_Find(Event->Main_EventVal) : nullptr;
	if (!Bingo || Bingo->BinggoItemList.IsEmpty() || !IsRunningEvent(EventID))
	{
		Refuse(TEXT("no such bingo event is running"));
		return;
	}
	const bool bLineRewards = Event->UIType == LineRewardUIType;
	FEventInfo_Detail& Board = State.EventBoards.FindOrAdd(EventID);
	if (Board.EventID == 0)
	{
		Board = ClosedBoard(EventID, *Bingo);
	}
	if (Board.EventProgress.Num() != Bingo->BinggoItemList.Num())
	{
		Refuse(TEXT("the stored board does not fit the event's bingo row"));
		return;
	}
	const int32 Lines = CompleteLines(Board, Bingo->Row, Bingo->Col);
	TArray<int32> Closed;
	for (int32 Key = 0; Key < Board.EventProgress.Num(); ++Key)
	{
		if (Board.EventProgress[Key].ItemID == 0)
		{
			Closed.Add(Key);
		}
	}

	TArray<FItemCount> Rewards;
	if (Reset == 1)
	{
		if (Index != (bLineRewards ? -1 : 0) || Target != 0)
		{
			Refuse(TEXT("a reset names a card or a line"));
			return;
		}
		if (!bLineRewards && !Closed.IsEmpty())
		{
			Refuse(TEXT("the board is reset only once every card is open"));
			return;
		}
		for (const auto& Line : Bingo->LineCompleteItemDatas)
		{
			if (bLineRewards && !Board.Complete_Count.Contains(Line.Key))
			{
				Refuse(TEXT("the board is reset only once every line reward is taken"));
				return;
			}
		}
		Board = ClosedBoard(EventID, *Bingo);
	}
	else if (Target != 0)
	{
		const int32* ProductID = bLineRewards ? Bingo->LineCompleteItemDatas.Find(Target) : nullptr;
		if (Index != -1 || !ProductID)
		{
			Refuse(TEXT("no such line reward"));
			return;
		}
		if (Board.Complete_Count.Contains(Target) || Lines < Target)
		{
			Refuse(TEXT("the line reward is taken or its lines are not complete"));
			return;
		}
		if (const FEventProductInfoRow* Product = Tables->EventProductInfo_Find(*ProductID))
		{
			for (const FBuyItemID& Item : Product->BuyItemIDs)
			{
				if (Item.Count > 0 && Tables->ItemTable_Find(Item.ItemID))
				{
					Rewards.Add(FItemCount(Item.ItemID, QVUnitCount(Item.Count)));
				}
			}
		}
		// Taken also when its product pays nothing: the reset waits for every line reward.
		Board.Complete_Count.Add(Target);
	}
	else
	{
		if (Closed.IsEmpty())
		{
			Refuse(TEXT("every card is open"));
			return;
		}
		if (bLineRewards ? Index != -1 : !Closed.Contains(Index))
		{
			Refuse(bLineRewards ? TEXT("the server picks the card") : TEXT("the card is open or off the board"));
			return;
		}
		const FItemRow* Money = Tables->ItemTable_Find(Event->Money_ItemID);
		const QVUnitCount Price(int64(FMath::Max(Bingo->NeedCoinCount, 0)));
		if (!Money || Money->MoneyKind == EMoneyKind::None)
		{
			Refuse(TEXT("the event has no money"));
			return;
		}
		if (!Manager->Money_Spend_If(Money->MoneyKind, Price))
		{
			Refuse(TEXT("not enough event money"), EOfflineResult::BingoMoneyShort);
			return;
		}
		// By the stream's fraction, as the roulette draws: the low bits of its words alternate, so a
		// remainder of an even count of closed cards alternated the parity of the pick.
		const int32 Key = bLineRewards ? Closed[FMath::Clamp(Random.RandHelper(Closed.Num()), 0, Closed.Num() - 1)] : Index;
		const int32 ItemID = Bingo->BinggoItemList[Key];
		if (!Tables->ItemTable_Find(ItemID))
		{
			Refuse(TEXT("the card's item has no row"));
			return;
		}
		Manager->Money_Spend_IfPossible(Money->MoneyKind, Price, TEXT("EventMoney_Spend"));
		Rewards.Add(FItemCount(ItemID, QVUnitCount(1)));
		Board.EventProgress[Key] = Rewards[0];
		Writer.WriteValue(TEXT("OpenIndex"), Key);
	}
	for (const FItemCount& Item : Rewards)
	{
		Manager->Item_AddCount(Item.ItemID, Item.Count, TEXT("EventReward"));
	}
	Writer.WriteValue(TEXT("Reward"), JoinItems(Rewards));
}
