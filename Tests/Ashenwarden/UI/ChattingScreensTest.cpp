// The chat record's rich-text line (rank marks, colours, escaping) and the chat screens on the
// game's own layouts: the window's list from the manager's lines, its cap, the enter-key send and
// the window size buttons; the preview's line and its show/hide button.
#include "UITestFixture.h"

#include "Ashenwarden/Service/ChattingMgr.h"
#include "Ashenwarden/UI/Chatting/Data_Chatting.h"
#include "Ashenwarden/UI/Chatting/WL_Chatting.h"
#include "Ashenwarden/UI/Chatting/WS_ChattingA.h"
#include "Ashenwarden/UI/Chatting/WS_Chatting_ListBar.h"
#include "Engine/Platform/RealtimeDatabase.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/RichTextBlock.h"

namespace
{
	// Feeds lines to the chat manager as if they had been received and checks what the widgets
	// then show, for lines that came before a screen opened and for lines that arrive while it is
	// open. A line becomes a record with rich text, the window's list holds the records, and entry
	// widgets show them. Entries exist only once a frame has run, so tests run one before reading
	// them.
	FChattingMsg Line(const FString& Nick, int32 Rank, const FString& Text)
	{
		FChattingMsg Message;
		Message.NickName = Nick;
		Message.Ranking = Rank;
		Message.Message = Text;
		return Message;
	}

	class ChattingScreensTest : public FUITest
	{
	protected:
		void SetUp() override
		{
			// The database's state is static: it is cleared before the base SetUp and again after
			// the base TearDown, so a test neither inherits state nor leaves any.
			FRealtimeDatabase::ResetForTests();
			for (const char* Path : {"UI/UIComponent/Chatting/WL_Chatting.json", "UI/UIComponent/Chatting/WS_Chatting_ListBar.json",
					 "UI/UIComponent/Chatting/WS_ChattingA.json"})
			{
				CopyContent(Path);
			}
			FUITest::SetUp();
		}
		void TearDown() override
		{
			FUITest::TearDown();
			FRealtimeDatabase::ResetForTests();
		}

		UChattingMgr* Chat() const { return UChattingMgr::_Instance.Get(); }
		UWL_Chatting* OpenWindow()
		{
			return Cast<UWL_Chatting>(UI()->MakeDefaultWidget(UWL_Chatting::GetResourcePath(), nullptr, 0));
		}
		static FString Shown(UWidget* Entry)
		{
			UWS_Chatting_ListBar* Bar = Cast<UWS_Chatting_ListBar>(Entry);
			return Bar && Bar->RichText_Message ? Bar->RichText_Message->GetText().ToString() : FString();
		}
	};
}

TEST_F(ChattingScreensTest, RichTextLinesMarkTheRankAndColourIt)
{
	// Rank 2 gets an image instead of a number. 999 and 1000 stand on either side of a colour
	// change; 0 and -4 have no number to show and share the colour of 1000.
	const struct
	{
		int32 Rank;
		const TCHAR* Expected;
	} Cases[] = {
		{2, TEXT("<img id=\"Rank2\" scale=\"1.5\"/> <span color=\"#FFC900FF\">Mira</> : hi")},
		{57, TEXT("<span color=\"#FF0000FF\">[57]</> <span color=\"#FFC900FF\">Mira</> : hi")},
		{150, TEXT("<span color=\"#60FF9AFF\">[150]</> <span color=\"#FFC900FF\">Mira</> : hi")},
		{999, TEXT("<span color=\"#0000FFFF\">[999]</> <span color=\"#FFC900FF\">Mira</> : hi")},
		{1000, TEXT("<span color=\"#C36100FF\">[1000]</> <span color=\"#FFC900FF\">Mira</> : hi")},
		{0, TEXT("<span color=\"#C36100FF\">[Unranked]</> <span color=\"#FFC900FF\">Mira</> : hi")},
		{-4, TEXT("<span color=\"#C36100FF\">[Unranked]</> <span color=\"#FFC900FF\">Mira</> : hi")},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(UData_Chatting::MakeRichTextLine(Line(TEXT("Mira"), Case.Rank, TEXT("hi"))), FString(Case.Expected)) << Case.Rank;
	}
}

