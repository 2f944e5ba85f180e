// The equipment and summon controllers over the sample content: the set-up's catalogues, the records'
// grades, need counts and neutral answers, the all-upgrade's preview, marks and merges on the player
// data, neighbours and records made from an identifier, the summon results (cards, collection,
// reuse, repeat under a seed, replaced results freed, answers naming what no catalogue has), the
// bonus records and the store's summon offers with their pre-check.
#include "Ashenwarden/PlayerData/PlayerDataTestFixture.h"

#include <algorithm>

#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Game/QVLiveRecordServices.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/UI/Controller/ClientDataControllers.h"
#include "Ashenwarden/UI/Controller/Ctrl_Accessory.h"
#include "Ashenwarden/UI/Controller/Ctrl_Belt.h"
#include "Ashenwarden/UI/Controller/Ctrl_Class.h"
#include "Ashenwarden/UI/Controller/Ctrl_Artifact.h"
#include "Ashenwarden/UI/Controller/Ctrl_Glove.h"
#include "Ashenwarden/UI/Controller/Ctrl_Rune.h"
#include "Ashenwarden/UI/Controller/Ctrl_Treasure.h"
#include "Ashenwarden/UI/Controller/Ctrl_Soul.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonAccessory.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonArtifact.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonClass.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonGlove.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonPrize.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonSoul.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonWeapon.h"
#include "Ashenwarden/UI/Controller/Ctrl_Weapon.h"
#include "Ashenwarden/UI/Controller/Data_EquipWing.h"

namespace
{
	// A game clock that stands still.
	class FFixedClock : public IQVGameServices
	{
	public:
		// Standing still lets the cool-down cases be written as offsets from this value and
		// checked to the tick.
		FDateTime Now = FDateTime(2027, 1, 2, 12, 0, 0);
		FDateTime GetServerTime() const override { return Now; }
	};

	// Fixture that builds the UI controllers over the sample tables. The helpers read the weapon
	// controller's catalogue, its marks and the weapon summon's cards, so the tests can compare
	// plain lists of numbers.
	class EquipControllersTest : public AwPlayerDataTest::PlayerDataTest
	{
	protected:
		// The content folder is set before the sample tables are asked for, and both services are
		// installed before InitUIData builds the controllers. When the tables can't be used, the
		// skip leaves UI and Clock empty and the test body doesn't run; TearDown still does, and
		// resetting an empty optional does nothing.
		void SetUp() override
		{
			AwPlayerDataTest::PlayerDataTest::SetUp();
			FPaths::SetProjectContentDir(FString(AwTest::GameContentDir().string()));
			if (!UseSampleTables())
			{
				GTEST_SKIP();
			}
			UI.emplace(FClientDataControllers::Get());
			Clock.emplace(FixedClock);
			Client->InitUIData();
			// A fatal failure here keeps the test body from running, so the tests use these three
			// controllers without checking them again. The soul, artifact, rune and treasure
			// controllers are asserted in their own tests.
			ASSERT_TRUE(Client->CtrlWeapon && Client->CtrlSummonWeapon && Client->CtrlSummonPrize);
		}
		void TearDown() override
		{
			// Undone in the reverse order of SetUp, and before the base fixture is torn down, so
			// that neither scoped service outlives the test's game state.
			Clock.reset();
			UI.reset();
			AwPlayerDataTest::PlayerDataTest::TearDown();
			// The sample content is these tests' content folder; the tests after them use their own.
			FPaths::ResetRoots();
		}

		// Searches the catalogue, not the summon cards. It returns null for an identifier outside
		// it, and most callers dereference the result at once, so they must pass 1001 to 1031.
		UData_EquipWeapon* Weapon(int32 ID) const
		{
			for (const TObjectPtr<UData_EquipWeapon>& R : Client->CtrlWeapon->GetRecords())
			{
				if (R->GetID() == ID)
				{
					return R.Get();
				}
			}
			return nullptr;
		}
		// Sets the count outright and adds nothing to what was held, so a test can state its
		// starting stock whatever came before.
		void Own(int32 ID, int32 Count) { PlayerData->Common_SetCount(EEquipType::Weapon, ID, Count); }
		// The select value of each weapon in catalogue order: index 0 is 1001 and index 3 is 1004.
		// The values are numbers, not flags: 1 is a weapon that feeds the merge, 2 is the selected
		// one.
		TArray<int32> Marks() const
		{
			TArray<int32> Out;
			for (UData_EquipBase* R : Client->CtrlWeapon->GetDataEquips())
			{
				Out.Add(R->IsSelect());
			}
			return Out;
		}
		// Walks up from index 0 until GetDataEquip answers null, so the loop ends only because an
		// index past the last card gives null.
		TArray<int32> CardIDs() const
		{
			TArray<int32> Out;
			for (int32 i = 0; UData_EquipBase* R = Client->CtrlSummonWeapon->GetDataEquip(i); ++i)
			{
				Out.Add(R->GetID());
			}
			return Out;
		}

		// Declared before Clock, so it is destroyed after it; the scoped service refers to this
		// object and must not outlive it.
		FFixedClock FixedClock;
		std::optional<TScopedQVServices<IQVClientDataUI>> UI;
		std::optional<TScopedQVServices<IQVGameServices>> Clock;
	};
}

