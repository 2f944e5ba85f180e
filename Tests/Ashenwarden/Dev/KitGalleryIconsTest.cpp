// The kit's icon panel of the development gallery, made from its layout on the live player: every
// icon is there and shows the player's data, and the panel paints into a picture.
#include "Ashenwarden/UI/UITestFixture.h"

#include "Ashenwarden/Dev/UI/WS_KitGalleryIcons.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Kit/WS_GaugeItem.h"
#include "Ashenwarden/UI/Kit/WS_IconHero.h"
#include "Ashenwarden/UI/Kit/WS_IconIndicate.h"
#include "Ashenwarden/UI/Kit/WS_ItemCheckBar.h"
#include "Ashenwarden/UI/Kit/WS_ObjectBox.h"
#include "Ashenwarden/UI/Kit/WS_RSlot.h"
#include "Engine/UMG/NiagaraSystemWidget.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Engine/Paint/WidgetPainter.h"
#include "Support/TempDir.h"

namespace
{
	// Checks the gallery's icon panel from player data through to a painted picture. The fixture
	// copies the layouts, tables and item pictures that the panel uses into the test's content
	// before the base SetUp runs. The test sets gold, a menu mark and a summon bonus, makes the
	// panel, and reads its widgets after two frames. It then changes the gold, lets time pass to
	// see the counters follow, and paints the viewport to a temporary file.
	class FKitGalleryIconsTest : public FUITest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				// Has to come before the copying: directory_iterator below throws when its folder
				// does not exist.
				GTEST_SKIP() << "no game content";
			}
			// A layout, asset or table that the panel newly depends on has to be added to this
			// list, or the test's content will not contain it.
			for (const char* Path : {"UI/Dev/WS_KitGalleryIcons.json", "UI/Dev/Fx/FB_KitSpark.json", "UI/Dev/Fx/TX_KitSpark.json",
					 "UI/Dev/Fx/S_KitSpark0.json", "UI/Dev/Fx/S_KitSpark1.json", "UI/Dev/Fx/S_KitSpark2.json", "UI/Dev/Fx/S_KitSpark3.json",
					 "UI/Font/F_Title.json", "UI/Common/WS_RewardItem.json", "UI/Kit/WS_IconGrade.json", "UI/Kit/WS_IconStar.json",
					 "UI/Kit/WS_IconCoin.json", "UI/Kit/WS_IconIndicate.json", "UI/Kit/WS_GaugeItem.json", "UI/Kit/WS_GaugeItem_TypeB.json",
					 "UI/Kit/M_Gauge.json", "UI/Kit/WS_BtnCoinCount.json", "UI/Kit/WS_IconHero.json", "UI/Kit/WS_ObjectBox.json", "UI/Kit/WS_ItemCheckBar.json",
					 "UI/MainMenu/Common/ContentReward/WS_RSlot4x1.json", "StringTables_NoLocal/FormatStrings.csv",
					 "Tavik/Table/jsons/Items.json", "Tavik/Table/jsons/WeaponsInfo.json", "Tavik/Table/jsons/AccessoriesInfo.json",
					 "Tavik/Table/jsons/SoulsInfo.json", "Tavik/Table/jsons/Expendable.json", "Tavik/Table/jsons/Monies.json",
					 "Tavik/Table/DataTable/DT_StandardGrade.json"})
			{
				CopyContent(Path);
			}
			// The item boxes' pictures.
			for (const char* Folder : {"Tavik/UI/Icon/Weapon", "Tavik/UI/Icon/Accessory"})
			{
				// The two picture folders are copied entry by entry, so a new icon in them needs
				// no change here.
				for (const auto& Entry : std::filesystem::directory_iterator(AwTest::GameContentDir() / Folder))
				{
					CopyContent(std::string(Folder) + "/" + Entry.path().filename().string());
				}
			}
			FUITest::SetUp();
		}
	};
}

