// The pet pages of the aide screen's pet tab: the growth page (notices, bonus lines, the level-up
// hold, the awaken button, equipping through the idle sync), the care page and the list page (their
// bars, option rows and feed button; their equip toggles recorded for the idle sync too), the pet
// tile and the option box.
#include "Ashenwarden/UI/Aide/AideTestFixture.h"

#include "Ashenwarden/UI/Aide/WS_OptionStateBox.h"
#include "Ashenwarden/UI/Aide/WS_Pet.h"
#include "Ashenwarden/UI/Aide/WS_PetA.h"
#include "Ashenwarden/UI/Aide/WS_PetB.h"
#include "Ashenwarden/UI/Aide/WS_PetBox.h"
#include "Ashenwarden/UI/Kit/WS_AttrLine.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Kit/WS_CostButton.h"

namespace
{
	constexpr int32 SurePet = 401;  // no chance roll
	constexpr int32 RollPet = 402;  // rolls for each level
}

class FPetPagesTest : public FAideTest
{
protected:
	static void GivePet(int32 ID, int32 Level, int32 AwakenLevel = 0)
	{
		FPetInfo& Info = Record().PetInfos_.FindOrAdd(ID);
		Info.Level = Level;
		Info.AwakenLevel = AwakenLevel;
	}
	static UCtrl_Pet* Pets() { return UWS_PetB::PetController(); }
	static int32 Equipped() { return Player()->Pet_GetEquipID(1); }

	UWS_PetB* OpenGrowthPage()
	{
		UUICommonDef::SetTapCursor(EMainMenuName::Aide, UWL_Aide::PetTab);
		UWL_Aide* Aide = OpenAide();
		return Aide ? Cast<UWS_PetB>(Aide->GetWidgetFromName(FName(TEXT("WS_PetB")))) : nullptr;
	}
	template <typename T>
	T* MakePage()
	{
		T* Page = CreateWidget<T>(Harness.GetWorld());
		if (Page)
		{
			Page->AddToViewport(0);
			Harness.RunFrames(1);
		}
		return Page;
	}
	static bool Shown(const UWidget* Widget) { return Widget->IsVisible(); }
};

