/*
 * Lets the console act as the player's finger: it presses, holds, drags, scrolls and types into
 * live widgets found by path or by point. Register binds the commands of GetCommands to Run, which
 * picks the handler by name. A handler parses its arguments, runs a layout pass so that cached
 * positions are current, finds its target and acts on it, then reports through Print or PrintError
 * and returns whether the action took. ui.hold alone leaves work behind, a timer that releases the
 * button in a later frame.
 */
#include "Ashenwarden/Dev/UI/UIDrive.h"

#include <cmath>
#include <filesystem>

#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Battle/WS_WorldMapBase.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/World.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/EditableTextBox.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/ScrollBox.h"
#include "Engine/UMG/WidgetLayout.h"
#include "Engine/UMG/WidgetPath.h"
#include "Engine/UMG/WidgetViewport.h"

namespace AwUIDrive
{
	namespace
	{
		// Widgets opened by class name, without a layer of their own, go above the screens.
		constexpr int32 OpenZOrder = 100;
		// ui.hold waits at most a simulated hour.
		constexpr double MaxHoldSeconds = 3600.0;

		// Describes a widget as "path (class at x,y WxH)" for the output lines. The numbers are
		// those of the last layout pass, and the widget must not be null.
		FString Where(const UWidget* Widget)
		{
			const FGeometry& G = Widget->GetCachedGeometry();
			const FVector2D At = G.GetAbsolutePosition();
			const FVector2D Size = G.GetAbsoluteSize();
			return FString::Printf(TEXT("%s (%s at %g,%g %gx%g)"), *AwWidgetPath::PathOf(Widget), *Widget->GetClass()->GetName(), At.X, At.Y, Size.X,
				Size.Y);
		}

		// The point a finger aims at: a widget at 100,200 of size 50x20 gives 125,210. It is only
		// as current as the last layout pass, so callers run one first.
		FVector2D CentreOf(const UWidget* Widget)
		{
			const FGeometry& G = Widget->GetCachedGeometry();
			return G.GetAbsolutePosition() + G.GetAbsoluteSize() * 0.5;
		}

		// Accepts a text only when all of it is one finite number: "1e3" gives 1000, while "12px",
		// an empty text, "inf" and "nan" are refused. Out is written even when the result is
		// false.
		bool ParseNumber(const FString& Text, double& Out)
		{
			const char* Begin = *Text;
			char* End = nullptr;
			Out = std::strtod(Begin, &End);
			return End != Begin && End && *End == '\0' && std::isfinite(Out);
		}

		// Resolves the path to a widget that a finger can reach at its centre: laid out, taking
		// input, not covered. Null with the reason printed.
		UWidget* Reachable(const FString& Command, const FString& Path, const FPrint& PrintError)
		{
			FWidgetViewport& Viewport = FWidgetViewport::Get();
			// Must come before the checks: the size, the centre and the hit test all read
			// positions that this pass brings up to date.
			Viewport.RunLayoutPass();
			const AwWidgetPath::FResolved Found = AwWidgetPath::Resolve(Path);
			if (!Found.Widget)
			{
				PrintError(FString::Printf(TEXT("%s: %s"), *Command, *Found.Error));
				return nullptr;
			}
			UWidget* Widget = Found.Widget;
			if (!Widget->CanTakeInput())
			{
				PrintError(FString::Printf(TEXT("%s: %s takes no input now (%s%s)"), *Command, *Where(Widget),
					Widget->GetIsEnabled() ? TEXT("") : TEXT("disabled, "), *EnumToString(Widget->GetVisibility())));
				return nullptr;
			}
			const FVector2D Size = Widget->GetCachedGeometry().GetAbsoluteSize();
			// Without an area there is no point inside the widget to aim at, so this is reported
			// as its own reason and not as being covered.
			if (Size.X <= 0.0 || Size.Y <= 0.0)
			{
				PrintError(FString::Printf(TEXT("%s: %s has no area to press"), *Command, *Where(Widget)));
				return nullptr;
			}
			const FVector2D Centre = CentreOf(Widget);
			const TArray<UWidget*> Hit = Viewport.HitTest(Centre);
			// The widget has to be somewhere on the hit path, not at its end, so a label lying
			// inside a button does not count as covering it. When the widget is missing, the
			// path's last entry is named as what is in the way.
			if (!Hit.Contains(Widget))
			{
				PrintError(FString::Printf(TEXT("%s: %s is covered at %g,%g by %s"), *Command, *Where(Widget), Centre.X, Centre.Y,
					Hit.IsEmpty() ? TEXT("nothing that takes the point") : *Where(Hit.Last())));
				return nullptr;
			}
			return Widget;
		}

