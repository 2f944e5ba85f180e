// The kit's list entries on the pooled tile view: an entry that showed one item and is handed
// another (through the view's pool, or by the items being set again) looks exactly as a new entry
// given that item does: nothing of the earlier item shows.
#include <functional>

#include "KitTestFixture.h"

#include "Ashenwarden/UI/Controller/Data_Reward.h"
#include "Ashenwarden/UI/Kit/WS_AttrLine.h"
#include "Ashenwarden/UI/Kit/WS_IconHero.h"
#include "Ashenwarden/UI/Kit/WS_ObjectBox.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Engine/UMG/NiagaraSystemWidget.h"

namespace
{
	// Adds item tables and a test sprite to the kit fixture. Look turns an entry into text, so a
	// reused entry and a new one can be compared as strings, and the record makers build the items
	// handed to the views.
	class FKitListEntriesTest : public FKitTest
	{
	protected:
		void SetUp() override
		{
			// The skip has to stand here as well as in the base class, because the copies below
			// need the game content and run before the base SetUp gets to its own check.
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			for (const char* Path : {"Tavik/Table/DataTable/DT_StandardGrade.json", "UI/Common/WS_RewardItem.json", "Tavik/Table/jsons/Items.json",
					 "Tavik/Table/jsons/Expendable.json", "Tavik/Table/jsons/Monies.json", "Tavik/Table/jsons/WeaponsInfo.json",
					 "Tavik/UI/Icon/Expendable/Icon_HUNT_REWARD_GOLD_12H.json", "Tavik/UI/Icon/Expendable/TX_GeneratedAtlas.json"})
			{
				CopyContent(Path);
			}
			// The sprite takes the left 64x64 half of this 128x64 texture. No file is written for
			// S_None, which one case below names as a record without a picture.
			Harness.WriteFile("Content/Test/TX_Box.json", R"({"Class": "Texture2D", "SizeX": 128, "SizeY": 64})");
			Harness.WriteFile("Content/Test/S_BoxA.json",
				R"({"Class": "PaperSprite", "SourceTexture": "/Game/Test/TX_Box", "SourceUV": {"X": 0, "Y": 0}, "SourceDimension": {"X": 64, "Y": 64}})");
			// Runs last so that the files above are in the content root before the base fixtures
			// start.
			FKitTest::SetUp();
		}

		// A tile view on a shown host: it makes its entries in the layout pass.
		UTileView* MakeTiles(const TCHAR* EntryPath)
		{
			// The plain host has no layout of its own, so the tile view can be its whole tree.
			// Each call makes a new host and view, and so a view whose pool and entry count start
			// empty.
			UUserWidget* Host = CreateWidget<UUserWidget>(GI(), UUserWidget::StaticClass());
			UTileView* Tiles = NewObject<UTileView>(Host);
			Host->SetRootWidget(Tiles);
			Host->AddToViewport(0);
			Tiles->EntryWidgetClass = FString(EntryPath);
			return Tiles;
		}

		// What an entry shows: each shown widget's visibility, dump text, picture, tint, transform
		// and opacity (the entry's own object name left out); of a widget that does not show, only
		// that it does not.
		static std::string Look(UUserWidget* Entry)
		{
			FString Out;
			AwUMG::ForEachWidget(Entry, [&](UWidget* Widget) {
				// Two entries differ in their own object name even when they look the same, so a
				// fixed word stands for it; the inner widgets keep their names.
				Out += (Widget == Entry ? FString("entry") : Widget->GetName()) + " " + EnumToString(Widget->GetVisibility());
				// Whatever a widget that doesn't show still holds is left out, so an old text or
				// picture under it is no difference. Its visibility is already written, so Hidden
				// and Collapsed still compare as different.
				if (!Widget->IsVisible())
				{
					Out += "\n";
					return false;
				}
				if (const UNiagaraSystemWidget* Effect = Cast<UNiagaraSystemWidget>(Widget))
				{
					// Its dump lists its history; what shows is whether it runs.
					Out += Effect->IsActive() ? " running" : " stopped";
				}
				else
				{
					Out += " " + Widget->DescribeForDump();
				}
				if (const UImage* Image = Cast<UImage>(Widget))
				{
					const UObject* Resource = Image->Brush.ResourceObject.Get();
					// The tint is compared as 8-bit sRGB hex, so a difference too small to change
					// a colour byte doesn't count.
					Out += FString::Printf(" picture=%s size=%gx%g tint=%s", Resource ? *Resource->GetName() : "none", Image->Brush.ImageSize.X,
						Image->Brush.ImageSize.Y, *Image->ColorAndOpacity.ToFColor(true).ToHex());
				}
				const FWidgetTransform& T = Widget->RenderTransform;
				Out += FString::Printf(" t=%g,%g s=%g,%g o=%g\n", T.Translation.X, T.Translation.Y, T.Scale.X, T.Scale.Y, double(Widget->GetRenderOpacity()));
				return true;
			});
			return std::string(*Out);
		}

