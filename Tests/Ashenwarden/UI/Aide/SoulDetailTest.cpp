// The soul detail popup: its fixed half by grade (the top grade's notice, the next-grade box, the
// materials), the skill lines and the effect lines, level-up by tap and hold (one release, one
// combat-power check), the top level, upgrade, awaken and equip.
#include "Ashenwarden/UI/Aide/AideTestFixture.h"

#include <fstream>
#include <sstream>

#include "Ashenwarden/UI/Aide/WL_SoulDetail.h"
#include "Ashenwarden/UI/Aide/WS_AttrLineViewB.h"
#include "Ashenwarden/UI/Aide/WS_SoulBox.h"
#include "Ashenwarden/UI/Aide/WS_SoulSkill.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/UI/Kit/WS_ObjectBox.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Engine/UMG/NiagaraSystemWidget.h"

namespace
{
	constexpr ESlateVisibility Shown = ESlateVisibility::SelfHitTestInvisible;
	constexpr ESlateVisibility Gone = ESlateVisibility::Collapsed;
}

class FSoulDetailTest : public FAideTest
{
protected:
	UWL_Aide* Aide = nullptr;

	void SetUp() override
	{
		FAideTest::SetUp();
		if (IsSkipped())
		{
			return;
		}
		SetBudget(100, 0);
		Aide = OpenAide();
		ASSERT_NE(Aide, nullptr);
	}

	UWL_SoulDetail* OpenDetail(int32 SoulID)
	{
		Aide->SoulListItem_Clicked(Soul(SoulID));
		Harness.RunFrames(2);
		return Cast<UWL_SoulDetail>(History()->GetWidget(-1));
	}
	void SetGrowthStones(int64 Amount)
	{
		ASSERT_TRUE(Player()->Money_SetCount(EMoneyKind::GROWTH_STONE, QVUnitCount(Amount), TEXT("test")));
	}
	int64 LevelCost(int32 SoulID, int32 From, int32 Levels) const
	{
		int64 Sum = 0;
		for (int32 Level = From; Level < From + Levels; ++Level)
		{
			Sum += Player()->Equip_GetLevelUpCost(EEquipType::Soul, SoulID, Level);
		}
		return Sum;
	}
};

// Grade letter, cost and the upgrade section by grade: below the top grade the next soul and the
// row's first material; at the top grade the notice, no next box, no material and a disabled
// button. A soul the player does not hold hides the equip button (keeping its place).
TEST_F(FSoulDetailTest, TheFixedHalfFollowsTheGrade)
{
	GiveSoul(2102, 1, 1);
	GiveSoul(2407, 1, 1);
	const struct
	{
		int32 SoulID;
		const char* Letter;
		const char* Cost;
		bool bTop;
		const char* Material;  // empty: collapsed
		ESlateVisibility Equip;
	} Cases[] = {
		{2102, "C", "4", false, "X5", ESlateVisibility::Visible},
		{2407, "SSS", "9", true, "", ESlateVisibility::Visible},
		{2303, "B", "5", false, "X5", ESlateVisibility::Hidden},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.SoulID);
		UWL_SoulDetail* Detail = OpenDetail(C.SoulID);
		ASSERT_NE(Detail, nullptr);
		EXPECT_EQ(Detail->txt_GradeValue->GetText().ToString().GetStd(), C.Letter);
		EXPECT_EQ(Detail->txt_CostValue->GetText().ToString().GetStd(), C.Cost);
		EXPECT_EQ(Detail->txt_Upgrade_MaxNoti->GetVisibility(), C.bTop ? Shown : Gone);
		EXPECT_EQ(Detail->WS_SoulBox_UpGrade_Next->GetVisibility(), C.bTop ? Gone : Shown);
		EXPECT_EQ(Detail->btn_Upgrade->GetIsEnabled(), !C.bTop);
		EXPECT_EQ(Detail->WS_SoulBox_UpGrade_Cur->pData_Soul, Soul(C.SoulID));
		if (!C.bTop)
		{
			EXPECT_EQ(Detail->WS_SoulBox_UpGrade_Next->pData_Soul, Soul(C.SoulID + 1));
		}
		EXPECT_EQ(Detail->txt_UpgradeValue->GetVisibility(), *C.Material ? Shown : Gone);
		EXPECT_EQ(Detail->img_Upgrade->GetVisibility(), *C.Material ? Shown : Gone);
		if (*C.Material)
		{
			EXPECT_EQ(Detail->txt_UpgradeValue->GetText().ToString().GetStd(), C.Material);
		}
		const FSoulInfoRow* Row = Soul(C.SoulID)->GetRow();
		EXPECT_EQ(Detail->txt_AwakenValue->GetText().ToString(), FString::Printf(TEXT("X%lld"), (long long)Row->AwakeNeedItems[0].Count));
		EXPECT_EQ(Detail->btn_Equip->GetVisibility(), C.Equip);
	}
}

