// List and tile views of objects: the view holds a list of items (any UObject) and makes one entry
// widget per item from its entry class, in item order. An entry class implements
// IUserObjectListEntry; each new entry is handed its item through NativeOnListItemObjectSet.
//
// Headless there is no scrolling and no virtualisation: every item has its entry, laid out one
// below the other (a tile view the same), and entries are part of the widget tree (ticked, laid
// out, dumped). Setting the items again replaces every entry.
#pragma once

#include "Engine/UMG/Components.h"

// What an entry widget of a list view implements.
class IUserObjectListEntry
{
public:
	virtual ~IUserObjectListEntry() = default;
	UObject* GetListItem() const { return ListItem.Get(); }
	// The engine's own handling stores the item; an entry that overrides it calls it first.
	virtual void NativeOnListItemObjectSet(UObject* ListItemObject) { ListItem = ListItemObject; }

private:
	TWeakObjectPtr<UObject> ListItem;
};

class UListViewSlot : public UBoxSlotBase
{
	AW_CLASS(UListViewSlot, UBoxSlotBase)
};

class UListView : public UPanelWidget
{
	AW_CLASS(UListView, UPanelWidget)

public:
	// The entry class by blueprint path, as the designer sets it.
	FString EntryWidgetClass;
	AW_REFLECT_DERIVED(UWidget, EntryWidgetClass)

	// A native entry class set in code wins over the path.
	void SetEntryWidgetClass(UClass* InClass) { EntryClass = InClass; }
	UClass* GetEntryWidgetClass() const;

	// Replaces the items and makes their entries; null items are skipped.
	void SetListItems(const TArray<UObject*>& InItems);
	void AddItem(UObject* Item);
	// Removes the item and its entry (nothing when it is not listed).
	void RemoveItem(UObject* Item);
	void ClearListItems();
	// Brings the last entry into view (headless: remembered for the dump and tests).
	void ScrollToBottom() { bScrolledToBottom = true; }
	bool IsScrolledToBottom() const { return bScrolledToBottom; }
	const TArray<TObjectPtr<UObject>>& GetListItems() const { return ListItems; }
	int32 GetNumItems() const { return ListItems.Num(); }
	UObject* GetItemAt(int32 Index) const { return ListItems.IsValidIndex(Index) ? ListItems[Index].Get() : nullptr; }
	// The entry widget of an item; null when it has none (no entry class, or it could not be made).
	UUserWidget* GetEntryWidgetFromItem(const UObject* Item) const;
	TArray<UUserWidget*> GetDisplayedEntryWidgets() const;

	FVector2D ComputeDesiredSize() const override;
	void ArrangeChildren(const FGeometry& MyGeometry) override;
	FString DescribeForDump() const override;
	UClass* GetSlotClass() const override { return UListViewSlot::StaticClass(); }

private:
	void MakeEntry(UObject* Item);

	UClass* EntryClass = nullptr;
	TArray<TObjectPtr<UObject>> ListItems;
	bool bScrolledToBottom = false;
};

class UTileView : public UListView
{
	AW_CLASS(UTileView, UListView)
};
