// Red dots: one flag per menu key, rebuilt from the record at the end of every client tick. Each
// leaf flag is the answer of the check of the feature that owns the data; a parent is the OR of its
// children, which are always computed first. Keys nobody sets stay in the map with the flag off.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/Table/QVTableBase.h"
#include "Ashenwarden/Table/TableManager.h"

using K = EIndicateMenuKind;

void UQVPlayerDataManager::Indicate_ClearAll()
{
	if (Indicates_.Num() == 0)
	{
		for (int32 Value = int32(K::None); Value < int32(K::MaxCount); ++Value)
		{
			Indicates_.Add(K(Value), false);
		}
	}
	for (auto& Pair : Indicates_)
	{
		Pair.Value = false;
	}
}

void UQVPlayerDataManager::Indicate_CheckAll()
{
	// The offline server's instance shows nothing; the mission-pass checks would also complete
	// steps of its record.
	if (bServer_)
	{
		return;
	}
	if (Indicates_.Num() == 0)
	{
		Indicate_ClearAll();
	}
	// The flags are worked out in a table indexed by key and written to the map once at the end,
	// which reads as the map's own clear, sets and lookups did: a key the map lacks is never set
	// and reads off, and every key outside the table ends off. The map holds every key (it is
	// filled so, and nothing here adds or removes one), so the table is first worked out as if it
	// did; the walk that writes the flags also checks that, and if a key is missing the table is
	// worked out again with the keys present and written once more. Nothing reads the map in
	// between, so the answer is the same as walking it first for the keys.
	constexpr int32 KeyCount = int32(K::MaxCount);
	bool Present[KeyCount];
	for (bool& P : Present)
	{
		P = true;
	}
	bool Lit[KeyCount] = {};
	auto Set = [&](EIndicateMenuKind Kind, bool bOn)
	{
		if (int32(Kind) < KeyCount && Present[int32(Kind)])
		{
			Lit[int32(Kind)] = bOn;
		}
	};
	auto On = [&](EIndicateMenuKind Kind) { return int32(Kind) < KeyCount && Lit[int32(Kind)]; };
	auto SetOr = [&](EIndicateMenuKind Parent, std::initializer_list<EIndicateMenuKind> Children, bool bAlso = false)
	{
		bool bOn = bAlso;
		for (EIndicateMenuKind Child : Children)
		{
			bOn = bOn || On(Child);
		}
		Set(Parent, bOn);
	};

	// The answers of the checks, in asking order, kept for the second working-out (which asks
	// none again: some checks write to the record).
	// The pass asks a fixed list of checks (fewer than MaxAnswers); the bound guards a longer list.
	constexpr int32 MaxAnswers = 64;
	bool Answers[MaxAnswers];
	int32 NumAsked = 0;
	bool bReplay = false;
	auto Ask = [&](auto&& Check) -> bool
	{
		checkf(NumAsked < MaxAnswers, "the red-dot pass asks more checks than it keeps answers for");
		if (bReplay)
		{
			return Answers[NumAsked++];
		}
		const bool bAnswer = Check();
		Answers[NumAsked++] = bAnswer;
		return bAnswer;
	};
	bool bStoreAny = false;
	bool Ad = false, Money = false, PackageLimited = false, PackageGrowth = false, PackageBest = false;
	bool ItemPvp = false, ItemWorldBoss = false, ItemAwaken = false;
	auto Compute = [&]
	{
		// 1. Artifacts and crafting.
		Set(K::Bag_Artifact, Ask([&] { return Artifact_CheckIndicate(); }));
		Set(K::Bag_Making_Rune, Ask([&] { return CraftRune_CheckIndicate(); }));
		SetOr(K::Bag_Making, {K::Bag_Making_Item, K::Bag_Making_Rune});

		// 2. Assignments.
		Set(K::Assignment_Daily, Ask([&] { return Assignment_Daily_CheckIndicate(); }));
		Set(K::Assignment_Loop, Ask([&] { return Assignment_Loop_CheckIndicate(); }));
		SetOr(K::Assignment, {K::Assignment_Daily, K::Assignment_Loop});

		// 3. Mission passes (completing the steps whose goal is reached first). The checks of the
		// daily, battle, occupation and point passes each complete the reached steps before they look;
		// nothing between them writes what that reads (the day, the kills, the level, the stage, the
		// points) or turns a completed step back, so completing once up front answers the same.
		if (!bReplay)
		{
			MissionPasses_Process();
		}
		Set(K::MissionPass_Daily, Ask([&] { return MissionPasses_HasClaim(EMissionKind::Daily); }));
		Set(K::MissionPass_Battle, Ask([&] { return MissionPasses_HasClaim(EMissionKind::Battle); }));
		Set(K::MissionPass_Level, Ask([&] { return MissionPasses_HasClaim(EMissionKind::Level); }));
		Set(K::MissionPass_Occupation, Ask([&] { return MissionPasses_HasClaim(EMissionKind::Occupation); }));
		SetOr(K::MissionPass, {K::MissionPass_Battle, K::MissionPass_Level, K::MissionPass_Daily, K::MissionPass_Occupation});

		// 4. Achievement point passes.
		Set(K::AssignmentPoint_Weapon, Ask([&] { return MissionPasses_HasClaim(EMissionKind::PointWeapon); }));
		Set(K::AssignmentPoint_Accessory, Ask([&] { return MissionPasses_HasClaim(EMissionKind::PointAccessory); }));
		Set(K::AssignmentPoint_Soul, Ask([&] { return MissionPasses_HasClaim(EMissionKind::PointSoul); }));
		SetOr(K::AssignmentPoint, {K::AssignmentPoint_Weapon, K::AssignmentPoint_Accessory, K::AssignmentPoint_Soul});

		// 5. The character menu.
		Set(K::Character_Growth, Ask([&] { return Enhance_CheckIndicate(); }));
		Set(K::Character_Advancement_Class, Ask([&] { return Class_CheckIndicate(); }));
		Set(K::Character_Skill_AddAbility, Ask([&] { return Skill_AddAbility_CheckIndicate(); }));
		Set(K::Character_Advancement_AddAbility, Ask([&] { return Advancement_AddAbility_CheckIndicate(); }));
		Set(K::Character_Advancement_Challenge, Ask([&] { return Advancement_Challenge_CheckIndicate(); }));
		Set(K::Character_Skill, Ask([&] { return Skill_CheckIndicate(); }));
		Set(K::Character_Passive, Ask([&] { return Passive_CheckIndicate(); }));
		SetOr(K::Character_Skill, {K::Character_Skill_AddAbility}, On(K::Character_Skill));
		SetOr(K::Character_Advancement,
			{K::Character_Advancement_Class, K::Character_Advancement_Challenge, K::Character_Advancement_AddAbility});
		SetOr(K::Character,
			{K::Character_Growth, K::Character_Skill, K::Character_Passive, K::Character_Advancement, K::Character_MyInfo});

		// 6. The bag.
		Set(K::Bag_Weapon, Ask([&] { return Weapon_CheckIndicate(); }));
		Set(K::Bag_Accessory, Ask([&] { return Accessory_CheckIndicate(); }));
		Set(K::Bag_Glove, Ask([&] { return Glove_CheckIndicate(); }));
		Set(K::Bag_Belt, Ask([&] { return Belt_CheckIndicate(); }));
		Set(K::Bag_Expendables, Ask([&] { return Item_Expendable_CheckIndicate(); }));
		SetOr(K::Bag_Equip, {K::Bag_Weapon, K::Bag_Accessory, K::Bag_Glove, K::Bag_Belt});
		SetOr(K::Bag, {K::Bag_Equip, K::Bag_Rune, K::Bag_Making, K::Bag_Expendables, K::Bag_Artifact});

		// 7. Aides.
		Set(K::Aide_Soul, Ask([&] { return Soul_CheckIndicate(); }));
		SetOr(K::Aide, {K::Aide_Soul, K::Aide_Pet});

		// 8. Battles.
		Set(K::Battle_Gold, Ask([&] { return GoldDungeon_CheckIndicate(); }));
		Set(K::Battle_Raid, Ask([&] { return Raid_CheckIndicate(); }));
		Set(K::Battle_PVP, Ask([&] { return Pvp_CheckIndicate(); }));
		Set(K::Battle_Defence, Ask([&] { return DefenseDungeon_CheckIndicate(); }));
		Set(K::Battle_Dragon, Ask([&] { return WorldBossDungeon_CheckIndicate(); }));
		SetOr(K::Battle_Dungeon, {K::Battle_Gold, K::Battle_Defence, K::Battle_Dragon, K::Battle_PVP});
		SetOr(K::Battle, {K::Battle_Story, K::Battle_Raid, K::Battle_Dungeon});

		// 9. The picture book (no child is ever set).
		SetOr(K::Picture, {K::Picture_Monster, K::Picture_Collection});

		// 10. The store's products.
		if (!bReplay)
		{
			bStoreAny = Store_CheckIndicate(Ad, Money, PackageLimited, PackageGrowth, PackageBest, ItemPvp, ItemWorldBoss, ItemAwaken);
		}
		if (bStoreAny)
		{
			Set(K::Store_Ad, Ad);
			Set(K::Store_Money, Money);
			Set(K::Store_Package_Limited, PackageLimited);
			Set(K::Store_Package_Growth, PackageGrowth);
			Set(K::Store_Package_Best, PackageBest);
			Set(K::Store_Item_PVP, ItemPvp);
			Set(K::Store_Item_WorldBoss, ItemWorldBoss);
			Set(K::Store_Item_Awaken, ItemAwaken);
			SetOr(K::Store_Package, {K::Store_Package_Limited, K::Store_Package_Growth, K::Store_Package_Best});
			SetOr(K::Store_Item, {K::Store_Item_PVP, K::Store_Item_WorldBoss, K::Store_Item_Awaken});
		}

		// 11. Summons, the roulette, then the store.
		Set(K::Store_Summon_WeaponAD, Ask([&] { return Summon_WeaponAD_CheckIndicate(); }));
		Set(K::Store_Summon_AccessoryAD, Ask([&] { return Summon_AccessoryAD_CheckIndicate(); }));
		Set(K::Store_Summon_GloveAD, Ask([&] { return Summon_GloveAD_CheckIndicate(); }));
		Set(K::Store_Summon_BeltAD, Ask([&] { return Summon_BeltAD_CheckIndicate(); }));
		Set(K::Roulette, Ask([&] { return Roulette_CheckIndicate(); }));
		SetOr(K::Store_Summon,
			{K::Store_Summon_WeaponAD, K::Store_Summon_AccessoryAD, K::Store_Summon_GloveAD, K::Store_Summon_BeltAD});
		SetOr(K::Store, {K::Store_Summon, K::Store_Item, K::Store_Package, K::Store_Money, K::Store_Ad});

		// 12. Mail and the guide quest.
		Set(K::Mail, Ask([&] { return Mail_CheckIndicate(); }));
		Set(K::GuideQuest, Ask([&] { return GuideQuest_CheckIndicate(); }));
	};
	Compute();
	int32 NumPresent = 0;
	for (auto& Pair : Indicates_)
	{
		const bool bInTable = int32(Pair.Key) < KeyCount;
		NumPresent += bInTable ? 1 : 0;
		Pair.Value = bInTable && Lit[int32(Pair.Key)];
	}
	if (NumPresent == KeyCount)
	{
		return;
	}
	for (int32 Key = 0; Key < KeyCount; ++Key)
	{
		Present[Key] = false;
		Lit[Key] = false;
	}
	for (const auto& Pair : Indicates_)
	{
		if (int32(Pair.Key) < KeyCount)
		{
			Present[int32(Pair.Key)] = true;
		}
	}
	bReplay = true;
	NumAsked = 0;
	Compute();
	for (auto& Pair : Indicates_)
	{
		Pair.Value = int32(Pair.Key) < KeyCount && Lit[int32(Pair.Key)];
	}
}