TEST_F(EquipControllersTest, EveryFamilyIsListedDenseInGradeOrderWithTheManagerAsOuter)
{
	struct FCase
	{
		const char* Name;
		UCtrl_Def_Equip* Ctrl;
		// The identifiers start one above the base: the weapons run from 1001 to 1031, with grades
		// 1 to 31 in the same order.
		int32 Base;
		EEquipType Type;
	};
	const FCase Cases[] = {
		{"weapons", Client->CtrlWeapon.Get(), 1000, EEquipType::Weapon},
		{"classes", Client->CtrlClass.Get(), 7000, EEquipType::Class},
		{"accessories", Client->CtrlAccessory.Get(), 11000, EEquipType::Accessory},
		{"gloves", Client->CtrlGlove.Get(), 12000, EEquipType::Glove},
		{"belts", Client->CtrlBelt.Get(), 13000, EEquipType::Belt},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ASSERT_NE(Case.Ctrl, nullptr);
		const TArray<UData_EquipBase*> Records = Case.Ctrl->GetDataEquips();
		ASSERT_EQ(Records.Num(), 31);
		for (int32 i = 0; i < Records.Num(); ++i)
		{
			EXPECT_EQ(Records[i]->GetID(), Case.Base + i + 1);
			EXPECT_EQ(int32(Records[i]->GetObjectGrade()), i + 1);
			EXPECT_EQ(Records[i]->GetEquipType(), Case.Type);
			EXPECT_EQ(Records[i]->GetOuter(), Client);
		}
	}
	// SetUp has already called InitUIData once. A second call that appended its records again
	// would give 62 weapons here instead of 31.
	const int32 Before = Client->CtrlWeapon->GetRecords().Num();
	Client->InitUIData();
	EXPECT_EQ(Client->CtrlWeapon->GetRecords().Num(), Before) << "built once";
}

TEST_F(EquipControllersTest, RecordsWithoutARowOrPlayerEntryGiveTheNeutralAnswers)
{
	UData_EquipBase* Base = NewObject<UData_EquipBase>(Client);
	UData_EquipWeapon* Unbound = NewObject<UData_EquipWeapon>(Client);
	UData_EquipWing* Wing = NewObject<UData_EquipWing>(Client);
	// The casts give the braced list a single element type; without them the loop's type can't be
	// deduced from three different pointer types.
	for (UData_EquipBase* R : {Base, static_cast<UData_EquipBase*>(Unbound), static_cast<UData_EquipBase*>(Wing)})
	{
		EXPECT_EQ(R->GetFStringName(), TEXT("Noname"));
		EXPECT_EQ(R->GetFTextName().ToString(), TEXT("Noname"));
		EXPECT_TRUE(R->GetFTextAnyAttrSort().IsEmpty());
		EXPECT_EQ(R->GetObjectGrade(), EObjectGrade::None);
		EXPECT_EQ(R->GetLevel(), 0);
		EXPECT_EQ(R->GetCount(), 0);
		EXPECT_FALSE(R->IsCanLevelUp());
		EXPECT_FALSE(R->AddLevelUp());
		EXPECT_EQ(R->GetUpgradeNeedCount(), 0);
		EXPECT_EQ(R->GetObjectSprite(), nullptr);
	}
	// SetSummonCount replaces the number and AddSummonCount raises it by one, so 2 followed by
	// three calls is 5. These counts and the edit mark live on the record, which is why they work
	// with no row bound.
	Base->SetSummonCount(2);
	for (int32 i = 0; i < 3; ++i)
	{
		Base->AddSummonCount();
	}
	Base->SetEditSelect(2);
	EXPECT_EQ(Base->GetSummonCount(), 5);
	EXPECT_EQ(Base->IsSelect(), 2);
	EXPECT_FALSE(Base->IsEquipSelect());

	// Held copies at level 0 can be levelled; an item never held cannot.
	UData_EquipWeapon* Held = Weapon(1003);
	// Writes the player's entry directly and leaves its level at 0, which is the state the next
	// check needs.
	PlayerData->Common_GetInfo(EEquipType::Weapon, 1003)->Count = 3;
	EXPECT_TRUE(Held->IsCanLevelUp());
	EXPECT_FALSE(Weapon(1020)->IsCanLevelUp());
	Held->SetLevel(9);
	EXPECT_EQ(Held->GetLevel(), 0) << "the weapon ignores SetLevel";
	// Unlike SetLevel, SetCount goes through to the player data, so the new count is read back
	// there and not from the record.
	Held->SetCount(5);
	EXPECT_EQ(PlayerData->Common_GetCount(EEquipType::Weapon, 1003), 5);
	// Stat indexes off either end, 7 and -1, answer 0.0 for a weapon that has a row.
	EXPECT_EQ(Weapon(1001)->GetValueWeaponAttr(7, false), 0.0);
	EXPECT_EQ(Weapon(1001)->GetValueWeaponAttr(-1, false), 0.0);
	// The expected value is multiplied as float and widened to double only afterwards. Multiplying
	// in double would round differently and could miss the narrow tolerance of the comparison.
	EXPECT_DOUBLE_EQ(Weapon(1010)->GetValueWeaponAttr(2, false),
		double(float(PlayerData->Weapon_GetEquipStat(1010, EWeaponStat::CriticalChance, false, true)) * 100.0f));
}

TEST_F(EquipControllersTest, NeedCountsTakeTheLastEntryOfTheFamilysOwnCategory)
{
	struct FCase
	{
		const char* Name;
		TArray<FUpgradeNeedItem> Needs;
		int32 WeaponCount;
		int32 AccessoryCount;
	};
	// Without an entry of its own category a weapon falls back to 4 and an accessory to 5. In the
	// last case the weapon takes 3 from 1002, not the earlier 6 nor the sum 9, and the accessory
	// takes 2 from 11002.
	const FCase Cases[] = {
		{"stone and gold only", {FUpgradeNeedItem(6028, 10), FUpgradeNeedItem(6002, 1000)}, 4, 5},
		{"one copy entry", {FUpgradeNeedItem(1001, 6), FUpgradeNeedItem(11001, 7)}, 6, 7},
		{"two of its own", {FUpgradeNeedItem(1001, 6), FUpgradeNeedItem(1002, 3), FUpgradeNeedItem(11001, 8), FUpgradeNeedItem(11002, 2)}, 3, 2},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FWeaponInfoRow WeaponRow;
		WeaponRow.nID = 1001;
		WeaponRow.UpgradeNeedItems = Case.Needs;
		FAccessoryInfoRow AccessoryRow;
		AccessoryRow.nID = 11001;
		AccessoryRow.UpgradeNeedItems = Case.Needs;
		// SetData returns the record itself, so the count is read in the same statement, while the
		// local row is still alive.
		EXPECT_EQ(NewObject<UData_EquipWeapon>(Client)->SetData(&WeaponRow)->GetUpgradeNeedCount(), Case.WeaponCount);
		EXPECT_EQ(NewObject<UData_EquipAccessory>(Client)->SetData(&AccessoryRow)->GetUpgradeNeedCount(), Case.AccessoryCount);
	}
}

