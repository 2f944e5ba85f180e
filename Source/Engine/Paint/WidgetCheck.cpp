#include "Engine/Paint/WidgetCheck.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "Engine/Config/ConsoleManager.h"
#include "Engine/Core/Logging.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/StartupConsoleCommand.h"
#include "Engine/Paint/PaintLog.h"
#include "Engine/Paint/WidgetPainter.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/RichTextBlock.h"
#include "Engine/UMG/UserWidget.h"
#include "Engine/UMG/WidgetPath.h"
#include "Engine/UMG/WidgetViewport.h"

namespace
{
	// Contrast below this ratio is hard to read on a phone.
	constexpr double MinContrast = 3.0;
	// An overlap smaller than this share of a text's glyphs (or than a few pixels) is a touch: a
	// text or a widget painted over one hides a letter or a digit long before it hides a quarter
	// of the glyphs (a count's last digit is a tenth of "1,250").
	constexpr double OverlapShare = 0.1;
	constexpr double OverlapPixels = 16.0;
	// A pressable this share of the viewport is a backdrop (a tap beside the window closes it): it
	// is reachable where its window leaves it free, looked for on a grid of this many points a side.
	constexpr double BackdropShare = 0.9;
	constexpr int32 BackdropGrid = 12;

	const char* const Kinds[] = {"clipped", "wrapped", "text-over-text", "covered", "picture-over-text", "contrast", "no-area",
		"unreachable", "outside", "backdrop", "missing-picture", "missing-string", "missing-glyph", "load-failed", "waiver"};

	bool IsKnownKind(const FString& Kind)
	{
		for (const char* Known : Kinds)
		{
			if (Kind.Equals(Known, ESearchCase::IgnoreCase))
			{
				return true;
			}
		}
		return false;
	}

	// The log's failed loads, each with the newest viewport entry at the time (0: none yet).
	class FLoadFailures final : public FOutputDevice
	{
	public:
		struct FFailure
		{
			uint64 Newest = 0;
			FString Line;
		};

		static FLoadFailures& Get()
		{
			static FLoadFailures Failures;
			return Failures;
		}
		~FLoadFailures() override { FOutputDeviceRedirector::Get().RemoveOutputDevice(this); }

		void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName&) override
		{
			if (Verbosity > ELogVerbosity::Warning || !Message || std::strncmp(Message, "Failed to load", 14) != 0)
			{
				return;
			}
			uint64 Newest = 0;
			for (const FWidgetViewport::FEntry& Entry : FWidgetViewport::Get().GetEntriesView())
			{
				Newest = std::max(Newest, Entry.Sequence);
			}
			std::lock_guard<std::mutex> Lock(Mutex);
			if (Failures.Num() >= MaxKept)
			{
				Failures.RemoveAt(0);
			}
			Failures.Add(FFailure{Newest, FString(Message)});
		}

