// The picture book's controllers over the sample content: the booty records (levels, texts, need
// and cost, exchange amounts, neutral answers), the equipment sets (activation, its stickiness,
// the stat sums the player data multiplies on both instances), the monster book (texts in unit
// notation, stepping without wrap-around), and the other player's record (item and skill records
// from a profile, the server's request and a garbled answer).
#include "Ashenwarden/PlayerData/PlayerDataTestFixture.h"
#include "Support/ScopedCulture.h"

#include "Ashenwarden/Manager/Ctrl_StringData.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/BootiesTable.h"
#include "Ashenwarden/Table/Collection_EquipTable.h"
#include "Ashenwarden/UI/Controller/ClientDataControllers.h"
#include "Ashenwarden/UI/Controller/Ctrl_Collection.h"
#include "Ashenwarden/UI/Controller/Ctrl_MonsterPicture.h"
#include "Ashenwarden/UI/Controller/Data_OtherPlayerInfo.h"
#include "Engine/Framework/DataTable.h"

namespace
{
	constexpr int32 AttackBooty = 60001;  // AttackPower_P, 100 a level
	constexpr int32 MagicBooty = 60002;   // MagicPower_P, 1000 a level

	// Base fixture of the picture book tests. The records are made once by InitUIData and read the
	// player data when asked, so a test changes that data through HoldBooty and OwnWeapon and then
	// questions the same records again.
	class PictureBookTest : public AwPlayerDataTest::PlayerDataTest
	{
	protected:
		void SetUp() override
		{
			AwPlayerDataTest::PlayerDataTest::SetUp();
			FPaths::SetProjectContentDir(FString(AwTest::GameContentDir().string()));
			if (!UseSampleTables())
			{
				// Leaves SetUp before the controllers are fetched, so Collection and Monsters stay
				// null; the test body does not run in that case.
				GTEST_SKIP();
			}
			// The unit words of the sample's format strings.
			Client->CtrlStringData->SetNumberUnit();
			// The services are installed before InitUIData builds the controllers, and the two
			// pointers below can be fetched only after it.
			UI.emplace(FClientDataControllers::Get());
			Client->InitUIData();
			Collection = Client->CtrlCollection.Get();
			Monsters = Client->CtrlMonsterPicture.Get();
			// A fatal failure in SetUp keeps the test body from running, so the tests use both
			// pointers without checking them.
			ASSERT_TRUE(Collection && Monsters);
		}
		void TearDown() override
		{
			UI.reset();
			AwPlayerDataTest::PlayerDataTest::TearDown();
			FPaths::ResetRoots();
		}

		// Finds a record by id with a walk over the list. An unknown id fails the test without
		// stopping it and gives null, so callers assert on the result before using it.
		UData_Collection_Booty* Booty(int32 ID) const
		{
			for (UData_Collection_Booty* Record : Collection->GetDataCollection_Booty())
			{
				if (Record->GetID() == ID)
				{
					return Record;
				}
			}
			ADD_FAILURE() << "no booty " << ID;
			return nullptr;
		}
		// The same search within one category; a set filed under another category counts as not
		// found.
		UData_Collection_Equip* Set(ECollection_EquipMainCategory Category, int32 ID) const
		{
			for (UData_Collection_Equip* Record : Collection->GetDataCollection_EquipList(Category))
			{
				if (Record->GetID() == ID)
				{
					return Record;
				}
			}
			ADD_FAILURE() << "no set " << ID;
			return nullptr;
		}
		// Changes the player's entry in place, so records made earlier show the new level and
		// count at once. ID has to be a booty the player data has an entry for, since the pointer
		// is used as it comes.
		void HoldBooty(int32 ID, int32 Level, int64 Count)
		{
			FBootyInfo* Info = PlayerData->GetGameData().GetBootyInfo(ID);
			Info->Level = Level;
			Info->Count = FBigInteger(Count);
		}
		// Adds a weapon with one copy at level 1. Calling it again for the same ID replaces the
		// entry, which is how a test raises the awaken level of a weapon already owned.
		void OwnWeapon(int32 ID, int32 AwakenLevel = 0)
		{
			FWeaponInfo Info;
			Info.ID = ID;
			Info.Count = 1;
			Info.Level = 1;
			Info.AwakenLevel = AwakenLevel;
			PlayerData->GetGameData().WeaponInfos_.Add(ID, Info);
		}

