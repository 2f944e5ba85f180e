/*
 * Adds four sections to ctrl.dump and three console commands that act on the same controllers. The
 * sections look up their controller or player data on each run and print a reason when it is
 * missing. The commands check their arguments, then act: ctrl.buy and ctrl.mail.take send a
 * request and print the affected section when the answer comes, while ctrl.offer.open works on the
 * player data directly and lists the offers at once. They find the sections by name through
 * AwCtrlDump::Run, so AddSections must have run first.
 */
#include "Ashenwarden/Dev/UI/CtrlDumpFeatures.h"

#include "Ashenwarden/Dev/UI/CtrlDump.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Mail.h"
#include "Ashenwarden/UI/Controller/Ctrl_Product.h"
#include "Ashenwarden/UI/Controller/Ctrl_Ranking.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/UI/Controller/Data_LimitedTimeProduct.h"
#include "Ashenwarden/UI/Store/WS_LimitedTimeProductList.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Object/Enum.h"

#include <cstdio>

namespace AwCtrlDumpFeatures
{
	namespace
	{
		void Products(const TArray<FString>& Args, const AwCtrlDump::FPrint& Print)
		{
			const UClientDataManager* Manager = UClientDataManager::_Instance.Get();
			const UCtrl_Product* Shop = Manager ? Manager->CtrlBuyGame.Get() : nullptr;
			if (!Shop)
			{
				Print(TEXT("no shop controller (CtrlBuyGame)"));
				return;
			}
			EStoreKind Kind = EStoreKind::None;
			const bool bFilter = Args.Num() > 0;
			// A word that names no store kind stops here, so a mistyped filter is reported and
			// never shown as an empty list. Kind keeps its None value only when there is no
			// filter, and then it is not used.
			if (bFilter && !StringToEnum(Args[0], Kind))
			{
				Print(FString::Printf(TEXT("unknown store kind '%s'"), *Args[0]));
				return;
			}
			const TArray<UData_Product*> List = bFilter ? Shop->GetDataProducts(Kind, false) : Shop->GetAll();
			Print(FString::Printf(TEXT("%d products%s"), List.Num(), bFilter ? *(TEXT(" of ") + Args[0]) : TEXT("")));
			for (UData_Product* Product : List)
			{
				// Called before the line is built, because the format below reads GetFTextExp3
				// when the product has that text.
				Product->UpdateFTextExp3();
				// The id comes first, followed by a space; SayProduct relies on this to pick out a
				// product's line, so keep it there if the format changes.
				Print(FString::Printf(TEXT("%d \"%s\" %s price \"%s\" (\"%s\") bought %d/%d %s%s%s"), Product->GetItemID(),
					*Product->GetFTextName().ToString(), *EnumToString(Product->GetStoreKind()), *Product->GetPriceCost_Text().ToString(),
					*Product->GetFTextNeedCoinCount().ToString(), Product->GetBuyCount(), Product->GetBuyMaxCount(),
					*EnumToString(Product->GetBuyState()), Product->HasExp3() ? *(TEXT(" ") + Product->GetFTextExp3().ToString()) : TEXT(""),
					Product->IsEnabled() ? TEXT("") : TEXT(" disabled")));
			}
		}

