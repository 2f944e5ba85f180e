/*
 * Turns a slash-separated path into a live widget and a widget back into such a path. Resolve cuts
 * the path into segments, matches the first against the viewport's entries and each later one
 * against the widgets below the last match, and applies an index, if given, before going on. The
 * first failing segment ends the walk with an error text and a null widget. PathOf goes the other
 * way, climbing the logical parents. Nothing is cached, so each call sees the trees as they stand.
 */
#include "Engine/UMG/WidgetPath.h"

#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"
#include "Engine/UMG/WidgetViewport.h"

namespace
{
	// Every widget directly inside: a panel's children (every page of a switcher) or a user
	// widget's root.
	TArray<UWidget*> ChildrenOf(const UWidget* Widget)
	{
		TArray<UWidget*> Out;
		if (const UPanelWidget* Panel = Cast<UPanelWidget>(Widget))
		{
			Out = Panel->GetAllChildren();
		}
		else if (const UUserWidget* User = Cast<UUserWidget>(Widget))
		{
			if (UWidget* Root = User->GetRootWidget())
			{
				Out.Add(Root);
			}
		}
		return Out;
	}

	FString ClassNameWithoutSuffix(const UWidget* Widget)
	{
		FString Name = Widget->GetClass()->GetName();
		if (Name.EndsWith(TEXT("_C"), ESearchCase::IgnoreCase))
		{
			Name = Name.Left(Name.Len() - 2);
		}
		return Name;
	}

	bool NameMatches(const UWidget* Widget, const FString& Name, bool bByClass)
	{
		if (Widget->GetName().Equals(Name, ESearchCase::IgnoreCase))
		{
			return true;
		}
		// Both forms of the class name count: a widget of class WL_A_C answers to "WL_A_C" and to
		// "WL_A".
		return bByClass && (Widget->GetClass()->GetName().Equals(Name, ESearchCase::IgnoreCase) ||
			ClassNameWithoutSuffix(Widget).Equals(Name, ESearchCase::IgnoreCase));
	}

	// The nearest widget of the name below Root (Root itself excluded), breadth first.
	UWidget* FindBelow(const UWidget* Root, const FString& Name)
	{
		// Holds one whole level at a time, so a shallower match beats a deeper one, and among
		// equals the first in child order wins. The search ends after 64 levels.
		TArray<UWidget*> Level = ChildrenOf(Root);
		// Names first on each level, then the user widgets by class, so that a widget named so wins.
		for (int32 Depth = 0; Depth < 64 && !Level.IsEmpty(); ++Depth)
		{
			for (UWidget* W : Level)
			{
				if (NameMatches(W, Name, false))
				{
					return W;
				}
			}
			for (UWidget* W : Level)
			{
				if (W->IsA<UUserWidget>() && NameMatches(W, Name, true))
				{
					return W;
				}
			}
			TArray<UWidget*> Next;
			for (UWidget* W : Level)
			{
				Next.Append(ChildrenOf(W));
			}
			Level = MoveTemp(Next);
		}
		return nullptr;
	}

	// "name[3]" into "name" and 3; Index stays -1 without brackets. False on a malformed index.
	bool SplitIndex(const FString& Segment, FString& Name, int32& Index)
	{
		Index = -1;
		int32 Open = INDEX_NONE;
		if (!Segment.FindChar('[', Open))
		{
			Name = Segment;
			return !Name.IsEmpty() && !Name.Contains(TEXT("]"));
		}
		// An opening bracket at position 0 means an index without a name, as in "[3]".
		if (!Segment.EndsWith(TEXT("]")) || Open == 0)
		{
			return false;
		}
		Name = Segment.Left(Open);
		// For "name[3]" the length is 7 and Open is 4, so this takes 7 - 4 - 2 = 1 character from
		// position 5: "3".
		const FString Digits = Segment.Mid(Open + 1, Segment.Len() - Open - 2);
		// Six digits at most keep the number (up to 999999) well inside int32.
		if (Digits.IsEmpty() || Digits.Len() > 6)
		{
			return false;
		}
		for (const char* C = *Digits; *C; ++C)
		{
			if (*C < '0' || *C > '9')
			{
				return false;
			}
		}
		Index = FCString::Atoi(*Digits);
		return true;
	}

