// The class screen, the hero's stat sheet and the skill boxes on the game's layouts: the class
// screen's tabs (counter, summon area, lock notice, guide-quest page, the remembered tab), its
// scroll target and its one close; the sheet's lines as the player data gives them, shown once,
// and as a hero's figures give them (cut regenerations, rounded chances);
// the skill boxes' icons, names and read-only rows, also when reused.
#include "Ashenwarden/UI/Reinforce/ReinforceTestFixture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/PlayerDataStatusFakes.h"
#include "Ashenwarden/UI/Class/WL_Class.h"
#include "Ashenwarden/UI/Class/WS_HeroInfo.h"
#include "Ashenwarden/UI/Class/WS_SkillBox.h"
#include "Ashenwarden/UI/Class/WS_SkillBox_R_ListBar.h"
#include "Ashenwarden/UI/Controller/Ctrl_BSkill.h"
#include "Ashenwarden/UI/Controller/Ctrl_Class.h"
#include "Ashenwarden/UI/Controller/Data_BSkill.h"
#include "Ashenwarden/UI/Controller/Data_BSkill_View.h"
#include "Ashenwarden/UI/Kit/WS_AttrLine.h"
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Kit/WS_CoinCount.h"
#include "Ashenwarden/UI/Summon/WL_SummonEquip.h"
#include "Ashenwarden/UI/Summon/WS_TabSummon.h"
#include "Ashenwarden/UI/UICommonDef.h"

namespace
{
	class FClassScreensTest : public FReinforceTest
	{
	protected:
		void BeforeBoot() override
		{
			namespace fs = std::filesystem;
			for (const char* Folder : {"UI/MainMenu/Class", "Tavik/UI/Skill", "StringTables_NoLocal"})
			{
				for (const fs::directory_entry& Entry : fs::directory_iterator(AwTest::GameContentDir() / Folder))
				{
					if (Entry.is_regular_file())
					{
						CopyContent(fs::relative(Entry.path(), AwTest::GameContentDir()).generic_string());
					}
				}
			}
			for (const char* Path : {"UI/MainMenu/Bag/WS_EquipBox.json", "UI/Common/WS_QuestGuideDepth.json",
					 "UI/MainMenu/Store/Summon/WS_TabSummonArmor.json", "UI/MainMenu/Store/WL_SummonEquip.json"})
			{
				CopyContent(Path);
			}
			// Whirlwind's awaken-level-3 row shows another icon than its first two.
			std::ifstream In(AwTest::GameContentDir() / "Tavik/Table/jsons/Skills.json");
			std::stringstream Text;
			Text << In.rdbuf();
			std::string Skills = Text.str();
			const std::string Row = "\"nID\": 103,";
			const size_t At = Skills.find(Row);
			ASSERT_NE(At, std::string::npos);
			const size_t Name = Skills.find("SK_Hero_Whirlwind", At);
			ASSERT_NE(Name, std::string::npos);
			Skills.replace(Name, std::string("SK_Hero_Whirlwind").size(), "SK_Hero_Rally");
			Harness.WriteFile("Content/Tavik/Table/jsons/Skills.json", Skills);
			// A soul drop chance that needs the sheet's four decimals.
			std::ifstream DropsIn(AwTest::GameContentDir() / "Tavik/Table/jsons/MonsterDrop.json");
			std::stringstream DropsText;
			DropsText << DropsIn.rdbuf();
			std::string Drops = DropsText.str();
			const size_t SoulRow = Drops.find("\"Name\": \"Soul\"");
			ASSERT_NE(SoulRow, std::string::npos);
			const std::string SoulChance = "\"Chance\": 0.01,";
			const size_t Chance = Drops.find(SoulChance, SoulRow);
			ASSERT_NE(Chance, std::string::npos);
			Drops.replace(Chance, SoulChance.size(), "\"Chance\": 0.000123,");
			Harness.WriteFile("Content/Tavik/Table/jsons/MonsterDrop.json", Drops);
		}

