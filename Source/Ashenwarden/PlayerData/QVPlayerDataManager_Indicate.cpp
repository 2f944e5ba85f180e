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

// The flags are worked out in a table indexed by key and written to the map once at the end,
// which reads as the map's own clear, sets and lookups did: a key the map lacks is never set
// and reads off, and every key outside the table ends off. The map holds every key (it is
// filled so, and nothing here adds or removes one), so the table is first worked out as if it
// did; the walk that writes the flags also checks that, and if a key is missing the table is
// worked out again with the keys present and written once more. Nothing reads the map in
// between, so the answer is the same as walking it first for the keys.
struct UQVPlayerDataManager::FIndicatePass
{
	static constexpr int32 KeyCount = int32(K::MaxCount);
	// The pass asks a fixed list of checks (fewer than MaxAnswers); the bound guards a longer list.
	static constexpr int32 MaxAnswers = 64;

	bool Present[KeyCount];
	bool Lit[KeyCount] = {};
	// The answers of the checks, in asking order, kept for the second working-out (which asks
	// none again: some checks write to the record).
	bool Answers[MaxAnswers];
	int32 NumAsked = 0;
	bool bReplay = false;
	bool bStoreAny = false;
	bool Ad = false, Money = false, PackageLimited = false, PackageGrowth = false, PackageBest = false;
	bool ItemPvp = false, ItemWorldBoss = false, ItemAwaken = false;

	FIndicatePass()
	{
		for (bool& P : Present)
		{
			P = true;
		}
	}
	void Set(EIndicateMenuKind Kind, bool bOn)
	{
		if (int32(Kind) < KeyCount && Present[int32(Kind)])
		{
			Lit[int32(Kind)] = bOn;
		}
	}
	bool On(EIndicateMenuKind Kind) const { return int32(Kind) < KeyCount && Lit[int32(Kind)]; }
	void SetOr(EIndicateMenuKind Parent, std::initializer_list<EIndicateMenuKind> Children, bool bAlso = false)
	{
		bool bOn = bAlso;
		for (EIndicateMenuKind Child : Children)
		{
			bOn = bOn || On(Child);
		}
		Set(Parent, bOn);
	}
	// Asks a check, or in the second working-out gives its kept answer.
	template <typename FCheck>
	bool Ask(FCheck&& Check)
	{
		checkf(NumAsked < MaxAnswers, "the red-dot pass asks more checks than it keeps answers for");
		if (bReplay)
		{
			return Answers[NumAsked++];
		}
		const bool bAnswer = Check();
		Answers[NumAsked++] = bAnswer;
		return bAnswer;
	}
};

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
	constexpr int32 KeyCount = FIndicatePass::KeyCount;
	FIndicatePass Pass;
	Indicate_Compute(Pass);
	int32 NumPresent = 0;
	for (auto& Pair : Indicates_)
	{
		const bool bInTable = int32(Pair.Key) < KeyCount;
		NumPresent += bInTable ? 1 : 0;
		Pair.Value = bInTable && Pass.Lit[int32(Pair.Key)];
	}
	if (NumPresent == KeyCount)
	{
		return;
	}
	for (int32 Key = 0; Key < KeyCount; ++Key)
	{
		Pass.Present[Key] = false;
		Pass.Lit[Key] = false;
	}
	for (const auto& Pair : Indicates_)
	{
		if (int32(Pair.Key) < KeyCount)
		{
			Pass.Present[int32(Pair.Key)] = true;
		}
	}
	Pass.bReplay = true;
	Pass.NumAsked = 0;
	Indicate_Compute(Pass);
	for (auto& Pair : Indicates_)
	{
		Pair.Value = int32(Pair.Key) < KeyCount && Pass.Lit[int32(Pair.Key)];
	}
}

// One working-out of the table: the checks in asking order, each group after the ones it reads.
void UQVPlayerDataManager::Indicate_Compute(FIndicatePass& Pass)
{
	Indicate_CheckPasses(Pass);
	Indicate_CheckCharacter(Pass);
	Indicate_CheckBagAndAides(Pass);
	Indicate_CheckBattles(Pass);
	Indicate_CheckStore(Pass);
}

