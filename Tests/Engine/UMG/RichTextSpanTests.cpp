// The "span" tag of rich texts: its attributes style the run; what it does not set, or sets to
// something unreadable or not allowed, keeps the block's default. Span text is outside input.
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/UMG/RichTextBlock.h"
#include "Engine/UMG/UMGTestTypes.h"

namespace
{
	class FRichTextSpanTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Harness.AddMap("Login", R"({"Actors": []})");
			Harness.WriteFile("Content/UI/Font/F_Title.json", R"({"Class": "Font"})");
			Harness.WriteFile("Content/UI/Other/F_Elsewhere.json", R"({"Class": "Font"})");
			Harness.WriteFile("Content/UI/Font/T_NotAFont.json", R"({"Class": "Texture2D", "SizeX": 4, "SizeY": 4})");
			ASSERT_TRUE(Harness.Boot());
			Block = NewObject<URichTextBlock>(Harness.GetWorld());
			FTextBlockStyle Default;
			Default.Font.Size = 20;
			Default.Font.TypefaceFontName = FName(TEXT("Regular"));
			Default.ColorAndOpacity = FSlateColor(FLinearColor(0.f, 0.f, 1.f, 1.f));
			Block->SetDefaultTextStyle(Default);
			Block->SetDecorators({URichTextBlockInlineDecorator::StaticClass()});
		}

		// The style of the only decorated run of the markup.
		const FTextBlockStyle* SpanStyle(const FString& Markup)
		{
			Block->SetText(FText::FromString(Markup));
			for (const FRichTextRun& Run : Block->GetRuns())
			{
				if (Run.bDecorated)
				{
					return &static_cast<const FSlateTextRun&>(*Run.Run).GetTextStyle();
				}
			}
			return nullptr;
		}

		FEngineTestHarness Harness;
		URichTextBlock* Block = nullptr;
	};
}

