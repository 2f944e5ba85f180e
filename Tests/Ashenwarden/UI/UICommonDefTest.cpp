/*
 * Checks the static helpers of UUICommonDef (colours, texts, remembered tabs, widget making, image
 * brushes) and reads the game's widget layouts through the layout parser. The fixture lets the
 * base fixture boot the game, then adds a small atlas of JSON assets to the harness's content
 * root. The brush tests judge a helper by its return value and by what it leaves on the fixture's
 * image, so the order of calls on that image matters. The last test reads its layouts straight
 * from the source content folder, not from the harness's copy.
 */
#include "UITestFixture.h"

#include <set>
#include <string>

#include "Ashenwarden/UI/UICommonDef.h"
#include "Engine/Framework/PaperSprite.h"
#include "Engine/Framework/Texture2D.h"
#include "Engine/UMG/Components.h"

namespace
{
	class FUICommonDefTest : public FUITest
	{
	protected:
		void SetUp() override
		{
			// The base set-up boots the game that NewObject needs below. A skip or a fatal failure
			// inside it returns only from the base function, so both states are asked for here
			// before going on.
			FUITest::SetUp();
			if (IsSkipped() || HasFatalFailure())
			{
				return;
			}
			Harness.WriteFile("Content/Test/Atlas/Tex_Atlas.json", R"({"Class": "Texture2D", "SizeX": 256, "SizeY": 128})");
			// The region is 32 by 16 in an atlas of 256 by 128, so a brush sized from the whole
			// texture cannot pass for one sized from the sprite.
			Harness.WriteFile("Content/Test/Atlas/S_Icon.json",
				R"({"Class": "PaperSprite", "SourceTexture": "/Game/Test/Atlas/Tex_Atlas.Tex_Atlas",
				    "SourceUV": {"X": 64, "Y": 0}, "SourceDimension": {"X": 32, "Y": 16}})");
			// The sprite's own file exists but the texture it names has none: the sprite loads
			// without an atlas behind it, unlike MissingPath, where nothing loads at all.
			Harness.WriteFile("Content/Test/Atlas/S_Orphan.json",
				R"({"Class": "PaperSprite", "SourceTexture": "/Game/Test/Atlas/Tex_Missing.Tex_Missing",
				    "SourceDimension": {"X": 32, "Y": 16}})");
			Image = NewObject<UImage>(GI());
		}

		UImage* Image = nullptr;
	};

	const char* const TexturePath = "/Game/Test/Atlas/Tex_Atlas.Tex_Atlas";
	const char* const SpritePath = "/Game/Test/Atlas/S_Icon.S_Icon";
	const char* const OrphanPath = "/Game/Test/Atlas/S_Orphan.S_Orphan";
	const char* const MissingPath = "/Game/Test/Atlas/S_None.S_None";
}

