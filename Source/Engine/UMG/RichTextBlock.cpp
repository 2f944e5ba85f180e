/*
 * Turns text with inline tags into styled runs, then paints and measures them. Setting the text,
 * the style or the decorator classes only marks the block dirty; the next call that needs the runs
 * parses the markup, offers each named run to the decorators in order and appends the resulting
 * text to one shared model string, in which each run keeps its range. Measuring replays the
 * painting into a scratch context, so size and picture come from the same draws. The decorators at
 * the end give an image tag a text placeholder and a span tag its own font, size, typeface and
 * colour.
 */
#include "Engine/UMG/RichTextBlock.h"

#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/UMG/PaintContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
	// Only ASCII letters, digits and these three signs count, so a '<' followed by a space, as in
	// "a < b", starts no run and stays text.
	bool IsNameChar(char C)
	{
		return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '_' || C == '-' || C == '.';
	}

	void SkipSpaces(const std::string& S, size_t& At)
	{
		while (At < S.size() && (S[At] == ' ' || S[At] == '\t' || S[At] == '\n' || S[At] == '\r'))
		{
			++At;
		}
	}

	// The markup's escapes of its own characters: &lt; &gt; &quot; &amp; stand for < > " &.
	std::string DecodeEscapes(const std::string& S)
	{
		if (S.find('&') == std::string::npos)
		{
			return S;
		}
		static const struct
		{
			const char* Escape;
			char Shown;
		} Escapes[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&amp;", '&'}};
		std::string Out;
		Out.reserve(S.size());
		// One pass from left to right, and decoded output is not read again: "&amp;lt;" becomes
		// "&lt;", not "<". An '&' that starts none of the four escapes is kept as it is.
		for (size_t At = 0; At < S.size();)
		{
			bool bDecoded = false;
			if (S[At] == '&')
			{
				for (const auto& E : Escapes)
				{
					// compare() cuts its length at the end of S, so an escape broken off there,
					// such as "&l", simply does not match.
					if (S.compare(At, std::char_traits<char>::length(E.Escape), E.Escape) == 0)
					{
						Out += E.Shown;
						At += std::char_traits<char>::length(E.Escape);
						bDecoded = true;
						break;
					}
				}
			}
			if (!bDecoded)
			{
				Out += S[At++];
			}
		}
		return Out;
	}

	// A run starting at the '<' at At; on success At is past it.
	bool ParseRun(const std::string& S, size_t& At, FTextRunParseResults& Out)
	{
		size_t P = At + 1;
		const size_t NameStart = P;
		while (P < S.size() && IsNameChar(S[P]))
		{
			++P;
		}
		if (P == NameStart)
		{
			return false;
		}
		Out.Name = FString(S.substr(NameStart, P - NameStart));
		for (;;)
		{
			SkipSpaces(S, P);
			if (P >= S.size())
			{
				return false;
			}
			if (S[P] == '/' && P + 1 < S.size() && S[P + 1] == '>')
			{
				At = P + 2;
				return true;
			}
			if (S[P] == '>')
			{
				// The first "</>" closes the run, so runs do not nest: <a>x<b>y</></> gives one
				// run with the content "x<b>y", and the second "</>" is left over as plain text.
				const size_t Close = S.find("</>", P + 1);
				if (Close == std::string::npos)
				{
					return false;
				}
				Out.Content = FString(DecodeEscapes(S.substr(P + 1, Close - P - 1)));
				At = Close + 3;
				return true;
			}
			const size_t KeyStart = P;
			while (P < S.size() && IsNameChar(S[P]))
			{
				++P;
			}
			// An attribute has to be written key="value" with no space around the '='. The length
			// test comes first because both S[P] and S[P + 1] are read after it. Anything else
			// makes the whole tag plain text.
			if (P == KeyStart || P + 1 >= S.size() || S[P] != '=' || S[P + 1] != '"')
			{
				return false;
			}
			const FString Key(S.substr(KeyStart, P - KeyStart));
			const size_t ValueStart = P + 2;
			// The value runs to the next quote, so it may contain '>' or '/' without ending the
			// tag. It is stored as written: escapes are decoded in content and plain text, not
			// here.
			const size_t ValueEnd = S.find('"', ValueStart);
			if (ValueEnd == std::string::npos)
			{
				return false;
			}
			Out.MetaData.Add(Key, FString(S.substr(ValueStart, ValueEnd - ValueStart)));
			P = ValueEnd + 1;
		}
	}
}

