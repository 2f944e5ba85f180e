// The consumables and their hot keys, the HUD info view and the money records over the sample
// content: the held list without the dice, the hot-key slots from the stored list, the description
// kinds, using one, the number reading of the description parameters, the coin slots and the two
// tabs of the currency popup.
#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Core/QVConvertUtil.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/PlayerDataTestFixture.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/MoniesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/ClientDataControllers.h"
#include "Ashenwarden/UI/Controller/Ctrl_Expendable.h"
#include "Ashenwarden/UI/Controller/Ctrl_HotKey.h"
#include "Ashenwarden/UI/Controller/Ctrl_InfoView.h"
#include "Ashenwarden/UI/Controller/Ctrl_Money.h"

namespace
{
	// Ids of rows in the sample tables. The held-list checks also rely on the order of those rows:
	// the tombstone's comes before the hunt reward's.
	constexpr int32 Dice = 3001;
	constexpr int32 Tombstone = 3002;
	constexpr int32 ExpBuff1H = 3005;  // "buff_exp", parameter 1
	constexpr int32 HuntGold1H = 3030; // "hunt_reward", parameters 1 and 6002

	// Runs the controllers on real player data and the sample tables, with no mocks between them.
	// The tables must be in place before InitUIData, because the consumable records are made from
	// the table rows. The money tests at the end use this same fixture under another name.
	class ConsumableControllersTest : public AwPlayerDataTest::PlayerDataTest
	{
	protected:
		void SetUp() override
		{
			PlayerDataTest::SetUp();
			ASSERT_NE(UseSampleTables(), nullptr);
			// Registers the client data controllers as the IQVClientDataUI service for one test.
			// It is done before InitUIData, so the service is already there while the controllers
			// are set up.
			Scope.emplace(FClientDataControllers::Get());
			Client->InitUIData();
			Expendables = Client->CtrlExpendable.Get();
			HotKeys = Client->CtrlHotKey.Get();
			ASSERT_TRUE(Expendables && HotKeys);
		}
		void TearDown() override
		{
			// Undone in the reverse order of SetUp: the service goes first, while the base
			// fixture's objects still exist.
			Scope.reset();
			PlayerDataTest::TearDown();
		}
		// An ASSERT in a helper returns from the helper only. A failed give marks the test as
		// failed, but the test body carries on.
		void Give(int32 ItemID, int64 Count) { ASSERT_TRUE(PlayerData->Item_AddCount(ItemID, QVUnitCount(Count), TEXT("test"))); }
		TArray<int32> HeldIds() const
		{
			TArray<int32> Ids;
			for (const UData_Expendable* Data : Expendables->GetHaveExpendables())
			{
				Ids.Add(Data->GetItemID());
			}
			return Ids;
		}
		// Gives one entry per slot with 0 for an empty one, so a whole row of slots compares with
		// a literal of four ids.
		TArray<int32> HotKeyIds(const UCtrl_HotKey& Keys) const
		{
			TArray<int32> Ids;
			for (int32 Slot = 0; Slot < UCtrl_HotKey::SlotNum; ++Slot)
			{
				const UData_Expendable* Data = Keys.GetHotKeyData(Slot);
				Ids.Add(Data ? Data->GetItemID() : 0);
			}
			return Ids;
		}
		// Borrowed from Client, which holds them; they are fetched anew in each SetUp and are not
		// released here.
		UCtrl_Expendable* Expendables = nullptr;
		UCtrl_HotKey* HotKeys = nullptr;
		// Optional because the scope has to start after the base SetUp and end before the base
		// TearDown, not with the fixture object.
		std::optional<TScopedQVServices<IQVClientDataUI>> Scope;
	};