		std::optional<TScopedQVServices<IQVClientDataUI>> UI;
		// Borrowed from Client, which holds the controllers; the fixture does not keep them alive
		// itself.
		UCtrl_Collection* Collection = nullptr;
		UCtrl_MonsterPicture* Monsters = nullptr;
	};
}

TEST_F(PictureBookTest, TheSetUpMakesOneRecordPerRowInTableOrder)
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	// Both lists are filled in iteration order and compared as arrays, so a record out of place
	// fails as much as a missing one.
	TArray<int32> Expected, Got;
	for (const auto& Pair : Tables->BootyInfo_All())
	{
		Expected.Add(Pair.Key);
	}
	for (const UData_Collection_Booty* Record : Collection->GetDataCollection_Booty())
	{
		Got.Add(Record->GetID());
		// Booty records belong to Client and not to the collection controller that lists them.
		EXPECT_EQ(Record->GetOuter(), Client);
	}
	EXPECT_EQ(Got, Expected);

	struct FCase
	{
		ECollection_EquipMainCategory Category;
		TArray<int32> Ids;
	};
	// The ids run across the categories, so set 7 follows 2 and set 8 follows 6. None and Max are
	// the enum's values that name no category.
	const FCase Cases[] = {
		{ECollection_EquipMainCategory::EquipSet, {1, 2, 7}},
		{ECollection_EquipMainCategory::ClassSet, {3, 4}},
		{ECollection_EquipMainCategory::SoulSet, {5, 6, 8}},
		{ECollection_EquipMainCategory::None, {}},
		{ECollection_EquipMainCategory::Max, {}},
	};
	for (const FCase& Case : Cases)
	{
		TArray<int32> Ids;
		for (const UData_Collection_Equip* Record : Collection->GetDataCollection_EquipList(Case.Category))
		{
			Ids.Add(Record->GetID());
		}
		EXPECT_EQ(Ids, Case.Ids) << *EnumToString(Case.Category);
	}
	// A category outside the three adds nothing and its list stays empty.
	Collection->AddCollection_Equip(ECollection_EquipMainCategory::None, NewObject<UData_Collection_Equip>(Collection));
	EXPECT_TRUE(Collection->GetDataCollection_EquipList(ECollection_EquipMainCategory::None).IsEmpty());

	// The monsters are reachable through the controller and through Client's own list, and both
	// have to hold the ten of the sample. The first and last names pin the order.
	ASSERT_EQ(Monsters->ArrayMonster.Num(), 10);
	EXPECT_EQ(Client->MonsterPicture.Num(), 10);
	EXPECT_EQ(Monsters->ArrayMonster[0]->GetFTextName().ToString(), TEXT("Slime"));
	EXPECT_EQ(Monsters->ArrayMonster[9]->GetFTextName().ToString(), TEXT("Scorpion"));
}