		// With a handler the text is its path and what it did; without one it is the viewport's
		// words alone.
		FString Reacted(const FWidgetViewport::FPointerReply& Reply)
		{
			return Reply.Handler ? FString::Printf(TEXT("%s %s"), *AwWidgetPath::PathOf(Reply.Handler), *Reply.What) : Reply.What;
		}

		// Whether a release was not refused: the viewport's reply says "(no click)" or "(no toggle)"
		// when something came over the widget or it stopped taking input. A button the game let go
		// of while it was down (it acts on the press) has nothing left to release, which is no refusal.
		bool Landed(const FWidgetViewport::FPointerReply& Reply)
		{
			// The answer hangs on the wording of the reply, so the viewport's refusal texts have
			// to keep the "(no " they are found by.
			return !Reply.What.Contains(TEXT("(no "));
		}

		// Puts the finger down and leaves it there; ui.release or the timer of ui.hold lifts it.
		// Command is the name shown in the messages, since Hold presses through here too.
		bool Press(const FString& Path, const FPrint& Print, const FPrint& PrintError, const TCHAR* Command = TEXT("ui.press"))
		{
			UWidget* Widget = Reachable(Command, Path, PrintError);
			if (!Widget)
			{
				return false;
			}
			// Only a button has the pressed state that a later release looks for, so other widgets
			// are sent to ui.click.
			if (!Widget->IsA<UButton>())
			{
				PrintError(FString::Printf(TEXT("%s: %s is no button (ui.click takes check boxes and images)"), Command, *Where(Widget)));
				return false;
			}
			const FWidgetViewport::FPointerReply Reply = FWidgetViewport::Get().PressAt(CentreOf(Widget));
			// Both the handler and the word are checked: another widget may have taken the press,
			// or the button may have answered it in some other way than going down.
			if (Reply.Handler != Widget || Reply.What != TEXT("pressed"))
			{
				PrintError(FString::Printf(TEXT("%s: %s: the press did not take: %s"), Command, *Where(Widget), *Reacted(Reply)));
				return false;
			}
			Print(FString::Printf(TEXT("%s: %s: %s"), Command, *Where(Widget), *Reacted(Reply)));
			return true;
		}

		// Shared by ui.release and the timer of ui.hold, which pass their own name for the
		// messages.
		bool ReleaseButton(UButton* Button, const TCHAR* Command, const FPrint& Print, const FPrint& PrintError)
		{
			if (!Button->IsPressed())
			{
				PrintError(FString::Printf(TEXT("%s: %s is not pressed"), Command, *Where(Button)));
				return false;
			}
			FWidgetViewport& Viewport = FWidgetViewport::Get();
			// The button may have moved since it was pressed, so the point of release is worked
			// out afresh and not kept from the press.
			Viewport.RunLayoutPass();
			const FVector2D Centre = CentreOf(Button);
			FWidgetViewport::FPointerReply Reply = Viewport.ReleaseAt(Centre, Button);
			if (!Reply.Handler)
			{
				// Pressed by the game itself, not by a finger: released by widget.
				const bool bOver = Viewport.IsHitAt(Button, Centre);
				// Whether the button is covered is asked before Release, because a click handler
				// may change the screen and with it the answer.
				Button->Release(bOver);
				Reply.Handler = Button;
				Reply.What = bOver ? TEXT("released and clicked") : TEXT("released (covered: no click)");
			}
			if (!Landed(Reply))
			{
				PrintError(FString::Printf(TEXT("%s: %s: %s"), Command, *Where(Button), *Reacted(Reply)));
				return false;
			}
			Print(FString::Printf(TEXT("%s: %s: %s"), Command, *Where(Button), *Reacted(Reply)));
			return true;
		}

		// Does not go through Reachable: a button that was covered or disabled after its press
		// must still be found, and the reply of the release then tells whether it counted.
		bool Release(const FString& Path, const FPrint& Print, const FPrint& PrintError)
		{
			FWidgetViewport::Get().RunLayoutPass();
			const AwWidgetPath::FResolved Found = AwWidgetPath::Resolve(Path);
			UButton* Button = Cast<UButton>(Found.Widget);
			if (!Button)
			{
				PrintError(FString::Printf(TEXT("ui.release: %s"), Found.Widget ? *(Where(Found.Widget) + TEXT(" is no button")) : *Found.Error));
				return false;
			}
			return ReleaseButton(Button, TEXT("ui.release"), Print, PrintError);
		}