TEST_F(FUICommonDefTest, MenuColoursValueTextsAndSettings)
{
	// None and the value 200, cast in without a name, expect the same opaque white as White, which
	// pins the fallback.
	const struct
	{
		EMenuColor Color;
		FLinearColor Expected;
	} Colors[] = {
		{EMenuColor::None, FLinearColor(1.f, 1.f, 1.f, 1.f)},
		{EMenuColor::White, FLinearColor(1.f, 1.f, 1.f, 1.f)},
		{EMenuColor::Gray, FLinearColor(0.2f, 0.2f, 0.2f, 1.f)},
		{EMenuColor::SkyBlue, FLinearColor(0.038f, 0.13f, 0.43f, 1.f)},
		{EMenuColor::Yellow, FLinearColor(0.69f, 0.32f, 0.02f, 1.f)},
		{EMenuColor::Purple, FLinearColor(0.37f, 0.f, 1.f, 1.f)},
		{EMenuColor(200), FLinearColor(1.f, 1.f, 1.f, 1.f)},
	};
	for (const auto& Case : Colors)
	{
		EXPECT_EQ(UUICommonDef::GetMenuColor(Case.Color), Case.Expected) << int32(Case.Color);
	}

	// The chance texts take a fraction: 0.1234 times 100 gives 12.34. CHANCE2 keeps four decimals,
	// so 0.000123 still reads 0.0123% where two decimals would show 0.01%. The INT64 case lies
	// outside the 32-bit range, so a narrowing on the way would change the text.
	const struct
	{
		FText Text;
		const char* Expected;
	} Texts[] = {
		{UUICommonDef::GetFTextValue_CHANCE(0.5f), "50.00%"},
		{UUICommonDef::GetFTextValue_CHANCE(0.1234f), "12.34%"},
		{UUICommonDef::GetFTextValue_CHANCE2(0.1234f), "12.3400%"},
		{UUICommonDef::GetFTextValue_CHANCE2(0.000123f), "0.0123%"},
		{UUICommonDef::GetFTextValue_INT64(-9000000000LL), "-9000000000"},
	};
	for (const auto& Case : Texts)
	{
		EXPECT_EQ(Case.Text.ToString(), FString(Case.Expected));
	}

	// A fresh game remembers tab 0 for every page; pages are kept apart.
	ASSERT_TRUE(UUICommonDef::_Instance.IsValid());
	EXPECT_EQ(UUICommonDef::_Instance->Tab_Cursor.Num(), 50);
	EXPECT_EQ(UUICommonDef::_Instance->Tab_SubCursor.Num(), 50);
	for (EMainMenuName Page : {EMainMenuName::None, EMainMenuName::Aide, EMainMenuName::MaxCount})
	{
		EXPECT_EQ(UUICommonDef::GetTapCursor(Page), 0);
		EXPECT_EQ(UUICommonDef::GetTapSubCursor(Page), 0);
	}
	// Tab and sub-tab get different numbers, so that two lists mixed up, or one list serving both,
	// would show in the reads that follow.
	UUICommonDef::SetTapCursor(EMainMenuName::Aide, 3);
	UUICommonDef::SetTapSubCursor(EMainMenuName::Aide, 2);
	EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Aide), 3);
	EXPECT_EQ(UUICommonDef::GetTapSubCursor(EMainMenuName::Aide), 2);
	EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Class), 0);

	// Read before anything sets it, so 1 is the starting level.
	EXPECT_EQ(UUICommonDef::GetAddStatsLevel(), 1);
	UUICommonDef::SetAddPassiveLevel(10);
	EXPECT_EQ(UUICommonDef::GetAddPassiveLevel(), 10);
	EXPECT_EQ(UUICommonDef::GetMoneyKind_ExchangedForBooty(), EMoneyKind::SAPPHIRE);
	EXPECT_FLOAT_EQ(UUICommonDef::GetTickCheckTime_CoinCheck(), 1.0f);
	EXPECT_FLOAT_EQ(UUICommonDef::GetTickCheckTime_NetworkMax(), 5.0f);
}

// Every page that remembers a tab has an entry of its own inside the lists: two pages on one
// entry would open on each other's tabs (the mission pass on the bag's equipment tab, the summon
// carousel on the battle menu's).
TEST_F(FUICommonDefTest, EveryMenuPageRemembersItsTabApart)
{
	// The pages come from the enum's reflection data, so a page added later is checked without a
	// change here.
	const UEnum* Pages = StaticEnum<EMainMenuName>();
	std::set<int64> Seen;
	for (int32 Index = 0; Index < Pages->NumEnums(); ++Index)
	{
		const int64 Value = Pages->GetValueByIndex(Index);
		// The second member of insert's result is false when the value was already in the set; the
		// message then names the later of the two pages that share it.
		EXPECT_TRUE(Seen.insert(Value).second) << *Pages->GetNameStringByIndex(Index) << " shares entry " << Value;
		// 50 is the length the test above expects of both cursor lists, which makes 49 the last
		// usable index.
		EXPECT_LT(Value, 50) << *Pages->GetNameStringByIndex(Index);
	}
	// Three pages get tabs other than 0 and three others must stay at 0. Were MissionPass and
	// Equip on one entry, Equip would read 3.
	UUICommonDef::SetTapCursor(EMainMenuName::MissionPass, 3);
	UUICommonDef::SetTapCursor(EMainMenuName::Battle, 2);
	UUICommonDef::SetTapCursor(EMainMenuName::Ranking, 1);
	EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Equip), 0);
	EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Summon), 0);
	EXPECT_EQ(UUICommonDef::GetTapCursor(EMainMenuName::Treasure), 0);
}

