/*
 * Fills a panel of reward icons, item boxes and single icons with sample items looked up in the
 * item table by category and grade. The reward row is built once at initialisation; the gauges and
 * boxes are filled at each construction. Refill runs at construction and then from the tick,
 * roughly once a second, so the gold counts and the hero's level follow the player. Index-based
 * getters put the separately bound widgets in the same order as the sample arrays, which lets
 * plain loops pair them.
 */
#include "Ashenwarden/Dev/UI/WS_KitGalleryIcons.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Kit/WS_GaugeItem.h"
#include "Ashenwarden/UI/Kit/WS_IconCoin.h"
#include "Ashenwarden/UI/Kit/WS_IconGrade.h"
#include "Ashenwarden/UI/Kit/WS_IconHero.h"
#include "Ashenwarden/UI/Kit/WS_IconIndicate.h"
#include "Ashenwarden/UI/Kit/WS_ItemCheckBar.h"
#include "Ashenwarden/UI/Kit/WS_ObjectBox.h"
#include "Ashenwarden/UI/Kit/WS_RSlot.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	// The first item of the category whose row has the grade; 0 when the tables hold none.
	int32 FindItem(EItemCategory Category, int32 Grade)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		// IDs are tried upwards from 1 to 79999, so the lowest matching ID wins and a higher one
		// is never found. Without tables the loop doesn't start and the result is 0.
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
	// In seconds, compared with the summed frame times in NativeTick.
	constexpr float RefillPeriod = 1.f;

	// The item boxes' items: equipment of rising grades.
	struct FGalleryBox
	{
		EItemCategory Category;
		int32 Grade;
	};
	// Paired by position with the widgets GetBox returns: entry 3, a weapon of grade 26, goes into
	// ws_Box3. A new box needs a member, a binding, an entry here and one in GetBox.
	constexpr FGalleryBox GalleryBoxes[UWS_KitGalleryIcons::BoxCount] = {
		{EItemCategory::WEAPON, 2}, {EItemCategory::WEAPON, 10}, {EItemCategory::ACCESSORY, 18},
		{EItemCategory::WEAPON, 26}, {EItemCategory::ACCESSORY, 31}, {EItemCategory::WEAPON, 14},
	};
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
	B.Bind(ws_Box0, "ws_Box0");
	B.Bind(ws_Box1, "ws_Box1");
	B.Bind(ws_Box2, "ws_Box2");
	B.Bind(ws_Box3, "ws_Box3");
	B.Bind(ws_Box4, "ws_Box4");
	B.Bind(ws_Box5, "ws_Box5");
	B.Bind(ws_ItemCheck, "ws_ItemCheck");
	B.Bind(txt_ItemCheck, "txt_ItemCheck");
	B.Bind(ws_RewardRow, "ws_RewardRow");
}

void UWS_KitGalleryIcons::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	rt_Spans->SetDecorators({URichTextBlockInlineDecorator::StaticClass()});
	ws_ItemCheck->OnCheckChanged.BindUObject(this, &UWS_KitGalleryIcons::OnItemCheckChanged);
	UUIManager* UI = UUIManager::_Instance.Get();
	// Adds icons until the row reports itself full. The break matters: if an icon can't be made or
	// added, the row would never fill and the loop would not end. With no UI manager nothing is
	// added.
	while (UI && !ws_RewardRow->IsFull())
	{
		UWS_RewardItem* Icon = Cast<UWS_RewardItem>(UI->MakeUserWidget(UWS_RewardItem::ResourcePath, nullptr, false, -1));
		if (!Icon || !ws_RewardRow->AddWidget(Icon))
		{
			break;
		}
	}
}

void UWS_KitGalleryIcons::NativeConstruct()
{
	Super::NativeConstruct();
	ws_Gauge->SetData(ESummonItemKind::Weapon, 0);
	ws_GaugeB->SetData(ESummonItemKind::Weapon, 0);
	FillBoxes();
	// Fills the rewards at once; otherwise they would stay unfilled until the first period had
	// passed.
	Refill();
}