TEST_F(EquipControllersTest, TheAllUpgradePreviewsMarksAndMergesFourIntoOneUpToTheTarget)
{
	UseHoldingProxy();
	UCtrl_Weapon* Ctrl = Client->CtrlWeapon.Get();
	Own(1001, 9);
	Own(1002, 2);
	Own(1003, 7);
	UData_EquipWeapon* Target = Weapon(1004);
	// The remainders carry upwards: 9 of 1001 make 2 and leave 1; 2 + 2 of 1002 make 1 and leave
	// 0; 7 + 1 of 1003 make 2 and leave 0. Hence 2 of 1004.
	EXPECT_EQ(Ctrl->CheckAllUpgrade(Target, false), 2);
	// The preview divides by four whatever a row names for its own upgrade.
	FWeaponInfoRow& Grade1 = const_cast<FWeaponInfoRow&>(*Weapon(1001)->GetRow());
	const TArray<FUpgradeNeedItem> Needs = Grade1.UpgradeNeedItems;
	for (FUpgradeNeedItem& Need : Grade1.UpgradeNeedItems)
	{
		Need.Count = 5;
	}
	EXPECT_EQ(Ctrl->CheckAllUpgrade(Target, false), 2);
	Grade1.UpgradeNeedItems = Needs;
	Ctrl->SetSelect(Target, true);
	TArray<int32> Expected;
	Expected.Init(0, 31);
	Expected[0] = Expected[1] = Expected[2] = 1;
	Expected[3] = 2;
	EXPECT_EQ(Marks(), Expected);
	// The second argument decides whether the feeding grades are marked too. With false their
	// marks are cleared and the target alone keeps its 2.
	Ctrl->SetSelect(Target, false);
	Expected[0] = Expected[1] = Expected[2] = 0;
	EXPECT_EQ(Marks(), Expected);

	Ctrl->TryAllUpgrade(Target);
	EXPECT_EQ(Target->GetCount(), 2) << "as the preview said";
	EXPECT_EQ(Weapon(1001)->GetCount(), 1);
	EXPECT_EQ(Weapon(1002)->GetCount(), 0);
	EXPECT_EQ(Weapon(1003)->GetCount(), 0);
	Expected.Init(0, 31);
	EXPECT_EQ(Marks(), Expected) << "the merge clears the marks";

	// The first grade, a foreign record and none: nothing previewed, marked or merged.
	EXPECT_EQ(Ctrl->CheckAllUpgrade(Weapon(1001), false), 0);
	// Nothing lies below the first grade, so even with true only the weapon itself is marked.
	Ctrl->SetSelect(Weapon(1001), true);
	Expected[0] = 2;
	EXPECT_EQ(Marks(), Expected);
	// The class record at index 3 has the same position and grade as weapon 1004, so a controller
	// matching by either would wrongly mark a weapon. Selecting it only clears the marks already
	// there.
	UData_EquipBase* Foreign = Client->CtrlClass->GetDataEquips()[3];
	Ctrl->SetSelect(Foreign, true);
	Expected[0] = 0;
	EXPECT_EQ(Marks(), Expected);
	EXPECT_EQ(Ctrl->CheckAllUpgrade(Foreign, false), 0);
	EXPECT_EQ(Ctrl->CheckAllUpgrade(nullptr, false), 0);
	Ctrl->TryAllUpgrade(nullptr);
	EXPECT_EQ(Weapon(1001)->GetCount(), 1);
}

TEST_F(EquipControllersTest, NeighboursAndRecordsMadeFromAnIdentifier)
{
	UCtrl_Weapon* Ctrl = Client->CtrlWeapon.Get();
	// Neighbours don't wrap round: the last weapon has no next and the first none before it.
	EXPECT_EQ(Ctrl->GetNextWeapon(Weapon(1031)), nullptr);
	EXPECT_EQ(Ctrl->GetBeforeWeapon(Weapon(1001)), nullptr);
	EXPECT_EQ(Ctrl->GetNextWeapon(Weapon(1001)), Weapon(1002));
	EXPECT_EQ(Ctrl->GetBeforeWeapon(Weapon(1031)), Weapon(1030));
	EXPECT_EQ(Ctrl->GetNextWeapon(nullptr), nullptr);
	EXPECT_EQ(Ctrl->MakeWeaponFromID(1040), nullptr);
	UData_EquipWeapon* Made = Ctrl->MakeWeaponFromID(1005);
	ASSERT_NE(Made, nullptr);
	EXPECT_EQ(Made->GetID(), 1005);
	// A made record shares the catalogue's row but is an object of its own, kept out of the
	// controller's list, so showing it somewhere else can't disturb the catalogue's marks or
	// counts.
	EXPECT_EQ(Made->GetRow(), Weapon(1005)->GetRow());
	EXPECT_EQ(Made->GetSummonCount(), 0);
	EXPECT_FALSE(Ctrl->GetRecords().Contains(Made));
	// This overload re-points an existing record instead of making one. An identifier without a
	// row must leave it as it was, not half changed.
	Ctrl->MakeWeaponFromID(Made, 1040);
	EXPECT_EQ(Made->GetID(), 1005) << "an unknown identifier re-points nothing";
	Ctrl->MakeWeaponFromID(Made, 1007);
	EXPECT_EQ(Made->GetID(), 1007);
}