// Splits the markup into runs in reading order. Text between tags becomes a run with an empty
// name, which is how Rebuild tells it from a tagged one. A '<' that starts no valid run is kept as
// an ordinary character, so malformed markup is shown rather than lost.
TArray<FTextRunParseResults> URichTextBlock::ParseMarkup(const FString& Markup)
{
	TArray<FTextRunParseResults> Out;
	const std::string& All = Markup.GetStd();
	// Only this first part is searched for tags. Each '<' can cause a scan to the end of S, so the
	// cut also bounds that work.
	const std::string S = All.substr(0, std::min<size_t>(All.size(), size_t(MaxMarkupLength)));
	std::string Plain;
	auto FlushPlain = [&]() {
		if (!Plain.empty())
		{
			FTextRunParseResults PlainRun;
			// Escapes are decoded only now, after the tags were found, so "&lt;b>" shows as "<b>"
			// and is never taken for a tag.
			PlainRun.Content = FString(DecodeEscapes(Plain));
			Out.Add(MoveTemp(PlainRun));
			Plain.clear();
		}
	};
	size_t At = 0;
	while (At < S.size())
	{
		if (S[At] == '<')
		{
			FTextRunParseResults Run;
			size_t Next = At;
			if (ParseRun(S, Next, Run))
			{
				// The text gathered so far has to go out before the run, or the two would change
				// places.
				FlushPlain();
				Out.Add(MoveTemp(Run));
				At = Next;
				continue;
			}
		}
		Plain += S[At];
		++At;
	}
	// What lies beyond the parsed part is still shown, but as plain text with its tags visible.
	// For shorter markup this adds nothing.
	Plain += All.substr(S.size());
	FlushPlain();
	return Out;
}

// Reads colours such as "(R=1,G=0.5,B=0)", which gives (1, 0.5, 0, 1). The keys may come in any
// order and either case, but none twice; R, G and B are required and A defaults to 1. Out is
// written only on success.
bool AwRichText::InitFromString(FLinearColor& Out, const FString& InSourceString)
{
	std::string_view S = InSourceString.View();
	float Values[4] = {0.f, 0.f, 0.f, 1.f};
	bool bSeen[4] = {false, false, false, false};
	auto IsSeparator = [](char C) { return C == ' ' || C == '\t' || C == ',' || C == '(' || C == ')'; };
	size_t At = 0;
	while (At < S.size())
	{
		if (IsSeparator(S[At]))
		{
			++At;
			continue;
		}
		int32 Key = INDEX_NONE;
		switch (S[At])
		{
		case 'R': case 'r': Key = 0; break;
		case 'G': case 'g': Key = 1; break;
		case 'B': case 'b': Key = 2; break;
		case 'A': case 'a': Key = 3; break;
		default: return false;
		}
		if (At + 1 >= S.size() || S[At + 1] != '=' || bSeen[Key])
		{
			return false;
		}
		At += 2;
		size_t End = At;
		while (End < S.size() && !IsSeparator(S[End]))
		{
			++End;
		}
		// strtod needs a terminated string, which a piece of a string_view is not, hence the copy.
		const std::string Number(S.substr(At, End - At));
		if (Number.empty())
		{
			return false;
		}
		char* Stop = nullptr;
		const double Value = std::strtod(Number.c_str(), &Stop);
		// The number has to use up the whole token, so "1x" is refused. The limit lies just under
		// the largest float, which keeps the conversion below from overflowing.
		if (Stop != Number.c_str() + Number.size() || !std::isfinite(Value) || std::fabs(Value) > 3.0e38)
		{
			return false;
		}
		Values[Key] = float(Value);
		bSeen[Key] = true;
		At = End;
	}
	if (!bSeen[0] || !bSeen[1] || !bSeen[2])
	{
		return false;
	}
	Out = FLinearColor(Values[0], Values[1], Values[2], Values[3]);
	return true;
}

FLinearColor FSlateColor::GetColor() const
{
	switch (ColorUseRule)
	{
	case ESlateColorStylingMode::UseColor_Specified: return SpecifiedColor;
	case ESlateColorStylingMode::UseColor_Foreground_Subdued: return FLinearColor(0.5f, 0.5f, 0.5f, 1.f);
	default: return FLinearColor::White;
	}
}

