#include "Engine/Paint/WidgetPainter.h"

#include "Engine/Paint/CairoImage.h"
#include "Engine/Paint/FontText.h"
#include "Engine/Paint/PaintLog.h"
#include "Engine/Paint/WidgetCheck.h"

#include <cairo.h>
#include <png.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cmath>
#include <memory>
#include <numbers>

#include "Engine/Config/AssetPaths.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Framework/AssetLoadStats.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/StartupConsoleCommand.h"
#include "Engine/Framework/PaperSprite.h"
#include "Engine/Framework/Texture2D.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/EditableTextBox.h"
#include "Engine/UMG/Flipbook.h"
#include "Engine/UMG/NiagaraSystemWidget.h"
#include "Engine/UMG/RichTextBlock.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/ScrollBox.h"
#include "Engine/UMG/UserWidget.h"
#include "Engine/UMG/WidgetPath.h"
#include "Engine/UMG/WidgetViewport.h"

namespace
{
	// The fonts of the sprites' labels, in order of preference (the texts' are FontText's).
	constexpr const char* FontFamilies = "Noto Sans CJK KR, DejaVu Sans, Loma";

	// A linear colour component as the sRGB value a screen shows.
	double ToDisplay(float Linear)
	{
		const double C = std::clamp(double(Linear), 0.0, 1.0);
		return C <= 0.0031308 ? 12.92 * C : 1.055 * std::pow(C, 1.0 / 2.4) - 0.055;
	}

	void SetColor(cairo_t* Cr, const FLinearColor& Color, float Opacity)
	{
		cairo_set_source_rgba(Cr, ToDisplay(Color.R), ToDisplay(Color.G), ToDisplay(Color.B), std::clamp(double(Color.A) * Opacity, 0.0, 1.0));
	}

	FLinearColor Times(const FLinearColor& A, const FLinearColor& B) { return FLinearColor(A.R * B.R, A.G * B.G, A.B * B.B, A.A * B.A); }

	// A loaded resource's own colour: steady for its name, never too dark to see.
	FLinearColor ColorOfName(const FString& Name)
	{
		uint32 Hash = 2166136261u;
		for (const char* C = *Name; *C; ++C)
		{
			Hash = (Hash ^ uint8(*C)) * 16777619u;
		}
		return FLinearColor(0.25f + float(Hash & 0xFF) / 340.f, 0.25f + float((Hash >> 8) & 0xFF) / 340.f, 0.25f + float((Hash >> 16) & 0xFF) / 340.f, 1.f);
	}

	// The asset name of a path ("/Game/UI/Icon/T_Gold.T_Gold" -> "T_Gold").
	FString ShortName(const FString& Path)
	{
		FString Name = Path;
		int32 Slash = INDEX_NONE;
		if (Name.FindLastChar('/', Slash))
		{
			Name = Name.Mid(Slash + 1);
		}
		int32 Dot = INDEX_NONE;
		if (Name.FindChar('.', Dot))
		{
			Name = Name.Left(Dot);
		}
		return Name;
	}


	class FPainter
	{
	public:
		FPainter(cairo_t* InCr, FWidgetPainter::FResult& InResult, FPaintLog* InLog, bool bInTexts, int32 Width, int32 Height)
			: Cr(InCr), Result(InResult), Log(InLog), bTexts(bInTexts)
		{
			Clips.Add(FPaintRect{0.0, 0.0, double(Width), double(Height)});
		}

		void Paint(const UWidget* Widget, float ParentOpacity, int32 Root = 0)
		{
			if (!Widget || !Widget->IsVisible() || !IsDrawable(Widget->RenderTransform))
			{
				return;
			}
			const float Opacity = ParentOpacity * std::clamp(Widget->GetRenderOpacity(), 0.f, 1.f);
			const FGeometry& G = Widget->GetCachedGeometry();
			cairo_save(Cr);
			ApplyRenderTransform(Widget, G);
			++Result.Widgets;
			const FPaintRect Box = DeviceBox(G);
			if (Log)
			{
				FPaintLog::FWidgetEntry& Entry = Log->Widgets.AddDefaulted_GetRef();
				Entry.Widget = Widget;
				Entry.Root = Root;
				Entry.Box = Box;
				Entry.Clip = Clips.Last();
				Entry.bClipped = Clips.Num() > 1;
				Entry.Clipper = Clippers.IsEmpty() ? nullptr : Clippers.Last();
				Current = Log->Widgets.Num() - 1;
			}
			PaintSelf(Widget, G, Opacity);
			// Turned off the picture's axes, its box is the bounds of its corners: more than it covers.
			cairo_matrix_t Matrix;
			cairo_get_matrix(Cr, &Matrix);
			if (Log && Current >= 0 && std::abs(Matrix.xy) > 1e-6 && std::abs(Matrix.xx) > 1e-6)
			{
				Log->Widgets[Current].bOpaque = false;
				Log->Widgets[Current].bDim = false;
				Log->Widgets[Current].Alpha = 0.f;
			}
			const bool bClips = Widget->IsA<UScrollBox>() || Widget->IsA<UListView>();
			if (bClips)
			{
				Rectangle(G);
				cairo_clip(Cr);
				Clips.Add(Clips.Last().Intersect(Box));
				Clippers.Add(Widget);
			}
			for (const UWidget* Child : ChildrenInPaintOrder(Widget))
			{
				Paint(Child, Opacity, Root);
			}
			if (bClips)
			{
				Clips.Pop();
				Clippers.Pop();
			}
			if (const UScrollBox* Scroll = Cast<UScrollBox>(Widget))
			{
				PaintScrollBar(*Scroll, G, Opacity);
			}
			cairo_restore(Cr);
		}