TEST_F(EquipControllersTest, SmallSummonsAreShuffledCardsAndRepeatUnderASeed)
{
	UCtrl_SummonWeapon* Summon = Client->CtrlSummonWeapon.Get();
	// Maps an item to its number of copies. Below the collection size each copy becomes a card of
	// its own, so 2 + 28 gives 30 cards, each with a summon count of 1.
	const TMap<int32, int32> Answer = {{1003, 2}, {1010, 28}};
	FMath::RandInit(42);
	Summon->resp_MakeSummonEquip(Answer, 30);
	const TArray<int32> First = CardIDs();
	ASSERT_EQ(First.Num(), 30);
	EXPECT_EQ(std::count(First.begin(), First.end(), 1003), 2);
	EXPECT_EQ(std::count(First.begin(), First.end(), 1010), 28);
	TArray<UData_EquipBase*> Records;
	for (int32 i = 0; i < 30; ++i)
	{
		Records.Add(Summon->GetDataEquip(i));
		EXPECT_EQ(Summon->GetDataEquip(i)->GetSummonCount(), 1);
	}
	EXPECT_EQ(Summon->GetDataEquip(30), nullptr);

	// The shuffle draws from FMath's generator, so it must be seeded again right before the second
	// answer for the order to repeat.
	FMath::RandInit(42);
	Summon->resp_MakeSummonEquip(Answer, 30);
	EXPECT_EQ(CardIDs(), First) << "the same seed, the same order";
	for (int32 i = 0; i < 30; ++i)
	{
		EXPECT_TRUE(Records.Contains(Summon->GetDataEquip(i))) << "the records are reused";
	}
}

TEST_F(EquipControllersTest, LargeSummonsShowTheWholeCollectionInOrder)
{
	UCtrl_SummonWeapon* Summon = Client->CtrlSummonWeapon.Get();
	// At 300 pieces the list is no longer a card per copy: it is the full catalogue of 31 in
	// identifier order, unshuffled, with the copies as summon counts and 0 for weapons not drawn.
	Summon->resp_MakeSummonEquip({{1001, 250}, {1002, 50}}, 300);
	ASSERT_EQ(CardIDs().Num(), 31);
	for (int32 i = 0; i < 31; ++i)
	{
		EXPECT_EQ(Summon->GetDataEquip(i)->GetID(), 1001 + i);
		EXPECT_EQ(Summon->GetDataEquip(i)->GetSummonCount(), i == 0 ? 250 : i == 1 ? 50 : 0);
	}
	// Held as a TObjectPtr because the next answer shrinks the list from 31 records to 2 and
	// destroys this one; the pointer then reads null, where a raw pointer would dangle.
	TObjectPtr<UData_EquipBase> Held = Summon->GetDataEquip(0);
	Summon->resp_MakeSummonEquip({{1003, 2}}, 2);
	EXPECT_EQ(CardIDs(), (TArray<int32>{1003, 1003}));
	EXPECT_EQ(Held.Get(), nullptr) << "a cell still pointing at the replaced result reads nothing";
}

// Every answer of a new size makes new records under the family's controller: the replaced ones
// must go, or a long session (or auto summon) keeps every card it ever showed.
TEST_F(EquipControllersTest, AReplacedResultLeavesNoRecordsBehind)
{
	struct FCase
	{
		const char* Family;
		UCtrl_Def_Summon* Summon;
		// Each family's results add up to 10 copies throughout. Only the piece count passed along
		// changes, and that is what switches between cards and the collection.
		TMap<int32, int32> Results;
	};
	const FCase Cases[] = {
		{"weapons", Client->CtrlSummonWeapon.Get(), {{1003, 2}, {1010, 8}}},
		{"souls", Client->CtrlSummonSoul.Get(), {{2101, 3}, {2201, 7}}},
		{"artifacts", Client->CtrlSummonArtifact.Get(), {{45001, 4}, {45004, 6}}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Family);
		ASSERT_NE(Case.Summon, nullptr);
		// Cards, then the collection, then cards again, each with its bonus of another size.
		auto Answer = [&Case](int32 Pieces, int32 Bonuses)
		{
			TMap<int32, int64> Bonus;
			for (int32 i = 0; i < Bonuses; ++i)
			{
				Bonus.Add(6003 + i, 100);
			}
			Case.Summon->TakeAnswer(Bonus, Case.Results, Pieces);
			EXPECT_NE(Case.Summon->GetDataEquip(0), nullptr);
			EXPECT_EQ(Case.Summon->GetBonusMoney().Num(), Bonuses);
			// Collected before counting, so that records already let go but not yet swept don't
			// inflate the number.
			FObjectSystem::CollectGarbage();
			return FObjectSystem::GetNumObjects();
		};
		const int32 First = Answer(10, 1);
		Answer(300, 3);
		Answer(30, 2);
		// The same shape of answer as the first, so the live objects may not exceed that baseline,
		// which already includes the records of one shown result. Anything above it was left by
		// the answers in between.
		EXPECT_LE(Answer(10, 1), First);
	}
}