		static UClientDataManager* Client() { return UClientDataManager::_Instance.Get(); }

		UWL_Class* OpenClassScreen()
		{
			UWL_Class* Screen = Cast<UWL_Class>(UI()->MakeDefaultWidget(UWL_Class::ResourcePath, nullptr, 0));
			Harness.RunFrames(1);
			return Screen;
		}
		static void HoldClasses(std::initializer_list<int32> IDs)
		{
			Record().ClassInfos_.Reset();
			for (const int32 ID : IDs)
			{
				FArmorInfo& Info = Record().ClassInfos_.FindOrAdd(ID);
				Info.ID = ID;
				Info.Level = 1;
				Info.Count = 1;
			}
		}
		static bool Selected(const UWS_BtnTab* Tab) { return Tab->DescribeForDump() == TEXT("selected"); }
		static void OwnSkill(int32 ID, int32 AwakenLevel, int32 Level)
		{
			FSkillInfo& Info = Record().SkillInfos_.FindOrAdd(ID);
			Info.ID = ID;
			Info.AwakenLevel = AwakenLevel;
			Info.Level = Level;
		}
		template <typename T>
		T* Place(const TCHAR* Path)
		{
			T* Widget = Cast<T>(UI()->MakeUserWidget(Path, nullptr, true, 5));
			Harness.RunFrames(1);
			return Widget;
		}
	};
}

// The remembered tab picks what the screen opens on: tab 0 the abrasive counter in unit form and
// no summon area; tab 1 the sapphire counter with commas and the summon area, the lock notice
// with its text while the class summon is locked (it opens at occupation stage 601).
TEST_F(FClassScreensTest, TheClassScreenOpensOnTheRememberedTab)
{
	const struct
	{
		int32 Stored, Stage;
		EMoneyKind Money;
		ENumberViewType View;
		bool bSummon, bLock;
	} Cases[] = {
		{0, 101, EMoneyKind::ABRASIVE, ENumberViewType::Unit, false, false},
		{1, 101, EMoneyKind::SAPPHIRE, ENumberViewType::Comma, true, true},
		{1, 601, EMoneyKind::SAPPHIRE, ENumberViewType::Comma, true, false},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << "tab " << C.Stored << " at stage " << C.Stage);
		UUICommonDef::SetTapCursor(EMainMenuName::Class, C.Stored);
		Record().ContentInfo_.OccupationStageID = C.Stage;
		UWL_Class* Screen = OpenClassScreen();
		ASSERT_NE(Screen, nullptr);
		EXPECT_EQ(Screen->TabCursor, C.Stored);
		EXPECT_EQ(Selected(Screen->ws_BtnTabB_0), C.Stored == 0);
		EXPECT_EQ(Selected(Screen->ws_BtnTabB_1), C.Stored == 1);
		EXPECT_EQ(Screen->WS_CoinCount->CoinKind, C.Money);
		EXPECT_EQ(Screen->WS_CoinCount->ViewType, C.View);
		EXPECT_EQ(Screen->Overlay_Summon->IsVisible(), C.bSummon);
		EXPECT_EQ(Screen->SizeBox_OpenLevel->GetVisibility() == ESlateVisibility::Visible, C.bLock);
		if (C.bLock)
		{
			EXPECT_FALSE(Screen->txt_OpenLevel->GetText().IsEmpty());
		}
		EXPECT_EQ(Screen->TileView_Armor->GetNumItems(), Client()->CtrlClass->GetDataArmor().Num());
		EXPECT_GT(Screen->TileView_Armor->GetNumItems(), 0);
		EXPECT_EQ(Screen->TileView_Armor->GetScrollbarVisibility(), ESlateVisibility::Collapsed);
		EXPECT_EQ(Player()->GuideQuest_GetGroup(1), C.Stored + 1);
		Screen->Close(true);
		Harness.RunFrames(1);
	}
}

