// The small shared widgets: the previous/next pair with its slide, the small item box's grade
// rules and the list row that shows item records in it.
#include "UITestFixture.h"

#include "Ashenwarden/UI/Controller/Data_Item.h"
#include "Ashenwarden/UI/Kit/WS_IconGrade.h"
#include "Ashenwarden/UI/SmallSharedWidgets.h"
#include "Engine/Text/StringTable.h"
#include "Engine/UMG/ListView.h"

// An owner of the pair: records what it was told.
class UBefoNextTestOwner : public UObject
{
	// A UObject, so that the pair's delegate can bind to it and the test can mark it as garbage.
	// The list test also uses one as an item that is no item record.
	AW_CLASS(UBefoNextTestOwner, UObject)

public:
	TArray<int> Calls;
	// Which is 0 for the previous button and 1 for the next one.
	void OnBefoOrNext(int Which) { Calls.Add(Which); }
};

namespace
{
	// Red alone tells the tiers apart: 0.1 for tier 0 up to 0.7 for tier 6. None of them reaches
	// the 1.0 of white, so a missing row cannot be mistaken for a tier.
	FLinearColor TierColor(int32 Tier) { return FLinearColor(0.1f * float(Tier + 1), 0.f, 0.f, 1.f); }

	class FSmallSharedWidgetsTest : public FUITest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			for (const char* Path : {"UI/Common/WS_BefoNextButton.json", "UI/Common/WS_Simple_ObjectBox.json", "UI/Common/WS_Simple_ObjectBox_ListBar.json"})
			{
				CopyContent(Path);
			}
			// Tiers 0 to 6 have a colour row; tier 7 has none.
			std::string Rows;
			for (int32 Tier = 0; Tier < 7; ++Tier)
			{
				const FLinearColor C = TierColor(Tier);
				// A comma goes before each row but the first. %g keeps six significant digits,
				// which is why the colours are compared with a small tolerance later.
				Rows += (Tier ? "," : "") + std::string(*FString::Printf("{\"Name\": \"%d\", \"BaseColor\": {\"R\": %g, \"G\": 0, \"B\": 0, \"A\": 1}}", Tier, double(C.R)));
			}
			Harness.WriteFile("Content/Tavik/Table/DataTable/DT_StandardGrade.json", "{\"RowStruct\": \"GradeDTRow\", \"Rows\": [" + Rows + "]}");
			// The short strings of this content root, not those another test left loaded.
			FStringTableRegistry::Get().Reset();
			FUITest::SetUp();
		}

		// Runs one frame before handing the widget over, so the tests see it after its first tick.
		// A widget of another class comes back as null.
		template <typename T>
		T* Make(const TCHAR* Path, bool bShown = true)
		{
			T* Widget = Cast<T>(UI()->MakeUserWidget(Path, nullptr, bShown, 5));
			Harness.RunFrames(1);
			return Widget;
		}
	};
}