// Both ends are clamped to the model text, and the end also to the beginning, so a range that is
// reversed or too long gives a shorter or empty string instead of an exception from substr.
FString FSlateTextRun::GetRunText() const
{
	const int32 Begin = std::clamp(Range.BeginIndex, 0, Text->Len());
	const int32 End = std::clamp(Range.EndIndex, Begin, Text->Len());
	return FString(Text->GetStd().substr(size_t(Begin), size_t(End - Begin)));
}

int32 FSlateTextRun::OnPaint(FPaintContext& Context, const FVector2D& Position, int32 LayerId) const
{
	UWidgetBlueprintLibrary::DrawText(Context, GetRunText(), Position, Cast<UFont>(Style.FontObject.Get()), Style.Font.Size,
		Style.Font.TypefaceFontName, Style.ColorAndOpacity.GetColor());
	// MaxLayer only ever grows, while the returned layer is what PaintRuns hands to the next run.
	Context.MaxLayer = std::max(Context.MaxLayer, LayerId + 1);
	return LayerId + 1;
}

// The default way to make a run: whatever CreateRun returns is appended to the model, and the run
// covers exactly that piece in the layout's default style. With 5 characters in the model and
// "abc" appended, the range is 5 to 8. The beginning has to be read before the append.
TSharedRef<ISlateRun> ITextDecorator::Create(const TSharedRef<FTextLayout>& TextLayout, const FTextRunParseResults& RunParseResult,
	const FString& OriginalText, const TSharedRef<FString>& InOutModelText, const ISlateStyle* Style)
{
	FRunInfo RunInfo(RunParseResult.Name);
	RunInfo.MetaData = RunParseResult.MetaData;
	const int32 Begin = InOutModelText->Len();
	*InOutModelText += CreateRun(RunParseResult);
	return FSlateTextRun::Create(RunInfo, InOutModelText, TextLayout->GetDefaultTextStyle(), FTextRange(Begin, InOutModelText->Len()));
}

void URichTextBlock::SetDefaultTextStyle(const FTextBlockStyle& InDefaultTextStyle)
{
	DefaultTextStyle = InDefaultTextStyle;
	bDirty = true;
	InvalidateLayout();
}

// Every run is given the same origin; only the layer passes from one to the next.
void URichTextBlock::PaintRuns(FPaintContext& Context)
{
	int32 LayerId = 0;
	for (const FRichTextRun& Run : GetRuns())
	{
		if (Run.Run)
		{
			LayerId = Run.Run->OnPaint(Context, FVector2D(0.0, 0.0), LayerId);
		}
	}
}

// Paints into a context of its own and turns the recorded text draws into measure runs, so a run
// class that paints differently is measured as it paints. OutColors, if given, gets one tint for
// each run kept here, in the same order.
TArray<FTextMeasureRun> URichTextBlock::GetMeasureRuns(TArray<FLinearColor>* OutColors) const
{
	FPaintContext Draws;
	// Painting may first have to rebuild the runs, which changes the block, hence the cast in a
	// const method.
	const_cast<URichTextBlock*>(this)->PaintRuns(Draws);
	TArray<FTextMeasureRun> Runs;
	for (const FPaintContext::FTextDraw& Draw : Draws.Texts)
	{
		// Skipped before the colour is added too, so that runs and colours stay in step.
		if (Draw.Text.IsEmpty() || Draw.Size <= 0)
		{
			continue;
		}
		FTextMeasureRun& Run = Runs.AddDefaulted_GetRef();
		Run.Text = Draw.Text;
		Run.Size = Draw.Size;
		Run.Typeface = Draw.Typeface;
		if (OutColors)
		{
			OutColors->Add(Draw.Tint);
		}
	}
	return Runs;
}

FVector2D URichTextBlock::ComputeDesiredSize() const
{
	const TArray<FTextMeasureRun> Runs = GetMeasureRuns();
	return Runs.IsEmpty() ? FVector2D(0.0, 0.0) : ITextMeasure::Get().Measure(Runs, AutoWrapText ? GetMeasureWidth() : 0.0).Size;
}

void URichTextBlock::SetText(const FText& InText)
{
	// A text equal to the current one does not ask for its content to be measured anew, but the
	// runs are still rebuilt and the layout invalidated.
	if (!Text.IdenticalTo(InText) && !Text.EqualTo(InText))
	{
		MeasureContentAnew();
	}
	Text = InText;
	bDirty = true;
	InvalidateLayout();
}