// Skill lines: both skills of a first-grade soul; a skill without a row at its awaken level, an
// awaken level of 0, an index past the map or no soul give false and leave the line as it was.
TEST_F(FSoulDetailTest, SkillLinesShowTheSkillsThatHaveRows)
{
	UWL_SoulDetail* Detail = OpenDetail(2101);
	ASSERT_NE(Detail, nullptr);
	EXPECT_EQ(Detail->WS_SoulSkill_1->GetVisibility(), Shown);
	EXPECT_EQ(Detail->WS_SoulSkill_1->txt_Title->GetText().ToString().GetStd(), "Soul Attack");
	EXPECT_EQ(Detail->WS_SoulSkill_1->txt_Desc->GetText().ToString().GetStd(), "Soul Attack.");
	EXPECT_EQ(Detail->WS_SoulSkill_2->GetVisibility(), Shown);
	EXPECT_EQ(Detail->WS_SoulSkill_2->txt_Title->GetText().ToString().GetStd(), "Soul Strike");
	EXPECT_EQ(Detail->WS_SoulSkill_2->txt_Desc->GetText().ToString().GetStd(), "Soul Strike: an extra attack every 3.00 s, 2 hits.");

	// Grade 2 names skill 14 at awaken level 2, which has no row: its line collapses.
	Detail->SetData(Soul(2102));
	EXPECT_EQ(Detail->WS_SoulSkill_1->GetVisibility(), Gone);
	EXPECT_EQ(Detail->WS_SoulSkill_2->GetVisibility(), Shown);

	FSoulInfoRow Row = *Soul(2101)->GetRow();
	Row.Skill_ID_AwakenLevel.Empty();
	Row.Skill_ID_AwakenLevel.Add(17, 0);
	Row.Skill_ID_AwakenLevel.Add(14, 1);
	UData_Soul* Custom = NewObject<UData_Soul>(GI());
	Custom->SetData(&Row);
	UWS_SoulSkill* Line = Detail->WS_SoulSkill_1.Get();
	Line->txt_Title->SetText(FText::FromString(TEXT("before")));
	const struct
	{
		const UData_Soul* Soul;
		int32 Index;
		bool bFilled;
	} Cases[] = {{Custom, 0, false}, {Custom, 2, false}, {Custom, -1, false}, {nullptr, 0, false}, {Custom, 1, true}};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Index);
		EXPECT_EQ(Line->SetData(C.Soul, C.Index), C.bFilled);
		EXPECT_EQ(Line->txt_Title->GetText().ToString().GetStd(), C.bFilled ? "Soul Attack" : "before");
	}
}