	private:
		// The box on the picture (the bounds of its corners under the current transform).
		FPaintRect DeviceBox(const FGeometry& G) const
		{
			const FVector2D At = G.GetAbsolutePosition();
			const FVector2D Size = G.GetAbsoluteSize();
			FPaintRect Box{1e300, 1e300, -1e300, -1e300};
			for (int32 Corner = 0; Corner < 4; ++Corner)
			{
				double X = At.X + ((Corner & 1) ? Size.X : 0.0);
				double Y = At.Y + ((Corner & 2) ? Size.Y : 0.0);
				cairo_user_to_device(Cr, &X, &Y);
				Box.X0 = std::min(Box.X0, X);
				Box.Y0 = std::min(Box.Y0, Y);
				Box.X1 = std::max(Box.X1, X);
				Box.Y1 = std::max(Box.Y1, Y);
			}
			return Box;
		}
		FPaintLog::FWidgetEntry* CurrentEntry() { return Log && Current >= 0 ? &Log->Widgets[Current] : nullptr; }
		void MarkOpaque(float Alpha)
		{
			if (FPaintLog::FWidgetEntry* Entry = CurrentEntry())
			{
				Entry->bOpaque = Alpha >= 0.9f;
				Entry->Alpha = std::max(Entry->Alpha, std::clamp(Alpha, 0.f, 1.f));
			}
		}
		// Notes a fill of one colour that dims what lies under it.
		void MarkDim(const FLinearColor& Color, float Opacity)
		{
			FPaintLog::FWidgetEntry* Entry = CurrentEntry();
			const float Alpha = Color.A * Opacity;
			if (Entry && Alpha >= 0.2f && Alpha < 0.9f && std::max({Color.R, Color.G, Color.B}) <= 0.05f)
			{
				Entry->bDim = true;
			}
		}
		// Notes how strongly a fill that leaves the widget see-through covers its box.
		void MarkFill(float Alpha)
		{
			if (FPaintLog::FWidgetEntry* Entry = CurrentEntry())
			{
				Entry->Alpha = std::max(Entry->Alpha, std::clamp(Alpha, 0.f, 1.f));
			}
		}

		void Rectangle(const FGeometry& G)
		{
			const FVector2D At = G.GetAbsolutePosition();
			const FVector2D Size = G.GetAbsoluteSize();
			cairo_rectangle(Cr, At.X, At.Y, Size.X, Size.Y);
		}
		void Fill(const FGeometry& G, const FLinearColor& Color, float Opacity)
		{
			Rectangle(G);
			SetColor(Cr, Color, Opacity);
			cairo_fill(Cr);
		}
		void Outline(const FGeometry& G, const FLinearColor& Color, float Opacity, double Width = 1.0)
		{
			const FVector2D At = G.GetAbsolutePosition();
			const FVector2D Size = G.GetAbsoluteSize();
			cairo_rectangle(Cr, At.X + Width / 2, At.Y + Width / 2, std::max(Size.X - Width, 0.0), std::max(Size.Y - Width, 0.0));
			SetColor(Cr, Color, Opacity);
			cairo_set_line_width(Cr, Width);
			cairo_stroke(Cr);
		}

		// Turns, scales and moves about the widget's centre, as the engine's default pivot does.
		// A widget scaled to nothing (a bar at 0 %, a popup's window before it grows) shows nothing.
		// It must not reach cairo either: a singular or non-finite matrix puts the context into an
		// error state, and every widget painted after it would be dropped.
		static bool IsDrawable(const FWidgetTransform& T)
		{
			if (T.IsIdentity())
			{
				return true;
			}
			const double Determinant = double(T.Scale.X) * double(T.Scale.Y) * (1.0 - double(T.Shear.X) * double(T.Shear.Y));
			return std::isfinite(Determinant) && std::abs(Determinant) > 1e-12 && std::isfinite(double(T.Translation.X))
				&& std::isfinite(double(T.Translation.Y)) && std::isfinite(double(T.Angle));
		}

		void ApplyRenderTransform(const UWidget* Widget, const FGeometry& G)
		{
			const FWidgetTransform& T = Widget->RenderTransform;
			if (T.IsIdentity())
			{
				return;
			}
			const FVector2D Centre = G.GetAbsolutePosition() + G.GetAbsoluteSize() * Widget->RenderTransformPivot;
			cairo_translate(Cr, Centre.X + T.Translation.X * G.Scale, Centre.Y + T.Translation.Y * G.Scale);
			cairo_rotate(Cr, double(T.Angle) * std::numbers::pi / 180.0);
			cairo_matrix_t Shear;
			cairo_matrix_init(&Shear, 1.0, T.Shear.Y, T.Shear.X, 1.0, 0.0, 0.0);
			cairo_transform(Cr, &Shear);
			cairo_scale(Cr, T.Scale.X, T.Scale.Y);
			cairo_translate(Cr, -Centre.X, -Centre.Y);
		}

		// The children as the widget walks them (a switcher's active page only); a canvas by its
		// slots' z-order, the later child on top at equal order.
		static TArray<const UWidget*> ChildrenInPaintOrder(const UWidget* Widget)
		{
			TArray<const UWidget*> Children;
			for (int32 Index = 0; Index < Widget->GetNumTreeChildren(); ++Index)
			{
				if (const UWidget* Child = Widget->GetTreeChild(Index))
				{
					Children.Add(Child);
				}
			}
			if (Widget->IsA<UCanvasPanel>())
			{
				auto Order = [](const UWidget* Child)
				{
					const UCanvasPanelSlot* Slot = Cast<UCanvasPanelSlot>(Child->Slot.Get());
					return Slot ? Slot->GetZOrder() : 0;
				};
				std::stable_sort(Children.begin(), Children.end(), [&](const UWidget* A, const UWidget* B) { return Order(A) < Order(B); });
			}
			return Children;
		}

