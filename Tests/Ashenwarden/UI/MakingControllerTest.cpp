// The crafting recipes' controller and records over the sample recipes: names by result count,
// descriptions by craft kind, the rune list that drops held runes, material indexes, the lock text
// and the craft check.
#include "SampleControllersFixture.h"

#include "Ashenwarden/Table/MakingsInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Making.h"

namespace
{
	constexpr int32 DiceRecipe = 201;   // 5 dice for 100 abrasive and 10000 gold
	constexpr int32 StoneRecipe = 202;  // 10 awakening stones
	constexpr int32 SwordRecipe = 203;  // one weapon 1002 for five 1001, locked below level 60
	constexpr int32 RuneRecipe = 101;   // rune 40001

	// Recipes is a raw pointer taken from the client once the base set-up has run, so it must not
	// be read when that set-up skipped or failed.
	class MakingControllerTest : public FSampleControllersTest
	{
	protected:
		void SetUp() override
		{
			FSampleControllersTest::SetUp();
			// An ASSERT in the base SetUp leaves just that function, so its outcome is looked at
			// again here before Client is dereferenced.
			if (IsSkipped() || HasFatalFailure())
			{
				return;
			}
			Recipes = Client->CtrlMaking.Get();
			ASSERT_NE(Recipes, nullptr);
		}
		// EXPECT is used because ASSERT cannot stand in a function that returns a value. A missing
		// recipe therefore comes back as null, and the caller has to assert on the result before
		// using it.
		UData_Making* Recipe(int32 ID) const
		{
			UData_Making* Found = Recipes->FindDataMaking(ID);
			EXPECT_NE(Found, nullptr) << ID;
			return Found;
		}
		static TArray<int32> Ids(const TArray<UData_Making*>& List)
		{
			TArray<int32> Out;
			for (const UData_Making* Record : List)
			{
				Out.Add(Record->GetID());
			}
			return Out;
		}
		// Sets the held count to exactly Count: whatever is held is taken away first, then Count
		// is added. Hold(6003, 99) followed by Hold(6003, 100) ends at 100, not 199, and a Count
		// of 0 just empties the item.
		void Hold(int32 ItemID, int64 Count)
		{
			QVUnitCount Held(int64(0));
			PlayerData->Item_GetCount(Held, ItemID);
			if (Held > QVUnitCount(int64(0)))
			{
				PlayerData->Item_SubCount(ItemID, Held, TEXT("test"));
			}
			if (Count > 0)
			{
				PlayerData->Item_AddCount(ItemID, QVUnitCount(Count), TEXT("test"));
			}
		}

		UCtrl_Making* Recipes = nullptr;
	};

	TEST_F(MakingControllerTest, EveryRecipeRowHasOneRecordInTableOrderWithTheManagerAsOuter)
	{
		TArray<int32> Expected;
		for (const auto& Pair : Tables->MakingInfo_All())
		{
			Expected.Add(Pair.Key);
		}
		TArray<int32> Made;
		for (const TObjectPtr<UData_Making>& Record : Recipes->GetAll())
		{
			Made.Add(Record->GetID());
			EXPECT_EQ(Record->GetOuter(), Client);
			EXPECT_EQ(Record->GetRow(), Tables->MakingInfo_Find(Record->GetID()));
		}
		// Array equality compares position by position, so this checks the order as well as the
		// set of ids.
		EXPECT_EQ(Made, Expected);
		Client->InitUIData();
		EXPECT_EQ(Recipes->GetAll().Num(), Expected.Num()) << "a second call adds nothing";
	}

	TEST_F(MakingControllerTest, NamesAndDescriptionsFollowTheResultCountAndTheCraftKind)
	{
		struct FCase
		{
			int32 ID;
			const TCHAR* Name;
			const TCHAR* Exp1;
		};
		// A result count of 1 shows the bare name, while a larger one adds the count, as in "Dice
		// 5 pcs". The description of an item recipe is the name without the count; a rune recipe
		// shows the rune's effect instead.
		const FCase Cases[] = {
			{SwordRecipe, TEXT("Weapon 2"), TEXT("Weapon 2")},
			{StoneRecipe, TEXT("Awakening Stone 10 pcs"), TEXT("Awakening Stone")},
			{DiceRecipe, TEXT("Dice 5 pcs"), TEXT("Dice")},
			{RuneRecipe, TEXT("Attack Power % Rune 1"), TEXT("Raises attack power by a share")},
		};
		for (const FCase& Case : Cases)
		{
			const UData_Making* Record = Recipe(Case.ID);
			ASSERT_NE(Record, nullptr);
			EXPECT_EQ(Record->GetFTextName().ToString(), FString(Case.Name)) << Case.ID;
			EXPECT_EQ(Record->GetFTextExp1().ToString(), FString(Case.Exp1)) << Case.ID;
		}
	}

