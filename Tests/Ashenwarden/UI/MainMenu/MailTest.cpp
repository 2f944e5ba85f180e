// The mailbox screen on the booted game: its rows (times, attachments, bodies as text or preset
// markup), the take and take-all requests with their guards, the answers, a mail taken elsewhere
// since the list was built (still asked for), and a request the server manager does not queue.
#include "Ashenwarden/UI/Popup/PopupTestFixture.h"

#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Server/ServerTypes.h"
#include "Ashenwarden/UI/Controller/Ctrl_Mail.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Ashenwarden/UI/MainMenu/Mail/WL_Mail.h"
#include "Ashenwarden/UI/MainMenu/Mail/WS_MailListBar.h"
#include "Ashenwarden/UI/WaitLockWidget.h"
#include "Engine/Json/Json.h"

namespace
{
	// FDateTime counts in ticks of 100 ns, so one hour is 3600 s * 10,000,000 = 36,000,000,000
	// ticks.
	constexpr int64 TicksPerHour = 36000000000LL;
}

// Requests stay in the holding proxy until a test calls Answer, so a test can look at the screen
// both while a take is in flight and after it. Tests fill the player record with SetMails before
// Open, because the screen builds its list when it is made.
class FMailTest : public FPopupTest
{
protected:
	void SetUp() override
	{
		// GTEST_SKIP returns from SetUp before the base fixture is set up, and gtest then leaves
		// out the test body, so the tests can use Proxy without checking it.
		if (!AwTest::HasGameContent())
		{
			GTEST_SKIP() << "no game content";
		}
		// These files have to be in place before FPopupTest::SetUp below brings the game up on
		// them.
		for (const char* Path : {"UI/MainMenu/Mail/WL_Mail.json", "UI/MainMenu/Mail/WS_MailListBar.json", "UI/Common/WS_RewardItem.json",
				 "Tavik/Table/jsons/mailpreset.json", "Tavik/Table/jsons/Items.json", "StringTables/UnitStrings.csv"})
		{
			CopyContent(Path);
		}
		// Preset 1 carries markup of the game's own; preset 2's keys are missing from the table.
		Harness.WriteFile("Content/StringTables/MailStrings.csv",
			"Key,SourceString\nMail_Welcome_Title,Welcome\nMail_Welcome_Desc,\"A <span color=\"\"#FF0000\"\">red</> gift\"\n");
		FPopupTest::SetUp();
		Proxy = InstallTestProxy<UQVTestHoldingProxy>();
		ASSERT_NE(Proxy, nullptr);
		// Pins the server clock to the moment from which Mail() computes its dates; otherwise the
		// time labels would depend on the day of the run.
		GI()->SetServerTime(Now);
	}

	// The two "no date" marks differ: a negative SentHoursAgo leaves the send date unset, while
	// for the expiry it is 0, because a negative ExpiresInHours is a real case. With -1 the mail
	// expired at Now - 1 h, 11:00; with 30 it expires 30 hours after Now.
	FMailInfo Mail(int64 Id, int32 Preset, TArray<FItemCount> Items, int64 SentHoursAgo = 2, int64 ExpiresInHours = 48) const
	{
		FMailInfo M;
		M.MailID_ = Id;
		M.MailTableID_ = Preset;
		M.MailTitle_ = FString::Printf(TEXT("Mail %lld"), static_cast<long long>(Id));
		M.Desc_ = TEXT("Body");
		M.send_Date_ = SentHoursAgo < 0 ? FDateTime() : FDateTime(Now.GetTicks() - SentHoursAgo * TicksPerHour);
		M.expire_Date_ = ExpiresInHours == 0 ? FDateTime() : FDateTime(Now.GetTicks() + ExpiresInHours * TicksPerHour);
		M.Item_List_ = MoveTemp(Items);
		return M;
	}
	// Item 6001 is the one whose balance Sapphire() reads, so a reward of "6001#10" can be checked
	// as a rise of 10.
	static TArray<FItemCount> Sapphires(int64 Count) { return {FItemCount(6001, QVUnitCount(Count))}; }