		void PaintSelf(const UWidget* Widget, const FGeometry& G, float Opacity)
		{
			if (const UTextBlock* Text = Cast<UTextBlock>(Widget))
			{
				FTextMeasureRun Run;
				Run.Text = Text->GetText().ToString();
				Run.Size = Text->GetFont().Size;
				Run.Typeface = Text->GetFont().TypefaceFontName;
				PaintText(TArray<FTextMeasureRun>({Run}), nullptr, G, Text->ColorAndOpacity, Opacity, 0.0, Text->GetWrapWidth(), true);
			}
			else if (const URichTextBlock* Rich = Cast<URichTextBlock>(Widget))
			{
				// The shown runs, each in its own size and colour (decorators build once per text).
				PaintRichText(*const_cast<URichTextBlock*>(Rich), G, Opacity);
			}
			else if (const UImage* Image = Cast<UImage>(Widget))
			{
				PaintBrush(Image->Brush, Image->ColorAndOpacity, G, Opacity);
				const bool bPlaceholder = CurrentEntry() && CurrentEntry()->bPlaceholder;
				MarkOpaque(bPlaceholder ? 0.f : Times(Image->Brush.TintColor, Image->ColorAndOpacity).A * Opacity);
			}
			else if (const UButton* Button = Cast<UButton>(Widget))
			{
				PaintButton(*Button, G, Opacity);
			}
			else if (const UCheckBox* Check = Cast<UCheckBox>(Widget))
			{
				PaintCheckBox(*Check, G, Opacity);
			}
			else if (const UBorder* Border = Cast<UBorder>(Widget))
			{
				Fill(G, Border->BrushColor, Opacity);
				MarkOpaque(Border->BrushColor.A * Opacity);
				MarkDim(Border->BrushColor, Opacity);
			}
			else if (const UProgressBar* Bar = Cast<UProgressBar>(Widget))
			{
				PaintProgressBar(*Bar, G, Opacity);
			}
			else if (const USlider* Slider = Cast<USlider>(Widget))
			{
				PaintSlider(*Slider, G, Opacity);
			}
			else if (const UFlipbook* Flipbook = Cast<UFlipbook>(Widget))
			{
				PaintFlipbook(*Flipbook, G, Opacity);
			}
			else if (const UNiagaraSystemWidget* Effect = Cast<UNiagaraSystemWidget>(Widget))
			{
				// A playing effect as a soft glow over its area.
				if (Effect->IsActive())
				{
					const FVector2D At = G.GetAbsolutePosition();
					const FVector2D Size = G.GetAbsoluteSize();
					cairo_arc(Cr, At.X + Size.X / 2, At.Y + Size.Y / 2, std::min(Size.X, Size.Y) / 2, 0, 2 * std::numbers::pi);
					SetColor(Cr, FLinearColor(1.f, 0.85f, 0.4f, 0.45f), Opacity);
					cairo_fill(Cr);
				}
			}
			else if (const UTextInputWidget* Edit = Cast<UTextInputWidget>(Widget))
			{
				// A bare editable text has no box of its own.
				if (!Edit->IsA<UEditableText>())
				{
					Fill(G, FLinearColor(0.02f, 0.02f, 0.03f, 0.85f), Opacity);
					MarkFill(0.85f * Opacity);
					Outline(G, FLinearColor(0.5f, 0.5f, 0.55f, 1.f), Opacity);
				}
				const bool bHint = Edit->GetText().IsEmpty();
				FTextMeasureRun Run;
				Run.Text = (bHint ? Edit->HintText : Edit->GetText()).ToString();
				Run.Size = 20;
				// One line sits in the middle of its box's height; several start at its top.
				FGeometry TextG = G;
				if (!Edit->IsMultiLine())
				{
					const double Height = ITextMeasure::Get().Measure(TArray<FTextMeasureRun>({Run}), 0.0).Size.Y;
					TextG.AbsolutePosition.Y += std::max(0.0, (G.LocalSize.Y - Height) / 2.0 - 6.0) * G.Scale;
					TextG.LocalSize.Y = std::max(0.0, G.LocalSize.Y - (TextG.AbsolutePosition.Y - G.AbsolutePosition.Y) / std::max(G.Scale, 0.001f));
				}
				PaintText(TArray<FTextMeasureRun>({Run}), nullptr, TextG, bHint ? FLinearColor(0.4f, 0.4f, 0.4f, 1.f) : FLinearColor::White,
					Opacity, 6.0, 0.0, true);
			}
		}

