// Rich text: a text block whose text carries markup runs, shown through decorators.
//
// Markup: plain text with runs written <name key="value" ...>content</> or <name key="value"/>
// (no nesting). A '<' that does not open a well-formed run is plain text. Each time the block
// builds its decorators (on the first layout after its text or decorator classes change) it makes
// one decorator object of each class in DecoratorClasses and asks it for a text decorator
// (CreateDecorator); a tagged run is shown by the first text decorator that supports it, else as its
// content. Nothing is drawn headless: the runs as shown are text (the dump and tests read them).
//
// The image decorator (URichTextBlockImageDecorator) shows <img id="Row"/> runs with the brush of
// that row of its ImageSet DataTable (rows FRichImageRow), by the markup's id only.
//
// Each build also lays the runs out as text runs (ISlateRun) over one model text: plain stretches
// and runs of decorators that only give a text take the block's default text style; a decorator
// may make runs of its own style (Create). Painting a block paints its runs in order into a paint
// context, each as one text draw with its font, size, typeface and colour.
//
// The inline decorator (URichTextBlockInlineDecorator) styles <span ...>text</> runs: "font" (a
// font asset under the game's font folder), "size", "style" (the typeface) and "color"; what a span
// does not set, or sets to something unreadable, keeps the block's default.
#pragma once

#include "Engine/Framework/DataTable.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/PaintContext.h"
#include "Engine/UMG/TextMeasure.h"

class URichTextBlock;
class ISlateStyle;

// How a style colour is chosen: the colour as given, or the foreground of the style around it.
AW_ENUM(ESlateColorStylingMode, uint8,
	UseColor_Specified,
	UseColor_ColorTable,
	UseColor_Foreground,
	UseColor_Foreground_Subdued)

struct FSlateColor
{
	FLinearColor SpecifiedColor = FLinearColor::White;
	ESlateColorStylingMode ColorUseRule = ESlateColorStylingMode::UseColor_Specified;
	AW_REFLECT(SpecifiedColor, ColorUseRule)

	FSlateColor() = default;
	FSlateColor(const FLinearColor& InColor) : SpecifiedColor(InColor) {}
	static FSlateColor UseForeground()
	{
		FSlateColor Color;
		Color.ColorUseRule = ESlateColorStylingMode::UseColor_Foreground;
		return Color;
	}
	bool IsColorSpecified() const { return ColorUseRule == ESlateColorStylingMode::UseColor_Specified; }
	const FLinearColor& GetSpecifiedColor() const { return SpecifiedColor; }
	// The colour shown: the specified one, else the headless style's (white; subdued grey). The
	// headless style's colour table holds white in every slot.
	FLinearColor GetColor() const;
};

namespace AwRichText
{
	// Reads the linear colour form "(R=1,G=0.5,B=0,A=1)" (keys ignoring case, in any order,
	// brackets and spaces optional; A defaults to 1), as FLinearColor::InitFromString does. False,
	// Out unchanged, without R, G and B as finite numbers or with anything else in the text.
	bool InitFromString(FLinearColor& Out, const FString& InSourceString);
}

// The look of a stretch of text.
struct FTextBlockStyle
{
	FSlateFontInfo Font;
	// The font asset of Font (none: the default face).
	UPROPERTY() TWeakObjectPtr<UObject> FontObject;
	FSlateColor ColorAndOpacity;
	FVector2D ShadowOffset = FVector2D(0.0, 0.0);
	FLinearColor ShadowColorAndOpacity = FLinearColor::Black;
	FLinearColor SelectedBackgroundColor = FLinearColor(0.f, 0.f, 0.f, 0.f);
	FSlateBrush HighlightShape;
	FSlateBrush StrikeBrush;
	FSlateBrush UnderlineBrush;
	AW_REFLECT(Font, ColorAndOpacity, ShadowOffset, ShadowColorAndOpacity)

	FTextBlockStyle& SetFont(const FSlateFontInfo& InFont)
	{
		Font = InFont;
		return *this;
	}
	FTextBlockStyle& SetColorAndOpacity(const FSlateColor& InColor)
	{
		ColorAndOpacity = InColor;
		return *this;
	}
};