	void SetMails(TArray<FMailInfo> Mails) { UQVPlayerDataManager::Get()->GetGameData().MailInfos_ = MoveTemp(Mails); }
	// Returns the live record by reference, so a test can change it behind an open screen. Rows of
	// an open screen do not follow such a change by themselves.
	TArray<FMailInfo>& RecordMails() { return UQVPlayerDataManager::Get()->GetGameData().MailInfos_; }

	// Uses EXPECT because ASSERT cannot return from a function with a value, so callers must check
	// for null themselves. The frames run here let the list make its row widgets before Rows() or
	// RowOf() looks for them.
	UWL_Mail* Open()
	{
		UWL_Mail* Screen = Cast<UWL_Mail>(UI()->MakeDefaultWidget(UWL_Mail::ResourcePath, nullptr, 0));
		EXPECT_NE(Screen, nullptr);
		Harness.RunFrames(2);
		return Screen;
	}

	// The rows shown, in list order.
	TArray<UWS_MailListBar*> Rows(UWL_Mail* Screen) const
	{
		TArray<UWS_MailListBar*> Out;
		// Displayed widgets are asked for, not list items, so a mail without a widget on display
		// would be absent here. The tests keep to five mails or fewer.
		for (UUserWidget* Entry : Screen->ListView_MailList->GetDisplayedEntryWidgets())
		{
			if (UWS_MailListBar* Row = Cast<UWS_MailListBar>(Entry))
			{
				Out.Add(Row);
			}
		}
		return Out;
	}
	// Looks a row up by the mail it holds now, not by position, since row widgets are reused for
	// other mails. Gives null when no row holds the id, and the first row when an id is repeated.
	UWS_MailListBar* RowOf(UWL_Mail* Screen, int64 Id) const
	{
		for (UWS_MailListBar* Row : Rows(Screen))
		{
			if (Row->pData_Mail && Row->pData_Mail->GetMailInfo().MailID_ == Id)
			{
				return Row;
			}
		}
		return nullptr;
	}

	// Reads the ids of the latest request as one comma-joined string, such as "4,5,6". The "?"
	// stands for a missing body or field, so that it cannot be mistaken for an id list.
	FString SentIds() const
	{
		const TSharedPtr<FJsonObject> Body = Proxy->LastBody();
		FString Ids;
		return Body && Body->TryGetStringField(TEXT("mail_id"), Ids) ? Ids : FString(TEXT("?"));
	}
	// Gives -1 when the field is missing, which keeps that apart from the real values 0 (a single
	// mail) and 1 (several).
	int32 SentAll() const
	{
		const TSharedPtr<FJsonObject> Body = Proxy->LastBody();
		int32 All = -1;
		return Body && Body->TryGetNumberField(TEXT("mail_all"), All) ? All : -1;
	}
	static QVUnitCount Sapphire()
	{
		QVUnitCount Count;
		UQVPlayerDataManager::Get()->Money_GetCount(Count, EMoneyKind::SAPPHIRE);
		return Count;
	}

	// Set when the fixture is constructed, so it is ready for SetUp and for Mail() calls in the
	// case tables.
	const FDateTime Now = FDateTime(2027, 1, 3, 12, 0, 0);
	UQVTestHoldingProxy* Proxy = nullptr;
};

