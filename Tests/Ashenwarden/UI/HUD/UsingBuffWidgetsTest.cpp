#include "Ashenwarden/UI/HUD/HUDTestFixture.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Table/ExpendableInfoTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/HUD/UsingBuffWidgets.h"

namespace
{
	class FUsingBuffWidgetsTest : public FHUDTest
	{
	protected:
		void SetKind(EBattleKind Kind)
		{
			UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
			ASSERT_NE(Stages, nullptr);
			FStageRow Row;
			Row.ID = 101;
			Row.StageType = Kind;
			Stages->SetStageRow(&Row);
		}

		void TearDown() override
		{
			if (UBattleStageManager::_Instance.Get())
			{
				SetKind(EBattleKind::None);
			}
			FHUDTest::TearDown();
		}

		static TMap<EExpendableType, double>& Buffs() { return UClientDataManager::GetGameData()->ExpendableBuffInfo_.ActiveBuffs; }
		static bool Shown(const UWidget* W) { return W->GetVisibility() != ESlateVisibility::Collapsed; }
	};
}

// The remaining time: hours (at most 999), minutes, seconds, whole seconds cut towards zero.
TEST(UsingBuffTime, TextOfTheRemainingSeconds)
{
	const struct
	{
		double Seconds;
		const char* Text;
	} Cases[] = {
		{90.7, "1m"}, {59.9, "59s"}, {7200.0, "2h"}, {10000000.0, "999h"}, {3599.0, "59m"}, {3600.0, "1h"},
		{0.0, "0s"}, {-5.0, "0s"}, {1e300, "999h"},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(std::string(*AwBuffs::TimeText(Case.Seconds)), Case.Text) << Case.Seconds;
	}
	for (const auto& [Type, Item] : std::initializer_list<std::pair<EExpendableType, int32>>{{EExpendableType::BUFF_WEAPON_DROP_ADD, 3003},
			 {EExpendableType::BUFF_EXP_ADD, 3005}, {EExpendableType::BUFF_GOLD_ADD, 3007}, {EExpendableType::BUFF_ABRASIVE_ADD, 3009},
			 {EExpendableType::BUFF_ACCESSORY_DROP_ADD, 3011}, {EExpendableType::DICE, 0}, {EExpendableType::None, 0}})
	{
		EXPECT_EQ(AwBuffs::IconItemOf(Type), Item) << int32(Type);
	}
}

// With the game's tables, each buff's icon item is that buff's own one-hour item, with a sprite.
namespace
{
	// The HUD fixture with the game's item and expendable tables.
	class FBuffIconsTest : public FUsingBuffWidgetsTest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			CopyContent("Tavik/Table/jsons/Items.json");
			CopyContent("Tavik/Table/jsons/Expendable.json");
			FUsingBuffWidgetsTest::SetUp();
		}
	};
}

TEST_F(FBuffIconsTest, EachBuffShowsAnIconOfItsOwnType)
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	ASSERT_NE(Tables, nullptr);
	for (int32 Index = 0; Index < 5; ++Index)
	{
		const EExpendableType Type = EExpendableType(3 + Index);
		const int32 Item = AwBuffs::IconItemOf(Type);
		const FExpendableInfoRow* Row = Tables->Expendable_Find(Item);
		ASSERT_NE(Row, nullptr) << int32(Type) << ": item " << Item;
		EXPECT_EQ(Row->ExpendableType, Type) << "item " << Item;
		EXPECT_FALSE(UQVPlayerDataManager::Get()->Item_GetSprite(Item).IsNull()) << "item " << Item;
	}
	// The ten buff items, one- and two-hour pairs, are 3003 .. 3012: the buff expendables' own numbers.
	for (int32 Item = 3003; Item <= 3012; ++Item)
	{
		const FExpendableInfoRow* Row = Tables->Expendable_Find(Item);
		ASSERT_NE(Row, nullptr) << "item " << Item;
		EXPECT_EQ(int32(Row->ExpendableName), Item - 3000) << "item " << Item;
		EXPECT_EQ(int32(Row->ExpendableType), 3 + (Item - 3003) / 2) << "item " << Item;
	}
}