// A run's name and its attributes (keys compare ignoring case).
struct FRunInfo
{
	FRunInfo() = default;
	explicit FRunInfo(const FString& InName) : Name(InName) {}
	FString Name;
	TMap<FString, FString> MetaData;
};

// A stretch of the model text: [BeginIndex, EndIndex) in bytes.
struct FTextRange
{
	FTextRange() = default;
	FTextRange(int32 InBegin, int32 InEnd) : BeginIndex(InBegin), EndIndex(InEnd) {}
	int32 BeginIndex = 0;
	int32 EndIndex = 0;
	int32 Len() const { return EndIndex - BeginIndex; }
	bool IsEmpty() const { return Len() <= 0; }
};

struct FTextRunParseResults
{
	FString Name;
	TMap<FString, FString> MetaData;
	FString Content;
};

// One laid-out run of text over a layout's model text.
class ISlateRun
{
public:
	virtual ~ISlateRun() = default;
	virtual FTextRange GetTextRange() const = 0;
	virtual const FRunInfo& GetRunInfo() const = 0;
	// The run's stretch of the model text.
	virtual FString GetRunText() const = 0;
	// Paints the run at Position on LayerId; the layer the next element goes on.
	virtual int32 OnPaint(FPaintContext& Context, const FVector2D& Position, int32 LayerId) const = 0;
};

// The runs of one build of a block's text, and the default style they start from.
class FTextLayout
{
public:
	explicit FTextLayout(const FTextBlockStyle& InDefaultTextStyle) : DefaultTextStyle(InDefaultTextStyle) {}
	const FTextBlockStyle& GetDefaultTextStyle() const { return DefaultTextStyle; }
	void AddRun(const TSharedRef<ISlateRun>& Run) { Runs.Add(Run); }
	const TArray<TSharedRef<ISlateRun>>& GetRuns() const { return Runs; }

private:
	FTextBlockStyle DefaultTextStyle;
	TArray<TSharedRef<ISlateRun>> Runs;
};

// A run of text in one style: painted as one text draw with its font and colour.
class FSlateTextRun : public ISlateRun
{
public:
	FSlateTextRun(const FRunInfo& InRunInfo, const TSharedRef<const FString>& InText, const FTextBlockStyle& InStyle, const FTextRange& InRange)
		: RunInfo(InRunInfo), Text(InText), Style(InStyle), Range(InRange)
	{
	}
	static TSharedRef<FSlateTextRun> Create(const FRunInfo& InRunInfo, const TSharedRef<const FString>& InText, const FTextBlockStyle& InStyle,
		const FTextRange& InRange)
	{
		return MakeShared<FSlateTextRun>(InRunInfo, InText, InStyle, InRange);
	}

	FTextRange GetTextRange() const override { return Range; }
	const FRunInfo& GetRunInfo() const override { return RunInfo; }
	FString GetRunText() const override;
	const FTextBlockStyle& GetTextStyle() const { return Style; }
	// One text draw of the run's text in its style; returns the layer above.
	int32 OnPaint(FPaintContext& Context, const FVector2D& Position, int32 LayerId) const override;

protected:
	FRunInfo RunInfo;
	TSharedRef<const FString> Text;
	FTextBlockStyle Style;
	FTextRange Range;
};

// One stretch of the block's text: plain (no name) or a run, with what it shows.
struct FRichTextRun
{
	FTextRunParseResults Parse;
	bool bDecorated = false;
	FString Shown;
	// The laid-out run (its style and range in the model text).
	TSharedPtr<ISlateRun> Run;
};

class ITextDecorator
{
public:
	virtual ~ITextDecorator() = default;
	virtual bool Supports(const FTextRunParseResults& RunParseResult, const FString& Text) const = 0;
	// What the run shows.
	virtual FString CreateRun(const FTextRunParseResults& RunParseResult) const = 0;
	// The laid-out run: by default what CreateRun shows, appended to the model text, in the
	// layout's default style. The style set is not used headless.
	virtual TSharedRef<ISlateRun> Create(const TSharedRef<FTextLayout>& TextLayout, const FTextRunParseResults& RunParseResult,
		const FString& OriginalText, const TSharedRef<FString>& InOutModelText, const ISlateStyle* Style);
};

