#include "Ashenwarden/Dev/UI/CtrlDumpFeatures.h"

#include "Ashenwarden/Dev/UI/CtrlDump.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Mail.h"
#include "Ashenwarden/UI/Controller/Ctrl_Product.h"
#include "Ashenwarden/UI/Controller/Ctrl_Ranking.h"
#include "Ashenwarden/UI/Controller/Data_LimitedTimeProduct.h"
#include "Engine/Object/Enum.h"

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
			if (bFilter && !StringToEnum(Args[0], Kind))
			{
				Print(FString::Printf(TEXT("unknown store kind '%s'"), *Args[0]));
				return;
			}
			const TArray<UData_Product*> List = bFilter ? Shop->GetDataProducts(Kind, false) : Shop->GetAll();
			Print(FString::Printf(TEXT("%d products%s"), List.Num(), bFilter ? *(TEXT(" of ") + Args[0]) : TEXT("")));
			for (UData_Product* Product : List)
			{
				Product->UpdateFTextExp3();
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
			const auto& Records = Data->LimitedTimeProduct_DataGetRecords();
			Print(FString::Printf(TEXT("%d open offers"), Records.Num()));
			for (const auto& Weak : Records)
			{
				const UData_LimitedTimeProduct* Offer = Cast<UData_LimitedTimeProduct>(Weak.Get());
				if (!Offer)
				{
					Print(TEXT("(no record)"));
					continue;
				}
				Print(FString::Printf(TEXT("offer %d %s sells %d price \"%s\" menu \"%s\" left %llds"), Offer->GetID(), *EnumToString(Offer->GetKind()),
					Offer->GetProductID(), *Offer->GetPriceText().ToString(), *Offer->GetMenuStringID(),
					static_cast<long long>(Offer->GetLifespan().GetTicks() / ETimespan::TicksPerSecond)));
			}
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
			Mailbox->Make_MailDatas();
			Print(FString::Printf(TEXT("%d mails"), Mailbox->MailData_List.Num()));
			for (const TObjectPtr<UData_Mail>& Record : Mailbox->MailData_List)
			{
				const FMailInfo& Info = Record->GetMailInfo();
				FString Items;
				for (const FItemCount& Item : Info.Item_List_)
				{
					Items += FString::Printf(TEXT(" %d x%s"), Item.ItemID, *Item.Count.ToJsonString());
				}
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

	void AddSections()
	{
		AwCtrlDump::AddSection(TEXT("products"), TEXT("products [store kind]: the shop's product records"), &Products);
		AwCtrlDump::AddSection(TEXT("offers"), TEXT("offers: the open limited-time offers"), &Offers);
		AwCtrlDump::AddSection(TEXT("ranking"), TEXT("ranking [content]: the ranking records of a content (STAGE_STORY without one)"), &Ranking);
		AwCtrlDump::AddSection(TEXT("mail"), TEXT("mail: the mail records, rebuilt as the mail screen does"), &Mail);
	}
}
