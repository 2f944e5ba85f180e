// The game's own widget content on a copy of its content folder: every shipped layout, made as its
// class, is created without a warning, and every user widget nested in it whose class has a layout
// of its own (a file named after the class that names it) holds that layout's tree, wherever it is
// placed; the battle HUD loaded by path as the battle mode loads it is whole; every item of the
// sample tables shows its picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Engine/Config/FileHelper.h"
#include "Engine/Framework/PaperSprite.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/WidgetLayout.h"
#include "Engine/UMG/WidgetViewport.h"
#include "Support/QVGameTestHarness.h"
#include "Support/SourceTree.h"

namespace
{
	struct FShippedLayout
	{
		FString BlueprintPath;
		FString ClassName;
		FString RootName;
	};

	// Every layout file under Content/UI (a file with a "Root"), by blueprint path.
	TArray<FShippedLayout> ShippedLayouts()
	{
		TArray<FShippedLayout> Layouts;
		const std::filesystem::path UI = AwTest::GameContentDir() / "UI";
		for (const auto& Entry : std::filesystem::recursive_directory_iterator(UI))
		{
			if (!Entry.is_regular_file() || Entry.path().extension() != ".json")
			{
				continue;
			}
			FString Text;
			FFileHelper::LoadFileToString(Text, Entry.path().string().c_str());
			TSharedPtr<FJsonObject> Json;
			const TSharedPtr<FJsonObject>* Root = nullptr;
			if (!FJsonSerializer::DeserializeObject(Text, Json) || !Json || !Json->TryGetObjectField("Root", Root))
			{
				continue;
			}
			std::filesystem::path Relative = std::filesystem::relative(Entry.path(), AwTest::GameContentDir());
			Relative.replace_extension();
			const std::string Name = Entry.path().stem().string();
			FShippedLayout Layout;
			Layout.BlueprintPath = FString(("/Game/" + Relative.generic_string() + "." + Name + "_C").c_str());
			Json->TryGetStringField("Class", Layout.ClassName);
			(*Root)->TryGetStringField("Name", Layout.RootName);
			Layouts.Add(Layout);
		}
		return Layouts;
	}

	// The widget layer's warnings and errors while it lives (a screen's own start-up may warn of
	// content this copy leaves out, such as sounds).
	class FLayoutLogCapture : public FOutputDevice
	{
	public:
		FLayoutLogCapture() { GLog->AddOutputDevice(this); }
		~FLayoutLogCapture() override { GLog->RemoveOutputDevice(this); }
		void Serialize(const char* Message, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			if (Verbosity <= ELogVerbosity::Warning && Category == FName("LogUMG"))
			{
				All += FString(Message) + "\n";
			}
		}
		FString All;
	};

	class FContentLayoutsTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			FWidgetLayouts::Reset();
			// The whole content but its levels (the harness's own small levels stay).
			for (const auto& Entry : std::filesystem::directory_iterator(AwTest::GameContentDir()))
			{
				if (Entry.path().filename() == "Maps")
				{
					continue;
				}
				const std::filesystem::path To = std::filesystem::path(Harness.GetRoot().GetStd()) / "Content" / Entry.path().filename();
				std::filesystem::copy(Entry.path(), To, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
			}
			ASSERT_TRUE(Harness.BootGame());
			Harness.RunFrames(1);
		}
		void TearDown() override { FWidgetLayouts::Reset(); }

		FQVGameTestHarness Harness;
	};
}

