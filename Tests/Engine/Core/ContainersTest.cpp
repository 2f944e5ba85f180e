/*
 * Exercises the map, set, array and name types through their public calls, mostly on the order in
 * which elements come back. The map tests fill a map, change it, then walk it and compare the walk
 * with an expected list, so a change in slot handling shows up as a wrong order. The set and name
 * tests rest on names that differ in case being equal, with the first spelling kept.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/CoreMinimal.h"

TEST(TMapTest, IteratesInInsertionOrderAndReplacedKeyKeepsItsPlace)
{
	TMap<int32, FString> Map;
	Map.Add(3, "c");
	Map.Add(1, "a");
	Map.Add(2, "b");
	// Key 3 already sits in the first slot, so this replaces its value there and the walk stays 3,
	// 1, 2.
	Map.Add(3, "C");
	TArray<int32> Keys;
	TArray<FString> Values;
	for (const auto& Pair : Map)
	{
		Keys.Add(Pair.Key);
		Values.Add(Pair.Value);
	}
	EXPECT_EQ(Keys, (TArray<int32>{3, 1, 2}));
	EXPECT_TRUE(Values[0].Equals("C"));
}

TEST(TMapTest, RemovedSlotIsReusedByTheNextAdd)
{
	TMap<FString, int32> Map;
	Map.Add("one", 1);
	Map.Add("two", 2);
	Map.Add("three", 3);
	// Removal leaves a hole between 1 and 3. The next Add fills it, which gives 1, 4, 3 and not 1,
	// 3, 4.
	Map.Remove("two");
	Map.Add("four", 4);
	TArray<int32> Order;
	for (const auto& Pair : Map)
	{
		Order.Add(Pair.Value);
	}
	EXPECT_EQ(Order, (TArray<int32>{1, 4, 3}));
	// Keys are strings: lookup ignores case like the engine.
	ASSERT_NE(Map.Find("FOUR"), nullptr);
	EXPECT_EQ(*Map.Find("FOUR"), 4);
	EXPECT_EQ(Map.Find("two"), nullptr);
}

// Adding by text stands in for adding by a string key: the same order rules, the same lookups.
TEST(TMapTest, AddingThroughAStandInForTheKeyActsAsAddingTheKey)
{
	TMap<FString, int32> Map;
	Map.Add("first", 1);
	const auto AddByText = [&Map](std::string_view Name, int32 Value)
	{
		// The hash and the predicate must agree with the map's own hashing and equality for
		// FString keys. Otherwise "FIRST" would miss "first" and become a fourth entry.
		Map.EmplaceByStandIn(AwString::HashIgnoreCase(Name), Name,
			[Name](const FString& Key) { return AwString::EqualsIgnoreCase(Key.View(), Name); }, int32(Value));
	};
	AddByText("Second_Name_Longer_Than_Sixteen", 2);
	AddByText("FIRST", 10);
	AddByText("third", 3);
	TArray<FString> Keys;
	TArray<int32> Values;
	for (const auto& Pair : Map)
	{
		Keys.Add(Pair.Key);
		Values.Add(Pair.Value);
	}
	EXPECT_EQ(Values, (TArray<int32>{10, 2, 3}));
	// A replaced key keeps its first spelling; a new one is found like any key.
	EXPECT_EQ(Keys[0].GetStd(), "first");
	ASSERT_NE(Map.Find("second_name_longer_than_sixteen"), nullptr);
	EXPECT_EQ(*Map.Find("second_name_longer_than_sixteen"), 2);
	EXPECT_EQ(Map.Num(), 3);
}

TEST(TMapTest, ManyKeysSurviveGrowthRemovalAndIteratorRemoval)
{
	TMap<int32, int32> Map;
	for (int32 i = 0; i < 5000; ++i)
	{
		Map.Add(i * 7, i);
	}
	for (int32 i = 0; i < 5000; i += 2)
	{
		EXPECT_EQ(Map.Remove(i * 7), 1);
	}
	// Values equal i, so this drops multiples of 3 from the odd i left by the first pass. The
	// iterator must still advance correctly after RemoveCurrent.
	for (auto It = Map.CreateIterator(); It; ++It)
	{
		if (It.Value() % 3 == 0)
		{
			It.RemoveCurrent();
		}
	}
	int32 Count = 0;
	for (int32 i = 0; i < 5000; ++i)
	{
		const int32* V = Map.Find(i * 7);
		// Of 2500 odd i, 833 are multiples of 3, so 1667 entries remain.
		const bool bShould = (i % 2 == 1) && (i % 3 != 0);
		EXPECT_EQ(V != nullptr, bShould) << i;
		Count += bShould ? 1 : 0;
	}
	EXPECT_EQ(Map.Num(), Count);
	Map.KeySort([](int32 A, int32 B) { return A > B; });
	int32 Prev = MAX_int32;
	for (const auto& Pair : Map)
	{
		EXPECT_LT(Pair.Key, Prev);
		Prev = Pair.Key;
	}
}

TEST(TSetTest, AddKeepsFirstAndOrder)
{
	TSet<FName> Set;
	Set.Add(FName("Alpha"));
	bool bAlready = false;
	Set.Add(FName("ALPHA"), &bAlready);
	Set.Add(FName("Beta"));
	EXPECT_TRUE(bAlready);
	EXPECT_EQ(Set.Num(), 2);
	EXPECT_TRUE(Set.Array()[0].ToString().Equals("Alpha"));
}

TEST(TArrayTest, SortOfPointersComparesPointees)
{
	int32 Values[] = {5, 1, 3};
	TArray<int32*> Ptrs = {&Values[0], &Values[1], &Values[2]};
	// The array holds pointers, yet the predicate receives the integers they point to.
	Ptrs.Sort([](const int32& A, const int32& B) { return A < B; });
	EXPECT_EQ(*Ptrs[0], 1);
	EXPECT_EQ(*Ptrs[2], 5);
	TArray<int32> Plain = {4, 2, 2, 9};
	EXPECT_EQ(Plain.Remove(2), 2);
	// Both 2s are gone, leaving {4, 9}, so AddUnique returns the index of the 9 already there.
	EXPECT_EQ(Plain.AddUnique(9), 1);
	EXPECT_EQ(Plain.Find(7), INDEX_NONE);
}

TEST(FNameTest, IgnoresCaseAndKeepsFirstSpelling)
{
	const FName A("LoginLevel_Test");
	const FName B("loginlevel_test");
	EXPECT_EQ(A, B);
	EXPECT_TRUE(B.ToString().Equals("LoginLevel_Test"));
	EXPECT_TRUE(FName("").IsNone());
	EXPECT_TRUE(FName("none").IsNone());
	EXPECT_TRUE(FName("Abc") < FName("abd"));

	// Names around the length that folds on the stack, and one far beyond it.
	for (const size_t Length : {size_t(127), size_t(128), size_t(129), size_t(1000)})
	{
		// The names differ in their last character alone, so folding or comparing a shortened name
		// would make Other equal to Upper.
		const std::string Upper = std::string(Length - 1, 'Q') + "Z";
		const std::string Lower = std::string(Length - 1, 'q') + "z";
		const std::string Other = std::string(Length - 1, 'q') + "y";
		const FName Name(Upper.c_str());
		EXPECT_EQ(Name, FName(Lower.c_str())) << Length;
		EXPECT_NE(Name, FName(Other.c_str())) << Length;
		EXPECT_TRUE(FName(Lower.c_str()).ToString().Equals(Upper.c_str(), ESearchCase::CaseSensitive)) << Length;
	}
}
