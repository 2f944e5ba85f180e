// The equipment families: weapons, classes (armours), accessories, belts and gloves. One design
// with a table of what differs; the family files forward their operations to these.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include <initializer_list>
#include <limits>

#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVStatusSource.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/EquipmentInfoTables.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	// How a stat turns a table value v into a figure at the effective level L.
	enum class EShape : uint8
	{
		Zero,
		// v x L / (L + 100)
		Curve,
		// v / 100, whatever the level
		Hundredth,
		// v x L / 10000
		PerTenThousand,
		// v x L / 100000
		PerHundredThousand,
	};

	// A counter of a merge, in call order: an assignment or a guide quest.
	struct FCounter
	{
		EAssignmentKind Assignment = EAssignmentKind::None;
		EGuideQuestKind Quest = EGuideQuestKind::None;
	};

	// Walk over the entries of the family of Type in the record (false for a type with none).
	template <typename FWalk>
	bool WalkFamilyEntries(const FGameData& Record, EEquipType Type, FWalk&& Walk)
	{
		switch (Type)
		{
		case EEquipType::Weapon: Walk(Record.WeaponInfos_); return true;
		case EEquipType::Class: Walk(Record.ClassInfos_); return true;
		case EEquipType::Accessory: Walk(Record.AccessoryInfos_); return true;
		case EEquipType::Belt: Walk(Record.BeltInfos_); return true;
		case EEquipType::Glove: Walk(Record.GloveInfos_); return true;
		default: return false;
		}
	}

	struct FFamily
	{
		EEquipType Type;
		// The first of the 31 collection ids; upgrade-all walks from here too.
		int32 FirstID;
		int32 FEquipInfo::*Equipped;
		int32 FBattleSyncData::*BatchEquipped;
		EGuideQuestKind EquipQuest;
		const TCHAR* UpgradeReason;
		FCounter Counters[3];
		// Below level 1 an item viewed counts as level 1 (all but classes).
		bool bViewAtLeastLevel1;
		EShape (*Shape)(bool bEquip, uint8 Stat);
	};

	EShape WeaponShape(bool bEquip, uint8 Stat)
	{
		switch (EWeaponStat(Stat))
		{
		case EWeaponStat::AttackPower:
		case EWeaponStat::MagicPower: return EShape::Curve;
		case EWeaponStat::CriticalChance: return bEquip ? EShape::Hundredth : EShape::PerHundredThousand;
		case EWeaponStat::CriticalDamage: return EShape::PerTenThousand;
		default: return EShape::Zero;
		}
	}

	EShape ClassShape(bool, uint8 Stat)
	{
		return Stat > uint8(EClassStat::None) && Stat < uint8(EClassStat::Max) ? EShape::Curve : EShape::Zero;
	}

	EShape AccessoryShape(bool bEquip, uint8 Stat)
	{
		switch (EAccessoryStat(Stat))
		{
		case EAccessoryStat::HP:
		case EAccessoryStat::HPRegen: return EShape::Curve;
		case EAccessoryStat::MPRegen: return bEquip ? EShape::Zero : EShape::Curve;
		case EAccessoryStat::AttackSpeed: return bEquip ? EShape::Hundredth : EShape::Zero;
		default: return EShape::Zero;
		}
	}

	EShape BeltShape(bool, uint8 Stat)
	{
		return Stat > uint8(EBeltStat::None) && Stat < uint8(EBeltStat::SpecialHP) ? EShape::Curve : EShape::Zero;
	}

	EShape GloveShape(bool, uint8 Stat)
	{
		return Stat > uint8(EGloveStat::None) && Stat < uint8(EGloveStat::Max) ? EShape::Curve : EShape::Zero;
	}

	using A = EAssignmentKind;
	using G = EGuideQuestKind;

	// Belts and gloves walk their upgrade-all from their own first id: walking from 1001 through
	// the other families' ranges finds nothing more and costs thousands of lookups.
	const FFamily Families[] = {
		{EEquipType::Weapon, 1001, &FEquipInfo::Equip_WeaponItemID, &FBattleSyncData::EquipWeaponItemID, G::Weapon_Equip,
			TEXT("weapon_upgrade"), {{A::Weapon_Upgrade, G::None}, {A::Daily_WeaponUpgrade, G::None}, {A::None, G::Weapon_Upgrade}},
			true, &WeaponShape},
		{EEquipType::Class, 7001, &FEquipInfo::Equip_ArmorItemID, &FBattleSyncData::EquipClassGrade, G::Class_Equip,
			TEXT("armor_upgrade"), {{A::Class_Upgrade, G::None}, {A::None, G::Class_Upgrade}, {}}, false, &ClassShape},
		{EEquipType::Accessory, 11001, &FEquipInfo::Equip_AccessoryItemID, &FBattleSyncData::EquipAccessoryItemID,
			G::Accessory_Equip, TEXT("accessory_upgrade"),
			{{A::Accessory_Upgrade, G::None}, {A::None, G::Accessory_Upgrade}, {A::Daily_AccessoryUpgrade, G::None}}, true,
			&AccessoryShape},
		{EEquipType::Belt, 13001, &FEquipInfo::Equip_BeltItemID, &FBattleSyncData::EquipBeltItemID, G::Belt_Equip,
			TEXT("Belt_upgrade"), {{A::Belt_Upgrade, G::None}, {A::Daily_BeltUpgrade, G::None}, {A::None, G::Belt_Upgrade}},
			true, &BeltShape},
		{EEquipType::Glove, 12001, &FEquipInfo::Equip_GloveItemID, &FBattleSyncData::EquipGloveItemID, G::Glove_Equip,
			TEXT("Glove_upgrade"), {{A::Glove_Upgrade, G::None}, {A::Daily_GloveUpgrade, G::None}, {A::None, G::Glove_Upgrade}},
			true, &GloveShape},
	};

	const FFamily* FindFamily(EEquipType Type)
	{
		for (const FFamily& Family : Families)
		{
			if (Family.Type == Type)
			{
				return &Family;
			}
		}
		return nullptr;
	}

	constexpr int32 CollectionSize = 31;
	constexpr int64 NoMaterialLimit = 9999999;

	// The parts of a family's row this file reads, whatever the family's stat enumeration.
	struct FRowView
	{
		const TArray<FUpgradeNeedItem>* UpgradeNeedItems = nullptr;
		int64 Value = 0;
	};

	template <typename FStat>
	bool ViewOf(const TEquipmentInfoRow<FStat>* Found, uint8 Stat, bool bEquip, FRowView& Out)
	{
		if (!Found)
		{
			return false;
		}
		Out.UpgradeNeedItems = &Found->UpgradeNeedItems;
		Out.Value = (bEquip ? Found->EquipStats : Found->PossessStats).FindRef(FStat(Stat));
		return true;
	}

	bool FindRow(EEquipType Type, int32 ID, FRowView& Out, uint8 Stat = 0, bool bEquip = true)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		if (!Tables)
		{
			return false;
		}
		switch (Type)
		{
		case EEquipType::Weapon: return ViewOf(Tables->WeaponsInfo_Find(ID), Stat, bEquip, Out);
		case EEquipType::Class: return ViewOf(Tables->ArmorsInfo_Find(ID), Stat, bEquip, Out);
		case EEquipType::Accessory: return ViewOf(Tables->AccessoriesInfo_Find(ID), Stat, bEquip, Out);
		case EEquipType::Belt: return ViewOf(Tables->BeltsInfo_Find(ID), Stat, bEquip, Out);
		case EEquipType::Glove: return ViewOf(Tables->GlovesInfo_Find(ID), Stat, bEquip, Out);
		default: return false;
		}
	}

	bool HasRow(EEquipType Type, int32 ID)
	{
		FRowView View;
		return FindRow(Type, ID, View);
	}

	int64 SaturatingMul(int64 A, int64 B)
	{
		int64 Product;
		return __builtin_mul_overflow(A, B, &Product) ? std::numeric_limits<int64>::max() : Product;
	}

	double Evaluate(EShape Shape, int64 V, int64 Level)
	{
		const float Product = float(SaturatingMul(V, Level));
		switch (Shape)
		{
		case EShape::Curve: return double(Product / (float(Level) + 100.0f));
		case EShape::Hundredth: return double(float(V) / 100.0f);
		case EShape::PerTenThousand: return double(Product / 10000.0f);
		case EShape::PerHundredThousand: return double(Product / 100000.0f);
		default: return 0.0;
		}
	}
}