		void Offers(const TArray<FString>&, const AwCtrlDump::FPrint& Print)
		{
			const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
			if (!Data)
			{
				Print(TEXT("no player data"));
				return;
			}
			const auto& Records = Data->LimitedTimeProduct_DataGetAll();
			// Counts the records as held, including those that print as "(no record)" below, so
			// the number can be higher than that of the offer lines.
			Print(FString::Printf(TEXT("%d open offers"), Records.Num()));
			for (const auto& Weak : Records)
			{
				const UData_LimitedTimeProduct* Offer = Cast<UData_LimitedTimeProduct>(Weak.Get());
				if (!Offer)
				{
					Print(TEXT("(no record)"));
					continue;
				}
				// The time left is whole seconds, rounded towards zero by the integer division:
				// 90.9 seconds prints as 90. The cast matches the %lld in the format.
				Print(FString::Printf(TEXT("offer %d %s sells %d price \"%s\" menu \"%s\" left %llds"), Offer->GetID(), *EnumToString(Offer->GetKind()),
					Offer->GetProductID(), *Offer->GetPriceText().ToString(), *Offer->GetMenuStringID(),
					static_cast<long long>(Offer->GetLifespan().GetTicks() / ETimespan::TicksPerSecond)));
			}
			// What the main screen's list shows: its buttons, one an offer record, in its order.
			const UUIManager* UI = UUIManager::_Instance.Get();
			const UWS_LimitedTimeProductList* List = UI ? UI->GetWS_LimitedTimeProductList() : nullptr;
			// The offers above come from the player data and need no screen; only this last part
			// depends on the main screen's list having been made.
			if (!List || !List->ListViewButtons)
			{
				Print(TEXT("main screen list: none"));
				return;
			}
			FString Listed;
			for (UObject* Item : List->ListViewButtons->GetListItems())
			{
				const UData_LimitedTimeProduct* Offer = Cast<UData_LimitedTimeProduct>(Item);
				// An item that is not an offer record is listed as 0, so the ids still line up
				// with the buttons: offers 5 and 7 around such an item print "3 buttons 5 0 7".
				Listed += FString::Printf(TEXT(" %d"), Offer ? Offer->GetID() : 0);
			}
			Print(FString::Printf(TEXT("main screen list: %d buttons%s"), List->ListViewButtons->GetListItems().Num(), *Listed));
		}

		void Mail(const TArray<FString>&, const AwCtrlDump::FPrint& Print)
		{
			const UClientDataManager* Manager = UClientDataManager::_Instance.Get();
			UCtrl_Mail* Mailbox = Manager ? Manager->CtrlMail.Get() : nullptr;
			if (!Mailbox)
			{
				Print(TEXT("no mail controller (CtrlMail)"));
				return;
			}
			// Rebuilds MailData_List before it is read, so running this section changes the
			// controller's list as well as printing it.
			Mailbox->Make_MailDatas();
			Print(FString::Printf(TEXT("%d mails"), Mailbox->MailData_List.Num()));
			for (const TObjectPtr<UData_Mail>& Record : Mailbox->MailData_List)
			{
				const FMailInfo& Info = Record->GetMailInfo();
				FString Items;
				for (const FItemCount& Item : Info.Item_List_)
				{
					// Each item brings its own leading space, so a mail without items simply ends
					// in "items".
					Items += FString::Printf(TEXT(" %d x%s"), Item.ItemID, *Item.Count.ToJsonString());
				}
				// An expiry date of zero ticks stands for no expiry and prints "never" in place of
				// a date.
				Print(FString::Printf(TEXT("mail %lld preset %d \"%s\" expires %s items%s"), static_cast<long long>(Info.MailID_), Info.MailTableID_,
					*Info.MailTitle_, Info.expire_Date_.GetTicks() == 0 ? TEXT("never") : *Info.expire_Date_.ToIso8601(), *Items));
			}
		}

		void Ranking(const TArray<FString>& Args, const AwCtrlDump::FPrint& Print)
		{
			const UClientDataManager* Manager = UClientDataManager::_Instance.Get();
			UCtrl_Ranking* Ranks = Manager ? Manager->CtrlRanking.Get() : nullptr;
			if (!Ranks)
			{
				Print(TEXT("no ranking controller (CtrlRanking)"));
				return;
			}
			ERankContent Content = ERankContent::STAGE_STORY;
			// On success this overwrites the STAGE_STORY default; without an argument the
			// conversion is skipped and the default stays.
			if (Args.Num() > 0 && !StringToEnum(Args[0], Content))
			{
				Print(FString::Printf(TEXT("unknown ranking content '%s'"), *Args[0]));
				return;
			}
			const TArray<UData_Ranking*> List = Ranks->GetRankingList(Content);
			Print(FString::Printf(TEXT("%s: %d ranks"), *EnumToString(Content), List.Num()));
			for (const UData_Ranking* Record : List)
			{
				Print(FString::Printf(TEXT("%s \"%s\" %s %s"), *Record->GetRaking_Text().ToString(), *Record->GetRankInfo().NickName,
					*Record->GetScore_Text(ENumberViewType::Unit).ToString(), *EnumToString(Record->GetRankingEnum())));
			}
		}
	}