class URichTextBlockDecorator : public UObject
{
	AW_CLASS(URichTextBlockDecorator, UObject)

public:
	// The text decorator for one build of the owner's decorators; none from the base class.
	virtual TSharedPtr<ITextDecorator> CreateDecorator(URichTextBlock* InOwner) { return nullptr; }
};

struct FRichImageRow
{
	FSlateBrush Brush;
	AW_REFLECT(Brush)
};
AW_DATATABLE_ROW(FRichImageRow)

class URichTextBlockImageDecorator : public URichTextBlockDecorator
{
	AW_CLASS(URichTextBlockImageDecorator, URichTextBlockDecorator)

public:
	// The designer's image set: rows of FRichImageRow by id.
	TObjectPtr<UDataTable> ImageSet;

	TSharedPtr<ITextDecorator> CreateDecorator(URichTextBlock* InOwner) override;
	// The brush of the row named TagOrId; null without the set or the row.
	virtual const FSlateBrush* FindImageBrush(FName TagOrId, bool bWarnIfMissing);
};

// The inline-image text decorator the image decorator makes: <img id="..."/> runs whose id names a
// row of the decorator's image set.
class FRichInlineImage : public ITextDecorator
{
public:
	FRichInlineImage(URichTextBlock* InOwner, URichTextBlockImageDecorator* InDecorator) : Owner(InOwner), Decorator(InDecorator) {}

	bool Supports(const FTextRunParseResults& RunParseResult, const FString& Text) const override;
	FString CreateRun(const FTextRunParseResults& RunParseResult) const override;

	URichTextBlock* GetOwner() const { return Owner.Get(); }
	URichTextBlockImageDecorator* GetDecorator() const { return Decorator.Get(); }

private:
	TWeakObjectPtr<URichTextBlock> Owner;
	TWeakObjectPtr<URichTextBlockImageDecorator> Decorator;
};

class URichTextBlock : public UWidget
{
	AW_CLASS(URichTextBlock, UWidget)

public:
	// Longest markup read; the rest is shown as plain text.
	static constexpr int32 MaxMarkupLength = 16384;

	FText Text;
	// The style of plain text and of what runs do not set themselves.
	FTextBlockStyle DefaultTextStyle;
	// Wraps at its box's width when a line does not fit; off: its lines as they stand.
	bool AutoWrapText = true;
	AW_REFLECT_DERIVED(UWidget, Text, DefaultTextStyle, AutoWrapText)

	void SetText(const FText& InText);
	void SetDefaultTextStyle(const FTextBlockStyle& InDefaultTextStyle);
	const FTextBlockStyle& GetCurrentDefaultTextStyle() const { return DefaultTextStyle; }
	// Paints every run in order from the block's origin, each on the layer its predecessor left.
	void PaintRuns(FPaintContext& Context);
	const FText& GetText() const { return Text; }
	void SetDecorators(const TArray<UClass*>& InDecoratorClasses);
	const TArray<UClass*>& GetDecoratorClasses() const { return DecoratorClasses; }

	// The runs as shown, building the decorators first when the text or the classes changed.
	const TArray<FRichTextRun>& GetRuns();
	// The shown text of every run joined.
	FString GetShownText();
	// How many times the decorators were built (each build asks every decorator object anew).
	int32 GetDecoratorBuilds() const { return DecoratorBuilds; }
	const TArray<TObjectPtr<URichTextBlockDecorator>>& GetDecoratorObjects() const { return DecoratorObjects; }

	// Splits markup into plain stretches and runs (bounded by MaxMarkupLength). In plain stretches
	// and run contents the escapes &lt; &gt; &quot; &amp; stand for the characters themselves.
	static TArray<FTextRunParseResults> ParseMarkup(const FString& Markup);

	// The shown runs as they are measured and painted (the runs' colours into OutColors).
	TArray<FTextMeasureRun> GetMeasureRuns(TArray<FLinearColor>* OutColors = nullptr) const;
	// The width the text wraps at: its box's as the last layout gave it (none before the first, or
	// when it does not wrap).
	double GetWrapWidth() const { return AutoWrapText ? GetCachedGeometry().GetLocalSize().X : 0.0; }

	FString DescribeForDump() const override;
	// The shown runs measured in the fonts that paint them (see ITextMeasure), wrapped at the width
	// the last layout gave the block. Empty text asks for nothing.
	FVector2D ComputeDesiredSize() const override;
	bool DesiredSizeDependsOnGeometry() const override { return AutoWrapText; }

private:
	void Rebuild();

