// The store screens' fixture: the summon fixture (its tables, a proxy that holds each request until
// the test answers it, sapphires in the record) with the shop and product tables, the store's
// layouts and the shop string tables.
#pragma once

#include "Ashenwarden/UI/Summon/SummonTestFixture.h"

#include <filesystem>

#include "Ashenwarden/UI/Controller/Ctrl_Product.h"
#include "Ashenwarden/UI/Store/WL_Purchase_PrizePopup.h"
#include "Ashenwarden/UI/Store/WL_Store.h"
#include "Ashenwarden/UI/UICommonDef.h"

// Copies the shop tables, string tables and layouts into the test's content before the summon
// fixture starts, then gives tests helpers to open the store or its purchase popup. The store's
// tab and sub-category travel through cursors shared by the whole process, so OpenStore writes
// them and TearDown sets them back to 0. Product looks records up in the client data, and
// SetBought changes the counts those records are judged by.
class FStoreTest : public FSummonTest
{
protected:
	void SetUp() override
	{
		// Checked first because GTEST_SKIP returns from SetUp: no copy is tried and the base SetUp
		// does not run, though GoogleTest still calls TearDown.
		if (!AwTest::HasGameContent())
		{
			GTEST_SKIP() << "no game content";
		}
		for (const char* Path : {"Tavik/Table/jsons/ProductInfo.json", "Tavik/Table/jsons/ShopInfo.json", "StringTables/ShopStrings.csv",
				 "StringTables/ShopInfoStrings.csv", "StringTables/ProductNameStrings.csv", "StringTables/ProductExp1Strings.csv",
				 "StringTables/ProductExp2Strings.csv", "UI/MainMenu/Common/Message/WL_CommonReward.json",
				 "UI/MainMenu/Common/Message/WL_RewardAll2.json", "Localization/ko/StringTables/ShortStrings.csv"})
		{
			// A listed file that is absent is passed over, while a missing folder in the loop
			// below makes directory_iterator throw.
			if (std::filesystem::exists(AwTest::GameContentDir() / Path))
			{
				CopyContent(Path);
			}
		}
		for (const char* Folder : {"UI/MainMenu/Store", "UI/MainMenu/Store/Purchase"})
		{
			for (const auto& Entry : std::filesystem::directory_iterator(AwTest::GameContentDir() / Folder))
			{
				// The iterator does not descend into subfolders, which is why Purchase is listed
				// by itself.
				if (Entry.is_regular_file())
				{
					CopyContent(std::string(Folder) + "/" + Entry.path().filename().string());
				}
			}
		}
		// Runs last so that the copied files are in place when the base fixture starts.
		FSummonTest::SetUp();
	}

	void TearDown() override
	{
		UUICommonDef::SetTapCursor(EMainMenuName::Store, 0);
		UUICommonDef::SetTapSubCursor(EMainMenuName::Store, 0);
		FSummonTest::TearDown();
	}

	static UData_Product* Product(int32 ID)
	{
		UClientDataManager* Client = UClientDataManager::_Instance.Get();
		return Client && Client->CtrlBuyGame ? Client->CtrlBuyGame->FindDataProduct(ID) : nullptr;
	}
	static void SetBought(int32 ID, int32 Count)
	{
		// An ID with no product changes nothing and reports nothing.
		if (const UData_Product* P = Product(ID))
		{
			Record().Store_SetBuyCounts(P->GetDateKind(), ID, Count);
		}
	}

	// The store as the menu bar opens it, on the tab and sub-category of its cursors, laid out.
	UWL_Store* OpenStore(int32 Tab, int32 Sub)
	{
		UUICommonDef::SetTapCursor(EMainMenuName::Store, Tab);
		UUICommonDef::SetTapSubCursor(EMainMenuName::Store, Sub);
		UWL_Store* Store = Cast<UWL_Store>(UI()->MakeDefaultWidget(UWL_Store::ResourcePath, nullptr, 0));
		Harness.RunFrames(2);
		return Store;
	}

	UWL_Purchase_PrizePopup* OpenPopup(int32 ID, const FServerResponseDelegate& Done = FServerResponseDelegate())
	{
		UWL_Purchase_PrizePopup* Popup = Cast<UWL_Purchase_PrizePopup>(UI()->MakeDefaultWidget(UWL_Purchase_PrizePopup::GetResourcePath(), nullptr, 0));
		if (Popup)
		{
			Popup->SetPrizeData(Product(ID), Done, EPurchaseType::None);
			Harness.RunFrames(1);
		}
		return Popup;
	}
	UWL_Purchase_PrizePopup* OpenPurchasePopupOnScreen() const
	{
		return Cast<UWL_Purchase_PrizePopup>(UI()->GetPopupWidgetByName(FName(TEXT("WL_Purchase_Popup"))));
	}

	static TArray<int32> ItemIDs(const UListView* View)
	{
		TArray<int32> IDs;
		for (UObject* Item : View->GetListItems())
		{
			const UData_Product* P = Cast<UData_Product>(Item);
			// An item that is not a product becomes 0, so the array keeps the list's length and
			// order.
			IDs.Add(P ? P->GetItemID() : 0);
		}
		return IDs;
	}
};