TEST_F(FContentLayoutsTest, EveryShippedLayoutCreatesAndItsNestedWidgetsHoldTheirOwnLayouts)
{
	const TArray<FShippedLayout> Layouts = ShippedLayouts();
	ASSERT_FALSE(Layouts.IsEmpty());
	// The layout a native class placed by type takes: the shipped file of its own name and class.
	TMap<FString, const FShippedLayout*> OwnLayoutOfClass;
	for (const FShippedLayout& Layout : Layouts)
	{
		FString AssetName = Layout.BlueprintPath;
		AssetName = AssetName.Mid(AssetName.Find(".") + 1).LeftChop(2);
		if (AssetName == Layout.ClassName)
		{
			OwnLayoutOfClass.Add(Layout.ClassName, &Layout);
		}
	}
	ASSERT_TRUE(OwnLayoutOfClass.Contains("WS_ChattingA")) << "the main screen's one-line chat is placed by type";

	bool bMainScreenSeen = false;
	for (const FShippedLayout& Layout : Layouts)
	{
		// The developers' panels: their classes exist only with the development tools; those under
		// UI/Dev live in the development layer, which this program does not link (its own tests
		// create them).
		if ((!AW_DEVELOPMENT_TOOLS && Layout.ClassName == "WS_BalanceTest") || Layout.BlueprintPath.StartsWith(TEXT("/Game/UI/Dev/")))
		{
			continue;
		}
		FLayoutLogCapture Log;
		UClass* Class = FWidgetLayouts::LoadWidgetClass(Layout.BlueprintPath);
		ASSERT_NE(Class, nullptr) << *Layout.BlueprintPath << "\n" << *Log.All;
		UUserWidget* Widget = CreateWidget<UUserWidget>(Harness.GetWorld(), Class);
		ASSERT_NE(Widget, nullptr) << *Layout.BlueprintPath << "\n" << *Log.All;
		EXPECT_TRUE(Log.All.IsEmpty()) << *Layout.BlueprintPath << "\n" << *Log.All;
		int32 NestedWithOwnLayout = 0;
		AwUMG::ForEachWidget(Widget->GetRootWidget(), [&](UWidget* Child) {
			const UUserWidget* Nested = Cast<UUserWidget>(Child);
			if (!Nested)
			{
				return true;
			}
			UClass* Native = Nested->GetClass();
			while (Native->HasAnyClassFlags(CLASS_Blueprint))
			{
				Native = Native->GetSuperClass();
			}
			if (const FShippedLayout* const* Own = OwnLayoutOfClass.Find(Native->GetName()))
			{
				++NestedWithOwnLayout;
				EXPECT_NE(Nested->GetWidgetFromName(FName((*Own)->RootName)), nullptr)
					<< *Layout.BlueprintPath << ": " << *Nested->GetName() << " lacks the tree of " << *(*Own)->BlueprintPath;
			}
			return false;
		});
		if (Layout.ClassName == "MainUI")
		{
			bMainScreenSeen = true;
			EXPECT_GE(NestedWithOwnLayout, 2) << "the menu bar (by path) and the chat line (by type)";
		}
		Widget->MarkAsGarbage();
	}
	EXPECT_TRUE(bMainScreenSeen);
}

TEST_F(FContentLayoutsTest, TheBattleHUDLoadedByPathAsTheBattleModeLoadsItHoldsItsWholeLayout)
{
	const FString Path = "WidgetBlueprint'/Game/UI/Battle/WL_BattleHUD.WL_BattleHUD_C'";
	UClass* ByPath = StaticLoadClass(UUserWidget::StaticClass(), nullptr, Path);
	ASSERT_NE(ByPath, nullptr);
	EXPECT_EQ(ByPath, FWidgetLayouts::LoadWidgetClass(Path));
	UUserWidget* HUD = CreateWidget<UUserWidget>(Harness.GetWorld(), ByPath);
	ASSERT_NE(HUD, nullptr);
	EXPECT_NE(HUD->FindWidgetByPath("WS_BattleTimerBar/TimerBar"), nullptr);
	EXPECT_NE(HUD->GetWidgetFromName(FName("txt_Timer")), nullptr);
}

TEST_F(FContentLayoutsTest, EverySampleItemSetsItsPictureOnAnImage)
{
	const UTableManager* Tables = UTableManager::_Instance.Get();
	ASSERT_NE(Tables, nullptr);
	UImage* Image = NewObject<UImage>(Harness.GetGameInstance());
	int32 Items = 0;
	for (int32 Category = int32(EItemCategory::WEAPON); Category <= int32(EItemCategory::EVENT_STORE); ++Category)
	{
		// Wings and event-store items have no icon row to take a picture from.
		if (EItemCategory(Category) == EItemCategory::WING || EItemCategory(Category) == EItemCategory::EVENT_STORE)
		{
			continue;
		}
		for (const FItemRow* Row : Tables->ItemTable_GetListByCategory(EItemCategory(Category)))
		{
			// The sample souls table holds the first two steps of each soul only: the later steps
			// have no row to take an icon from.
			if (EItemCategory(Category) == EItemCategory::SOUL && !Tables->SoulsInfo_Find(Row->ID))
			{
				continue;
			}
			++Items;
			Image->SetBrush(FSlateBrush());
			EXPECT_TRUE(UUICommonDef::SetItemBrushFromAtlasInterface(Image, Row->ID, true)) << Row->ID;
			const UPaperSprite* Sprite = Cast<UPaperSprite>(Image->Brush.GetResourceObject());
			EXPECT_NE(Sprite, nullptr) << Row->ID;
			EXPECT_GT(Image->Brush.ImageSize.X, 0.0) << Row->ID << ": the picture has the size of its sprite";
		}
	}
	EXPECT_GT(Items, 0);
	EXPECT_FALSE(UUICommonDef::SetItemBrushFromAtlasInterface(Image, 999999999, true)) << "an unknown item";
	EXPECT_FALSE(UUICommonDef::SetItemBrushFromAtlasInterface(nullptr, 6001, true));
}