// The packed panel lists the running buffs from its first box in kind order and follows a change
// within a second; it never lists the accessory-drop buff, so its second row shows only while all
// four watched buffs run and its third never; outside a story stage the panel stays collapsed.
TEST_F(FUsingBuffWidgetsTest, PackedPanelListsTheRunningBuffs)
{
	SetKind(EBattleKind::StoryStage);
	Buffs().Add(EExpendableType::BUFF_GOLD_ADD, 120.0);
	Buffs().Add(EExpendableType::BUFF_ABRASIVE_ADD, 4000.0);
	UWS_UsingBuff* Panel = MakeHUDWidget<UWS_UsingBuff>("WS_UsingBuff");
	ASSERT_NE(Panel, nullptr);
	EXPECT_TRUE(Shown(Panel));
	TickFor(Panel, 1.05f);
	EXPECT_EQ(Panel->arrayBuffBox[0]->ShowBuffType_, EExpendableType::BUFF_GOLD_ADD);
	EXPECT_EQ(TextOf(Panel->arrayBuffBox[0]->txt_Time), "2m");
	EXPECT_EQ(Panel->arrayBuffBox[1]->ShowBuffType_, EExpendableType::BUFF_ABRASIVE_ADD);
	EXPECT_EQ(TextOf(Panel->arrayBuffBox[1]->txt_Time), "1h");
	EXPECT_FALSE(Shown(Panel->arrayBuffBox[2]));
	EXPECT_FALSE(Shown(Panel->SizeBox_m1));

	Buffs().Add(EExpendableType::BUFF_GOLD_ADD, 0.0);
	Buffs().Add(EExpendableType::BUFF_ABRASIVE_ADD, 3500.0);
	TickFor(Panel, 1.f);
	EXPECT_EQ(Panel->arrayBuffBox[0]->ShowBuffType_, EExpendableType::BUFF_ABRASIVE_ADD) << "packed again";
	EXPECT_EQ(TextOf(Panel->arrayBuffBox[0]->txt_Time), "58m");
	EXPECT_FALSE(Shown(Panel->arrayBuffBox[1]));

	Buffs().Add(EExpendableType::BUFF_ABRASIVE_ADD, 0.0);
	Buffs().Add(EExpendableType::BUFF_ACCESSORY_DROP_ADD, 30.0);
	TickFor(Panel, 1.f);
	EXPECT_FALSE(Shown(Panel->arrayBuffBox[0])) << "the accessory-drop buff alone lists nothing";

	for (EExpendableType Kind : AwBuffs::Kinds)
	{
		Buffs().Add(Kind, 30.0);
	}
	TickFor(Panel, 1.f);
	EXPECT_EQ(Panel->arrayBuffBox[3]->ShowBuffType_, EExpendableType::BUFF_ABRASIVE_ADD);
	EXPECT_FALSE(Shown(Panel->arrayBuffBox[4])) << "four boxes at most";
	EXPECT_TRUE(Shown(Panel->SizeBox_m1)) << "a second row with the four watched buffs";
	EXPECT_FALSE(Shown(Panel->SizeBox_m2));

	SetKind(EBattleKind::GoldStage);
	UWS_UsingBuff* Elsewhere = MakeHUDWidget<UWS_UsingBuff>("WS_UsingBuff");
	ASSERT_NE(Elsewhere, nullptr);
	EXPECT_FALSE(Shown(Elsewhere)) << "only in story stages";
}

// The fixed panels: the dimmed box of a buff that does not run shows no time; the covered box of a
// buff that runs out gets its cover and "0s" within a second, also when its time went below 0.
TEST_F(FUsingBuffWidgetsTest, FixedPanelsDimOrCoverWhatDoesNotRun)
{
	Buffs().Add(EExpendableType::BUFF_EXP_ADD, 65.0);
	Buffs().Add(EExpendableType::BUFF_GOLD_ADD, 65.0);
	UWS_UsingBuffL* Dimmed = MakeHUDWidget<UWS_UsingBuffL>("WS_UsingBuffL");
	UWS_UsingBuffA* Covered = MakeHUDWidget<UWS_UsingBuffA>("WS_UsingBuffA");
	ASSERT_TRUE(Dimmed && Covered);
	EXPECT_NE(Dimmed->SizeBox_m0.Get(), nullptr) << "the layout's row of boxes";
	TickFor(Dimmed, 1.05f);
	TickFor(Covered, 1.05f);
	for (int32 I = 0; I < AwBuffs::NumKinds; ++I)
	{
		const bool bRuns = I == 1 || I == 2;
		EXPECT_EQ(Dimmed->BuffBoxes[I]->ShowBuffType_, AwBuffs::Kinds[I]);
		EXPECT_FLOAT_EQ(Dimmed->BuffBoxes[I]->GetRenderOpacity(), bRuns ? 1.f : 0.5f) << I;
		EXPECT_EQ(Shown(Dimmed->BuffBoxes[I]->txt_Time), bRuns) << I;
		EXPECT_EQ(Shown(Covered->arrayBuffBox[I]->img_Black), !bRuns) << I;
		EXPECT_EQ(TextOf(Covered->arrayBuffBox[I]->txt_Time), bRuns ? "1m" : "0s") << I;
	}
	Buffs().Add(EExpendableType::BUFF_EXP_ADD, 0.0);
	TickFor(Covered, 1.f);
	EXPECT_TRUE(Shown(Covered->arrayBuffBox[1]->img_Black)) << "run out";
	EXPECT_EQ(TextOf(Covered->arrayBuffBox[1]->txt_Time), "0s");

	// A time below 0 between two checks: covered, not a bare icon.
	Covered->arrayBuffBox[2]->CheckUsing();
	Buffs().Add(EExpendableType::BUFF_GOLD_ADD, -1.0);
	Covered->arrayBuffBox[2]->UpdateData();
	EXPECT_FALSE(Covered->arrayBuffBox[2]->bBuffOn_);
	EXPECT_TRUE(Shown(Covered->arrayBuffBox[2]->img_Black));
	EXPECT_EQ(TextOf(Covered->arrayBuffBox[2]->txt_Time), "0s");
}