TEST_F(ChattingScreensTest, MarkupFromOtherPlayersStaysText)
{
	// Both strings carry markup and ampersands. The &amp; in Text already looks like an escape and
	// must come back as those five characters, so ampersands need escaping too, or it would be
	// shown as a plain &.
	const FString Nick = TEXT("<img id=\"Rank1\"/>\"Boss\" & co");
	const FString Text = TEXT("<span color=\"#FF0000FF\">fake</> &amp;");
	URichTextBlock* Block = NewObject<URichTextBlock>(GetTransientPackage());
	Block->SetDecorators({URichTextBlockImageDecorator::StaticClass()});
	Block->SetText(FText::FromString(UData_Chatting::MakeRichTextLine(Line(Nick, 57, Text))));
	int32 Images = 0;
	// Rank 57 is drawn as a number; a rank such as 2 writes an img tag of its own and would upset
	// the count of 0.
	for (const FRichTextRun& Run : Block->GetRuns())
	{
		Images += Run.Parse.Name == TEXT("img") ? 1 : 0;
	}
	EXPECT_EQ(Images, 0);
	EXPECT_EQ(Block->GetShownText(), TEXT("[57] ") + Nick + TEXT(" : ") + Text);
	Block->MarkAsGarbage();
}

TEST_F(ChattingScreensTest, TheWindowListsTheKeptLinesAndDropsItsOldestBeyondFifty)
{
	Chat()->OnChatMessageRecv(Line(TEXT("A"), 5, TEXT("first")));
	// An empty line is in the manager's list too, so the window opens with two items; one that
	// arrives while the window is open is not added.
	Chat()->OnChatMessageRecv(Line(TEXT("B"), 0, FString()));
	UWL_Chatting* Window = OpenWindow();
	ASSERT_NE(Window, nullptr);
	EXPECT_EQ(Window->GetLayerZOrder(), 3);
	ASSERT_EQ(Window->ListView_MessageField->GetNumItems(), 2) << "the window takes the manager's list as it is";
	Harness.RunFrames(1);
	ASSERT_EQ(Window->ListView_MessageField->GetDisplayedEntryWidgets().Num(), 2);
	EXPECT_TRUE(Shown(Window->ListView_MessageField->GetDisplayedEntryWidgets()[0]).EndsWith(TEXT(": first")));

	for (int32 I = 0; I < 60; ++I)
	{
		Chat()->OnChatMessageRecv(Line(TEXT("C"), 7, FString::Printf(TEXT("line %d"), I)));
	}
	Chat()->OnChatMessageRecv(Line(TEXT("D"), 7, FString())) ;
	ASSERT_EQ(Window->MessagePoolList.Num(), 50);
	UListView* List = Window->ListView_MessageField;
	ASSERT_EQ(List->GetNumItems(), 50);
	EXPECT_TRUE(Cast<UData_Chatting>(List->GetItemAt(0))->GetRichTextMessage().ToString().EndsWith(TEXT(": line 10")));

	// The list shows its newest lines, each entry the line at its place.
	Harness.RunFrames(1);
	const TArray<UUserWidget*> Entries = List->GetDisplayedEntryWidgets();
	ASSERT_FALSE(Entries.IsEmpty());
	EXPECT_TRUE(Shown(Entries.Last()).EndsWith(TEXT(": line 59")));
	// The widgets cover only the displayed rows, so entry 0 belongs to the item at
	// GetFirstDisplayedIndex, not to item 0.
	for (int32 Index = 0; Index < Entries.Num(); ++Index)
	{
		const UData_Chatting* Record = Cast<UData_Chatting>(List->GetItemAt(List->GetFirstDisplayedIndex() + Index));
		ASSERT_NE(Record, nullptr);
		EXPECT_EQ(Shown(Entries[Index]), Record->GetRichTextMessage().ToString());
	}
}

