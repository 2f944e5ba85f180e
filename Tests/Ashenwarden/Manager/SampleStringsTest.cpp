// The game's own string tables against its own tables: every item, product and character the
// tables hold has the texts the screens look up, and the item and product texts read as words.
#include "Support/ContentFixture.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "Ashenwarden/Core/QVDefine.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/EventShopTables.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/Table/TableContainer.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Text/Internationalization.h"
#include "Engine/Text/StringTable.h"

namespace
{
	const FString Missing(TEXT("<MISSING STRING TABLE ENTRY>"));

	class FSampleStringsTest : public FGameContentTest
	{
	protected:
		static FString Entry(FName Table, const FString& Key) { return FText::FromStringTable(Table, Key).ToString(); }
	};

	// What a translation must carry over from its source string: the format arguments ("{0}",
	// "{Dmg}") in any order, and every '%' (a literal percent sign, or the spot a number is put in).
	std::vector<std::string> Placeholders(const FString& Text)
	{
		const std::string S = Text.GetStd();
		std::vector<std::string> Out;
		for (size_t Open = S.find('{'); Open != std::string::npos; Open = S.find('{', Open + 1))
		{
			const size_t Close = S.find('}', Open);
			if (Close == std::string::npos)
			{
				break;
			}
			Out.push_back(S.substr(Open, Close - Open + 1));
		}
		Out.insert(Out.end(), size_t(std::count(S.begin(), S.end(), '%')), "%");
		std::sort(Out.begin(), Out.end());
		return Out;
	}

	std::string Joined(const std::vector<std::string>& Parts)
	{
		std::string Out;
		for (const std::string& Part : Parts)
		{
			Out += Out.empty() ? Part : " " + Part;
		}
		return Out;
	}
}

// Every culture the language popup offers shows every entry of every localised table in its own
// language: a key added to an English table without its translation, a translation that lost an
// argument, or one left behind under a renamed key is caught here.
TEST_F(FSampleStringsTest, EveryCultureTranslatesEveryEntryWithItsArguments)
{
	const std::filesystem::path Folder = AwTest::GameContentDir() / "StringTables";
	std::vector<std::string> TableNames;
	for (const std::filesystem::directory_entry& File : std::filesystem::directory_iterator(Folder))
	{
		if (File.path().extension() == ".csv")
		{
			TableNames.push_back(File.path().stem().string());
		}
	}
	std::sort(TableNames.begin(), TableNames.end());
	ASSERT_FALSE(TableNames.empty());
	const TArray<FString> Cultures = FInternationalization::Get().GetLocalizedCultureNames();
	ASSERT_TRUE(Cultures.Contains(FString(TEXT("ko"))));

	FStringTableRegistry& Registry = FStringTableRegistry::Get();
	for (const FString& Culture : Cultures)
	{
		if (Culture == FInternationalization::GetDefaultCultureName())
		{
			continue;
		}
		for (const std::string& Name : TableNames)
		{
			SCOPED_TRACE(Culture.GetStd() + " " + Name);
			const FName TableId(FString(("/Game/StringTables/" + Name + "." + Name).c_str()));
			const FStringTableConstPtr Table = Registry.FindOrLoadStringTable(TableId);
			ASSERT_TRUE(Table);
			ASSERT_GT(Table->Num(), 0);

			FString TranslationPath;
			ASSERT_TRUE(Registry.GetTranslationFilePath(TableId, Culture, TranslationPath)) << "no translation file";
			FString Csv;
			ASSERT_TRUE(FFileHelper::LoadFileToString(Csv, TranslationPath));
			TArray<TPair<FString, FString>> Rows;
			FString Error;
			int32 Skipped = 0;
			ASSERT_TRUE(FStringTable::ParseCsv(Csv, Rows, Error, &Skipped)) << Error.GetStd();
			EXPECT_EQ(Skipped, 0);
			TMap<FString, FString> Translations;
			for (const TPair<FString, FString>& Row : Rows)
			{
				EXPECT_FALSE(Translations.Contains(Row.Key)) << "translated twice: " << Row.Key.GetStd();
				EXPECT_TRUE(Table->HasEntry(Row.Key)) << "translates a key the table does not have: " << Row.Key.GetStd();
				Translations.Add(Row.Key, Row.Value);
			}

			Table->EnumerateSourceStrings([&](const FString& Key, const FString& Source)
				{
					const FString* Translation = Translations.Find(Key);
					EXPECT_TRUE(Translation) << "untranslated: " << Key.GetStd() << " \"" << Source.GetStd() << "\"";
					if (Translation)
					{
						EXPECT_EQ(Translation->IsEmpty(), Source.IsEmpty()) << Key.GetStd();
						EXPECT_EQ(Joined(Placeholders(*Translation)), Joined(Placeholders(Source)))
							<< Key.GetStd() << ": \"" << Source.GetStd() << "\" -> \"" << Translation->GetStd() << "\"";
					}
					return true;
				});
		}
	}

	// And the game shows them: a looked-up entry follows the culture.
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(TEXT("ko")));
	EXPECT_EQ(UStringMgr::GetStringShort(TEXT("Equip")).ToString(), FString(TEXT("장착")));
	EXPECT_EQ(UStringMgr::GetSkillName(201).ToString(), FString(TEXT("회오리")));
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