TEST_F(FMailTest, RowsShowTheirTimesAttachmentsAndBodies)
{
	struct FCase
	{
		const char* What;
		FMailInfo Info;
		int32 Page;
		const char* SendTime;
		const char* ExpireTime;
	};
	const FCase Cases[] = {
		{"never expires", Mail(1, 0, Sapphires(5), 2, 0), UWS_MailListBar::PageAttachments, "ago", "No time limit"},
		{"expired while listed", Mail(2, 0, Sapphires(5), 2, -1), UWS_MailListBar::PageAttachments, "ago", "Expired"},
		{"expires later", Mail(3, 0, Sapphires(5), 2, 30), UWS_MailListBar::PageAttachments, "ago", "left"},
		{"no send date", Mail(4, 0, Sapphires(5), -1, 30), UWS_MailListBar::PageAttachments, "", "left"},
		{"no attachments", Mail(5, 0, {}, 2, 30), UWS_MailListBar::PageBody, "", ""},
	};
	// The cases are copied, so the changed expiry of the second mail stays out of the table. The
	// checks below use the table's id and title, which are the same in both.
	TArray<FMailInfo> Mails;
	for (const FCase& Case : Cases)
	{
		Mails.Add(Case.Info);
	}
	// Expired mails are dropped when the list is built; the expired case expires after opening.
	Mails[1].expire_Date_ = FDateTime(Now.GetTicks() + TicksPerHour);
	SetMails(Mails);
	UWL_Mail* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	// Two hours on, the second mail's expiry at Now + 1 h has passed, while those set to Now + 30
	// h still have 28 hours left.
	GI()->SetServerTime(FDateTime(Now.GetTicks() + 2 * TicksPerHour));
	for (UWS_MailListBar* Row : Rows(Screen))
	{
		// Moving the clock does not by itself count as a redraw here, so each row is told to work
		// out its labels again.
		Row->UpdateData();
	}
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		UWS_MailListBar* Row = RowOf(Screen, Case.Info.MailID_);
		ASSERT_NE(Row, nullptr);
		EXPECT_EQ(Row->WidgetSwitcher_0->GetActiveWidgetIndex(), Case.Page);
		EXPECT_EQ(Row->txt_Title->GetText().ToString(), Case.Info.MailTitle_);
		const FString Send = Row->txt_SendTime->GetText().ToString();
		const FString Expire = Row->txt_ExpireTime->GetText().ToString();
		// A case that expects no text needs its own check: searching for an empty string would
		// prove nothing. Otherwise one word is looked for, so the numbers around it are free to
		// vary.
		EXPECT_TRUE(FString(Case.SendTime).IsEmpty() ? Send.IsEmpty() : Send.Contains(Case.SendTime)) << *Send;
		EXPECT_TRUE(FString(Case.ExpireTime).IsEmpty() ? Expire.IsEmpty() : Expire.Contains(Case.ExpireTime)) << *Expire;
		if (Case.Page == UWS_MailListBar::PageAttachments)
		{
			EXPECT_EQ(Row->Overlay_Reward->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
			// Asserted, not expected, because the next lines index the first element.
			ASSERT_EQ(Row->GetRewardItems().Num(), 1);
			EXPECT_EQ(Row->GetRewardItems()[0]->ItemID, 6001);
			EXPECT_EQ(Row->GetRewardItems()[0]->Count, FBigInteger(int64(5)));
		}
		else
		{
			EXPECT_EQ(Row->txt_Desc->GetText().ToString(), TEXT("Body"));
		}
	}
	EXPECT_EQ(Screen->txt_EmptyMail->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_NE(Screen->ws_BtnTypeA_TakeAll->GetVisibility(), ESlateVisibility::Collapsed);
}

TEST_F(FMailTest, ServerTextIsShownAsTextWhilePresetsKeepTheirMarkup)
{
	// Preset 0 leaves the mail with its own title and body, as sent by the server.
	FMailInfo Server = Mail(1, 0, {});
	Server.MailTitle_ = TEXT("<img id=\"Gold\"/> title");
	Server.Desc_ = TEXT("<span color=\"#FF0000\">red</> & <img id=\"Gold\"/>");
	FMailInfo Preset = Mail(2, 1, {});
	FMailInfo MissingPreset = Mail(3, 2, {});
	SetMails({Server, Preset, MissingPreset});
	UWL_Mail* Screen = Open();
	ASSERT_NE(Screen, nullptr);

	UWS_MailListBar* ServerRow = RowOf(Screen, 1);
	ASSERT_NE(ServerRow, nullptr);
	// GetShownText gives the text after markup handling. If the body were parsed, the tags would
	// vanish as they do for the preset below; if it were escaped twice, the "&" would come out
	// changed.
	EXPECT_EQ(ServerRow->txt_Desc->GetShownText(), Server.Desc_) << "the server's markup is shown as the characters it is";
	EXPECT_EQ(ServerRow->txt_Title->GetText().ToString(), Server.MailTitle_);
	UWS_MailListBar* PresetRow = RowOf(Screen, 2);
	ASSERT_NE(PresetRow, nullptr);
	EXPECT_EQ(PresetRow->txt_Title->GetText().ToString(), TEXT("Welcome"));
	EXPECT_EQ(PresetRow->txt_Desc->GetShownText(), TEXT("A red gift")) << "a preset's own markup is markup";
	UWS_MailListBar* FallbackRow = RowOf(Screen, 3);
	ASSERT_NE(FallbackRow, nullptr);
	EXPECT_EQ(FallbackRow->txt_Title->GetText().ToString(), TEXT("Mail 3")) << "a preset without its texts falls back to the mail's own";
}

TEST_F(FMailTest, TakeAllSendsEachListedMailOnceAndOnlyWhenThereIsOne)
{
	struct FCase
	{
		const char* What;
		TArray<int64> Ids;
		const char* Sent;
		int32 All;
	};
	// mail_all follows the number of distinct ids, not of rows: {4} sends 0, while {4, 5, 4}
	// shrinks to "4,5" and still sends 1. The order of first appearance is kept.
	const FCase Cases[] = {
		{"one mail", {4}, "4", 0},
		{"three mails", {4, 5, 6}, "4,5,6", 1},
		{"a repeated id", {4, 5, 4}, "4,5", 1},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.What);
		TArray<FMailInfo> Mails;
		for (int64 Id : Case.Ids)
		{
			// Mail 5 has no attachments, which shows that take-all asks for body-only mails as
			// well.
			Mails.Add(Mail(Id, 0, Id == 5 ? TArray<FItemCount>() : Sapphires(Id)));
		}
		SetMails(Mails);
		UWL_Mail* Screen = Open();
		ASSERT_NE(Screen, nullptr);
		Screen->BtnTakeAll_Clicked(0);
		ASSERT_EQ(Proxy->Count(EServerAction::Recv_Mail), 1);
		EXPECT_EQ(SentIds(), FString(Case.Sent));
		EXPECT_EQ(SentAll(), Case.All);
		EXPECT_TRUE(Screen->IsTakeInFlight());
		EXPECT_TRUE(UWaitLockWidget::IsOpen());
		// The answer names the same ids that were asked for; its arrival is what ends the take and
		// closes the wait lock.
		ASSERT_TRUE(Proxy->Answer(FString::Printf(TEXT(R"({"errors": 0, "mail_id": "%s", "reward": ""})"), Case.Sent)));
		EXPECT_FALSE(Screen->IsTakeInFlight());
		EXPECT_FALSE(UWaitLockWidget::IsOpen());
		Screen->Close(true);
		// The proxy's logs outlive the screen, so they are emptied for the next case to count its
		// requests from 0 again.
		Proxy->Sent.Reset();
		Proxy->SentJson.Reset();
	}
}