// ---- The checks kept here ------------------------------------------------------------------------

bool UQVPlayerDataManager::Advancement_Challenge_CheckIndicate() const
{
	// The advancement records and their states belong to the client data manager's advancement
	// controller (in the UI layer); without a manager or controller no step can be challenged.
	const UClientDataManager* Manager = UClientDataManager::_Instance.Get();
	return Manager && GetClientDataUI().Advancement_HasChallenge(*Manager);
}

bool UQVPlayerDataManager::Dungeon_CheckIndicate(EOpenContent Content, EMoneyKind Ticket) const
{
	// A closed content shows no dot whatever tickets are held.
	return IsOpenContents_ByName(Content, FName()) && Money_Compare(Ticket, QVUnitCount(int64(1))) >= 0;
}

bool UQVPlayerDataManager::GoldDungeon_CheckIndicate() const
{
	return Dungeon_CheckIndicate(EOpenContent::Content_GoldDungeon, EMoneyKind::TICKET_GOLD_DUNGEON);
}

bool UQVPlayerDataManager::Raid_CheckIndicate() const
{
	return Dungeon_CheckIndicate(EOpenContent::Content_Raid, EMoneyKind::TICKET_RAID_DUNGEON);
}

bool UQVPlayerDataManager::Pvp_CheckIndicate() const
{
	return Dungeon_CheckIndicate(EOpenContent::Content_PVP, EMoneyKind::TICKET_PVP);
}