TEST_F(PictureBookTest, BootyLevelAndEffectTextsFollowTheLevel)
{
	struct FCase
	{
		int32 ID;
		int32 Level;
		const char* LevelText;
		const char* Effect;
		const char* Preview;
	};
	// The levels sit at the edges: nothing registered, the middle, one below the top, and the top.
	// The effect grows by 2 percent a level, so level 7 gives 14 and level 50 gives 100. The
	// preview shows one level more, 8 with 16 percent, except at 50, where it stays at the top
	// level.
	const FCase Cases[] = {
		{AttackBooty, 0, "Unregistered", "Level 0: attack +0%", "Registration 1: attack +2%"},
		{AttackBooty, 7, "Registrations: 7", "Level 7: attack +14%", "Registration 8: attack +16%"},
		{AttackBooty, 49, "Registrations: 49", "Level 49: attack +98%", "Registration 50: attack +100%"},
		{AttackBooty, 50, "Fully registered", "Level 50: attack +100%", "Top level 50: attack +100%"},
		{MagicBooty, 0, "Unregistered", "Level 0: magic +0%", "Registration 1: magic +2%"},
		{MagicBooty, 50, "Fully registered", "Level 50: magic +100%", "Top level 50: magic +100%"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << Case.ID << " level " << Case.Level);
		// The held count is 0 in each case, so the texts here cannot come from it.
		HoldBooty(Case.ID, Case.Level, 0);
		UData_Collection_Booty* Record = Booty(Case.ID);
		ASSERT_NE(Record, nullptr);
		EXPECT_EQ(Record->GetLevel(), Case.Level);
		EXPECT_EQ(Record->GetMaxLevel(), 50);
		EXPECT_EQ(Record->GetFTextLevel().ToString(), Case.LevelText);
		EXPECT_EQ(Record->GetFTextEffect(false).ToString(), Case.Effect);
		EXPECT_EQ(Record->GetFTextEffect(true).ToString(), Case.Preview);
	}
	// A row whose stat is neither attack nor magic has no effect, for both flags.
	FBootyInfoRow NoStat = *UTableManager::_Instance->BootyInfo_Find(AttackBooty);
	// A copy of the row is changed, so the shared table stays as loaded. The copy lives to the end
	// of the test, as long as the record made from it.
	NoStat.Stat = EBootyStat::None;
	UData_Collection_Booty* Plain = NewObject<UData_Collection_Booty>(Collection)->SetData(&NoStat);
	EXPECT_EQ(Plain->GetFTextEffect(false).ToString(), TEXT("No effect"));
	EXPECT_EQ(Plain->GetFTextEffect(true).ToString(), TEXT("No effect"));
}

TEST_F(PictureBookTest, BootyCountsCostsAndExchangeFollowTheHeldAmount)
{
	// NeedCost is what is still missing for the next level. ChangeAtMax is the amount to exchange
	// when asked with true, which counts the booty just at its top level; asked with false, the
	// whole held amount counts.
	struct FCase
	{
		int32 Level;
		int64 Held;
		int64 NeedCost;
		int64 ChangeAtMax;
		const char* CountText;
	};
	// Each level needs 100. Holding 30 leaves 100 - 30 = 70 to get; holding 100 leaves exactly 0,
	// and 120 leaves 0 as well, not -20. The last row is at level 50, so its 1234 pieces can be
	// exchanged.
	const FCase Cases[] = {
		{0, 30, 70, 0, "Held:30"},
		{3, 120, 0, 0, "Held:120"},
		{3, 100, 0, 0, "Held:100"},
		{0, 0, 100, 0, "Held:0"},
		{50, 1234, 0, 1234, "Held:1234"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << "level " << Case.Level << " held " << Case.Held);
		HoldBooty(AttackBooty, Case.Level, Case.Held);
		UData_Collection_Booty* Record = Booty(AttackBooty);
		ASSERT_NE(Record, nullptr);
		EXPECT_EQ(Record->GetNeedCount().ToInt64(), 100);
		EXPECT_EQ(Record->GetCurrCount().ToInt64(), Case.Held);
		EXPECT_EQ(Record->GetNeedCost().ToInt64(), Case.NeedCost);
		EXPECT_EQ(Record->GetChangeMoney(true).ToInt64(), Case.ChangeAtMax);
		EXPECT_EQ(Record->GetChangeMoney(false).ToInt64(), Case.Held);
		EXPECT_EQ(Record->GetFTextCount().ToString(), Case.CountText);
	}
	// The last case left the attack booty at 1234, so the total is 1234 + 5000 = 6234. It takes in
	// the magic booty although that is at level 2, so the total does not ask for the top level.
	// This line therefore has to follow the loop.
	HoldBooty(MagicBooty, 2, 5000);
	EXPECT_EQ(Collection->GetAllBootyCount().ToInt64(), 1234 + 5000);
	EXPECT_EQ(Collection->GetBootyChangeMoney(), Collection->GetAllBootyCount());
}