		// A text laid out as the layout pass measured it (FontText), drawn from its box's top left
		// (inset on every side); logged for the screen check when bRecord. Without Colors the runs
		// take Color.
		void PaintText(const TArray<FTextMeasureRun>& Runs, const TArray<FLinearColor>* Colors, const FGeometry& G, const FLinearColor& Color,
			float Opacity, double Inset, double WrapWidth, bool bRecord)
		{
			bool bAny = false;
			for (const FTextMeasureRun& Run : Runs)
			{
				bAny |= !Run.Text.IsEmpty() && Run.Size > 0;
			}
			if (!bAny)
			{
				return;
			}
			const double Scale = G.Scale;
			PangoLayout* Layout = pango_cairo_create_layout(Cr);
			AwPaint::LayOutText(Layout, Runs, WrapWidth > 0.0 ? std::max(WrapWidth - 2 * Inset, 1.0) : 0.0, Scale, Colors, Opacity);
			const int32 Missing = pango_layout_get_unknown_glyphs_count(Layout);
			Result.MissingGlyphs += Missing;
			++Result.Texts;
			const double X = G.GetAbsolutePosition().X + Inset;
			const double Y = G.GetAbsolutePosition().Y + Inset;
			if (bRecord && Log && Current >= 0)
			{
				PangoRectangle Ink;
				PangoRectangle Logical;
				pango_layout_get_pixel_extents(Layout, &Ink, &Logical);
				auto OnPicture = [&](const PangoRectangle& R) {
					FGeometry Part;
					Part.AbsolutePosition = FVector2D(X + R.x, Y + R.y);
					Part.LocalSize = FVector2D(R.width, R.height);
					Part.Scale = 1.f;
					return DeviceBox(Part);
				};
				FPaintLog::FTextEntry& Entry = Log->Texts.AddDefaulted_GetRef();
				Entry.Entry = Current;
				Entry.Logical = OnPicture(Logical);
				Entry.Ink = OnPicture(Ink);
				Entry.Lines = pango_layout_get_line_count(Layout);
				Entry.MissingGlyphs = Missing;
				Entry.Opacity = Opacity;
				Entry.Color = Color;
				int32 Most = -1;
				for (int32 Index = 0; Index < Runs.Num(); ++Index)
				{
					Entry.Text += Runs[Index].Text;
					if (Colors && Index < Colors->Num() && (Most < 0 || Runs[Index].Text.Len() > Runs[Most].Text.Len()))
					{
						Most = Index;
					}
				}
				if (Most >= 0)
				{
					Entry.Color = (*Colors)[Most];
				}
			}
			if (bTexts)
			{
				if (Colors)
				{
					cairo_set_source_rgba(Cr, 1.0, 1.0, 1.0, 1.0);
				}
				else
				{
					SetColor(Cr, Color, Opacity);
				}
				cairo_move_to(Cr, X, Y);
				pango_cairo_show_layout(Cr, Layout);
			}
			g_object_unref(Layout);
		}

		// The runs' text draws as one layout, each stretch with its size, colour and typeface
		// ("Bold", "Italic"); a run of size 0 shows nothing.
		void PaintRichText(URichTextBlock& Rich, const FGeometry& G, float Opacity)
		{
			TArray<FLinearColor> Colors;
			const TArray<FTextMeasureRun> Runs = Rich.GetMeasureRuns(&Colors);
			PaintText(Runs, &Colors, G, FLinearColor::White, Opacity, 0.0, Rich.GetWrapWidth(), true);
		}

		void PaintBrush(const FSlateBrush& Brush, const FLinearColor& Color, const FGeometry& G, float Opacity)
		{
			const FLinearColor Tint = Times(Brush.TintColor, Color);
			const UObject* Resource = Brush.GetResourceObject();
			if (!Resource && !Brush.ResourcePath.IsEmpty())
			{
				// A brush given by path (a layout's): its asset when the content has it.
				FString File;
				Resource = FAssetPaths::ResolveFile(Brush.ResourcePath, ".json", File) ? StaticLoadObject(UObject::StaticClass(), Brush.ResourcePath) : nullptr;
			}
			FPaintLog::FWidgetEntry* Drawn = CurrentEntry();
			if (const UPaperSprite* Sprite = Cast<UPaperSprite>(Resource))
			{
				PaintSprite(*Sprite, Tint, G, Opacity);
				if (Drawn)
				{
					Drawn->bPicture = true;
					Drawn->Label = Sprite->GetShownLabel();
				}
				return;
			}
			if (Resource)
			{
				Fill(G, Times(ColorOfName(Resource->GetName()), Tint), Opacity);
				if (Drawn)
				{
					Drawn->bPicture = true;
					Drawn->bFlat = Resource->IsA<UTexture>();
					Drawn->Missing = Brush.ResourcePath.IsEmpty() ? Resource->GetPathName() : Brush.ResourcePath;
				}
				return;
			}
			if (Brush.ResourcePath.IsEmpty())
			{
				// No picture: the brush's tint alone. Untinted, that is a white square where a picture
				// was meant to be (its texture never set, or lost); a thin white line (a tab's
				// underline, a rule) is drawn so on purpose.
				Fill(G, Tint, Opacity);
				MarkDim(Tint, Opacity);
				FPaintLog::FWidgetEntry* Entry = CurrentEntry();
				if (Entry && std::min({Tint.R, Tint.G, Tint.B}) >= 0.9f && Tint.A * Opacity >= 0.5f && G.GetAbsoluteSize().X >= 8.0
					&& G.GetAbsoluteSize().Y >= 8.0)
				{
					Entry->bBlank = true;
				}
				return;
			}
			// A picture that is not there: a crossed box with its name.
			++Result.Placeholders;
			if (FPaintLog::FWidgetEntry* Entry = CurrentEntry())
			{
				Entry->bPlaceholder = true;
				Entry->Missing = Brush.ResourcePath;
			}
			const FLinearColor Mark(1.f, 0.f, 1.f, 1.f);
			Fill(G, FLinearColor(0.2f, 0.f, 0.2f, 0.6f), Opacity);
			MarkFill(0.6f * Opacity);
			Outline(G, Mark, Opacity, 2.0);
			const FVector2D At = G.GetAbsolutePosition();
			const FVector2D Size = G.GetAbsoluteSize();
			cairo_move_to(Cr, At.X, At.Y);
			cairo_line_to(Cr, At.X + Size.X, At.Y + Size.Y);
			cairo_move_to(Cr, At.X + Size.X, At.Y);
			cairo_line_to(Cr, At.X, At.Y + Size.Y);
			cairo_stroke(Cr);
			FTextMeasureRun Name;
			Name.Text = ShortName(Brush.ResourcePath);
			Name.Size = 12;
			const bool bTextsBefore = bTexts;
			bTexts = true;
			PaintText(TArray<FTextMeasureRun>({Name}), nullptr, G, FLinearColor::White, Opacity, 2.0, G.LocalSize.X, false);
			bTexts = bTextsBefore;
		}