	namespace
	{
		void Say(const FString& Line) { std::printf("  ctrl: %s\n", *Line); }

		void SayProduct(int32 ProductID)
		{
			// Runs the whole unfiltered products section and passes on the lines that start with
			// the id. The space after the number keeps 12 from matching the line of product 120.
			AwCtrlDump::Run({TEXT("products")}, [ProductID](const FString& Line) {
				if (Line.StartsWith(FString::Printf(TEXT("%d "), ProductID)))
				{
					Say(Line);
				}
			});
		}

		// What the store's buy button does for a product sold for game money: the controller's buy
		// state and the record's money check first, then the purchase sent with the product's period.
		void BuyCommand(const TArray<FString>& Args)
		{
			const UClientDataManager* Manager = UClientDataManager::_Instance.Get();
			const UCtrl_Product* Shop = Manager ? Manager->CtrlBuyGame.Get() : nullptr;
			const int32 ProductID = Args.Num() > 0 ? FCString::Atoi(*Args[0]) : 0;
			const int32 Count = Args.Num() > 1 ? FCString::Atoi(*Args[1]) : 1;
			UServerMgr* Server = UServerMgr::_Instance.Get();
			// Atoi gives 0 for text that is not a number, so "ctrl.buy abc" and "ctrl.buy 12 x"
			// both end in the usage line, while "ctrl.buy 12" goes on with a count of 1.
			if (!Shop || !Server || ProductID <= 0 || Count < 1)
			{
				Say(TEXT("usage: ctrl.buy <product id> [count]"));
				return;
			}
			const UData_Product* Product = Shop->FindDataProduct(ProductID);
			// A product with no record is refused here too, which lets the code below use Product
			// without testing it again.
			if (!Shop->BuyIfPossible(ProductID) || !Product)
			{
				Say(FString::Printf(TEXT("buy %d: refused, buy state %s"), ProductID, Product ? *EnumToString(Product->GetBuyState()) : TEXT("(no product)")));
				return;
			}
			// The test above asks only about the product; this one takes Count, so a product that
			// can be bought once may still be refused for a larger number.
			if (!Product->BuyIfPossible(Count))
			{
				Say(FString::Printf(TEXT("buy %d x%d: refused, not enough to pay \"%s\""), ProductID, Count, *Product->GetPriceCost_Text().ToString()));
				return;
			}
			Say(FString::Printf(TEXT("buy %d x%d for \"%s\": sent"), ProductID, Count, *Product->GetPriceCost_Text().ToString()));
			// The lambda takes the id by value because the answer may come after this function has
			// returned. It prints the product's line whatever the result, so the buy count can be
			// compared after a refusal as well.
			Server->send_PurchaseProduct(ProductID, Count, Product->GetDateKind(), FServerResponseDelegate::CreateLambda([ProductID](int32 Errors, const TSharedPtr<FJsonObject>&) {
				Say(FString::Printf(TEXT("buy %d answered %d"), ProductID, Errors));
				SayProduct(ProductID);
			}));
		}