		TArray<FFailure> Snapshot()
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			return Failures;
		}

	private:
		FLoadFailures() { FOutputDeviceRedirector::Get().AddOutputDevice(this); }
		static constexpr int32 MaxKept = 4096;
		std::mutex Mutex;
		TArray<FFailure> Failures;
	};

	// WCAG's relative luminance of a linear colour, and of an sRGB pixel.
	double Luminance(double R, double G, double B) { return 0.2126 * R + 0.7152 * G + 0.0722 * B; }
	double ToLinear(double C) { return C <= 0.04045 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4); }

	struct FPixel
	{
		double R = 0.0;
		double G = 0.0;
		double B = 0.0;
	};
	FPixel Unpack(uint32 Argb)
	{
		const double A = double((Argb >> 24) & 0xFF) / 255.0;
		auto Channel = [&](int32 Shift) { return A > 0.0 ? std::min(1.0, double((Argb >> Shift) & 0xFF) / 255.0 / A) : 0.0; };
		return FPixel{Channel(16), Channel(8), Channel(0)};
	}

	class FChecker
	{
	public:
		FChecker(const FPaintLog& InLog, const TArray<uint32>& InPixels, const TArray<uint32>& InUnder, int32 InWidth, int32 InHeight,
			const UWidget* InScope)
			: Log(InLog), Pixels(InPixels), Under(InUnder), Width(InWidth), Height(InHeight), Scope(InScope)
		{
			Screen = FPaintRect{0.0, 0.0, double(Width), double(Height)};
			FindModalRoots();
		}

		void Run(TArray<FWidgetCheck::FFinding>& Out)
		{
			Findings = &Out;
			CheckTexts();
			CheckPressables();
			CheckPlacement();
			CheckWaivers();
		}

		static bool IsWithin(const UWidget* Widget, const UWidget* Ancestor)
		{
			for (const UWidget* At = Widget; At; At = At->GetLogicalParent())
			{
				if (At == Ancestor)
				{
					return true;
				}
			}
			return false;
		}

		static FString PathOf(const UWidget* Widget)
		{
			FString Path = AwWidgetPath::PathOf(Widget);
			if (Path.IsEmpty())
			{
				TArray<FString> Names;
				for (const UWidget* At = Widget; At; At = At->GetLogicalParent())
				{
					Names.Insert(At->GetName(), 0);
				}
				Path = FString::Join(Names, TEXT("/"));
			}
			return Path;
		}

	private:
		bool InScope(const UWidget* Widget) const { return !Scope || IsWithin(Widget, Scope); }

		void Add(const char* Kind, const UWidget* Widget, const FString& What)
		{
			if (!InScope(Widget))
			{
				return;
			}
			FWidgetCheck::FFinding& Finding = Findings->AddDefaulted_GetRef();
			Finding.Kind = Kind;
			Finding.Path = PathOf(Widget);
			Finding.What = What;
			for (const UWidget* At = Widget; At && Finding.Waived.IsEmpty(); At = At->GetLogicalParent())
			{
				for (const FWidgetCheckWaiver& Waiver : At->CheckWaivers)
				{
					if (Waiver.Kind.Equals(Kind, ESearchCase::IgnoreCase) && !Waiver.Reason.TrimStartAndEnd().IsEmpty())
					{
						Finding.Waived = Waiver.Reason;
						break;
					}
				}
			}
		}

		// A tree with a backdrop over the whole viewport is a modal layer: what it covers below it
		// is covered by design.
		void FindModalRoots()
		{
			for (const FPaintLog::FWidgetEntry& Entry : Log.Widgets)
			{
				if ((Entry.Widget->IsA<UImage>() || Entry.Widget->IsA<UBorder>())
					&& Entry.Box.Intersect(Screen).Area() >= 0.9 * Screen.Area())
				{
					ModalRoots.AddUnique(Entry.Root);
				}
			}
		}

		// What of a box shows: inside its clip and the picture.
		FPaintRect Shown(const FPaintRect& Box, const FPaintLog::FWidgetEntry& Entry) const
		{
			return Box.Intersect(Entry.Clip).Intersect(Screen);
		}

		bool Overlaps(const FPaintRect& A, const FPaintRect& B) const
		{
			const double Area = A.Intersect(B).Area();
			return Area >= OverlapPixels && Area >= OverlapShare * std::min(A.Area(), B.Area());
		}

		// An opaque widget painted after the text (between the indices) covering more than a touch of Region.
		int32 CoverBetween(int32 From, int32 To, int32 TextRoot, const FPaintRect& Region, bool bAnyTree) const
		{
			for (int32 Index = From + 1; Index < To; ++Index)
			{
				const FPaintLog::FWidgetEntry& Entry = Log.Widgets[Index];
				if (!Entry.bOpaque)
				{
					continue;
				}
				if (!bAnyTree && Entry.Root != TextRoot && ModalRoots.Contains(Entry.Root))
				{
					continue;
				}
				const FPaintRect Covered = Shown(Entry.Box, Entry).Intersect(Region);
				if (Covered.Area() >= OverlapPixels && Covered.Area() >= OverlapShare * Region.Area())
				{
					return Index;
				}
			}
			return INDEX_NONE;
		}

		static bool IsLargerThanItsSlot(const FPaintLog::FWidgetEntry& Entry)
		{
			if (!Entry.Widget->IsA<UImage>())
			{
				return false;
			}
			const UWidget* Parent = Entry.Widget->GetParent();
			if (!Parent)
			{
				return false;
			}
			const FGeometry& G = Parent->GetCachedGeometry();
			const FPaintRect Slot{G.AbsolutePosition.X, G.AbsolutePosition.Y, G.AbsolutePosition.X + G.GetAbsoluteSize().X,
				G.AbsolutePosition.Y + G.GetAbsoluteSize().Y};
			return !Slot.IsEmpty() && !Entry.Box.IsInside(Slot);
		}

		void CheckTexts()
		{
			static const FString MissingEntry(TEXT("<MISSING STRING TABLE ENTRY>"));
			for (int32 TextIndex = 0; TextIndex < Log.Texts.Num(); ++TextIndex)
			{
				const FPaintLog::FTextEntry& Text = Log.Texts[TextIndex];
				const FPaintLog::FWidgetEntry& Entry = Log.Widgets[Text.Entry];
				const UWidget* Widget = Entry.Widget;
				const FString Quoted = FString::Printf(TEXT("\"%s\""), *Text.Text.Replace(TEXT("\n"), TEXT("\\n")).Left(60));
				if (Text.Text.Contains(MissingEntry))
				{
					Add("missing-string", Widget, Quoted);
				}
				if (Text.MissingGlyphs > 0)
				{
					Add("missing-glyph", Widget, FString::Printf(TEXT("%s: %d characters drawn as boxes"), *Quoted, Text.MissingGlyphs));
				}
				const FPaintRect Ink = Shown(Text.Ink, Entry);
				if (Ink.IsEmpty() || Text.Opacity < 0.05f || Text.Color.A < 0.05f)
				{
					continue;
				}
				// Fit: the lines in the box.
				const double LineHeight = Text.Lines > 0 ? Text.Logical.Height() / Text.Lines : 0.0;
				const double Slack = std::max(1.0, 0.1 * LineHeight);
				if (Text.Lines > 1 && Text.Logical.Height() > Entry.Box.Height() + 1.0 && Entry.Box.Height() < 2.0 * LineHeight
					&& !Text.Text.Contains(TEXT("\n")))
				{
					Add("wrapped", Widget, FString::Printf(TEXT("%s: %d lines in a box of one (%.0f x %.0f)"), *Quoted, Text.Lines,
						Entry.Box.Width(), Entry.Box.Height()));
				}
				// Across, the glyphs must stay in the box; down, a mark above or below a line (Thai's) may
				// pass it while the lines fit.
				// (A glyph's bearing may pass its box by a tenth of a line.)
				else if (Text.Ink.X0 < Entry.Box.X0 - Slack || Text.Ink.X1 > Entry.Box.X1 + Slack
					|| (!Text.Ink.IsInside(Entry.Box, Slack) && !Text.Logical.IsInside(Entry.Box, 1.0)))
				{
					Add("clipped", Widget, FString::Printf(TEXT("%s: drawn %.0f x %.0f, box %.0f x %.0f"), *Quoted,
						Text.Ink.X1 - std::min(Text.Ink.X0, Entry.Box.X0), Text.Ink.Y1 - std::min(Text.Ink.Y0, Entry.Box.Y0),
						Entry.Box.Width(), Entry.Box.Height()));
				}
				// Covered by an opaque widget painted later.
				const int32 Cover = CoverBetween(Text.Entry, Log.Widgets.Num(), Entry.Root, Ink, false);
				if (Cover != INDEX_NONE)
				{
					const FPaintLog::FWidgetEntry& By = Log.Widgets[Cover];
					Add(IsLargerThanItsSlot(By) ? "picture-over-text" : "covered", Widget,
						FString::Printf(TEXT("%s under %s"), *Quoted, *PathOf(By.Widget)));
					continue;
				}
				// Another text drawn over it, with nothing opaque between.
				for (int32 Later = TextIndex + 1; Later < Log.Texts.Num(); ++Later)
				{
					const FPaintLog::FTextEntry& Over = Log.Texts[Later];
					const FPaintLog::FWidgetEntry& OverEntry = Log.Widgets[Over.Entry];
					const FPaintRect OverInk = Shown(Over.Ink, OverEntry);
					if (Over.Entry == Text.Entry || OverInk.IsEmpty() || Over.Opacity < 0.05f || !Overlaps(Ink, OverInk))
					{
						continue;
					}
					if (CoverBetween(Text.Entry, Over.Entry, Entry.Root, Ink.Intersect(OverInk), true) != INDEX_NONE)
					{
						continue;
					}
					Add("text-over-text", OverEntry.Widget,
						FString::Printf(TEXT("\"%s\" over %s %s"), *Over.Text.Left(60), *PathOf(Widget), *Quoted));
				}
				CheckContrast(Text, Ink, Widget, Quoted);
			}
		}

		// Measured on the picture: the glyphs' strongest pixels (the quarter that differs the most
		// from the picture without texts) against the same pixels without the text. A text that
		// changes no pixel at all is the colour of what lies under it.
		void CheckContrast(const FPaintLog::FTextEntry& Text, const FPaintRect& Ink, const UWidget* Widget, const FString& Quoted)
		{
			(void)Text;
			const int32 X0 = std::max(0, int32(std::floor(Ink.X0)));
			const int32 Y0 = std::max(0, int32(std::floor(Ink.Y0)));
			const int32 X1 = std::min(Width, int32(std::ceil(Ink.X1)));
			const int32 Y1 = std::min(Height, int32(std::ceil(Ink.Y1)));
			if (X1 <= X0 || Y1 <= Y0)
			{
				return;
			}
			auto LuminanceOf = [](uint32 Argb) {
				const FPixel P = Unpack(Argb);
				return Luminance(ToLinear(P.R), ToLinear(P.G), ToLinear(P.B));
			};
			TArray<TPair<double, double>> Glyphs;
			for (int32 Y = Y0; Y < Y1; ++Y)
			{
				for (int32 X = X0; X < X1; ++X)
				{
					const int32 At = Y * Width + X;
					if (Pixels[At] != Under[At])
					{
						Glyphs.Add(TPair<double, double>(LuminanceOf(Pixels[At]), LuminanceOf(Under[At])));
					}
				}
			}
			double Ratio = 1.0;
			if (!Glyphs.IsEmpty())
			{
				std::sort(Glyphs.begin(), Glyphs.end(), [](const TPair<double, double>& A, const TPair<double, double>& B) {
					return std::abs(A.Key - A.Value) > std::abs(B.Key - B.Value);
				});
				const int32 Strongest = std::max(1, Glyphs.Num() / 4);
				double Drawn = 0.0;
				double Below = 0.0;
				for (int32 Index = 0; Index < Strongest; ++Index)
				{
					Drawn += Glyphs[Index].Key;
					Below += Glyphs[Index].Value;
				}
				Drawn /= Strongest;
				Below /= Strongest;
				Ratio = (std::max(Drawn, Below) + 0.05) / (std::min(Drawn, Below) + 0.05);
			}
			if (Ratio < MinContrast)
			{
				Add("contrast", Widget, FString::Printf(TEXT("%s: %.2f:1 against what lies under it"), *Quoted, Ratio));
			}
		}

		static bool IsPressable(const UWidget* Widget)
		{
			if (const UImage* Image = Cast<UImage>(Widget))
			{
				return Image->OnMouseButtonDownEvent.IsBound();
			}
			return Widget->IsA<UButton>() || Widget->IsA<UCheckBox>();
		}

		// Whether a press could reach it at all: enabled, in a tree that takes hits.
		static bool TakesPresses(const UWidget* Widget)
		{
			for (const UWidget* At = Widget; At; At = At->GetLogicalParent())
			{
				if (!At->GetIsEnabled() || At->GetVisibility() == ESlateVisibility::HitTestInvisible)
				{
					return false;
				}
			}
			return true;
		}

		void CheckPressables()
		{
			FWidgetViewport& Viewport = FWidgetViewport::Get();
			for (const FPaintLog::FWidgetEntry& Entry : Log.Widgets)
			{
				if (!IsPressable(Entry.Widget) || !TakesPresses(Entry.Widget))
				{
					continue;
				}
				const FGeometry& G = Entry.Widget->GetCachedGeometry();
				if (G.GetLocalSize().X < 1.0 || G.GetLocalSize().Y < 1.0)
				{
					Add("no-area", Entry.Widget, FString::Printf(TEXT("%.0f x %.0f"), G.GetLocalSize().X, G.GetLocalSize().Y));
					continue;
				}
				const FPaintRect Visible = Shown(Entry.Box, Entry);
				if (Visible.IsEmpty())
				{
					continue;
				}
				const FVector2D Centre((Visible.X0 + Visible.X1) / 2, (Visible.Y0 + Visible.Y1) / 2);
				const TArray<UWidget*> Hit = Viewport.HitTest(Centre);
				if (Hit.IsEmpty() || Hit.Contains(const_cast<UWidget*>(Entry.Widget)) || IsReachableBackdrop(Entry.Widget, Visible))
				{
					continue;
				}
				const UWidget* By = Hit.Last();
				const int32 ByRoot = RootOf(By);
				if (ByRoot != Entry.Root && ModalRoots.Contains(ByRoot))
				{
					continue;
				}
				Add("unreachable", Entry.Widget, FString::Printf(TEXT("its centre (%.0f, %.0f) goes to %s"), Centre.X, Centre.Y, *PathOf(By)));
			}
		}

		bool IsReachableBackdrop(const UWidget* Widget, const FPaintRect& Visible) const
		{
			if (Visible.Area() < BackdropShare * Screen.Area())
			{
				return false;
			}
			FWidgetViewport& Viewport = FWidgetViewport::Get();
			for (int32 Row = 0; Row < BackdropGrid; ++Row)
			{
				for (int32 Column = 0; Column < BackdropGrid; ++Column)
				{
					const FVector2D At(Visible.X0 + (Column + 0.5) * Visible.Width() / BackdropGrid,
						Visible.Y0 + (Row + 0.5) * Visible.Height() / BackdropGrid);
					if (Viewport.HitTest(At).Contains(const_cast<UWidget*>(Widget)))
					{
						return true;
					}
				}
			}
			return false;
		}

		int32 RootOf(const UWidget* Widget) const
		{
			for (const FPaintLog::FWidgetEntry& Entry : Log.Widgets)
			{
				if (Entry.Widget == Widget)
				{
					return Entry.Root;
				}
			}
			return INDEX_NONE;
		}

		void CheckPlacement()
		{
			TArray<const UWidget*> Reported;
			for (const FPaintLog::FWidgetEntry& Entry : Log.Widgets)
			{
				const bool bBackdrop = (Entry.Widget->IsA<UImage>() || Entry.Widget->IsA<UBorder>())
					&& (Entry.Box.Width() >= Screen.Width() - 1.0 || Entry.Box.Height() >= Screen.Height() - 1.0)
					&& Entry.Box.Intersect(Screen).Area() >= 0.5 * Screen.Area();
				// A panel inside the viewport is no backdrop; one that runs past it (laid out for
				// another orientation) and leaves part of it uncovered is.
				if (bBackdrop && !Screen.IsInside(Entry.Box, 1.0) && !Entry.Box.IsInside(Screen, 1.0))
				{
					Add("backdrop", Entry.Widget, FString::Printf(TEXT("%.0f x %.0f at (%.0f, %.0f) on a %.0f x %.0f viewport"), Entry.Box.Width(),
						Entry.Box.Height(), Entry.Box.X0, Entry.Box.Y0, Screen.Width(), Screen.Height()));
					Reported.Add(Entry.Widget);
					continue;
				}
				// Inside a scroll box, off the picture (slid away), inside it, or over all of it: by design.
				if (Entry.bClipped || Entry.Box.IsEmpty() || Entry.Box.Intersect(Screen).IsEmpty() || Entry.Box.IsInside(Screen, 1.0)
					|| Screen.IsInside(Entry.Box, 1.0))
				{
					continue;
				}
				bool bParentReported = false;
				for (const UWidget* At = Entry.Widget->GetLogicalParent(); At && !bParentReported; At = At->GetLogicalParent())
				{
					bParentReported = Reported.Contains(At);
				}
				if (bParentReported)
				{
					continue;
				}
				Reported.Add(Entry.Widget);
				Add("outside", Entry.Widget, FString::Printf(TEXT("(%.0f, %.0f) to (%.0f, %.0f) on a %.0f x %.0f viewport"), Entry.Box.X0,
					Entry.Box.Y0, Entry.Box.X1, Entry.Box.Y1, Screen.Width(), Screen.Height()));
			}
			for (const FPaintLog::FWidgetEntry& Entry : Log.Widgets)
			{
				if (Entry.bPlaceholder)
				{
					Add("missing-picture", Entry.Widget, Entry.Missing);
				}
				else if (Entry.bBlank && !Shown(Entry.Box, Entry).IsEmpty())
				{
					Add("missing-picture", Entry.Widget,
						FString::Printf(TEXT("a plain white %.0f x %.0f square: the image has no picture and no tint"), Entry.Box.Width(),
							Entry.Box.Height()));
				}
			}
		}

		void CheckWaivers()
		{
			for (const FPaintLog::FWidgetEntry& Entry : Log.Widgets)
			{
				for (const FWidgetCheckWaiver& Waiver : Entry.Widget->CheckWaivers)
				{
					if (!IsKnownKind(Waiver.Kind))
					{
						Add("waiver", Entry.Widget, FString::Printf(TEXT("unknown kind \"%s\""), *Waiver.Kind));
					}
					else if (Waiver.Reason.TrimStartAndEnd().IsEmpty())
					{
						Add("waiver", Entry.Widget, FString::Printf(TEXT("\"%s\" waived without a reason"), *Waiver.Kind));
					}
				}
			}
		}

		const FPaintLog& Log;
		const TArray<uint32>& Pixels;
		const TArray<uint32>& Under;
		int32 Width = 0;
		int32 Height = 0;
		const UWidget* Scope = nullptr;
		FPaintRect Screen;
		TArray<int32> ModalRoots;
		TArray<FWidgetCheck::FFinding>* Findings = nullptr;
	};

	// The failed loads while each checked screen opened: those logged while it was made (before it
	// came, with no other screen coming between) and while it was the newest screen.
	void CheckLoads(const TArray<FWidgetViewport::FEntry>& Entries, const UWidget* Scope, TArray<FWidgetCheck::FFinding>& Out)
	{
		TMap<uint64, TArray<FString>> ByScreen;
		for (const FLoadFailures::FFailure& Failure : FLoadFailures::Get().Snapshot())
		{
			for (const FWidgetViewport::FEntry& Entry : Entries)
			{
				if (Entry.Sequence == Failure.Newest + 1 || Entry.Sequence == Failure.Newest)
				{
					ByScreen.FindOrAdd(Entry.Sequence).AddUnique(Failure.Line);
					break;
				}
			}
		}
		for (const FWidgetViewport::FEntry& Entry : Entries)
		{
			const UUserWidget* Screen = Entry.Widget.Get();
			const TArray<FString>* Lines = ByScreen.Find(Entry.Sequence);
			if (!Screen || !Lines || (Scope && !FChecker::IsWithin(Scope, Screen)))
			{
				continue;
			}
			for (const FString& Line : *Lines)
			{
				FWidgetCheck::FFinding& Finding = Out.AddDefaulted_GetRef();
				Finding.Kind = TEXT("load-failed");
				Finding.Path = FChecker::PathOf(Screen);
				Finding.What = Line;
				for (const FWidgetCheckWaiver& Waiver : Screen->CheckWaivers)
				{
					if (Waiver.Kind.Equals(Finding.Kind, ESearchCase::IgnoreCase) && !Waiver.Reason.TrimStartAndEnd().IsEmpty())
					{
						Finding.Waived = Waiver.Reason;
					}
				}
			}
		}
	}

	void CheckCommand(const TArray<FString>& Args)
	{
		if (Args.Num() > 1)
		{
			UE_LOG(LogConsoleResponse, Display, "usage: ui.check [widget path]");
			return;
		}
		const FWidgetCheck::FReport Report = FWidgetCheck::Run(Args.IsEmpty() ? FString() : Args[0]);
		for (const FString& Line : Report.Lines())
		{
			UE_LOG(LogConsoleResponse, Display, "%s", *Line);
		}
	}
}