		// A sprite as its headless look: a rounded tile of its colour (its name's colour without one)
		// with its label centred on it, both tinted; its roundness sets the corners (a disc at 0.5).
		void PaintSprite(const UPaperSprite& Sprite, const FLinearColor& Tint, const FGeometry& G, float Opacity)
		{
			const FVector2D At = G.GetAbsolutePosition();
			const FVector2D Size = G.GetAbsoluteSize();
			if (Size.X <= 0.0 || Size.Y <= 0.0)
			{
				return;
			}
			const FLinearColor Own = Sprite.FillColor.A > 0.f ? Sprite.FillColor : ColorOfName(Sprite.GetName());
			const double Radius = std::min(Size.X, Size.Y) * (std::isfinite(Sprite.Roundness) ? std::clamp(double(Sprite.Roundness), 0.0, 0.5) : 0.18);
			cairo_new_sub_path(Cr);
			cairo_arc(Cr, At.X + Size.X - Radius, At.Y + Radius, Radius, -std::numbers::pi / 2, 0);
			cairo_arc(Cr, At.X + Size.X - Radius, At.Y + Size.Y - Radius, Radius, 0, std::numbers::pi / 2);
			cairo_arc(Cr, At.X + Radius, At.Y + Size.Y - Radius, Radius, std::numbers::pi / 2, std::numbers::pi);
			cairo_arc(Cr, At.X + Radius, At.Y + Radius, Radius, std::numbers::pi, 3 * std::numbers::pi / 2);
			cairo_close_path(Cr);
			SetColor(Cr, Times(Own, Tint), Opacity);
			cairo_fill_preserve(Cr);
			SetColor(Cr, Times(FLinearColor(1.f, 1.f, 1.f, 0.55f), Tint), Opacity);
			cairo_set_line_width(Cr, std::max(1.0, std::min(Size.X, Size.Y) * 0.04));
			cairo_stroke(Cr);
			const FString Label = Sprite.GetShownLabel();
			if (Label.IsEmpty())
			{
				return;
			}
			PangoLayout* Layout = pango_cairo_create_layout(Cr);
			PangoFontDescription* Font = pango_font_description_from_string(FontFamilies);
			pango_font_description_set_weight(Font, PANGO_WEIGHT_BOLD);
			const double FontSize = std::min(Size.Y * 0.36, Size.X * 0.9 / std::max(1, Label.Len()) * 1.6);
			pango_font_description_set_absolute_size(Font, std::max(FontSize, 4.0) * PANGO_SCALE);
			pango_layout_set_font_description(Layout, Font);
			pango_layout_set_text(Layout, *Label, -1);
			int TextWidth = 0;
			int TextHeight = 0;
			pango_layout_get_pixel_size(Layout, &TextWidth, &TextHeight);
			Result.MissingGlyphs += pango_layout_get_unknown_glyphs_count(Layout);
			++Result.Texts;
			SetColor(Cr, Times(FLinearColor::White, Tint), Opacity);
			cairo_move_to(Cr, At.X + (Size.X - TextWidth) / 2, At.Y + (Size.Y - TextHeight) / 2);
			pango_cairo_show_layout(Cr, Layout);
			pango_font_description_free(Font);
			g_object_unref(Layout);
		}

		// The frame shown now, at its own size from the widget's origin, tinted; greyed when the
		// widget or a parent is disabled.
		void PaintFlipbook(const UFlipbook& Flipbook, const FGeometry& G, float Opacity)
		{
			const SFlipbook* Slate = Flipbook.GetSlateFlipbook();
			const UPaperSprite* Sprite = Slate ? Slate->GetCurrentSprite() : nullptr;
			if (!Sprite)
			{
				return;
			}
			FGeometry Frame = G;
			Frame.LocalSize = SFlipbook::SpriteSize(Sprite);
			FLinearColor Color = Times(ColorOfName(Sprite->GetName()), Slate->GetColorAndOpacity());
			bool bEnabled = true;
			for (const UWidget* At = &Flipbook; At; At = At->GetLogicalParent())
			{
				bEnabled &= At->GetIsEnabled();
			}
			if (!bEnabled)
			{
				const float Grey = (Color.R + Color.G + Color.B) / 3.f;
				Color = FLinearColor(Grey, Grey, Grey, Color.A * 0.6f);
			}
			Fill(Frame, Color, Opacity);
			MarkFill(Color.A * Opacity);
		}

		// A button's face as the engine draws it: its style's brush for the state (the default
		// style's grey box: light, lighter when hovered, darker when pressed) tinted by its
		// background colour; disabled, the disabled effect greys and fades it. A button with a
		// clear background only takes presses over what lies under it (a kit button's own
		// picture): it draws nothing but its frame while it is held, and a veil when disabled.
		void PaintButton(const UButton& Button, const FGeometry& G, float Opacity)
		{
			const bool bEnabled = Button.CanTakeInput() || Button.GetIsEnabled();
			if (Button.BackgroundColor.A <= 0.f)
			{
				if (!bEnabled)
				{
					Fill(G, FLinearColor(0.f, 0.f, 0.f, 0.5f), Opacity);
				}
				else if (Button.IsPressed())
				{
					Outline(G, FLinearColor(1.f, 0.85f, 0.3f, 1.f), Opacity, 2.0);
				}
				return;
			}
			// The default style's boxes (linear grey).
			float Face = 0.7f;
			if (bEnabled && Button.IsPressed())
			{
				Face = 0.35f;
			}
			else if (bEnabled && Button.IsHovered())
			{
				Face = 0.9f;
			}
			FLinearColor Base = Times(Button.BackgroundColor, FLinearColor(Face, Face, Face, 1.f));
			if (!bEnabled)
			{
				const float Grey = 0.2126f * Base.R + 0.7152f * Base.G + 0.0722f * Base.B;
				Base = FLinearColor(Grey, Grey, Grey, Base.A * 0.45f);
			}
			Fill(G, Base, Opacity);
			MarkOpaque(Base.A * Opacity);
			Outline(G, Button.IsPressed() ? FLinearColor(1.f, 0.85f, 0.3f, 1.f) : FLinearColor(0.6f, 0.6f, 0.65f, 1.f), Opacity, 2.0);
		}