TEST_F(FUICommonDefTest, MakeUserWidgetShowsOnlyAtAZOrderOfZeroOrMore)
{
	// At -1 the widget is made and returned but not put on the viewport; 0 is the lowest order
	// that shows it.
	UUserWidget* Hidden = UUICommonDef::MakeUserWidget(Harness.GetWorld(), PopupAPath, -1);
	ASSERT_NE(Hidden, nullptr);
	EXPECT_FALSE(Hidden->IsInViewport());
	UUserWidget* Shown = UUICommonDef::MakeUserWidget(Harness.GetWorld(), PopupAPath, 0);
	ASSERT_NE(Shown, nullptr);
	EXPECT_EQ(FWidgetViewport::Get().GetZOrder(Shown), 0);
	EXPECT_EQ(Shown->GetOwningPlayer(), Harness.GetWorld()->GetFirstPlayerController());
	// A blueprint path without a layout and a missing world both answer null instead of a widget.
	EXPECT_EQ(UUICommonDef::MakeUserWidget(Harness.GetWorld(), "WidgetBlueprint'/Game/UI/Test/WL_None.WL_None_C'", 0), nullptr);
	EXPECT_EQ(UUICommonDef::MakeUserWidget(nullptr, PopupAPath, 0), nullptr);

	// The base fixture does not copy this layout, so it has to be in the content root before the
	// box is first made.
	CopyContent("UI/Common/WL_MessageBox.json");
	UUserWidget* Box = UUICommonDef::ViewMessageBox(Harness.GetWorld(), FText::GetEmpty());
	ASSERT_NE(Box, nullptr);
	EXPECT_EQ(FWidgetViewport::Get().GetZOrder(Box), UILayer::Default);
}

TEST_F(FUICommonDefTest, BrushesFromSoftReferences)
{
	// Kind of brush by the referenced object; an unloadable reference leaves the image alone.
	ASSERT_TRUE(UUICommonDef::SetBrush(Image, TSoftObjectPtr<UObject>(FString(TexturePath)), true));
	EXPECT_TRUE(Image->Brush.GetResourceObject()->IsA(UTexture2D::StaticClass()));
	EXPECT_EQ(Image->Brush.ImageSize, FVector2D(256.0, 128.0));
	ASSERT_TRUE(UUICommonDef::SetBrush(Image, TSoftObjectPtr<UObject>(FString(SpritePath)), true));
	EXPECT_TRUE(Image->Brush.GetResourceObject()->IsA(UPaperSprite::StaticClass()));
	EXPECT_EQ(Image->Brush.ImageSize, FVector2D(32.0, 16.0)) << "the sprite's region of its atlas";
	// Kept to show that the refused calls below leave the sprite on the image, not an empty brush.
	UObject* Before = Image->Brush.GetResourceObject();
	EXPECT_FALSE(UUICommonDef::SetBrush(Image, TSoftObjectPtr<UObject>(FString(MissingPath)), true));
	EXPECT_FALSE(UUICommonDef::SetBrush(nullptr, TSoftObjectPtr<UObject>(FString(SpritePath)), true));
	EXPECT_EQ(Image->Brush.GetResourceObject(), Before);

	// The sprite forms: matched to the region, to a given size, or to nothing without an atlas.
	const struct
	{
		const char* Path;
		bool bMatchSize;
		FVector2D Expected;
	} Cases[] = {
		{SpritePath, true, FVector2D(32.0, 16.0)},
		{SpritePath, false, FVector2D(5.0, 5.0)},
		{OrphanPath, true, FVector2D(0.0, 0.0)},
	};
	for (const auto& Case : Cases)
	{
		// Set anew for each row: without it the second row would find the 32 by 16 that the first
		// one left.
		Image->SetDesiredSizeOverride(FVector2D(5.0, 5.0));
		ASSERT_TRUE(UUICommonDef::SetBrushFromAtlasInterface(Image, TSoftObjectPtr<UPaperSprite>(FString(Case.Path)), Case.bMatchSize)) << Case.Path;
		EXPECT_EQ(Image->Brush.ImageSize, Case.Expected) << Case.Path;
	}
	// This form takes its size from the caller; 48 by 24 differs from the region and from the
	// earlier override.
	ASSERT_TRUE(UUICommonDef::SetBrushFromAtlasInterface2(Image, TSoftObjectPtr<UPaperSprite>(FString(SpritePath)), FVector2D(48.0, 24.0)));
	EXPECT_EQ(Image->Brush.ImageSize, FVector2D(48.0, 24.0));
	// The soft pointer's type does not vouch for what its path names: the texture loads, but not
	// as a sprite.
	EXPECT_FALSE(UUICommonDef::SetBrushFromAtlasInterface(Image, TSoftObjectPtr<UPaperSprite>(FString(TexturePath)), true))
		<< "a texture is no sprite";

	// The interface form takes any atlas region and refuses other objects.
	UPaperSprite* Sprite = TSoftObjectPtr<UPaperSprite>(FString(SpritePath)).LoadSynchronous();
	ASSERT_NE(Sprite, nullptr);
	EXPECT_TRUE(UUICommonDef::SetBrushFromAtlasInterface(Image, Sprite, true));
	EXPECT_EQ(Image->Brush.GetResourceObject(), Sprite);
	// The cast hands the image over as a plain object, one that exists but offers no atlas region.
	EXPECT_FALSE(UUICommonDef::SetBrushFromAtlasInterface(Image, static_cast<UObject*>(Image), true));
	EXPECT_FALSE(UUICommonDef::SetBrushFromAtlasInterface(Image, static_cast<UObject*>(nullptr), true));
	EXPECT_FALSE(UUICommonDef::SetBrushFromAtlasInterface(nullptr, Sprite, true));
}