		bool Click(const FString& Path, const FPrint& Print, const FPrint& PrintError)
		{
			UWidget* Widget = Reachable(TEXT("ui.click"), Path, PrintError);
			if (!Widget)
			{
				return false;
			}
			// A click on a list entry itself (not on a button inside it) goes to its list: it selects the
			// item and raises the list's item click.
			if (UListView* List = Cast<UListView>(Widget->GetParent()); List && Widget->IsA<UUserWidget>())
			{
				// Handled ahead of the checks for buttons and images, because an entry is a user
				// widget and would be refused there. The list gets the click directly, with no
				// press or release through the viewport.
				if (!List->HandleEntryClicked(Cast<UUserWidget>(Widget)))
				{
					PrintError(FString::Printf(TEXT("ui.click: %s: the list shows no item in this entry"), *Where(Widget)));
					return false;
				}
				Print(FString::Printf(TEXT("ui.click: %s: the list took the click on its entry"), *Where(Widget)));
				return true;
			}
			// An image counts as clickable only with a mouse-down binding; without one there is
			// nothing for the press to run.
			const bool bImage = Widget->IsA<UImage>() && Cast<UImage>(Widget)->OnMouseButtonDownEvent.IsBound();
			if (!Widget->IsA<UButton>() && !Widget->IsA<UCheckBox>() && !bImage)
			{
				PrintError(FString::Printf(TEXT("ui.click: %s takes no click (a button, a check box or an image with a mouse-down binding)"),
					*Where(Widget)));
				return false;
			}
			FWidgetViewport& Viewport = FWidgetViewport::Get();
			const FVector2D Centre = CentreOf(Widget);
			const FWidgetViewport::FPointerReply Down = Viewport.PressAt(Centre);
			// An image on the hit path that takes input has run its mouse-down binding even when the
			// binding leaves the event unhandled (a close image that only starts its closing tween).
			if (bImage && !Down.Handler)
			{
				Print(FString::Printf(TEXT("ui.click: %s: its mouse-down binding ran (left unhandled)"), *Where(Widget)));
				return true;
			}
			// The press has to be taken by the named widget itself. A button inside it, for
			// example, may have handled the press in its place.
			if (Down.Handler != Widget)
			{
				PrintError(FString::Printf(TEXT("ui.click: %s: the press went elsewhere: %s"), *Where(Widget), *Reacted(Down)));
				return false;
			}
			// An image acts on the press alone, so no release is sent and the reply to the press
			// is the one reported.
			const FWidgetViewport::FPointerReply Up = bImage ? Down : Viewport.ReleaseAt(Centre, Widget);
			if (!bImage && !Landed(Up))
			{
				PrintError(FString::Printf(TEXT("ui.click: %s: %s"), *Where(Widget), *Reacted(Up)));
				return false;
			}
			Print(FString::Printf(TEXT("ui.click: %s: %s"), *Where(Widget), *Reacted(Up)));
			return true;
		}

		// Presses now and releases from a one-shot timer of the world, so the command returns
		// while the button is still down. The release comes only as simulated time goes on, in the
		// frames after it.
		bool Hold(const TArray<FString>& Args, UWorld* World, const FPrint& Print, const FPrint& PrintError)
		{
			double Seconds = 0.0;
			if (Args.Num() != 2 || !ParseNumber(Args[1], Seconds) || Seconds < 0.0 || Seconds > MaxHoldSeconds)
			{
				PrintError(TEXT("ui.hold takes a widget path and a number of simulated seconds from 0 to 3600"));
				return false;
			}
			// Checked before the press: without a world there is no timer, and the button would
			// stay down.
			if (!World)
			{
				PrintError(TEXT("ui.hold: no world to count the seconds in"));
				return false;
			}
			if (!Press(Args[0], Print, PrintError, TEXT("ui.hold")))
			{
				return false;
			}
			// Press tells only whether it took, so the path is resolved once more to get the
			// button. It is kept weakly, because the screen may be gone when the timer fires.
			UButton* Button = Cast<UButton>(AwWidgetPath::Resolve(Args[0]).Widget);
			TWeakObjectPtr<UButton> Weak = Button;
			FTimerHandle Handle;
			// The time is raised to at least 0.0001 seconds, because a timer set with a rate of 0
			// is cleared and not fired; "ui.hold path 0" therefore releases in a coming frame. The
			// handle is local and nobody cancels the timer, so the lambda copes with a button that
			// was let go or destroyed meanwhile.
			World->GetTimerManager().SetTimer(
				Handle,
				[Weak, Print, PrintError]() {
					// The release comes between commands: its line shows whatever the run's verbosity.
					const ELogVerbosity::Type Was = GLog->GetConsoleVerbosity();
					GLog->SetConsoleVerbosity(ELogVerbosity::Display);
					// There are three outcomes: still down, so released here; alive but no longer
					// down, which is reported as normal; or destroyed, which is an error.
					if (UButton* Held = Weak.Get(); Held && Held->IsPressed())
					{
						ReleaseButton(Held, TEXT("ui.hold"), Print, PrintError);
					}
					else if (Held)
					{
						// The game let go of it: a level-up button at its maximum turns disabled.
						Print(FString::Printf(TEXT("ui.hold: %s was released before its time (%s)"), *Where(Held),
							Held->CanTakeInput() ? TEXT("the game let go of it") : TEXT("it takes no input now")));
					}
					else
					{
						PrintError(TEXT("ui.hold: the held button is gone before its time"));
					}
					// Every branch ends here, so the run gets its own verbosity back whatever
					// became of the button.
					GLog->SetConsoleVerbosity(Was);
				},
				float(FMath::Max(Seconds, 1e-4)), false);
			Print(FString::Printf(TEXT("ui.hold: releases in %g simulated seconds"), Seconds));
			return true;
		}