void URichTextBlock::SetDecorators(const TArray<UClass*>& InDecoratorClasses)
{
	DecoratorClasses = InDecoratorClasses;
	bDirty = true;
	InvalidateLayout();
}

void URichTextBlock::Rebuild()
{
	// Cleared before the work starts, so a decorator that asks for the runs during the build does
	// not start another build inside this one.
	bDirty = false;
	++DecoratorBuilds;
	// The last build's decorator objects go (their text decorators hold them weakly).
	for (URichTextBlockDecorator* Old : DecoratorObjects)
	{
		if (Old)
		{
			Old->MarkAsGarbage();
		}
	}
	DecoratorObjects.Reset();
	Decorators.Reset();
	for (UClass* Class : DecoratorClasses)
	{
		// Null, unrelated and abstract classes are passed over, since none of them can be made
		// into a decorator object.
		if (!Class || !Class->IsChildOf(URichTextBlockDecorator::StaticClass()) || Class->IsAbstract())
		{
			continue;
		}
		URichTextBlockDecorator* Object = NewObject<URichTextBlockDecorator>(this, Class);
		DecoratorObjects.Add(Object);
		if (TSharedPtr<ITextDecorator> Decorator = Object->CreateDecorator(this))
		{
			Decorators.Add(Decorator);
		}
	}
	Runs.Reset();
	const FString Markup = Text.ToString();
	const TSharedRef<FTextLayout> Layout = MakeShared<FTextLayout>(DefaultTextStyle);
	// All runs of this build share this string. Text is only appended to it, so the ranges of
	// earlier runs stay valid as it grows.
	const TSharedRef<FString> Model = MakeShared<FString>();
	for (FTextRunParseResults& Parse : ParseMarkup(Markup))
	{
		FRichTextRun Run;
		if (!Parse.Name.IsEmpty())
		{
			for (const TSharedPtr<ITextDecorator>& Decorator : Decorators)
			{
				// The first decorator that supports the run takes it, so the order of
				// DecoratorClasses decides between two that would both accept a tag.
				if (Decorator->Supports(Parse, Markup))
				{
					Run.bDecorated = true;
					Run.Run = Decorator->Create(Layout, Parse, Markup, Model, nullptr);
					break;
				}
			}
		}
		if (!Run.Run)
		{
			// Plain text, or a run no decorator takes: its content in the default style.
			const int32 Begin = Model->Len();
			*Model += Parse.Content;
			FRunInfo Info(Parse.Name);
			Info.MetaData = Parse.MetaData;
			Run.Run = FSlateTextRun::Create(Info, Model, DefaultTextStyle, FTextRange(Begin, Model->Len()));
		}
		Layout->AddRun(Run.Run);
		// Taken before Parse is moved away in the next step; the decorators and the fallback above
		// also need Parse whole.
		Run.Shown = Run.Run->GetRunText();
		Run.Parse = MoveTemp(Parse);
		Runs.Add(MoveTemp(Run));
	}
}

// Rebuilds only when something was set since the last build, so several setters in a row cost one
// rebuild. The reference shows the new runs after a later rebuild, and pointers to its elements do
// not survive one.
const TArray<FRichTextRun>& URichTextBlock::GetRuns()
{
	if (bDirty)
	{
		Rebuild();
	}
	return Runs;
}

FString URichTextBlock::GetShownText()
{
	FString Out;
	for (const FRichTextRun& Run : GetRuns())
	{
		Out += Run.Shown;
	}
	return Out;
}

FString URichTextBlock::DescribeForDump() const
{
	return FString::Printf(TEXT("\"%s\""), *Text.ToString());
}

TSharedPtr<ITextDecorator> URichTextBlockImageDecorator::CreateDecorator(URichTextBlock* InOwner)
{
	return MakeShared<FRichInlineImage>(InOwner, this);
}

// The brush returned belongs to the table's row, not to the caller. Null means no image set or no
// such row.
const FSlateBrush* URichTextBlockImageDecorator::FindImageBrush(FName TagOrId, bool bWarnIfMissing)
{
	const UDataTable* Set = ImageSet.Get();
	const FRichImageRow* Row = Set ? Set->FindRow<FRichImageRow>(TagOrId, TEXT("RichTextBlockImageDecorator::FindImageBrush"), bWarnIfMissing) : nullptr;
	return Row ? &Row->Brush : nullptr;
}