// Effect lines: the equip stat first (red mark), then the possess stat (green mark), the rest
// collapsed; at level 0 the value is 0 and the next level's shows behind the arrow. A stat that the
// side does not list is refused and leaves the line as it was.
TEST_F(FSoulDetailTest, EffectLinesShowEquipThenPossessStats)
{
	GiveSoul(2101, 10, 1);
	UWL_SoulDetail* Detail = OpenDetail(2101);
	ASSERT_NE(Detail, nullptr);
	UWS_AttrLineViewB* Equip = Detail->WS_AttrLineViewB_1.Get();
	UWS_AttrLineViewB* Possess = Detail->WS_AttrLineViewB_2.Get();
	EXPECT_EQ(Equip->GetVisibility(), Shown);
	EXPECT_EQ(Equip->txt_Title->GetText().ToString().GetStd(), "Equipped effect");
	EXPECT_EQ(Equip->Image_red->GetVisibility(), ESlateVisibility::HitTestInvisible);
	EXPECT_EQ(Equip->Image_green->GetVisibility(), Gone);
	EXPECT_EQ(Possess->GetVisibility(), Shown);
	EXPECT_EQ(Possess->txt_Title->GetText().ToString().GetStd(), "Owned effect");
	EXPECT_EQ(Possess->Image_green->GetVisibility(), ESlateVisibility::HitTestInvisible);
	EXPECT_EQ(Detail->WS_AttrLineViewB_3->GetVisibility(), Gone);
	EXPECT_EQ(Detail->WS_AttrLineViewB_4->GetVisibility(), Gone);
	const float Value = Soul(2101)->GetValueSoulAttr(true, ESoulStat::AttackPower, false);
	const float Next = Soul(2101)->GetValueSoulAttr(true, ESoulStat::AttackPower, true);
	ASSERT_GT(Next, Value);
	EXPECT_EQ(Equip->txt_Attr_CurValue->GetText().ToString(), UStringMgr::GetPercentText(Value).ToString());
	EXPECT_EQ(Equip->txt_Attr_NextValue->GetText().ToString(), UStringMgr::GetPercentText(Next).ToString());
	EXPECT_EQ(Equip->img_Arrow->GetVisibility(), Shown);

	const FString Before = Equip->txt_Attr_Type->GetText().ToString();
	EXPECT_FALSE(Equip->SetData(Soul(2101), true, ESoulStat::HP)) << "HP is a possess stat of this soul";
	EXPECT_FALSE(Equip->SetData(nullptr, true, ESoulStat::AttackPower));
	EXPECT_EQ(Equip->txt_Attr_Type->GetText().ToString(), Before);
	EXPECT_EQ(Equip->Image_red->GetVisibility(), ESlateVisibility::HitTestInvisible);
}

// A hold with growth stones for three levels: the first at once, three levels, the effect three
// times, growth stones spent, one release (one combat-power check, the levels on their way within
// 3 s); a hold at the top level is refused; the button is disabled with a price of 0 there.
TEST_F(FSoulDetailTest, AHoldLevelsUpUntilTheStonesRunOut)
{
	GiveSoul(2101, 1, 1);
	UWL_SoulDetail* Detail = OpenDetail(2101);
	ASSERT_NE(Detail, nullptr);
	SetGrowthStones(LevelCost(2101, 1, 3));
	Detail->UpdateData_Dynamic();
	Harness.RunFrames(1);
	const int32 Effects = Detail->fx_Up->GetNumActivations();
	const int32 Toasts = UI()->GetToasts().Num();
	ASSERT_TRUE(Detail->btn_LevelUp->btn_Button->Press());
	Harness.RunFrames(1);
	EXPECT_EQ(Soul(2101)->GetLevel(), 2) << "the first step at once";
	Harness.AdvanceSeconds(1.0);
	EXPECT_EQ(Soul(2101)->GetLevel(), 4);
	EXPECT_EQ(Player()->Money_GetSaturated(EMoneyKind::GROWTH_STONE), 0);
	EXPECT_EQ(Detail->fx_Up->GetNumActivations() - Effects, 3);
	EXPECT_EQ(Detail->txt_CurLevelValue->GetText().ToString().GetStd(), "4");
	Detail->btn_LevelUp->btn_Button->Release();
	Harness.AdvanceSeconds(0.5);
	EXPECT_EQ(Soul(2101)->GetLevel(), 4);
	EXPECT_EQ(UI()->GetToasts().Num() - Toasts, 1) << "one combat-power toast a hold";
	const FBattleSyncData* Batch = Player()->FindIdleSyncBatch();
	ASSERT_NE(Batch, nullptr);
	EXPECT_TRUE(Batch->LevelUpSouls.Contains(2101));

	// At the top level: disabled, price 0.
	Record().SoulInfos_[2101].Level = Soul(2101)->GetMaxLevel();
	Detail->UpdateData_Dynamic();
	EXPECT_FALSE(Detail->btn_LevelUp->GetIsEnabled());
	EXPECT_EQ(Detail->btn_LevelUp->NeedCoinCount, QVUnitCount(0));
	// A soul never had: level 0 of 0, disabled, price 0.
	Detail->SetData(Soul(2302));
	EXPECT_EQ(Detail->txt_CurLevelValue->GetText().ToString().GetStd(), "0");
	EXPECT_FALSE(Detail->btn_LevelUp->GetIsEnabled());
}