		void PaintCheckBox(const UCheckBox& Check, const FGeometry& G, float Opacity)
		{
			Fill(G, FLinearColor(0.05f, 0.05f, 0.06f, 0.8f), Opacity);
			MarkFill(0.8f * Opacity);
			Outline(G, FLinearColor(0.8f, 0.8f, 0.85f, 1.f), Opacity, 2.0);
			if (Check.GetCheckedState() == ECheckBoxState::Unchecked)
			{
				return;
			}
			const FVector2D At = G.GetAbsolutePosition();
			const FVector2D Size = G.GetAbsoluteSize();
			SetColor(Cr, FLinearColor(0.2f, 0.9f, 0.3f, 1.f), Opacity);
			cairo_set_line_width(Cr, std::max(2.0, Size.Y / 10));
			if (Check.GetCheckedState() == ECheckBoxState::Checked)
			{
				cairo_move_to(Cr, At.X + Size.X * 0.2, At.Y + Size.Y * 0.55);
				cairo_line_to(Cr, At.X + Size.X * 0.42, At.Y + Size.Y * 0.78);
				cairo_line_to(Cr, At.X + Size.X * 0.82, At.Y + Size.Y * 0.25);
			}
			else
			{
				cairo_move_to(Cr, At.X + Size.X * 0.2, At.Y + Size.Y * 0.5);
				cairo_line_to(Cr, At.X + Size.X * 0.8, At.Y + Size.Y * 0.5);
			}
			cairo_stroke(Cr);
		}

		void PaintProgressBar(const UProgressBar& Bar, const FGeometry& G, float Opacity)
		{
			const FLinearColor Back = Times(Bar.WidgetStyle.BackgroundImage.TintColor, FLinearColor(0.08f, 0.08f, 0.1f, 0.9f));
			Fill(G, Back, Opacity);
			MarkFill(Back.A * Opacity);
			FGeometry Filled = G;
			const double Percent = double(Bar.GetPercent());
			Filled.LocalSize.X *= std::isfinite(Percent) ? std::clamp(Percent, 0.0, 1.0) : 0.0;
			Fill(Filled, Times(Bar.FillColorAndOpacity, Times(Bar.WidgetStyle.FillImage.TintColor, FLinearColor(0.9f, 0.3f, 0.2f, 1.f))), Opacity);
			Outline(G, FLinearColor(0.6f, 0.6f, 0.65f, 1.f), Opacity);
		}

		// A thin track along the far edge with the thumb over it, above the content.
		void PaintScrollBar(const UScrollBox& Scroll, const FGeometry& G, float Opacity)
		{
			if (!Scroll.IsScrollBarShown())
			{
				return;
			}
			const bool bVertical = Scroll.Orientation == EOrientation::Orient_Vertical;
			const FVector2D At = G.GetAbsolutePosition();
			const FVector2D Size = G.GetAbsoluteSize();
			const double Thickness = std::clamp(double(Scroll.ScrollbarThickness) * G.Scale, 1.0, bVertical ? Size.X : Size.Y);
			const TPair<float, float> Thumb = Scroll.GetScrollBarThumb();
			const double Length = bVertical ? Size.Y : Size.X;
			SetColor(Cr, FLinearColor(0.f, 0.f, 0.f, 0.35f), Opacity);
			if (bVertical)
			{
				cairo_rectangle(Cr, At.X + Size.X - Thickness, At.Y, Thickness, Size.Y);
			}
			else
			{
				cairo_rectangle(Cr, At.X, At.Y + Size.Y - Thickness, Size.X, Thickness);
			}
			cairo_fill(Cr);
			SetColor(Cr, FLinearColor(0.75f, 0.75f, 0.8f, 0.9f), Opacity);
			if (bVertical)
			{
				cairo_rectangle(Cr, At.X + Size.X - Thickness, At.Y + Length * Thumb.Key, Thickness, Length * Thumb.Value);
			}
			else
			{
				cairo_rectangle(Cr, At.X + Length * Thumb.Key, At.Y + Size.Y - Thickness, Length * Thumb.Value, Thickness);
			}
			cairo_fill(Cr);
		}

		void PaintSlider(const USlider& Slider, const FGeometry& G, float Opacity)
		{
			const FVector2D At = G.GetAbsolutePosition();
			const FVector2D Size = G.GetAbsoluteSize();
			const double Range = double(Slider.MaxValue) - double(Slider.MinValue);
			const double Fraction = Range > 0.0 ? std::clamp((double(Slider.GetValue()) - Slider.MinValue) / Range, 0.0, 1.0) : 0.0;
			SetColor(Cr, FLinearColor(0.4f, 0.4f, 0.45f, 1.f), Opacity);
			cairo_rectangle(Cr, At.X, At.Y + Size.Y * 0.4, Size.X, Size.Y * 0.2);
			cairo_fill(Cr);
			SetColor(Cr, FLinearColor(0.9f, 0.9f, 0.95f, 1.f), Opacity);
			cairo_arc(Cr, At.X + Size.X * Fraction, At.Y + Size.Y * 0.5, std::max(3.0, Size.Y * 0.4), 0, 2 * std::numbers::pi);
			cairo_fill(Cr);
		}

