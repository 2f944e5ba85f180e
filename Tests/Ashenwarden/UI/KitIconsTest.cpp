// The kit's icons on the UI fixture: the red dot's sources and timing, the grade plates and
// badges, item boxes, reward icons, gauges and slot rows.
#include "UITestFixture.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/Data_Advancement.h"
#include "Ashenwarden/Table/BattleDataTableRows.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Kit/WS_GaugeItem.h"
#include "Ashenwarden/UI/Kit/WS_IconCoin.h"
#include "Ashenwarden/UI/Controller/Data_Reward.h"
#include "Ashenwarden/UI/Kit/WS_IconGrade.h"
#include "Ashenwarden/UI/Kit/WS_IconHero.h"
#include "Ashenwarden/UI/Kit/WS_IconIndicate.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Ashenwarden/UI/WL_ItemTooltip.h"
#include "Engine/Framework/MaterialInterface.h"

// Records the steps a gauge reports.
class UKitGaugeTestOwner : public UObject
{
	AW_CLASS(UKitGaugeTestOwner, UObject)

public:
	TArray<int32> Steps;
	// The gauge calls this through a bound delegate. Steps keeps the reports in order, so a
	// comparison with {1} proves both the step and that it came exactly once.
	void OnStep(int32 Step) { Steps.Add(Step); }
};

namespace
{
	// Copies the assets the icons need, then lets the base fixture start up. The helpers below
	// dereference the player data and table singletons without a check, so call them from a test
	// body, after SetUp has finished.
	class FKitIconsTest : public FUITest
	{
	protected:
		void SetUp() override
		{
			// GTEST_SKIP returns from SetUp at once, so nothing is copied, the base set-up does
			// not run and the test body is not entered.
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			// Layouts, string tables and item tables used by the widgets below. A test that makes
			// another widget or reads another table has to add its file here.
			for (const char* Path : {"UI/Kit/WS_IconIndicate.json", "UI/Kit/WS_IconGrade.json", "UI/Kit/WS_IconStar.json", "UI/Kit/WS_IconCoin.json",
					 "UI/Kit/WS_GaugeItem.json", "UI/Kit/WS_IconHero.json", "UI/Kit/WS_IconBoss.json", "UI/Kit/WS_IconItemBox.json", "UI/Kit/WS_BtnCoinCount.json", "UI/Kit/WS_GaugeItem_TypeB.json", "UI/Kit/M_Gauge.json", "StringTables_NoLocal/FormatStrings.csv",
					 "UI/Common/WS_RewardItem.json", "UI/Common/WL_ItemTooltip.json", "StringTables/ItemNameStrings.csv",
					 "StringTables/ItemDescStrings.csv", "Tavik/Table/jsons/Items.json", "Tavik/Table/jsons/WeaponsInfo.json",
					 "Tavik/Table/jsons/AccessoriesInfo.json", "Tavik/Table/jsons/SoulsInfo.json", "Tavik/Table/jsons/TreasuresInfo.json",
					 "Tavik/Table/jsons/Expendable.json", "Tavik/Table/jsons/Monies.json", "Tavik/Table/DataTable/DT_StandardGrade.json"})
			{
				CopyContent(Path);
			}
			// Runs after the copies, so the files are already in place when the base set-up
			// starts.
			FUITest::SetUp();
		}

		static UQVPlayerDataManager& PlayerData() { return *UQVPlayerDataManager::Get(); }
		static UTableManager& Tables() { return *UTableManager::_Instance; }
		// The first item of the category whose row has the grade; 0 when there is none.
		static int32 ItemOf(EItemCategory Category, int32 Grade)
		{
			// Walks the ids upwards from 1 and passes over gaps, where the lookup gives null.
			// Looking rows up by category and grade keeps the tests free of fixed equipment ids; a
			// match at 80000 or above would not be found.
			for (int32 ID = 1; ID < 80000; ++ID)
			{
				const FItemRow* Row = Tables().ItemTable_Find(ID);
				if (Row && Row->Category == Category && Row->Grade == Grade)
				{
					return ID;
				}
			}
			return 0;
		}
		// Standard is the row number counted from 0, not a grade: grades 1 to 4 share row 0 and
		// grades 29 to 32 share row 7. The row must exist, because the result of the lookup is
		// dereferenced directly.
		static FLinearColor Plate(int32 Standard) { return Tables().StandardGradeDataTable_Find(Standard)->BaseColor; }