	// The entries an index counts: a list view's shown entries, else a panel's children.
	TArray<UWidget*> IndexedEntries(const UWidget* Widget)
	{
		if (const UListView* List = Cast<UListView>(Widget))
		{
			TArray<UWidget*> Out;
			for (UUserWidget* Entry : List->GetDisplayedEntryWidgets())
			{
				Out.Add(Entry);
			}
			return Out;
		}
		return ChildrenOf(Widget);
	}
}

namespace AwWidgetPath
{
	FResolved Resolve(const FString& Path)
	{
		FResolved Result;
		TArray<FString> Segments;
		// Empty segments are dropped, so leading or doubled slashes do no harm, and a path of
		// slashes alone counts as empty.
		Path.ParseIntoArray(Segments, TEXT("/"), true);
		if (Segments.IsEmpty())
		{
			Result.Error = TEXT("an empty widget path");
			return Result;
		}
		FString Prefix;
		UWidget* Current = nullptr;
		for (int32 S = 0; S < Segments.Num(); ++S)
		{
			const FString Segment = Segments[S].TrimStartAndEnd();
			FString Name;
			int32 Index = -1;
			if (!SplitIndex(Segment, Name, Index))
			{
				Result.Error = FString::Printf(TEXT("'%s' is no widget name (a name, or a name with an index: name[3])"), *Segment);
				return Result;
			}
			UWidget* Found = nullptr;
			if (S == 0)
			{
				const TArray<FWidgetViewport::FEntry> Entries = FWidgetViewport::Get().GetEntries();
				// Entries are sorted bottom first, so going backwards lets the topmost match win.
				// GetEntries returns live widgets only, hence no null check.
				for (int32 E = Entries.Num() - 1; E >= 0 && !Found; --E)
				{
					UUserWidget* Widget = Entries[E].Widget.Get();
					Found = NameMatches(Widget, Name, true) ? Widget : nullptr;
				}
				if (!Found)
				{
					TArray<FString> Names;
					for (const FWidgetViewport::FEntry& Entry : Entries)
					{
						Names.Add(Entry.Widget.Get()->GetName());
					}
					Result.Error = FString::Printf(TEXT("no widget '%s' in the viewport (it holds: %s)"), *Name,
						Names.IsEmpty() ? TEXT("nothing") : *FString::Join(Names, TEXT(", ")));
					return Result;
				}
			}
			else
			{
				// Only this nearest match is followed: if a later segment fails below it, another
				// widget of the same name is not tried.
				Found = FindBelow(Current, Name);
				if (!Found)
				{
					Result.Error = FString::Printf(TEXT("no widget '%s' under %s (the nearest existing prefix)"), *Name, *Prefix);
					return Result;
				}
			}
			// Grows only once the name is found, so an error quotes just the part that exists,
			// spelled as the caller typed it.
			Prefix = Prefix.IsEmpty() ? Name : Prefix + TEXT("/") + Name;
			if (Index >= 0)
			{
				const TArray<UWidget*> Entries = IndexedEntries(Found);
				if (!Entries.IsValidIndex(Index))
				{
					Result.Error = FString::Printf(TEXT("%s has %d entries, no [%d] (the nearest existing prefix is %s)"), *Prefix, Entries.Num(),
						Index, *Prefix);
					return Result;
				}
				Found = Entries[Index];
				Prefix += FString::Printf(TEXT("[%d]"), Index);
			}
			Current = Found;
		}
		Result.Widget = Current;
		return Result;
	}

	FString PathOf(const UWidget* Widget)
	{
		if (!Widget || !Widget->IsInViewportTree())
		{
			return FString();
		}
		// The walk goes upwards, so each name is put in front. Plain panels in between are left
		// out, as Resolve searches through them: a button in a box of WS_B, itself inside WL_A,
		// gives "WL_A/WS_B/" and the button's name.
		TArray<FString> Names;
		for (const UWidget* W = Widget; W; W = W->GetLogicalParent())
		{
			// The widget itself, the user widgets on the way, and the tree's root.
			if (W == Widget || W->IsA<UUserWidget>() || !W->GetLogicalParent())
			{
				Names.Insert(W->GetName(), 0);
			}
		}
		return FString::Join(Names, TEXT("/"));
	}
}