bool UQVPlayerDataManager::DefenseDungeon_CheckIndicate() const
{
	return Dungeon_CheckIndicate(EOpenContent::Content_Defense, EMoneyKind::TICKET_DEFENSE_DUNGEON);
}

bool UQVPlayerDataManager::WorldBossDungeon_CheckIndicate() const
{
	return Dungeon_CheckIndicate(EOpenContent::Content_DragonRaid, EMoneyKind::TICKET_DRAGON_RAID);
}

bool UQVPlayerDataManager::Store_CheckIndicate(bool& Ad, bool& Money, bool& PackageLimited, bool& PackageGrowth,
	bool& PackageBest, bool& ItemPvp, bool& ItemWorldBoss, bool& ItemAwaken) const
{
	Ad = Money = PackageLimited = PackageGrowth = PackageBest = ItemPvp = ItemWorldBoss = ItemAwaken = false;
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables)
	{
		return false;
	}
	// A game-shop item shows its dot once its price currency holds this much.
	constexpr int64 GameShopThreshold = 300;
	for (const FStoreDotProduct& Row : StoreDot_GetProducts())
	{
		// A row with no content to open is always open (what IsOpenContents answers for None).
		if (Row.OpenContent != EOpenContent::None && !IsOpenContents_ByName(Row.OpenContent, FName()))
		{
			continue;
		}
		switch (Row.StoreKind)
		{
		case EStoreKind::Package:
			if (Row.NeedCoinKind == EMoneyKind::None && Payment_GetBuyState(Row.ItemID) == EBuyState::Can)
			{
				bool* Flags[] = {&PackageLimited, &PackageGrowth, &PackageBest};
				if (Row.SubCategory >= 0 && Row.SubCategory < 3)
				{
					*Flags[Row.SubCategory] = true;
				}
			}
			break;
		case EStoreKind::Game:
		{
			if (Money_GetSaturated(Row.NeedCoinKind) >= GameShopThreshold)
			{
				bool* Flags[] = {&ItemPvp, &ItemWorldBoss, &ItemAwaken};
				if (Row.SubCategory >= 1 && Row.SubCategory <= 3)
				{
					*Flags[Row.SubCategory - 1] = true;
				}
			}
			break;
		}
		case EStoreKind::Ad:
			if (GetGameData().Store_GetBuyCounts(EDateKind::Day, Row.ItemID) < Row.BuyMax)
			{
				Ad = true;
			}
			break;
		default:
			break;
		}
	}
	return Ad || Money || PackageLimited || PackageGrowth || PackageBest || ItemPvp || ItemWorldBoss || ItemAwaken;
}