		template <typename T>
		T* Make(const TCHAR* Path)
		{
			// The cast yields null when the layout makes a widget of another class, so callers
			// assert on the result before using it.
			return Cast<T>(UI()->MakeUserWidget(Path, nullptr, true, 5));
		}
		UWS_IconIndicate* MakeDot(EIndicateMenuKind Kind)
		{
			UWS_IconIndicate* Dot = Make<UWS_IconIndicate>(TEXT("/Game/UI/Kit/WS_IconIndicate"));
			if (Dot)
			{
				// The key arrives only after the widget has been made, so the check at
				// construction has already run without it. The tests rely on this when they expect
				// a fresh dot to be off until its first tick.
				Dot->SetIndicateMenuKind(Kind);
			}
			return Dot;
		}
	};
}

// Covers the three moments of checking in turn: the first tick, the periodic check and
// construction. The flag is written straight into the player data, and the dot is never told of
// the change, so whatever it shows it must have asked for.
TEST_F(FKitIconsTest, ARedDotAsksItsKeysSourceAtConstructionOnTheFirstTickAndEveryHalfSecond)
{
	// Add replaces the value of a key that is already there, which is how the same call later
	// turns this flag off and on again.
	PlayerData().Indicates_.Add(EIndicateMenuKind::Bag_Glove_Best, true);
	UWS_IconIndicate* Dot = MakeDot(EIndicateMenuKind::Bag_Glove_Best);
	ASSERT_NE(Dot, nullptr);
	ASSERT_NE(Dot->Overlay_Indicate, nullptr);
	// Set after construction: the first tick checks at once, though one frame has passed.
	EXPECT_FALSE(Dot->IsViewOn());
	// One frame is far less than the half-second period, so a dot that merely waited for its
	// period would still be off here.
	Harness.RunFrames(1);
	EXPECT_TRUE(Dot->IsViewOn()) << "a per-key flag, whatever the id";
	EXPECT_EQ(Dot->Overlay_Indicate->GetVisibility(), ESlateVisibility::Visible);

	// The flag goes off: the dot follows within half a second, not before.
	PlayerData().Indicates_.Add(EIndicateMenuKind::Bag_Glove_Best, false);
	// The two steps straddle the period: at 0.4 s the old state must still stand, and at 0.6 s in
	// total a check must have happened.
	Harness.AdvanceSeconds(0.4);
	EXPECT_TRUE(Dot->IsViewOn());
	Harness.AdvanceSeconds(0.2);
	EXPECT_FALSE(Dot->IsViewOn());
	EXPECT_EQ(Dot->Overlay_Indicate->GetVisibility(), ESlateVisibility::Collapsed);

	// Built again: off at construction, checked at once.
	PlayerData().Indicates_.Add(EIndicateMenuKind::Bag_Glove_Best, true);
	Dot->RemoveFromParent();
	// No frame runs between this call and the expectation, so only the check at construction can
	// have turned the dot on. The key was set earlier and survives the removal from the viewport.
	Dot->AddToViewport(5);
	EXPECT_TRUE(Dot->IsViewOn());
}