bool FRichInlineImage::Supports(const FTextRunParseResults& RunParseResult, const FString& Text) const
{
	URichTextBlockImageDecorator* Images = Decorator.Get();
	const FString* Id = RunParseResult.MetaData.Find(TEXT("id"));
	// Asks without a warning, as this is only a probe. With an unknown id the run is refused and
	// Rebuild shows the tag's content instead, which is empty for <img id="x"/>.
	return Images && RunParseResult.Name == TEXT("img") && Id && Images->FindImageBrush(FName(**Id), false) != nullptr;
}

FString FRichInlineImage::CreateRun(const FTextRunParseResults& RunParseResult) const
{
	URichTextBlockImageDecorator* Images = Decorator.Get();
	const FString* Id = RunParseResult.MetaData.Find(TEXT("id"));
	const FSlateBrush* Brush = Images && Id ? Images->FindImageBrush(FName(**Id), true) : nullptr;
	if (!Brush)
	{
		return FString();
	}
	// The image stands in the text as a placeholder: id Coin with a 32 by 32 brush gives "[img
	// Coin 32x32]".
	return FString::Printf(TEXT("[img %s %gx%g]"), **Id, Brush->ImageSize.X, Brush->ImageSize.Y);
}

// ---- The inline decorator ---------------------------------------------------------------------------

TSharedPtr<ITextDecorator> URichTextBlockInlineDecorator::CreateDecorator(URichTextBlock* InOwner)
{
	FSlateFontInfo Font;
	UObject* FontObject = nullptr;
	FLinearColor Color = FLinearColor::White;
	if (InOwner)
	{
		const FTextBlockStyle& Style = InOwner->GetCurrentDefaultTextStyle();
		Font = Style.Font;
		FontObject = Style.FontObject.Get();
		Color = Style.ColorAndOpacity.GetColor();
	}
	TSharedRef<FDefaultRichTextDecorator> Decorator = MakeShared<FDefaultRichTextDecorator>(Font, Color, this);
	Decorator->SetDefaultFontObject(FontObject);
	return Decorator;
}

bool FDefaultRichTextDecorator::Supports(const FTextRunParseResults& RunParseResult, const FString& Text) const
{
	return RunParseResult.Name.Equals(TEXT("span"), ESearchCase::IgnoreCase);
}

FString FDefaultRichTextDecorator::CreateRun(const FTextRunParseResults& RunParseResult) const
{
	return RunParseResult.Content;
}

// Unlike the base version, this styles the run from its own attributes instead of the layout's
// default style.
TSharedRef<ISlateRun> FDefaultRichTextDecorator::Create(const TSharedRef<FTextLayout>& TextLayout, const FTextRunParseResults& RunParseResult,
	const FString& OriginalText, const TSharedRef<FString>& InOutModelText, const ISlateStyle* Style)
{
	FRunInfo RunInfo(RunParseResult.Name);
	for (const TPair<FString, FString>& Attribute : RunParseResult.MetaData)
	{
		RunInfo.MetaData.Add(Attribute.Key, Attribute.Value);
	}
	const int32 Begin = InOutModelText->Len();
	*InOutModelText += RunParseResult.Content;
	const FTextRange ModelRange(Begin, InOutModelText->Len());
	return CreateRun(TextLayout, RunInfo, InOutModelText, CreateTextBlockStyle(RunInfo), ModelRange);
}

TSharedRef<ISlateRun> FDefaultRichTextDecorator::CreateRun(const TSharedRef<FTextLayout>& TextLayout, const FRunInfo& InRunInfo,
	const TSharedRef<FString>& InOutModelText, const FTextBlockStyle& Style, const FTextRange& InRange) const
{
	TSharedRef<FDefaultRichTextRun> Run = MakeShared<FDefaultRichTextRun>(TextLayout, InRunInfo, InOutModelText, Style, InRange);
	Run->Decorator = Decorator;
	return Run;
}

FTextBlockStyle FDefaultRichTextDecorator::CreateTextBlockStyle(const FRunInfo& InRunInfo) const
{
	FSlateFontInfo Font;
	UObject* FontObject = nullptr;
	FLinearColor Color;
	ExplodeRunInfo(InRunInfo, Font, FontObject, Color);
	FTextBlockStyle Style;
	Style.SetFont(Font);
	Style.FontObject = FontObject;
	Style.SetColorAndOpacity(FSlateColor(Color));
	return Style;
}

