#include "Engine/UMG/ListView.h"

#include "Engine/UMG/UserWidget.h"
#include "Engine/UMG/WidgetLayout.h"

UClass* UListView::GetEntryWidgetClass() const
{
	if (EntryClass)
	{
		return EntryClass;
	}
	return EntryWidgetClass.IsEmpty() ? nullptr : FWidgetLayouts::LoadWidgetClass(EntryWidgetClass);
}

void UListView::SetListItems(const TArray<UObject*>& InItems)
{
	ClearListItems();
	for (UObject* Item : InItems)
	{
		AddItem(Item);
	}
}

void UListView::AddItem(UObject* Item)
{
	if (!Item)
	{
		return;
	}
	ListItems.Add(Item);
	MakeEntry(Item);
}

void UListView::RemoveItem(UObject* Item)
{
	if (!Item || !ListItems.Contains(Item))
	{
		return;
	}
	if (UUserWidget* Entry = GetEntryWidgetFromItem(Item))
	{
		Entry->RemoveFromParent();
		Entry->MarkAsGarbage();
	}
	ListItems.Remove(Item);
}

void UListView::ClearListItems()
{
	for (UWidget* Entry : GetAllChildren())
	{
		Entry->RemoveFromParent();
		Entry->MarkAsGarbage();
	}
	ClearChildren();
	ListItems.Empty();
}

void UListView::MakeEntry(UObject* Item)
{
	UClass* Class = GetEntryWidgetClass();
	if (!Class)
	{
		return;
	}
	UUserWidget* Entry = CreateWidget<UUserWidget>(this, Class);
	if (!Entry)
	{
		return;
	}
	AddChild(Entry);
	if (IUserObjectListEntry* AsEntry = dynamic_cast<IUserObjectListEntry*>(Entry))
	{
		AsEntry->NativeOnListItemObjectSet(Item);
	}
}

UUserWidget* UListView::GetEntryWidgetFromItem(const UObject* Item) const
{
	for (UWidget* Child : GetAllChildren())
	{
		const IUserObjectListEntry* AsEntry = dynamic_cast<const IUserObjectListEntry*>(Child);
		if (AsEntry && Item && AsEntry->GetListItem() == Item)
		{
			return Cast<UUserWidget>(Child);
		}
	}
	return nullptr;
}

TArray<UUserWidget*> UListView::GetDisplayedEntryWidgets() const
{
	TArray<UUserWidget*> Out;
	for (UWidget* Child : GetAllChildren())
	{
		if (UUserWidget* Entry = Cast<UUserWidget>(Child))
		{
			Out.Add(Entry);
		}
	}
	return Out;
}

FVector2D UListView::ComputeDesiredSize() const
{
	FVector2D Out(0.0, 0.0);
	for (UWidget* Child : GetAllChildren())
	{
		if (Child->GetVisibility() != ESlateVisibility::Collapsed)
		{
			const FVector2D D = Child->GetDesiredSize();
			Out.X = FMath::Max(Out.X, D.X);
			Out.Y += D.Y;
		}
	}
	return Out;
}

void UListView::ArrangeChildren(const FGeometry& MyGeometry)
{
	double Y = 0.0;
	for (UWidget* Child : GetAllChildren())
	{
		if (Child->GetVisibility() == ESlateVisibility::Collapsed)
		{
			continue;
		}
		FGeometry G;
		G.Scale = MyGeometry.Scale;
		G.LocalSize = FVector2D(MyGeometry.LocalSize.X, Child->GetDesiredSize().Y);
		G.AbsolutePosition = MyGeometry.LocalToAbsolute(FVector2D(0.0, Y));
		Child->SetGeometryResult(G);
		Child->ArrangeChildren(G);
		Y += G.LocalSize.Y;
	}
}

FString UListView::DescribeForDump() const
{
	return FString::Printf("%d items", ListItems.Num());
}
