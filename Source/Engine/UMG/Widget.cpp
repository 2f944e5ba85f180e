/*
 * Keeps the links of the widget tree and answers questions by walking them. A child holds both a
 * slot and a logical parent; the root of a user widget's tree has only the latter, so upward walks
 * follow logical parents. Adding or removing a child updates these links, marks layout from the
 * point of change up to the root, tells the viewport, then runs the shown or hidden callbacks if
 * the panel's tree is live. Visibility and enabled changes also make the viewport recheck its
 * captures.
 */
#include "Engine/UMG/Widget.h"

#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/World.h"
#include "Engine/UMG/UserWidget.h"
#include "Engine/UMG/WidgetViewport.h"

DEFINE_LOG_CATEGORY(LogUMG);

void UWidget::SetVisibility(ESlateVisibility InVisibility)
{
	// Setting the same value again costs no layout pass and leaves captures alone.
	if (Visibility == InVisibility)
	{
		return;
	}
	Visibility = InVisibility;
	InvalidateLayout();
	// Only the viewport's trees are ticked by what they show: a tree elsewhere (a widget component's,
	// one not added yet) changes the ticked list only when it joins one, which notes that itself.
	if (IsInViewportTree())
	{
		FWidgetViewport::Get().NoteTreeChanged();
	}
	FWidgetViewport::Get().ReleaseLostCaptures();
}

void UWidget::InvalidateLayout()
{
	// The walk does not stop at an ancestor that is already marked: marks are cleared widget by
	// widget, so a marked parent does not prove that those above it are marked too.
	for (UWidget* W = this; W; W = W->LogicalParent.Get())
	{
		W->bNeedsMeasure = true;
		W->bNeedsArrange = true;
	}
}

void UPanelSlot::InvalidateLayout()
{
	// Starting at the content reaches the panel as well, through the content's logical parent; an
	// empty slot can mark only the panel.
	if (UWidget* C = Content.Get())
	{
		C->InvalidateLayout();
	}
	else if (UPanelWidget* P = Parent.Get())
	{
		P->InvalidateLayout();
	}
}

void UWidget::SetIsEnabled(bool bInIsEnabled)
{
	if (bIsEnabled == bInIsEnabled)
	{
		return;
	}
	// Unlike visibility, this marks no layout: it changes who takes input, not sizes or places.
	bIsEnabled = bInIsEnabled;
	FWidgetViewport::Get().ReleaseLostCaptures();
}

void UWidget::RemoveFromParent()
{
	if (UPanelWidget* Panel = GetParent())
	{
		Panel->RemoveChild(this);
	}
}

UPanelWidget* UWidget::GetParent() const
{
	// Null for the root of a user widget's tree, which has a logical parent but no slot.
	UPanelSlot* MySlot = Slot.Get();
	return MySlot ? MySlot->Parent.Get() : nullptr;
}

UUserWidget* UWidget::GetOwningUserWidget() const
{
	for (UWidget* W = GetLogicalParent(); W; W = W->GetLogicalParent())
	{
		if (UUserWidget* User = Cast<UUserWidget>(W))
		{
			return User;
		}
	}
	return nullptr;
}

UWidget* UWidget::GetRootWidgetOfTree() const
{
	const UWidget* W = this;
	while (UWidget* Up = W->GetLogicalParent())
	{
		W = Up;
	}
	return const_cast<UWidget*>(W);
}

bool UWidget::IsInViewportTree() const
{
	// A detached tree whose top is a plain panel fails the cast and so counts as outside the
	// viewport.
	const UUserWidget* Root = Cast<UUserWidget>(GetRootWidgetOfTree());
	return Root && Root->IsViewportRoot();
}

