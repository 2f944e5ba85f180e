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
#pragma once

#include "Engine/Framework/DataTable.h"
#include "Engine/UMG/Components.h"

class URichTextBlock;

struct FTextRunParseResults
{
	FString Name;
	TMap<FString, FString> MetaData;
	FString Content;
};

// One stretch of the block's text: plain (no name) or a run, with what it shows.
struct FRichTextRun
{
	FTextRunParseResults Parse;
	bool bDecorated = false;
	FString Shown;
};

class ITextDecorator
{
public:
	virtual ~ITextDecorator() = default;
	virtual bool Supports(const FTextRunParseResults& RunParseResult, const FString& Text) const = 0;
	// What the run shows.
	virtual FString CreateRun(const FTextRunParseResults& RunParseResult) const = 0;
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
	AW_REFLECT_DERIVED(UWidget, Text)

	void SetText(const FText& InText);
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

	FString DescribeForDump() const override;

private:
	void Rebuild();

	TArray<UClass*> DecoratorClasses;
	TArray<TObjectPtr<URichTextBlockDecorator>> DecoratorObjects;
	TArray<TSharedPtr<ITextDecorator>> Decorators;
	TArray<FRichTextRun> Runs;
	bool bDirty = true;
	int32 DecoratorBuilds = 0;
};