		// Works on a point and not on a path, so whatever lies there gets the tap and no widget
		// has to be named.
		bool Tap(const TArray<FString>& Args, const FPrint& Print, const FPrint& PrintError)
		{
			double X = 0.0, Y = 0.0;
			if (Args.Num() != 2 || !ParseNumber(Args[0], X) || !ParseNumber(Args[1], Y))
			{
				PrintError(TEXT("ui.tap takes a point of the viewport: x y (pixels, as ui.snapshot paints them)"));
				return false;
			}
			FWidgetViewport& Viewport = FWidgetViewport::Get();
			Viewport.RunLayoutPass();
			const FVector2D Point(X, Y);
			// Taken before the press, since the press itself may open or close something at this
			// point and the line should name what was hit.
			const TArray<UWidget*> Hit = Viewport.HitTest(Point);
			const FWidgetViewport::FPointerReply Down = Viewport.PressAt(Point);
			// The release goes to the widget that took the press. After an image, or when nothing
			// took it, no release is sent and the first reply stands for both.
			const FWidgetViewport::FPointerReply Up = Down.Handler && !Down.Handler->IsA<UImage>() ? Viewport.ReleaseAt(Point, Down.Handler) : Down;
			const FString Line = FString::Printf(TEXT("ui.tap: %g,%g hits %s: %s"), X, Y, Hit.IsEmpty() ? TEXT("nothing") : *Where(Hit.Last()), *Reacted(Up));
			// A tap that nothing takes, or whose release the widget no longer takes, is refused.
			const bool bTaken = Down.Handler && Landed(Up);
			if (!bTaken)
			{
				PrintError(Line);
				return false;
			}
			Print(Line);
			return true;
		}

		// Sets the offset directly, without a finger, so a covered or disabled box scrolls as
		// well. The old and new offsets are both printed, since the widget may not end up at the
		// value asked for.
		bool Scroll(const TArray<FString>& Args, const FPrint& Print, const FPrint& PrintError)
		{
			double Offset = 0.0;
			if (Args.Num() != 2 || !ParseNumber(Args[1], Offset))
			{
				PrintError(TEXT("ui.scroll takes a widget path and an offset"));
				return false;
			}
			FWidgetViewport& Viewport = FWidgetViewport::Get();
			Viewport.RunLayoutPass();
			const AwWidgetPath::FResolved Found = AwWidgetPath::Resolve(Args[0]);
			// A list or tile view scrolls by lines (its entries are pooled: the dump shows which exist).
			if (UListView* List = Cast<UListView>(Found.Widget))
			{
				// The offset of a list counts lines, not pixels: 3 asks for the fourth line at the
				// top.
				const float Before = List->GetScrollOffset();
				List->SetScrollOffset(float(Offset));
				Viewport.RunLayoutPass();
				Print(FString::Printf(TEXT("ui.scroll: %s: offset %g -> %g lines of %d items"), *Where(List), double(Before),
					double(List->GetScrollOffset()), List->GetNumItems()));
				return true;
			}
			UScrollBox* Box = Cast<UScrollBox>(Found.Widget);
			if (!Box)
			{
				PrintError(FString::Printf(TEXT("ui.scroll: %s"), Found.Widget ? *(Where(Found.Widget) + TEXT(" is no scroll box or list")) : *Found.Error));
				return false;
			}
			const float Before = Box->GetScrollOffset();
			Box->SetScrollOffset(float(Offset));
			// Laid out again before the offset and the end are read back, so that the line shows
			// the settled state.
			Viewport.RunLayoutPass();
			Print(FString::Printf(TEXT("ui.scroll: %s: offset %g -> %g (end at %g)"), *Where(Box), double(Before), double(Box->GetScrollOffset()),
				double(Box->GetScrollOffsetOfEnd())));
			return true;
		}