// The summon tab's summon area holds the class summon: once the class summon is open, a finger on
// its one-summon button (through the viewport's hit test, the grid shortened above it) opens the
// summon run screen for one class summon.
TEST_F(FClassScreensTest, TheSummonTabsAreaSummonsClassesOnAPress)
{
	Record().ContentInfo_.OccupationStageID = 601;
	Player()->Money_AddCount(EMoneyKind::SAPPHIRE, QVUnitCount(int64(5000)), TEXT("test"));
	UUICommonDef::SetTapCursor(EMainMenuName::Class, 1);
	UWL_Class* Screen = OpenClassScreen();
	ASSERT_NE(Screen, nullptr);
	UWS_TabSummonArmor* Tab = Cast<UWS_TabSummonArmor>(Screen->GetWidgetFromName(FName(TEXT("WS_TabSummonArmor"))));
	ASSERT_NE(Tab, nullptr) << "the summon area places the class summon tab";
	Harness.AdvanceSeconds(1.0f);
	const FGeometry Area = Screen->Overlay_Summon->GetCachedGeometry();
	const FGeometry Grid = Screen->TileView_Armor->GetCachedGeometry();
	EXPECT_LE(Grid.LocalToAbsolute(Grid.GetLocalSize()).Y, Area.LocalToAbsolute(FVector2D(0.0, 0.0)).Y) << "no tile under the summon area";
	// The summon area lies inside the screen's window, and the grid above it shows whole rows (no
	// sliver of a row against the area's edge).
	const UWidget* Window = Screen->GetWidgetFromName(FName(TEXT("canvas_Panel")));
	ASSERT_NE(Window, nullptr);
	const FGeometry& Frame = Window->GetCachedGeometry();
	const FVector2D AreaMin = Area.LocalToAbsolute(FVector2D(0.0, 0.0)), AreaMax = Area.LocalToAbsolute(Area.GetLocalSize());
	EXPECT_GE(AreaMin.X, Frame.LocalToAbsolute(FVector2D(0.0, 0.0)).X);
	EXPECT_LE(AreaMax.X, Frame.LocalToAbsolute(Frame.GetLocalSize()).X);
	EXPECT_LE(AreaMax.Y, Frame.LocalToAbsolute(Frame.GetLocalSize()).Y);
	const double Pitch = Screen->TileView_Armor->EntryHeight + Screen->TileView_Armor->EntrySpacing;
	EXPECT_LE(FMath::Fmod(Grid.GetLocalSize().Y, Pitch), double(Screen->TileView_Armor->EntrySpacing)) << Grid.GetLocalSize().Y;
	const FGeometry& Button = Tab->ws_BtnTypeB_0->btn_Button->GetCachedGeometry();
	const FVector2D Centre = Button.LocalToAbsolute(Button.GetLocalSize() * 0.5);
	FWidgetViewport::Get().PressAt(Centre);
	Harness.RunFrames(1);
	FWidgetViewport::Get().ReleaseAt(Centre);
	Harness.RunFrames(1);
	UWL_SummonEquip* Run = Cast<UWL_SummonEquip>(UI()->GetPopupWidgetByName(FName(TEXT("WL_SummonEquip"))));
	ASSERT_NE(Run, nullptr);
	EXPECT_EQ(Run->SummonKind_, ESummonKind::ARMOR_1);

	// Back on the class list the area is gone and the grid has the panel's height again.
	Run->Close(true);
	Harness.RunFrames(1);
	Screen->ws_BtnTabB_0->btn_Button->OnClicked.Broadcast();
	Harness.RunFrames(1);
	EXPECT_FALSE(Screen->Overlay_Summon->IsVisible());
	EXPECT_GT(Screen->TileView_Armor->GetCachedGeometry().GetLocalSize().Y, Grid.GetLocalSize().Y);
	Screen->Close(true);
}

