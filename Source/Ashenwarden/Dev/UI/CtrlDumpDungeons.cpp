/*
 * Prints, for five kinds of content, the ticket count and the grade or rank in the client's record
 * and in that of an offline server in the same process. Dungeons walks the kinds, LineOf turns a
 * record into one text, and the two texts are compared, so "same" means equal as printed.
 */
#include "Ashenwarden/Dev/UI/CtrlDumpDungeons.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Dev/UI/CtrlDump.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Server/ProxyOffline.h"
#include "Ashenwarden/Server/ServerMgr.h"

namespace
{
	int32 GradeOf(const FGameData& Record, const TCHAR* Name)
	{
		const FContentInfo& C = Record.ContentInfo_;
		const FString Kind(Name);
		if (Kind == TEXT("gold"))
		{
			return C.GoldDungeonInfo.ClearGrade;
		}
		if (Kind == TEXT("defence"))
		{
			return C.DefenceDungeonInfo.ClearGrade;
		}
		if (Kind == TEXT("worldboss"))
		{
			return C.DragonRaidInfo.ClearGrade;
		}
		if (Kind == TEXT("awaken"))
		{
			return C.AwakenStageInfo.ClearGrade;
		}
		// Reached by a name that none of the tests above match; from the table in Dungeons that is
		// only pvp, whose value is a rank and not a clear grade.
		return C.PVPRank2;
	}

	FString LineOf(const FGameData& Record, const TCHAR* Name, EMoneyKind Ticket)
	{
		return FString::Printf(TEXT("tickets %s, %s %d"), *Record.PlayerInfo_.Money.GetMoney(Ticket).GetBigCount().ToString(),
			FString(Name) == TEXT("pvp") ? TEXT("practice rank") : TEXT("cleared"), GradeOf(Record, Name));
	}

	void Dungeons(const TArray<FString>& Args, const AwCtrlDump::FPrint& Print)
	{
		const FGameData* Client = UClientDataManager::GetGameData();
		const UServerMgr* Server = UServerMgr::_Instance.Get();
		// Null when there is no server manager or its proxy is of another class; the rows then
		// show the client alone.
		const UProxyOffline* Offline = Server ? Cast<UProxyOffline>(Server->GetServerProxy()) : nullptr;
		const FOfflineServer* InProcess = Offline ? Offline->GetServer() : nullptr;
		if (!Client)
		{
			Print(TEXT("dungeons: no client record"));
			return;
		}
		const struct
		{
			const TCHAR* Name;
			EMoneyKind Ticket;
		} Kinds[] = {{TEXT("gold"), EMoneyKind::TICKET_GOLD_DUNGEON}, {TEXT("defence"), EMoneyKind::TICKET_DEFENSE_DUNGEON},
			{TEXT("worldboss"), EMoneyKind::TICKET_DRAGON_RAID}, {TEXT("awaken"), EMoneyKind::TICKET_AWAKEN_DUNGEON}, {TEXT("pvp"), EMoneyKind::TICKET_PVP}};
		for (const auto& Kind : Kinds)
		{
			// Words after the section's name filter the rows: "pvp gold" prints those two, still
			// in table order, and a word not in the table adds no row.
			if (!Args.IsEmpty() && !Args.Contains(FString(Kind.Name)))
			{
				continue;
			}
			const FString Mine = LineOf(*Client, Kind.Name, Kind.Ticket);
			// An empty database slot counts as no server, so that server's record is not compared.
			if (!InProcess || InProcess->GetDatabaseSlot().IsEmpty())
			{
				Print(FString::Printf(TEXT("dungeons: %s client %s (no offline server in process)"), Kind.Name, *Mine));
				continue;
			}
			const FString Theirs = LineOf(InProcess->GetRecord(), Kind.Name, Kind.Ticket);
			Print(Mine == Theirs ? FString::Printf(TEXT("dungeons: %s same: %s"), Kind.Name, *Mine)
								 : FString::Printf(TEXT("dungeons: %s differ: client %s / server %s"), Kind.Name, *Mine, *Theirs));
		}
	}
}

void AwCtrlDumpDungeons::AddSection()
{
	AwCtrlDump::AddSection(TEXT("dungeons"), TEXT("dungeons [gold|defence|worldboss|awaken|pvp ...]: the content tickets and clear grades, client beside the offline server"),
		&Dungeons);
}
