// Every widget layout the game ships: each one, made as its class on a copy of the game's content,
// is created without a warning, and every user widget nested in it whose class has a layout of its
// own (a file named after the class that names it) holds that layout's tree, wherever it is placed.
#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/Config/FileHelper.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonSerializer.h"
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
			for (const char* Folder : {"UI", "Tavik/UI", "StringTables", "Localization"})
			{
				const std::filesystem::path To = std::filesystem::path(Harness.GetRoot().GetStd()) / "Content" / Folder;
				std::filesystem::create_directories(To);
				std::filesystem::copy(AwTest::GameContentDir() / Folder, To,
					std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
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