// A click on the selected tab changes nothing (no redraw, no guide-quest report); tab 1 to tab 0
// keeps the lock notice as it was and remembers tab 0 for the next opening.
TEST_F(FClassScreensTest, TheClassScreenSwitchesOnlyToTheOtherTab)
{
	Record().ContentInfo_.OccupationStageID = 101;
	UUICommonDef::SetTapCursor(EMainMenuName::Class, 1);
	UWL_Class* Screen = OpenClassScreen();
	ASSERT_NE(Screen, nullptr);
	Player()->GuideQuest_SetGroup(1, 99);
	Screen->ws_BtnTabB_1->btn_Button->OnClicked.Broadcast();
	EXPECT_EQ(Player()->GuideQuest_GetGroup(1), 99);
	Screen->ws_BtnTabB_0->btn_Button->OnClicked.Broadcast();
	EXPECT_EQ(Screen->TabCursor, 0);
	EXPECT_EQ(Player()->GuideQuest_GetGroup(1), 1);
	EXPECT_EQ(Screen->SizeBox_OpenLevel->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_FALSE(Screen->Overlay_Summon->IsVisible());
	EXPECT_EQ(Screen->WS_CoinCount->CoinKind, EMoneyKind::ABRASIVE);
	EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Class), 0);
	Screen->Close(true);
}

// Tab 0 shows the tile of the highest class held, clamped to the last tile; none held, or no
// tiles, scrolls nothing.
TEST_F(FClassScreensTest, TabZeroScrollsToTheHighestClassHeld)
{
	const struct
	{
		int32 Count, Highest, Target;
	} Cases[] = {{10, 7005, 4}, {10, 7001, 0}, {10, 7030, 9}, {10, 0, -1}, {0, 7005, -1}};
	for (const auto& C : Cases)
	{
		EXPECT_EQ(UWL_Class::ScrollTarget(C.Count, C.Highest), C.Target) << C.Count << " tiles, highest " << C.Highest;
	}
	// On the screen: the last class held is among the shown tiles once the view has laid out.
	const TArray<TObjectPtr<UData_EquipClass>>& Classes = Client()->CtrlClass->GetDataArmor();
	ASSERT_GT(Classes.Num(), 0);
	const int32 Last = Classes.Last()->GetID();
	HoldClasses({7001, Last});
	UUICommonDef::SetTapCursor(EMainMenuName::Class, 0);
	UWL_Class* Screen = OpenClassScreen();
	ASSERT_NE(Screen, nullptr);
	Harness.RunFrames(2);
	bool bShown = false;
	for (UUserWidget* Tile : Screen->TileView_Armor->GetDisplayedEntryWidgets())
	{
		const IUserObjectListEntry* Entry = dynamic_cast<const IUserObjectListEntry*>(Tile);
		bShown |= Entry && Entry->GetListItem() == Classes.Last().Get();
	}
	EXPECT_TRUE(bShown) << "class " << Last;
	Screen->Close(true);
}

// Back shrinks the screen away, locked; a second press restarts the tween and it still closes once.
TEST_F(FClassScreensTest, BackClosesTheClassScreenOnce)
{
	UWL_Class* Screen = OpenClassScreen();
	ASSERT_NE(Screen, nullptr);
	Harness.AdvanceSeconds(0.3f);
	FAudioRecorder::Get().Reset();
	Screen->btn_Back->OnClicked.Broadcast();
	EXPECT_TRUE(Screen->isLock);
	Harness.AdvanceSeconds(0.1f);
	EXPECT_TRUE(Screen->IsInViewport());
	Screen->btn_Back->OnClicked.Broadcast();
	Harness.AdvanceSeconds(0.5f);
	EXPECT_FALSE(Screen->IsInViewport());
	EXPECT_EQ(CountSounds("UI_Close"), 1);
	EXPECT_EQ(UI()->GetPopupWidgetByName(FName(TEXT("WL_Class"))), nullptr);
}

