// The event and the notices of a login answer: posts newest first unless the player locked them for
// a while, the ticker's repeat count, and the template box that either quits or lets the login go on.
#include <gtest/gtest.h>

#include "Support/TableTestFixture.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/Server/ProxyServer.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Server/ServerServices.h"
#include "Engine/Json/JsonSerializer.h"

namespace
{
	struct FRecordingLoginMode final : IQVBattleStageServices
	{
		bool IsLoginMode() const override { return bLoginMode; }
		void LoginMode_ServerLoginComplete(int32 Errors) override { Completed.Add(Errors); }
		bool bLoginMode = true;
		TArray<int32> Completed;
	};

	// A confirm box that can open (bCanOpen) and keeps its OK action for the test to press.
	struct FRecordingUI final : IQVUIServices
	{
		bool OpenConfirmMessageBox(const FText& Text, const FSimpleDelegate& OkAction) override
		{
			Boxes.Add(Text.ToString());
			Ok = OkAction;
			return bCanOpen;
		}
		void OpenNoticeMessage(const FText& Message, int32 Interval) override { Tickers.Add(FString::Printf(TEXT("%s x%d"), *Message.ToString(), Interval)); }
		bool bCanOpen = true;
		TArray<FString> Boxes;
		TArray<FString> Tickers;
		FSimpleDelegate Ok;
	};

	// The game instance's list of actions for the next battle level, run by the test.
	struct FPostLoginActions final : IQVGameServices
	{
		void AddBattlePostLoginAction(const FSimpleDelegate& Action) override { Actions.Add(Action); }
		void RunAll()
		{
			for (const FSimpleDelegate& Action : Actions)
			{
				Action.ExecuteIfBound();
			}
			Actions.Reset();
		}
		TArray<FSimpleDelegate> Actions;
	};

	struct FRecordingServerServices final : IQVServerServices
	{
		void QuitGame() override { ++Quits; }
		int32 Quits = 0;
	};

	class LoginNoticeTest : public FTableTestBase
	{
	protected:
		void SetUp() override
		{
			FTableTestBase::SetUp();
			WriteTable("noticetemplate", "NoticesTable",
				R"({"nID": 1, "szStringTableKey": "Server_Check_1"},
				   {"nID": 4, "szStringTableKey": "Server_Check"},
				   {"nID": 3, "szStringTableKey": "Server_Open"})");
			WriteStrings("NoticeTemplates", "Server_Check_1,Maintenance from {0}.\nServer_Check,Under maintenance.\n");
			StartManager();
			Server = NewObject<UServerMgr>();
			Server->Initialize(Collection);
			Server->SetServerProxy(NewObject<UProxyServer>(Server));
			Options = NewObject<UOptionManager>();
			Options->Initialize(Collection);
		}

		void TearDown() override
		{
			Options->Deinitialize();
			Options->MarkAsGarbage();
			Server->Deinitialize();
			Server->MarkAsGarbage();
			FTableTestBase::TearDown();
		}

		void Login(int32 Errors, const std::string& Message)
		{
			TSharedPtr<FJsonObject> Payload;
			ASSERT_TRUE(FJsonSerializer::DeserializeObject(FString(Message), Payload));
			Server->resp_Login(Errors, Payload, FServerResponseDelegate());
		}

		UServerMgr* Server = nullptr;
		UOptionManager* Options = nullptr;
		FRecordingLoginMode Mode;
		FRecordingUI UI;
		FRecordingServerServices Services;
		FPostLoginActions PostLogin;
		TScopedQVServices<IQVGameServices> GameScope{PostLogin};
		TScopedQVServices<IQVBattleStageServices> ModeScope{Mode};
		TScopedQVServices<IQVUIServices> UIScope{UI};
		TScopedQVServices<IQVServerServices> ServicesScope{Services};
	};
}