int32 UQVPlayerDataManager::EquipFamily_PeekEquipItemID(EEquipType Type) const
{
	const FFamily* Family = FindFamily(Type);
	if (!Family)
	{
		return 0;
	}
	const int32 ID = GetGameData().EquipInfo_.*(Family->Equipped);
	return Common_IsEnable(Type, ID) ? ID : 0;
}

int32 UQVPlayerDataManager::EquipFamily_GetEquipItemID(EEquipType Type)
{
	const FFamily* Family = FindFamily(Type);
	if (!Family)
	{
		return 0;
	}
	const int32 ID = EquipFamily_PeekEquipItemID(Type);
	GetGameData().EquipInfo_.*(Family->Equipped) = ID;
	return ID;
}

bool UQVPlayerDataManager::EquipFamily_SetEquipItemID(EEquipType Type, int32 ID)
{
	const FFamily* Family = FindFamily(Type);
	if (!Family || !Common_IsEnable(Type, ID))
	{
		return false;
	}
	// The id is the value: a quest naming one item counts only that item going on, one without an
	// item every equip.
	GuideQuest_AddComplete(Family->EquipQuest, 1, ID);
	GetGameData().EquipInfo_.*(Family->Equipped) = ID;
	// The bound hero wears it at once: it changes its weapon before the stats are applied again,
	// its armour after them (the armour's body and effects show once loaded).
	if (Type == EEquipType::Weapon)
	{
		if (IQVPlayerHeroSource* Hero = Cast<IQVPlayerHeroSource>(PlayerCharacter_.GetObject()))
		{
			Hero->Hero_ChangeEquipWeapon();
		}
	}
	SetCharacterStats();
	if (Type == EEquipType::Class)
	{
		if (IQVPlayerHeroSource* Hero = Cast<IQVPlayerHeroSource>(PlayerCharacter_.GetObject()))
		{
			Hero->Hero_ChangeEquipArmor();
		}
	}
	if (FBattleSyncData* Batch = FindIdleSyncBatch())
	{
		Batch->*(Family->BatchEquipped) = ID;
	}
	return true;
}

