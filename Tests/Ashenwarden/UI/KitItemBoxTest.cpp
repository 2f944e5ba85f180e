// The kit's item box and its equipment list entry, the item check bar and the reward slot rows, on
// the kit fixture: tint tiers and badges, the count and lock rules, the equipped mark, the appear
// tweens on the simulated clock, the check bar's taps and the rows' slots.
#include <cmath>
#include <limits>

#include "KitTestFixture.h"

#include "Ashenwarden/Table/BattleDataTableRows.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Kit/WS_IconGrade.h"
#include "Ashenwarden/UI/Kit/WS_ItemCheckBar.h"
#include "Ashenwarden/UI/Kit/WS_ObjectBox.h"
#include "Ashenwarden/UI/Kit/WS_RSlot.h"
#include "Ashenwarden/UI/SmallSharedWidgets.h"
#include "Engine/UMG/NiagaraSystemWidget.h"

// Records the check bar's reports.
class UKitCheckTestOwner : public UObject
{
	AW_CLASS(UKitCheckTestOwner, UObject)

public:
	TArray<bool> States;
	// Keeps each report in order, so the tests can check both the values and the number of calls.
	void OnChanged(bool bChecked) { States.Add(bChecked); }
};

namespace
{
	// Two sprites of different sizes, written by SetUp, so the size of a brush tells which one is
	// on show.
	constexpr const char* SpriteA = "/Game/Test/S_BoxA.S_BoxA";
	constexpr const char* SpriteB = "/Game/Test/S_BoxB.S_BoxB";

	// Adds the sprites and the lock grade's save and restore to the kit fixture. Tests that change
	// the lock grade can do so freely, since TearDown puts it back.
	class FKitItemBoxTest : public FKitTest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			CopyContent("Tavik/Table/DataTable/DT_StandardGrade.json");
			CopyContent("UI/MainMenu/Common/ContentReward/WS_RSlot4x1.json");
			// A made-up 128 by 64 texture shared by both sprites: A covers x from 0 to 64 and B
			// covers x from 64 to 112, so the two regions do not overlap.
			Harness.WriteFile("Content/Test/TX_Box.json", R"({"Class": "Texture2D", "SizeX": 128, "SizeY": 64})");
			Harness.WriteFile("Content/Test/S_BoxA.json",
				R"({"Class": "PaperSprite", "SourceTexture": "/Game/Test/TX_Box", "SourceUV": {"X": 0, "Y": 0}, "SourceDimension": {"X": 64, "Y": 64}})");
			Harness.WriteFile("Content/Test/S_BoxB.json",
				R"({"Class": "PaperSprite", "SourceTexture": "/Game/Test/TX_Box", "SourceUV": {"X": 64, "Y": 0}, "SourceDimension": {"X": 48, "Y": 40}})");
			// Read before the test can change it. The getter is static and needs no box.
			SavedLockGrade = UWS_ObjectBox::GetLockGrade();
			FKitTest::SetUp();
		}

		void TearDown() override
		{
			// The lock grade is one for the whole program.
			UWS_ObjectBox::SetLockGrade(SavedLockGrade);
			FKitTest::TearDown();
		}

		UWS_ObjectBox* MakeBox() { return Cast<UWS_ObjectBox>(MakeKit(KitPath("WS_ObjectBox"))); }
		// Gives null for a path that does not load. For a sprite that is already loaded it gives
		// the same object, which lets the tests compare pointers with a brush's resource.
		static UObject* Sprite(const char* Path) { return TSoftObjectPtr<UPaperSprite>(FSoftObjectPath(FString(Path))).LoadSynchronous(); }
		// Tier is a row from 0 to 7, not a grade, and the row must exist because it is
		// dereferenced directly.
		static FLinearColor Tint(int32 Tier) { return UTableManager::_Instance->StandardGradeDataTable_Find(Tier)->BaseColor; }
		// Rounds up to whole frames, so at least the given time passes and less than one frame
		// more. Successive calls each round up on their own, which matters when their times are
		// added together.
		void RunFor(double Seconds) { Harness.RunFrames(int32(std::ceil(Seconds / FrameSeconds))); }

		UKitTestEquip* Equip(EObjectGrade Grade, const char* Sprite)
		{
			UKitTestEquip* Record = NewObject<UKitTestEquip>(GI());
			Record->Grade = Grade;
			// The path is only stored here. A bad one goes unnoticed until an entry tries to load
			// the sprite, which one of the tests makes use of.
			Record->SpritePath = Sprite;
			return Record;
		}

		EObjectGrade SavedLockGrade = EObjectGrade::Low4_0;
	};
}