		bool Type(const TArray<FString>& Args, const FPrint& Print, const FPrint& PrintError)
		{
			if (Args.Num() < 2)
			{
				PrintError(TEXT("ui.type takes a widget path and the text to type"));
				return false;
			}
			TArray<FString> Words = Args;
			// What is left after the path is the text, joined with single spaces: "ui.type Box
			// hello world" types "hello world".
			Words.RemoveAt(0);
			const FString Text = FString::Join(Words, TEXT(" "));
			UWidget* Widget = Reachable(TEXT("ui.type"), Args[0], PrintError);
			if (!Widget)
			{
				return false;
			}
			UTextInputWidget* Box = Cast<UTextInputWidget>(Widget);
			if (!Box)
			{
				PrintError(FString::Printf(TEXT("ui.type: %s is no editable text"), *Where(Widget)));
				return false;
			}
			// Typing comes before the commit, and a read-only box stops here, so that no commit is
			// raised for a text that was never entered.
			if (!Box->Type(Text))
			{
				PrintError(FString::Printf(TEXT("ui.type: %s takes no typing (read-only)"), *Where(Box)));
				return false;
			}
			Box->Commit(ETextCommit::OnEnter);
			// Prints the text the box now holds, not the argument, so a difference between the two
			// shows.
			Print(FString::Printf(TEXT("ui.type: %s: typed \"%s\" and committed it"), *Where(Box), *Box->GetText().ToString()));
			return true;
		}

		// A finger takes the slider's handle, drags it to the value and lets go.
		bool Slide(const TArray<FString>& Args, const FPrint& Print, const FPrint& PrintError)
		{
			if (Args.Num() != 2)
			{
				PrintError(TEXT("ui.slide takes a widget path and a value"));
				return false;
			}
			UWidget* Widget = Reachable(TEXT("ui.slide"), Args[0], PrintError);
			if (!Widget)
			{
				return false;
			}
			USlider* Slider = Cast<USlider>(Widget);
			if (!Slider)
			{
				PrintError(FString::Printf(TEXT("ui.slide: %s is no slider"), *Where(Widget)));
				return false;
			}
			const float Before = Slider->GetValue();
			// A slider that cannot be taken hold of is left alone: the drag and the release only
			// make sense after a capture.
			if (!Slider->BeginCapture())
			{
				PrintError(FString::Printf(TEXT("ui.slide: %s takes no input now"), *Where(Slider)));
				return false;
			}
			// Read with Atof and not ParseNumber, so text that is no number drags the handle to 0
			// and is not refused.
			Slider->Drag(FCString::Atof(*Args[1]));
			Slider->EndCapture();
			Print(FString::Printf(TEXT("ui.slide: %s: %.2f -> %.2f"), *Where(Slider), Before, Slider->GetValue()));
			return true;
		}

		// A finger put down on a list or tile view's centre, moved by Delta in even steps within the
		// frame and lifted: a fling at the speed of the steps, which the view runs on in the frames
		// that follow (ui.dump shows where it is).
		bool DragList(UListView* List, const FVector2D& Delta, int32 Steps, const FPrint& Print, const FPrint& PrintError)
		{
			if (!List->IsShownInViewport())
			{
				PrintError(FString::Printf(TEXT("ui.drag: %s is not shown"), *Where(List)));
				return false;
			}
			FWidgetViewport& Viewport = FWidgetViewport::Get();
			const float Before = List->GetScrollOffset();
			FVector2D At = CentreOf(List);
			const FWidgetViewport::FPointerReply Down = Viewport.PressAt(At);
			// The list itself must take the press. If something above it does, the moves would not
			// belong to the list, so the drag ends here.
			if (Down.Handler != List)
			{
				PrintError(FString::Printf(TEXT("ui.drag: %s is covered (%s)"), *Where(List), *Down.What));
				return false;
			}
			for (int32 Index = 0; Index < Steps; ++Index)
			{
				// Each step covers an equal share: 0,-200 in 4 steps moves the finger by 0,-50
				// each time. Steps is at least 1, which Drag has checked.
				At += Delta / double(Steps);
				Viewport.MoveTo(At);
			}
			// The list is named as the widget let go of, because the finger may have left its area
			// on the way.
			const FString What = Viewport.ReleaseAt(At, List).What;
			Viewport.RunLayoutPass();
			Print(FString::Printf(TEXT("ui.drag: %s: %g,%g in %d steps: %s, offset %g -> %g, flung at %g px/s"), *Where(List), Delta.X, Delta.Y, Steps,
				*What, double(Before), double(List->GetScrollOffset()), double(List->GetScrollVelocity())));
			return true;
		}