void UQVPlayerDataManager::Indicate_CheckPasses(FIndicatePass& Pass)
{
	// 1. Artifacts and crafting.
	Pass.Set(K::Bag_Artifact, Pass.Ask([&] { return Artifact_CheckIndicate(); }));
	Pass.Set(K::Bag_Making_Rune, Pass.Ask([&] { return CraftRune_CheckIndicate(); }));
	Pass.SetOr(K::Bag_Making, {K::Bag_Making_Item, K::Bag_Making_Rune});

	// 2. Assignments.
	Pass.Set(K::Assignment_Daily, Pass.Ask([&] { return Assignment_Daily_CheckIndicate(); }));
	Pass.Set(K::Assignment_Loop, Pass.Ask([&] { return Assignment_Loop_CheckIndicate(); }));
	Pass.SetOr(K::Assignment, {K::Assignment_Daily, K::Assignment_Loop});

	// 3. Mission passes (completing the steps whose goal is reached first). The checks of the
	// daily, battle, occupation and point passes each complete the reached steps before they look;
	// nothing between them writes what that reads (the day, the kills, the level, the stage, the
	// points) or turns a completed step back, so completing once up front answers the same.
	if (!Pass.bReplay)
	{
		MissionPasses_Process();
	}
	Pass.Set(K::MissionPass_Daily, Pass.Ask([&] { return MissionPasses_HasClaim(EMissionKind::Daily); }));
	Pass.Set(K::MissionPass_Battle, Pass.Ask([&] { return MissionPasses_HasClaim(EMissionKind::Battle); }));
	Pass.Set(K::MissionPass_Level, Pass.Ask([&] { return MissionPasses_HasClaim(EMissionKind::Level); }));
	Pass.Set(K::MissionPass_Occupation, Pass.Ask([&] { return MissionPasses_HasClaim(EMissionKind::Occupation); }));
	Pass.SetOr(K::MissionPass, {K::MissionPass_Battle, K::MissionPass_Level, K::MissionPass_Daily, K::MissionPass_Occupation});

	// 4. Achievement point passes.
	Pass.Set(K::AssignmentPoint_Weapon, Pass.Ask([&] { return MissionPasses_HasClaim(EMissionKind::PointWeapon); }));
	Pass.Set(K::AssignmentPoint_Accessory, Pass.Ask([&] { return MissionPasses_HasClaim(EMissionKind::PointAccessory); }));
	Pass.Set(K::AssignmentPoint_Soul, Pass.Ask([&] { return MissionPasses_HasClaim(EMissionKind::PointSoul); }));
	Pass.SetOr(K::AssignmentPoint, {K::AssignmentPoint_Weapon, K::AssignmentPoint_Accessory, K::AssignmentPoint_Soul});
}

void UQVPlayerDataManager::Indicate_CheckCharacter(FIndicatePass& Pass)
{
	// 5. The character menu.
	Pass.Set(K::Character_Growth, Pass.Ask([&] { return Enhance_CheckIndicate(); }));
	Pass.Set(K::Character_Advancement_Class, Pass.Ask([&] { return Class_CheckIndicate(); }));
	Pass.Set(K::Character_Skill_AddAbility, Pass.Ask([&] { return Skill_AddAbility_CheckIndicate(); }));
	Pass.Set(K::Character_Advancement_AddAbility, Pass.Ask([&] { return Advancement_AddAbility_CheckIndicate(); }));
	Pass.Set(K::Character_Advancement_Challenge, Pass.Ask([&] { return Advancement_Challenge_CheckIndicate(); }));
	Pass.Set(K::Character_Skill, Pass.Ask([&] { return Skill_CheckIndicate(); }));
	Pass.Set(K::Character_Passive, Pass.Ask([&] { return Passive_CheckIndicate(); }));
	Pass.SetOr(K::Character_Skill, {K::Character_Skill_AddAbility}, Pass.On(K::Character_Skill));
	Pass.SetOr(K::Character_Advancement,
		{K::Character_Advancement_Class, K::Character_Advancement_Challenge, K::Character_Advancement_AddAbility});
	Pass.SetOr(K::Character,
		{K::Character_Growth, K::Character_Skill, K::Character_Passive, K::Character_Advancement, K::Character_MyInfo});
}

void UQVPlayerDataManager::Indicate_CheckBagAndAides(FIndicatePass& Pass)
{
	// 6. The bag.
	Pass.Set(K::Bag_Weapon, Pass.Ask([&] { return Weapon_CheckIndicate(); }));
	Pass.Set(K::Bag_Accessory, Pass.Ask([&] { return Accessory_CheckIndicate(); }));
	Pass.Set(K::Bag_Glove, Pass.Ask([&] { return Glove_CheckIndicate(); }));
	Pass.Set(K::Bag_Belt, Pass.Ask([&] { return Belt_CheckIndicate(); }));
	Pass.Set(K::Bag_Expendables, Pass.Ask([&] { return Item_Expendable_CheckIndicate(); }));
	Pass.SetOr(K::Bag_Equip, {K::Bag_Weapon, K::Bag_Accessory, K::Bag_Glove, K::Bag_Belt});
	Pass.SetOr(K::Bag, {K::Bag_Equip, K::Bag_Rune, K::Bag_Making, K::Bag_Expendables, K::Bag_Artifact});

	// 7. Aides.
	Pass.Set(K::Aide_Soul, Pass.Ask([&] { return Soul_CheckIndicate(); }));
	Pass.SetOr(K::Aide, {K::Aide_Soul, K::Aide_Pet});
}