const TArray<UQVPlayerDataManager::FStoreDotProduct>& UQVPlayerDataManager::StoreDot_GetProducts() const
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	FStoreDotProducts& Kept = StoreDot_Products_;
	if (!Tables)
	{
		Kept = FStoreDotProducts();
		return Kept.Products;
	}
	const TMap<int32, FProductInfoRow>& Rows = Tables->ProductInfo_All();
	const uint64 Serial = UQVTableBase::GetRowsSerial();
	if (Kept.RowsSerial == Serial && Kept.Tables == Tables && Kept.Rows == &Rows)
	{
		return Kept.Products;
	}
	Kept.Tables = Tables;
	Kept.Rows = &Rows;
	Kept.RowsSerial = Serial;
	Kept.Products.Reset();
	Kept.Products.Reserve(Rows.Num());
	for (const auto& Pair : Rows)
	{
		const FProductInfoRow& Row = Pair.Value;
		FStoreDotProduct& Product = Kept.Products.AddDefaulted_GetRef();
		Product.ItemID = Row.ItemID;
		Product.SubCategory = Row.SubCategory;
		Product.BuyMax = Row.BuyMax;
		Product.OpenContent = Row.OpenContent;
		Product.StoreKind = Row.StoreKind;
		Product.NeedCoinKind = Row.NeedCoinKind;
	}
	return Kept.Products;
}

int32 UQVPlayerDataManager::Indicate_NumOn() const
{
	int32 Lit = 0;
	for (const auto& Pair : Indicates_)
	{
		Lit += Pair.Value ? 1 : 0;
	}
	return Lit;
}