		// What the mail screen's buttons do: one mail taken when a record of the last listing holds
		// it, or every listed mail at once ("all"), each id once, in list order.
		void MailTakeCommand(const TArray<FString>& Args)
		{
			const UClientDataManager* Manager = UClientDataManager::_Instance.Get();
			UCtrl_Mail* Mailbox = Manager ? Manager->CtrlMail.Get() : nullptr;
			UServerMgr* Server = UServerMgr::_Instance.Get();
			if (!Mailbox || !Server || Args.Num() < 1)
			{
				Say(TEXT("usage: ctrl.mail.take <mail id|all>"));
				return;
			}
			// Rebuilt first, so that "all" walks the current records and not those of an earlier
			// listing.
			Mailbox->Make_MailDatas();
			TArray<int64> Ids;
			if (Args[0].Equals(TEXT("all"), ESearchCase::IgnoreCase))
			{
				for (const TObjectPtr<UData_Mail>& Record : Mailbox->MailData_List)
				{
					// An empty record or a mail id of 0 has nothing to ask the server for and is
					// left out of the request.
					if (Record && Record->GetMailInfo().MailID_ != 0)
					{
						Ids.AddUnique(Record->GetMailInfo().MailID_);
					}
				}
			}
			else if (const int64 MailID = FCString::Atoi64(*Args[0]); Mailbox->HasMail(MailID))
			{
				// Added only when HasMail knows the id. An unknown id leaves Ids empty, as "all"
				// does with an empty mailbox, and both end in the message below with no request
				// sent.
				Ids.Add(MailID);
			}
			if (Ids.IsEmpty())
			{
				Say(FString::Printf(TEXT("mail take %s: no such mail held, nothing sent"), *Args[0]));
				return;
			}
			Say(FString::Printf(TEXT("mail take: %d mail(s) sent"), Ids.Num()));
			Server->send_Recv_Mail(Ids, FServerResponseDelegate::CreateLambda([](int32 Errors, const TSharedPtr<FJsonObject>&) {
				Say(FString::Printf(TEXT("mail take answered %d"), Errors));
				// Lists the mailbox again after the answer, whether or not it reports an error, so
				// the output shows what the client now holds.
				AwCtrlDump::Run({TEXT("mail")}, &Say);
			}));
		}

		// Opens a limited-time offer as reaching its threshold does, then shows the offers.
		void OfferOpenCommand(const TArray<FString>& Args)
		{
			UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
			if (Args.Num() < 1 || !Data)
			{
				Say(TEXT("usage: ctrl.offer.open <offer id> (needs the player data)"));
				return;
			}
			const int32 ID = FCString::Atoi(*Args[0]);
			// The offer is opened while this line's arguments are worked out, so the listing that
			// follows already reflects it.
			Say(FString::Printf(TEXT("offer %d: %s"), ID, Data->LimitedTimeProduct_Enable(ID) ? TEXT("opened") : TEXT("nothing opened")));
			AwCtrlDump::Run({TEXT("offers")}, &Say);
		}
	}

	void AddSections()
	{
		// The order here is the order in which a bare ctrl.dump prints them. The names are also
		// used as text by SayProduct, MailTakeCommand and OfferOpenCommand, so a renamed section
		// must be renamed there too.
		AwCtrlDump::AddSection(TEXT("products"), TEXT("products [store kind]: the shop's product records"), &Products);
		AwCtrlDump::AddSection(TEXT("offers"), TEXT("offers: the open limited-time offers"), &Offers);
		AwCtrlDump::AddSection(TEXT("ranking"), TEXT("ranking [content]: the ranking records of a content (STAGE_STORY without one)"), &Ranking);
		AwCtrlDump::AddSection(TEXT("mail"), TEXT("mail: the mail records, rebuilt as the mail screen does"), &Mail);
		// The commands are function-local statics: a second call of AddSections replaces the four
		// sections but does not register the commands again.
		static FAutoConsoleCommand GBuy(TEXT("ctrl.buy"), TEXT("ctrl.buy <product id> [count]: buys a product for game money as the store's button does"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&BuyCommand));
		static FAutoConsoleCommand GOfferOpen(TEXT("ctrl.offer.open"),
			TEXT("ctrl.offer.open <offer id>: opens a limited-time offer as reaching its threshold does, then shows the offers and the main screen's list"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&OfferOpenCommand));
		static FAutoConsoleCommand GMailTake(TEXT("ctrl.mail.take"), TEXT("ctrl.mail.take <mail id|all>: takes a listed mail, or all of them, as the mail screen does"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&MailTakeCommand));
	}
}