		// The left mouse button put down on a map (a draggable map, or a widget inside one), moved by
		// dx, dy in even steps (a layout pass after each, as frames would run) and lifted: the map's
		// press, move and release handlers in that order.
		bool Drag(const TArray<FString>& Args, const FPrint& Print, const FPrint& PrintError)
		{
			double DX = 0.0;
			double DY = 0.0;
			double StepsValue = 4.0;
			// The steps default to 4 and are cut to a whole number later, so 2.7 makes 2. The
			// lower bound of 1 also keeps the divisions by the step count from dividing by zero.
			if ((Args.Num() != 3 && Args.Num() != 4) || !ParseNumber(Args[1], DX) || !ParseNumber(Args[2], DY) ||
				(Args.Num() == 4 && (!ParseNumber(Args[3], StepsValue) || StepsValue < 1.0 || StepsValue > 100.0)))
			{
				PrintError(TEXT("ui.drag takes a widget path, the distance dx dy in pixels and optionally 1 to 100 steps"));
				return false;
			}
			FWidgetViewport& Viewport = FWidgetViewport::Get();
			Viewport.RunLayoutPass();
			const AwWidgetPath::FResolved Found = AwWidgetPath::Resolve(Args[0]);
			// Lists go first, so a list that lies inside a map is flung and does not drag the map
			// around it.
			if (UListView* List = Cast<UListView>(Found.Widget))
			{
				return DragList(List, FVector2D(DX, DY), int32(StepsValue), Print, PrintError);
			}
			UWS_WorldMapBase* Map = Cast<UWS_WorldMapBase>(Found.Widget);
			// The widget may be a part of the map, such as an image in it. Only the user widget
			// that directly owns it is tried, not the owners further out.
			if (!Map && Found.Widget)
			{
				Map = Cast<UWS_WorldMapBase>(Found.Widget->GetOwningUserWidget());
			}
			if (!Map)
			{
				PrintError(FString::Printf(TEXT("ui.drag: %s"), Found.Widget ? *(Where(Found.Widget) + TEXT(" is in no map")) : *Found.Error));
				return false;
			}
			if (!Map->IsShownInViewport())
			{
				PrintError(FString::Printf(TEXT("ui.drag: %s is not shown"), *Where(Map)));
				return false;
			}
			const FVector2D Before = Map->GetMapOffset();
			const int32 Steps = int32(StepsValue);
			// A copy, not a reference: the layout passes in the loop may update the map's
			// geometry, while the press, moves and release should all be measured against the same
			// one.
			const FGeometry Geometry = Map->GetCachedGeometry();
			FVector2D At = CentreOf(Map);
			const TSet<FKey> Held{EKeys::LeftMouseButton};
			// The map's handlers are called directly and not through the hit test, so a popup
			// lying over the map does not stop the drag.
			Map->OnMapMouseDownEvent(Geometry, FPointerEvent(0, At, FVector2D::ZeroVector, Held, false));
			// The distance is split evenly: 100,-40 in 4 steps gives moves of 25,-10, and the
			// press, four moves and the release end at the full distance.
			const FVector2D Step(DX / Steps, DY / Steps);
			for (int32 Index = 0; Index < Steps; ++Index)
			{
				At += Step;
				Map->OnMapMouseMoveEvent(Geometry, FPointerEvent(0, At, Step, Held, false));
				Viewport.RunLayoutPass();
			}
			Map->OnMapMouseUpEvent(Geometry, FPointerEvent(0, At, false));
			Viewport.RunLayoutPass();
			const FVector2D After = Map->GetMapOffset();
			Print(FString::Printf(TEXT("ui.drag: %s: %g,%g in %d steps: offset %g,%g -> %g,%g"), *Where(Map), DX, DY, Steps, Before.X, Before.Y, After.X,
				After.Y));
			return true;
		}

		// A layout file of the name under the content's UI folder, as a blueprint path.
		FString FindLayoutPath(const FString& Name)
		{
			namespace fs = std::filesystem;
			// With an error code the directory walk does not throw: a missing UI folder just
			// leaves nothing to look through, and the result is empty.
			std::error_code Ignored;
			const fs::path Root = fs::path(*FPaths::ProjectContentDir()) / "UI";
			for (fs::recursive_directory_iterator It(Root, Ignored), End; !Ignored && It != End; It.increment(Ignored))
			{
				const fs::path& File = It->path();
				// Upper and lower case are treated alike, and the first match wins; with two files
				// of one name in different folders, the order of the walk decides.
				if (File.extension() == ".json" && FString(File.stem().string()).Equals(Name, ESearchCase::IgnoreCase))
				{
					const FString Relative(fs::relative(File, fs::path(*FPaths::ProjectContentDir()), Ignored).replace_extension().generic_string());
					const FString Stem(File.stem().string());
					// UI/Store/WL_Shop.json, for example, becomes
					// "/Game/UI/Store/WL_Shop.WL_Shop_C". The stem comes from the file, so the
					// path has the file's own spelling whatever was typed.
					return FString::Printf(TEXT("/Game/%s.%s_C"), *Relative, *Stem);
				}
			}
			return FString();
		}

