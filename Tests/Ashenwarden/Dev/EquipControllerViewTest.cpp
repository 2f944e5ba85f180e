// The equipment development view over the sample content: each tab lists its family's records in
// the controller's order with a title that counts them, and a record box shows the words of the
// records that are no equipment records (pets, costumes, runes) and a row-less record's neutral ones.
#include "Ashenwarden/PlayerData/PlayerDataTestFixture.h"

#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Dev/UI/EquipControllerView.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/UI/Controller/ClientDataControllers.h"
#include "Ashenwarden/UI/Controller/Ctrl_Accessory.h"
#include "Ashenwarden/UI/Controller/Ctrl_Artifact.h"
#include "Ashenwarden/UI/Controller/Ctrl_Belt.h"
#include "Ashenwarden/UI/Controller/Ctrl_Class.h"
#include "Ashenwarden/UI/Controller/Ctrl_Costume.h"
#include "Ashenwarden/UI/Controller/Ctrl_Glove.h"
#include "Ashenwarden/UI/Controller/Ctrl_Pet.h"
#include "Ashenwarden/UI/Controller/Ctrl_Rune.h"
#include "Ashenwarden/UI/Controller/Ctrl_Soul.h"
#include "Ashenwarden/UI/Controller/Ctrl_Treasure.h"
#include "Ashenwarden/UI/Controller/Ctrl_Weapon.h"

namespace
{
	// Compares the lists, titles and row texts of the equipment view with what the client's
	// controllers hold. SetUp loads the sample tables, offers the controllers as the UI service
	// and gives the player two known pets before the controllers build their data. The Expected
	// overloads turn controller lists into the plain object arrays that TabRecords returns, and
	// Box builds a record widget without loading a layout. One test walks through the tabs; the
	// other puts different kinds of record into a single box.
	class EquipControllerViewTest : public AwPlayerDataTest::PlayerDataTest
	{
	protected:
		void SetUp() override
		{
			AwPlayerDataTest::PlayerDataTest::SetUp();
			// The content root is shared by the whole process, so TearDown has to put it back with
			// ResetRoots.
			FPaths::SetProjectContentDir(FString(AwTest::GameContentDir().string()));
			if (!UseSampleTables())
			{
				// The skip leaves SetUp here and the test body does not run, but TearDown still
				// does. UI is then an empty optional, on which reset does nothing.
				GTEST_SKIP();
			}
			UI.emplace(FClientDataControllers::Get());
			// Emptied first so that the player holds exactly these two pets: the title "Pets: 2
			// records" depends on it. Level 3 of pet 401 comes back in the record box as "Lv.3 /
			// ".
			PlayerData->GetGameData().PetInfos_.Empty();
			PlayerData->GetGameData().PetInfos_.Add(401, FPetInfo{3, 0});
			PlayerData->GetGameData().PetInfos_.Add(402, FPetInfo{1, 0});
			Client->InitUIData();
		}
		void TearDown() override
		{
			// Undone in the reverse order of SetUp: the service registration ends before the base
			// fixture is torn down.
			UI.reset();
			AwPlayerDataTest::PlayerDataTest::TearDown();
			FPaths::ResetRoots();
		}

		static TArray<UObject*> Expected(const UCtrl_Def_Equip* Ctrl)
		{
			TArray<UObject*> Out;
			// A null controller gives an empty list instead of a crash. The tab's case then still
			// fails, because the view's list must be both non-empty and equal to this one. The
			// loop keeps the conditional's temporary array alive until it ends.
			for (UData_EquipBase* R : Ctrl ? Ctrl->GetDataEquips() : TArray<UData_EquipBase*>())
			{
				Out.Add(R);
			}
			return Out;
		}
		// For the lists that controllers keep as TObjectPtr members, such as costumes, treasures
		// and runes. The pointers are unwrapped in order, so the result compares directly with
		// TabRecords.
		template <class T>
		static TArray<UObject*> Expected(const TArray<TObjectPtr<T>>& Records)
		{
			TArray<UObject*> Out;
			for (const TObjectPtr<T>& R : Records)
			{
				Out.Add(R.Get());
			}
			return Out;
		}