namespace
{
	// Walks from the widget to the root of its tree: false as soon as Stop says so for an ancestor
	// (or the widget is on a switcher's inactive page); else whether the root is in the viewport.
	template <typename FStop>
	bool WalkToViewport(const UWidget* Widget, FStop&& Stop)
	{
		const UWidget* W = Widget;
		while (UWidget* Up = W->GetLogicalParent())
		{
			if (Stop(Up))
			{
				return false;
			}
			// W is still the direct child of Up here, which is what the active page must be
			// compared with; W moves up only afterwards.
			if (const UWidgetSwitcher* Switcher = Cast<UWidgetSwitcher>(Up); Switcher && Switcher->GetActiveWidget() != W)
			{
				return false;
			}
			W = Up;
		}
		const UUserWidget* Root = Cast<UUserWidget>(W);
		return Root && Root->IsViewportRoot();
	}
}

bool UWidget::IsShownInViewport() const
{
	// Stop sees ancestors only, so the widget's own visibility is tested first.
	return IsVisible() && WalkToViewport(this, [](const UWidget* Up) { return !Up->IsVisible(); });
}

bool UWidget::CanTakeInput() const
{
	// SelfHitTestInvisible fails here for the widget itself, yet passes below for an ancestor.
	if (!IsValid(this) || !bIsEnabled || Visibility != ESlateVisibility::Visible)
	{
		return false;
	}
	return WalkToViewport(this, [](const UWidget* Up) {
		return !Up->GetIsEnabled() || Up->GetVisibility() == ESlateVisibility::Collapsed || Up->GetVisibility() == ESlateVisibility::Hidden ||
			Up->GetVisibility() == ESlateVisibility::HitTestInvisible;
	});
}

APlayerController* UWidget::GetOwningPlayer() const
{
	// The nearest user widget with a player wins; one without a player is passed over, not taken
	// as the answer.
	for (const UWidget* W = this; W; W = W->GetLogicalParent())
	{
		if (const UUserWidget* User = Cast<UUserWidget>(W))
		{
			if (APlayerController* Player = User->GetOwningPlayerController())
			{
				return Player;
			}
		}
	}
	// A widget not yet placed in a tree has no logical parents, but its outers may still lead to a
	// user widget with a player.
	for (UObject* O = GetOuter(); O; O = O->GetOuter())
	{
		if (const UUserWidget* User = Cast<UUserWidget>(O))
		{
			if (APlayerController* Player = User->GetOwningPlayerController())
			{
				return Player;
			}
		}
	}
	return nullptr;
}

UWorld* UWidget::GetWorld() const
{
	if (UWorld* World = UObject::GetWorld())
	{
		return World;
	}
	if (APlayerController* Player = GetOwningPlayer())
	{
		return Player->GetWorld();
	}
	return nullptr;
}

// ---- Panels -------------------------------------------------------------------------------------

UPanelSlot* UPanelWidget::AddChild(UWidget* Content)
{
	// A full single-child panel refuses the newcomer rather than replacing its child; SetContent
	// clears first for that reason.
	if (!IsValid(Content) || (!CanHaveMultipleChildren() && Slots.Num() > 0))
	{
		return nullptr;
	}
	// A widget cannot hold itself or one of its ancestors.
	for (const UWidget* W = this; W; W = W->GetLogicalParent())
	{
		// Such a loop of parents would make every upward walk endless.
		if (W == Content)
		{
			return nullptr;
		}
	}
	if (UUserWidget* User = Cast<UUserWidget>(Content); User && User->IsInViewport())
	{
		User->RemoveFromParent();
	}
	// This also applies when Content is already in this panel: adding A to A, B, C gives B, C, A,
	// with a new slot for A.
	Content->RemoveFromParent();
	if (Content->GetLogicalParent())
	{
		// Still held (the root of a user widget's tree, or a parent that refused).
		return nullptr;
	}
	UPanelSlot* NewSlot = NewObject<UPanelSlot>(this, GetSlotClass());
	NewSlot->Parent = this;
	NewSlot->Content = Content;
	Content->Slot = NewSlot;
	// Must precede InvalidateLayout below, which climbs from Content through this link to mark the
	// panel and its ancestors.
	Content->SetLogicalParent(this);
	Slots.Add(NewSlot);
	OnSlotAdded(NewSlot);
	Content->InvalidateLayout();
	FWidgetViewport::Get().NoteTreeChanged();
	if (IsInViewportTree())
	{
		AwUMG::NotifyTreeConstructed(Content);
	}
	return NewSlot;
}

