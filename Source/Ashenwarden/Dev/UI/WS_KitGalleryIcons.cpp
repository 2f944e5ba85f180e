#include "Ashenwarden/Dev/UI/WS_KitGalleryIcons.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Kit/WS_GaugeItem.h"
#include "Ashenwarden/UI/Kit/WS_IconCoin.h"
#include "Ashenwarden/UI/Kit/WS_IconGrade.h"
#include "Ashenwarden/UI/Kit/WS_IconHero.h"
#include "Ashenwarden/UI/Kit/WS_IconIndicate.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"

namespace
{
	// The first item of the category whose row has the grade; 0 when the tables hold none.
	int32 FindItem(EItemCategory Category, int32 Grade)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		for (int32 ID = 1; Tables && ID < 80000; ++ID)
		{
			const FItemRow* Row = Tables->ItemTable_Find(ID);
			if (Row && Row->Category == Category && Row->Grade == Grade)
			{
				return ID;
			}
		}
		return 0;
	}

	constexpr int32 GoldItemID = 6002;
	constexpr int32 TwelveHourItemID = 3034;
	constexpr float RefillPeriod = 1.f;
}

void UWS_KitGalleryIcons::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_Reward0, "ws_Reward0");
	B.Bind(ws_Reward1, "ws_Reward1");
	B.Bind(ws_Reward2, "ws_Reward2");
	B.Bind(ws_Reward3, "ws_Reward3");
	B.Bind(ws_Reward4, "ws_Reward4");
	B.Bind(ws_Reward5, "ws_Reward5");
	B.Bind(ws_IconGrade, "ws_IconGrade");
	B.Bind(ws_IconStar, "ws_IconStar");
	B.Bind(ws_IconCoin, "ws_IconCoin");
	B.Bind(ws_RedDot, "ws_RedDot");
	B.Bind(ws_GoldCount, "ws_GoldCount");
	B.Bind(ws_Hero, "ws_Hero");
	B.Bind(fb_Spark, "fb_Spark");
	B.Bind(rt_Spans, "rt_Spans");
	B.Bind(ws_Gauge, "ws_Gauge");
	B.Bind(ws_GaugeB, "ws_GaugeB");
}

void UWS_KitGalleryIcons::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	rt_Spans->SetDecorators({URichTextBlockInlineDecorator::StaticClass()});
}

void UWS_KitGalleryIcons::NativeConstruct()
{
	Super::NativeConstruct();
	ws_Gauge->SetData(ESummonItemKind::Weapon, 0);
	ws_GaugeB->SetData(ESummonItemKind::Weapon, 0);
	Refill();
}

void UWS_KitGalleryIcons::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	SinceRefill += InDeltaTime;
	if (SinceRefill > RefillPeriod)
	{
		SinceRefill = 0.f;
		Refill();
	}
}

UWS_RewardItem* UWS_KitGalleryIcons::GetReward(int32 Index) const
{
	const TObjectPtr<UWS_RewardItem>* Rewards[RewardCount] = {&ws_Reward0, &ws_Reward1, &ws_Reward2, &ws_Reward3, &ws_Reward4, &ws_Reward5};
	return Index >= 0 && Index < RewardCount ? Rewards[Index]->Get() : nullptr;
}

void UWS_KitGalleryIcons::Refill()
{
	const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	QVUnitCount Gold;
	if (Player)
	{
		Player->Money_GetCount(Gold, EMoneyKind::GOLD);
	}
	const FItemCount Items[RewardCount] = {
		FItemCount(FindItem(EItemCategory::WEAPON, 1), QVUnitCount(int64(1))),
		FItemCount(FindItem(EItemCategory::WEAPON, 9), QVUnitCount(int64(1))),
		FItemCount(FindItem(EItemCategory::ACCESSORY, 29), QVUnitCount(int64(2))),
		FItemCount(FindItem(EItemCategory::SOUL, 5), QVUnitCount(int64(1))),
		FItemCount(TwelveHourItemID, QVUnitCount(int64(3))),
		FItemCount(GoldItemID, Gold),
	};
	for (int32 Index = 0; Index < RewardCount; ++Index)
	{
		GetReward(Index)->SetItemID(Items[Index], 0);
	}
	ws_IconGrade->SetGrade(EObjectGrade::Epic2_18);
	ws_IconStar->SetGrade(EObjectGrade::Epic2_18);
	ws_IconCoin->SetCoinKind(EMoneyKind::GOLD, 0);
	ws_Hero->SetLevel(Player ? Player->GetLevel() : 0);
}