TEST_F(EquipControllersTest, AnswersNamingNoCatalogueItemOrNoCountAreSkipped)
{
	UCtrl_SummonWeapon* Summon = Client->CtrlSummonWeapon.Get();
	// Only 1004 survives: 1099 lies past the last weapon, 0 names no item, 1002 has a negative
	// count and 7001 is a class. Of the bonuses, -4 copies and item 0 are dropped as well.
	Summon->TakeAnswer({{6003, 1500}, {6028, -4}, {0, 9}}, {{1099, 3}, {0, 2}, {1002, -1}, {1004, 2}, {7001, 1}}, 30);
	EXPECT_EQ(CardIDs(), (TArray<int32>{1004, 1004}));
	const TArray<UData_ObjItem*> Bonus = Summon->GetBonusMoney();
	ASSERT_EQ(Bonus.Num(), 1);
	EXPECT_EQ(Bonus[0]->GetItemID(), 6003);
	EXPECT_EQ(Bonus[0]->GetCount(), 1500);

	// With 30 pieces this is shown as cards, and a card for each of 100000000 copies would make as
	// many records, so the list has to be cut short.
	Summon->TakeAnswer({}, {{1001, 100000000}}, 30);
	EXPECT_LT(CardIDs().Num(), UCtrl_Def_Summon::CollectionThreshold) << "an oversized count shows a bounded list";
	EXPECT_TRUE(Summon->GetBonusMoney().IsEmpty()) << "the previous bonus is forgotten";
}

TEST_F(EquipControllersTest, BonusRecordsAreRemadeOnlyWhenTheirNumberChanges)
{
	UCtrl_SummonWeapon* Summon = Client->CtrlSummonWeapon.Get();
	Summon->resp_SetBonusMoney({{6003, 1}, {6028, 2}, {6020, 3}});
	const TArray<UData_ObjItem*> Three = Summon->GetBonusMoney();
	// Two amounts after three force new records. 1 << 33 is beyond int32 and its low 32 bits are
	// all zero, so plain truncation would show 0; GetCount answers the largest int32 instead, and
	// GetCount64 the full amount.
	Summon->resp_SetBonusMoney({{6003, 5}, {6028, int64(1) << 33}});
	const TArray<UData_ObjItem*> Two = Summon->GetBonusMoney();
	ASSERT_EQ(Two.Num(), 2);
	EXPECT_FALSE(Three.Contains(Two[0]));
	EXPECT_EQ(Two[1]->GetCount64(), int64(1) << 33) << "amounts beyond 32 bits are kept";
	EXPECT_EQ(Two[1]->GetCount(), MAX_int32);
	EXPECT_EQ(Summon->GetBonusMoney(), Two) << "reused";
	Summon->resp_Reset();
	// The second call finds nothing left to clear and must do no harm.
	Summon->resp_Reset();
	EXPECT_TRUE(Summon->GetBonusMoney().IsEmpty());
}

TEST_F(EquipControllersTest, ChanceDataOfTheSummons)
{
	UCtrl_SummonWeapon* Summon = Client->CtrlSummonWeapon.Get();
	EXPECT_EQ(Summon->GetLevelPercents(), (TArray<float>{40.0f, 70.0f, 90.0f, 100.0f}));
	EXPECT_EQ(Summon->GetGradePercentTable().Num(), 7);
	Summon->Init();
	EXPECT_EQ(Summon->GetGradePercentTable().Num(), 7) << "set up once";
	// Init guards against a second run but Init_GradePercent does not: each direct call appends
	// another 7 rows, so 7 become 14.
	Summon->Init_GradePercent(ESummonItemKind::Weapon);
	EXPECT_EQ(Summon->GetGradePercentTable().Num(), 14);
	EXPECT_EQ(Summon->GetSummonGradeMax(), 6);
	for (int32 i = 0; i < 50; ++i)
	{
		// The draw gives a number from 1 to 4, not a catalogue identifier such as 1001. The fifty
		// draws check the range only, not how often each number comes up.
		const int32 ID = Summon->GetRandomID();
		EXPECT_TRUE(ID >= 1 && ID <= 4) << ID;
	}
}

TEST_F(EquipControllersTest, SummonLevelsComeFromTheFamilyAndGaugeThresholdsFromTheWeaponSummon)
{
	FContentInfo& Content = Client->GetGameData()->ContentInfo_;
	struct FCase
	{
		int64 Counter;
		int32 Level;
	};
	// The cases sit on both sides of a threshold: 99 is still level 1 and 100 is level 2. Past
	// 19000 the level stays at 20, even for a counter that doesn't fit in 32 bits.
	for (const FCase& Case : {FCase{0, 1}, FCase{99, 1}, FCase{100, 2}, FCase{18999, 19}, FCase{19000, 20}, FCase{int64(1) << 40, 20}})
	{
		Content.GloveSummonCount = Case.Counter;
		EXPECT_EQ(UCtrl_SummonGlove::GetCurrentSummonLevel(), Case.Level) << Case.Counter;
	}
	UData_SummonPrize* Glove = Client->CtrlSummonPrize->Find_Data_SummonPrize(ESummonItemKind::Glove);
	Content.GloveSummonCount = 150;
	// With the weapon counter at 0, level 2 can only come from the glove's own 150.
	Content.WeaponSummonCount = 0;
	EXPECT_EQ(Glove->GetSummonLevel(), 2);
	// The glove row's level is the glove family's own; its thresholds are the weapon summon's, also
	// where the glove's own rows differ.
	FSummonChanceRow& GloveLevel3 = const_cast<FSummonChanceRow&>(*UTableManager::_Instance->SummonChance_FindGlove(3));
	const int32 GloveOwn = GloveLevel3.SummonCount;
	// Making the glove's row differ from the weapon's shows which one is read: the glove
	// controller answers 777 while the store record still answers the weapon's 300. The row
	// belongs to the shared table and is restored below.
	GloveLevel3.SummonCount = 777;
	EXPECT_EQ(UCtrl_SummonGlove::GetMinCount_Per_SummonLevel(3), 777);
	EXPECT_EQ(Glove->GetCount_Per_SummonLevel(3), 300);
	EXPECT_EQ(Glove->GetCount_Per_SummonLevel(2), UCtrl_SummonWeapon::GetMinCount_Per_SummonLevel(2));
	GloveLevel3.SummonCount = GloveOwn;
	EXPECT_EQ(Glove->GetCount_CurrentSummonCount(), 150);
	EXPECT_EQ(UCtrl_SummonWeapon::GetMinCount_Per_SummonLevel(21), 0) << "no row";

	// The accessory gauge steps by its own list whatever the table holds; its level, and the class
	// summon's level and steps, come from the weapon rows.
	const struct
	{
		// From level 6 on the step stays at 10800, so level 20 answers the same as level 6, and
		// level 0 answers 0.
		int32 Level;
		int32 Count;
	} AccessorySteps[] = {{0, 0}, {1, 600}, {2, 1200}, {3, 2400}, {4, 4800}, {5, 7200}, {6, 10800}, {20, 10800}};
	for (const auto& Step : AccessorySteps)
	{
		EXPECT_EQ(UCtrl_SummonAccessory::GetMinCount_Per_SummonLevel(Step.Level), Step.Count) << Step.Level;
	}
	FSummonChanceRow& WeaponLevel2 = const_cast<FSummonChanceRow&>(*UTableManager::_Instance->SummonChance_FindWeapon(2));
	const int32 WeaponOwn = WeaponLevel2.SummonCount;
	// By the accessory's own steps 60 pieces would be far from level 2, which is listed at 1200;
	// level 2 here shows that the edited weapon row decides. The class summon counts its pieces in
	// ArmorSummonCount.
	WeaponLevel2.SummonCount = 50;
	Content.AccessorySummonCount = 60;
	Content.ArmorSummonCount = 60;
	EXPECT_EQ(UCtrl_SummonAccessory::GetCurrentSummonLevel(), 2);
	EXPECT_EQ(UCtrl_SummonClass::GetCurrentSummonLevel(), 2);
	EXPECT_EQ(UCtrl_SummonClass::GetMinCount_Per_SummonLevel(2), 50);
	WeaponLevel2.SummonCount = WeaponOwn;
}