// Each line shows its stat's name from the stat strings and the player data's value in the line's
// form; the value part is white and the other two parts stay hidden; the header names the player.
TEST_F(FClassScreensTest, TheHeroSheetShowsEveryStatOnce)
{
	Record().PlayerInfo_.NickName = TEXT("Ashen");
	UWS_HeroInfo* Sheet = Place<UWS_HeroInfo>(TEXT("/Game/UI/MainMenu/Class/WS_HeroInfo"));
	ASSERT_NE(Sheet, nullptr);
	ASSERT_EQ(Sheet->AttrLines.Num(), UWS_HeroInfo::LineCount);
	EXPECT_EQ(Sheet->txt_Name->GetText().ToString(), FString(TEXT("Ashen")));
	EXPECT_EQ(Sheet->txt_Level->GetText().ToString(), FString::Printf(TEXT("Level %d"), Player()->GetLevel()));
	EXPECT_TRUE(Sheet->txt_TotalPower->GetText().ToString().StartsWith(TEXT("Total Power ")));
	for (int32 Index = 0; Index < UWS_HeroInfo::LineCount; ++Index)
	{
		SCOPED_TRACE(testing::Message() << "line " << Index << " " << UWS_HeroInfo::LineKeys[Index]);
		const UWS_AttrLine* Line = Sheet->AttrLines[Index];
		EXPECT_EQ(Line->txt_Exp->GetText().ToString(), UStringMgr::GetStringStat(UWS_HeroInfo::LineKeys[Index]).ToString());
		EXPECT_FALSE(Line->txt_Exp->GetText().ToString().Contains(TEXT("MISSING")));
		EXPECT_EQ(Line->txt_tValue2->GetText().ToString(), UWS_HeroInfo::LineValueText(Index).ToString());
		EXPECT_FALSE(Line->txt_tValue1->IsVisible());
		EXPECT_FALSE(Line->img_Line->IsVisible());
		EXPECT_EQ(Line->txt_tValue2->ColorAndOpacity, FLinearColor(1.f, 1.f, 1.f, 1.f));
	}
	// The forms: a chance with two decimals, the soul drop with four, whole numbers, the unit form.
	const struct
	{
		int32 Line;
		const char* Pattern;
	} Forms[] = {{4, "^-?[0-9]+[.][0-9]{2}%$"}, {16, "^-?[0-9]+[.][0-9]{4}%$"}, {7, "^-?[0-9]+$"}, {8, "^-?[0-9]+$"}, {25, "^-?[0-9]+$"}};
	for (const auto& F : Forms)
	{
		EXPECT_THAT(Sheet->AttrLines[F.Line]->txt_tValue2->GetText().ToString().GetStd(), testing::MatchesRegex(F.Pattern)) << "line " << F.Line;
	}
	// Shown once: a later change of the record is not followed by this sheet.
	const FString Before = Sheet->txt_Name->GetText().ToString();
	Record().PlayerInfo_.NickName = TEXT("Other");
	Harness.AdvanceSeconds(1.f);
	EXPECT_EQ(Sheet->txt_Name->GetText().ToString(), Before);
}

// The least hero the sheet needs: a status component whose figures the test sets, held by the
// player data as the hero's; each sheet made while it is held reads them. Cleared on leaving.
namespace
{
	class FHeroSheetFiguresTest : public FClassScreensTest
	{
	protected:
		void TearDown() override
		{
			if (UQVPlayerDataManager* Data = Player())
			{
				Data->CharacterStatus_ = nullptr;
			}
			FClassScreensTest::TearDown();
		}
		UWS_HeroInfo* SheetOf(const AwPlayerDataTest::FStatusFigures& Figures)
		{
			Hero = NewObject<AwPlayerDataTest::UFakeCharacterStatus>(Player());
			Hero->F = Figures;
			Player()->CharacterStatus_ = Hero.Get();
			return Place<UWS_HeroInfo>(TEXT("/Game/UI/MainMenu/Class/WS_HeroInfo"));
		}
		TObjectPtr<AwPlayerDataTest::UFakeCharacterStatus> Hero;
	};
}