// Tells two results of a check apart: answering "off", which hides a forced dot, and giving no
// answer, which leaves it as it was.
TEST_F(FKitIconsTest, ARedDotOfNoKeyOrAnUnknownKeyStaysOffUnlessForced)
{
	UWS_IconIndicate* None = MakeDot(EIndicateMenuKind::None);
	// A value cast from a number that stands for no known key. Unlike None it is still checked
	// periodically, and the answer is off.
	UWS_IconIndicate* Unknown = MakeDot(EIndicateMenuKind(200));
	UWS_IconIndicate* New = MakeDot(EIndicateMenuKind::Character_Skill_New);
	UWS_IconIndicate* Challenge = MakeDot(EIndicateMenuKind::Character_Advancement_Challenge);
	ASSERT_TRUE(None && Unknown && New && Challenge);
	for (UWS_IconIndicate* Dot : {None, Unknown, New, Challenge})
	{
		// Forcing the dots on first makes the outcome readable: a dot that is off afterwards was
		// turned off by a check, and one still on was left alone.
		Dot->SetView(true);
	}
	// Long enough for the first tick and at least two half-second checks.
	Harness.AdvanceSeconds(1.2);
	EXPECT_TRUE(None->IsViewOn()) << "no periodic check for None";
	EXPECT_FALSE(Unknown->IsViewOn()) << "no flag for a value beyond the keys";
	EXPECT_TRUE(New->IsViewOn()) << "the new-content keys leave the dot";
	EXPECT_TRUE(Challenge->IsViewOn()) << "no step bound: unchanged";
	// No time passes before the expectation, so the check happens inside SetID itself.
	None->SetID(3);
	EXPECT_FALSE(None->IsViewOn()) << "SetID checks, and None answers off";

	// An advancement step without its row answers None: off.
	UData_Advancement* Step = NewObject<UData_Advancement>(GI());
	// With a step bound the dot has something to ask, so the forced state from above no longer
	// survives the next check.
	Challenge->SetDataAdvancement(Step);
	Harness.AdvanceSeconds(0.6);
	EXPECT_FALSE(Challenge->IsViewOn());
	// The dot is not told that the step has gone. It has to notice this itself at its next check
	// and behave as it did before any step was bound.
	Step->MarkAsGarbage();
	// Forced on again because the last check turned it off; otherwise "left unchanged" and
	// "answered off" would look the same.
	Challenge->SetView(true);
	Harness.AdvanceSeconds(0.6);
	EXPECT_TRUE(Challenge->IsViewOn()) << "a step that is gone is no step";
}

// One badge and one star row go through the whole table, so each case also has to clear what the
// case before it showed.
TEST_F(FKitIconsTest, TheGradeBadgeShowsItsTiersImageAndTheStarsTheStep)
{
	UWS_IconGrade* Badge = Make<UWS_IconGrade>(TEXT("/Game/UI/Kit/WS_IconGrade"));
	UWS_IconStar* Stars = Make<UWS_IconStar>(TEXT("/Game/UI/Kit/WS_IconStar"));
	ASSERT_TRUE(Badge && Stars);
	// For grades 1 to 32 the image is (grade - 1) / 4 and the star is (grade - 1) % 4: grade 28
	// gives 27 / 4 = 6 and 27 % 4 = 3. Past 32 the badge has no image, but the star still follows
	// the remainder: 33 gives 32 % 4 = 0 and 200 gives 199 % 4 = 3.
	const struct
	{
		int32 Grade;
		int32 Image;  // -1: none
		int32 Star;   // -1: the row collapsed
	} Cases[] = {{0, -1, -1}, {1, 0, 0}, {4, 0, 3}, {5, 1, 0}, {28, 6, 3}, {29, 7, 0}, {32, 7, 3}, {33, -1, 0}, {200, -1, 3}};
	for (const auto& Case : Cases)
	{
		Badge->SetGrade(EObjectGrade(uint8(Case.Grade)));
		Stars->SetGrade(EObjectGrade(uint8(Case.Grade)));
		// The badge widget itself stays shown even when it has no image for the grade; the star
		// row differs and collapses as a whole for grade 0.
		EXPECT_EQ(Badge->GetVisibility(), ESlateVisibility::SelfHitTestInvisible) << Case.Grade;
		for (int32 Index = 0; Index < UWS_IconGrade::NumTiers; ++Index)
		{
			EXPECT_EQ(Badge->GetTierImage(Index)->IsVisible(), Index == Case.Image) << Case.Grade << " image " << Index;
		}
		EXPECT_EQ(Stars->GetVisibility(), Case.Star < 0 ? ESlateVisibility::Collapsed : ESlateVisibility::SelfHitTestInvisible) << Case.Grade;
		// The images are not looked at when the row is collapsed, since their own visibility then
		// has no effect on the screen.
		for (int32 Index = 0; Index < 4 && Case.Star >= 0; ++Index)
		{
			EXPECT_EQ(Stars->GetStarImage(Index)->IsVisible(), Index == Case.Star) << Case.Grade << " star " << Index;
		}
	}
	// The two indices just outside the valid range of 0 to 7. Both clear the image and leave the
	// widget visible.
	for (const int32 Index : {-1, 8})
	{
		Badge->SetGrade_Index(Index);
		EXPECT_EQ(Badge->GetShownIndex(), -1);
		EXPECT_TRUE(Badge->IsVisible());
	}
}