TEST_F(PictureBookTest, ARecordWithoutARowAnswersNeutralValues)
{
	UData_Collection_Booty* Booty = NewObject<UData_Collection_Booty>(Collection);
	EXPECT_EQ(Booty->GetID(), 0);
	EXPECT_EQ(Booty->GetMaxLevel(), 0);
	EXPECT_EQ(Booty->GetLevel(), 0);
	EXPECT_EQ(Booty->GetFTextName().ToString(), TEXT("None"));
	EXPECT_EQ(Booty->GetFStringName(), TEXT("Noname"));
	// Without a row both the level and the top level are 0, so the level counts as having reached
	// the top.
	EXPECT_EQ(Booty->GetFTextLevel().ToString(), TEXT("Fully registered"));
	EXPECT_EQ(Booty->GetFTextEffect(true).ToString(), TEXT(""));
	EXPECT_EQ(Booty->GetFTextCount().ToString(), TEXT("Held:0"));
	EXPECT_TRUE(Booty->GetNeedCost().isZero());
	EXPECT_TRUE(Booty->GetChangeMoney(true).isZero());
	EXPECT_FALSE(Booty->CanLevelup(true));

	UData_Collection_Equip* Set = NewObject<UData_Collection_Equip>(Collection);
	EXPECT_EQ(Set->GetID(), 0);
	EXPECT_EQ(Set->GetFTextName().ToString(), TEXT("None"));
	Set->CollectionActivate = true;
	// UpdateState has no member list to judge by here, so it must leave the flag set by hand
	// alone.
	Set->UpdateState();
	EXPECT_TRUE(Set->CollectionActivate) << "without a row the flag keeps its value";

	UData_Monster* Monster = NewObject<UData_Monster>(Monsters);
	// The fallbacks differ by field: numbers read "0", the booty "None", the soul stone and the
	// equipment "X". A row with an empty name gives an empty text instead, as a later test shows.
	const TPair<FText, const char*> Texts[] = {
		{Monster->GetFTextName(), "Noname"}, {Monster->GetFTextAttack(), "0"}, {Monster->GetFTextHP(), "0"}, {Monster->GetFTextExp(), "0"},
		{Monster->GetFTextGold(), "0"}, {Monster->GetFTextBooty(), "None"}, {Monster->GetFTextAbrasive(), "0"},
		{Monster->GetFTextSoulStone(), "X"}, {Monster->GetFTextEquip1(), "X"}, {Monster->GetFTextEquip2(), "X"},
	};
	for (const auto& Text : Texts)
	{
		EXPECT_EQ(Text.Key.ToString(), Text.Value);
	}
}

TEST_F(PictureBookTest, ASetActivatesWhenEveryMemberIsOwnedAndStaysActive)
{
	UData_Collection_Equip* Swords = Set(ECollection_EquipMainCategory::EquipSet, 7);     // 1001, 1002; AttackPower_P 100
	UData_Collection_Equip* Awakened = Set(ECollection_EquipMainCategory::EquipSet, 2);   // 1004-1006 at awaken 1
	UData_Collection_Equip* Empty = Set(ECollection_EquipMainCategory::SoulSet, 8);
	ASSERT_TRUE(Swords && Awakened && Empty);
	// No member is missing from an empty list, so the set counts as complete while the player owns
	// nothing of it.
	EXPECT_TRUE(Empty->IsCollectionActivate()) << "a set without members";

	// One of the two swords.
	OwnWeapon(1001);
	EXPECT_FALSE(Swords->IsCollectionActivate());
	// The stat sum and the percent answer differ in kind: the sum starts at 0, the percent is a
	// factor that starts at 1, so that multiplying by it changes nothing.
	EXPECT_EQ(PlayerData->Collection_Equip_GetStat(ECollection_EquipMainCategory::EquipSet, ECollectionEquip_Stat::AttackPower_P), 0.0f);
	EXPECT_EQ(PlayerData->Collection_Equip_GetStat_Percent(ECollectionEquip_Stat::AttackPower_P), QVUnitInt::FromInt64(1));

	OwnWeapon(1002);
	EXPECT_TRUE(Swords->IsCollectionActivate());
	// The completed set adds its 100 to the sum, and the factor becomes 1 + 100 / 100 = 2. A stat
	// the set does not carry stays at 0.
	EXPECT_EQ(PlayerData->Collection_Equip_GetStat(ECollection_EquipMainCategory::EquipSet, ECollectionEquip_Stat::AttackPower_P), 100.0f);
	EXPECT_EQ(PlayerData->Collection_Equip_GetStat(ECollection_EquipMainCategory::EquipSet, ECollectionEquip_Stat::HP_P), 0.0f);
	EXPECT_EQ(PlayerData->Collection_Equip_GetStat_Percent(ECollectionEquip_Stat::AttackPower_P), QVUnitInt::FromInt64(2));
	// The offline server's instance reads the client's picture book too.
	UQVPlayerDataManager* ServerData = NewObject<UQVPlayerDataManager>();
	ServerData->Init(true);
	// This instance was given no weapons of its own, so the factor of 2 can come only from the
	// sets activated for the client.
	EXPECT_EQ(ServerData->Collection_Equip_GetStat_Percent(ECollectionEquip_Stat::AttackPower_P), QVUnitInt::FromInt64(2));
	ServerData->MarkAsGarbage();

	// Sticky while only asked; recomputed by UpdateState.
	PlayerData->GetGameData().WeaponInfos_.Remove(1002);
	// An active set is not judged again when asked, so losing a sword goes unnoticed until
	// UpdateState runs.
	EXPECT_TRUE(Swords->IsCollectionActivate());
	Swords->UpdateState();
	EXPECT_FALSE(Swords->IsCollectionActivate());

	// Members below the awaken level, then at it.
	for (const int32 ID : {1004, 1005, 1006})
	{
		OwnWeapon(ID, 0);
	}
	// All three weapons are owned, so what keeps the set inactive is their awaken level, 0 where
	// the set wants 1.
	EXPECT_FALSE(Awakened->IsCollectionActivate());
	for (const int32 ID : {1004, 1005, 1006})
	{
		OwnWeapon(ID, 1);
	}
	// A set that is not yet active is judged anew on asking, so no UpdateState is needed for it to
	// turn active.
	EXPECT_TRUE(Awakened->IsCollectionActivate());

	// A member the item table does not know never activates its set.
	FCollection_EquipInfoRow Unknown = *Swords->EquipRow_;
	Unknown.CollectionList = {1001, 1999};
	// Both members are now owned, since 1001 was kept from above. The set can stay inactive only
	// because 1999 is not in the item table.
	OwnWeapon(1999);
	UData_Collection_Equip* Broken = NewObject<UData_Collection_Equip>(Collection)->SetData(&Unknown);
	EXPECT_FALSE(Broken->IsCollectionActivate());
}