bool UQVPlayerDataManager::EquipFamily_IsUpgradeable(EEquipType Type, int32 ID, int32 N) const
{
	FRowView Row;
	// A negative count would take copies of id + 1 away as a "merge" and an id + 1 without a row
	// would take the materials for an item that does not exist: both are refused.
	if (N < 0 || !FindFamily(Type) || !Common_CanChange() || !FindRow(Type, ID, Row) || !HasRow(Type, ID + 1))
	{
		return false;
	}
	for (const FUpgradeNeedItem& Need : *Row.UpgradeNeedItems)
	{
		int64 Amount = 0;
		QVUnitCount Held;
		Item_GetCount(Held, Need.ItemID);
		// Compared in 64 bits: a 32-bit product wraps and passes merges the holdings cannot pay.
		if (Need.Count < 0 || __builtin_mul_overflow(Need.Count, int64(N), &Amount) || Held.Compare(QVUnitCount(Amount)) < 0)
		{
			return false;
		}
	}
	return true;
}

bool UQVPlayerDataManager::EquipFamily_Upgrade(EEquipType Type, int32 ID, int32 N, bool bSound)
{
	const FFamily* Family = FindFamily(Type);
	FRowView Row;
	if (!EquipFamily_IsUpgradeable(Type, ID, N) || !FindRow(Type, ID, Row))
	{
		return false;
	}
	// The grant first: a grant that leaves no copy merges nothing. The list is copied before the
	// item rules run.
	const TArray<FUpgradeNeedItem> Needs = *Row.UpgradeNeedItems;
	const FCommonInfo Before = *Common_GetInfo(Type, ID + 1);
	if (Common_AddCount(Type, ID + 1, N) == 0)
	{
		return false;
	}
	TMap<int32, FBigInteger> Spent;
	TArray<FUpgradeNeedItem> Taken;
	for (const FUpgradeNeedItem& Need : Needs)
	{
		const int64 Amount = Need.Count * N;
		if (!Item_SubCount(Need.ItemID, QVUnitCount(Amount), Family->UpgradeReason))
		{
			// Carrying on would hand out the merged copies without all their materials (a material
			// listed twice passes the holdings test twice) and report success: the merge is undone.
			UE_LOG(LogTemp, Warning, TEXT("Upgrade of %d: item %d could not be taken; the merge is undone"), ID, Need.ItemID);
			for (const FUpgradeNeedItem& Back : Taken)
			{
				Item_AddCount(Back.ItemID, QVUnitCount(Back.Count), Family->UpgradeReason);
			}
			*Common_GetInfo(Type, ID + 1) = Before;
			OnItemChanged.Broadcast(ID + 1);
			SetCharacterStats();
			return false;
		}
		Taken.Add(FUpgradeNeedItem(Need.ItemID, Amount));
		Spent.FindOrAdd(Need.ItemID) += FBigInteger(Amount);
	}
	LevelUp_Equip(Type, ID, 0, 0, N, Spent);
	for (const FCounter& Counter : Family->Counters)
	{
		if (Counter.Assignment != EAssignmentKind::None)
		{
			Assignment_AddCount(Counter.Assignment, N);
		}
		if (Counter.Quest != EGuideQuestKind::None)
		{
			GuideQuest_AddComplete(Counter.Quest, N, 0);
		}
	}
	UTableManager* Tables = bSound && !bServer_ ? UTableManager::_Instance.Get() : nullptr;
	if (Tables)
	{
		Tables->PlaySound2D(FName(TEXT("UI_Upgrade")));
	}
	return true;
}

