// The game's rich-text image decorator: every build of a block's decorators makes a new inline-image
// decorator that shows <img id/> runs from the designer's image set, by id only.
#include <gtest/gtest.h>

#include "Ashenwarden/UI/CustomWidget/CW_RichTextBlockImageDecorator.h"
#include "Engine/Framework/World.h"
#include "Engine/UMG/RichTextBlock.h"

namespace
{
	// The image set as a designer would give it: two rows by id.
	UDataTable* MakeImageSet()
	{
		// The set is built in code rather than read from content, so the expected texts of the
		// test rest only on the two rows added here.
		UDataTable* Set = NewObject<UDataTable>(GetTransientPackage());
		Set->SetRowStruct(StaticStruct<FRichImageRow>());
		FRichImageRow* Gold = static_cast<FRichImageRow*>(Set->AddRow(FName("Gold")));
		Gold->Brush.ImageSize = FVector2D(24.0, 24.0);
		Gold->Brush.ResourcePath = TEXT("/Game/Tavik/UI/Icon/T_Gold.T_Gold");
		// Gem's brush is left as the row type makes it, so the 32x32 that the test expects for it
		// is the brush's default size and not something set here.
		Set->AddRow(FName("Gem"));
		return Set;
	}

	// The decorator class a block's designer picks, with its image set as its default.
	class UTestGameImageDecorator : public UCW_RichTextBlockImageDecorator
	{
		AW_CLASS(UTestGameImageDecorator, UCW_RichTextBlockImageDecorator)

	public:
		// Static, because the constructor takes no arguments and so can't be handed a set. It must
		// be filled before the block builds its decorators.
		static inline TWeakObjectPtr<UDataTable> DesignerSet;
		// Get() gives null when no set is named, and the decorator then has no image set at all.
		UTestGameImageDecorator() { ImageSet = DesignerSet.Get(); }
	};
}

TEST(RichTextDecoratorTest, ImagesShowByIdAndEveryBuildMakesANewDecorator)
{
	UDataTable* Set = MakeImageSet();
	UTestGameImageDecorator::DesignerSet = Set;
	URichTextBlock* Block = NewObject<URichTextBlock>(GetTransientPackage());
	Block->SetDecorators({UTestGameImageDecorator::StaticClass()});

	const struct
	{
		const char* Markup;
		// An inline image is written out as [img id WxH]: Gold reads 24x24 from the size given in
		// MakeImageSet.
		const char* Shown;
		const char* Why;
	} Cases[] = {
		{"Costs <img id=\"Gold\"/> 50", "Costs [img Gold 24x24] 50", "an id of the set"},
		{"<img id=\"Gem\"/><img id=\"Gold\"/>", "[img Gem 32x32][img Gold 24x24]", "two runs, the row's own size"},
		{"<img id=\"Ruby\"/>!", "!", "an id the set lacks shows nothing"},
		{"<img src=\"/Game/Tavik/UI/Icon/T_Gold.T_Gold\"/>x", "x", "no path is taken from the text"},
		{"<b>bold</>", "bold", "other runs show their content"},
		{"a < b <img id=\"Gold\"", "a < b <img id=\"Gold\"", "broken markup is plain text"},
	};
	int32 Builds = 0;
	const FRichInlineImage* Previous = nullptr;
	// Weak, so that the test itself doesn't keep an old decorator object alive. It is empty on the
	// first pass, where the check below holds by itself.
	TWeakObjectPtr<URichTextBlockDecorator> PreviousObject;
	for (const auto& Case : Cases)
	{
		Block->SetText(FText::FromString(Case.Markup));
		EXPECT_EQ(Block->GetShownText(), FString(Case.Shown)) << Case.Why;
		// This comes before PreviousObject is moved on, so it still names the object of the pass
		// before.
		EXPECT_FALSE(PreviousObject.IsValid()) << "the last build's decorator object goes with the build";
		PreviousObject = Block->GetDecoratorObjects()[0].Get();
		EXPECT_EQ(Block->GetDecoratorBuilds(), ++Builds) << "each build asks the decorator again";
		ASSERT_EQ(Block->GetDecoratorObjects().Num(), 1);
		EXPECT_TRUE(Block->GetDecoratorObjects()[0]->IsA<UCW_RichTextBlockImageDecorator>());
		const FRichInlineImage* Made = nullptr;
		UCW_RichTextBlockImageDecorator* Object = Cast<UCW_RichTextBlockImageDecorator>(Block->GetDecoratorObjects()[0].Get());
		// A direct call on the object, outside the block's own build. It must not move the block's
		// build count, since the next pass expects just one more.
		TSharedPtr<ITextDecorator> Decorator = Object->CreateDecorator(Block);
		// The cast gives null for any other kind of decorator, which the assert then reports.
		Made = dynamic_cast<const FRichInlineImage*>(Decorator.get());
		ASSERT_NE(Made, nullptr) << "the engine's inline-image decorator";
		EXPECT_EQ(Made->GetOwner(), Block);
		EXPECT_EQ(Made->GetDecorator(), Object) << "built for this decorator object, which it asks for brushes";
		EXPECT_NE(Made, Previous);
		Previous = Made;
	}
	// Case 5 is the last text set, so reading it once more must leave the count at six.
	EXPECT_EQ(Block->GetShownText(), FString(Cases[5].Shown)) << "no change, no new build";
	EXPECT_EQ(Block->GetDecoratorBuilds(), Builds);
	// The static outlives this test, so it is emptied before the set is given up.
	UTestGameImageDecorator::DesignerSet.Reset();
	Block->MarkAsGarbage();
	Set->MarkAsGarbage();
}