// Upgrade spends the row's materials for one soul of the next grade and stops when they run out;
// awaken spends its items and raises the top level; equip toggles the slot and the label.
TEST_F(FSoulDetailTest, UpgradeAwakenAndEquipChangeTheRecord)
{
	GiveSoul(2101, 1, 11);
	UWL_SoulDetail* Detail = OpenDetail(2101);
	ASSERT_NE(Detail, nullptr);
	Detail->UpgradeBtn_Click(0);
	Detail->UpgradeBtn_Click(0);
	Detail->UpgradeBtn_Click(0);
	EXPECT_EQ(Soul(2101)->GetCount(), 1);
	EXPECT_EQ(Soul(2102)->GetCount(), 2);
	EXPECT_EQ(Detail->WS_SoulBox_UpGrade_Cur->ws_ObjectBox->txt_Count->GetText().ToString().GetStd(), "1/5");

	const int32 Top = Soul(2101)->GetMaxLevel();
	Detail->AwakenBtn_Click(0);
	EXPECT_EQ(Soul(2101)->GetMaxLevel(), Top) << "no awaken items";
	ASSERT_TRUE(Player()->Item_AddCount(6006, QVUnitCount(20), TEXT("test")));
	Detail->AwakenBtn_Click(0);
	EXPECT_EQ(Soul(2101)->GetMaxLevel(), Top + 50);
	EXPECT_EQ(Detail->txt_MaxLevelValue->GetText().ToString(), FString::FromInt(Top + 50));

	EXPECT_EQ(Detail->btn_Equip->txt_Name->GetText().ToString().GetStd(), "Equip");
	Detail->EquipBtn_Click(0);
	EXPECT_EQ(Mounted(1), 2101);
	EXPECT_EQ(Detail->btn_Equip->txt_Name->GetText().ToString().GetStd(), "Unequip");
	Detail->EquipBtn_Click(0);
	EXPECT_EQ(Mounted(1), 0);
	EXPECT_EQ(Detail->btn_Equip->txt_Name->GetText().ToString().GetStd(), "Equip");
}

// A soul row that lists no upgrade material still takes the four copies its tile shows as the
// need: a hold upgrades while four copies are held and stops, nothing is minted for free.
class FSoulWithoutMaterialsTest : public FSoulDetailTest
{
protected:
	void PlantContent() override
	{
		const std::filesystem::path Path = AwTest::GameContentDir() / "Tavik/Table/jsons/SoulsInfo.json";
		std::ifstream In(Path);
		std::stringstream Text;
		Text << In.rdbuf();
		std::string Json = Text.str();
		const std::string Field = "\"szUpgradeNeedItems\": \"2101#5\"";
		const size_t At = Json.find(Field);
		ASSERT_NE(At, std::string::npos);
		Json.replace(At, Field.size(), "\"szUpgradeNeedItems\": \"\"");
		Harness.WriteFile("Content/Tavik/Table/jsons/SoulsInfo.json", Json);
	}
};

TEST_F(FSoulWithoutMaterialsTest, AnUpgradeTakesFourCopies)
{
	ASSERT_TRUE(Soul(2101)->GetRow()->UpgradeNeedItems.IsEmpty());
	GiveSoul(2101, 1, 9);
	UWL_SoulDetail* Detail = OpenDetail(2101);
	ASSERT_NE(Detail, nullptr);
	EXPECT_EQ(Detail->WS_SoulBox_UpGrade_Cur->ws_ObjectBox->txt_Count->GetText().ToString().GetStd(), "9/4");
	ASSERT_TRUE(Detail->btn_Upgrade->btn_Button->Press());
	Harness.AdvanceSeconds(1.0);
	Detail->btn_Upgrade->btn_Button->Release();
	EXPECT_EQ(Soul(2101)->GetCount(), 1);
	EXPECT_EQ(Soul(2102)->GetCount(), 2);
}