	TEST_F(MakingControllerTest, TheRuneListDropsHeldRunesAndTheOtherKindsListEverything)
	{
		TArray<int32> Items;
		TArray<int32> Runes;
		// The expected lists come from the table itself, split by kind, so added item or rune rows
		// need no change here.
		for (const auto& Pair : Tables->MakingInfo_All())
		{
			(Pair.Value.CraftKind == ECraftKind::Rune ? Runes : Items).Add(Pair.Key);
		}
		ASSERT_TRUE(Runes.Contains(RuneRecipe));
		Hold(3001, 7);
		EXPECT_EQ(Ids(Recipes->GetDataMakings(ECraftKind::Item)), Items) << "held results stay in the item list";
		EXPECT_EQ(Ids(Recipes->GetDataMakings(ECraftKind::Rune)), Runes);
		EXPECT_TRUE(Recipes->GetDataMakings(ECraftKind::None).IsEmpty());

		Hold(40001, 1);
		TArray<int32> WithoutHeld = Runes;
		WithoutHeld.Remove(RuneRecipe);
		EXPECT_EQ(Ids(Recipes->GetDataMakings(ECraftKind::Rune)), WithoutHeld);
		// The rune's record is removed straight from the game data, and no refresh is called
		// before the next query, so the list has to follow the count held at the time of the call.
		PlayerData->GetGameData().RuneInfos_.Remove(40001);
		EXPECT_EQ(Ids(Recipes->GetDataMakings(ECraftKind::Rune)), Runes) << "listed again once the held count is back to 0";
	}

	TEST_F(MakingControllerTest, MaterialIndexesOutOfRangeAndARecordWithoutARowGiveTheNeutralValues)
	{
		const UData_Making* Dice = Recipe(DiceRecipe);
		ASSERT_NE(Dice, nullptr);
		const int32 Last = Dice->GetNeedItemNum();
		ASSERT_EQ(Last, 2);
		EXPECT_EQ(Dice->GetNeedItemID(0), 6003);
		EXPECT_EQ(Dice->GetNeedItem_NeedCount(0), 100);
		EXPECT_EQ(Dice->GetNeedItemID(1), 6002);
		EXPECT_EQ(Dice->GetNeedItem_NeedCount(1), 10000);
		// With two materials the valid indexes are 0 and 1; -1 is below them, 2 is the first one
		// past the end and 1000 is far beyond it.
		for (int32 Index : {-1, Last, 1000})
		{
			EXPECT_EQ(Dice->GetNeedItemID(Index), 0) << Index;
			EXPECT_EQ(Dice->GetNeedItem_NeedCount(Index), 0) << Index;
		}

		const UData_Making* Blank = NewObject<UData_Making>(Client)->SetData(nullptr);
		EXPECT_EQ(Blank->GetID(), 0);
		EXPECT_EQ(Blank->GetItemID(), 0);
		EXPECT_EQ(Blank->GetMakingKind(), ECraftKind::None);
		EXPECT_EQ(Blank->GetNeedItemID(0), 0);
		EXPECT_EQ(Blank->GetFTextName().ToString(), TEXT("Noname"));
		EXPECT_TRUE(Blank->GetFTextExp1().IsEmpty());
		// A record without a row counts as unlocked but still cannot be crafted, so an open
		// condition alone must not be read as craftable.
		EXPECT_TRUE(Blank->IsCondition());
		EXPECT_TRUE(Blank->GetFTextCondition().IsEmpty());
		EXPECT_FALSE(Blank->CanCraft());
	}

	TEST_F(MakingControllerTest, ALockedRecipeSaysWhatUnlocksItAndCraftingFollowsTheHeldMaterials)
	{
		const UData_Making* Sword = Recipe(SwordRecipe);
		const UData_Making* Dice = Recipe(DiceRecipe);
		ASSERT_TRUE(Sword && Dice);
		// IsCondition is true when the unlock condition is met, so false means locked, and the
		// lock text is filled just in that case.
		EXPECT_FALSE(Sword->IsCondition());
		EXPECT_EQ(Sword->GetFTextCondition().ToString(), TEXT("Opens at level 60"));
		EXPECT_TRUE(Dice->IsCondition());
		EXPECT_TRUE(Dice->GetFTextCondition().IsEmpty());

		// The gold is already exactly enough at 10000, so the abrasive alone decides: 99 of 100
		// fails and 100 passes, which shows that holding precisely the need is sufficient.
		Hold(6003, 99);
		Hold(6002, 10000);
		EXPECT_FALSE(Dice->CanCraft()) << "one abrasive short";
		Hold(6003, 100);
		EXPECT_TRUE(Dice->CanCraft());
	}
}