		// Turns the argument into a class and, where possible, an asset path; the path then
		// decides who makes the widget. With a path, a game screen goes through the UI manager;
		// anything else is created directly and put on the viewport.
		bool Open(const TArray<FString>& Args, UWorld* World, const FPrint& Print, const FPrint& PrintError)
		{
			int32 ZOrder = OpenZOrder;
			// The z-order counts only for a widget created directly below; a screen made by the
			// manager goes on its own layer.
			if (Args.Num() == 2 && Args[1].IsNumeric())
			{
				ZOrder = FCString::Atoi(*Args[1]);
			}
			else if (Args.Num() != 1)
			{
				PrintError(TEXT("ui.open takes a widget class name, a layout's name or a /Game/UI/... path, and for a widget that is no screen a z-order"));
				return false;
			}
			const FString& What = Args[0];
			FString Path;
			UClass* Class = nullptr;
			if (What.Contains(TEXT("/")))
			{
				// Takes a plain path and also the quoted form, where a type name stands before
				// '/Game/UI/...'.
				if (!What.StartsWith(TEXT("/Game/UI/"), ESearchCase::IgnoreCase) && !What.Contains(TEXT("'/Game/UI/")))
				{
					PrintError(FString::Printf(TEXT("ui.open: %s is no /Game/UI/... path"), *What));
					return false;
				}
				Path = What;
			}
			else
			{
				Class = UClass::FindClass(What);
				// A name typed without the "_C" of a blueprint class is tried with it as well.
				Class = Class ? Class : UClass::FindClass(What + TEXT("_C"));
				if (Class && !Class->GetAssetPath().IsEmpty())
				{
					Path = Class->GetAssetPath();
				}
				else
				{
					// A class of the game without a path of its own: its layout file, when it has one.
					Path = FindLayoutPath(What);
				}
			}
			if (!Path.IsEmpty())
			{
				// A layout that loads decides the class. If it does not load, a class found by
				// name is kept but the path is cleared, so the widget is created directly and not
				// asked of the manager.
				UClass* Loaded = FWidgetLayouts::LoadWidgetClass(Path);
				Class = Loaded ? Loaded : Class;
				Path = Loaded ? Path : FString();
			}
			if (!Class || !Class->IsChildOf(UUserWidget::StaticClass()))
			{
				PrintError(FString::Printf(TEXT("ui.open: %s names no widget class or layout"), *What));
				return false;
			}
			UUIManager* Manager = UUIManager::_Instance.Get();
			UUserWidget* Made = nullptr;
			// All three are needed: the manager makes widgets by path and hands back its own base
			// type. If it returns null, the direct way is not tried and the command fails.
			if (Class->IsChildOf(UBaseUIWidget::StaticClass()) && !Path.IsEmpty() && Manager)
			{
				// A screen or popup of the game: named, on its own layer and on the popup history.
				UBaseUIWidget* Before = Manager->Ctrl_PopupHistory ? Manager->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
				Made = Manager->MakeDefaultWidget(Path, Before, 0);
			}
			else if (World)
			{
				Made = CreateWidget<UUserWidget>(World, Class);
				if (Made)
				{
					Made->AddToViewport(ZOrder);
				}
			}
			if (!Made)
			{
				PrintError(FString::Printf(TEXT("ui.open: %s cannot be made here"), *What));
				return false;
			}
			FWidgetViewport& Viewport = FWidgetViewport::Get();
			// A new widget has no position yet; this pass gives it one for the line below.
			Viewport.RunLayoutPass();
			int32 Widgets = 0;
			// Returning true keeps the walk going, so the count covers the whole tree.
			AwUMG::ForEachWidget(Made, [&Widgets](UWidget*) { ++Widgets; return true; });
			Print(FString::Printf(TEXT("ui.open: %s (%s) at z=%d: %d widgets, %s"), *Made->GetName(), *Class->GetName(), Viewport.GetZOrder(Made),
				Widgets, *Where(Made)));
			return true;
		}

