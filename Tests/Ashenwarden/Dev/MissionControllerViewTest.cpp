// The development views that show the controllers' ctrl.dump lines one tab a family: the mission
// view made from its layout binds a button and a box of rows per tab, a click on a tab's button
// shows that tab with its section's lines, and a view's row look cuts long lines and counts the
// rows it leaves out.
#include "Ashenwarden/PlayerData/PlayerDataTestFixture.h"

#include <optional>

#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Dev/UI/CtrlDump.h"
#include "Ashenwarden/Dev/UI/CtrlDumpFeatures.h"
#include "Ashenwarden/Dev/UI/MissionControllerView.h"
#include "Ashenwarden/Dev/UI/MissionCtrlDev.h"
#include "Ashenwarden/Dev/UI/PictureBookDev.h"
#include "Ashenwarden/UI/Controller/ClientDataControllers.h"
#include "Engine/Config/Paths.h"
#include "Engine/UMG/WidgetLayout.h"

// A dump view of two tabs with a tight row look, built without a layout.
class UWL_TestDumpTabView : public UWL_DevDumpTabView
{
	AW_CLASS(UWL_TestDumpTabView, UWL_DevDumpTabView)

public:
	static constexpr const TCHAR* Names[2] = {TEXT("Products"), TEXT("Mail")};
	static constexpr const TCHAR* Sections[2] = {TEXT("products"), TEXT("mail")};

protected:
	std::span<const TCHAR* const> GetTabNames() const override { return Names; }
	std::span<const TCHAR* const> GetTabSections() const override { return Sections; }
	FRowLook GetRowLook() const override { return {5, 40, 18}; }
};

namespace
{
	class MissionControllerViewTest : public AwPlayerDataTest::PlayerDataTest
	{
	protected:
		void SetUp() override
		{
			AwPlayerDataTest::PlayerDataTest::SetUp();
			FPaths::SetProjectContentDir(FString(AwTest::GameContentDir().string()));
			if (!UseSampleTables())
			{
				GTEST_SKIP();
			}
			UI.emplace(FClientDataControllers::Get());
			// The shop at start-up, the rest at the first battle level.
			Client->CreateUIController_Pre();
			Client->InitUIData();
			// The sections the view's tabs show, as the development commands add them at start.
			AwCtrlDumpFeatures::AddSections();
			AwMissionCtrlDev::Register();
			AwPictureBookDev::Register();
		}
		void TearDown() override
		{
			UI.reset();
			FWidgetLayouts::Reset();
			AwPlayerDataTest::PlayerDataTest::TearDown();
			FPaths::ResetRoots();
		}

		// The section's lines as ctrl.dump prints them, without the heading, trimmed.
		static TArray<FString> DumpLines(const TCHAR* Section)
		{
			TArray<FString> Args;
			FString(Section).ParseIntoArray(Args, TEXT(" "));
			TArray<FString> Lines;
			EXPECT_TRUE(AwCtrlDump::Run(Args, [&Lines](const FString& Line) { Lines.Add(Line.TrimStart()); })) << Section;
			if (!Lines.IsEmpty())
			{
				Lines.RemoveAt(0);
			}
			return Lines;
		}

		static TArray<FString> RowTexts(const UVerticalBox* Rows)
		{
			TArray<FString> Out;
			for (int32 Index = 0; Rows && Index < Rows->GetChildrenCount(); ++Index)
			{
				const UTextBlock* Row = Cast<UTextBlock>(Rows->GetChildAt(Index));
				Out.Add(Row ? Row->GetText().ToString() : FString(TEXT("(not a text row)")));
			}
			return Out;
		}

		std::optional<TScopedQVServices<IQVClientDataUI>> UI;
	};
}