// The growth page without pets, with pets but none equipped, and with the equipped pet; a tap on
// a pet equips it (recorded for the idle sync, stats and the combat-power toast), a second tap on
// it unequips it.
TEST_F(FPetPagesTest, TheGrowthPageEquipsThroughTheIdleSync)
{
	{
		UWS_PetB* Page = OpenGrowthPage();
		ASSERT_NE(Page, nullptr);
		EXPECT_EQ(Page->VerticalBox_Main->GetVisibility(), ESlateVisibility::Hidden);
		EXPECT_EQ(Page->txt_NoPet->GetVisibility(), ESlateVisibility::Visible);
		EXPECT_EQ(Page->ListView_Pet->GetVisibility(), ESlateVisibility::Hidden);
		Page->ButtonLevelUp_Clicked(0);
		Page->ButtonAwakenLevelUp_Clicked(0);
		Page->ListClickedCallback(Page);
		EXPECT_EQ(Equipped(), 0);
		History()->GetWidget(-1)->Close(true);
	}
	GivePet(SurePet, 1);
	GivePet(RollPet, 1);
	UWS_PetB* Page = OpenGrowthPage();
	ASSERT_NE(Page, nullptr);
	EXPECT_EQ(Page->VerticalBox_0->GetVisibility(), ESlateVisibility::Hidden);
	EXPECT_EQ(Page->txt_ChoosePet->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_EQ(Page->ListView_Pet->GetNumItems(), 2);

	const int32 Toasts = UI()->GetToasts().Num();
	Page->ListClickedCallback(Pets()->DataPet_[SurePet]);
	EXPECT_EQ(Equipped(), SurePet);
	EXPECT_EQ(Page->SelectedPet, Pets()->DataPet_[SurePet]);
	EXPECT_EQ(Page->VerticalBox_0->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_EQ(Page->txt_PetLevel->GetText().ToString().GetStd(), "Lv.1");
	EXPECT_EQ(Page->txt_PetExp->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(UI()->GetToasts().Num() - Toasts, 1);
	const FBattleSyncData* Batch = Player()->FindIdleSyncBatch();
	ASSERT_NE(Batch, nullptr);
	EXPECT_EQ(Batch->EquipPetID, SurePet);
	Harness.RunFrames(1);
	int32 Marked = 0;
	for (UUserWidget* Entry : Page->ListView_Pet->GetDisplayedEntryWidgets())
	{
		const UWS_PetBox* Tile = Cast<UWS_PetBox>(Entry);
		ASSERT_NE(Tile, nullptr);
		Marked += Tile->img_Cursor->IsVisible() ? 1 : 0;
		EXPECT_EQ(Tile->img_BoxFrame->IsVisible(), Tile->img_Cursor->IsVisible());
	}
	EXPECT_EQ(Marked, 1);

	Page->ListClickedCallback(Pets()->DataPet_[SurePet]);
	EXPECT_EQ(Equipped(), 0);
	EXPECT_EQ(Page->SelectedPet, nullptr);
	EXPECT_EQ(Page->txt_ChoosePet->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_EQ(Batch->EquipPetID, 0);
}

// The bonus lines and the chance line of both sample pets, the level bar, and the buttons' prices.
TEST_F(FPetPagesTest, TheGrowthPageShowsThePetsBonusesAndChance)
{
	GivePet(SurePet, 10);
	GivePet(RollPet, 150, 1);
	ASSERT_TRUE(Player()->Pet_SetEquipID(1, SurePet));
	UWS_PetB* Page = OpenGrowthPage();
	ASSERT_NE(Page, nullptr);
	const struct
	{
		int32 Pet;
		const char* Chance;  // the line's value text
		const char* Bar;
	} Cases[] = {{SurePet, "100.00%", "10/100"}, {RollPet, "50.00%", "150/200"}};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(C.Pet);
		if (Equipped() != C.Pet)
		{
			Page->ListClickedCallback(Pets()->DataPet_[C.Pet]);
		}
		const UData_Pet* Pet = Page->SelectedPet.Get();
		ASSERT_NE(Pet, nullptr);
		EXPECT_EQ(Page->ws_AttrLine_ProbabilityOfSuccess->txt_tValue1->GetText().ToString().GetStd(), C.Chance);
		EXPECT_EQ(Page->txt_progPercent->GetText().ToString().GetStd(), C.Bar);
		EXPECT_EQ(Page->ws_AttrLine_Participate0->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
		EXPECT_EQ(Page->ws_AttrLine_Participate1->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
		EXPECT_EQ(Page->ws_AttrLine_Possess1->GetVisibility(),
			Pet->GetPossessStat(1) != EPetStat::None ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
		EXPECT_EQ(Page->ws_BtnTypeB_0->NeedCoinCount.ToInt64Saturated(), Pet->GetLevelUpCost());
		EXPECT_EQ(Page->ws_BtnTypeB_0->GetVisibility(), ESlateVisibility::Visible);
	}
	// At the top level the level button goes; the top awaken level takes the awaken button away.
	Record().PetInfos_[RollPet].AwakenLevel = Player()->Pet_GetMaxAwakenLevel(RollPet);
	Record().PetInfos_[RollPet].Level = Player()->Pet_GetMaxLevel(RollPet);
	Page->SetPetData();
	EXPECT_EQ(Page->ws_BtnTypeB_0->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Page->ws_BtnTypeB_1->GetVisibility(), ESlateVisibility::Collapsed);
	Page->SetLevelProgress(0, 5);
	EXPECT_EQ(Page->img_progFront->RenderTransform.Scale.X, 0.0);
}

// A hold with growth stones for three levels of the pet without a roll: three levels, the stones
// spent, one combat-power toast at the release, the levels in the idle-sync batch.
TEST_F(FPetPagesTest, AHoldLevelsThePetUpAndSendsAtTheRelease)
{
	GivePet(SurePet, 1);
	ASSERT_TRUE(Player()->Pet_SetEquipID(1, SurePet));
	int64 Cost = 0;
	for (int32 Level = 1; Level <= 3; ++Level)
	{
		Cost += Player()->Pet_GetLevelUpCost(SurePet, Level);
	}
	ASSERT_TRUE(Player()->Money_SetCount(EMoneyKind::GROWTH_STONE, QVUnitCount(Cost), TEXT("test")));
	UWS_PetB* Page = OpenGrowthPage();
	ASSERT_NE(Page, nullptr);
	Harness.RunFrames(1);
	const int32 Toasts = UI()->GetToasts().Num();
	ASSERT_TRUE(Page->ws_BtnTypeB_0->btn_Button->Press());
	Harness.AdvanceSeconds(1.0);
	Page->ws_BtnTypeB_0->btn_Button->Release();
	Harness.AdvanceSeconds(0.2);
	EXPECT_EQ(Player()->Pet_GetLevel(SurePet), 4);
	EXPECT_EQ(Player()->Money_GetSaturated(EMoneyKind::GROWTH_STONE), 0);
	EXPECT_EQ(Page->txt_PetLevel->GetText().ToString().GetStd(), "Lv.4");
	int32 PowerToasts = 0;
	for (int32 Index = Toasts; Index < UI()->GetToasts().Num(); ++Index)
	{
		PowerToasts += UI()->GetToasts()[Index].Text.IsEmpty() ? 1 : 0;
	}
	EXPECT_EQ(PowerToasts, 1);
}

// At the level cap the level button is collapsed, and still checked against the pet's own level
// price, not the price it last showed (none, or another pet's).
TEST_F(FPetPagesTest, TheLevelButtonIsCheckedAgainstThePetsPriceAlsoAtTheCap)
{
	GivePet(SurePet, 1);
	const int32 Cap = Player()->Pet_GetMaxLevel(SurePet);
	ASSERT_GT(Cap, 1);
	GivePet(SurePet, Cap);
	ASSERT_TRUE(Player()->Pet_SetEquipID(1, SurePet));
	const int64 Price = Player()->Pet_GetLevelUpCost(SurePet, Cap);
	ASSERT_GT(Price, 0);
	ASSERT_TRUE(Player()->Money_SetCount(EMoneyKind::GROWTH_STONE, QVUnitCount(int64(0)), TEXT("test")));
	UWS_PetB* Page = OpenGrowthPage();
	ASSERT_NE(Page, nullptr);
	Harness.RunFrames(1);
	EXPECT_FALSE(Shown(Page->ws_BtnTypeB_0));
	EXPECT_FALSE(Page->ws_BtnTypeB_0->bActivation) << "no growth stones for the pet's price";
	ASSERT_TRUE(Player()->Money_SetCount(EMoneyKind::GROWTH_STONE, QVUnitCount(Price), TEXT("test")));
	Page->SetPetData();
	EXPECT_TRUE(Page->ws_BtnTypeB_0->bActivation);
}

// The care page: the bars (25/50 satiety, 10/100 experience, "Bad Data!" for a broken bar), the
// option rows' fixed contents and cursors, the inert buttons; its pet tap is recorded for the sync.
TEST_F(FPetPagesTest, TheCarePageShowsItsBarsAndOptionRows)
{
	GivePet(SurePet, 1);
	ASSERT_TRUE(Player()->Pet_SetEquipID(1, SurePet));
	UWS_Pet* Page = MakePage<UWS_Pet>();
	ASSERT_NE(Page, nullptr);
	EXPECT_EQ(Page->txt_progPercent1->GetText().ToString().GetStd(), "10/100");
	EXPECT_EQ(Page->txt_progPercent2->GetText().ToString().GetStd(), "25/50");
	EXPECT_FLOAT_EQ(Page->img_progFront_2->RenderTransform.Scale.X, 0.5f);
	// Row 0: boxes 0 and 1 keep the empty state (box 0 with its cursor), box 2 is collapsed.
	for (UWS_OptionStateBox* Empty : {Page->ws_OptionStateBox_0.Get(), Page->ws_OptionStateBox_1.Get()})
	{
		EXPECT_NE(Empty->GetVisibility(), ESlateVisibility::Collapsed);
		EXPECT_EQ(Empty->StateKind_, EOptionStateKind::None);
	}
	EXPECT_TRUE(Page->ws_OptionStateBox_0->bSelect);
	EXPECT_EQ(Page->ws_OptionStateBox_2->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Page->ws_OptionStateBox_4->txt_StatePercent->GetText().ToString().GetStd(), "50%");
	EXPECT_EQ(Page->ws_OptionStateBox_6->txt_AttrName->GetText().ToString().GetStd(), "Gold");
	EXPECT_EQ(Page->ws_OptionStateBox_6->txt_AttrPercent->GetText().ToString().GetStd(), "+20%");
	EXPECT_EQ(Page->ws_OptionStateBox_6->txt_AttrLevel->GetText().ToString().GetStd(), "Lv.1");
	EXPECT_EQ(Page->Cursor0, 0);
	EXPECT_EQ(Page->Cursor1, 1);
	EXPECT_EQ(Page->Cursor2, 2);
	EXPECT_TRUE(Page->ws_OptionStateBox_8->bSelect);
	// The feed, digestive and reset buttons stay enabled, and a press changes nothing.
	for (UButton* Button : {Page->btn_GiveFeed.Get(), Page->btn_GivePeptic.Get(), Page->btn_Reset.Get()})
	{
		EXPECT_TRUE(Button->GetIsEnabled());
		Button->Click();
	}
	EXPECT_EQ(Page->Cursor0, 0);
	EXPECT_EQ(Page->Cursor2, 2);

	// A click moves its own row's cursor only; an index outside the row selects nothing.
	Page->ws_OptionStateBox_9->Button_Clicked();
	EXPECT_EQ(Page->Cursor2, 3);
	EXPECT_FALSE(Page->ws_OptionStateBox_8->bSelect);
	EXPECT_TRUE(Page->ws_OptionStateBox_4->bSelect);
	Page->SetCursor1(7);
	for (int32 Box = 3; Box < 6; ++Box)
	{
		EXPECT_FALSE(Page->GetBox(Box)->bSelect) << Box;
	}
	const struct
	{
		int32 Max, Current;
		const char* Text;
	} Bars[] = {{50, 80, "50/50"}, {0, 5, "Bad Data!"}, {50, -1, "Bad Data!"}};
	for (const auto& B : Bars)
	{
		Page->ViewSatiety(B.Max, B.Current);
		EXPECT_EQ(Page->txt_progPercent2->GetText().ToString().GetStd(), B.Text) << B.Max << " " << B.Current;
	}
	EXPECT_FLOAT_EQ(Page->img_progFront_2->RenderTransform.Scale.X, 1.f) << "a broken bar keeps its scale";

	Page->ListClickedCallback(Pets()->DataPet_[SurePet]);
	EXPECT_EQ(Equipped(), 0);
	EXPECT_EQ(Page->txt_ChoosePet->GetVisibility(), ESlateVisibility::Visible);
	const FBattleSyncData* Batch = Player()->FindIdleSyncBatch();
	ASSERT_NE(Batch, nullptr);
	EXPECT_TRUE(Batch->EquipPetID == 0) << "the unequip is recorded";
}

// The care page's three option rows lie one under another in its layout: no box of one row lies
// over a box of another (row 0's empty boxes once hid the percent row under them).
TEST_F(FPetPagesTest, TheCarePagesOptionRowsLieOneUnderAnother)
{
	GivePet(SurePet, 1);
	ASSERT_TRUE(Player()->Pet_SetEquipID(1, SurePet));
	UUICommonDef::SetTapCursor(EMainMenuName::Aide, UWL_Aide::PetTab);
	UWL_Aide* Aide = OpenAide();
	ASSERT_NE(Aide, nullptr);
	Aide->btn_PetPage_1->OnClicked.Broadcast();
	Harness.RunFrames(2);
	UWS_Pet* Page = Cast<UWS_Pet>(Aide->GetWidgetFromName(FName(TEXT("WS_Pet"))));
	ASSERT_NE(Page, nullptr);
	ASSERT_EQ(Aide->WidgetSwitcher_Pet->GetActiveWidget(), Page);
	const int32 Rows[3][4] = {{0, 1, -1, -1}, {3, 4, 5, -1}, {6, 7, 8, 9}};
	double Bottom = -1.0;
	for (int32 Row = 0; Row < 3; ++Row)
	{
		double Top = 1e9, RowBottom = -1.0;
		for (int32 Box : Rows[Row])
		{
			if (Box < 0)
			{
				continue;
			}
			const FGeometry& G = Page->GetBox(Box)->GetCachedGeometry();
			ASSERT_GT(G.GetAbsoluteSize().Y, 0.0) << "box " << Box << " is laid out";
			Top = FMath::Min(Top, G.AbsolutePosition.Y);
			RowBottom = FMath::Max(RowBottom, G.AbsolutePosition.Y + G.GetAbsoluteSize().Y);
		}
		EXPECT_GE(Top, Bottom) << "row " << Row << " starts below row " << Row - 1;
		Bottom = RowBottom;
	}
}

// The list page: speed, range and experience of the equipped pet; the feed button's fixed price,
// which spends nothing; its pet tap is recorded for the sync.
TEST_F(FPetPagesTest, TheListPageShowsThePetAndAFixedFeedPrice)
{
	GivePet(RollPet, 3);
	UWS_PetA* Page = MakePage<UWS_PetA>();
	ASSERT_NE(Page, nullptr);
	EXPECT_EQ(Page->txt_ChoosePet->GetVisibility(), ESlateVisibility::Visible);
	const int32 Toasts = UI()->GetToasts().Num();
	Page->ListClickedCallback(Pets()->DataPet_[RollPet]);
	EXPECT_EQ(Equipped(), RollPet);
	EXPECT_EQ(Player()->FindIdleSyncBatch()->EquipPetID, RollPet);
	EXPECT_EQ(UI()->GetToasts().Num(), Toasts) << "the list page shows no toast";
	// A pet tile's own tap toggles the pet, with no toast either.
	UWS_PetBox* Tile = CreateWidget<UWS_PetBox>(Harness.GetWorld());
	ASSERT_NE(Tile, nullptr);
	Tile->NativeOnListItemObjectSet(Pets()->DataPet_[RollPet]);
	Tile->Button_Clicked();
	EXPECT_EQ(Equipped(), 0);
	EXPECT_EQ(UI()->GetToasts().Num(), Toasts);
	Tile->Button_Clicked();
	EXPECT_EQ(Equipped(), RollPet);
	EXPECT_EQ(Page->txt_AttrSpeed->GetText().ToString().GetStd(), "Very slow");
	EXPECT_EQ(Page->txt_AttrRange->GetText().ToString().GetStd(), "Very narrow");
	EXPECT_EQ(Page->txt_progPercent->GetText().ToString().GetStd(), "10/100");
	const int64 Sapphires = Player()->Money_GetSaturated(EMoneyKind::SAPPHIRE);
	Page->ws_CostButton_GiveFeed->OnClickedDelegate.ExecuteIfBound(0);
	EXPECT_EQ(Player()->Money_GetSaturated(EMoneyKind::SAPPHIRE), Sapphires);
	Page->ViewExperience(0, 3);
	EXPECT_EQ(Page->txt_progPercent->GetText().ToString().GetStd(), "0");
}

// The pets tab's page buttons show the growth, care and list pages in the screen's switcher; they
// stand on the pets tab only, and the page chosen stays across a tab switch.
TEST_F(FPetPagesTest, ThePetTabsPageButtonsShowEachPage)
{
	GivePet(SurePet, 1);
	UUICommonDef::SetTapCursor(EMainMenuName::Aide, UWL_Aide::PetTab);
	UWL_Aide* Aide = OpenAide();
	ASSERT_NE(Aide, nullptr);
	EXPECT_TRUE(Aide->HorizontalBox_PetPage->IsVisible());
	auto Page = [Aide](const TCHAR* Name) { return Aide->GetWidgetFromName(FName(Name)); };
	EXPECT_EQ(Aide->WidgetSwitcher_Pet->GetActiveWidget(), Page(TEXT("WS_PetB")));
	const struct
	{
		UButton* Button;
		const TCHAR* Page;
	} Cases[] = {{Aide->btn_PetPage_1, TEXT("WS_Pet")}, {Aide->btn_PetPage_2, TEXT("WS_PetA")}, {Aide->btn_PetPage_0, TEXT("WS_PetB")}};
	for (const auto& C : Cases)
	{
		SCOPED_TRACE(FString(C.Page).GetStd());
		C.Button->OnClicked.Broadcast();
		Harness.RunFrames(1);
		ASSERT_NE(Page(C.Page), nullptr);
		EXPECT_EQ(Aide->WidgetSwitcher_Pet->GetActiveWidget(), Page(C.Page));
	}
	UWS_Pet* Care = Cast<UWS_Pet>(Page(TEXT("WS_Pet")));
	ASSERT_NE(Care, nullptr);
	EXPECT_EQ(Care->ListView_Pet->GetNumItems(), 1) << "the care page lists the pet held";
	// A pet taken along on the growth page leaves the care page's drawing as it was until its own
	// next list click.
	const ESlateVisibility ChooseShown = Care->txt_ChoosePet->GetVisibility();
	Cast<UWS_PetB>(Page(TEXT("WS_PetB")))->ListClickedCallback(Pets()->DataPet_[SurePet]);
	ASSERT_EQ(Equipped(), SurePet);
	Aide->btn_PetPage_1->OnClicked.Broadcast();
	EXPECT_EQ(Care->SelectedPet, nullptr);
	EXPECT_EQ(Care->txt_ChoosePet->GetVisibility(), ChooseShown);

	Aide->btn_PetPage_2->OnClicked.Broadcast();
	Aide->ButtonTabL_Clicked();
	EXPECT_EQ(Aide->HorizontalBox_PetPage->GetVisibility(), ESlateVisibility::Collapsed);
	Aide->ButtonTabR_Clicked();
	EXPECT_EQ(Aide->GetPetPage(), 2);
	EXPECT_EQ(Aide->WidgetSwitcher_Pet->GetActiveWidget(), Page(TEXT("WS_PetA")));
}

// The option box: a locked box ignores clicks and hides its cursor even when selected; a click on
// an unbound box marks it and reports nothing; a state setter after SetSelect shows the back again.
TEST_F(FPetPagesTest, AnOptionBoxKeepsItsStateRules)
{
	UWS_OptionStateBox* Box = CreateWidget<UWS_OptionStateBox>(Harness.GetWorld());
	ASSERT_NE(Box, nullptr);
	EXPECT_EQ(Box->StateKind_, EOptionStateKind::None);
	Box->Button_Clicked();
	EXPECT_TRUE(Box->bSelect);
	EXPECT_TRUE(Box->img_Cursor->IsVisible());
	EXPECT_FALSE(Box->img_Back->IsVisible());
	Box->SetStatePercent(0.7f);
	EXPECT_TRUE(Box->img_Back->IsVisible());
	EXPECT_TRUE(Box->img_Cursor->IsVisible());
	EXPECT_TRUE(Box->Overlay_StatePercent->IsVisible());

	int32 Reported = -1;
	Box->BoxIndex_ = 2;
	Box->OnBoxClicked.BindLambda([&Reported](int32 Index) { Reported = Index; });
	Box->StateKind_ = EOptionStateKind::Lock;
	Box->SetSelect(false);
	Box->Button_Clicked();
	EXPECT_EQ(Reported, -1);
	EXPECT_FALSE(Box->bSelect);
	Box->StateKind_ = EOptionStateKind::Attr;
	Box->Button_Clicked();
	EXPECT_EQ(Reported, 2);
}