TEST_F(EquipControllersTest, TheStoreOffersOneRecordPerFamilyAndPreChecksASummon)
{
	UCtrl_SummonPrize* Prizes = Client->CtrlSummonPrize.Get();
	TArray<ESummonItemKind> Store;
	for (UData_SummonPrize* P : Prizes->GetStore_SummonPrizeList())
	{
		Store.Add(P->Select_SummonItemKind_);
	}
	using I = ESummonItemKind;
	EXPECT_EQ(Store, (TArray<I>{I::Weapon, I::Accessory, I::Soul, I::Artifact, I::Glove, I::Belt}));
	// The class and roulette records are missing from the store's list and yet can be found by
	// kind; the roulette one exists with no summon kinds at all.
	ASSERT_NE(Prizes->Find_Data_SummonPrize(I::Class), nullptr);
	EXPECT_EQ(Prizes->Find_Data_SummonPrize(I::Class)->SummonKinds_.Num(), 3);
	EXPECT_TRUE(Prizes->Find_Data_SummonPrize(I::Roulette)->SummonKinds_.IsEmpty());
	EXPECT_EQ(Prizes->Find_Data_SummonPrize(I::None), nullptr);

	// Within this test the name hides the fixture's Weapon helper and means the store record.
	UData_SummonPrize* Weapon = Prizes->Find_Data_SummonPrize(I::Weapon);
	// A reference into the live content data, so each case's end time is what TrySummon reads.
	FDateTime& End = Client->GetGameData()->ContentInfo_.SummonWeaponEndCoolTime;
	FMoneyInfo& Wallet = Money();
	struct FCase
	{
		const char* Name;
		ESummonKind Kind;
		FTimespan EndFromNow;
		int64 AdAllowance;
		int64 Sapphires;
		ECommonErrCode Expected;
	};
	// An end time equal to now still counts as waiting; one tick earlier, 100 nanoseconds, it is
	// over. The priced summon costs 500 and ignores the cool-down: it succeeds with the same end
	// time that refuses the advert summon.
	const FCase Cases[] = {
		{"cool-down ends exactly now", ESummonKind::WEAPON_AD, FTimespan(0), 1, 0, ECommonErrCode::AdSummon_WaitTime},
		{"cool-down over, no allowance", ESummonKind::WEAPON_AD, FTimespan(-1), 0, 0, ECommonErrCode::AdSummon_CountOver},
		{"cool-down over, allowance held", ESummonKind::WEAPON_AD, FTimespan(-1), 1, 0, ECommonErrCode::Success},
		{"short of the price", ESummonKind::WEAPON_30, FTimespan(0), 0, 499, ECommonErrCode::LackMoney},
		{"the price held exactly", ESummonKind::WEAPON_30, FTimespan(0), 0, 500, ECommonErrCode::Success},
		{"no summon row", ESummonKind::None, FTimespan(0), 0, 0, ECommonErrCode::None},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		End = FixedClock.Now + Case.EndFromNow;
		Wallet.SetMoney(EMoneyKind::AD_SUMMON_WEAPON, QVUnitCount(Case.AdAllowance));
		Wallet.SetMoney(EMoneyKind::SAPPHIRE, QVUnitCount(Case.Sapphires));
		EXPECT_EQ(Weapon->TrySummon(Case.Kind), Case.Expected);
	}

	Weapon->Reset_ADSummonEndTime(true);
	// Ticks are 100 nanoseconds, so 3000000000 of them are 300 seconds: the weapon's cool-down is
	// five minutes from the clock's now.
	EXPECT_EQ((End - FixedClock.Now).GetTicks(), 3000000000LL);
	Weapon->Reset_ADSummonEndTime(false);
	EXPECT_EQ(End.GetTicks(), 0);
	UData_SummonPrize* Soul = Prizes->Find_Data_SummonPrize(I::Soul);
	// Starting a cool-down on a family that has none must write nothing, or others reading the
	// same zero would seem to be waiting.
	Soul->Reset_ADSummonEndTime(true);
	EXPECT_EQ(Soul->GetADSummonEndTime().GetTicks(), 0) << "a family without a cool-down reads the shared zero";
	EXPECT_FALSE(Soul->GetFlag_FastSummon());
}

