// The rating prompt and its feedback form on the booted game: what each star and each way of closing
// leaves in the record, the idle sync and the viewport; when a level-up asks; the feedback request
// with its caps, and a refused send that keeps the form.
#include "Ashenwarden/UI/Popup/PopupTestFixture.h"

#include "Ashenwarden/Core/QVRecordServices.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerTypes.h"
#include "Ashenwarden/UI/Popup/WL_Ratings.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Platform/PlatformMisc.h"

namespace
{
	// The battle kind of the stage being played, as the level-up asks for it.
	class FStageKindServices : public IQVRecordServices
	{
	public:
		EBattleKind Kind = EBattleKind::StoryStage;
		EBattleKind GetCurrentBattleKind() override { return Kind; }
	};

	class FRatingsTest : public FPopupTest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			for (const char* Path : {"UI/MainMenu/Common/Message/WL_Ratings.json", "UI/MainMenu/Common/Message/WL_RatingsFeedback.json"})
			{
				CopyContent(Path);
			}
			FPopupTest::SetUp();
			// A logged-in session, so that the idle sync goes out.
			Harness.GetProxy()->SessionID_ = TEXT("session");
			Harness.GetProxy()->UserID_ = 7;
			GConfig->SetString(TEXT("/Script/Ashenwarden.SDKManager"), TEXT("AppStorePageURL"), TEXT(""), GGameIni);
			FPlatformProcess::Reset();
		}

		UQVPlayerDataManager* PlayerData() const { return UQVPlayerDataManager::Get(); }
		// The JSON body of the last request the server manager queued.
		TSharedPtr<FJsonObject> LastBody() const
		{
			const UProxyServer* Proxy = UServerMgr::_Instance->GetServerProxy();
			FString Json;
			TSharedPtr<FJsonObject> Body;
			if (Proxy && ServerMessageCodec::DecodeRequest(Proxy->GetLastQueuedText(), Proxy->GetCipher(), Json))
			{
				FJsonSerializer::DeserializeObject(Json, Body);
			}
			return Body;
		}
		int32 Rated() const { return PlayerData()->GetGameData().ContentInfo_.RatingComplete; }
		int32 IdleSyncs() const { return Harness.GetProxy()->CountSent(EServerAction::IdleSync); }
		UWL_Ratings* Prompt() const { return Cast<UWL_Ratings>(History()->GetWidgetByName(FName("WL_Ratings"))); }
		UWL_Ratings* OpenPrompt()
		{
			EXPECT_TRUE(UI()->OpenPopup_Ratings());
			Harness.RunFrames(1);
			return Prompt();
		}
		UWL_RatingsFeedback* Form() const
		{
			const TArray<UWL_RatingsFeedback*> Forms = InViewport<UWL_RatingsFeedback>();
			return Forms.IsEmpty() ? nullptr : Forms[0];
		}
		UWL_RatingsFeedback* OpenForm()
		{
			UWL_Ratings* Popup = OpenPrompt();
			EXPECT_NE(Popup, nullptr);
			if (!Popup)
			{
				return nullptr;
			}
			Popup->OnClick(2);
			Harness.RunFrames(1);
			return Form();
		}
	};
}

