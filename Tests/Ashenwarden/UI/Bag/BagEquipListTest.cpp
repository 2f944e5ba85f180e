// The weapon list panel: every weapon record of the controller (owned or not) in its order, and
// either button taking the panel off the screen.
#include "Ashenwarden/UI/Bag/BagTestFixture.h"

#include "Ashenwarden/UI/Bag/WL_EquipList.h"
#include "Ashenwarden/UI/Controller/Ctrl_Weapon.h"

// The panel is made straight from its layout class and not through the UI manager, once for each
// of the two close handlers. Its tiles are compared with the controller's records by position and
// identity, so a missing, extra or reordered weapon fails the test.
TEST_F(FBagTest, TheWeaponListShowsEveryWeaponAndEitherButtonClosesIt)
{
	PlayerData().Common_SetCount(EEquipType::Weapon, 1003, 2);
	const TArray<TObjectPtr<UData_EquipWeapon>>& Weapons = Client().CtrlWeapon->GetRecords();
	ASSERT_GT(Weapons.Num(), 1);
	UClass* Class = FWidgetLayouts::LoadWidgetClass(UWL_EquipList::GetResourcePath());
	ASSERT_NE(Class, nullptr);
	// Closing takes the panel off the viewport, so each handler gets a new one.
	for (void (UWL_EquipList::*Close)() : {&UWL_EquipList::ButtonBack_Clicked, &UWL_EquipList::ButtonChaos_Clicked})
	{
		UWL_EquipList* List = CreateWidget<UWL_EquipList>(Harness.GetWorld(), Class);
		ASSERT_NE(List, nullptr);
		List->AddToViewport(10);
		// The panel is given a frame on the viewport before its list is read.
		Harness.RunFrames(1);
		ASSERT_EQ(List->TileView_Equip->GetNumItems(), Weapons.Num()) << "owned or not";
		for (int32 i = 0; i < Weapons.Num(); ++i)
		{
			EXPECT_EQ(List->TileView_Equip->GetItemAt(i), Weapons[i].Get());
		}
		EXPECT_EQ(List->TileView_Equip->GetScrollbarVisibility(), ESlateVisibility::Hidden);
		List->ListClickedCallback(Weapons[0].Get());
		EXPECT_TRUE(List->IsInViewport()) << "a tap does nothing";
		(List->*Close)();
		EXPECT_FALSE(List->IsInViewport());
		EXPECT_EQ(List->GetParent(), nullptr);
	}
}