// Visibility depends on the money kind alone. The steps alternate between shown and collapsed
// kinds, so a call that did nothing would be noticed.
TEST_F(FKitIconsTest, TheCoinIconFollowsItsKindsRangeAndAnItemOnlyChangesThePicture)
{
	UWS_IconCoin* Coin = Make<UWS_IconCoin>(TEXT("/Game/UI/Kit/WS_IconCoin"));
	ASSERT_NE(Coin, nullptr);
	EXPECT_EQ(Coin->GetVisibility(), ESlateVisibility::Visible) << "the designer's gold at initialisation";
	// MaxCount is not a kind of money. It is stored as None, so a caller reading the kind back
	// never sees the out-of-range value.
	Coin->SetCoinKind(EMoneyKind::MaxCount, 0);
	EXPECT_EQ(Coin->GetCoinKind(), EMoneyKind::None);
	EXPECT_EQ(Coin->GetVisibility(), ESlateVisibility::Collapsed);
	Coin->SetCoinKind(EMoneyKind::GOLD, 0);
	EXPECT_EQ(Coin->GetVisibility(), ESlateVisibility::Visible);
	Coin->SetCoinKind(EMoneyKind::Won, 0);
	EXPECT_EQ(Coin->GetVisibility(), ESlateVisibility::Collapsed) << "real money has no coin";
	// The item id is recorded although the coin stays collapsed, because the kind is None.
	Coin->SetCoinKind(EMoneyKind::None, 6002);
	EXPECT_EQ(Coin->GetVisibility(), ESlateVisibility::Collapsed) << "an item changes the picture only";
	EXPECT_EQ(Coin->ItemID, 6002);
}

