#include "Ashenwarden/UI/HUD/HUDTestFixture.h"

#include "Ashenwarden/UI/Controller/Ctrl_Expendable.h"
#include "Ashenwarden/UI/HUD/HotKeyWidgets.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"

// Slot 0 is the auto-hunt switch: no item, its off mark flips with each press. The other slots
// without a hot-key item show the plus sign only, and a press on them without a main menu bar
// opens nothing.
TEST_F(FHUDTest, ExpendableHotKeysSwitchAndEmptySlots)
{
	UWS_HotKey* Bar = MakeHUDWidget<UWS_HotKey>("WS_HotKey");
	ASSERT_NE(Bar, nullptr);
	ASSERT_EQ(Bar->HotKeys.Num(), 4);
	UWS_ExpendableHotKey* Auto = Bar->HotKeys[0];
	auto Shown = [](const UWidget* W) { return W->GetVisibility() != ESlateVisibility::Collapsed; };
	EXPECT_TRUE(Auto->bAutoHuntSlot);
	EXPECT_FALSE(Shown(Auto->img_Expendable));
	EXPECT_FALSE(Shown(Auto->txt_Count));
	EXPECT_TRUE(Shown(Auto->txt_AutoHunt));
	for (const bool bOnAfter : {true, false})
	{
		Auto->Button_Clicked();
		EXPECT_EQ(Auto->bAutoHuntOn, bOnAfter);
		EXPECT_EQ(Shown(Auto->img_CanNot), !bOnAfter);
	}
	for (int32 Slot = 1; Slot < 4; ++Slot)
	{
		UWS_ExpendableHotKey* Key = Bar->HotKeys[Slot];
		EXPECT_EQ(Key->nSlotNum, Slot);
		EXPECT_FALSE(Key->bAutoHuntSlot) << Slot;
		EXPECT_FALSE(Shown(Key->img_CanNot)) << Slot;
		EXPECT_FALSE(Shown(Key->txt_AutoHunt)) << Slot;
		EXPECT_TRUE(Shown(Key->img_Plus)) << Slot;
		if (!Key->pData_Expendable.IsValid())
		{
			EXPECT_FALSE(Shown(Key->txt_Count)) << Slot;
			EXPECT_FALSE(Key->UpdateCount()) << Slot << ": nothing to use";
			Key->Button_Clicked();
			EXPECT_EQ(History()->GetPopupCount(), 0) << Slot << ": no bar, no bag";
		}
	}

	// With the main menu bar, a press on an empty slot opens the bag on its tab 4.
	UWS_MainMenuC* Menu = NewObject<UWS_MainMenuC>(UI());
	UI()->pMainMenuC_ = Menu;
	UUICommonDef::SetTapCursor(EMainMenuName::Inventory, 0);
	ASSERT_FALSE(Bar->HotKeys[1]->pData_Expendable.IsValid());
	Bar->SlotClicked(1);
	EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Inventory), 4);
	UI()->pMainMenuC_ = nullptr;
}