TEST_F(PictureBookTest, MonsterTextsComeFromTheRowWithHealthAndGoldInUnitNotation)
{
	// Index is the place in the monster book, not an id. HP and gold are compared as numbers, and
	// the HP also as the text shown.
	struct FCase
	{
		int32 Index;
		int64 HP;
		const char* HPText;
		int64 Gold;
		const char* Abrasive;
		const char* SoulStones;
		const char* Booty;
		const char* Equip1;
	};
	// 만 stands for 10^4. 12000 is 1 * 10^4 + 2000 and reads "1만2000 ", with the space of the ones
	// place; 120000 is 12 * 10^4 with no rest, so neither the digits nor the space follow.
	const FCase Cases[] = {
		// The unit notation writes the word of the ones place, a space, after a number below 10^4.
		{0, 100, "100 ", 30, "1 ~ 2", "X", "Slime Jelly", "Short Sword"},
		{2, 300, "300 ", 90, "1 ~ 2", "X", "Wolf Fang", "Short Sword"},
		{8, 12000, "1만2000 ", 5000, "1 ~ 2", "3", "Crab Shell", "Long Sword"},
		{9, 120000, "12만", 30000, "5 ~ 10", "3", "Scorpion Tail", "Long Sword"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Index);
		const UData_Monster* Monster = Monsters->ArrayMonster[Case.Index].Get();
		EXPECT_EQ(Monster->HP_.GetInt64(), Case.HP);
		EXPECT_EQ(Monster->GetFTextHP().ToString(), Case.HPText);
		EXPECT_EQ(Monster->Gold_.GetInt64(), Case.Gold);
		EXPECT_EQ(Monster->GetFTextAbrasive().ToString(), Case.Abrasive);
		EXPECT_EQ(Monster->GetFTextSoulStone().ToString(), Case.SoulStones);
		EXPECT_EQ(Monster->GetFTextBooty().ToString(), Case.Booty);
		EXPECT_EQ(Monster->GetFTextEquip1().ToString(), Case.Equip1);
	}
	// A negative attack keeps its sign; a text without digits reads as 0.
	FMonsterInfoDTRow Odd = *Monsters->ArrayMonster[0]->MonsterRow_;
	// Changes a copy of the first monster's row, so the record in the book keeps its values for
	// the other checks.
	Odd.nAttack = -5;
	Odd.sHP = TEXT("none");
	Odd.szBooty.Empty();
	Odd.szE1.Empty();
	UData_Monster* Record = NewObject<UData_Monster>(Monsters)->SetData(&Odd);
	EXPECT_EQ(Record->GetFTextAttack().ToString(), TEXT("-5"));
	// This text comes from "none", which holds no digit to read; it is not the answer of a record
	// without a row.
	EXPECT_EQ(Record->GetFTextHP().ToString(), TEXT("0"));
	// A row without a booty or an equipment name gives empty texts, not the fallbacks of a missing row.
	EXPECT_EQ(Record->GetFTextBooty().ToString(), TEXT(""));
	EXPECT_EQ(Record->GetFTextEquip1().ToString(), TEXT(""));
	// A null row keeps the values read before.
	Record->SetData(nullptr);
	// The health was read into the record when the row was set, so it can still be shown after the
	// row is gone.
	EXPECT_EQ(Record->GetFTextHP().ToString(), TEXT("0"));
}

