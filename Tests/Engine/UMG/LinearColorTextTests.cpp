// Colours from text: the linear R=/G=/B=/A= form and the sRGB hex form with its conversion.
#include <gtest/gtest.h>

#include "Engine/UMG/RichTextBlock.h"

// Runs texts through the two readers and compares the FLinearColor that comes out: a table of
// accepted and refused strings for the linear form, a few fixed codes for the hex form.
TEST(LinearColorText, TheLinearFormReadsItsFourKeysAndRefusesAnythingElse)
{
	const struct
	{
		const char* Text;
		bool bRead;
		FLinearColor Color;
	} Cases[] = {
		{"(R=1,G=0.5,B=0.25,A=0.75)", true, FLinearColor(1.f, 0.5f, 0.25f, 0.75f)},
		{"R=1 G=0 B=0", true, FLinearColor(1.f, 0.f, 0.f, 1.f)},  // A defaults to 1
		{"(b=0.5, r=0.1, g=0.2)", true, FLinearColor(0.1f, 0.2f, 0.5f, 1.f)},  // any order and case
		{"(R=2,G=-1,B=0)", true, FLinearColor(2.f, -1.f, 0.f, 1.f)},  // linear colours are not clamped
		{"(R=1,G=0)", false, {}},
		{"(R=1,G=0,B=x)", false, {}},
		{"(R=1,G=0,B=0,X=1)", false, {}},
		{"(R=1,R=0,G=0,B=0)", false, {}},
		{"(R=nan,G=0,B=0)", false, {}},
		{"(R=inf,G=0,B=0)", false, {}},
		{"COLOR=1", false, {}},
		{"", false, {}},
	};
	for (const auto& Case : Cases)
	{
		// The start value of 0.3 in all channels shows that a refused text leaves the caller's
		// colour as it was, and that an accepted one replaces alpha too.
		FLinearColor Color(0.3f, 0.3f, 0.3f, 0.3f);
		EXPECT_EQ(AwRichText::InitFromString(Color, FString(Case.Text)), Case.bRead) << Case.Text;
		EXPECT_EQ(Color, Case.bRead ? Case.Color : FLinearColor(0.3f, 0.3f, 0.3f, 0.3f)) << Case.Text;
	}
}

TEST(LinearColorText, HexIsSrgbConvertedToLinearWithAlphaOver255)
{
	EXPECT_EQ(FLinearColor(FColor::FromHex(TEXT("#FF0000FF"))), FLinearColor(1.f, 0.f, 0.f, 1.f));
	const FLinearColor Mid(FColor::FromHex(TEXT("#80808080")));
	// Hex 80 is 128/255, about 0.502, which the sRGB curve takes down to 0.2158; alpha skips the
	// curve and stays 0.502.
	EXPECT_NEAR(Mid.R, 0.2158f, 1e-3);
	EXPECT_NEAR(Mid.A, 128.f / 255.f, 1e-6);
	EXPECT_EQ(FColor::FromHex(TEXT("#12")), FColor(0, 0, 0, 0)) << "a length of no form";
}