bool UPanelWidget::RemoveChildAt(int32 Index)
{
	if (!Slots.IsValidIndex(Index))
	{
		return false;
	}
	UPanelSlot* OldSlot = Slots[Index].Get();
	UWidget* Content = OldSlot ? OldSlot->Content.Get() : nullptr;
	// Read before the callbacks below run, so the hidden notice depends on the state at the time
	// of removal.
	const bool bWasLive = IsInViewportTree();
	Slots.RemoveAt(Index);
	InvalidateLayout();
	FWidgetViewport::Get().NoteTreeChanged();
	if (OldSlot)
	{
		OnSlotRemoved(OldSlot);
		OldSlot->MarkAsGarbage();
	}
	if (Content)
	{
		// Both links are cut before the hidden callbacks, so these already find the content
		// without a parent.
		Content->Slot = nullptr;
		Content->SetLogicalParent(nullptr);
		if (bWasLive)
		{
			AwUMG::NotifyTreeDestructed(Content);
		}
	}
	FWidgetViewport::Get().ReleaseLostCaptures();
	return true;
}

bool UPanelWidget::RemoveChild(UWidget* Content)
{
	// Content that is null or not in the panel gives INDEX_NONE, which RemoveChildAt turns into
	// false.
	return RemoveChildAt(GetChildIndex(Content));
}

void UPanelWidget::ClearChildren()
{
	while (Slots.Num() > 0)
	{
		RemoveChildAt(Slots.Num() - 1);
	}
}

TArray<UWidget*> UPanelWidget::GetAllChildren() const
{
	// Empty slots are skipped, so positions can differ from slot indices: slots A, empty, C give
	// A, C, with C at 1 instead of 2.
	TArray<UWidget*> Out;
	for (int32 Index = 0; Index < Slots.Num(); ++Index)
	{
		if (UWidget* Child = GetChildAt(Index))
		{
			Out.Add(Child);
		}
	}
	return Out;
}

int32 UPanelWidget::GetChildIndex(const UWidget* Content) const
{
	// Without this, null would match the first empty slot.
	if (!Content)
	{
		return INDEX_NONE;
	}
	for (int32 Index = 0; Index < Slots.Num(); ++Index)
	{
		if (GetChildAt(Index) == Content)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

UPanelSlot* UContentWidget::SetContent(UWidget* Content)
{
	// The old content goes even if the new one is then refused; passing null just empties the
	// widget.
	ClearChildren();
	return AddChild(Content);
}

namespace AwUMG
{
	namespace
	{
		void Construct(UWidget* Widget)
		{
			if (!Widget)
			{
				return;
			}
			// Every child, not just a switcher's active page: the whole tree is constructed.
			if (UPanelWidget* Panel = Cast<UPanelWidget>(Widget))
			{
				// The count is read again each round, since a child's callback may change the
				// panel.
				for (int32 Index = 0; Index < Panel->GetChildrenCount(); ++Index)
				{
					Construct(Panel->GetChildAt(Index));
				}
			}
			else if (UUserWidget* User = Cast<UUserWidget>(Widget))
			{
				Construct(User->GetRootWidget());
			}
			Widget->OnTreeShown();
		}

		void Destruct(UWidget* Widget)
		{
			if (!Widget)
			{
				return;
			}
			// The reverse of Construct: a widget hears that it is hidden before its children do,
			// while they are still in place.
			Widget->OnTreeHidden();
			if (UPanelWidget* Panel = Cast<UPanelWidget>(Widget))
			{
				for (int32 Index = 0; Index < Panel->GetChildrenCount(); ++Index)
				{
					Destruct(Panel->GetChildAt(Index));
				}
			}
			else if (UUserWidget* User = Cast<UUserWidget>(Widget))
			{
				Destruct(User->GetRootWidget());
			}
		}
	}

	void NotifyTreeConstructed(UWidget* Root) { Construct(Root); }
	void NotifyTreeDestructed(UWidget* Root) { Destruct(Root); }
}