		// A record box with its texts, as the layout makes it.
		UWS_EquipRecordEntry* Box()
		{
			// NativeOnListItemObjectSet is called directly on this entry, so the text blocks it
			// writes to must exist beforehand. The entry is their outer object.
			UWS_EquipRecordEntry* Entry = NewObject<UWS_EquipRecordEntry>(Client);
			Entry->txt_Grade = NewObject<UTextBlock>(Entry);
			Entry->txt_Name = NewObject<UTextBlock>(Entry);
			Entry->txt_Info = NewObject<UTextBlock>(Entry);
			Entry->txt_Stat = NewObject<UTextBlock>(Entry);
			return Entry;
		}

		// Optional because the registration can only be made once the base SetUp has run, and must
		// end at a chosen point in TearDown.
		std::optional<TScopedQVServices<IQVClientDataUI>> UI;
	};
}

TEST_F(EquipControllerViewTest, EveryTabListsItsFamilyInTheControllersOrder)
{
	using V = UWL_EquipControllerView;
	const UCtrl_Treasure* Treasures = Client->Ctrl_Treasure.Get();
	const UCtrl_Costume* Costumes = Client->CtrlCostume.Get();
	// Covers the pointers that are dereferenced below. The weapon, class, accessory, glove, belt
	// and soul controllers go through Expected, which accepts null.
	ASSERT_TRUE(Treasures && Costumes && Client->CtrlPet && Client->CtrlRune && Client->CtrlArtifact);
	// The view shows one tab for several controller lists, so the order of joining is part of what
	// is checked: rings, necklaces, earrings here, and dress, hair, weapon, accessories for the
	// costumes.
	TArray<UObject*> TreasureList = Expected(Treasures->TreasureRings_);
	TreasureList.Append(Expected(Treasures->TreasureNecklaces_));
	TreasureList.Append(Expected(Treasures->TreasureEarrings_));
	TArray<UObject*> CostumeList = Expected(Costumes->cosDress);
	CostumeList.Append(Expected(Costumes->cosHair));
	CostumeList.Append(Expected(Costumes->cosWeapon));
	CostumeList.Append(Expected(Costumes->cosAccessories));
	TArray<UObject*> PetList;
	for (UData_Pet* Pet : Client->CtrlPet->GetHavePets())
	{
		PetList.Add(Pet);
	}

	struct FCase
	{
		int32 Tab;
		TArray<UObject*> Records;
		// Null means that the title is worked out from the tab's name and the number of expected
		// records. A literal also pins the count itself, for example 31 weapons.
		const TCHAR* Title;
	};
	const FCase Cases[] = {
		{V::Weapons, Expected(Client->CtrlWeapon.Get()), TEXT("Weapons: 31 records")},
		{V::Classes, Expected(Client->CtrlClass.Get()), TEXT("Classes: 31 records")},
		{V::Accessories, Expected(Client->CtrlAccessory.Get()), TEXT("Accessories: 31 records")},
		{V::Gloves, Expected(Client->CtrlGlove.Get()), TEXT("Gloves: 31 records")},
		{V::Belts, Expected(Client->CtrlBelt.Get()), TEXT("Belts: 31 records")},
		{V::Souls, Expected(Client->CtrlSoul.Get()), nullptr},
		{V::Pets, PetList, TEXT("Pets: 2 records")},
		{V::Costumes, CostumeList, nullptr},
		{V::Treasures, TreasureList, nullptr},
		{V::Artifacts, Expected(Client->CtrlArtifact->GetData_Artifacts()), nullptr},
		{V::Runes, Expected(Client->CtrlRune->DataRunes), nullptr},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(V::TabNames[Case.Tab]);
		FString Title;
		const TArray<UObject*> Listed = V::TabRecords(Case.Tab, Title);
		EXPECT_FALSE(Listed.IsEmpty()) << "the sample content fills every family";
		// Compares object pointers one by one, so the view must list the controllers' own records,
		// in the same order.
		EXPECT_EQ(Listed, Case.Records);
		// The worked-out title uses the singular for exactly one record: a count of 1 ends in "1
		// record", a count of 2 in "2 records".
		EXPECT_EQ(Title, Case.Title ? FString(Case.Title) : FString::Printf(TEXT("%s: %d %s"), V::TabNames[Case.Tab], Case.Records.Num(), Case.Records.Num() == 1 ? TEXT("record") : TEXT("records")));
	}
	// Before any summon the summon tab is empty; a tab that does not exist lists nothing.
	FString Title;
	EXPECT_TRUE(V::TabRecords(V::Summon, Title).IsEmpty());
	EXPECT_TRUE(V::TabRecords(V::TabNum, Title).IsEmpty());
	EXPECT_TRUE(V::TabRecords(-1, Title).IsEmpty());
}