// One box goes through all the grades. Tint, badge and stars are checked separately because they
// treat grades outside 1 to 32 differently.
TEST_F(FKitItemBoxTest, TheBoxTintsByTierAndItsSwitchesDecideBadgeAndStars)
{
	UWS_ObjectBox* Box = MakeBox();
	ASSERT_NE(Box, nullptr);
	// If these two colours were equal, the tint checks below could pass with the wrong tier.
	ASSERT_NE(Tint(0), Tint(7)) << "the sample's grade colours differ";
	// Grades 1 to 32 give tier (grade - 1) / 4: 8 gives 7 / 4 = 1 and 9 gives 8 / 4 = 2. Both 0
	// and 33 fall back to tier 0 for the tint, while the badge shows no image for them.
	const struct
	{
		int32 Grade;
		int32 Tier;
		int32 BadgeImage;  // -1: the badge shows none of its images
		bool bStarsShown;
	} Cases[] = {
		{0, 0, -1, false},  // None: the stars collapse themselves
		{1, 0, 0, true},
		{4, 0, 0, true},
		{5, 1, 1, true},
		{8, 1, 1, true},
		{9, 2, 2, true},
		{28, 6, 6, true},
		{29, 7, 7, true},
		{32, 7, 7, true},
		{33, 0, -1, true},  // MaxCount: tier 0, no badge image, the stars' first image
	};
	for (const auto& Case : Cases)
	{
		Box->SetGrade(EObjectGrade(Case.Grade));
		EXPECT_EQ(UWS_ObjectBox::GradeTier(EObjectGrade(Case.Grade)), Case.Tier) << Case.Grade;
		EXPECT_EQ(UWS_Simple_ObjectBox::GradeColorTier(EObjectGrade(Case.Grade)), Case.Tier) << "one rule for both boxes";
		EXPECT_EQ(Box->GetGradeColor(), Tint(Case.Tier)) << Case.Grade;
		// The badge widget stays visible for grades without an image; the shown index, not the
		// visibility, tells the difference.
		EXPECT_TRUE(Box->ws_IconGrade->IsVisible()) << Case.Grade;
		EXPECT_EQ(Box->ws_IconGrade->GetShownIndex(), Case.BadgeImage) << Case.Grade;
		EXPECT_EQ(Box->ws_IconStar->IsVisible(), Case.bStarsShown) << Case.Grade;
	}
	Box->SetGrade(EObjectGrade::MaxCount);
	// The star follows the remainder even past the last grade: (33 - 1) % 4 = 0, the first image.
	EXPECT_TRUE(Box->ws_IconStar->img_Star0->IsVisible());

	// Stars switched off stay off whatever grade comes next.
	Box->SetView_Star(false);
	// Grade 21 would normally show a star, so a collapsed row proves that the switch outlasts a
	// change of grade.
	Box->SetGrade(EObjectGrade(21));
	EXPECT_EQ(Box->ws_IconStar->GetVisibility(), ESlateVisibility::Collapsed);

	// The badge is for equipment and souls. A value beyond the categories is treated like None and
	// gets no badge.
	const struct
	{
		EItemCategory Category;
		bool bBadge;
	} Badges[] = {
		{EItemCategory::WEAPON, true}, {EItemCategory::SOUL, true}, {EItemCategory::GLOVE, true}, {EItemCategory::BELT, true},
		{EItemCategory::WING, false}, {EItemCategory::TREASURE, false}, {EItemCategory::EXPENDABLE, false}, {EItemCategory::None, false},
		{EItemCategory(250), false},
	};
	for (const auto& Case : Badges)
	{
		// Takes a category and decides from it whether the badge shows; the grade set earlier
		// plays no part in the visibility.
		Box->SetView_Grade(Case.Category);
		EXPECT_EQ(Box->ws_IconGrade->IsVisible(), Case.bBadge) << int32(Case.Category);
	}
}