TEST_F(LoginNoticeTest, PostsAreKeptNewestFirstUnlessLocked)
{
	const std::string Answer = R"({"event_info": {"event_id": 12, "start_date": "2026.12.01-00.00.00", "end_date": "2027.02.01-00.00.00"},
		"notice_info": {"notice_msg": "Double gold tonight", "notice_interval": 0, "notice_post": [
			{"title": "May 1", "date": "2026.05.01-09.00.00", "desc": "a"},
			{"title": "May 3", "date": "2026.05.03-09.00.00", "desc": "b"},
			{"title": "May 2", "date": "2026.05.02-09.00.00", "desc": "c"}]}})";
	Login(0, Answer);
	ASSERT_EQ(Server->NoticePostInfo_List_.Num(), 3);
	EXPECT_EQ(Server->NoticePostInfo_List_[0].Title, TEXT("May 3"));
	EXPECT_EQ(Server->NoticePostInfo_List_[1].Title, TEXT("May 2"));
	EXPECT_EQ(Server->NoticePostInfo_List_[2].Title, TEXT("May 1"));
	EXPECT_TRUE(Server->bWantNoticePost);
	EXPECT_TRUE(Server->LoginEventInfos_.Contains(12));
	// No template: the login goes on at once with the answer's code.
	EXPECT_EQ(Mode.Completed, (TArray<int32>{0}));
	// An interval below 1 shows the ticker three times.
	EXPECT_EQ(Server->NoticeTickerMessage_, TEXT("Double gold tonight"));
	EXPECT_EQ(Server->NoticeTickerInterval_, 3);
	EXPECT_TRUE(UI.Boxes.IsEmpty());
	// The ticker waits for the next battle level and shows there once.
	EXPECT_TRUE(UI.Tickers.IsEmpty());
	ASSERT_EQ(PostLogin.Actions.Num(), 1);
	PostLogin.RunAll();
	EXPECT_EQ(UI.Tickers, TArray<FString>({TEXT("Double gold tonight x3")}));

	// Locked until tomorrow: no posts and no offer; a missing event replaces the earlier one.
	Options->ContentsOptionData_.NoticeLockDateTime = FDateTime::UtcNow() + FTimespan::FromDays(1);
	Login(0, R"({"notice_info": {"notice_post": {"title": "One", "date": "2026.05.04-09.00.00"}}})");
	EXPECT_TRUE(Server->NoticePostInfo_List_.IsEmpty());
	EXPECT_FALSE(Server->bWantNoticePost);
	EXPECT_TRUE(Server->LoginEventInfos_.IsEmpty());
	EXPECT_TRUE(Server->NoticeTickerMessage_.IsEmpty());
	EXPECT_TRUE(PostLogin.Actions.IsEmpty()) << "no ticker without a notice text";
	EXPECT_EQ(Mode.Completed, (TArray<int32>{0, 0}));
}

TEST_F(LoginNoticeTest, TemplateBoxQuitsOrContinuesByItsKind)
{
	struct FCase
	{
		const char* Name;
		int32 TemplateID;
		int32 Errors;
		const TCHAR* Text;
		bool bQuits;
	};
	const FCase Cases[] = {
		{"maintenance: quits", 4, 0, TEXT("Under maintenance."), true},
		{"scheduled maintenance: the login goes on with the answer's code", 1, 2001, TEXT("Maintenance from 10:00."), false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UI.Boxes.Empty();
		Mode.Completed.Empty();
		Services.Quits = 0;
		Login(Case.Errors, "{\"notice_info\": {\"notice_id\": " + std::to_string(Case.TemplateID) + ", \"notice_arg\": \"10:00\"}}");
		ASSERT_EQ(UI.Boxes.Num(), 1);
		EXPECT_EQ(UI.Boxes[0], Case.Text);
		// The login waits for the OK.
		EXPECT_TRUE(Mode.Completed.IsEmpty());
		UI.Ok.ExecuteIfBound();
		EXPECT_EQ(Services.Quits, Case.bQuits ? 1 : 0);
		EXPECT_EQ(Mode.Completed, Case.bQuits ? TArray<int32>() : TArray<int32>{Case.Errors});
	}

	// A template whose text is missing is no template; with no box to open (headless) its OK is
	// taken as given.
	UI.Boxes.Empty();
	Mode.Completed.Empty();
	Login(0, R"({"notice_info": {"notice_id": 3}})");
	EXPECT_TRUE(UI.Boxes.IsEmpty());
	EXPECT_EQ(Mode.Completed, (TArray<int32>{0}));
	UI.bCanOpen = false;
	Mode.Completed.Empty();
	Login(0, R"({"notice_info": {"notice_id": 1, "notice_arg": "10:00"}})");
	EXPECT_EQ(UI.Boxes.Num(), 1);
	EXPECT_EQ(Mode.Completed, (TArray<int32>{0}));

	// Outside the login mode nothing of the notice is shown.
	Mode.bLoginMode = false;
	UI.Boxes.Empty();
	Login(0, R"({"notice_info": {"notice_id": 4}})");
	EXPECT_TRUE(UI.Boxes.IsEmpty());
	EXPECT_EQ(Services.Quits, 0);
}