		// For the commands whose only argument is a path. It has to succeed before Args[0] is
		// read.
		bool NeedsPath(const TCHAR* Command, const TArray<FString>& Args, const FPrint& PrintError)
		{
			if (Args.Num() != 1)
			{
				PrintError(FString::Printf(TEXT("%s takes one widget path (see ui.dump), e.g. WL_MainUI/WS_MainMenuC/btn_Menu3"), Command));
				return false;
			}
			return true;
		}
	}

	// The list that Register works from. A name added here also needs a branch in Run, or the
	// command exists on the console and is answered as unknown.
	const TArray<FCommandInfo>& GetCommands()
	{
		static const TArray<FCommandInfo> Commands = {
			{TEXT("ui.press"), TEXT("ui.press <widget path>: presses a button at its centre through the hit test")},
			{TEXT("ui.release"), TEXT("ui.release <widget path>: releases a pressed button (a click when nothing covers it)")},
			{TEXT("ui.click"), TEXT("ui.click <widget path>: presses and releases a button, a check box or an image")},
			{TEXT("ui.hold"), TEXT("ui.hold <widget path> <seconds>: presses a button now and releases it after the simulated seconds")},
			{TEXT("ui.tap"), TEXT("ui.tap <x> <y>: a press and release at a point of the viewport, through the hit test")},
			{TEXT("ui.scroll"), TEXT("ui.scroll <widget path> <offset>: scrolls a scroll box to the offset, or a list or tile view to the line")},
			{TEXT("ui.type"), TEXT("ui.type <widget path> <text>: types into an editable text and commits it")},
			{TEXT("ui.slide"), TEXT("ui.slide <widget path> <value>: drags a slider's handle to the value and lets go")},
			{TEXT("ui.drag"), TEXT("ui.drag <widget path> <dx> <dy> [steps]: drags a map of the battle menu with the mouse (its press, moves and release), or flings a list or tile view with a finger")},
			{TEXT("ui.open"), TEXT("ui.open <class, layout name or /Game/UI/... path>: makes a screen or popup and shows it")},
		};
		return Commands;
	}

	// Commands that take just a path have their count checked here; the others check their own
	// arguments. The result is false for a refused action as well as for an unknown name.
	bool Run(const FString& Command, const TArray<FString>& Args, UWorld* World, const FPrint& Print, const FPrint& PrintError)
	{
		if (Command == TEXT("ui.press"))
		{
			return NeedsPath(TEXT("ui.press"), Args, PrintError) && Press(Args[0], Print, PrintError);
		}
		if (Command == TEXT("ui.release"))
		{
			return NeedsPath(TEXT("ui.release"), Args, PrintError) && Release(Args[0], Print, PrintError);
		}
		if (Command == TEXT("ui.click"))
		{
			return NeedsPath(TEXT("ui.click"), Args, PrintError) && Click(Args[0], Print, PrintError);
		}
		if (Command == TEXT("ui.hold"))
		{
			return Hold(Args, World, Print, PrintError);
		}
		if (Command == TEXT("ui.tap"))
		{
			return Tap(Args, Print, PrintError);
		}
		if (Command == TEXT("ui.scroll"))
		{
			return Scroll(Args, Print, PrintError);
		}
		if (Command == TEXT("ui.type"))
		{
			return Type(Args, Print, PrintError);
		}
		if (Command == TEXT("ui.slide"))
		{
			return Slide(Args, Print, PrintError);
		}
		if (Command == TEXT("ui.drag"))
		{
			return Drag(Args, Print, PrintError);
		}
		if (Command == TEXT("ui.open"))
		{
			return Open(Args, World, Print, PrintError);
		}
		PrintError(FString::Printf(TEXT("%s is no driving command"), *Command));
		return false;
	}

	void Register()
	{
		// Initialising a static runs the lambda once, so further calls of Register do not register
		// the commands again.
		static const bool bRegistered = []() {
			IConsoleManager& Console = IConsoleManager::Get();
			for (const FCommandInfo& Info : GetCommands())
			{
				// Copied into each lambda, which outlives this loop and has to know which command
				// it stands for when it is called.
				const FString Name(Info.Name);
				Console.RegisterConsoleCommand(Info.Name, Info.Help,
					FConsoleCommandWithWorldAndArgsDelegate::CreateLambda([Name](const TArray<FString>& Args, UWorld* World) {
						Run(
							Name, Args, World, [](const FString& Line) { UE_LOG(LogConsoleResponse, Display, "%s", *Line); },
							// A press the screens refuse (covered, hidden, disabled or missing widget) is an
							// error line, on which a scripted run fails; the game itself goes on.
							[](const FString& Line) { UE_LOG(LogConsoleResponse, Error, "%s", *Line); });
					}));
			}
			return true;
		}();
		(void)bRegistered;
	}
}