		cairo_t* Cr;
		FWidgetPainter::FResult& Result;
		FPaintLog* Log = nullptr;
		// Texts are drawn (off: the picture under them, for the screen check).
		bool bTexts = true;
		int32 Current = -1;
		TArray<FPaintRect> Clips;
		TArray<const UWidget*> Clippers;
	};


	// Paints the trees into a new image; the result says what was drawn. Null when no image can be made.
	std::unique_ptr<AwPaint::FCairoImage> Paint(const TArray<const UWidget*>& Roots, int32 Width, int32 Height, FWidgetPainter::FResult& Result,
		FPaintLog* Log = nullptr, bool bTexts = true)
	{
		Result.Width = Width;
		Result.Height = Height;
		if (Width <= 0 || Height <= 0 || Width > 16384 || Height > 16384)
		{
			Result.Error = FString::Printf(TEXT("no image of %d x %d"), Width, Height);
			return nullptr;
		}
		auto Image = std::make_unique<AwPaint::FCairoImage>(Width, Height);
		if (!Image->IsValid())
		{
			Result.Error = TEXT("cannot make the image");
			return nullptr;
		}
		// The screen behind every widget.
		cairo_set_source_rgb(Image->Cr, 0.07, 0.08, 0.1);
		cairo_paint(Image->Cr);
		FPainter Painter(Image->Cr, Result, Log, bTexts, Width, Height);
		for (int32 Index = 0; Index < Roots.Num(); ++Index)
		{
			Painter.Paint(Roots[Index], 1.f, Index);
		}
		cairo_surface_flush(Image->Surface);
		return Image;
	}

	FWidgetPainter::FResult PaintToPng(const TArray<const UWidget*>& Roots, int32 Width, int32 Height, const FString& PngPath)
	{
		FWidgetPainter::FResult Result;
		if (PngPath.IsEmpty())
		{
			Result.Error = TEXT("no file named");
			return Result;
		}
		std::unique_ptr<AwPaint::FCairoImage> Image = Paint(Roots, Width, Height, Result);
		if (!Image)
		{
			return Result;
		}
		if (!AwPaint::WritePng(Image->Surface, *PngPath))
		{
			Result.Error = FString::Printf(TEXT("cannot write %s"), *PngPath);
			return Result;
		}
		Result.bWritten = true;
		return Result;
	}

	// Why the screen a snapshot names is not the one a player sees, or empty when it is: the path
	// (as ui.click takes it: a viewport entry, or a widget inside one) must be shown with an area,
	// and the point at its centre must not go to another widget of its tree or to an entry above it.
	FString ScreenNotOnTop(const FString& Screen)
	{
		FWidgetViewport& Viewport = FWidgetViewport::Get();
		const AwWidgetPath::FResolved Found = AwWidgetPath::Resolve(Screen);
		if (!Found.Widget)
		{
			return FString::Printf(TEXT("%s is not open (%s)"), *Screen, *Found.Error);
		}
		const UWidget* Widget = Found.Widget;
		if (!Widget->IsShownInViewport())
		{
			return FString::Printf(TEXT("%s is not shown (%s, or under a hidden parent or another page)"), *AwWidgetPath::PathOf(Widget),
				*EnumToString(Widget->GetVisibility()));
		}
		const FGeometry& Geometry = Widget->GetCachedGeometry();
		const FVector2D Size = Geometry.GetAbsoluteSize();
		if (Size.X <= 0.0 || Size.Y <= 0.0)
		{
			return FString::Printf(TEXT("%s has no area"), *AwWidgetPath::PathOf(Widget));
		}
		const FVector2D Centre = Geometry.GetAbsolutePosition() + Size * 0.5;
		const TArray<UWidget*> Hit = Viewport.HitTest(Centre);
		if (Hit.IsEmpty() || Hit.Contains(Widget))
		{
			return FString();
		}
		// A tree below the screen's own that takes the point lies under it; nothing covers it.
		const UWidget* ScreenRoot = Widget->GetRootWidgetOfTree();
		const UWidget* HitRoot = Hit[0];
		int32 ScreenAt = INDEX_NONE;
		int32 HitAt = INDEX_NONE;
		const TArray<FWidgetViewport::FEntry> Entries = Viewport.GetEntries();
		for (int32 Index = 0; Index < Entries.Num(); ++Index)
		{
			ScreenAt = Entries[Index].Widget.Get() == ScreenRoot ? Index : ScreenAt;
			HitAt = Entries[Index].Widget.Get() == HitRoot ? Index : HitAt;
		}
		if (HitAt != INDEX_NONE && ScreenAt != INDEX_NONE && HitAt < ScreenAt)
		{
			return FString();
		}
		return FString::Printf(TEXT("%s is covered at %g,%g by %s"), *AwWidgetPath::PathOf(Widget), Centre.X, Centre.Y,
			*AwWidgetPath::PathOf(Hit.Last()));
	}