// A single icon is given one item after another, so the test also shows that stars, badge, plate
// and hour text from one category do not linger on the next.
TEST_F(FKitIconsTest, TheRewardIconChoosesFrameStarsBadgeAndPlateByCategory)
{
	UWS_RewardItem* Icon = Make<UWS_RewardItem>(UWS_RewardItem::ResourcePath);
	ASSERT_NE(Icon, nullptr);
	const FLinearColor Neutral = UWS_RewardItem::NeutralPlateColor;
	const int32 Weapon1 = ItemOf(EItemCategory::WEAPON, 1);
	const int32 Accessory29 = ItemOf(EItemCategory::ACCESSORY, 29);
	const int32 Accessory31 = ItemOf(EItemCategory::ACCESSORY, 31);
	const int32 Soul5 = ItemOf(EItemCategory::SOUL, 5);
	const int32 Treasure1 = ItemOf(EItemCategory::TREASURE, 1);
	// ItemOf gives 0 when the tables hold no such row. The message prints the five ids, so a 0
	// among them tells which sample is missing.
	ASSERT_TRUE(Weapon1 && Accessory29 && Accessory31 && Soul5 && Treasure1)
		<< "sample rows of those grades: " << Weapon1 << " " << Accessory29 << " " << Accessory31 << " " << Soul5 << " " << Treasure1;
	// Weapons and accessories take their tier from (grade - 1) / 4, so 29 and 31 both give 7. The
	// soul's 5 is first multiplied to 20, and 19 / 4 = 4. A treasure of grade 1 takes plate 0
	// without badge or stars, and the remaining items have no tier, hence the neutral plate.
	const struct
	{
		int32 ItemID;
		int32 BadgeTier;  // -1: collapsed
		bool bStars;
		FLinearColor Plate;
		const char* Hours;  // nullptr: no hour badge
	} Cases[] = {
		{Weapon1, 0, true, Plate(0), nullptr},
		{Accessory29, 7, true, Plate(7), nullptr},
		{Accessory31, 7, true, Plate(7), nullptr},  // the Immortal grades share the top plate
		{Soul5, 4, false, Plate(4), nullptr},  // soul grade x 4 = 20, never stars
		{Treasure1, -1, false, Plate(0), nullptr},
		{3034, -1, false, Neutral, "12H"},
		{3013, -1, false, Neutral, nullptr},  // a name-change ticket
		{6002, -1, false, Neutral, nullptr},
	};
	for (const auto& Case : Cases)
	{
		Icon->SetItemID(FItemCount(Case.ItemID, QVUnitCount(int64(5))), 0);
		EXPECT_EQ(Icon->GetVisibility(), ESlateVisibility::SelfHitTestInvisible) << Case.ItemID;
		EXPECT_EQ(Icon->WS_IconGrade->IsVisible(), Case.BadgeTier >= 0) << Case.ItemID;
		// The index is compared only for a visible badge; a collapsed one may hold any index.
		if (Case.BadgeTier >= 0)
		{
			EXPECT_EQ(Icon->WS_IconGrade->GetShownIndex(), Case.BadgeTier) << Case.ItemID;
		}
		EXPECT_EQ(Icon->WS_IconStar->IsVisible(), Case.bStars) << Case.ItemID;
		EXPECT_EQ(Icon->img_Back->ColorAndOpacity, Case.Plate) << Case.ItemID;
		EXPECT_EQ(Icon->ScaleBox_TimeEnable->IsVisible(), Case.Hours != nullptr) << Case.ItemID;
		// The item after 3034 has no hours, so the visibility check above also proves that the
		// hour badge goes away again.
		if (Case.Hours)
		{
			EXPECT_EQ(Icon->txt_Time->GetText().ToString(), FString(Case.Hours));
		}
	}

	// A treasure of a grade outside the standard grades (0, or 9 past the eighth) finds no row: white.
	FItemRow& Treasure = const_cast<FItemRow&>(*Tables().ItemTable_Find(Treasure1));
	// The plate row is the treasure's grade less one, so 0 asks for row -1 and 9 for row 8, both
	// outside rows 0 to 7. White here is a different result from the neutral plate that items
	// without a tier get.
	for (const int32 Grade : {0, 9})
	{
		Treasure.Grade = Grade;
		// The icon has to be given the item again, since the edit to the table row does not reach
		// it by itself.
		Icon->SetItemID(FItemCount(Treasure1, QVUnitCount(int64(5))), 0);
		EXPECT_EQ(Icon->img_Back->ColorAndOpacity, FLinearColor(1.f, 1.f, 1.f, 1.f)) << Grade;
	}
	// The loop edited the shared table row in place, so its grade is put back for later readers of
	// the table.
	Treasure.Grade = 1;

	// A grade beyond the grades takes the neutral plate.
	Icon->SetGradeColor(EObjectGrade::MaxCount);
	EXPECT_EQ(Icon->img_Back->ColorAndOpacity, Neutral);

	// An item without a row: the icon collapses, and keeps the id for the dump.
	Icon->SetItemID(FItemCount(424242, QVUnitCount(int64(1))), 0);
	EXPECT_EQ(Icon->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Icon->GetItemID(), 424242);
}

// Checks the count text in its three forms: the count alone when the need is 0, "count/need" when
// there is one, and no text when nothing is owned.
TEST_F(FKitIconsTest, TheRewardIconCountsInUnitsExceptItemSixThousandOne)
{
	UWS_RewardItem* Icon = Make<UWS_RewardItem>(UWS_RewardItem::ResourcePath);
	ASSERT_NE(Icon, nullptr);
	// In units, thousands carry "a" and millions "b", cut to three decimals and not rounded:
	// 1234567 is 1.234567 million and shows as 1.234b. Item 6001 keeps its plain digits on both
	// sides of the slash.
	const struct
	{
		int32 ItemID;
		int64 Count;
		int64 Need;
		const char* Text;  // nullptr: collapsed
	} Cases[] = {
		{6001, 1234567, 0, "1234567"},
		{6001, 12, 1500000, "12/1500000"},
		{6002, 1234567, 0, "1.234b"},
		{6002, 3, 2000, "3/2a"},
		{6002, 0, 2000, nullptr},  // nothing owned: no text, not "0/2a"
	};
	for (const auto& Case : Cases)
	{
		Icon->SetItemID(FItemCount(Case.ItemID, QVUnitCount(Case.Count)), Case.Need);
		EXPECT_EQ(Icon->TextCount->IsVisible(), Case.Text != nullptr) << Case.ItemID << " " << Case.Count;
		if (Case.Text)
		{
			EXPECT_EQ(Icon->TextCount->GetText().ToString(), FString(Case.Text)) << Case.ItemID << " " << Case.Count;
		}
	}
	Icon->SetItemID(FItemCount(6001, QVUnitCount(int64(1))), 0);
	// Changes the count without naming the item again. The icon must remember that it shows 6001,
	// or the text would be in units instead of 2500.
	Icon->SetItemCount(QVUnitCount(int64(2500)));
	EXPECT_EQ(Icon->TextCount->GetText().ToString(), FString("2500"));
	// A default-made count hides the text, as a count of 0 does through SetItemID.
	Icon->SetItemCount(QVUnitCount());
	EXPECT_FALSE(Icon->TextCount->IsVisible());
}