	TArray<UClass*> DecoratorClasses;
	TArray<TObjectPtr<URichTextBlockDecorator>> DecoratorObjects;
	TArray<TSharedPtr<ITextDecorator>> Decorators;
	TArray<FRichTextRun> Runs;
	bool bDirty = true;
	int32 DecoratorBuilds = 0;
};

// Styles <span ...>text</> runs inline (tag and attribute names ignoring case), without a row of
// a text-style table. Made once per build of its block's decorators; it freezes the block's default
// font and colour then.
class URichTextBlockInlineDecorator : public URichTextBlockDecorator
{
	AW_CLASS(URichTextBlockInlineDecorator, URichTextBlockDecorator)

public:
	TSharedPtr<ITextDecorator> CreateDecorator(URichTextBlock* InOwner) override;

	// The folder a span's "font" must lie in: a span's text may come from the server or other
	// players, so no other path is ever loaded from it.
	static constexpr const char* FontFolder = "/Game/UI/Font/";
};

class FDefaultRichTextDecorator : public ITextDecorator
{
public:
	FDefaultRichTextDecorator(const FSlateFontInfo& InDefaultFont, const FLinearColor& InDefaultColor, URichTextBlockInlineDecorator* InDecorator)
		: DefaultFont(InDefaultFont), DefaultColor(InDefaultColor), Decorator(InDecorator)
	{
	}

	bool Supports(const FTextRunParseResults& RunParseResult, const FString& Text) const override;
	// The span's content.
	FString CreateRun(const FTextRunParseResults& RunParseResult) const override;
	TSharedRef<ISlateRun> Create(const TSharedRef<FTextLayout>& TextLayout, const FTextRunParseResults& RunParseResult,
		const FString& OriginalText, const TSharedRef<FString>& InOutModelText, const ISlateStyle* Style) override;

	// The default style with the span's font and colour.
	FTextBlockStyle CreateTextBlockStyle(const FRunInfo& InRunInfo) const;
	void ExplodeRunInfo(const FRunInfo& InRunInfo, FSlateFontInfo& OutFont, FLinearColor& OutFontColor) const;
	// The same with the font asset a span names (else the default's).
	void ExplodeRunInfo(const FRunInfo& InRunInfo, FSlateFontInfo& OutFont, UObject*& OutFontObject, FLinearColor& OutFontColor) const;
	void SetDefaultFontObject(UObject* InFontObject) { DefaultFontObject = InFontObject; }

	const FSlateFontInfo& GetDefaultFont() const { return DefaultFont; }
	const FLinearColor& GetDefaultColor() const { return DefaultColor; }

	// The font asset a span's "font" names: only a font under FontFolder, else null.
	static UObject* LoadSpanFont(const FString& Path);

protected:
	virtual TSharedRef<ISlateRun> CreateRun(const TSharedRef<FTextLayout>& TextLayout, const FRunInfo& InRunInfo,
		const TSharedRef<FString>& InOutModelText, const FTextBlockStyle& Style, const FTextRange& InRange) const;

private:
	FSlateFontInfo DefaultFont;
	TWeakObjectPtr<UObject> DefaultFontObject;
	FLinearColor DefaultColor;
	TWeakObjectPtr<URichTextBlockInlineDecorator> Decorator;
};

// A span's run: painted as a text run is, keeping the layer it was given.
class FDefaultRichTextRun : public FSlateTextRun
{
public:
	FDefaultRichTextRun(const TSharedRef<FTextLayout>& InTextLayout, const FRunInfo& InRunInfo, const TSharedRef<const FString>& InText,
		const FTextBlockStyle& InStyle, const FTextRange& InRange)
		: FSlateTextRun(InRunInfo, InText, InStyle, InRange), TextLayout(InTextLayout)
	{
	}

	int32 OnPaint(FPaintContext& Context, const FVector2D& Position, int32 LayerId) const override;

	TWeakObjectPtr<URichTextBlockInlineDecorator> Decorator;

private:
	// Held weakly: the layout holds its runs.
	std::weak_ptr<FTextLayout> TextLayout;
};