TEST_F(EquipControllersTest, SoulsAreListedGradeFirstAndMergeOnlyWithinTheirKind)
{
	UseHoldingProxy();
	UCtrl_Soul* Souls = Client->CtrlSoul.Get();
	ASSERT_NE(Souls, nullptr);
	const TArray<UData_EquipBase*> List = Souls->GetDataEquips();
	// Four kinds of seven grades each. The first grade of every kind comes first, so 2102, the
	// second grade of the first kind, stands at index 4.
	ASSERT_EQ(List.Num(), 28);
	EXPECT_EQ(List[0]->GetID(), 2101);
	EXPECT_EQ(List[1]->GetID(), 2201);
	EXPECT_EQ(List[4]->GetID(), 2102);
	// Neighbours follow the kind and not the list: 2306 comes after 2305 although the other kinds'
	// souls stand between them, and the last grade of a kind has no next.
	EXPECT_EQ(Souls->GetNextSoul(Souls->GetDataSoul(2305)), Souls->GetDataSoul(2306));
	EXPECT_EQ(Souls->GetNextSoul(Souls->GetDataSoul(2407)), nullptr);
	EXPECT_EQ(Souls->MakeSoulFromID(2999), nullptr);

	// Copies of another kind never feed the target: 2201's copies merge into 2202, not 2102.
	UData_Soul* Target = Souls->GetDataSoul(2103);
	const int32 Need = Souls->GetDataSoul(2101)->GetUpgradeNeedCount();
	// Need divides below, so a zero must stop the test here.
	ASSERT_GT(Need, 0);
	TScopedQVServices<IQVRecordServices> Records{GetLiveRecordServices()};
	PlayerData->Common_AddCount(EEquipType::Soul, 2101, Need * 2 + 1);
	PlayerData->Common_AddCount(EEquipType::Soul, 2201, Need * 8);
	ASSERT_EQ(Souls->GetDataSoul(2101)->GetCount(), Need * 2 + 1);
	// 2101's copies make 2 of 2102 and leave 1, and those 2 make 2 / Need of the target. With a
	// need of 3, for instance, that is 7 copies, 2 merged and none of 2103.
	EXPECT_EQ(Souls->CheckAllUpgrade(Target, false), (2 / Need));
	Souls->SetSelect(Target, true);
	for (UData_EquipBase* Soul : List)
	{
		const int32 Expected = Soul == Target ? 2 : (Soul->GetID() == 2101 || Soul->GetID() == 2102) ? 1 : 0;
		EXPECT_EQ(Soul->IsSelect(), Expected) << Soul->GetID();
	}
	Souls->TryAllUpgrade(Target);
	EXPECT_EQ(Souls->GetDataSoul(2101)->GetCount(), 1);
	EXPECT_EQ(Souls->GetDataSoul(2102)->GetCount(), 2 % Need);
	EXPECT_EQ(Souls->GetDataSoul(2201)->GetCount(), Need * 8) << "another kind is left alone";
	EXPECT_EQ(Souls->GetDataSoul(2202)->GetCount(), 0);
	for (UData_EquipBase* Soul : List)
	{
		EXPECT_EQ(Soul->IsSelect(), 0);
	}
}

TEST_F(EquipControllersTest, AReusedArtifactCardShowsItsOwnArtifactsStat)
{
	UCtrl_Artifact* Artifacts = Client->CtrlArtifact.Get();
	ASSERT_NE(Artifacts, nullptr);
	EXPECT_EQ(Artifacts->GetData_Artifacts().Num(), 7) << "the disabled row has no record";
	UData_Artifact* Card = Artifacts->MakeArtifactFromID(45001);
	ASSERT_NE(Card, nullptr);
	EXPECT_EQ(Card->GetStat(), EArtifactStat::AttackPower_P);
	// Re-pointing has to refresh the stat along with the identifier; otherwise the card would
	// still answer AttackPower_P for 45004.
	Artifacts->MakeArtifactFromID(Card, 45004);
	EXPECT_EQ(Card->GetID(), 45004);
	EXPECT_EQ(Card->GetStat(), EArtifactStat::GoldAdd_P);
	Artifacts->MakeArtifactFromID(Card, 45999);
	EXPECT_EQ(Card->GetID(), 45004) << "an unknown id re-points nothing";
	EXPECT_EQ(Artifacts->MakeArtifactFromID(45999), nullptr);
	EXPECT_TRUE(Card->GetFTextName().ToString().EndsWith(TEXT(" Lv.0")));
	EXPECT_TRUE(Card->GetFTextExp1().ToString().StartsWith(TEXT("Raises the gold found by "))) << "the value goes where the description has its sign";
	EXPECT_TRUE(Card->GetFTextExp1().ToString().EndsWith(TEXT("%.")));
	UData_Artifact* Unbound = NewObject<UData_Artifact>(Client);
	EXPECT_EQ(Unbound->GetFTextName().ToString(), TEXT("Noname"));
	EXPECT_TRUE(Unbound->GetFTextExp1().IsEmpty());
	EXPECT_FALSE(Unbound->CanLevelup());
}