TEST_F(FKitIconsTest, ATapOpensTheTooltipOnlyForAnItemWithARowAndOnlyWhenUsed)
{
	UWS_RewardItem* Icon = Make<UWS_RewardItem>(UWS_RewardItem::ResourcePath);
	ASSERT_NE(Icon, nullptr);
	Icon->SetItemID(FItemCount(3001, QVUnitCount(int64(1))), 0);
	ASSERT_TRUE(Icon->GetButton()->Click());
	// Asserted, not merely expected, because the next line takes the newest popup and dereferences
	// it.
	ASSERT_EQ(History()->GetPopupCount(), 1);
	EXPECT_EQ(Cast<UWL_ItemTooltip>(History()->GetWidget(-1))->GetShownItemID(), 3001);

	// No row: no tooltip stays open.
	Icon->SetItemID(FItemCount(424242, QVUnitCount(int64(1))), 0);
	// The icon is collapsed for an id without a row, so the handler is called directly and not
	// through the button. The tooltip of 3001 is still open at this point; the count has to fall
	// from 1 to 0.
	Icon->Button_OnClicked();
	EXPECT_EQ(History()->GetPopupCount(), 0);
}

// List views hand the same entry widget to one record after another. The first record here sets as
// much as possible and the second as little as possible, so any leftover becomes visible.
TEST_F(FKitIconsTest, AReusedListEntryKeepsNothingOfItsLastItem)
{
	UWS_RewardItem* Entry = Make<UWS_RewardItem>(UWS_RewardItem::ResourcePath);
	ASSERT_NE(Entry, nullptr);
	UData_RewardItem* Hours = NewObject<UData_RewardItem>(GI());
	// An item with an hour badge and a count, which gives the entry two things to clear.
	Hours->ItemID = 3034;
	Hours->Count = FBigInteger(int64(7));
	Entry->NativeOnListItemObjectSet(Hours);
	ASSERT_TRUE(Entry->ScaleBox_TimeEnable->IsVisible());
	UData_RewardItem* Gold = NewObject<UData_RewardItem>(GI());
	// Count is left at its default, so the entry must hide the old text and not go on showing 7.
	Gold->ItemID = 6002;
	Entry->NativeOnListItemObjectSet(Gold);
	EXPECT_FALSE(Entry->ScaleBox_TimeEnable->IsVisible());
	EXPECT_FALSE(Entry->TextCount->IsVisible()) << "no count of the last item";
	EXPECT_EQ(Entry->img_Back->ColorAndOpacity, UWS_RewardItem::NeutralPlateColor);
	Entry->NativeOnListItemObjectSet(nullptr);
	EXPECT_EQ(Entry->GetVisibility(), ESlateVisibility::Collapsed) << "no record: nothing shown";
}

