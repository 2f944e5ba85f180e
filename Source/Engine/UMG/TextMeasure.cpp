/*
 * Estimates a text's extent from its length alone while no measure is installed, and swaps spaces
 * that must not break a line for no-break ones. Get hands out either the installed measure or one
 * shared estimate.
 */
#include "Engine/UMG/TextMeasure.h"

#include <algorithm>
#include <cmath>

ITextMeasure& ITextMeasure::Get()
{
	if (Installed)
	{
		return *Installed;
	}
	static ITextMeasure Neutral;
	return Neutral;
}

void ITextMeasure::Uninstall(const ITextMeasure* Measure)
{
	if (Installed == Measure)
	{
		Installed = nullptr;
	}
}

FTextExtent ITextMeasure::Measure(const TArray<FTextMeasureRun>& Runs, double WrapWidth)
{
	std::string Shown;
	int32 Largest = 0;
	for (const FTextMeasureRun& Run : Runs)
	{
		if (!Run.Text.IsEmpty() && Run.Size > 0)
		{
			Shown += Run.Text.GetStd();
			Largest = std::max(Largest, Run.Size);
		}
	}
	FTextExtent Extent;
	if (Shown.empty())
	{
		return Extent;
	}
	const double Size = double(Largest);
	// A wrap width below one text size counts as no wrapping, which also keeps a zero out of the
	// division below.
	const double Wrap = WrapWidth >= Size ? WrapWidth : 0.0;
	double Widest = 0.0;
	size_t Start = 0;
	// The bound is inclusive so that a trailing newline counts its empty last line: "A\n" gives 2
	// lines.
	while (Start <= Shown.size())
	{
		size_t End = Shown.find('\n', Start);
		if (End == std::string::npos)
		{
			End = Shown.size();
		}
		const double Width = AwString::Utf16Length(std::string_view(Shown).substr(Start, End - Start)) * Size * 0.5;
		Widest = std::max(Widest, Wrap > 0.0 ? std::min(Width, Wrap) : Width);
		// Ten characters at size 20 are 100 wide; wrapped at 40 they take 3 lines, so the extent
		// is 40 by 75.
		Extent.Lines += Wrap > 0.0 && Width > Wrap ? int32(std::ceil(Width / Wrap)) : 1;
		Start = End + 1;
	}
	Extent.Size = FVector2D(Widest, Extent.Lines * Size * 1.25);
	return Extent;
}

FString ITextMeasure::HoldNumbersTogether(const FString& Text)
{
	const std::string& In = Text.GetStd();
	if (In.find(' ') == std::string::npos)
	{
		return Text;
	}
	auto IsDigit = [](char C) { return C >= '0' && C <= '9'; };
	std::string Out;
	Out.reserve(In.size() + 8);
	for (size_t Index = 0; Index < In.size(); ++Index)
	{
		const char C = In[Index];
		// A space after a digit or slash, or before a number (a digit, or a slash or sign before one).
		bool bHold = false;
		if (C == ' ')
		{
			size_t Next = Index + 1;
			while (Next < In.size() && (In[Next] == '/' || In[Next] == '+' || In[Next] == '-'))
			{
				++Next;
			}
			// In "a / b" both spaces are held too, though no digit is near.
			bHold = (Index > 0 && (IsDigit(In[Index - 1]) || In[Index - 1] == '/')) || (Next < In.size() && IsDigit(In[Next]))
				|| (Index + 1 < In.size() && In[Index + 1] == '/');
		}
		if (bHold)
		{
			Out += "\xC2\xA0";
		}
		else
		{
			Out += C;
		}
	}
	return FString(Out);
}
