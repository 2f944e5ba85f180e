// The game's own string tables against its own tables: every item, product and character the
// tables hold has the texts the screens look up.
#include "Support/ContentFixture.h"

#include "Ashenwarden/Core/QVDefine.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/EventShopTables.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/Table/TableContainer.h"

namespace
{
	const FString Missing(TEXT("<MISSING STRING TABLE ENTRY>"));

	class FSampleStringsTest : public FGameContentTest
	{
	protected:
		static FString Entry(FName Table, const FString& Key) { return FText::FromStringTable(Table, Key).ToString(); }
	};
}

TEST_F(FSampleStringsTest, EveryItemHasANameAndADescription)
{
	const UItemsTable* Items = Manager->GetTableContainer().ItemsTable.Get();
	ASSERT_NE(Items, nullptr);
	ASSERT_GT(Items->GetTableMap().Num(), 0);
	for (const TPair<int32, FItemRow>& Pair : Items->GetTableMap())
	{
		EXPECT_NE(UStringMgr::Get_ItemTable_Name(Pair.Key).ToString(), Missing) << "item " << Pair.Key;
		if (!Pair.Value.Desc_StringID.IsEmpty())
		{
			EXPECT_NE(UStringMgr::Get_ItemTable_Desc(Pair.Value.Desc_StringID).ToString(), Missing)
				<< "item " << Pair.Key << ": " << *Pair.Value.Desc_StringID;
		}
	}
	// A name text names the item the table holds under that id (3001 is the dice).
	const FItemRow* Dice = Manager->ItemTable_Find(3001);
	ASSERT_NE(Dice, nullptr);
	EXPECT_EQ(UStringMgr::Get_ItemTable_Name(3001).ToString(), Dice->NameKor);
}

TEST_F(FSampleStringsTest, EveryProductHasItsTexts)
{
	const FTableContainer& C = Manager->GetTableContainer();
	auto Check = [](const FProductInfoRow& Row, const char* Where)
	{
		EXPECT_NE(Entry(StringTable_ProductName, Row.NameKor_StringID), Missing) << Where << " " << Row.ItemID;
		if (!Row.Exp1_StringID.IsEmpty())
		{
			EXPECT_NE(Entry(StringTable_ProductExp1, Row.Exp1_StringID), Missing) << Where << " " << Row.ItemID;
		}
		if (!Row.Exp2_StringID.IsEmpty())
		{
			EXPECT_NE(Entry(StringTable_ProductExp2, Row.Exp2_StringID), Missing) << Where << " " << Row.ItemID;
		}
	};
	ASSERT_NE(C.ProductInfoTable.Get(), nullptr);
	ASSERT_NE(C.EventProductInfoTable.Get(), nullptr);
	ASSERT_GT(C.ProductInfoTable->GetTables().Num(), 0);
	for (const TPair<int32, FProductInfoRow>& Pair : C.ProductInfoTable->GetTables())
	{
		Check(Pair.Value, "product");
	}
	for (const TPair<int32, FEventProductInfoRow>& Pair : C.EventProductInfoTable->GetTables())
	{
		Check(Pair.Value, "event product");
	}
}

TEST_F(FSampleStringsTest, EveryCharacterHasAName)
{
	const UCharactersTable* Characters = Manager->GetTableContainer().CharactersTable.Get();
	ASSERT_NE(Characters, nullptr);
	ASSERT_GT(Characters->Tables_.Num(), 0);
	for (const TPair<int32, FCharacterRow>& Pair : Characters->Tables_)
	{
		EXPECT_NE(Entry(StringTable_CharacterName, Pair.Value.TableInKey), Missing)
			<< "character " << Pair.Key << ": " << *Pair.Value.TableInKey;
	}
}