// Each way out of the prompt: a star or the close button rates (stored and sent before the form or
// the store opens), the back key and Exit do not; the low stars open the form, the high ones the
// store page when it is set and nothing else when it is not; an index out of range changes nothing.
TEST_F(FRatingsTest, EachWayOutOfThePrompt)
{
	enum class EWay { Star, CloseButton, BackKey, Exit };
	const struct
	{
		EWay Way;
		int32 Index;
		const TCHAR* StorePage;
		int32 ExpectRated;
		bool bForm;
		bool bStore;
		bool bStaysOpen;
	} Cases[] = {
		{EWay::Star, 1, TEXT(""), 1, true, false, false},
		{EWay::Star, 3, TEXT("store://app/id42"), 1, true, false, false},
		{EWay::Star, 4, TEXT("store://app/id42"), 1, false, true, false},
		{EWay::Star, 5, TEXT(""), 1, false, false, false},
		{EWay::Star, 0, TEXT(""), 0, false, false, true},
		{EWay::Star, 6, TEXT(""), 0, false, false, true},
		{EWay::CloseButton, 0, TEXT(""), 1, false, false, false},
		{EWay::BackKey, 0, TEXT(""), 0, false, false, false},
		{EWay::Exit, 0, TEXT(""), 0, false, false, false},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << int(Case.Way) << " index " << Case.Index);
		PlayerData()->GetGameData().ContentInfo_.RatingComplete = 0;
		GConfig->SetString(TEXT("/Script/Ashenwarden.SDKManager"), TEXT("AppStorePageURL"), Case.StorePage, GGameIni);
		FPlatformProcess::Reset();
		PlayerData()->RewardOpenPopup_ = ERewardPopup::Ratings;
		UWL_Ratings* Popup = OpenPrompt();
		ASSERT_NE(Popup, nullptr);
		EXPECT_EQ(FWidgetViewport::Get().GetZOrder(Popup), UILayer::Default);
		const int32 Syncs = IdleSyncs();
		switch (Case.Way)
		{
		case EWay::Star: Popup->OnClick(Case.Index); break;
		case EWay::CloseButton: EXPECT_EQ(Tap(Popup->ButtonClose), "released and clicked"); break;
		case EWay::BackKey: UI()->Call_AndroidBackButton(); break;
		case EWay::Exit: Popup->Exit(); break;
		}
		Harness.RunFrames(1);
		EXPECT_EQ(Rated(), Case.ExpectRated);
		EXPECT_EQ(IdleSyncs(), Syncs + Case.ExpectRated) << "the mark goes out at once";
		if (Case.ExpectRated)
		{
			const TSharedPtr<FJsonObject> Body = LastBody();
			ASSERT_TRUE(Body);
			EXPECT_EQ(Body->GetNumberField(TEXT("ratings_complete")), 1);
		}
		UWL_RatingsFeedback* Feedback = Form();
		EXPECT_EQ(Feedback != nullptr, Case.bForm);
		if (Feedback)
		{
			EXPECT_EQ(FWidgetViewport::Get().GetZOrder(Feedback), UWL_Ratings::FeedbackZOrder);
			EXPECT_EQ(History()->GetWidgetByName(FName("WL_RatingsFeedback")), nullptr) << "the form is not a screen of the history";
			Feedback->ButtonBack_OnClick();
		}
		EXPECT_EQ(FPlatformProcess::GetLaunchedURLs(),
			Case.bStore ? TArray<FString>{FString(Case.StorePage) + TEXT("?action=write-review")} : TArray<FString>{});
		EXPECT_EQ(Prompt() != nullptr, Case.bStaysOpen);
		EXPECT_EQ(PlayerData()->RewardOpenPopup_, Case.bStaysOpen ? ERewardPopup::Ratings : ERewardPopup::None)
			<< "a closed prompt lets the reward queue go on";
		if (UWL_Ratings* Left = Prompt())
		{
			Left->Close(true);
			Harness.RunFrames(1);
		}
	}
}

// Sounds: the close button clicks on release and the prompt plays its closing sound; a star adds
// no click of its own.
TEST_F(FRatingsTest, SoundsOfTheCloseButtonAndTheStars)
{
	UWL_Ratings* Popup = OpenPrompt();
	ASSERT_NE(Popup, nullptr);
	FAudioRecorder::Get().Reset();
	ASSERT_EQ(Tap(Popup->ButtonClose), "released and clicked");
	EXPECT_EQ(CountSounds("UI_BtnClick"), 1);
	EXPECT_EQ(CountSounds("UI_Close"), 1);

	Popup = OpenPrompt();
	ASSERT_NE(Popup, nullptr);
	FAudioRecorder::Get().Reset();
	ASSERT_EQ(Tap(Popup->ButtonStar5), "released and clicked");
	EXPECT_EQ(CountSounds("UI_BtnClick"), 0);
	EXPECT_EQ(CountSounds("UI_Close"), 1);
}