// The names and descriptions of items and products, in every language, are words a player reads:
// no code spellings (underscores, joined capitals, a word glued to a number, an "x1" count, a
// zero-padded number, "Pvp") and no name that is its own item id.
TEST_F(FSampleStringsTest, NoItemOrProductTextReadsAsCode)
{
	struct FPattern
	{
		const char* What;
		std::regex Expression;
	};
	const FPattern Patterns[] = {
		{"an underscore", std::regex("_")},
		{"joined capitals", std::regex("[a-z][A-Z]")},
		{"a word glued to a number", std::regex("[A-Za-z][0-9]|[0-9][A-Z]")},
		{"an x-count", std::regex("(^|[^A-Za-z])x[0-9]")},
		{"a zero-padded number", std::regex("(^|[^0-9,.])0[0-9]")},
		{"Pvp", std::regex("Pvp")},
	};
	auto Check = [&](const std::string& Table, const FString& Key, const FString& Text, const char* Culture)
	{
		// The format arguments are the code's; the player reads what they are filled with. "PvP" is
		// the word the game uses for player battles.
		const std::string Read = std::regex_replace(std::regex_replace(Text.GetStd(), std::regex("\\{[^}]*\\}"), "0"), std::regex("PvP"), "Arena");
		for (const FPattern& Pattern : Patterns)
		{
			EXPECT_FALSE(std::regex_search(Read, Pattern.Expression))
				<< Culture << " " << Table << " " << Key.GetStd() << " \"" << Text.GetStd() << "\": " << Pattern.What;
		}
		const bool bIdKey = !Key.IsEmpty() && std::all_of(Key.GetStd().begin(), Key.GetStd().end(), [](char C) { return C >= '0' && C <= '9'; });
		EXPECT_FALSE(bIdKey && Key.Len() >= 3 && Read.find(Key.GetStd()) != std::string::npos)
			<< Culture << " " << Table << " " << Key.GetStd() << " \"" << Text.GetStd() << "\": its own id";
	};
	FStringTableRegistry& Registry = FStringTableRegistry::Get();
	for (const std::string Name : {"ItemNameStrings", "ItemDescStrings", "ProductNameStrings", "ProductExp1Strings", "ProductExp2Strings"})
	{
		const FName TableId(FString(("/Game/StringTables/" + Name + "." + Name).c_str()));
		const FStringTableConstPtr Table = Registry.FindOrLoadStringTable(TableId);
		ASSERT_TRUE(Table) << Name;
		Table->EnumerateSourceStrings([&](const FString& Key, const FString& Source)
			{
				Check(Name, Key, Source, "en");
				return true;
			});
		FString TranslationPath;
		FString Csv;
		ASSERT_TRUE(Registry.GetTranslationFilePath(TableId, TEXT("ko"), TranslationPath)) << Name;
		ASSERT_TRUE(FFileHelper::LoadFileToString(Csv, TranslationPath)) << Name;
		TArray<TPair<FString, FString>> Rows;
		FString Error;
		ASSERT_TRUE(FStringTable::ParseCsv(Csv, Rows, Error)) << Error.GetStd();
		for (const TPair<FString, FString>& Row : Rows)
		{
			Check(Name, Row.Key, Row.Value, "ko");
		}
	}
}
