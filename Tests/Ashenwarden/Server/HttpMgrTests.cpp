// The generic HTTP manager on a scripted back-end: what goes out, how answers are read, and that
// every request ends in exactly one callback on the game thread.
#include <gtest/gtest.h>

#include "ServerTestFixture.h"

#include "Ashenwarden/Server/HttpMgr.h"
#include "Engine/Http/ScriptedHttpBackend.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Runtime/Async.h"

namespace
{
	struct FCallbackLog
	{
		int32 Calls = 0;
		int32 Code = 0;
		TSharedPtr<FJsonObject> Answer;
	};

	class HttpMgrTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			auto Owned = MakeUnique<FScriptedHttpBackend>();
			Backend = Owned.get();
			FHttpModule::Get().SetBackend(MoveTemp(Owned));
			Mgr = NewObject<UHttpMgr>();
			Mgr->OnPostInitialize();
			Mgr->TimeOut_ = 10.f;
		}
		void TearDown() override
		{
			// Requests left unanswered complete as cancelled; their callbacks would reach logs of a
			// finished test, so they are dropped.
			FHttpModule::Get().SetBackend(nullptr);
			Frames.Shutdown();
			FGameThreadTaskQueue::Get().Reset();
		}

		FServerResponseDelegate Record(FCallbackLog& Log)
		{
			FServerResponseDelegate Callback;
			Callback.BindLambda([&Log](int32 Code, const TSharedPtr<FJsonObject>& Answer)
			{
				++Log.Calls;
				Log.Code = Code;
				Log.Answer = Answer;
			});
			return Callback;
		}

		// The frame that takes the answers in (HTTP phase) and the next one, whose game-thread
		// task phase runs the callbacks they posted.
		void Frame()
		{
			Frames.Frame();
			Frames.Frame();
		}

		FHttpRequestPtr Pending(int32 Index = 0) const { return Backend->GetPendingRequests()[Index]; }

		FServerTestLoop Frames;

		FScriptedHttpBackend* Backend = nullptr;
		UHttpMgr* Mgr = nullptr;
	};
}

TEST(HttpMgrForm, FieldsAreJoinedAndPercentEncoded)
{
	struct FCase
	{
		const char* Start;
		const char* Key;
		const char* Value;
		const char* Expected;
	};
	const FCase Cases[] = {
		{"", "code", "abc", "code=abc"},
		{"code=abc", "grant_type", "authorization_code", "code=abc&grant_type=authorization_code"},
		{"a=1", "", "ignored", "a=1"},
		{"", "token", "", "token="},
		// A value cannot add or change fields.
		{"", "token", "x&admin=1", "token=x%26admin%3D1"},
		{"", "k y", "\xEA\xB0\x80~.-_", "k%20y=%EA%B0%80~.-_"},
	};
	for (const FCase& Case : Cases)
	{
		FString Form(Case.Start);
		UHttpMgr::SetDataParam(Form, FString(Case.Key), FString(Case.Value));
		EXPECT_EQ(Form.GetStd(), Case.Expected) << Case.Key;
	}
}

TEST_F(HttpMgrTest, PostAndGetGoOutAsTheManagerBuildsThem)
{
	FCallbackLog Log;
	FString Form;
	UHttpMgr::SetDataParam(Form, TEXT("a"), TEXT("1"));
	UHttpMgr::SetDataParam(Form, TEXT("b"), TEXT("2"));
	ASSERT_TRUE(Mgr->Send_Request(TEXT("https://example.test/token"), Form, Record(Log)));
	ASSERT_TRUE(Mgr->Send_Request_Detail(TEXT("https://example.test/probe"), Form, Record(Log), TEXT("get"), FString()));
	ASSERT_TRUE(Mgr->Send_Request_Detail(TEXT("https://example.test/plain"), FString(), Record(Log), TEXT("GET"), FString()));
	ASSERT_TRUE(Mgr->Send_Request_Detail(TEXT("https://example.test/json"), TEXT("{}"), Record(Log), FString(), TEXT("application/json")));
	ASSERT_EQ(Backend->GetPendingRequests().Num(), 4);

	const FHttpRequestPtr Post = Pending(0);
	EXPECT_EQ(Post->GetVerb().GetStd(), "POST");
	EXPECT_EQ(Post->GetURL().GetStd(), "https://example.test/token");
	EXPECT_EQ(Post->GetHeader(TEXT("User-Agent")).GetStd(), "X-UnrealEngine-Agent");
	EXPECT_EQ(Post->GetHeader(TEXT("Content-Type")).GetStd(), "application/x-www-form-urlencoded; charset=UTF-8");
	EXPECT_EQ(Backend->GetSentBodies()[0].GetStd(), "a=1&b=2");
	ASSERT_TRUE(Post->GetTimeout().IsSet());
	EXPECT_FLOAT_EQ(Post->GetTimeout().GetValue(), 10.f) << "each request has its own time-out";

	const FHttpRequestPtr Get = Pending(1);
	EXPECT_EQ(Get->GetVerb().GetStd(), "GET");
	EXPECT_EQ(Get->GetURL().GetStd(), "https://example.test/probe?a=1&b=2");
	EXPECT_EQ(Get->GetContentLength(), 0) << "a GET sends no body";
	EXPECT_EQ(Pending(2)->GetURL().GetStd(), "https://example.test/plain");

	const FHttpRequestPtr Json = Pending(3);
	EXPECT_EQ(Json->GetVerb().GetStd(), "POST");
	EXPECT_EQ(Json->GetHeader(TEXT("Content-Type")).GetStd(), "application/json; charset=UTF-8");
	EXPECT_EQ(Backend->GetSentBodies()[3].GetStd(), "{}");
}