TEST_F(ChattingScreensTest, AWindowWithNoLineSaysSoUntilTheFirstComes)
{
	UWL_Chatting* Window = OpenWindow();
	ASSERT_NE(Window, nullptr);
	EXPECT_EQ(Window->ListView_MessageField->GetNumItems(), 0);
	EXPECT_TRUE(Window->txt_NoMessage->IsVisible());
	EXPECT_FALSE(Window->txt_NoMessage->GetText().IsEmpty());
	Chat()->OnChatMessageRecv(Line(TEXT("B"), 0, FString()));
	EXPECT_TRUE(Window->txt_NoMessage->IsVisible()) << "an empty line is never shown";
	Chat()->OnChatMessageRecv(Line(TEXT("A"), 5, TEXT("hello")));
	EXPECT_FALSE(Window->txt_NoMessage->IsVisible());
}

TEST_F(ChattingScreensTest, OnlyTheEnterKeySendsAndARefusedLineStaysInTheInput)
{
	Chat()->Chat_Connect(TEXT("c"));
	UWL_Chatting* Window = OpenWindow();
	ASSERT_NE(Window, nullptr);
	Window->EditableTextBox_Msg->Type(TEXT("hello"));
	Window->EditableTextBox_Msg->Commit(ETextCommit::OnUserMovedFocus);
	EXPECT_EQ(Window->EditableTextBox_Msg->GetText().ToString(), TEXT("hello")) << "focus loss does not send";
	Window->EditableTextBox_Msg->Commit(ETextCommit::OnEnter);
	EXPECT_EQ(Window->EditableTextBox_Msg->GetText().ToString(), FString());
	// An emptied input means the send was accepted. No time passes before the button tries the
	// next one, so that send falls within the gap and the text stays.
	Window->EditableTextBox_Msg->Type(TEXT("again"));
	Window->btn_SendMessage->Click();
	EXPECT_EQ(Window->EditableTextBox_Msg->GetText().ToString(), TEXT("again")) << "refused within the gap";

	ASSERT_NE(Window->Window_PanelSlot, nullptr);
	// Anchors run from 0 at the top to 1 at the bottom, so a minimum of 0.1 makes the window reach
	// higher than 0.5 does; the switcher's page goes along, 1 when raised and 0 when lowered.
	Window->btn_Up->Click();
	EXPECT_DOUBLE_EQ(Window->Window_PanelSlot->GetAnchors().Minimum.Y, 0.1);
	EXPECT_EQ(Window->WidgetSwitcher_UpDown->GetActiveWidgetIndex(), 1);
	Window->btn_Down->Click();
	EXPECT_DOUBLE_EQ(Window->Window_PanelSlot->GetAnchors().Minimum.Y, 0.5);
	EXPECT_EQ(Window->WidgetSwitcher_UpDown->GetActiveWidgetIndex(), 0);
}

TEST_F(ChattingScreensTest, ThePreviewShowsTheLatestLineAndItsButtonTogglesIt)
{
	// Received before the preview exists, so the preview must fetch the latest line itself; the
	// two later lines reach it while it is shown.
	Chat()->OnChatMessageRecv(Line(TEXT("Mira"), 2, TEXT("before")));
	UWS_ChattingA* Preview = CreateWidget<UWS_ChattingA>(GI(), FWidgetLayouts::LoadWidgetClass(TEXT("WidgetBlueprint'/Game/UI/UIComponent/Chatting/WS_ChattingA.WS_ChattingA_C'")));
	ASSERT_NE(Preview, nullptr);
	Preview->AddToViewport(1);
	ASSERT_NE(Preview->RichTextMessage, nullptr);
	EXPECT_TRUE(Preview->RichTextMessage->GetText().ToString().EndsWith(TEXT(": before")));
	Chat()->OnChatMessageRecv(Line(TEXT("Mira"), 2, TEXT("after")));
	Chat()->OnChatMessageRecv(Line(TEXT("Mira"), 2, FString()));
	EXPECT_TRUE(Preview->RichTextMessage->GetText().ToString().EndsWith(TEXT(": after"))) << "an empty line is not shown";
	Preview->Button_OpenLine();
	EXPECT_EQ(Preview->Overlay_Main->GetVisibility(), ESlateVisibility::Collapsed);
	Preview->Button_OpenLine();
	EXPECT_NE(Preview->Overlay_Main->GetVisibility(), ESlateVisibility::Collapsed);
}