TEST_F(EquipControllersTest, RuneStatNamesPercentSignsAndSelection)
{
	struct FCase
	{
		ERuneStat Stat;
		const TCHAR* Key;
		bool bTimes100;
		bool bSign;
	};
	// The two percent answers are separate: AttackPower_P and GoldAdd_P are true only for
	// IsPercent2Stat, CriticalChance_P for both. A name's key need not match its stat:
	// AttackPower_P shares the flat stat's key and GoldAdd_P uses GetExtraGold.
	const FCase Cases[] = {
		{ERuneStat::AttackPower, TEXT("AttackPower"), false, false},
		{ERuneStat::AttackPower_P, TEXT("AttackPower"), false, true},
		{ERuneStat::CriticalChance_P, TEXT("CriticalChance_P"), true, true},
		{ERuneStat::GoldAdd_P, TEXT("GetExtraGold"), false, true},
		{ERuneStat::MagicPenetrationDamage, TEXT("MagicPenetrationDamage"), false, false},
		{ERuneStat::SpecialHP_P, TEXT("SpecialHP_P"), true, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(*EnumToString(Case.Stat));
		EXPECT_EQ(UData_Rune::Rune_GetFTextStatName(Case.Stat).ToString(), UStringMgr::GetStringShort(Case.Key).ToString());
		EXPECT_EQ(UData_Rune::IsPercentStat(Case.Stat), Case.bTimes100);
		EXPECT_EQ(UData_Rune::IsPercent2Stat(Case.Stat), Case.bSign);
	}
	// None and Max bound the enumeration and are no stats, so they get an empty name and not a
	// lookup by a key that doesn't exist.
	EXPECT_TRUE(UData_Rune::Rune_GetFTextStatName(ERuneStat::None).IsEmpty());
	EXPECT_TRUE(UData_Rune::Rune_GetFTextStatName(ERuneStat::Max).IsEmpty());

	UCtrl_Rune* Runes = Client->CtrlRune.Get();
	ASSERT_NE(Runes, nullptr);
	ASSERT_NE(Runes->SelectRune(40002), nullptr);
	EXPECT_EQ(Runes->GetEquipRune()->GetID(), 40002);
	EXPECT_EQ(Runes->SelectRune(49999), nullptr);
	EXPECT_EQ(Runes->GetEquipRune(), nullptr) << "an unknown id clears the selection";
	EXPECT_EQ(NewObject<UData_Rune>(Client)->GetFTextName().ToString(), TEXT("Noname"));
}

TEST_F(EquipControllersTest, TreasureMergeGroupsHoldBackTheWornCopyAndCountsFallOnlyOnAnAcceptedAnswer)
{
	UseHoldingProxy();
	UCtrl_Treasure* Treasures = Client->Ctrl_Treasure.Get();
	ASSERT_NE(Treasures, nullptr);
	struct FGradeCase
	{
		int32 ID;
		EObjectGrade Grade;
	};
	for (const FGradeCase& Case : {FGradeCase{50101, EObjectGrade::Low1_3}, FGradeCase{50102, EObjectGrade::Normal4_4}, FGradeCase{50305, EObjectGrade::Epic4_16}})
	{
		ASSERT_NE(Treasures->FindTreasure(Case.ID), nullptr) << Case.ID;
		EXPECT_EQ(Treasures->FindTreasure(Case.ID)->GetObjectGrade(), Case.Grade) << Case.ID;
	}
	EXPECT_EQ(Treasures->FindTreasure(50999), nullptr);
	// 50105 ends the rings; the answer is null although the catalogue goes on with other treasures
	// such as 50305.
	EXPECT_EQ(Treasures->GetNextTreasure(Treasures->FindTreasure(50105)), nullptr);
	EXPECT_EQ(Treasures->GetBeforeTreasure(Treasures->FindTreasure(50102)), Treasures->FindTreasure(50101));

	UData_Treasure* Ring = Treasures->FindTreasure(50102);
	PlayerData->Common_AddCount(EEquipType::TreasureRing, 50102, 7);
	ASSERT_EQ(Ring->GetHeldCount(), 7);
	// Auto-register works on the selected tab, so it has to be set before the call.
	Treasures->BagTreasureTabSelect_ = EBagTreasureTab::Ring;
	Treasures->Merge_AutoRegister();
	ASSERT_EQ(Treasures->Merge_Get().Num(), 1) << "groups of 4 and 3; only the full one stays";
	// GetCount leaves out the 4 registered copies, 7 - 4 = 3, while GetHeldCount still tells what
	// the player owns.
	EXPECT_EQ(Ring->GetCount(), 3) << "merge mode: the copies not in the list";

	ASSERT_TRUE(Ring->SetEquipping());
	PlayerData->Common_AddCount(EEquipType::TreasureRing, 50102, 1);
	// The worn copy is held back before grouping, leaving 7 to split into 4 and 3. Counted in, the
	// 8 would make two full groups and the ring being worn would be merged away.
	Treasures->Merge_AutoRegister();
	EXPECT_EQ(Treasures->Merge_Get().Num(), 1) << "8 held, one worn: 4 and 3";
	EXPECT_EQ(Ring->GetCount(), 3);
	// These are the last free copies. With all 7 in the list they form a second group of 3, which
	// isn't full, so the next add is refused and the full groups stay at one.
	for (int32 i = 0; i < 3; ++i)
	{
		EXPECT_TRUE(Treasures->Merge_AddSource(Ring));
	}
	EXPECT_FALSE(Treasures->Merge_AddSource(Ring)) << "the worn copy is never added";
	EXPECT_EQ(Treasures->Merge_GetFullGroups().Num(), 1);

	Treasures->TakeMergeAnswer(false);
	EXPECT_EQ(Ring->GetHeldCount(), 8) << "a refused merge takes nothing";
	EXPECT_TRUE(Treasures->Merge_Get().IsEmpty());
	// The refused answer emptied the list, so the group has to be registered again before an
	// accepted answer can take anything. It then takes the 4 listed copies, 8 - 4 = 4, and the
	// worn one stays on.
	Treasures->Merge_AutoRegister();
	Treasures->TakeMergeAnswer(true);
	EXPECT_EQ(Ring->GetHeldCount(), 4);
	EXPECT_TRUE(Ring->IsEquipping());
}
