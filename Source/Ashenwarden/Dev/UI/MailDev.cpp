/*
 * Builds a mail from up to three numbers, hands it to the offline server running in this process
 * and then requests the mail list through the server manager, so the client learns of the mail by
 * the usual request and not by a direct write to its data. The attendance command only opens a
 * popup and marks a day on it. Both commands use the same strict number reader and print a reason
 * before they return false.
 */
#include "Ashenwarden/Dev/UI/MailDev.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Ashenwarden/Server/ProxyOffline.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/MainMenu/DailyReward/WL_DailyReward.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Config/ConsoleManager.h"

#include <cstdio>

namespace AwMailDev
{
	const TCHAR* Help = TEXT("qv.Dev.Mail [preset id] [item id] [count]: a mail with an attachment (preset 1, 100 sapphires unless told; a preset's title and body "
							 "written as the mail's own) put into the offline server's mailbox, then the mail list asked for");

	namespace
	{
		constexpr int64 TicksPerDay = 864000000000LL;
		constexpr int32 ExpireDays = 7;

		// Reads the optional argument at Index. A missing one yields Default and counts as
		// success; a present one must be a whole decimal number from Min to Max. After a failure
		// Out holds Default, so callers have to test the result and not the value.
		bool ReadNumber(const TArray<FString>& Args, int32 Index, int64 Default, int64 Min, int64 Max, int64& Out)
		{
			Out = Default;
			if (!Args.IsValidIndex(Index))
			{
				return true;
			}
			const std::string Text(*Args[Index]);
			char* End = nullptr;
			const long long Value = std::strtoll(Text.c_str(), &End, 10);
			// strtoll stops at the first character it cannot use, so "12x" leaves End on the x and
			// is refused. Empty text needs its own test, because End then stands on the terminator
			// at once.
			if (Text.empty() || *End != '\0' || Value < Min || Value > Max)
			{
				return false;
			}
			Out = Value;
			return true;
		}
	}

	bool MailCommand(const TArray<FString>& Args, const TFunction<void(const FString&)>& Print)
	{
		int64 Preset = 0, ItemID = 0, Count = 0;
		// The upper limits make both ids fit the int32 casts further down. An id may be 0, which
		// has a meaning of its own for preset and item, while a count starts at 1.
		if (!ReadNumber(Args, 0, 1, 0, INT32_MAX, Preset) || !ReadNumber(Args, 1, 6001, 0, INT32_MAX, ItemID)
			|| !ReadNumber(Args, 2, 100, 1, INT64_MAX, Count))
		{
			Print(Help);
			return false;
		}
		UServerMgr* Server = UServerMgr::_Instance.Get();
		UProxyOffline* Offline = Server ? Cast<UProxyOffline>(Server->GetServerProxy()) : nullptr;
		FOfflineServer* InProcess = Offline ? Offline->GetServer() : nullptr;
		if (!InProcess)
		{
			Print(TEXT("mail: the offline server in process is needed"));
			return false;
		}
		FMailInfo Mail;
		Mail.MailTableID_ = int32(Preset);
		if (Preset == 0)
		{
			Mail.MailTitle_ = TEXT("Developer mail");
			Mail.Desc_ = TEXT("Sent by the development command. <span color=\"#FF0000\">Markup</> from the server stays text.");
		}
		else if (const UTableManager* Tables = UTableManager::_Instance.Get())
		{
			// The mail list does not carry the preset, so the mail carries the preset's texts as its own.
			FText Title;
			FText Body;
			Tables->MailPreset_GetText(Mail.MailTableID_, Title, Body);
			Mail.MailTitle_ = Title.ToString();
			Mail.Desc_ = Body.ToString();
		}
		Mail.send_Date_ = InProcess->GetServerTime();
		// Both dates come from the offline server's clock, so the mail lasts 7 days in that
		// server's time even where it differs from the machine's.
		Mail.expire_Date_ = FDateTime(InProcess->GetServerTime().GetTicks() + ExpireDays * TicksPerDay);
		if (ItemID != 0)
		{
			Mail.Item_List_.Add(FItemCount(int32(ItemID), QVUnitCount(Count)));
		}
		// Mail is moved away here and must not be read afterwards; the messages below use the
		// parsed numbers instead.
		const int64 MailID = InProcess->DeliverMail(MoveTemp(Mail));
		if (MailID == 0)
		{
			Print(TEXT("mail: the offline server's database is not usable; nothing added"));
			return false;
		}
		Print(ItemID != 0 ? FString::Printf(TEXT("mail %lld (preset %lld) with %lld of item %lld added; mail list asked for"),
								static_cast<long long>(MailID), static_cast<long long>(Preset), static_cast<long long>(Count), static_cast<long long>(ItemID))
						  : FString::Printf(TEXT("mail %lld (preset %lld) without attachment added; mail list asked for"),
								static_cast<long long>(MailID), static_cast<long long>(Preset)));
		// Asked for only after the delivery, so that the answer can include the new mail.
		Server->send_GetMailList();
		return true;
	}

	const TCHAR* NewMemberHelp = TEXT("qv.Dev.NewMember [day]: the new-member attendance popup marked for that day (2 unless told); nothing is granted");

	bool NewMemberCommand(const TArray<FString>& Args, const TFunction<void(const FString&)>& Print)
	{
		int64 Day = 0;
		UUIManager* UI = UUIManager::_Instance.Get();
		// A missing UI manager is answered with the help text too, the same as a day outside 1 to
		// 99.
		if (!ReadNumber(Args, 0, 2, 1, 99, Day) || !UI)
		{
			Print(NewMemberHelp);
			return false;
		}
		UWL_NewMemberRewards* Popup = Cast<UWL_NewMemberRewards>(UI->MakeDefaultWidget(UWL_NewMemberRewards::GetResourcePath(), nullptr, 0));
		if (!Popup)
		{
			Print(TEXT("new member: the popup could not be made"));
			return false;
		}
		Popup->SetDailyAction(int32(Day));
		Print(FString::Printf(TEXT("new-member popup on day %lld of %d"), static_cast<long long>(Day), Popup->RewardList_.Num()));
		return true;
	}

	void Register()
	{
		static FAutoConsoleCommand GNewMember(TEXT("qv.Dev.NewMember"), NewMemberHelp,
			FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>& Args) {
				NewMemberCommand(Args, [](const FString& Line) { std::printf("  new member: %s\n", *Line); });
			}));
		static FAutoConsoleCommand GMail(TEXT("qv.Dev.Mail"), Help, FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>& Args) {
			MailCommand(Args, [](const FString& Line) { std::printf("  mail: %s\n", *Line); });
		}));
	}
}