TEST_F(FKitItemBoxTest, CountsProgressAndLockFollowTheirRulesAndTheResetKeepsGradeAndBar)
{
	UWS_ObjectBox* Box = MakeBox();
	ASSERT_NE(Box, nullptr);
	// A count of 0 or less shows as "0" under the dimming overlay. A positive one gets a plus sign
	// and no overlay, so the order of the rows also checks that the overlay goes away again.
	const struct
	{
		int32 BigCount;
		const char* Text;
		bool bOverlay;
	} BigCounts[] = {{0, "0", true}, {-3, "0", true}, {1, "+1", false}, {12, "+12", false}};
	for (const auto& Case : BigCounts)
	{
		// Shown before each case, so the collapsed state checked below must be the work of
		// SetBigCount.
		Box->img_Lock->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		Box->SetBigCount(Case.BigCount);
		EXPECT_TRUE(Box->txt_BigCount->IsVisible()) << Case.BigCount;
		EXPECT_EQ(Box->txt_BigCount->GetText().ToString(), FString(Case.Text)) << Case.BigCount;
		EXPECT_EQ(Box->Overlay_Lock->IsVisible(), Case.bOverlay) << Case.BigCount;
		if (Case.bOverlay)
		{
			EXPECT_EQ(Box->img_Lock->GetVisibility(), ESlateVisibility::Collapsed) << "dimmed, without the lock image";
		}
	}
	// The loop ended with "+12" on show, so it is this call that hides the text.
	Box->SetBigCountOff();
	EXPECT_FALSE(Box->txt_BigCount->IsVisible());
	EXPECT_FALSE(Box->Overlay_Lock->IsVisible());

	// Values are limited to the range 0 to 1, and a NaN becomes 1. NaN is not equal even to
	// itself, so the comparison below can pass only if it was really replaced.
	const struct
	{
		float In;
		float Shown;
	} Bars[] = {{1.7f, 1.f}, {-0.2f, 0.f}, {std::numeric_limits<float>::quiet_NaN(), 1.f}, {0.25f, 0.25f}};
	for (const auto& Case : Bars)
	{
		Box->SetProgressBar(Case.In);
		EXPECT_TRUE(Box->ProgressBar_0->IsVisible());
		EXPECT_EQ(Box->ProgressBar_0->GetPercent(), Case.Shown) << Case.In;
	}

	// Both numbers are shortened on their own, so 1234567 becomes 1.234b while 5 stays as it is.
	// The flag drops the first number together with the slash, and zeros are still written out.
	const struct
	{
		int64 First;
		int64 Second;
		bool bSecondOnly;
		const char* Text;
	} Counts[] = {{3, 2000, false, "3/2a"}, {3, 2000, true, "2a"}, {1234567, 5, false, "1.234b/5"}, {0, 0, false, "0/0"}};
	for (const auto& Case : Counts)
	{
		Box->SetCount(FBigInteger(Case.First), FBigInteger(Case.Second), Case.bSecondOnly);
		EXPECT_TRUE(Box->Overlay_Down->IsVisible());
		EXPECT_TRUE(Box->txt_Count->IsVisible());
		EXPECT_EQ(Box->txt_Count->GetText().ToString(), FString(Case.Text)) << Case.First << "/" << Case.Second;
	}

	Box->SetLevel(12);
	EXPECT_EQ(Box->txt_Level->GetText().ToString(), FString("Lv.12"));
	// This and the lines around it turn parts on before the reset, so that Init has something to
	// hide.
	Box->SetLockView(true);
	Box->SetGrade(EObjectGrade(13));
	// Grade 13 gives tier 12 / 4 = 3. The colour is read before the reset, to be compared with the
	// one after it.
	const FLinearColor Tinted = Box->GetGradeColor();
	Box->Init();
	// The parts are pointers to different widget classes. The casts bring them to one type, which
	// a braced list in a range-for needs.
	for (const UWidget* Part : {static_cast<const UWidget*>(Box->img_Object.Get()), static_cast<const UWidget*>(Box->Overlay_Down.Get()),
			 static_cast<const UWidget*>(Box->Overlay_Lock.Get()), static_cast<const UWidget*>(Box->txt_BigCount.Get()),
			 static_cast<const UWidget*>(Box->txt_Level.Get()), static_cast<const UWidget*>(Box->txt_Count.Get()),
			 static_cast<const UWidget*>(Box->btn_Button.Get()), static_cast<const UWidget*>(Box->img_EquipOn.Get())})
	{
		EXPECT_EQ(Part->GetVisibility(), ESlateVisibility::Collapsed) << *Part->GetName();
	}
	// SetProgressBar showed the bar earlier and Init does not touch it, so a caller that reuses a
	// box has to deal with the bar itself.
	EXPECT_TRUE(Box->ProgressBar_0->IsVisible()) << "the reset leaves the bar";
	EXPECT_EQ(Box->GetGradeColor(), Tinted) << "and the tint";
	EXPECT_EQ(Box->ws_IconGrade->GetGrade(), EObjectGrade(13));

	// The lock grade is the class's, not a box's.
	UWS_ObjectBox::SetLockGrade(EObjectGrade(17));
	// Set and read through the class, with no box involved. The change would outlive this test if
	// TearDown did not restore the saved value.
	EXPECT_EQ(UWS_ObjectBox::GetLockGrade(), EObjectGrade(17));
}