TEST_F(MissionControllerViewTest, EachTabsButtonShowsThatTabWithItsSectionsLines)
{
	using V = UWL_MissionControllerView;
	UClass* Class = FWidgetLayouts::LoadWidgetClass(TEXT("/Game/UI/Dev/WL_MissionControllerView"));
	ASSERT_NE(Class, nullptr);
	V* View = CreateWidget<V>(Client, Class);
	ASSERT_NE(View, nullptr);
	// Shown as ui.open shows it: constructed in the viewport, where its buttons take presses.
	View->AddToViewport(5);
	struct FLeaveViewport
	{
		V* View;
		~FLeaveViewport() { View->RemoveFromParent(); }
	} Leave{View};
	ASSERT_EQ(View->TabButtons.Num(), V::TabNum);
	ASSERT_EQ(View->TabRows.Num(), V::TabNum);
	EXPECT_EQ(View->GetTabCursor(), 0) << "the products show first";

	// The last tab first, so that every click moves the view.
	for (int32 Tab = V::TabNum - 1; Tab >= 0; --Tab)
	{
		SCOPED_TRACE(V::TabNames[Tab]);
		UButton* Button = View->TabButtons[Tab].Get();
		ASSERT_NE(Button, nullptr) << "every tab has its button";
		EXPECT_EQ(Button->GetName(), FString(TEXT("btn_Tab")) + V::TabNames[Tab]);
		ASSERT_NE(View->TabRows[Tab].Get(), nullptr);
		EXPECT_EQ(View->TabRows[Tab]->GetName(), FString(TEXT("Rows_")) + V::TabNames[Tab]);
		Button->Click();
		EXPECT_EQ(View->GetTabCursor(), Tab);
		EXPECT_EQ(View->Switcher_Tabs->GetActiveWidgetIndex(), Tab);
		EXPECT_EQ(View->txt_Title->GetText().ToString(), FString::Printf(TEXT("Controllers: %s (%s)"), V::TabNames[Tab], V::TabSections[Tab]));

		const TArray<FString> Lines = View->TabLines(Tab);
		TArray<FString> Expected = DumpLines(V::TabSections[Tab]);
		if (Expected.Num() > V::MaxRows)
		{
			const int32 More = Expected.Num() - V::MaxRows;
			Expected.SetNum(V::MaxRows);
			Expected.Add(FString::Printf(TEXT("... %d more"), More));
		}
		EXPECT_EQ(Lines, Expected);
		TArray<FString> Shown;
		for (const FString& Line : Lines)
		{
			Shown.Add(UWL_DevDumpTabView::CutLine(Line, V::MaxLineChars));
		}
		EXPECT_EQ(RowTexts(View->TabRows[Tab].Get()), Shown);
	}
	// The sample shop lists its gold product; a tab outside the view changes nothing.
	EXPECT_TRUE(View->TabLines(0).ContainsByPredicate([](const FString& Line) { return Line.StartsWith(TEXT("20205 ")); }));
	View->SetTab(V::TabNum);
	View->SetTab(-1);
	EXPECT_EQ(View->GetTabCursor(), 0);
	EXPECT_TRUE(View->TabLines(V::TabNum).IsEmpty());
}

TEST_F(MissionControllerViewTest, TheRowLookCutsLongLinesAndCountsTheRowsLeftOut)
{
	UWL_TestDumpTabView* View = NewObject<UWL_TestDumpTabView>(Client);
	View->txt_Title = NewObject<UTextBlock>(View);
	View->TabRows = {NewObject<UVerticalBox>(View), NewObject<UVerticalBox>(View)};
	const TArray<FString> Products = DumpLines(TEXT("products"));
	ASSERT_GT(Products.Num(), 5) << "the sample shop has more products than the look shows";

	View->SetTab(0);
	const TArray<FString> Rows = RowTexts(View->TabRows[0].Get());
	ASSERT_EQ(Rows.Num(), 6);
	for (int32 Index = 0; Index < 5; ++Index)
	{
		SCOPED_TRACE(Index);
		const FString& Line = Products[Index];
		EXPECT_EQ(Rows[Index], UWL_DevDumpTabView::CutLine(Line, 40));
		EXPECT_LE(Rows[Index].Utf16Len(), 40);
	}
	EXPECT_EQ(Rows[5], FString::Printf(TEXT("... %d more"), Products.Num() - 5));
	EXPECT_EQ(View->txt_Title->GetText().ToString(), TEXT("Controllers: Products"));

	// Another tab is filled afresh from its own section (a fresh player holds no mail).
	View->SetTab(1);
	EXPECT_EQ(RowTexts(View->TabRows[1].Get()), DumpLines(TEXT("mail")));
	EXPECT_EQ(View->TabRows[0]->GetChildrenCount(), 6) << "the other tab keeps its rows";
}

// A row is cut by character: a Korean line keeps whole characters (a cut by byte left half of one).
TEST(DevDumpTabViewCut, ALongLineIsCutByCharacterWithItsDots)
{
	const struct
	{
		const char* Line;
		int32 MaxChars;
		const char* Shown;
	} Cases[] = {
		// "일일 미션 (일일)": ten characters in twenty-two bytes.
		{"Daily 3/5", 40, "Daily 3/5"},
		{"0123456789", 10, "0123456789"},
		{"0123456789A", 10, "0123456..."},
		{"\xEC\x9D\xBC\xEC\x9D\xBC \xEB\xAF\xB8\xEC\x85\x98 (\xEC\x9D\xBC\xEC\x9D\xBC)", 10, "\xEC\x9D\xBC\xEC\x9D\xBC \xEB\xAF\xB8\xEC\x85\x98 (\xEC\x9D\xBC\xEC\x9D\xBC)"},
		{"\xEC\x9D\xBC\xEC\x9D\xBC \xEB\xAF\xB8\xEC\x85\x98 (\xEC\x9D\xBC\xEC\x9D\xBC)", 9, "\xEC\x9D\xBC\xEC\x9D\xBC \xEB\xAF\xB8\xEC\x85\x98 ..."},
		{"\xEC\x9D\xBC\xEC\x9D\xBC \xEB\xAF\xB8\xEC\x85\x98 (\xEC\x9D\xBC\xEC\x9D\xBC)", 8, "\xEC\x9D\xBC\xEC\x9D\xBC \xEB\xAF\xB8\xEC\x85\x98..."},
		{"0123456789", 0, "0123456789"},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Line);
		const FString Shown = UWL_DevDumpTabView::CutLine(FString(Case.Line), Case.MaxChars);
		EXPECT_EQ(Shown.GetStd(), std::string(Case.Shown));
	}
}