	TEST_F(ConsumableControllersTest, OneRecordPerConsumableRowAndTheHeldListLeavesOutTheDiceAndEmptyCounts)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		TArray<int32> RowIds;
		for (const FItemRow* Row : Tables->ItemTable_GetListByCategory(EItemCategory::EXPENDABLE))
		{
			RowIds.Add(Row->ID);
		}
		TArray<int32> RecordIds;
		for (const UData_Expendable* Data : Expendables->ArrayExpendable)
		{
			RecordIds.Add(Data->GetItemID());
			// The records belong to the client data object and not to the controller that lists
			// them.
			EXPECT_EQ(Data->GetOuter(), Client);
		}
		EXPECT_EQ(RecordIds, RowIds) << "in the table's list order";
		EXPECT_EQ(Expendables->GetDataExpendable_ByItemID(999999), nullptr);
		EXPECT_EQ(Expendables->GetDataExpendable_ByItemID(0), nullptr);
		EXPECT_TRUE(Expendables->ArrayBuff.IsEmpty());

		EXPECT_TRUE(HeldIds().IsEmpty());
		EXPECT_FALSE(PlayerData->Item_Expendable_CheckIndicate());
		// The dice are a consumable row with a record of their own, so only an explicit exclusion
		// keeps them out of the list and the red dot.
		Give(Dice, 5);
		EXPECT_TRUE(HeldIds().IsEmpty()) << "the dice are listed elsewhere";
		EXPECT_FALSE(PlayerData->Item_Expendable_CheckIndicate()) << "the red dot follows the list";
		// Given in the reverse of table order on purpose, so a list built in the order of gaining
		// would come out the other way round.
		Give(HuntGold1H, 1);
		Give(Tombstone, 2);
		EXPECT_EQ(HeldIds(), (TArray<int32>{Tombstone, HuntGold1H})) << "list order, not the order gained";
		EXPECT_TRUE(PlayerData->Item_Expendable_CheckIndicate());
		ASSERT_TRUE(PlayerData->Item_SubCount(Tombstone, QVUnitCount(2), TEXT("test")));
		EXPECT_EQ(HeldIds(), (TArray<int32>{HuntGold1H})) << "a count of 0 is not held";
		// The tombstone's record comes earlier and now reads 0, so a check that stopped at the
		// first record would answer false here.
		EXPECT_TRUE(PlayerData->Item_Expendable_CheckIndicate()) << "a held one after the first record still counts";
		EXPECT_EQ(Expendables->GetDataExpendable_ByItemID(Tombstone)->GetCount(), 0);
		EXPECT_EQ(Expendables->GetDataExpendable_ByItemID(HuntGold1H)->GetCount(), 1);
		EXPECT_EQ(Expendables->GetDataExpendable_ByItemID(Dice)->GetCount(), 5) << "the record still reads the dice it leaves out";
		ASSERT_TRUE(PlayerData->Item_SubCount(HuntGold1H, QVUnitCount(1), TEXT("test")));
		EXPECT_TRUE(HeldIds().IsEmpty());
		EXPECT_FALSE(PlayerData->Item_Expendable_CheckIndicate()) << "the last held one spent";
	}

	TEST_F(ConsumableControllersTest, TheRedDotReadsWhatTheHeldListReadsWhateverTheInventory)
	{
		// The red dot reads the inventory's held ids instead of asking each record; it must agree
		// with the records' own counts in every shape of inventory.
		TMap<int32, FInventoryItemInfo>& Inventory = PlayerData->GetGameData().InventoryItemInfo_;
		// Compares the quick answer with the full list and also returns it. The callers then check
		// the value itself, since two answers that are wrong in the same way would still agree.
		const auto Agrees = [&](const char* Why) {
			EXPECT_EQ(Expendables->HasHeldExpendable(), !Expendables->GetHaveExpendables().IsEmpty()) << Why;
			return Expendables->HasHeldExpendable();
		};
		// Writes the map directly, going round Item_AddCount, so any count can be set. Adding an
		// id that is already there replaces its entry.
		const auto Set = [&](int32 ItemID, int64 Count) { Inventory.Add(ItemID, FInventoryItemInfo{ItemID, Count}); };

		// 1 << 32 is 4294967296, whose low 32 bits are all 0, so a count cut to int32 reads 0. One
		// more, 4294967297, reads 1 and is held. The red dot has to cut the count the same way as
		// the records do.
		Set(Tombstone, int64(1) << 32);
		EXPECT_FALSE(Agrees("a count read as 0 in 32 bits is not held"));
		Set(Tombstone, (int64(1) << 32) + 1);
		EXPECT_TRUE(Agrees("nor is one read as 1 left out"));
		// Two sizes of inventory, so that an answer which depends on how many kinds are held would
		// show up.
		for (const int32 Kinds : {20, 200})
		{
			Inventory.Reset();
			for (int32 Unknown = 0; Unknown < Kinds; ++Unknown)
			{
				Set(900000 + Unknown, 3);
			}
			EXPECT_FALSE(Agrees("many kinds, none a consumable record"));
			Set(HuntGold1H, 2);
			EXPECT_TRUE(Agrees("many kinds with one consumable among them"));
		}
		Inventory.Reset();
		Set(Dice, 9);
		EXPECT_FALSE(Agrees("the dice alone"));

		// A record bound to another kind of row reads that row's count.
		UData_Expendable* Other = NewObject<UData_Expendable>(Client)->SetData(UTableManager::_Instance.Get()->ItemTable_Find(6002));
		// Without a row the record would read 0 anyway, and the "no gold" check below would pass
		// for the wrong reason.
		ASSERT_NE(Other->GetRow(), nullptr);
		Expendables->AddExpendable(Other);
		// A record without a row stays in the list for the rest of the test, so both readings also
		// have to pass over it.
		Expendables->AddExpendable(NewObject<UData_Expendable>(Client)->SetData(nullptr));
		// The count of row 6002 follows the player's gold and not an inventory entry, so the
		// inventory's held ids alone cannot answer for this record.
		ASSERT_TRUE(PlayerData->Money_SetCount(EMoneyKind::GOLD, QVUnitCount(0), TEXT("test")));
		EXPECT_FALSE(Agrees("no gold"));
		ASSERT_TRUE(PlayerData->Money_SetCount(EMoneyKind::GOLD, QVUnitCount(5), TEXT("test")));
		EXPECT_TRUE(Agrees("gold through a record bound to its row"));

		// The records themselves changing between two asks: bound anew, replaced, destroyed.
		ASSERT_TRUE(PlayerData->Money_SetCount(EMoneyKind::GOLD, QVUnitCount(0), TEXT("test")));
		Inventory.Reset();
		// With the gold back at 0 the tombstone is the only thing held, so each change to its
		// record below must flip the answer.
		Set(Tombstone, 1);
		EXPECT_TRUE(Agrees("the tombstone held"));
		UData_Expendable* TombstoneRecord = Expendables->GetDataExpendable_ByItemID(Tombstone);
		// The inventory is untouched from here on and only the records change. An answer
		// remembered from the previous ask would now be wrong.
		TombstoneRecord->SetData(nullptr);
		EXPECT_FALSE(Agrees("its record bound to no row"));
		TombstoneRecord->SetData(UTableManager::_Instance.Get()->ItemTable_Find(Tombstone));
		EXPECT_TRUE(Agrees("bound to its row again"));
		const int32 At = Expendables->ArrayExpendable.IndexOfByPredicate([&](const TObjectPtr<UData_Expendable>& Data) { return Data.Get() == TombstoneRecord; });
		ASSERT_NE(At, INDEX_NONE);
		// Other now stands in the list twice and reads 0 gold, while the tombstone is still in the
		// inventory with no listed record to show it.
		Expendables->ArrayExpendable[At] = Other;
		EXPECT_FALSE(Agrees("its place taken by another record"));
		Expendables->ArrayExpendable[At] = TombstoneRecord;
		EXPECT_TRUE(Agrees("put back"));
		// The pointer stays in the array, so both readings have to notice that the object behind
		// it is destroyed.
		TombstoneRecord->MarkAsGarbage();
		EXPECT_FALSE(Agrees("destroyed"));
	}

	TEST_F(ConsumableControllersTest, HotKeySlotsComeFromTheStoredListFromSlotOneOn)
	{
		// A reference into the live game data: LoadHotkeyData reads what the test assigns here.
		FEquipInfo& Equip = PlayerData->GetGameData().EquipInfo_;
		struct FCase
		{
			TArray<int32> Stored;
			TArray<int32> Slots;
			const char* Why;
		};
		// Nothing is given to the player in this test, so a slot is filled by its record whatever
		// the count. In the fourth case 6002 is an item row but not a consumable, so its slot is
		// empty, while the dice may take a slot although the held list leaves them out.
		const FCase Cases[] = {
			{{0, ExpBuff1H, 0, HuntGold1H}, {0, ExpBuff1H, 0, HuntGold1H}, "four entries: slots 1 to 3"},
			{{ExpBuff1H, ExpBuff1H, HuntGold1H, 0}, {0, ExpBuff1H, HuntGold1H, 0}, "slot 0 is never filled"},
			{{0, ExpBuff1H}, {0, ExpBuff1H, 0, 0}, "two entries: only slot 1"},
			{{0, 999999, 6002, Dice, 3005}, {0, 0, 0, Dice}, "an id without a consumable record is empty; a fifth entry has no slot"},
			{{}, {0, 0, 0, 0}, "an empty list fills nothing"},
		};
		for (const FCase& Case : Cases)
		{
			// A fresh controller for each case, because loading leaves the slots past a short list
			// alone. With a shared one the third case would still show HuntGold1H in slot 2 from
			// the second.
			UCtrl_HotKey* Keys = NewObject<UCtrl_HotKey>(Client);
			// Init hands over the consumable list in which the stored ids are looked up, so it has
			// to come before the load.
			Keys->Init(Expendables);
			Equip.ExpendableSlot_ = Case.Stored;
			Keys->LoadHotkeyData();
			EXPECT_EQ(HotKeyIds(*Keys), Case.Slots) << Case.Why;
			EXPECT_EQ(Keys->GetHotKeyData(4), nullptr);
			EXPECT_EQ(Keys->GetHotKeyData(-1), nullptr);
		}

		// Slots past a shorter list keep what they held; a second Init empties, never doubles.
		Equip.ExpendableSlot_ = {0, ExpBuff1H, HuntGold1H, ExpBuff1H};
		HotKeys->LoadHotkeyData();
		Equip.ExpendableSlot_ = {0, HuntGold1H};
		HotKeys->LoadHotkeyData();
		// The first load gives 0, ExpBuff1H, HuntGold1H, ExpBuff1H. The second list has two
		// entries, so only slot 1 is written again and slots 2 and 3 keep their old records.
		EXPECT_EQ(HotKeyIds(*HotKeys), (TArray<int32>{0, HuntGold1H, HuntGold1H, ExpBuff1H}));
		HotKeys->Init(Expendables);
		EXPECT_EQ(HotKeys->GetSlots().Num(), UCtrl_HotKey::SlotNum);
		EXPECT_EQ(HotKeyIds(*HotKeys), (TArray<int32>{0, 0, 0, 0}));
	}

	TEST_F(ConsumableControllersTest, TheDescriptionIsFilledByItsKeysKind)
	{
		// The texts as the string table holds them (the sample's: "Raises exp for {0} hour(s).").
		const FString BuffDesc = UStringMgr::Get_ItemTable_Desc(TEXT("buff_exp")).ToString();
		const FString HuntDesc = UStringMgr::Get_ItemTable_Desc(TEXT("hunt_reward")).ToString();
		const FString Gold = UStringMgr::Get_ItemTable_Name(6002).ToString();
		// Puts the arguments in for {0}, {1} and so on. The expected texts are built from the
		// string table's own wording, so rewording a description does not break the test. A
		// placeholder without an argument stays as it is.
		auto Fill = [](FString Text, const TArray<FString>& Args) {
			for (int32 Index = 0; Index < Args.Num(); ++Index)
			{
				Text = Text.Replace(*FString::Printf(TEXT("{%d}"), Index), *Args[Index]);
			}
			return Text;
		};
		struct FCase
		{
			FString Key;
			TArray<FString> Params;
			FString Expected;
			const char* Why;
		};
		// For the hunt reward, "2" and "6002" give {0} = 2, {1} = the name of item 6002 and {2} =
		// 100, which is not among the parameters. With one parameter too few nothing is filled in,
		// not even {0}.
		const FCase Cases[] = {
			{TEXT("buff_exp"), {TEXT("30")}, Fill(BuffDesc, {TEXT("30")}), "a number parameter"},
			{TEXT("BUFF_EXP"), {TEXT("30")}, Fill(UStringMgr::Get_ItemTable_Desc(TEXT("BUFF_EXP")).ToString(), {TEXT("30")}),
				"the kind by the key ignoring case, the text by the key as it is"},
			{TEXT("buff_exp"), {TEXT("3a")}, Fill(BuffDesc, {TEXT("0")}), "a parameter with a letter reads 0"},
			{TEXT("buff_exp"), {}, BuffDesc, "no parameter: the description as it is"},
			{TEXT("hunt_reward"), {TEXT("2"), TEXT("6002")}, Fill(HuntDesc, {TEXT("2"), Gold, TEXT("100")}), "hours, the item's name and 100"},
			{TEXT("hunt_reward"), {TEXT("2")}, HuntDesc, "one parameter of the two"},
			{TEXT("treasure_chest_purchase"), {TEXT("x"), TEXT("y")},
				Fill(UStringMgr::Get_ItemTable_Desc(TEXT("treasure_chest_purchase")).ToString(), {TEXT("x"), TEXT("y")}), "two parameters as texts"},
			{TEXT("ItemDesc_DICE"), {TEXT("1")}, FString(), "a key of no known kind, though the table has it"},
			{FString(), {TEXT("1")}, FString(), "no key"},
		};
		for (const FCase& Case : Cases)
		{
			// A row made by hand, so each key and parameter list can be tried without an entry in
			// the tables.
			FItemRow Row;
			Row.ID = ExpBuff1H;
			Row.Category = EItemCategory::EXPENDABLE;
			Row.Desc_StringID = Case.Key;
			Row.Desc_Params = Case.Params;
			UData_Expendable* Data = NewObject<UData_Expendable>(Client)->SetData(&Row);
			EXPECT_EQ(Data->GetFTextExp().ToString(), Case.Expected) << Case.Why << ": " << *Data->GetFTextExp().ToString();
			// The record is dropped in the same pass as the stack row it was bound to, so it is
			// not used after that row is gone.
			Data->MarkAsGarbage();
		}
		// The sample's own rows.
		EXPECT_EQ(Expendables->GetDataExpendable_ByItemID(ExpBuff1H)->GetFTextExp().ToString(), Fill(BuffDesc, {TEXT("1")}));
		// Parameter 6002 must come out as the item's name and not as the number.
		EXPECT_NE(Expendables->GetDataExpendable_ByItemID(HuntGold1H)->GetFTextExp().ToString().Find(Gold), INDEX_NONE);
	}

	TEST_F(ConsumableControllersTest, UsingOneSpendsOnlyWithTheFlagAndWhatIsHeld)
	{
		UData_Expendable* Buff = Expendables->GetDataExpendable_ByItemID(ExpBuff1H);
		ASSERT_NE(Buff, nullptr);
		EXPECT_EQ(Buff->GetValue(), 1);
		EXPECT_EQ(Buff->GetExpendableType(), EExpendableType::BUFF_EXP_ADD);
		EXPECT_EQ(Buff->GetFTextName().ToString(), UStringMgr::Get_ItemTable_Name(ExpBuff1H).ToString());
		// A refused use must leave the count at 0, not take it below.
		EXPECT_FALSE(Buff->BeUsed(true, TEXT("expendable"))) << "nothing held";
		EXPECT_EQ(Buff->GetCount(), 0);
		Give(ExpBuff1H, 2);
		// With the flag cleared the call still answers true for a held item, but it changes
		// neither the count nor the batch.
		EXPECT_TRUE(Buff->BeUsed(false, TEXT("expendable")));
		EXPECT_EQ(Buff->GetCount(), 2) << "the flag cleared never spends";
		// Kept by reference, so the later checks see what the real use adds to the batch.
		const FBattleSyncData& Batch = Client->GetBattleSyncData();
		EXPECT_TRUE(Batch.UsedItems.IsEmpty()) << "neither a look nor a refused use is recorded";
		EXPECT_TRUE(Buff->BeUsed(true, TEXT("expendable")));
		EXPECT_EQ(Buff->GetCount(), 1);
		EXPECT_TRUE(PlayerData->GetGameData().ExpendableBuffInfo_.ActiveBuffs.Contains(EExpendableType::BUFF_EXP_ADD)) << "its buff runs";
		// The use rides the next idle sync (within a few seconds) as one already made: not as a use
		// the server is asked for, whose answer would spend it a second time.
		EXPECT_EQ(Batch.UsedItems, (TArray<FItemCount>{FItemCount(ExpBuff1H, QVUnitCount(1))}));
		EXPECT_TRUE(Batch.ItemUse.IsEmpty());
		EXPECT_LE(PlayerData->NextIdleSyncTime_, 3.0f);

		// A record without a row is a legal state, and each getter needs a neutral answer for it
		// instead of reading through the null row.
		UData_Expendable* Blank = NewObject<UData_Expendable>(Client)->SetData(nullptr);
		EXPECT_EQ(Blank->GetItemID(), 0);
		EXPECT_EQ(Blank->GetFTextName().ToString(), TEXT("Noname"));
		EXPECT_TRUE(Blank->GetFTextExp().IsEmpty());
		EXPECT_EQ(Blank->GetValue(), 0);
		EXPECT_EQ(Blank->GetExpendableType(), EExpendableType::None);
		EXPECT_FALSE(Blank->BeUsed(true, TEXT("expendable")));
		EXPECT_EQ(Blank->GetItemSprite(), nullptr);
	}

	// The second argument asks for the whole text to be a number, and a text that fails gives 0.
	// Without it the leading integer is read and the rest ignored.
	TEST(QVConvertUtil, StringToIntReadsTheLeadingIntegerAndChecksNumbers)
	{
		struct FCase
		{
			const char* Text;
			bool bCheck;
			int32 Expected;
		};
		// "1.2.3" gives 0 when checked and 1 when not. "12.5" passes the check and is cut to 12,
		// while the leading space in " 5" fails it. Values out of range stop at the int32 limits
		// and do not wrap round.
		const FCase Cases[] = {
			{"-7", true, -7}, {"+7", true, 7}, {"12.5", true, 12}, {"1.2.3", true, 0}, {"1.2.3", false, 1}, {"", true, 0}, {"", false, 0},
			{"1a", true, 0}, {"1a", false, 1}, {"a1", false, 0}, {"-", true, 0}, {" 5", true, 0}, {"99999999999", true, MAX_int32},
			{"-99999999999", false, MIN_int32}, {"2147483647", true, MAX_int32}, {"-2147483648", true, MIN_int32},
		};
		for (const FCase& Case : Cases)
		{
			EXPECT_EQ(UQVConvertUtil::StringToInt(FString(Case.Text), Case.bCheck), Case.Expected) << "'" << Case.Text << "' " << Case.bCheck;
		}
	}

	TEST(InfoView, CoinSlotsAreTheKindsZeroToThirtyTwoAndTheGettersAnswerZeroWithoutPlayerData)
	{
		UCtrl_InfoView* View = NewObject<UCtrl_InfoView>();
		// Before Init there are no slots, so a value that arrives early is dropped and not kept
		// for later.
		View->SetCoinData(EMoneyKind::GOLD, QVUnitCount(5));
		EXPECT_TRUE(View->CoinValues.IsEmpty()) << "before Init nothing is stored";
		View->Init();
		// The second Init must leave CoinSlotNum entries, not twice as many.
		View->Init();
		ASSERT_EQ(View->CoinValues.Num(), UCtrl_InfoView::CoinSlotNum);
		View->SetCoinData(EMoneyKind::GOLD, QVUnitCount(1500));
		// Won and EXPERIENCE_POINT have no coin slot. Their values must be dropped without landing
		// in another kind's slot, which is why the loop below looks at each slot.
		View->SetCoinData(EMoneyKind::Won, QVUnitCount(7));
		View->SetCoinData(EMoneyKind::EXPERIENCE_POINT, QVUnitCount(7));
		for (int32 Kind = 0; Kind < View->CoinValues.Num(); ++Kind)
		{
			EXPECT_EQ(View->CoinValues[Kind].ToInt64(), Kind == int32(EMoneyKind::GOLD) ? 1500 : 0) << Kind;
		}
		// Thirty digits are far beyond int64, so the stored value is compared as text and not
		// through ToInt64.
		const QVUnitCount Big(FBigInteger(TEXT("123456789012345678901234567890")));
		ASSERT_TRUE(Big.IsUnit());
		View->SetCoinData(EMoneyKind::AD_VIDEO30, Big);
		EXPECT_TRUE(View->CoinValues[32].IsUnit()) << "stored in its form";
		EXPECT_EQ(View->CoinValues[32].ToString(ENumberViewType::None), Big.ToString(ENumberViewType::None));

		// The zeros below are the answers without player data, so the test first makes sure that
		// none is left over from another test.
		ASSERT_EQ(UQVPlayerDataManager::Get(), nullptr);
		EXPECT_TRUE(View->GetHP().isZero());
		EXPECT_TRUE(View->GetMaxHP().isZero());
		EXPECT_EQ(View->GetMP(), 0);
		EXPECT_EQ(View->GetMaxMP(), 0);
		View->MarkAsGarbage();
	}

	using MoneyControllerTest = ConsumableControllersTest;

	TEST_F(MoneyControllerTest, TheTwoTabsListTheirKindsInOrderAndOnlyKindsWithARow)
	{
		UCtrl_Money* Money = Client->Ctrl_Money.Get();
		ASSERT_NE(Money, nullptr);
		// Reduces the records to their kinds, so a tab's content and order are checked in one
		// comparison.
		auto Kinds = [](const TArray<TObjectPtr<UData_Money>>& Records) {
			TArray<EMoneyKind> Out;
			for (const UData_Money* Data : Records)
			{
				Out.Add(Data->MoneyKind_);
			}
			return Out;
		};
		using K = EMoneyKind;
		const TArray<EMoneyKind> MoneyTab = {K::SAPPHIRE, K::GOLD, K::TOPAZ, K::ABRASIVE, K::GROWTH_STONE, K::SHINING_STONE, K::BATTLE_STONE,
			K::DRAGON_STONE, K::ACHIEVEMENT_POINT};
		const TArray<EMoneyKind> TicketTab = {K::TICKET_PVP, K::TICKET_DRAGON_RAID, K::TICKET_RAID_DUNGEON, K::TICKET_GOLD_DUNGEON, K::TICKET_DEFENSE_DUNGEON};
		EXPECT_EQ(Kinds(Money->Array_MoneyType_Datas_), MoneyTab);
		EXPECT_EQ(Kinds(Money->Array_TicketType_Datas_), TicketTab);
		TArray<EMoneyKind> All = MoneyTab;
		All.Append(TicketTab);
		EXPECT_EQ(Kinds(Money->ArrayMoneyDatas_), All) << "money kinds first";
		// Index 1 is GOLD in the expected tab above.
		const UData_Money* Gold = Money->Array_MoneyType_Datas_[1].Get();
		ASSERT_TRUE(Gold->MoneyRow_);
		EXPECT_EQ(Gold->MoneyRow_->ID, 6002);
		EXPECT_EQ(Gold->GetItemName().ToString(), UStringMgr::Get_ItemTable_Name(6002).ToString());
		// The name is looked up by the item's id, the description by the text key "6002".
		EXPECT_EQ(Gold->GetItemDesc().ToString(), UStringMgr::Get_ItemTable_Desc(TEXT("6002")).ToString());

		// A second Init makes the tabs afresh rather than adding to the whole list.
		Money->Init();
		// Still 14 records, 9 money kinds and 5 tickets; adding to the old list would give 28.
		EXPECT_EQ(Money->ArrayMoneyDatas_.Num(), All.Num());

		UData_Money* Blank = NewObject<UData_Money>(Money);
		Blank->MoneyKind_ = K::GOLD;
		Blank->SetData(nullptr);
		EXPECT_EQ(Blank->MoneyKind_, K::GOLD) << "a null row leaves the kind";
		EXPECT_TRUE(Blank->GetItemName().IsEmpty());
		EXPECT_TRUE(Blank->GetItemDesc().IsEmpty());
	}
}
