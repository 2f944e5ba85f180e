// The texts of the paint pass as pango lays them out, for the paint and for the layout pass's
// measure alike, so that a text's box and its drawn glyphs agree.
//
// The font stack: Noto Sans CJK (Korean, Japanese, Chinese and Latin), then DejaVu Sans, then Loma
// (Thai). A run's typeface name chooses bold and italic. A text wrapped at a width breaks at words
// only (Korean between syllables) and holds numbers together; it wraps only when its natural width
// does not fit the width.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/UMG/TextMeasure.h"

#include <memory>

typedef struct _PangoLayout PangoLayout;

namespace AwPaint
{
	// Lays the runs out into Layout at Scale (device pixels a layout unit), wrapped at WrapWidth
	// (layout units) when it is above 0. With Colors (one a run, linear) each run gets its colour
	// at Opacity; without, the layout takes the cairo source colour.
	void LayOutText(PangoLayout* Layout, const TArray<FTextMeasureRun>& Runs, double WrapWidth, double Scale,
		const TArray<FLinearColor>* Colors = nullptr, float Opacity = 1.f);

	// The extent of a laid-out text in device pixels: its logical box (rounded up), lines and glyphs missing.
	FTextExtent ExtentOf(PangoLayout* Layout);

	// The layout pass's measure by the paint's fonts, cached per runs and wrap width.
	class FFontTextMeasure final : public ITextMeasure
	{
	public:
		FFontTextMeasure();
		~FFontTextMeasure() override;
		FTextExtent Measure(const TArray<FTextMeasureRun>& Runs, double WrapWidth) override;
		int32 CachedEntries() const;

		// The program's measure, made on first use.
		static FFontTextMeasure& Shared();

	private:
		struct FState;
		std::unique_ptr<FState> State;
	};
}