TEST_F(FSmallSharedWidgetsTest, ThePairTellsItsOwnerAndSlidesTheContentInFromTheSide)
{
	UWS_BefoNextButton* Pair = Make<UWS_BefoNextButton>(UWS_BefoNextButton::ResourcePath);
	ASSERT_NE(Pair, nullptr);
	UWidget* Content = NewObject<UImage>(Pair);
	UBefoNextTestOwner* Owner = NewObject<UBefoNextTestOwner>(GI());
	// Neither part is zero, so the checks below can tell a slide that starts from the pair's place
	// from one that starts from the content's own.
	Pair->SetRenderTranslation(FVector2D(10.0, 4.0));

	// Unbound: nothing at all, not even the slide.
	Pair->pTweenTarget = Content;
	// Click tells whether the button took the press, not whether the pair did anything with it.
	EXPECT_TRUE(Pair->btn_Next->Click());
	EXPECT_FALSE(UBUITween::GetIsTweening(Content));

	// Bound without a target: the owner is told, nothing slides.
	Pair->BefoOrNextDelegate.BindUObject(Owner, &UBefoNextTestOwner::OnBefoOrNext);
	Pair->pTweenTarget = nullptr;
	EXPECT_TRUE(Pair->btn_Befo->Click());
	EXPECT_EQ(Owner->Calls, TArray<int>({0}));

	const struct
	{
		UButton* Button;
		int Told;
		// Next brings the content in from the left, at 10 - 100 = -90, and previous from the
		// right, at 10 + 100 = 110.
		double FromX;
	} Cases[] = {{Pair->btn_Next.Get(), 1, 10.0 - 100.0}, {Pair->btn_Befo.Get(), 0, 10.0 + 100.0}};
	Pair->pTweenTarget = Content;
	for (const auto& Case : Cases)
	{
		Owner->Calls.Empty();
		// Set below 1 so that the full opacity checked at the end must come from the slide.
		Content->SetRenderOpacity(0.3f);
		ASSERT_TRUE(Case.Button->Click());
		EXPECT_EQ(Owner->Calls, TArray<int>({Case.Told}));
		EXPECT_TRUE(UBUITween::GetIsTweening(Content));
		// A tiny frame lets the tween write its start. By then it has moved less than 2 units,
		// which the tolerance allows for.
		Harness.RunFrames(1, 0.001f);
		EXPECT_NEAR(Content->RenderTransform.Translation.X, Case.FromX, 2.0) << Case.Told;
		EXPECT_NEAR(Content->RenderTransform.Translation.Y, 4.0, 0.1) << "from the pair's own translation";
		// The slide lasts about 0.2 s. With an eighth of the way left, X is near -90 * 0.125 =
		// -11.25 for next and 110 * 0.125 = 13.75 for previous.
		Harness.RunFrames(1, 0.1f);
		// Half-way in time, OutCubic is seven eighths of the way.
		EXPECT_NEAR(Content->RenderTransform.Translation.X, Case.FromX * 0.125, 2.0) << Case.Told;
		// A second press starts the slide again from 100 units away.
		ASSERT_TRUE(Case.Button->Click());
		// Pressed in mid-slide, the content must jump back to the full distance and not go on from
		// where it was.
		Harness.RunFrames(1, 0.001f);
		EXPECT_NEAR(Content->RenderTransform.Translation.X, Case.FromX, 2.0) << Case.Told;
		// Longer than the whole slide, so the end values are exact. The content rests at 0, 0 and
		// not at the pair's 10, 4, which only serves as the origin of the start.
		Harness.AdvanceSeconds(0.25);
		EXPECT_DOUBLE_EQ(Content->RenderTransform.Translation.X, 0.0);
		EXPECT_DOUBLE_EQ(Content->RenderTransform.Translation.Y, 0.0);
		EXPECT_FLOAT_EQ(Content->GetRenderOpacity(), 1.f);
		EXPECT_FALSE(UBUITween::GetIsTweening(Content));
	}

	// The owner gone: the pair does nothing.
	Owner->Calls.Empty();
	// The delegate holds its object weakly, so it no longer counts as bound. The target is still
	// set, so the missing tween shows that the owner is checked before the slide starts. Owner is
	// not used after this, as the frame may collect it.
	Owner->MarkAsGarbage();
	Harness.RunFrames(1);
	EXPECT_TRUE(Pair->btn_Next->Click());
	EXPECT_FALSE(UBUITween::GetIsTweening(Content));

	Pair->SetVisibility_NextButton(false);
	EXPECT_EQ(Pair->btn_Next->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_FALSE(Pair->btn_Next->Click()) << "a collapsed button takes no press";
	Pair->SetVisibility_NextButton(true);
	Pair->SetVisibility_BefoButton(false);
	EXPECT_EQ(Pair->btn_Next->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_EQ(Pair->btn_Befo->GetVisibility(), ESlateVisibility::Collapsed);
}

TEST_F(FSmallSharedWidgetsTest, TheBoxTintsByGradeTierAndShowsTheBadgeForEquipmentAndSouls)
{
	UWS_Simple_ObjectBox* Box = Make<UWS_Simple_ObjectBox>(UWS_Simple_ObjectBox::ResourcePath);
	ASSERT_NE(Box, nullptr);
	for (const UWidget* Reset : TArray<UWidget*>({Box->img_Object.Get(), Box->txt_BigCount.Get(), Box->txt_Level.Get(), Box->btn_Button.Get()}))
	{
		EXPECT_EQ(Reset->GetVisibility(), ESlateVisibility::Collapsed) << *Reset->GetName();
	}

	// The rows sit on the tier borders. The numbered ones follow (grade - 1) / 4 in whole numbers:
	// 25 and 28 give 6, 29 and 32 give 7. None and MaxCount, which are no real grades, fall back
	// to tier 0.
	const struct
	{
		EObjectGrade Grade;
		int32 Tier;
	} Tints[] = {{EObjectGrade::None, 0}, {EObjectGrade::Low4_0, 0}, {EObjectGrade::Low1_3, 0}, {EObjectGrade::Normal4_4, 1},
		{EObjectGrade::Normal1_7, 1}, {EObjectGrade::Magic4_8, 2}, {EObjectGrade(13), 3}, {EObjectGrade(17), 4}, {EObjectGrade(21), 5},
		{EObjectGrade(25), 6}, {EObjectGrade(28), 6}, {EObjectGrade(29), 7}, {EObjectGrade(32), 7}, {EObjectGrade::MaxCount, 0}};
	for (const auto& Case : Tints)
	{
		EXPECT_EQ(UWS_Simple_ObjectBox::GradeColorTier(Case.Grade), Case.Tier) << int32(Case.Grade);
		Box->SetGradeColor(Case.Grade);
		// Tier 7 has no row in the table written by SetUp, so the background turns white instead
		// of keeping the colour of the case before.
		const FLinearColor Expected = Case.Tier < 7 ? TierColor(Case.Tier) : FLinearColor::White;
		EXPECT_NEAR(Box->img_Back->ColorAndOpacity.R, Expected.R, 1e-5f) << int32(Case.Grade) << " (white without a row)";
	}

	const struct
	{
		EItemCategory Category;
		bool bBadge;
	} Badges[] = {{EItemCategory::WEAPON, true}, {EItemCategory::SOUL, true}, {EItemCategory::ARMOR, true}, {EItemCategory::ACCESSORY, true},
		{EItemCategory::GLOVE, true}, {EItemCategory::BELT, true}, {EItemCategory::RUNE, false}, {EItemCategory::WING, false},
		{EItemCategory::MONEY, false}, {EItemCategory::None, false}};
	for (const auto& Case : Badges)
	{
		Box->SetView_Grade(Case.Category);
		// SelfHitTestInvisible is the shown state here: the badge is drawn but takes no touches
		// itself.
		EXPECT_EQ(Box->ws_IconGrade->GetVisibility(), Case.bBadge ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed)
			<< *EnumToString(Case.Category);
	}

	// Stars follow the grade only while they are to be shown.
	Box->SetView_Star(true);
	// One grade feeds both parts: the badge takes the tier from it and the stars the step within
	// that tier.
	Box->SetGrade(EObjectGrade::Magic3_9);
	EXPECT_EQ(Box->ws_IconGrade->GetTier(), 2);
	EXPECT_EQ(Box->ws_IconStar->GetStep(), 1);
	EXPECT_EQ(Box->ws_IconStar->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
	Box->SetView_Star(false);
	// With the stars off, the new grade still reaches the badge and the background, while the star
	// widget keeps the old one.
	Box->SetGrade(EObjectGrade::Normal4_4);
	EXPECT_EQ(Box->ws_IconGrade->GetGrade(), EObjectGrade::Normal4_4);
	EXPECT_EQ(Box->ws_IconStar->GetGrade(), EObjectGrade::Magic3_9) << "not told";
	EXPECT_EQ(Box->ws_IconStar->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_NEAR(Box->img_Back->ColorAndOpacity.R, TierColor(1).R, 1e-5f);

	// The last category case left the badge collapsed. It is turned on here so that the check
	// after Init can show that the reset does not hide it.
	Box->SetView_Grade(true);
	Box->SetLevel(12);
	EXPECT_EQ(Box->txt_Level->GetText().ToString(), "Lv.12");
	EXPECT_EQ(Box->txt_Level->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
	Box->Init();
	EXPECT_EQ(Box->txt_Level->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Box->ws_IconGrade->GetVisibility(), ESlateVisibility::SelfHitTestInvisible) << "the reset leaves the badge";
}

TEST_F(FSmallSharedWidgetsTest, TheListRowShowsEachRecordAndAnEmptyOneTurnsItsStarsOffForGood)
{
	// The list on a shown widget: it makes its rows in the layout pass.
	UUserWidget* Host = CreateWidget<UUserWidget>(GI(), UUserWidget::StaticClass());
	UListView* List = NewObject<UListView>(Host);
	Host->SetRootWidget(List);
	Host->AddToViewport(0);
	List->EntryWidgetClass = FString(UWS_Simple_ObjectBox_ListBar::ResourcePath);

	const auto Record = [this](int32 ItemID, EItemCategory Category, int32 Grade, int32 Level) {
		UData_Item* Data = NewObject<UData_Item>(GI());
		Data->ItemID_ = ItemID;
		Data->Category_ = Category;
		Data->Grade_ = Grade;
		Data->Level_ = Level;
		return Data;
	};
	// The weapon's 9 reaches the badge as Magic4_8, but the soul's 3 as grade 12, so a soul's
	// number is not used as it stands. The soul's level 0 gives no level text.
	UData_Item* Weapon = Record(1009, EItemCategory::WEAPON, 9, 3);
	UData_Item* Soul = Record(2103, EItemCategory::SOUL, 3, 0);
	UData_Item* Rune = Record(7001, EItemCategory::RUNE, 2, 5);
	// The same values as the weapon except for the id: an id of 0 alone makes a record empty.
	UData_Item* Empty = Record(0, EItemCategory::WEAPON, 9, 3);
	UObject* NotARecord = NewObject<UBefoNextTestOwner>(GI());

	const struct
	{
		TArray<UObject*> Items;
		// Per item: badge shown, grade given (None when not asked), stars shown, level text.
		struct FRow
		{
			bool bBadge;
			EObjectGrade Grade;
			bool bStars;
			const char* Level;
		};
		TArray<FRow> Rows;
	} Cases[] = {
		{{Weapon, Soul, Rune},
			{{true, EObjectGrade::Magic4_8, true, "Lv.3"}, {true, EObjectGrade(12), true, nullptr}, {false, EObjectGrade::None, true, "Lv.5"}}},
		{{Empty, NotARecord}, {{false, EObjectGrade::None, false, nullptr}, {false, EObjectGrade::None, false, nullptr}}},
	};
	// The empty case has to come last. It turns the stars off for good in the rows it reaches,
	// while the first case expects them on, and the check after the loop needs a row that last
	// showed an empty record.
	for (const auto& Case : Cases)
	{
		List->SetListItems(Case.Items);
		// The rows exist only after a layout pass, so the entries are read one frame after the
		// items are set.
		Harness.RunFrames(1);
		const TArray<UUserWidget*> Entries = List->GetDisplayedEntryWidgets();
		ASSERT_EQ(Entries.Num(), Case.Rows.Num());
		for (int32 Index = 0; Index < Entries.Num(); ++Index)
		{
			const UWS_Simple_ObjectBox_ListBar* Row = Cast<UWS_Simple_ObjectBox_ListBar>(Entries[Index]);
			ASSERT_NE(Row, nullptr);
			// The cast gives null for the object that is no record, and the row must then hold
			// null. The empty record is still kept as the row's item, although nothing of it is
			// shown.
			EXPECT_EQ(Row->pData_Item.Get(), Cast<UData_Item>(Case.Items[Index]));
			const UWS_Simple_ObjectBox* Box = Row->WS_Simple_ObjectBox.Get();
			const auto& Want = Case.Rows[Index];
			EXPECT_EQ(Box->ws_IconGrade->IsVisible(), Want.bBadge) << Index;
			if (Want.Grade != EObjectGrade::None)
			{
				EXPECT_EQ(Box->ws_IconGrade->GetGrade(), Want.Grade) << Index;
			}
			EXPECT_EQ(Box->bViewStar, Want.bStars) << Index;
			EXPECT_EQ(Box->txt_Level->IsVisible(), Want.Level != nullptr) << Index;
			if (Want.Level)
			{
				EXPECT_EQ(Box->txt_Level->GetText().ToString(), Want.Level) << Index;
			}
			// Each real record in the table has a badge or a level text, so either one marks it.
			// The rune has no badge and counts through its level.
			EXPECT_EQ(Box->img_Object->IsVisible(), Want.bBadge || Want.Level) << "the picture only for a record";
		}
	}

	// A row that showed an empty record keeps its stars off for the next record it shows.
	UWS_Simple_ObjectBox_ListBar* Row = Cast<UWS_Simple_ObjectBox_ListBar>(List->GetDisplayedEntryWidgets()[0]);
	// Handed to the row directly, without the list, so it is certain that this row showed the
	// empty record before. The same weapon had its stars on in the first case; now only the badge
	// follows it.
	Row->NativeOnListItemObjectSet(Weapon);
	EXPECT_FALSE(Row->WS_Simple_ObjectBox->bViewStar);
	EXPECT_EQ(Row->WS_Simple_ObjectBox->ws_IconStar->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Row->WS_Simple_ObjectBox->ws_IconGrade->GetGrade(), EObjectGrade::Magic4_8);
	Host->RemoveFromParent();
}