TEST_F(PictureBookTest, AMonsterShowsItsNameAndDropsInThePlayersLanguage)
{
	const UData_Monster* Slime = Monsters->ArrayMonster[0].Get();
	const UData_Monster* Wolf = Monsters->ArrayMonster[2].Get();
	// A row whose key has no character name, and one whose entry names another monster.
	FMonsterInfoDTRow Unnamed = *Slime->MonsterRow_;
	// No character name has this key, so the name written in the row is shown, in each language.
	Unnamed.szMonsterName = TEXT("nosuchmonster");
	Unnamed.szNameKor = TEXT("Marsh Lurker");
	FMonsterInfoDTRow Renamed = *Slime->MonsterRow_;
	// The key still finds the slime's entry, but the row now names another monster, and then the
	// row's own name is shown instead of the entry's.
	Renamed.szNameKor = TEXT("Blue Slime");
	const UData_Monster* Own = NewObject<UData_Monster>(Monsters)->SetData(&Unnamed);
	const UData_Monster* Other = NewObject<UData_Monster>(Monsters)->SetData(&Renamed);
	struct FCase
	{
		const UData_Monster* Monster;
		const char* English;
		const char* Korean;
	};
	const FCase Cases[] = {
		{Slime, "Slime", "\xEC\x8A\xAC\xEB\x9D\xBC\xEC\x9E\x84"},  // 슬라임
		{Wolf, "Forest Wolf", "\xEC\x88\xB2 \xEB\x8A\x91\xEB\x8C\x80"},  // 숲 늑대
		{Own, "Marsh Lurker", "Marsh Lurker"},
		{Other, "Blue Slime", "Blue Slime"},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.English);
		// The text is taken once before the language changes and read again after it, so it has to
		// follow the language when it is turned into a string, not when it is made.
		const FText Name = Case.Monster->GetFTextName();
		EXPECT_EQ(Name.ToString(), FString(Case.English));
		// Lasts for one turn of the loop, so each case starts in the first language again.
		const AwTest::FScopedCulture Korean(TEXT("ko"));
		ASSERT_TRUE(Korean.IsSet());
		EXPECT_EQ(Name.ToString(), FString(Case.Korean));
		EXPECT_EQ(Case.Monster->GetFTextName().ToString(), FString(Case.Korean));
	}
	// The drops of the slime; a drop no item name holds shows as the row writes it.
	Renamed.szBooty = TEXT("Marsh Reed");
	// The texts are made before the switch to Korean below and have to follow it. Other was built
	// from Renamed before its booty changed and still shows the new name, so a monster record
	// reads its row through a pointer, and the row has to outlive the record.
	const TPair<FText, const char*> Drops[] = {
		{Slime->GetFTextBooty(), "\xEC\x8A\xAC\xEB\x9D\xBC\xEC\x9E\x84 \xEC\xA0\xA4\xEB\xA6\xAC"},  // 슬라임 젤리
		{Slime->GetFTextEquip1(), "\xEB\x8B\xA8\xEA\xB2\x80"},  // 단검
		{Slime->GetFTextEquip2(), "\xEC\xB2\x9C \xEB\xA1\x9C\xEB\xB8\x8C"},  // 천 로브
		{Other->GetFTextBooty(), "Marsh Reed"},
	};
	const AwTest::FScopedCulture Korean(TEXT("ko"));
	ASSERT_TRUE(Korean.IsSet());
	for (const auto& Drop : Drops)
	{
		EXPECT_EQ(Drop.Key.ToString(), FString(Drop.Value));
	}
}