TEST_F(FMailTest, AnEmptyMailboxShowsItsTextAndSendsNothing)
{
	SetMails({});
	UWL_Mail* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	EXPECT_EQ(Screen->txt_EmptyMail->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_EQ(Screen->ws_BtnTypeA_TakeAll->GetVisibility(), ESlateVisibility::Collapsed);
	// The handlers are called directly because the collapsed button cannot be pressed; the guard
	// against an empty list has to sit in the handlers themselves.
	Screen->BtnTakeAll_Clicked(0);
	Screen->OnMailRecv_Clicked(0);
	EXPECT_EQ(Proxy->Count(EServerAction::Recv_Mail), 0);
}

TEST_F(FMailTest, ATakenMailLeavesTheListAndTheOtherRowsShowTheirOwnMails)
{
	SetMails({Mail(1, 0, Sapphires(10)), Mail(2, 0, {}), Mail(3, 0, Sapphires(30))});
	// Taken before the request, so the check below measures the gain and does not depend on the
	// starting balance.
	const QVUnitCount Before = Sapphire();
	UWL_Mail* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	UWS_MailListBar* First = RowOf(Screen, 1);
	ASSERT_NE(First, nullptr);
	First->Btn_Clicked(0);
	ASSERT_EQ(Proxy->Count(EServerAction::Recv_Mail), 1);
	EXPECT_EQ(SentIds(), TEXT("1"));
	EXPECT_EQ(SentAll(), 0);
	// A second take while the answer is outstanding goes nowhere.
	RowOf(Screen, 3)->Btn_Clicked(0);
	Screen->BtnTakeAll_Clicked(0);
	EXPECT_EQ(Proxy->Count(EServerAction::Recv_Mail), 1);

	// The reward is written as item#count: 6001#10 adds 10 sapphires. Mail 1 leaves the record on
	// this answer, not on the click.
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 0, "mail_id": "1", "reward": "6001#10"})")));
	Harness.RunFrames(2);
	EXPECT_EQ(Sapphire(), Before + QVUnitCount(int64(10)));
	EXPECT_EQ(RecordMails().Num(), 2);
	// The pooled rows were reused: each shows the mail it holds now.
	TArray<int64> Shown;
	for (UWS_MailListBar* Row : Rows(Screen))
	{
		ASSERT_NE(Row->pData_Mail, nullptr);
		// The ids are collected in row order, so the comparison below also catches a repeated mail
		// or a changed order.
		Shown.Add(Row->pData_Mail->GetMailInfo().MailID_);
		EXPECT_EQ(Row->txt_Title->GetText().ToString(), Row->pData_Mail->GetMailInfo().MailTitle_);
	}
	EXPECT_EQ(Shown, (TArray<int64>{2, 3}));

	// The body-only mail is taken the same way; the last one empties the box.
	RowOf(Screen, 2)->Btn_Clicked(0);
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 0, "mail_id": "2", "reward": ""})")));
	// Take-all with a single mail left sends just that id.
	Screen->BtnTakeAll_Clicked(0);
	EXPECT_EQ(SentIds(), TEXT("3"));
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 0, "mail_id": "3", "reward": "6001#30"})")));
	Harness.RunFrames(2);
	EXPECT_EQ(Screen->txt_EmptyMail->GetVisibility(), ESlateVisibility::Visible);
	EXPECT_EQ(Screen->ws_BtnTypeA_TakeAll->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_TRUE(Rows(Screen).IsEmpty());
}