TEST_F(FRichTextSpanTest, EachAttributeStylesTheSpanAndTheRestKeepsTheBlockDefault)
{
	const FLinearColor Blue(0.f, 0.f, 1.f, 1.f);
	const struct
	{
		const char* Markup;
		int32 Size;
		const char* Typeface;
		FLinearColor Color;
	} Cases[] = {
		{R"(<span>plain</>)", 20, "Regular", Blue},
		{R"(<SPAN SIZE="30">x</>)", 30, "Regular", Blue},  // tag and attribute names ignoring case
		{R"(<Span size="300">x</>)", 44, "Regular", Blue},  // only the low 8 bits
		{R"(<span size="abc">x</>)", 0, "Regular", Blue},  // no leading digits
		{R"(<span size="12px">x</>)", 12, "Regular", Blue},
		{R"(<span size="99999999999999999999">x</>)", 255, "Regular", Blue},  // no overflow on the way
		{R"(<span style="Bold">x</>)", 20, "Bold", Blue},
		{R"(<span style="Bold<b>">x</>)", 20, "Bold<b>", Blue},  // the value as it stands
		{R"(<span style="Extra Condensed Semi Bold Italic Display">x</>)", 20, "Extra Condensed Semi Bold Italic Display", Blue},
		{R"(<span color="#FF0000FF">x</>)", 20, "Regular", FLinearColor(1.f, 0.f, 0.f, 1.f)},
		{R"x(<span color="(R=0.5,G=0.25,B=0,A=0.5)">x</>)x", 20, "Regular", FLinearColor(0.5f, 0.25f, 0.f, 0.5f)},  // linear, as written
		{R"(<span color="red">x</>)", 20, "Regular", Blue},
		{R"(<span color="">x</>)", 20, "Regular", Blue},
	};
	for (const auto& Case : Cases)
	{
		const FTextBlockStyle* Style = SpanStyle(FString(Case.Markup));
		ASSERT_NE(Style, nullptr) << Case.Markup;
		EXPECT_EQ(Style->Font.Size, Case.Size) << Case.Markup;
		EXPECT_EQ(Style->Font.TypefaceFontName, FName(Case.Typeface)) << Case.Markup;
		EXPECT_EQ(Style->ColorAndOpacity.GetSpecifiedColor(), Case.Color) << Case.Markup;
	}

	// The sRGB hex form is converted to linear; the run shows the span's content in the model text.
	const FTextBlockStyle* Grey = SpanStyle(TEXT(R"(a <span color="#808080">mid</> b)"));
	ASSERT_NE(Grey, nullptr);
	EXPECT_NEAR(Grey->ColorAndOpacity.GetSpecifiedColor().R, 0.2158f, 1e-3);
	EXPECT_EQ(Block->GetShownText(), FString("a mid b"));
}

TEST_F(FRichTextSpanTest, AFontLoadsOnlyFromTheGameFontFolder)
{
	const UObject* Title = FDefaultRichTextDecorator::LoadSpanFont(TEXT("/Game/UI/Font/F_Title"));
	ASSERT_NE(Title, nullptr);
	const struct
	{
		const char* Path;
		bool bLoads;
	} Cases[] = {
		{"/Game/UI/Font/F_Title.F_Title", true},
		{"/Game/UI/Other/F_Elsewhere", false},
		{"/Game/UI/Font/../Other/F_Elsewhere", false},
		{"/Game/UI/Font/T_NotAFont", false},  // not a font
		{"/Game/UI/Font/F_Missing", false},
		{"/Game/UI/Font/", false},
	};
	for (const auto& Case : Cases)
	{
		const FTextBlockStyle* Style = SpanStyle(FString::Printf(TEXT(R"(<span font="%s">x</>)"), Case.Path));
		ASSERT_NE(Style, nullptr);
		EXPECT_EQ(Style->FontObject.Get(), Case.bLoads ? Title : nullptr) << Case.Path;
		EXPECT_EQ(Style->Font.Size, 20) << "the rest of the default font stays";
	}
}

TEST_F(FRichTextSpanTest, SpansPaintInTheirStyleAndKeepTheLayerTheyWereGiven)
{
	Block->SetText(FText::FromString(TEXT(R"(Gold <span size="40" color="#FF0000FF" style="Bold">x2</> now)")));
	FPaintContext Context;
	Block->PaintRuns(Context);
	ASSERT_EQ(Context.Texts.Num(), 3);
	EXPECT_EQ(Context.Texts[0].Text, FString("Gold "));
	EXPECT_EQ(Context.Texts[0].Size, 20);
	EXPECT_EQ(Context.Texts[1].Text, FString("x2"));
	EXPECT_EQ(Context.Texts[1].Size, 40);
	EXPECT_EQ(Context.Texts[1].Tint, FLinearColor(1.f, 0.f, 0.f, 1.f));
	EXPECT_EQ(Context.Texts[1].Typeface, FName(TEXT("Bold")));

	const TArray<FRichTextRun>& Runs = Block->GetRuns();
	FPaintContext One;
	EXPECT_EQ(Runs[1].Run->OnPaint(One, FVector2D(0.0, 0.0), 7), 7) << "a span returns the layer passed in";
	EXPECT_EQ(Runs[0].Run->OnPaint(One, FVector2D(0.0, 0.0), 7), 8) << "a plain run the one above";

	// The decorator froze the default style it was made with; a new default reaches spans on the
	// next build.
	FTextBlockStyle Larger = Block->GetCurrentDefaultTextStyle();
	Larger.Font.Size = 28;
	Block->SetDefaultTextStyle(Larger);
	Block->SetText(FText::FromString(TEXT("<span>y</>")));
	Context.Reset();
	Block->PaintRuns(Context);
	ASSERT_EQ(Context.Texts.Num(), 1);
	EXPECT_EQ(Context.Texts[0].Size, 28);
}