bool UQVPlayerDataManager::EquipFamily_UpgradeAll(EEquipType Type, int32 Bound)
{
	const FFamily* Family = FindFamily(Type);
	if (!Family || Bound <= Family->FirstID)
	{
		return false;
	}
	// The merges inside stay silent; one sound for the whole walk.
	bool bAny = false;
	for (int32 ID = Family->FirstID; ID < Bound; ++ID)
	{
		const int32 Count = Common_GetCount(Type, ID);
		if (Count >= 4)
		{
			bAny |= EquipFamily_Upgrade(Type, ID, Count / 4, false);
		}
	}
	UTableManager* Tables = bAny && !bServer_ ? UTableManager::_Instance.Get() : nullptr;
	if (Tables)
	{
		Tables->PlaySound2D(FName(TEXT("UI_Upgrade")));
	}
	return bAny;
}

int64 UQVPlayerDataManager::EquipFamily_GetCountUpgradeable(EEquipType Type, int32 ID) const
{
	FRowView Row;
	if (!FindRow(Type, ID, Row))
	{
		return 0;
	}
	int64 Merges = NoMaterialLimit;
	for (const FUpgradeNeedItem& Need : *Row.UpgradeNeedItems)
	{
		if (Need.Count > 0)
		{
			QVUnitCount Held;
			Item_GetCount(Held, Need.ItemID);
			Merges = FMath::Min(Merges, FMath::Max<int64>(Held.ToInt64Saturated(), 0) / Need.Count);
		}
	}
	return Merges;
}

double UQVPlayerDataManager::EquipFamily_GetStat(EEquipType Type, int32 ID, uint8 Stat, bool bEquip, bool bNextLevel, bool bView) const
{
	const FFamily* Family = FindFamily(Type);
	FRowView Row;
	if (!Family || ID < 1 || !FindRow(Type, ID, Row, Stat, bEquip) || Row.Value == 0)
	{
		return 0.0;
	}
	const FCommonInfo* Info = GetGameData().GetCommonInfo(Type, ID, false);
	const int64 Stored = Info ? Info->Level : 0;
	if (!bView && (bEquip ? ID != EquipFamily_PeekEquipItemID(Type) : Stored < 1))
	{
		return 0.0;
	}
	const int64 Level = (bView && Family->bViewAtLeastLevel1 && Stored < 1 ? 1 : Stored) + (bNextLevel ? 1 : 0);
	return Evaluate(Family->Shape(bEquip, Stat), Row.Value, Level);
}

