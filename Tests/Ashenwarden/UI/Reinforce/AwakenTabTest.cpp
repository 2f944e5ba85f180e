// The awaken tab on the game's layouts and sample awaken steps: the chance, gauge, price and
// attribute lines of the next step; a step paid (and rolled) through the player data with its
// banner; the release sending only pending awaken changes; nothing at the maximum.
#include "Ashenwarden/UI/Reinforce/SkillScreensTestFixture.h"

#include "Ashenwarden/Table/AwakenInfosTable.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Reinforce/WS_Awaken.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Engine/Framework/MaterialInterface.h"

namespace
{
	class FAwakenTabTest : public FSkillScreensTest
	{
	protected:
		UWS_Awaken* OpenAwakenTab(int32 Level)
		{
			Record().ContentInfo_.AwakenLevel = Level;
			// The awaken content opens with the basic attack at level 20.
			Own(11, 1, 20);
			UWL_Reinforce* Menu = OpenMenuOn(4);
			return Menu ? Menu->WS_Awaken.Get() : nullptr;
		}
	};
}

// The next step's chance (two fraction digits), gauge (tenths of its step), price and lines.
TEST_F(FAwakenTabTest, ThePageShowsTheNextStep)
{
	const struct
	{
		int32 Level;
		const char* Chance;
		float Gauge;
	} Cases[] = {{0, "95.00", 0.1f}, {9, "50.00", 1.0f}, {10, "95.00", 0.1f}};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Level);
		UWS_Awaken* Page = OpenAwakenTab(C.Level);
		ASSERT_NE(Page, nullptr);
		const FAwakenInfoRow* Row = Page->GetAwakenInfo();
		ASSERT_NE(Row, nullptr);
		EXPECT_EQ(Row->ID, C.Level + 1);
		EXPECT_TRUE(Page->txt_AwakenChance->GetText().ToString().Contains(C.Chance)) << *Page->txt_AwakenChance->GetText().ToString();
		ASSERT_NE(Page->GaugeMaterialInstance, nullptr);
		EXPECT_FLOAT_EQ(Page->GaugeMaterialInstance->K2_GetScalarParameterValue(FName(TEXT("GaugePercent"))), C.Gauge);
		EXPECT_EQ(Page->WS_BtnTypeB->NeedCoinCount, QVUnitCount(Row->NeedCount));
		ASSERT_EQ(Page->AttributeObjectList.Num(), Row->StatTypeList.Num());
		for (int32 Index = 0; Index < Row->StatTypeList.Num(); ++Index)
		{
			EXPECT_EQ(Page->AttributeObjectList[Index]->ID, int32(Row->StatTypeList[Index]));
			EXPECT_FLOAT_EQ(Page->AttributeObjectList[Index]->Percent1, float(Row->StatValueList[Index]));
		}
		CloseMenu();
	}
}

// A step: short of stones nothing happens; paid, the level rises or the roll fails with the price
// kept; the release sends the awaken changes only when there are some.
TEST_F(FAwakenTabTest, AStepIsPaidThenRolled)
{
	UWS_Awaken* Page = OpenAwakenTab(0);
	ASSERT_NE(Page, nullptr);
	const int64 Price = Page->GetAwakenInfo()->NeedCount;
	SetMoney(EMoneyKind::AWAKEN_STONE, Price - 1);
	const int32 Sends = Player()->GetIdleSyncSendCount();
	Page->ButtonAwaken_Release(0);
	EXPECT_EQ(Player()->GetIdleSyncSendCount(), Sends) << "nothing pending";
	Page->ButtonAwaken_Clicked(0);
	EXPECT_EQ(Record().ContentInfo_.AwakenLevel, 0);
	EXPECT_EQ(Money(EMoneyKind::AWAKEN_STONE), Price - 1) << "unaffordable: nothing spent";

	SetMoney(EMoneyKind::AWAKEN_STONE, Price);
	Page->ButtonAwaken_Clicked(0);
	EXPECT_EQ(Money(EMoneyKind::AWAKEN_STONE), 0) << "paid, whatever the roll";
	EXPECT_LE(Record().ContentInfo_.AwakenLevel, 1);
	EXPECT_EQ(Page->GetAwakenLevel(), Record().ContentInfo_.AwakenLevel);
	Page->ButtonAwaken_Release(0);
	EXPECT_EQ(Player()->GetIdleSyncSendCount(), Sends + 1) << "the spending goes at once";
}

// A tap of the awaken button as the layout sets it up takes one step and, at the finger's release,
// sends it to the server at once (without the release the step waited for the regular sync and was
// lost when the game closed first).
TEST_F(FAwakenTabTest, ATapOfTheButtonSendsTheStepAtOnce)
{
	UWS_Awaken* Page = OpenAwakenTab(0);
	ASSERT_NE(Page, nullptr);
	const int64 Price = Page->GetAwakenInfo()->NeedCount;
	SetMoney(EMoneyKind::AWAKEN_STONE, Price * 3);
	Page->UpdateData();  // the button finds the price affordable
	const int32 Sends = Player()->GetIdleSyncSendCount();
	ASSERT_TRUE(Page->WS_BtnTypeB->btn_Button->Press());
	Page->WS_BtnTypeB->btn_Button->Release();
	Harness.RunFrames(1);
	EXPECT_EQ(Money(EMoneyKind::AWAKEN_STONE), Price * 2) << "one step paid";
	EXPECT_EQ(Page->GetAwakenLevel(), Record().ContentInfo_.AwakenLevel);
	EXPECT_EQ(Player()->GetIdleSyncSendCount(), Sends + 1) << "sent at the release";
}

// At the last level (the table holds no step after it) a press changes nothing.
TEST_F(FAwakenTabTest, AtTheLastLevelAPressChangesNothing)
{
	const int32 Last = UTableManager::_Instance->AwakenInfo_GetMaxLevel();
	UWS_Awaken* Page = OpenAwakenTab(Last);
	ASSERT_NE(Page, nullptr);
	SetMoney(EMoneyKind::AWAKEN_STONE, 100000);
	Page->ButtonAwaken_Clicked(0);
	EXPECT_EQ(Record().ContentInfo_.AwakenLevel, Last);
	EXPECT_EQ(Money(EMoneyKind::AWAKEN_STONE), 100000);
}