TEST_F(PictureBookTest, TheMonsterBookStepsWithoutWrappingAround)
{
	// A reference to the controller's own list, so it also sees the record added at the end of
	// this test.
	const TArray<TObjectPtr<UData_Monster>>& All = Monsters->ArrayMonster;
	UData_Monster* A = All[0].Get();
	UData_Monster* B = All[1].Get();
	UData_Monster* Last = All.Last().Get();
	UData_Monster* Stranger = NewObject<UData_Monster>(Monsters);
	struct FCase
	{
		const UData_Monster* Record;
		const UData_Monster* Next;
		const UData_Monster* Before;
	};
	// At both ends the step gives null. A record that is not in the book, and null itself, have no
	// neighbour on either side.
	const FCase Cases[] = {
		{A, B, nullptr},
		{B, All[2].Get(), A},
		{Last, nullptr, All[All.Num() - 2].Get()},
		{Stranger, nullptr, nullptr},
		{nullptr, nullptr, nullptr},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Monsters->GetNextMonster(Case.Record), Case.Next);
		EXPECT_EQ(Monsters->GetBefoMonster(Case.Record), Case.Before);
	}
	// A record that stands twice: its first place counts.
	Monsters->AddMonster(B);
	EXPECT_EQ(Monsters->GetNextMonster(B), All[2].Get());
	EXPECT_EQ(Monsters->GetBefoMonster(B), A);
}

TEST_F(PictureBookTest, TheOtherPlayersSkillAndItemRecordsFollowTheLastProfile)
{
	auto Skill = [](int32 ID, int32 Level) {
		FSkillInfo Info;
		Info.ID = ID;
		Info.Level = Level;
		Info.AwakenLevel = 1;
		return Info;
	};
	// The first profile puts a known and an unknown skill, two items with one id and a negative
	// count side by side. The second one then shows what is left of it.
	FOtherPlayerInfo First;
	First.NickName = TEXT("Rival");
	First.SkillInfos.Add(11, Skill(11, 1));
	First.SkillInfos.Add(1001, Skill(1001, 3));
	First.SkillInfos.Add(999999, Skill(999999, 1));
	FWeaponInfo Sword;
	Sword.ID = 1001;
	Sword.Level = 4;
	First.WeaponInfos.Add(1001, Sword);
	FRuneInfo Rune;
	// Weapons and runes share one item list keyed by id. The rune is filed after the weapon, so
	// its level 9 replaces the weapon's 4. The skill 1001 is not affected, because skills have a
	// list of their own.
	Rune.ID = 1001;
	Rune.Level = 9;
	First.RuneInfos.Add(1001, Rune);
	FBootyInfo Booty;
	Booty.Level = 2;
	Booty.Count = FBigInteger(-40);
	First.BootyInfos.Add(AttackBooty, Booty);
	Client->SetOtherPlayerInfo_Data(First);
	UData_OtherPlayerInfo* Record = Client->Cache_OtherPlayerInfo.Get();
	ASSERT_NE(Record, nullptr);
	ASSERT_NE(Record->GetSkillData(1001, false), nullptr);
	EXPECT_EQ(Record->GetSkillData(1001, false)->SkillInfo.Level, 3);
	EXPECT_EQ(Record->GetSkillData(999999, false), nullptr) << "a skill the skill table does not know";
	ASSERT_NE(Record->GetItemData(1001, false), nullptr);
	EXPECT_EQ(Record->GetItemData(1001, false)->Level_, 9) << "the later entry of an id is kept";
	ASSERT_NE(Record->GetItemData(AttackBooty, false), nullptr);
	EXPECT_EQ(Record->GetItemData(AttackBooty, false)->Count_, 0) << "a negative count from the server reads as 0";
	EXPECT_EQ(Record->GetItemData(AttackBooty, false)->AwakenLevel_, 0);
	// With true, an unknown id gives a blank record in place of null. Each call makes a new one,
	// so what a screen writes into one does not show in another.
	UData_BSkill_View* BlankA = Record->GetSkillData(424242, true);
	UData_BSkill_View* BlankB = Record->GetSkillData(424242, true);
	ASSERT_TRUE(BlankA && BlankB);
	EXPECT_NE(BlankA, BlankB);
	// The two are 11 and 1001; the unknown skill 999999 was dropped when the profile was read.
	EXPECT_EQ(Record->Data_SkillList.Num(), 2) << "blank records are not kept";

	FOtherPlayerInfo Second;
	Second.NickName = TEXT("Next");
	Second.SkillInfos.Add(11, Skill(11, 5));
	Client->SetOtherPlayerInfo_Data(Second);
	// The cached record is filled again and not replaced, so a pointer held from the first profile
	// now shows the second player.
	EXPECT_EQ(Client->Cache_OtherPlayerInfo.Get(), Record);
	// The lists are emptied before they are filled: a skill that only the first profile had must
	// not stay behind.
	EXPECT_EQ(Record->GetSkillData(1001, false), nullptr);
	ASSERT_NE(Record->GetSkillData(11, false), nullptr);
	EXPECT_EQ(Record->GetSkillData(11, false)->SkillInfo.Level, 5);
}