// The path comes from the markup, so it is checked as text before anything is loaded. Null, for a
// refused path or a failed load, makes ExplodeRunInfo keep the default font.
UObject* FDefaultRichTextDecorator::LoadSpanFont(const FString& Path)
{
	const std::string_view Folder(URichTextBlockInlineDecorator::FontFolder);
	const std::string_view View = Path.View();
	// Under the font folder by its text: no step up, no other root, nothing but a plain asset name.
	if (View.size() <= Folder.size() || !Path.StartsWith(FString(std::string(Folder)), ESearchCase::IgnoreCase) ||
		View.find("..") != std::string_view::npos || View.find('\\') != std::string_view::npos || View.find("//") != std::string_view::npos)
	{
		return nullptr;
	}
	for (const char C : View)
	{
		if (C < 0x20 || C == 0x7F)
		{
			return nullptr;
		}
	}
	return StaticLoadObject(UFont::StaticClass(), Path);
}

void FDefaultRichTextDecorator::ExplodeRunInfo(const FRunInfo& InRunInfo, FSlateFontInfo& OutFont, FLinearColor& OutFontColor) const
{
	UObject* FontObject = nullptr;
	ExplodeRunInfo(InRunInfo, OutFont, FontObject, OutFontColor);
}

// Starts from the defaults and replaces only what the attributes name, so <span size="20"> keeps
// the default font, typeface and colour. Attribute names are matched without regard to case, and
// the first match counts.
void FDefaultRichTextDecorator::ExplodeRunInfo(const FRunInfo& InRunInfo, FSlateFontInfo& OutFont, UObject*& OutFontObject,
	FLinearColor& OutFontColor) const
{
	auto Find = [&InRunInfo](const char* Key) -> const FString* {
		for (const TPair<FString, FString>& Attribute : InRunInfo.MetaData)
		{
			if (Attribute.Key.Equals(Key, ESearchCase::IgnoreCase))
			{
				return &Attribute.Value;
			}
		}
		return nullptr;
	};

	OutFont = DefaultFont;
	OutFontObject = DefaultFontObject.Get();
	if (const FString* FontPath = Find("font"))
	{
		if (UObject* FontObject = LoadSpanFont(*FontPath))
		{
			OutFontObject = FontObject;
		}
	}
	if (const FString* Size = Find("size"))
	{
		// Digits up to the first other character; only the low 8 bits count (300 gives 44).
		const std::string_view Text = Size->View();
		size_t At = 0;
		bool bNegative = false;
		if (At < Text.size() && (Text[At] == '+' || Text[At] == '-'))
		{
			bNegative = Text[At] == '-';
			++At;
		}
		uint32 Value = 0;
		for (; At < Text.size() && Text[At] >= '0' && Text[At] <= '9'; ++At)
		{
			// Masking at each digit gives the same low 8 bits as masking at the end and keeps a
			// long number from overflowing: "256" goes 2, 25, 0. Size 0 is then left out by
			// GetMeasureRuns.
			Value = (Value * 10u + uint32(Text[At] - '0')) & 0xFFu;
		}
		// A minus sign wraps around in 8 bits, so "-1" gives 255. A value without leading digits
		// gives 0, not the default size.
		OutFont.Size = int32(uint8(bNegative ? 0u - Value : Value));
	}
	if (const FString* Style = Find("style"))
	{
		OutFont.TypefaceFontName = FName(*Style);
	}
	OutFontColor = DefaultColor;
	if (const FString* Color = Find("color"))
	{
		// The empty test has to come first, as front() on an empty view is undefined. An empty
		// colour then fails to parse below and gives the default colour.
		if (!Color->IsEmpty() && Color->View().front() == '#')
		{
			OutFontColor = FLinearColor(FColor::FromHex(*Color));
		}
		else
		{
			FLinearColor Parsed;
			OutFontColor = AwRichText::InitFromString(Parsed, *Color) ? Parsed : DefaultColor;
		}
	}
}

int32 FDefaultRichTextRun::OnPaint(FPaintContext& Context, const FVector2D& Position, int32 LayerId) const
{
	FSlateTextRun::OnPaint(Context, Position, LayerId);
	// Returns the layer it was given, not the next one as the base does, so the run after a span
	// is painted with the same layer number. The base call has still raised MaxLayer.
	return LayerId;
}