// Both gauges read the same bonus of the same step but format it differently. The player data is
// changed behind their backs, so new texts can come only from their own polling.
TEST_F(FKitIconsTest, BothGaugesPollTheSummonBonusOnceASecondAndRedrawOnlyWhatChanged)
{
	UWS_GaugeItem* Gauge = Make<UWS_GaugeItem>(TEXT("/Game/UI/Kit/WS_GaugeItem"));
	UWS_GaugeItem_TypeB* Bar = Make<UWS_GaugeItem_TypeB>(TEXT("/Game/UI/Kit/WS_GaugeItem_TypeB"));
	ASSERT_TRUE(Gauge && Bar);
	// The bonus has two separate values: the progress towards the target, here 3500 of 6000, and
	// the number of rewards ready to claim, here 1.
	PlayerData().Summon_SetBonusCount(ESummonItemKind::Weapon, 1, 3500);
	PlayerData().Summon_SetBonusItemCount(ESummonItemKind::Weapon, 1, 1);

	// Before SetData: only the design, whatever the ticks.
	Harness.AdvanceSeconds(1.5);
	EXPECT_FALSE(Gauge->txt_GaugeCount->IsVisible());
	EXPECT_FALSE(Bar->txt_GaugeCount->IsVisible());

	// SetData draws at once: the texts are checked without running a frame. From here on the
	// gauges also poll.
	Gauge->SetData(ESummonItemKind::Weapon, 1);
	Bar->SetData(ESummonItemKind::Weapon, 1);
	EXPECT_EQ(Gauge->txt_GaugeCount->GetText().ToString(), FString("3500/6000"));
	EXPECT_EQ(Bar->txt_GaugeCount->GetText().ToString(), FString("3,500/6,000"));
	EXPECT_NEAR(Bar->bar_GaugeCount->Percent, 3500.f / 6000.f, 1e-6);
	// This gauge has no progress bar. Its fill is a scalar parameter of the image's dynamic
	// material, 3500 / 6000 = 0.583, the same fraction the other gauge gives to its bar.
	UMaterialInstanceDynamic* Material = Gauge->img_Gauge->GetDynamicMaterial();
	ASSERT_NE(Material, nullptr);
	EXPECT_NEAR(Material->K2_GetScalarParameterValue(FName(UWS_GaugeItemBase::GaugeParameter)), 3500.f / 6000.f, 1e-6);
	EXPECT_EQ(Gauge->txt_XCount->GetText().ToString(), FString("x1"));
	EXPECT_EQ(Bar->txt_XCount->GetText().ToString(), FString("x1"));
	EXPECT_EQ(Gauge->SizeBox_Particle->GetVisibility(), ESlateVisibility::HitTestInvisible);
	EXPECT_EQ(Bar->Box_DryPaint->GetVisibility(), ESlateVisibility::HitTestInvisible);
	EXPECT_EQ(Bar->WS_RewardItem->GetItemID(), PlayerData().Summon_GetBonusItemID(ESummonItemKind::Weapon, 1));

	// Past the target: a full fill and the true numbers. A claim hides the count and the mark,
	// within a second.
	PlayerData().Summon_SetBonusCount(ESummonItemKind::Weapon, 1, 7000);
	PlayerData().Summon_SetBonusItemCount(ESummonItemKind::Weapon, 1, 0);
	// A little over the one-second period, so at least one poll has seen both new values.
	Harness.AdvanceSeconds(1.1);
	EXPECT_EQ(Gauge->txt_GaugeCount->GetText().ToString(), FString("7000/6000"));
	// 7000 / 6000 would be 1.167. Only the fill is limited to 1; the text keeps the real count.
	EXPECT_FLOAT_EQ(Gauge->GetFill(), 1.f);
	EXPECT_FALSE(Gauge->txt_XCount->IsVisible());
	EXPECT_EQ(Gauge->SizeBox_Particle->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Bar->Box_DryPaint->GetVisibility(), ESlateVisibility::Collapsed);

	// A target below 1 or a negative count changes nothing.
	Gauge->SetGauge(0, 5);
	// The target comes first and the count second. Each call breaks one of the two limits, and the
	// text staying at 7000/6000 shows that neither was drawn.
	Gauge->SetGauge(100, -1);
	EXPECT_EQ(Gauge->txt_GaugeCount->GetText().ToString(), FString("7000/6000"));

	// A tap reports the step, only when bound.
	Gauge->Button_Clicked();
	UKitGaugeTestOwner* Owner = NewObject<UKitGaugeTestOwner>(GI());
	Gauge->OnClickedDelegate.BindUObject(Owner, &UKitGaugeTestOwner::OnStep);
	ASSERT_TRUE(Gauge->btn_Button->Click());
	// The reported value is the step given to SetData, and one click gives one report.
	EXPECT_EQ(Owner->Steps, TArray<int32>({1}));
}