// A level-up asks from level 50 on, in a story stage, while the player has not rated; an open prompt
// is reused, never stacked.
TEST_F(FRatingsTest, LevelUpsThatAsk)
{
	FStageKindServices Stage;
	TScopedQVServices<IQVRecordServices> Scoped{Stage};
	const struct
	{
		int64 LevelBefore;
		int32 LevelUps;
		EBattleKind Kind;
		int32 RatedBefore;
		bool bAsks;
	} Cases[] = {
		{48, 1, EBattleKind::StoryStage, 0, false},
		{49, 1, EBattleKind::StoryStage, 0, true},
		{80, 3, EBattleKind::StoryStage, 0, true},
		{60, 1, EBattleKind::GoldStage, 0, false},
		{60, 1, EBattleKind::StoryStage, 1, false},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << "level " << Case.LevelBefore << " kind " << *EnumToString(Case.Kind));
		Stage.Kind = Case.Kind;
		PlayerData()->GetGameData().PlayerInfo_.Money.Level = Case.LevelBefore;
		PlayerData()->GetGameData().ContentInfo_.RatingComplete = Case.RatedBefore;
		for (int32 Up = 0; Up < Case.LevelUps; ++Up)
		{
			PlayerData()->AddLevel(FBigInteger(0));
		}
		Harness.RunFrames(1);
		EXPECT_EQ(InViewport<UWL_Ratings>().Num(), Case.bAsks ? 1 : 0);
		if (UWL_Ratings* Popup = Prompt())
		{
			Popup->Close(true);
			Harness.RunFrames(1);
		}
	}
}

// The feedback request: the typed text and address as they are (empty ones too), cut at 1,000 and
// 254 UTF-16 units as they are typed, never inside a character; the form leaves once it is sent.
TEST_F(FRatingsTest, FeedbackRequestWithItsCaps)
{
	const std::string Long(1200, 'a');
	// 999 units, then a character of two units that no longer fits.
	const std::string Astral = std::string(999, 'b') + "\xF0\x9F\x94\xA5" + "c";
	const struct
	{
		std::string Lines;
		std::string Mail;
		std::string SentLines;
		std::string SentMail;
	} Cases[] = {
		{"", "", "", ""},
		{"The \"boss\" is\ntoo hard \\ {0}", "not an address", "The \"boss\" is\ntoo hard \\ {0}", "not an address"},
		{Long, std::string(300, 'm') + "@x.org", std::string(1000, 'a'), std::string(254, 'm')},
		{Astral, "a@b.c", std::string(999, 'b'), "a@b.c"},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Lines.substr(0, 20));
		UWL_RatingsFeedback* Feedback = OpenForm();
		ASSERT_NE(Feedback, nullptr);
		ASSERT_TRUE(Feedback->MultiLineEditableTextBox_Lines->Type(FString(Case.Lines.c_str())));
		ASSERT_TRUE(Feedback->EditableTextBox_Email->Type(FString(Case.Mail.c_str())));
		EXPECT_EQ(Feedback->MultiLineEditableTextBox_Lines->GetText().ToString().GetStd(), Case.SentLines) << "capped as typed";
		const int32 Before = Harness.GetProxy()->CountSent(EServerAction::UserFeedBack);
		ASSERT_EQ(Tap(Feedback->ButtonSubmit), "released and clicked");
		ASSERT_EQ(Harness.GetProxy()->CountSent(EServerAction::UserFeedBack), Before + 1);
		const TSharedPtr<FJsonObject> Body = LastBody();
		ASSERT_TRUE(Body);
		EXPECT_EQ(Body->GetStringField(TEXT("main_text")).GetStd(), Case.SentLines);
		EXPECT_EQ(Body->GetStringField(TEXT("email")).GetStd(), Case.SentMail);
		EXPECT_EQ(Form(), nullptr);
	}
}

// A send the server manager refuses (no proxy) keeps the form with what was written and says so.
TEST_F(FRatingsTest, ARefusedFeedbackKeepsTheForm)
{
	UWL_RatingsFeedback* Feedback = OpenForm();
	ASSERT_NE(Feedback, nullptr);
	ASSERT_TRUE(Feedback->MultiLineEditableTextBox_Lines->Type(TEXT("lost?")));
	UServerMgr::_Instance->SetServerProxy(nullptr);
	Feedback->ButtonSubmit_OnClick();
	Harness.RunFrames(1);
	EXPECT_EQ(Form(), Feedback);
	EXPECT_EQ(Feedback->MultiLineEditableTextBox_Lines->GetText().ToString().GetStd(), "lost?");
	ASSERT_FALSE(UI()->GetToasts().IsEmpty());
	EXPECT_EQ(UI()->GetToasts().Last().Text, UStringMgr::GetStringMessageBox(TEXT("Feedback_NotSent")).ToString()) << "a toast says it was not sent";
	Feedback->ButtonBack_OnClick();
	EXPECT_EQ(Form(), nullptr);
}