// The chances show two decimals of the percent, the soul drop four; the regenerations lose their
// fraction before they are shown (HP in the unit form, MP as a whole number), also just below the
// next whole number; the battle power heads the sheet in the unit form.
TEST_F(FHeroSheetFiguresTest, TheSheetCutsRegenerationsAndRoundsChancesAsTheLinesSay)
{
	AwPlayerDataTest::FStatusFigures Figures;
	Figures.CriticalChance = 0.1234;
	Figures.CriticalDamage = 1.5;
	Figures.HPRegen = 12.9;
	Figures.MPRegen = 7.99;
	Figures.MaxMP = 250;
	Figures.Armor = 31;
	Figures.AttackPower = QVUnitInt::FromInt64(1500);
	Figures.CombatPower = QVUnitInt::FromInt64(98765);
	UWS_HeroInfo* Sheet = SheetOf(Figures);
	ASSERT_NE(Sheet, nullptr);
	ASSERT_EQ(Sheet->AttrLines.Num(), UWS_HeroInfo::LineCount);
	const struct
	{
		int32 Line;
		FString Shown;
	} Cases[] = {
		{0, UUICommonDef::GetFTextValue_UnitInt_Eng(QVUnitInt::FromInt64(1500)).ToString()},
		{3, UUICommonDef::GetFTextValue_UnitInt_Eng(QVUnitInt::FromInt64(12)).ToString()},
		{4, TEXT("12.34%")},
		{5, TEXT("150.00%")},
		{7, TEXT("250")},
		{8, TEXT("7")},
		{16, TEXT("0.0123%")},
		{25, TEXT("31")},
	};
	for (const auto& C : Cases)
	{
		EXPECT_EQ(Sheet->AttrLines[C.Line]->txt_tValue2->GetText().ToString(), C.Shown) << "line " << C.Line << " " << UWS_HeroInfo::LineKeys[C.Line];
	}
	EXPECT_NE(UUICommonDef::GetFTextValue_UnitInt_Eng(QVUnitInt::FromInt64(12)).ToString(),
		UUICommonDef::GetFTextValue_UnitInt_Eng(QVUnitInt::FromInt64(13)).ToString());
	EXPECT_EQ(Sheet->txt_TotalPower->GetText().ToString(),
		FString(TEXT("Total Power ")) + QVUnitInt::FromInt64(98765).ToString(ENumberViewType::Unit));
}

// The icon box: the icon of the row of the player's awaken level (level 1 when not awakened), the
// plain awaken-level-1 name; a null item changes nothing, another item keeps what was shown.
TEST_F(FClassScreensTest, TheSkillBoxShowsTheIconOfTheAwakenLevelAndThePlainName)
{
	UWS_SkillBox* Box = Place<UWS_SkillBox>(TEXT("/Game/UI/MainMenu/Class/WS_SkillBox"));
	ASSERT_NE(Box, nullptr);
	UData_BSkill* Whirlwind = Client()->CtrlBSkill->FindBSkill(201);
	ASSERT_NE(Whirlwind, nullptr);
	const FString Name = UStringMgr::GetSkillName(201).ToString();
	const struct
	{
		int32 AwakenLevel;  // 0: not held
		const char* Icon;
	} Cases[] = {{0, "T_SK_Hero_Whirlwind"}, {1, "T_SK_Hero_Whirlwind"}, {3, "T_SK_Hero_Rally"}};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << "awaken level " << C.AwakenLevel);
		Record().SkillInfos_.Remove(201);
		if (C.AwakenLevel > 0)
		{
			OwnSkill(201, C.AwakenLevel, 12);
		}
		Box->NativeOnListItemObjectSet(Whirlwind);
		const UObject* Icon = Box->img_Skill->Brush.GetResourceObject();
		ASSERT_NE(Icon, nullptr);
		EXPECT_EQ(Icon->GetName(), FString(C.Icon));
		EXPECT_EQ(Box->txt_Name->GetText().ToString(), Name);
		EXPECT_FALSE(Box->txt_Name->GetText().ToString().Contains(TEXT("[")));
	}
	Box->NativeOnListItemObjectSet(nullptr);
	EXPECT_EQ(Box->pData_BSkill.Get(), Whirlwind);
	Box->NativeOnListItemObjectSet(NewObject<UData_BSkill_View>(Box));
	EXPECT_EQ(Box->pData_BSkill.Get(), nullptr);
	EXPECT_EQ(Box->txt_Name->GetText().ToString(), Name);
	FAudioRecorder::Get().Reset();
	Box->btn_Button->OnClicked.Broadcast();
	EXPECT_EQ(CountSounds("UI_BtnClick"), 0);
}