TEST_F(FKitGalleryIconsTest, ThePanelShowsEachIconOnThePlayersDataAndPaints)
{
	UQVPlayerDataManager& Player = *UQVPlayerDataManager::Get();
	// Set before the panel is made, so that its first values come from here. The same 4321 is
	// expected in two forms: "4.321a" on the reward icon, which counts in thousands, and "4321" on
	// the coin button.
	Player.Money_SetCount(EMoneyKind::GOLD, QVUnitCount(int64(4321)), TEXT("test"));
	Player.Indicates_.Add(EIndicateMenuKind::Character, true);
	// The bonus count 1200 is the left half of the gauge text "1200/3000" checked below.
	Player.Summon_SetBonusCount(ESummonItemKind::Weapon, 0, 1200);
	UWS_KitGalleryIcons* Panel = Cast<UWS_KitGalleryIcons>(UI()->MakeUserWidget(UWS_KitGalleryIcons::ResourcePath, nullptr, true, 5));
	ASSERT_NE(Panel, nullptr);
	Harness.RunFrames(2);

	for (int32 Index = 0; Index < UWS_KitGalleryIcons::RewardCount; ++Index)
	{
		EXPECT_TRUE(Panel->GetReward(Index)->IsVisible()) << "reward " << Index << " has an item row";
	}
	EXPECT_EQ(Panel->GetReward(5)->TextCount->GetText().ToString(), FString("4.321a")) << "the gold held";
	EXPECT_TRUE(Panel->ws_RedDot->IsViewOn());
	EXPECT_EQ(Panel->ws_GoldCount->txt_vNeedCoinCount->GetText().ToString(), FString("4321"));
	EXPECT_EQ(Panel->ws_Gauge->txt_GaugeCount->GetText().ToString(), FString("1200/3000"));
	EXPECT_TRUE(Panel->fb_Spark->IsPlaying());
	EXPECT_EQ(Panel->rt_Spans->GetShownText(), FString("Rewards x2 today, soul bonus and small print"));

	// The item boxes: pictures, rising grade tints, one locked and one equipped.
	TSet<FString> Tints;
	// Comparing each state with the index test checks both sides: the chosen box must be locked or
	// equipped, and every other box must not be.
	for (int32 Index = 0; Index < UWS_KitGalleryIcons::BoxCount; ++Index)
	{
		const UWS_ObjectBox* Box = Panel->GetBox(Index);
		EXPECT_NE(Box->img_Object->Brush.ResourceObject.Get(), nullptr) << "box " << Index << " shows its item";
		EXPECT_EQ(Box->Overlay_Lock->IsVisible(), Index == UWS_KitGalleryIcons::LockedBox) << Index;
		EXPECT_EQ(Box->fx_EquipOn->IsActive(), Index == UWS_KitGalleryIcons::EquippedBox) << Index;
		// A set drops duplicates, so the count below reaches BoxCount only if every tint differs
		// after rounding to eight bits per channel.
		Tints.Add(Box->GetGradeColor().ToFColor(true).ToHex());
	}
	EXPECT_EQ(Tints.Num(), UWS_KitGalleryIcons::BoxCount) << "one tint per grade tier";
	// The slot row is full of reward icons, the first the gold held.
	EXPECT_TRUE(Panel->ws_RewardRow->IsFull());
	// Fatal, because the next check reads element 0.
	ASSERT_EQ(Panel->GetRowRewards().Num(), 4);
	EXPECT_EQ(Panel->GetRowRewards()[0]->TextCount->GetText().ToString(), FString("4.321a"));
	ASSERT_TRUE(Panel->ws_ItemCheck->btn_Button->Click());
	EXPECT_EQ(Panel->txt_ItemCheck->GetText().ToString(), FString("checked"));

	// Kills pay gold: the counters follow within a second.
	Player.Money_SetCount(EMoneyKind::GOLD, QVUnitCount(int64(5000)), TEXT("test"));
	// A little longer than the second the counters may take, so the check does not fall on its
	// edge.
	Harness.AdvanceSeconds(1.2);
	EXPECT_EQ(Panel->ws_GoldCount->txt_vNeedCoinCount->GetText().ToString(), FString("5000"));
	// In thousands again, without trailing zeros: 5000 becomes "5a".
	EXPECT_EQ(Panel->GetReward(5)->TextCount->GetText().ToString(), FString("5a"));

	const std::filesystem::path Dir = AwTest::MakeTempDir("aw_gallery_icons");
	const FWidgetPainter::FResult Shot = FWidgetPainter::PaintViewport(FString((Dir / "icons.png").string()));
	EXPECT_TRUE(Shot.bWritten) << *Shot.Error;
	// A written file alone could be blank, so at least one text must have been painted.
	EXPECT_GT(Shot.Texts, 0);
	// Setting this variable to a file path keeps the picture for viewing, replacing an existing
	// file. The copy has to happen before the temporary folder is removed.
	if (const char* Keep = std::getenv("AW_KEEP_GALLERY_PNG"))
	{
		std::filesystem::copy_file(Dir / "icons.png", Keep, std::filesystem::copy_options::overwrite_existing);
	}
	AwTest::RemoveTempDir(Dir);
}
