// The creation ids of the characters out of their pools.
#include <gtest/gtest.h>

#include "Ashenwarden/Character/QVCharacterUID.h"

namespace
{
	class QVCharacterUIDTest : public ::testing::Test
	{
	protected:
		void SetUp() override { Reset(); }
		void TearDown() override { Reset(); }
		static void Reset()
		{
			FQVCharacterUID::Global_UID_ = 0;
			FQVCharacterUID::Creative_UID_List.Empty();
		}
	};
}

TEST_F(QVCharacterUIDTest, NewIdsSkipThoseInUseAndWrapToOne)
{
	EXPECT_EQ(FQVCharacterUID::NewUID(), 1);
	EXPECT_EQ(FQVCharacterUID::NewUID(), 2);
	// Ids still in use are passed over, searching from the list's start each time.
	FQVCharacterUID::Creative_UID_List.Append({4, 3});
	EXPECT_EQ(FQVCharacterUID::NewUID(), 5);
	EXPECT_EQ(FQVCharacterUID::Creative_UID_List, (TArray<int32>{1, 2, 4, 3, 5}));

	FQVCharacterUID::Global_UID_ = 2147483646;
	FQVCharacterUID::Creative_UID_List.Add(2147483647);
	EXPECT_EQ(FQVCharacterUID::NewUID(), 6);
	EXPECT_EQ(FQVCharacterUID::Global_UID_, 6);

	// Giving an id back removes every occurrence and keeps the others' order.
	FQVCharacterUID::Creative_UID_List.Add(4);
	FQVCharacterUID::ReleaseUID(4);
	EXPECT_EQ(FQVCharacterUID::Creative_UID_List, (TArray<int32>{1, 2, 3, 5, 2147483647, 6}));
	FQVCharacterUID::ReleaseUID(99);
	EXPECT_EQ(FQVCharacterUID::Creative_UID_List.Num(), 6);
}