TEST_F(FUICommonDefTest, EveryWidgetLayoutOfTheGameReadsIntoItsClass)
{
	// The layouts of the panels whose class (of the layout's name) only development builds have.
	const std::set<std::string> DevelopmentPanels = {"WS_BalanceTest"};
	// Counts the layouts parsed, so that missing folders or a filter that matches nothing cannot
	// let the test pass.
	int32 Read = 0;
	for (const char* Folder : {"UI", "Tavik/UI"})
	{
		const std::filesystem::path Root = AwTest::GameContentDir() / Folder;
		if (!std::filesystem::exists(Root))
		{
			continue;
		}
		for (const auto& Entry : std::filesystem::recursive_directory_iterator(Root))
		{
			const std::string Stem = Entry.path().stem().string();
			// Widget blueprints only (the folders hold sprites and textures too).
			if (Entry.path().extension() != ".json" || !(Stem.starts_with("WL_") || Stem.starts_with("WS_") || Stem.starts_with("WG_")))
			{
				continue;
			}
			// For UI/Common/WL_Wait.json this gives UI/Common/WL_Wait, and the class path becomes
			// /Game/UI/Common/WL_Wait.WL_Wait_C. generic_string keeps forward slashes on every
			// platform, which the UI/Dev/ prefix check below relies on.
			const std::string Relative = std::filesystem::relative(Entry.path(), AwTest::GameContentDir()).replace_extension().generic_string();
			const FString BlueprintPath = FString::Printf("/Game/%s.%s_C", Relative.c_str(), Stem.c_str());
			// The development views under UI/Dev have their classes in the development layer, which this
			// program does not link.
			if (Relative.starts_with("UI/Dev/"))
			{
				continue;
			}
			// The developers' panels: their classes exist only with the development tools.
			if (!AW_DEVELOPMENT_TOOLS && DevelopmentPanels.contains(Stem))
			{
				// The exemption checks itself: once a class of that name is found, the test fails
				// until the entry leaves the list.
				EXPECT_EQ(UClass::FindClass(FString(Stem.c_str())), nullptr) << *BlueprintPath << " has its class in this build: list it no more";
				continue;
			}
			std::ifstream In(Entry.path(), std::ios::binary);
			std::stringstream Text;
			Text << In.rdbuf();
			FString Error;
			// The parser reports through Error, and the check on it does not end the test, so one
			// run lists every broken layout.
			FWidgetLayouts::ParseLayoutText(BlueprintPath, FString(Text.str().c_str()), false, Error);
			EXPECT_TRUE(Error.IsEmpty()) << *BlueprintPath << ": " << *Error;
			++Read;
		}
	}
	// A lower bound, not the exact number, so new layouts need no change here.
	EXPECT_GE(Read, 17);
}