TEST_F(PictureBookTest, TheServersOtherPlayerAnswerIsAskedByNameAndAGarbledOneStillShows)
{
	UQVHoldingProxy* Holding = UseHoldingProxy();
	Server->send_GetOtherPlayerInfo(TEXT("7RankUser-PW"), ERankContent::PVP_Weekly);
	// One request is open at this point, and the proxy holds it until the test answers it below.
	ASSERT_EQ(Holding->Sent.Num(), 1);
	EXPECT_EQ(Holding->Sent[0], 5030);
	TSharedPtr<FJsonObject> Body;
	// Both the parse result and the object are checked, since the fields are read through Body
	// right after.
	ASSERT_TRUE(FJsonSerializer::DeserializeObject(Holding->SentJson[0], Body) && Body);
	EXPECT_EQ(Body->GetStringField(TEXT("target_player_nick")), TEXT("7RankUser-PW"));
	EXPECT_EQ(int32(Body->GetNumberField(TEXT("type"))), 5);

	// Unknown ids, a broken entry, negative numbers and missing fields.
	ASSERT_TRUE(Holding->Answer(TEXT(R"({"errors": 0, "Level": -3, "Weapon": "1001:-2:0:-7,1999:1:0:1,abc",
		"SkillList": "11:1:1:0,888888:1:1:0", "BootyInfo": "60001:5:-9", "Soul1": "2101:1:0:1"})")));
	const UData_OtherPlayerInfo* Record = Client->Cache_OtherPlayerInfo.Get();
	ASSERT_NE(Record, nullptr);
	// The answer carries no name, so the record takes it from the request that was sent.
	EXPECT_EQ(Record->GetOtherPlayerInfo().NickName, TEXT("7RankUser-PW"));
	// The entry "abc" is passed over without spoiling the rest of the list, so 1001 is still read,
	// with its negative numbers set to 0.
	const UData_Item* Weapon = Record->Data_ItemList.FindRef(1001).Get();
	ASSERT_NE(Weapon, nullptr);
	EXPECT_EQ(Weapon->Count_, 0);
	EXPECT_EQ(Weapon->Level_, 0);
	// Parsed without trouble but unknown to the item table, so no record is made for it; the
	// unknown skill 888888 is left out in the same way.
	EXPECT_FALSE(Record->Data_ItemList.Contains(1999));
	// This one arrives in the field Soul1 and ends up in the same item list as the weapons and
	// booties.
	EXPECT_TRUE(Record->Data_ItemList.Contains(2101));
	EXPECT_EQ(Record->Data_ItemList.FindRef(AttackBooty)->Count_, 0);
	EXPECT_TRUE(Record->Data_SkillList.Contains(11));
	EXPECT_FALSE(Record->Data_SkillList.Contains(888888));
}