double UQVPlayerDataManager::EquipFamily_GetPossessSum(EEquipType Type, uint8 Stat) const
{
	const FFamily* Family = FindFamily(Type);
	double Sum = 0.0;
	for (int32 Offset = 0; Family && Offset < CollectionSize; ++Offset)
	{
		Sum += EquipFamily_GetStat(Type, Family->FirstID + Offset, Stat, false, false, false);
	}
	return Sum;
}

double UQVPlayerDataManager::EquipFamily_GetTotal(EEquipType Type, uint8 Stat) const
{
	return EquipFamily_GetStat(Type, EquipFamily_PeekEquipItemID(Type), Stat, true, false, false) + EquipFamily_GetPossessSum(Type, Stat);
}

bool UQVPlayerDataManager::EquipFamily_CheckIndicate(EEquipType Type) const
{
	// Whether a better item than the one worn is held: the best held id (EquipFamily_GetBest with a
	// count of 1) against the worn id as EquipFamily_PeekEquipItemID reads it (0 unless its entry
	// is owned: a count or a level). Both come from one walk over the family's entries, the worn
	// one recognised by its key.
	const FFamily* Family = FindFamily(Type);
	if (!Family)
	{
		return EquipFamily_GetBest(Type, 1) > 0;
	}
	FGameData& Record = GetGameData();
	const int32 WornID = Record.EquipInfo_.*(Family->Equipped);
	int32 Best = 0;
	bool bWornOwned = false;
	auto Walk = [&](const auto& Map)
	{
		for (const auto& Pair : Map)
		{
			if (Pair.Value.Count >= 1 && Pair.Value.ID > Best)
			{
				Best = Pair.Value.ID;
			}
			if (Pair.Key == WornID)
			{
				bWornOwned = Pair.Value.Count != 0 || Pair.Value.Level != 0;
			}
		}
	};
	if (!WalkFamilyEntries(Record, Type, Walk))
	{
		return EquipFamily_GetBest(Type, 1) > EquipFamily_PeekEquipItemID(Type);
	}
	return Best > (bWornOwned ? WornID : 0);
}

int32 UQVPlayerDataManager::EquipFamily_GetBest(EEquipType Type, int32 MinCount) const
{
	FGameData& Record = GetGameData();
	int32 Best = 0;
	auto Walk = [&](const auto& Map)
	{
		for (const auto& Pair : Map)
		{
			if (Pair.Value.Count >= MinCount && Pair.Value.ID > Best)
			{
				Best = Pair.Value.ID;
			}
		}
	};
	WalkFamilyEntries(Record, Type, Walk);
	return Best;
}

bool UQVPlayerDataManager::EquipFamily_BestCheckIndicate(EEquipType Type, int32 ID) const
{
	return EquipFamily_PeekEquipItemID(Type) < ID && EquipFamily_BestEquip(Type, ID);
}

bool UQVPlayerDataManager::EquipFamily_BestEquip(EEquipType Type, int32 ID) const
{
	const FCommonInfo* Info = GetGameData().GetCommonInfo(Type, ID, false);
	return Info && Info->Count > 0 && ID == EquipFamily_GetBest(Type, 1);
}

bool UQVPlayerDataManager::EquipFamily_BestUpgrade(EEquipType Type, int32 ID) const
{
	const FCommonInfo* Info = GetGameData().GetCommonInfo(Type, ID, false);
	return Info && Info->Count >= 4 && ID == EquipFamily_GetBest(Type, 4);
}

bool UQVPlayerDataManager::EquipFamily_BestAddLevel(EEquipType Type, int32 ID) const
{
	const FCommonInfo* Info = GetGameData().GetCommonInfo(Type, ID, false);
	return Info && Info->Count > 0 && Info->Level < Common_GetMaxLevel(Type, ID) && ID == EquipFamily_GetBest(Type, 1);
}