TEST_F(HttpMgrTest, AnswersAreReadAsJsonOrAsFormPairs)
{
	FCallbackLog Json;
	FCallbackLog Form;
	FCallbackLog BadJson;
	ASSERT_TRUE(Mgr->Send_Request(TEXT("https://example.test/1"), FString(), Record(Json)));
	ASSERT_TRUE(Mgr->Send_Request(TEXT("https://example.test/2"), FString(), Record(Form)));
	ASSERT_TRUE(Mgr->Send_Request(TEXT("https://example.test/3"), FString(), Record(BadJson)));
	const TArray<FHttpRequestPtr> Requests = Backend->GetPendingRequests();
	Backend->Respond(Requests[0], 200, TEXT("{\"id_token\": \"t\", \"expires_in\": 3600}"), TEXT("Application/JSON; charset=utf-8"));
	Backend->Respond(Requests[1], 400, TEXT("error=invalid_grant&bareword"), TEXT("text/plain"));
	Backend->Respond(Requests[2], 200, TEXT("{ not json"), TEXT("application/json"));

	Frames.Frame();
	EXPECT_EQ(Json.Calls + Form.Calls + BadJson.Calls, 0) << "callbacks run as game-thread tasks, in the next frame";
	Frames.Frame();

	ASSERT_EQ(Json.Calls, 1);
	EXPECT_EQ(Json.Code, 200);
	EXPECT_EQ(Json.Answer->GetStringField(TEXT("id_token")).GetStd(), "t");
	EXPECT_EQ(Json.Answer->GetIntegerField(TEXT("expires_in")), 3600);

	ASSERT_EQ(Form.Calls, 1);
	EXPECT_EQ(Form.Code, 400);
	EXPECT_EQ(Form.Answer->Values.Num(), 1);
	EXPECT_EQ(Form.Answer->GetStringField(TEXT("error")).GetStd(), "invalid_grant");

	ASSERT_EQ(BadJson.Calls, 1);
	EXPECT_EQ(BadJson.Code, 200);
	ASSERT_TRUE(BadJson.Answer);
	EXPECT_EQ(BadJson.Answer->Values.Num(), 0);
}

TEST_F(HttpMgrTest, FailuresGiveTheirCodeAndAnEmptyObject)
{
	struct FCase
	{
		const char* Name;
		EHttpRequestStatus::Type Status;
		EHttpFailureReason Reason;
		float Elapsed;
		int32 Code;
	};
	const FCase Cases[] = {
		{"no connection", EHttpRequestStatus::Failed_ConnectionError, EHttpFailureReason::ConnectionError, 0.1f, -200},
		{"past the time-out", EHttpRequestStatus::Failed, EHttpFailureReason::TimedOut, 10.5f, -100},
		{"dropped", EHttpRequestStatus::Failed, EHttpFailureReason::Other, 0.2f, -1},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FCallbackLog Log;
		ASSERT_TRUE(Mgr->Send_Request(TEXT("https://example.test/x"), FString(), Record(Log)));
		ASSERT_TRUE(Backend->Fail(Pending(), Case.Status, Case.Reason, Case.Elapsed));
		Frame();
		ASSERT_EQ(Log.Calls, 1);
		EXPECT_EQ(Log.Code, Case.Code);
		ASSERT_TRUE(Log.Answer);
		EXPECT_EQ(Log.Answer->Values.Num(), 0);
	}
}

TEST_F(HttpMgrTest, ARequestBeforeTheModuleIsTakenStillCallsBack)
{
	UHttpMgr* Early = NewObject<UHttpMgr>();
	FCallbackLog Log;
	EXPECT_FALSE(Early->Send_Request(TEXT("https://example.test/x"), FString(), Record(Log)));
	FGameThreadTaskQueue::Get().ProcessTasks();
	EXPECT_EQ(Log.Calls, 1);
	EXPECT_EQ(Log.Code, -1);
}