		// An ItemID of 0 gives a record with an empty reward list, not a reward with id 0; the
		// last check of the test relies on this.
		UObject* Reward(int32 ItemID, int64 Count)
		{
			UData_Reward* Data = NewObject<UData_Reward>(GI());
			if (ItemID != 0)
			{
				Data->RewardItems.Add(FItemCount(ItemID, QVUnitCount(Count)));
			}
			return Data;
		}
		UObject* RewardItem(int32 ItemID, int64 Count)
		{
			UData_RewardItem* Data = NewObject<UData_RewardItem>(GI());
			Data->ItemID = ItemID;
			Data->Count = FBigInteger(Count);
			return Data;
		}
		UObject* Attribute(const char* Name, float Value, float Next)
		{
			UData_AttributeObject* Data = NewObject<UData_AttributeObject>(GI());
			Data->Text_AttrName = FText::FromString(Name);
			Data->Percent1 = Value;
			Data->Percent2 = Next;
			return Data;
		}
		// The sprite is only kept as a path here; the record builds its soft pointer when asked,
		// so a path to no asset can be given.
		UObject* Equip(EObjectGrade Grade, const char* Sprite)
		{
			UKitTestEquip* Record = NewObject<UKitTestEquip>(GI());
			Record->Grade = Grade;
			Record->SpritePath = Sprite;
			return Record;
		}
		// A kit test owner is none of the record types above, so it serves as an item the entry
		// has no data for.
		UObject* Other() { return NewOwner(); }
	};
}