void UWS_KitGalleryIcons::FillBoxes()
{
	const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	for (int32 Index = 0; Index < BoxCount; ++Index)
	{
		UWS_ObjectBox* Box = GetBox(Index);
		const FGalleryBox& Item = GalleryBoxes[Index];
		const int32 ItemID = FindItem(Item.Category, Item.Grade);
		const FItemRow* Row = Tables ? Tables->ItemTable_Find(ItemID) : nullptr;
		Box->Init();
		if (Player)
		{
			Box->SetObjectSprite(Player->Item_GetSprite(ItemID));
		}
		Box->SetView_Grade(Item.Category);
		// The table's grade number is used directly as the enum's value, so the two numberings
		// must stay in step. When FindItem returned 0 and the table has no such row, the box gets
		// grade None.
		Box->SetGrade(Row ? EObjectGrade(uint8(Row->Grade)) : EObjectGrade::None);
	}
	// The boxes now differ by one or two extras each, such as a level, a count or a lock. These
	// come after the loop because it calls Init on every box, so they are applied to boxes that
	// are already set up.
	ws_Box0->SetLevel(3);
	ws_Box1->SetCount(FBigInteger(int64(3)), FBigInteger(int64(5)), false);
	ws_Box2->SetBigCount(2);
	GetBox(EquippedBox)->ViewStringMounting(true);
	GetBox(EquippedBox)->SetLevel(120);
	ws_Box4->SetProgressBar(0.6f);
	ws_Box4->SetCount(FBigInteger(int64(0)), FBigInteger(int64(12000)), true);
	GetBox(LockedBox)->SetLockView(true);
	ws_Box0->Tween_Appear();
}

UWS_ObjectBox* UWS_KitGalleryIcons::GetBox(int32 Index) const
{
	// Holds the addresses of the members, so a lookup reads the current binding without copying
	// the pointers. An index outside 0 to BoxCount - 1 gives null, which FillBoxes doesn't test
	// for: EquippedBox and LockedBox must lie in that range.
	const TObjectPtr<UWS_ObjectBox>* Boxes[BoxCount] = {&ws_Box0, &ws_Box1, &ws_Box2, &ws_Box3, &ws_Box4, &ws_Box5};
	return Index >= 0 && Index < BoxCount ? Boxes[Index]->Get() : nullptr;
}

TArray<UWS_RewardItem*> UWS_KitGalleryIcons::GetRowRewards() const
{
	TArray<UWS_RewardItem*> Out;
	for (int32 Index = 0; Index < ws_RewardRow->Count; ++Index)
	{
		// A slot whose content isn't a reward item adds a null instead of being left out, so
		// positions in the result still match the slots. Refill checks for these nulls.
		Out.Add(Cast<UWS_RewardItem>(ws_RewardRow->SlotScaleBoxes[Index]->GetContent()));
	}
	return Out;
}

void UWS_KitGalleryIcons::OnItemCheckChanged(bool bChecked)
{
	txt_ItemCheck->SetText(FText::FromString(bChecked ? TEXT("checked") : TEXT("unchecked")));
}

void UWS_KitGalleryIcons::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	SinceRefill += InDeltaTime;
	// The sum must exceed the period and is then reset to zero, dropping the remainder. With
	// frames of 0.4 s the refill comes at 1.2 s, not at 1.0 s, so the interval is never shorter
	// than the period.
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
		// Without a player, Gold keeps its default-constructed value and the gold icons are still
		// set with it.
		Player->Money_GetCount(Gold, EMoneyKind::GOLD);
	}
	// In the order of ws_Reward0 to ws_Reward5, so the gold held lands in the sixth icon. A grade
	// the table lacks gives item ID 0, which is passed on like any other.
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
	// The slot row: the gold held, the 12-hour ticket, an immortal accessory, a low weapon.
	const FItemCount RowItems[] = {
		FItemCount(GoldItemID, Gold),
		FItemCount(TwelveHourItemID, QVUnitCount(int64(1))),
		FItemCount(FindItem(EItemCategory::ACCESSORY, 31), QVUnitCount(int64(1))),
		FItemCount(FindItem(EItemCategory::WEAPON, 2), QVUnitCount(int64(4))),
	};
	const TArray<UWS_RewardItem*> Row = GetRowRewards();
	// Stops at the shorter of the two: a row of six slots has its first four set, and a row of
	// three leaves out the weapon.
	for (int32 Index = 0; Index < Row.Num() && Index < int32(UE_ARRAY_COUNT(RowItems)); ++Index)
	{
		if (Row[Index])
		{
			Row[Index]->SetItemID(RowItems[Index], 0);
		}
	}
	ws_IconGrade->SetGrade(EObjectGrade::Epic2_18);
	ws_IconStar->SetGrade(EObjectGrade::Epic2_18);
	ws_IconCoin->SetCoinKind(EMoneyKind::GOLD, 0);
	// The level is read again at each refill, and is 0 while there is no player; the three icons
	// above get the same fixed samples every time.
	ws_Hero->SetLevel(Player ? Player->GetLevel() : 0);
}