TEST_F(FMailTest, ARefusedAnswerKeepsTheListAndReleasesTheLock)
{
	SetMails({Mail(1, 0, Sapphires(10))});
	UWL_Mail* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	Screen->BtnTakeAll_Clicked(0);
	// A refusal the server layer hands on to the screen (no reconnect box).
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 701})")));
	EXPECT_FALSE(Screen->IsTakeInFlight());
	EXPECT_FALSE(UWaitLockWidget::IsOpen());
	// The mail leaves the record only on success, so a refused take can be tried again.
	EXPECT_EQ(RecordMails().Num(), 1);
	EXPECT_NE(RowOf(Screen, 1), nullptr);
	Screen->BtnTakeAll_Clicked(0);
	EXPECT_EQ(Proxy->Count(EServerAction::Recv_Mail), 2) << "the box takes again after a refusal";
}

TEST_F(FMailTest, ARefusalWithoutAMessageOfItsOwnIsToldAndLetsTheScreenGoOn)
{
	// The offline server refuses with -1; other servers with codes the net-error table lacks.
	SetMails({Mail(1, 0, Sapphires(10))});
	UWL_Mail* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	for (const int32 Code : {-1, 9, 5})
	{
		SCOPED_TRACE(Code);
		// Clears the earlier toasts, so the last one read below belongs to this code and not to
		// the round before.
		UI()->ClearRecords();
		Screen->BtnTakeAll_Clicked(0);
		ASSERT_TRUE(Proxy->Answer(FString::Printf(TEXT(R"({"errors": %d})"), Code)));
		EXPECT_FALSE(UI()->GetNetMessageBox().bOpen) << "a resend would be refused the same way";
		ASSERT_FALSE(UI()->GetToasts().IsEmpty());
		EXPECT_EQ(UI()->GetToasts().Last().Text, FString("The request failed."));
		EXPECT_FALSE(Screen->IsTakeInFlight());
		EXPECT_FALSE(UWaitLockWidget::IsOpen());
		EXPECT_EQ(Proxy->Held(), 0) << "the queue moves on";
		EXPECT_EQ(RecordMails().Num(), 1);
	}
	// The count is not reset between codes, so three codes give three requests; a lock left over
	// from one refusal would have blocked the next press.
	EXPECT_EQ(Proxy->Count(EServerAction::Recv_Mail), 3) << "each press after a refusal is sent";
}