TEST_F(FKitListEntriesTest, AReusedEntryShowsItsNewItemExactlyAsANewEntryWould)
{
	constexpr const char* SpriteA = "/Game/Test/S_BoxA.S_BoxA";
	const FString ObjectEBox = KitPath("WS_ObjectEBox");
	const FString AttrLine = KitPath("WS_AttrLine");
	const FString AttrLineA = KitPath("WS_AttrLine_TypeA");
	const FString IconItemBox = KitPath("WS_IconItemBox");
	// The items are functions so that each list gets a newly made object: per case After runs
	// three times, once for the new entry and once for each way of reuse, and Before runs twice.
	const struct
	{
		const char* Name;
		FString EntryPath;
		std::function<UObject*()> Before;
		std::function<UObject*()> After;
	} Cases[] = {
		{"equipment, then another object", ObjectEBox, [&] { return Equip(EObjectGrade(30), SpriteA); }, [&] { return Other(); }},
		{"equipment, then a record without a picture", ObjectEBox, [&] { return Equip(EObjectGrade(30), SpriteA); },
			[&] { return Equip(EObjectGrade(6), "/Game/Test/S_None.S_None"); }},
		{"equipment, then lower equipment", ObjectEBox, [&] { return Equip(EObjectGrade(30), SpriteA); }, [&] { return Equip(EObjectGrade(2), SpriteA); }},
		{"attribute, then another object", AttrLine, [&] { return Attribute("Attack", 12.5f, 13.f); }, [&] { return Other(); }},
		{"attribute, then one without values", AttrLine, [&] { return Attribute("Attack", 12.5f, 13.f); }, [&] { return Attribute("", -1.f, -1.f); }},
		{"attribute A, then another object", AttrLineA, [&] { return Attribute("Attack", 12.5f, 13.f); }, [&] { return Other(); }},
		{"attribute A, then no next value", AttrLineA, [&] { return Attribute("Attack", 12.5f, 13.f); }, [&] { return Attribute("Speed", 3.f, 0.f); }},
		{"reward box, then gold", IconItemBox, [&] { return Reward(3034, 7); }, [&] { return Reward(6002, 0); }},
		{"reward box, then gold with a count", IconItemBox, [&] { return Reward(3034, 7); }, [&] { return Reward(6002, 40); }},
		{"reward icon, then an unknown item", FString(UWS_RewardItem::ResourcePath), [&] { return RewardItem(3034, 7); },
			[&] { return RewardItem(424242, 1); }},
		{"reward icon, then no count", FString(UWS_RewardItem::ResourcePath), [&] { return RewardItem(3034, 7); }, [&] { return RewardItem(6002, 0); }},
		{"reward icon, then another object", FString(UWS_RewardItem::ResourcePath), [&] { return RewardItem(3034, 7); }, [&] { return Other(); }},
	};
	for (const auto& Case : Cases)
	{
		// The look of a new entry given the later item.
		UTileView* Fresh = MakeTiles(*Case.EntryPath);
		Fresh->SetListItems(TArray<UObject*>{Case.After()});
		// The view makes its entries in the layout pass, so there is none to read until a frame
		// has run.
		Harness.RunFrames(1);
		ASSERT_EQ(Fresh->GetDisplayedEntryWidgets().Num(), 1) << Case.Name;
		// Kept as text, so it stays as it was while later frames run and other views are added.
		const std::string Want = Look(Fresh->GetDisplayedEntryWidgets()[0]);

		// First the entry goes back to the pool and is taken out again, then a second view gets
		// the new items straight over the old ones.
		for (const bool bThroughPool : {true, false})
		{
			UTileView* Tiles = MakeTiles(*Case.EntryPath);
			UObject* Before = Case.Before();
			Tiles->SetListItems(TArray<UObject*>{Before});
			Harness.RunFrames(1);
			ASSERT_EQ(Tiles->GetDisplayedEntryWidgets().Num(), 1) << Case.Name;
			// Guards the case itself: if both items looked alike, the comparison below would pass
			// even with an entry that never changed.
			ASSERT_NE(Look(Tiles->GetDisplayedEntryWidgets()[0]), Want) << Case.Name << ": the earlier item shows differently";
			if (bThroughPool)
			{
				Tiles->ClearListItems();
				// The frame between clearing and setting lets the view take the entry back; the
				// pool count proves that it did before the next item arrives.
				Harness.RunFrames(1);
				ASSERT_EQ(Tiles->GetNumPooledEntries(), 1) << Case.Name;
			}
			Tiles->SetListItems(TArray<UObject*>{Case.After()});
			Harness.RunFrames(1);
			ASSERT_EQ(Tiles->GetDisplayedEntryWidgets().Num(), 1) << Case.Name;
			// One entry made in total means the later item is shown by the widget that showed the
			// earlier one. With two, the comparison would only set one new entry against another.
			EXPECT_EQ(Tiles->GetNumEntriesMade(), 1) << Case.Name << ": the entry is reused";
			EXPECT_EQ(Look(Tiles->GetDisplayedEntryWidgets()[0]), Want) << Case.Name << (bThroughPool ? " (through the pool)" : " (items set again)");
		}
	}

	// A reward box given an empty record keeps what it shows; taken back and given one, it shows
	// no icon, not the last reward.
	UTileView* Tiles = MakeTiles(*IconItemBox);
	Tiles->SetListItems(TArray<UObject*>{Reward(3034, 7)});
	Harness.RunFrames(1);
	Tiles->ClearListItems();
	Harness.RunFrames(1);
	// Reward(0, 0) adds nothing to its list, so the box gets a record of the right type with no
	// reward to show.
	Tiles->SetListItems(TArray<UObject*>{Reward(0, 0)});
	Harness.RunFrames(1);
	// Confirms that this is the box that showed item 3034, since a newly made one would have
	// nothing to clear.
	ASSERT_EQ(Tiles->GetNumEntriesMade(), 1);
	const UWS_IconItemBox* Box = Cast<UWS_IconItemBox>(Tiles->GetDisplayedEntryWidgets()[0]);
	ASSERT_NE(Box, nullptr);
	// The id must be cleared as well as the icon hidden: Look skips what a hidden widget holds, so
	// it could not tell a leftover 3034 here.
	EXPECT_EQ(Box->WS_RewardItem->GetItemID(), 0);
	EXPECT_FALSE(Box->WS_RewardItem->IsVisible());
}