void UQVPlayerDataManager::Indicate_CheckBattles(FIndicatePass& Pass)
{
	// 8. Battles.
	Pass.Set(K::Battle_Gold, Pass.Ask([&] { return GoldDungeon_CheckIndicate(); }));
	Pass.Set(K::Battle_Raid, Pass.Ask([&] { return Raid_CheckIndicate(); }));
	Pass.Set(K::Battle_PVP, Pass.Ask([&] { return Pvp_CheckIndicate(); }));
	Pass.Set(K::Battle_Defence, Pass.Ask([&] { return DefenseDungeon_CheckIndicate(); }));
	Pass.Set(K::Battle_Dragon, Pass.Ask([&] { return WorldBossDungeon_CheckIndicate(); }));
	Pass.SetOr(K::Battle_Dungeon, {K::Battle_Gold, K::Battle_Defence, K::Battle_Dragon, K::Battle_PVP});
	Pass.SetOr(K::Battle, {K::Battle_Story, K::Battle_Raid, K::Battle_Dungeon});

	// 9. The picture book (no child is ever set).
	Pass.SetOr(K::Picture, {K::Picture_Monster, K::Picture_Collection});
}

void UQVPlayerDataManager::Indicate_CheckStore(FIndicatePass& Pass)
{
	// 10. The store's products.
	if (!Pass.bReplay)
	{
		Pass.bStoreAny = Store_CheckIndicate(Pass.Ad, Pass.Money, Pass.PackageLimited, Pass.PackageGrowth, Pass.PackageBest,
			Pass.ItemPvp, Pass.ItemWorldBoss, Pass.ItemAwaken);
	}
	if (Pass.bStoreAny)
	{
		Pass.Set(K::Store_Ad, Pass.Ad);
		Pass.Set(K::Store_Money, Pass.Money);
		Pass.Set(K::Store_Package_Limited, Pass.PackageLimited);
		Pass.Set(K::Store_Package_Growth, Pass.PackageGrowth);
		Pass.Set(K::Store_Package_Best, Pass.PackageBest);
		Pass.Set(K::Store_Item_PVP, Pass.ItemPvp);
		Pass.Set(K::Store_Item_WorldBoss, Pass.ItemWorldBoss);
		Pass.Set(K::Store_Item_Awaken, Pass.ItemAwaken);
		Pass.SetOr(K::Store_Package, {K::Store_Package_Limited, K::Store_Package_Growth, K::Store_Package_Best});
		Pass.SetOr(K::Store_Item, {K::Store_Item_PVP, K::Store_Item_WorldBoss, K::Store_Item_Awaken});
	}

	// 11. Summons, the roulette, then the store.
	Pass.Set(K::Store_Summon_WeaponAD, Pass.Ask([&] { return Summon_WeaponAD_CheckIndicate(); }));
	Pass.Set(K::Store_Summon_AccessoryAD, Pass.Ask([&] { return Summon_AccessoryAD_CheckIndicate(); }));
	Pass.Set(K::Store_Summon_GloveAD, Pass.Ask([&] { return Summon_GloveAD_CheckIndicate(); }));
	Pass.Set(K::Store_Summon_BeltAD, Pass.Ask([&] { return Summon_BeltAD_CheckIndicate(); }));
	Pass.Set(K::Roulette, Pass.Ask([&] { return Roulette_CheckIndicate(); }));
	Pass.SetOr(K::Store_Summon,
		{K::Store_Summon_WeaponAD, K::Store_Summon_AccessoryAD, K::Store_Summon_GloveAD, K::Store_Summon_BeltAD});
	Pass.SetOr(K::Store, {K::Store_Summon, K::Store_Item, K::Store_Package, K::Store_Money, K::Store_Ad});

	// 12. Mail and the guide quest.
	Pass.Set(K::Mail, Pass.Ask([&] { return Mail_CheckIndicate(); }));
	Pass.Set(K::GuideQuest, Pass.Ask([&] { return GuideQuest_CheckIndicate(); }));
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