FString FWidgetCheck::FFinding::ToString() const
{
	FString Line = FString::Printf(TEXT("ui.check: %s: %s: %s"), *Kind, *Path, *What);
	if (!Waived.IsEmpty())
	{
		Line += FString::Printf(TEXT(" (waived: %s)"), *Waived);
	}
	return Line;
}

TArray<FString> FWidgetCheck::FReport::Lines() const
{
	TArray<FString> Out;
	if (!Error.IsEmpty())
	{
		Out.Add(FString::Printf(TEXT("ui.check: %s"), *Error));
		return Out;
	}
	for (const FFinding& Finding : Findings)
	{
		Out.Add(Finding.ToString());
	}
	FString Summary = FString::Printf(TEXT("ui.check: %d finding%s"), Count(), Count() == 1 ? "" : "s");
	if (Waived > 0)
	{
		Summary += FString::Printf(TEXT(" (%d waived)"), Waived);
	}
	Out.Add(Summary + FString::Printf(TEXT(" in %d widgets, %d texts"), Widgets, Texts));
	return Out;
}

FWidgetCheck::FReport FWidgetCheck::Run(const FString& Path)
{
	FReport Report;
	FWidgetViewport& Viewport = FWidgetViewport::Get();
	const UWidget* Scope = nullptr;
	if (!Path.IsEmpty())
	{
		const AwWidgetPath::FResolved Resolved = AwWidgetPath::Resolve(Path);
		if (!Resolved.Widget)
		{
			Report.Error = Resolved.Error;
			return Report;
		}
		Scope = Resolved.Widget;
	}
	Viewport.RunLayoutPass();
	const TArray<FWidgetViewport::FEntry> Entries = Viewport.GetEntries();
	TArray<const UWidget*> Roots;
	for (const FWidgetViewport::FEntry& Entry : Entries)
	{
		Roots.Add(Entry.Widget.Get());
	}
	const FVector2D Size = Viewport.GetViewportGeometry().GetAbsoluteSize();
	const int32 Width = int32(std::lround(Size.X));
	const int32 Height = int32(std::lround(Size.Y));
	FPaintLog Log;
	TArray<uint32> Pixels;
	TArray<uint32> Under;
	const FWidgetPainter::FResult Painted = FWidgetPainter::PaintForCheck(Roots, Width, Height, Log, Pixels, Under);
	if (!Painted.bWritten)
	{
		Report.Error = Painted.Error;
		return Report;
	}
	FChecker(Log, Pixels, Under, Width, Height, Scope).Run(Report.Findings);
	CheckLoads(Entries, Scope, Report.Findings);
	for (const FFinding& Finding : Report.Findings)
	{
		Report.Waived += Finding.Waived.IsEmpty() ? 0 : 1;
	}
	for (const FPaintLog::FWidgetEntry& Entry : Log.Widgets)
	{
		Report.Widgets += !Scope || FChecker::IsWithin(Entry.Widget, Scope) ? 1 : 0;
	}
	for (const FPaintLog::FTextEntry& Text : Log.Texts)
	{
		Report.Texts += !Scope || FChecker::IsWithin(Log.Widgets[Text.Entry].Widget, Scope) ? 1 : 0;
	}
	return Report;
}

void FWidgetCheck::RegisterConsoleCommands()
{
	static const bool bRegistered = []() {
		FLoadFailures::Get();
		return AwConsole::RegisterAtStartup(TEXT("ui.check"),
			TEXT("ui.check [widget path]: lays out and paints the viewport (or checks one tree) and prints each finding with its "
				 "widget path: clipped, wrapped, text-over-text, covered, picture-over-text, contrast, no-area, unreachable, "
				 "outside, backdrop, missing-picture, missing-string, missing-glyph, load-failed, waiver; then \"ui.check: N "
				 "findings\". A layout waives a finding by design on the widget: \"CheckWaivers\": [{\"Kind\": \"clipped\", "
				 "\"Reason\": \"...\"}]"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&CheckCommand));
	}();
	(void)bRegistered;
}