// The read-only row: level and awaken texts from the other player's entry (awaken 0 included), the
// icon shown; a blank entry, skill id 0 or another item empties the row, also when reused.
TEST_F(FClassScreensTest, TheReadOnlySkillRowShowsTheOtherPlayersLevels)
{
	UWS_SkillBox_R_ListBar* Row = Place<UWS_SkillBox_R_ListBar>(TEXT("/Game/UI/MainMenu/Class/WS_SkillBox_R_ListBar"));
	ASSERT_NE(Row, nullptr);
	const auto View = [Row](int32 ID, int32 Level, int32 AwakenLevel) {
		UData_BSkill_View* Skill = NewObject<UData_BSkill_View>(Row);
		FSkillInfo Info;
		Info.ID = ID;
		Info.Level = Level;
		Info.AwakenLevel = AwakenLevel;
		Skill->SetData(Info);
		return Skill;
	};
	const struct
	{
		UObject* Item;
		const char* Level;  // null: the empty row
		const char* Awaken;
	} Cases[] = {
		{View(201, 37, 2), "Lv.37", "Awakening 2"},
		{View(202, 5, 0), "Lv.5", "Awakening 0"},
		{NewObject<UData_BSkill_View>(Row), nullptr, nullptr},
		{View(201, 37, 2), "Lv.37", "Awakening 2"},
		{NewObject<UData_BSkill>(Row), nullptr, nullptr},
		{nullptr, nullptr, nullptr},
	};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(testing::Message() << (C.Level ? C.Level : "empty"));
		Row->NativeOnListItemObjectSet(C.Item);
		EXPECT_EQ(Row->txt_Level->GetText().ToString(), FString(C.Level ? C.Level : ""));
		EXPECT_EQ(Row->txt_Awaken->GetText().ToString(), FString(C.Awaken ? C.Awaken : ""));
		EXPECT_EQ(Row->img_SkillIcon->GetVisibility(), C.Level ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
		if (C.Level)
		{
			EXPECT_NE(Row->img_SkillIcon->Brush.GetResourceObject(), nullptr);
		}
	}
}

// The growth menu's hero tab places the sheet, filled when the menu opens.
TEST_F(FClassScreensTest, TheGrowthMenusHeroTabHoldsTheSheet)
{
	Record().PlayerInfo_.NickName = TEXT("Ashen");
	UWL_Reinforce* Menu = OpenMenu();
	ASSERT_NE(Menu, nullptr);
	UWS_HeroInfo* Sheet = Cast<UWS_HeroInfo>(Menu->WidgetSwitcher_0->GetChildAt(5));
	ASSERT_NE(Sheet, nullptr);
	EXPECT_EQ(Sheet->txt_Name->GetText().ToString(), FString(TEXT("Ashen")));
	Menu->Close(true);
}