TEST_F(FMailTest, ATakeNotQueuedByTheServerManagerLeavesNoLockBehind)
{
	SetMails({Mail(1, 0, Sapphires(10)), Mail(2, 0, Sapphires(20))});
	UWL_Mail* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	// Another take of the same action is on its way: the screen's request is not queued.
	ASSERT_TRUE(UServerMgr::_Instance->send_Recv_Mail({2}, FServerResponseDelegate()));
	// The screen gets no answer for a request that was not queued, so it has to undo its in-flight
	// mark and the wait lock at once; nothing would release them later.
	RowOf(Screen, 1)->Btn_Clicked(0);
	EXPECT_EQ(Proxy->Count(EServerAction::Recv_Mail), 1);
	EXPECT_FALSE(Screen->IsTakeInFlight());
	EXPECT_FALSE(UWaitLockWidget::IsOpen());
}

TEST_F(FMailTest, AMailTakenSinceTheListWasBuiltIsStillAskedForAndTheServerDecides)
{
	SetMails({Mail(1, 0, Sapphires(10)), Mail(2, 0, Sapphires(20)), Mail(3, 0, {})});
	UWL_Mail* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	// Taken elsewhere (another screen, a command) while this list stayed as it was.
	RecordMails().RemoveAll([](const FMailInfo& M) { return M.MailID_ == 2; });

	RowOf(Screen, 2)->Btn_Clicked(0);
	// The row works from the mail it was given when the list was built, not from the record that
	// has just lost mail 2.
	ASSERT_EQ(Proxy->Count(EServerAction::Recv_Mail), 1) << "the row's record still holds the mail";
	EXPECT_EQ(SentIds(), TEXT("2"));
	// After the refusal the list is unchanged, so mail 2 is still in it when take-all is pressed
	// next.
	ASSERT_TRUE(Proxy->Answer(TEXT(R"({"errors": 701})")));
	EXPECT_FALSE(Screen->IsTakeInFlight());

	Screen->BtnTakeAll_Clicked(0);
	ASSERT_EQ(Proxy->Count(EServerAction::Recv_Mail), 2);
	EXPECT_EQ(SentIds(), TEXT("1,2,3")) << "every listed mail";
	EXPECT_EQ(SentAll(), 1);
}

TEST_F(FMailTest, BackShrinksTheScreenAwayAndClosesIt)
{
	SetMails({Mail(1, 0, Sapphires(10))});
	UWL_Mail* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	Harness.RunFrames(30);
	Screen->btn_Back->OnClicked.Broadcast();
	// The lock is set at the click, while the screen still exists. After the next frames the
	// screen is looked up by name, since the old pointer may no longer be used.
	EXPECT_TRUE(Screen->isLock);
	Harness.RunFrames(30);
	EXPECT_EQ(History()->GetWidgetByName(FName("WL_Mail")), nullptr);
	EXPECT_GE(CountSounds("UI_Close"), 1);
}
