// The plain item record over the sample item table: an owned entry (a soul's own grade and kind),
// plain values, and ids the table lacks, which leave the record reset.
#include "Ashenwarden/PlayerData/PlayerDataTestFixture.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Data_Item.h"

namespace
{
	// Sets up the sample tables and one fresh record per test; a fatal failure in SetUp keeps
	// googletest from running the body, so the tests use both pointers unchecked.
	class ItemRecordTest : public AwPlayerDataTest::PlayerDataTest
	{
	protected:
		void SetUp() override
		{
			PlayerDataTest::SetUp();
			Tables = UseSampleTables();
			ASSERT_NE(Tables, nullptr);
			Record = NewObject<UData_Item>(Client);
		}
		// Expected grades come from the table, not from typed numbers. A missing row records a
		// failure and gives -1; ASSERT can't be used here because the method returns a value.
		int32 RowGrade(int32 ItemID) const
		{
			const FItemRow* Row = Tables->ItemTable_Find(ItemID);
			EXPECT_NE(Row, nullptr) << ItemID;
			return Row ? Row->Grade : -1;
		}
		void ExpectReset() const
		{
			EXPECT_EQ(Record->ItemID_, 0);
			EXPECT_EQ(Record->Count_, 0);
			EXPECT_EQ(Record->Level_, 0);
			EXPECT_EQ(Record->AwakenLevel_, 0);
			EXPECT_EQ(Record->Category_, EItemCategory::All);
			EXPECT_EQ(Record->Grade_, 0);
			EXPECT_EQ(Record->Kind_, 0);
		}

		UTableManager* Tables = nullptr;
		UData_Item* Record = nullptr;
	};

	TEST_F(ItemRecordTest, ASoulEntryGivesItsOwnGradeAndKindThePlainFormTheRows)
	{
		FSoulInfo Soul;
		Soul.ID = 2103;
		Soul.Level = 4;
		Soul.Count = 2;
		Soul.Kind = 3;
		// Three above the row's grade, so a record filled from the row could not pass.
		Soul.Grade = RowGrade(2103) + 3;
		ASSERT_TRUE(Record->SetItemData(&Soul));
		EXPECT_EQ(Record->Category_, EItemCategory::SOUL);
		EXPECT_EQ(Record->Grade_, Soul.Grade);
		EXPECT_EQ(Record->Kind_, 3);
		EXPECT_EQ(Record->Level_, 4);
		EXPECT_EQ(Record->Count_, 2);

		// The same record is filled again: the soul's grade and its kind 3 must both give way.
		ASSERT_TRUE(Record->SetItemData(2103, 2, 4, 0));
		EXPECT_EQ(Record->Grade_, RowGrade(2103));
		EXPECT_EQ(Record->Kind_, 0) << "the plain form never reads a kind";
	}

	TEST_F(ItemRecordTest, AWeaponEntryKeepsItsCountsAndTakesTheRowsCategoryAndGrade)
	{
		FCommonInfo Weapon;
		Weapon.ID = 1009;
		Weapon.Level = 12;
		Weapon.AwakenLevel = 1;
		Weapon.Count = 3;
		ASSERT_TRUE(Record->SetItemData(&Weapon));
		EXPECT_EQ(Record->ItemID_, 1009);
		EXPECT_EQ(Record->Level_, 12);
		EXPECT_EQ(Record->AwakenLevel_, 1);
		EXPECT_EQ(Record->Count_, 3);
		EXPECT_EQ(Record->Category_, EItemCategory::WEAPON);
		EXPECT_EQ(Record->Grade_, RowGrade(1009));
	}

	TEST_F(ItemRecordTest, UnknownIdsAndNoEntryLeaveTheRecordResetEvenAfterAnItem)
	{
		ExpectReset();
		FCommonInfo Unknown;
		Unknown.ID = 999999;
		Unknown.Level = 5;
		// Form 0 is an entry with an unknown id, 1 the plain values, 2 a null entry.
		for (int32 Form = 0; Form < 3; ++Form)
		{
			// Filled with a known item first, so the reset seen below is the failed call's work
			// and not a leftover from the previous form.
			ASSERT_TRUE(Record->SetItemData(1009, 1, 1, 1));
			const bool bSet = Form == 0 ? Record->SetItemData(&Unknown)
				: Form == 1 ? Record->SetItemData(999999, 5, 5, 5)
							: Record->SetItemData(static_cast<const FCommonInfo*>(nullptr));
			EXPECT_FALSE(bSet) << Form;
			ExpectReset();
		}
	}
}