TEST_F(EquipControllerViewTest, TheRecordBoxShowsPetsCostumesAndRunesInTheirOwnWords)
{
	// Puts the pet on and returns its record, which is why the first case below expects the
	// "[equipped]" mark.
	UData_Pet* Pet = Client->CtrlPet->ToggleEquipPet(401);
	ASSERT_NE(Pet, nullptr);
	const UCtrl_Costume* Costumes = Client->CtrlCostume.Get();
	ASSERT_FALSE(Costumes->cosDress.IsEmpty());
	UData_Costume* Dress = Costumes->cosDress[0].Get();
	ASSERT_FALSE(Client->CtrlRune->DataRunes.IsEmpty());
	UData_Rune* Rune = Client->CtrlRune->DataRunes[0].Get();

	struct FCase
	{
		const char* Why;
		UObject* Record;
		FString Name;
		// Only the beginning of the info text is fixed; whatever follows it is left open.
		FString InfoStart;
	};
	// The records without a row pin the fallback words: ID 0, "Noname", and "Lv.x" for a pet or
	// "None  not held" for a costume. The dress's "[worn]" mark follows its current state, so the
	// case holds whether or not it is worn.
	const FCase Cases[] = {
		{"the worn pet", Pet, FString::Printf(TEXT("401  %s  [equipped]"), *Pet->GetFTextName().ToString()), TEXT("Lv.3 / ")},
		{"a pet without a row", NewObject<UData_Pet>(Client)->SetData(nullptr), TEXT("0  Noname"), TEXT("Lv.x / ")},
		{"a costume", Dress, FString::Printf(TEXT("%d  %s%s"), Dress->GetID(), *Dress->GetRow()->NameKor, Dress->IsEquip() ? TEXT("  [worn]") : TEXT("")),
			TEXT("Dress  ")},
		{"a costume without a row", NewObject<UData_Costume>(Client)->SetData(nullptr, 0, false), TEXT("0  Noname"), TEXT("None  not held")},
		{"a rune", Rune, FString::Printf(TEXT("%d  %s"), Rune->GetItemID(), *Rune->GetFTextName().ToString()), TEXT("Lv.")},
	};
	UWS_EquipRecordEntry* Entry = Box();
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Why);
		Entry->NativeOnListItemObjectSet(Case.Record);
		EXPECT_EQ(Entry->txt_Name->GetText().ToString(), Case.Name);
		EXPECT_TRUE(Entry->txt_Info->GetText().ToString().StartsWith(Case.InfoStart)) << *Entry->txt_Info->GetText().ToString();
		EXPECT_EQ(Entry->txt_Grade->GetText().ToString(), TEXT("-"));
	}
	// The same box given an equipment record afterwards shows that record's words, nothing left over.
	UData_EquipBase* Weapon = Client->CtrlWeapon->GetDataEquips()[0];
	Entry->NativeOnListItemObjectSet(Weapon);
	EXPECT_TRUE(Entry->txt_Name->GetText().ToString().StartsWith(TEXT("1001  "))) << *Entry->txt_Name->GetText().ToString();
	// The last case left "-" in this text, so "G1" shows that reusing the box overwrites the
	// grade.
	EXPECT_EQ(Entry->txt_Grade->GetText().ToString(), TEXT("G1"));
}