	// ui.snapshot <file.png> [screen]: with a screen, the picture is still written, and a screen
	// that is not open or lies under another is an error line (a scripted run fails on it).
	void SnapshotCommand(const TArray<FString>& Args)
	{
		if (Args.Num() != 1 && Args.Num() != 2)
		{
			UE_LOG(LogConsoleResponse, Error, "usage: ui.snapshot <file.png> [the screen it shows: WL_X or a widget path]");
			return;
		}
		const FWidgetPainter::FResult Result = FWidgetPainter::PaintViewport(Args[0]);
		if (!Result.bWritten)
		{
			UE_LOG(LogConsoleResponse, Error, "ui.snapshot: %s", *Result.Error);
			return;
		}
		// A picture whose asset failed to load draws as a plain tile, not as a marked box: the loads
		// that failed since the last picture count as missing pictures too (each is in the log).
		static int32 FailedLoadsSeen = 0;
		const int32 FailedLoads = AwObjectAssets::GetFailedLoadCount() - FailedLoadsSeen;
		FailedLoadsSeen = AwObjectAssets::GetFailedLoadCount();
		// The tree that takes the viewport's centre: the screen a player sees on top.
		FWidgetViewport& Viewport = FWidgetViewport::Get();
		const TArray<UWidget*> AtCentre = Viewport.HitTest(Viewport.GetViewportGeometry().GetAbsoluteSize() * 0.5);
		UE_LOG(LogConsoleResponse, Display,
			"ui.snapshot: %s (%d x %d): %d widgets, %d texts, %d missing pictures (%d drawn marked, %d loads failed since the last picture), "
			"%d missing glyphs; at the centre %s",
			*Args[0], Result.Width, Result.Height, Result.Widgets, Result.Texts, Result.Placeholders + FailedLoads, Result.Placeholders, FailedLoads,
			Result.MissingGlyphs, AtCentre.IsEmpty() ? TEXT("nothing") : *AwWidgetPath::PathOf(AtCentre[0]));
		// The picture judged as a player sees it: its findings under it, then its count.
		for (const FString& Line : FWidgetCheck::Run().Lines())
		{
			UE_LOG(LogConsoleResponse, Display, "%s", *Line);
		}
		if (Args.Num() == 2)
		{
			const FString Why = ScreenNotOnTop(Args[1]);
			if (Why.IsEmpty())
			{
				UE_LOG(LogConsoleResponse, Display, "ui.snapshot: %s shows %s on top", *Args[0], *Args[1]);
			}
			else
			{
				UE_LOG(LogConsoleResponse, Error, "ui.snapshot: %s does not show %s: %s", *Args[0], *Args[1], *Why);
			}
		}
	}
}

FWidgetPainter::FResult FWidgetPainter::PaintViewport(const FString& PngPath)
{
	FWidgetViewport& Viewport = FWidgetViewport::Get();
	Viewport.RunLayoutPass();
	TArray<const UWidget*> Roots;
	for (const FWidgetViewport::FEntry& Entry : Viewport.GetEntries())
	{
		Roots.Add(Entry.Widget.Get());
	}
	const FVector2D Size = Viewport.GetViewportGeometry().GetAbsoluteSize();
	return PaintToPng(Roots, int32(std::lround(Size.X)), int32(std::lround(Size.Y)), PngPath);
}

FWidgetPainter::FResult FWidgetPainter::PaintTree(const UWidget* Root, int32 Width, int32 Height, const FString& PngPath)
{
	return PaintToPng(TArray<const UWidget*>({Root}), Width, Height, PngPath);
}

namespace
{
	void CopyPixels(const AwPaint::FCairoImage& Image, int32 Width, int32 Height, TArray<uint32>& OutPixels)
	{
		const unsigned char* Data = cairo_image_surface_get_data(Image.Surface);
		const int32 Stride = cairo_image_surface_get_stride(Image.Surface);
		OutPixels.Reset();
		OutPixels.Reserve(Width * Height);
		for (int32 Y = 0; Y < Height; ++Y)
		{
			const uint32* Row = reinterpret_cast<const uint32*>(Data + size_t(Y) * size_t(Stride));
			for (int32 X = 0; X < Width; ++X)
			{
				OutPixels.Add(Row[X]);
			}
		}
	}
}

FWidgetPainter::FResult FWidgetPainter::PaintForCheck(const TArray<const UWidget*>& Roots, int32 Width, int32 Height, FPaintLog& OutLog,
	TArray<uint32>& OutPixels, TArray<uint32>& OutUnderTexts)
{
	FResult Result;
	OutLog = FPaintLog();
	std::unique_ptr<AwPaint::FCairoImage> Image = Paint(Roots, Width, Height, Result, &OutLog, true);
	if (!Image)
	{
		return Result;
	}
	CopyPixels(*Image, Width, Height, OutPixels);
	FResult Under;
	Image = Paint(Roots, Width, Height, Under, nullptr, false);
	if (!Image)
	{
		Result.Error = Under.Error;
		return Result;
	}
	CopyPixels(*Image, Width, Height, OutUnderTexts);
	Result.bWritten = true;
	return Result;
}

FWidgetPainter::FResult FWidgetPainter::PaintTreePixels(const UWidget* Root, int32 Width, int32 Height, TArray<uint32>& OutPixels)
{
	FResult Result;
	OutPixels.Reset();
	std::unique_ptr<AwPaint::FCairoImage> Image = Paint(TArray<const UWidget*>({Root}), Width, Height, Result);
	if (!Image)
	{
		return Result;
	}
	CopyPixels(*Image, Width, Height, OutPixels);
	Result.bWritten = true;
	return Result;
}

void FWidgetPainter::RegisterConsoleCommands()
{
	static const bool bRegistered = []() {
		// The layout pass measures texts in the fonts that paint them.
		ITextMeasure::Install(&AwPaint::FFontTextMeasure::Shared());
		FWidgetCheck::RegisterConsoleCommands();
		return AwConsole::RegisterAtStartup(TEXT("ui.snapshot"), TEXT("ui.snapshot <file.png> [screen]: paints the viewport's widgets into a PNG and screen-checks the picture (ui.check's "
				 "findings, then \"ui.check: N findings\"); a screen named (WL_X or a widget path) must be open and on top"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&SnapshotCommand));
	}();
	(void)bRegistered;
}