// The mark and its effect must switch together, since an effect left running behind a collapsed
// mark would go unseen.
TEST_F(FKitItemBoxTest, TheEquippedMarkRunsItsEffectAndASpriteShowsThePicture)
{
	UWS_ObjectBox* Box = MakeBox();
	ASSERT_NE(Box, nullptr);
	EXPECT_FALSE(Box->fx_EquipOn->IsActive()) << "no effect before the mark";
	Box->ViewStringMounting(true);
	EXPECT_TRUE(Box->img_EquipOn->IsVisible());
	EXPECT_TRUE(Box->fx_EquipOn->IsActive());
	Box->ViewStringMounting(false);
	EXPECT_EQ(Box->img_EquipOn->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_FALSE(Box->fx_EquipOn->IsActive());
	// Turned on again because the call before it stopped the effect; Init needs a running one to
	// show that it stops it.
	Box->ViewStringMounting(true);
	Box->Init();
	EXPECT_FALSE(Box->fx_EquipOn->IsActive()) << "the reset stops it";

	ASSERT_TRUE(Box->SetObjectSprite(TSoftObjectPtr<UPaperSprite>(FSoftObjectPath(FString(SpriteB)))));
	EXPECT_EQ(Box->img_Object->GetVisibility(), ESlateVisibility::Visible);
	// The size comes from the sprite's own region, 48 by 40, and not from the 128 by 64 texture it
	// is cut from.
	EXPECT_EQ(Box->img_Object->Brush.ImageSize, FVector2D(48.0, 40.0)) << "sized to the sprite";
	// A sprite that does not load leaves the picture as it was.
	EXPECT_FALSE(Box->SetObjectSprite(TSoftObjectPtr<UPaperSprite>(FSoftObjectPath(FString("/Game/Test/S_None.S_None")))));
	// Still sprite B's size: the failed load returned false before touching the brush.
	EXPECT_EQ(Box->img_Object->Brush.ImageSize, FVector2D(48.0, 40.0));
	// The cast picks the overload for an object that is already loaded; a null there is refused as
	// well.
	EXPECT_FALSE(Box->SetObjectSprite(static_cast<UObject*>(nullptr)));
	// The same overload with a real sprite. A differs in size from B, so the change of picture can
	// be seen.
	ASSERT_TRUE(Box->SetObjectSprite(Sprite(SpriteA)));
	EXPECT_EQ(Box->img_Object->Brush.ImageSize, FVector2D(64.0, 64.0));
	EXPECT_EQ(Box->GetButton()->GetVisibility(), ESlateVisibility::Visible);
}

TEST_F(FKitItemBoxTest, TheAppearZoomThenFlashRunOnTheSimulatedClockAndARestartStartsOver)
{
	UWS_ObjectBox* Box = MakeBox();
	ASSERT_NE(Box, nullptr);
	EXPECT_TRUE(Box->IsTweenEnd()) << "true after the reset";
	Box->Tween_Appear();
	EXPECT_FALSE(Box->IsTweenEnd());
	// After a single frame the scale has barely dropped from 5, so it must still be above 4.
	Harness.RunFrames(1);
	EXPECT_GT(Box->RenderTransform.Scale.X, 4.0) << "starts five times as large";
	RunFor(0.15);
	EXPECT_FALSE(Box->IsTweenEnd());

	// Again mid-zoom: the running zoom is dropped (its completion with it) and a new one starts.
	Box->Tween_Appear();
	// Had the first zoom lived on, it would have ended by now: its completion would have set the
	// end flag and shown the white image. Both are checked to be untouched.
	RunFor(0.2);
	EXPECT_FALSE(Box->IsTweenEnd()) << "0.35 s after the first start, 0.2 s after the second";
	EXPECT_EQ(Box->img_White->GetVisibility(), ESlateVisibility::Collapsed);
	// Brings the second zoom to at least 0.31 s, just past its end, while the flash has hardly
	// begun.
	RunFor(0.11);
	EXPECT_TRUE(Box->IsTweenEnd()) << "the second zoom completed";
	EXPECT_EQ(Box->RenderTransform.Scale, FVector2D(1.0, 1.0));
	EXPECT_TRUE(Box->img_White->IsVisible());
	EXPECT_GT(Box->img_White->GetRenderOpacity(), 0.5f) << "the flash starts white";

	RunFor(0.32);
	// The flash ends by fading its opacity to 0 and not by collapsing, so visibility alone does
	// not tell whether it is over.
	EXPECT_TRUE(Box->img_White->IsVisible()) << "stays shown, faded";
	EXPECT_EQ(Box->img_White->GetRenderOpacity(), 0.f);
	EXPECT_EQ(Box->img_White->RenderTransform.Scale, FVector2D(1.5, 1.5));
	// The reset is what finally collapses the white image.
	Box->Init();
	EXPECT_EQ(Box->img_White->GetVisibility(), ESlateVisibility::Collapsed);
}

// Feeds one entry a good record, one whose sprite is missing, null and a foreign object, and
// checks after each what the entry keeps.
TEST_F(FKitItemBoxTest, TheEquipmentEntryShowsItsRecordAndKeepsThePictureForAnotherObject)
{
	UWS_ObjectEBox* Entry = Cast<UWS_ObjectEBox>(MakeKit(KitPath("WS_ObjectEBox")));
	ASSERT_NE(Entry, nullptr);
	EXPECT_EQ(Entry->txt_ItemCount->GetVisibility(), ESlateVisibility::Collapsed);
	UWS_ObjectBox* Box = Entry->ws_ObjectBox.Get();

	// Grade 14 gives tier 13 / 4 = 3, the tint expected through the rest of the test.
	UKitTestEquip* Rare = Equip(EObjectGrade(14), SpriteA);
	Entry->NativeOnListItemObjectSet(Rare);
	EXPECT_EQ(Entry->pData_Equip.Get(), Rare);
	EXPECT_EQ(Box->img_Object->Brush.ResourceObject.Get(), Sprite(SpriteA));
	EXPECT_EQ(Box->GetGradeColor(), Tint(3));

	// A sprite that does not load: the grade is not taken either.
	Entry->NativeOnListItemObjectSet(Equip(EObjectGrade(30), "/Game/Test/S_None.S_None"));
	// Grade 30 would have given tier 7. The tint staying at 3 shows that the sprite is loaded
	// first and the grade applied only if that succeeded.
	EXPECT_EQ(Box->GetGradeColor(), Tint(3));

	// Null changes nothing; another kind of object drops the record and leaves the picture.
	Entry->NativeOnListItemObjectSet(Rare);
	// The good record was set again just before, so it is known which record null has to leave in
	// place.
	Entry->NativeOnListItemObjectSet(nullptr);
	EXPECT_EQ(Entry->pData_Equip.Get(), Rare);
	// The check bar's recorder serves here merely as an object that is not an equipment record.
	Entry->NativeOnListItemObjectSet(NewObject<UKitCheckTestOwner>(GI()));
	// The record is gone while picture and tint remain, so what the entry shows does not prove
	// that it still has a record.
	EXPECT_EQ(Entry->pData_Equip.Get(), nullptr);
	EXPECT_EQ(Box->img_Object->Brush.ResourceObject.Get(), Sprite(SpriteA));
	EXPECT_EQ(Box->GetGradeColor(), Tint(3));
	EXPECT_EQ(Entry->txt_ItemCount->GetVisibility(), ESlateVisibility::Collapsed);
}

// Four taps in all: two with nothing bound and two with a listener. The state must flip each time,
// whether or not anyone is told.
TEST_F(FKitItemBoxTest, TheCheckBarFlipsOnEachTapAndHidesItsMarkWithoutCollapsing)
{
	UKitCheckTestOwner* Early = NewObject<UKitCheckTestOwner>(GI());
	// The callback reaches the widget before it is initialised. The binding made in it does not
	// survive, so listeners have to be bound after the widget has been made.
	UWS_ItemCheckBar* Bar = Cast<UWS_ItemCheckBar>(MakeKit(KitPath("WS_ItemCheckBar"), [&](UUserWidget* Widget) {
		Cast<UWS_ItemCheckBar>(Widget)->OnCheckChanged.BindUObject(Early, &UKitCheckTestOwner::OnChanged);
	}));
	ASSERT_NE(Bar, nullptr);
	EXPECT_FALSE(Bar->OnCheckChanged.IsBound()) << "a binding made before initialisation is gone";
	for (const UWidget* Part : {static_cast<const UWidget*>(Bar->SizeBox_img.Get()), static_cast<const UWidget*>(Bar->txt_Name.Get()),
			 static_cast<const UWidget*>(Bar->txt_Exp_0.Get()), static_cast<const UWidget*>(Bar->txt_Exp_1.Get()),
			 static_cast<const UWidget*>(Bar->Overlay_CheckBox.Get())})
	{
		EXPECT_EQ(Part->GetVisibility(), ESlateVisibility::Collapsed) << *Part->GetName();
	}

	// Unbound: the taps still flip it.
	ASSERT_TRUE(Bar->btn_Button->Click());
	EXPECT_TRUE(Bar->bChecked);
	EXPECT_EQ(Bar->img_Check->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
	// The second tap brings the bar back to unchecked, so the listener bound below starts from a
	// known state and sees true first, then false.
	ASSERT_TRUE(Bar->btn_Button->Click());

	UKitCheckTestOwner* Owner = NewObject<UKitCheckTestOwner>(GI());
	Bar->OnCheckChanged.BindUObject(Owner, &UKitCheckTestOwner::OnChanged);
	ASSERT_TRUE(Bar->btn_Button->Click());
	ASSERT_TRUE(Bar->btn_Button->Click());
	EXPECT_FALSE(Bar->bChecked);
	// Hidden, unlike Collapsed, keeps the mark's space in the layout, so the bar does not shift
	// when it is unchecked.
	EXPECT_EQ(Bar->img_Check->GetVisibility(), ESlateVisibility::Hidden);
	EXPECT_EQ(Owner->States, (TArray<bool>{true, false}));
	// The early owner heard none of the four taps, which confirms that its binding was dropped and
	// not merely reported as unbound.
	EXPECT_TRUE(Early->States.IsEmpty());
}

// Rows are built from small layouts written on the spot, then filled past their end. After that
// come a layout that must be refused and the rows the game itself uses.
TEST_F(FKitItemBoxTest, ASlotRowTakesOnlySizeBoxesHoldingScaleBoxesInOrderAndRefusesWhenFull)
{
	// Writes one size box as JSON, with a scale box inside it if asked: Cell("B", true) gives a
	// SizeBox "B" holding a ScaleBox "Scale_B". The inner string is a temporary that lives until
	// the outer Printf is done with it.
	const auto Cell = [](const char* Name, bool bScale) {
		return FString::Printf(R"({"Type": "SizeBox", "Name": "%s"%s})", Name,
			bScale ? *FString::Printf(R"(, "Children": [{"Type": "ScaleBox", "Name": "Scale_%s"}])", Name) : "");
	};
	// In "Mixed" the size box A is empty, Gap is an image and Loose is a scale box with no size
	// box around it. None of the three counts as a slot, which leaves B and C.
	const struct
	{
		const char* Name;
		FString Children;
		TArray<FString> Slots;  // the size boxes taken, in order
	} Cases[] = {
		{"Plain", Cell("A", true) + "," + Cell("B", true) + "," + Cell("C", true), {"A", "B", "C"}},
		{"Mixed", Cell("A", false) + R"(, {"Type": "Image", "Name": "Gap"},)" + Cell("B", true) + R"(, {"Type": "ScaleBox", "Name": "Loose"},)" + Cell("C", true),
			{"B", "C"}},
		{"Empty", FString(), {}},
	};
	for (const auto& Case : Cases)
	{
		// The layout has to be written before MakeKit asks for it. Each case gets an asset name of
		// its own.
		Harness.WriteFile(std::string("Content/UI/Test/WS_Row") + Case.Name + ".json",
			std::string(*FString::Printf(R"({"Class": "WS_RSlot", "Root": {"Type": "HorizontalBox", "Name": "HorizontalBoxSlot", "Children": [%s]}})", *Case.Children)));
		const FString Path = FString::Printf("/Game/UI/Test/WS_Row%s", Case.Name);
		UWS_RSlot* Row = Cast<UWS_RSlot>(MakeKit(*Path));
		ASSERT_NE(Row, nullptr) << Case.Name;
		// Asserted because the loop below uses the expected number to index the row's slot arrays.
		ASSERT_EQ(Row->MaxCount, Case.Slots.Num()) << Case.Name;
		EXPECT_EQ(Row->Count, 0);
		EXPECT_FALSE(Row->AddWidget(nullptr)) << "null takes no slot";
		EXPECT_EQ(Row->Count, 0);
		TArray<UWidget*> Added;
		// Widgets go into the slots from left to right; the order of the layout's children is the
		// order of the slots.
		for (int32 Index = 0; Index < Case.Slots.Num(); ++Index)
		{
			EXPECT_EQ(Row->SlotSizeBoxes[Index]->GetName(), Case.Slots[Index]) << Case.Name;
			UImage* Item = NewObject<UImage>(Row);
			ASSERT_TRUE(Row->AddWidget(Item)) << Case.Name << " " << Index;
			Added.Add(Item);
		}
		// The row must refuse the widget and leave the count alone. For "Empty" this is the very
		// first widget, as a row without slots is full from the start.
		EXPECT_FALSE(Row->AddWidget(NewObject<UImage>(Row))) << Case.Name << ": full";
		EXPECT_EQ(Row->Count, Row->MaxCount);
		// Checked after the refused widget, so this also shows that it did not replace the content
		// of a slot.
		for (int32 Index = 0; Index < Added.Num(); ++Index)
		{
			EXPECT_EQ(Row->SlotScaleBoxes[Index]->GetContent(), Added[Index]) << Case.Name << " " << Index;
		}
	}

	// A row whose layout lacks the slot box (the bare rows of before) is refused, the child named.
	Harness.WriteFile("Content/UI/Test/WS_RowBare.json", R"({"Class": "WS_RSlot", "Root": {"Type": "HorizontalBox", "Name": "box_Cells"}})");
	// Loading the class succeeds even though the layout lacks the box; the refusal comes later,
	// from Initialize.
	UClass* BareClass = FWidgetLayouts::LoadWidgetClass(TEXT("/Game/UI/Test/WS_RowBare"));
	ASSERT_NE(BareClass, nullptr);
	// Made with NewObject and not with the kit helper, so that the test can call Initialize itself
	// and read the error text.
	UUserWidget* Bare = NewObject<UUserWidget>(GI(), BareClass);
	FString Error;
	EXPECT_FALSE(Bare->Initialize(&Error));
	EXPECT_TRUE(Error.Contains("HorizontalBoxSlot")) << *Error;

	// The game's rows.
	const struct
	{
		const TCHAR* Path;
		int32 Slots;
	} Rows[] = {
		{TEXT("WidgetBlueprint'/Game/UI/MainMenu/Common/ContentReward/WS_RSlot4x1.WS_RSlot4x1_C'"), 4},
		{UUIManager::RSlotPaths[0], 5},
		{UUIManager::RSlotPaths[1], 5},
		{UUIManager::RSlotPaths[2], 9},
	};
	// The first path is a full blueprint reference in quotes and the others come from the UI
	// manager's own list, so a change to any of these layouts that adds or drops a slot fails
	// here.
	for (const auto& Case : Rows)
	{
		const UWS_RSlot* Row = Cast<UWS_RSlot>(MakeKit(Case.Path));
		ASSERT_NE(Row, nullptr) << *FString(Case.Path);
		EXPECT_EQ(Row->MaxCount, Case.Slots) << *FString(Case.Path);
	}
	// Goes through the UI manager and not through a path. The sizes must agree with the list
	// above: 5 for types 1 and 2, and 9 for type 3.
	for (int32 Type : {1, 2, 3})
	{
		const UWS_RSlot* Row = UI()->Summon_RSlot_FindOrAdd(Type, 0);
		ASSERT_NE(Row, nullptr);
		EXPECT_EQ(Row->MaxCount, Type == 3 ? 9 : 5);
	}
}