// Several small widgets share one test; each block makes its own widget and depends on nothing
// from the block before it.
TEST_F(FKitIconsTest, PortraitItemBoxAndMoneyCounterFollowTheirSwitchesAndRecords)
{
	UWS_IconHero* Hero = Make<UWS_IconHero>(TEXT("/Game/UI/Kit/WS_IconHero"));
	ASSERT_NE(Hero, nullptr);
	Hero->SetLevel(0);
	EXPECT_EQ(Hero->txt_Level->GetText().ToString(), FString("LV.0"));
	// The level is printed as given, with no lower limit. The text is set even while it is hidden,
	// so it is ready once its switch is turned on.
	Hero->SetLevel(-3);
	EXPECT_EQ(Hero->txt_Level->GetText().ToString(), FString("LV.-3"));
	EXPECT_FALSE(Hero->txt_Level->IsVisible()) << "both switches off: no level text";
	EXPECT_FALSE(Hero->btn_Button->IsVisible());
	// The boss portrait is a portrait of its own (no level setter): its texts are the layout's.
	UWS_IconBoss* Boss = Make<UWS_IconBoss>(TEXT("/Game/UI/Kit/WS_IconBoss"));
	ASSERT_NE(Boss, nullptr);
	// Code that casts to the hero portrait gets null for a boss, so the two have to be handled
	// separately.
	EXPECT_FALSE(Boss->IsA<UWS_IconHero>());
	EXPECT_EQ(Boss->txt_Level->GetText().ToString(), FString("BOSS"));
	EXPECT_FALSE(Boss->txt_Level->IsVisible());
	EXPECT_FALSE(Boss->btn_Button->IsVisible());

	// The item box shows a reward's first item only; an empty reward or another object leaves it.
	UWS_IconItemBox* Box = Make<UWS_IconItemBox>(TEXT("/Game/UI/Kit/WS_IconItemBox"));
	ASSERT_NE(Box, nullptr);
	UData_Reward* Reward = NewObject<UData_Reward>(GI());
	// Three different ids, so showing anything but the first item would be noticed.
	Reward->RewardItems = {FItemCount(3001, QVUnitCount(int64(2))), FItemCount(6002, QVUnitCount(int64(9))), FItemCount(3013, QVUnitCount(int64(1)))};
	Box->NativeOnListItemObjectSet(Reward);
	EXPECT_EQ(Box->WS_RewardItem->GetItemID(), 3001);
	// A new reward has an empty item list. Neither it nor the null after it clears the box, so the
	// item on show may belong to an earlier record.
	Box->NativeOnListItemObjectSet(NewObject<UData_Reward>(GI()));
	Box->NativeOnListItemObjectSet(nullptr);
	EXPECT_EQ(Box->WS_RewardItem->GetItemID(), 3001);

	// The money counter: plain digits, redrawn within a check period of the change.
	PlayerData().Money_SetCount(EMoneyKind::GOLD, QVUnitCount(int64(999)), TEXT("test"));
	// Made after the money was set. The 999 is expected without running a frame, so the first text
	// is filled in while the widget is being made.
	UWS_BtnCoinCount* Gold = Make<UWS_BtnCoinCount>(TEXT("/Game/UI/Kit/WS_BtnCoinCount"));
	ASSERT_NE(Gold, nullptr);
	EXPECT_EQ(Gold->txt_vNeedCoinCount->GetText().ToString(), FString("999"));
	PlayerData().Money_SetCount(EMoneyKind::GOLD, QVUnitCount(int64(1000)), TEXT("test"));
	// The counter is not told of the change; a little over one second gives its periodic check
	// time to pick up the new amount.
	Harness.AdvanceSeconds(1.1);
	EXPECT_EQ(Gold->txt_vNeedCoinCount->GetText().ToString(), FString("1000")) << "four digits, not units";
	EXPECT_TRUE(Gold->ScaleBox_Plus->IsVisible());
}
